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
