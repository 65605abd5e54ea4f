INSERT INTO Clases_Cheques (Id_ClaseCheque, Nombre, Activo) VALUES
  (1, 'Propio', 1),
  (2, 'Terceros', 1),
  (3, 'Diferido', 1),
  (4, 'Certificado', 0);
