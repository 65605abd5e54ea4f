-- The zones a company belongs to (any number of them); Estado 20 active,
-- 22 deleted.
CREATE TABLE Empresas_Zonas (
  Id_EmpZona BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NOT NULL,
  Id_Zona BIGINT NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EmpZona),
  KEY ix_empzonas_empresa (Id_Empresa, Id_Zona),
  KEY ix_empzonas_zona (Id_Zona)
) ENGINE=InnoDB;
