-- What a printed voucher shows of its stock deposit and of the vehicles its
-- lines carry: the deposits' codes and names, and each vehicle's colour and
-- engine customs clearance.
CREATE TABLE IF NOT EXISTS Depositos (
  Id_Deposito SMALLINT NOT NULL,
  Codigo VARCHAR(10) NULL,
  Nombre VARCHAR(60) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Deposito)
) ENGINE=InnoDB;

ALTER TABLE Vehiculos
  ADD COLUMN IF NOT EXISTS Color VARCHAR(30) NULL,
  ADD COLUMN IF NOT EXISTS DespachoMotor VARCHAR(30) NULL;
