-- Companies whose gross-income rates are brought from the provincial
-- registries: one with its CUIT stored with hyphens and rates of both
-- registries already kept, one with a CUIT that does not check, one that no
-- registry lists.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Estado) VALUES
  (831, 1, 1, 'TROESTE', 'Transportes del Oeste SRL', 2, 80, '30-70845612-4', 20),
  (832, 1, 1, 'MALCUIT', 'Distribuidora Mal Cargada SA', 2, 80, '30-61234567-0', 20),
  (833, 1, 1, 'NOPADRON', 'Juan Pérez', 2, 80, '20-12345678-6', 20);
