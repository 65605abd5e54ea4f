-- Articles produced from supplies, priced articles and their side data.
-- Supplies: a bracket from two leaves (a plate and screws, each costing 10);
-- a frame with a sub-assembly of its own; a kit whose supplies are all
-- annulled or deleted; two articles that contain each other; a chain ten
-- levels deep; a bench that uses the same sub-assembly under two parents;
-- a pallet of more than 255 nodes. Bar-code models 3 (annulled), 4 (deleted)
-- and 5 (another company); the demo's model 2 is the active one. Prices: six
-- surcharges over a cost of 80, a cost of 0, every kind of internal tax and
-- a half-taxed article. Vehicles, messages, replacements, category sets and
-- articles of categories 700 to 703.
DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2'),
  (4, 'Empresa', 1, 'PrecioVenta3'), (5, 'Especial A', 1, 'PrecioVenta4'), (6, 'Costo Promedio', 0, 'CostoPromedio'),
  (7, 'Especial B', 1, 'PrecioVenta5'), (8, 'Especial C', 1, 'PrecioVenta6');

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, Estado) VALUES
  (9910, 1, 'SOP-01', 'Soporte de estante', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9911, 1, 'PLA-01', 'Planchuela 40 x 3 mm', 4, 1, 5, 21, 100, 'P', 10, 20),
  (9912, 1, 'TOR-01', 'Tornillo autoperforante', 4, 2, 5, 21, 100, 'P', 10, 20),
  (9920, 1, 'MAR-01', 'Marco de ventana', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9921, 1, 'ESC-01', 'Escuadra armada', 4, 1, 5, 21, 100, 'P', 0, 20),
  (9930, 1, 'KIT-00', 'Kit dado de baja', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9940, 1, 'LAZ-A', 'Conjunto A', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9941, 1, 'LAZ-B', 'Conjunto B', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9950, 1, 'BAN-01', 'Banco de trabajo', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9951, 1, 'PAT-01', 'Pata de banco', 4, 1, 5, 21, 100, 'P', 0, 20),
  (9952, 1, 'TAB-01', 'Tablero de banco', 4, 1, 5, 21, 100, 'P', 0, 20),
  (9980, 1, 'PAL-01', 'Pallet de soportes', 8, 1, 5, 21, 100, 'P', 0, 20),
  (9981, 1, 'PAQ-01', 'Paquete de planchuelas', 4, 1, 5, 21, 100, 'P', 0, 20);
-- The chain 9960 -> 9961 -> ... -> 9970.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA, GravadoIVA,
  Divisa, CostoUltimaCompra, Estado)
  SELECT 9959 + seq, 1, CONCAT('CAD-', seq), CONCAT('Eslabón ', seq), 4, 1, 5, 100, 'P', IF(seq = 11, 7, 0), 20
  FROM seq_1_to_11;

INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Orden, Id_Usuario, Id_Entidad, Estado) VALUES
  (9910, 9911, 2, 1, 1, 1, 20), (9910, 9912, 3, 2, 1, 1, 20),
  (9920, 9921, 2, 1, 1, 1, 20), (9920, 9911, 1, 2, 1, 1, 20),
  (9921, 9911, 1, 1, 1, 1, 20), (9921, 9912, 4, 2, 1, 1, 20),
  (9930, 9911, 1, 1, 1, 1, 22), (9930, 9912, 1, 2, 1, 1, 3),
  (9940, 9941, 1, 1, 1, 1, 20), (9941, 9940, 1, 1, 1, 1, 20),
  (9950, 9951, 1, 1, 1, 1, 20), (9950, 9952, 1, 2, 1, 1, 20),
  (9951, 9921, 1, 1, 1, 1, 20), (9952, 9921, 3, 1, 1, 1, 20),
  -- a deleted row beside live ones is left out
  (9910, 9912, 50, 3, 1, 1, 22);
INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Orden, Id_Usuario, Id_Entidad, Estado)
  SELECT 9959 + seq, 9960 + seq, 1, 1, 1, 1, 20 FROM seq_1_to_10;
INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Orden, Id_Usuario, Id_Entidad, Estado)
  SELECT 9980, 9981, 1, seq, 1, 1, 20 FROM seq_1_to_16;
INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Orden, Id_Usuario, Id_Entidad, Estado)
  SELECT 9981, 9911, 1, seq, 1, 1, 20 FROM seq_1_to_16;

