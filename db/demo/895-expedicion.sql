-- Dispatch tracking in the demo: a chain of three stages before the last
-- one (the goods picked up, which a pick-up at the depot jumps to).
-- Preparing needs nothing recorded; packing needs the number of packages and
-- photos of the goods; handing over to the carrier e-mails the customer when
-- confirmed, through the dispatch account. The delivery note of 30 November to Corralón El
-- Progreso (voucher 20) is tracked and waits in its first stage.
UPDATE ExpedicionEstados SET UsaBultos = 1, UsaImagenes = 1 WHERE Id_EstadoExp = 2;
UPDATE ExpedicionEstados SET EnviarMailAlConfirmar = 1, Id_CuentaMailEnvio = 5 WHERE Id_EstadoExp = 3;

-- Passwords scrambled with the program's text scrambler and the default key.
INSERT INTO CuentasMail (Id_CuentaMail, Id_Entidad, Id_Sucursal, TipoCuenta, CuentaMail, CuentaCC, CuentaCCO,
  Organizacion, SMTP, SMTPPort, ConAutenticacion, Usr, PassW, AsuntoDef, MensajeDef, PieMensajeDef, UrlLogo,
  SystemOwnerSign, CuentaDefault, Estado)
VALUES
  (5, 1, 1, 1, 'expedicion@ferrecentro.com.ar', NULL, NULL, 'Ferretería del Centro - Expedición',
   'smtp.ferrecentro.com.ar', 587, 1, 'expedicion@ferrecentro.com.ar', 'XzMSG/upZu/aIgM=', 'Pedido despachado',
   NULL, 'Ferretería del Centro - Av. Colón 1234 - Córdoba', NULL, 0, 0, 20);

INSERT INTO ExpedicionComprobantes (Id_ExpComp, Id_Entidad, Id_Sucursal, Id_Comprobante, Id_Empresa, FechaHoraAlta,
  Id_EmpTransporte, Expreso, Id_Usuario, Estado) VALUES
  (1, 1, 1, 20, 2, '2026-11-30 10:20:00', 0, 'Vía Cargo', 2, 5);

INSERT INTO ExpedicionComprobantesEstadosExp (Id_ExpCompEstados, Id_ExpComp, Id_EstadoExp, FechaHoraAlta, Id_Usuario,
  Estado) VALUES
  (1, 1, 1, '2026-11-30 10:20:00', 2, 5);
