-- Articles for the line operations of the invoice editor: screws that keep
-- stock, a paint on offer, a seed sold by lots, an installation service that
-- keeps no stock and a sealant whose discounts a directive denies; the
-- vouchers a new one may be generated from (a sales invoice, a budget, an
-- order, a purchase order and a delivery note); permission 7 for the
-- administrator (Marcela López keeps hers deleted).
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, Id_Unidad, ManejaStock,
  EsOFerta, UsaLotes, Estado) VALUES
  (9801, 1, 'TOR-10', 'Tornillo autoperforante 10 mm x 100', 1, 1, 5, 21, 100, 'P', 6, 10, 9, 7, 1, 0, 0, 20),
  (9802, 1, 'PIN-OF', 'Pintura látex 4 L en oferta', 1, 1, 5, 21, 100, 'P', 20, 35, 32, 7, 1, 1, 0, 20),
  (9803, 1, 'SEM-LT', 'Semilla de alfalfa por lote', 1, 1, 4, 10.5, 100, 'P', 40, 80, 75, 1, 1, 0, 1, 20),
  (9804, 1, 'SER-INS', 'Instalación de aberturas', 2, 9, 5, 21, 100, 'P', 0, 150, 150, 7, 0, 0, 0, 20),
  (9805, 1, 'SEL-SIL', 'Sellador siliconado 280 ml', 1, 1, 5, 21, 100, 'P', 4, 7, 6.5, 7, 1, 0, 0, 20);

INSERT INTO DirectivasDeVentas (Id_Directiva, Id_Entidad, Nombre, AplicaATodosArt, AplicaATodosEmp,
  AplicaATodosVendedor, AplicaATodosPtosVts, Id_Plazo, Id_DirectVenParam, FechoInicio, FechoVto, Activa, Estado) VALUES
  (9851, 1, 'Selladores sin descuento', 0, 1, 1, 1, 0, 6, NULL, NULL, 1, 20);
INSERT INTO DirectivasDeVentasArticulos (Id_Directiva, Id_Articulo, ValorVariant, TipoPrecio, Porcentaje) VALUES
  (9851, 9805, NULL, 0, 0);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Fecha, Id_Empresa,
  NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado) VALUES
  (9861, 1, 1, 2, 12, CURDATE() - INTERVAL 3 DAY, 2, 'CORRALON EL PROGRESO S.A.', 121, 121, 'P', 1, 2),
  (9862, 1, 1, 2, 22, CURDATE() - INTERVAL 3 DAY, 2, 'CORRALON EL PROGRESO S.A.', 121, 0, 'P', 1, 8),
  (9863, 1, 1, 2, 6, CURDATE() - INTERVAL 3 DAY, 2, 'CORRALON EL PROGRESO S.A.', 121, 0, 'P', 1, 8),
  (9864, 1, 1, 2, 10, CURDATE() - INTERVAL 3 DAY, 12, 'HERRAMIENTAS ARGENTINAS S.A.', 121, 0, 'P', 1, 8),
  (9865, 1, 1, 2, 25, CURDATE() - INTERVAL 3 DAY, 2, 'CORRALON EL PROGRESO S.A.', 0, 0, 'P', 1, 8);

INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES
  (1, 'admin', 7, NULL, 20);
