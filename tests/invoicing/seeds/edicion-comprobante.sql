-- Editing saved vouchers: a paint shop's articles (latex, roller, enamel,
-- and a painting kit made of one latex and two rollers), each handling
-- stock, at list price (the public price) with 21 % VAT; their stock in the
-- central deposit.
DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2');

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  CantidadXPaquete, EsPVenta, EsPCompra, Estado) VALUES
  (9941, 1, 'LAT-20', '7791234000011', 'Latex interior blanco 20 L', 1, 5, 21, 100, 'P', 600, 1000, 900, 7, 1, 0, 1, 1, 20),
  (9942, 1, 'ROD-22', '7791234000028', 'Rodillo antigota 22 cm', 1, 5, 21, 100, 'P', 300, 500, 450, 7, 1, 0, 1, 1, 20),
  (9943, 1, 'ESM-4', '7791234000035', 'Esmalte sintetico negro 4 L', 1, 5, 21, 100, 'P', 700, 1200, 1100, 7, 1, 0, 1, 1, 20),
  (9944, 1, 'KIT-PIN', NULL, 'Kit pintor: latex 20 L y dos rodillos', 8, 5, 21, 100, 'P', 1200, 2000, 1800, 7, 1, 0, 1, 1, 20);
INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Id_Entidad, Estado) VALUES
  (9944, 9941, 1, 1, 20),
  (9944, 9942, 2, 1, 20);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (9941, 1, 1, 40, '2026-12-01 09:00:00', 1, 20),
  (9942, 1, 1, 60, '2026-12-01 09:00:00', 1, 20),
  (9943, 1, 1, 25, '2026-12-01 09:00:00', 1, 20);
