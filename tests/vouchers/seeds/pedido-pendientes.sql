-- Order 0002-00000750 of METALURGICA BONAERENSE S.A. (voucher 7501), partly
-- delivered: three grinders (one delivered), two drills (delivered), the
-- freight without article (done) and a line of discs deleted afterwards.
-- Net 184000.00 = 3 x 45000 + 2 x 18500 + 12000; VAT 21% 38640.00.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, Estado) VALUES
(7501, 1, 1, 2, 6, '0002', '00000750', '2026-11-23', 10, '10', 'METALURGICA BONAERENSE S.A.', 184000.00, 38640.00,
 222640.00, 'P', 1.00, 184000.00, 8);

INSERT INTO ComprobantesDetalles (Id_Venta, Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante,
  NroDeRenglon, Id_Empresa, Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio, Descuento, DescuentoTotal,
  NetoGravado, Id_TasaIVA, PorcIVA, ImporteIVA, Divisa, Estado) VALUES
(7501, 1, 1, 2, 7501, '2026-11-23', 6, 1, 10, 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 3, 50000.00, 10, 0, 135000.00, 5, 21.00, 28350.00, 'P', 8),
(7502, 1, 1, 2, 7501, '2026-11-23', 6, 2, 10, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 2, 18500.00, 0, 0, 37000.00, 5, 21.00, 7770.00, 'P', 42),
(7503, 1, 1, 2, 7501, '2026-11-23', 6, 3, 10, NULL, '', 'Flete a obra San Martín', 1, 12000.00, 0, 0, 12000.00, 5, 21.00, 2520.00, 'P', 42),
(7504, 1, 1, 2, 7501, '2026-11-23', 6, 4, 10, 3, 'DIS-115', 'Disco de corte 115 mm x 25', 5, 1000.00, 0, 0, 5000.00, 5, 21.00, 1050.00, 'P', 22);

INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, Id_CompDetalle, Id_CompDetalleOri, NroRenglon, Id_Articulo,
  Cantidad, Pendiente, Entregado, Observacion, Estado) VALUES
(7501, 7501, 7501, 7501, 1, 2, 3, 2, 1, 'Entrega parcial 20/11', 8),
(7502, 7501, 7502, 7502, 2, 1, 2, 0, 2, NULL, 42),
(7503, 7501, 7503, 7503, 3, NULL, 1, 0, 1, NULL, 42),
(7504, 7501, 7504, 7504, 4, 3, 5, 0, 0, 'Anulada por el cliente', 22);
