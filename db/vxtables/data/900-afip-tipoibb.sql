INSERT INTO Afip_TipoIBB (TipoIBB, Descripcion, Estado) VALUES
  (1, 'Local', 20), (2, 'Convenio Multilateral', 20), (3, 'No Inscripto', 20),
  (4, 'Exento', 20), (5, 'Régimen Simplificado', 20);
