/*
 * Builds a voucher listing and hands it to MostrarListado, which opens the preview unless there is
 * nothing to list. The preview goes through a replaceable function object whose default is
 * PrevisualizarQR. With a PDF name the detail listing skips that path and is written by
 * GenerarPdfComprobantesConDetalle.
 */
#include "vouchers/ui/ListadosComprobantesUi.h"

#include "core/messages/Mensajes.h"
#include "core/ui/Pantalla.h"
#include "core/ui/ReporteVista.h"
#include "vouchers/ListadosComprobantes.h"

namespace trv {

std::function<void(ReporteQr&, QWidget*)> PrevisualizarListadosComprobantes = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

namespace {
void MostrarListado(const std::unique_ptr<TListadoComprobantes>& l)
{
    // The null test must come first, as Filas is read from the listing.
    if (!l || MsgQuerySinResultado(l->Filas()))
        return;
    // An empty std::function throws when called.
    if (PrevisualizarListadosComprobantes)
        PrevisualizarListadosComprobantes(l->qr, nullptr);
}
} // namespace

void PrendeFrmComprobantesRptComprobantesXWhereIdsIN(const QString& WhereIdsIN)
{
    MostrarListado(ArmarListadoComprobantes(WhereIdsIN));
}

void PrendeFrmComprobantesRptImpagosXEmpresa(qint32 IdEmp, const SetOfTipoComprobante& STC)
{
    MostrarListado(ArmarListadoImpagos(IdEmp, STC));
}

void PrendeFrmComprobantesRptConDetalleXIdsComp(const QString& Titulo, const QString& WhereIdsCompsIN,
                                                const QString& OnlyPDFName)
{
    if (!OnlyPDFName.isEmpty()) {
        GenerarPdfComprobantesConDetalle(Titulo, WhereIdsCompsIN, OnlyPDFName, PreguntasAlUsuario());
        return;
    }
    MostrarListado(ArmarListadoConDetalle(Titulo, WhereIdsCompsIN));
}

} // namespace trv
