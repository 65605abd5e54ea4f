INSERT INTO PlazosDeTiempo (Id_Plazo, Descripcion) VALUES
  (0, 'Sin plazo'),
  (1, 'Año en curso'),
  (2, 'Mes en curso'),
  (3, 'Semana'),
  (4, 'Día'),
  (5, 'Último año'),
  (6, 'Último mes'),
  (7, 'Últimos siete días'),
  (8, 'Último día'),
  (9, 'Hasta la fecha de vencimiento');
