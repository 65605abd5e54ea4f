-- Inventories over the demo stock: the freight, the installation hour and
-- the card surcharge keep no stock; a bag of cement that keeps none either,
-- an annulled and a deleted drill, another company's chainsaw, and a
-- movement of another company that the inventory leaves out; the user sees
-- the active company only.
UPDATE Articulos SET ManejaStock = 0 WHERE Codigo IN ('FLE-LOC', 'INS-OBR', 'REC-TC');
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, CodigoExtenso, Descripcion, TipoArticulo, Rubro, Id_TasaIVA,
  Divisa, ManejaStock, Estado) VALUES
  (9601, 1, 'CEM-50', 'CEM-50', 'Cemento portland 50 kg', 1, 4, 5, 'P', 0, 20),
  (9602, 1, 'TAL-OLD', 'TAL-OLD', 'Taladro 10 mm discontinuado', 1, 1, 5, 'P', 1, 3),
  (9603, 1, 'TAL-BAJ', 'TAL-BAJ', 'Taladro 13 mm dado de baja', 1, 1, 5, 'P', 1, 22),
  (9604, 2, 'MOT-OTR', 'MOT-OTR', 'Motosierra de la otra empresa', 1, 1, 5, 'P', 1, 20);
INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
  (9601, 1, 1, 40, '2026-11-02 09:00:00', 1, 20),
  (3, 2, 1, 999, '2026-11-02 09:00:00', 1, 20),
  (3, 1, 1, 77, '2026-11-03 09:00:00', 0, 20);
UPDATE Usuarios SET FiltraSisXEntActiva = 1 WHERE Id_Usuario = 1;
-- The counter numbers its stock adjustments.
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 11, 'Ajuste de Stock', 'AST', 1, 'Stock', 41, 1, NULL)
  ON DUPLICATE KEY UPDATE ProximoNro = VALUES(ProximoNro);
