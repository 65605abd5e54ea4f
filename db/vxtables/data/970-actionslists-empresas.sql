-- The company master window's optional tabs, its file-card button and the
-- special price list of its billing tab.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (970, 'ActEmpresasZonasDatos', 'All', 30, 'Zonas de empresas', 20),
  (971, 'ActEmpresasLugaresEntrega', 'All', 30, 'Lugares de entrega de empresas', 20),
  (972, 'ActEmpresasUsaDatosAdicionales', 'All', 30, 'Datos adicionales de empresas', 20),
  (973, 'ActEmpGuardaDocumentos', 'All', 30, 'Documentos de empresas', 20),
  (974, 'ActEmpresasBorrar', 'All', 30, 'Borrar empresas e imprimir su ficha', 20),
  (976, 'ActArticulosListasDePreciosEspeciales', 'All', 30, 'Precios especiales de empresas', 20);
