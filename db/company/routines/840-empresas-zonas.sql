-- The company has the zone (an active row of Empresas_Zonas).
DELIMITER $$

CREATE OR REPLACE FUNCTION EmpresaEsDeZona(pIdEmpresa BIGINT, pIdZona BIGINT) RETURNS TINYINT(1)
  READS SQL DATA
BEGIN
  RETURN EXISTS(SELECT 1 FROM Empresas_Zonas
                 WHERE Id_Empresa = pIdEmpresa AND Id_Zona = pIdZona AND Estado = 20);
END$$

DELIMITER ;
