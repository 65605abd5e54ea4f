-- Cards and cheques of the treasury windows: a card brand for the coupons
-- of collections (the coupons of payments go through the company's card,
-- Tarjetas del Interior, class 'J'), a short chequebook of three numbers of
-- the account at Banco Regional del Centro, and a customer's cheque that came
-- back rejected.
INSERT INTO Tarjetas (ID_Tarjeta, CodigoTarjeta, NombreTarjeta, Id_Clase, Id_BcoAcred, Activo) VALUES
  (1, 'VISA', 'VISA', 1, 22, 1);

INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_Sucursal, Id_PtoVta, NroChequera, FechaCreacion, FechaVencimiento,
  Id_BancoPropio, CodigoBanco, Divisa, CantidadChq, NroChqDesde, NroChqHasta, Estado, EsECheque, Id_Usuario) VALUES
  (12, 1, 1, 2, '0459', '2026-12-01', '2027-12-01', 22, '930', 'P', 3, 30470001, 30470003, 33, 0, 1);

-- Received with receipt 0002-00000425 and returned by the bank unpaid.
INSERT INTO Cheques (Id_Cheque, Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, Id_Chequera, NroCheque,
  ImporteTexto, Id_EntidadBancaria, CodigoBanco, Banco, EnCartera, FechaRecibido, FechaDeposito, Id_RecibidoDe,
  CodigoRecibidoDe, RecibidoDe, Importe, ConceptoIngreso, CompIngresoTipo, CompIngresoSuc, CompIngresoNro,
  CodigoPostal, FirmanteCUIT1, FirmanteNombre1, CodigoPtoVtaBco, CodigoClearing, NoALaOrden, EsElectronico, Divisa,
  Cotizacion, Clase, FechaRechazo, ResponsableIngreso, EsPropio, Estado) VALUES
  (5, 1, 1, 2, '0002', '116', NULL, '20817455', '64500.00', 5, '072', 'BANCO SANTANDER ARGENTINA S.A.', 0,
   '2026-10-28', '2026-11-10', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS L', 64500,
   'Cobranza Recibo 0002-00000425', 42, '0002', '425',
   '5111', '33698745121', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS L', '0431', '0285', 0, 0, 'P',
   1, 2, '2026-11-13', 'admin', 0, 44);
