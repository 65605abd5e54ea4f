#pragma once
// The file card of a company on the report preview, from where the user
// prints it.
#include "core/reports/ReportePaginas.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace trv {

// Nothing for id 0 or a company that does not exist. Otherwise lays the
// card out (with the signature band once when asked) and shows it on the
// preview until the preview closes.
void PrendeFrmEmpresaRpt(qint32 IdEmp, bool ImprimeFirmaYAclaracion);

// What shows the card: the preview window; tests put a writer of PDF files
// in its place.
extern std::function<void(ReporteQr&, QWidget*)> PrevisualizarFichaEmpresa;

} // namespace trv
