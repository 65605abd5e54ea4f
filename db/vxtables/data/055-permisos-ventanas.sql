-- The permissions the module's windows check, each with the highest profile
-- that receives it (profile 1, the administrator, receives every one).
INSERT INTO Permisos (Id_Permiso, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (2, 'All', 10, 'Cambiar estado de comprobantes', 20),
  (3, 'All', 10, 'Cambiar vendedor de comprobantes', 20),
  (4, 'All', 10, 'Cambiar saldo de comprobantes', 20),
  (9, 'All', 20, 'Datos impositivos de empresas', 20),
  (12, 'All', 10, 'Eliminar comprobantes', 20),
  (13, 'All', 20, 'Alta de empresas', 20),
  (14, 'All', 20, 'Modificar empresas', 20),
  (17, 'All', 10, 'Ver costos de articulos', 20),
  (19, 'All', 10, 'Cambiar pendientes de comprobantes', 20),
  (26, 'All', 10, 'Asignar vendedores a empresas', 20),
  (28, 'Kd,Ge', 10, 'Facturar sin stock', 20),
  (29, 'All', 10, 'Anular comprobantes', 20),
  (30, 'All', 20, 'Cuenta corriente de empresas', 20);
