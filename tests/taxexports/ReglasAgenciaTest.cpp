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
             {"a type without an agency code", per.left(23) + per.mid(25), "69 characters instead of 71"},
             {"base cut", Con(per, 37, "1250000000.0"), "not a number"},
             {"annulled month's date", Con(per, 60, "02/11/2026"), "is not in 10/2026"}});
    Revisar([](const QByteArray& a) { return ReglasArbaRetenciones(a, 2026, 10); },
            {{"right", ret, ""}, {"number with letters", Con(ret, 27, "0000007A"), "not digits only"}});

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
