-- Code series, article sets, zones and categories of the demo companies, and
-- the personal and employment data of an employee and a self-employed
-- customer.
--
-- Company 1 numbers customers and suppliers with plain numbers (the next
-- customer number, 10, is already taken by customers 10 and 11), sellers as
-- V-0001, and the hardware set's articles as F<branch code>-<number>.
-- Company 2 numbers its customers VM0001 ...

INSERT INTO Articulos_Conjuntos (Id_Conjunto, Id_Entidad, CodConjunto, Nombre, Estado) VALUES
  (1, 1, 'FER', 'Ferretería', 20),
  (2, 1, 'PIN', 'Pinturería', 20),
  (3, 1, 'ELE', 'Electricidad', 22),
  (4, 2, 'INS', 'Insumos', 20);

INSERT INTO Codificacion (Id_Codificacion, Id_Entidad, Id_Objeto, Objeto, Id_ConjuntoArt, Prefijo,
  CompletaCharRelleno, CharRelleno, LargoTotal, ProxNroCodigo, Estado) VALUES
  (1, 1, 10, 'Clientes', 0, NULL, 0, '0', 10, 10, 20),
  (2, 1, 13, 'Proveedores', 0, NULL, 0, '0', 10, 505, 20),
  (3, 1, 12, 'Vendedores', 0, 'V-', 1, '0', 6, 1, 20),
  (4, 1, 1, 'Artículos', 1, 'F@CS-', 1, '0', 10, 123, 20),
  (5, 1, 15, 'Garantes', 0, 'G', 1, '0', 5, 1, 22),
  (6, 2, 10, 'Clientes', 0, 'VM', 1, '0', 6, 1, 20);

INSERT INTO Zonas (Id_Zona, Id_Entidad, FechaAlta, Codigo, Descripcion, Estado) VALUES
  (5, 2, '2019-02-01 09:00:00', 'CEN', 'Villa María Centro', 20),
  (6, 1, '2019-06-03 09:00:00', 'RCU', 'Río Cuarto', 20);

INSERT INTO Empresas_Categorias (Id_Categoria, Id_Entidad, FechaHoraAlta, Categoria, Observacion, Estado) VALUES
  (5, 1, '2016-01-04 09:00:00', 'Sin Categoría', 'Empresas sin categoría asignada', 20),
  (6, 1, '2020-08-10 11:30:00', 'Instaladores', 'Electricistas y gasistas matriculados', 22);
UPDATE Empresas_Categorias SET FechaHoraAlta = '2016-01-04 09:00:00',
  Observacion = 'Compran por bulto cerrado' WHERE Id_Categoria = 1;

-- The shared list of countries numbers Argentina 1.
UPDATE EmpresasAux SET IdNacionalidad = 1, NombrePaterno = 'Ramón Alberto Luna', FNacimientoPaterno = '1952-03-14',
  NombreMaterno = 'Elsa Beatriz Funes', FNacimientoMaterno = '1955-10-09',
  LaboralDireccion = 'Av. Colón 1234', LaboralProvincia = 'Córdoba', LaboralLocalidad = 'Córdoba',
  LaboralOtrosIngPermanente = 1, LaboralOtrosIngresos = 85000,
  LaboralDomicilioLaboral = 'Av. Colón 1234', LaboralProvinciaLaboral = 'Córdoba',
  LaboralLocalidadLaboral = 'Córdoba', LaboralTelefonoLaboral = '0351-4223344',
  LaboralCodPostalLaboral = '5000'
WHERE Id_Emp = 18;
UPDATE EmpresasAux SET LaboralAutoCodCondIVA = 7, LaboralAutoTipoActividad = 'Comercio',
  LaboralAutoInicAct = '2009-05-01', LaboralAutoRamoProf = 'Plomería',
  LaboralAutoIngresoMensual = 950000
WHERE Id_Emp = 4;
