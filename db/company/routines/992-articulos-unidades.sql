-- The unit of measure an article is counted in (0 for none or no article).
DELIMITER $$

CREATE FUNCTION GetIdUnidadMedidaArticulo(pId BIGINT) RETURNS SMALLINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Id_Unidad FROM Articulos WHERE Id_Articulo = pId LIMIT 1), 0);
END$$

DELIMITER ;
