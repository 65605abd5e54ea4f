// The agency's rules the export tests apply (support/ReglasAgencia.h) catch
// what they are there to catch: a right line passes, and a line that breaks
// one rule fails with the reason of that rule.
#include "support/ReglasAgencia.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trv::test;

namespace {

struct Caso {
    const char* nombre;
    QByteArray linea;  // without its CR LF
    const char* falla; // a text the reason holds; empty: it passes
};

using Regla = std::function<QStringList(const QByteArray&)>;

void Revisar(const Regla& regla, const QList<Caso>& casos)
{
    for (const Caso& c : casos) {
        const QStringList e = regla(c.linea + "\r\n");
        if (*c.falla == '\0') {
            EXPECT_EQ(e, QStringList()) << c.nombre;
        } else {
            ASSERT_FALSE(e.isEmpty()) << c.nombre;
            EXPECT_TRUE(e.join(QLatin1Char('|')).contains(QLatin1String(c.falla)))
                << c.nombre << ": " << e.join(QLatin1Char('|')).toStdString();
        }
    }
}

QByteArray Con(QByteArray l, int desde, const QByteArray& parte) { return l.replace(desde, parte.size(), parte); }

} // namespace

TEST(ReglasAgenciaTest, SiapLines)
{
    const QByteArray iva = "21430-71345678-728/10/202600000000000000440000000001680.00";
    const QByteArray suss = "307145678922026/10/100000000590000000005520.00";
    const QByteArray gan = "30-71456789-20000061676101026000000017000.00";
    Revisar([](const QByteArray& a) { return ReglasSiap(ArchivoSiap::IVARetEnCobros, a, 2026, 10); },
            {{"right", iva, ""},
             {"tax id with blanks", Con(iva, 3, "30 71345678 7"), "not NN-NNNNNNNN-N"},
             {"wrong check digit", Con(iva, 3, "30-71345678-8"), "check digit"},
             {"number cut to its first characters", Con(iva, 26, "0001-00061676000"), "not digits only"},
             {"date of another month", Con(iva, 16, "28/09/2026"), "is not in 10/2026"},
             {"amount cut", Con(iva, 42, "1000000000000000"), "not a number"},
             {"a line too short", iva.left(57), "57 characters instead of 58"}});
    Revisar([](const QByteArray& a) { return ReglasSiap(ArchivoSiap::SUSSRetEnCobros, a, 2026, 10); },
            {{"right", suss, ""}, {"tax id with hyphens", Con(suss, 0, "30-71456789"), "eleven digits"}});
    Revisar([](const QByteArray& a) { return ReglasSiap(ArchivoSiap::GananciasRetEnCobros, a, 2026, 10); },
            {{"right", gan, ""}, {"year of another month", Con(gan, 23, "101025"), "is not in 10/2026"}});
    qint64 total = 0;
    ReglasSiap(ArchivoSiap::IVARetEnCobros, iva + "\r\n" + Con(iva, 42, "-000000000030.50") + "\r\n", 2026, 10, &total);
    EXPECT_EQ(total, 168000 - 3050);
}

TEST(ReglasAgenciaTest, SifereLines)
{
    const QByteArray ret = "90230-71456789-210/10/202600030000000000004521FA00000000001200000102"
                           "00005394,00";
    const QByteArray per = "90430-58112233-718/10/2026001500000456CA-0002000,00";
    Revisar([](const QByteArray& a) { return ReglasSifere(true, a, 2026, 10); },
            {{"right", ret, ""},
             {"jurisdiction", Con(ret, 0, "899"), "jurisdiction"},
             {"point of sale cut to its first digits with a hyphen", Con(ret, 26, "000-"), "not digits only"},
             {"kind", Con(ret, 46, "X"), "voucher kind"},
             {"amount", Con(ret, 68, "1000000000."), "not a number"}});
    Revisar([](const QByteArray& a) { return ReglasSifere(false, a, 2026, 10); },
            {{"right", per, ""},
             {"a credit note written positive", Con(per, 40, "00002000,00"), "only a credit note"},
             {"an invoice written negative", Con(per, 38, "FA"), "only a credit note"}});
}

