-- A realistic month for the agency files: October 2026 of FERRETERIA DEL
-- CENTRO S.A. (company 1). Sales on points of sale 2 (counter) and 3
-- (electronic) with several VAT rates per voucher, exempt and non-taxed
-- amounts, a sale in dollars, an export, credit invoices for small
-- businesses (MiPyME), credit and debit notes, perceptions of gross income,
-- VAT and a municipal contribution; purchases from suppliers whose point of
-- sale has five digits or whose number was typed with its point of sale,
-- a purchase in dollars, letters B, C and M, internal taxes, two customs
-- dispatches from a customs office registered as exempt, a supplier without
-- a document type; payments with the income-tax and VAT withholdings the
-- company made (certificates 0002-00001461 to 00001464) and collections with
-- those its customers made. Names carry accents and apostrophes. Every CUIT
-- has its check digit; every total is the sum of its parts; every VAT amount
-- is its base at its rate, rounded to the cent. The annulled sales (1014,
-- 1016) stay out of every file, although 1016 still has a live perception.

INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, CodigoProvincia, Provincia,
  Localidad, CodCondIVA, TipoDocumento, CUIT, Clase, Divisa, Id_Pais, Pais, FechaCreacion, Estado) VALUES
  (41, 1, 1, '12', 'D''ANGELO & HIJOS S.R.L.', 'Av. Fader 3920', 4, 'Córdoba', 'Córdoba', 2, 80, '30-71845236-4', 'C', 'P', 200, 'ARGENTINA', '2026-09-15', 20),
  (42, 1, 1, '13', 'MÜLLER INGENIERÍA S.A.', 'Av. Sabattini 5100', 4, 'Córdoba', 'Córdoba', 2, 80, '30-71602934-0', 'C', 'P', 200, 'ARGENTINA', '2026-09-15', 20),
  (43, 1, 1, '14', 'FERRETERÍA ANDINA LTDA.', 'Av. Vicuña Mackenna 4860', 0, 'Chile', 'Santiago', 6, 80, '55-00000220-7', 'C', 'P', 208, 'CHILE', '2026-09-15', 20),
  (44, 1, 1, '940', 'DIRECCION GENERAL DE ADUANAS', 'Azopardo 350', 1, 'Capital Federal', 'Ciudad de Buenos Aires', 4, 80, '33-69345023-9', 'P', 'P', 200, 'ARGENTINA', '2026-09-15', 20),
  (45, 1, 1, '506', 'TALLERES O''BRIEN S.R.L.', 'Ruta 36 Km 4,5', 4, 'Córdoba', 'Malagueño', 2, 80, '30-70451289-5', 'P', 'P', 200, 'ARGENTINA', '2026-09-15', 20),
  (46, 1, 1, '507', 'COOPERATIVA ELÉCTRICA DE SALDÁN LTDA.', 'Vélez Sarsfield 55', 4, 'Córdoba', 'Saldán', 2, NULL, '30-71654321-4', 'P', 'P', 200, 'ARGENTINA', '2026-09-15', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos, ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, TotalOtrosTributos, Concepto, Estado) VALUES
