-- What the journeys from the main window find beside the demo month, for the
-- administrator (user 1, profile 1): the grants of the inspector's "Editar"
-- and "Generar Asiento Contable", and the dispatch tracking of invoice A
-- 0003-00001531 of CONSTRUCTORA MEDITERRANEA S.R.L. (voucher 1), which the
-- customer picked up at the counter and which waits in its first stage.
INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, Estado) VALUES
  (1, 'admin', 'Kd', 102, 'ActCompABMLIva', 1, 20),
  (1, 'admin', 'Kd', 104, 'ActUsaContabilidad', 1, 20);

INSERT INTO ExpedicionComprobantes (Id_ExpComp, Id_Entidad, Id_Sucursal, Id_Comprobante, Id_Empresa, FechaHoraAlta,
  Id_EmpTransporte, Expreso, Id_Usuario, Estado) VALUES
  (2, 1, 1, 1, 1, '2026-11-03 11:40:00', 0, 'Retira cliente', 1, 5);

INSERT INTO ExpedicionComprobantesEstadosExp (Id_ExpCompEstados, Id_ExpComp, Id_EstadoExp, FechaHoraAlta, Id_Usuario,
  Estado) VALUES
  (2, 2, 1, '2026-11-03 11:40:00', 1, 5);

-- The perceptions the company charges on its sales go to the taxes to
-- deposit: gross income of Córdoba (tax 2, province 4) and VAT (tax 3).
INSERT INTO ContabImputacion (Id_ImputacionContab, Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab,
  Id_Objeto, Id_Provincia, Codigo, Descripcion, Id_CuentaContab1, Id_CuentaContab2) VALUES
  (12, 1, 1, 2, 2, 4, 'PERIIBBCBA', 'PERCEPCION INGRESOS BRUTOS CORDOBA', 12, 19),
  (13, 1, 1, 2, 3, 0, 'PERIVA', 'PERCEPCION DE IVA', 12, 19);

-- A cheque CONSTRUCTORA MEDITERRANEA S.R.L. handed in today on account, still
-- in the portfolio, to be deposited in a month.
INSERT INTO Cheques (Id_Cheque, Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, Id_Chequera, NroCheque,
  ImporteTexto, Id_EntidadBancaria, CodigoBanco, Banco, EnCartera, FechaRecibido, FechaDeposito, Id_RecibidoDe,
  CodigoRecibidoDe, RecibidoDe, Importe, ConceptoIngreso, CompIngresoTipo, CompIngresoSuc, CompIngresoNro,
  CodigoPostal, FirmanteCUIT1, FirmanteNombre1, CodigoPtoVtaBco, CodigoClearing, NoALaOrden, EsElectronico, Divisa,
  Cotizacion, Clase, ResponsableIngreso, EsPropio, Estado) VALUES
  (9801, 1, 1, 2, '0002', '131', NULL, '31204578', '250000.00', 1, '011', 'BANCO DE LA NACION ARGENTINA', 1,
   CURDATE(), DATE_ADD(CURDATE(), INTERVAL 30 DAY), 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 250000,
   'Cobranza a cuenta', 42, '0002', '433', '5000', '30708456124', 'CONSTRUCTORA MEDITERRANEA S.R.L.', '0570', '0285',
   0, 0, 'P', 1, 2, 'admin', 0, 20);

-- Where the customer's vouchers are mailed, and the branch's account sends
-- invoices with their PDF.
UPDATE Empresas SET EMail = 'administracion@constructoramediterranea.com.ar' WHERE Id_Empresa = 1;
INSERT INTO CuentasMailComprobantes (Id_CuentaMail, EnviaFacturas, AdjuntaPDFFacturas, MensajeFacturas) VALUES
  (1, 1, 1, 'Señores @NOMBRECLIENTE: les enviamos su @COMPROBANTE de @TOTALCOMPROBANTE.');

