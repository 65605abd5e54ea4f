-- What the invoice editor reads of articles beyond their row: brands, units
-- of measure, special price lists, lots and serial numbers; and the sales
-- directives that limit or adjust sales (maintained elsewhere, read here).
CREATE TABLE Articulos_Marcas (
  Id_Marca INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Marca VARCHAR(40) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Marca)
) ENGINE=InnoDB;

CREATE TABLE UnidadesDeMedida (
  Codigo SMALLINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(40) NULL,
  DescAbrev VARCHAR(10) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;

CREATE TABLE ListasPreciosEspeciales (
  Id_ListaPrecioEsp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Empresa BIGINT NULL,
  NroLista BIGINT NULL,
  ClaseEmpresa CHAR(1) NULL,
  FechaAlta DATE NULL,
  FechaDesde DATETIME NULL,
  FechaHasta DATETIME NULL,
  Expira TINYINT(1) NOT NULL DEFAULT 0,
  Observacion TEXT NULL,
  Id_Usuario INT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  Descripcion VARCHAR(120) NULL,
  PRIMARY KEY (Id_ListaPrecioEsp)
) ENGINE=InnoDB;

CREATE TABLE ListasPreciosEspecialesArticulos (
  Id_ListaPrecioEspArt BIGINT NOT NULL AUTO_INCREMENT,
  Id_ListaPrecioEsp BIGINT NULL,
  Id_Empresa BIGINT NULL,
  Id_Articulo BIGINT NULL,
  EsPrecioCompra TINYINT(1) NOT NULL DEFAULT 0,
  Recargo DOUBLE NULL,
  Precio DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (Id_ListaPrecioEspArt),
  KEY ix_lpea_lista (Id_ListaPrecioEsp, Id_Articulo)
) ENGINE=InnoDB;

CREATE TABLE Articulos_Lotes (
  Id_Lote BIGINT NOT NULL AUTO_INCREMENT,
  Id_Articulo BIGINT NULL,
  CodigoArt VARCHAR(10) NULL,
  DescripcionArt VARCHAR(80) NULL,
  FechaHoraAlta DATETIME NULL,
  FechaVto DATE NULL,
  Id_EmpProv BIGINT NULL,
  Lote VARCHAR(60) NULL,
  Unidades SMALLINT UNSIGNED NULL,
  Usuario VARCHAR(20) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Lote),
  KEY ix_lotes_art (Id_Articulo)
) ENGINE=InnoDB;

CREATE TABLE Articulos_LotesSeries (
  Id_LoteSerie BIGINT NOT NULL AUTO_INCREMENT,
  Id_Lote BIGINT NULL,
  Lote VARCHAR(60) NULL,
  Id_Articulo BIGINT NULL,
  Id_EmpProv BIGINT NULL,
  FechaHoraAlta DATETIME NULL,
  NroSerie VARCHAR(60) NULL,
  Usuario VARCHAR(20) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_LoteSerie),
  KEY ix_series_lote (Id_Lote)
) ENGINE=InnoDB;

-- Kinds of directive: what a directive limits or changes.
CREATE TABLE DirectivasDeVentasParametros (
  Id_DirectVenParam SMALLINT UNSIGNED NOT NULL,
  Nombre VARCHAR(80) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DirectVenParam)
) ENGINE=InnoDB;

CREATE TABLE DirectivasDeVentas (
  Id_Directiva INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  FechaHoraAlta DATETIME NULL,
  Nombre VARCHAR(80) NULL,
  AplicaATodosArt TINYINT(1) NOT NULL DEFAULT 0,
  AplicaATodosEmp TINYINT(1) NOT NULL DEFAULT 0,
  AplicaATodosVendedor TINYINT(1) NOT NULL DEFAULT 0,
  AplicaATodosPtosVts TINYINT(1) NOT NULL DEFAULT 0,
  FiltraPorRubros TINYINT(1) NOT NULL DEFAULT 0,
  Id_Plazo SMALLINT UNSIGNED NULL,
  Id_DirectVenParam SMALLINT UNSIGNED NULL,
  ValorVariant VARCHAR(40) NULL,
  Observacion TEXT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Usuario VARCHAR(20) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  FechoInicio DATE NULL,
  FechoVto DATE NULL,
  Activa TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (Id_Directiva),
  KEY ix_dirven_param (Id_DirectVenParam)
) ENGINE=InnoDB;

CREATE TABLE DirectivasDeVentasEmpresas (
  Id_DirectivaEmp INT NOT NULL AUTO_INCREMENT,
  Id_Directiva INT NULL,
  Id_Empresa BIGINT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DirectivaEmp),
  KEY ix_dirvenemp (Id_Directiva)
) ENGINE=InnoDB;

CREATE TABLE DirectivasDeVentasVendedores (
  Id_DirectivaVend INT NOT NULL AUTO_INCREMENT,
  Id_Directiva INT NULL,
  Id_EmpVend BIGINT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DirectivaVend),
  KEY ix_dirvenvend (Id_Directiva)
) ENGINE=InnoDB;

CREATE TABLE DirectivasDeVentasArticulos (
  Id_DirectivaArt INT NOT NULL AUTO_INCREMENT,
  Id_Directiva INT NULL,
  Id_Articulo BIGINT NULL,
  ValorVariant VARCHAR(40) NULL,
  TipoPrecio TINYINT UNSIGNED NULL,
  Porcentaje DOUBLE NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DirectivaArt),
  KEY ix_dirvenart (Id_Directiva)
) ENGINE=InnoDB;

CREATE TABLE DirectivasDeVentasPtosVtas (
  Id_DirectivaPtoVta INT NOT NULL AUTO_INCREMENT,
  Id_Directiva INT NULL,
  Id_PtoVta INT NULL,
  ValorVariant VARCHAR(40) NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DirectivaPtoVta),
  KEY ix_dirvenpv (Id_Directiva)
) ENGINE=InnoDB;

INSERT INTO DirectivasDeVentasParametros (Id_DirectVenParam, Nombre) VALUES
  (0, 'Sin parámetro'),
  (1, 'Hasta superar el importe'),
  (2, 'Hasta superar la cantidad'),
  (3, 'Saldo de cuenta corriente superior a'),
  (4, 'Hasta un stock mínimo de'),
  (5, 'Hasta superar el importe de IVA'),
  (6, 'Denegar descuentos'),
  (7, 'Al superar la cantidad cambiar el tipo de precio'),
  (8, 'Al superar la cantidad aplicar descuento');
