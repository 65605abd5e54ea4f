-- September 2025 for the SIFERE WEB file (company 1; company 2 is another
-- company of the same host). Withholdings suffered: receipt 9801 applies
-- invoice 9802 (its first application annulled and made again on the same
-- invoice), certificate 9803; receipt 9804 applies nothing, certificate
-- 9805. Perceptions suffered on purchases of each letter (A, B, C, E, M)
-- and on a type without a letter (88). Company 2 has a withholding and a
-- perception of the month; an annulled perception row is left out.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa, Estado) VALUES
  (9801, 1, 1, 4, '0001', '00000301', '2025-09-05', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 98765.44, 'P', 1.00, 1),
  (9802, 1, 1, 13, '0003', '00001601', '2025-08-20', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 100000.00, 'P', 1.00, 1),
  (9803, 1, 1, 91, '0000', '00012345', '2025-09-05', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 1234.56, 'P', 1.00, 20),
  (9804, 1, 1, 4, '0001', '00000302', '2025-09-10', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 5000.00, 'P', 1.00, 1),
  (9805, 1, 1, 91, '0002', '00000077', '2025-09-10', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 45.68, 'P', 1.00, 20),
  (9806, 2, 1, 91, '0002', '00000078', '2025-09-10', 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 10.00, 'P', 1.00, 20),
  (9811, 1, 1, 26, '0004', '00012500', '2025-09-03', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 18150.00, 'P', 1.00, 2),
  (9812, 1, 1, 27, '0005', '00000321', '2025-09-04', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 9680.25, 'P', 1.00, 2),
  (9813, 1, 1, 28, '0001', '00000045', '2025-09-08', 17, '504', 'SOSA JORGE LUIS', 80, '20-24567891-7', 1012.34, 'P', 1.00, 2),
  (9814, 1, 1, 47, '0001', '00000099', '2025-09-09', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 2045.68, 'P', 1.00, 2),
  (9815, 1, 1, 117, '0006', '00000777', '2025-09-11', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 50999.99, 'P', 1.00, 2),
  (9816, 1, 1, 88, '0002', '00000055', '2025-09-12', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 1010.00, 'P', 1.00, 2),
  (9817, 2, 1, 26, '0004', '00012600', '2025-09-12', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 1210.00, 'P', 1.00, 2);

INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
  ('2025-09-05', 4, NULL, 13, 9801, NULL, 9804, 5000.00, 5000.00, 0, 3),
  ('2025-09-05', 4, NULL, 13, 9801, NULL, 9802, 100000.00, 100000.00, 0, 1);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  Concepto, Porc, BaseImp, Importe, Estado) VALUES
  (1, 1, 9801, 2, 9803, 91, 1, '2025-09-05', 2, 2, 4, NULL, 'Retención IIBB Córdoba', 1.25, 98765.44, 1234.56, 20),
  (1, 1, 9804, 2, 9805, 91, 2, '2025-09-10', 2, 2, 24, NULL, 'Retención IIBB Tucumán', 1.00, 4567.80, 45.678, 20),
  (2, 1, 9804, 2, 9806, 91, 2, '2025-09-10', 2, 2, 4, NULL, 'Retención IIBB Córdoba', 1.00, 1000.00, 10.00, 20),
  (1, 1, 9811, 1, 9811, 26, 12, '2025-09-03', 2, 2, 2, NULL, 'Percepción IIBB ARBA', 1.00, 15000.00, 150.00, 20),
  (1, 1, 9812, 1, 9812, 27, 13, '2025-09-04', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 1.00, 8025.00, 80.25, 20),
  (1, 1, 9813, 1, 9813, 28, 17, '2025-09-08', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 1.00, 1234.00, 12.34, 20),
  (1, 1, 9814, 1, 9814, 47, 12, '2025-09-09', 2, 2, 1, NULL, 'Percepción IIBB CABA', 2.00, 2283.90, 45.678, 20),
  (1, 1, 9815, 1, 9815, 117, 13, '2025-09-11', 2, 2, 21, NULL, 'Percepción IIBB Santa Fe', 2.00, 49999.50, 999.99, 20),
  (1, 1, 9816, 1, 9816, 88, 12, '2025-09-12', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 1.00, 1000.00, 10.00, 20),
  (1, 1, 9816, 1, 9816, 88, 12, '2025-09-12', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 1.00, 1000.00, 10.00, 3),
  (2, 1, 9817, 1, 9817, 26, 12, '2025-09-12', 2, 2, 2, NULL, 'Percepción IIBB ARBA', 1.00, 1000.00, 10.00, 20);
