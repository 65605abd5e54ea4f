-- Type 54 of the demo company is the transport guide a delivery note of
-- point of sale 2 issues (its form is "Guia de Transporte" in forms.ini).
UPDATE TiposComprobantes SET Nombre = 'Guia de Transporte', NombreAbreviado = 'GT' WHERE Tipo = 54;
