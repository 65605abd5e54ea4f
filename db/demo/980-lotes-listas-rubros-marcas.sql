-- Every category number from 0 to 2047 (the host keeps them all; unnamed
-- ones stay inactive), the demo's brands and saved category sets, and a
-- special price list for the company's building contractors.
INSERT IGNORE INTO Articulos_Rubros (CodRubro, Nombre, Activo)
SELECT a.d + 10 * b.d + 100 * c.d + 1000 * m.d, '', 0
FROM (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
      UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) AS a,
     (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
      UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) AS b,
     (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
      UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) AS c,
     (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2) AS m
WHERE a.d + 10 * b.d + 100 * c.d + 1000 * m.d <= 2047;

UPDATE Articulos_Rubros SET Nombre = 'General', Activo = 1 WHERE CodRubro = 0;
UPDATE Articulos_Rubros SET Nombre = 'Bulones y tornillos' WHERE CodRubro = 3 AND Nombre = '';
UPDATE Articulos_Rubros SET Nombre = 'Servicios', Activo = 1 WHERE CodRubro = 9;

INSERT INTO Articulos_Marcas (Id_Marca, Id_Entidad, Marca, Estado) VALUES
  (1, 1, 'Bosch', 20),
  (2, 1, 'Makita', 20),
  (3, 1, 'Black & Decker', 22),
  (4, 2, 'Tramontina', 20);

UPDATE Articulos_Conjuntos SET ConjuntoRubros = '1-2', Activo = 1 WHERE Id_Conjunto = 1;
UPDATE Articulos_Conjuntos SET ConjuntoRubros = '3,9', Activo = 1 WHERE Id_Conjunto = 2;
UPDATE Articulos_Conjuntos SET ConjuntoRubros = '0-2047', Activo = 0 WHERE Id_Conjunto = 3;
UPDATE Articulos_Conjuntos SET ConjuntoRubros = '5-7', Activo = 1 WHERE Id_Conjunto = 4;

INSERT INTO ListasPreciosEspeciales (Id_ListaPrecioEsp, Id_Entidad, Id_Empresa, NroLista, FechaAlta, FechaDesde,
  FechaHasta, Expira, Observacion, Id_Usuario, Estado, Descripcion) VALUES
  (1, 1, 0, 1, '2026-11-02', '2026-11-02 00:00:00', '2026-12-31 00:00:00', 1, 'Constructoras con cuenta corriente',
   1, 20, 'Precios Expeciales - Constructoras');
INSERT INTO ListasPreciosEspecialesArticulos (Id_ListaPrecioEsp, Id_Empresa, Id_Articulo, EsPrecioCompra, Recargo,
  Precio, Estado) VALUES
  (1, 0, 1, 0, 0, 16500.00, 20),
  (1, 0, 3, 0, 0, 850.00, 20);
