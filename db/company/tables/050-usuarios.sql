-- Users of the host system and what each may see and do. The host's user
-- administration maintains these tables; the module reads them and writes
-- only the user log and a user's profile grants.
CREATE TABLE Usuarios (
  Id_Usuario SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  Usuario VARCHAR(60) NOT NULL,
  Nombre VARCHAR(60) NULL,
  -- The host keeps the log-in password as it was typed; compared exactly.
  PassW VARCHAR(60) COLLATE utf8mb4_nopad_bin NULL,
  Id_Perfil TINYINT UNSIGNED NOT NULL DEFAULT 0,
  Id_EmpVendedor BIGINT NULL,
  FiltraSisXVendedor TINYINT(1) NOT NULL DEFAULT 0,
  FiltraSisXEntActiva TINYINT(1) NOT NULL DEFAULT 0,
  FiltraSisXSucActiva TINYINT(1) NOT NULL DEFAULT 0,
  LastUpdate DATETIME NULL,
  UsaCaja TINYINT(1) NOT NULL DEFAULT 0,
  EsSoloDisplayArticulos TINYINT(1) NOT NULL DEFAULT 0,
  UpdateSystemFilesAuto TINYINT(1) NOT NULL DEFAULT 0,
  CodigoSupervisor VARCHAR(20) COLLATE utf8mb4_nopad_bin NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_Usuario),
  KEY ix_usuarios_usuario (Usuario)
) ENGINE=InnoDB;

-- Numbered permissions granted to a user, with an optional value.
CREATE TABLE UsuariosPermisos (
  Id_UsuarioPermiso INT NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Usuario VARCHAR(60) NULL,
  Id_Permiso INT NOT NULL,
  Valor VARCHAR(120) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioPermiso),
  KEY ix_usuariospermisos_usuario (Id_Usuario, Id_Permiso)
) ENGINE=InnoDB;

-- Actions of the forms a user may see; Activo: the user may also use it.
CREATE TABLE UsuariosALists (
  Id_UsuarioALists INT NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Usuario VARCHAR(60) NULL,
  EsSistema VARCHAR(80) NULL,
  Id_AList INT NOT NULL,
  ActionListName VARCHAR(100) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioALists),
  KEY ix_usuariosalists_usuario (Id_Usuario, Id_AList)
) ENGINE=InnoDB;

-- Special actions (optional modules and features) a user may see and use.
CREATE TABLE UsuariosAListsEspeciales (
  Id_UsuarioAListsEspeciales INT NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Usuario VARCHAR(60) NULL,
  EsSistema VARCHAR(80) NULL,
  Id_AListEsp INT NOT NULL,
  ActionListEspName VARCHAR(100) NULL,
  Activo TINYINT(1) NOT NULL DEFAULT 1,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioAListsEspeciales),
  KEY ix_usuariosalistsesp_usuario (Id_Usuario, Id_AListEsp)
) ENGINE=InnoDB;

-- Actions that need an authorising user's code each time this user runs them.
CREATE TABLE UsuariosAListsSupervisadas (
  Id_UsuarioAListsSupervisadas INT NOT NULL AUTO_INCREMENT,
  FechaAlta DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Usuario VARCHAR(60) NULL,
  Id_AList INT NULL,
  ActionListName VARCHAR(100) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioAListsSupervisadas),
  KEY ix_usuariosalistssup_usuario (Id_Usuario, ActionListName)
) ENGINE=InnoDB;

-- Companies and branches assigned to a user.
CREATE TABLE UsuariosEntidades (
  Id_UsuarioEntidad INT NOT NULL AUTO_INCREMENT,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Id_Entidad BIGINT NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioEntidad),
  KEY ix_usuariosentidades_usuario (Id_Usuario)
) ENGINE=InnoDB;

CREATE TABLE UsuariosSucursales (
  Id_UsuarioSucursal INT NOT NULL AUTO_INCREMENT,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Id_Sucursal TINYINT UNSIGNED NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioSucursal),
  KEY ix_usuariossucursales_usuario (Id_Usuario)
) ENGINE=InnoDB;

-- Points of sale whose rows a user may not see.
CREATE TABLE UsuariosPuntosDeVentasDenegados (
  Id_UsuarioPtoVtaDenegado INT NOT NULL AUTO_INCREMENT,
  Id_Usuario SMALLINT UNSIGNED NOT NULL,
  Id_PtoVta SMALLINT UNSIGNED NOT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_UsuarioPtoVtaDenegado),
  KEY ix_usuariosptosvtadeneg_usuario (Id_Usuario)
) ENGINE=InnoDB;

-- One row per business action of a user.
CREATE TABLE UsuariosLog (
  Id_UsuarioLog BIGINT NOT NULL AUTO_INCREMENT,
  FechaHora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Id_Usuario SMALLINT UNSIGNED NULL,
  Accion VARCHAR(80) NULL,
  Tabla VARCHAR(60) NULL,
  Id_KeyTabla BIGINT NULL,
  EstadoTabla TINYINT UNSIGNED NULL,
  PRIMARY KEY (Id_UsuarioLog),
  KEY ix_usuarioslog_usuario (Id_Usuario)
) ENGINE=InnoDB;
