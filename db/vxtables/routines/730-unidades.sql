-- The name of a unit of measure by its code in the national agency's table
-- of units; empty for a code it does not hold.
DELIMITER $$

CREATE FUNCTION GetDescripcionUnidadDeMedida(pCodigo INT) RETURNS VARCHAR(40)
  DETERMINISTIC
BEGIN
  RETURN CASE pCodigo
    WHEN 1 THEN 'Kilogramos'
    WHEN 2 THEN 'Metros'
    WHEN 3 THEN 'Metros cuadrados'
    WHEN 4 THEN 'Metros cúbicos'
    WHEN 5 THEN 'Litros'
    WHEN 6 THEN '1000 kWh'
    WHEN 7 THEN 'Unidades'
    WHEN 8 THEN 'Pares'
    WHEN 9 THEN 'Docenas'
    WHEN 10 THEN 'Quilates'
    WHEN 11 THEN 'Millares'
    WHEN 14 THEN 'Gramos'
    WHEN 15 THEN 'Milímetros'
    WHEN 17 THEN 'Kilómetros'
    WHEN 20 THEN 'Centímetros'
    WHEN 41 THEN 'Miligramos'
    WHEN 47 THEN 'Mililitros'
    WHEN 98 THEN 'Otras unidades'
    ELSE ''
  END;
END$$

DELIMITER ;
