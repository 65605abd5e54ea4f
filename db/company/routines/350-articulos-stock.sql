-- Articles and stock: the type of an article and the recording of one stock
-- movement, as a procedure and as a function (one call per selected row).
DELIMITER $$

CREATE FUNCTION GetTipoArticulo(pId BIGINT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT TipoArticulo FROM Articulos WHERE Id_Articulo = pId LIMIT 1);
END$$

-- Records the movement; ids of 0 are stored as NULL. Returns 1.
CREATE FUNCTION InsertStockFunc(pIdArt BIGINT, pIdEnt BIGINT, pIdDep INT, pIdDespacho BIGINT, pIdLote BIGINT,
                                pIdSerie BIGINT, pIdComp BIGINT, pCantidad DOUBLE) RETURNS INT
  MODIFIES SQL DATA
BEGIN
  INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Id_Despacho, Id_Lote, Id_Serie, Id_Comprobante, Stock,
                     FechaHora, Activo, Estado)
  VALUES (NULLIF(pIdArt, 0), NULLIF(pIdEnt, 0), NULLIF(pIdDep, 0), NULLIF(pIdDespacho, 0), NULLIF(pIdLote, 0),
          NULLIF(pIdSerie, 0), NULLIF(pIdComp, 0), pCantidad, NOW(), 1, 20);
  RETURN 1;
END$$

CREATE PROCEDURE InsertStock(pIdArt BIGINT, pIdEnt BIGINT, pIdDep INT, pIdDespacho BIGINT, pIdLote BIGINT,
                             pIdSerie BIGINT, pIdComp BIGINT, pCantidad DOUBLE)
  MODIFIES SQL DATA
BEGIN
  DECLARE r INT;
  SET r = InsertStockFunc(pIdArt, pIdEnt, pIdDep, pIdDespacho, pIdLote, pIdSerie, pIdComp, pCantidad);
END$$

DELIMITER ;
