-- E-mailing vouchers after they are saved or printed.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (875, 'ActMailEnviarComprobantes', 'All', 50, 'Enviar comprobantes por EMail', 20);
