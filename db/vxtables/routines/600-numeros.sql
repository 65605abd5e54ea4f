-- Numbers shared by every company schema.
DELIMITER $$

-- 0 for NULL: an empty sum is a zero balance.
CREATE OR REPLACE FUNCTION IfNullZero(x DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  RETURN IFNULL(x, 0);
END$$

DELIMITER ;
