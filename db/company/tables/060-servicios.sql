-- Mail accounts of each company and branch. PassW holds the password
-- scrambled with the program's text scrambler.
CREATE TABLE CuentasMail (
  Id_CuentaMail INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NOT NULL,
  Id_Sucursal TINYINT UNSIGNED NOT NULL,
  TipoCuenta TINYINT UNSIGNED NOT NULL DEFAULT 0,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  CuentaMail VARCHAR(100) NULL,
  CuentaCC VARCHAR(100) NULL,
  CuentaCCO VARCHAR(100) NULL,
  Organizacion VARCHAR(100) NULL,
  POP3 VARCHAR(100) NULL,
  POP3Port INT NULL,
  SMTP VARCHAR(100) NULL,
  SMTPPort INT NULL,
  ConAutenticacion TINYINT(1) NOT NULL DEFAULT 0,
  Usr VARCHAR(100) NULL,
  PassW VARCHAR(40) COLLATE utf8mb4_nopad_bin NULL,
  AsuntoDef VARCHAR(100) NULL,
  MensajeDef BLOB NULL,
  PieMensajeDef TEXT NULL,
  UrlLogo VARCHAR(200) NULL,
  SystemOwnerSign TINYINT(1) NOT NULL DEFAULT 0,
  CuentaDefault TINYINT(1) NOT NULL DEFAULT 0,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CuentaMail),
  KEY ix_cuentasmail_entidad (Id_Entidad, Id_Sucursal)
) ENGINE=InnoDB;