TEST(ReglasAgenciaTest, ArbaAndPublicUtilityLines)
{
    const QByteArray per = "30-71987654-002/10/2026FA001200000101000200000.0000006000.0002/10/2026A";
    const QByteArray ret = "30-71987654-006/10/202600120000007100004500.00A";
    Revisar([](const QByteArray& a) { return ReglasArbaPercepciones(true, a, 2026, 10); },
            {{"right", per, ""},
             {"an invoice C", Con(per, 23, "FC"), ""},
             {"a voucher without letter", Con(per, 23, "F "), ""},
             {"a type without an agency code", per.left(23) + per.mid(25), "69 characters instead of 71"},
             {"a letter the design does not hold", Con(per, 23, "FM"), "not one of the agency's"},
             {"a kind the design does not hold", Con(per, 23, "NA"), "not one of the agency's"},
             {"base cut", Con(per, 37, "1250000000.0"), "not a number"},
             {"annulled month's date", Con(per, 60, "02/11/2026"), "is not in 10/2026"}});
    // Accrued: the same line without the emission date, 61 characters.
    const QByteArray devengado = per.left(60) + "A";
    Revisar([](const QByteArray& a) { return ReglasArbaPercepciones(false, a, 2026, 10); },
            {{"right", devengado, ""},
             {"a type without an agency code", devengado.left(23) + devengado.mid(25), "59 characters instead of 61"},
             {"a perceived line in the accrued file", per, "71 characters instead of 61"}});
    Revisar([](const QByteArray& a) { return ReglasArbaRetenciones(a, 2026, 10); },
            {{"right", ret, ""},
             {"number with letters", Con(ret, 27, "0000007A"), "not digits only"},
             {"a tax id of a DNI", "31-456987-" + ret.mid(13), "44 characters instead of 47"}});

    QByteArray sp(1455, ' ');
    sp = Con(sp, 0, QByteArray("201") + "00012" + "00000007" + QByteArray(42, '0') + "00000007");
    sp = Con(sp, 66, "20261027");
    sp = Con(sp, 76, "8000000000030701234568");
    for (int desde : {1070, 1086, 1103})
        sp = Con(sp, desde, "000000000100000");
    Revisar([](const QByteArray& a) { return ReglasServiciosPublicos(a, 2026, 10); },
            {{"right", sp, ""},
             {"code cut to two digits", Con(sp, 0, "20 "), "not digits only"},
             {"not authorised", Con(sp, 8, "00000000"), "without its number"},
             {"tax id", Con(sp, 96, "9"), "wrong id"}});
}

// The digital VAT book's rates: every rate code one of the agency's table
// (0003 0 %, 0004 10.5 %, 0005 21 %, 0006 27 %, 0008 5 %, 0009 2.5 %); there
// is no 0007.
TEST(ReglasAgenciaTest, VatBookRateCodes)
{
    const QByteArray venta =
        "202608200020000300000000000000000120000000000000000001208000000000030612345674METALURGICA BONAERENSE"
        " S.A.   00000000002725000000000000500000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000001250PES00010000001000000000000000020260820";
    const QByteArray tasaVenta = "00200003000000000000000001200000000000200000008000000000001000";
    Revisar([&venta](const QByteArray& t) { return ReglasLibroIVAVentas(venta + "\r\n", t, 2026, 8); },
            {{"right", tasaVenta, ""},
             {"5 % written 0007", Con(tasaVenta, 43, "0007"), "rate code 0007 is not in the agency's table"},
             {"a code with a letter", Con(tasaVenta, 43, "00A8"), "is not in the agency's table"},
             {"5 % written 0005", Con(tasaVenta, 43, "0005"), "is not net"}});

    const QByteArray compra =
        "202608210010000700000000000000004600                8000000000030689012341BULONERA CORDOBESA S.R.L. "
        "    000000000052000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000PES00010000002 00000000000200000000000000000000000000000                    "
        "          000000000000000";
    const QByteArray cincoPorCiento =
        "001000070000000000000000460080000000000306890123410000000000400000008000000000002000";
    const QByteArray ceroPorCiento =
        "001000070000000000000000460080000000000306890123410000000000100000003000000000000000";
    Revisar(
        [&compra, &ceroPorCiento](const QByteArray& t) {
            return ReglasLibroIVACompras(compra + "\r\n", t + ceroPorCiento + "\r\n", QByteArray(), 2026, 8);
        },
        {{"right", cincoPorCiento, ""},
         {"5 % written 0007", Con(cincoPorCiento, 65, "0007"), "rate code 0007 is not in the agency's table"}});
}

// SICORE: a regime is one (000 is none), and a perception's condition is
// one the agency's table allows for its tax and regime.
TEST(ReglasAgenciaTest, SicoreRegimesAndConditions)
{
    const QByteArray per =
        "0103/03/20250000700004581           50000,5007674932      41322,3103/03/2025000       1239,66  0,00 "
        "         8030712345671         0000000000000000000000000000";
    const QByteArray ret =
        "0627/03/2025000000000145           175450,0007678311      30450,0027/03/2025010      15225,00  0,00 "
        "         8620253467895         0000000000000000000002000314";
    Revisar([](const QByteArray& a) { return ReglasSicore(a, 2025, 3); },
            {{"a perception of the general regime without condition", per, ""},
             {"the general regime with condition 13", Con(per, 76, "13"),
              "condition 13 is not one the agency allows for regime 493 of tax 0767"},
             {"imports without condition", Con(per, 48, "431"), ""},
             {"imports with condition 13", Con(Con(per, 48, "431"), 76, "13"), "not one the agency allows"},
             {"the module's regime with 13", Con(Con(per, 48, "602"), 76, "13"), ""},
             {"the module's regime without condition", Con(per, 48, "602"), "not one the agency allows"},
             {"a regime the table does not hold", Con(per, 48, "999"), "not one the agency allows"},
             {"no regime", Con(per, 48, "000"), "000 is no regime"},
             {"a withholding", ret, ""},
             {"a withholding without regime", Con(ret, 48, "000"), "000 is no regime"}});
}
