/*
 * Keeps the one factory installed for the whole process and makes drivers from it, falling back to
 * the "not available" driver when it gives none.
 */
#include "invoicing/DriverFiscal.h"

namespace trv {

namespace {
FabricaDriverFiscal& Fabrica()
{
    static FabricaDriverFiscal f;
    return f;
}
} // namespace

void SetFabricaDriverFiscal(FabricaDriverFiscal fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<TDriverFiscal> CrearDriverFiscal()
{
    if (Fabrica()) {
        std::unique_ptr<TDriverFiscal> d = Fabrica()();
        if (d)
            return d;
    }
    return std::make_unique<TDriverFiscalNoDisponible>();
}

} // namespace trv
