-- The published steps of the income-tax scale belong to the commissions'
-- regime (code 25). The treasury reads every step as the one scale, so no
-- regime gets a copy of its own.
UPDATE Afip_RetGanRG830_Escala SET Id_RG830Escala = 3 WHERE Id_RG830Escala = 0;
