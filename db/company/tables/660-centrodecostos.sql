-- Cost centres: concepts and, under each, sub-concepts, each with an
-- optional spending limit; one detail row per voucher charged to a
-- sub-concept. 22 marks a deleted row.
CREATE TABLE CajaCentroDeCostosConceptos (
  Id_CCCpto BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Codigo VARCHAR(20) NULL,
  Descripcion VARCHAR(80) NULL,
  Divisa CHAR(1) NULL,
  ChequearLimite TINYINT(1) NOT NULL DEFAULT 0,
  Limite DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CCCpto),
  KEY ix_cccptos_entidad (Id_Entidad)
) ENGINE=InnoDB;

CREATE TABLE CajaCentroDeCostosSubConceptos (
  Id_SubCCCpto BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_CCCpto BIGINT NULL,
  Codigo VARCHAR(20) NULL,
  Descripcion VARCHAR(80) NULL,
  Divisa CHAR(1) NULL,
  ChequearLimite TINYINT(1) NOT NULL DEFAULT 0,
  Limite DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_SubCCCpto),
  KEY ix_ccsubcptos_cpto (Id_CCCpto)
) ENGINE=InnoDB;

CREATE TABLE CajaCentroDeCostosDet (
  Id_CCDet BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal SMALLINT NULL,
  Id_CajaEnt BIGINT NULL,
  Id_Comprobante INT NULL,
  Id_CCCpto BIGINT NULL,
  Id_SubCCCpto BIGINT NULL,
  Id_Empresa INT NULL,
  Fecha DATE NULL,
  Hora TIME NULL,
  Importe DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CCDet),
  KEY ix_ccdet_comprobante (Id_Comprobante)
) ENGINE=InnoDB;
