-- Taxpayer certificates of a company (JPEG images of the agency's page),
-- state 20 active, 22 removed.
CREATE TABLE IF NOT EXISTS Empresas_ConstanciasCuit (
  Id_EmpConsCUIT BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  Id_Comprobante BIGINT NULL,
  FechaHoraAlta DATETIME NULL,
  FechaDesde DATE NULL,
  FechaHasta DATE NULL,
  Imagen LONGBLOB NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EmpConsCUIT),
  KEY ix_constancias_empresa (Id_Empresa, Estado)
) ENGINE=InnoDB;

-- The exemptions keep the day they were recorded and an attached
-- certificate file (its name without folder and its bytes).
ALTER TABLE Empresas_ExencionesImp
  ADD COLUMN IF NOT EXISTS FechaAlta DATE NULL AFTER Id_AgentePercRet,
  ADD COLUMN IF NOT EXISTS CrtFileName VARCHAR(255) NULL AFTER FechaHasta,
  ADD COLUMN IF NOT EXISTS CrtFileBin LONGBLOB NULL AFTER CrtFileName;
