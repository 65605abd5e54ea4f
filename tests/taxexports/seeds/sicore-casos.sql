-- May 2025 for the SICORE tests (company 1): what a real month does to the
-- lines. 9501 a sale in dollars with its VAT perception; 9502 an annulled
-- sale whose perception row was left live; 9511 a purchase from a point of
-- sale of five digits; 9512 a purchase whose number was typed with its
-- point of sale; payment orders 9521 and 9523 with the VAT and income-tax
-- withholdings the company made, certificates 0002-00001461 to 00001464,
-- each row with its own regime but one.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa, Estado) VALUES
  (9501, 1, 1, 12, '0003', '00000201', '2025-05-06', 11, 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 80, '30-71589632-6', 1240.00, 'D', 1000.00, 2),
  (9502, 1, 1, 12, '0003', '00000202', '2025-05-07', 1, 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80, '30-70845612-4', 1240.00, 'P', 1.00, 3),
  (9511, 1, 1, 26, '00012', '00004567', '2025-05-08', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 12400.00, 'P', 1.00, 2),
  (9512, 1, 1, 26, '0007', '0007-00004711', '2025-05-09', 13, 'BULONERA CORDOBESA S.R.L.', 80, '30-68901234-1', 6200.00, 'P', 1.00, 2),
  (9521, 1, 1, 5, '0002', '00000151', '2025-05-20', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 100000.00, 'P', 1.00, 1),
  (9522, 1, 1, 116, '0002', '00001461', '2025-05-20', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 10000.00, 'P', 1.00, 20),
  (9523, 1, 1, 5, '0002', '00000152', '2025-05-27', 21, 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 50000.00, 'P', 1.00, 1),
  (9524, 1, 1, 116, '0002', '00001462', '2025-05-27', 21, 'TRANSPORTE SIERRAS CHICAS S.R.L.', NULL, '30-71122334-3', 2500.00, 'P', 1.00, 20),
  (9525, 1, 1, 100, '0002', '00001463', '2025-05-20', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 80, '30-50012345-8', 1600.00, 'P', 1.00, 20),
  (9526, 1, 1, 100, '0002', '00001464', '2025-05-27', 21, 'TRANSPORTE SIERRAS CHICAS S.R.L.', 80, '30-71122334-3', 700.00, 'P', 1.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, CodigoRegimen, Concepto, Porc,
  BaseImp, Importe, Estado) VALUES
  (1, 1, 9501, 1, 9501, 12, 11, '2025-05-06', 3, 2, '602', 'Percepción IVA RG 2408', 3.00, 1000.00, 30.00, 20),
  (1, 1, 9502, 1, 9502, 12, 1, '2025-05-07', 3, 2, '602', 'Percepción IVA RG 2408', 3.00, 1000.00, 30.00, 20),
  (1, 1, 9511, 1, 9511, 26, 12, '2025-05-08', 3, 2, '493', 'Percepción IVA sufrida', 3.00, 10000.00, 300.00, 20),
  (1, 1, 9512, 1, 9512, 26, 13, '2025-05-09', 3, 2, '493', 'Percepción IVA sufrida', 3.00, 5000.00, 150.00, 20),
  (1, 1, 9521, 2, 9522, 116, 12, '2025-05-20', 3, 1, '831', 'Retención IVA', 50.00, 20000.00, 10000.00, 20),
  (1, 1, 9523, 2, 9524, 116, 21, '2025-05-27', 3, 1, NULL, 'Retención IVA', 50.00, 5000.00, 2500.00, 20),
  (1, 1, 9521, 2, 9525, 100, 12, '2025-05-20', 4, 1, '094', 'Retención Ganancias', 2.00, 80000.00, 1600.00, 20),
  (1, 1, 9523, 2, 9526, 100, 21, '2025-05-27', 4, 1, '078', 'Retención Ganancias', 2.00, 35000.00, 700.00, 20);
