-- One row per voucher e-mail handed to the mail transport: the account, the
-- voucher and its entity, the addresses used, the user, and whether the
-- server took it. Empty values are NULL.
CREATE TABLE CuentasMailLogs (
  Id_CuentaMailLog BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_CuentaMail INT NULL,
  TipoCuenta TINYINT UNSIGNED NULL,
  FechaHora DATETIME NOT NULL,
  EnviadoOK TINYINT(1) NOT NULL DEFAULT 0,
  Id_Empresa INT NULL,
  Id_Comprobante INT NULL,
  EMailEmisor VARCHAR(100) NULL,
  EMail1 VARCHAR(100) NULL,
  EMailCC VARCHAR(100) NULL,
  EMailCO VARCHAR(100) NULL,
  Id_Usuario INT NULL,
  PRIMARY KEY (Id_CuentaMailLog),
  KEY IX_CuentasMailLogs_Comprobante (Id_Comprobante),
  KEY IX_CuentasMailLogs_Cuenta (Id_CuentaMail, FechaHora)
) ENGINE=InnoDB;
