/*
 * Checks the amount type that holds a whole number of billionths in 128 bits, so that sums of
 * decimals carry no binary error. Amounts are made from a real, a text, the server's bytes or a
 * count of units, and the tests compare these roads with one another so that the short ones cannot
 * drift from the plain decimal reading. SumaExacta adds up reals through this type, and
 * RepartirEnCentavos shares out a total in whole cents. Bad text and amounts out of range raise
 * errors; they are never cut or wrapped round.
 */
#include "support/QStringPrint.h"
#include "core/text/ImporteExacto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace trv;

namespace {

// So 12.345 is 12 * kMil + 345000000 units.
constexpr ImporteExacto::Unidades kMil = 1000000000; // units of one whole

} // namespace

TEST(ImporteExacto, FromARealItsDecimalValueRoundedToNineDecimals)
{
    struct Caso {
        double real;
        const char* texto;
    };
    // The real counts by its decimal reading, not by its exact binary value, and is then rounded
    // to nine decimals. 2.675 is held a little below that number and still gives 2.675. Minus zero
    // loses its sign, and so does a value too small to reach one unit.
    const Caso casos[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2.675, "2.675"},       // binary 2.67499999...
        {0.1 + 0.2, "0.3"},     // binary 0.30000000000000004
        {38230.13, "38230.13"}, // binary 38230.1299999...
        {-0.125, "-0.125"},
        {1.23456789012345, "1.23456789"}, // the tenth decimal drops
        {0.0000000015, "0.000000002"},    // half away from zero
        {-0.0000000015, "-0.000000002"},
        {0.0000000004, "0"},
        {1e-10, "0"},
        {123456789012345.0, "123456789012345"},
        {1e20, "100000000000000000000"},
    };
    for (const Caso& c : casos) {
        const ImporteExacto i = ImporteExacto::DesdeReal(c.real);
        EXPECT_EQ(i.texto(), QLatin1String(c.texto)) << c.real;
        // Back to a real, the decimal value reads the same.
        EXPECT_EQ(DecimalNumber::FromDouble(i.real()).plain(), QLatin1String(c.texto)) << c.real;
        EXPECT_EQ(i, ImporteExacto::DesdeTexto(QLatin1String(c.texto))) << c.texto;
    }
    EXPECT_EQ(ImporteExacto::DesdeReal(2.675).real(), 2.675);
    EXPECT_EQ(ImporteExacto::DesdeReal(-0.125).unidades(), -125000000);
}

TEST(ImporteExacto, FromARealAsFromItsDecimalValue)
{
    // DesdeReal scales short texts itself: it must give what the decimal
    // value of the real, rounded to nine decimals, gives.
    std::vector<double> reales = {
        0.0, -0.0, 2.675, 0.1 + 0.2, 1000 / 1.21, 38230.13, -0.125, 0.0000000015, -0.0000000005, 4.9999999995,
        999999999999999.9, 1e15 - 1, 123456789.123456789, 1e-10, 5e-10, -5e-10, 1210.0 * 1.105, 0.00012,
        // whole cents, the short road's own, up to its edge
        -0.01, 0.005, 1.015, 9999999999999.99, -9999999999999.99, 999999999999.995, 1234567890123.45};
    // The values come from a fixed start and not from a random source, so a failure can be
    // repeated.
    double x = 0.5;
    for (int i = 0; i < 2000; ++i) { // products and quotients as the exports make them
        x = std::fmod(x * 3.7 + 0.123456789, 1000.0);
        // The exponent runs from -4 to 8, which takes the values from tiny fractions up to nearly
        // 1e11; one in three is negative.
        reales.push_back(x * std::pow(10.0, i % 13 - 4) * (i % 3 ? 1 : -1));
        // The same value rounded to whole cents, to exercise the short road as well.
        reales.push_back(std::round(x * 100) / 100);
    }
    for (const double r : reales)
        EXPECT_EQ(ImporteExacto::DesdeReal(r), ImporteExacto::DesdeDecimal(DecimalNumber::FromDouble(r))) << r;
}

