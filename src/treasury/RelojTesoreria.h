#pragma once
// The server's clock as the treasury reads it for ages of cheques and
// vouchers: GetServerDateTime unless a test fixed it.
#include <QDateTime>

#include <functional>

namespace trv {

QDateTime HoraServidorTesoreria();
// nullptr gives the server's clock back.
void SetHoraServidorTesoreriaParaPruebas(std::function<QDateTime()> hora);

} // namespace trv
