-- Purchases of August 2026 for the digital VAT book tests (company 1).
-- 9001 letter A with VAT and gross-income perceptions; 9002 letter B with a
-- municipal perception; 9003 import dispatch with two rates; 9004 in dollars;
-- 9005 credit note A; 9006 bad CUIT; 9007 total that does not add up; 9008
-- VAT rows that do not match; 9009 only non-taxed concepts, no VAT rows;
-- 9010 rates 7 and 3; 9011 letter C of a small taxpayer. 9012 (annulled),
-- 9013 (September book date) and 9014 (another company) stay out.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT,
  SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos,
  ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, Estado) VALUES
(9001, 1, 1, NULL, 26, '0004', '00012400', '2026-08-03', '2026-08-03', '2026-09-03', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',
  1000.00, 210.00, 1260.00, 'P', 1.00, 1000.00, 0, 0, 20.00, 0, 30.00, 1),
(9002, 1, 1, NULL, 27, '0005', '00007800', '2026-08-05', '2026-08-05', NULL, 15, '503', 'DISTRIBUIDORA ELECTRICA CENTRO S.R.L.', 2, 80, '30-70998877-4',
  3630.00, 0, 3645.00, 'P', 1.00, 0, 0, 0, 0, 0, 0, 1),
(9003, 1, 1, NULL, 81, NULL, '26001IC04000456Z', '2026-08-10', '2026-08-10', NULL, NULL, NULL, 'DIRECCION GENERAL DE ADUANAS', 2, 80, '33500123457',
  2000.00, 367.50, 2937.50, 'P', 1.00, 2000.00, 0, 0, 50.00, 120.00, 400.00, 1),
(9004, 1, 1, NULL, 26, '0011', '00098800', '2026-08-11', '2026-08-11', NULL, 14, '502', 'PINTURERIAS DEL LITORAL S.A.', 2, 80, '30-54321098-2',
  100.00, 21.00, 121.00, 'D', 350.00, 100.00, 0, 0, 0, 0, 0, 2),
(9005, 1, 1, NULL, 34, '0004', '00000460', '2026-08-14', '2026-08-14', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',
  -200.00, -42.00, -248.00, 'P', 1.00, -200.00, 0, 0, 0, 0, -6.00, 1),
(9006, 1, 1, NULL, 26, '0007', '00004601', '2026-08-17', '2026-08-17', NULL, 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 80, '30-68901234-2',
  500.00, 105.00, 605.00, 'P', 1.00, 500.00, 0, 0, 0, 0, 0, 2),
(9007, 1, 1, NULL, 26, '0007', '00004602', '2026-08-18', '2026-08-18', NULL, 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 80, '30-68901234-1',
  500.00, 105.00, 700.00, 'P', 1.00, 500.00, 0, 0, 0, 0, 0, 2),
(9008, 1, 1, NULL, 26, '0003', '00123500', '2026-08-19', '2026-08-19', NULL, 17, '505', 'TELECOMUNICACIONES SERRANAS S.A.', 2, 80, '30-71777333-7',
  300.00, 63.00, 363.00, 'P', 1.00, 300.00, 0, 0, 0, 0, 0, 2),
(9009, 1, 1, NULL, 26, '0002', '00000900', '2026-08-20', '2026-08-20', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, 80, '30-71122334-3',
  800.00, 0, 800.00, 'P', 1.00, 0, 0, 0, 0, 0, 0, 1),
(9010, 1, 1, NULL, 26, '0007', '00004600', '2026-08-21', '2026-08-21', NULL, 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 80, '30-68901234-1',
  500.00, 20.00, 520.00, 'P', 1.00, 500.00, 0, 0, 0, 0, 0, 2),
(9011, 1, 1, NULL, 28, '0001', '00000330', '2026-08-24', '2026-08-24', NULL, 16, '504', 'SOSA JORGE LUIS', 7, 80, '20-24567891-7',
  4800.00, 0, 4800.00, 'P', 1.00, 0, 0, 0, 0, 0, 0, 1),
(9012, 1, 1, NULL, 26, '0004', '00012401', '2026-08-25', '2026-08-25', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 3),
(9013, 1, 1, NULL, 26, '0004', '00012402', '2026-08-28', '2026-09-01', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9014, 2, 1, NULL, 26, '0004', '00012403', '2026-08-28', '2026-08-28', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(9001, 5, 21.00, 1000.00, 0, 210.00, 20),
(9003, 5, 21.00, 1500.00, 0, 315.00, 20),
(9003, 4, 10.50, 500.00, 0, 52.50, 20),
(9004, 5, 21.00, 100.00, 0, 21.00, 20),
(9005, 5, 21.00, -200.00, 0, -42.00, 20),
(9006, 5, 21.00, 500.00, 0, 105.00, 20),
(9007, 5, 21.00, 500.00, 0, 105.00, 20),
(9008, 5, 21.00, 300.00, 0, 60.00, 20),
(9010, 7, 5.00, 400.00, 0, 20.00, 20),
(9010, 3, 0, 100.00, 0, 0, 20),
(9010, 5, 21.00, 100.00, 0, 21.00, 22),
(9012, 5, 21.00, 100.00, 0, 21.00, 20),
(9013, 5, 21.00, 100.00, 0, 21.00, 20),
(9014, 5, 21.00, 100.00, 0, 21.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo, Id_GrupoAFIP, EsCptoNoGravado, Concepto, Importe, Estado) VALUES
(1, 9001, 3, 2, 0, 'Percepción IVA RG 2408', 30.00, 20),
(1, 9001, 2, 2, 0, 'Percepción IIBB ARBA', 20.00, 20),
(1, 9002, 6, 2, 0, 'Percepción municipal', 15.00, 20),
(1, 9003, 3, 2, 0, 'Percepción IVA Importaciones', 400.00, 20),
(1, 9003, 4, 2, 0, 'Percepción Ganancias Importaciones', 120.00, 20),
(1, 9003, 2, 2, 0, 'Percepción IIBB Aduana', 50.00, 20),
(1, 9005, 3, 2, 0, 'Percepción IVA RG 2408', -6.00, 20),
(1, 9009, NULL, NULL, 1, 'Peaje', 800.00, 20),
(1, 9009, NULL, NULL, 1, 'Peaje anulado', 99.00, 3);
