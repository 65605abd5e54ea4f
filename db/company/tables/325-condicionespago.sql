-- Payment conditions: how a voucher is paid and after how many days it falls
-- due.
CREATE TABLE CondicionesPago (
  Id_CondicionPago SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  TipoCondicionPago SMALLINT NULL,
  Descripcion VARCHAR(100) NULL,
  PorcRecargo DOUBLE NULL,
  PorcDescuento DOUBLE NULL,
  DiasFVtoComprobante SMALLINT NULL,
  Usuario VARCHAR(20) NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CondicionPago)
) ENGINE=InnoDB;
