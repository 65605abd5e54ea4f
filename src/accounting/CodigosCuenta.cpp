#include "accounting/CodigosCuenta.h"

#include "core/text/Textos.h"

#include <QLocale>
#include <QStringList>

namespace trv {

namespace {

QChar PrimerSeparador(const QString& formato, QChar siNo)
{
    bool citado = false;
    for (QChar c : formato) {
        if (c == QLatin1Char('\'')) {
            citado = !citado;
            continue;
        }
        if (!citado && !c.isLetter() && !c.isSpace())
            return c;
    }
    return siNo;
}

qint32 EnteroDeNivel(const QString& s)
{
    bool ok = !s.isEmpty();
    for (QChar c : s)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    qint64 v = 0;
    if (ok) {
        v = s.toLongLong(&ok);
        ok = ok && v <= std::numeric_limits<qint32>::max();
    }
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return qint32(v);
}

int Niveles(const TRContabDatos& D) { return qBound(0, int(D.PCCantidadNiveles), kMaxNivelesCuenta); }

} // namespace

QChar SeparadorFechaPuesto() { return PrimerSeparador(QLocale::system().dateFormat(QLocale::ShortFormat), u'/'); }

QChar SeparadorHoraPuesto() { return PrimerSeparador(QLocale::system().timeFormat(QLocale::ShortFormat), u':'); }

QString AplicarMascaraCuenta(const QString& Codigo, const QString& Mask, QChar SepFecha, QChar SepHora)
{
    QString s;
    int i = 0;
    for (QChar m : Mask) {
        if (m == QLatin1Char('#'))
            s += i < Codigo.size() ? Codigo.at(i++) : QLatin1Char('_');
        else if (m == QLatin1Char('/'))
            s += SepFecha;
        else if (m == QLatin1Char(':'))
            s += SepHora;
        else
            s += m;
    }
    return s + Codigo.mid(i);
}

int LargoCodigoMascara(const QString& Mask) { return int(Mask.count(QLatin1Char('#'))); }

TACuentasInt CodCuentaToACtsInt(const TRContabDatos& D, const QString& Codigo)
{
    TACuentasInt a{};
    const int n = Niveles(D);
    QString mascara;
    for (int k = 1; k <= n; ++k)
        mascara += QLatin1Char('.') + QString(D.LargoNivel(k), QLatin1Char('#'));
    mascara.chop(1);
    const QStringList piezas =
        AplicarMascaraCuenta(Codigo, mascara, QLatin1Char('/'), QLatin1Char(':')).split(QLatin1Char('.'));
    for (int k = 1; k <= n; ++k)
        a[k - 1] = EnteroDeNivel(k < piezas.size() ? piezas.at(k) : QString());
    return a;
}

QString ACtsIntToCodCuentaStr(const TRContabDatos& D, const TACuentasInt& A)
{
    QString s;
    for (int k = 1; k <= Niveles(D); ++k) {
        const int largo = D.LargoNivel(k);
        const QString v = QString::number(A[k - 1]);
        s += v.size() > largo ? v.left(largo) : v.rightJustified(largo, QLatin1Char('0'));
    }
    return s;
}

qint32 MaximoValorNivel(const TRContabDatos& D, int Nivel)
{
    qint32 v = 0;
    for (int k = 0; k < D.LargoNivel(Nivel) && k < 9; ++k)
        v = v * 10 + 9;
    return v;
}

bool IncCodigoCuenta(const TRContabDatos& D, QString& Codigo, int Nivel, const TPreguntasPantalla* Avisos)
{
    if (Codigo.isEmpty() && Nivel < 2) {
        const int largo = LargoCodigoMascara(D.MaskCuenta);
        Codigo = QLatin1Char('1') + QString(qMax(0, largo - 1), QLatin1Char('0'));
        return true;
    }
    if (Nivel > D.PCCantidadNiveles || Nivel > kMaxNivelesCuenta) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Information, MsjMaximoNiveles);
        Codigo.clear();
        return false;
    }
    Nivel = qMax(Nivel, 1);
    TACuentasInt a = CodCuentaToACtsInt(D, Codigo);
    if (a[Nivel - 1] >= MaximoValorNivel(D, Nivel)) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Information, MsjMaximoValorNivel + QString::number(Nivel));
        Codigo.clear();
        return false;
    }
    ++a[Nivel - 1];
    Codigo = ACtsIntToCodCuentaStr(D, a);
    return true;
}

} // namespace trv
