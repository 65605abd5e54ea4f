-- The companies kept in this database (the host's own legal entities, not
-- customers or suppliers); the module's current row is the active company.
CREATE TABLE entidades (
  Id_Entidad BIGINT NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL,
  NroCUIT VARCHAR(13) NULL,
  CodCondIVA TINYINT UNSIGNED NULL,
  RazonSocial VARCHAR(40) NULL,
  NombreFantasia VARCHAR(40) NULL,
  Direccion VARCHAR(60) NULL,
  CodPostal CHAR(10) NULL,
  Localidad VARCHAR(40) NULL,
  CodigoProvincia TINYINT UNSIGNED NULL,
  NroIva VARCHAR(30) NULL,
  NroIBrut VARCHAR(30) NULL,
  NroJubilacion VARCHAR(30) NULL,
  NroImpInt VARCHAR(30) NULL,
  EmiteFacturaM TINYINT(1) NOT NULL DEFAULT 0,
  ImporteLimiteVentaSinIdentificar DOUBLE NULL,
  FechaInicAct DATE NULL,
  Web VARCHAR(80) NULL,
  Logo MEDIUMBLOB NULL,
  Skin VARCHAR(100) NULL,
  CBUMiPymes VARCHAR(40) NULL,
  MiPymesRG4540 VARCHAR(3) NULL,
  LastUpdate DATETIME NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Entidad)
) ENGINE=InnoDB;
