-- What a saved voucher changes outside itself: a composite article KIT-PINT
-- (kind 8) of 3 rollers RODILLO-22 and 1 tray BANDEJA-30, a lot and a serial
-- number of LATEX-20, a pick-up AB123CD in stock, and three
-- cheques of Corralón El Progreso deposited and bounced, each on the
-- customer's current account.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  EsOFerta, UsaLotes, Estado) VALUES
  (7701, 1, 'RODILLO-22', 'RODILLO LANA 22 CM', 1, 1, 5, 21, 100, 'P', 1800, 3000, 2900, 7, 1, 0, 0, 20),
  (7702, 1, 'BANDEJA-30', 'BANDEJA PINTOR 30 CM', 1, 1, 5, 21, 100, 'P', 900, 1500, 1450, 7, 1, 0, 0, 20),
  (7703, 1, 'KIT-PINT', 'KIT PINTOR RODILLOS Y BANDEJA', 8, 1, 5, 21, 100, 'P', 0, 12000, 11500, 7, 0, 0, 0, 20),
  (7704, 1, 'PICKUP-4X2', 'PICK-UP 4X2 CABINA DOBLE', 6, 1, 5, 21, 100, 'P', 0, 0, 0, 7, 1, 0, 0, 20),
  (7705, 1, 'LATEX-20', 'LATEX INTERIOR 20 L', 1, 1, 5, 21, 100, 'P', 41000, 68000, 66000, 7, 1, 0, 1, 20);

INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Id_Entidad, Estado) VALUES
  (7703, 7701, 3, 1, 20),
  (7703, 7702, 1, 1, 20);

INSERT INTO Articulos_Lotes (Id_Lote, Id_Articulo, CodigoArt, DescripcionArt, Lote, Unidades, Estado) VALUES
  (7711, 7705, 'LATEX-20', 'LATEX INTERIOR 20 L', 'L2026-11', 40, 33);
INSERT INTO Articulos_LotesSeries (Id_LoteSerie, Id_Lote, Lote, Id_Articulo, NroSerie, Estado) VALUES
  (7712, 7711, 'L2026-11', 7705, 'SN-000481', 33);

INSERT INTO Vehiculos (Id_Vehiculo, Id_Entidad, Patente, Marca, Modelo, Estado) VALUES
  (7721, 1, 'AB123CD', 'TOYOTA', 'HILUX DX 4X2', 33);

INSERT INTO Cheques (Id_Cheque, Id_Entidad, NroInterno, NroCheque, CodigoBanco, Banco, EnCartera, Id_RecibidoDe,
  CodigoRecibidoDe, RecibidoDe, Importe, Divisa, Estado) VALUES
  (7731, 1, '0000000501', '00812301', '020', 'BANCO DE LA PROVINCIA DE CORDOBA', 0, 2, '2',
   'CORRALON EL PROGRESO S.A.', 150000, 'P', 20),
  (7732, 1, '0000000502', '00812302', '020', 'BANCO DE LA PROVINCIA DE CORDOBA', 0, 2, '2',
   'CORRALON EL PROGRESO S.A.', 82500.5, 'P', 20),
  (7733, 1, '0000000503', '00812303', '020', 'BANCO DE LA PROVINCIA DE CORDOBA', 0, 2, '2',
   'CORRALON EL PROGRESO S.A.', 40000, 'P', 20);

INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_SubComprobante, TipoComprobante, Fecha, Id_Empresa,
  CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, Estado) VALUES
  (1, 1, 0, 7731, 96, '2026-11-20', 2, '2', 'CORRALON EL PROGRESO S.A.', 'P', 1, 'Cheque 00812301', -150000, 20),
  (1, 1, 0, 7732, 96, '2026-11-20', 2, '2', 'CORRALON EL PROGRESO S.A.', 'P', 1, 'Cheque 00812302', -82500.5, 20),
  (1, 1, 0, 7733, 96, '2026-11-20', 2, '2', 'CORRALON EL PROGRESO S.A.', 'P', 1, 'Cheque 00812303', -40000, 20);

-- Two more customers for the payment on save: Pinturería El Arco Iris keeps a
-- current account and owes three invoices; López Juan Carlos keeps none.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Clase,
  CuentaCC, Divisa, Estado) VALUES
  (7741, 1, 1, '7741', 'PINTURERIA EL ARCO IRIS S.R.L.', 2, 80, '30-71523984-8', 'C', 1, 'P', 20),
  (7742, 1, 1, '7742', 'LOPEZ JUAN CARLOS', 5, 80, '20-28456123-7', 'C', 0, 'P', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado)
VALUES
  (7751, 1, 1, 2, 13, '0002', '00004101', '2026-11-02', 7741, '7741', 'PINTURERIA EL ARCO IRIS S.R.L.', 500, 500, 'P', 1, 2),
  (7752, 1, 1, 2, 13, '0002', '00004187', '2026-11-16', 7741, '7741', 'PINTURERIA EL ARCO IRIS S.R.L.', 726, 726, 'P', 1, 2),
  (7753, 1, 1, 2, 13, '0002', '00004230', '2026-11-30', 7741, '7741', 'PINTURERIA EL ARCO IRIS S.R.L.', 1452, 1452, 'P', 1, 2);
