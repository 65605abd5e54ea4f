-- A workshop kit produced from supplies on two levels: two assembled tool
-- boxes (each a metal box and ten M8 bolts) and three cutting discs; the
-- metal box carries its six sale prices as surcharges over its cost. The
-- scale's bar-code model 2: five code digits from position 2, a quantity of
-- three whole and two decimal digits from position 7, the unit digit at 12.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, PrecioVenta1, PrecioVenta2, PrecioVenta3, PrecioVenta4,
  PrecioVenta5, PrecioVenta6, Recargos1, Recargos2, Recargos3, Recargos4, Recargos5, Recargos6, FechaUltimaCompra,
  Estado) VALUES
(9901, 1, 'KIT-TALL', 'KIT-TALL', 'Kit de taller completo', 8, 1, 5, 21, 100, 'P', 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, NULL, 20),
(9902, 1, 'CAJ-ARM', 'CAJ-ARM', 'Caja de herramientas armada', 4, 1, 5, 21, 100, 'P', 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, NULL, 20),
(9903, 1, 'CAJ-MET', 'CAJ-MET', 'Caja metálica 5 bandejas', 1, 1, 5, 21, 100, 'P', 8400.00, 12600.00, 11340.00,
  10920.00, 10500.00, 10080.00, 9660.00, 50, 35, 30, 25, 20, 15, '2026-11-12', 20);

INSERT INTO Articulos_Insumos (Id_Articulo, Id_ArtInsumo, Cantidad, Orden, Id_Usuario, Id_Entidad, Estado) VALUES
(9901, 9902, 2, 1, 1, 1, 20),
(9901, 3, 3, 2, 1, 1, 20),
(9902, 9903, 1, 1, 1, 1, 20),
(9902, 5, 10, 2, 1, 1, 20);

INSERT INTO ArticulosCodigosCompuestosModelos (Id_Entidad, ModeloDescripcion, FontCodBarras, CodModelo, PosStartCod,
  CantCharsCod, PosStartQty, CantEnterosQty, CantDecimalesQty, PosStartPrecio, CantEnterosPrecio, CantDecimalesPrecio,
  PosStartUnidadMedida, UnidadMedida, Activo, Estado) VALUES
(1, 'Balanza de mostrador', 'EAN13', '2', 2, 5, 7, 3, 2, 0, 0, 0, 12, '1', 1, 20);
