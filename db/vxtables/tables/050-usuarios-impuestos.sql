-- Shared lists of the product family: profiles, permissions and the actions
-- of every form (EsSistema names the products a row belongs to, "All" for
-- every product), and the tax agency's tax kinds, provinces and countries.
CREATE TABLE perfiles (
  Id_Perfil TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(60) NULL,
  PRIMARY KEY (Id_Perfil)
) ENGINE=InnoDB;

CREATE TABLE Permisos (
  Id_Permiso INT NOT NULL,
  EsSistema VARCHAR(80) NULL,
  Id_Perfil TINYINT UNSIGNED NOT NULL DEFAULT 1,
  Descripcion VARCHAR(100) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Permiso)
) ENGINE=InnoDB;

CREATE TABLE ActionsLists (
  Id_AList INT NOT NULL,
  ActionListName VARCHAR(100) NOT NULL,
  EsSistema VARCHAR(80) NULL,
  Id_Perfil TINYINT UNSIGNED NOT NULL DEFAULT 1,
  Descripcion VARCHAR(100) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_AList),
  KEY ix_actionslists_name (ActionListName)
) ENGINE=InnoDB;

CREATE TABLE ActionsListsEspeciales (
  Id_AListEsp INT NOT NULL,
  ActionListName VARCHAR(100) NOT NULL,
  EsSistema VARCHAR(80) NULL,
  Id_Perfil TINYINT UNSIGNED NOT NULL DEFAULT 1,
  Descripcion VARCHAR(100) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_AListEsp),
  KEY ix_actionslistsesp_name (ActionListName)
) ENGINE=InnoDB;

CREATE TABLE TiposTributos (
  Id_TipoTributo SMALLINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(80) NULL,
  PRIMARY KEY (Id_TipoTributo)
) ENGINE=InnoDB;

CREATE TABLE Provincias (
  Id_Provincia SMALLINT UNSIGNED NOT NULL,
  Provincia VARCHAR(40) NOT NULL,
  PRIMARY KEY (Id_Provincia)
) ENGINE=InnoDB;

CREATE TABLE Paises (
  Id_Pais SMALLINT UNSIGNED NOT NULL,
  Pais VARCHAR(60) NOT NULL,
  PRIMARY KEY (Id_Pais)
) ENGINE=InnoDB;
