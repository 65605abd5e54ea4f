-- What the agents' concepts window keeps of each concept besides the columns
-- other groups added: when and by whom it was last saved, the collecting
-- organism, the agency's tax code and group, the VAT condition it applies to
-- and a free note.
ALTER TABLE Entidades_AgentePercRet
  ADD COLUMN IF NOT EXISTS FechaAlta DATE NULL,
  ADD COLUMN IF NOT EXISTS Id_Organismo TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS Id_TipoTributoAFIP TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS Id_GrupoAFIP TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS CodCondIVA TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS Nota TEXT NULL,
  ADD COLUMN IF NOT EXISTS Usuario VARCHAR(20) NULL;
