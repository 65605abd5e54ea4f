#pragma once
// The registry updates as the company windows' "Actualizar" buttons run
// them: today's period, the user asked and told through message boxes, an
// error of the service or the database shown (and logged) rather than
// raised. True when the company's new rates were written.
#include <QtGlobal>

namespace trv {

bool ActualizarPadronArba(qint32 IdEmp);
bool ActualizarPadronAgip(qint32 IdEmp);

} // namespace trv
