-- The mixed collection at invoicing: the branch works with it and charges the
-- card surcharges with its article REC-TARJ (a surcharge article at 21 %);
-- REC-EXE is a surcharge article at 0 %. The crediting bank B01 (Banco de la
-- Provincia de Córdoba, own bank) receives transfers, and Corralón El
-- Progreso has 350.25 in its favour on its current account.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  EsOFerta, UsaLotes, Estado) VALUES
  (9871, 1, 'REC-TARJ', 'Recargo por pago con tarjeta', 7, 9, 5, 21, 100, 'P', 0, 0, 0, 7, 0, 0, 0, 20),
  (9872, 1, 'REC-EXE', 'Recargo financiero exento', 7, 9, 3, 0, 100, 'P', 0, 0, 0, 7, 0, 0, 0, 20);

UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1, Id_ArtTarjetaRecargo = 9871, PreguntaVuelto = 0
WHERE Id_Sucursal = 1;

INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Clase,
  CuentaCC, Divisa, Estado) VALUES
  (9881, 1, 1, 'B01', 'BANCO DE LA PROVINCIA DE CORDOBA S.A.', 2, 80, '30-50001091-2', 'B', 0, 'P', 20);

DELETE FROM CCEmpreInxSaldos WHERE Id_Emp = 2;
INSERT INTO CCEmpreInxSaldos (Id_Emp, Id_Entidad, Divisa, Saldo, Estado) VALUES (2, 1, 'P', -350.25, 20);
