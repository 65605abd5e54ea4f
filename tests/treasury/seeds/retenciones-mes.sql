-- Income-tax withholdings practised on two suppliers in September 2026, and
-- rows the month sums of supplier 931 must leave out. Supplier 933 has an
-- ARBA registry row that expired in January.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, TipoDocumento, CUIT, Clase, CodCondIVA,
  CodigoProvincia, Estado) VALUES
  (931, 1, '9931', 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 'P', 2, 4, 20),
  (932, 1, '9932', 'TRANSPORTES DEL OESTE S.R.L.', 80, '30-70918273-7', 'P', 2, 4, 20),
  (933, 1, '9933', 'GOMEZ RAUL ALBERTO', 86, '20-31456789-8', 'P', 2, 2, 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado) VALUES
  (9301, 1, 1, 5, '0002', '00000201', '2026-09-04', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 361480.00, 1),
  (9302, 1, 1, 100, '2026', '00000051', '2026-09-04', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 1520.00, 20),
  (9303, 1, 1, 5, '0002', '00000215', '2026-09-18', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 178500.00, 1),
  (9304, 1, 1, 100, '2026', '00000052', '2026-09-18', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 3000.00, 20),
-- a collection from the same company, with the income tax it withheld from us
  (9305, 1, 1, 42, '0002', '00000733', '2026-09-10', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 96000.00, 1),
  (9306, 1, 1, 92, '0001', '00004410', '2026-09-10', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', 1900.00, 20),
-- the other supplier's payment in the same month
  (9307, 1, 1, 5, '0002', '00000216', '2026-09-21', 932, 'TRANSPORTES DEL OESTE S.R.L.', 80, '30-70918273-7', 250000.00, 1),
  (9308, 1, 1, 100, '2026', '00000053', '2026-09-21', 932, 'TRANSPORTES DEL OESTE S.R.L.', 80, '30-70918273-7', 666.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_OtroTributo, Id_Entidad, Id_Sucursal, Id_Comprobante,
  Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP,
  EsInscripto, CodigoRegimen, Concepto, Porc, BaseImp, Importe, Estado) VALUES
-- counted: two payments of the month
  (93001, 1, 1, 9301, 2, 9302, 100, 931, '2026-09-04', 4, 1, 1, '78', 'Ret. Ganancias RG 830', 2, 300000.00, 1520.00, 20),
  (93002, 1, 1, 9303, 2, 9304, 100, 931, '2026-09-18', 4, 1, 1, '78', 'Ret. Ganancias RG 830', 2, 150000.00, 3000.00, 20),
-- left out: annulled, deleted, another regime, August, October, another company
  (93011, 1, 1, 9301, 2, 9302, 100, 931, '2026-09-04', 4, 1, 1, '78', 'anulada', 2, 111.00, 11.00, 3),
  (93012, 1, 1, 9301, 2, 9302, 100, 931, '2026-09-04', 4, 1, 1, '78', 'borrada', 2, 222.00, 22.00, 22),
  (93013, 1, 1, 9303, 2, 9304, 100, 931, '2026-09-18', 4, 1, 1, '94', 'otro régimen', 2, 333.00, 33.00, 20),
  (93014, 1, 1, 9301, 2, 9302, 100, 931, '2026-08-31', 4, 1, 1, '78', 'agosto', 2, 444.00, 44.00, 20),
  (93015, 1, 1, 9301, 2, 9302, 100, 931, '2026-10-01', 4, 1, 1, '78', 'octubre', 2, 555.00, 55.00, 20),
  (93016, 1, 1, 9307, 2, 9308, 100, 932, '2026-09-21', 4, 1, 1, '78', 'otro proveedor', 2, 666.00, 666.00, 20),
  (93017, 2, 1, 9301, 2, 9302, 100, 931, '2026-09-04', 4, 1, 1, '78', 'otra empresa', 2, 999.00, 99.00, 20),
-- left out: withheld from us on a collection, a perception, gross income
  (93021, 1, 1, 9305, 2, 9306, 92, 931, '2026-09-10', 4, 1, 1, '78', 'Ret. Ganancias sufrida', 2, 777.00, 77.00, 20),
  (93022, 1, 1, 9301, 1, 9301, 5, 931, '2026-09-04', 4, 2, 1, '78', 'percepción', 2, 888.00, 88.00, 20),
  (93023, 1, 1, 9301, 2, 9302, 105, 931, '2026-09-04', 2, 2, 0, NULL, 'Ret. IIBB', 2, 1212.00, 12.00, 20);

INSERT INTO Empresas_PercRet (Id_Entidad, Id_Sucursal, FechaAlta, Id_Empresa, CUIT, Id_TipoTributo, Id_Provincia,
  FPublicacion, FDesde, FHasta, Percepcion, Retencion, Usuario, Estado) VALUES
  (1, 1, '2025-12-28 09:00:00', 933, '20314567898', 2, 2, '2025-12-27', '2026-01-01', '2026-01-31', 2, 1.5, 'admin', 20);

-- A credit note of supplier 931 for the composition: VAT 2100.00 and a VAT
-- perception of 100.00 on a base of 10000.00.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado) VALUES
  (9309, 1, 1, 34, '0004', '00000318', '2026-09-20', 931, 'FUNDICION LOS ANDES S.A.', 80, '30-71562389-3', -12200.00, 2);
INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
  (9309, 5, 21.00, -10000.00, 0, -2100.00, 20);
INSERT INTO ComprobantesFacturasOtrosTributos (Id_OtroTributo, Id_Entidad, Id_Sucursal, Id_Comprobante,
  Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP,
  EsInscripto, CodigoRegimen, Concepto, Porc, BaseImp, Importe, Estado) VALUES
  (93031, 1, 1, 9309, 1, 9309, 34, 931, '2026-09-20', 3, 2, 0, '493', 'Percepción IVA sufrida', 1, -10000.00, -100.00, 20);
