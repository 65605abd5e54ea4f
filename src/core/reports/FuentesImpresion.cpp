#include "core/reports/FuentesImpresion.h"

#include <QStringList>

namespace trv {

QFont FuenteImpresion(double puntos, bool negrita)
{
    QFont f(kFamiliaImpresion);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QFont FuenteImpresionPixeles(int pixeles, bool negrita)
{
    QFont f(kFamiliaImpresion);
    f.setPixelSize(qMax(1, pixeles));
    f.setBold(negrita);
    return f;
}

namespace {

// Names of no face at all: the system's sans, whatever it is.
bool SinCara(const QString& n)
{
    static const QStringList kNombres = {QStringLiteral("Sans"), QStringLiteral("Sans Serif"),
                                         QStringLiteral("SansSerif"), QStringLiteral("sans-serif")};
    return n.isEmpty() || kNombres.contains(n, Qt::CaseInsensitive);
}

// Faces the printed family stands in for with the same widths.
bool CaraEquivalente(const QString& n)
{
    static const QStringList kNombres = {QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                                         QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")};
    return kNombres.contains(n, Qt::CaseInsensitive);
}

} // namespace

bool EsSansGenerica(const QString& nombre)
{
    const QString n = nombre.simplified();
    return SinCara(n) || CaraEquivalente(n) || n.compare(kFamiliaImpresion, Qt::CaseInsensitive) == 0;
}

QFont FuenteNombrada(const QString& nombre)
{
    const QString n = nombre.simplified();
    QFont f;
    if (SinCara(n) || n.compare(kFamiliaImpresion, Qt::CaseInsensitive) == 0)
        f.setFamily(kFamiliaImpresion);
    else if (CaraEquivalente(n))
        // The named face when the machine has it, else the printed family
        // before anything the system would put in its place.
        f.setFamilies({n, kFamiliaImpresion});
    else
        f.setFamily(n);
    return f;
}

} // namespace trv
