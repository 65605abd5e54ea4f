-- What the perception rows of a sales voucher read of an agent concept of the
-- company: the customers it applies to (0 any customer, 127 any customer
-- with a valid CUIT, another value only customers of that VAT condition) and
-- the agency's group of the concept.
ALTER TABLE Entidades_AgentePercRet
  ADD COLUMN IF NOT EXISTS CodCondIVA TINYINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Id_GrupoAFIP SMALLINT NULL;
