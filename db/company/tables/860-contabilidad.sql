-- Accounting: the settings row of each company, fiscal years, the chart of
-- accounts, journal entries and their lines, the kinds of account
-- assignment with their groups, the assignments of business objects to
-- accounts and the vouchers each entry records. Latin-1 with the Spanish
-- collation; 20 marks an active row, 22 a deleted one.
CREATE TABLE ContabDatos (
  Id_ContabDato TINYINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  PCCantidadNiveles TINYINT UNSIGNED NOT NULL DEFAULT 5,
  PCLargoNivel1 TINYINT UNSIGNED NOT NULL DEFAULT 1,
  PCLargoNivel2 TINYINT UNSIGNED NOT NULL DEFAULT 1,
  PCLargoNivel3 TINYINT UNSIGNED NOT NULL DEFAULT 1,
  PCLargoNivel4 TINYINT UNSIGNED NOT NULL DEFAULT 2,
  PCLargoNivel5 TINYINT UNSIGNED NOT NULL DEFAULT 3,
  PCLargoNivel6 TINYINT UNSIGNED NOT NULL DEFAULT 3,
  PCLargoNivel7 TINYINT UNSIGNED NOT NULL DEFAULT 3,
  MaskCuenta VARCHAR(20) NULL DEFAULT '#.#.#/##/###',
  Id_EjercicioActivo INT NULL DEFAULT 0,
  ProxNroAsiento BIGINT NOT NULL DEFAULT 1,
  Id_CtaDefCptosVenta BIGINT NULL,
  Id_CtaDefCptosCompra BIGINT NULL,
  PreguntaImputacionCtaNuevoObjeto TINYINT(1) NOT NULL DEFAULT 0,
  GeneraAsientosAuto TINYINT(1) NOT NULL DEFAULT 0,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ContabDato),
  KEY ix_contabdatos_estado (Estado, Id_Entidad)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabEjercicios (
  Id_Ejercicio INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Periodo VARCHAR(60) NULL,
  FDesde DATE NULL DEFAULT '2010-01-01',
  FHasta DATE NULL DEFAULT '2010-12-31',
  Numero SMALLINT NULL DEFAULT 1,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Ejercicio),
  KEY ix_contabejercicios_estado (Estado, Id_Entidad)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabCuentas (
  Id_CuentaContab BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Codigo VARCHAR(20) NULL,
  Descripcion VARCHAR(120) NULL,
  Imputable TINYINT(1) NOT NULL DEFAULT 0,
  Habilitada TINYINT(1) NOT NULL DEFAULT 1,
  SaldoHabitual ENUM('D','H') NULL DEFAULT 'D',
  LeyendaDebe VARCHAR(120) NULL,
  LeyendaHaber VARCHAR(120) NULL,
  Id_CCPadre1 BIGINT NULL,
  Id_CCPadre2 BIGINT NULL,
  Id_CCPadre3 BIGINT NULL,
  Id_CCPadre4 BIGINT NULL,
  Id_CCPadre5 BIGINT NULL,
  Id_CCPadre6 BIGINT NULL,
  Id_CCPadre7 BIGINT NULL,
  Id_CCPadre8 BIGINT NULL,
  Id_CCPadre9 BIGINT NULL,
  Id_CCPadre10 BIGINT NULL,
  Id_CCPadre11 BIGINT NULL,
  Id_CCPadre12 BIGINT NULL,
  Id_CCPadre13 BIGINT NULL,
  Id_CCPadre14 BIGINT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CuentaContab),
  KEY ix_contabcuentas_estado (Estado, Id_Entidad)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabAsientos (
  Id_Asiento BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Ejercicio INT NULL,
  Fecha DATE NULL,
  NroAsiento BIGINT NULL,
  Concepto VARCHAR(120) NULL,
  Divisa CHAR(1) NULL DEFAULT 'P',
  CotizacionDivisa DECIMAL(20,9) NULL DEFAULT 1,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Asiento),
  -- One number per company and fiscal year, whatever path writes the entry.
  UNIQUE KEY ux_contabasientos_nro (Id_Entidad, Id_Ejercicio, NroAsiento),
  KEY ix_contabasientos_estado (Estado, Id_Entidad, Id_Ejercicio)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabAsientosDetalle (
  Id_AsientoDet BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Ejercicio INT NULL,
  Fecha DATE NULL,
  Id_Asiento BIGINT NULL,
  Id_CuentaContab BIGINT NULL,
  ValorDebe DECIMAL(20,9) NULL,
  ValorHaber DECIMAL(20,9) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_AsientoDet),
  KEY ix_contabasientosdet_estado (Estado, Id_Entidad, Id_Ejercicio),
  KEY ix_contabasientosdet_asiento (Id_Asiento)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabGruposImputacion (
  Id_GrupoImputacionContab SMALLINT NOT NULL AUTO_INCREMENT,
  Descripcion VARCHAR(120) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_GrupoImputacionContab)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabTiposImputacion (
  Id_TipoImputContab SMALLINT NOT NULL,
  Id_GrupoImputacionContab SMALLINT NULL,
  Descripcion VARCHAR(60) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_TipoImputContab)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabImputacion (
  Id_ImputacionContab BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_GrupoImputacionContab SMALLINT NULL,
  Id_TipoImputContab SMALLINT NULL,
  Id_Objeto BIGINT NULL,
  Id_Provincia SMALLINT NOT NULL DEFAULT 0,
  Divisa CHAR(1) NULL,
  Codigo VARCHAR(60) NULL,
  Descripcion VARCHAR(120) NULL,
  Id_CuentaContab1 BIGINT NULL,
  Id_CuentaContab2 BIGINT NULL,
  Id_CuentaContab3 BIGINT NULL,
  Id_CuentaContabAper BIGINT NULL,
  Id_CuentaContabCierre BIGINT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ImputacionContab),
  KEY ix_contabimputacion_estado (Estado, Id_Entidad),
  KEY ix_contabimputacion_objeto (Id_TipoImputContab, Id_Objeto)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

