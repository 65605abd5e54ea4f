-- Periods a sales directive counts its history over and stays valid for.
CREATE TABLE PlazosDeTiempo (
  Id_Plazo SMALLINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(40) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_Plazo)
) ENGINE=InnoDB;
