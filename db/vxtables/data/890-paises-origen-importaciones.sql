-- The agency's code of the usual origin of imported goods, which new
-- customs dispatches propose.
INSERT INTO afip_paises (Codigo, Denominacion, Pais) VALUES
  (310, 'CHINA', 'China');
