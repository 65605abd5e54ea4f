-- A vehicle article of a motorcycle dealer and three units of it: two not
-- yet assigned and one already sold on the first invoice of the demo.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, PrecioVenta3, PrecioVenta4,
  PrecioVenta5, PrecioVenta6, Recargos1, Recargos2, Recargos3, Recargos4, Recargos5, Recargos6, FechaUltimaCompra,
  Estado) VALUES
(8806, 1, 'MOTO-150', 'MOTO-150', 'Motocicleta 150 cc street', 6, 1, 5, 21, 100, 'P', 2150000.00, 2795000.00,
  2795000.00, 2795000.00, 2795000.00, 2795000.00, 2795000.00, 30, 30, 30, 30, 30, 30, '2026-10-28', 20);

INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Id_Sucursal, FechaAlta, Id_Articulo, Id_Empresa, Patente, NroChasis,
  NroMotor, Id_DespachoMotor, DespachoMotor, Modelo, Color, Observacion, Id_Usuario, Estado) VALUES
(1, 1, 1, '2026-10-28', 8806, NULL, NULL, '8AJKB1520R0012401', 'KB150E-240117', 0, NULL, 'Street 150', 'Negro',
  NULL, 1, 36),
(2, 1, 1, '2026-10-28', 8806, NULL, NULL, '8AJKB1520R0012402', 'KB150E-240118', 0, NULL, 'Street 150', 'Rojo',
  NULL, 1, 36),
(3, 1, 1, '2026-10-28', 8806, 1, 'A123BCD', '8AJKB1520R0012403', 'KB150E-240119', 0, NULL, 'Street 150', 'Azul',
  'Entregada con casco y manual', 1, 43);

INSERT INTO VehiculosComprobantes (Id_Vehiculo, Id_Comprobante, TipoComprobante, Id_CompDetalle, Estado) VALUES
(3, 1, 12, NULL, 20);
