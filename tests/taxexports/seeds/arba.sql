-- August 2025 for the ARBANet perceptions tests (company 1, branch 1 in
-- pesos; company 2 is another company of the same host). Sales with a
-- gross-income perception of Buenos Aires (province 2): an invoice A, a
-- credit note A with a base of -10, a voucher of type 14 (no agency code)
-- on another point of sale and an electronic credit invoice in dollars at
-- 1450. None of these may reach the file: an electronic invoice not yet
-- authorised, an invoice of company 2, a perception of Córdoba, a deleted
-- perception row and an invoice of September.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, SubTotal, IVA, Total, Divisa,
  CotizacionDivisa, Estado) VALUES
  (9701, 1, 1, 3, 12, '0003', '00002101', '2025-08-04', '2025-08-04', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 100000.00, 21000.00, 124000.00, 'P', 1.00, 2),
  (9702, 1, 1, 3, 18, '0003', '00000211', '2025-08-11', '2025-08-11', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', -10.00, -2.10, -12.40, 'P', 1.00, 1),
  (9703, 1, 1, 2, 14, '0002', '00000450', '2025-08-12', '2025-08-12', 3, '3', 'PEREYRA MARIA LAURA', 80, '27-31456987-9', 5000.00, 1050.00, 6175.00, 'P', 1.00, 2),
  (9704, 1, 1, 3, 201, '0005', '00000031', '2025-08-20', '2025-08-20', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 1000.00, 210.00, 1240.00, 'D', 1450.00, 2),
  (9705, 1, 1, 3, 12, '0003', '00002102', '2025-08-21', '2025-08-21', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 2000.00, 420.00, 2480.00, 'P', 1.00, 2),
  (9706, 2, 1, 3, 12, '0003', '00000077', '2025-08-22', '2025-08-22', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 3000.00, 630.00, 3720.00, 'P', 1.00, 2),
  (9707, 1, 1, 3, 12, '0003', '00002103', '2025-08-25', '2025-08-25', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 4000.00, 840.00, 4940.00, 'P', 1.00, 2),
  (9708, 1, 1, 3, 12, '0003', '00002104', '2025-08-26', '2025-08-26', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 1000.00, 210.00, 1240.00, 'P', 1.00, 2),
  (9709, 1, 1, 3, 12, '0003', '00002105', '2025-09-02', '2025-09-02', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 1000.00, 210.00, 1240.00, 'P', 1.00, 2);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, Concepto, Porc,
  BaseImp, Importe, Estado) VALUES
  (1, 1, 3, 9701, 1, 9701, 12, 1, '2025-08-04', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 100000.00, 3000.00, 20),
  (1, 1, 3, 9702, 1, 9702, 18, 2, '2025-08-11', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, -10.00, -0.30, 20),
  (1, 1, 2, 9703, 1, 9703, 14, 3, '2025-08-12', 2, 2, 2, 'Percepción IIBB ARBA', 2.50, 5000.00, 125.00, 20),
  (1, 1, 3, 9704, 1, 9704, 201, 12, '2025-08-20', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 1000.00, 30.00, 20),
  (1, 1, 3, 9705, 1, 9705, 12, 1, '2025-08-21', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 2000.00, 60.00, 20),
  (2, 1, 3, 9706, 1, 9706, 12, 1, '2025-08-22', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 3000.00, 90.00, 20),
  (1, 1, 3, 9707, 1, 9707, 12, 1, '2025-08-25', 2, 2, 4, 'Percepción IIBB Córdoba', 2.50, 4000.00, 100.00, 20),
  (1, 1, 3, 9708, 1, 9708, 12, 2, '2025-08-26', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 1000.00, 30.00, 22),
  (1, 1, 3, 9709, 1, 9709, 12, 2, '2025-09-02', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 1000.00, 30.00, 20);

-- The electronic invoice 9705 is still waiting for its authorisation.
INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, EsFE, EsFEx, Autorizado)
VALUES (1, 1, 3, 9705, '2025-08-21', 12, '0003', '00002102', 1, 0, 0);

