-- Current-account movements written from a saved voucher, and the balances
-- per entity, company and currency kept from the movements.
--
-- A movement carries the voucher's total in the entity's own currency,
-- truncated to cents, with its sign inverted for purchase vouchers, receipts
-- and the types 96, 99, 102, 107, 112 and 127. Amount, sign, currency, rate
-- and concept are derived from the stored voucher, so that a movement
-- written here and one the program computes itself from the same voucher are
-- the same row.
DELIMITER $$

-- Truncation toward zero at pDec decimals of the value read with 15
-- significant digits (2.675 stays 2.675 and truncates to 2.67; a product
-- that lands a hair below a whole cent counts as that cent).
CREATE OR REPLACE FUNCTION TruncadoImporte(pValor DOUBLE, pDec INT) RETURNS DOUBLE
  DETERMINISTIC
BEGIN
  DECLARE d DECIMAL(65,30);
  DECLARE r DOUBLE;
  IF pValor IS NULL OR pValor = 0 THEN RETURN 0; END IF;
  SET d = ROUND(CAST(pValor AS DECIMAL(65,30)), 14 - FLOOR(LOG10(ABS(pValor))));
  SET r = CAST(TRUNCATE(d, pDec) AS DOUBLE);
  RETURN IF(r = 0, 0, r);
END$$

-- Voucher types whose movement carries the total with its sign inverted.
CREATE OR REPLACE FUNCTION EsTipoCtaCteInvertido(pTipo INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(EsComprobanteDeCompra(pTipo) OR EsComprobanteDeCobro(pTipo)
            OR pTipo IN (96, 99, 102, 107, 112, 127), 1, 0);
END$$

-- Writes the movement of the saved voucher pIdComp for the entity pIdEmp
-- (0 or NULL: none), with pIdSubComp as its second id. Raises an error when
-- the voucher does not exist.
CREATE OR REPLACE PROCEDURE InsertCtaCte(pIdComp BIGINT, pIdSubComp BIGINT, pIdEmp BIGINT)
  MODIFIES SQL DATA
BEGIN
  DECLARE vExiste INT DEFAULT 0;
  DECLARE vIdEnt BIGINT;
  DECLARE vIdSuc INT;
  DECLARE vIdPto INT;
  DECLARE vTipo INT;
  DECLARE vNroPto VARCHAR(10);
  DECLARE vNro VARCHAR(30);
  DECLARE vFecha DATE;
  DECLARE vCodEmp VARCHAR(10);
  DECLARE vNomEmp VARCHAR(120);
  DECLARE vDivComp CHAR(1);
  DECLARE vCotComp DOUBLE;
  DECLARE vTotal DOUBLE;
  DECLARE vConcepto VARCHAR(255);
  DECLARE vIdUsuario INT;
  DECLARE vDivEmp CHAR(1);
  DECLARE vValorEmp DOUBLE;
  DECLARE vImporte DOUBLE;

  SELECT 1, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, NroComprobante, Fecha,
         CodigoEmpresa, LEFT(NombreEmpresa, 40), NULLIF(LEFT(Divisa, 1), ''), IFNULL(CotizacionDivisa, 0),
         IFNULL(Total, 0), LEFT(Concepto, 80), Id_Usuario
    INTO vExiste, vIdEnt, vIdSuc, vIdPto, vTipo, vNroPto, vNro, vFecha,
         vCodEmp, vNomEmp, vDivComp, vCotComp, vTotal, vConcepto, vIdUsuario
    FROM Comprobantes WHERE Id_Comprobante = pIdComp LIMIT 1;
  IF vExiste = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'InsertCtaCte: no existe el comprobante';
  END IF;

  -- The entity's currency and its value now; a voucher without currency is
  -- in its branch's currency.
  SET vDivEmp = IFNULL((SELECT NULLIF(LEFT(Divisa, 1), '') FROM Empresas
                         WHERE Id_Empresa = NULLIF(pIdEmp, 0) LIMIT 1), 'P');
  SET vValorEmp = IFNULL((SELECT Valor FROM Divisas WHERE Codigo = vDivEmp LIMIT 1), 0);
  IF vDivComp IS NULL THEN
    SET vDivComp = GetMonedaDefSucursal(vIdSuc);
  END IF;

  IF BINARY vDivEmp = BINARY vDivComp THEN
    SET vImporte = TruncadoImporte(vTotal, 2);
  ELSE
    SET vImporte = TruncadoImporte(PasarADivisaXCotizaciones(vTotal, vCotComp, vValorEmp), 2);
  END IF;
  IF EsTipoCtaCteInvertido(vTipo) THEN
    SET vImporte = TruncadoImporte(-vImporte, 2);
  END IF;

  IF IFNULL(vConcepto, '') = '' THEN
    SET vConcepto = CONCAT(IFNULL(GetNombreAbrevComprobante(vTipo), ''), ' ',
                           GetNroLegalComprobante(vNroPto, vNro));
  END IF;

  INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_SubComprobante, TipoComprobante,
                       NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa,
                       Cotizacion, Concepto, Importe, Conciliado, Estado, Id_Usuario)
  VALUES (NULLIF(vIdEnt, 0), NULLIF(vIdSuc, 0), NULLIF(vIdPto, 0), NULLIF(pIdComp, 0), NULLIF(pIdSubComp, 0),
          NULLIF(vTipo, 0), NULLIF(TRIM(LEFT(vNroPto, 4)), ''), NULLIF(TRIM(LEFT(vNro, 10)), ''), vFecha,
          NULLIF(pIdEmp, 0), NULLIF(TRIM(vCodEmp), ''), NULLIF(TRIM(vNomEmp), ''), vDivEmp,
          vValorEmp, NULLIF(TRIM(vConcepto), ''), vImporte, FALSE, 20, NULLIF(vIdUsuario, 0));
