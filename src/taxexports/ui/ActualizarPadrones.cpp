/*
 * Runs a provincial registry query for one company and period under an error guard; the two entry
 * points differ just in the registry they pass.
 */
#include "taxexports/ui/ActualizarPadrones.h"

#include "core/messages/AppMessage.h"
#include "core/ui/Pantalla.h"
#include "taxexports/Padrones.h"


namespace trv {

namespace {

bool Actualizar(const TPadronProvincial& padron, qint32 IdEmp, const QDate& Periodo)
{
    // Stays false when the guarded call fails before assigning it.
    bool escrito = false;
    RunGuarded([&] {
        TrabajoLargo trabajo(QStringLiteral("Consultando el padrón de %1 ...").arg(padron.Organismo));
        escrito = PadronGetPorcDeEmp(padron, IdEmp, Periodo, trabajo.Preguntas());
    });
    return escrito;
}

} // namespace

bool ActualizarPadronArba(qint32 IdEmp, const QDate& Periodo) { return Actualizar(kPadronArba, IdEmp, Periodo); }

bool ActualizarPadronAgip(qint32 IdEmp, const QDate& Periodo) { return Actualizar(kPadronAgip, IdEmp, Periodo); }

} // namespace trv
