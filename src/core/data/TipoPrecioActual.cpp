/*
 * Remembers the price type chosen last and checks it against the active types on each read, so a
 * stored choice that is no longer active is not returned.
 */
#include "core/data/TipoPrecioActual.h"

#include "core/data/Consulta.h"

namespace trv {

namespace {
quint8 g_tipoPrecioActual = 0;
} // namespace

quint8 GetTipoPrecioActual()
{
    // The comparison sorts the chosen type first: with 1, 2 and 5 active, choosing 5 gives 5, and
    // choosing 3 gives 1.
    return quint8(Valor<int>(QStringLiteral("SELECT Tipo AS Result\nFROM TipoDePrecios\nWHERE (Activo)\n"
                                            "ORDER BY (Tipo = %1)DESC, Tipo\nLIMIT 1")
                                 .arg(g_tipoPrecioActual)));
}

void SetTipoPrecioActual(quint8 Tipo) { g_tipoPrecioActual = Tipo; }

} // namespace trv
