-- Cost centres: the concept of a sub-concept and the descriptions of both.
DELIMITER $$

CREATE FUNCTION GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(pIdSubCCCpto BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v BIGINT DEFAULT NULL;
  SELECT Id_CCCpto INTO v FROM CajaCentroDeCostosSubConceptos WHERE Id_SubCCCpto = pIdSubCCCpto LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetCentroDeCostoConceptoDescripcion(pIdCCCpto BIGINT) RETURNS VARCHAR(80)
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(80) DEFAULT NULL;
  SELECT Descripcion INTO v FROM CajaCentroDeCostosConceptos WHERE Id_CCCpto = pIdCCCpto LIMIT 1;
  RETURN v;
END$$

CREATE FUNCTION GetCentroDeCostoSubConceptoDescripcion(pIdSubCCCpto BIGINT) RETURNS VARCHAR(80)
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(80) DEFAULT NULL;
  SELECT Descripcion INTO v FROM CajaCentroDeCostosSubConceptos WHERE Id_SubCCCpto = pIdSubCCCpto LIMIT 1;
  RETURN v;
END$$

DELIMITER ;
