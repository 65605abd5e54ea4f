-- A cash sale of today at the counter (point of sale 2) to a new customer,
-- DISTRIBUIDORA SIERRAS CHICAS S.R.L. (code 4100), as the editor's save with
-- its payment leaves it: invoice A 0002-00001531 for 2 drills at 18500.00
-- and 3 cutting discs at 1234.57, net 40703.71 with 21 % VAT of 8547.78,
-- total 49251.49, paid in cash with receipt X 0002-00000001; the invoice
-- paid off, both in the customer's current account (balance 0.00), the
-- cash in the till and the articles out of the central deposit.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Clase,
  Direccion, Localidad, CodigoProvincia, Provincia, Id_Pais, Pais, Divisa, CuentaCC, LimiteCtaCte, TipoPrecio,
  Id_CondicionPago, FechaCreacion, Estado) VALUES
  (9901, 1, 1, '4100', 'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 2, 80, '30-70912345-5', 'C', 'Av. San Martín 1450',
   'Unquillo', 4, 'Córdoba', 200, 'ARGENTINA', 'P', 1, 0, 2, 1, '2026-12-01', 20);

INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias)
VALUES (2, 90, 'Recibo X', 'RX', 1, 'Cobros', 2, 1);
UPDATE NumeradoresComprobantes SET ProximoNro = 1532 WHERE Id_PtoVta = 2 AND Tipo = 12;

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, FechaLibroIVA, FechaPago, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva,
  Id_CondicionPago, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa,
  Id_PaisEmpresa, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa, CotizacionDivisa, NetoGravado,
  NetoNoGravado, Concepto, Hora, AfectoStock, Id_Usuario, Estado) VALUES
  (9841, 1, 1, 2, 12, '0002', '00001531', CURDATE(), CURDATE(), CURDATE(), 9901, '4100',
   'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 2, 1, 80, '30-70912345-5', 'Av. San Martín 1450', 'Unquillo', 4,
   'Córdoba', 200, 40703.71, 8547.78, 49251.49, 49251.49, 0, 0, 'P', 1.00, 40703.71, 0, NULL, '11:20:00', 1, 1, 1),
  (9842, 1, 1, 2, 90, '0002', '00000001', CURDATE(), NULL, CURDATE(), 9901, '4100',
   'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 2, 1, 80, '30-70912345-5', 'Av. San Martín 1450', 'Unquillo', 4,
   'Córdoba', 200, 49251.49, 0, 49251.49, 49251.49, 0, 0, 'P', 1.00, 0, 0, 'Cobro contado FA 0002-00001531',
   '11:20:00', 0, 1, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Divisa, CotizacionDivisa, Fecha,
  FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante IN (9841, 9842);

INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante,
  NroDeRenglon, Id_Empresa, Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio, NetoGravado,
  PrecioBruto, Id_TasaIVA, PorcIVA, ImporteIVA, Divisa, DivisaArticulo, CotizacionDivisa, AfectoStock, Id_Deposito,
  Estado) VALUES
  (1, 1, 2, 9841, CURDATE(), 12, 1, 9901, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 2, 18500.00, 37000.00,
   37000.00, 5, 21.00, 7770.00, 'P', 'P', 1.0000, 1, 1, 20),
  (1, 1, 2, 9841, CURDATE(), 12, 2, 9901, 3, 'DIS-115', 'Disco de corte 115 mm x 25', 3, 1234.57, 3703.71, 3703.71,
   5, 21.00, 777.78, 'P', 'P', 1.0000, 1, 1, 20);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
  (9841, 5, 21.00, 40703.71, 0, 8547.78, 20);

INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
  (CURDATE(), 90, NULL, 12, 9842, NULL, 9841, 49251.49, 49251.49, 0, 1);

INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, ImporteDivAplicado, Divisa,
  Cotizacion, Id_ComprobanteModoPago, TipoCompModoPago, Id_EmpresaModoPago, Estado) VALUES
  (9842, 90, CURDATE(), 3, 49251.49, 49251.49, 'P', 1.00, NULL, NULL, NULL, 20);

INSERT INTO Caja (Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, Hora, TipoRubroCaja, Detalle, Importe, Divisa, Cotizacion,
  TipoMovCaja, Id_Comprobante, TipoCompOri, Id_EmpreOri, Id_UsuarioAlta, Id_Usuario, Estado) VALUES
  (1, 1, 2, CURDATE(), '11:20:00', 'J', 'Cobro contado FA 0002-00001531', 49251.49, 'P', 1, 3, 9842, 90, 9901, 1, 1,
   20);

INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado, Estado,
  Id_Usuario) VALUES
  (1, 1, 2, 9841, 12, '0002', '00001531', CURDATE(), 9901, '4100', 'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 'P', 1,
   'FA 0002-00001531', 49251.49, 0, 20, 1),
  (1, 1, 2, 9842, 90, '0002', '00000001', CURDATE(), 9901, '4100', 'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 'P', 1,
   'RX 0002-00000001', -49251.49, 0, 20, 1);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Id_Comprobante, Stock, FechaHora, Activo, Estado) VALUES
  (1, 1, 1, 9841, -2, CONCAT(CURDATE(), ' 11:20:00'), 1, 20),
  (3, 1, 1, 9841, -3, CONCAT(CURDATE(), ' 11:20:00'), 1, 20);

-- The administrator opens current-account statements (permission 30), as the
-- administrator profile of the demo that scripts/run.sh starts holds.
INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES (1, 'admin', 30, NULL, 20);
