-- Accounting: the look-ups the automatic entries of collections and payment
-- orders need besides those of the accounts themselves. NULL when there is
-- nothing to give.
DELIMITER $$

-- The company of a voucher that carries a means of payment (the bank of a
-- transfer, the issuer of a card coupon): its issuer, which such a voucher
-- records apart from the supplier it pays; the voucher's company when it
-- records none.
CREATE FUNCTION GetIdEmisorComprobante(pIdComp BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT IFNULL(NULLIF(Id_Emisor, 0), Id_Empresa) INTO v FROM Comprobantes
   WHERE Id_Comprobante = pIdComp
   LIMIT 1;
  RETURN v;
END$$

-- The bank company of the account an own cheque is drawn on.
CREATE FUNCTION GetIdBcoPropioCheque(pIdCheque BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_BancoPropio INTO v FROM Cheques
   WHERE Id_Cheque = pIdCheque
   LIMIT 1;
  RETURN v;
END$$

-- The account of a card issuer: the card coupons are settled by the issuer
-- as a bank settles a deposit, so the issuer company is assigned as a bank
-- account is (group 3, kind 31).
CREATE FUNCTION GetIdCuentaTarjetaCredito(pIdEnt BIGINT, pIdEmisor BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 3 AND Id_TipoImputContab = 31
     AND Id_Objeto = pIdEmisor
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

DELIMITER ;