INSERT INTO ArticulosCodigosCompuestosModelos (Id_Entidad, ModeloDescripcion, CodModelo, PosStartCod, CantCharsCod,
  PosStartQty, CantEnterosQty, CantDecimalesQty, PosStartPrecio, CantEnterosPrecio, CantDecimalesPrecio,
  PosStartUnidadMedida, UnidadMedida, Activo, Estado) VALUES
  (1, 'Balanza dada de baja', '3', 2, 5, 7, 3, 2, 0, 0, 0, 12, '1', 1, 3),
  (1, 'Balanza borrada', '4', 2, 5, 7, 3, 2, 0, 0, 0, 12, '1', 1, 22),
  (2, 'Balanza de otra empresa', '5', 2, 5, 7, 3, 2, 0, 0, 0, 12, '1', 1, 20);

-- Prices: surcharges 25..0 % over a cost of 80; a cost of 0; both internal
-- taxes; half the net taxed; a fixed internal tax; a percentage one.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, ImpIntFijo, ImpIntPorc, Divisa, CostoUltimaCompra, FechaUltimaCompra,
  PrecioVenta1, PrecioVenta2, PrecioVenta3, PrecioVenta4, PrecioVenta5, PrecioVenta6,
  Recargos1, Recargos2, Recargos3, Recargos4, Recargos5, Recargos6,
  Id_ArtBase, CantidadXPaquete, EsOFerta, UbicacionFisica, Estado) VALUES
  (9801, 1, 'AMO-115', 'Amoladora angular 115 mm', 1, 1, 5, 21, 100, 0, 0, 'P', 80, '2026-11-20',
   100, 96, 92, 88, 84, 80, 25, 20, 15, 10, 5, 0, 9802, 12, 1, 'Estante 4B', 20),
  (9802, 1, 'GUA-01', 'Guantes de descarne', 1, 2, NULL, 21, 100, 0, 0, 'P', 0, NULL,
   100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 20),
  (9803, 1, 'CIG-01', 'Cigarrillos x 20', 1, 2, 5, 21, 100, 5, 8, 'P', 50, NULL,
   100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 20),
  (9804, 1, 'LIB-01', 'Libro técnico', 1, 2, 5, 21, 50, 0, 0, 'P', 50, NULL,
   100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 20),
  (9805, 1, 'BEB-01', 'Bebida energizante', 1, 2, 5, 21, 100, 5, 0, 'P', 50, NULL,
   100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 20),
  (9806, 1, 'CEL-01', 'Teléfono celular', 1, 2, 5, 21, 100, 0, 8, 'P', 50, NULL,
   100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, NULL, NULL, 0, NULL, 20);

-- rperez may see costs; mlopez may not.
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES (3, 'rperez', 17, NULL, 20);

-- Categories 700 to 703 in both companies, one article annulled.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Estado) VALUES
  (9811, 1, 'RUB-700', 'Artículo del rubro 700', 1, 700, 20),
  (9812, 2, 'RUB-701', 'Artículo del rubro 701', 1, 701, 20),
  (9813, 1, 'RUB-702', 'Artículo anulado del rubro 702', 1, 702, 3),
  (9814, 1, 'RUB-703', 'Artículo del rubro 703', 1, 703, 20),
  (9815, 1, 'RUB-701B', 'Artículo borrado del rubro 701', 1, 701, 22);

INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Patente, Marca, Modelo, NroChasis, NroMotor, DespachoMotor, Color,
  Estado) VALUES
  (9001, 1, 'AE123CD', 'Toyota', 'Hilux 2.8 SRX', '8AJ''HA3CD0K1234', 'M-1GD-2219', '24001IC04000123K', 'Blanco', 20),
  (9002, 1, 'AD456EF', 'Ford', 'Ranger XLT', 'CH-BORRADO', 'M-BORRADO', NULL, 'Gris', 22);

INSERT INTO Articulos_Mensajes (Id_Articulo, Mensaje, Id_Usuario, Estado) VALUES
  (9801, 'Ofrecer discos de corte', 1, 20), (9802, 'Sin stock hasta marzo', 1, 3), (9803, 'Mayor de 18', 1, 22);
INSERT INTO Articulos_Relaciones (Id_ArtMaestro, Id_ArtRelacionado, Id_Usuario, Estado) VALUES
  (9801, 9806, 1, 20), (9802, 9801, 1, 22);
INSERT INTO Articulos_Conjuntos (Id_Conjunto, Id_Entidad, CodConjunto, Nombre, Estado) VALUES
  (9700, 1, '0', 'General anulado', 3), (9701, 1, '0', 'General', 20), (9702, 1, '15', 'Ofertas', 20),
  (9703, 2, '0', 'General de Insumos Gómez', 20), (9704, 1, 'X1', 'Código sin número', 20);
