-- The cost centre of a purchase in the voucher editor's purchase check.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (1060, 'ActCajaUsaCentroDeCostos', 'All', 20, 'Centro de costos en las compras', 20);
