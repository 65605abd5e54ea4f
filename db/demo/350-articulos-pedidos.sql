-- The articles the month's lines name, a composite article, a freight
-- service and an installation hour; the lines of quote 0002-00000077
-- (voucher 21, still open) with their calculated copies, everything still
-- pending; and the stock batch of the drills sold on invoice 0003-00001531.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA, Divisa,
  CostoUltimaCompra, Estado) VALUES
(1, 1, 'TAL-1320', 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 1, 1, 5, 'P', 11800.00, 20),
(2, 1, 'AMO-230', 'AMO-230', 'Amoladora angular 230 mm 2200 W', 1, 1, 5, 'P', 29500.00, 20),
(3, 1, 'DIS-115', 'DIS-115', 'Disco de corte 115 mm x 25', 1, 2, 5, 'P', 620.00, 20),
(4, 1, 'GEN-5500', 'GEN-5500', 'Grupo electrógeno 5,5 kVA', 1, 1, 5, 'D', 4100.00, 20),
(5, 1, 'BUL-M8', 'BUL-M8', 'Bulón hexagonal M8 x 50 x 100', 1, 3, 5, 'P', 2750.00, 20),
(6, 1, 'KIT-AMO', 'KIT-AMO', 'Kit amoladora con 10 discos', 8, 1, 5, 'P', 35700.00, 20),
(7, 1, 'FLE-LOC', 'FLE-LOC', 'Flete local', 2, 9, 5, 'P', 0, 20),
(8, 1, 'INS-OBR', 'INS-OBR', 'Instalación en obra (hora)', 9, 9, 5, 'P', 0, 20);

INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Id_Entidad, Estado) VALUES
(6, 2, 1, 1, 20),
(6, 3, 10, 1, 20);

-- The month's lines name their article, and carry their voucher's type,
-- customer and seller.
UPDATE ComprobantesDetalles AS D, Articulos AS A
  SET D.Id_Articulo = A.Id_Articulo
WHERE (D.CodigoArticulo = A.Codigo);
UPDATE ComprobantesDetalles AS D, Comprobantes AS F
  SET D.TipoComprobante = F.TipoComprobante,
      D.Id_Empresa = F.Id_Empresa,
      D.Id_Vendedor = F.Id_Vendedor
WHERE (D.Id_Comprobante = F.Id_Comprobante);

INSERT INTO ComprobantesDetalles (Id_Venta, Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante, NroDeRenglon,
  Id_Empresa, Id_Articulo, CodigoArticulo, DescripcionArticulo, Cantidad, Precio, NetoGravado, PrecioBruto, Id_TasaIVA, PorcIVA,
  ImporteIVA, Divisa, DivisaArticulo, CotizacionDivisa, AfectoStock, Id_Deposito, Estado) VALUES
(101, 1, 1, 2, 21, '2026-11-20', 10, 1, 10, 2, 'AMO-230', 'Amoladora angular 230 mm 2200 W', 2, 45000.00, 90000.00, 90000.00, 5, 21.00, 18900.00, 'P', 'P', 1.0000, 0, 1, 8),
(102, 1, 1, 2, 21, '2026-11-20', 10, 2, 10, 1, 'TAL-1320', 'Taladro percutor 13 mm 1020 W', 4, 18500.00, 74000.00, 74000.00, 5, 21.00, 15540.00, 'P', 'P', 1.0000, 0, 1, 8),
(103, 1, 1, 2, 21, '2026-11-20', 10, 3, 10, 3, 'DIS-115', 'Disco de corte 115 mm x 25', 18, 1000.00, 18000.00, 18000.00, 5, 21.00, 3780.00, 'P', 'P', 1.0000, 0, 1, 8);

INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, Id_CompDetalle, Id_CompDetalleCalcOri, Id_CompDetalleOri, NroRenglon,
  Id_Articulo, Cantidad, Pendiente, Entregado, Estado) VALUES
(101, 21, 101, NULL, 101, 1, 2, 2, 2, 0, 8),
(102, 21, 102, NULL, 102, 2, 1, 4, 4, 0, 8),
(103, 21, 103, NULL, 103, 3, 3, 18, 18, 0, 8);

INSERT INTO CompDetalleCalcLotes (Id_Comp, Id_CompDetalle, Id_Lote, Lote, FVtoLote, Partida, FVtoPartida, Cantidad, Estado)
SELECT Id_Comprobante, Id_Venta, 7, 'L2026-118', '2028-06-30', 'P-4411', '2028-12-31', Cantidad, 20
FROM ComprobantesDetalles
WHERE (Id_Comprobante = 1) AND (CodigoArticulo = 'TAL-1320');
