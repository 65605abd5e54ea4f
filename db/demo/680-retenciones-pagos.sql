-- The demo company withholds gross income of Buenos Aires (rates from the
-- ARBA registry, not at the counter's point of sale 2) and of the City of
-- Buenos Aires, income tax and social security on its payments.
INSERT INTO Entidades_AgentePercRet (Id_AgentePercRet, Id_Entidad, TipoAgente, Id_TipoTributo, Id_Provincia, Concepto, UsaPadron,
  PorcDefault, PorcRetDefPorConvenio, ImporteMinimo, IdsPtosVtsNOT, Estado) VALUES
  (680, 1, 'Retención', 2, 2, 'Ret. IIBB Buenos Aires', 1, 1.75, 0, 400, '2', 20),
  (681, 1, 'Retención', 2, 1, 'Ret. IIBB CABA', 1, 2, 0, 100, NULL, 20),
  (682, 1, 'Retención', 4, NULL, 'Ret. Ganancias RG 830', 0, 0, 0, 0, NULL, 20),
  (683, 1, 'Retención', 5, NULL, 'Ret. SUSS', 0, 0, 0, 0, NULL, 20);
