INSERT INTO CondicionesIVAGes (Tipo, TipoAfip, Nombre, NOMBREABREVIADO, Activo) VALUES
  (1, 5, 'Consumidor Final', 'CF', 1),
  (2, 1, 'Responsable Inscripto', 'RI', 1),
  (3, 2, 'Responsable No Inscripto', 'RNI', 0),
  (4, 4, 'Exento', 'EX', 1),
  (5, 3, 'No Responsable', 'NR', 1),
  (6, 9, 'Responsable Inscripto Exterior', 'EXT', 1),
  (7, 6, 'Responsable Monotributo', 'MT', 1),
  (8, 4, 'Exento Ley', 'EXL', 1),
  (9, 7, 'No Categorizado', 'NC', 1),
  (10, 8, 'Proveedor del Exterior', 'PEX', 1),
  (15, 15, 'IVA No Alcanzado', 'NA', 1);
