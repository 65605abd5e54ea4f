-- Tax kinds as the perception and non-taxed concept dialogs of the voucher
-- windows read them: perceptions list the active kinds that are taxed,
-- non-taxed concepts the active ones that are not.
ALTER TABLE TiposTributos
  ADD COLUMN IF NOT EXISTS EsGravado TINYINT(1) NOT NULL DEFAULT 0;