END$$

-- The movement of a cheque voucher (type 96): pIdSubComp is the cheque; the
-- entity is the voucher's.
CREATE OR REPLACE PROCEDURE InsertChqCtaCte(pIdComp BIGINT, pIdSubComp BIGINT)
  MODIFIES SQL DATA
BEGIN
  CALL InsertCtaCte(pIdComp, pIdSubComp,
                    (SELECT Id_Empresa FROM Comprobantes WHERE Id_Comprobante = pIdComp LIMIT 1));
END$$

-- Balances: what a movement adds to its entity's balance in its company and
-- currency while it is neither annulled (3) nor deleted (22). The upkeep
-- adds and takes away in decimal, on the balance row locked by the update,
-- so that movements written at once by several workstations all count.
CREATE OR REPLACE PROCEDURE SumarSaldoCCEmpre(pIdEmp BIGINT, pIdEnt BIGINT, pDivisa CHAR(1), pEstado INT,
                                              pImporte DOUBLE, pSigno INT)
  MODIFIES SQL DATA
BEGIN
  IF pIdEmp IS NOT NULL AND pIdEnt IS NOT NULL AND IFNULL(pEstado, 20) NOT IN (3, 22)
     AND IFNULL(pImporte, 0) <> 0 THEN
    INSERT INTO CCEmpreInxSaldos (Id_Emp, Id_Entidad, Divisa, Saldo, Estado)
    VALUES (pIdEmp, pIdEnt, IFNULL(NULLIF(pDivisa, ''), 'P'), pSigno * pImporte, 20)
    ON DUPLICATE KEY UPDATE
      Saldo = CAST(CAST(IFNULL(Saldo, 0) AS DECIMAL(30,9)) + CAST(pSigno * pImporte AS DECIMAL(30,9)) AS DOUBLE);
  END IF;
END$$

CREATE TRIGGER CCEmpre_SaldoAlta AFTER INSERT ON CCEmpre FOR EACH ROW
BEGIN
  CALL SumarSaldoCCEmpre(NEW.Id_Empresa, NEW.Id_Entidad, NEW.Divisa, NEW.Estado, NEW.Importe, 1);
END$$

CREATE TRIGGER CCEmpre_SaldoCambio AFTER UPDATE ON CCEmpre FOR EACH ROW
BEGIN
  CALL SumarSaldoCCEmpre(OLD.Id_Empresa, OLD.Id_Entidad, OLD.Divisa, OLD.Estado, OLD.Importe, -1);
  CALL SumarSaldoCCEmpre(NEW.Id_Empresa, NEW.Id_Entidad, NEW.Divisa, NEW.Estado, NEW.Importe, 1);
END$$

CREATE TRIGGER CCEmpre_SaldoBaja AFTER DELETE ON CCEmpre FOR EACH ROW
BEGIN
  CALL SumarSaldoCCEmpre(OLD.Id_Empresa, OLD.Id_Entidad, OLD.Divisa, OLD.Estado, OLD.Importe, -1);
END$$

DELIMITER ;
