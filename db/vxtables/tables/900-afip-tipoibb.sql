-- Gross-income situations of a company (Empresas.TIngBrutos).
CREATE TABLE IF NOT EXISTS Afip_TipoIBB (
  TipoIBB TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(40) NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (TipoIBB)
) ENGINE=InnoDB;
