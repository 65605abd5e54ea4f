-- The agency's tables of an export voucher: the languages of the voucher,
-- the international commercial terms, and the concepts an export voucher
-- includes.
CREATE TABLE IF NOT EXISTS afip_idiomas (
  Codigo TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(40) NOT NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;
INSERT INTO afip_idiomas (Codigo, Descripcion) VALUES
  (1, 'Español'), (2, 'Inglés'), (3, 'Portugués');

CREATE TABLE IF NOT EXISTS afip_incoterms (
  Codigo VARCHAR(3) NOT NULL,
  Descripcion VARCHAR(60) NOT NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;
INSERT INTO afip_incoterms (Codigo, Descripcion) VALUES
  ('EXW', 'EXW - En fábrica'), ('FCA', 'FCA - Franco transportista'),
  ('FAS', 'FAS - Franco al costado del buque'), ('FOB', 'FOB - Franco a bordo'),
  ('CFR', 'CFR - Costo y flete'), ('CIF', 'CIF - Costo, seguro y flete'),
  ('CPT', 'CPT - Transporte pagado hasta'), ('CIP', 'CIP - Transporte y seguro pagados hasta'),
  ('DAT', 'DAT - Entregada en terminal'), ('DAP', 'DAP - Entregada en lugar'),
  ('DDP', 'DDP - Entregada derechos pagados');

CREATE TABLE IF NOT EXISTS afip_conceptosincluidos (
  Codigo TINYINT UNSIGNED NOT NULL,
  Descripcion VARCHAR(60) NOT NULL,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB;
INSERT INTO afip_conceptosincluidos (Codigo, Descripcion) VALUES
  (1, 'Exportación definitiva de bienes'), (2, 'Servicios'), (4, 'Otros');
