#pragma once
// Prints of particular set-ups, beside the voucher print data: the stock
// movement (the lines of the voucher it applies under its own header), the
// box labels of a transport guide (one print job per package) and the
// summary form of a sales invoice or credit note (line prices with VAT and
// the global discount, in local currency, on the form's "_Resumen.frm"
// companion).
#include "invoicing/FactCalcRegistros.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

// The stock movement on the form chosen for it: its header and the lines of
// the first voucher it applies, previewed on the general printer slot 1 with
// its concept as title. A movement that applies none prints nothing and
// says nothing. In PDF-only mode (the print's module) the PDF is written
// without preview to the print's PDF name, or the program folder + type name
// + the cleaned document name, and stays there for the caller.
void ImprimirMovStock(const TRComprobante& C, const TPreguntasImpresion& P);

// The number of whole labels of a line's packages: none for a negative
// count, the whole packages of a fraction, at most 65535.
int EtiquetasDePaquetes(double Paquetes);
// The box labels of the open calculated copies on the chosen form: for each
// line, one job per package titled "Caja - " + the article code, with
// "BultosDelComprobante" k/P and "CantidadRn" the article's units per
// package; preview and printer of the voucher's point of sale and type.
void ImprimirEtiquetasParaCaja(const TRComprobante& C, const TPreguntasImpresion& P);

// A summary line's prices: the discount amount of the line, the line total
// after the voucher's global discount (text, may be empty or "10+5") with
// its VAT (rate 0 when the taxed net is 0) and the unit price, both total
// and unit in local currency (times the voucher's rate).
struct TPreciosResumen {
    double ImpDescuento = 0;
    double Total = 0;
    double Unitario = 0;
};
TPreciosResumen PreciosLineaResumen(const TRCompDetalleCalc& L, const QString& DescuentoGlobal, double Cotizacion);

// The summary of a sales invoice or credit note, the form already chosen by
// DeterminarTipoForm. Ends the print itself on every path (the chosen form
// forgotten, the print's module freed, OnlyPDFName its PDF).
void ImprimirComprobanteResumenYelmo(const TRComprobante& C, TImprimeDetalleOrdenadoPor ImpDetOrdX, bool OnlyPDF,
                                     QString& OnlyPDFName, const TPreguntasImpresion& P);

} // namespace trv
