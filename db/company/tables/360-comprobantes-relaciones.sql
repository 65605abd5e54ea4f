-- Other rows that follow a voucher when it is annulled or deleted: its
-- relation to an order of an online marketplace and the project it opened.
CREATE TABLE ML_RelOrdersComps (
  Id_RelOrderComp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Order VARCHAR(30) NULL,
  Id_Comprobante BIGINT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_RelOrderComp),
  KEY ix_mlrel_comp (Id_Comprobante)
) ENGINE=InnoDB;

CREATE TABLE Proyectos (
  Id_Proyecto BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Nombre VARCHAR(60) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Proyecto),
  KEY ix_proyectos_comp (Id_Comp)
) ENGINE=InnoDB;
