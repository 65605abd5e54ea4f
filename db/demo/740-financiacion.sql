-- Financing in the demo month: the cooperative (customer 5) took its
-- materials on a financing plan (voucher 71, type 40) due on 16 November and
-- has not paid it. Its parameter set charges 0.1 % a day, compound, on
-- working days only. The company's financing defaults are the same.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, Id_CondicionPago, TipoDocumento, NroCUIT,
  DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, SubTotal, IVA, Total, TotalVto,
  Saldo, SaldoCtaCte, Divisa, CotizacionDivisa, Concepto, Hora, AfectoStock, Id_Usuario, Estado) VALUES
(71, 1, 1, 2, 40, '0002', '00000012', '2026-11-02', '2026-11-16', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA',
 4, 2, 80, '33-69874512-1', 'Av. San Martín 4500', 'Río Ceballos', 4, 'Córdoba', 200, 120000.00, 0, 120000.00,
 120000.00, 120000.00, 120000.00, 'P', 1.00, 'Plan de pagos ampliación salón comunitario', '10:05:00', 0, 1, 2);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa,
  CotDivisa, Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa,
  CotizacionDivisa, Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante = 71;

INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Conciliado, Estado, Id_Usuario)
SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, CotizacionDivisa, Concepto, Total, 0, 20, Id_Usuario
FROM Comprobantes WHERE Id_Comprobante = 71;

INSERT INTO FinanciacionParam (Id_FinanciacionParam, Id_Empresa, Fecha, Cancela, FechaCancela, Metodo, Aplicacion,
  PorcInteres, Divisa, CotizacionDivisa, CalculaPorVenc, DiaVencimiento, CalculaLunes, CalculaMartes, CalculaMiercoles,
  CalculaJueves, CalculaViernes, CalculaSabado, CalculaDomingo, Importe, Estado, Id_CompFinanciacion, Observacion) VALUES
(1, 5, '2026-11-02', 0, NULL, 'Acumulativo', 'Diaria', 0.1, 'P', 1.00, 1, 16, 1, 1, 1, 1, 1, 0, 0, 120000.00, 20, 71,
 'Acordado con el consejo de administración');

INSERT INTO FinanciacionParamComprobantes (Id_FPComp, Id_Comp, Id_FinanciacionParam, Estado) VALUES (1, 71, 1, 20);

INSERT INTO DatosFinanciacion (Id_DatoFinanciacion, Id_Entidad, Metodo, Aplicacion, PorcInteresGral, DivisaGral,
  CalculaPorVenc, DiaVencimiento, Dia2doVencimiento, Dia3erVencimiento, CalculaLunes, CalculaMartes, CalculaMiercoles,
  CalculaJueves, CalculaViernes, CalculaSabado, CalculaDomingo, CalculaAutoInicSistema, CompsINAplicaInteres,
  FechaUltCalcIntereses, Estado) VALUES
(1, 1, 'Acumulativo', 'Diaria', 0.1, 'P', 1, 10, 20, 30, 1, 1, 1, 1, 1, 0, 0, 0, '40', NULL, 20);

-- The interest vouchers of the counter are numbered from 1.
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 57, 'Nota de Intereses', 'INT', 1, 'Ventas', 1, 1, NULL);
