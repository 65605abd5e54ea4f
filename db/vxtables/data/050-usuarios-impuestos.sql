-- Profiles, permissions and actions of the product family. "Kd" is this
-- module's product; "Ge" and "Pv" are other products of the family whose
-- rows do not apply here.
INSERT INTO perfiles (Id_Perfil, Descripcion) VALUES
  (1, 'Administrador'), (10, 'Supervisor'), (20, 'Contable'), (50, 'Vendedor'), (90, 'Consulta');

INSERT INTO Permisos (Id_Permiso, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (1, 'All', 1, 'Administrar usuarios', 20),
  (6, 'All', 50, 'Ver comprobantes', 20),
  (7, 'Kd,Ge', 10, 'Anular comprobantes', 20),
  (18, 'Kd', 20, 'Exportar a la AFIP', 20),
  (25, 'All', 50, 'Rubros de articulos permitidos', 20),
  (31, 'Ge', 10, 'Facturar', 20),
  (40, 'Pv', 50, 'Punto de venta', 20),
  (41, 'Kd', 90, 'Consultar listados', 20),
  (42, 'Kd', 50, 'Permiso dado de baja', 22);

INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (101, 'ActCompEstado', 'All', 50, 'Cambiar estado de comprobantes', 20),
  (102, 'ActCompABMLIva', 'Kd', 20, 'Editar comprobantes del libro IVA', 20),
  (103, 'ActCobradores', 'Kd,Ge', 10, 'Usa cobradores', 20),
  (104, 'ActUsaContabilidad', 'Kd', 1, 'Generar asientos contables', 20),
  (105, 'ActCompGuardanDocumentos', 'All', 10, 'Documentos de comprobantes', 20),
  (106, 'ActCompAnular', 'Kd', 10, 'Anular comprobantes', 20),
  (107, 'ActFacturar', 'Ge', 50, 'Facturar', 20),
  (108, 'ActDeBaja', 'Kd', 50, 'Accion dada de baja', 22);

INSERT INTO ActionsListsEspeciales (Id_AListEsp, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (307, 'ActVehiculos', 'All', 1, 'Modulo de vehiculos', 20),
  (308, 'ActListaPreciosEspeciales', 'All', 1, 'Listas de precios especiales', 20),
  (3605, 'ActModuloContabilidad', 'Kd,Ge', 1, 'Modulo de contabilidad', 20);

INSERT INTO TiposTributos (Id_TipoTributo, Descripcion) VALUES
  (1, 'Impuestos nacionales'),
  (2, 'Impuestos provinciales'),
  (3, 'Impuestos municipales'),
  (4, 'Impuestos internos'),
  (5, 'Ingresos Brutos'),
  (6, 'Percepción de IVA'),
  (7, 'Percepción de Ingresos Brutos'),
  (8, 'Percepciones por impuestos municipales'),
  (9, 'Otras percepciones'),
  (10, 'Retención de Ganancias'),
  (11, 'Retención de IVA'),
  (12, 'Retención de Ingresos Brutos'),
  (13, 'Percepción de IVA a no categorizado'),
  (99, 'Otros');

INSERT INTO Provincias (Id_Provincia, Provincia) VALUES
  (1, 'Ciudad Autónoma de Buenos Aires'), (2, 'Buenos Aires'), (3, 'Catamarca'), (4, 'Córdoba'),
  (5, 'Corrientes'), (6, 'Chaco'), (7, 'Chubut'), (8, 'Entre Ríos'), (9, 'Formosa'), (10, 'Jujuy'),
  (11, 'La Pampa'), (12, 'La Rioja'), (13, 'Mendoza'), (14, 'Misiones'), (15, 'Neuquén'),
  (16, 'Río Negro'), (17, 'Salta'), (18, 'San Juan'), (19, 'San Luis'), (20, 'Santa Cruz'),
  (21, 'Santa Fe'), (22, 'Santiago del Estero'), (23, 'Tierra del Fuego'), (24, 'Tucumán');

INSERT INTO Paises (Id_Pais, Pais) VALUES
  (1, 'Argentina'), (2, 'Uruguay'), (3, 'Chile'), (4, 'Brasil'), (5, 'Paraguay'), (6, 'Bolivia');
