-- Users of the demo company with their grants and restrictions, its mail
-- accounts, VAT rates, agent roles, numerators and activities.
INSERT INTO Usuarios (Id_Usuario, FechaAlta, Usuario, Nombre, PassW, Id_Perfil, Id_EmpVendedor,
  FiltraSisXVendedor, FiltraSisXEntActiva, FiltraSisXSucActiva, UsaCaja, EsSoloDisplayArticulos,
  UpdateSystemFilesAuto, CodigoSupervisor, Estado)
VALUES
  (1, '2015-03-02 09:00:00', 'admin', 'Administrador General', 'clave-admin', 1, NULL, 0, 0, 0, 1, 0, 1, 'Sup4rv', 20),
  (2, '2018-05-10 08:30:00', 'mlopez', 'Marcela López', 'vende2024', 50, 15, 1, 1, 1, 1, 1, 0, NULL, 20),
  (3, '2019-02-01 08:00:00', 'rperez', 'Roberto Pérez', 'cuentas', 20, NULL, 0, 0, 0, 0, 0, 0, 'Contab9', 20),
  (4, '2016-06-01 08:00:00', 'jbaja', 'Julio Baja', 'baja', 50, NULL, 0, 0, 0, 0, 0, 0, 'Viejo1', 22);

INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (2, 'mlopez', 6, NULL, 20),
  (2, 'mlopez', 25, '10-12,15', 20),
  (2, 'mlopez', 7, NULL, 22),
  (3, 'rperez', 6, NULL, 20),
  (3, 'rperez', 18, NULL, 20),
  (3, 'rperez', 41, '10.5', 20);

INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, Estado) VALUES
  (2, 'mlopez', 'All', 101, 'ActCompEstado', 1, 20),
  (2, 'mlopez', 'Kd', 102, 'ActCompABMLIva', 0, 20),
  (3, 'rperez', 'All', 101, 'ActCompEstado', 1, 20),
  (3, 'rperez', 'Kd', 102, 'ActCompABMLIva', 1, 20),
  (3, 'rperez', 'All', 105, 'ActCompGuardanDocumentos', 1, 20),
  (3, 'rperez', 'Ge', 107, 'ActFacturar', 1, 20);

INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Usuario, EsSistema, Id_AListEsp, ActionListEspName, Activo, Estado) VALUES
  (3, 'rperez', 'Kd,Ge', 3605, 'ActModuloContabilidad', 1, 20),
  (2, 'mlopez', 'All', 307, 'ActVehiculos', 0, 20),
  (2, 'mlopez', 'All', 308, 'ActListaPreciosEspeciales', 1, 22);

INSERT INTO UsuariosAListsSupervisadas (Id_Usuario, Usuario, Id_AList, ActionListName, Estado) VALUES
  (2, 'mlopez', 101, 'ActCompEstado', 20),
  (3, 'rperez', 102, 'ActCompABMLIva', 22);

INSERT INTO UsuariosEntidades (Id_Usuario, Id_Entidad, Estado) VALUES
  (2, 1, 20), (3, 1, 20), (3, 2, 20), (4, 2, 22);

INSERT INTO UsuariosSucursales (Id_Usuario, Id_Sucursal, Estado) VALUES
  (2, 1, 20), (3, 1, 20), (3, 2, 20), (3, 3, 3);

INSERT INTO UsuariosPuntosDeVentasDenegados (Id_Usuario, Id_PtoVta, Estado) VALUES
  (2, 3, 20), (2, 4, 22);

-- Passwords scrambled with the program's text scrambler and the default key.
INSERT INTO CuentasMail (Id_CuentaMail, Id_Entidad, Id_Sucursal, TipoCuenta, CuentaMail, CuentaCC, CuentaCCO,
  Organizacion, SMTP, SMTPPort, ConAutenticacion, Usr, PassW, AsuntoDef, MensajeDef, PieMensajeDef, UrlLogo,
  SystemOwnerSign, CuentaDefault, Estado)
