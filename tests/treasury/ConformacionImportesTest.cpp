// The amounts of a composition row from the typed amount, by the row's
// currency against the operation's, and the remaining amount to the cent.
#include "treasury/ConformacionCobrosPagos.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

TEST(ConformacionImportes, RowAmountsByCurrency)
{
    struct Caso {
        const char* que;
        double importe;
        bool enEdicion;
        char fila;
        double cot;
        char operacion;
        bool aplica;
        double div;
        // In the operation's currency: pesos into dollars divide by the rate, 100 / 1000 = 0.1,
        // while euros into dollars multiply, 10 * 1.16 = 11.6. A peso row at rate 0 must give 0,
        // not a division by zero.
        double imp;
    } casos[] = {
        {"dollars in a peso operation", 100, true, 'D', 1000, 'P', true, 100, 100000},
        {"pesos in a dollar operation", 100, true, 'P', 1000, 'D', true, 100, 0.1},
        {"euros in a dollar operation", 10, true, 'E', 1.16, 'D', true, 10, 11.6},
        {"the operation currency, whatever the rate", 250.75, true, 'D', 1000, 'D', true, 250.75, 250.75},
        {"pesos at rate 0", 100, true, 'P', 0, 'D', true, 100, 0},
        {"nothing typed", 0, true, 'D', 1000, 'P', false, -1, -1},
        {"a row not being edited", 100, false, 'D', 1000, 'P', false, -1, -1},
    };
    for (const Caso& k : casos) {
        // Starting at -1 shows that a refused row leaves both outputs untouched, since 0 is a
        // valid result.
        double div = -1, imp = -1;
        EXPECT_EQ(AplicaImporte(k.importe, k.enEdicion, k.fila, k.cot, k.operacion, 'P', div, imp), k.aplica) << k.que;
        EXPECT_DOUBLE_EQ(div, k.div) << k.que;
        EXPECT_NEAR(imp, k.imp, 1e-9) << k.que;
    }
}

TEST(ConformacionImportes, RemainingTruncatesBothToCentsFirst)
{
    EXPECT_DOUBLE_EQ(RestanTruncado(100.004, 100.009), 0);
    // Cut first, 100.01 - 100.00 leaves one cent; cutting only the raw difference, 0.018, would
    // not test the order.
    EXPECT_DOUBLE_EQ(RestanTruncado(100.019, 100.001), 0.01);
    EXPECT_DOUBLE_EQ(RestanTruncado(0.1 + 0.2, 0.3), 0);
    EXPECT_DOUBLE_EQ(RestanTruncado(1000, 1250.5), -250.5);
    // Truncation goes toward zero: -10.006 becomes -10.00, where rounding down would leave -0.01.
    // The comparison takes -0.0 and 0 as equal.
    EXPECT_DOUBLE_EQ(RestanTruncado(-10.006, -10), -0.0);
}

} // namespace
