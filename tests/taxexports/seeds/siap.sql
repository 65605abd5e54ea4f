-- July 2025 for the SIAP and gross-income list tests (company 1; company 2
-- is another company of the same host). For each of the four SIAP files: a
-- plain withholding or perception, one annulled, one deleted and one of
-- company 2 (none of which may reach a file), a negative amount, and one
-- without tax id (reported, not written). The income-tax withholdings add
-- an amount beyond 99,999,999.99; the SUSS withholdings a number typed with
-- its point of sale. The purchase 9641 carries gross-income perceptions of
-- three provinces; the sale 9651 one perception of Córdoba.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa, Estado) VALUES
  -- Income-tax withholdings suffered in collections (type 92).
  (9601, 1, 1, 92, '0001', '00000701', '2025-07-03', NULL, 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 1234.50, 'P', 1.00, 20),
  (9602, 1, 1, 92, '0001', '00000702', '2025-07-04', NULL, 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 800.00, 'P', 1.00, 3),
  (9603, 1, 1, 92, '0001', '00000703', '2025-07-05', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 900.00, 'P', 1.00, 22),
  (9604, 2, 1, 92, '0001', '00000050', '2025-07-06', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', 700.00, 'P', 1.00, 20),
  (9605, 1, 1, 92, '0001', '00000704', '2025-07-08', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 80, '30711234566', -12.50, 'P', 1.00, 20),
  (9606, 1, 1, 92, '0001', '00000705', '2025-07-09', NULL, 4, '4', 'GARCIA ROBERTO DANIEL', 96, NULL, 310.00, 'P', 1.00, 20),
  (9607, 1, 1, 92, '0001', '00000706', '2025-07-10', NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 80, '30-61234567-4', 123456789.50, 'P', 1.00, 20),
  -- VAT withholdings suffered in collections (type 52).
  (9611, 1, 1, 52, '0001', '00000811', '2025-07-10', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 17850.00, 'P', 1.00, 20),
  (9612, 1, 1, 52, '0001', '00000812', '2025-07-11', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 500.00, 'P', 1.00, 3),
  (9613, 1, 1, 52, '0001', '00000813', '2025-07-11', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 600.00, 'P', 1.00, 22),
  (9614, 2, 1, 52, '0001', '00000090', '2025-07-11', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 400.00, 'P', 1.00, 20),
  (9615, 1, 1, 52, '0001', '00000814', '2025-07-12', NULL, 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', -250.75, 'P', 1.00, 20),
  (9616, 1, 1, 52, '0001', '00000815', '2025-07-13', NULL, 4, '4', 'GARCIA ROBERTO DANIEL', 96, '  ', 95.00, 'P', 1.00, 20),
  -- Purchases with VAT perceptions (other-tax rows of tax 3).
  (9621, 1, 1, 26, '0007', '00004581', '2025-07-14', '2025-07-14', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 12400.00, 'P', 1.00, 2),
  (9622, 1, 1, 26, '0004', '00012345', '2025-07-15', '2025-07-15', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 6200.00, 'P', 1.00, 2),
  (9623, 1, 1, 26, '0004', '00012346', '2025-07-15', '2025-07-15', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 6200.00, 'P', 1.00, 3),
  (9624, 1, 1, 26, '0004', '00012347', '2025-07-15', '2025-07-15', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 6200.00, 'P', 1.00, 22),
  (9625, 2, 1, 26, '0004', '00000555', '2025-07-15', '2025-07-15', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 6200.00, 'P', 1.00, 2),
  (9626, 1, 1, 34, '0007', '00000321', '2025-07-16', '2025-07-16', 13, '501', 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', -2480.00, 'P', 1.00, 1),
  (9627, 1, 1, 26, '0001', '00000077', '2025-07-17', '2025-07-17', 16, '504', 'SOSA JORGE LUIS', 80, NULL, 1240.00, 'P', 1.00, 2),
  -- SUSS withholdings suffered in collections (type 103).
  (9631, 1, 1, 103, '0001', '00000901', '2025-07-17', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 5000.00, 'P', 1.00, 20),
  (9632, 1, 1, 103, '0001', '00000902', '2025-07-18', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 300.00, 'P', 1.00, 3),
  (9633, 1, 1, 103, '0001', '00000903', '2025-07-18', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 300.00, 'P', 1.00, 22),
  (9634, 2, 1, 103, '0001', '00000040', '2025-07-18', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 300.00, 'P', 1.00, 20),
  (9635, 1, 1, 103, '0002', '0002-00000904', '2025-07-21', NULL, 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', -12.50, 'P', 1.00, 20),
  (9636, 1, 1, 103, '0001', '00000905', '2025-07-22', NULL, 3, '3', 'PEREYRA MARIA LAURA', 80, NULL, 410.00, 'P', 1.00, 20),
  -- Gross-income perceptions: a purchase with three provinces, a sale.
  (9641, 1, 1, 26, '0004', '00012400', '2025-07-08', '2025-07-09', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 12600.00, 'P', 1.00, 2),
  (9651, 1, 1, 12, '0003', '00000310', '2025-07-11', '2025-07-11', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 1250.00, 'P', 1.00, 2);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  Concepto, Porc, BaseImp, Importe, Estado) VALUES
  (1, 1, 9621, 1, 9621, 26, 13, '2025-07-14', 3, 2, 0, '493', 'Percepción IVA sufrida', 3.00, 10000.00, 300.00, 20),
  (1, 1, 9622, 1, 9622, 26, 12, '2025-07-15', 3, 2, 0, NULL, 'Percepción IVA sufrida', 3.00, 5000.00, 150.00, 20),
  (1, 1, 9623, 1, 9623, 26, 12, '2025-07-15', 3, 2, 0, '493', 'Percepción IVA sufrida', 3.00, 5000.00, 150.00, 3),
  (1, 1, 9624, 1, 9624, 26, 12, '2025-07-15', 3, 2, 0, '493', 'Percepción IVA sufrida', 3.00, 5000.00, 150.00, 22),
  (2, 1, 9625, 1, 9625, 26, 12, '2025-07-15', 3, 2, 0, '493', 'Percepción IVA sufrida', 3.00, 5000.00, 150.00, 20),
  (1, 1, 9626, 1, 9626, 34, 13, '2025-07-16', 3, 2, 0, '0', 'Percepción IVA sufrida', 3.00, -2000.00, -60.00, 20),
  (1, 1, 9627, 1, 9627, 26, 16, '2025-07-17', 3, 2, 0, '493', 'Percepción IVA sufrida', 3.00, 1000.00, 30.00, 20),
  (1, 1, 9641, 1, 9641, 26, 12, '2025-07-08', 2, 2, 2, NULL, 'Percepción IIBB ARBA', 1.00, 10000.00, 100.00, 20),
  (1, 1, 9641, 1, 9641, 26, 12, '2025-07-08', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 2.00, 10000.00, 200.00, 20),
  (1, 1, 9641, 1, 9641, 26, 12, '2025-07-08', 2, 2, 21, NULL, 'Percepción IIBB Santa Fe', 3.00, 10000.00, 300.00, 20),
  (1, 1, 9651, 1, 9651, 12, 1, '2025-07-11', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 2.50, 1000.00, 25.00, 20);
