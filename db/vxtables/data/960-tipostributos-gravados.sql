-- The perception kinds (gross income, VAT and income-tax perceptions and the
-- other perceptions) are taxed; internal taxes and the other non-taxed
-- concepts are not.
UPDATE TiposTributos SET EsGravado = 1 WHERE Id_TipoTributo IN (2, 3, 4, 6, 7, 8, 9, 13);
INSERT INTO TiposTributos (Id_TipoTributo, Descripcion, Id_TipoTributoAFIP, Id_GrupoAFIP, DescAbrev, Activo, EsGravado)
VALUES
  (14, 'Impuesto a los combustibles', 1, 1, 'Comb.', 1, 0),
  (15, 'Tasas municipales no gravadas', 3, 1, 'Tasas', 1, 0)
ON DUPLICATE KEY UPDATE Descripcion = VALUES(Descripcion), EsGravado = VALUES(EsGravado);
