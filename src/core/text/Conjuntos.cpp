/*
 * Turns texts such as "1-5,8" into bit sets and bit sets into comma lists. Recorrer is the one
 * parser; it reports each number or range through callbacks, and the caller picks the saturated
 * value (StrToSet2048) or the one modulo 256 (StrToSet). Callbacks run as the text is read, before
 * a later error is known, so StrToSet gathers into a separate set while StrToSet2048 lets the
 * partial result stand.
 */
#include "core/text/Conjuntos.h"

#include "core/text/Textos.h"

#include <functional>
#include <limits>

namespace trv {
namespace {

// A number of the text form: its value saturated at 65535 and its value
// modulo 256.
struct Numero {
    // "300" gives valor 300 and byte 44; "70000" gives 65535 and 112.
    quint16 valor = 0;
    quint8 byte = 0;
};

// Walks the text form, calling `uno` for a single number and `rango` for a
// range; false at the first error.
bool Recorrer(const QString& texto, const std::function<void(const Numero&)>& uno,
              const std::function<void(const Numero&, const Numero&)>& rango)
{
    // Blanks go before any parsing, so "1 2" is read as the number 12.
    const QString t = SinEspacios(texto);
    qsizetype pos = 0;
    // Reads digits and the separator after them (0 at the end of the text).
    const auto leer = [&](Numero& n, QChar& sep) {
        quint32 valor = 0;
        quint32 byte = 0;
        const qsizetype inicio = pos;
        while (pos < t.size() && t[pos].unicode() >= '0' && t[pos].unicode() <= '9') {
            const quint32 d = t[pos].unicode() - '0';
            // Capping at every digit keeps the product within 32 bits however long the number is.
            valor = qMin<quint32>(valor * 10 + d, 65535);
            byte = (byte * 10 + d) % 256;
            ++pos;
        }
        // No digit where a number must start is an error; this rejects "-5", "1,,2" and the
        // missing end of "1-".
        if (pos == inicio)
            return false;
        n.valor = quint16(valor);
        n.byte = quint8(byte);
        sep = QChar();
        if (pos < t.size()) {
            sep = t[pos];
            if (sep != QLatin1Char(',') && sep != QLatin1Char('-'))
                return false;
            ++pos;
        }
        return true;
    };
    // An empty text never enters the loop and is valid: it stands for the empty set.
    while (pos < t.size()) {
        Numero a;
        QChar sep;
        if (!leer(a, sep))
            return false;
        if (sep == QLatin1Char('-')) {
            Numero b;
            if (!leer(b, sep))
                return false;
            rango(a, b);
        } else {
            uno(a);
        }
        // A separator that ends the text.
        if (!sep.isNull() && pos == t.size())
            return false;
    }
    return true;
}

} // namespace

void EmptySet2048(TipoSet2048& S)
{
    for (TSetOfByte& b : S)
        b.reset();
}

void AddToSet2048(quint16 N, TipoSet2048& S)
{
    // The quotient picks one of the eight sets and the remainder the member in it: 300 is member
    // 44 of set 1.
    if (N <= 2047)
        S[N / 256].set(N % 256);
}

void RangeToSet2048(quint16 N1, quint16 N2, TipoSet2048& S)
{
    const int desde = qMin(N1, N2);
    // Only the upper end is cut: 3000 and 2000 add 2000 to 2047. With both numbers above 2047 the
    // loop does not run.
    const int hasta = qMin<int>(qMax(N1, N2), 2047);
    for (int n = desde; n <= hasta; ++n)
        S[size_t(n / 256)].set(size_t(n % 256));
}

// The bound is tested first because a larger N would index past the eight sets.
bool InSet2048(quint16 N, const TipoSet2048& S) { return N <= 2047 && S[N / 256].test(N % 256); }

bool IsSet2048AInSet2048B(const TipoSet2048& SA, const TipoSet2048& SB)
{
    // SB & ~SA leaves the members of SB that SA lacks. An empty SB is therefore contained in any
    // SA.
    for (size_t i = 0; i < SA.size(); ++i)
        if ((SB[i] & ~SA[i]).any())
            return false;
    return true;
}

bool StrToSet2048(const QString& s, TipoSet2048& sob)
{
    EmptySet2048(sob);
    return Recorrer(
        s, [&](const Numero& n) { AddToSet2048(n.valor, sob); },
        [&](const Numero& a, const Numero& b) { RangeToSet2048(a.valor, b.valor, sob); });
}

QString DescomponerSet2048Str(const QString& TipoSet2048Str)
{
    TipoSet2048 set;
    StrToSet2048(TipoSet2048Str, set);
    QString out;
    for (int n = 0; n <= 2047; ++n) {
        if (InSet2048(quint16(n), set)) {
            if (!out.isEmpty())
                out += QLatin1Char(',');
            out += QString::number(n);
        }
    }
    return out;
}

bool StrToSet(const QString& s, TSetOfByte& sb)
{
    TSetOfByte nuevo;
    const bool ok = Recorrer(
        s, [&](const Numero& n) { nuevo.set(n.byte); },
        [&](const Numero& a, const Numero& b) {
            // The counter is an int because an 8-bit one could never pass 255 and the loop would
            // not end. Both ends are already wrapped: "250-260" runs from 250 to 4 and adds
            // nothing.
            for (int n = a.byte; n <= b.byte; ++n)
                nuevo.set(size_t(n));
        });
    if (ok)
        sb = nuevo;
    return ok;
}

QString SetToStrIN(const TSetOfByte& sob)
{
    QString out;
    int n = 0;
    while (n < 256) {
        if (!sob.test(size_t(n))) {
            ++n;
            continue;
        }
        int fin = n;
        // The bound comes first, since test() throws for 256. With 1, 2, 3 and 7, n = 1 stretches
        // fin to 3, "1-3" is written and the search resumes at 4.
        while (fin + 1 < 256 && sob.test(size_t(fin + 1)))
            ++fin;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(n);
        if (fin > n)
            out += QLatin1Char('-') + QString::number(fin);
        n = fin + 1;
    }
    return out;
}

QString SetOfToStrIN(const TSetOfByte& sob)
{
    QString out;
    for (int n = 1; n < 256; ++n) {
        if (sob.test(size_t(n))) {
            if (!out.isEmpty())
                out += QLatin1Char(',');
            out += QString::number(n);
        }
    }
    return out;
}

QString SetOfCharToStrIN(const TSetOfChar& soc)
{
    QString out;
    for (int n = 1; n < 256; ++n) {
        if (!soc.test(size_t(n)))
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        const QChar c(n);
        // An apostrophe is doubled; a backslash is doubled too, since the
        // server reads it as an escape inside a quoted text.
        QString lit(c);
        // lit already holds the character once, so an apostrophe comes out as four in a row: two
        // quotes around the doubled one.
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            lit += c;
        out += QLatin1Char('\'') + lit + QLatin1Char('\'');
    }
    return out;
}

QString ArrayOfIntToStr(const TArrayOfInt& AoI)
{
    QString out;
    for (int v : AoI) {
        // A zero is an unused slot, not the end of the list: 5, 0, 7 gives "5,7".
        if (v == 0)
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(v);
    }
    return out;
}

// Member 0 is taken out of the count: {0, 4} gives 2 - 1 and is true, {0} gives 0 and is false.
bool EsSetOfByteConUnSoloItem(const TSetOfByte& cb) { return cb.count() - (cb.test(0) ? 1 : 0) == 1; }

quint8 GetItemFromSetOfByte(const TSetOfByte& cb)
{
    for (int n = 1; n < 256; ++n)
        if (cb.test(size_t(n)))
            return quint8(n);
    return 0;
}

// Unlike the 0 of GetItemFromSetOfByte, the result 255 is ambiguous: it can be a real member or
// mean that there is none.
QChar GetItemFromSetOfChar(const TSetOfChar& soc)
{
    for (int n = 1; n < 256; ++n)
        if (soc.test(size_t(n)))
            return QChar(n);
    return QChar(255);
}

} // namespace trv
