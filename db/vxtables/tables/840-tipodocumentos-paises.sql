-- Document types of a company (the agency's codes: 80 CUIT, 96 DNI ...) and
-- the agency's list of countries (Codigo 200 is Argentina).
CREATE TABLE TipoDocumentos (
  Codigo SMALLINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(40) NOT NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;

CREATE TABLE afip_paises (
  Codigo SMALLINT UNSIGNED NOT NULL,
  Denominacion VARCHAR(60) NOT NULL,
  Pais VARCHAR(60) NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;
