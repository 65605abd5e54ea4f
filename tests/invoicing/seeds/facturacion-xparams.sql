-- Vouchers made by the hidden editor: the branch's article for invoices by
-- order ("PEDIDO", 21 %) and one at 10.5 %, and four collections of
-- Corralón El Progreso (customer 2, seller 15): 1,210 paid by a cheque and a
-- transfer, 500 in cash, 300 in cash with 1,210 by transfer, and one annulled
-- by transfer; an invoice that is not a collection.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  Estado) VALUES
  (9961, 1, 'PEDIDO', 'Mercaderia segun pedido', 1, 1, 5, 21, 100, 'P', 0, 0, 0, 7, 0, 20),
  (9962, 1, 'PED-105', 'Mercaderia segun pedido 10,5 %', 1, 1, 4, 10.5, 100, 'P', 0, 0, 0, 7, 0, 20),
  (9963, 1, 'LAT-20', 'Latex interior blanco 20 L', 1, 1, 5, 21, 100, 'P', 600, 1000, 1000, 7, 0, 20);
UPDATE Sucursales SET Id_ArtSegunPedido = 9961;

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Id_Vendedor, Concepto, Total, Saldo, Divisa,
  CotizacionDivisa, Estado) VALUES
  (9951, 1, 1, 2, 42, '0002', '00000951', '2026-12-10', 2, '2', 'CORRALON EL PROGRESO S.A.', 15,
   'Cobro Fact. A 0002-00004101', 1210, 0, 'P', 1, 1),
  (9952, 1, 1, 2, 42, '0002', '00000952', '2026-12-10', 2, '2', 'CORRALON EL PROGRESO S.A.', 15,
   'Cobro en efectivo', 500, 0, 'P', 1, 1),
  (9953, 1, 1, 2, 42, '0002', '00000953', '2026-12-11', 2, '2', 'CORRALON EL PROGRESO S.A.', 15,
   'Cobro mixto', 1510, 0, 'P', 1, 1),
  (9954, 1, 1, 2, 1, '0002', '00004101', '2026-12-01', 2, '2', 'CORRALON EL PROGRESO S.A.', 15,
   'Factura', 1210, 0, 'P', 1, 1);

INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, ImporteDivAplicado, Divisa,
  Cotizacion, Estado) VALUES
  (9951, 42, '2026-12-10', 4, 710, 710, 'P', 1, 20),
  (9951, 42, '2026-12-10', 7, 500, 500, 'P', 1, 20),
  (9952, 42, '2026-12-10', 3, 500, 500, 'P', 1, 20),
  (9953, 42, '2026-12-11', 3, 300, 300, 'P', 1, 20),
  (9953, 42, '2026-12-11', 7, 1210, 1210, 'P', 1, 20),
  (9953, 42, '2026-12-11', 5, 999, 999, 'P', 1, 22),
  (9954, 1, '2026-12-01', 7, 1210, 1210, 'P', 1, 20);
