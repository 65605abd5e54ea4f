-- Names of voucher types and states.
DELIMITER $$

CREATE FUNCTION GetNombreComprobante(pTipo INT) RETURNS VARCHAR(30)
  READS SQL DATA
BEGIN
  RETURN (SELECT Nombre FROM TiposComprobantes WHERE Tipo = pTipo LIMIT 1);
END$$

CREATE FUNCTION GetNombreAbrevComprobante(pTipo INT) RETURNS VARCHAR(5)
  READS SQL DATA
BEGIN
  RETURN (SELECT NombreAbreviado FROM TiposComprobantes WHERE Tipo = pTipo LIMIT 1);
END$$

CREATE FUNCTION GetNombreEstado(pEstado INT) RETURNS VARCHAR(30)
  DETERMINISTIC
BEGIN
  RETURN CASE pEstado
    WHEN 1 THEN 'Cancelado'
    WHEN 2 THEN 'Pendiente'
    WHEN 3 THEN 'Anulado'
    WHEN 5 THEN 'En Proceso'
    WHEN 7 THEN 'Cumplido Manual'
    WHEN 8 THEN 'Pendiente de Facturar'
    WHEN 20 THEN 'Activo'
    WHEN 21 THEN 'Anulación'
    WHEN 22 THEN 'Eliminado'
    WHEN 33 THEN 'Disponible'
    WHEN 35 THEN 'Importación Cumplida'
    WHEN 36 THEN 'Importación Pendiente'
    WHEN 42 THEN 'Finalizado'
    WHEN 43 THEN 'Transferido'
    WHEN 45 THEN 'Bloqueado'
    WHEN 47 THEN 'Supervisado'
    ELSE NULL
  END;
END$$
