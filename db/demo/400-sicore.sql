-- A MiPyME credit invoice A of November 2026 with its VAT perception: the
-- demo's SICORE file of perceptions charged holds a voucher whose agency
-- code has three digits.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  FechaLibroIVA, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, Id_CondicionPago, TipoDocumento, NroCUIT,
  DireccionEmpresa, LocalidadEmpresa, CodigoProvincia, ProvinciaEmpresa, Id_PaisEmpresa, Id_Vendedor, CodigoVendedor,
  SubTotal, IVA, Total, TotalVto, Saldo, SaldoCtaCte, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado,
  ImpRetPercIVA, TotalOtrosTributos, Concepto, Hora, AfectoStock, CAIE, CAIEVto, Id_Usuario, Estado) VALUES
(401, 1, 1, 3, 201, '0003', '00000012', '2026-11-28', '2026-11-28', '2026-12-28', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 2, 2,
 80, '30-70845612-4', 'Av. Vélez Sarsfield 1850', 'Córdoba', 4, 'Córdoba', 200, 18, '900',
 2500000.00, 525000.00, 3100000.00, 3100000.00, 3100000.00, 3100000.00, 'P', 1.00, 2500000.00, 0,
 75000.00, 75000.00, 'Materiales obra Barrio Jardín', '10:45:00', 1, '76451234592211', '2026-12-08', 1, 2);

INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, Id_Vendedor, CodDivisa, CotDivisa,
  Fecha, FechaLIVA, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado)
SELECT Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Id_Vendedor, Divisa, CotizacionDivisa,
  Fecha, FechaLibroIVA, SubTotal, Saldo, IVA, Total, 1, 1, Estado
FROM Comprobantes WHERE Id_Comprobante = 401;

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
(401, 5, 21.00, 2500000.00, 0, 525000.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, EsInscripto,
  EsDevolucion, EsCptoNoGravado, CodigoRegimen, Concepto, PorcAlicuotaIVA, Porc, BaseImp, Importe, Estado) VALUES
(1, 1, 3, 401, 1, 401, 201, 1, '2026-11-28', 3, 2, 0, 1, 0, 0, '602', 'Percepción IVA RG 2408', 0, 3.00, 2500000.00, 75000.00, 20);
