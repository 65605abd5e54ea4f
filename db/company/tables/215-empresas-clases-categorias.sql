-- Display names of the company classes, per company (tenant). EsSistema
-- lists the two-letter markers of the products for which a class is built
-- in, or "All".
CREATE TABLE Empresas_Clases (
  Id_EmpClase INT NOT NULL AUTO_INCREMENT,
  Tipo CHAR(1) NOT NULL,
  Nombre VARCHAR(15) NULL,
  NombrePlural VARCHAR(25) NULL,
  EsSistema VARCHAR(10) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Orden SMALLINT NULL,
  Id_Entidad BIGINT NOT NULL,
  PRIMARY KEY (Id_EmpClase),
  UNIQUE KEY ux_empclases (Id_Entidad, Tipo)
) ENGINE=InnoDB;

-- Company categories: labels given to companies, listed for every business
-- (Id_Entidad is the one that created the row). "Sin Categoría" is the fixed
-- row of companies without a category.
CREATE TABLE Empresas_Categorias (
  Id_Categoria INT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  FechaHoraAlta DATETIME NULL,
  Categoria VARCHAR(60) NULL,
  Observacion VARCHAR(200) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Categoria)
) ENGINE=InnoDB;

-- Geographic or commercial areas of a company (tenant).
CREATE TABLE Zonas (
  Id_Zona BIGINT NOT NULL AUTO_INCREMENT,
  Id_Entidad BIGINT NULL,
  FechaAlta DATETIME NULL,
  Codigo VARCHAR(10) NULL,
  Descripcion VARCHAR(40) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Zona)
) ENGINE=InnoDB;

-- Text notes about a company for whoever deals with it next.
CREATE TABLE Empresas_Mensajes (
  Id_Empresa_Mensaje INT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NULL,
  CodEmpresa VARCHAR(10) NULL,
  FechaAlta DATETIME NULL,
  Mensaje BLOB NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Estado SMALLINT NOT NULL DEFAULT 20,
  Usuario VARCHAR(10) NULL,
  PRIMARY KEY (Id_Empresa_Mensaje),
  KEY ix_mensajes_empresa (Id_Empresa)
) ENGINE=InnoDB;
