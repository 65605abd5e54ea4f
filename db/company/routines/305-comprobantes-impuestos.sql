-- Tax routines of the host database over the VAT rows and the other-tax rows
-- of a voucher. Annulled (3) and deleted (22) rows never count. Amounts are
-- summed on their decimal values (each stored real taken as the decimal it
-- was written as), so a caller that truncates the result to cents truncates
-- the exact sum, not a binary one a hair below it.
DELIMITER $$

CREATE FUNCTION GetBaseImpTasaIVAComprobante(pIdTasa INT, pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(BaseImp AS DECIMAL(30,9))) FROM ComprobantesTasasIva
                  WHERE Id_Comprobante = pId AND Id_TasaIVA = pIdTasa AND NOT (Estado IN (3, 22))), 0);
END$$

CREATE FUNCTION GetImporteTasaIVAComprobante(pIdTasa INT, pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(ImporteIVA AS DECIMAL(30,9))) FROM ComprobantesTasasIva
                  WHERE Id_Comprobante = pId AND Id_TasaIVA = pIdTasa AND NOT (Estado IN (3, 22))), 0);
END$$

-- Perceptions of one tax charged on a voucher, of one province (0: any).
CREATE FUNCTION GetImportePercComprobante(pIdTributo INT, pIdProvincia INT, pId BIGINT) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(Importe AS DECIMAL(30,9))) FROM ComprobantesFacturasOtrosTributos
                  WHERE Id_Comprobante = pId AND Id_Tributo = pIdTributo AND Id_GrupoAFIP = 2
                    AND NOT EsCptoNoGravado
                    AND (IFNULL(pIdProvincia, 0) = 0 OR Id_Provincia = pIdProvincia)
                    AND NOT (Estado IN (3, 21, 22))), 0);
END$$

-- Perceptions of one tax charged on a voucher whose concept holds the text
-- (an empty or NULL text: all of them).
CREATE FUNCTION GetTotalPercepcionesComprobante(pId BIGINT, pIdTributo INT, pTexto VARCHAR(50)) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(Importe AS DECIMAL(30,9))) FROM ComprobantesFacturasOtrosTributos
                  WHERE Id_Comprobante = pId AND Id_Tributo = pIdTributo AND Id_GrupoAFIP = 2
                    AND NOT EsCptoNoGravado
                    AND (IFNULL(pTexto, '') = '' OR Concepto LIKE CONCAT('%', pTexto, '%'))
                    AND NOT (Estado IN (3, 21, 22))), 0);
END$$

-- Perceptions of taxes other than internal taxes, gross income, VAT and
-- income tax (municipal and the like).
CREATE FUNCTION GetTotalOtrasPercepcionesComprobante(pId BIGINT, pTexto VARCHAR(50)) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(Importe AS DECIMAL(30,9))) FROM ComprobantesFacturasOtrosTributos
                  WHERE Id_Comprobante = pId AND Id_GrupoAFIP = 2
                    AND NOT (Id_Tributo IN (1, 2, 3, 4)) AND NOT EsCptoNoGravado
                    AND (IFNULL(pTexto, '') = '' OR Concepto LIKE CONCAT('%', pTexto, '%'))
                    AND NOT (Estado IN (3, 21, 22))), 0);
END$$

-- Non-taxed concepts of a voucher whose concept matches the text (a LIKE
-- pattern; empty or NULL: all of them).
CREATE FUNCTION GetTotalConceptosNoGravadosComprobante(pId BIGINT, pConcepto VARCHAR(50)) RETURNS DOUBLE
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(CAST(Importe AS DECIMAL(30,9))) FROM ComprobantesFacturasOtrosTributos
                  WHERE Id_Comprobante = pId AND EsCptoNoGravado
                    AND (IFNULL(pConcepto, '') = '' OR Concepto LIKE pConcepto)
                    AND NOT (Estado IN (3, 21, 22))), 0);
END$$

-- Province of the first gross-income row that a voucher carries or that a
-- certificate documents; 0 when none.
CREATE FUNCTION GetIdProvinciaFromOtrosTributos(pId BIGINT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Id_Provincia FROM ComprobantesFacturasOtrosTributos
                  WHERE (Id_Comprobante = pId OR Id_CompCertificado = pId) AND Id_Tributo = 2 AND NOT (Estado IN (3, 21, 22))
                  ORDER BY Id_OtroTributo LIMIT 1), 0);
END$$

DELIMITER ;
