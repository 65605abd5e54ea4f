-- Classes of cheques; class 1 is the company's own cheque.
CREATE TABLE Clases_Cheques (
  Id_ClaseCheque TINYINT UNSIGNED NOT NULL,
  Nombre VARCHAR(40) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_ClaseCheque)
) ENGINE=InnoDB;
