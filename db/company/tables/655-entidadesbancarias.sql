-- The banks that issue the cheques the company receives.
CREATE TABLE EntidadesBancarias (
  Id_EntidadBancaria BIGINT NOT NULL AUTO_INCREMENT,
  CodigoEntidad CHAR(10) NULL,
  NombreEntidad VARCHAR(80) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_EntidadBancaria)
) ENGINE=InnoDB;
