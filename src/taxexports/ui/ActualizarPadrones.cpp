#include "taxexports/ui/ActualizarPadrones.h"

#include "core/messages/AppMessage.h"
#include "core/ui/Pantalla.h"
#include "taxexports/Padrones.h"

#include <QDate>

namespace trv {

namespace {

bool Actualizar(const TPadronProvincial& padron, qint32 IdEmp)
{
    bool escrito = false;
    RunGuarded([&] {
        TrabajoLargo trabajo(QStringLiteral("Consultando el padrón de %1 ...").arg(padron.Organismo));
        escrito = PadronGetPorcDeEmp(padron, IdEmp, QDate::currentDate(), trabajo.Preguntas());
    });
    return escrito;
}

} // namespace

bool ActualizarPadronArba(qint32 IdEmp) { return Actualizar(kPadronArba, IdEmp); }

bool ActualizarPadronAgip(qint32 IdEmp) { return Actualizar(kPadronAgip, IdEmp); }

} // namespace trv