TEST(ImporteExacto, ItsRealIsTheNearestRealOfItsText)
{
    // real() divides when the units are exact as a real and reads the text
    // past that: both must give what reading the decimal text gives.
    using U = ImporteExacto::Unidades;
    // Up to 2^53 every whole number is exact as a double; limite + 1 is the first that is not. The
    // values below lie on both sides of that edge, where real() changes its way of working.
    const U limite = U(1) << 53;
    std::vector<U> unidades = {1,
                               -1,
                               5,
                               104999999,
                               10499999999,
                               2675000000,
                               38230130000000,
                               -125000000,
                               limite - 1,
                               -(limite - 1),
                               limite,
                               limite + 1,
                               -(limite + 3),
                               limite * 1000 + 7};
    U u = 1;
    for (int i = 0; i < 400; ++i) { // a spread of magnitudes and digits
        // The product stays in range: u is below 2^55 and the factor below 2^63, so the result is
        // under 2^118 and fits in the 128 bits of Unidades.
        u = (u * 6364136223846793005LL + 1442695040888963407LL) % (limite * 4);
        // The modulus goes from 2 to 2^56, which gives numbers of very different lengths, and the
        // odd turns are negative.
        unidades.push_back(u % (U(1) << (i % 56 + 1)) * (i % 2 ? -1 : 1));
    }
    for (const U v : unidades) {
        const ImporteExacto i = ImporteExacto::DesdeUnidades(v);
        // strtod is the yardstick: it reads the decimal text as the nearest double. The comparison
        // is exact, with no tolerance, because one bit of difference would already be a wrong
        // rounding.
        const double leido = std::strtod(i.texto().toLatin1().constData(), nullptr);
        EXPECT_EQ(i.real(), leido) << i.texto().toStdString();
    }
}

TEST(ImporteExacto, TextBothWays)
{
    struct Caso {
        const char* entra;
        const char* sale;
        ImporteExacto::Unidades unidades;
    };
    // Signs, zeros at either end and a missing whole part are accepted, but the text that comes
    // out has a single form: "00042.10" gives 42.1 and "-0.000" gives 0.
    const Caso casos[] = {
        {"0", "0", 0},
        {"-0.000", "0", 0},
        {"12.345", "12.345", 12 * kMil + 345000000},
        {"+7", "7", 7 * kMil},
        {"-12.345000000", "-12.345", -(12 * kMil + 345000000)},
        {".5", "0.5", 500000000},
        {"0.000000001", "0.000000001", 1},
        {"-1.000000001", "-1.000000001", -(kMil + 1)},
        {"00042.10", "42.1", 42 * kMil + 100000000},
    };
    for (const Caso& c : casos) {
        const ImporteExacto i = ImporteExacto::DesdeTexto(QLatin1String(c.entra));
        EXPECT_EQ(i.unidades(), c.unidades) << c.entra;
        EXPECT_EQ(i.texto(), QLatin1String(c.sale)) << c.entra;
        EXPECT_EQ(i.decimal().plain(), QLatin1String(c.sale)) << c.entra;
        // The server's bytes read as the text.
        EXPECT_EQ(ImporteExacto::DesdeBytes(QByteArrayView(c.entra)), i) << c.entra;
    }
    // The other decimal sign is for writing only; "1,5" is among the texts refused when reading.
    EXPECT_EQ(ImporteExacto::DesdeTexto(QStringLiteral("-1234.5")).texto(QLatin1Char(',')), QStringLiteral("-1234,5"));
    // Text it cannot hold whole, or that is no number, is refused.
    for (const char* malo : {"", "-", "1.2.3", "12a", "1e5", "1,5", "0.0000000001", " 1", "1\xC2\xBA"}) {
        // "0.0000000001" has ten decimals and is refused, because a text must be held whole.
        // DesdeReal is laxer and rounds the same number to 0. Exponents and blanks are refused as
        // well.
        EXPECT_THROW(ImporteExacto::DesdeTexto(QLatin1String(malo)), AppError) << malo;
        EXPECT_THROW(ImporteExacto::DesdeBytes(QByteArrayView(malo)), AppError) << malo;
    }
    // Forty-one digits are a well-formed number but do not fit, so the error is the one for
    // overflow.
    EXPECT_THROW(ImporteExacto::DesdeBytes(QByteArrayView("1" + std::string(40, '9'))), ImporteDesbordado);
}

