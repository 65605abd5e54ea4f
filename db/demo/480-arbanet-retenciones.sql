-- A gross-income withholding of Buenos Aires the company made to a supplier
-- of Avellaneda in the demo month, kept with its certificate as a voucher of
-- type 105 (the ARBANet withholdings file of the second fortnight).
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa,
  CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa,
  CotizacionDivisa, Concepto, Hora, AfectoStock, Id_Usuario, Estado) VALUES
(67, 1, 1, 2, 105, '0002', '00000313', '2026-11-26', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80,
  '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, 4494.00, 0, 4494.00, 4494.00, 0, 0, 'P',
  1.00, 'Retención IIBB ARBA', '11:40:00', 0, 1, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, EsInscripto,
  Concepto, Porc, BaseImp, Importe, Estado) VALUES
(1, 1, 2, 67, 2, 67, 105, 12, '2026-11-26', 2, 1, 2, 1, 'Retención IIBB ARBA', 0.30, 1498000.00, 4494.00, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante = 67;
