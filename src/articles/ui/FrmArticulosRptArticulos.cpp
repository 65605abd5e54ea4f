/*
 * Builds the printed list for a set of article ids and passes it to a replaceable preview
 * function, showing any price notice first and stopping early when the query finds nothing.
 */
#include "articles/ui/FrmArticulosRptArticulos.h"

#include "articles/ArticulosRpt.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/ReporteVista.h"

#include <QApplication>

namespace trv {

std::function<void(ReporteQr&, QWidget*)> PrevisualizarReporteArticulos = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

void PrendeFrmArticulosRptArticulosXIds(bool OrdenadosXDescripcion, bool ConPrecioCosto, const QString& WhereIdsArtsIn)
{
    if (WhereIdsArtsIn.trimmed().isEmpty())
        return;
    RunGuarded([&] {
        TRptArticulos rpt({OrdenadosXDescripcion, ConPrecioCosto, WhereIdsArtsIn});
        if (!rpt.AvisoPrecio().isEmpty())
            MsjInfo(rpt.AvisoPrecio());
        if (MsgQuerySinResultado(rpt.Abrir()))
            return;
        ReporteQr qr;
        rpt.Armar(qr);
        // Calling an empty std::function would throw, so with the hook cleared the preview is
        // skipped.
        if (PrevisualizarReporteArticulos)
            PrevisualizarReporteArticulos(qr, QApplication::activeWindow());
    });
}

} // namespace trv