-- The calculated copies of the lines of invoice A 0003-00001531, which its
-- form prints: 20 drills at 18500, 10 grinders at 45000 and 30 discs at 1000,
-- net 850000.00 with 21 % VAT of 178500.00.
INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, Tipo, Fecha, NroRenglon,
  Id_Articulo, CodigoArticulo, Descripcion, Cantidad, ImportePantallaunitario, ImportePantallaunitarioSD,
  ImportePantalla, ImportePantallaSD, PorcGravadoIVA, Id_TasaIVA, PorcAlicuotaIVA, ImporteNetoGravadoBase,
  ImporteIVABase, ImporteNetoTotalBase, TotalxCantCDescFRM, TotalxCantSDescFRM, TotalxCantNetoGravadoCDescFRM,
  DivisaArticulo, CotizacionDivisa, Estado) VALUES
  (9811, 1, 1, 1, 3, 12, '2026-11-03', 1, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 20, 18500.00, 18500.00,
   370000.00, 370000.00, 100, 5, 21.00, 18500.00, 3885.00, 18500.00, 370000.00, 370000.00, 370000.00, 'P', 1, 20),
  (9812, 1, 1, 1, 3, 12, '2026-11-03', 2, 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 10, 45000.00, 45000.00,
   450000.00, 450000.00, 100, 5, 21.00, 45000.00, 9450.00, 45000.00, 450000.00, 450000.00, 450000.00, 'P', 1, 20),
  (9813, 1, 1, 1, 3, 12, '2026-11-03', 3, 3, 'DIS-115', 'Disco de corte 115 mm x 25', 30, 1000.00, 1000.00,
   30000.00, 30000.00, 100, 5, 21.00, 1000.00, 210.00, 1000.00, 30000.00, 30000.00, 30000.00, 'P', 1, 20);

-- A pending order of CONSTRUCTORA MEDITERRANEA S.R.L. taken at the counter on
-- 26 November: 5 drills at 18500 and 2 grinders at 45000, net 182500.00,
-- VAT 21 % 38325.00, total 220825.00; nothing delivered yet.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, Id_CondicionPago, TipoDocumento, NroCUIT,
  DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, Id_Vendedor, CodigoVendedor,
  SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, Hora,
  AfectoStock, Id_Usuario, Estado)
SELECT 9821, 1, 1, 2, 6, '0002', '00000512', '2026-11-26', '2026-12-11', E.Id_Empresa, E.Codigo, E.Nombre, E.CodCondIVA,
  2, 80, E.CUIT, E.Direccion, E.Localidad, E.CodigoProvincia, E.Provincia, 200, 18, '900', 182500.00, 38325.00,
  220825.00, 220825.00, 0, 0, 'P', 1.00, 182500.00, 0, '16:05:00', 0, 1, 8
FROM Empresas AS E WHERE E.Id_Empresa = 1;

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa,
  CotDivisa, Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa,
  CotizacionDivisa, Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante = 9821;

INSERT INTO ComprobantesDetalles (Id_Venta, Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante,
  NroDeRenglon, Id_Empresa, Id_Vendedor, Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio,
  NetoGravado, PrecioBruto, Id_TasaIVA, PorcIVA, ImporteIVA, Divisa, DivisaArticulo, CotizacionDivisa, AfectoStock,
  Id_Deposito, Estado) VALUES
  (9821, 1, 1, 2, 9821, '2026-11-26', 6, 1, 1, 18, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 5, 18500.00,
   92500.00, 92500.00, 5, 21.00, 19425.00, 'P', 'P', 1.0000, 0, 1, 8),
  (9822, 1, 1, 2, 9821, '2026-11-26', 6, 2, 1, 18, 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 2, 45000.00,
   90000.00, 90000.00, 5, 21.00, 18900.00, 'P', 'P', 1.0000, 0, 1, 8);

INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, Id_CompDetalle, Id_CompDetalleCalcOri, Id_CompDetalleOri,
  Id_Entidad, Id_Sucursal, Id_PtoVta, Tipo, Fecha, NroRenglon, Id_Articulo, CodigoArticulo, Descripcion, TipoArticulo,
  Cantidad, Pendiente, Entregado, ImportePantallaunitario, ImportePantallaunitarioSD, ImportePantalla,
  ImportePantallaSD, CostoPantallaunitario, CostoPantallaTotal, GananciaPantallaunitario, GananciaPantallaTotal,
  PorcGravadoIVA, Id_TasaIVA, PorcAlicuotaIVA,
  ImporteNetoGravadoBase, ImporteIVABase, ImporteNetoTotalBase, TotalxCantCDescFRM, TotalxCantSDescFRM,
  TotalxCantNetoGravadoCDescFRM, DivisaArticulo, CotizacionDivisa, Estado) VALUES
  (9821, 9821, 9821, NULL, 9821, 1, 1, 2, 6, '2026-11-26', 1, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 1, 5, 5,
   0, 18500.00, 18500.00, 92500.00, 92500.00, 11800.00, 59000.00, 6700.00, 33500.00, 100, 5, 21.00, 18500.00, 3885.00, 18500.00,
   92500.00, 92500.00, 92500.00, 'P', 1, 8),
  (9822, 9821, 9822, NULL, 9822, 1, 1, 2, 6, '2026-11-26', 2, 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 1, 2, 2,
   0, 45000.00, 45000.00, 90000.00, 90000.00, 29500.00, 59000.00, 15500.00, 31000.00, 100, 5, 21.00, 45000.00, 9450.00, 45000.00,
   90000.00, 90000.00, 90000.00, 'P', 1, 8);

-- The order's calculated copy, as the editor keeps it: the seller's 3 %
-- on the net, cost 118000.00 and margin 64500.00.
INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, Id_Empresa,
  CodEmpresa, EmpresaNombre, CUIT, TipoDocEmpresa, CodCondIVA, DIRECCION, LOCALIDAD, PROVINCIA, CodPROV, Id_Pais,
  Id_Vendedor, CodigoVendedor, PrecioSeleccionado, DivisaComprobante, CotizacionDivisaComprobante, Expreso,
  FECHA_y_Hora, VENCE, PorcComisionVendedor, ImporteIVA, ImporteIVAFinal, PorcIVA1, NetoGravado, NetoNoGravado,
  NetoTotal, NetoGravadoFinal, NetoNoGravadoFinal, NetoTotalFinal, NetoComputableFinal, ImporteComisionVendedor,
  TotalFinal, IVAPantalla, SubTotalPantalla, TotalPantalla, TotalCosto, TotalGanancia, CantArticulos,
  Id_CondicionPago, EsConcepto, EsFE, EsFEx, EsFiscal, AfectoStock, Autorizado, Estado)
SELECT F.Id_Entidad, F.Id_Sucursal, F.Id_PtoVta, F.Id_Comprobante, F.Fecha, F.TipoComprobante, F.NroPtoVta,
  F.NroComprobante, F.Id_Empresa, F.CodigoEmpresa, LEFT(F.NombreEmpresa, 40), F.NroCUIT, F.TipoDocumento,
  F.CodCondIva, LEFT(F.DireccionEmpresa, 40), LEFT(F.LocalidadEmpresa, 20), F.ProvinciaEmpresa, F.CodigoProvincia,
  F.Id_PaisEmpresa, F.Id_Vendedor, F.CodigoVendedor, 2, F.Divisa, F.CotizacionDivisa, 'Transporte Sierras C',
  TIMESTAMP(F.Fecha, F.Hora), F.Vence, 3, 38325.00, 38325.00, 21, 182500.00, 0, 182500.00, 182500.00, 0, 182500.00,
  182500.00, 5475.00, 220825.00, 38325.00, 182500.00, 220825.00, 118000.00, 64500.00, 7, F.Id_CondicionPago, 0, 0, 0,
  0, 0, 0, 8
FROM Comprobantes AS F WHERE F.Id_Comprobante = 9821;

-- The receipt of today's cheque: 250000.00 on account, paid with it.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, SubTotal, IVA, Total, Saldo,
  Divisa, CotizacionDivisa, Concepto, Hora, Id_Usuario, Estado) VALUES
  (9831, 1, 1, 2, 4, '0002', '00000433', CURDATE(), 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 80, '30-70845612-4',
   250000.00, 0, 250000.00, 0, 'P', 1.00, 'Cobranza a cuenta', '10:15:00', 1, 20);

INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, ImporteDivAplicado, Divisa,
  Cotizacion, Id_ComprobanteModoPago, TipoCompModoPago, Id_EmpresaModoPago, Estado) VALUES
  (9831, 4, CURDATE(), 5, 250000.00, 250000.00, 'P', 1.00, 9801, NULL, 1, 20);
