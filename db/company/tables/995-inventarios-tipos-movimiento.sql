-- The stock-movement types keep their creation date and a free remark, and
-- a reason of up to 100 characters; an inventory keeps one row per article
-- counted, with the deposit it was counted in (0: every deposit).
ALTER TABLE Stock_TipoMovimientos
  ADD COLUMN IF NOT EXISTS FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP AFTER Id_Entidad,
  ADD COLUMN IF NOT EXISTS Comentario TEXT NULL AFTER Motivo,
  MODIFY COLUMN Motivo VARCHAR(100) NULL;

-- The table keeps the name the rest of the system spells.
CREATE TABLE IF NOT EXISTS InvetarioDetalle (
  Id_InventDet BIGINT NOT NULL AUTO_INCREMENT,
  Id_CompInventario BIGINT NULL,
  Fecha DATE NULL,
  Id_Articulo BIGINT NULL,
  CodigoArt VARCHAR(20) NULL,
  Rubro INT NULL,
  Id_Deposito INT NULL,
  Stock DOUBLE NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_InventDet),
  KEY ix_invdet_comp (Id_CompInventario)
) ENGINE=InnoDB;
