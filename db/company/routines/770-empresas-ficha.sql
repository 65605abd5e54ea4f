-- Names of a company's category and class, as its file card shows them.
DELIMITER $$

CREATE OR REPLACE FUNCTION GetCategoriaEmpresa(IdCategoria INT) RETURNS VARCHAR(60)
  READS SQL DATA
BEGIN
  RETURN (SELECT Categoria FROM Empresas_Categorias WHERE Id_Categoria = IdCategoria LIMIT 1);
END$$

-- Class names are each company's own: the name the owning company gave the
-- letter.
CREATE OR REPLACE FUNCTION GetClaseEmpresa(Clase CHAR(1), IdEntidad BIGINT) RETURNS VARCHAR(15)
  READS SQL DATA
BEGIN
  RETURN (SELECT Nombre FROM Empresas_Clases WHERE Tipo = Clase AND Id_Entidad = IdEntidad LIMIT 1);
END$$

DELIMITER ;
