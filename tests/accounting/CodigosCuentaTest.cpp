// The arithmetic of account codes on the default levels (1, 1, 1, 2, 3 and
// the mask #.#.#/##/###) and on settings of their own.
#include "accounting/CodigosCuenta.h"
#include "core/text/Textos.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

// Checks the pure functions that mask, split, join and step account codes. Every test passes its
// own TRContabDatos, so neither a database nor an open module is needed, and the level lengths and
// mask in that object decide each result. Avisos stands in for the screen: its Avisar callback
// collects the message texts, so a test can compare what the user would have been told.
struct Avisos {
    QStringList textos;
    TPreguntasPantalla p;
    Avisos()
    {
        p.Avisar = [this](const TMensajePantalla& m) { textos << m.Texto; };
    }
};

} // namespace

TEST(CodigosCuenta, TheMaskShowsTheCodeWithTheSeparatorsGiven)
{
    const TRContabDatos d;
    // In the mask, # takes one digit, / becomes the date separator and : the time separator, while
    // other signs stay as written. An unfilled # shows as an underscore, so 111 gives
    // 1.1.1/__/___.
    struct Caso {
        const char* codigo;
        QChar fecha, hora;
        const char* mascara;
        const char* visto;
    } casos[] = {
        {"11102001", u'/', u':', nullptr, "1.1.1/02/001"},
        {"11102001", u'-', u':', nullptr, "1.1.1-02-001"},
        {"111", u'/', u':', nullptr, "1.1.1/__/___"},
        {"", u'/', u':', nullptr, "_._._/__/___"},
        {"1110200199", u'/', u':', nullptr, "1.1.1/02/00199"}, // digits beyond the mask stay at the end
        {"1234", u'/', u'.', "##:##", "12.34"},
    };
    for (const Caso& c : casos) {
        const QString mascara = c.mascara ? QString::fromLatin1(c.mascara) : d.MaskCuenta;
        EXPECT_EQ(AplicarMascaraCuenta(QString::fromLatin1(c.codigo), mascara, c.fecha, c.hora),
                  QString::fromLatin1(c.visto))
            << c.codigo;
    }
    EXPECT_EQ(LargoCodigoMascara(d.MaskCuenta), 8);
    EXPECT_EQ(LargoCodigoMascara(QString()), 0);
}

TEST(CodigosCuenta, ACodeSplitsIntoItsLevelsAndJoinsBack)
{
    const TRContabDatos d;
    EXPECT_EQ(CodCuentaToACtsInt(d, QStringLiteral("11102001")), (TACuentasInt{1, 1, 1, 2, 1, 0, 0}));
    EXPECT_EQ(CodCuentaToACtsInt(d, QStringLiteral("90000000")), (TACuentasInt{9, 0, 0, 0, 0, 0, 0}));
    // The last level takes every digit that remains.
    EXPECT_EQ(CodCuentaToACtsInt(d, QStringLiteral("1110200123")), (TACuentasInt{1, 1, 1, 2, 123, 0, 0}));
    EXPECT_EQ(ACtsIntToCodCuentaStr(d, {1, 1, 1, 2, 1, 0, 0}), QStringLiteral("11102001"));
    // Longer than its level: the leftmost digits.
    EXPECT_EQ(ACtsIntToCodCuentaStr(d, {12, 0, 0, 0, 0, 0, 0}), QStringLiteral("10000000"));
    // 123 is cut to 12 in the two-digit level and 4567 to 456 in the three-digit one: 1, 1, 1, 12,
    // 456.
    EXPECT_EQ(ACtsIntToCodCuentaStr(d, {1, 1, 1, 123, 4567, 0, 0}), QStringLiteral("11112456"));

    TRContabDatos siete;
    siete.PCCantidadNiveles = 7;
    siete.MaskCuenta = QStringLiteral("#.#.#.##.###.###.###");
    EXPECT_EQ(CodCuentaToACtsInt(siete, QStringLiteral("12304005006007")), (TACuentasInt{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ACtsIntToCodCuentaStr(siete, {1, 2, 3, 4, 5, 6, 7}), QStringLiteral("12304005006007"));
}

TEST(CodigosCuenta, ALevelThatIsNotANumberRaisesTheConversionError)
{
    const TRContabDatos d;
    // 111 has no digits left for level 4, and the second level of the other codes reads as A,
    // nothing or a blank.
    for (const char* codigo : {"111", "1A102001", "", "1 102001"})
        EXPECT_THROW(CodCuentaToACtsInt(d, QString::fromLatin1(codigo)), ConvertError) << codigo;
    QString c = QStringLiteral("11");
    EXPECT_THROW(IncCodigoCuenta(d, c, 3, nullptr), ConvertError);
}

TEST(CodigosCuenta, SteppingALevel)
{
    const TRContabDatos d;
    // Only the chosen level goes up by one. At its maximum the step is refused, the code comes
    // back empty and one message is given. An empty code starts at 10000000 for level 0 or 1, but
    // a level beyond the fifth is refused even then.
    struct Caso {
        const char* desde;
        int nivel;
        const char* hasta; // empty: refused
        QString aviso;
    } casos[] = {
        {"", 1, "10000000", {}},
        {"", 0, "10000000", {}},
        {"10000000", 1, "20000000", {}},
        {"10000000", 2, "11000000", {}},
        {"11102001", 5, "11102002", {}},
        {"11102001", 4, "11103001", {}}, // the other levels keep their values
        {"19000000", 2, "", QStringLiteral("Se ha alcanzado el valor máximo del nivel 2")},
        {"11199000", 4, "", QStringLiteral("Se ha alcanzado el valor máximo del nivel 4")},
        {"90000000", 1, "", QStringLiteral("Se ha alcanzado el valor máximo del nivel 1")},
        {"11102001", 6, "", QStringLiteral("Se ha alcanzado cantidad máxima de niveles")},
        {"", 6, "", QStringLiteral("Se ha alcanzado cantidad máxima de niveles")},
    };
    for (const Caso& k : casos) {
        Avisos a;
        QString c = QString::fromLatin1(k.desde);
        const bool hecho = IncCodigoCuenta(d, c, k.nivel, &a.p);
        EXPECT_EQ(hecho, *k.hasta != 0) << k.desde << " " << k.nivel;
        EXPECT_EQ(c, QString::fromLatin1(k.hasta)) << k.desde << " " << k.nivel;
        EXPECT_EQ(a.textos, k.aviso.isEmpty() ? QStringList() : QStringList{k.aviso}) << k.desde;
    }
}

TEST(CodigosCuenta, TheLargestValueOfALevelHasItsDigitsInNines)
{
    TRContabDatos d;
    d.PCCantidadNiveles = 7;
    // The length of a level gives its maximum, so six digits allow 999999. A level beyond the
    // seventh has no length and yields 0.
    d.PCLargoNivel6 = 6;
    d.PCLargoNivel7 = 7;
    EXPECT_EQ(MaximoValorNivel(d, 1), 9);
    EXPECT_EQ(MaximoValorNivel(d, 4), 99);
    EXPECT_EQ(MaximoValorNivel(d, 5), 999);
    EXPECT_EQ(MaximoValorNivel(d, 6), 999999);
    EXPECT_EQ(MaximoValorNivel(d, 7), 9999999);
    EXPECT_EQ(MaximoValorNivel(d, 8), 0);
}
