-- Forced failures for tests, on the server's side: a statement that writes
-- into one of these tables fails with the server's own signal (error 1644,
-- SQLSTATE 45000) while the session variable @FallaTabla names that table.
-- @FallaOperacion narrows it to 'INSERT', 'UPDATE' or 'DELETE' (NULL: any);
-- @FallaTras lets that many matching rows through first (NULL: none);
-- @FallaUnaVez set to 1 disarms the rule once it has refused a row, so that
-- the work that undoes a failure (an annulment) runs unhindered. The balance
-- upkeep of the current accounts (CCEmpreInxSaldos, written by the triggers
-- of CCEmpre) can be refused the same way: the movement's statement fails.
-- The same triggers can hold a statement instead: while @PausaTabla names
-- the table (@PausaOperacion narrowing the kind, @PausaTras letting that
-- many rows through first) the row's statement sleeps @PausaSegundos (an
-- hour when NULL) before it writes, once; a test then kills the
-- workstation and its session at that point of the work.
-- Tests load this file into their company schema; the program's schemas do
-- not carry it.
DELIMITER $$

CREATE OR REPLACE PROCEDURE FallaProvocada(pTabla VARCHAR(64), pOperacion VARCHAR(6))
  MODIFIES SQL DATA
BEGIN
  DECLARE vTexto VARCHAR(128);
  IF @PausaTabla IS NOT NULL
     AND CONVERT(@PausaTabla USING utf8mb4) COLLATE utf8mb4_general_ci = pTabla
     AND (@PausaOperacion IS NULL
          OR CONVERT(@PausaOperacion USING utf8mb4) COLLATE utf8mb4_general_ci = pOperacion) THEN
    IF IFNULL(@PausaTras, 0) > 0 THEN
      SET @PausaTras = @PausaTras - 1;
    ELSE
      SET @PausaTabla = NULL;
      DO SLEEP(IFNULL(@PausaSegundos, 3600));
    END IF;
  END IF;
  IF @FallaTabla IS NOT NULL
     AND CONVERT(@FallaTabla USING utf8mb4) COLLATE utf8mb4_general_ci = pTabla
     AND (@FallaOperacion IS NULL
          OR CONVERT(@FallaOperacion USING utf8mb4) COLLATE utf8mb4_general_ci = pOperacion) THEN
    IF IFNULL(@FallaTras, 0) > 0 THEN
      SET @FallaTras = @FallaTras - 1;
    ELSE
      SET vTexto = CONCAT('Falla provocada en ', pOperacion, ' ', pTabla);
      IF IFNULL(@FallaUnaVez, 0) <> 0 THEN
        SET @FallaTabla = NULL;
      END IF;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vTexto;
    END IF;
  END IF;
END$$

