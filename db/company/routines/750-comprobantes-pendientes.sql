-- Delivered and pending quantities of a voucher line, and the sale price of
-- a line after its discounts.
DELIMITER $$

-- What was delivered of a line (ComprobantesDetalles.Id_Venta), from its
-- newest calculated copy; 0 without one.
CREATE FUNCTION GetCantArtEntregadoFromComprobante(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Entregado FROM CompDetallesCalc
                  WHERE Id_CompDetalle = pId AND NOT(Estado = 22)
                  ORDER BY Id_CompDetalleCalc DESC LIMIT 1), 0);
END$$

-- What is still pending of a line, from its newest calculated copy; 0
-- without one.
CREATE FUNCTION GetCantArtPendienteFromComprobante(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Pendiente FROM CompDetallesCalc
                  WHERE Id_CompDetalle = pId AND NOT(Estado = 22)
                  ORDER BY Id_CompDetalleCalc DESC LIMIT 1), 0);
END$$

-- The price less the line's discount, then less the voucher's, both
-- percentages: 1000 less 10 and 5 gives 855.
CREATE FUNCTION AplicarDescuentosVenta(pPrecio DOUBLE, pDescuento DOUBLE, pDescuentoTotal DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  RETURN AplicarDescuento(AplicarDescuento(pPrecio, pDescuento), pDescuentoTotal);
END$$

DELIMITER ;
