-- Routines the invoicing and printing queries call: amounts with VAT,
-- percentages and discounts, and the names and numbers of articles,
-- companies, cash-movement kinds, VAT rates, points of sale and saved
-- vouchers.
--
-- None of them stops a statement: a NULL, a 0 or a text that does not read
-- gives a stated answer. Amounts: a NULL amount is 0, a NULL percentage or
-- rate is 0; percentages are worked in decimal arithmetic and only the
-- answer is a DOUBLE. Names and numbers: an id that is NULL, 0 or not found
-- gives the empty text (an id 0), never NULL.
DELIMITER $$

-- The amount with the VAT of its taxed share added: rate 21 on 50 % of 100
-- gives 110.5.
CREATE FUNCTION AddIVA2Value(pPorcIVA DOUBLE, pPorcGravado DOUBLE, pValor DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE v DECIMAL(65,30) DEFAULT IFNULL(pValor, 0);
  RETURN v + v * CAST(IFNULL(pPorcGravado, 0) AS DECIMAL(65,30)) / 100
               * CAST(IFNULL(pPorcIVA, 0) AS DECIMAL(65,30)) / 100;
END$$

-- The amount with the percentage taken out: 121 at 21 gives 100. A rate of
-- -100 leaves nothing to take it from: 0.
CREATE FUNCTION DelPorc2Value(pPorc DOUBLE, pValor DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE f DECIMAL(65,30) DEFAULT 1 + CAST(IFNULL(pPorc, 0) AS DECIMAL(65,30)) / 100;
  IF f = 0 THEN RETURN 0; END IF;
  RETURN CAST(IFNULL(pValor, 0) AS DECIMAL(65,30)) / f;
END$$

-- The amount less the percentage: 200 less 10 gives 180.
CREATE FUNCTION AplicarDescuento(pValor DOUBLE, pPorc DOUBLE) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE v DECIMAL(65,30) DEFAULT IFNULL(pValor, 0);
  RETURN v - v * CAST(IFNULL(pPorc, 0) AS DECIMAL(65,30)) / 100;
END$$

-- The amount less a chained discount written as percentages joined by "+",
-- each with a point or a comma before its decimals: 100 less '10+5' gives
-- 85.5, less '10,5' gives 89.5. An empty or NULL text takes nothing off, and
-- so does a text with a piece that is no number ('10+x', '+', '10+').
CREATE FUNCTION AplicarDescuentoStr(pValor DOUBLE, pDto VARCHAR(255)) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE v DECIMAL(65,30) DEFAULT IFNULL(pValor, 0);
  DECLARE resto VARCHAR(255) DEFAULT TRIM(IFNULL(pDto, ''));
  DECLARE pieza VARCHAR(255);
  DECLARE r DECIMAL(65,30);
  DECLARE p INT;
  IF resto = '' THEN RETURN v; END IF;
  SET r = v;
  LOOP
    SET p = LOCATE('+', resto);
    IF p = 0 THEN
      SET pieza = TRIM(resto);
    ELSE
      SET pieza = TRIM(LEFT(resto, p - 1));
      SET resto = SUBSTRING(resto, p + 1);
    END IF;
    IF pieza NOT REGEXP '^-?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$' THEN
      RETURN v;
    END IF;
    SET r = r - r * CAST(REPLACE(pieza, ',', '.') AS DECIMAL(65,30)) / 100;
    IF p = 0 THEN RETURN r; END IF;
  END LOOP;
END$$

-- The currency's current value; a NULL or empty code is the local currency
-- "P"; 0 for a code without currency.
CREATE FUNCTION GetValorDivisa(pCodigo CHAR(1)) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Valor FROM Divisas
                  WHERE Codigo = IF(IFNULL(pCodigo, '') = '', 'P', pCodigo) AND NOT(Estado = 22)
                  ORDER BY Id_Divisa LIMIT 1), 0);
END$$

-- The base article of an article; 0 for one without base.
CREATE FUNCTION GetIdArticuloBase(pId BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Id_ArtBase FROM Articulos WHERE Id_Articulo = pId LIMIT 1), 0);
END$$

CREATE FUNCTION GetCodArticulo(pId BIGINT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Codigo FROM Articulos WHERE Id_Articulo = pId LIMIT 1), '');
END$$

CREATE FUNCTION GetDescripcionArticulo(pId BIGINT) RETURNS VARCHAR(120)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Descripcion FROM Articulos WHERE Id_Articulo = pId LIMIT 1), '');
END$$

-- The name of the article's category.
CREATE FUNCTION GetRubroArticulo(pId BIGINT) RETURNS VARCHAR(40)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT R.Nombre FROM Articulos AS A
                   JOIN Articulos_Rubros AS R ON R.CodRubro = CAST(A.Rubro AS CHAR)
                  WHERE A.Id_Articulo = pId LIMIT 1), '');
END$$

-- The company's document number (its CUIT or other document).
CREATE FUNCTION GetNroDocEmpresa(pId BIGINT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT CUIT FROM Empresas WHERE Id_Empresa = pId LIMIT 1), '');
END$$

