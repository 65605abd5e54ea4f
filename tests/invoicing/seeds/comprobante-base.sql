-- The loading of base vouchers: the dollar quoted at 1,234.5678 pesos and a
-- branch that shows quantities without decimals, so a rate written with the
-- quantity decimals would lose its fraction.
UPDATE Divisas SET Valor = 1234.5678 WHERE Codigo = 'D';
UPDATE Sucursales SET DecimalesUnidades = 0 WHERE Id_Sucursal = 1;

-- The drill's fixed discount, which the quantity directive falls back to.
UPDATE Articulos SET DescuentoFijo = 2.5 WHERE Id_Articulo = 9101;
