-- Voucher numbering: the next number of a numerator, advancing it, and
-- whether a voucher of a point of sale and type already carries a number.
DELIMITER $$

-- The next number of the numerator of a point of sale and type; 1 when the
-- point of sale has no numerator for the type.
CREATE FUNCTION GetProxNroTipoComprobante(pIdPtoVta INT, pTipo INT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT ProximoNro INTO v FROM NumeradoresComprobantes WHERE Id_PtoVta = pIdPtoVta AND Tipo = pTipo LIMIT 1;
  RETURN IFNULL(v, 1);
END$$

CREATE PROCEDURE IncProxNroComprobante(pIdPtoVta INT, pTipo INT)
  MODIFIES SQL DATA
BEGIN
  UPDATE NumeradoresComprobantes SET ProximoNro = ProximoNro + 1
   WHERE Id_PtoVta = pIdPtoVta AND Tipo = pTipo;
END$$

-- A voucher of the company, point of sale and type that is not deleted and
-- carries the number (leading zeros do not count: 15 and 00000015 are the
-- same number). Annulled vouchers keep their number; a deleted one gives it
-- up. Points of sale belong to one branch, so the branch adds nothing.
CREATE FUNCTION ExisteComprobanteXNro(pIdEntidad BIGINT, pIdSucursal INT, pIdPtoVta INT, pTipo INT,
                                      pNro VARCHAR(30)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS(SELECT 1 FROM Comprobantes
                 WHERE Id_Entidad = pIdEntidad AND Id_PtoVta = pIdPtoVta AND TipoComprobante = pTipo
                   AND IFNULL(Estado, 0) <> 22
                   AND (NroComprobante = pNro
                        OR TRIM(LEADING '0' FROM NroComprobante) = TRIM(LEADING '0' FROM pNro)));
END$$

DELIMITER ;
