/*
 * Lays out a company's card and hands it to a replaceable preview function; an id of 0, a card
 * that cannot be prepared or an empty function shows nothing.
 */
#include "entities/ui/FrmEmpresaRpt.h"

#include "core/messages/AppMessage.h"
#include "core/ui/ReporteVista.h"
#include "entities/FichaEmpresa.h"

namespace trv {

std::function<void(ReporteQr&, QWidget*)> PrevisualizarFichaEmpresa = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

void PrendeFrmEmpresaRpt(qint32 IdEmp, bool ImprimeFirmaYAclaracion)
{
    if (IdEmp == 0)
        return;
    RunGuarded([&] {
        TFichaEmpresa ficha;
        if (!ficha.Preparar(IdEmp, ImprimeFirmaYAclaracion))
            return;
        if (PrevisualizarFichaEmpresa)
            PrevisualizarFichaEmpresa(ficha.QR, nullptr);
    });
}

} // namespace trv
