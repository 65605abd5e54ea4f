-- Lists the central data module keeps for the screens: price types, master
-- discounts and article categories.
CREATE TABLE TipoDePrecios (
  TIPO TINYINT UNSIGNED NOT NULL,
  Nombre VARCHAR(15) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  EqEnTablaArticulos VARCHAR(40) NULL,
  PRIMARY KEY (TIPO)
) ENGINE=InnoDB;

CREATE TABLE DESCUENTOS_MAESTRO (
  Id_Descuento INT NOT NULL AUTO_INCREMENT,
  Nombre VARCHAR(40) NULL,
  Porcentaje DOUBLE NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_Descuento)
) ENGINE=InnoDB;

CREATE TABLE Articulos_Rubros (
  CodRubro VARCHAR(10) NOT NULL,
  Nombre VARCHAR(40) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (CodRubro)
) ENGINE=InnoDB;
