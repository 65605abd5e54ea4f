-- Income-tax withholding concepts, the scale of the concepts that use it and
-- the social-security concepts, as the agency publishes them.
INSERT INTO Afip_RetGanRG830 (Id_RetGanRG830, RG, Codigo, Conceptos, Descripcion, PorcInscriptos,
  PorcNoInscriptos, ImporteMinimo, ImporteMinRetInscripto, ImporteMinRetNoInscriptos, Estado) VALUES
  (1, '830', '19', 'Intereses', 'Intereses por operaciones realizadas en entidades financieras', 3, 10, 0, 240, 240, 20),
  (2, '830', '21', 'Intereses', 'Intereses originados en operaciones no comprendidas en el código 19', 6, 28, 7870, 240, 240, 20),
  (3, '830', '25', 'Comisiones', 'Comisiones u otras retribuciones derivadas de la actividad de comisionista', 0, 28, 16830, 240, 240, 20),
  (4, '830', '30', 'Alquileres', 'Alquileres o arrendamientos de bienes muebles', 6, 28, 11200, 240, 240, 20),
  (5, '830', '31', 'Alquileres', 'Alquileres o arrendamientos de bienes inmuebles urbanos', 6, 28, 11200, 240, 240, 20),
  (6, '830', '78', 'Bienes', 'Enajenación de bienes muebles y bienes de cambio', 2, 10, 224000, 240, 240, 20),
  (7, '830', '94', 'Servicios', 'Locaciones de obra y/o servicios no ejecutados en relación de dependencia', 2, 28, 67170, 240, 240, 20),
  (8, '830', '116', 'Honorarios', 'Honorarios de director de sociedades anónimas, síndico, profesiones liberales', 0, 28, 67170, 1020, 1020, 20);

INSERT INTO Afip_RetGanRG830_Escala (Id_Escala, ImportesDesde, ImportesHasta, Fijo, Porc, Excedente, Estado) VALUES
  (1, 0, 8000, 0, 5, 0, 20),
  (2, 8000, 16000, 400, 9, 8000, 20),
  (3, 16000, 24000, 1120, 12, 16000, 20),
  (4, 24000, 32000, 2080, 15, 24000, 20),
  (5, 32000, 48000, 3280, 19, 32000, 20),
  (6, 48000, 64000, 6320, 23, 48000, 20),
  (7, 64000, 96000, 10000, 27, 64000, 20),
  (8, 96000, 999999999, 18640, 31, 96000, 20);

INSERT INTO Afip_RetSussRef (Id_RetSussRef, RG, Conceptos, ImpMinMesCal, ImpMinAnoCal, Porc, Estado) VALUES
  (1, '1556/03', 'Servicios de limpieza de inmuebles', 0, 0, 6, 20),
  (2, '1769/04', 'Servicios de investigación y seguridad', 0, 0, 8, 20),
  (3, '1784/04', 'Empresas de servicios eventuales', 0, 0, 8, 20),
  (4, '2682/09', 'Ingeniería, arquitectura y agrimensura', 0, 0, 1.2, 20);
