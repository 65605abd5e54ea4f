-- What the withholdings practised on payments read of the company's
-- withholding-agent concepts: whether the rate comes from a provincial
-- registry, the default rates, the minimum and the points of sale where the
-- concept does not apply (a set text: "1,3-5").
ALTER TABLE Entidades_AgentePercRet
  ADD COLUMN IF NOT EXISTS UsaPadron TINYINT(1) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS PorcDefault DECIMAL(9,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS PorcRetDefPorConvenio DECIMAL(9,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ImporteMinimo DECIMAL(20,9) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS IdsPtosVtsNOT VARCHAR(255) NULL;

-- The VAT rates belong to a company.
ALTER TABLE TasasIva
  ADD COLUMN IF NOT EXISTS Id_Entidad BIGINT NOT NULL DEFAULT 1 AFTER Id_TasaIVA;
