-- Voucher types of the host system: number, the national agency's code of
-- the type, names and group.
CREATE TABLE TiposComprobantes (
  Tipo SMALLINT UNSIGNED NOT NULL,
  TipoAFIP SMALLINT NOT NULL DEFAULT 0,
  Nombre VARCHAR(30) NULL,
  NombreAbreviado VARCHAR(5) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Grupo VARCHAR(11) NULL,
  PRIMARY KEY (Tipo)
) ENGINE=InnoDB;
