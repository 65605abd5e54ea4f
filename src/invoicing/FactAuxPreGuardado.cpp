#include "invoicing/FactAuxPreGuardado.h"

namespace trv {

bool PreparaCompTMP(TEditorFacturador&, const TPreguntasPreGuardado&)
{
    return true;
}

bool SetNotas(TEditorFacturador&, const TPreguntasPreGuardado&)
{
    return true;
}

} // namespace trv
