-- A sale from the editor, from the customer's code to the authorised,
-- printed and mailed invoice: the company is the issuer the stand-in
-- agency's certificate names (CUIT 20-12345678-6), invoicing at its web
-- electronic point of sale 5 ("0005", class 4, where its cash receipts are
-- numbered too), new: neither the agency nor the system holds an invoice of
-- it yet, and it asks before authorising. The customer is a building
-- supplier registered for VAT who buys at the public price and pays cash; a paint at 21 % and a concrete mixer (capital
-- goods) at 10.5 %, both in stock in the central deposit, sold at the
-- public price. The branch's mail account sends invoices on its own.
UPDATE Entidades SET NroCUIT = '20-12345678-6', CodCondIVA = 2 WHERE Id_Entidad = 1;

INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, FechaCreacion,
  ConfirmaAlAutorizarFE, Estado)
VALUES (5, 1, 4, '0005', 'Factura electrónica web', '2026-12-01 09:00:00', 1, 20);
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias)
VALUES (5, 12, 'Factura A', 'FA', 1, 'Ventas', 1, 1), (5, 90, 'Recibo X', 'RX', 1, 'Cobros', 1, 1);

INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Clase,
  Direccion, Localidad, CodigoProvincia, EMail, Divisa, CuentaCC, LimiteCtaCte, TipoPrecio, Id_CondicionPago,
  Estado) VALUES
  (9901, 1, 1, '4100', 'DISTRIBUIDORA SIERRAS CHICAS S.R.L.', 2, 80, '30-70912345-5', 'C',
   'Av. San Martín 1450', 'Unquillo', 4, 'compras@sierraschicas.test', 'P', 1, 0, 2, 1, 20);

DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2');

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  CantidadXPaquete, EsPVenta, EsPCompra, Estado) VALUES
  (9951, 1, 'LAT-EXT20', '7791234100018', 'Latex exterior blanco 20 L', 1, 5, 21, 100, 'P', 21000, 34500.50, 32000,
   7, 1, 0, 1, 1, 20),
  (9952, 1, 'HORM-130', '7791234100025', 'Hormigonera 130 L motor 1/2 HP', 1, 4, 10.5, 100, 'P', 310000, 489990,
   470000, 7, 1, 0, 1, 1, 20);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (9951, 1, 1, 80, '2026-12-01 09:00:00', 1, 20),
  (9952, 1, 1, 6, '2026-12-01 09:00:00', 1, 20);

UPDATE CuentasMail SET SMTP = '127.0.0.1', ConAutenticacion = 0, AsuntoDef = 'Comprobante @COMPROBANTE'
WHERE Id_CuentaMail = 1;
DELETE FROM CuentasMailComprobantes;
INSERT INTO CuentasMailComprobantes (Id_CuentaMail, EnviaFacturas, EnviaFacturasAuto, MensajeFacturas) VALUES
  (1, 1, 1, 'Señores @NOMBRECLIENTE: les enviamos su @COMPROBANTE.');
