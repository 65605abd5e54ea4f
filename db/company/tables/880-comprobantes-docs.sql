-- Documents attached to a voucher: the uploaded file's name and where the
-- server keeps its bytes (a plain name under "_DBsFiles/"). A removed
-- document takes state 22; its server file stays.
CREATE TABLE ComprobantesDocs (
  Id_CompsDoc BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comprobante BIGINT NULL,
  FechaHoraAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  FileName VARCHAR(180) NULL,
  FileNameServer VARCHAR(180) NULL,
  Id_Usuario INT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompsDoc),
  KEY ix_comprobantesdocs_comprobante (Id_Comprobante)
) ENGINE=InnoDB;
