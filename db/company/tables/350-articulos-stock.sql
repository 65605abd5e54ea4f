-- Articles as the voucher lines see them: type (8 composite), rubro and VAT
-- rate; the components of composite articles; the stock movements every
-- voucher that moves stock records, one signed quantity per article, deposit,
-- dispatch and stock batch.
CREATE TABLE Articulos (
  Id_Articulo BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Codigo VARCHAR(20) NULL,
  CodigoExtenso VARCHAR(20) NULL,
  Descripcion VARCHAR(120) NULL,
  TipoArticulo TINYINT UNSIGNED NOT NULL DEFAULT 1,
  Rubro INT NULL,
  Id_TasaIVA SMALLINT NULL,
  Divisa CHAR(1) NULL,
  CostoUltimaCompra DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Articulo),
  KEY ix_art_codigo (Codigo)
) ENGINE=InnoDB;

CREATE TABLE Articulos_Insumos (
  Id_ArticuloInsumo BIGINT NOT NULL AUTO_INCREMENT,
  Id_Articulo BIGINT NULL,
  Id_ArtInsumo BIGINT NULL,
  Cantidad DOUBLE NULL,
  Id_Entidad BIGINT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ArticuloInsumo),
  KEY ix_artins_art (Id_Articulo)
) ENGINE=InnoDB;

CREATE TABLE StockMovimientos (
  Id_StockMovimiento BIGINT NOT NULL AUTO_INCREMENT,
  Id_Articulo BIGINT NULL,
  Id_Entidad BIGINT NULL,
  Id_Deposito SMALLINT NULL,
  Id_Despacho BIGINT NULL,
  Id_Lote BIGINT NULL,
  Id_Serie BIGINT NULL,
  Id_Comprobante BIGINT NULL,
  Cantidad DOUBLE NULL,
  FechaHora DATETIME NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_StockMovimiento),
  KEY ix_stock_art (Id_Articulo, Id_Deposito),
  KEY ix_stock_comp (Id_Comprobante)
) ENGINE=InnoDB;

-- Calculated lines of the vouchers the editor saved: quantity, what is still
-- pending and what was delivered, and the line of the voucher a line was made
-- from (an invoice line made from an order line).
CREATE TABLE CompDetallesCalc (
  Id_CompDetalleCalc BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_CompDetalle BIGINT NULL,
  Id_CompDetalleCalcOri BIGINT NULL,
  Id_CompDetalleOri BIGINT NULL,
  NroDeRenglon INT NULL,
  Id_Articulo BIGINT NULL,
  Cantidad DOUBLE NULL,
  Pendiente DOUBLE NULL,
  Entregado DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompDetalleCalc),
  KEY ix_cdc_comp (Id_Comp),
  KEY ix_cdc_ori (Id_CompDetalleCalcOri)
) ENGINE=InnoDB;

-- Stock batch of a voucher line.
CREATE TABLE CompDetalleCalcLotes (
  Id_CompDetalleCalcLote BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_CompDetalle BIGINT NULL,
  Id_Lote BIGINT NULL,
  Lote VARCHAR(30) NULL,
  FVtoLote DATE NULL,
  Partida VARCHAR(30) NULL,
  FVtoPartida DATE NULL,
  Cantidad DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompDetalleCalcLote),
  KEY ix_cdcl_det (Id_CompDetalle)
) ENGINE=InnoDB;

-- Vehicles sold or delivered, and the voucher lines that carry them.
CREATE TABLE Vehiculos (
  Id_Vehiculo BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Dominio VARCHAR(10) NULL,
  Marca VARCHAR(40) NULL,
  Modelo VARCHAR(60) NULL,
  NroChasis VARCHAR(30) NULL,
  NroMotor VARCHAR(30) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Vehiculo)
) ENGINE=InnoDB;

CREATE TABLE VehiculosComprobantes (
  Id_VehiculoComprobante BIGINT NOT NULL AUTO_INCREMENT,
  Id_Vehiculo BIGINT NULL,
  Id_Comprobante BIGINT NULL,
  Id_CompDetalle BIGINT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_VehiculoComprobante),
  KEY ix_vehcomp_det (Id_CompDetalle)
) ENGINE=InnoDB;
