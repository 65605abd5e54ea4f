-- The editor's line commands: a motorcycle sold with its vehicles, four
-- motorcycles of the dealer's stock, and a rate the company no longer uses.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  CantidadXPaquete, EsPVenta, EsPCompra, Estado) VALUES
  (9820, 1, 'MOTO-110', NULL, 'Motocicleta 110 cc', 6, 0, 5, 21, 100, 'P', 900000, 1500000, 1400000, 7, 0, 0, 1, 1, 20);
INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Patente, Marca, Modelo, NroChasis, NroMotor, Estado) VALUES
  (701, 1, 'A123BCD', 'Honda', 'Wave 110', '9C2JA0410KR000001', 'JA04E-000001', 20),
  (702, 1, 'A123BCE', 'Honda', 'Wave 110', '9C2JA0410KR000002', 'JA04E-000002', 20),
  (703, 1, 'A123BCF', 'Honda', 'Wave 110', '9C2JA0410KR000003', 'JA04E-000003', 20),
  (704, 1, 'A123BCG', 'Honda', 'Wave 110', '9C2JA0410KR000004', 'JA04E-000004', 20);
UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 9;
