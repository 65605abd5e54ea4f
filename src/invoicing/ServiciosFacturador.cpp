#include "invoicing/ServiciosFacturador.h"

namespace trv {

TServiciosFacturador& ServiciosFacturadorNulos()
{
    static TServiciosFacturador nulos;
    return nulos;
}

} // namespace trv
