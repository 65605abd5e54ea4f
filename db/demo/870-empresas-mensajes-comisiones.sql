-- Messages, commissions and discounts of the demo companies: the main branch
-- shows company messages; Ferretería San Martín (6) carries a note for the
-- counter and Corralón El Progreso (2) one of two notes still in force; the
-- sellers earn sale and collection commissions, and two customers have
-- cash and prompt-payment discounts (one replaced in September).
UPDATE Sucursales SET EmiteMensajes = 1 WHERE Id_Entidad = 1 AND Id_Sucursal = 1;
UPDATE Empresas SET TieneMensaje = 1 WHERE Id_Empresa IN (2, 6);

INSERT INTO Empresas_Mensajes (Id_Empresa_Mensaje, Id_Empresa, CodEmpresa, FechaAlta, Mensaje, Activo, Estado, Usuario) VALUES
  (870, 2, '2', '2026-10-05 09:15:00', 'Entregas sólo por la mañana, portón de calle Roca.', 1, 20, 'admin'),
  (871, 2, '2', '2026-11-20 16:40:00', 'Cambio de comprador: pedir por la Sra. Bustos.', 1, 22, 'mlopez');

INSERT INTO Empresas_Comisiones (Id_EmpComision, Id_Empresa, CodigoEmpresa, Codigo, Porcentaje, Fecha, Usuario, Activo) VALUES
  (1, 15, '900', 'V', 3, '2024-02-01 10:00:00', 'admin', 1),
  (2, 15, '900', 'C', 1.5, '2024-02-01 10:00:00', 'admin', 1),
  (3, 18, '901', 'V', 2, '2023-03-01 10:00:00', 'admin', 0),
  (4, 18, '901', 'V', 2.5, '2025-03-01 10:00:00', 'admin', 1);

INSERT INTO Empresas_Descuentos (Id_EmpDescuento, Id_Empresa, CodigoEmpresa, Codigo, Porcentaje, Fecha, Usuario, Activo) VALUES
  (1, 1, '1', 'C', 5, '2025-06-01 09:00:00', 'admin', 1),
  (2, 2, '2', 'P', 2, '2025-01-10 09:00:00', 'admin', 0),
  (3, 2, '2', 'P', 3, '2026-09-01 09:00:00', 'admin', 1);

-- The administrator keeps company messages (permission 14) and records and
-- plays the spoken ones.
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (1, 'admin', 14, NULL, 20);
INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, Estado) VALUES
  (1, 'admin', 'All', 870, 'ActEmpresasMensajesAudio', 1, 20);
