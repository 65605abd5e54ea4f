-- The fiscal printer of a point of sale: its model (the driver's number in
-- IdImpFiscal), serial port and limits. One row per point of sale that
-- prints on a fiscal printer.
CREATE TABLE PuntosDeVentasDatosFiscales (
  Id_PtoVtaFiscal INT NOT NULL AUTO_INCREMENT,
  Id_PtoVta SMALLINT UNSIGNED NOT NULL,
  Marca VARCHAR(50) NULL,
  Modelo SMALLINT NULL,
  Puerto SMALLINT NULL,
  Baudios SMALLINT NULL,
  UsaCierreX TINYINT(1) NOT NULL DEFAULT 0,
  UsaCierreZ TINYINT(1) NOT NULL DEFAULT 0,
  ImporteMaxComp DOUBLE NULL,
  MuestraEstadoAlArraque TINYINT(1) NOT NULL DEFAULT 0,
  AbreCajon1alFacturar TINYINT(1) NOT NULL DEFAULT 0,
  AbreCajon2alFacturar TINYINT(1) NOT NULL DEFAULT 0,
  DifCalculoFiscal DOUBLE NULL,
  ControlaEstadosPri TINYINT(1) NOT NULL DEFAULT 0,
  ControlaEstadosSec TINYINT(1) NOT NULL DEFAULT 0,
  TiempoDeEspera SMALLINT NULL,
  LargoDescripcionMax SMALLINT NULL,
  UsaRemito TINYINT(1) NOT NULL DEFAULT 0,
  IdImpFiscal VARCHAR(100) NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  ImporteMaxVentaAnonima DOUBLE NULL,
  UsaHojasSueltas TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id_PtoVtaFiscal),
  KEY ix_ptovtafiscal_ptovta (Id_PtoVta)
) ENGINE=InnoDB;

-- The stages a tracked voucher passes through on its way to the customer,
-- in the order of Secuencia; the functions of 890-expedicion.sql walk it.
-- Each stage says which tasks it needs before it can be confirmed and
-- whether confirming it e-mails the customer (through Id_CuentaMailEnvio).
CREATE TABLE ExpedicionEstados (
  Id_EstadoExp TINYINT UNSIGNED NOT NULL,
  EstadoExp VARCHAR(60) NOT NULL,
  Secuencia TINYINT UNSIGNED NOT NULL,
  UsaImagenes TINYINT(1) NOT NULL DEFAULT 0,
  UsaScanDocumento TINYINT(1) NOT NULL DEFAULT 0,
  UsaBultos TINYINT(1) NOT NULL DEFAULT 0,
  UsaEtiqueta TINYINT(1) NOT NULL DEFAULT 0,
  UsaZunchos TINYINT(1) NOT NULL DEFAULT 0,
  UsaGuiaTransporte TINYINT(1) NOT NULL DEFAULT 0,
  ChkEmpleado TINYINT(1) NOT NULL DEFAULT 0,
  ChkResponsable TINYINT(1) NOT NULL DEFAULT 0,
  ChkPeso TINYINT(1) NOT NULL DEFAULT 0,
  ChkFilm TINYINT(1) NOT NULL DEFAULT 0,
  ChkReparto TINYINT(1) NOT NULL DEFAULT 0,
  PermiteRetirarPorCliente TINYINT(1) NOT NULL DEFAULT 0,
  PermiteVolverAlEstadoAnterior TINYINT(1) NOT NULL DEFAULT 0,
  EnviarMailAlConfirmar TINYINT(1) NOT NULL DEFAULT 0,
  Id_CuentaMailEnvio SMALLINT NOT NULL DEFAULT 0,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EstadoExp),
  KEY ix_expestados_secuencia (Secuencia)
) ENGINE=InnoDB;

INSERT INTO ExpedicionEstados (Id_EstadoExp, EstadoExp, Secuencia) VALUES
  (1, 'Preparación', 10),
  (2, 'Embalaje', 20),
  (3, 'Entregado al Transporte', 30),
  (4, 'Retirado por el Cliente', 40);

-- One dispatch record per tracked sales invoice or delivery note.
CREATE TABLE ExpedicionComprobantes (
  Id_ExpComp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal SMALLINT UNSIGNED NULL,
  Id_Comprobante BIGINT NULL,
  Id_Empresa BIGINT NULL,
  FechaHoraAlta DATETIME NULL,
  Id_EmpTransporte BIGINT NULL,
  Expreso VARCHAR(80) NULL,
  Id_Usuario INT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 5,
  PRIMARY KEY (Id_ExpComp),
  KEY ix_expcomp_comp (Id_Comprobante)
) ENGINE=InnoDB;

-- The stage history of a dispatch record, one row per stage reached (5 open,
-- 9 confirmed); the dispatch-state windows record the tasks done, the
-- people, the packages and who picked the goods up.
CREATE TABLE ExpedicionComprobantesEstadosExp (
  Id_ExpCompEstados BIGINT NOT NULL AUTO_INCREMENT,
  Id_ExpComp BIGINT NOT NULL,
  Id_EstadoExp TINYINT UNSIGNED NOT NULL,
  FechaHoraAlta DATETIME NULL,
  FechaHoraFin DATETIME NULL,
  Id_EmpEmpleado BIGINT NOT NULL DEFAULT 0,
  Id_EmpResponsable BIGINT NOT NULL DEFAULT 0,
  ChkImagenes TINYINT(1) NOT NULL DEFAULT 0,
  ChkScanDocumentoExpreso TINYINT(1) NOT NULL DEFAULT 0,
  ChkBultos TINYINT(1) NOT NULL DEFAULT 0,
  ChkEtiqueta TINYINT(1) NOT NULL DEFAULT 0,
  ChkZunchos TINYINT(1) NOT NULL DEFAULT 0,
  ChkGuiaTransporte TINYINT(1) NOT NULL DEFAULT 0,
  ChkEmpleado TINYINT(1) NOT NULL DEFAULT 0,
  ChkResponsable TINYINT(1) NOT NULL DEFAULT 0,
  ChkPeso TINYINT(1) NOT NULL DEFAULT 0,
  ChkFilm TINYINT(1) NOT NULL DEFAULT 0,
  ChkReparto TINYINT(1) NOT NULL DEFAULT 0,
  Id_Reparto BIGINT NOT NULL DEFAULT 0,
  Bultos INT NOT NULL DEFAULT 0,
  Id_EmpRetira BIGINT NOT NULL DEFAULT 0,
  Comentario TEXT NULL,
  Id_Usuario INT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 5,
  PRIMARY KEY (Id_ExpCompEstados),
  KEY ix_expcompest_exp (Id_ExpComp)
) ENGINE=InnoDB;

-- The photos and documents of a stage row: the file lives in the server's
-- file store under FileNameServer (never reused), FileName is what the user
-- sees. Deleting marks the row (22); the file stays.
CREATE TABLE ExpedicionComprobantesEstadosExp_Imagenes (
  Id_ExpCompEstImg BIGINT NOT NULL AUTO_INCREMENT,
  Id_ExpCompEstados BIGINT NOT NULL,
  EsDocumento TINYINT(1) NOT NULL DEFAULT 0,
  FileName VARCHAR(80) NULL,
  FileNameServer VARCHAR(180) NOT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Id_Usuario INT NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ExpCompEstImg),
  UNIQUE KEY ux_expcompestimg_server (FileNameServer),
  KEY ix_expcompestimg_estado (Id_ExpCompEstados)
) ENGINE=InnoDB;
