-- The questions before a new voucher is saved: stock movement types (an
-- entry, an exit and one without a reason), the quote an order comes from,
-- and the delivery place of Corralón El Progreso's yard in Río Cuarto.
INSERT INTO Stock_TipoMovimientos (Id_StkTMov, Id_Entidad, IncStock, Motivo, Estado) VALUES
  (7801, 1, 1, 'AJUSTE POR INVENTARIO', 20),
  (7802, 1, 0, 'ROTURA EN DEPOSITO', 20),
  (7803, 1, 0, NULL, 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado)
VALUES
  (7811, 1, 1, 2, 22, '0002', '00000345', '2026-12-01', 2, '2', 'CORRALON EL PROGRESO S.A.', 1210, 0, 'P', 1, 20);

INSERT INTO Empresas_LugaresEntrega (Id_EmpLugEntrega, Id_Empresa, Codigo, Descripcion, Id_Pais, Pais,
  CodigoProvincia, Provincia, Localidad, CodPostal, Direccion, Expreso, Telefonos, Horario, Contacto, Id_Transporte,
  Cod_Transporte, Estado) VALUES
  (7821, 2, 'PLAYA', 'Playa de materiales Banda Norte', 200, 'ARGENTINA', 4, 'Cordoba', 'Las Higueras', '5805',
   'Ruta 158 Km 3', 'Vía Cargo', '0358-4647790', 'Lun a Sab 7 a 13', 'Encargado Hugo Sosa', 21, '920', 20);
