INSERT INTO Organismos (Id_Organismo, Nombre, Activo) VALUES
  (1, 'AFIP - Adm. Federal de Ingresos Públicos', 1),
  (2, 'ARBA - Agencia de Recaudación Buenos Aires', 1),
  (3, 'AGIP - Adm. Gubernamental de Ingresos Públicos', 1),
  (4, 'Comisión Arbitral - Convenio Multilateral', 1),
  (5, 'DGR Córdoba', 1),
  (6, 'API Santa Fe', 1),
  (9, 'ANSES (sin uso)', 0);

-- The agency's tax codes and groups of the four kinds an agent works with.
UPDATE TiposTributos SET Id_TipoTributoAFIP = 1, Id_GrupoAFIP = 1, DescAbrev = 'Nac.' WHERE Id_TipoTributo = 1;
UPDATE TiposTributos SET Id_TipoTributoAFIP = 2, Id_GrupoAFIP = 2, DescAbrev = 'Prov.' WHERE Id_TipoTributo = 2;
UPDATE TiposTributos SET Id_TipoTributoAFIP = 3, Id_GrupoAFIP = 1, DescAbrev = 'Mun.' WHERE Id_TipoTributo = 3;
UPDATE TiposTributos SET Id_TipoTributoAFIP = 4, Id_GrupoAFIP = 1, DescAbrev = 'Int.' WHERE Id_TipoTributo = 4;
UPDATE TiposTributos SET Activo = 0 WHERE Id_TipoTributo = 99;
