-- Kinds of mail account (rows of the database, read only by the program).
CREATE TABLE CuentasMailTipos (
  TipoCuenta TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(60) NULL,
  Asunto VARCHAR(100) NULL,
  Mensaje BLOB NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (TipoCuenta)
) ENGINE=InnoDB;

-- Voucher settings of a mail account: one row per account, made the first
-- time the account is shown in its window. Per voucher group: send, send
-- without asking, copy to the seller (the first seven groups), attach the
-- PDF and the group's message. The debit-note columns keep their old
-- spelling (EnviaNotasDeDedito...).
CREATE TABLE CuentasMailComprobantes (
  Id_CuentaMailComps INT NOT NULL AUTO_INCREMENT,
  Id_CuentaMail INT NOT NULL,
  EnviaFacturas TINYINT(1) NOT NULL DEFAULT 0,
  EnviaFacturasAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaFacturasAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFFacturas TINYINT(1) NOT NULL DEFAULT 1,
  MensajeFacturas TEXT NULL,
  EnviaNotasDeDebito TINYINT(1) NOT NULL DEFAULT 0,
  EnviaNotasDeDeditoAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaNotasDeDeditoAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFNotasDeDebito TINYINT(1) NOT NULL DEFAULT 1,
  MensajeNotasDeDebito TEXT NULL,
  EnviaNotasDeCredito TINYINT(1) NOT NULL DEFAULT 0,
  EnviaNotasDeCreditoAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaNotasDeCreditoAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFNotasDeCredito TINYINT(1) NOT NULL DEFAULT 1,
  MensajeNotasDeCredito TEXT NULL,
  EnviaRemitos TINYINT(1) NOT NULL DEFAULT 0,
  EnviaRemitosAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaRemitosAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFRemitos TINYINT(1) NOT NULL DEFAULT 1,
  MensajeRemitos TEXT NULL,
  EnviaPresupuestos TINYINT(1) NOT NULL DEFAULT 0,
  EnviaPresupuestosAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaPresupuestosAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFPresupuestos TINYINT(1) NOT NULL DEFAULT 1,
  MensajePresupuestos TEXT NULL,
  EnviaPedidos TINYINT(1) NOT NULL DEFAULT 0,
  EnviaPedidosAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaPedidosAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFPedidos TINYINT(1) NOT NULL DEFAULT 1,
  MensajePedidos TEXT NULL,
  EnviaRecibos TINYINT(1) NOT NULL DEFAULT 0,
  EnviaRecibosAuto TINYINT(1) NOT NULL DEFAULT 0,
  EnviaRecibosAVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFRecibos TINYINT(1) NOT NULL DEFAULT 1,
  MensajeRecibos TEXT NULL,
  EnviaOrdenDePago TINYINT(1) NOT NULL DEFAULT 0,
  EnviaOrdenDePagoAuto TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFOrdenDePago TINYINT(1) NOT NULL DEFAULT 1,
  MensajeOrdenDePago TEXT NULL,
  EnviaRetenciones TINYINT(1) NOT NULL DEFAULT 0,
  EnviaRetencionesAuto TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFRetenciones TINYINT(1) NOT NULL DEFAULT 1,
  MensajeRetenciones TEXT NULL,
  EnviaOrdenDeCompra TINYINT(1) NOT NULL DEFAULT 0,
  EnviaOrdenDeCompraAuto TINYINT(1) NOT NULL DEFAULT 0,
  AdjuntaPDFOrdenDeCompra TINYINT(1) NOT NULL DEFAULT 1,
  MensajeOrdenDeCompra TEXT NULL,
  PRIMARY KEY (Id_CuentaMailComps),
  UNIQUE KEY ux_cuentasmailcomps_cuenta (Id_CuentaMail)
) ENGINE=InnoDB;

-- Points of sale attached to an account's voucher settings.
CREATE TABLE CuentasMailCompPtosVtas (
  Id_CuentaMailCompsPtVta BIGINT NOT NULL AUTO_INCREMENT,
  Id_CuentaMailComps INT NOT NULL,
  Id_PtoVta BIGINT NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CuentaMailCompsPtVta),
  KEY ix_cuentasmailcompptosvtas_comps (Id_CuentaMailComps, Id_PtoVta)
) ENGINE=InnoDB;