CREATE TABLE ContabRAsientosComprobantes (
  Id_RAsientoComp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Asiento BIGINT NULL,
  Id_Comp BIGINT NULL,
  TipoComp TINYINT UNSIGNED NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_RAsientoComp),
  KEY ix_contabrasientoscomp_estado (Estado, Id_Comp),
  KEY ix_contabrasientoscomp_asiento (Id_Asiento)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;

-- The groups and kinds of assignment are the system's own.
INSERT INTO ContabGruposImputacion (Id_GrupoImputacionContab, Descripcion) VALUES
  (1, 'Impuestos'), (2, 'Movimientos Comerciales'), (3, 'Finanzas'), (4, 'Activo Fijo');

INSERT INTO ContabTiposImputacion (Id_TipoImputContab, Id_GrupoImputacionContab, Descripcion) VALUES
  (1, 1, 'IVA'), (2, 1, 'Percepciones'), (3, 1, 'Retenciones'), (4, 1, 'Conceptos No Gravados'),
  (20, 2, 'Clientes'), (21, 2, 'Proveedores'), (22, 2, 'Conceptos'),
  (30, 3, 'Cajas'), (31, 3, 'Cuentas Bancarias'), (40, 3, 'Orígenes Varios'), (41, 3, 'Aplicaciones Varias'),
  (42, 3, 'Cheques de Terceros / Otros'), (43, 3, 'Diferencias de Cotización'), (44, 3, 'Situaciones'),
  (45, 3, 'Causas de Emisión'),
  (46, 4, 'Ajuste por Inflación'), (47, 4, 'Causas de Ajuste'), (48, 4, 'Causas de Baja'), (49, 4, 'Funciones'),
  (50, 4, 'Bienes');
