-- Articles for the detail grid's column rules: a drill sold by the dozen
-- with stock 10 in the central deposit (minimum 2), a disabled grinder
-- replaced by a newer one (which also replaces the drill) and an older one
-- replaced by the disabled one, a sample not for
-- sale, a supply not for purchase, a cheese sold by weight on scale labels;
-- the supplier codes of Herramientas Argentinas (the scale labels are the
-- demo's), and directives on the drill: the trade price above 5 units, no
-- more than 10, 5 % off above 10 (inactive: their tests turn them on).
-- The tools are in group 1 (Herramientas), the rest in group 0, as the
-- article master stores them.
DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2');

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  CantidadXPaquete, EsPVenta, EsPCompra, Estado) VALUES
  (9801, 1, 'TAL-800', '7790002000018', 'Taladro percutor 800 W', 1, 1, 5, 21, 100, 'P', 60, 100, 80, 7, 1, 12, 1, 1, 20),
  (9802, 1, 'AMO-OLD', NULL, 'Amoladora 115 mm discontinuada', 1, 1, 5, 21, 100, 'P', 30, 50, 45, 7, 1, 0, 1, 1, 21),
  (9803, 1, 'AMO-115N', NULL, 'Amoladora angular 115 mm 900 W', 1, 1, 5, 21, 100, 'P', 35, 60, 54, 7, 1, 0, 1, 1, 20),
  (9804, 1, 'MUESTRA', NULL, 'Muestra sin valor comercial', 1, 0, 5, 21, 100, 'P', 0, 0, 0, 7, 0, 0, 0, 1, 20),
  (9805, 1, 'INSUMO-X', NULL, 'Lubricante de taller', 4, 0, 5, 21, 100, 'P', 5, 9, 8, 7, 1, 0, 1, 0, 20),
  (9808, 1, '4521', NULL, 'Queso en hebras por kilo', 1, 0, 4, 10.5, 100, 'P', 6, 10, 9, 1, 1, 0, 1, 1, 20),
  (9809, 1, 'AMO-VIEJA', NULL, 'Amoladora 100 mm discontinuada', 1, 1, 5, 21, 100, 'P', 20, 40, 36, 7, 1, 0, 1, 1, 21);

INSERT INTO Articulos_Relaciones (Id_ArtMaestro, Id_ArtRelacionado, Id_Usuario, Estado) VALUES
  (9802, 9803, 1, 20), (9801, 9803, 1, 20), (9809, 9802, 1, 20);

-- Herramientas Argentinas calls the new grinder HA-1150 and also TAL-800.
INSERT INTO Articulos_Proveedores (Id_Entidad, Id_Articulo, Id_Proveedor, CodArtProveedor, Estado) VALUES
  (1, 9803, 12, 'HA-1150', 20), (1, 9803, 12, 'TAL-800', 20), (1, 9801, 12, 'VIEJO-1', 22);

-- The drill: 12 in and 2 out of the central deposit, and an entry that no
-- longer counts; minimum 2 there.
INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (9801, 1, 1, 12, '2026-12-01 09:00:00', 1, 20),
  (9801, 1, 1, -2, '2026-12-03 10:15:00', 1, 20),
  (9801, 1, 1, 50, '2026-12-04 08:00:00', 0, 20);
INSERT INTO Depositos_Articulos (Id_Entidad, Id_Deposito, Id_Articulo, Ubicacion, StockMin, StockMax, Estado) VALUES
  (1, 1, 9801, 'Estantería B-2', 2, 30, 20);

INSERT INTO DirectivasDeVentas (Id_Directiva, Id_Entidad, Nombre, AplicaATodosArt, AplicaATodosEmp,
  AplicaATodosVendedor, AplicaATodosPtosVts, Id_Plazo, Id_DirectVenParam, FechoInicio, FechoVto, Activa, Estado) VALUES
  (9851, 1, 'Gremio desde 6 taladros', 0, 1, 1, 1, 0, 7, NULL, NULL, 0, 20),
  (9852, 1, 'Hasta 10 taladros', 0, 1, 1, 1, 0, 2, NULL, NULL, 0, 20),
  (9853, 1, 'Taladros por docena', 0, 1, 1, 1, 0, 8, NULL, NULL, 0, 20);
INSERT INTO DirectivasDeVentasArticulos (Id_Directiva, Id_Articulo, ValorVariant, TipoPrecio, Porcentaje) VALUES
  (9851, 9801, '5', 3, 0), (9852, 9801, '10', 0, 0), (9853, 9801, '10', 0, 5);
