-- Dispatch tracking in the demo: a chain of three stages before the last
-- one (the goods picked up, which a pick-up at the depot jumps to).
-- Preparing needs nothing recorded; packing needs the number of packages and
-- photos of the goods; handing over to the carrier e-mails the customer when
-- confirmed, through the sales account. The delivery note of 30 November to Corralón El
-- Progreso (voucher 20) is tracked and waits in its first stage.
UPDATE ExpedicionEstados SET UsaBultos = 1, UsaImagenes = 1 WHERE Id_EstadoExp = 2;
UPDATE ExpedicionEstados SET EnviarMailAlConfirmar = 1, Id_CuentaMailEnvio = 1 WHERE Id_EstadoExp = 3;

INSERT INTO ExpedicionComprobantes (Id_ExpComp, Id_Entidad, Id_Sucursal, Id_Comprobante, Id_Empresa, FechaHoraAlta,
  Id_EmpTransporte, Expreso, Id_Usuario, Estado) VALUES
  (1, 1, 1, 20, 2, '2026-11-30 10:20:00', 0, 'Vía Cargo', 2, 5);

INSERT INTO ExpedicionComprobantesEstadosExp (Id_ExpCompEstados, Id_ExpComp, Id_EstadoExp, FechaHoraAlta, Id_Usuario,
  Estado) VALUES
  (1, 1, 1, '2026-11-30 10:20:00', 2, 5);
