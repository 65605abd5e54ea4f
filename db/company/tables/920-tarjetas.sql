-- Credit and debit card brands the business accepts: the coupons of a
-- collection name one, and only active brands are offered.
CREATE TABLE IF NOT EXISTS Tarjetas (
  ID_Tarjeta BIGINT NOT NULL AUTO_INCREMENT,
  CodigoTarjeta VARCHAR(10) NULL,
  NombreTarjeta VARCHAR(40) NULL,
  Id_Clase SMALLINT NULL,
  Id_BcoAcred BIGINT NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (ID_Tarjeta),
  KEY ix_tarjetas_nombre (NombreTarjeta)
) ENGINE=InnoDB;
