-- Articles with their prices for the invoice editor: a drill priced in
-- pesos, a generator priced in dollars, a composite kit priced 0 (a drill
-- twice and a bit set), a 10 % surcharge line, a descriptive installation
-- line; brands, units, a special price list of customer 2 and the price
-- types named after their columns, plus two that name no price column.
-- Sales directives of every kind, with this month's sales of the drill and
-- the bit set; two orders, a delivery note and a work order with open lines;
-- a purchase invoice for the express payment; lots and serial numbers.
DELETE FROM TipoDePrecios;
INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Costo', 1, 'CostoUltimaCompra'), (2, 'Público', 1, 'PrecioVenta1'), (3, 'Gremio', 1, 'PrecioVenta2'),
  (4, 'Empresa', 1, 'PrecioVenta3'), (5, 'Especial A', 0, 'PrecioVenta4'), (6, 'Costo Promedio', 1, 'CostoPromedio'),
  (7, 'Especial B', 1, 'PrecioVenta5'), (8, 'Especial C', 1, 'PrecioVenta6'),
  (9, 'Descripción', 1, 'Descripcion'), (10, 'Rota', 1, 'PrecioVenta1;DROP TABLE Articulos');

CREATE TABLE IF NOT EXISTS UsuariosAlistsEspeciales (
  Id_UsrAListEsp INT NOT NULL AUTO_INCREMENT,
  Id_Usuario INT NULL,
  Id_AListEsp INT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsrAListEsp)
) ENGINE=InnoDB;
INSERT INTO UsuariosAlistsEspeciales (Id_Usuario, Id_AListEsp, Estado) VALUES (1, 308, 20);

INSERT INTO UnidadesDeMedida (Codigo, Descripcion, DescAbrev) VALUES (7, 'Unidad', 'Un'), (1, 'Kilogramo', 'Kg');
INSERT INTO Articulos_Marcas (Id_Marca, Id_Entidad, Marca) VALUES (31, 1, 'BOSCH');

INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Id_Marca, Rubro,
  RubroComision, Id_TasaIVA, PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2,
  Id_Unidad, ManejaStock, DescuentoFijo, RecargoPorPorcetaje, RecargoSobreTotalFinal, Porcentaje, Descriptivo,
  ImpIntFijo, RetunitFija, Recargos1, CantidadXPaquete, UsaLotes, Peso, Id_UltProveedor, Estado) VALUES
  (9101, 1, 'TAL-650', '7790001000011', 'Taladro percutor 650 W', 1, 31, 1, 'A', 5, 21, 100, 'P', 60, 100, 90,
   7, 1, 5, 0, 0, 0, 0, 0, 0, 35, 1, 1, 1.8, 12, 20),
  (9102, 1, 'GEN-2K', NULL, 'Generador 2 kVA', 1, NULL, 1, NULL, 4, 10.5, 100, 'D', 9, 12.3456, 11,
   7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
  (9103, 1, 'KIT-TAL', NULL, 'Kit taladro con mechas', 8, NULL, 1, NULL, 5, 21, 100, 'P', 0, 0, 0,
   7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
  (9104, 1, 'MEC-SET', NULL, 'Juego de mechas x 13', 1, NULL, 2, NULL, 5, 21, 100, 'P', 12, 30, 27,
   7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
  (9105, 1, 'REC-10', NULL, 'Recargo financiero', 7, NULL, 9, NULL, 5, 21, 100, 'P', 0, 0, 0,
   7, 0, 0, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, NULL, 20),
  (9106, 1, 'INS-DOM', NULL, 'Instalación a domicilio', 2, NULL, 9, NULL, 5, 21, 100, 'P', 0, 50, 50,
   1, 0, 0, 0, 0, 0, 1, 3, 2, 0, 0, 0, 0, NULL, 20),
  (9107, 1, 'TAL-OLD', NULL, 'Taladro discontinuado', 1, NULL, 1, NULL, 5, 21, 100, NULL, 0, 80, 0,
   7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 22);
INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Id_Entidad, Estado) VALUES
  (9103, 9101, 2, 1, 20), (9103, 9104, 1, 1, 20), (9103, 9106, 4, 1, 22);

INSERT INTO ListasPreciosEspeciales (Id_ListaPrecioEsp, Id_Entidad, NroLista, Descripcion, Estado) VALUES
  (91, 1, 1, 'Lista corralones', 20);
INSERT INTO ListasPreciosEspecialesArticulos (Id_ListaPrecioEsp, Id_Articulo, Precio, Estado) VALUES
  (91, 9101, 95, 20), (91, 9105, 15, 20), (91, 9104, 0, 20);

-- This month's sales: 8 drills and one bit set on invoice A 9150 of customer
-- 2 at point of sale 2 (800 + 30), and a purchase that is no sale.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Fecha, Id_Empresa,
  NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado) VALUES
  (9150, 1, 1, 2, 12, CURDATE(), 2, 'CORRALON EL PROGRESO S.A.', 1004.3, 1004.3, 'P', 1, 2);
INSERT INTO ComprobantesDetalles (Id_Comprobante, TipoComprobante, Fecha, Id_Empresa, Id_Vendedor, Id_PtoVta,
  Id_Articulo, CodigoArticulo, Cantidad, Precio, Estado) VALUES
  (9150, 12, CURDATE(), 2, 15, 2, 9101, 'TAL-650', 8, 100, 20),
  (9150, 12, CURDATE(), 2, 15, 2, 9104, 'MEC-SET', 1, 30, 20),
  (9150, 12, CURDATE(), 2, 15, 2, 9101, 'TAL-650', 50, 100, 22);

-- Directives. Kind 2: the drill up to 10 a month (with a customer-only and
-- an expired one beside it, and one of the last day); the installation with
-- a limit that is no number. Kind 6: no discounts on the bit set for
-- customer 2 at point of sale 2. Kind 7: the generator above 5 goes to type
-- 3; the drill has a directive without price type. Kind 8: 5 % above 10
-- drills; the bit set with an empty limit. Kind 1: 1000 of everything a day.
INSERT INTO DirectivasDeVentas (Id_Directiva, Id_Entidad, Nombre, AplicaATodosArt, AplicaATodosEmp,
  AplicaATodosVendedor, AplicaATodosPtosVts, Id_Plazo, Id_DirectVenParam, FechoInicio, FechoVto, Activa, Estado) VALUES
  (9301, 1, 'Tope taladros', 0, 1, 1, 1, 2, 2, CURDATE(), NULL, 1, 20),
  (9302, 1, 'Tope de Pereyra', 0, 0, 1, 1, 0, 2, NULL, NULL, 1, 20),
  (9303, 1, 'Tope vencido', 0, 1, 1, 1, 2, 2, CURDATE() - INTERVAL 2 MONTH, NULL, 1, 20),
  (9304, 1, 'Tope del día', 0, 1, 1, 1, 9, 2, NULL, CURDATE(), 1, 20),
  (9305, 1, 'Tope instalaciones', 0, 1, 1, 1, 0, 2, NULL, NULL, 1, 20),
  (9306, 1, 'Sin descuentos', 0, 0, 1, 0, 0, 6, NULL, NULL, 1, 20),
  (9307, 1, 'Gremio por cantidad', 0, 1, 1, 1, 0, 7, NULL, NULL, 1, 20),
  (9308, 1, 'Taladro sin tipo', 0, 1, 1, 1, 0, 7, NULL, NULL, 1, 20),
  (9309, 1, 'Descuento por cantidad', 0, 1, 1, 1, 0, 8, NULL, NULL, 1, 20),
  (9310, 1, 'Mechas sin límite', 0, 1, 1, 1, 0, 8, NULL, NULL, 1, 20),
  (9311, 1, 'Tope diario', 1, 1, 1, 1, 4, 1, NULL, NULL, 1, 20),
  (9312, 1, 'Tope inactivo', 0, 1, 1, 1, 0, 2, NULL, NULL, 0, 20),
  (9313, 1, 'Tope borrado', 0, 1, 1, 1, 0, 2, NULL, NULL, 1, 22);
INSERT INTO DirectivasDeVentasArticulos (Id_Directiva, Id_Articulo, ValorVariant, TipoPrecio, Porcentaje) VALUES
  (9301, 9101, '10', 0, 0), (9302, 9101, '1', 0, 0), (9303, 9101, '1', 0, 0), (9304, 9101, '1', 0, 0),
  (9305, 9106, '1x5', 0, 0), (9306, 9104, NULL, 0, 0), (9307, 9102, '5', 3, 0), (9308, 9101, '1', 0, 0),
  (9309, 9101, '10', 0, 5), (9310, 9104, '', 0, 5), (9311, 0, '1000', 0, 0), (9312, 9101, '1', 0, 0),
  (9313, 9101, '1', 0, 0);
INSERT INTO DirectivasDeVentasEmpresas (Id_Directiva, Id_Empresa) VALUES (9302, 3), (9306, 2);
INSERT INTO DirectivasDeVentasPtosVtas (Id_Directiva, Id_PtoVta, ValorVariant) VALUES (9306, 2, NULL);

-- Orders 9201 (10 drills and 5 bit sets) and 9202 (3 generators), a
-- delivery note 9203 and a work order 9204 of 10 drills each, with their
-- calculated lines and lines.
INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, Fecha, Id_Empresa,
  NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado) VALUES
  (9201, 1, 1, 2, 6, CURDATE() - INTERVAL 40 DAY, 2, 'CORRALON EL PROGRESO S.A.', 1331, 0, 'P', 1, 8),
  (9202, 1, 1, 2, 6, CURDATE() - INTERVAL 40 DAY, 2, 'CORRALON EL PROGRESO S.A.', 66.01, 0, 'P', 1, 8),
  (9203, 1, 1, 2, 25, CURDATE() - INTERVAL 40 DAY, 2, 'CORRALON EL PROGRESO S.A.', 0, 0, 'P', 1, 36),
  (9204, 1, 1, 2, 126, CURDATE() - INTERVAL 40 DAY, 2, 'CORRALON EL PROGRESO S.A.', 0, 0, 'P', 1, 5),
  (9250, 1, 1, 2, 26, '2026-12-09', 12, 'HERRAMIENTAS ARGENTINAS S.A.', 1000, 1000, 'P', 1, 2);
