-- Collections whose banked part is invoiced (on top of cobro-mixto.sql and
-- punta-a-punta.sql): the branch invoices at its web point of sale 5 and
-- names "Mercaderia segun pedido" at 10.5 % as its article for invoices by
-- order, so the banked amount is invoiced without 10.5 % of VAT. Receipts
-- are plain, numbered at every point of sale without asking. The branch's
-- invoices are not mailed on their own here, and no sale asks for change or
-- takes the mixed collection: a sale on "A convenir" is paid through the
-- composition window.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  Estado) VALUES
  (9981, 1, 'SEG-PED', 'Mercaderia segun pedido', 1, 1, 4, 10.5, 100, 'P', 0, 0, 0, 7, 0, 20);

UPDATE Sucursales SET Id_ArtSegunPedido = 9981, Id_PtoVtaGralDef = 5, PreguntaPtoVtaAlFacturar = 0,
  UsarSoloCampoCodigoAlFacturar = 0, VendedorObligatorio = 0, UsaGarantes = 0, ChequearLimiteCtaCte = 0,
  PreguntaLugarDeEntrega = 0, UsaCobroMixtoAlFacturar = 0, PreguntaVuelto = 0, EmiteReciboX = 0,
  EmiteRecibosLegales = 0, PreguntaNroRecibo = 0
WHERE Id_Sucursal = 1;

INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias)
SELECT P.Id_PtoVta, 42, 'Recibo', 'RC', 1, 'Cobros', 900, 1 FROM PuntosDeVentas P
WHERE NOT EXISTS (SELECT 1 FROM NumeradoresComprobantes N WHERE N.Id_PtoVta = P.Id_PtoVta AND N.Tipo = 42);

UPDATE CuentasMailComprobantes SET EnviaFacturasAuto = 0;
