-- Income-tax withholdings of salaries and refunds (company 1; company 2 is
-- another company of the same host). An employee and a supplier of company
-- 1; February 2024 holds an income-tax certificate of a payment and a
-- salary one (the withholdings the refunds refund), a VAT one, an annulled
-- and a deleted income-tax one and one of company 2; April 2024 only a VAT
-- one. The supplier's credit note of March is the base of a refund by note;
-- the tests write their certificates in March.
INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, Localidad, CodCondIVA,
  TipoDocumento, CUIT, Clase, Estado) VALUES
  (9601, 1, 1, 'E9601', 'GOMEZ MARIA LAURA', 'Ituzaingó 845', 'Córdoba', 5, 86, '27-28456123-1', 'E', 20),
  (9602, 1, 1, 'P9602', 'METALURGICA DEL CENTRO S.A.', 'Av. Sabattini 3500', 'Córdoba', 2, 80, '30-71555444-1', 'P', 20);

INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,
  NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, SubTotal, NetoGravado,
  Total, Saldo, Divisa, CotizacionDivisa, Concepto, Estado) VALUES
  (9611, 1, 1, 2, 100, '0002', '00000101', '2024-02-05', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 1250.00, 0, 1250.00, 0, 'P', 1, 'Retención Ganancias OP 0002-00000310', 20),
  (9612, 1, 1, 2, 100, '2024', '00000102', '2024-02-08', 9601, 'E9601', 'GOMEZ MARIA LAURA', 86, '27-28456123-1', 80.00, 0, 80.00, 0, 'P', 1, 'Recibo de Sueldo Nro. 000000000987', 20),
  (9613, 1, 1, 2, 116, '0002', '00000055', '2024-02-12', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 630.50, 0, 630.50, 0, 'P', 1, 'Retención IVA OP 0002-00000311', 20),
  (9614, 1, 1, 2, 100, '0002', '00000103', '2024-02-15', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 999.00, 0, 999.00, 0, 'P', 1, 'Retención Ganancias OP anulada', 3),
  (9615, 1, 1, 2, 100, '0002', '00000104', '2024-02-19', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 777.00, 0, 777.00, 0, 'P', 1, 'Retención Ganancias OP eliminada', 22),
  (9616, 2, 1, 4, 100, '0001', '00000020', '2024-02-20', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 555.00, 0, 555.00, 0, 'P', 1, 'Retención Ganancias', 20),
  (9617, 1, 1, 2, 116, '0002', '00000056', '2024-04-09', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 410.00, 0, 410.00, 0, 'P', 1, 'Retención IVA OP 0002-00000340', 20),
  (9618, 1, 1, 2, 34, '0003', '00000456', '2024-03-20', 9602, 'P9602', 'METALURGICA DEL CENTRO S.A.', 80, '30-71555444-1', 2000.00, 2000.00, 2420.00, 2420.00, 'P', 1, 'Bonificación por volumen', 2);

-- The certificates of the general point of sale are numbered by its own
-- numerator (the seed's took up to 104).
INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias, Nota) VALUES
  (2, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 105, 1, NULL),
  (3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 1, 1, NULL);
