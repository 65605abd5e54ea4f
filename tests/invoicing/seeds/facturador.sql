-- A sales invoice A being built in the voucher editor of the Casa Central
-- branch for a registered customer, with a 10 % voucher discount: four
-- articles (one with 8 % internal taxes, one with a fixed internal tax of
-- 150 a unit), a line the user deleted, an empty line left at the end, and
-- the perception rows the editor set up: VAT RG 2408 at 3 %, Córdoba gross
-- income at 1.5 % (minimum base 1000) and the internal taxes.
UPDATE Entidades_AgentePercRet SET ImporteMinimo = 1000 WHERE Id_AgentePercRet = 1;
INSERT INTO Entidades_AgentePercRet (Id_AgentePercRet, Id_Entidad, TipoAgente, Id_TipoTributo, Id_Provincia, Concepto, Estado) VALUES
  (6, 1, 'Percepción', 4, NULL, 'Impuestos Internos', 20);

INSERT INTO Tmp_Comprobante (Id_TmpComp, Tipo, CodCondIVA, PorcDescuento, PorcRecargo, ImporteRecargoFijo,
  MultPiezas, PorcComisionVendedor, FConIVAIncluido) VALUES
  (1, 2, 2, '10', 0, 0, 0, 2, 0);

INSERT INTO Tmp_ComprobanteDetalle (Id_TmpCompDet, Id_TmpComp, Id_Articulo, CodigoArticulo, Descripcion, Cantidad,
  Piezas, PorcDescuento, Id_TasaIva, PorcGravadoIVA, PorcImpuestoInterno, ImporteImpInternoFijoBase,
  ImportePantallaunitario, ImportePantallaunitarioSD, CostoPantallaunitario, PesoOriginal, CotizacionDivisa, Estado) VALUES
  (1, 1, 101, 'PIN-LAT20', 'LATEX INTERIOR BLANCO 20 L', 10, 1, 0, 5, 100, 0, 0, 1500, 1500, 1100, 21, 1, 20),
  (2, 1, 102, 'AMO-115', 'AMOLADORA ANGULAR 115 MM 850 W', 20, 1, 0, 4, 100, 0, 0, 800, 800, 610, 2.1, 1, 20),
  (3, 1, 103, 'LUB-WD40', 'LUBRICANTE EN AEROSOL 311 G', 6, 1, 0, 5, 100, 8, 0, 1000, 1000, 700, 0.4, 1, 20),
  (4, 1, 104, 'ENC-GAS', 'ENCENDEDOR A GAS RECARGABLE', 2, 1, 0, 5, 100, 0, 150, 2000, 2000, 1400, 0.1, 1, 20),
  (5, 1, 105, 'DIS-4P', 'DISCO DE CORTE 4 1/2 PULGADAS', 50, 1, 0, 5, 100, 0, 0, 99999, 99999, 0, 0, 1, 22),
  (6, 1, NULL, NULL, NULL, 1, 1, 0, 5, 100, 0, 0, 0, 0, 0, 0, 1, 20);

INSERT INTO TMP_CompOtrosTributos (Id_TMPOT, Id_TmpComp, Id_TipoAnticipoTributo, Id_Tributo, Id_GrupoAFIP,
  Id_AgentePercRet, Id_Provincia, EsCptoNoGravado, Concepto, Porc, BaseImp, Importe) VALUES
  (1, 1, 1, 6, 0, 2, NULL, 0, 'Percepción IVA RG 2408', 3, 0, 0),
  (2, 1, 1, 7, 0, 1, 4, 0, 'Percepción IIBB Córdoba RG 2/2023', 1.5, 0, 0),
  (3, 1, 1, 1, 0, 6, NULL, 0, 'Impuestos Internos', 0, 0, 0);
