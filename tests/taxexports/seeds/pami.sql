-- September 2025: a credit note A of company 1 to the health insurance for
-- retirees, with its amounts stored negative: two VAT rates (21 % on 10000,
-- 10.5 % on 4000, and a deleted 27 % row), two lines and a deleted one, its
-- authorisation code. Also an invoice B in dollars at 1 without lines nor
-- VAT rows.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Codigo, Nombre, Direccion, Localidad, CodPostal, CodCondIVA,
  TipoDocumento, CUIT, Estado) VALUES
  (5301, 1, '5301', 'INSSJP - PAMI', 'Perú 169', 'Ciudad de Buenos Aires', '1067', 4, 80, '30-54666670-7', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante,
  Fecha, FechaLibroIVA, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, DireccionEmpresa,
  LocalidadEmpresa, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercIVA,
  Estado) VALUES
  (5311, 1, 1, 3, 18, '0003', '00000215', '2025-09-15', '2025-09-15', 5301, '5301', 'INSSJP - PAMI', 4, 80, '30-54666670-7',
   'Perú 169', 'Ciudad de Buenos Aires', -14000.00, -2520.00, -16520.00, 0, 'P', 1.00, -14000.00, 0, 0,
   1),
  (5312, 1, 1, 3, 13, '0003', '00000990', '2025-09-16', '2025-09-16', 5301, '5301', 'INSSJP - PAMI', 4, 80, '30-54666670-7',
   'Perú 169', 'Ciudad de Buenos Aires', 100.00, 0, 100.00, 100.00, 'D', 1.00, 0, 100.00, 0,
   2);

INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA, Estado) VALUES
  (5311, 5, 21.00, -10000.00, 0, -2100.00, 20),
  (5311, 4, 10.50, -4000.00, 0, -420.00, 20),
  (5311, 6, 27.00, -100.00, 0, -27.00, 22);

INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, NroDeRenglon, Id_Articulo,
  CodigoArticulo, DescripcionArticulo, Cantidad, Precio, NetoGravado, Id_TasaIVA, PorcIVA, ImporteIVA, Divisa,
  CotizacionDivisa, Estado) VALUES
  (1, 1, 3, 5311, '2025-09-15', 1, NULL, 'PAN-G10', 'Pañales para adultos talle G x 10', 2, -5000.00, -10000.00, 5, 21.00, -2100.00, 'P', 1.00, 20),
  (1, 1, 3, 5311, '2025-09-15', 2, NULL, 'SIL-RUE', 'Silla de ruedas plegable (devolución)', 1, -4000.00, -4000.00, 4, 10.50, -420.00, 'P', 1.00, 20),
  (1, 1, 3, 5311, '2025-09-15', 3, NULL, 'BAS-ALU', 'Bastón de aluminio', 1, -100.00, -100.00, 6, 27.00, -27.00, 'P', 1.00, 22);

-- Their authorisation, as the calculated copy keeps it.
INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, EsFE, EsFEx,
  Autorizado, CAIE, CAIEVto) VALUES
  (1, 1, 3, 5311, '2025-09-15', 18, '0003', '00000215', 1, 0, 1, '75384512345678', '2025-09-25'),
  (1, 1, 3, 5312, '2025-09-16', 13, '0003', '00000990', 1, 0, 1, '75384512349999', '2025-09-26');
