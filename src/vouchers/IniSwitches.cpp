#include "vouchers/IniSwitches.h"

namespace trv {

bool EsEmpresaDeServiciosPublicos() { return false; }
bool EsQXR() { return false; }

} // namespace trv
