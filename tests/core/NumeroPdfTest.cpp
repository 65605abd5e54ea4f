// The page numbers of the PDF writer: the integer path gives, character for
// character, what the correctly rounded decimal text of the real gives.
#include "core/reports/NumeroPdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace trv;

namespace {

std::string Rapido(double v)
{
    std::string s;
    NumeroPdf(s, v);
    return s;
}

// What the writer wrote before: the value's decimal text to three places.
std::string Referencia(double v)
{
    std::string s;
    detalle_numero_pdf::Exacto(s, std::fabs(v) < 0.0005 ? 0.0 : v);
    return s;
}

} // namespace

TEST(NumeroPdf, TheTextOfTheNumbersAPageWrites)
{
    const struct {
        double v;
        const char* texto;
    } casos[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {0.0006, "0.001"},
        {-0.0006, "-0.001"},
        {1, "1"},
        {-1, "-1"},
        {1.5, "1.5"},
        {12.25, "12.25"},
        {0.125, "0.125"},
        {595.276, "595.276"},
        {841.89, "841.89"},
        {1000.1, "1000.1"},
        {-72.0001, "-72"},
        {2.9999, "3"},
        {123456789.0, "123456789"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Rapido(c.v), c.texto) << c.v;
}

TEST(NumeroPdf, SameAsTheDecimalTextOfTheReal)
{
    std::mt19937_64 azar(20261216);
    std::uniform_real_distribution<double> exponente(-6, 16), unidad(0, 1);
    std::uniform_int_distribution<std::int64_t> milesimos(-5000000, 5000000);
    int distintos = 0;
    for (int i = 0; i < 2000000 && distintos < 10; ++i) {
        double v;
        switch (i % 4) {
        case 0: // any magnitude, past the integer path's range too
            v = std::pow(10.0, exponente(azar)) * (unidad(azar) < 0.5 ? -1 : 1);
            break;
        case 1: // what page coordinates are: a few thousand points and a tail
            v = double(milesimos(azar)) / 1000.0 + (unidad(azar) - 0.5) * 1e-9;
            break;
        case 2: // halves of a thousandth, the ties
            v = (double(milesimos(azar)) + 0.5) / 1000.0;
            break;
        default: // a step either side of a tie
            v = std::nextafter((double(milesimos(azar)) + 0.5) / 1000.0, unidad(azar) < 0.5 ? -1e300 : 1e300);
        }
        if (Rapido(v) != Referencia(v)) {
            ++distintos;
            ADD_FAILURE() << std::hexfloat << v << ": " << Rapido(v) << " against " << Referencia(v);
        }
    }
    for (const double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1099511627.776,
                           -1099511627.776, 0.0005, -0.0005, 0.00050000001})
        EXPECT_EQ(Rapido(v), Referencia(v)) << v;
}
