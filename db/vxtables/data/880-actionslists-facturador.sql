-- The voucher editor's feature actions and its commands' actions.
INSERT INTO ActionsLists (Id_AList, ActionListName, EsSistema, Id_Perfil, Descripcion, Estado) VALUES
  (880, 'ActImportador', 'All', 20, 'Funciones de importador', 20),
  (881, 'ActUsaVehiculos', 'All', 20, 'Usa vehiculos en comprobantes', 20),
  (882, 'ActArticulosUsaLotesSerie', 'All', 20, 'Usa lotes y series de articulos', 20),
  (883, 'ActUsaDepositos', 'All', 20, 'Usa depositos', 20),
  (884, 'ActCompWSFE', 'All', 20, 'Comprobantes electronicos', 20),
  (885, 'ActCompWSFEx', 'All', 20, 'Comprobantes electronicos de exportacion', 20),
  (886, 'ActFiscal', 'All', 20, 'Impresora fiscal', 20),
  (887, 'ActRemitoAutomatico', 'All', 20, 'Remito automatico al facturar', 20),
  (888, 'ActEmpCtaCteRiesgoFinanciero', 'All', 30, 'Riesgo Financiero', 20),
  (889, 'ActPedidosPedidoVenta', 'All', 50, 'Pedidos en el editor de comprobantes', 20),
  (890, 'ActOrdenTrabajo', 'All', 50, 'Ordenes de trabajo en el editor de comprobantes', 20),
  (891, 'ActUsaExpedicion', 'All', 20, 'Expedicion de los comprobantes generados', 20),
  (892, 'ActImprimeEtiquetasDeCompra', 'All', 20, 'Etiquetas de los articulos comprados', 20);
