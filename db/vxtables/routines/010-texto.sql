-- Small text and number helpers of the shared schema.
DELIMITER $$

CREATE FUNCTION StrIf(Condicion BOOLEAN, SiVerdad TEXT, SiFalso TEXT) RETURNS TEXT
  DETERMINISTIC
BEGIN
  RETURN IF(Condicion, SiVerdad, SiFalso);
END$$

-- 1 when the text is not empty and holds only the digits 0 to 9.
CREATE FUNCTION EsStrSoloNumero(Str TEXT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(Str IS NOT NULL AND Str <> '' AND Str REGEXP '^[0-9]+$', 1, 0);
END$$

-- An eleven-digit tax id written "NN-NNNNNNNN-N"; anything else as it came.
CREATE FUNCTION FormatCUIT(Cuit VARCHAR(20)) RETURNS VARCHAR(20)
  DETERMINISTIC
BEGIN
  DECLARE d VARCHAR(20);
  IF Cuit IS NULL THEN RETURN NULL; END IF;
  SET d = REPLACE(REPLACE(TRIM(Cuit), '-', ''), ' ', '');
  IF CHAR_LENGTH(d) = 11 AND d REGEXP '^[0-9]+$' THEN
    RETURN CONCAT(SUBSTRING(d, 1, 2), '-', SUBSTRING(d, 3, 8), '-', SUBSTRING(d, 11, 1));
  END IF;
  RETURN Cuit;
END$$

-- Legal voucher number: point of sale on four digits, number on eight.
CREATE FUNCTION GetNroComprobanteLegalGes(PtoVta INT, Nro BIGINT) RETURNS VARCHAR(30)
  DETERMINISTIC
BEGIN
  RETURN CONCAT(LPAD(IFNULL(PtoVta, 0), 4, '0'), '-', LPAD(IFNULL(Nro, 0), 8, '0'));
END$$

-- Sort key of a code: numeric codes right-aligned so they sort by value.
CREATE FUNCTION CompletarCodigo(Codigo VARCHAR(40)) RETURNS VARCHAR(40)
  DETERMINISTIC
BEGIN
  IF Codigo IS NULL THEN RETURN NULL; END IF;
  IF TRIM(Codigo) REGEXP '^[0-9]+$' THEN
    RETURN LPAD(TRIM(Codigo), 20, ' ');
  END IF;
  RETURN Codigo;
END$$

CREATE FUNCTION PasarANegativo(x DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  RETURN -ABS(IFNULL(x, 0));
END$$

CREATE FUNCTION PasarAPositivo(x DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  RETURN ABS(IFNULL(x, 0));
END$$

DELIMITER ;
