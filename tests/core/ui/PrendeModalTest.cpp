#include "core/ui/PrendeModal.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <stdexcept>

using namespace trv;

namespace {

// A form whose modal loop answers at once, counting what happened to it.
struct TFrmPrueba : QDialog {
    explicit TFrmPrueba(int respuesta) : respuesta(respuesta) { ++vivos; }
    ~TFrmPrueba() override { --vivos; }
    int exec() override
    {
        ++mostrado;
        vistoEnGlobal = global == this;
        return respuesta;
    }
    int respuesta;
    int mostrado = 0;
    bool vistoEnGlobal = false;
    static inline int vivos = 0;
    static inline TFrmPrueba* global = nullptr;
};

} // namespace

TEST(PrendeModal, HoldsTheGlobalWhileShownAndReturnsWhatTheFormSays)
{
    TFrmPrueba* preparado = nullptr;
    const auto r = PrendeModal(
        &TFrmPrueba::global, [&](TFrmPrueba& f) { preparado = TFrmPrueba::global == &f ? &f : nullptr; },
        [](TFrmPrueba& f, int modal) { return std::make_pair(f.mostrado, f.vistoEnGlobal ? modal : -1); },
        int(mrOk));
    EXPECT_NE(preparado, nullptr);
    EXPECT_EQ(r, std::make_pair(1, int(mrOk)));
    EXPECT_EQ(TFrmPrueba::global, nullptr);
    EXPECT_EQ(TFrmPrueba::vivos, 0);
}

TEST(PrendeModal, APreparationThatDeclinesShowsNothingAndCancels)
{
    int mostrado = -1;
    const int r = PrendeModal(
        &TFrmPrueba::global, [](TFrmPrueba&) { return false; },
        [&](TFrmPrueba& f, int modal) {
            mostrado = f.mostrado;
            return modal;
        },
        int(mrOk));
    EXPECT_EQ(mostrado, 0);
    EXPECT_EQ(r, int(mrCancel));
    EXPECT_EQ(TFrmPrueba::global, nullptr);
}

TEST(PrendeModal, AFailingStepStillClearsTheGlobalAndFreesTheForm)
{
    EXPECT_THROW(PrendeModal(
                     &TFrmPrueba::global, [](TFrmPrueba&) { throw std::runtime_error("preparación"); },
                     ResultadoModal, int(mrOk)),
                 std::runtime_error);
    EXPECT_EQ(TFrmPrueba::global, nullptr);
    EXPECT_EQ(TFrmPrueba::vivos, 0);

    // No global: the form is only built, shown and freed.
    EXPECT_EQ(PrendeModal<TFrmPrueba>(nullptr, SinPreparar, ResultadoModal, int(mrYes)), int(mrYes));
    EXPECT_EQ(TFrmPrueba::vivos, 0);
}
