-- The period inside which new vouchers of a company may be dated: one row per
-- company. Without the control (Activo false) any date goes.
CREATE TABLE ComprobantesPeriodoActivoDatos (
  Id_CompsPeriodoActDato INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NOT NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 0,
  MesesAtras INT NOT NULL DEFAULT 1,
  MesesAdelante INT NOT NULL DEFAULT 0,
  SoloMesEnCurso TINYINT(1) NOT NULL DEFAULT 0,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompsPeriodoActDato),
  KEY ix_compsperact_entidad (Id_Entidad)
) ENGINE=InnoDB;
