-- The supplies tree asks the server, per node, whether an article has
-- supplies of its own, what it costs and how much of a supply one unit of
-- its parent needs. Rows annulled (3) or deleted (22) do not count.
DELIMITER $$

CREATE FUNCTION ArticuloPoseeInsumos(pId BIGINT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS(SELECT 1 FROM Articulos_Insumos
                 WHERE (Id_Articulo = pId) AND NOT (Estado IN (3, 22)));
END$$

-- The cost an article is priced at in the tree: its last purchase cost.
CREATE FUNCTION GetPrecioCostoArticulo(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CostoUltimaCompra FROM Articulos WHERE Id_Articulo = pId LIMIT 1), 0);
END$$

-- A supply listed twice under the same parent counts with both quantities.
CREATE FUNCTION GetCantidadInsumo(pPadre BIGINT, pInsumo BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(Cantidad) FROM Articulos_Insumos
                  WHERE (Id_Articulo = pPadre) AND (Id_ArtInsumo = pInsumo)
                    AND NOT (Estado IN (3, 22))), 0);
END$$
DELIMITER ;
