/*
 * Turns dates, digit texts and amounts into text fields; FFloat truncates amounts before
 * DosDecimales formats them, since the latter would round.
 */
#include "taxexports/FormatosExport.h"

#include "core/trvNumero.h"
#include "core/trvString.h"

#include <QLocale>

#include <cmath>

namespace trv {

namespace {

// "0.00" with the workstation's decimal separator and no group separator.
QString DosDecimales(double valor)
{
    // QString::number writes "." whatever the locale, hence the replacement below.
    QString s = QString::number(valor, 'f', 2);
    const QString punto = QLocale().decimalPoint();
    if (punto != QStringLiteral("."))
        s.replace(QLatin1Char('.'), punto);
    return s;
}

} // namespace

QString FDate(TDateTime fecha)
{
    return ToQDate(fecha).toString(QStringLiteral("dd/MM/yyyy"));
}

QString FStrNum(const QString& s, quint8 ancho)
{
    return CompletarIzq(SoloNumerosEnteros(s), ancho, QLatin1Char('0'));
}

QString FCuit(const QString& s)
{
    return SoloNumerosEnteros(s);
}

QString FFloat(double valor, quint8 ancho)
{
    if (valor >= 0)
        return CompletarIzq(DosDecimales(TruncadoTest(valor, 2)), ancho, QLatin1Char(' '));
    // Without the zero check, width 0 would wrap to 255 in quint8.
    const quint8 resto = ancho > 0 ? quint8(ancho - 1) : 0;
    // For example, -12.349 at width 10 gives "-", four blanks and "12.34".
    return QLatin1Char('-') + CompletarIzq(DosDecimales(TruncadoTest(std::fabs(valor), 2)), resto, QLatin1Char(' '));
}

} // namespace trv
