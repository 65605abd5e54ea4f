-- Current-account statement: more movements of the demo customer 1
-- (CONSTRUCTORA MEDITERRANEA S.R.L.) around November 2026, in both demo
-- companies, on two points of sale and in two currencies, with a movement
-- of 0, an annulled one, a cheque and a concept with quotes, a backslash and
-- accents; a user of profile 70 and one of profile 30 with the statement's
-- permissions.
INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_SubComprobante, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado,
  Estado, Id_Usuario) VALUES
  (1, 1, 3, NULL, NULL, 12, '0003', '00001490', '2026-10-15', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Saldo Fc A 0003-00001490', 100000.10, 0, 20, 1),
  (1, 1, 2, NULL, NULL, 13, '0002', '00000210', '2026-10-28', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Fc B mostrador', 0.20, 0, 20, 1),
  (2, 3, 4, NULL, NULL, 12, '0001', '00000088', '2026-10-20', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Insumos Gómez Fc A 0001-00000088', 5000.05, 0, 20, 1),
  (2, 3, 4, NULL, NULL, 12, '0001', '00000091', '2026-11-10', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Insumos Gómez Fc A 0001-00000091', 2500.30, 0, 20, 1),
  (1, 1, 2, NULL, NULL, 13, '0002', '00000240', '2026-11-12', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Sin importe', 0, 0, 20, 1),
  (1, 1, 2, NULL, NULL, 13, '0002', '00000241', '2026-11-13', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Anulada', 999.99, 0, 3, 1),
  (1, 1, 2, NULL, NULL, 13, '0002', '00000242', '2026-11-14', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Ajuste d''obra "Vélez" C:\\obra\\ñandú', 0.10, 0, 20, 1),
  (1, 1, 2, NULL, NULL, 13, '0002', '00000243', '2026-11-14', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Ajuste', 0.20, 0, 20, 1),
  (1, 1, 2, 51, 7, 96, '0002', '00000411', '2026-11-21', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Cheque Banco Nación 00451234', -50000.00, 0, 20, 1),
  (1, 1, 3, NULL, NULL, 12, '0003', '00001540', '2026-11-15', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'D', 1468.5,
   'Fc A en dólares', 1200.00, 0, 20, 1),
  (1, 1, 3, NULL, NULL, 12, '0003', '00001560', '2026-12-03', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 'P', 1,
   'Fc A diciembre', 7777.77, 0, 20, 1);

-- Customer 3 (PEREYRA MARIA LAURA): ninety movements of December 2026, enough
-- for a printed statement of several pages.
INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado, Estado, Id_Usuario)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90)
SELECT 1, 1, 3, 13, '0003', LPAD(2000 + i, 8, '0'), '2026-12-01', 3, '3', 'PEREYRA MARIA LAURA', 'P', 1,
  CONCAT('Movimiento ', i), IF(i MOD 2 = 1, 1111.11, -222.22), 0, 20, 1
FROM n;

DELETE FROM CCEmpreInxSaldos WHERE Id_Emp IN (1, 3);
INSERT INTO CCEmpreInxSaldos (Id_Emp, Id_Entidad, Divisa, Saldo, Estado)
SELECT Id_Empresa, Id_Entidad, Divisa, SUM(Importe), 20 FROM CCEmpre
WHERE Id_Empresa IN (1, 3) AND Estado = 20 GROUP BY Id_Empresa, Id_Entidad, Divisa;

INSERT INTO Usuarios (Id_Usuario, FechaAlta, Usuario, Nombre, PassW, Id_Perfil, Id_EmpVendedor,
  FiltraSisXVendedor, FiltraSisXEntActiva, FiltraSisXSucActiva, UsaCaja, EsSoloDisplayArticulos,
  UpdateSystemFilesAuto, CodigoSupervisor, Estado)
VALUES
  (5, '2022-03-01 08:00:00', 'consulta', 'Mesa de Consultas', 'consulta', 70, NULL, 0, 0, 0, 0, 0, 0, NULL, 20),
  (6, '2021-08-02 08:00:00', 'cobranzas', 'Lucía Cobranzas', 'cobra', 30, NULL, 0, 0, 0, 0, 0, 0, NULL, 20);

INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (5, 'consulta', 30, NULL, 20),
  (6, 'cobranzas', 30, NULL, 20),
  (6, 'cobranzas', 6, NULL, 20);

INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (1, 'admin', 30, NULL, 20),
  (1, 'admin', 6, NULL, 20);

INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, Estado) VALUES
  (1, 'admin', 'All', 850, 'ActEnviarCtaCteEMail', 1, 20);
