-- The same month, October 2026, for the second company (INSUMOS GÓMEZ,
-- company 2, branch 3): every kind of row the agency files meet. Sales on
-- the five-digit point of sale 00012 with Buenos Aires gross-income
-- perceptions (ARBANet), one of them in dollars, one of an amount too wide
-- for the ARBANet base field (a sale of 1,250 million), an annulled invoice
-- whose perception row was left live, a credit invoice (201) not yet
-- authorised and still numbered 00000000, an authorised one, a credit note
-- with its perception, and a customer whose tax id was stored with blanks;
-- collections with the income-tax (certificate typed with its point of sale),
-- VAT, SUSS and gross-income withholdings the customers made; purchases from a
-- supplier whose point of sale has five digits, one in dollars with VAT and
-- gross-income perceptions, a credit note with both, one with an exempt part
-- beside its taxed one, an annulled one whose perception row was left live, a
-- customs dispatch with its perceptions and an invoice from a supplier abroad
-- with its country's CUIT (50), one taxed at 21 % and 10.5 % with a
-- non-taxed row, and a bank credit with the VAT perception the bank charged
-- (no agency voucher code: SICORE names it and leaves it out); payments with
-- the income-tax and VAT
-- certificates the company made, a salary withholding and a refund; the
-- gross-income withholdings of Buenos Aires the company made in both
-- fortnights, one of them annulled. Every CUIT has its check digit; every
-- total is the sum of its parts; every VAT amount is its base at its rate.

INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, CodigoProvincia, Provincia,
  Localidad, CodCondIVA, TipoDocumento, CUIT, Clase, Divisa, Id_Pais, Pais, FechaCreacion, Estado) VALUES
  (61, 2, 3, '61', 'CORRALÓN LOS ÁLAMOS S.R.L.', 'Calle 7 1450', 2, 'Buenos Aires', 'La Plata', 2, 80, '30-71987654-0', 'C', 'P', 200, 'ARGENTINA', '2026-09-20', 20),
  (62, 2, 3, '62', 'CONSTRUCTORA PAMPEANA S.A.', 'Av. Colón 2900', 2, 'Buenos Aires', 'Mar del Plata', 2, 80, '30-70123456-8', 'C', 'P', 200, 'ARGENTINA', '2026-09-20', 20),
  (63, 2, 3, '63', 'AGROINSUMOS DEL SUR S.A.', 'Ruta 5 Km 160', 2, 'Buenos Aires', 'Bragado', 2, 80, '30-71456789-2', 'C', 'D', 200, 'ARGENTINA', '2026-09-20', 20),
  (64, 2, 3, '640', 'DISTRIBUIDORA NORTE S.R.L.', 'Bv. San Juan 880', 4, 'Córdoba', 'Córdoba', 2, 80, '30-58112233-7', 'P', 'P', 200, 'ARGENTINA', '2026-09-20', 20),
  (65, 2, 3, '641', 'DIRECCION GENERAL DE ADUANAS', 'Azopardo 350', 1, 'Capital Federal', 'Ciudad de Buenos Aires', 4, 80, '33-69345023-9', 'P', 'P', 200, 'ARGENTINA', '2026-09-20', 20),
  (66, 2, 3, '642', 'IMPORT TOOLS LLC', '1200 Industrial Rd', 0, 'Texas', 'Houston', 10, 80, '50-00000016-4', 'P', 'D', 212, 'ESTADOS UNIDOS', '2026-09-20', 20),
  (67, 2, 3, '901', 'FERNANDEZ LUCIA', 'Entre Ríos 411', 4, 'Córdoba', 'Villa María', 1, 86, '20-31456789-8', 'E', 'P', 200, 'ARGENTINA', '2026-09-20', 20),
  (68, 2, 3, '68', 'LOGISTICA MERIDIONAL S.A.', 'Av. 9 de Julio 77', 4, 'Córdoba', 'Villa María', 2, 80, '30 71345678 7', 'C', 'P', 200, 'ARGENTINA', '2026-09-20', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos, ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, TotalOtrosTributos, Concepto, Estado) VALUES
