-- What a save that writes under vouchers it did not create leaves to be
-- undone besides its own vouchers: a voucher's balance, state and payment
-- date before the save changed them ('S', restored by recovery), a cash row
-- ('K', Id_Comprobante holds Id_Caja) or a current-account movement ('M',
-- Id_Comprobante holds Id_CCEmpre) it wrote, and the application rows a
-- voucher it did not create made ('R': marked by the applying voucher).
ALTER TABLE OperacionesEnCursoComprobantes
  ADD COLUMN IF NOT EXISTS SaldoPrevio DOUBLE NULL,
  ADD COLUMN IF NOT EXISTS EstadoPrevio TINYINT UNSIGNED NULL,
  ADD COLUMN IF NOT EXISTS FechaPagoPrevia DATE NULL;
