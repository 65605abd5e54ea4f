-- Download addresses of the newest program version, newest row last.
CREATE TABLE DBInfo (
  Id_DBInfo INT NOT NULL AUTO_INCREMENT,
  URLExeVersion VARCHAR(255) NULL,
  URLExeVersion2 VARCHAR(255) NULL,
  URLExeVersion3 VARCHAR(255) NULL,
  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,
  PRIMARY KEY (Id_DBInfo)
) ENGINE=InnoDB;
