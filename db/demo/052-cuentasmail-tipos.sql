-- Kinds of mail account: 0 and 1 send vouchers, 2 sends statements.
INSERT INTO CuentasMailTipos (TipoCuenta, Descripcion, Asunto, Mensaje, Estado) VALUES
  (0, 'General', 'Información', 'Estimado cliente:', 20),
  (1, 'Envío de comprobantes', 'Comprobante @COMPROBANTE', 'Le enviamos adjunto su comprobante @COMPROBANTE.', 20),
  (2, 'Resumen de cuenta corriente', 'Resumen de cuenta', 'Le enviamos su resumen de cuenta corriente.', 20),
  (3, 'Dada de baja', 'x', 'x', 22);
