-- The states, the states each demo voucher type may be in, and the classes
-- of the demo points of sale.
INSERT INTO Estados (Id_Estado, Nombre, Activo) VALUES
  (1, 'Cancelado', 1),
  (2, 'Pendiente', 1),
  (3, 'Anulado', 1),
  (5, 'En Proceso', 1),
  (7, 'Cumplido Manual', 1),
  (8, 'Pendiente de Facturar', 1),
  (20, 'Activo', 1),
  (21, 'Anulación', 1),
  (22, 'Eliminado', 1),
  (35, 'Importación Cumplida', 1),
  (36, 'Importación Pendiente', 1),
  (42, 'Finalizado', 1),
  (45, 'Bloqueado', 1),
  (47, 'Supervisado', 1),
  (60, 'Reservado', 0),
  (99, 'Todos', 1);

-- Every type: paid, unpaid, annulled, deleted and any state; orders, quotes
-- and delivery notes also open, fulfilled by hand and finished.
INSERT INTO EstadosComprobantes (Tipo, Nombre, NombreAbreviado, Activo, Grupo, EstadoTipo, EstadoNombre, EstadoActivo)
SELECT T.Tipo, T.Nombre, T.NombreAbreviado, T.Activo, T.Grupo, E.Id_Estado, E.Nombre, E.Activo
FROM TiposComprobantes AS T, Estados AS E
WHERE (E.Id_Estado IN (1, 2, 3, 22, 99))
   OR ((E.Id_Estado IN (7, 8, 42)) AND (T.Tipo IN (6, 10, 22, 25)));

-- Class 2 prints on a fiscal printer, 4 authorises electronically and 5
-- authorises electronic exports; the editor and the inspector's reprint go
-- by these numbers.
INSERT INTO PuntosDeVentas_clases (Id_PtoVtaClase, Nombre, MetodoEmision, Estado) VALUES
  (1, 'Talonario', 'Manual / Preimpreso', 20),
  (2, 'Fiscal', 'Controlador Fiscal', 20),
  (4, 'Electrónico', 'Factura Electrónica Web Service', 20),
  (5, 'Electrónico Exportación', 'Factura Electrónica Exportación', 20);
