-- The scale belongs to the regimes whose rate for registered payees is 0
-- (commissions, code 25, and fees, code 116): the published steps are the
-- commissions' and a copy of them the fees'.
UPDATE Afip_RetGanRG830_Escala SET Id_RG830Escala = 3 WHERE Id_Escala BETWEEN 1 AND 8;
INSERT INTO Afip_RetGanRG830_Escala (Id_Escala, Id_RG830Escala, ImportesDesde, ImportesHasta, Fijo, Porc, Excedente, Estado)
SELECT Id_Escala + 8, 8, ImportesDesde, ImportesHasta, Fijo, Porc, Excedente, Estado
FROM Afip_RetGanRG830_Escala WHERE Id_Escala BETWEEN 1 AND 8;