CREATE FUNCTION GetCodEmpresaXId(pId BIGINT) RETURNS VARCHAR(10)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Codigo FROM Empresas WHERE Id_Empresa = pId LIMIT 1), '');
END$$

CREATE FUNCTION GetNombreEmpresaXId(pId BIGINT) RETURNS VARCHAR(120)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Nombre FROM Empresas WHERE Id_Empresa = pId LIMIT 1), '');
END$$

-- Names of the cash-movement kinds (the payment means); closings are
-- numbered 17 and 18 in older books and 100 and 101 now.
CREATE FUNCTION GetNombreTipoMovCaja(pTipo INT) RETURNS VARCHAR(40)
  DETERMINISTIC
BEGIN
  RETURN CASE pTipo
    WHEN 1 THEN 'Inicio de Caja Contado'
    WHEN 2 THEN 'Inicio de Caja Cheques'
    WHEN 3 THEN 'Efectivo'
    WHEN 4 THEN 'Cheque'
    WHEN 5 THEN 'Cheque de Terceros'
    WHEN 6 THEN 'Tarjeta de Crédito'
    WHEN 7 THEN 'Transferencia'
    WHEN 8 THEN 'Nota de Crédito'
    WHEN 9 THEN 'Saldo de Cta.Cte.'
    WHEN 10 THEN 'Retención IVA'
    WHEN 11 THEN 'Retención Ganancias'
    WHEN 12 THEN 'Retención Ingresos Brutos'
    WHEN 13 THEN 'Retención SUSS'
    WHEN 14 THEN 'Otra Retención'
    WHEN 15 THEN 'Tarjeta de Débito'
    WHEN 16 THEN 'Cuenta Corriente'
    WHEN 17 THEN 'Cierre de Caja Contado'
    WHEN 18 THEN 'Cierre de Caja Cheques'
    WHEN 100 THEN 'Cierre de Caja Contado'
    WHEN 101 THEN 'Cierre de Caja Cheques'
    ELSE ''
  END;
END$$

CREATE FUNCTION GetNombreAbrevTipoMovCaja(pTipo INT) RETURNS VARCHAR(10)
  DETERMINISTIC
BEGIN
  RETURN CASE pTipo
    WHEN 1 THEN 'IniCja'
    WHEN 2 THEN 'IniChq'
    WHEN 3 THEN 'Efvo'
    WHEN 4 THEN 'Chq'
    WHEN 5 THEN 'ChqTer'
    WHEN 6 THEN 'TCred'
    WHEN 7 THEN 'Transf'
    WHEN 8 THEN 'NCred'
    WHEN 9 THEN 'Saldo'
    WHEN 10 THEN 'RetIVA'
    WHEN 11 THEN 'RetGan'
    WHEN 12 THEN 'RetIB'
    WHEN 13 THEN 'RetSUSS'
    WHEN 14 THEN 'OtraRet'
    WHEN 15 THEN 'TDeb'
    WHEN 16 THEN 'CtaCte'
    WHEN 17 THEN 'CieCja'
    WHEN 18 THEN 'CieChq'
    WHEN 100 THEN 'CieCja'
    WHEN 101 THEN 'CieChq'
    ELSE ''
  END;
END$$

-- The purchase-order number a saved voucher carries in its calculated copy.
CREATE FUNCTION GetNroOrdenCompraFromComprobante(pId BIGINT) RETURNS VARCHAR(120)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT NroOCompra FROM ComprobantesCalc
                  WHERE Id_Comp = pId AND NOT(IFNULL(Estado, 20) = 22)
                  ORDER BY Id_ComprobanteCalc DESC LIMIT 1), '');
END$$

-- The remark of a saved voucher line (ComprobantesDetalles.Id_Venta), kept in
-- its calculated copy.
CREATE FUNCTION GetObsFromComprobanteDet(pId BIGINT) RETURNS VARCHAR(80)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Observacion FROM CompDetallesCalc
                  WHERE Id_CompDetalle = pId AND NOT(Estado = 22)
                  ORDER BY Id_CompDetalleCalc DESC LIMIT 1), '');
END$$

CREATE FUNCTION GetDescripcionTasaIVA(pId INT) RETURNS VARCHAR(30)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Descripcion FROM TasasIva WHERE Id_TasaIVA = pId LIMIT 1), '');
END$$

-- The printed number of a point of sale, four digits ("0003"); a longer
-- number stays whole; empty for a point of sale that does not exist.
CREATE FUNCTION GetNroPtoVta(pId BIGINT) RETURNS VARCHAR(10)
  READS SQL DATA
BEGIN
  DECLARE n VARCHAR(10) DEFAULT TRIM(IFNULL((SELECT NroPtoVta FROM PuntosDeVentas
                                              WHERE Id_PtoVta = pId LIMIT 1), ''));
  IF n = '' OR CHAR_LENGTH(n) >= 4 THEN RETURN n; END IF;
  RETURN LPAD(n, 4, '0');
END$$

DELIMITER ;
