-- Calculated copies of a voucher besides its header (ComprobantesCalc) and
-- lines (CompDetallesCalc): the serial numbers of its lots, the other taxes
-- as the totals engine computed them, its export data and the parts of a
-- mixed collection, each tied to the voucher by Id_Comp. The voucher editor
-- writes them from its work tables when it saves a voucher.

CREATE TABLE CompDetalleCalcLotesSeries (
  Id_CompDetalleCalcLoteSerie BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_CompDetalle BIGINT NULL,
  Id_Lote BIGINT NULL,
  Id_LoteSerie BIGINT NULL,
  NroSerie VARCHAR(60) NULL,
  Id_Articulo BIGINT NULL,
  PRIMARY KEY (Id_CompDetalleCalcLoteSerie),
  KEY ix_cdcls_det (Id_CompDetalle),
  KEY ix_cdcls_comp (Id_Comp)
) ENGINE=InnoDB;

CREATE TABLE CompCalcOtrosTributos (
  Id_CompCalcOT BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_Tributo SMALLINT NULL,
  Id_GrupoAFIP SMALLINT NULL,
  Id_AgentePercRet SMALLINT NULL,
  Id_Provincia SMALLINT NULL,
  Concepto VARCHAR(50) NULL,
  Porc DOUBLE NULL,
  BaseImp DOUBLE NULL,
  Importe DOUBLE NULL,
  PRIMARY KEY (Id_CompCalcOT),
  KEY ix_ccot_comp (Id_Comp)
) ENGINE=InnoDB;

CREATE TABLE CompCalcExpImp (
  Id_CompCalcExpImp BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_DestinoCmp SMALLINT NULL,
  Id_Idioma SMALLINT NULL,
  Ape TINYINT(1) NULL DEFAULT 0,
  IncoTerms VARCHAR(3) NULL,
  DetalleIncoTerms VARCHAR(20) NULL,
  OtrosDatosComerciales TEXT NULL,
  OtrosDatosGenerales TEXT NULL,
  FOB DOUBLE NULL,
  Flete DOUBLE NULL,
  Seguro DOUBLE NULL,
  DerechosDeImportacion DOUBLE NULL,
  TasaEstadistica DOUBLE NULL,
  PRIMARY KEY (Id_CompCalcExpImp),
  KEY ix_ccexpimp_comp (Id_Comp)
) ENGINE=InnoDB;

CREATE TABLE CompCalcCobroMixto (
  Id_CompCalcCobroMixto BIGINT NOT NULL AUTO_INCREMENT,
  Id_Comp BIGINT NULL,
  Id_Entidad BIGINT NULL,
  TipoMovCaja TINYINT UNSIGNED NULL,
  Id_Banco BIGINT NULL,
  Id_TarjetaPlan BIGINT NULL,
  Id_Tarjeta BIGINT NULL,
  NroPlan SMALLINT NULL,
  Cuotas SMALLINT NULL,
  Importe DOUBLE NULL,
  PorcInteres DOUBLE NULL,
  ImporteRecargo DOUBLE NULL,
  ImporteCuota DOUBLE NULL,
  TotalConRecargo DOUBLE NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CompCalcCobroMixto),
  KEY ix_cccm_comp (Id_Comp)
) ENGINE=InnoDB;

-- Customs clearances: the clearance of the goods an import voucher moved,
-- with its supplier, customs office and broker. A voucher's rows take its
-- state when it is annulled.
CREATE TABLE Despachos (
  Id_Despacho BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal SMALLINT UNSIGNED NULL,
  Id_Comprobante BIGINT NULL,
  FechaAlta DATE NULL,
  Despacho VARCHAR(50) NULL,
  Id_Proveedor BIGINT NULL,
  CUITProveedor VARCHAR(20) NULL,
  NombreProveedor VARCHAR(120) NULL,
  FOficializacion DATE NULL,
  Via VARCHAR(20) NULL,
  Id_Origen SMALLINT NULL,
  Id_Aduana BIGINT NULL,
  Aduana VARCHAR(120) NULL,
  Id_Despachante BIGINT NULL,
  CUITDespachante VARCHAR(20) NULL,
  Divisa CHAR(1) NULL,
  Cotizacion DOUBLE NULL,
  CondicionVenta CHAR(3) NULL,
  Id_Unidad TINYINT NULL,
  EsPropio TINYINT(1) NULL DEFAULT 0,
  Id_Usuario INT NULL,
  LastUpdate DATETIME NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Despacho),
  KEY ix_despachos_comp (Id_Comprobante)
) ENGINE=InnoDB;
