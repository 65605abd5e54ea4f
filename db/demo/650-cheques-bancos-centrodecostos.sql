-- Cheques of the demo month: the numerator of internal numbers (voucher
-- type 96) on the counter, the issuing banks, a chequebook of the account at
-- Banco Regional del Centro, two customer cheques in portfolio, one handed on
-- to a supplier and one own cheque; and the cost centres of the purchases.
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 96, 'Cheque', 'CHQ', 1, 'Bancos', 121, 1, NULL);

INSERT INTO EntidadesBancarias (Id_EntidadBancaria, CodigoEntidad, NombreEntidad, Activo) VALUES
  (1, '011', 'BANCO DE LA NACION ARGENTINA', 1),
  (2, '007', 'BANCO DE GALICIA Y BUENOS AIRES S.A.', 1),
  (3, '014', 'BANCO DE LA PROVINCIA DE BUENOS AIRES', 1),
  (4, '020', 'BANCO DE LA PROVINCIA DE CORDOBA S.A.', 1),
  (5, '072', 'BANCO SANTANDER ARGENTINA S.A.', 1),
  (6, '017', 'BANCO BBVA ARGENTINA S.A.', 0);

INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_Sucursal, Id_PtoVta, NroChequera, FechaCreacion, FechaVencimiento,
  Id_BancoPropio, CodigoBanco, Divisa, CantidadChq, NroChqDesde, NroChqHasta, Estado, EsECheque, Id_Usuario) VALUES
  (1, 1, 1, 2, '0457', '2026-10-05', '2027-10-05', 22, '930', 'P', 25, 30450101, 30450125, 33, 0, 1);

INSERT INTO Cheques (Id_Cheque, Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, Id_Chequera, NroCheque,
  Id_EntregadoA, CodigoEntregadoA, EntregadoA, ImporteTexto, Id_EntidadBancaria, Id_BancoPropio, CodigoBanco, Banco,
  EnCartera, FechaRecibido, FechaDeposito, FechaEgreso, Id_RecibidoDe, CodigoRecibidoDe, RecibidoDe, Importe,
  ConceptoIngreso, ConceptoEgreso, CompIngresoTipo, CompIngresoSuc, CompIngresoNro, CompEgresoTipo, CompEgresoSuc,
  CompEgresoNro, CodigoPostal, FirmanteCUIT1, FirmanteNombre1, CodigoPtoVtaBco, CodigoClearing, NoALaOrden,
  EsElectronico, Divisa, Cotizacion, Clase, ResponsableIngreso, ResponsableEgreso, EsPropio, Estado) VALUES
  (1, 1, 1, 2, '0002', '117', NULL, '47120333', NULL, NULL, NULL, '185000.00', 4, NULL, '020', 'BANCO DE LA PROVINCIA DE CORDOBA S.A.',
   1, '2026-11-05', '2026-12-20', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 185000,
   'Cobranza Recibo 0002-00000431', NULL, 42, '0002', '431', NULL, NULL,
   NULL, '5800', '30711234566', 'CORRALON EL PROGRESO S.A.', '0312', '0285', 0,
   0, 'P', 1, 2, 'admin', NULL, 0, 20),
  (2, 1, 1, 2, '0002', '118', NULL, '00981276', NULL, NULL, NULL, '96250.50', 2, NULL, '007', 'BANCO DE GALICIA Y BUENOS AIRES S.A.',
   1, '2026-11-12', '2027-01-10', NULL, 2, '2', 'CORRALON EL PROGRESO S.A.', 96250.5,
   'Cobranza Recibo 0002-00000432', NULL, 42, '0002', '432', NULL, NULL,
   NULL, '5800', '30711234566', 'CORRALON EL PROGRESO S.A.', '0105', '0285', 0,
   1, 'P', 1, 3, 'admin', NULL, 0, 20),
  (3, 1, 1, 2, '0002', '119', NULL, '12004588', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', '240000.00', 1, NULL, '011', 'BANCO DE LA NACION ARGENTINA',
   0, '2026-11-03', '2026-12-30', '2026-11-20', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 240000,
   'Cobranza Recibo 0002-00000430', 'Pago Orden de Pago 0002-00000088', 42, '0002', '430', 5, '0002',
   '88', '5000', '30708456124', 'CONSTRUCTORA MEDITERRANEA S.R.L.', '0570', '0285', 0,
   0, 'P', 1, 2, 'admin', 'admin', 0, 20),
  (4, 1, 1, 2, '0002', '120', 1, '30450101', 13, '501', 'BULONERA CORDOBESA S.R.L.', '158730.00', NULL, 22, '930', 'BANCO REGIONAL DEL CENTRO S.A.',
   0, '2026-11-25', '2026-12-25', '2026-11-25', 22, '930', 'BANCO REGIONAL DEL CENTRO S.A.', 158730,
   NULL, 'Pago Orden de Pago 0002-00000089', NULL, NULL, NULL, 5, '0002',
   '89', '5000', NULL, NULL, NULL, NULL, 1,
   0, 'P', 1, 1, 'admin', 'admin', 1, 20);

INSERT INTO CajaCentroDeCostosConceptos (Id_CCCpto, Id_Entidad, Codigo, Descripcion, Divisa, ChequearLimite, Limite, Estado) VALUES
  (1, 1, 'ADM', 'ADMINISTRACION', 'P', 1, 350000, 20),
  (2, 1, 'LOG', 'LOGISTICA Y REPARTO', 'P', 0, 0, 20),
  (3, 1, 'MKT', 'PUBLICIDAD', 'P', 0, 0, 22);

INSERT INTO CajaCentroDeCostosSubConceptos (Id_SubCCCpto, Id_Entidad, Id_CCCpto, Codigo, Descripcion, Divisa, ChequearLimite, Limite, Estado) VALUES
  (1, 1, 1, 'ADM01', 'PAPELERIA E INSUMOS DE OFICINA', 'P', 0, 0, 20),
  (2, 1, 1, 'ADM02', 'SERVICIOS Y COMUNICACIONES', 'P', 1, 120000, 20),
  (3, 1, 2, 'LOG01', 'COMBUSTIBLE', 'P', 1, 200000, 20),
  (4, 1, 2, 'LOG02', 'FLETES CONTRATADOS', 'P', 0, 0, 22);

INSERT INTO CajaCentroDeCostosDet (Id_Entidad, Id_Sucursal, Id_CajaEnt, Id_Comprobante, Id_CCCpto, Id_SubCCCpto, Id_Empresa, Fecha, Hora, Importe, Estado) VALUES
  (1, 1, NULL, NULL, 2, 3, 21, '2026-11-10', '10:15:00', 48500.00, 20),
  (1, 1, NULL, NULL, 1, 2, 26, '2026-11-14', '16:40:00', 31275.90, 20);

-- Telecomunicaciones Serranas is charged to communications by default.
UPDATE Empresas SET Id_SubCCCpto = 2 WHERE Id_Empresa = 26;
