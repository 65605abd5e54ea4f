-- Other-tax rows of a voucher: perceptions charged on invoices, withholdings
-- suffered or practised (tied to their certificate voucher), internal taxes
-- and non-taxed concepts. Rows are inserted in state 20 and afterwards only
-- change state.
CREATE TABLE ComprobantesFacturasOtrosTributos (
  Id_OtroTributo BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal SMALLINT NULL,
  Id_PtoVta SMALLINT NULL,
  Id_Comprobante BIGINT NULL,
  Id_TipoAnticipoTributo SMALLINT NULL,
  Id_CompCertificado BIGINT NULL,
  TipoCompCertificado SMALLINT NULL,
  Id_Empresa BIGINT NULL,
  Fecha DATE NULL,
  Id_Emisor BIGINT NULL,
  Id_Tributo SMALLINT NULL,
  Id_GrupoAFIP SMALLINT NULL,
  Id_AgentePercRet SMALLINT NULL,
  Id_Provincia SMALLINT NULL,
  EsInscripto TINYINT(1) NULL DEFAULT 0,
  EsDevolucion TINYINT(1) NULL DEFAULT 0,
  EsCptoNoGravado TINYINT(1) NULL DEFAULT 0,
  CodigoRegimen VARCHAR(20) NULL,
  Concepto VARCHAR(50) NULL,
  Id_TasaIVA SMALLINT NULL,
  PorcAlicuotaIVA DOUBLE NULL,
  Porc DOUBLE NULL,
  BaseImp DOUBLE NULL,
  Importe DOUBLE NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_OtroTributo),
  KEY ix_compot_comp (Id_Comprobante),
  KEY ix_compot_certif (Id_CompCertificado),
  KEY ix_compot_entidad_fecha (Id_Entidad, Fecha, Id_Tributo),
  KEY ix_compot_empresa (Id_Empresa, TipoCompCertificado, Fecha)
) ENGINE=InnoDB;
