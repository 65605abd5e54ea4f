-- Categories, category sets and brands as their windows keep them, beside
-- the lots, serial numbers and special price lists of 730: a category is a
-- number from 0 to 2047; a saved set carries its range text ("1-10,15") and
-- whether it is offered; a brand name takes up to 60 characters.
ALTER TABLE Articulos_Rubros
  MODIFY COLUMN CodRubro SMALLINT UNSIGNED NOT NULL;

ALTER TABLE Articulos_Conjuntos
  ADD COLUMN IF NOT EXISTS Id_Sucursal SMALLINT UNSIGNED NULL AFTER Id_Entidad,
  MODIFY COLUMN Nombre VARCHAR(80) NULL,
  ADD COLUMN IF NOT EXISTS ConjuntoRubros VARCHAR(255) NULL AFTER Nombre,
  ADD COLUMN IF NOT EXISTS Nota TEXT NULL AFTER ConjuntoRubros,
  ADD COLUMN IF NOT EXISTS Activo TINYINT(1) NOT NULL DEFAULT 1 AFTER Nota;

ALTER TABLE Articulos_Marcas
  MODIFY COLUMN Marca VARCHAR(60) NULL;

-- The lots and serial numbers of an article are looked up by article and text.
ALTER TABLE Articulos_Lotes
  ADD KEY IF NOT EXISTS ix_lotes_art_lote (Id_Articulo, Lote);
ALTER TABLE Articulos_LotesSeries
  ADD KEY IF NOT EXISTS ix_series_art_nro (Id_Articulo, NroSerie);
