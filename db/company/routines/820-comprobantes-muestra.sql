-- What the voucher list shows beside each voucher: the days of its payment
-- condition and the observation typed on its calculated copy.
DELIMITER $$

-- Days to the due date of the voucher's payment condition; 0 without one.
CREATE FUNCTION GetDiasCondicionesPagoFromComprobante(pId BIGINT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CP.DiasFVtoComprobante
                   FROM Comprobantes AS C
                   JOIN CondicionesPago AS CP ON (CP.Id_CondicionPago = C.Id_CondicionPago)
                  WHERE C.Id_Comprobante = pId LIMIT 1), 0);
END$$

-- The observation of the voucher's newest calculated copy; empty without one.
CREATE FUNCTION GetObsFromComprobante(pId BIGINT) RETURNS VARCHAR(80)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Observaciones FROM ComprobantesCalc
                  WHERE Id_Comp = pId
                  ORDER BY Id_ComprobanteCalc DESC LIMIT 1), '');
END$$

DELIMITER ;
