/*
 * Checks at compile time that four records can be copied byte by byte, supplies the default class
 * set and empties records.
 */
#include "entities/TEmpresas.h"

#include <type_traits>

namespace trv {

static_assert(std::is_trivially_copyable_v<TREmpresa>);
static_assert(std::is_trivially_copyable_v<TRLugarEntrega>);
static_assert(std::is_trivially_copyable_v<TREmpPercRet>);
static_assert(std::is_trivially_copyable_v<TREmpGeoRef>);

SetOfClasesEmpresas SoClasesTodas = ClasesEmpresasXDefecto();

SetOfClasesEmpresas ClasesEmpresasXDefecto()
{
    // Besides E, K and U, the ranges skip I, L and Q, which no class constant uses.
    SetOfClasesEmpresas s = SetOfByte({'*', 'J', 'V'});
    s |= SetOfByteRange('A', 'D');
    s |= SetOfByteRange('F', 'H');
    s |= SetOfByteRange('M', 'P');
    s |= SetOfByteRange('R', 'T');
    return s;
}

void VaciarREmpresa(TREmpresa& E) { E = TREmpresa{}; }
void VaciarRLugarEntrega(TRLugarEntrega& L) { L = TRLugarEntrega{}; }

} // namespace trv
