-- VAT rates, the company's roles as perception or withholding agent, its
-- activities and the voucher numerators of each point of sale.
CREATE TABLE TasasIva (
  Id_TasaIVA TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(30) NULL,
  PorcIVA DOUBLE NOT NULL DEFAULT 0,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_TasaIVA)
) ENGINE=InnoDB;

CREATE TABLE Entidades_AgentePercRet (
  Id_AgentePercRet INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NOT NULL,
  TipoAgente ENUM('Percepción', 'Retención') NOT NULL,
  Id_TipoTributo SMALLINT UNSIGNED NOT NULL,
  Id_Provincia SMALLINT UNSIGNED NULL,
  Concepto VARCHAR(50) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_AgentePercRet),
  KEY ix_agentepercret_entidad (Id_Entidad)
) ENGINE=InnoDB;

-- The agency's activity codes of each company.
CREATE TABLE Entidades_Actividades (
  Id_EntActividades INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NOT NULL,
  CodActividad INT NOT NULL,
  Descripcion VARCHAR(120) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EntActividades),
  KEY ix_entactividades_entidad (Id_Entidad)
) ENGINE=InnoDB;

-- Number series of each voucher type at each point of sale.
CREATE TABLE NumeradoresComprobantes (
  Id_PtoVta SMALLINT UNSIGNED NOT NULL,
  Tipo SMALLINT UNSIGNED NOT NULL,
  Nombre VARCHAR(30) NULL,
  NombreAbreviado VARCHAR(5) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Grupo VARCHAR(11) NULL,
  ProximoNro BIGINT NOT NULL DEFAULT 1,
  Copias TINYINT UNSIGNED NOT NULL DEFAULT 1,
  Nota BLOB NULL,
  CAI VARCHAR(40) NULL,
  CAIFechaVto DATE NULL,
  CAICompHasta INT NULL,
  EsAutoIncremental TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (Id_PtoVta, Tipo)
) ENGINE=InnoDB;
