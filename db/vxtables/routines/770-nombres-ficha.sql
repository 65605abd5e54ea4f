-- Names shown on a company's file card.
DELIMITER $$

-- The full name of a VAT condition; NULL when there is none.
CREATE FUNCTION GetNomCondIVAGes(CodCondIVA INT) RETURNS VARCHAR(40)
  READS SQL DATA
BEGIN
  RETURN (SELECT Nombre FROM CondicionesIVAges WHERE Tipo = CodCondIVA LIMIT 1);
END$$

DELIMITER ;
