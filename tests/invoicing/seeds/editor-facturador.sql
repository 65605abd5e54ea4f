-- The Casa Central branch edits prices with VAT and invoices customers with
-- price list 3. A category, two articles (one based on the other), a
-- supplier, a point of sale numbered short, and a saved voucher whose
-- calculated copy carries a purchase order and a line remark.
UPDATE Sucursales SET EditarArticulosPrecioFinal = 1, PrecioFactCliente = 3 WHERE Id_Sucursal = 1;

INSERT INTO Articulos_Rubros (CodRubro, Nombre, Activo) VALUES (77, 'PINTURERIA', 1)
  ON DUPLICATE KEY UPDATE Nombre = VALUES(Nombre), Activo = VALUES(Activo);
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, Rubro, Id_ArtBase) VALUES
  (9001, 1, 'PIN-BASE', 'LATEX BASE SIN COLOR', 77, NULL),
  (9002, 1, 'PIN-LAT4', 'LATEX INTERIOR BLANCO 4 L', 77, 9001);
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, CUIT) VALUES
  (9001, 1, 'PRV-9001', 'PINTURERIAS DEL CENTRO SRL', '30-71234567-8');
INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, Estado) VALUES
  (90, 1, 1, '7', 'Mostrador corto', 20);
INSERT INTO ComprobantesCalc (Id_Comp, NroOCompra, Estado) VALUES (9001, 'OC-2026-0042', 20);
INSERT INTO CompDetallesCalc (Id_Comp, Id_CompDetalle, Observacion, Estado) VALUES
  (9001, 9101, 'ENTREGAR POR LA TARDE', 20),
  (9001, 9102, 'RENGLON BORRADO', 22);