CREATE TRIGGER Comprobantes_FallaInsert BEFORE INSERT ON Comprobantes FOR EACH ROW CALL FallaProvocada('Comprobantes', 'INSERT')$$
CREATE TRIGGER Comprobantes_FallaUpdate BEFORE UPDATE ON Comprobantes FOR EACH ROW CALL FallaProvocada('Comprobantes', 'UPDATE')$$
CREATE TRIGGER Comprobantes_FallaDelete BEFORE DELETE ON Comprobantes FOR EACH ROW CALL FallaProvocada('Comprobantes', 'DELETE')$$
CREATE TRIGGER ComprobantesINX_FallaInsert BEFORE INSERT ON ComprobantesINX FOR EACH ROW CALL FallaProvocada('ComprobantesINX', 'INSERT')$$
CREATE TRIGGER ComprobantesINX_FallaUpdate BEFORE UPDATE ON ComprobantesINX FOR EACH ROW CALL FallaProvocada('ComprobantesINX', 'UPDATE')$$
CREATE TRIGGER ComprobantesINX_FallaDelete BEFORE DELETE ON ComprobantesINX FOR EACH ROW CALL FallaProvocada('ComprobantesINX', 'DELETE')$$
CREATE TRIGGER ComprobantesCalc_FallaInsert BEFORE INSERT ON ComprobantesCalc FOR EACH ROW CALL FallaProvocada('ComprobantesCalc', 'INSERT')$$
CREATE TRIGGER ComprobantesCalc_FallaUpdate BEFORE UPDATE ON ComprobantesCalc FOR EACH ROW CALL FallaProvocada('ComprobantesCalc', 'UPDATE')$$
CREATE TRIGGER ComprobantesCalc_FallaDelete BEFORE DELETE ON ComprobantesCalc FOR EACH ROW CALL FallaProvocada('ComprobantesCalc', 'DELETE')$$
CREATE TRIGGER ComprobantesAfectadosSaldos_FallaInsert BEFORE INSERT ON ComprobantesAfectadosSaldos FOR EACH ROW CALL FallaProvocada('ComprobantesAfectadosSaldos', 'INSERT')$$
CREATE TRIGGER ComprobantesAfectadosSaldos_FallaUpdate BEFORE UPDATE ON ComprobantesAfectadosSaldos FOR EACH ROW CALL FallaProvocada('ComprobantesAfectadosSaldos', 'UPDATE')$$
CREATE TRIGGER ComprobantesAfectadosSaldos_FallaDelete BEFORE DELETE ON ComprobantesAfectadosSaldos FOR EACH ROW CALL FallaProvocada('ComprobantesAfectadosSaldos', 'DELETE')$$
CREATE TRIGGER ComprobantesFormaPagoDetalle_FallaInsert BEFORE INSERT ON ComprobantesFormaPagoDetalle FOR EACH ROW CALL FallaProvocada('ComprobantesFormaPagoDetalle', 'INSERT')$$
CREATE TRIGGER ComprobantesFormaPagoDetalle_FallaUpdate BEFORE UPDATE ON ComprobantesFormaPagoDetalle FOR EACH ROW CALL FallaProvocada('ComprobantesFormaPagoDetalle', 'UPDATE')$$
CREATE TRIGGER ComprobantesFormaPagoDetalle_FallaDelete BEFORE DELETE ON ComprobantesFormaPagoDetalle FOR EACH ROW CALL FallaProvocada('ComprobantesFormaPagoDetalle', 'DELETE')$$
CREATE TRIGGER ComprobantesFacturasOtrosTributos_FallaInsert BEFORE INSERT ON ComprobantesFacturasOtrosTributos FOR EACH ROW CALL FallaProvocada('ComprobantesFacturasOtrosTributos', 'INSERT')$$
CREATE TRIGGER ComprobantesFacturasOtrosTributos_FallaUpdate BEFORE UPDATE ON ComprobantesFacturasOtrosTributos FOR EACH ROW CALL FallaProvocada('ComprobantesFacturasOtrosTributos', 'UPDATE')$$
CREATE TRIGGER ComprobantesFacturasOtrosTributos_FallaDelete BEFORE DELETE ON ComprobantesFacturasOtrosTributos FOR EACH ROW CALL FallaProvocada('ComprobantesFacturasOtrosTributos', 'DELETE')$$
CREATE TRIGGER CCEmpre_FallaInsert BEFORE INSERT ON CCEmpre FOR EACH ROW CALL FallaProvocada('CCEmpre', 'INSERT')$$
CREATE TRIGGER CCEmpre_FallaUpdate BEFORE UPDATE ON CCEmpre FOR EACH ROW CALL FallaProvocada('CCEmpre', 'UPDATE')$$
CREATE TRIGGER CCEmpre_FallaDelete BEFORE DELETE ON CCEmpre FOR EACH ROW CALL FallaProvocada('CCEmpre', 'DELETE')$$
CREATE TRIGGER Caja_FallaInsert BEFORE INSERT ON Caja FOR EACH ROW CALL FallaProvocada('Caja', 'INSERT')$$
CREATE TRIGGER Caja_FallaUpdate BEFORE UPDATE ON Caja FOR EACH ROW CALL FallaProvocada('Caja', 'UPDATE')$$
CREATE TRIGGER Caja_FallaDelete BEFORE DELETE ON Caja FOR EACH ROW CALL FallaProvocada('Caja', 'DELETE')$$
CREATE TRIGGER CajaGas_FallaInsert BEFORE INSERT ON CajaGas FOR EACH ROW CALL FallaProvocada('CajaGas', 'INSERT')$$
CREATE TRIGGER CajaGas_FallaUpdate BEFORE UPDATE ON CajaGas FOR EACH ROW CALL FallaProvocada('CajaGas', 'UPDATE')$$
CREATE TRIGGER CajaGas_FallaDelete BEFORE DELETE ON CajaGas FOR EACH ROW CALL FallaProvocada('CajaGas', 'DELETE')$$
CREATE TRIGGER CajaCentroDeCostosDet_FallaInsert BEFORE INSERT ON CajaCentroDeCostosDet FOR EACH ROW CALL FallaProvocada('CajaCentroDeCostosDet', 'INSERT')$$
CREATE TRIGGER CajaCentroDeCostosDet_FallaUpdate BEFORE UPDATE ON CajaCentroDeCostosDet FOR EACH ROW CALL FallaProvocada('CajaCentroDeCostosDet', 'UPDATE')$$
CREATE TRIGGER CajaCentroDeCostosDet_FallaDelete BEFORE DELETE ON CajaCentroDeCostosDet FOR EACH ROW CALL FallaProvocada('CajaCentroDeCostosDet', 'DELETE')$$
CREATE TRIGGER Cheques_FallaInsert BEFORE INSERT ON Cheques FOR EACH ROW CALL FallaProvocada('Cheques', 'INSERT')$$
CREATE TRIGGER Cheques_FallaUpdate BEFORE UPDATE ON Cheques FOR EACH ROW CALL FallaProvocada('Cheques', 'UPDATE')$$
CREATE TRIGGER Cheques_FallaDelete BEFORE DELETE ON Cheques FOR EACH ROW CALL FallaProvocada('Cheques', 'DELETE')$$
CREATE TRIGGER Cheques_Imagenes_FallaInsert BEFORE INSERT ON Cheques_Imagenes FOR EACH ROW CALL FallaProvocada('Cheques_Imagenes', 'INSERT')$$
CREATE TRIGGER Cheques_Imagenes_FallaUpdate BEFORE UPDATE ON Cheques_Imagenes FOR EACH ROW CALL FallaProvocada('Cheques_Imagenes', 'UPDATE')$$
CREATE TRIGGER Cheques_Imagenes_FallaDelete BEFORE DELETE ON Cheques_Imagenes FOR EACH ROW CALL FallaProvocada('Cheques_Imagenes', 'DELETE')$$
CREATE TRIGGER CCEmpreInxSaldos_FallaInsert BEFORE INSERT ON CCEmpreInxSaldos FOR EACH ROW CALL FallaProvocada('CCEmpreInxSaldos', 'INSERT')$$
CREATE TRIGGER CCEmpreInxSaldos_FallaUpdate BEFORE UPDATE ON CCEmpreInxSaldos FOR EACH ROW CALL FallaProvocada('CCEmpreInxSaldos', 'UPDATE')$$
CREATE TRIGGER NumeradoresComprobantes_FallaUpdate BEFORE UPDATE ON NumeradoresComprobantes FOR EACH ROW CALL FallaProvocada('NumeradoresComprobantes', 'UPDATE')$$
CREATE TRIGGER OperacionesEnCurso_FallaInsert BEFORE INSERT ON OperacionesEnCurso FOR EACH ROW CALL FallaProvocada('OperacionesEnCurso', 'INSERT')$$
CREATE TRIGGER OperacionesEnCurso_FallaDelete BEFORE DELETE ON OperacionesEnCurso FOR EACH ROW CALL FallaProvocada('OperacionesEnCurso', 'DELETE')$$
CREATE TRIGGER OperacionesEnCursoComprobantes_FallaInsert BEFORE INSERT ON OperacionesEnCursoComprobantes FOR EACH ROW CALL FallaProvocada('OperacionesEnCursoComprobantes', 'INSERT')$$
CREATE TRIGGER OperacionesEnCursoComprobantes_FallaDelete BEFORE DELETE ON OperacionesEnCursoComprobantes FOR EACH ROW CALL FallaProvocada('OperacionesEnCursoComprobantes', 'DELETE')$$
CREATE TRIGGER InvetarioDetalle_FallaInsert BEFORE INSERT ON InvetarioDetalle FOR EACH ROW CALL FallaProvocada('InvetarioDetalle', 'INSERT')$$
CREATE TRIGGER Stock_FallaInsert BEFORE INSERT ON Stock FOR EACH ROW CALL FallaProvocada('Stock', 'INSERT')$$

CREATE TRIGGER Articulos_FallaInsert BEFORE INSERT ON Articulos FOR EACH ROW CALL FallaProvocada('Articulos', 'INSERT')$$
CREATE TRIGGER Articulos_FallaUpdate BEFORE UPDATE ON Articulos FOR EACH ROW CALL FallaProvocada('Articulos', 'UPDATE')$$
CREATE TRIGGER Empresas_FallaInsert BEFORE INSERT ON Empresas FOR EACH ROW CALL FallaProvocada('Empresas', 'INSERT')$$
CREATE TRIGGER Empresas_FallaUpdate BEFORE UPDATE ON Empresas FOR EACH ROW CALL FallaProvocada('Empresas', 'UPDATE')$$
CREATE TRIGGER Articulos_Insumos_FallaInsert BEFORE INSERT ON Articulos_Insumos FOR EACH ROW CALL FallaProvocada('Articulos_Insumos', 'INSERT')$$
CREATE TRIGGER Articulos_Insumos_FallaUpdate BEFORE UPDATE ON Articulos_Insumos FOR EACH ROW CALL FallaProvocada('Articulos_Insumos', 'UPDATE')$$

DELIMITER ;
