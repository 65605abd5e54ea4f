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
-- in the order of Orden; the functions of 890-expedicion.sql walk it.
CREATE TABLE ExpedicionEstados (
  Id_EstadoExp TINYINT UNSIGNED NOT NULL,
  Nombre VARCHAR(40) NOT NULL,
  Orden TINYINT UNSIGNED NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EstadoExp),
  KEY ix_expestados_orden (Orden)
) ENGINE=InnoDB;

INSERT INTO ExpedicionEstados (Id_EstadoExp, Nombre, Orden) VALUES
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

-- The stage history of a dispatch record, one row per stage reached; the
-- dispatch-state windows complete the row (end, people, checks, packages).
CREATE TABLE ExpedicionComprobantesEstadosExp (
  Id_ExpCompEstados BIGINT NOT NULL AUTO_INCREMENT,
  Id_ExpComp BIGINT NOT NULL,
  Id_EstadoExp TINYINT UNSIGNED NOT NULL,
  FechaHoraAlta DATETIME NULL,
  FechaHoraFin DATETIME NULL,
  Id_Empleado BIGINT NULL,
  Id_Responsable BIGINT NULL,
  Chequeado1 TINYINT(1) NOT NULL DEFAULT 0,
  Chequeado2 TINYINT(1) NOT NULL DEFAULT 0,
  Chequeado3 TINYINT(1) NOT NULL DEFAULT 0,
  Bultos SMALLINT NULL,
  RetiradoPor VARCHAR(60) NULL,
  Comentario VARCHAR(255) NULL,
  Id_Usuario INT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 5,
  PRIMARY KEY (Id_ExpCompEstados),
  KEY ix_expcompest_exp (Id_ExpComp)
) ENGINE=InnoDB;
