-- November's movements of the drill TAL-1320 (article 1) beside the demo
-- invoice that sold 20: 30 bought from HERRAMIENTAS ARGENTINAS S.A. (12) on
-- purchase invoice A 0007-00004512, 2 given back by CONSTRUCTORA
-- MEDITERRANEA on credit note A 0003-00000210, 5 sold to CORRALON EL
-- PROGRESO (2) at 20,000.00 less 10 % on invoice A 0003-00001560 (with the
-- freight, which moves no stock), and a receipt line of a type that
-- neither adds nor takes stock. The article now counts in whole units.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado) VALUES
(9701, 1, 1, 2, 26, '0007', '00004512', '2026-11-05', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 428340.00, 428340.00, 'P', 1, 2),
(9702, 1, 1, 3, 18, '0003', '00000210', '2026-11-12', 1, 'CONSTRUCTORA MEDITERRANEA S.R.L.', 44770.00, 0, 'P', 1, 1),
(9703, 1, 1, 3, 12, '0003', '00001560', '2026-11-25', 2, 'CORRALON EL PROGRESO S.A.', 108900.00, 108900.00, 'P', 1, 2),
(9704, 1, 1, 3, 42, '0003', '00000388', '2026-11-26', 2, 'CORRALON EL PROGRESO S.A.', 0, 0, 'P', 1, 20);

INSERT INTO ComprobantesDetalles (Id_Venta, Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante,
  NroDeRenglon, Id_Empresa, Id_Proveedor, Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio, PrecioCosto,
  Descuento, PorcDescuentoStr, Divisa, CotizacionDivisa, AfectoStock, Estado) VALUES
(9711, 1, 1, 2, 9701, '2026-11-05', 26, 1, 12, 12, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 30, 11800.00, 11800.00,
 0, NULL, 'P', 1, 1, 20),
(9712, 1, 1, 3, 9702, '2026-11-12', 18, 1, 1, NULL, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 2, 18500.00, 11800.00,
 0, NULL, 'P', 1, 1, 20),
(9713, 1, 1, 3, 9703, '2026-11-25', 12, 1, 2, NULL, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 5, 20000.00, 11800.00,
 10, '10', 'P', 1, 1, 20),
(9714, 1, 1, 3, 9703, '2026-11-25', 12, 2, 2, NULL, 7, 'FLE-LOC', 'Flete local', 1, 3500.00, 0,
 0, NULL, 'P', 1, 0, 20),
(9715, 1, 1, 3, 9704, '2026-11-26', 42, 1, 2, NULL, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 3, 0, 0,
 0, NULL, 'P', 1, 1, 20);

UPDATE Articulos SET Id_Unidad = 7 WHERE Id_Articulo = 1;
