-- The kinds of row that can be numbered by a code series (articles,
-- customers, sellers, suppliers ...).
CREATE TABLE Objetos (
  Id_Objeto SMALLINT NOT NULL,
  Descripcion VARCHAR(60) NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Objeto)
) ENGINE=InnoDB;
