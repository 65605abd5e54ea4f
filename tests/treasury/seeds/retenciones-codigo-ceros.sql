-- A supplier whose income-tax certificates of September 2026 were kept with
-- the regime code written two ways: "078" on the first payment, "78" on the
-- second. Both belong to the concept "78" of the agency's list.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, TipoDocumento, CUIT, Clase, CodCondIVA,
  CodigoProvincia, Estado) VALUES
  (934, 1, '9934', 'METALURGICA DEL SUR S.A.', 80, '30-71845236-4', 'P', 2, 4, 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
  Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado) VALUES
  (9341, 1, 1, 5, '0002', '00000231', '2026-09-07', 934, 'METALURGICA DEL SUR S.A.', 80, '30-71845236-4', 242000.00, 1),
  (9342, 1, 1, 100, '2026', '00000061', '2026-09-07', 934, 'METALURGICA DEL SUR S.A.', 80, '30-71845236-4', 0, 20),
  (9343, 1, 1, 5, '0002', '00000244', '2026-09-15', 934, 'METALURGICA DEL SUR S.A.', 80, '30-71845236-4', 137500.00, 1),
  (9344, 1, 1, 100, '2026', '00000062', '2026-09-15', 934, 'METALURGICA DEL SUR S.A.', 80, '30-71845236-4', 1420.00, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_OtroTributo, Id_Entidad, Id_Sucursal, Id_Comprobante,
  Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP,
  EsInscripto, CodigoRegimen, Concepto, Porc, BaseImp, Importe, Estado) VALUES
  (93401, 1, 1, 9341, 2, 9342, 100, 934, '2026-09-07', 4, 1, 1, '078', 'Ret. Ganancias RG 830', 2, 200000.00, 0, 20),
  (93402, 1, 1, 9343, 2, 9344, 100, 934, '2026-09-15', 4, 1, 1, '78', 'Ret. Ganancias RG 830', 2, 95000.00, 1420.00, 20);
