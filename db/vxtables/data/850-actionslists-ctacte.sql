-- The current-account statement's e-mail action.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (850, 'ActEnviarCtaCteEMail', 'All', 30, 'Enviar Informe de Cta.Cte. por EMail', 20);
