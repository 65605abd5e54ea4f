-- The demo month: November 2026 of FERRETERIA DEL CENTRO S.A. (company 1,
-- branch 1). Sales on points of sale 2 (counter) and 3 (electronic), purchases,
-- a customs dispatch, collections with the withholdings the customers made,
-- payment orders with the withholdings the company made and their
-- certificates, the perceptions charged and suffered, applications, payment
-- breakdowns and current-account movements. Counterparts are the demo
-- customers and suppliers of table Empresas; anonymous counter sales and the
-- customs dispatch carry no company id.

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, FechaPago, Vence, Id_Emisor, CodigoEmisor, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, Id_CondicionPago, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, Id_Vendedor, CodigoVendedor, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa, CotizacionDivisa, PorTipoComprobante, PorNroComprobante, NetoGravado, NetoNoGravado, ImpRetPercImpInternos, ImpRetPercunitaria, ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, TotalOtrosTributos, Concepto, Hora, AfectoStock, CAIE, CAIEVto, Id_Usuario, Estado) VALUES
(1, 1, 1, 3, 12, '0003', '00001531', '2026-11-03', '2026-11-03', '2026-11-20', '2026-12-03', NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 2, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900', 850000.00, 178500.00, 1075250.00, 1075250.00, 0, 0, 'P', 1.00, NULL, NULL, 850000.00, 0, 0, 0, 21250.00, 0, 25500.00, 46750.00, 'Materiales obra Av. Vélez Sarsfield', '09:07:00', 1, '76451234569603', '2026-11-13', 1, 1),
(2, 1, 1, 3, 12, '0003', '00001532', '2026-11-05', '2026-11-05', NULL, '2026-12-05', NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 2, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, 18, '900', 1420000.00, 279300.00, 1777400.00, 1777400.00, 970300.00, 970300.00, 'P', 1.00, NULL, NULL, 1420000.00, 0, 0, 0, 35500.00, 0, 42600.00, 78100.00, NULL, '10:14:00', 1, '76451234571316', '2026-11-15', 1, 2),
(3, 1, 1, 3, 13, '0003', '00000874', '2026-11-06', '2026-11-06', '2026-11-06', NULL, NULL, '', 3, '3', 'PEREYRA MARIA LAURA', 7, 1, 80, '27-31456987-9', 'San Martín 1123', 'Villa Carlos Paz', 4, 'Córdoba', 200, 18, '900', 95000.00, 19950.00, 114950.00, 114950.00, 0, 0, 'P', 1.00, NULL, NULL, 95000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '11:21:00', 1, '76451234573029', '2026-11-16', 1, 1),
(4, 1, 1, 3, 13, '0003', '00000875', '2026-11-09', '2026-11-09', '2026-11-09', NULL, NULL, '', NULL, NULL, 'CONSUMIDOR FINAL', 1, 1, 99, NULL, NULL, 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 3950.41, 829.59, 4780.00, 4780.00, 0, 0, 'P', 1.00, NULL, NULL, 3950.41, 0, 0, 0, 0, 0, 0, 0, NULL, '12:28:00', 1, '76451234574742', '2026-11-19', 1, 1),
(5, 1, 1, 3, 12, '0003', '00001533', '2026-11-10', '2026-11-10', NULL, '2026-12-10', NULL, '', 11, '11', 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 2, 2, 80, '30-71589632-6', 'Av. Corrientes 1234 P. 5', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 200, 19, '901', 12500.00, 2625.00, 15875.00, 15875.00, 15875.00, 15875.00, 'D', 1460.75, NULL, NULL, 12500.00, 0, 0, 0, 375.00, 0, 375.00, 750.00, NULL, '13:35:00', 1, '76451234576455', '2026-11-20', 2, 2),
(6, 1, 1, 3, 18, '0003', '00000212', '2026-11-12', '2026-11-12', '2026-11-12', NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 2, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900', -42000.00, -8820.00, -53130.00, -53130.00, 0, 0, 'P', 1.00, 12, '00001531', -42000.00, 0, 0, 0, -1050.00, 0, -1260.00, -2310.00, 'Devolución mercadería dañada', '14:42:00', 1, '76451234578168', '2026-11-22', 1, 1),
(7, 1, 1, 3, 12, '0003', '00001534', '2026-11-16', '2026-11-16', NULL, '2026-12-16', NULL, '', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3250', 'San Martín', 2, 'Buenos Aires', 200, 18, '900', 615000.00, 129150.00, 771825.00, 771825.00, 771825.00, 771825.00, 'P', 1.00, NULL, NULL, 615000.00, 0, 0, 0, 9225.00, 0, 18450.00, 27675.00, NULL, '15:49:00', 1, '76451234579881', '2026-11-26', 1, 2),
(8, 1, 1, 3, 15, '0003', '00000098', '2026-11-18', '2026-11-18', NULL, '2026-12-18', NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 2, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, 18, '900', 18500.00, 3885.00, 22385.00, 22385.00, 22385.00, 22385.00, 'P', 1.00, NULL, NULL, 18500.00, 0, 0, 0, 0, 0, 0, 0, 'Intereses por mora Oct/2026', '16:56:00', 0, '76451234581594', '2026-11-28', 1, 2),
(9, 1, 1, 3, 13, '0003', '00000876', '2026-11-19', '2026-11-19', NULL, '2026-12-19', NULL, '', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA', 4, 2, 80, '33-69874512-1', 'Av. San Martín 4500', 'Río Ceballos', 4, 'Córdoba', 200, 19, '901', 230000.00, 48300.00, 278300.00, 278300.00, 278300.00, 278300.00, 'P', 1.00, NULL, NULL, 230000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '08:03:00', 1, '76451234583307', '2026-11-29', 1, 2),
(10, 1, 1, 3, 12, '0003', '00001535', '2026-11-24', '2026-11-24', NULL, '2026-12-24', NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 2, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900', 428000.00, 89880.00, 541420.00, 541420.00, 541420.00, 541420.00, 'P', 1.00, NULL, NULL, 428000.00, 0, 0, 0, 10700.00, 0, 12840.00, 23540.00, NULL, '09:10:00', 1, '76451234585020', '2026-12-04', 2, 2),
(11, 1, 1, 3, 13, '0003', '00000877', '2026-11-26', '2026-11-26', '2026-11-26', NULL, NULL, '', 4, '4', 'GARCIA ROBERTO DANIEL', 1, 1, 96, '25346789', 'Obispo Trejo 480 4° B', 'Córdoba', 4, 'Córdoba', 200, 19, '901', 15000.00, 3150.00, 18150.00, 18150.00, 0, 0, 'P', 1.00, NULL, NULL, 15000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '10:17:00', 1, '76451234586733', '2026-12-06', 1, 1),
(12, 1, 1, 3, 12, '0003', '00001536', '2026-11-27', '2026-11-27', NULL, '2026-12-27', NULL, '', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3250', 'San Martín', 2, 'Buenos Aires', 200, 18, '900', 96000.00, 20160.00, 120480.00, 120480.00, 120480.00, 120480.00, 'P', 1.00, NULL, NULL, 96000.00, 0, 0, 0, 1440.00, 0, 2880.00, 4320.00, NULL, '11:24:00', 1, '76451234588446', '2026-12-07', 1, 2),
(13, 1, 1, 3, 19, '0003', '00000041', '2026-11-27', '2026-11-27', '2026-11-27', NULL, NULL, '', 3, '3', 'PEREYRA MARIA LAURA', 7, 1, 80, '27-31456987-9', 'San Martín 1123', 'Villa Carlos Paz', 4, 'Córdoba', 200, 18, '900', -9500.00, -1995.00, -11495.00, -11495.00, 0, 0, 'P', 1.00, 13, '00000874', -9500.00, 0, 0, 0, 0, 0, 0, 0, NULL, '12:31:00', 1, '76451234590159', '2026-12-07', 1, 1),
(14, 1, 1, 2, 12, '0002', '00000015', '2026-11-04', '2026-11-04', '2026-11-04', NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 1, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900', 64500.00, 13545.00, 81592.50, 81592.50, 0, 0, 'P', 1.00, NULL, NULL, 64500.00, 0, 0, 0, 1612.50, 0, 1935.00, 3547.50, NULL, '13:38:00', 1, NULL, NULL, 1, 1),
(15, 1, 1, 2, 13, '0002', '00000231', '2026-11-04', '2026-11-04', '2026-11-04', NULL, NULL, '', NULL, NULL, 'CONSUMIDOR FINAL', 1, 1, 99, NULL, NULL, 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 3500.00, 735.00, 4235.00, 4235.00, 0, 0, 'P', 1.00, NULL, NULL, 3500.00, 0, 0, 0, 0, 0, 0, 0, NULL, '14:45:00', 1, NULL, NULL, 2, 1),
(16, 1, 1, 2, 13, '0002', '00000232', '2026-11-11', '2026-11-11', NULL, NULL, NULL, '', NULL, NULL, 'CONSUMIDOR FINAL', 1, 1, 99, NULL, NULL, 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 2000.00, 420.00, 2420.00, 2420.00, 0, 0, 'P', 1.00, NULL, NULL, 2000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '15:52:00', 1, NULL, NULL, 1, 3),
(17, 1, 1, 2, 13, '0002', '00000233', '2026-11-17', '2026-11-17', '2026-11-17', NULL, NULL, '', 3, '3', 'PEREYRA MARIA LAURA', 7, 1, 80, '27-31456987-9', 'San Martín 1123', 'Villa Carlos Paz', 4, 'Córdoba', 200, 18, '900', 38000.00, 7980.00, 45980.00, 45980.00, 0, 0, 'P', 1.00, NULL, NULL, 38000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '16:59:00', 1, NULL, NULL, 1, 1),
(18, 1, 1, 2, 12, '0002', '00000016', '2026-11-25', '2026-11-25', NULL, NULL, NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 2, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, 18, '900', 10000.00, 2100.00, 12400.00, 12400.00, 0, 0, 'P', 1.00, NULL, NULL, 10000.00, 0, 0, 0, 0, 0, 300.00, 300.00, NULL, '08:06:00', 1, NULL, NULL, 1, 22),
(19, 1, 1, 2, 25, '0002', '00000588', '2026-11-03', NULL, NULL, NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 2, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900', 0, 0, 0, 0, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Entrega Fc 0003-00001531', '09:13:00', 1, NULL, NULL, 1, 42),
(20, 1, 1, 2, 25, '0002', '00000589', '2026-11-30', NULL, NULL, NULL, NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 2, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, 18, '900', 0, 0, 0, 0, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, '10:20:00', 1, NULL, NULL, 2, 8),
(21, 1, 1, 2, 10, '0002', '00000077', '2026-11-20', NULL, NULL, '2026-12-05', NULL, '', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3250', 'San Martín', 2, 'Buenos Aires', 200, 18, '900', 182000.00, 38220.00, 220220.00, 220220.00, 0, 0, 'P', 1.00, NULL, NULL, 182000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '11:27:00', 0, NULL, NULL, 1, 8),
(31, 1, 1, NULL, 26, '0004', '00012345', '2026-11-02', '2026-11-02', '2026-11-25', '2026-12-02', NULL, '', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 2, 80, '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, NULL, NULL, 1560000.00, 327600.00, 1961700.00, 1961700.00, 0, 0, 'P', 1.00, NULL, NULL, 1560000.00, 0, 0, 0, 27300.00, 0, 46800.00, 74100.00, NULL, '12:37:00', 1, NULL, NULL, 1, 1),
(32, 1, 1, NULL, 26, '0007', '00004581', '2026-11-06', '2026-11-06', NULL, '2026-12-06', NULL, '', 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 2, 80, '30-68901234-1', 'Av. Fuerza Aérea 3400', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 426500.00, 85155.00, 532980.00, 532980.00, 532980.00, 532980.00, 'P', 1.00, NULL, NULL, 426500.00, 0, 0, 0, 8530.00, 0, 12795.00, 21325.00, NULL, '13:44:00', 1, NULL, NULL, 1, 2),
(33, 1, 1, NULL, 26, '0011', '00098765', '2026-11-08', '2026-11-08', NULL, '2026-12-08', NULL, '', 14, '502', 'PINTURERIAS DEL LITORAL S.A.', 2, 2, 80, '30-54321098-2', 'Av. Pellegrini 2300', 'Rosario', 21, 'Santa Fe', 200, NULL, NULL, 8200.00, 1722.00, 10168.00, 10168.00, 10168.00, 10168.00, 'D', 1462.25, NULL, NULL, 8200.00, 0, 0, 0, 246.00, 0, 0, 246.00, NULL, '14:51:00', 1, NULL, NULL, 1, 2),
(34, 1, 1, NULL, 26, '0002', '00000877', '2026-11-15', '2026-11-15', '2026-11-27', '2026-11-30', NULL, '', 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, 2, 80, '30-71122334-3', 'Ruta 9 km 695', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 145000.00, 30450.00, 175450.00, 175450.00, 0, 0, 'P', 1.00, NULL, NULL, 145000.00, 0, 0, 0, 0, 0, 0, 0, 'Fletes Buenos Aires - Córdoba', '15:58:00', 0, NULL, NULL, 1, 1),
(35, 1, 1, NULL, 26, '0003', '00123456', '2026-11-13', '2026-11-13', NULL, '2026-11-28', NULL, '', 17, '505', 'TELECOMUNICACIONES SERRANAS S.A.', 2, 2, 80, '30-71777333-7', 'Av. Colón 5100', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 103050.00, 26460.00, 134410.00, 134410.00, 134410.00, 134410.00, 'P', 1.00, NULL, NULL, 98000.00, 5050.00, 0, 0, 1960.00, 0, 2940.00, 9950.00, 'Energía eléctrica Oct/2026', '16:05:00', 0, NULL, NULL, 2, 2),
(36, 1, 1, NULL, 28, '0001', '00000321', '2026-11-18', '2026-11-18', '2026-11-18', NULL, NULL, '', 16, '504', 'SOSA JORGE LUIS', 7, 1, 80, '20-24567891-7', 'Rivadavia 77', 'Malagueño', 4, 'Córdoba', 200, NULL, NULL, 48000.00, 0, 48000.00, 48000.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Reparación de estanterías', '08:12:00', 0, NULL, NULL, 1, 1),
(37, 1, 1, NULL, 27, '0005', '00007788', '2026-11-21', '2026-11-21', '2026-11-21', NULL, NULL, '', 15, '503', 'DISTRIBUIDORA ELECTRICA CENTRO S.R.L.', 2, 1, 80, '30-70998877-4', 'Av. Sabattini 4100', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 36300.00, 0, 36300.00, 36300.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, '09:19:00', 0, NULL, NULL, 1, 1),
(38, 1, 1, NULL, 34, '0004', '00000456', '2026-11-23', '2026-11-23', '2026-11-25', NULL, NULL, '', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 2, 80, '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, NULL, NULL, -62000.00, -13020.00, -77965.00, -77965.00, 0, 0, 'P', 1.00, 26, '00012345', -62000.00, 0, 0, 0, -1085.00, 0, -1860.00, -2945.00, NULL, '10:26:00', 1, NULL, NULL, 1, 1),
(39, 1, 1, NULL, 81, NULL, '26001IC04000123K', '2026-11-10', '2026-11-10', '2026-11-10', NULL, NULL, '', NULL, NULL, 'DIRECCION GENERAL DE ADUANAS', 4, 2, 80, '33500123457', 'Azopardo 350', 'Ciudad de Buenos Aires', 1, 'Capital Federal', 200, NULL, NULL, 2450000.00, 477750.00, 3626000.00, 3626000.00, 0, 0, 'P', 1.00, NULL, NULL, 2450000.00, 0, 0, 0, 61250.00, 147000.00, 490000.00, 698250.00, 'Despacho de importación herramientas', '11:33:00', 0, NULL, NULL, 1, 1),
(40, 1, 1, NULL, 26, '0007', '00004498', '2026-10-29', '2026-11-03', NULL, '2026-11-28', NULL, '', 13, '501', 'BULONERA CORDOBESA S.R.L.', 2, 2, 80, '30-68901234-1', 'Av. Fuerza Aérea 3400', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 52000.00, 10920.00, 62920.00, 62920.00, 62920.00, 62920.00, 'P', 1.00, NULL, NULL, 52000.00, 0, 0, 0, 0, 0, 0, 0, NULL, '12:40:00', 1, NULL, NULL, 2, 2),
(51, 1, 1, 2, 4, '0002', '00000410', '2026-11-20', NULL, NULL, NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, NULL, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 1022120.00, 0, 1022120.00, 1022120.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Cobranza Fc A 0003-00001531', '14:57:00', 0, NULL, NULL, 1, 1),
(52, 1, 1, NULL, 92, '0001', '00000587', '2026-11-20', NULL, NULL, NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, NULL, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 15820.00, 0, 15820.00, 15820.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Retención Ganancias sufrida', '15:04:00', 0, NULL, NULL, 1, 20),
(53, 1, 1, NULL, 52, '0001', '00000588', '2026-11-20', NULL, NULL, NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, NULL, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 17850.00, 0, 17850.00, 17850.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Retención IVA sufrida', '16:11:00', 0, NULL, NULL, 1, 20),
(54, 1, 1, NULL, 91, '0001', '00000589', '2026-11-20', NULL, NULL, NULL, NULL, '', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, NULL, 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 8080.00, 0, 8080.00, 8080.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB Córdoba sufrida', '08:18:00', 0, NULL, NULL, 1, 20),
(55, 1, 1, 2, 4, '0002', '00000411', '2026-11-30', NULL, NULL, NULL, NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, NULL, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, NULL, NULL, 807100.00, 0, 807100.00, 807100.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Cobranza a cuenta Fc A 0003-00001532', '09:25:00', 0, NULL, NULL, 2, 1),
(56, 1, 1, NULL, 91, '0001', '00002214', '2026-11-30', NULL, NULL, NULL, NULL, '', 2, '2', 'CORRALON EL PROGRESO S.A.', 2, NULL, 80, '30711234566', 'Bv. Roca 745', 'Río Cuarto', 4, 'Córdoba', 200, NULL, NULL, 7100.00, 0, 7100.00, 7100.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Retención IIBB Córdoba sufrida', '10:32:00', 0, NULL, NULL, 1, 20),
(61, 1, 1, 2, 5, '0002', '00000145', '2026-11-25', NULL, NULL, NULL, NULL, '', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, NULL, 80, '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, NULL, NULL, 1883735.00, 0, 1883735.00, 1883735.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Pago Fc A 0004-00012345', '15:07:00', 0, NULL, NULL, 1, 1),
(62, 1, 1, 2, 100, '0002', '00000311', '2026-11-25', NULL, NULL, NULL, NULL, '', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, NULL, 80, '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, NULL, NULL, 25480.00, 0, 25480.00, 25480.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Certificado retención Ganancias', '16:14:00', 0, NULL, NULL, 1, 20),
(63, 1, 1, 2, 105, '0002', '00000312', '2026-11-25', NULL, NULL, NULL, NULL, '', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, NULL, 80, '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, NULL, NULL, 14980.00, 0, 14980.00, 14980.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Certificado retención IIBB Córdoba', '08:21:00', 0, NULL, NULL, 1, 20),
(64, 1, 1, 2, 5, '0002', '00000146', '2026-11-27', NULL, NULL, NULL, NULL, '', 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, NULL, 80, '30-71122334-3', 'Ruta 9 km 695', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 175450.00, 0, 175450.00, 175450.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Pago Fc A 0002-00000877', '09:28:00', 0, NULL, NULL, 1, 1),
(65, 1, 1, 2, 100, '0002', '00000313', '2026-11-27', NULL, NULL, NULL, NULL, '', 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, NULL, 80, '30-71122334-3', 'Ruta 9 km 695', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 1556.60, 0, 1556.60, 1556.60, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Certificado retención Ganancias', '10:35:00', 0, NULL, NULL, 2, 20),
(66, 1, 1, 2, 116, '0002', '00000314', '2026-11-27', NULL, NULL, NULL, NULL, '', 21, '920', 'TRANSPORTE SIERRAS CHICAS S.R.L.', 2, NULL, NULL, '30-71122334-3', 'Ruta 9 km 695', 'Córdoba', 4, 'Córdoba', 200, NULL, NULL, 15225.00, 0, 15225.00, 15225.00, 0, 0, 'P', 1.00, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 'Certificado retención IVA', '11:42:00', 0, NULL, NULL, 1, 20);

-- The index row of every voucher (a VAT withholding carries its total as VAT).
INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IF(TipoComprobante = 52, Total, IVA), Total, IFNULL(Id_PtoVta = 3, 0), IFNULL(Id_PtoVta = 3, 0), Estado
FROM Comprobantes;

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(1, 5, 21.00, 850000.00, 0, 178500.00, 20),
(2, 5, 21.00, 1240000.00, 0, 260400.00, 20),
(2, 4, 10.50, 180000.00, 0, 18900.00, 20),
(3, 5, 21.00, 95000.00, 0, 19950.00, 20),
(4, 5, 21.00, 3950.41, 0, 829.59, 20),
(5, 5, 21.00, 12500.00, 0, 2625.00, 20),
(6, 5, 21.00, -42000.00, 0, -8820.00, 20),
(7, 5, 21.00, 615000.00, 0, 129150.00, 20),
(8, 5, 21.00, 18500.00, 0, 3885.00, 20),
(9, 5, 21.00, 230000.00, 0, 48300.00, 20),
(10, 5, 21.00, 428000.00, 0, 89880.00, 20),
(11, 5, 21.00, 15000.00, 0, 3150.00, 20),
(12, 5, 21.00, 96000.00, 0, 20160.00, 20),
(13, 5, 21.00, -9500.00, 0, -1995.00, 20),
(14, 5, 21.00, 64500.00, 0, 13545.00, 20),
(15, 5, 21.00, 3500.00, 0, 735.00, 20),
(16, 5, 21.00, 2000.00, 0, 420.00, 3),
(17, 5, 21.00, 38000.00, 0, 7980.00, 20),
(18, 5, 21.00, 10000.00, 0, 2100.00, 22),
(31, 5, 21.00, 1560000.00, 0, 327600.00, 20),
(32, 5, 21.00, 384500.00, 0, 80745.00, 20),
(32, 4, 10.50, 42000.00, 0, 4410.00, 20),
(33, 5, 21.00, 8200.00, 0, 1722.00, 20),
(34, 5, 21.00, 145000.00, 0, 30450.00, 20),
(35, 6, 27.00, 98000.00, 0, 26460.00, 20),
(38, 5, 21.00, -62000.00, 0, -13020.00, 20),
(39, 5, 21.00, 2100000.00, 0, 441000.00, 20),
(39, 4, 10.50, 350000.00, 0, 36750.00, 20),
(40, 5, 21.00, 52000.00, 0, 10920.00, 20)
,
(3, 5, 21.00, 90000.00, 0, 18900.00, 22);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Emisor, Id_Tributo, Id_GrupoAFIP, Id_AgentePercRet, Id_Provincia,
  EsInscripto, EsDevolucion, EsCptoNoGravado, CodigoRegimen, Concepto, Id_TasaIVA, PorcAlicuotaIVA, Porc, BaseImp, Importe, Estado) VALUES
(1, 1, 3, 1, 1, 1, 12, 1, '2026-11-03', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 850000.00, 25500.00, 20),
(1, 1, 3, 1, 1, 1, 12, 1, '2026-11-03', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.50, 850000.00, 21250.00, 20),
(1, 1, 3, 2, 1, 2, 12, 2, '2026-11-05', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 1420000.00, 42600.00, 20),
(1, 1, 3, 2, 1, 2, 12, 2, '2026-11-05', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.50, 1420000.00, 35500.00, 20),
(1, 1, 3, 5, 1, 5, 12, 11, '2026-11-10', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 12500.00, 375.00, 20),
(1, 1, 3, 5, 1, 5, 12, 11, '2026-11-10', NULL, 2, 2, NULL, 1, 1, 0, 0, NULL, 'Percepción IIBB AGIP', NULL, 0, 3.00, 12500.00, 375.00, 20),
(1, 1, 3, 6, 1, 6, 18, 1, '2026-11-12', NULL, 3, 2, NULL, 0, 1, 1, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, -42000.00, -1260.00, 20),
(1, 1, 3, 6, 1, 6, 18, 1, '2026-11-12', NULL, 2, 2, NULL, 4, 1, 1, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.50, -42000.00, -1050.00, 20),
(1, 1, 3, 7, 1, 7, 12, 10, '2026-11-16', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 615000.00, 18450.00, 20),
(1, 1, 3, 7, 1, 7, 12, 10, '2026-11-16', NULL, 2, 2, NULL, 2, 1, 0, 0, NULL, 'Percepción IIBB ARBA', NULL, 0, 1.50, 615000.00, 9225.00, 20),
(1, 1, 3, 10, 1, 10, 12, 1, '2026-11-24', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 428000.00, 12840.00, 20),
(1, 1, 3, 10, 1, 10, 12, 1, '2026-11-24', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.50, 428000.00, 10700.00, 20),
(1, 1, 3, 12, 1, 12, 12, 10, '2026-11-27', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 96000.00, 2880.00, 20),
(1, 1, 3, 12, 1, 12, 12, 10, '2026-11-27', NULL, 2, 2, NULL, 2, 1, 0, 0, NULL, 'Percepción IIBB ARBA', NULL, 0, 1.50, 96000.00, 1440.00, 20),
(1, 1, 2, 14, 1, 14, 12, 1, '2026-11-04', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 64500.00, 1935.00, 20),
(1, 1, 2, 14, 1, 14, 12, 1, '2026-11-04', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.50, 64500.00, 1612.50, 20),
(1, 1, 2, 18, 1, 18, 12, 2, '2026-11-25', NULL, 3, 2, NULL, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', NULL, 0, 3.00, 10000.00, 300.00, 22),
(1, 1, NULL, 31, 1, 31, 26, 12, '2026-11-02', NULL, 3, 2, NULL, 0, 1, 0, 0, '493', 'Percepción IVA RG 2408', NULL, 0, 3.00, 1560000.00, 46800.00, 20),
(1, 1, NULL, 31, 1, 31, 26, 12, '2026-11-02', NULL, 2, 2, NULL, 2, 1, 0, 0, NULL, 'Percepción IIBB ARBA', NULL, 0, 1.75, 1560000.00, 27300.00, 20),
(1, 1, NULL, 32, 1, 32, 26, 13, '2026-11-06', NULL, 3, 2, NULL, 0, 1, 0, 0, '493', 'Percepción IVA RG 2408', NULL, 0, 3.00, 426500.00, 12795.00, 20),
(1, 1, NULL, 32, 1, 32, 26, 13, '2026-11-06', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.00, 426500.00, 8530.00, 20),
(1, 1, NULL, 33, 1, 33, 26, 14, '2026-11-08', NULL, 2, 2, NULL, 21, 1, 0, 0, NULL, 'Percepción IIBB Santa Fe', NULL, 0, 3.00, 8200.00, 246.00, 20),
(1, 1, NULL, 35, 1, 35, 26, 17, '2026-11-13', NULL, 3, 2, NULL, 0, 1, 0, 0, '493', 'Percepción IVA RG 2408', NULL, 0, 3.00, 98000.00, 2940.00, 20),
(1, 1, NULL, 35, 1, 35, 26, 17, '2026-11-13', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba', NULL, 0, 2.00, 98000.00, 1960.00, 20),
(1, 1, NULL, 35, NULL, 35, 26, 17, '2026-11-13', NULL, NULL, NULL, NULL, 0, 0, 0, 1, NULL, 'Contribución municipal', NULL, 0, 0, 3200.00, 3200.00, 20),
(1, 1, NULL, 35, NULL, 35, 26, 17, '2026-11-13', NULL, NULL, NULL, NULL, 0, 0, 0, 1, NULL, 'Tasa alumbrado público', NULL, 0, 0, 1850.00, 1850.00, 20),
(1, 1, NULL, 38, 1, 38, 34, 12, '2026-11-23', NULL, 3, 2, NULL, 0, 1, 1, 0, '493', 'Percepción IVA RG 2408', NULL, 0, 3.00, -62000.00, -1860.00, 20),
(1, 1, NULL, 38, 1, 38, 34, 12, '2026-11-23', NULL, 2, 2, NULL, 2, 1, 1, 0, NULL, 'Percepción IIBB ARBA', NULL, 0, 1.75, -62000.00, -1085.00, 20),
(1, 1, NULL, 39, 1, 39, 81, NULL, '2026-11-10', NULL, 3, 2, NULL, 0, 1, 0, 0, '431', 'Percepción IVA Importaciones RG 2937', NULL, 0, 20.00, 2450000.00, 490000.00, 20),
(1, 1, NULL, 39, 1, 39, 81, NULL, '2026-11-10', NULL, 4, 2, NULL, 0, 1, 0, 0, '140', 'Percepción Ganancias Importaciones RG 2281', NULL, 0, 6.00, 2450000.00, 147000.00, 20),
(1, 1, NULL, 39, 1, 39, 81, NULL, '2026-11-10', NULL, 2, 2, NULL, 4, 1, 0, 0, NULL, 'Percepción IIBB Córdoba Aduana', NULL, 0, 2.50, 2450000.00, 61250.00, 20),
(1, 1, 2, 51, 2, 52, 92, 1, '2026-11-20', NULL, 4, 1, NULL, 0, 1, 0, 0, '078', 'Retención Ganancias - Enajenación bienes muebles', NULL, 0, 2.00, 791000.00, 15820.00, 20),
(1, 1, 2, 51, 2, 53, 52, 1, '2026-11-20', NULL, 3, 1, NULL, 0, 1, 0, 0, '831', 'Retención IVA RG 2854', NULL, 0, 10.00, 178500.00, 17850.00, 20),
(1, 1, 2, 51, 2, 54, 91, 1, '2026-11-20', NULL, 2, 1, NULL, 4, 1, 0, 0, NULL, 'Retención IIBB Córdoba', NULL, 0, 1.00, 808000.00, 8080.00, 20),
(1, 1, 2, 55, 2, 56, 91, 2, '2026-11-30', NULL, 2, 1, NULL, 4, 1, 0, 0, NULL, 'Retención IIBB Córdoba', NULL, 0, 1.00, 710000.00, 7100.00, 20),
(1, 1, 2, 61, 2, 62, 100, 12, '2026-11-25', NULL, 4, 1, NULL, 0, 1, 0, 0, '078', 'Retención Ganancias - Enajenación bienes muebles', NULL, 0, 2.00, 1274000.00, 25480.00, 20),
(1, 1, 2, 61, 2, 63, 105, 12, '2026-11-25', NULL, 2, 1, NULL, 4, 1, 0, 0, NULL, 'Retención IIBB Córdoba', NULL, 0, 1.00, 1498000.00, 14980.00, 20),
(1, 1, 2, 64, 2, 65, 100, 21, '2026-11-27', NULL, 4, 1, NULL, 0, 1, 0, 0, '094', 'Retención Ganancias - Locación de servicios', NULL, 0, 2.00, 77830.00, 1556.60, 20),
(1, 1, 2, 64, 2, 66, 116, 21, '2026-11-27', NULL, 3, 1, NULL, 0, 1, 0, 0, '831', 'Retención IVA RG 2854', NULL, 0, 50.00, 30450.00, 15225.00, 20);

INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
('2026-11-12', 18, NULL, 12, 6, NULL, 1, 1075250.00, 53130.00, 1022120.00, 2),
('2026-11-20', 4, NULL, 12, 51, NULL, 1, 1022120.00, 1022120.00, 0, 1),
('2026-11-30', 4, NULL, 12, 55, NULL, 2, 1777400.00, 807100.00, 970300.00, 2),
('2026-11-23', 34, NULL, 26, 38, NULL, 31, 1961700.00, 77965.00, 1883735.00, 2),
('2026-11-25', 5, NULL, 26, 61, NULL, 31, 1883735.00, 1883735.00, 0, 1),
('2026-11-27', 5, NULL, 26, 64, NULL, 34, 175450.00, 175450.00, 0, 1),
('2026-11-25', 100, NULL, 5, 62, NULL, 61, 0, 25480.00, 0, 20),
('2026-11-25', 105, NULL, 5, 63, NULL, 61, 0, 14980.00, 0, 20),
('2026-11-27', 100, NULL, 5, 65, NULL, 64, 0, 1556.60, 0, 20),
('2026-11-27', 116, NULL, 5, 66, NULL, 64, 0, 15225.00, 0, 20),
('2026-11-03', 12, NULL, 25, 1, NULL, 19, 0, 0, 0, 42);

INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, ImporteDivAplicado, Divisa,
  Cotizacion, Id_ComprobanteModoPago, TipoCompModoPago, Id_EmpresaModoPago, Estado) VALUES
(51, 4, '2026-11-20', 3, 980370.00, 980370.00, 'P', 1.00, NULL, NULL, NULL, 20),
(51, 4, '2026-11-20', 11, 15820.00, 15820.00, 'P', 1.00, 52, 92, 1, 20),
(51, 4, '2026-11-20', 10, 17850.00, 17850.00, 'P', 1.00, 53, 52, 1, 20),
(51, 4, '2026-11-20', 12, 8080.00, 8080.00, 'P', 1.00, 54, 91, 1, 20),
(55, 4, '2026-11-30', 3, 800000.00, 800000.00, 'P', 1.00, NULL, NULL, NULL, 20),
(55, 4, '2026-11-30', 12, 7100.00, 7100.00, 'P', 1.00, 56, 91, 2, 20),
(61, 5, '2026-11-25', 3, 1843275.00, 1843275.00, 'P', 1.00, NULL, NULL, NULL, 20),
(61, 5, '2026-11-25', 11, 25480.00, 25480.00, 'P', 1.00, 62, 100, 12, 20),
(61, 5, '2026-11-25', 12, 14980.00, 14980.00, 'P', 1.00, 63, 105, 12, 20),
(64, 5, '2026-11-27', 3, 158668.40, 158668.40, 'P', 1.00, NULL, NULL, NULL, 20),
(64, 5, '2026-11-27', 11, 1556.60, 1556.60, 'P', 1.00, 65, 100, 21, 20),
(64, 5, '2026-11-27', 10, 15225.00, 15225.00, 'P', 1.00, 66, 116, 21, 20);

-- Calculated copies of the vouchers the editor made (sales, purchases, receipts
-- and payment orders); every sale records the dollar as its equivalent currency.
INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, Id_Empresa, CodEmpresa,
  EmpresaNombre, CUIT, TipoDocEmpresa, CodCondIVA, DIRECCION, LOCALIDAD, PROVINCIA, CodPROV, Id_Pais, Id_Vendedor, CodigoVendedor,
  DivisaComprobante, CotizacionDivisaComprobante, DivisaEq, CotizacionDivisaEq, Expreso, Id_Transporte, CONCEPTO, FECHA_y_Hora, VENCE,
  NetoGravado, NetoNoGravado, ImporteIVA, ImporteDescuentoFRM, TotalFinal, EfectivoRecibido, Id_CondicionPago,
  EsConcepto, EsFE, EsFEx, EsFiscal, AfectoStock, Autorizado, CAIE, CAIEVto, Estado)
SELECT F.Id_Entidad, F.Id_Sucursal, F.Id_PtoVta, F.Id_Comprobante, F.Fecha, F.TipoComprobante, F.NroPtoVta, F.NroComprobante,
  F.Id_Empresa, F.CodigoEmpresa, LEFT(F.NombreEmpresa, 40), F.NroCUIT, F.TipoDocumento, F.CodCondIva, LEFT(F.DireccionEmpresa, 40),
  LEFT(F.LocalidadEmpresa, 20), LEFT(F.ProvinciaEmpresa, 20), F.CodigoProvincia, F.Id_PaisEmpresa, F.Id_Vendedor, F.CodigoVendedor,
  F.Divisa, F.CotizacionDivisa, IF(EsComprobanteDeVenta(F.TipoComprobante), 'D', NULL),
  IF(EsComprobanteDeVenta(F.TipoComprobante) AND F.Id_Comprobante <> 7,
     (SELECT H.VALORVENTA FROM DIVISAS_HISTORICO AS H WHERE H.CODIGO = 'D' AND H.FECHA <= F.Fecha ORDER BY H.FECHA DESC LIMIT 1), NULL),
  NULL, NULL, LEFT(F.Concepto, 60), TIMESTAMP(F.Fecha, F.Hora), F.Vence, F.NetoGravado, F.NetoNoGravado, F.IVA, 0, F.Total, NULL,
  F.Id_CondicionPago, (F.TipoComprobante = 15), IFNULL(F.Id_PtoVta = 3, 0), 0, 0, F.AfectoStock, IFNULL(F.Id_PtoVta = 3, 0), F.CAIE, F.CAIEVto, F.Estado
FROM Comprobantes AS F
WHERE F.TipoComprobante IN (4, 5, 12, 13, 15, 18, 19, 25, 10, 26, 27, 28, 34);
UPDATE ComprobantesCalc SET Expreso = 'Retira cliente' WHERE Id_Comp = 1;
UPDATE ComprobantesCalc SET Id_Transporte = 21, CodTransporte = '920', Expreso = 'Sierras Chicas' WHERE Id_Comp = 2;
UPDATE ComprobantesCalc SET Expreso = 'Expreso Cruz del Sur' WHERE Id_Comp = 10;
UPDATE ComprobantesCalc SET ImporteDescuentoFRM = 4250.00, PorcDescuento = '5' WHERE Id_Comp = 7;
UPDATE ComprobantesCalc SET EfectivoRecibido = 5000.00 WHERE Id_Comp = 4;
UPDATE ComprobantesCalc SET EfectivoRecibido = 20000.00 WHERE Id_Comp = 11;

-- Current-account movements: debits for sales and for what the company owes
-- back, credits for collections; purchase vouchers and payments inverted.
INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado, Estado, Id_Usuario)
SELECT F.Id_Entidad, F.Id_Sucursal, F.Id_PtoVta, F.Id_Comprobante, F.TipoComprobante, F.NroPtoVta, RIGHT(F.NroComprobante, 10), F.Fecha,
  F.Id_Empresa, F.CodigoEmpresa, F.NombreEmpresa, F.Divisa, F.CotizacionDivisa, GetNombreAbrevYNroLegalComprobante(F.Id_Comprobante),
  IF(EsComprobanteDeCompra(F.TipoComprobante) OR EsComprobanteDeCobro(F.TipoComprobante), -1, 1) * F.Total,
  0, IF(F.Estado IN (3, 22), F.Estado, 20), F.Id_Usuario
FROM Comprobantes AS F
WHERE F.TipoComprobante IN (4, 5, 12, 13, 15, 18, 19, 26, 27, 28, 34) AND F.Id_CondicionPago = 2 OR F.TipoComprobante IN (4, 5);

INSERT INTO CCEmpreInxSaldos (Id_Emp, Id_Entidad, Divisa, Saldo, Estado)
SELECT Id_Empresa, Id_Entidad, Divisa, SUM(Importe), 20 FROM CCEmpre WHERE Estado = 20 GROUP BY Id_Empresa, Id_Entidad, Divisa
ON DUPLICATE KEY UPDATE Saldo = VALUES(Saldo);

-- Lines of a few of the month's sales.
INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, NroDeRenglon,
  CodigoArticulo, DescripcionArticulo, Cantidad, Precio, NetoGravado, PrecioBruto, Id_TasaIVA, PorcIVA, ImporteIVA,
  Divisa, DivisaArticulo, CotizacionDivisa, AfectoStock, Estado) VALUES
(1, 1, 3, 1, '2026-11-03', 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 20, 18500.00, 370000.00, 370000.00, 5, 21.00, 77700.00, 'P', 'P', 1.0000, 1, 20),
(1, 1, 3, 1, '2026-11-03', 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 10, 45000.00, 450000.00, 450000.00, 5, 21.00, 94500.00, 'P', 'P', 1.0000, 1, 20),
(1, 1, 3, 1, '2026-11-03', 3, 'DIS-115', 'Disco de corte 115 mm x 25', 30, 1000.00, 30000.00, 30000.00, 5, 21.00, 6300.00, 'P', 'P', 1.0000, 1, 20),
(1, 1, 3, 5, '2026-11-10', 1, 'GEN-5500', 'Grupo electrógeno 5,5 kVA', 2, 6250.00, 12500.00, 12500.00, 5, 21.00, 2625.00, 'D', 'D', 1460.7500, 1, 20),
(1, 1, 2, 14, '2026-11-04', 1, 'BUL-M8', 'Bulón hexagonal M8 x 50 x 100', 15, 4300.00, 64500.00, 64500.00, 5, 21.00, 13545.00, 'P', 'P', 1.0000, 1, 20);
