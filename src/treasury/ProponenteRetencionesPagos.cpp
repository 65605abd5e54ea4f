/*
 * Runs the engine's withholding proposal inside the composition's ConMotor step, reporting success
 * with true, and shares one stateless instance.
 */
#include "treasury/ProponenteRetencionesPagos.h"

namespace trv {

bool TProponenteRetencionesPagos::Proponer(TConformacionCobrosPagos& conf)
{
    return conf.ConMotor([](TRetencionesConformacion& m) {
        m.Proponer();
        return true;
    });
}

TProponenteRetenciones* ProponenteRetencionesPagos()
{
    static TProponenteRetencionesPagos p;
    return &p;
}

} // namespace trv
