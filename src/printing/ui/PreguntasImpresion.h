#pragma once
// The questions of a print answered by the user: messages through the
// seam, the number of copies with the integer dialog.
#include "printing/ComprobantesImpGral.h"

namespace trv {

TPreguntasImpresion PreguntasImpresionAlUsuario();

} // namespace trv
