#pragma once
// The program's proponent of a payment's withholdings: the engine's
// proposal, run on the composition through its own engine step.
#include "treasury/ConformacionCobrosPagos.h"

namespace trv {

// The program's proponent: the engine's proposal of a payment's
// withholdings.
class TProponenteRetencionesPagos final : public TProponenteRetenciones {
public:
    bool Proponer(TConformacionCobrosPagos& conf) override;
};

// The one the program installs at start.
TProponenteRetenciones* ProponenteRetencionesPagos();

} // namespace trv
