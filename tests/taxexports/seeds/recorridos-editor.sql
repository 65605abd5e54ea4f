-- The roads through the voucher editor: a paint shop's articles of the
-- branch (a latex and a roller, category 4) with their stock in the
-- central deposit, sold at their public price with 21 % VAT. The pending order of the customer that buys
-- them is written by the test through the editor's own generation.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Id_Sucursal, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  CantidadXPaquete, EsPVenta, EsPCompra, Estado) VALUES
  (9961, 1, 1, 'LAT-10', '7791234000103', 'Latex exterior blanco 10 L', 1, 4, 5, 21, 100, 'P', 520, 860, 790, 7, 1, 0, 1, 1, 20),
  (9962, 1, 1, 'ROD-18', '7791234000189', 'Rodillo lana 18 cm', 1, 4, 5, 21, 100, 'P', 240, 400, 370, 7, 1, 0, 1, 1, 20);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (9961, 1, 1, 30, '2025-08-01 09:00:00', 1, 20),
  (9962, 1, 1, 45, '2025-08-01 09:00:00', 1, 20);

-- The price types: the cost and the public and trade lists, each with its
-- column of the articles.
DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2');
