#pragma once
// The tax agency's sheets the tax module prints on forms of the branch's
// default forms folder: the list of form 799/S of a period (sheet 780) and
// the CAE check sheet of a voucher (sheet 781). DeterminarTipoFormAFIP
// (ComprobantesImpGral.h) opens the form first.
#include "core/text/Fechas.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

inline constexpr quint16 kAFIPForm799s = 780;
inline constexpr quint16 kAFIPFormChkCAE = 781;

// Document name of a 799/S list: "AFIPForm799s Periodo " + the period.
QString NombreDocumentoAFIPForm(quint16 TipoAFIPForm, const QString& Periodo);

// Fills the sheet's variables and renders the form chosen before: with
// OnlyPDF the PDF is written (OnlyPDFName when given, else the program
// folder and the cleaned document name) and its name comes back in
// OnlyPDFName; otherwise the sheet is previewed and OnlyPDFName comes back
// empty. 780: the issuer, the date, the period and, on line i, the other-tax
// row i whose amount is not 0 (code, "027", "027", concept, amount). 781: the
// issuer and the voucher ccae. Any other number sets no variable. The choice
// is forgotten at the end.
void ImprimirAFIPForm(quint16 TipoAFIPForm, TDateTime Fecha, const QString& Periodo, const TAROtrosTributos& OT,
                      const TRComprobante& ccae, bool OnlyPDF, QString& OnlyPDFName, const TPreguntasImpresion& P);

} // namespace trv
