-- Treasury of the demo month: the card company the shop takes coupons
-- through (with its own current account in pesos), the expense rubrics of
-- the cash book, and the cash movements of the month's collection and
-- payment order (voucher 51: a transfer to the Banco Regional and the rest
-- in cash; voucher 61: paid in cash).
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, CodigoProvincia, Provincia,
  Localidad, CodCondIVA, TipoDocumento, CUIT, Clase, CuentaCC, Divisa, Id_Pais, Pais, FechaCreacion, Estado) VALUES
  (600, 1, 1, '960', 'TARJETAS DEL INTERIOR S.A.', 'Av. Colón 610', 4, 'Cordoba', 'Córdoba', 2, 80,
   '30-71456023-5', 'J', 1, 'P', 200, 'ARGENTINA', '2018-05-14', 20);

INSERT INTO CajaRub (Id_CajaRub, Id_Entidad, Id_Sucursal, Id_PtoVta, CODIGO, NOMBRE, Divisa, ChequearLimite, Limite, Estado) VALUES
  (1, 1, 1, 2, 'FLE', 'Fletes y acarreos', 'P', 0, NULL, 20),
  (2, 1, 1, 2, 'LIM', 'Limpieza', 'P', 1, 60000, 20),
  (3, 1, 1, 2, 'VIA', 'Viáticos', 'P', 0, NULL, 20);

INSERT INTO Caja (Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, TipoRubroCaja, Detalle, Importe, Divisa, Cotizacion,
  TipoMovCaja, Id_Comprobante, TipoCompOri, Id_EmpreOri, Id_Banco, Id_UsuarioAlta, Id_Usuario, Estado)
SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, 'J', Concepto, 1000000.00, 'P', 1, 7, Id_Comprobante,
  TipoComprobante, Id_Empresa, 22, Id_Usuario, Id_Usuario, 20
FROM Comprobantes WHERE Id_Comprobante = 51;

INSERT INTO Caja (Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, TipoRubroCaja, Detalle, Importe, Divisa, Cotizacion,
  TipoMovCaja, Id_Comprobante, TipoCompOri, Id_EmpreOri, Id_UsuarioAlta, Id_Usuario, Estado)
SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, 'J', Concepto, Total - 1000000.00, 'P', 1, 3, Id_Comprobante,
  TipoComprobante, Id_Empresa, Id_Usuario, Id_Usuario, 20
FROM Comprobantes WHERE Id_Comprobante = 51
UNION ALL
SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, 'E', Concepto, -Total, 'P', 1, 3, Id_Comprobante,
  TipoComprobante, Id_Empresa, Id_Usuario, Id_Usuario, 20
FROM Comprobantes WHERE Id_Comprobante = 61;

-- The card company's account: the coupons of November settled to the shop
-- (a debit for what it owes) and its commission (a credit).
INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado, Estado, Id_Usuario) VALUES
  (1, 1, 2, 99, '0002', '00000041', '2026-11-30', 600, '960', 'TARJETAS DEL INTERIOR S.A.', 'P', 1,
   'Cupones noviembre 2026', 186400.00, 0, 20, 1),
  (1, 1, 2, 111, '0002', '00000007', '2026-11-30', 600, '960', 'TARJETAS DEL INTERIOR S.A.', 'P', 1,
   'Arancel cupones noviembre 2026', -5592.00, 0, 20, 1);
