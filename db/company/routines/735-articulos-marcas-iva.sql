-- An article's brand name and the percentage of a VAT rate, for the screens
-- and replacements that read them one value at a time (lists join the
-- tables instead).
DELIMITER $$

CREATE FUNCTION GetMarcaArticulo(pIdArt BIGINT) RETURNS VARCHAR(40)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT M.Marca FROM Articulos A JOIN Articulos_Marcas M ON (M.Id_Marca = A.Id_Marca)
                  WHERE A.Id_Articulo = pIdArt LIMIT 1), '');
END$$

CREATE FUNCTION GetPorcTasaIVA(pIdTasa INT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT PorcIVA FROM TasasIva WHERE Id_TasaIVA = pIdTasa LIMIT 1), 0);
END$$
DELIMITER ;
