-- The dispatch stages in their order (ExpedicionEstados.Secuencia): the first,
-- the one after a given stage (NULL after the last), the last, and a
-- stage's name.
DELIMITER $$

CREATE FUNCTION GetPrimerEstadoExpedicion() RETURNS TINYINT UNSIGNED
  READS SQL DATA
BEGIN
  RETURN (SELECT Id_EstadoExp FROM ExpedicionEstados WHERE Estado = 20 ORDER BY Secuencia, Id_EstadoExp LIMIT 1);
END$$

CREATE FUNCTION GetProxEstadoExpedicion(pActual INT) RETURNS TINYINT UNSIGNED
  READS SQL DATA
BEGIN
  DECLARE vOrden INT;
  SET vOrden = (SELECT Secuencia FROM ExpedicionEstados WHERE Id_EstadoExp = pActual LIMIT 1);
  IF vOrden IS NULL THEN
    RETURN GetPrimerEstadoExpedicion();
  END IF;
  RETURN (SELECT Id_EstadoExp FROM ExpedicionEstados
          WHERE Estado = 20 AND (Secuencia > vOrden OR (Secuencia = vOrden AND Id_EstadoExp > pActual))
          ORDER BY Secuencia, Id_EstadoExp LIMIT 1);
END$$

CREATE FUNCTION GetUltimoEstadoExpedicion() RETURNS TINYINT UNSIGNED
  READS SQL DATA
BEGIN
  RETURN (SELECT Id_EstadoExp FROM ExpedicionEstados WHERE Estado = 20
          ORDER BY Secuencia DESC, Id_EstadoExp DESC LIMIT 1);
END$$

CREATE FUNCTION GetNombreEstadoExpedicion(pId INT) RETURNS VARCHAR(60)
  READS SQL DATA
BEGIN
  RETURN (SELECT EstadoExp FROM ExpedicionEstados WHERE Id_EstadoExp = pId LIMIT 1);
END$$

DELIMITER ;