-- Sales.
(901, 2, 3, 4, 12, '00012', '00000101', '2026-10-02', '2026-10-02', '2026-11-01', 61, '61', 'CORRALÓN LOS ÁLAMOS S.R.L.', 2, 80, '30-71987654-0', 'Calle 7 1450', 'La Plata', 2, 'Buenos Aires', 200000.00, 42000.00, 248000.00, 248000.00, 'P', 1, 200000.00, 0, 0, 6000.00, 0, 0, 6000.00, NULL, 2),
(902, 2, 3, 4, 12, '00012', '00000102', '2026-10-05', '2026-10-05', '2026-11-04', 63, '63', 'AGROINSUMOS DEL SUR S.A.', 2, 80, '30-71456789-2', 'Ruta 5 Km 160', 'Bragado', 2, 'Buenos Aires', 1000.00, 210.00, 1240.00, 1240.00, 'D', 1450.00, 1000.00, 0, 0, 30.00, 0, 0, 30.00, 'Semillas importadas', 2),
(903, 2, 3, 4, 12, '00012', '00000103', '2026-10-08', '2026-10-08', '2026-11-07', 62, '62', 'CONSTRUCTORA PAMPEANA S.A.', 2, 80, '30-70123456-8', 'Av. Colón 2900', 'Mar del Plata', 2, 'Buenos Aires', 1250000000.00, 262500000.00, 1550000000.00, 1550000000.00, 'P', 1, 1250000000.00, 0, 0, 37500000.00, 0, 0, 37500000.00, 'Obra: estructura metálica completa', 2),
(904, 2, 3, 4, 12, '00012', '00000104', '2026-10-09', '2026-10-09', NULL, 61, '61', 'CORRALÓN LOS ÁLAMOS S.R.L.', 2, 80, '30-71987654-0', 'Calle 7 1450', 'La Plata', 2, 'Buenos Aires', 100000.00, 21000.00, 124000.00, 0, 'P', 1, 100000.00, 0, 0, 3000.00, 0, 0, 3000.00, NULL, 3),
(905, 2, 3, 4, 201, '00012', '00000000', '2026-10-12', '2026-10-12', '2026-11-30', 62, '62', 'CONSTRUCTORA PAMPEANA S.A.', 2, 80, '30-70123456-8', 'Av. Colón 2900', 'Mar del Plata', 2, 'Buenos Aires', 500000.00, 105000.00, 620000.00, 620000.00, 'P', 1, 500000.00, 0, 0, 15000.00, 0, 0, 15000.00, 'FCE MiPyME sin autorizar', 2),
(906, 2, 3, 4, 18, '00012', '00000021', '2026-10-15', '2026-10-15', NULL, 61, '61', 'CORRALÓN LOS ÁLAMOS S.R.L.', 2, 80, '30-71987654-0', 'Calle 7 1450', 'La Plata', 2, 'Buenos Aires', -50000.00, -10500.00, -62000.00, 0, 'P', 1, -50000.00, 0, 0, -1500.00, 0, 0, -1500.00, 'Devolución parcial', 1),
(907, 2, 3, 4, 13, '00012', '00000301', '2026-10-20', '2026-10-20', NULL, NULL, NULL, 'CONSUMIDOR FINAL', 1, 99, NULL, NULL, 'Villa María', 4, 'Córdoba', 4000.00, 840.00, 4840.00, 0, 'P', 1, 4000.00, 0, 0, 0, 0, 0, 0, NULL, 1),
(908, 2, 3, 4, 12, '00012', '00000105', '2026-10-26', '2026-10-26', '2026-11-25', 68, '68', 'LOGISTICA MERIDIONAL S.A.', 2, 80, '30 71345678 7', 'Av. 9 de Julio 77', 'Villa María', 4, 'Córdoba', 80000.00, 16800.00, 96800.00, 96800.00, 'P', 1, 80000.00, 0, 0, 0, 0, 0, 0, NULL, 2),
(909, 2, 3, 4, 201, '00012', '00000007', '2026-10-27', '2026-10-27', '2026-12-10', 62, '62', 'CONSTRUCTORA PAMPEANA S.A.', 2, 80, '30-70123456-8', 'Av. Colón 2900', 'Mar del Plata', 2, 'Buenos Aires', 300000.00, 63000.00, 372000.00, 372000.00, 'P', 1, 300000.00, 0, 0, 9000.00, 0, 0, 9000.00, 'FCE MiPyME', 2),
-- Collections with the withholdings the customers made.
(911, 2, 3, 4, 4, '00012', '00000501', '2026-10-10', NULL, NULL, 63, '63', 'AGROINSUMOS DEL SUR S.A.', 2, 80, '30-71456789-2', 'Ruta 5 Km 160', 'Bragado', 2, 'Buenos Aires', 0, 0, 1798000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(912, 2, 3, NULL, 92, '0001', '0001-00061676', '2026-10-10', NULL, NULL, 63, '63', 'AGROINSUMOS DEL SUR S.A.', 2, 80, '30-71456789-2', 'Ruta 5 Km 160', 'Bragado', 2, 'Buenos Aires', 0, 0, 17000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención Ganancias sufrida', 20),
(913, 2, 3, NULL, 91, '0003', '00004521', '2026-10-10', NULL, NULL, 63, '63', 'AGROINSUMOS DEL SUR S.A.', 2, 80, '30-71456789-2', 'Ruta 5 Km 160', 'Bragado', 2, 'Buenos Aires', 0, 0, 5394.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB ARBA sufrida', 20),
(914, 2, 3, NULL, 103, '0001', '00000590', '2026-10-10', NULL, NULL, 63, '63', 'AGROINSUMOS DEL SUR S.A.', 2, 80, '30-71456789-2', 'Ruta 5 Km 160', 'Bragado', 2, 'Buenos Aires', 0, 0, 5520.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención SUSS sufrida', 20),
(915, 2, 3, 4, 4, '00012', '00000502', '2026-10-28', NULL, NULL, 68, '68', 'LOGISTICA MERIDIONAL S.A.', 2, 80, '30 71345678 7', 'Av. 9 de Julio 77', 'Villa María', 4, 'Córdoba', 0, 0, 96800.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(916, 2, 3, NULL, 52, '00012', '00012-00000044', '2026-10-28', NULL, NULL, 68, '68', 'LOGISTICA MERIDIONAL S.A.', 2, 80, '30 71345678 7', 'Av. 9 de Julio 77', 'Villa María', 4, 'Córdoba', 0, 0, 1680.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IVA sufrida', 20),
-- Purchases.
(921, 2, 3, NULL, 26, '00015', '00012345', '2026-10-03', '2026-10-03', '2026-11-02', 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 2000.00, 420.00, 2520.00, 2520.00, 'D', 1452.00, 2000.00, 0, 0, 40.00, 0, 60.00, 100.00, NULL, 2),
(922, 2, 3, NULL, 34, '00015', '00000456', '2026-10-18', '2026-10-18', NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', -100000.00, -21000.00, -126000.00, 0, 'P', 1, -100000.00, 0, 0, -2000.00, 0, -3000.00, -5000.00, 'Bonificación por volumen', 1),
(923, 2, 3, NULL, 81, NULL, '26073IC04005555K', '2026-10-21', '2026-10-21', NULL, 65, '641', 'DIRECCION GENERAL DE ADUANAS', 4, 80, '33-69345023-9', 'Azopardo 350', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 3000000.00, 630000.00, 4485000.00, 0, 'P', 1, 3000000.00, 0, 0, 75000.00, 180000.00, 600000.00, 855000.00, 'Despacho de importación bombas', 1),
(924, 2, 3, NULL, 47, '00003', '00000877', '2026-10-22', '2026-10-22', NULL, 66, '642', 'IMPORT TOOLS LLC', 10, 80, '50-00000016-4', '1200 Industrial Rd', 'Houston', 0, 'Texas', 5000.00, 0, 5000.00, 0, 'D', 1455.00, 0, 0, 0, 0, 0, 0, 0, 'Repuestos de bombas', 1),
(925, 2, 3, NULL, 26, '00015', '00012399', '2026-10-28', '2026-10-28', '2026-11-27', 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 120000.00, 21000.00, 141000.00, 141000.00, 'P', 1, 120000.00, 0, 0, 0, 0, 0, 0, 'Insumos y libros técnicos', 2),
(926, 2, 3, NULL, 26, '00015', '00012400', '2026-10-29', '2026-10-29', NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 10000.00, 2100.00, 12300.00, 0, 'P', 1, 10000.00, 0, 0, 200.00, 0, 0, 200.00, NULL, 3),
(927, 2, 3, NULL, 26, '00015', '00012402', '2026-10-30', '2026-10-30', '2026-11-29', 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 14500.00, 2520.00, 17020.00, 17020.00, 'P', 1, 14500.00, 0, 0, 0, 0, 0, 0, 'Bombas, repuestos y flete', 2),
(928, 2, 3, NULL, 127, NULL, '00000318', '2026-10-19', NULL, NULL, NULL, NULL, 'BANCO DE LA NACION ARGENTINA', 2, 80, '30-50001091-2', 'Bartolomé Mitre 326', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 249955.00, 0, 250000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 45.00, 45.00, 'Acreditación de cupones con percepción de IVA', 1),
-- Payments with the certificates the company made.
(931, 2, 3, 4, 5, '00012', '00000201', '2026-10-20', NULL, NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 0, 0, 600000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(932, 2, 3, 4, 100, '00012', '00000051', '2026-10-20', NULL, NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 0, 0, 12000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención Ganancias', 20),
(933, 2, 3, 4, 116, '00012', '00000052', '2026-10-20', NULL, NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 0, 0, 10500.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IVA', 20),
(934, 2, 3, 4, 100, '00012', '00000053', '2026-10-30', NULL, NULL, 67, '901', 'FERNANDEZ LUCIA', 1, 86, '20-31456789-8', 'Entre Ríos 411', 'Villa María', 4, 'Córdoba', 0, 0, 35000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Recibo de Sueldo 1234', 20),
(935, 2, 3, 4, 100, '00012', '00000054', '2026-10-31', NULL, NULL, 64, '640', 'DISTRIBUIDORA NORTE S.R.L.', 2, 80, '30-58112233-7', 'Bv. San Juan 880', 'Córdoba', 4, 'Córdoba', 0, 0, -12000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Devolución retención 51', 20),
-- The gross-income withholdings of Buenos Aires the company made.
(941, 2, 3, 4, 105, '00012', '00000071', '2026-10-06', NULL, NULL, 61, '61', 'CORRALÓN LOS ÁLAMOS S.R.L.', 2, 80, '30-71987654-0', 'Calle 7 1450', 'La Plata', 2, 'Buenos Aires', 0, 0, 4500.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB ARBA', 20),
(942, 2, 3, 4, 105, '00012', '00000072', '2026-10-22', NULL, NULL, 62, '62', 'CONSTRUCTORA PAMPEANA S.A.', 2, 80, '30-70123456-8', 'Av. Colón 2900', 'Mar del Plata', 2, 'Buenos Aires', 0, 0, 2100.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB ARBA', 20),
(943, 2, 3, 4, 105, '00012', '00000073', '2026-10-23', NULL, NULL, 62, '62', 'CONSTRUCTORA PAMPEANA S.A.', 2, 80, '30-70123456-8', 'Av. Colón 2900', 'Mar del Plata', 2, 'Buenos Aires', 0, 0, 999.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB ARBA (anulada)', 3);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(901, 5, 21, 200000.00, 0, 42000.00, 20),
(902, 5, 21, 1000.00, 0, 210.00, 20),
(903, 5, 21, 1250000000.00, 0, 262500000.00, 20),
(904, 5, 21, 100000.00, 0, 21000.00, 20),
(905, 5, 21, 500000.00, 0, 105000.00, 20),
(906, 5, 21, -50000.00, 0, -10500.00, 20),
(907, 5, 21, 4000.00, 0, 840.00, 20),
(908, 5, 21, 80000.00, 0, 16800.00, 20),
(909, 5, 21, 300000.00, 0, 63000.00, 20),
(921, 5, 21, 2000.00, 0, 420.00, 20),
(922, 5, 21, -100000.00, 0, -21000.00, 20),
(923, 5, 21, 3000000.00, 0, 630000.00, 20),
(925, 5, 21, 100000.00, 0, 21000.00, 20),
(925, 2, 0, 20000.00, 0, 0.00, 20),
(926, 5, 21, 10000.00, 0, 2100.00, 20),
(927, 5, 21, 10000.00, 0, 2100.00, 20),
(927, 4, 10.5, 4000.00, 0, 420.00, 20),
(927, 1, 0, 500.00, 0, 0, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  EsInscripto, EsDevolucion, Concepto, Porc, BaseImp, Importe, Estado) VALUES
-- Gross-income perceptions of Buenos Aires on the sales (the annulled 904's row still live).
(2, 3, 4, 901, 1, 901, 12, 61, '2026-10-02', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 200000.00, 6000.00, 20),
(2, 3, 4, 902, 1, 902, 12, 63, '2026-10-05', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 1000.00, 30.00, 20),
(2, 3, 4, 903, 1, 903, 12, 62, '2026-10-08', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 1250000000.00, 37500000.00, 20),
(2, 3, 4, 904, 1, 904, 12, 61, '2026-10-09', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 100000.00, 3000.00, 20),
(2, 3, 4, 905, 1, 905, 201, 62, '2026-10-12', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 500000.00, 15000.00, 20),
(2, 3, 4, 906, 1, 906, 18, 61, '2026-10-15', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, -50000.00, -1500.00, 20),
(2, 3, 4, 909, 1, 909, 201, 62, '2026-10-27', 2, 2, 2, NULL, 0, 0, 'Percepción IIBB ARBA', 3, 300000.00, 9000.00, 20),
-- Withholdings the customers made on the collections.
(2, 3, NULL, 911, 2, 912, 92, 63, '2026-10-10', 4, 1, 0, '078', 0, 0, 'Retención Ganancias sufrida', 2, 850000.00, 17000.00, 20),
(2, 3, NULL, 911, 2, 913, 91, 63, '2026-10-10', 2, 1, 2, NULL, 0, 0, 'Retención IIBB ARBA sufrida', 0.6, 899000.00, 5394.00, 20),
(2, 3, NULL, 915, 2, 916, 52, 68, '2026-10-28', 3, 1, 0, '831', 0, 0, 'Retención IVA sufrida', 10, 16800.00, 1680.00, 20),
-- Perceptions suffered on the purchases (the annulled 926's row still live).
(2, 3, NULL, 921, 1, 921, 26, 64, '2026-10-03', 3, 2, 0, '493', 0, 0, 'Percepción IVA sufrida RG 2408', 3, 2000.00, 60.00, 20),
(2, 3, NULL, 921, 1, 921, 26, 64, '2026-10-03', 2, 2, 4, NULL, 0, 0, 'Percepción IIBB Córdoba sufrida', 2, 2000.00, 40.00, 20),
(2, 3, NULL, 922, 1, 922, 34, 64, '2026-10-18', 3, 2, 0, '493', 0, 0, 'Percepción IVA sufrida RG 2408', 3, -100000.00, -3000.00, 20),
(2, 3, NULL, 922, 1, 922, 34, 64, '2026-10-18', 2, 2, 4, NULL, 0, 0, 'Percepción IIBB Córdoba sufrida', 2, -100000.00, -2000.00, 20),
(2, 3, NULL, 923, 1, 923, 81, 65, '2026-10-21', 3, 2, 0, NULL, 0, 0, 'Percepción IVA importaciones', 20, 3000000.00, 600000.00, 20),
(2, 3, NULL, 923, 1, 923, 81, 65, '2026-10-21', 4, 2, 0, NULL, 0, 0, 'Percepción Ganancias importaciones', 6, 3000000.00, 180000.00, 20),
(2, 3, NULL, 923, 1, 923, 81, 65, '2026-10-21', 2, 2, 4, NULL, 0, 0, 'Percepción IIBB aduana', 2.5, 3000000.00, 75000.00, 20),
(2, 3, NULL, 926, 1, 926, 26, 64, '2026-10-29', 2, 2, 4, NULL, 0, 0, 'Percepción IIBB Córdoba sufrida', 2, 10000.00, 200.00, 20),
(2, 3, NULL, 928, 1, 928, 127, NULL, '2026-10-19', 3, 2, 0, '493', 0, 0, 'Percepción IVA RG 2408 bancaria', 3, 1500.00, 45.00, 20),
-- The company's certificates on its payment, the salary and the refund.
(2, 3, 4, 931, 2, 932, 100, 64, '2026-10-20', 4, 1, 0, '078', 1, 0, 'Retención Ganancias', 2, 600000.00, 12000.00, 20),
(2, 3, 4, 931, 2, 933, 116, 64, '2026-10-20', 3, 1, 0, '831', 0, 0, 'Retención IVA', 50, 21000.00, 10500.00, 20),
(2, 3, 4, 934, 2, 934, 100, 67, '2026-10-30', 4, 1, 0, '160', 1, 0, 'Retención Ganancias 4ta categoría', 35, 100000.00, 35000.00, 20),
(2, 3, 4, 935, 2, 935, 100, 64, '2026-10-31', 4, 1, 0, '078', 1, 1, 'Devolución retención Ganancias', 2, -600000.00, -12000.00, 20),
-- The gross-income withholdings of Buenos Aires.
(2, 3, 4, 941, 2, 941, 105, 61, '2026-10-06', 2, 1, 2, NULL, 1, 0, 'Retención IIBB ARBA', 1.5, 300000.00, 4500.00, 20),
(2, 3, 4, 942, 2, 942, 105, 62, '2026-10-22', 2, 1, 2, NULL, 1, 0, 'Retención IIBB ARBA', 0.7, 300000.00, 2100.00, 20),
(2, 3, 4, 943, 2, 943, 105, 62, '2026-10-23', 2, 1, 2, NULL, 1, 0, 'Retención IIBB ARBA', 0.333, 300000.00, 999.00, 3);

-- What the collections, the payment and the refund were applied to.
INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
('2026-10-10', 4, NULL, 12, 911, NULL, 902, 1798000.00, 1798000.00, 0, 1),
('2026-10-28', 4, NULL, 12, 915, NULL, 908, 96800.00, 96800.00, 0, 1),
('2026-10-20', 100, NULL, 5, 932, NULL, 931, 0, 12000.00, 0, 1),
('2026-10-20', 116, NULL, 5, 933, NULL, 931, 0, 10500.00, 0, 1),
('2026-10-31', 100, NULL, 5, 935, NULL, 931, 0, -12000.00, 0, 1);

-- The electronic credit invoices: 905 still waits for its authorisation.
INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, EsFE, EsFEx, Autorizado)
VALUES (2, 3, 4, 905, '2026-10-12', 201, '0012', '00000000', 1, 0, 0),
       (2, 3, 4, 909, '2026-10-27', 201, '0012', '00000007', 1, 0, 1);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IF(TipoComprobante = 52, Total, IVA), Total, IF(Id_Comprobante IN (905, 909), 1, 0),
  IF(Id_Comprobante = 909, 1, 0), Estado
FROM Comprobantes
WHERE Id_Comprobante BETWEEN 901 AND 999;
