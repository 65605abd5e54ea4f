-- Demo company: a small hardware wholesaler in Córdoba with two branches and
-- three points of sale.
INSERT INTO entidades (Id_Entidad, FechaAlta, NroCUIT, CodCondIVA, RazonSocial, NombreFantasia,
  Direccion, CodPostal, Localidad, CodigoProvincia, NroIva, NroIBrut, FechaInicAct, Web, Estado)
VALUES
  (1, '2015-03-02 09:00:00', '30712345671', 1, 'FERRETERIA DEL CENTRO S.A.', 'Ferretería del Centro',
   'Av. Colón 1234', '5000', 'Córdoba', 4, '30712345671', '904-123456-7', '2015-03-01', 'www.ferrecentro.com.ar', 20),
  (2, '2019-07-15 10:30:00', '20287654325', 6, 'GOMEZ JUAN CARLOS', 'Insumos Gómez',
   'San Martín 55', '5900', 'Villa María', 4, '20287654325', '280876543', '2019-07-01', NULL, 20);

INSERT INTO Sucursales (Id_Sucursal, Id_Entidad, CodSucursal, Nombre, Direccion, Localidad, CodPostal,
  Telefono, TituloPantalla, Moneda, MonedaEq, CodigoProvincia, DecimalesPrecios, DecimalesUnidades,
  DecimalesPiezas, DecimalesInsumos, DefaultIdDepositoIN, DefaultIdDepositoOUT, Estado)
VALUES
  (1, 1, '001', 'Casa Central', 'Av. Colón 1234', 'Córdoba', '5000', '0351-4223344', 'Casa Central', 'P', 'D', 4, 3, 2, 0, 2, 1, 1, 20),
  (2, 1, '002', 'Sucursal Norte', 'Monseñor P. Cabrera 3100', 'Córdoba', '5008', '0351-4775566', 'Sucursal Norte', 'P', 'D', 4, 2, 3, 1, 2, 2, 3, 20),
  (3, 2, '001', 'Villa María', 'San Martín 55', 'Villa María', '5900', '0353-4521100', 'Insumos Gómez', 'P', 'D', 4, 2, 2, 0, 2, 1, 1, 20);

INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, FechaCreacion, Estado, CodActividad)
VALUES
  (1, 1, 1, '0001', 'Mostrador (anulado)', '2015-03-02 09:00:00', 3, '466932'),
  (2, 1, 1, '0002', 'Mostrador', '2016-01-04 09:00:00', 20, '466932'),
  (3, 1, 4, '0003', 'Factura electrónica', '2019-11-01 09:00:00', 20, '466932'),
  (4, 2, 2, '0001', 'Mostrador', '2019-07-15 10:30:00', 20, '466932');

INSERT INTO TipoDePrecios (TIPO, Nombre, Activo, EqEnTablaArticulos) VALUES
  (1, 'Lista 1', 1, 'Precio1'), (2, 'Lista 2', 1, 'Precio2'), (3, 'Mayorista', 0, 'Precio3');
INSERT INTO Articulos_Rubros (CodRubro, Nombre, Activo) VALUES
  ('01', 'Herramientas', 1), ('02', 'Bulonería', 1), ('03', '', 1);