INSERT INTO ComprobantesDetalles (Id_Venta, Id_Comprobante, TipoComprobante, Fecha, Id_Empresa, Id_Articulo,
  CodigoArticulo, Cantidad, Precio, Estado) VALUES
  (9401, 9201, 6, CURDATE() - INTERVAL 40 DAY, 2, 9101, 'TAL-650', 10, 100, 8),
  (9402, 9201, 6, CURDATE() - INTERVAL 40 DAY, 2, 9104, 'MEC-SET', 5, 30, 8),
  (9403, 9202, 6, CURDATE() - INTERVAL 40 DAY, 2, 9102, 'GEN-2K', 3, 18.2, 8),
  (9404, 9203, 25, CURDATE() - INTERVAL 40 DAY, 2, 9101, 'TAL-650', 10, 100, 36),
  (9405, 9204, 126, CURDATE() - INTERVAL 40 DAY, 2, 9101, 'TAL-650', 10, 100, 5);
INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, Id_CompDetalle, Id_Articulo, Cantidad, Entregado,
  Pendiente, Estado) VALUES
  (9501, 9201, 9401, 9101, 10, 0, 10, 8), (9502, 9201, 9402, 9104, 5, 0, 5, 8),
  (9503, 9202, 9403, 9102, 3, 0, 3, 8), (9504, 9203, 9404, 9101, 10, 0, 10, 36),
  (9505, 9204, 9405, 9101, 10, 0, 10, 5);

INSERT INTO Articulos_Lotes (Id_Lote, Id_Articulo, FechaHoraAlta, Lote, Estado) VALUES
  (9601, 9101, '2026-11-20 08:00:00', 'L-2611-A', 20), (9602, 9101, '2026-11-27 08:00:00', 'L-2611-B', 20);
INSERT INTO Articulos_LotesSeries (Id_LoteSerie, Id_Lote, Lote, Id_Articulo, NroSerie, Estado) VALUES
  (9701, 9601, 'L-2611-A', 9101, 'SN-650-0001', 20), (9702, 9601, 'L-2611-A', 9101, 'SN-650-0002', 20);
