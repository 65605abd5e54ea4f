-- The labels of a voucher's line, one row of the session's ArtsTmp per
-- whole unit (2.5 units give two labels, none for a quantity below one);
-- and a value raised by a percentage: 10 % on 200 gives 220.
DELIMITER $$

CREATE PROCEDURE LoopINSERTArtsTmpxCantidad(pIdArticulo BIGINT, pCantidad DOUBLE)
  MODIFIES SQL DATA
BEGIN
  DECLARE n INT DEFAULT 0;
  DECLARE i INT DEFAULT 0;
  IF pIdArticulo IS NOT NULL AND pCantidad IS NOT NULL AND pCantidad >= 1 THEN
    SET n = LEAST(FLOOR(pCantidad), 100000);
    WHILE i < n DO
      INSERT INTO ArtsTmp (Id_Articulo) VALUES (pIdArticulo);
      SET i = i + 1;
    END WHILE;
  END IF;
END$$

CREATE FUNCTION AddPorc2Value(pPorc DOUBLE, pValor DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE v DECIMAL(65,30) DEFAULT IFNULL(pValor, 0);
  RETURN v + v * CAST(IFNULL(pPorc, 0) AS DECIMAL(65,30)) / 100;
END$$

DELIMITER ;
