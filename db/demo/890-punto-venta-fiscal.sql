-- The second company's fiscal point of sale: a printer of driver model 2 on
-- the first serial port; sales under 380,000 may go without customer data.
INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, FechaCreacion, Estado, CodActividad)
VALUES (5, 2, 3, '0007', 'Caja fiscal', '2024-03-01 09:00:00', 20, '466932');

INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVtaFiscal, Id_PtoVta, Marca, Modelo, Puerto, Baudios, UsaCierreX,
  UsaCierreZ, ImporteMaxComp, TiempoDeEspera, LargoDescripcionMax, IdImpFiscal, Estado, ImporteMaxVentaAnonima)
VALUES (1, 5, 'Impresora fiscal', 2, 1, 9600, 1, 1, 5000000, 5, 40, '2', 20, 380000);
