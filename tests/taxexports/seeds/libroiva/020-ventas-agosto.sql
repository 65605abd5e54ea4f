-- Sales of August 2026 for the digital VAT book tests (company 1, point of
-- sale 3). 9101 invoice A; 9102 final consumer under 5000 without id; 9103
-- final consumer of 5000 or more without id; 9104 in dollars at 350; 9105
-- credit note A; 9106 credit invoice with its due date; 9107 credit invoice
-- without one; 9108 without VAT rows; 9109 without number; 9110 with a number
-- too long for the field; 9111 bad CUIT; 9112 debit note with rate 7,
-- non-taxed amount and internal taxes; 9113 final consumer with DNI.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT,
  SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos,
  ImpRetPercIngBrutos, ImpRetPercGanancias, ImpRetPercIVA, Estado) VALUES
(9101, 1, 1, 3, 12, '0003', '00002001', '2026-08-04', '2026-08-04', '2026-09-04', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 80, '30-70845612-4',
  1000.00, 210.00, 1265.00, 'P', 1.00, 1000.00, 0, 0, 25.00, 0, 30.00, 2),
(9102, 1, 1, 3, 13, '0003', '00009001', '2026-08-04', '2026-08-04', NULL, NULL, NULL, 'CONSUMIDOR FINAL', 1, 99, NULL,
  4132.00, 867.72, 4999.72, 'P', 1.00, 4132.00, 0, 0, 0, 0, 0, 1),
(9103, 1, 1, 3, 13, '0003', '00009002', '2026-08-05', '2026-08-05', NULL, NULL, NULL, 'CONSUMIDOR FINAL', 1, 99, NULL,
  5000.00, 1000.00, 6000.00, 'P', 1.00, 5000.00, 0, 0, 0, 0, 0, 1),
(9104, 1, 1, 3, 12, '0003', '00002002', '2026-08-06', '2026-08-06', NULL, 11, '11', 'ESTUDIO FERNANDEZ Y ASOCIADOS S.R.L.', 2, 80, '30-71589632-6',
  100.00, 21.00, 124.00, 'D', 350.00, 100.00, 0, 0, 3.00, 0, 0, 2),
(9105, 1, 1, 3, 18, '0003', '00000300', '2026-08-07', '2026-08-07', NULL, 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 80, '30-70845612-4',
  -400.00, -84.00, -494.00, 'P', 1.00, -400.00, 0, 0, -10.00, 0, 0, 1),
(9106, 1, 1, 3, 201, '0003', '00000051', '2026-08-12', '2026-08-12', '2026-09-11', 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4',
  2000.00, 420.00, 2420.00, 'P', 1.00, 2000.00, 0, 0, 0, 0, 0, 2),
(9107, 1, 1, 3, 206, '0003', '00000052', '2026-08-13', '2026-08-13', NULL, 3, '3', 'PEREYRA MARIA LAURA', 7, 80, '27-31456987-9',
  1000.00, 210.00, 1210.00, 'P', 1.00, 1000.00, 0, 0, 0, 0, 0, 2),
(9108, 1, 1, 3, 12, '0003', '00002003', '2026-08-14', '2026-08-14', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234566',
  500.00, 0, 500.00, 'P', 1.00, 0, 500.00, 0, 0, 0, 0, 2),
(9109, 1, 1, 3, 12, '0003', '0', '2026-08-17', '2026-08-17', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234566',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9110, 1, 1, 3, 12, '0003', '123456789012', '2026-08-18', '2026-08-18', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234566',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9111, 1, 1, 3, 12, '0003', '00002004', '2026-08-19', '2026-08-19', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 2, 80, '30711234567',
  100.00, 21.00, 121.00, 'P', 1.00, 100.00, 0, 0, 0, 0, 0, 2),
(9112, 1, 1, 3, 15, '0003', '00000120', '2026-08-20', '2026-08-20', NULL, 10, '10', 'METALURGICA BONAERENSE S.A.', 2, 80, '30-61234567-4',
  250.00, 10.00, 272.50, 'P', 1.00, 200.00, 50.00, 12.50, 0, 0, 0, 2),
(9113, 1, 1, 3, 13, '0003', '00009003', '2026-08-21', '2026-08-21', NULL, 4, '4', 'GARCIA ROBERTO DANIEL', 1, 96, '25346789',
  5000.00, 1050.00, 6050.00, 'P', 1.00, 5000.00, 0, 0, 0, 0, 0, 1);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(9101, 5, 21.00, 1000.00, 0, 210.00, 20),
(9102, 5, 21.00, 4132.00, 0, 867.72, 20),
(9103, 5, 21.00, 5000.00, 0, 1000.00, 20),
(9104, 5, 21.00, 100.00, 0, 21.00, 20),
(9105, 5, 21.00, -400.00, 0, -84.00, 20),
(9106, 5, 21.00, 2000.00, 0, 420.00, 20),
(9107, 5, 21.00, 1000.00, 0, 210.00, 20),
(9109, 5, 21.00, 100.00, 0, 21.00, 20),
(9110, 5, 21.00, 100.00, 0, 21.00, 20),
(9111, 5, 21.00, 100.00, 0, 21.00, 20),
(9112, 7, 5.00, 200.00, 0, 10.00, 20),
(9113, 5, 21.00, 5000.00, 0, 1050.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo, Id_GrupoAFIP, EsCptoNoGravado, Concepto, Importe, Estado) VALUES
(1, 9101, 2, 2, 0, 'Percepción IIBB Córdoba', 25.00, 20),
(1, 9101, 3, 2, 0, 'Percepción IVA RG 2408', 30.00, 20),
(1, 9104, 2, 2, 0, 'Percepción IIBB AGIP', 3.00, 20),
(1, 9105, 2, 2, 0, 'Percepción IIBB Córdoba', -10.00, 20);
