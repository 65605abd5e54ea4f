-- Price-list formats, labels and the spreadsheet import: two categories of
-- one set, two brands, articles priced for the list's cases (VAT on the
-- whole or half the net, internal taxes, an offer), a supplier whose codes
-- name one of them, and the lines of a purchase of 3 + 2 units.
INSERT IGNORE INTO Articulos_Rubros (CodRubro, Nombre, Activo) VALUES ('71', '', 1), ('72', '', 1);
UPDATE Articulos_Rubros SET Nombre = 'Herramientas electricas', Activo = 1 WHERE CodRubro = 71;
UPDATE Articulos_Rubros SET Nombre = 'Herramientas manuales', Activo = 1 WHERE CodRubro = 72;
-- The price types name the article's own price columns.
UPDATE TipoDePrecios SET Nombre = 'Público', EqEnTablaArticulos = 'PrecioVenta1' WHERE TIPO = 1;
UPDATE TipoDePrecios SET Nombre = 'Costo', EqEnTablaArticulos = 'CostoUltimaCompra' WHERE TIPO = 2;
INSERT INTO Articulos_Conjuntos (Id_Conjunto, Id_Entidad, CodConjunto, Nombre, ConjuntoRubros, Estado) VALUES
  (9701, 1, '71', 'Ferreteria', '71-72', 20);
INSERT INTO Articulos_Marcas (Id_Marca, Id_Entidad, Marca, Estado) VALUES
  (9701, 1, 'Bosch', 20), (9702, 1, 'Stanley', 20);
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_Marca,
  Divisa, GravadoIVA, PorcentajeAlicuotaIVA, ImpIntFijo, ImpIntPorc, RetunitFija, EsOFerta, CostoUltimaCompra,
  PrecioVenta1, PrecioVenta2, PrecioVenta3, PrecioVenta4, PrecioVenta5, PrecioVenta6, Id_UltProveedor, Estado) VALUES
  (9701, 1, 'PL-100', '7790000097011', 'Taladro de banco 350 W', 1, 71, 9701, 'P', 100, 21, 0, 0, 0, 1, 80,
   100, 95, 90, 0, 0, 0, 9701, 20),
  (9702, 1, 'PL-200', '7790000097028', 'Sierra circular 185 mm', 1, 71, 9702, 'P', 50, 21, 0, 0, 0, 0, 70,
   100, 96, 91, 0, 0, 0, NULL, 20),
  (9703, 1, 'PL-300', '7790000097035', 'Juego de destornilladores x 6', 1, 72, 9702, 'P', 100, 21, 2, 5, 1, 0, 60,
   100, 97, 92, 0, 0, 0, NULL, 20),
  (9704, 1, 'PL-400', '7790000097042', 'Martillo carpintero 27 mm', 1, 72, NULL, 'P', 100, 21, 0, 0, 0, 0, 20,
   1234.56, 30, 28, 0, 0, 0, NULL, 22);
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, CodCondIVA, TipoDocumento,
  CUIT, Clase, Estado) VALUES
  (9701, 1, 1, 'P9701', 'DISTRIBUIDORA SUR S.A.', 'Av. Mitre 450', 1, 80, '30712345671', 'P', 20);
INSERT INTO Articulos_Proveedores (Id_Entidad, Id_Articulo, Id_Proveedor, CodArtProveedor, Estado) VALUES
  (1, 9701, 9701, 'DS-TAL350', 20), (1, 9702, 9701, 'DS-SIE185', 20);
INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, NroDeRenglon,
  Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio, Estado) VALUES
  (1, 1, 3, 9701, '2026-11-20', 1, 9701, 'PL-100', 'Taladro de banco 350 W', 3, 80, 20),
  (1, 1, 3, 9701, '2026-11-20', 2, 9703, 'PL-300', 'Juego de destornilladores x 6', 2, 60, 20),
  (1, 1, 3, 9702, '2026-11-20', 1, 9701, 'PL-100', 'Taladro de banco 350 W', 2.5, 80, 20),
  (1, 1, 3, 9702, '2026-11-20', 2, 9703, 'PL-300', 'Juego de destornilladores x 6', -3, 60, 20);
