-- June 2025 of a water utility (company 1): the vouchers of its public-
-- utility return. Point of sale 2:
--   5001 invoice B to a neighbourhood association without tax id, address or
--        postal code;
--   5002 invoice A in dollars at 1460.50 with a non-taxed concept of 1234.56;
--   5003 invoice A with two VAT rates (21 % on 30000, 10.5 % on 120000), a
--        gross-income perception of Córdoba and the water consumed (37.5 m3
--        of a service article, a fixed charge and a deleted line).
-- Also in June: 5008 on point of sale 3. Never returned: 5004 of July, 5005
-- annulled, 5006 a purchase, 5007 of company 2.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, Direccion, Localidad, CodPostal, CodCondIVA,
  TipoDocumento, CUIT, Estado) VALUES
  (5101, 1, '5101', 'ASOC. VECINAL BARRIO JARDIN', NULL, 'Córdoba', NULL, 5, 80, NULL, 20),
  (5102, 1, '5102', 'FRIGORIFICO DEL SUR S.A.', 'Ruta 36 km 12', 'Río Cuarto', '5800', 2, 80, '30-71234567-1', 20),
  (5103, 1, '5103', 'HOTEL LAS SIERRAS S.A.', 'Av. San Martín 1450', 'Villa Carlos Paz', '5152', 2, 80, '30-70111222-5', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa,
  LocalidadEmpresa, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, Estado) VALUES
  (5001, 1, 1, 2, 13, '0002', '00000101', '2025-06-05', '2025-06-05', 5101, '5101', 'ASOC. VECINAL BARRIO JARDIN', 5, 80, NULL, NULL, 'Córdoba', 8264.46, 1735.54, 10000.00, 10000.00, 'P', 1.00, 8264.46, 0, 2),
  (5002, 1, 1, 2, 12, '0002', '00000102', '2025-06-12', '2025-06-12', 5102, '5102', 'FRIGORIFICO DEL SUR S.A.', 2, 80, '30-71234567-1', 'Ruta 36 km 12', 'Río Cuarto', 10000.00, 2100.00, 13334.56, 13334.56, 'D', 1460.50, 10000.00, 1234.56, 2),
  (5003, 1, 1, 2, 12, '0002', '00000103', '2025-06-20', '2025-06-20', 5103, '5103', 'HOTEL LAS SIERRAS S.A.', 2, 80, '30-70111222-5', 'Av. San Martín 1450', 'Villa Carlos Paz', 150000.00, 18900.00, 172650.00, 172650.00, 'P', 1.00, 150000.00, 0, 2),
  (5004, 1, 1, 2, 12, '0002', '00000104', '2025-07-01', '2025-07-01', 5103, '5103', 'HOTEL LAS SIERRAS S.A.', 2, 80, '30-70111222-5', 'Av. San Martín 1450', 'Villa Carlos Paz', 1000.00, 210.00, 1210.00, 1210.00, 'P', 1.00, 1000.00, 0, 2),
  (5005, 1, 1, 2, 12, '0002', '00000099', '2025-06-03', '2025-06-03', 5103, '5103', 'HOTEL LAS SIERRAS S.A.', 2, 80, '30-70111222-5', 'Av. San Martín 1450', 'Villa Carlos Paz', 1000.00, 210.00, 1210.00, 0, 'P', 1.00, 1000.00, 0, 3),
  (5006, 1, 1, NULL, 26, '0004', '00012999', '2025-06-10', '2025-06-10', 5102, '5102', 'FRIGORIFICO DEL SUR S.A.', 2, 80, '30-71234567-1', 'Ruta 36 km 12', 'Río Cuarto', 5000.00, 1050.00, 6050.00, 6050.00, 'P', 1.00, 5000.00, 0, 2),
  (5007, 2, 1, 2, 12, '0002', '00000040', '2025-06-15', '2025-06-15', 5103, '5103', 'HOTEL LAS SIERRAS S.A.', 2, 80, '30-70111222-5', 'Av. San Martín 1450', 'Villa Carlos Paz', 2000.00, 420.00, 2420.00, 2420.00, 'P', 1.00, 2000.00, 0, 2),
  (5008, 1, 1, 3, 13, '0003', '00000055', '2025-06-25', '2025-06-25', 5101, '5101', 'ASOC. VECINAL BARRIO JARDIN', 5, 80, NULL, NULL, 'Córdoba', 826.45, 173.55, 1000.00, 1000.00, 'P', 1.00, 826.45, 0, 2);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
  (5001, 5, 21.00, 8264.46, 0, 1735.54, 20),
  (5002, 5, 21.00, 10000.00, 0, 2100.00, 20),
  (5003, 5, 21.00, 30000.00, 0, 6300.00, 20),
  (5003, 4, 10.50, 120000.00, 0, 12600.00, 20),
  (5003, 6, 27.00, 500.00, 0, 135.00, 22),
  (5004, 5, 21.00, 1000.00, 0, 210.00, 20),
  (5008, 5, 21.00, 826.45, 0, 173.55, 20);

INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_TipoAnticipoTributo,
  Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia, EsCptoNoGravado,
  Concepto, Porc, BaseImp, Importe, Estado) VALUES
  (1, 1, 2, 5002, NULL, 5002, 12, 5102, '2025-06-12', NULL, NULL, 0, 1, 'Tasa municipal de saneamiento', 0, 1234.56, 1234.56, 20),
  (1, 1, 2, 5003, 1, 5003, 12, 5103, '2025-06-20', 2, 2, 4, 0, 'Percepción IIBB Córdoba', 2.50, 150000.00, 3750.00, 20);

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA, Divisa,
  CostoUltimaCompra, Estado) VALUES
  (5201, 1, 'AGUA-M3', 'AGUA-M3', 'Consumo de agua potable m3', 2, 1, 4, 'P', 0, 20),
  (5202, 1, 'CARGO-FIJO', 'CARGO-FIJO', 'Cargo fijo del servicio', 1, 1, 5, 'P', 0, 20);

INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, NroDeRenglon, Id_Articulo,
  CodigoArticulo, DescripcionArticulo, Cantidad, Precio, NetoGravado, Id_TasaIVA, PorcIVA, ImporteIVA, Divisa,
  CotizacionDivisa, Estado) VALUES
  (1, 1, 2, 5003, '2025-06-20', 1, 5201, 'AGUA-M3', 'Consumo de agua potable m3', 37.5, 3200.00, 120000.00, 4, 10.50, 12600.00, 'P', 1.00, 20),
  (1, 1, 2, 5003, '2025-06-20', 2, 5202, 'CARGO-FIJO', 'Cargo fijo del servicio', 1, 30000.00, 30000.00, 5, 21.00, 6300.00, 'P', 1.00, 20),
  (1, 1, 2, 5003, '2025-06-20', 3, 5201, 'AGUA-M3', 'Consumo de agua potable m3', 100, 3200.00, 320000.00, 4, 10.50, 33600.00, 'P', 1.00, 22);
