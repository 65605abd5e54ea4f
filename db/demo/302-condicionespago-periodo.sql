-- Payment conditions of the demo company.
INSERT INTO CondicionesPago (Id_CondicionPago, TipoCondicionPago, Descripcion, PorcRecargo, PorcDescuento,
  DiasFVtoComprobante, Usuario, Estado) VALUES
  (1, 1, 'Contado', 0, 0, 0, 'ADMIN', 20),
  (2, 2, 'Cuenta Corriente 30 días', 0, 0, 30, 'ADMIN', 20),
  (3, 2, 'Cuenta Corriente 60 días', 2.5, 0, 60, 'ADMIN', 20),
  (4, 5, 'A convenir', 0, 0, NULL, 'ADMIN', 20),
  (5, 2, 'Cuenta Corriente 90 días', 5, 0, 90, 'ADMIN', 22);

-- New vouchers of the demo company may be dated up to two months back and
-- never ahead of today; the second company keeps no control yet.
INSERT INTO ComprobantesPeriodoActivoDatos (Id_CompsPeriodoActDato, Id_Entidad, Activo, MesesAtras, MesesAdelante,
  SoloMesEnCurso, Estado) VALUES
  (1, 1, 1, 2, 0, 0, 20);
