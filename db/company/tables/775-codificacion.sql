-- Code series: per company (tenant) and numbered object (vxtables.Objetos;
-- articles also per article set), the prefix ("@CS" stands for the active
-- branch's code), the fill of the number to a total length, and the next
-- number to hand out. Estado 22: deleted.
CREATE TABLE Codificacion (
  Id_Codificacion SMALLINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Objeto SMALLINT NULL,
  Objeto VARCHAR(60) NULL,
  Id_ConjuntoArt BIGINT NOT NULL DEFAULT 0,
  Prefijo VARCHAR(10) NULL,
  CompletaCharRelleno TINYINT(1) NOT NULL DEFAULT 0,
  CharRelleno CHAR(1) NULL,
  LargoTotal TINYINT UNSIGNED NULL,
  ProxNroCodigo BIGINT NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Codificacion),
  KEY ix_codificacion_objeto (Id_Entidad, Id_Objeto, Id_ConjuntoArt)
) ENGINE=InnoDB;
