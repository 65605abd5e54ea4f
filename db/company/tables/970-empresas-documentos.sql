-- Documents attached to a company: the file itself lives in the server's
-- file store ("_DBsFiles/"), the row keeps the name shown to the user and
-- the store path. Estado 20 active, 22 deleted (the file stays).
CREATE TABLE IF NOT EXISTS Empresas_Documentos (
  Id_EmpDocs BIGINT NOT NULL AUTO_INCREMENT,
  Id_Empresa BIGINT NOT NULL,
  Fecha DATETIME NULL,
  FileName VARCHAR(80) NULL,
  FileNameServer VARCHAR(180) NULL,
  Id_Usuario INT NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_EmpDocs),
  KEY ix_empdocs_empresa (Id_Empresa, Estado, Fecha)
) ENGINE=InnoDB;
