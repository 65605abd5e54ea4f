-- A social-security (SUSS) withholding a customer made on a collection of
-- the demo month, kept with its certificate as a voucher of type 103.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa,
  CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa,
  CotizacionDivisa, Concepto, Hora, AfectoStock, Id_Usuario, Estado) VALUES
(57, 1, 1, NULL, 103, '0001', '00000590', '2026-11-20', 5, '5', 'COOPERATIVA DE VIVIENDA LOS ALGARROBOS LTDA', 4, 80,
  '33-69874512-1', 'Av. San Martín 4500', 'Río Ceballos', 4, 'Córdoba', 200, 5520.00, 0, 5520.00, 5520.00, 0, 0, 'P',
  1.00, 'Retención SUSS sufrida', '15:10:00', 0, 1, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante = 57;
