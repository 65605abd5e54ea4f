/*
 * Routes time reads through one replaceable function held in a function-local static, falling back
 * to GetServerDateTime while that function is empty.
 */
#include "treasury/RelojTesoreria.h"

#include "core/data/DataModule.h"

#include <utility>

namespace trv {

namespace {
std::function<QDateTime()>& Reloj()
{
    static std::function<QDateTime()> reloj;
    return reloj;
}
} // namespace

QDateTime HoraServidorTesoreria()
{
    const auto& reloj = Reloj();
    return reloj ? reloj() : GetServerDateTime();
}

void SetHoraServidorTesoreriaParaPruebas(std::function<QDateTime()> hora) { Reloj() = std::move(hora); }

} // namespace trv
