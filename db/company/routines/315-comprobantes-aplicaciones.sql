-- Applications between vouchers: what a collection or payment applied, what
-- was applied to a voucher, and how far a voucher is from balancing.
DELIMITER $$

-- Amount a collection or payment applied to other vouchers (commission rows
-- and annulled or deleted rows left out).
CREATE FUNCTION GetImporteAplicadoFromCobroPago(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(ImporteAplicado) FROM ComprobantesAfectadosSaldos
                 WHERE Id_Comprobante = pId AND Id_SubComprobante IS NULL AND NOT Estado IN (3, 21, 22)), 0);
END$$

-- Amount applied to a voucher by every other voucher.
CREATE FUNCTION GetImporteAplicadoFROMComprobanteAfectado(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(ImporteAplicado) FROM ComprobantesAfectadosSaldos
                 WHERE Id_ComprobanteAfectado = pId AND Id_SubComprobante IS NULL AND NOT Estado IN (3, 21, 22)), 0);
END$$

-- Total minus its parts (net amounts, VAT rows not deleted, other taxes);
-- 0 for a voucher that balances.
CREATE FUNCTION ChkComprobanteBalancea(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE vIva DOUBLE;
  SET vIva = IFNULL((SELECT SUM(ImporteIVA) FROM ComprobantesTasasIva WHERE Id_Comprobante = pId AND NOT Estado = 22), 0);
  RETURN (SELECT IFNULL(Total, 0) - (IFNULL(NetoGravado, 0) + IFNULL(NetoNoGravado, 0) + vIva + IFNULL(TotalOtrosTributos, 0))
          FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1);
END$$

DELIMITER ;
