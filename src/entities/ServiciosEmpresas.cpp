/*
 * Holds the one service table, built on the first call.
 */
#include "entities/ServiciosEmpresas.h"

namespace trv {

TServiciosEmpresas& ServiciosEmpresas()
{
    static TServiciosEmpresas s;
    return s;
}

} // namespace trv
