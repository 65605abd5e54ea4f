#pragma once
// The withholding engine working on a composition: the engine's input is
// filled from what the composition knows (the operation, the entity, the
// amount, the VAT and other taxes of the settled vouchers in proportion,
// the credit notes, the currency and its rate, the point of sale, the
// imputation date and the letter-M box), the composition's tax figures go
// in and come back out, and the rows land in the composition's withholding
// tables.
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/RetencionesConformacion.h"

#include <functional>

namespace trv {

// The engine's input from the composition.
TOperacionRetenciones OperacionRetenciones(const TConformacionCobrosPagos& conf);

// Runs `paso` on an engine over the composition's tables, answered by the
// database; the composition's tax figures go in and come back changed.
bool ConMotorRetenciones(TConformacionCobrosPagos& conf,
                         const std::function<bool(TRetencionesConformacion&)>& paso);

// The program's proponent: the engine's proposal of a payment's
// withholdings.
class TProponenteRetencionesPagos final : public TProponenteRetenciones {
public:
    bool Proponer(TConformacionCobrosPagos& conf) override;
};

// The one the program installs at start.
TProponenteRetenciones* ProponenteRetencionesPagos();

} // namespace trv
