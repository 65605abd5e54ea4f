-- The demo month's credit invoice (MiPyME, letter A) to a large customer:
-- the digital VAT book's sales book writes it with its own payment due date.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, FechaPago, Vence, Id_Emisor, CodigoEmisor, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva,
  Id_CondicionPago, TipoDocumento, NroCUIT, DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa,
  Id_PaisEmpresa, Id_Vendedor, CodigoVendedor, SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa, CotizacionDivisa,
  NetoGravado, NetoNoGravado, ImpRetPercImpInternos, ImpRetPercunitaria, ImpRetPercIngBrutos, ImpRetPercGanancias,
  ImpRetPercIVA, TotalOtrosTributos, Concepto, Hora, AfectoStock, CAIE, CAIEVto, Id_Usuario, Estado) VALUES
(30, 1, 1, 3, 201, '0003', '00000012', '2026-11-23', '2026-11-23', NULL, '2026-12-23', NULL, '', 10, '10',
  'METALURGICA BONAERENSE S.A.', 2, 2, 80, '30-61234567-4', 'Av. Ricardo Balbín 3250', 'San Martín', 2, 'Buenos Aires',
  200, 18, '900', 1500000.00, 315000.00, 1815000.00, 1815000.00, 1815000.00, 1815000.00, 'P', 1.00,
  1500000.00, 0, 0, 0, 0, 0, 0, 0, 'Perfiles y chapas - FCE MiPyME', '10:05:00', 1, '76451234592281', '2026-12-03', 1, 2);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(30, 5, 21.00, 1500000.00, 0, 315000.00, 20);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado) VALUES
(30, 1, 1, 3, 201, 10, 18, 'P', 1.00, '2026-11-23', '2026-11-23', 1500000.00, 1815000.00, 315000.00, 1815000.00, 1, 1, 2);
