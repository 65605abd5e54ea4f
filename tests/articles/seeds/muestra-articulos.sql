-- Articles of the finder and article report tests: wrenches of a hardware
-- store in several kinds, states and VAT shares, an insulating tape whose
-- description holds an underscore beside one that does not, a code with a
-- quote and a backslash, and the stock of the 10 mm wrench in two
-- deposits. Price type 1 reads PrecioVenta1; type 2 names no price column.
UPDATE TipoDePrecios SET EqEnTablaArticulos = 'PrecioVenta1' WHERE TIPO = 1;

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_Marca,
  Id_TasaIVA, GravadoIVA, Divisa, PrecioVenta1, CostoUltimaCompra, EsPVenta, EsPCompra, EsOFerta, EstaEnLista,
  Estado) VALUES
  (7701, 1, 'LLA-10', '7791234000107', 'Llave combinada 10 mm cromada', 1, 1, 1, 5, 100, 'P', 100, 61.25, 1, 1, 1, 1, 20),
  (7702, 1, 'LLA-12', '7791234000121', 'Llave combinada 12 mm', 1, 1, 2, 5, 50, 'P', 100, 63.40, 1, 0, 0, 1, 20),
  (7703, 1, 'LLA-T10', 'LLA-T10', 'Llave tubo 10 mm', 1, 2, NULL, 5, 0, 'P', 100, 48.00, 0, 1, 0, 1, 20),
  (7704, 1, 'CIN-100', 'CIN-100', 'Cinta aislante 100_m negra', 1, 2, NULL, 5, 100, 'P', 850, 410.00, 1, 1, 0, 1, 20),
  (7705, 1, 'CIN-19', 'CIN-19', 'Cinta aislante 100xm roja', 1, 2, NULL, 5, 100, 'P', 870, 415.00, 1, 1, 0, 1, 20),
  (7706, 1, 'O''B\\1', 'O''B\\1', 'Llave francesa 8 pulgadas', 1, 1, NULL, 5, 100, 'P', 9500, 5200.00, 1, 1, 0, 1, 20),
  (7707, 1, 'LLA-B10', 'LLA-B10', 'Llave borrada 10 mm', 1, 1, NULL, 5, 100, 'P', 90, 50.00, 1, 1, 0, 1, 22),
  (7708, 1, 'LLA-I10', 'LLA-I10', 'Llave inactiva 10 mm', 1, 1, NULL, 5, 100, 'P', 95, 52.00, 1, 1, 0, 1, 21),
  (7709, 1, 'LLA-F10', 'LLA-F10', 'Llave fuera de lista 10 mm', 1, 1, NULL, 5, 100, 'P', 97, 53.00, 1, 1, 0, 0, 20),
  (7710, 1, 'LLA-G10', 'LLA-G10', 'Llave gasto 10 mm', 3, 1, NULL, 5, 100, 'P', 99, 54.00, 1, 1, 0, 1, 20);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (7701, 1, 1, 5, '2026-11-03 10:00:00', 1, 20),
  (7701, 1, 2, 3, '2026-11-04 10:00:00', 1, 20),
  (7701, 1, 1, 40, '2026-11-05 10:00:00', 0, 20);

-- The administrator may see costs (permission 17); rperez may not.
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (1, 'admin', 17, NULL, 20);
