-- Payment plans of the card brands: a credit plan fixes its instalments and
-- the interest charged as a surcharge, a debit plan names the bank that
-- credits the coupons. A plan's number is its place within its card: it is
-- taken once, when the plan is added, and never reused by the card.
CREATE TABLE IF NOT EXISTS TarjetasPlanes (
  Id_TarjetaPlan BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal TINYINT UNSIGNED NULL,
  Id_Tarjeta BIGINT NULL,
  FechaAlta DATETIME NULL,
  Descripcion VARCHAR(80) NULL,
  NroPlan SMALLINT UNSIGNED NULL,
  Cuotas SMALLINT UNSIGNED NULL,
  PorcInteres DOUBLE NULL,
  Id_BcoAcred BIGINT NULL,
  Id_Usuario SMALLINT UNSIGNED NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  EsDebito TINYINT(1) NOT NULL DEFAULT 0,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (Id_TarjetaPlan),
  UNIQUE KEY ux_tarjetasplanes_nro (Id_Tarjeta, NroPlan),
  KEY ix_tarjetasplanes_tarjeta (Id_Tarjeta, EsDebito, Estado)
) ENGINE=InnoDB;
