#pragma once
// The voucher listings on the screen: each entry builds its listing
// (vouchers/ListadosComprobantes.h), tells "Consulta sin Resultado." when it
// lists nothing, and otherwise opens the preview. The detail listing may
// instead be written straight to a PDF file.
#include "core/reports/ReportePaginas.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QString>

#include <functional>

class QWidget;

namespace trv {

// The general listing of "12,15,20" (landscape).
void PrendeFrmComprobantesRptComprobantesXWhereIdsIN(const QString& WhereIdsIN);
// The unpaid vouchers of the types of one entity.
void PrendeFrmComprobantesRptImpagosXEmpresa(qint32 IdEmp, const SetOfTipoComprobante& STC);
// The vouchers of "(12,15,20)" with their lines under the title; with a PDF
// name, written to that file and nothing shown.
void PrendeFrmComprobantesRptConDetalleXIdsComp(const QString& Titulo, const QString& WhereIdsCompsIN,
                                                const QString& OnlyPDFName);

// The preview the three listings open (tests put their own).
extern std::function<void(ReporteQr&, QWidget*)> PrevisualizarListadosComprobantes;

} // namespace trv