VALUES
  (1, 1, 1, 1, 'ventas@ferrecentro.com.ar', 'administracion@ferrecentro.com.ar', NULL,
   'Ferretería del Centro', 'smtp.ferrecentro.com.ar', 587, 1, 'ventas@ferrecentro.com.ar', 'XzMSG/upZu/aIgM=',
   'Comprobante de Ferretería del Centro', 'Estimado cliente:\r\nLe enviamos adjunto su comprobante.',
   'Ferretería del Centro - Av. Colón 1234 - Córdoba', 'https://www.ferrecentro.com.ar/logo.png', 1, 1, 20),
  (2, 1, 2, 1, 'norte@ferrecentro.com.ar', NULL, 'archivo@ferrecentro.com.ar',
   'Ferretería del Centro - Sucursal Norte', 'smtp.ferrecentro.com.ar', 587, 1, 'norte@ferrecentro.com.ar',
   'TykDHOy1KueSIQNNCPA=', 'Comprobante Sucursal Norte', NULL, NULL, NULL, 0, 0, 20),
  (3, 1, 1, 2, 'viejo@ferrecentro.com.ar', NULL, NULL, 'Cuenta dada de baja', 'smtp.viejo.com.ar', 25, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 22),
  (4, 2, 3, 1, 'gomez@insumosgomez.com.ar', NULL, NULL, 'Insumos Gómez', 'smtp.insumosgomez.com.ar', 465, 1,
   'gomez', NULL, NULL, NULL, NULL, NULL, 0, 1, 20);

INSERT INTO TasasIva (Id_TasaIVA, Descripcion, PorcIVA, Activo) VALUES
  (1, 'No Gravado', 0, 1), (2, 'Exento', 0, 1), (3, '0%', 0, 1), (4, '10,5%', 10.5, 1),
  (5, '21%', 21, 1), (6, '27%', 27, 1), (8, '5%', 5, 1), (9, '2,5%', 2.5, 1);

INSERT INTO Entidades_AgentePercRet (Id_Entidad, TipoAgente, Id_TipoTributo, Id_Provincia, Concepto, Estado) VALUES
  (1, 'Percepción', 7, 4, 'Percepción IIBB Córdoba RG 2/2023', 20),
  (1, 'Percepción', 6, NULL, 'Percepción IVA RG 2408', 20),
  (1, 'Retención', 12, 2, 'Retención IIBB ARBA', 20),
  (1, 'Retención', 10, NULL, 'Retención Ganancias', 22),
  (2, 'Retención', 11, NULL, 'Retención IVA', 20);

INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 12, 'Factura A', 'FA', 1, 'Ventas', 1531, 2, 'Original: cliente - Duplicado: archivo'),
  (2, 13, 'Factura B', 'FB', 1, 'Ventas', 8820, 1, NULL),
  (3, 12, 'Factura A', 'FA', 1, 'Ventas', 245, 1, 'Factura electrónica'),
  (4, 14, 'Factura C', 'FC', 1, 'Ventas', 77, 1, NULL),
  (2, 15, 'Nota de Débito A', 'NDA', 1, 'Ventas', 1531, 1, NULL),
  (2, 18, 'Nota de Crédito A', 'NCA', 1, 'Ventas', 1531, 1, NULL),
  (2, 4, 'Recibo', 'RC', 1, 'Cobros', 433, 1, NULL),
  (2, 11, 'Ajuste de Stock', 'AST', 1, 'Stock', 1, 1, NULL);

-- The printed invoices of the counter are authorised by a CAI.
UPDATE NumeradoresComprobantes SET CAI = '46213587902145', CAIFechaVto = '2027-06-30', CAICompHasta = 3000
 WHERE Id_PtoVta = 2 AND Tipo = 12;

INSERT INTO Entidades_Actividades (Id_EntActividades, Id_Entidad, CodActividad, Descripcion, Estado) VALUES
  (1, 1, 477490, 'Venta al por menor de artículos nuevos n.c.p.', 22),
  (2, 1, 466932, 'Venta al por mayor de artículos de ferretería', 20),
  (3, 1, 475230, 'Venta al por menor de artículos de ferretería', 20),
  (4, 2, 466932, 'Venta al por mayor de artículos de ferretería', 20);

UPDATE PuntosDeVentas SET TipoPapel = 1, MismoNroFactNDebNCre = 1, ConfirmaAlAutorizarFE = 0, RemitoEmiteGuiaT = 1 WHERE Id_PtoVta = 2;
UPDATE PuntosDeVentas SET TipoPapel = 3, MismoNroFactNDebNCre = 0, ConfirmaAlAutorizarFE = 1, RemitoEmiteGuiaT = 0 WHERE Id_PtoVta = 3;
UPDATE Sucursales SET EmiteReciboX = 1, EmiteRecibosLegales = 0 WHERE Id_Sucursal = 1;
UPDATE Sucursales SET EmiteReciboX = 0, EmiteRecibosLegales = 1 WHERE Id_Sucursal = 2;
