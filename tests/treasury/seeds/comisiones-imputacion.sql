-- A customer with three unpaid invoices of October and November, one in
-- dollars and one already settled; invoices and a credit note with the
-- salesman LOPEZ MARCELA (2.5 %) and one without salesman; two receipts;
-- the company that takes commissions paid on behalf of a third party; and a
-- supplier with a payment order on account and two unpaid purchase invoices.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, TipoDocumento, CUIT, Clase, CodCondIVA,
  CodigoProvincia, Divisa, Id_Vendedor, CodigoVendedor, PorcComisionVenta, Id_Cobrador, Cod_Cobrador,
  ComisionCobrador, Estado) VALUES
  (201, 1, 1, '950', 'COMERCIALIZADORA DEL CENTRO S.A.', 80, '30-71592648-9', 'V', 2, 4, 'P', NULL, NULL, NULL,
   NULL, NULL, NULL, 20),
  (941, 1, 1, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80, '30-71846259-9', 'C', 2, 4, 'P', 15, '900', 2.5,
   20, '910', 2, 20),
  (942, 1, 1, '9942', 'ACEROS DEL LITORAL S.R.L.', 80, '30-70938417-8', 'P', 2, 4, 'P', NULL, NULL, NULL,
   NULL, NULL, NULL, 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Id_Vendedor,
  CodigoVendedor, PorcComisionVendedor, ImporteComisionVendedor, SubTotal, IVA, NetoGravado, Total, Saldo, Divisa,
  CotizacionDivisa, Concepto, Estado) VALUES
-- unpaid invoices of the customer, oldest first
  (9401, 1, 1, 3, 12, '0003', '00004101', '2026-10-05', '2026-11-04', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 247.93, 52.07, 247.93, 300.00, 300.00, 'P', 1, NULL, 2),
  (9402, 1, 1, 3, 12, '0003', '00004117', '2026-10-20', '2026-11-19', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 413.22, 86.78, 413.22, 500.00, 500.00, 'P', 1, NULL, 2),
  (9403, 1, 1, 3, 12, '0003', '00004160', '2026-11-06', '2026-12-06', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 330.58, 69.42, 330.58, 400.00, 400.00, 'P', 1, NULL, 2),
-- in dollars, and one already settled: neither is offered in pesos
  (9404, 1, 1, 3, 12, '0003', '00004102', '2026-10-01', '2026-10-31', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 100.00, 21.00, 100.00, 121.00, 121.00, 'D', 1488, NULL, 2),
  (9405, 1, 1, 3, 12, '0003', '00004090', '2026-09-28', '2026-10-28', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 826.45, 173.55, 826.45, 1000.00, 0.00, 'P', 1, NULL, 1),
-- invoices and a credit note with salesman 15 (code 900) at 2.5 % of the net
  (9421, 1, 1, 3, 12, '0003', '00004201', '2026-11-10', '2026-12-10', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', 15, '900', 2.5, 50.00, 2000.00, 420.00, 2000.00, 2420.00, 2420.00, 'P', 1, NULL, 2),
  (9422, 1, 1, 3, 12, '0003', '00004202', '2026-11-11', '2026-12-11', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 1000.00, 210.00, 1000.00, 1210.00, 1210.00, 'P', 1, NULL, 2),
  (9423, 1, 1, 3, 18, '0003', '00000311', '2026-11-12', '2026-11-12', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', 15, '900', 2.5, 10.00, -400.00, -84.00, -400.00, -484.00, -484.00, 'P', 1, NULL, 20),
  (9424, 1, 1, 3, 12, '0003', '00004203', '2026-11-13', '2026-12-13', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', 15, '900', 2.5, 30.00, 1200.00, 252.00, 1200.00, 1452.00, 1452.00, 'P', 1, NULL, 2),
-- receipts of the customer
  (9431, 1, 1, 3, 42, '0003', '00001501', '2026-12-01', '2026-12-01', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 2420.00, 0, 0, 2420.00, 0, 'P', 1, NULL, 20),
  (9432, 1, 1, 3, 42, '0003', '00001502', '2026-12-02', '2026-12-02', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 2000.00, 0, 0, 2000.00, 0, 'P', 1, NULL, 20),
  (9433, 1, 1, 3, 42, '0003', '00001503', '2026-12-03', '2026-12-03', 941, '9941', 'DISTRIBUIDORA SERRANA S.A.', 80,
   '30-71846259-9', NULL, NULL, NULL, NULL, 1000.00, 0, 0, 1000.00, 0, 'P', 1, NULL, 20),
-- the supplier: a payment order on account and two unpaid purchase invoices
  (9411, 1, 1, 3, 5, '0003', '00000301', '2026-11-02', '2026-11-02', 942, '9942', 'ACEROS DEL LITORAL S.R.L.', 80,
   '30-70938417-8', NULL, NULL, NULL, NULL, 1000.00, 0, 0, 1000.00, 0, 'P', 1, 'Pago a Cuenta', 20),
  (9412, 1, 1, NULL, 26, '0007', '00012345', '2026-11-20', '2026-12-20', 942, '9942', 'ACEROS DEL LITORAL S.R.L.', 80,
   '30-70938417-8', NULL, NULL, NULL, NULL, 826.45, 173.55, 826.45, 1000.00, 1000.00, 'P', 1, NULL, 2),
  (9413, 1, 1, NULL, 26, '0007', '00012390', '2026-11-25', '2026-12-25', 942, '9942', 'ACEROS DEL LITORAL S.R.L.', 80,
   '30-70938417-8', NULL, NULL, NULL, NULL, 1239.67, 260.33, 1239.67, 1500.00, 1500.00, 'P', 1, NULL, 2);

INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Estado) VALUES
  (1, 1, 3, 9411, 5, '0003', '00000301', '2026-11-02', 942, '9942', 'ACEROS DEL LITORAL S.R.L.', 'P', 1,
   'Pago a Cuenta', 1000.00, 20);

-- Numerators of the commission vouchers at the general point of sale.
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 111, 'Descuento de Comision', 'DCO', 1, 'Comisiones', 15, 1, NULL),
  (2, 112, 'Devolucion de Comision', 'DVC', 1, 'Comisiones', 27, 1, NULL),
  (2, 113, 'Liquidacion de Comisiones', 'LC', 1, 'Comisiones', 318, 1, NULL);
