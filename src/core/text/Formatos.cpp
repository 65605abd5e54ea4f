/*
 * Reads dates and years typed by the user and writes amounts and dates as display text. A typed
 * date is brought to one separator, cut into day, month and year texts, checked for digits and
 * only then converted; what fails comes back as a message in the result. Amounts go to FormatFloat
 * with a pattern built for their decimals. The grouping and checking functions at the end work on
 * text that is already a number, and no function keeps anything between calls.
 */
#include "core/text/Formatos.h"

#include "core/text/Decimal.h"

#include <QRegularExpression>
#include <QStringList>

namespace trv {

// ---- Typed dates -------------------------------------------------------------

namespace {

int AnioDeDosCifras(int yy) { return yy < 50 ? 2000 + yy : 1900 + yy; }

// Takes ASCII digits only. Every caller asks for one to four of them, so an empty part fails here
// and toInt cannot overflow afterwards.
bool SoloCifras(const QString& s, int minimo, int maximo)
{
    if (s.size() < minimo || s.size() > maximo)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

TFechaEscrita LeerFechaEscrita(const QString& Texto)
{
    TFechaEscrita r;
    const QString escrito = Texto.trimmed();
    QString t = escrito;
    for (QChar sep : {QLatin1Char('-'), QLatin1Char('.'), QLatin1Char(',')})
        t.replace(sep, QLatin1Char('/'));
    QString dia, mes, anio;
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() == 3) {
        dia = partes[0];
        mes = partes[1];
        anio = partes[2];
    } else if (partes.size() == 1 && (t.size() == 6 || t.size() == 8)) {
        // Digits alone are cut by position: 050326 gives 05, 03 and 26. Any other shape leaves the
        // three parts empty, and they fail the digit check below.
        dia = t.left(2);
        mes = t.mid(2, 2);
        anio = t.mid(4);
    }
    if (SoloCifras(dia, 1, 2) && SoloCifras(mes, 1, 2) && (SoloCifras(anio, 2, 2) || SoloCifras(anio, 4, 4))) {
        const int a = anio.size() == 2 ? AnioDeDosCifras(anio.toInt()) : anio.toInt();
        const QDate f(a, mes.toInt(), dia.toInt());
        // A real calendar date outside the years gets its own message; 31/02 is not valid and
        // falls through to the general one.
        if (f.isValid() && (a < kAnioFechaPrimero || a > kAnioFechaUltimo)) {
            r.Error = QStringLiteral("La fecha \"%1\" está fuera del rango admitido (años %2 a %3).")
                          .arg(escrito)
                          .arg(kAnioFechaPrimero)
                          .arg(kAnioFechaUltimo);
            return r;
        }
        if (f.isValid()) {
            r.Fecha = f;
            return r;
        }
    }
    r.Error = QStringLiteral("\"%1\" no es una fecha válida.").arg(escrito);
    return r;
}

bool AnioEscritoValido(const QString& Texto, int& Anio)
{
    const QString t = Texto.trimmed();
    if (!SoloCifras(t, 4, 4))
        return false;
    // Written before the range is tested: 1850 leaves 1850 in Anio and returns false, while a text
    // that is not four digits leaves Anio untouched.
    Anio = t.toInt();
    return Anio >= kAnioFechaPrimero && Anio <= kAnioFechaUltimo;
}

QString PatronImporte(quint8 decimales)
{
    return decimales == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimales, QLatin1Char('0'));
}

QString TextoImporte(double valor, quint8 decimales) { return FormatFloat(PatronImporte(decimales), valor); }

QString TextoFecha(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString TextoFecha(TDateTime fecha) { return FechaVacia(fecha) ? QString() : TextoFecha(ToQDate(fecha)); }

QString ConSeparadoresDeMiles(const QString& plano, QChar decimal, QChar miles)
{
    const qsizetype coma = plano.indexOf(decimal);
    const qsizetype fin = coma < 0 ? plano.size() : coma;
    qsizetype inicio = 0;
    // A sign or a currency mark in front must not count as a digit position.
    while (inicio < fin && !plano.at(inicio).isDigit())
        ++inicio;
    QString entero = plano.mid(inicio, fin - inicio);
    // Going from the right keeps the positions still to visit unmoved: 1500000 takes a separator
    // at 4, then at 1. Stopping above 0 keeps 500 from starting with one.
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, miles);
    return plano.left(inicio) + entero + plano.mid(fin);
}

bool ImporteConSeparadores(const QString& texto)
{
    // Four or more whole digits in a row, then a decimal separator and two
    // decimals: "1500000,00", "-2500.50", "$ 12345,67".
    static const QRegularExpression sinSeparadores(QStringLiteral("(^|[^0-9.,])-?[0-9]{4,}[.,][0-9]{2}([^0-9]|$)"));
    return !sinSeparadores.match(texto).hasMatch();
}

} // namespace trv