(1001, 1, 1, 3, 12, '0003', '00001501', '2026-10-01', '2026-10-01', '2026-10-31', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 227172.99, 42968.73, 282418.50, 282418.50, 'P', 1, 227172.99, 0, 0, 6815.19, 0, 5461.59, 12276.78, NULL, 2),
(1002, 1, 1, 3, 12, '0003', '00001502', '2026-10-02', '2026-10-02', '2026-11-01', 41, '12', 'D''ANGELO & HIJOS S.R.L.', 2, 80, '30-71845236-4', 'Av. Fader 3920', 'Córdoba', 4, 'Córdoba', 108900.50, 20244.11, 132411.63, 132411.63, 'P', 1, 108900.50, 0, 0, 3267.02, 0, 0, 3267.02, 'Herramientas y manuales técnicos', 2),
(1003, 1, 1, 2, 13, '0002', '00000301', '2026-10-02', '2026-10-02', NULL, NULL, NULL, 'CONSUMIDOR FINAL', 1, 99, NULL, NULL, 'Córdoba', 4, 'Córdoba', 3950.41, 829.59, 4780.00, 0, 'P', 1, 3950.41, 0, 0, 0, 0, 0, 0, NULL, 1),
(1004, 1, 1, 2, 13, '0002', '00000302', '2026-10-05', '2026-10-05', NULL, 4, '4', 'GARCIA ROBERTO DANIEL', 1, 96, '25346789', 'Obispo Trejo 480 4° B', 'Córdoba', 4, 'Córdoba', 15000.00, 3150.00, 18150.00, 0, 'P', 1, 15000.00, 0, 0, 0, 0, 0, 0, NULL, 1),
(1005, 1, 1, 3, 13, '0003', '00000901', '2026-10-06', '2026-10-06', '2026-11-05', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA', 4, 80, '33-69874512-1', 'Ruta E53 Km 12', 'Río Ceballos', 4, 'Córdoba', 230000.00, 48300.00, 278300.00, 278300.00, 'P', 1, 230000.00, 0, 0, 0, 0, 0, 0, NULL, 2),
(1006, 1, 1, 3, 12, '0003', '00001503', '2026-10-07', '2026-10-07', '2026-11-06', 11, '11', 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 2, 80, '30-71589632-6', 'Viamonte 1546 3° A', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 1234.57, 259.26, 1567.91, 1567.91, 'D', 1448.75, 1234.57, 0, 0, 37.04, 0, 37.04, 74.08, NULL, 2),
(1007, 1, 1, 3, 44, '0003', '00000017', '2026-10-08', '2026-10-08', NULL, 43, '14', 'FERRETERÍA ANDINA LTDA.', 6, 80, '55-00000220-7', 'Av. Vicuña Mackenna 4860', 'Santiago', 0, 'Chile', 8400.00, 0.00, 8400.00, 8400.00, 'D', 1452.00, 8400.00, 0, 0, 0, 0, 0, 0, 'Exportación herramientas de mano', 2),
(1008, 1, 1, 3, 18, '0003', '00000221', '2026-10-09', '2026-10-09', NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', -42000.00, -8820.00, -53340.00, 0, 'P', 1, -42000.00, 0, 0, -1260.00, 0, -1260.00, -2520.00, NULL, 1),
(1009, 1, 1, 3, 15, '0003', '00000101', '2026-10-13', '2026-10-13', NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 21000.00, 3885.00, 24885.00, 24885.00, 'P', 1, 18500.00, 2500.00, 0, 0, 0, 0, 0, 'Intereses por mora Sep/2026 y gastos bancarios', 2),
(1010, 1, 1, 3, 201, '0003', '00000021', '2026-10-14', '2026-10-14', '2026-11-20', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 1500000.00, 315000.00, 1860000.00, 1860000.00, 'P', 1, 1500000.00, 0, 0, 45000.00, 0, 0, 45000.00, 'Perfiles y chapas - FCE MiPyME', 2),
(1011, 1, 1, 2, 12, '0002', '00000031', '2026-10-15', '2026-10-15', '2026-11-14', 41, '12', 'D''ANGELO & HIJOS S.R.L.', 2, 80, '30-71845236-4', 'Av. Fader 3920', 'Córdoba', 4, 'Córdoba', 86500.00, 15855.00, 104950.00, 104950.00, 'P', 1, 86500.00, 0, 0, 2595.00, 0, 0, 2595.00, NULL, 2),
(1012, 1, 1, 3, 12, '0003', '00001504', '2026-10-16', '2026-10-16', '2026-11-15', 42, '13', 'MÜLLER INGENIERÍA S.A.', 2, 80, '30-71602934-0', 'Av. Sabattini 5100', 'Córdoba', 4, 'Córdoba', 182048.24, 38230.13, 222098.85, 222098.85, 'P', 1, 182048.24, 0, 0, 0, 0, 0, 1820.48, NULL, 2),
(1013, 1, 1, 3, 13, '0003', '00000902', '2026-10-19', '2026-10-19', NULL, 3, '3', 'PEREYRA MARIA LAURA', 7, 80, '27-31456987-9', 'San Martín 1123', 'Villa Carlos Paz', 4, 'Córdoba', 95000.00, 19950.00, 114950.00, 0, 'P', 1, 95000.00, 0, 0, 0, 0, 0, 0, NULL, 1),
(1014, 1, 1, 2, 13, '0002', '00000303', '2026-10-19', '2026-10-19', NULL, NULL, NULL, 'CONSUMIDOR FINAL', 1, 99, NULL, NULL, 'Córdoba', 4, 'Córdoba', 2000.00, 420.00, 2420.00, 0, 'P', 1, 2000.00, 0, 0, 0, 0, 0, 0, NULL, 3),
(1015, 1, 1, 3, 19, '0003', '00000051', '2026-10-21', '2026-10-21', NULL, 3, '3', 'PEREYRA MARIA LAURA', 7, 80, '27-31456987-9', 'San Martín 1123', 'Villa Carlos Paz', 4, 'Córdoba', -9500.00, -1995.00, -11495.00, 0, 'P', 1, -9500.00, 0, 0, 0, 0, 0, 0, NULL, 1),
(1016, 1, 1, 3, 12, '0003', '00001505', '2026-10-22', '2026-10-22', NULL, 42, '13', 'MÜLLER INGENIERÍA S.A.', 2, 80, '30-71602934-0', 'Av. Sabattini 5100', 'Córdoba', 4, 'Córdoba', 10000.00, 2100.00, 12400.00, 0, 'P', 1, 10000.00, 0, 0, 0, 0, 300.00, 300.00, NULL, 3),
(1017, 1, 1, 3, 12, '0003', '00001506', '2026-10-26', '2026-10-26', '2026-11-25', 11, '11', 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 2, 80, '30-71589632-6', 'Viamonte 1546 3° A', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 440000.00, 93120.00, 559160.00, 559160.00, 'P', 1, 440000.00, 0, 0, 13200.00, 0, 12840.00, 26040.00, NULL, 2),
(1018, 1, 1, 3, 206, '0003', '00000008', '2026-10-28', '2026-10-28', '2026-12-11', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA', 4, 80, '33-69874512-1', 'Ruta E53 Km 12', 'Río Ceballos', 4, 'Córdoba', 850000.00, 178500.00, 1028500.00, 1028500.00, 'P', 1, 850000.00, 0, 0, 0, 0, 0, 0, 'Aberturas de aluminio - FCE MiPyME', 2),
(1019, 1, 1, 2, 12, '0002', '00000032', '2026-10-30', '2026-10-30', '2026-11-29', 42, '13', 'MÜLLER INGENIERÍA S.A.', 2, 80, '30-71602934-0', 'Av. Sabattini 5100', 'Córdoba', 4, 'Córdoba', 38231.28, 8028.45, 46259.73, 46259.73, 'P', 1, 38231.28, 0, 0, 0, 0, 0, 0, NULL, 2),
(1031, 1, 1, NULL, 26, '00012', '00004567', '2026-10-01', '2026-10-01', '2026-10-31', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8', 'Av. Mitre 2450', 'Avellaneda', 2, 'Buenos Aires', 1680000.00, 340200.00, 2096400.00, 2096400.00, 'P', 1, 1680000.00, 0, 0, 29400.00, 0, 46800.00, 76200.00, NULL, 2),
(1032, 1, 1, NULL, 26, '0007', '0007-00004711', '2026-10-03', '2026-10-03', '2026-11-02', 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 80, '30-68901234-1', 'Av. Juan B. Justo 4320', 'Córdoba', 4, 'Córdoba', 426500.00, 89565.00, 524595.00, 524595.00, 'P', 1, 426500.00, 0, 0, 8530.00, 0, 0, 8530.00, NULL, 2),
(1033, 1, 1, NULL, 26, '0011', '00098801', '2026-10-06', '2026-10-06', '2026-11-05', 14, '502', 'PINTURERIAS DEL LITORAL S.A.', 2, 80, '30-54321098-2', 'Bv. Oroño 1580', 'Rosario', 21, 'Santa Fe', 8200.00, 1722.00, 10168.00, 10168.00, 'D', 1446.50, 8200.00, 0, 0, 246.00, 0, 0, 246.00, NULL, 2),
(1034, 1, 1, NULL, 26, '0003', '00123801', '2026-10-08', '2026-10-08', '2026-10-28', 26, '505', 'TELECOMUNICACIONES SERRANAS S.A.', 2, 80, '30-71777333-7', 'Av. Colón 5200', 'Córdoba', 4, 'Córdoba', 103050.00, 26460.00, 138330.00, 138330.00, 'P', 1, 98000.00, 5050.00, 3920.00, 1960.00, 0, 2940.00, 4900.00, 'Servicio de telefonía e internet Sep/2026', 2),
(1035, 1, 1, NULL, 28, '0001', '00000329', '2026-10-09', '2026-10-09', NULL, 17, '504', 'SOSA JORGE LUIS', 7, 80, '20-24567891-7', 'Los Andes 237', 'Malagueño', 4, 'Córdoba', 0, 0, 48000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, 'Reparación de estanterías', 1),
(1036, 1, 1, NULL, 27, '0005', '00007801', '2026-10-12', '2026-10-12', NULL, 16, '503', 'DISTRIBUIDORA ELECTRICA CENTRO S.R.L.', 2, 80, '30-70998877-4', 'Av. Sabattini 2870', 'Córdoba', 4, 'Córdoba', 0, 0, 36300.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(1037, 1, 1, NULL, 34, '00012', '00000461', '2026-10-14', '2026-10-14', NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8', 'Av. Mitre 2450', 'Avellaneda', 2, 'Buenos Aires', -62000.00, -13020.00, -77965.00, 0, 'P', 1, -62000.00, 0, 0, -1085.00, 0, -1860.00, -2945.00, NULL, 1),
(1038, 1, 1, NULL, 81, NULL, '26001IC04000789M', '2026-10-15', '2026-10-15', NULL, 44, '940', 'DIRECCION GENERAL DE ADUANAS', 4, 80, '33-69345023-9', 'Azopardo 350', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 2750000.00, 546000.00, 4079750.00, 0, 'P', 1, 2750000.00, 0, 0, 68750.00, 165000.00, 550000.00, 783750.00, 'Despacho de importación herramientas', 1),
(1039, 1, 1, NULL, 53, NULL, '26073IC04001122X', '2026-10-20', '2026-10-20', NULL, 44, '940', 'DIRECCION GENERAL DE ADUANAS', 4, 80, '33-69345023-9', 'Azopardo 350', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 880000.00, 184800.00, 1293600.00, 0, 'P', 1, 880000.00, 0, 0, 0, 52800.00, 176000.00, 228800.00, 'Despacho de importación abrasivos', 1),
(1040, 1, 1, NULL, 119, '0002', '00000012', '2026-10-21', '2026-10-21', NULL, 45, '506', 'TALLERES O''BRIEN S.R.L.', 2, 80, '30-70451289-5', 'Ruta 36 Km 4,5', 'Malagueño', 4, 'Córdoba', -16200.00, -3150.00, -19350.00, 0, 'P', 1, -15000.00, -1200.00, 0, 0, 0, 0, 0, 'Bonificación por calidad', 1),
(1041, 1, 1, NULL, 117, '0002', '00000145', '2026-10-06', '2026-10-06', '2026-11-05', 45, '506', 'TALLERES O''BRIEN S.R.L.', 2, 80, '30-70451289-5', 'Ruta 36 Km 4,5', 'Malagueño', 4, 'Córdoba', 51200.00, 10500.00, 61700.00, 61700.00, 'P', 1, 50000.00, 1200.00, 0, 0, 0, 0, 0, 'Mecanizado de piezas', 2),
(1042, 1, 1, NULL, 26, '0002', '00000991', '2026-10-22', '2026-10-22', NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, 80, '30-71122334-3', 'Av. Circunvalación 3400', 'Córdoba', 4, 'Córdoba', 145000.00, 30450.00, 175450.00, 0, 'P', 1, 145000.00, 0, 0, 0, 0, 0, 0, 'Fletes Buenos Aires - Córdoba', 1),
(1043, 1, 1, NULL, 26, '0001', '00031702', '2026-10-23', '2026-10-23', '2026-11-10', 46, '507', 'COOPERATIVA ELÉCTRICA DE SALDÁN LTDA.', 2, NULL, '30-71654321-4', 'Vélez Sarsfield 55', 'Saldán', 4, 'Córdoba', 40000.00, 10800.00, 51600.00, 51600.00, 'P', 1, 40000.00, 0, 0, 0, 0, 0, 800.00, 'Energía eléctrica Sep/2026', 2),
(1044, 1, 1, NULL, 26, '0007', '00004752', '2026-10-27', '2026-10-27', '2026-11-26', 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 80, '30-68901234-1', 'Av. Juan B. Justo 4320', 'Córdoba', 4, 'Córdoba', 25000.00, 4200.00, 29200.00, 29200.00, 'P', 1, 25000.00, 0, 0, 0, 0, 0, 0, NULL, 2),
(1061, 1, 1, 2, 5, '0002', '00000151', '2026-10-20', NULL, NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8', 'Av. Mitre 2450', 'Avellaneda', 2, 'Buenos Aires', 0, 0, 1989280.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(1062, 1, 1, 2, 100, '0002', '00001461', '2026-10-20', NULL, NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8', 'Av. Mitre 2450', 'Avellaneda', 2, 'Buenos Aires', 0, 0, 25480.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1063, 1, 1, 2, 116, '0002', '00001462', '2026-10-20', NULL, NULL, 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80, '30-50012345-8', 'Av. Mitre 2450', 'Avellaneda', 2, 'Buenos Aires', 0, 0, 163800.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1064, 1, 1, 2, 5, '0002', '00000152', '2026-10-27', NULL, NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, 80, '30-71122334-3', 'Av. Circunvalación 3400', 'Córdoba', 4, 'Córdoba', 0, 0, 175450.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(1065, 1, 1, 2, 100, '0002', '00001463', '2026-10-27', NULL, NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, 80, '30-71122334-3', 'Av. Circunvalación 3400', 'Córdoba', 4, 'Córdoba', 0, 0, 2100.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1066, 1, 1, 2, 116, '0002', '00001464', '2026-10-27', NULL, NULL, 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, NULL, '30-71122334-3', 'Av. Circunvalación 3400', 'Córdoba', 4, 'Córdoba', 0, 0, 15225.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1071, 1, 1, 2, 4, '0002', '00000431', '2026-10-23', NULL, NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 0, 0, 1000000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(1072, 1, 1, NULL, 92, '0001', '00000791', '2026-10-23', NULL, NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 0, 0, 17000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1073, 1, 1, NULL, 52, '0001', '00000792', '2026-10-23', NULL, NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 0, 0, 17850.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
(1074, 1, 1, 2, 4, '0002', '00000432', '2026-10-29', NULL, NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 0, 0, 1000000.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 1),
(1075, 1, 1, NULL, 52, '00012', '00012-00000044', '2026-10-29', NULL, NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3150', 'San Martín', 2, 'Buenos Aires', 0, 0, 31500.00, 0, 'P', 1, 0, 0, 0, 0, 0, 0, 0, NULL, 20);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(1001, 5, 21, 182052.99, 0, 38231.13, 20),
(1001, 4, 10.5, 45120.00, 0, 4737.60, 20),
(1002, 5, 21, 96400.50, 0, 20244.11, 20),
(1002, 2, 0, 12500.00, 0, 0.00, 20),
(1003, 5, 21, 3950.41, 0, 829.59, 20),
(1004, 5, 21, 15000.00, 0, 3150.00, 20),
(1005, 5, 21, 230000.00, 0, 48300.00, 20),
(1006, 5, 21, 1234.57, 0, 259.26, 20),
(1007, 3, 0, 8400.00, 0, 0.00, 20),
(1008, 5, 21, -42000.00, 0, -8820.00, 20),
(1009, 5, 21, 18500.00, 0, 3885.00, 20),
(1010, 5, 21, 1500000.00, 0, 315000.00, 20),
(1011, 5, 21, 64500.00, 0, 13545.00, 20),
(1011, 4, 10.5, 22000.00, 0, 2310.00, 20),
(1012, 5, 21, 182048.24, 0, 38230.13, 20),
(1013, 5, 21, 95000.00, 0, 19950.00, 20),
(1014, 5, 21, 2000.00, 0, 420.00, 20),
(1015, 5, 21, -9500.00, 0, -1995.00, 20),
(1016, 5, 21, 10000.00, 0, 2100.00, 20),
(1017, 5, 21, 428000.00, 0, 89880.00, 20),
(1017, 4, 10.5, 0, 0, 0.00, 20),
(1017, 6, 27, 12000.00, 0, 3240.00, 20),
(1018, 5, 21, 850000.00, 0, 178500.00, 20),
(1019, 5, 21, 38230.13, 0, 8028.33, 20),
(1019, 4, 10.5, 1.15, 0, 0.12, 20),
(1031, 5, 21, 1560000.00, 0, 327600.00, 20),
(1031, 4, 10.5, 120000.00, 0, 12600.00, 20),
(1032, 5, 21, 426500.00, 0, 89565.00, 20),
(1033, 5, 21, 8200.00, 0, 1722.00, 20),
(1034, 6, 27, 98000.00, 0, 26460.00, 20),
(1037, 5, 21, -62000.00, 0, -13020.00, 20),
(1038, 5, 21, 2450000.00, 0, 514500.00, 20),
(1038, 4, 10.5, 300000.00, 0, 31500.00, 20),
(1039, 5, 21, 880000.00, 0, 184800.00, 20),
(1040, 5, 21, -15000.00, 0, -3150.00, 20),
(1041, 5, 21, 50000.00, 0, 10500.00, 20),
(1042, 5, 21, 145000.00, 0, 30450.00, 20),
(1043, 6, 27, 40000.00, 0, 10800.00, 20),
(1044, 5, 21, 20000.00, 0, 4200.00, 20),
(1044, 2, 0, 5000.00, 0, 0.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  Concepto, Porc, BaseImp, Importe, Estado) VALUES
(1, 1, 1001, 1, 1001, 12, 10, '2026-10-01', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 3, 227172.99, 6815.19, 20),
(1, 1, 1001, 1, 1001, 12, 10, '2026-10-01', 3, 2, 0, '602', 'Percepción IVA RG 2408', 3, 182052.99, 5461.59, 20),
(1, 1, 1002, 1, 1002, 12, 41, '2026-10-02', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 3, 108900.50, 3267.02, 20),
(1, 1, 1006, 1, 1006, 12, 11, '2026-10-07', 2, 2, 1, NULL, 'Percepción IIBB AGIP', 3, 1234.57, 37.04, 20),
(1, 1, 1006, 1, 1006, 12, 11, '2026-10-07', 3, 2, 0, '602', 'Percepción IVA RG 2408', 3, 1234.57, 37.04, 20),
(1, 1, 1008, 1, 1008, 18, 10, '2026-10-09', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 3, -42000.00, -1260.00, 20),
(1, 1, 1008, 1, 1008, 18, 10, '2026-10-09', 3, 2, 0, '602', 'Percepción IVA RG 2408', 3, -42000.00, -1260.00, 20),
(1, 1, 1010, 1, 1010, 201, 10, '2026-10-14', 2, 2, 2, NULL, 'Percepción IIBB ARBA', 3, 1500000.00, 45000.00, 20),
(1, 1, 1011, 1, 1011, 12, 41, '2026-10-15', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 3, 86500.00, 2595.00, 20),
(1, 1, 1012, 1, 1012, 12, 42, '2026-10-16', 6, 2, 0, NULL, 'Contribución municipal Córdoba', 1, 182048.24, 1820.48, 20),
(1, 1, 1016, 1, 1016, 12, 42, '2026-10-22', 3, 2, 0, '602', 'Percepción IVA RG 2408', 3, 10000.00, 300.00, 20),
(1, 1, 1017, 1, 1017, 12, 11, '2026-10-26', 2, 2, 4, NULL, 'Percepción IIBB Córdoba', 3, 440000.00, 13200.00, 20),
(1, 1, 1017, 1, 1017, 12, 11, '2026-10-26', 3, 2, 0, '602', 'Percepción IVA RG 2408', 3, 428000.00, 12840.00, 20),
(1, 1, 1031, 1, 1031, 26, 12, '2026-10-01', 3, 2, 0, '493', 'Percepción IVA sufrida RG 2408', 3, 1560000.00, 46800.00, 20),
(1, 1, 1031, 1, 1031, 26, 12, '2026-10-01', 2, 2, 2, NULL, 'Percepción IIBB ARBA sufrida', 1.75, 1680000.00, 29400.00, 20),
(1, 1, 1032, 1, 1032, 26, 13, '2026-10-03', 2, 2, 4, NULL, 'Percepción IIBB Córdoba sufrida', 2, 426500.00, 8530.00, 20),
(1, 1, 1033, 1, 1033, 26, 14, '2026-10-06', 2, 2, 21, NULL, 'Percepción IIBB Santa Fe sufrida', 3, 8200.00, 246.00, 20),
(1, 1, 1034, 1, 1034, 26, 26, '2026-10-08', 2, 2, 4, NULL, 'Percepción IIBB Córdoba sufrida', 2, 98000.00, 1960.00, 20),
(1, 1, 1034, 1, 1034, 26, 26, '2026-10-08', 3, 2, 0, '493', 'Percepción IVA sufrida RG 2408', 3, 98000.00, 2940.00, 20),
(1, 1, 1037, 1, 1037, 34, 12, '2026-10-14', 3, 2, 0, '493', 'Percepción IVA sufrida RG 2408', 3, -62000.00, -1860.00, 20),
(1, 1, 1037, 1, 1037, 34, 12, '2026-10-14', 2, 2, 2, NULL, 'Percepción IIBB ARBA sufrida', 1.75, -62000.00, -1085.00, 20),
(1, 1, 1038, 1, 1038, 81, 44, '2026-10-15', 3, 2, 0, NULL, 'Percepción IVA importaciones', 20, 2750000.00, 550000.00, 20),
(1, 1, 1038, 1, 1038, 81, 44, '2026-10-15', 4, 2, 0, NULL, 'Percepción Ganancias importaciones', 6, 2750000.00, 165000.00, 20),
(1, 1, 1038, 1, 1038, 81, 44, '2026-10-15', 2, 2, 4, NULL, 'Percepción IIBB aduana', 2.5, 2750000.00, 68750.00, 20),
(1, 1, 1039, 1, 1039, 53, 44, '2026-10-20', 3, 2, 0, NULL, 'Percepción IVA importaciones', 20, 880000.00, 176000.00, 20),
(1, 1, 1039, 1, 1039, 53, 44, '2026-10-20', 4, 2, 0, NULL, 'Percepción Ganancias importaciones', 6, 880000.00, 52800.00, 20),
(1, 1, 1043, 1, 1043, 26, 46, '2026-10-23', 6, 2, 0, NULL, 'Tasa municipal Saldán', 2, 40000.00, 800.00, 20),
(1, 1, 1061, 2, 1062, 100, 12, '2026-10-20', 4, 1, 0, '078', 'Retención Ganancias', 2, 1274000.00, 25480.00, 20),
(1, 1, 1061, 2, 1063, 116, 12, '2026-10-20', 3, 1, 0, '831', 'Retención IVA', 50, 327600.00, 163800.00, 20),
(1, 1, 1064, 2, 1065, 100, 21, '2026-10-27', 4, 1, 0, '094', 'Retención Ganancias', 2, 105000.00, 2100.00, 20),
(1, 1, 1064, 2, 1066, 116, 21, '2026-10-27', 3, 1, 0, '831', 'Retención IVA', 50, 30450.00, 15225.00, 20),
(1, 1, 1071, 2, 1072, 92, 10, '2026-10-23', 4, 1, 0, '078', 'Retención Ganancias sufrida', 2, 850000.00, 17000.00, 20),
(1, 1, 1071, 2, 1073, 52, 10, '2026-10-23', 3, 1, 0, '831', 'Retención IVA sufrida', 10, 178500.00, 17850.00, 20),
(1, 1, 1074, 2, 1075, 52, 10, '2026-10-29', 3, 1, 0, '831', 'Retención IVA sufrida', 10, 315000.00, 31500.00, 20);

-- Each certificate of the payments applied to its payment order, as the
-- payment's save leaves it.
INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
('2026-10-20', 100, NULL, 5, 1062, NULL, 1061, 0, 25480.00, 0, 20),
('2026-10-20', 116, NULL, 5, 1063, NULL, 1061, 0, 163800.00, 0, 20),
('2026-10-27', 100, NULL, 5, 1065, NULL, 1064, 0, 2100.00, 0, 20),
('2026-10-27', 116, NULL, 5, 1066, NULL, 1064, 0, 15225.00, 0, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IF(TipoComprobante = 52, Total, IVA), Total, IFNULL(Id_PtoVta = 3, 0), IFNULL(Id_PtoVta = 3, 0), Estado
FROM Comprobantes
WHERE Id_Comprobante BETWEEN 1001 AND 1099;
