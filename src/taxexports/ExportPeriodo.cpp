/*
 * Converts between dates and the month and year boxes: a reference date gives the starting values
 * of the boxes, and the values of the boxes give the range to export. Months count from 0 in the
 * boxes and from 1 in the dates, so CajasDeFecha subtracts one and PeriodoDeCajas adds it back.
 */
#include "taxexports/ExportPeriodo.h"

#include "core/data/DataModule.h"
#include "core/text/Textos.h"

namespace trv {

TDateTime FechaReferencia(ReferenciaPeriodo referencia)
{
    switch (referencia) {
    case ReferenciaPeriodo::Hoy: return Date();
    case ReferenciaPeriodo::MesAnterior: return RestaMes(Date());
    case ReferenciaPeriodo::MesAnteriorServidor: return RestaMes(DateOf(ToTDateTime(GetServerDateTime())));
    }
    // Reached only with a value outside the enumeration.
    return Date();
}

QStringList ItemsMeses()
{
    QStringList l;
    for (int m = 1; m <= 12; ++m)
        l << NombreDelMes[m];
    return l;
}

QStringList ItemsAnios(int desde, int hasta)
{
    QStringList l;
    // Both ends are included; a `desde` after `hasta` gives an empty list.
    for (int a = desde; a <= hasta; ++a)
        l << QString::number(a);
    return l;
}

CajasPeriodo CajasDeFecha(TDateTime fecha)
{
    CajasPeriodo c;
    c.indiceMes = GetMonthInt(fecha) - 1;
    c.textoAnio = QString::number(GetYearInt(fecha));
    return c;
}

int AnioDeTexto(const QString& textoAnio)
{
    bool ok = false;
    // toInt returns 0 on failure, so only `ok` tells a bad text from "0".
    const int anio = textoAnio.trimmed().toInt(&ok);
    if (!ok)
        throw ErrorValorCampo(
            QStringLiteral("El valor \"%1\" del campo Año no es un número entero válido.").arg(textoAnio));
    return anio;
}

TPeriodo PeriodoDeCajas(int indiceMes, const QString& textoAnio, bool primeraQuincena, bool segundaQuincena)
{
    return PeriodoDelMes(AnioDeTexto(textoAnio), indiceMes + 1, primeraQuincena, segundaQuincena);
}

} // namespace trv
