-- June 2026 for the digital VAT book tests (company 1): what a real month
-- does to the records. Sales: 9201 a 21% rate with an exempt amount and
-- perceptions of VAT, gross income and a municipal contribution; 9202 all
-- exempt; 9203 with a VAT row of neither base nor tax; 9204 an export in
-- dollars; 9205 a sale in dollars whose tax must follow its base in pesos;
-- 9206 and 9207 names with letters and signs of the code page; 9208 a
-- credit invoice of letter C. Purchases: 9251 a dispatch from a customs
-- office registered as exempt; 9252 a dispatch of type 53; 9253 a supplier
-- without a document type; 9254 a credit note of letter M with a non-taxed
-- amount; 9255 internal taxes and a municipal perception; 9256 letter C from
-- a supplier registered as responsible. Every total is the sum of its parts.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT,
  SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos,
  ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, Estado) VALUES
(9201, 1, 1, 3, 12, '0003', '00003001', '2026-06-02', '2026-06-02', '2026-07-02', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 80, '30-70845612-4',
  1500.00, 210.00, 1780.00, 'P', 1.00, 1500.00, 0, 0, 30.00, 0, 30.00, 2),
(9202, 1, 1, 3, 13, '0003', '00009501', '2026-06-03', '2026-06-03', NULL, 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA', 4, 80, '33-69874512-1',
  800.00, 0, 800.00, 'P', 1.00, 800.00, 0, 0, 0, 0, 0, 2),
(9203, 1, 1, 3, 12, '0003', '00003003', '2026-06-04', '2026-06-04', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234566',
  2000.00, 420.00, 2420.00, 'P', 1.00, 2000.00, 0, 0, 0, 0, 0, 2),
(9204, 1, 1, 3, 44, '0003', '00000031', '2026-06-05', '2026-06-05', NULL, NULL, NULL, 'FERRETERÍA ANDINA LTDA.', 6, 80, '55-00000220-7',
  1000.00, 0, 1000.00, 'D', 1452.00, 1000.00, 0, 0, 0, 0, 0, 2),
(9205, 1, 1, 3, 12, '0003', '00003004', '2026-06-08', '2026-06-08', NULL, 11, '11', 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 2, 80, '30-71589632-6',
  1234.57, 259.26, 1530.87, 'D', 1448.75, 1234.57, 0, 0, 37.04, 0, 0, 2),
(9206, 1, 1, 3, 12, '0003', '00003005', '2026-06-09', '2026-06-09', NULL, NULL, NULL, 'MÜLLER INGENIERÍA S.A.', 2, 80, '30-71602934-0',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9207, 1, 1, 3, 12, '0003', '00003006', '2026-06-10', '2026-06-10', NULL, NULL, NULL, 'D''ANGELO & HIJOS S.R.L.', 2, 80, '30-71845236-4',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9208, 1, 1, 3, 211, '0003', '00000009', '2026-06-11', '2026-06-11', '2026-07-11', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234566',
  5000.00, 0, 5000.00, 'P', 1.00, 0, 0, 0, 0, 0, 0, 2),
(9251, 1, 1, NULL, 81, NULL, '26001IC04000999A', '2026-06-12', '2026-06-12', NULL, NULL, NULL, 'DIRECCION GENERAL DE ADUANAS', 4, 80, '33-69345023-9',
  10000.00, 2100.00, 14100.00, 'P', 1.00, 10000.00, 0, 0, 0, 0, 2000.00, 1),
(9252, 1, 1, NULL, 53, NULL, '26073IC04000777B', '2026-06-13', '2026-06-13', NULL, NULL, NULL, 'DIRECCION GENERAL DE ADUANAS', 2, 80, '33-69345023-9',
  20000.00, 2100.00, 22100.00, 'P', 1.00, 20000.00, 0, 0, 0, 0, 0, 1),
(9253, 1, 1, NULL, 26, '0009', '00000123', '2026-06-15', '2026-06-15', NULL, NULL, NULL, 'COOPERATIVA ELÉCTRICA DE SALDÁN LTDA.', 2, NULL, '30-71654321-4',
  1000.00, 270.00, 1270.00, 'P', 1.00, 1000.00, 0, 0, 0, 0, 0, 2),
(9254, 1, 1, NULL, 119, '0002', '00000012', '2026-06-16', '2026-06-16', NULL, NULL, NULL, 'TALLERES O''BRIEN S.R.L.', 2, 80, '30-70451289-5',
  -1100.00, -210.00, -1310.00, 'P', 1.00, -1000.00, -100.00, 0, 0, 0, 0, 1),
(9255, 1, 1, NULL, 26, '0003', '00000456', '2026-06-17', '2026-06-17', NULL, 26, '505', 'TELECOMUNICACIONES SERRANAS S.A.', 2, 80, '30-71777333-7',
  1050.00, 270.00, 1390.00, 'P', 1.00, 1000.00, 50.00, 40.00, 20.00, 0, 0, 2),
(9256, 1, 1, NULL, 28, '0001', '00000077', '2026-06-18', '2026-06-18', NULL, 17, '504', 'SOSA JORGE LUIS', 2, 80, '20-24567891-7',
  3000.00, 0, 3000.00, 'P', 1.00, 0, 0, 0, 0, 0, 0, 1);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(9201, 5, 21.00, 1000.00, 0, 210.00, 20),
(9201, 2, 0, 500.00, 0, 0, 20),
(9202, 2, 0, 800.00, 0, 0, 20),
(9203, 5, 21.00, 2000.00, 0, 420.00, 20),
(9203, 4, 10.50, 0, 0, 0, 20),
(9204, 3, 0, 1000.00, 0, 0, 20),
(9205, 5, 21.00, 1234.57, 0, 259.26, 20),
(9206, 5, 21.00, 100.00, 0, 21.00, 20),
(9207, 5, 21.00, 100.00, 0, 21.00, 20),
(9251, 5, 21.00, 10000.00, 0, 2100.00, 20),
(9252, 4, 10.50, 20000.00, 0, 2100.00, 20),
(9253, 6, 27.00, 1000.00, 0, 270.00, 20),
(9254, 5, 21.00, -1000.00, 0, -210.00, 20),
(9255, 6, 27.00, 1000.00, 0, 270.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo, Id_GrupoAFIP, EsCptoNoGravado, Concepto, Importe, Estado) VALUES
(1, 9201, 2, 2, 0, 'Percepción IIBB Córdoba', 30.00, 20),
(1, 9201, 3, 2, 0, 'Percepción IVA RG 2408', 30.00, 20),
(1, 9201, 6, 2, 0, 'Contribución municipal Córdoba', 10.00, 20),
(1, 9205, 2, 2, 0, 'Percepción IIBB AGIP', 37.04, 20),
(1, 9251, 3, 2, 0, 'Percepción IVA importaciones', 2000.00, 20),
(1, 9255, 2, 2, 0, 'Percepción IIBB Córdoba sufrida', 20.00, 20),
(1, 9255, 6, 2, 0, 'Tasa municipal', 10.00, 20);
