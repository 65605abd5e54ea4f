-- Article sets of a company (tenant): groups of articles that keep a code
-- series of their own.
CREATE TABLE Articulos_Conjuntos (
  Id_Conjunto BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  CodConjunto VARCHAR(10) NULL,
  Nombre VARCHAR(60) NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Conjunto),
  KEY ix_artconjuntos_entidad (Id_Entidad, CodConjunto)
) ENGINE=InnoDB;
