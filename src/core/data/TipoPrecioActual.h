#pragma once
// The current price type of the central data module: the price type the
// screens bill and look prices up with, moved by the price-type picker.
#include <QtGlobal>

namespace trv {

// The type chosen last (SetTipoPrecioActual) while it stays active,
// otherwise the first active type of TipoDePrecios; 0 when none is active.
quint8 GetTipoPrecioActual();
void SetTipoPrecioActual(quint8 Tipo);

} // namespace trv
