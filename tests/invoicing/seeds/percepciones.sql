-- The perception agent concepts of the company for the perception rows of a
-- sales voucher: gross income of Buenos Aires (ARBA, by registry, left out
-- at points of sale 1 and 4 to 6), of Ciudad de Buenos Aires (AGIP, by
-- registry), of Córdoba (registered customers only) and of Misiones, and the
-- VAT perception for customers with a valid CUIT. The demo's own perception
-- concepts are removed.
UPDATE Entidades_AgentePercRet SET Estado = 22 WHERE TipoAgente = 'Percepción';
INSERT INTO Entidades_AgentePercRet (Id_AgentePercRet, Id_Entidad, TipoAgente, Id_TipoTributo, Id_GrupoAFIP,
  Id_Provincia, Concepto, CodCondIVA, UsaPadron, PorcDefault, IdsPtosVtsNOT, Estado) VALUES
  (901, 1, 'Percepción', 2, 2, 1, 'Perc. IIBB CABA', 0, 1, 2.5, NULL, 20),
  (902, 1, 'Percepción', 2, 2, 2, 'Perc. IIBB Buenos Aires', 0, 1, 1.75, '1,4-6', 20),
  (903, 1, 'Percepción', 3, 1, NULL, 'Perc. IVA RG 2408', 127, 0, 3, NULL, 20),
  (904, 1, 'Percepción', 2, 2, 14, 'Perc. IIBB Misiones', 0, 0, 1, NULL, 20),
  (905, 1, 'Percepción', 2, 2, 4, 'Perc. IIBB Córdoba', 2, 0, 1.5, NULL, 20);

-- Customer 2 in the AGIP registry of December, valid to the end of January.
INSERT INTO Empresas_PercRet (Id_EmpresaPercRet, Id_Entidad, Id_Sucursal, Id_Empresa, CUIT, Id_TipoTributo,
  Id_Provincia, FPublicacion, FDesde, FHasta, Percepcion, Retencion, Estado) VALUES
  (9001, 1, 1, 2, '30711234566', 2, 1, '2026-12-01', '2026-12-01', '2027-01-31', 3.2, 1.5, 20);
