-- The article master window's optional tabs and the deposits' stock limits.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (975, 'ActArticulosImagenes', 'All', 30, 'Imágenes de artículos', 20),
  (976, 'ActArticulosUsaLotesSerie', 'All', 30, 'Lotes y series de artículos', 20),
  (977, 'ActUsaDepositos', 'All', 30, 'Stock por depósito', 20);
