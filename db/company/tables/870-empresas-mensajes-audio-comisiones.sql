-- Spoken notes about a company: each row holds a whole WAVE file
-- (8 kHz, 8 bit, one channel) recorded at the workstation.
CREATE TABLE Empresas_MensajesAudio (
  Id_Empresa_Mensaje INT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  CodEmpresa VARCHAR(10) NULL,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  MsjeAudio MEDIUMBLOB NULL,
  Descripcion VARCHAR(40) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Estado SMALLINT NOT NULL DEFAULT 20,
  Usuario VARCHAR(10) NULL,
  PRIMARY KEY (Id_Empresa_Mensaje),
  KEY ix_mensajesaudio_empresa (Id_Empresa)
) ENGINE=InnoDB;

-- The index of companies the name lists read: one row per company with the
-- columns the user filters name.
CREATE OR REPLACE VIEW EmpresasInx AS
SELECT Id_Empresa AS Id_Emp, Codigo, LEFT(Nombre, 40) AS Nombre, Id_Entidad, Id_Sucursal, Id_Vendedor, Clase, Estado
FROM Empresas;

-- Types of commission and of discount a company may carry; the type '-'
-- stands for "none" and is never offered.
CREATE TABLE Comisiones_Maestro (
  Tipo CHAR(1) NOT NULL,
  Nombre VARCHAR(40) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Tipo)
) ENGINE=InnoDB;

-- The master discounts gain the type letter the companies' discounts use.
ALTER TABLE DESCUENTOS_MAESTRO ADD COLUMN IF NOT EXISTS TIPO CHAR(1) NULL AFTER Id_Descuento;

-- One percentage per company and type; a change leaves the old row with
-- Activo false and adds the new one, stamped with the date and the user.
CREATE TABLE Empresas_Comisiones (
  Id_EmpComision BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  CodigoEmpresa VARCHAR(10) NULL,
  Codigo CHAR(1) NULL,
  Porcentaje DOUBLE NULL DEFAULT 0,
  Fecha DATETIME NULL,
  Usuario VARCHAR(20) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_EmpComision),
  KEY ix_empcomisiones_empresa (Id_Empresa, Activo)
) ENGINE=InnoDB;

CREATE TABLE Empresas_Descuentos (
  Id_EmpDescuento BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  CodigoEmpresa VARCHAR(10) NULL,
  Codigo CHAR(1) NULL,
  Porcentaje DOUBLE NULL DEFAULT 0,
  Fecha DATETIME NULL,
  Usuario VARCHAR(20) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_EmpDescuento),
  KEY ix_empdescuentos_empresa (Id_Empresa, Activo)
) ENGINE=InnoDB;

-- The types of both lists every company starts with.
INSERT INTO Comisiones_Maestro (Tipo, Nombre, Activo) VALUES
  ('-', 'Sin comisión', 1),
  ('V', 'Venta', 1),
  ('C', 'Cobranza', 1);

INSERT INTO DESCUENTOS_MAESTRO (TIPO, Nombre, Porcentaje, Activo) VALUES
  ('C', 'Contado', 0, 1),
  ('P', 'Pronto pago', 0, 1);

-- A text message is dated by the server when it is written.
ALTER TABLE Empresas_Mensajes MODIFY COLUMN FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP;
