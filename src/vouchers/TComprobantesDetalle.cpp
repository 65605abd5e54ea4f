/*
 * Resets voucher detail lines and tells whether one line, or any entry of a detail array, is
 * filled.
 */
#include "vouchers/TComprobantesDetalle.h"

#include <type_traits>

namespace trv {

static_assert(std::is_trivially_copyable_v<TRCompDetalle>);
static_assert(std::is_trivially_copyable_v<TACompDetalle>);

void VaciarRCompDet(TRCompDetalle& CD) { CD = TRCompDetalle{}; }

bool EsRCompDetAsignado(const TRCompDetalle& CD)
{
    // Only these four fields count: TipoComprobante 10 leaves "1" and is assigned, while a
    // description of zeros alone is not.
    QString s = QString::number(CD.IdComprobante) + QString::number(CD.TipoComprobante) +
                QString::number(CD.IdEmpresa) + CD.DescripcionArticulo.str();
    s.remove(QLatin1Char('0'));
    return !s.isEmpty();
}

bool EsACompDetAsignado(const TACompDetalle& A)
{
    for (const TRCompDetalle& d : A)
        if (EsRCompDetAsignado(d))
            return true;
    return false;
}

} // namespace trv
