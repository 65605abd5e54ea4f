-- VAT totals of a voucher, one row per rate.
CREATE TABLE ComprobantesTasasIva (
  Id_CompTasasIVA BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comprobante BIGINT NOT NULL,
  Id_TasaIVA TINYINT UNSIGNED NULL,
  PorcIVA DOUBLE NULL,
  BaseImp DOUBLE NULL,
  ImpNoGrabado DOUBLE NULL,
  ImporteIVA DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompTasasIVA),
  KEY ix_comptasas_comp (Id_Comprobante, Id_TasaIVA)
) ENGINE=InnoDB;
