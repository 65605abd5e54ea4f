-- Currencies: one row per currency code, with its current quote (the value
-- of one unit in the local currency).
CREATE TABLE Divisas (
  Id_Divisa INT NOT NULL AUTO_INCREMENT,
  Codigo CHAR(1) NOT NULL,
  Nombre VARCHAR(20) NULL,
  Abreviacion VARCHAR(3) NULL,
  Valor DOUBLE NULL,
  Fecha DATE NULL,
  Hora TIME NULL,
  EsCrypto TINYINT(1) NOT NULL DEFAULT 0,
  EsDefault TINYINT(1) NOT NULL DEFAULT 0,
  EsEquivalente TINYINT(1) NOT NULL DEFAULT 0,
  CodDivReferencia CHAR(1) NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Divisa),
  KEY ix_divisas_codigo (Codigo)
) ENGINE=InnoDB;

-- Every quote entered, newest last.
CREATE TABLE DIVISAS_HISTORICO (
  Id_DivisaHistorico INT NOT NULL AUTO_INCREMENT,
  CODIGO CHAR(1) NOT NULL,
  FECHA DATE NOT NULL,
  HORA TIME NULL,
  VALORCOMPRA DOUBLE NULL,
  VALORVENTA DOUBLE NULL,
  PRIMARY KEY (Id_DivisaHistorico),
  KEY ix_divhist_codigo_fecha (CODIGO, FECHA, HORA)
) ENGINE=InnoDB;
