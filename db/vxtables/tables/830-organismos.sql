-- Collecting organisms of the taxes an agent perceives or withholds, and
-- what the agents' concepts window reads of the tax kinds.
CREATE TABLE Organismos (
  Id_Organismo TINYINT UNSIGNED NOT NULL,
  Nombre VARCHAR(50) NOT NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_Organismo)
) ENGINE=InnoDB;

ALTER TABLE TiposTributos
  ADD COLUMN IF NOT EXISTS Id_TipoTributoAFIP TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS Id_GrupoAFIP TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS DescAbrev VARCHAR(10) NULL,
  ADD COLUMN IF NOT EXISTS LeyResolucion VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS Activo TINYINT(1) NOT NULL DEFAULT 1;