-- Gross-income withholdings the company made in its payments of August 2025
-- (certificates of type 105 whose other-tax row names the province). Of
-- Buenos Aires: two in the first fortnight, two in the second (one to a
-- supplier without tax id, left out of the file and reported). Not listed:
-- a certificate of zero, one of Córdoba, one of company 2, a deleted one and
-- one of September.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, SubTotal, IVA, Total, Divisa, CotizacionDivisa,
  Estado) VALUES
  (9721, 1, 1, 2, 105, '0002', '00000401', '2025-08-05', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 1250.00, 0, 1250.00, 'P', 1.00, 20),
  (9722, 1, 1, 2, 105, '0002', '00000402', '2025-08-14', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 87.35, 0, 87.35, 'P', 1.00, 20),
  (9723, 1, 1, 2, 105, '0002', '00000398', '2025-08-10', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 0, 0, 0, 'P', 1.00, 20),
  (9724, 1, 1, 2, 105, '0002', '00000399', '2025-08-12', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 640.00, 0, 640.00, 'P', 1.00, 20),
  (9725, 2, 1, 2, 105, '0001', '00000033', '2025-08-06', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 310.00, 0, 310.00, 'P', 1.00, 20),
  (9726, 1, 1, 2, 105, '0002', '00000400', '2025-08-07', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 420.00, 0, 420.00, 'P', 1.00, 22),
  (9727, 1, 1, 2, 105, '0002', '00000403', '2025-08-16', 10, '10', 'METALURGICA BONAERENSE S.A.', 80, '30-61234567-4', 15400.00, 0, 15400.00, 'P', 1.00, 20),
  (9728, 1, 1, 2, 105, '0002', '00000404', '2025-08-29', 16, '504', 'SOSA JORGE LUIS', 80, NULL, 96.00, 0, 96.00, 'P', 1.00, 20),
  (9729, 1, 1, 2, 105, '0002', '00000405', '2025-09-01', 10, '10', 'METALURGICA BONAERENSE S.A.', 80, '30-61234567-4', 500.00, 0, 500.00, 'P', 1.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, Concepto, Porc,
  BaseImp, Importe, Estado) VALUES
  (1, 1, 2, 9721, 2, 9721, 105, 12, '2025-08-05', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 50000.00, 1250.00, 20),
  (1, 1, 2, 9722, 2, 9722, 105, 13, '2025-08-14', 2, 1, 2, 'Retención IIBB ARBA', 1.75, 4991.43, 87.35, 20),
  (1, 1, 2, 9723, 2, 9723, 105, 12, '2025-08-10', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 0, 0, 20),
  (1, 1, 2, 9724, 2, 9724, 105, 13, '2025-08-12', 2, 1, 4, 'Retención IIBB Córdoba', 1.00, 64000.00, 640.00, 20),
  (2, 1, 2, 9725, 2, 9725, 105, 12, '2025-08-06', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 12400.00, 310.00, 20),
  (1, 1, 2, 9726, 2, 9726, 105, 12, '2025-08-07', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 16800.00, 420.00, 20),
  (1, 1, 2, 9727, 2, 9727, 105, 10, '2025-08-16', 2, 1, 2, 'Retención IIBB ARBA', 3.50, 440000.00, 15400.00, 20),
  (1, 1, 2, 9728, 2, 9728, 105, 16, '2025-08-29', 2, 1, 2, 'Retención IIBB ARBA', 1.20, 8000.00, 96.00, 20),
  (1, 1, 2, 9729, 2, 9729, 105, 10, '2025-09-01', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 20000.00, 500.00, 20);

-- October 2025: rows whose line the design cannot hold, beside good ones.
-- Perceptions: an invoice M (the design has no letter M), an invoice B to a
-- customer known by his DNI (eight digits, no tax id of eleven) and an
-- invoice C that is written. Withholdings of the first fortnight: one to a
-- supplier known by his DNI and one that is written.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, SubTotal, IVA, Total, Divisa,
  CotizacionDivisa, Estado) VALUES
  (9731, 1, 1, 3, 123, '0003', '00000061', '2025-10-06', '2025-10-06', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 10000.00, 2100.00, 12400.00, 'P', 1.00, 2),
  (9732, 1, 1, 3, 13, '0003', '00008110', '2025-10-07', '2025-10-07', 3, '3', 'PEREYRA MARIA LAURA', 96, '31456987', 2000.00, 420.00, 2480.00, 'P', 1.00, 2),
  (9733, 1, 1, 2, 14, '0002', '00000451', '2025-10-09', '2025-10-09', 3, '3', 'PEREYRA MARIA LAURA', 80, '27-31456987-9', 1500.00, 0, 1537.50, 'P', 1.00, 2),
  (9734, 1, 1, 2, 105, '0002', '00000410', '2025-10-03', NULL, 16, '504', 'SOSA JORGE LUIS', 96, '24567891', 96.00, 0, 96.00, 'P', 1.00, 20),
  (9735, 1, 1, 2, 105, '0002', '00000411', '2025-10-08', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 500.00, 0, 500.00, 'P', 1.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, Concepto, Porc,
  BaseImp, Importe, Estado) VALUES
  (1, 1, 3, 9731, 1, 9731, 123, 1, '2025-10-06', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 10000.00, 300.00, 20),
  (1, 1, 3, 9732, 1, 9732, 13, 3, '2025-10-07', 2, 2, 2, 'Percepción IIBB ARBA', 3.00, 2000.00, 60.00, 20),
  (1, 1, 2, 9733, 1, 9733, 14, 3, '2025-10-09', 2, 2, 2, 'Percepción IIBB ARBA', 2.50, 1500.00, 37.50, 20),
  (1, 1, 2, 9734, 2, 9734, 105, 16, '2025-10-03', 2, 1, 2, 'Retención IIBB ARBA', 1.20, 8000.00, 96.00, 20),
  (1, 1, 2, 9735, 2, 9735, 105, 12, '2025-10-08', 2, 1, 2, 'Retención IIBB ARBA', 2.50, 20000.00, 500.00, 20);
