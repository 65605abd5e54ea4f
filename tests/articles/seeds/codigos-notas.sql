-- The article code prompts, notes and replacements: a numbering series of
-- articles for category set 0, articles with short codes and a bar code, one
-- deactivated, the codes two suppliers give them (some with wildcard
-- characters), dated notes and replacements (one relation deleted).
INSERT INTO Codificacion (Id_Codificacion, Id_Entidad, Id_Objeto, Objeto, Id_ConjuntoArt, Prefijo,
  CompletaCharRelleno, CharRelleno, LargoTotal, ProxNroCodigo, Estado) VALUES
  (40, 1, 1, 'Artículos', 0, 'ART-', 1, '0', 10, 41, 20);

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, Id_Unidad, CostoUltimaCompra, PrecioVenta1, Estado) VALUES
(8101, 1, 'PIN-LAT20', '7790001002003', 'Pintura látex interior 20 l', 1, 4, 5, 21, 100, 'P', 5, 41000, 61500, 20),
(8102, 1, 'PIN-LAT10', '7790001002010', 'Pintura látex interior 10 l', 1, 4, 5, 21, 100, 'P', 5, 22000, 33000, 20),
(8103, 1, 'PIN-VIEJA', '7790001002027', 'Pintura discontinuada 4 l', 1, 4, 5, 21, 100, 'P', 5, 9000, 13500, 21),
(8104, 1, 'RODILLO-22', 'RODILLO-22', 'Rodillo antigota 22 cm', 1, 4, 5, 21, 100, 'P', 7, 3100, 4650, 20),
(8105, 1, 'PIN-SAT20', 'PIN-SAT20', 'Pintura satinada 20 l', 1, 4, 5, 21, 100, 'P', 5, 52000, 78000, 20);

-- Supplier 500 gives the 20-litre paint two codes and relates the roller
-- without a code; supplier 502 gives its own codes, one with "%" and one
-- with "_"; one row deleted.
INSERT INTO Articulos_Proveedores (Id_Entidad, Id_Articulo, Id_Proveedor, CodigoPropio, CodArtProveedor, Estado) VALUES
(1, 8101, 12, 'PIN-LAT20', 'AB-100', 20),
(1, 8101, 12, 'PIN-LAT20', 'AB', 20),
(1, 8104, 12, 'RODILLO-22', NULL, 20),
(1, 8102, 14, 'PIN-LAT10', 'AB-200', 20),
(1, 8105, 14, 'PIN-SAT20', 'A%B', 20),
(1, 8104, 14, 'RODILLO-22', 'A_B', 20),
(1, 8102, 14, 'PIN-LAT10', 'ABX-OLD', 22),
(1, 8105, 12, 'PIN-SAT20', 'X''Q\\1', 20);

INSERT INTO Articulos_Mensajes (Id_Articulo, CodArticulo, Fecha, Mensaje, Id_Usuario, Estado) VALUES
(8101, 'PIN-LAT20', '2026-10-02', 'Pedir siempre el lote de fabricación.', 1, 20),
(8101, 'PIN-LAT20', '2026-11-15', 'Precio sujeto a cambio sin previo aviso.', 1, 20),
(8101, 'PIN-LAT20', '2026-11-20', 'Nota retirada.', 1, 22),
(8102, 'PIN-LAT10', '2026-11-03', 'Único envase en depósito 2.', 1, 20);

INSERT INTO Articulos_Relaciones (Id_ArtMaestro, Id_ArtRelacionado, Id_Usuario, Estado) VALUES
(8101, 8105, 1, 20),
(8101, 8102, 1, 20),
(8101, 8104, 1, 22);

-- The first two price types name their price columns; the administrator
-- may create articles (permission 15).
UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta1' WHERE TIPO = 1;
UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta2' WHERE TIPO = 2;
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES (1, 'admin', 15, NULL, 20);
