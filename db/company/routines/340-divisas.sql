-- Currency routines of the host database. A missing code stands for the local
-- currency "P".
DELIMITER $$

CREATE FUNCTION GetNombreDivisa(pCodigo CHAR(1)) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN (SELECT Nombre FROM Divisas
           WHERE Codigo = IF(IFNULL(pCodigo, '') = '', 'P', pCodigo) LIMIT 1);
END$$

CREATE FUNCTION GetNombreAbrDivisa(pCodigo CHAR(1)) RETURNS VARCHAR(3)
  READS SQL DATA
BEGIN
  RETURN (SELECT Abreviacion FROM Divisas
           WHERE Codigo = IF(IFNULL(pCodigo, '') = '', 'P', pCodigo) LIMIT 1);
END$$

-- Newest sale quote entered for a currency; its current value when none was.
CREATE FUNCTION GetUltimaCotizacionDivisa(pCodigo CHAR(1)) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE v DOUBLE;
  SET v = (SELECT VALORVENTA FROM DIVISAS_HISTORICO WHERE CODIGO = pCodigo
            ORDER BY FECHA DESC, HORA DESC, Id_DivisaHistorico DESC LIMIT 1);
  IF v IS NULL THEN
    SET v = (SELECT Valor FROM Divisas WHERE Codigo = pCodigo LIMIT 1);
  END IF;
  RETURN IFNULL(v, 0);
END$$

-- An amount at one quote expressed at another; unchanged for equal quotes,
-- 0 when the quote to convert to is 0.
CREATE FUNCTION PasarADivisaXCotizaciones(pValor DOUBLE, pCotDe DOUBLE, pCotA DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  IF pCotDe = pCotA THEN RETURN pValor; END IF;
  IF IFNULL(pCotA, 0) = 0 THEN RETURN 0; END IF;
  RETURN pValor * pCotDe / pCotA;
END$$

CREATE FUNCTION GetMonedaDefSucursal(pIdSucursal INT) RETURNS CHAR(1)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT NULLIF(LEFT(Moneda, 1), '') FROM Sucursales WHERE Id_Sucursal = pIdSucursal LIMIT 1), 'P');
END$$

DELIMITER ;
