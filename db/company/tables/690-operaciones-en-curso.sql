-- Operations of several statements that run without one transaction (a
-- collection or payment saved, or annulled) while they run. The row is
-- written before the operation's first write and removed by its last step;
-- the workstation holds the server's named lock NombreBloqueo meanwhile. A
-- row whose lock is free belongs to a workstation that died on the way:
-- recovery undoes it through the annulment with EstadoAE.
CREATE TABLE OperacionesEnCurso (
  Id_Operacion BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad INT NOT NULL,
  Clase CHAR(1) NOT NULL,            -- 'G' a save, 'A' an annulment
  NombreBloqueo VARCHAR(64) NOT NULL,
  Id_Conexion BIGINT NULL,
  Id_Usuario INT NULL,
  Fecha DATETIME NULL,
  EstadoAE TINYINT UNSIGNED NOT NULL,
  Id_Comprobante INT NULL,           -- the voucher an annulment undoes
  PRIMARY KEY (Id_Operacion),
  KEY OperacionesEnCurso_Entidad (Id_Entidad)
) ENGINE=InnoDB;

-- What an open operation consumed: each number taken from a numerator
-- ('N') and each voucher inserted ('C'), written in the same transaction as
-- the number or the voucher, so recovery finds all of them.
CREATE TABLE OperacionesEnCursoComprobantes (
  Id_OperacionComp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Operacion BIGINT NOT NULL,
  Clase CHAR(1) NOT NULL,
  Id_Comprobante INT NULL,
  Id_PtoVta INT NULL,
  TipoComprobante SMALLINT UNSIGNED NULL,
  NroComprobante VARCHAR(20) NULL,
  PRIMARY KEY (Id_OperacionComp),
  KEY OperacionesEnCursoComprobantes_Operacion (Id_Operacion)
) ENGINE=InnoDB;
