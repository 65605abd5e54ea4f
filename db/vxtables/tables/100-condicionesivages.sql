-- VAT conditions of companies and vouchers, with the national agency's code.
CREATE TABLE CondicionesIVAGes (
  Tipo TINYINT UNSIGNED NOT NULL,
  TipoAfip TINYINT UNSIGNED NOT NULL DEFAULT 0,
  Nombre VARCHAR(40) NULL,
  NOMBREABREVIADO VARCHAR(5) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Tipo)
) ENGINE=InnoDB;
