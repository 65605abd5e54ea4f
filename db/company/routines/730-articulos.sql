-- Articles as the invoice editor reads them: code and description as one
-- display text, whether an article keeps stock, and the price of an
-- article for a price type (the price column the type names; components of
-- a composite article are priced with it).
DELIMITER $$

CREATE FUNCTION GetCodYDescripcionArticulo(pId BIGINT) RETURNS VARCHAR(150)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CONCAT(IFNULL(Codigo, ''), ' - ', IFNULL(Descripcion, ''))
                   FROM Articulos WHERE Id_Articulo = pId LIMIT 1), '');
END$$

CREATE FUNCTION ArticuloManejaStock(pId BIGINT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT ManejaStock FROM Articulos WHERE Id_Articulo = pId LIMIT 1), 0);
END$$

-- The price columns are named here one by one: the name read from
-- TipoDePrecios only chooses among them, it never becomes SQL.
CREATE FUNCTION GetPrecioArticulo(pId BIGINT, pTipo INT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE vCol VARCHAR(40);
  SET vCol = (SELECT EqEnTablaArticulos FROM TipoDePrecios WHERE TIPO = pTipo AND Activo LIMIT 1);
  RETURN IFNULL((SELECT CASE vCol
                          WHEN 'CostoUltimaCompra' THEN CostoUltimaCompra
                          WHEN 'PrecioVenta1' THEN PrecioVenta1
                          WHEN 'PrecioVenta2' THEN PrecioVenta2
                          WHEN 'PrecioVenta3' THEN PrecioVenta3
                          WHEN 'PrecioVenta4' THEN PrecioVenta4
                          WHEN 'CostoPromedio' THEN CostoPromedio
                          WHEN 'PrecioVenta5' THEN PrecioVenta5
                          WHEN 'PrecioVenta6' THEN PrecioVenta6
                          WHEN 'Precios9' THEN Precios9
                          ELSE 0 END
                   FROM Articulos WHERE Id_Articulo = pId LIMIT 1), 0);
END$$
DELIMITER ;
