-- Card plans of the demo business: VISA (its card row is with the treasury's
-- cards) in one payment without interest, three instalments at 5 % and six
-- at 10 %; the VISA debit card, credited by Banco Regional del Centro.
INSERT INTO Tarjetas (ID_Tarjeta, CodigoTarjeta, NombreTarjeta, Id_Clase, Id_BcoAcred, Activo) VALUES
  (2, 'VISADEB', 'VISA DEBITO', 2, 22, 1);

INSERT INTO TarjetasPlanes (Id_TarjetaPlan, Id_Entidad, Id_Sucursal, Id_Tarjeta, FechaAlta, Descripcion, NroPlan,
  Cuotas, PorcInteres, Id_BcoAcred, Id_Usuario, Estado, EsDebito) VALUES
  (1, 1, 1, 1, '2026-11-02 09:15:00', 'VISA 1 pago', 1, 1, 0, NULL, 1, 20, 0),
  (2, 1, 1, 1, '2026-11-02 09:16:00', 'VISA 3 cuotas', 2, 3, 5, NULL, 1, 20, 0),
  (3, 1, 1, 1, '2026-11-02 09:17:00', 'VISA 6 cuotas', 3, 6, 10, NULL, 1, 20, 0),
  (4, 1, 1, 2, '2026-11-02 09:20:00', 'VISA debito', 1, 1, 0, 22, 1, 20, 1);

-- The branch's card-surcharge article: what a card plan charges over the
-- amount goes on the invoice as a line of this article, taxed at 21 %.
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  PorcentajeAlicuotaIVA, GravadoIVA, Divisa, CostoUltimaCompra, Estado) VALUES
  (9, 1, 'REC-TC', 'REC-TC', 'Recargo por pago con tarjeta', 7, 9, 5, 21, 100, 'P', 0, 20);
UPDATE Sucursales SET Id_ArtTarjetaRecargo = 9 WHERE Id_Sucursal = 1;