TEST(ImporteExacto, ManySmallAmountsAddUpExactly)
{
    // A cent added a hundred thousand times: the binary sum drifts, the
    // exact one is a thousand.
    double binario = 0;
    SumaExacta suma;
    for (int i = 0; i < 100000; ++i) {
        binario += 0.01;
        // Each 0.01 goes in as exactly 10000000 units, so nothing is lost however many are added.
        suma.Sumar(0.01);
    }
    // Guards the test itself: if the binary sum did not drift, the exact one would prove nothing.
    ASSERT_NE(binario, 1000.0);
    EXPECT_EQ(suma.Real(), 1000.0);
    EXPECT_EQ(suma.Total().texto(), QStringLiteral("1000"));

    // A large amount and a thousand and three cents: the binary sum is shown
    // a cent short.
    double grande = 99999999999.99;
    SumaExacta conCentavos;
    conCentavos.Sumar(grande);
    for (int i = 0; i < 1003; ++i) {
        grande += 0.01;
        conCentavos.Sumar(0.01);
    }
    // The 1003 cents are 10.03, and 99999999999.99 + 10.03 is 100000000010.02.
    ASSERT_EQ(FormatFloat(QStringLiteral("0.00"), grande, QLocale::c()), QStringLiteral("100000000010.01"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), conCentavos.Real(), QLocale::c()), QStringLiteral("100000000010.02"));

    // 0.1 + 0.2 is 0.3, and taking it away leaves nothing.
    ImporteExacto a = ImporteExacto::DesdeReal(0.1) + ImporteExacto::DesdeReal(0.2);
    // Each real is rounded to nine decimals before the addition, so the binary tail of 0.1 + 0.2
    // does not arise.
    EXPECT_EQ(a, ImporteExacto::DesdeReal(0.3));
    EXPECT_TRUE((a - ImporteExacto::DesdeReal(0.3)).esCero());

    // Negatives: signs, order, absolute value.
    const ImporteExacto menos = ImporteExacto::DesdeReal(-10.05);
    EXPECT_TRUE(menos.negativo());
    // An amount built with no value is zero.
    EXPECT_LT(menos, ImporteExacto());
    EXPECT_EQ((-menos).texto(), QStringLiteral("10.05"));
    EXPECT_EQ(menos.abs(), -menos);
    EXPECT_EQ((menos + ImporteExacto::DesdeReal(10.05)), ImporteExacto());
    EXPECT_EQ((ImporteExacto::DesdeReal(3.3) - ImporteExacto::DesdeReal(5.5)).texto(), QStringLiteral("-2.2"));
}

TEST(ImporteExacto, RoundsAndTruncatesToFewerDecimals)
{
    struct Caso {
        const char* valor;
        int decimales;
        const char* redondeado;
        const char* truncado;
    };
    // Halves go away from zero on both sides, so -2.675 gives -2.68, while truncating drops the
    // digits and gives -2.67. The rounding is done in one step: 0.004999999 gives 0, where going
    // through 0.005 first would give 0.01. 9.999 carries into the whole part, and nine decimals or
    // more leave the amount as it is.
    const Caso casos[] = {
        {"2.675", 2, "2.68", "2.67"},
        {"-2.675", 2, "-2.68", "-2.67"},
        {"-0.125", 2, "-0.13", "-0.12"},
        {"0.004999999", 2, "0", "0"},
        {"0.005", 2, "0.01", "0"},
        {"9.999", 2, "10", "9.99"},
        {"-9.5", 0, "-10", "-9"},
        {"1.234567891", 9, "1.234567891", "1.234567891"},
        {"1.234567891", 12, "1.234567891", "1.234567891"},
    };
    for (const Caso& c : casos) {
        const ImporteExacto i = ImporteExacto::DesdeTexto(QLatin1String(c.valor));
        EXPECT_EQ(i.redondeado(c.decimales).texto(), QLatin1String(c.redondeado)) << c.valor << " " << c.decimales;
        EXPECT_EQ(i.truncado(c.decimales).texto(), QLatin1String(c.truncado)) << c.valor << " " << c.decimales;
    }
}

