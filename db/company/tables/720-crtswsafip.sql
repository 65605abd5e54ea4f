-- Certificates for the tax agency's web services: one company's point of
-- sale and the certificate and private key files it signs its logins with.
-- The newest active row (highest id) of a company's point of sale is the one
-- in use. The key is as secret as a password: the module copies it only into
-- a private folder for the length of one authorisation.
CREATE TABLE CrtsWSAFIP (
  Id_CrtsWSAFIP BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_PtoVta SMALLINT UNSIGNED NULL,
  FechaVto DATE NULL,
  FileCRTName VARCHAR(200) NULL,
  FileCRTBin MEDIUMBLOB NULL,
  FileKEYBin MEDIUMBLOB NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CrtsWSAFIP),
  KEY ix_crtswsafip_ptovta (Id_Entidad, Id_PtoVta, Estado)
) ENGINE=InnoDB;
