-- What the article code prompts and notes read besides the rows above: the
-- supplier row keeps the article's own code when it was written, a note
-- its date (today unless given) and the article's code.
ALTER TABLE Articulos_Proveedores
  ADD COLUMN IF NOT EXISTS FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP AFTER Id_ArtProv,
  ADD COLUMN IF NOT EXISTS CodigoPropio CHAR(10) NULL AFTER Id_Proveedor,
  ADD COLUMN IF NOT EXISTS Observacion VARCHAR(80) NULL AFTER CodArtProveedor,
  ADD INDEX IF NOT EXISTS ix_artprov_art (Id_Articulo, Id_Proveedor);
ALTER TABLE Articulos_Mensajes
  ADD COLUMN IF NOT EXISTS CodArticulo CHAR(10) NULL AFTER Id_Articulo,
  ADD COLUMN IF NOT EXISTS Fecha DATE NULL DEFAULT (CURRENT_DATE) AFTER CodArticulo;
