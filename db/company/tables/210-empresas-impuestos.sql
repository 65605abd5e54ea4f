-- Gross-income perception and withholding rates of a company, one row per
-- publication of a provincial registry (tax type 2; province 1 Ciudad de
-- Buenos Aires, 2 Buenos Aires).
CREATE TABLE Empresas_PercRet (
  Id_EmpresaPercRet INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal INT NULL,
  FechaAlta DATETIME NULL,
  Id_Empresa INT NULL,
  CUIT VARCHAR(20) NULL,
  Id_TipoTributo SMALLINT UNSIGNED NULL,
  Id_Provincia SMALLINT UNSIGNED NULL,
  FPublicacion DATE NULL,
  FDesde DATE NULL,
  FHasta DATE NULL,
  ClaseARBA CHAR(1) NULL,
  Alta_BajaARBA CHAR(1) NULL,
  CambioUltPerARBA CHAR(1) NULL,
  Percepcion DOUBLE NULL,
  Retencion DOUBLE NULL,
  GrupoPercepcionARBA SMALLINT UNSIGNED NULL,
  GrupoRetencionARBA SMALLINT UNSIGNED NULL,
  ModoSincro TINYINT(1) NOT NULL DEFAULT 0,
  Usuario VARCHAR(20) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EmpresaPercRet),
  KEY ix_percret_empresa (Id_Empresa, Id_TipoTributo, Id_Provincia)
) ENGINE=InnoDB;

-- Exemptions of a company from a perception or withholding concept of the
-- active company's agent concepts, valid until FechaHasta.
CREATE TABLE Empresas_ExencionesImp (
  Id_EmpExImp INT NOT NULL AUTO_INCREMENT,
  Id_Empresa INT NULL,
  Id_AgentePercRet INT NULL,
  FechaHasta DATE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EmpExImp),
  KEY ix_exenciones_empresa (Id_Empresa, Id_AgentePercRet)
) ENGINE=InnoDB;
