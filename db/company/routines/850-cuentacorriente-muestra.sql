-- What the current-account statement shows of each movement's voucher: its
-- legal number and what is still owed on it.
DELIMITER $$

-- Legal number of the voucher ("0003-00001531"); NULL when there is no such
-- voucher.
CREATE OR REPLACE FUNCTION GetNroComprobanteLegalId(pId BIGINT) RETURNS VARCHAR(45)
  READS SQL DATA
BEGIN
  DECLARE vPto VARCHAR(10);
  DECLARE vNro VARCHAR(30);
  DECLARE vExiste INT DEFAULT 0;
  SELECT 1, NroPtoVta, NroComprobante INTO vExiste, vPto, vNro
    FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1;
  IF vExiste = 0 THEN RETURN NULL; END IF;
  RETURN GetNroLegalComprobante(vPto, vNro);
END$$

-- The voucher's outstanding balance; 0 when there is no such voucher or it
-- has none.
CREATE OR REPLACE FUNCTION GetComprobanteSaldo(pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = pId LIMIT 1), 0);
END$$

DELIMITER ;
