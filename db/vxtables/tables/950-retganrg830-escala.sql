-- Each step of the income-tax scale names the regime it belongs to (the
-- Id_RetGanRG830 of the regime that withholds by scale).
ALTER TABLE Afip_RetGanRG830_Escala ADD COLUMN IF NOT EXISTS Id_RG830Escala INT NOT NULL DEFAULT 0 AFTER Id_Escala;
