-- Financed sales: the parameter sets that fix how an overdue financing
-- voucher accrues interest, their attachment to the vouchers they govern,
-- one row per interest step of an interest voucher, and the company's own
-- financing defaults.
CREATE TABLE FinanciacionParam (
  Id_FinanciacionParam BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  Fecha DATE NULL,
  Cancela TINYINT(1) NOT NULL DEFAULT 0,
  FechaCancela DATE NULL,
  Metodo VARCHAR(13) NULL,
  Aplicacion VARCHAR(7) NULL,
  PorcInteres DOUBLE NULL,
  Divisa CHAR(1) NULL,
  CotizacionDivisa DOUBLE NULL,
  CalculaPorVenc TINYINT(1) NOT NULL DEFAULT 0,
  DiaVencimiento SMALLINT UNSIGNED NULL,
  CalculaLunes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaMartes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaMiercoles TINYINT(1) NOT NULL DEFAULT 1,
  CalculaJueves TINYINT(1) NOT NULL DEFAULT 1,
  CalculaViernes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaSabado TINYINT(1) NOT NULL DEFAULT 1,
  CalculaDomingo TINYINT(1) NOT NULL DEFAULT 1,
  Importe DOUBLE NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  Id_CompFinanciacion BIGINT NULL,
  Observacion TEXT NULL,
  PRIMARY KEY (Id_FinanciacionParam),
  KEY ix_finparam_empresa (Id_Empresa)
) ENGINE=InnoDB;

-- The parameter set that governs a voucher: the newest row of the voucher
-- wins.
CREATE TABLE FinanciacionParamComprobantes (
  Id_FPComp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_FinanciacionParam BIGINT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_FPComp),
  KEY ix_fpcomp_comp (Id_Comp)
) ENGINE=InnoDB;

-- One row per interest step: the financed voucher it accrued on, the
-- interest voucher that carries it, the step's date, capital, percentage and
-- interest.
CREATE TABLE ComprobantesIntereses (
  Id_ComprobantesIntereses BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal TINYINT UNSIGNED NULL,
  Id_PtoVta INT NULL,
  Id_CompOwner BIGINT NULL,
  TipoCompOwner SMALLINT UNSIGNED NULL,
  Id_FinanciacionParam BIGINT NULL,
  Id_CompInteres BIGINT NULL,
  Id_Empresa BIGINT NULL,
  Fecha DATE NULL,
  Concepto VARCHAR(80) NULL,
  ImpBase DOUBLE NULL,
  Porc DOUBLE NULL,
  Total DOUBLE NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ComprobantesIntereses),
  KEY ix_compint_owner (Id_CompOwner),
  KEY ix_compint_interes (Id_CompInteres)
) ENGINE=InnoDB;

-- The company's financing defaults, one row per company, kept by the
-- financing-data window.
CREATE TABLE DatosFinanciacion (
  Id_DatoFinanciacion SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Metodo VARCHAR(13) NULL,
  Aplicacion VARCHAR(7) NULL,
  PorcInteresGral DOUBLE NULL,
  DivisaGral CHAR(1) NULL,
  CalculaPorVenc TINYINT(1) NOT NULL DEFAULT 0,
  DiaVencimiento SMALLINT UNSIGNED NULL,
  Dia2doVencimiento SMALLINT UNSIGNED NULL,
  Dia3erVencimiento SMALLINT UNSIGNED NULL,
  CalculaLunes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaMartes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaMiercoles TINYINT(1) NOT NULL DEFAULT 1,
  CalculaJueves TINYINT(1) NOT NULL DEFAULT 1,
  CalculaViernes TINYINT(1) NOT NULL DEFAULT 1,
  CalculaSabado TINYINT(1) NOT NULL DEFAULT 1,
  CalculaDomingo TINYINT(1) NOT NULL DEFAULT 1,
  CalculaAutoInicSistema TINYINT(1) NOT NULL DEFAULT 0,
  CompsINAplicaInteres VARCHAR(255) NULL,
  FechaUltCalcIntereses DATE NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DatoFinanciacion),
  KEY ix_datosfin_entidad (Id_Entidad)
) ENGINE=InnoDB;

-- The vouchers as the interest run reads them: type, company, state, due
-- date and balance of every voucher of the company.
CREATE OR REPLACE VIEW Facturas AS
SELECT C.Id_Comprobante, C.Id_Entidad, C.Id_Sucursal, C.Id_PtoVta, C.TipoComprobante, C.NroPtoVta, C.NroComprobante,
       C.Fecha, C.Vence, C.Id_Empresa, C.CodigoEmpresa, C.NombreEmpresa, C.Total, C.Saldo, C.Divisa,
       C.CotizacionDivisa, C.Concepto, C.Estado
FROM Comprobantes AS C;
