-- Every state a row or a voucher may be in, with its name.
CREATE TABLE Estados (
  Id_Estado SMALLINT UNSIGNED NOT NULL,
  Nombre VARCHAR(30) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_Estado)
) ENGINE=InnoDB;

-- The states each voucher type may be in: the type's columns beside the
-- state's. State 99 ("Todos") stands for any state.
CREATE TABLE EstadosComprobantes (
  Tipo SMALLINT UNSIGNED NOT NULL,
  Nombre VARCHAR(30) NULL,
  NombreAbreviado VARCHAR(5) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Grupo VARCHAR(11) NULL,
  EstadoTipo SMALLINT UNSIGNED NOT NULL,
  EstadoNombre VARCHAR(30) NULL,
  EstadoActivo TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Tipo, EstadoTipo)
) ENGINE=InnoDB;

-- Classes of points of sale and how each issues its vouchers.
CREATE TABLE PuntosDeVentas_clases (
  Id_PtoVtaClase TINYINT UNSIGNED NOT NULL,
  Nombre VARCHAR(40) NULL,
  MetodoEmision VARCHAR(40) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_PtoVtaClase)
) ENGINE=InnoDB;
