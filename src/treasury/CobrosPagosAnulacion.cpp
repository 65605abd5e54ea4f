#include "treasury/CobrosPagosAnulacion.h"

namespace trv {

// Placeholders until the annulment is built: nothing is undone.
bool AnularEliminarCobroPago(qint32, quint8)
{
    return false;
}

void DeleteComprobantesDentroDeCompDetallePago(qint32, quint8) {}

bool DeleteRegsComprobantesComisiones(qint32, quint8)
{
    return false;
}

} // namespace trv
