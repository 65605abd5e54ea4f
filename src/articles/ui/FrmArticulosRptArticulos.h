#pragma once
// "Reprorte Articulos": the printed list of a given set of articles,
// previewed on the screen.
#include "core/reports/ReportePaginas.h"

#include <QString>
#include <functional>

class QWidget;

namespace trv {

// Lists the articles of the comma list of ids (nothing for an empty list)
// by description or by code, with the cost column only when allowed. When
// no article remains the empty-result notice shows instead.
void PrendeFrmArticulosRptArticulosXIds(bool OrdenadosXDescripcion, bool ConPrecioCosto, const QString& WhereIdsArtsIn);

// What shows the report: the preview; tests put a writer of PDF files in
// its place.
extern std::function<void(ReporteQr&, QWidget*)> PrevisualizarReporteArticulos;

} // namespace trv
