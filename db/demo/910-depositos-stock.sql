-- Two deposits, the stock of the drills, grinders and cutting discs in them
-- (entries and transfers without voucher), and their minimum stock.
INSERT INTO Depositos (Id_Deposito, Id_Entidad, Id_Sucursal, Codigo, Nombre, Estado) VALUES
(1, 1, 1, 'CEN', 'Depósito central', 20),
(2, 1, 1, 'SUC', 'Depósito sucursal Norte', 20);

INSERT INTO Stock (Id_Articulo, Id_Entidad, Id_Deposito, Stock, FechaHora, Activo, Estado) VALUES
(1, 1, 1, 24, '2026-11-02 09:00:00', 1, 20),
(1, 1, 1, -6, '2026-11-10 11:30:00', 1, 20),
(1, 1, 2, 6, '2026-11-10 11:30:00', 1, 20),
(2, 1, 1, 10, '2026-11-02 09:00:00', 1, 20),
(2, 1, 2, 3, '2026-11-02 09:00:00', 1, 20),
(3, 1, 1, 200, '2026-11-02 09:00:00', 1, 20),
(3, 1, 2, 50, '2026-11-02 09:00:00', 1, 20);

INSERT INTO Depositos_Articulos (Id_Entidad, Id_Deposito, Id_Articulo, Ubicacion, StockMin, StockMax, Estado) VALUES
(1, 1, 1, 'Estantería A-3', 5, 40, 20),
(1, 2, 1, 'Mostrador', 2, 10, 20),
(1, 1, 3, 'Estantería C-1', 50, 400, 20);
