#include "entities/TEmpresas.h"

#include <type_traits>

namespace trv {

static_assert(std::is_trivially_copyable_v<TREmpresa>);
static_assert(std::is_trivially_copyable_v<TRLugarEntrega>);
static_assert(std::is_trivially_copyable_v<TREmpPercRet>);
static_assert(std::is_trivially_copyable_v<TREmpGeoRef>);
static_assert(std::is_trivially_copyable_v<SetOfClasesEmpresas>);

SetOfClasesEmpresas SoClasesTodas{'*', RangoClases{'A', 'D'}, RangoClases{'F', 'H'}, 'J',
                                  RangoClases{'M', 'P'}, RangoClases{'R', 'T'}, 'V'};

QString SetOfClasesEmpresas::members() const
{
    QString out;
    for (int n = 1; n <= 255; ++n)
        if (contains(char(n)))
            out += QChar::fromLatin1(char(n));
    return out;
}

void VaciarREmpresa(TREmpresa& E) { E = TREmpresa{}; }
void VaciarRLugarEntrega(TRLugarEntrega& L) { L = TRLugarEntrega{}; }

} // namespace trv
