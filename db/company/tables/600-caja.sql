-- Cash book: one row per movement of money a voucher causes (cash, cheque,
-- transfer, card coupon, withholding), tied to its voucher. Importe is signed:
-- positive money in, negative money out. TipoMovCaja is the means of payment
-- (3 cash, 4 cheque, 7 transfer, 10..14 withholdings); TipoRubroCaja the kind
-- of operation (J collection, E payment, D bank deposit, L cheque sale,
-- F paid at invoicing).
CREATE TABLE Caja (
  Id_Caja BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal TINYINT UNSIGNED NULL,
  Id_PtoVta INT NULL,
  Id_PtoVtaCaja INT NULL,
  Fecha DATE NULL,
  Hora TIME NULL,
  TipoRubroCaja CHAR(1) NULL,
  Detalle VARCHAR(120) NULL,
  Importe DOUBLE NULL,
  Divisa CHAR(1) NULL,
  Cotizacion DOUBLE NULL,
  TipoMovCaja TINYINT UNSIGNED NULL,
  Id_Comprobante INT NULL,
  TipoCompOri TINYINT UNSIGNED NULL,
  Id_EmpreOri INT NULL,
  Id_Tarjeta INT NULL,
  NroCupon VARCHAR(10) NULL,
  NroIntTarjeta VARCHAR(10) NULL,
  Id_Banco INT NULL,
  Id_Cheque INT NULL,
  Id_CjaRubGas INT NULL,
  Id_Cierre INT NULL,
  Id_UsuarioAlta INT NULL,
  Id_Usuario INT NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Caja),
  KEY ix_caja_comp (Id_Comprobante),
  KEY ix_caja_fecha (Id_Entidad, Fecha)
) ENGINE=InnoDB;

-- Expense rubrics of the cash book.
CREATE TABLE CajaRub (
  Id_CajaRub INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal TINYINT UNSIGNED NULL,
  Id_PtoVta INT NULL,
  CODIGO VARCHAR(10) NULL,
  NOMBRE VARCHAR(30) NULL,
  Divisa CHAR(1) NULL,
  ChequearLimite TINYINT(1) NOT NULL DEFAULT 0,
  Limite DOUBLE NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CajaRub)
) ENGINE=InnoDB;

-- Expenses of vouchers, one row per expense line, under an expense rubric.
CREATE TABLE CajaGas (
  Id_CajaGas INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  Id_Sucursal TINYINT UNSIGNED NULL,
  Id_PtoVta INT NULL,
  Id_Comprobante INT NULL,
  CompTipo TINYINT UNSIGNED NULL,
  CompSuc TINYINT UNSIGNED NULL,
  CompPtoVta VARCHAR(4) NULL,
  CompNro VARCHAR(10) NULL,
  Id_CjaRubGas INT NULL,
  CODIGO VARCHAR(10) NULL,
  FECHA DATE NULL,
  DESCRIPCION VARCHAR(40) NULL,
  Importe DOUBLE NULL,
  Divisa CHAR(1) NULL,
  VALDIVISA DOUBLE NULL,
  Estado SMALLINT NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CajaGas),
  KEY ix_cajagas_comp (Id_Comprobante)
) ENGINE=InnoDB;
