#pragma once
// The registry updates as the company windows' "Actualizar" buttons run
// them: the period given (today's by default), the user asked and told through message boxes, an
// error of the service or the database shown (and logged) rather than
// raised. True when the company's new rates were written.
#include <QDate>

namespace trv {

bool ActualizarPadronArba(qint32 IdEmp, const QDate& Periodo = QDate::currentDate());
bool ActualizarPadronAgip(qint32 IdEmp, const QDate& Periodo = QDate::currentDate());

} // namespace trv
