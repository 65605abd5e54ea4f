#include "invoicing/TiposFacturador.h"

namespace trv {

namespace {
// The table must hold every kind at the place of its number.
constexpr bool TablaEnOrden()
{
    for (int i = 0; i < CantTiposFacturador; ++i)
        if (kTiposFacturador[size_t(i)].Tipo != i)
            return false;
    return true;
}
static_assert(TablaEnOrden(), "kTiposFacturador fuera de orden");
} // namespace

QString NombreTipoFacturador(int tipo)
{
    return EsTipoFacturador(tipo) ? QString::fromLatin1(kTiposFacturador[size_t(tipo)].Nombre) : QString();
}

QString NombreModoEdicion(int modo)
{
    switch (modo) {
    case TMEFNormal: return QStringLiteral("TMEFNormal");
    case TMEFChkItems: return QStringLiteral("TMEFChkItems");
    case TMEFChkQuantity: return QStringLiteral("TMEFChkQuantity");
    default: return QString();
    }
}

} // namespace trv
