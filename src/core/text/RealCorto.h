#pragma once
// A short real scaled to a number of decimals without building its decimal
// text: the fast path of the conversions that read amounts by the hundred
// thousand (exact amounts, cents of the VAT book).
#include <optional>

namespace trv {

__extension__ typedef __int128 EnteroEscalado;

// The real in units of 10^-decimales (0 to 9), rounded half away from zero,
// when its shortest fixed text has 15 significant digits or fewer and its
// magnitude is below 10^15: that text is then its decimal value. Nothing
// otherwise; the caller goes the general way (DecimalNumber::FromDouble).
std::optional<EnteroEscalado> EscaladoDeRealCorto(double valor, int decimales);

} // namespace trv
