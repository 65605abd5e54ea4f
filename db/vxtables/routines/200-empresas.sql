-- Text helpers of the shared schema used by the company look-ups.
DELIMITER $$

-- The digits 0 to 9 of a text, in order; NULL for NULL.
CREATE OR REPLACE FUNCTION GetSoloNumerosStr(Str TEXT) RETURNS TEXT
  DETERMINISTIC
BEGIN
  IF Str IS NULL THEN RETURN NULL; END IF;
  RETURN REGEXP_REPLACE(Str, '[^0-9]', '');
END$$

DELIMITER ;