TEST(ImporteExacto, OverflowIsRefusedWithAnError)
{
    const auto maximo = ImporteExacto::DesdeUnidades(std::numeric_limits<ImporteExacto::Unidades>::max());
    const ImporteExacto unidad = ImporteExacto::DesdeUnidades(1);
    // The largest amount held: 30 whole digits and 9 decimals.
    EXPECT_EQ(maximo.texto(), QStringLiteral("170141183460469231731687303715.884105727"));
    EXPECT_EQ(ImporteExacto::DesdeTexto(maximo.texto()), maximo);
    // The range is the same on both sides of zero, so changing the sign of an amount cannot
    // overflow.
    EXPECT_EQ((-maximo).texto(), QStringLiteral("-170141183460469231731687303715.884105727"));

    EXPECT_THROW(maximo + unidad, ImporteDesbordado);
    EXPECT_THROW(-maximo - unidad, ImporteDesbordado);
    EXPECT_THROW(-maximo + -unidad, ImporteDesbordado);
    EXPECT_THROW(maximo - (-unidad), ImporteDesbordado);
    // The fraction .884105727 would round up to ...716, past the largest amount. Truncating goes
    // towards zero and always fits.
    EXPECT_THROW(maximo.redondeado(0), ImporteDesbordado);
    EXPECT_EQ(maximo.truncado(0).texto(), QStringLiteral("170141183460469231731687303715"));
    // The lowest 128-bit number has no positive counterpart, and its negative or absolute value
    // would overflow. It is refused on entry to keep the range even.
    EXPECT_THROW(ImporteExacto::DesdeUnidades(std::numeric_limits<ImporteExacto::Unidades>::min()), ImporteDesbordado);
    // One unit above the largest amount.
    EXPECT_THROW(ImporteExacto::DesdeTexto(QStringLiteral("170141183460469231731687303715.884105728")),
                 ImporteDesbordado);
    EXPECT_THROW(ImporteExacto::DesdeTexto(QStringLiteral("1000000000000000000000000000000")), ImporteDesbordado);
    EXPECT_THROW(ImporteExacto::DesdeReal(1e30), ImporteDesbordado);
    EXPECT_THROW(ImporteExacto::DesdeReal(-1e30), ImporteDesbordado);
    // NaN and infinity have no decimal value, and they raise the same error as a real that is too
    // large.
    EXPECT_THROW(ImporteExacto::DesdeReal(std::nan("")), ImporteDesbordado);
    EXPECT_THROW(ImporteExacto::DesdeReal(std::numeric_limits<double>::infinity()), ImporteDesbordado);
    // A sum that failed leaves the amount as it was.
    ImporteExacto suma = maximo;
    EXPECT_THROW(suma += unidad, ImporteDesbordado);
    EXPECT_EQ(suma, maximo);
    // Just inside the range the sum stands.
    EXPECT_EQ(((maximo - unidad) + unidad), maximo);
}

TEST(ImporteExacto, ATotalSharedByWeightsAddsUpToItsCents)
{
    auto I = [](const char* t) { return ImporteExacto::DesdeTexto(QString::fromLatin1(t)); };
    // The parts are rounded to cents and the last one takes what is left, so they add up to the
    // total: 100 in three gives 33.33 twice and then 33.34. The total itself is first rounded to
    // cents, as 1.005 becomes 1.01. Weights that add up to zero leave everything to the last part,
    // and weights that are all negative share like positive ones: 90 by -1 and -2 gives 30 and 60.
    struct Caso {
        const char* total;
        std::vector<const char*> pesos;
        std::vector<const char*> partes;
    } casos[] = {
        {"100", {"1", "1", "1"}, {"33.33", "33.33", "33.34"}},
        {"731.5", {"665.5", "66"}, {"665.5", "66"}},
        {"-100", {"1", "2"}, {"-33.33", "-66.67"}},
        {"0.05", {"1", "1"}, {"0.03", "0.02"}}, // half a cent goes away from zero
        {"1.005", {"3"}, {"1.01"}},
        {"10", {"0", "0"}, {"0", "10"}},
        {"90", {"-1", "-2"}, {"30", "60"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.total);
        std::vector<ImporteExacto> pesos;
        for (const char* p : k.pesos)
            pesos.push_back(I(p));
        const std::vector<ImporteExacto> partes = RepartirEnCentavos(I(k.total), pesos);
        // One part comes back for each weight, in the same order. This stops the test before the
        // loop could read past the end of the expected parts.
        ASSERT_EQ(partes.size(), k.partes.size());
        for (size_t i = 0; i < partes.size(); ++i)
            EXPECT_EQ(partes[i].texto(), QString::fromLatin1(k.partes[i])) << i;
    }
    // With no weights there is no part to carry the total, so the result is empty and the 5 is not
    // shared; a caller has to handle that case.
    EXPECT_TRUE(RepartirEnCentavos(I("5"), {}).empty());
}
