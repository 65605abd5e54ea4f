-- Routines of the card plans: a percentage of an amount, and the code and
-- name of a card and the description of a plan for an id. As the other
-- routines: a NULL amount or percentage is 0, an id that is NULL, 0 or not
-- found gives the empty text, never NULL.
DELIMITER $$

-- The percentage of an amount, worked in decimal arithmetic: 10 of 1000
-- gives 100.
CREATE FUNCTION GetValueFromPerc(pPorc DOUBLE, pValor DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  RETURN CAST(IFNULL(pValor, 0) AS DECIMAL(65,30)) * CAST(IFNULL(pPorc, 0) AS DECIMAL(65,30)) / 100;
END$$

-- The code of an active card.
CREATE FUNCTION GetCodigoTarjeta(pId BIGINT) RETURNS VARCHAR(10)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CodigoTarjeta FROM Tarjetas WHERE ID_Tarjeta = pId AND Activo LIMIT 1), '');
END$$

-- The name of a card, active or not.
CREATE FUNCTION GetTarjetaNombre(pId BIGINT) RETURNS VARCHAR(40)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT NombreTarjeta FROM Tarjetas WHERE ID_Tarjeta = pId LIMIT 1), '');
END$$

-- The description of a plan.
CREATE FUNCTION GetTarjetasPlanesDescripcionPlan(pId BIGINT) RETURNS VARCHAR(40)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT LEFT(Descripcion, 40) FROM TarjetasPlanes WHERE Id_TarjetaPlan = pId LIMIT 1), '');
END$$

DELIMITER ;
