-- The demo company's concepts as last saved from the agents' window: who,
-- when, the organism and the agency group of each.
UPDATE Entidades_AgentePercRet
  SET FechaAlta = '2026-10-01', Usuario = 'admin', Id_Organismo = 2, Id_GrupoAFIP = 2, Id_TipoTributoAFIP = 2,
      CodCondIVA = 2, Nota = 'Padrón ARBA de cada mes'
  WHERE Id_AgentePercRet = 680;
UPDATE Entidades_AgentePercRet
  SET FechaAlta = '2026-10-01', Usuario = 'admin', Id_Organismo = 3, Id_GrupoAFIP = 2, Id_TipoTributoAFIP = 2,
      CodCondIVA = 2
  WHERE Id_AgentePercRet = 681;
UPDATE Entidades_AgentePercRet
  SET FechaAlta = '2026-09-15', Usuario = 'admin', Id_Organismo = 1, Id_GrupoAFIP = 1, Id_TipoTributoAFIP = 4
  WHERE Id_AgentePercRet IN (682, 683);

