-- The voucher editor window: a foreign supplier of tools (VAT condition 10),
-- a guarantor, a blocked customer and a final consumer without seller; the
-- branch with sellers that are not obligatory and without guarantors, the
-- counter point of sale (2) as the general one.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, TipoDocumento, CUIT, Clase,
  Divisa, CuentaCC, Estado) VALUES
  (960, 1, 1, '7600', 'IBERICA DE HERRAMIENTAS S.L.', 10, 80, '55-00000000-9', 'P', 'D', 0, 20),
  (961, 1, 1, '7610', 'GOMEZ ANALIA BEATRIZ', 1, 96, '28456123', 'G', 'P', 0, 20),
  (962, 1, 1, '7620', 'CORRALON DEL OESTE S.A.', 2, 80, '30-71456321-8', 'C', 'P', 0, 45);
UPDATE Empresas SET Id_Vendedor = NULL, CodigoVendedor = NULL WHERE Id_Empresa = 4;
UPDATE Sucursales SET UsaVendedores = 1, VendedorObligatorio = 0, UsaGarantes = 0, PreguntaPtoVtaAlFacturar = 0,
  PreguntaDivisaAlFactura = 0, PreguntaPorcComisionAlFacturar = 0, Id_PtoVtaGralDef = 0, ChequearLimiteCtaCte = 0,
  TodosLosCamposEnMayuscula = 0;
-- The company is a registered taxpayer; the grid shows no package, piece,
-- brand or remark columns, and prices may be typed.
UPDATE Entidades SET CodCondIVA = 2, EmiteFacturaM = 0 WHERE Id_Entidad = 1;
UPDATE Sucursales SET ImprimePaquetesEnFactura = 0, ImprimePiezasEnFactura = 0, UsaMarcasEnArticulos = 0,
  ImprimeObsArticuloEnFactura = 0, EditaPrecio = 1;
