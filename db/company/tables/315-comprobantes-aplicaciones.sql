-- Applications between vouchers: a receipt paying invoices, a credit note
-- cancelling part of an invoice, an invoice made from a delivery note ...
-- with the applied voucher's balance before and after.
CREATE TABLE ComprobantesAfectadosSaldos (
  Id_CompAfectadoSaldo BIGINT NOT NULL AUTO_INCREMENT,
  Fecha DATE NULL,
  Tipo SMALLINT UNSIGNED NULL,
  TipoSub SMALLINT UNSIGNED NULL,
  TipoAfectado SMALLINT UNSIGNED NULL,
  Id_Comprobante BIGINT NULL,
  Id_SubComprobante BIGINT NULL,
  Id_ComprobanteAfectado BIGINT NULL,
  SaldoAnt DOUBLE NULL,
  ImporteAplicado DOUBLE NULL,
  SaldoPos DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompAfectadoSaldo),
  KEY ix_compafec_comp (Id_Comprobante),
  KEY ix_compafec_afectado (Id_ComprobanteAfectado)
) ENGINE=InnoDB;

-- Breakdown of a collection or payment: which means paid how much, with the
-- part voucher (cheque, withholding certificate, credit note ...) of each. A
-- line paid in cash, by card or from the account balance has no part voucher:
-- its part-voucher columns and its state are NULL.
CREATE TABLE ComprobantesFormaPagoDetalle (
  Id_CompFormaPagoDetalle BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comprobante BIGINT NULL,
  Tipo SMALLINT UNSIGNED NULL,
  Fecha DATE NULL,
  TipoMovCaja TINYINT UNSIGNED NULL,
  Importe DOUBLE NULL,
  ImporteDivAplicado DOUBLE NULL,
  Divisa CHAR(1) NULL,
  Cotizacion DOUBLE NULL,
  Id_ComprobanteModoPago BIGINT NULL,
  TipoCompModoPago SMALLINT UNSIGNED NULL,
  Id_EmpresaModoPago BIGINT NULL,
  Estado TINYINT UNSIGNED NULL DEFAULT 20,
  PRIMARY KEY (Id_CompFormaPagoDetalle),
  KEY ix_compfpd_comp (Id_Comprobante),
  KEY ix_compfpd_modopago (Id_ComprobanteModoPago)
) ENGINE=InnoDB;
