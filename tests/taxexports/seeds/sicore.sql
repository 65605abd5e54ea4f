-- Vouchers and other-tax rows of the SICORE screen tests, company 1.
-- March 2025: every regime, operation and method; April 2025: rows whose
-- voucher or certificate is missing; January 2025: nothing.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, TipoDocumento, CUIT, Estado) VALUES
  (901, 1, '9901', 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 20),
  (902, 1, '9902', 'LOPEZ ANA MARIA', 86, '20-25346789-5', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado) VALUES
-- perceptions charged: invoice A, SME credit invoice A (agency code 201), credit note A
  (9001, 1, 1, 12, '0003', '00000101', '2025-03-05', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 121000.00, 2),
  (9002, 1, 1, 201, '0005', '00000042', '2025-03-12', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 1234567.89, 2),
  (9003, 1, 1, 18, '0003', '00000007', '2025-03-20', 902, 'LOPEZ ANA MARIA', 96, '25346789', -60500.00, 1),
-- perceptions suffered: purchase invoice A, purchase credit note A
  (9011, 1, 1, 26, '0007', '00004581', '2025-03-03', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 50000.50, 2),
  (9012, 1, 1, 34, '0007', '00000099', '2025-03-18', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', -12100.00, 1),
-- VAT withheld by the company: payment order and its certificate without document type
  (9021, 1, 1, 5, '0002', '00000145', '2025-03-27', 902, 'LOPEZ ANA MARIA', 86, '20-25346789-5', 175450.00, 1),
  (9022, 1, 1, 116, '0002', '00000314', '2025-03-27', 902, 'LOPEZ ANA MARIA', NULL, '20-25346789-5', 15225.00, 20),
-- VAT withheld from the company: collections and the customer's certificates
  (9031, 1, 1, 4, '0002', '00000410', '2025-03-10', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 1022120.00, 1),
  (9032, 1, 1, 52, '0001', '587', '2025-03-10', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 17850.00, 20),
  (9033, 1, 1, 4, '0002', '00000411', '2025-03-25', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', -2000.00, 1),
  (9034, 1, 1, 52, '0001', '00000600', '2025-03-25', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', -150.05, 20),
-- income tax withheld by the company
  (9041, 1, 1, 5, '0002', '00000146', '2025-03-14', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 1883735.00, 1),
  (9042, 1, 1, 100, '0002', '00000311', '2025-03-14', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 25480.00, 20),
-- income tax withheld from the company: neither voucher names a company, the certificate no document type
  (9051, 1, 1, 4, '0002', '00000412', '2025-03-21', NULL, 'CLIENTE OCASIONAL', NULL, NULL, 250000.125, 1),
  (9052, 1, 1, 92, '0001', '00000588', '2025-03-21', NULL, 'CLIENTE OCASIONAL', NULL, '30-70845612-4', 4000.00, 20),
-- April: one good perception; a payment order whose certificate is missing
  (9061, 1, 1, 12, '0003', '00000150', '2025-04-02', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 1210.00, 2),
  (9062, 1, 1, 5, '0002', '00000160', '2025-04-10', 901, 'PROVEEDORA DEL SUR S.A.', 80, '30-71234567-1', 5000.00, 1);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_OtroTributo, Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, CodigoRegimen, Concepto, Porc,
  BaseImp, Importe, Estado) VALUES
  (90001, 1, 1, 9001, 1, 9001, 12, 901, '2025-03-05', 3, 2, '602', 'Percepción IVA', 3.00, 100000.00, 3000.00, 20),
  (90002, 1, 1, 9002, 1, 9002, 201, 901, '2025-03-12', 3, 2, '602', 'Percepción IVA', 3.00, 1020304.05, 30609.129, 20),
  (90003, 1, 1, 9003, 1, 9003, 18, 902, '2025-03-20', 3, 2, '602', 'Percepción IVA', 3.00, -50000.00, -1500.00, 20),
  (90011, 1, 1, 9011, 1, 9011, 26, 901, '2025-03-03', 3, 2, '493', 'Percepción IVA sufrida', 3.00, 41322.319, 1239.669, 20),
  (90012, 1, 1, 9012, 1, 9012, 34, 901, '2025-03-18', 3, 2, '493', 'Percepción IVA sufrida', 3.00, -10000.00, -300.00, 20),
  (90021, 1, 1, 9021, 2, 9022, 116, 902, '2025-03-27', 3, 1, '831', 'Retención IVA', 50.00, 30450.00, 15225.00, 20),
  (90031, 1, 1, 9031, 2, 9032, 52, 901, '2025-03-10', 3, 1, '831', 'Retención IVA sufrida', 10.00, 178500.00, 17850.00, 20),
  (90032, 1, 1, 9033, 2, 9034, 52, 901, '2025-03-25', 3, 1, '831', 'Retención IVA sufrida', 10.00, -1500.50, -150.05, 20),
  (90041, 1, 1, 9041, 2, 9042, 100, 901, '2025-03-14', 4, 1, '078', 'Retención Ganancias', 2.00, 1274000.00, 25480.00, 20),
  (90051, 1, 1, 9051, 2, 9052, 92, NULL, '2025-03-21', 4, 1, '078', 'Retención Ganancias sufrida', 2.00, 200000.00, 4000.00, 20),
-- rows no file of March may hold: gross income, deleted, annulled, another company, February
  (90091, 1, 1, 9001, 1, 9001, 12, 901, '2025-03-05', 2, 2, NULL, 'Percepción IIBB', 2.50, 100000.00, 2500.00, 20),
  (90092, 1, 1, 9001, 1, 9001, 12, 901, '2025-03-05', 3, 2, '602', 'Percepción IVA borrada', 3.00, 100000.00, 3000.00, 22),
  (90093, 1, 1, 9002, 1, 9002, 201, 901, '2025-03-12', 3, 2, '602', 'Percepción IVA anulada', 3.00, 100000.00, 3000.00, 3),
  (90094, 2, 3, 9001, 1, 9001, 12, 901, '2025-03-05', 3, 2, '602', 'Percepción IVA otra empresa', 3.00, 100000.00, 3000.00, 20),
  (90095, 1, 1, 9001, 1, 9001, 12, 901, '2025-02-28', 3, 2, '602', 'Percepción IVA febrero', 3.00, 100000.00, 3000.00, 20),
  (90096, 1, 1, 9041, 2, 9042, 100, 901, '2025-03-14', 4, 1, '078', 'Retención Ganancias borrada', 2.00, 1.00, 1.00, 22),
-- April
  (90101, 1, 1, 9061, 1, 9061, 12, 901, '2025-04-02', 3, 2, '602', 'Percepción IVA', 3.00, 1000.00, 30.00, 20),
  (90102, 1, 1, 9098, 1, 9098, 12, 901, '2025-04-03', 3, 2, '602', 'Percepción IVA', 3.00, 2000.00, 60.00, 20),
  (90103, 1, 1, 9062, 2, 9099, 100, 901, '2025-04-10', 4, 1, '078', 'Retención Ganancias', 2.00, 4000.00, 80.00, 20);
