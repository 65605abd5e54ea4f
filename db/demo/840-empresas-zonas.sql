-- Zones of the demo companies: customers of central Córdoba, of the north
-- and of the hills; customer 2 is in two zones, and customer 3 left the
-- centre (deleted row).
INSERT INTO Empresas_Zonas (Id_EmpZona, Id_Empresa, Id_Zona, Estado) VALUES
  (1, 1, 1, 20),
  (2, 4, 1, 20),
  (3, 2, 6, 20),
  (4, 2, 2, 20),
  (5, 3, 1, 22),
  (6, 3, 3, 20),
  (7, 5, 3, 20);
