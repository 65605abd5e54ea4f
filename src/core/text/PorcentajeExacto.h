#pragma once
// A percentage of an exact amount, without going through a real.
#include "core/text/ImporteExacto.h"

#include <QString>

namespace trv {

// Pct percent of Base, exact to 10^-9: the digits beyond are cut toward zero
// with `truncar`, otherwise rounded half away from zero. Raises
// ImporteDesbordado when the product does not fit.
inline ImporteExacto PorcentajeDe(ImporteExacto Base, ImporteExacto Pct, bool truncar = false)
{
    using U = ImporteExacto::Unidades;
    static_assert(ImporteExacto::kDecimales == 9, "the divisor below assumes units of 10^-9");
    // Base and Pct in units of 10^-9: their product is in 10^-18; over 100
    // and back to 10^-9 is one division by 10^11.
    U producto = 0;
    if (__builtin_mul_overflow(Base.unidades(), Pct.unidades(), &producto))
        throw ImporteDesbordado(QStringLiteral("Porcentaje fuera de rango."));
    constexpr U divisor = U(100000000000LL);
    U cociente = producto / divisor;
    const U resto = producto % divisor;
    if (!truncar && resto != 0) {
        const U doble = (resto < 0 ? -resto : resto) * 2;
        if (doble >= divisor)
            cociente += producto < 0 ? -1 : 1;
    }
    return ImporteExacto::DesdeUnidades(cociente);
}

} // namespace trv
