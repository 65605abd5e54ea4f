-- The suppliers of an article and their own codes for it: a row that only
-- relates supplier and article (no CodigoProv) and one row per code, each
-- with the article's own code when it was written.
ALTER TABLE Articulos_Proveedores
  ADD COLUMN IF NOT EXISTS FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  ADD COLUMN IF NOT EXISTS CodigoPropio VARCHAR(10) NULL,
  ADD COLUMN IF NOT EXISTS CodigoProv VARCHAR(40) NULL,
  ADD COLUMN IF NOT EXISTS Observacion VARCHAR(80) NULL,
  ADD KEY IF NOT EXISTS ix_artprov_articulo (Id_Articulo, Id_Proveedor);
