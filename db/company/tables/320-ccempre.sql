-- Current accounts: one signed movement per voucher that moves an entity's
-- debt (positive is a debit, negative a credit), in the entity's currency.
CREATE TABLE CCEmpre (
  Id_CCEmpre INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal SMALLINT NULL,
  Id_PtoVta INT NULL,
  Id_Comprobante INT NULL,
  Id_SubComprobante INT NULL,
  TipoComprobante SMALLINT NULL,
  NroPtoVta VARCHAR(4) NULL,
  NroComprobante VARCHAR(10) NULL,
  Fecha DATE NULL,
  Id_Empresa INT NULL,
  CodigoEmpresa VARCHAR(10) NULL,
  NombreEmpresa VARCHAR(120) NULL,
  Divisa CHAR(1) NULL,
  Cotizacion DOUBLE NULL,
  Concepto VARCHAR(255) NULL,
  Importe DOUBLE NULL,
  Conciliado TINYINT(1) NOT NULL DEFAULT 0,
  Estado SMALLINT NOT NULL DEFAULT 20,
  Id_Usuario INT NULL,
  PRIMARY KEY (Id_CCEmpre),
  KEY ix_ccempre_comp (Id_Comprobante),
  KEY ix_ccempre_empresa (Id_Empresa, Fecha),
  KEY ix_ccempre_subcomp (Id_SubComprobante)
) ENGINE=InnoDB;

-- Balances per entity, company and currency, kept from the movements.
CREATE TABLE CCEmpreInxSaldos (
  Id_Emp INT NOT NULL,
  Id_Entidad BIGINT NOT NULL,
  Divisa CHAR(1) NOT NULL,
  Saldo DOUBLE NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Emp, Id_Entidad, Divisa)
) ENGINE=InnoDB;
