-- August 2025 for the SICORE file of withholdings made in payments (company
-- 1; company 2 is another company of the same host). Payment orders 9701
-- and 9707 (and 9704, annulled); certificates: an ordinary income-tax one
-- (9702) and a VAT one (9703) on order 9701, the VAT one first applied to
-- the annulled order and applied again (two application rows, one
-- annulled); a salary withholding without applied voucher (9705); a refund
-- withholding on order 9707 (9706); one of company 2 (9708) and one
-- annulled (9709), neither of which may reach the file.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa, Concepto, Estado) VALUES
  (9701, 1, 1, 5, '0001', '00000123', '2025-08-05', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 150000.00, 'P', 1.00, 'Pago facturas julio', 1),
  (9704, 1, 1, 5, '0001', '00000122', '2025-08-04', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 99000.00, 'P', 1.00, 'Pago facturas julio', 3),
  (9707, 1, 1, 5, '0002', '00000587', '2025-08-19', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 45000.00, 'P', 1.00, 'Pago factura 0007-00004581', 1),
  (9702, 1, 1, 100, '0001', '00000045', '2025-08-05', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 3550.40, 'P', 1.00, 'Retención Ganancias OP 0001-00000123', 20),
  (9703, 1, 1, 116, '0001', '00000046', '2025-08-05', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 10500.00, 'P', 1.00, 'Retención IVA OP 0001-00000123', 20),
  (9705, 1, 1, 100, '0001', '00000047', '2025-08-12', 17, '504', 'SOSA JORGE LUIS', 80, '20-24567891-7', 21345.67, 'P', 1.00, 'Recibo de Sueldo 1234', 20),
  (9706, 1, 1, 100, '0001', '00000048', '2025-08-20', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', -1200.00, 'P', 1.00, 'Devolución retención recibo 587', 20),
  (9708, 2, 1, 100, '0001', '00000020', '2025-08-06', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 800.00, 'P', 1.00, 'Retención Ganancias', 20),
  (9709, 1, 1, 100, '0001', '00000044', '2025-08-04', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 2100.00, 'P', 1.00, 'Retención Ganancias OP 0001-00000122', 3);

INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
  ('2025-08-05', 100, NULL, 5, 9702, NULL, 9701, 0, 3550.40, 0, 20),
  ('2025-08-04', 116, NULL, 5, 9703, NULL, 9704, 0, 10500.00, 0, 3),
  ('2025-08-05', 116, NULL, 5, 9703, NULL, 9701, 0, 10500.00, 0, 20),
  ('2025-08-20', 100, NULL, 5, 9706, NULL, 9707, 0, 1200.00, 0, 20),
  ('2025-08-06', 100, NULL, 5, 9708, NULL, 9701, 0, 800.00, 0, 20),
  ('2025-08-04', 100, NULL, 5, 9709, NULL, 9704, 0, 2100.00, 0, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  Concepto, Porc, BaseImp, Importe, EsInscripto, EsDevolucion, Estado) VALUES
  (1, 1, 9701, 2, 9702, 100, 12, '2025-08-05', 1, 1, 0, '78', 'Retención Ganancias', 2.50, 142016.00, 3550.40, 1, 0, 20),
  (1, 1, 9701, 2, 9702, 100, 12, '2025-08-05', 1, 1, 0, '94', 'Retención Ganancias', 0.50, 1000.00, 5.00, 1, 0, 20),
  (1, 1, 9701, 2, 9703, 116, 12, '2025-08-05', 3, 2, 0, '831', 'Retención IVA', 10.50, 100000.00, 10500.00, 1, 0, 20),
  (1, 1, 9705, 2, 9705, 100, 17, '2025-08-12', 1, 1, 0, '160', 'Retención Ganancias sueldo', 2.51, 850000.00, 21345.67, 0, 0, 20),
  (1, 1, 9707, 2, 9706, 100, 13, '2025-08-20', 1, 1, 0, '78', 'Devolución retención', 0, 0, -1200.00, 0, 1, 20),
  (2, 1, 9701, 2, 9708, 100, 12, '2025-08-06', 1, 1, 0, '78', 'Retención Ganancias', 2.00, 40000.00, 800.00, 1, 0, 20);
