INSERT INTO Objetos (Id_Objeto, Descripcion, Estado) VALUES
  (1, 'Artículos', 20),
  (10, 'Clientes', 20),
  (12, 'Vendedores', 20),
  (13, 'Proveedores', 20),
  (15, 'Garantes', 20),
  (16, 'Titulares', 20);
