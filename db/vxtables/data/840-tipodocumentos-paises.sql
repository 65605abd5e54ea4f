INSERT INTO TipoDocumentos (Codigo, Descripcion, Activo) VALUES
  (30, 'Certificado de Migración', 1), (80, 'CUIT', 1), (86, 'CUIL', 1), (87, 'CDI', 1),
  (89, 'LE', 1), (90, 'LC', 1), (91, 'CI Extranjera', 1), (92, 'En Trámite', 1),
  (93, 'Acta de Nacimiento', 1), (94, 'Pasaporte', 1), (95, 'CI Bs.As. RNP', 1),
  (96, 'DNI', 1), (99, 'Sin Identificar', 1);

INSERT INTO afip_paises (Codigo, Denominacion, Pais) VALUES
  (200, 'ARGENTINA', 'Argentina'), (202, 'BOLIVIA', 'Bolivia'), (203, 'BRASIL', 'Brasil'),
  (208, 'CHILE', 'Chile'), (221, 'PARAGUAY', 'Paraguay'), (225, 'URUGUAY', 'Uruguay'),
  (212, 'ESTADOS UNIDOS', 'Estados Unidos'), (410, 'ESPAÑA', 'España');

-- The country of a new company (200) by the name its record keeps.
INSERT IGNORE INTO Paises (Id_Pais, Pais) VALUES (200, 'ARGENTINA');
