-- Voucher routines of the host database: type, dates, legal number, newest
-- id, sales or purchase side, discount and the equivalent currency.
DELIMITER $$

CREATE FUNCTION GetTipoComprobante(pId BIGINT) RETURNS INT
  READS SQL DATA
BEGIN
  IF pId IS NULL THEN RETURN NULL; END IF;
  RETURN (SELECT TipoComprobante FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1);
END$$

CREATE FUNCTION GetUltIdComprobante() RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN (SELECT MAX(Id_Comprobante) FROM Comprobantes);
END$$

CREATE FUNCTION GetFechaComprobanteId(pId BIGINT) RETURNS DATE
  READS SQL DATA
BEGIN
  RETURN (SELECT Fecha FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1);
END$$

CREATE FUNCTION GetFechaLivaComprobanteId(pId BIGINT) RETURNS DATE
  READS SQL DATA
BEGIN
  RETURN (SELECT FechaLibroIVA FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1);
END$$

-- Legal number: point of sale on four digits, "-", number on eight (a longer
-- point of sale or number is kept whole: "00012-00000102").
CREATE FUNCTION GetNroLegalComprobante(pNroPtoVta VARCHAR(10), pNro VARCHAR(30)) RETURNS VARCHAR(45)
  DETERMINISTIC
BEGIN
  DECLARE p VARCHAR(10) DEFAULT IFNULL(TRIM(pNroPtoVta), '');
  DECLARE n VARCHAR(30) DEFAULT IFNULL(TRIM(pNro), '');
  SET p = IF(CHAR_LENGTH(p) >= 4, p, LPAD(p, 4, '0'));
  SET n = IF(CHAR_LENGTH(n) > 8, n, LPAD(n, 8, '0'));
  RETURN CONCAT(p, '-', n);
END$$

-- Abbreviated type name, a blank and the legal number ("FA 0002-00000015").
CREATE FUNCTION GetNombreAbrevYNroLegalComprobante(pId BIGINT) RETURNS VARCHAR(60)
  READS SQL DATA
BEGIN
  DECLARE vTipo INT;
  DECLARE vPto VARCHAR(10);
  DECLARE vNro VARCHAR(30);
  SELECT TipoComprobante, NroPtoVta, NroComprobante INTO vTipo, vPto, vNro
    FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1;
  IF vTipo IS NULL THEN RETURN NULL; END IF;
  RETURN CONCAT(IFNULL(GetNombreAbrevComprobante(vTipo), ''), ' ', GetNroLegalComprobante(vPto, vNro));
END$$

-- Sales vouchers: invoices, debit and credit notes, invoice receipts and
-- credit invoices of the sales side.
CREATE FUNCTION EsComprobanteDeVenta(pTipo INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pTipo IN (2, 12, 13, 14, 15, 16, 17, 18, 19, 20, 44, 45, 46, 62, 63, 64, 74, 86, 87,
                      123, 124, 125, 201, 202, 203, 206, 207, 208, 211, 212, 213, 214, 215), 1, 0);
END$$

-- Purchase vouchers: invoices, debit and credit notes, settlements, imports
-- and the other documents of the purchase side.
CREATE FUNCTION EsComprobanteDeCompra(pTipo INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pTipo IN (3, 26, 27, 28, 31, 32, 33, 34, 35, 36, 38, 47, 49, 50, 51, 53, 65, 66, 67, 68,
                      69, 75, 81, 83, 88, 89, 117, 119), 1, 0);
END$$

CREATE FUNCTION EsComprobanteDeCobro(pTipo INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pTipo IN (4, 24, 29, 30, 42, 48, 90), 1, 0);
END$$

CREATE FUNCTION EsComprobanteDePago(pTipo INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pTipo = 5, 1, 0);
END$$

-- An electronic voucher (domestic or export) whose calculated copy is not
-- authorised yet.
CREATE FUNCTION EsComprobanteFENoAutorizado(pId BIGINT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT IF((EsFE OR EsFEx) AND NOT Autorizado, 1, 0)
                   FROM ComprobantesCalc WHERE Id_Comp = pId LIMIT 1), 0);
END$$

-- Discount of a voucher: the discount amount of its calculated copy.
CREATE FUNCTION GetDescuentoComprobante(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT ImporteDescuentoFRM FROM ComprobantesCalc WHERE Id_Comp = pId LIMIT 1), 0);
END$$

CREATE FUNCTION GetCotizacionDivisaFromComprobante(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CotizacionDivisa FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1), 0);
END$$

-- Equivalent currency of a voucher: the one its calculated copy recorded;
-- NULL when it recorded none.
CREATE FUNCTION GetDivisaEqComprobante(pId BIGINT) RETURNS CHAR(1)
  READS SQL DATA
BEGIN
  RETURN (SELECT NULLIF(TRIM(DivisaEq), '') FROM ComprobantesCalc WHERE Id_Comp = pId LIMIT 1);
END$$

-- Quote of that currency: the one the calculated copy recorded, else the
-- last sale quote entered on or before the voucher's date; 0 when there is
-- none.
CREATE FUNCTION GetCotDivisaEqComprobante(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE vDiv CHAR(1);
  DECLARE vCot DOUBLE;
  DECLARE vFecha DATE;
  SELECT NULLIF(TRIM(DivisaEq), ''), CotizacionDivisaEq INTO vDiv, vCot
    FROM ComprobantesCalc WHERE Id_Comp = pId LIMIT 1;
  IF vDiv IS NULL THEN RETURN 0; END IF;
  IF IFNULL(vCot, 0) <> 0 THEN RETURN vCot; END IF;
  SET vFecha = GetFechaComprobanteId(pId);
  RETURN IFNULL((SELECT H.VALORVENTA FROM DIVISAS_HISTORICO AS H
                  WHERE H.CODIGO = vDiv AND H.FECHA <= vFecha
                  ORDER BY H.FECHA DESC, H.HORA DESC LIMIT 1), 0);
END$$

DELIMITER ;
