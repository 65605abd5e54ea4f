-- Accounting: the look-ups the journal entries are built with. An account of an
-- object comes from its newest assignment (the highest id among the company's
-- rows that are not deleted); every look-up gives NULL when there is none.
DELIMITER $$

CREATE FUNCTION GetDescripcionCuentaContab(pIdCtaContab BIGINT) RETURNS VARCHAR(120)
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(120) DEFAULT NULL;
  SELECT Descripcion INTO v FROM ContabCuentas
   WHERE Id_CuentaContab = pIdCtaContab
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetCodigoCuentaContab(pIdCtaContab BIGINT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(20) DEFAULT NULL;
  SELECT Codigo INTO v FROM ContabCuentas
   WHERE Id_CuentaContab = pIdCtaContab
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetNroAsientoContab(pIdAsiento BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT NroAsiento INTO v FROM ContabAsientos
   WHERE Id_Asiento = pIdAsiento
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetConceptoAsientoContab(pIdAsiento BIGINT) RETURNS VARCHAR(120)
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(120) DEFAULT NULL;
  SELECT Concepto INTO v FROM ContabAsientos
   WHERE Id_Asiento = pIdAsiento
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaCompraArticulo(pIdEnt BIGINT, pIdArt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 22 AND Id_Objeto = pIdArt
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaVentaArticulo(pIdEnt BIGINT, pIdArt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab2 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 22 AND Id_Objeto = pIdArt
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaIVADebito(pIdEnt BIGINT, pIdTasa TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 1 AND Id_Objeto = pIdTasa
     AND LOCATE('IVAdf', Codigo COLLATE latin1_bin) > 0
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaIVACredito(pIdEnt BIGINT, pIdTasa TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 1 AND Id_Objeto = pIdTasa
     AND LOCATE('IVAcf', Codigo COLLATE latin1_bin) > 0
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaPercCompra(pIdEnt BIGINT, pIdTributo TINYINT, pIdProvincia TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 2 AND Id_Objeto = pIdTributo
     AND Id_Provincia = pIdProvincia
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaPercVenta(pIdEnt BIGINT, pIdTributo TINYINT, pIdProvincia TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab2 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 2 AND Id_Objeto = pIdTributo
     AND Id_Provincia = pIdProvincia
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaRetPagos(pIdEnt BIGINT, pIdTributo TINYINT, pIdProvincia TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 3 AND Id_Objeto = pIdTributo
     AND Id_Provincia = pIdProvincia
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaRetCobros(pIdEnt BIGINT, pIdTributo TINYINT, pIdProvincia TINYINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab2 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 3 AND Id_Objeto = pIdTributo
     AND Id_Provincia = pIdProvincia
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaCptosNoGravados(pIdEnt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 1 AND Id_TipoImputContab = 4
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaProveedor(pIdEnt BIGINT, pIdEmp BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 21 AND Id_Objeto = pIdEmp
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaCliente(pIdEnt BIGINT, pIdEmp BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 20 AND Id_Objeto = pIdEmp
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaBanco(pIdEnt BIGINT, pIdEmpBco BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 3 AND Id_TipoImputContab = 31 AND Id_Objeto = pIdEmpBco
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaChequesRecibidos(pIdEnt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 3 AND Id_TipoImputContab = 42
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaCaja(pIdEnt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CuentaContab1 INTO v FROM ContabImputacion
   WHERE Id_Entidad = pIdEnt AND Estado <> 22 AND Id_GrupoImputacionContab = 3 AND Id_TipoImputContab = 30
   ORDER BY Id_ImputacionContab DESC
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION ComprobanteEnAsientoContable(pIdComp BIGINT) RETURNS TINYINT(1)
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM ContabRAsientosComprobantes WHERE Id_Comp = pIdComp AND Estado <> 22);
END$$

CREATE FUNCTION GetIdCtaDefCptosCompra(pIdEnt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CtaDefCptosCompra INTO v FROM ContabDatos
   WHERE Id_Entidad = pIdEnt AND Estado <> 22
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCtaDefCptosVenta(pIdEnt BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CtaDefCptosVenta INTO v FROM ContabDatos
   WHERE Id_Entidad = pIdEnt AND Estado <> 22
   LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetIdCuentaPadre(pNivel TINYINT, pIdCta BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT 0;
  IF pNivel < 1 OR pNivel > 14 THEN
    RETURN 0;
  END IF;
  SELECT CASE pNivel
    WHEN 1 THEN Id_CCPadre1
    WHEN 2 THEN Id_CCPadre2
    WHEN 3 THEN Id_CCPadre3
    WHEN 4 THEN Id_CCPadre4
    WHEN 5 THEN Id_CCPadre5
    WHEN 6 THEN Id_CCPadre6
    WHEN 7 THEN Id_CCPadre7
    WHEN 8 THEN Id_CCPadre8
    WHEN 9 THEN Id_CCPadre9
    WHEN 10 THEN Id_CCPadre10
    WHEN 11 THEN Id_CCPadre11
    WHEN 12 THEN Id_CCPadre12
    WHEN 13 THEN Id_CCPadre13
    WHEN 14 THEN Id_CCPadre14
    END INTO v
    FROM ContabCuentas WHERE Id_CuentaContab = pIdCta LIMIT 1;
  RETURN IFNULL(v, 0);
END$$

DELIMITER ;
