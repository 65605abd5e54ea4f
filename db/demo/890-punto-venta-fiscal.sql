-- The second company's counter prints on a fiscal printer: driver model 2
-- on the first serial port; sales under 380,000 may go without customer
-- data.
INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVtaFiscal, Id_PtoVta, Marca, Modelo, Puerto, Baudios, UsaCierreX,
  UsaCierreZ, ImporteMaxComp, TiempoDeEspera, LargoDescripcionMax, IdImpFiscal, Estado, ImporteMaxVentaAnonima)
VALUES (1, 4, 'Impresora fiscal', 2, 1, 9600, 1, 1, 5000000, 5, 40, '2', 20, 380000);
