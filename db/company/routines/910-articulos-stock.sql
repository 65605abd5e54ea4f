-- Stock as the sum of the active movements of Stock: in general, in one
-- deposit (deposit 0: movements without deposit), for one company or, with
-- company 0, for all; the minimum set for an article in a deposit; and an
-- article found by a supplier's own code.
DELIMITER $$

CREATE FUNCTION GetStockGral(pIdEnt BIGINT, pIdArt BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN (SELECT IFNULL(SUM(Stock), 0) FROM Stock
           WHERE (Id_Articulo = pIdArt) AND Activo AND ((pIdEnt = 0) OR (Id_Entidad = pIdEnt)));
END$$

CREATE FUNCTION GetStockDeposito(pIdEnt BIGINT, pIdArt BIGINT, pIdDep INT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN (SELECT IFNULL(SUM(Stock), 0) FROM Stock
           WHERE (Id_Articulo = pIdArt) AND (IFNULL(Id_Deposito, 0) = pIdDep) AND Activo
             AND ((pIdEnt = 0) OR (Id_Entidad = pIdEnt)));
END$$

CREATE FUNCTION GetStockMinimoArtFROMDeposito(pIdDep INT, pIdArt BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT StockMin FROM Depositos_Articulos
                  WHERE (Id_Deposito = pIdDep) AND (Id_Articulo = pIdArt) AND NOT (Estado IN (3, 22))
                  ORDER BY Id_DeposArts LIMIT 1), 0);
END$$

CREATE FUNCTION GetIdArticuloPorCodigoProveedor(pCodigo VARCHAR(20), pIdProveedor BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN (SELECT P.Id_Articulo FROM Articulos_Proveedores AS P
           WHERE (P.Id_Proveedor = pIdProveedor) AND (P.CodArtProveedor = pCodigo) AND NOT (P.Estado IN (3, 22))
           ORDER BY P.Id_ArtProv LIMIT 1);
END$$

DELIMITER ;
