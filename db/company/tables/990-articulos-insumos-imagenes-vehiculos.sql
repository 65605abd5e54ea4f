-- The side data of an article: its supplies (bill of materials) with their
-- order and the user who wrote them, the models of composite (scale) bar
-- codes, its images kept in the server's file store, its messages and
-- replacements, and the vehicles' plate under its own name.

-- The supplies of an article: the row key takes its own name and each row
-- keeps its order and its user.
ALTER TABLE Articulos_Insumos
  CHANGE COLUMN IF EXISTS Id_ArticuloInsumo Id_Insumo BIGINT NOT NULL AUTO_INCREMENT;
ALTER TABLE Articulos_Insumos
  ADD COLUMN IF NOT EXISTS Orden SMALLINT UNSIGNED NULL AFTER Cantidad,
  ADD COLUMN IF NOT EXISTS Id_Usuario INT NULL AFTER Orden,
  ADD COLUMN IF NOT EXISTS LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP
    AFTER Id_Usuario,
  ADD INDEX IF NOT EXISTS ix_artins_insumo (Id_ArtInsumo);

-- How a composite bar code is read: which digits carry the article code,
-- the quantity, the price and the unit of measure (1-based positions).
CREATE TABLE IF NOT EXISTS ArticulosCodigosCompuestosModelos (
  Id_CodsCompuestosMod BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  ModeloDescripcion VARCHAR(60) NULL,
  FontCodBarras VARCHAR(30) NULL,
  CodModelo CHAR(1) NULL,
  PosStartCod TINYINT UNSIGNED NOT NULL DEFAULT 0,
  CantCharsCod TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PosStartQty TINYINT UNSIGNED NOT NULL DEFAULT 0,
  CantEnterosQty TINYINT UNSIGNED NOT NULL DEFAULT 0,
  CantDecimalesQty TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PosStartPrecio TINYINT UNSIGNED NOT NULL DEFAULT 0,
  CantEnterosPrecio TINYINT UNSIGNED NOT NULL DEFAULT 0,
  CantDecimalesPrecio TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PosStartUnidadMedida TINYINT UNSIGNED NOT NULL DEFAULT 0,
  UnidadMedida CHAR(1) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_CodsCompuestosMod),
  KEY ix_codscompmod_modelo (Id_Entidad, CodModelo)
) ENGINE=InnoDB;

-- An article's images: the bytes live in the server's file store under
-- FileNameServer; FileName is the plain name the image came with.
CREATE TABLE IF NOT EXISTS Articulos_Imagenes (
  Id_ArtImagenes BIGINT NOT NULL AUTO_INCREMENT,
  Id_Articulo BIGINT NULL,
  FileName VARCHAR(80) NULL,
  FileNameServer VARCHAR(120) NULL,
  Id_Usuario INT NULL,
  FechaHoraAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ArtImagenes),
  KEY ix_artimagenes_articulo (Id_Articulo)
) ENGINE=InnoDB;

-- The messages shown when an article is billed.
CREATE TABLE IF NOT EXISTS Articulos_Mensajes (
  Id_ArtMensaje BIGINT NOT NULL AUTO_INCREMENT,
  Id_Articulo BIGINT NULL,
  Mensaje TEXT NULL,
  Id_Usuario INT NULL,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ArtMensaje),
  KEY ix_artmensajes_articulo (Id_Articulo)
) ENGINE=InnoDB;

-- The articles that replace a master article.
CREATE TABLE IF NOT EXISTS Articulos_Relaciones (
  Id_ArtRelacion BIGINT NOT NULL AUTO_INCREMENT,
  Id_ArtMaestro BIGINT NULL,
  Id_ArtRelacionado BIGINT NULL,
  Id_Usuario INT NULL,
  LastUpdate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_ArtRelacion),
  KEY ix_artrelaciones_maestro (Id_ArtMaestro)
) ENGINE=InnoDB;

-- The vehicle's plate is read as Patente.
ALTER TABLE Vehiculos
  CHANGE COLUMN IF EXISTS Dominio Patente VARCHAR(10) NULL;
ALTER TABLE Vehiculos
  ADD INDEX IF NOT EXISTS ix_vehiculos_chasis (NroChasis),
  ADD INDEX IF NOT EXISTS ix_vehiculos_motor (NroMotor);
