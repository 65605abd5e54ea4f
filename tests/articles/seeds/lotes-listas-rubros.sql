-- Articles of the lots, special lists and categories tests: a chainsaw kept
-- by lot and serial number, a welder by serial number only, a sealant by lot
-- only, a hammer with neither, a freight surcharge (type 7, 8 %), and a
-- second user whose permission 25 allows categories 1 to 10.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  Divisa, PrecioVenta1, Recargos1, Porcentaje, UsaLotes, UsaSeries, Estado) VALUES
  (9801, 1, 'MOT-4518', 'MOT-4518', 'Motosierra 45 cm 1800 W', 1, 1, 5, 'P', 189990.00, 35, 0, 1, 1, 20),
  (9802, 1, 'SOL-200', 'SOL-200', 'Soldadora inverter 200 A', 1, 1, 5, 'P', 254300.00, 30, 0, 0, 1, 20),
  (9803, 1, 'SEL-300', 'SEL-300', 'Sellador poliuretánico 300 ml', 1, 2, 5, 'P', 6840.00, 40, 0, 1, 0, 20),
  (9804, 1, 'MAR-500', 'MAR-500', 'Martillo carpintero 500 g', 1, 2, 5, 'P', 12750.50, 40, 0, 0, 0, 20),
  (9805, 1, 'REC-FLE', 'REC-FLE', 'Recargo flete interior', 7, 9, 5, 'P', 0, 0, 8, 0, 0, 20);

INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (3, 'rperez', 25, '1-10', 20);
