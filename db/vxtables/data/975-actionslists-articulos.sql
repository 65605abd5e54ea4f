-- The article master window's optional pictures tab (its lots and deposits
-- follow the editor's actions ActArticulosUsaLotesSerie and ActUsaDepositos).
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (975, 'ActArticulosImagenes', 'All', 30, 'Imágenes de artículos', 20);
