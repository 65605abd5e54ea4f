-- The numerators the save of a mixed collection takes numbers from, on every
-- point of sale: credit notes B, receipts (42 and X receipts 90), bank
-- transfers (104) and commissions (113).
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota)
SELECT P.Id_PtoVta, T.Tipo, T.Nombre, T.Abrev, 1, T.Grupo, T.Proximo, 1, NULL
FROM PuntosDeVentas AS P
CROSS JOIN (SELECT 19 AS Tipo, 'Nota de Crédito B' AS Nombre, 'NCB' AS Abrev, 'Ventas' AS Grupo, 215 AS Proximo
            UNION ALL SELECT 42, 'Cobro', 'CB', 'Cobros', 1207
            UNION ALL SELECT 90, 'Recibo X', 'RX', 'Cobros', 388
            UNION ALL SELECT 104, 'Transferencia Bancaria', 'TRB', 'Bancos', 61
            UNION ALL SELECT 113, 'Comisión', 'COM', 'Comisiones', 42) AS T
WHERE NOT EXISTS (SELECT 1 FROM NumeradoresComprobantes AS N WHERE N.Id_PtoVta = P.Id_PtoVta AND N.Tipo = T.Tipo);
