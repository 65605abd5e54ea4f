-- The demo that scripts/run.sh starts (db/setup.sh --demo adds this folder to
-- the demo month; the tests' companies do not have it): the administrator
-- gets what the administrator profile holds, every permission and action of
-- this product's lists, as giving a user profile 1 does (article groups: all
-- of them). The other users keep their own grants, so the seller (mlopez) is
-- the user a refusal can be seen with.
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado)
SELECT u.Id_Usuario, u.Usuario, p.Id_Permiso, IF(p.Id_Permiso = 25, '0-2047', NULL), 20
FROM Usuarios u
JOIN vxtables.Permisos p ON (p.Estado = 20) AND (p.Id_Perfil >= u.Id_Perfil)
  AND ((INSTR(BINARY p.EsSistema, 'Kd') > 0) OR (p.EsSistema = 'All'))
WHERE (u.Id_Perfil = 1) AND (u.Estado = 20)
ORDER BY u.Id_Usuario, p.Id_Permiso;

INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, Estado)
SELECT u.Id_Usuario, u.Usuario, a.EsSistema, a.Id_AList, a.ActionListName, 1, 20
FROM Usuarios u
JOIN vxtables.ActionsLists a ON (a.Estado = 20) AND (a.Id_Perfil >= u.Id_Perfil)
  AND ((INSTR(BINARY a.EsSistema, 'Kd') > 0) OR (a.EsSistema = 'All'))
WHERE (u.Id_Perfil = 1) AND (u.Estado = 20)
ORDER BY u.Id_Usuario, a.Id_AList;

INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Usuario, EsSistema, Id_AListEsp, ActionListEspName, Activo, Estado)
SELECT u.Id_Usuario, u.Usuario, a.EsSistema, a.Id_AListEsp, a.ActionListName, 1, 20
FROM Usuarios u
JOIN vxtables.ActionsListsEspeciales a ON (a.Estado = 20) AND (a.Id_Perfil >= u.Id_Perfil)
  AND ((INSTR(BINARY a.EsSistema, 'Kd') > 0) OR (a.EsSistema = 'All'))
WHERE (u.Id_Perfil = 1) AND (u.Estado = 20)
ORDER BY u.Id_Usuario, a.Id_AListEsp;
