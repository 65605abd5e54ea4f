-- The income-tax withholding the company made on its payment order 61 of the
-- demo month, kept as a certificate voucher of type 100 applied to the order,
-- with its other-tax row (regime 78, a registered supplier).
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa,
  CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa,
  CotizacionDivisa, Concepto, Hora, AfectoStock, Id_Usuario, Estado) VALUES
(1201, 1, 1, NULL, 100, '0001', '00000071', '2026-11-25', 12, '500', 'HERRAMIENTAS ARGENTINAS S.A.', 2, 80,
  '30-50012345-8', 'Av. Mitre 2200', 'Avellaneda', 2, 'Buenos Aires', 200, 33194.70, 0, 33194.70, 33194.70, 0, 0, 'P',
  1.00, 'Retención Ganancias OP 0002-00000145', '15:07:00', 0, 1, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 0, 0, Estado
FROM Comprobantes WHERE Id_Comprobante = 1201;

INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoSub, TipoAfectado, Id_Comprobante, Id_SubComprobante,
  Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES
('2026-11-25', 100, NULL, 5, 1201, NULL, 61, 0, 33194.70, 0, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, CodigoRegimen,
  Concepto, Porc, BaseImp, Importe, EsInscripto, EsDevolucion, Estado) VALUES
(1, 1, 61, 2, 1201, 100, 12, '2026-11-25', 1, 1, 0, '78', 'Retención Ganancias', 2.00, 1659735.00, 33194.70, 1, 0, 20);
