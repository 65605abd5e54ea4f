#include "core/ui/PrendeModal.h"
#include "core/seam/AppError.h"
#include "core/ui/Pantalla.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <stdexcept>

using namespace trv;

namespace {

// A form whose modal loop answers at once, counting what happened to it.
struct TFrmPrueba : QDialog {
    // The instance count rises here and falls in the destructor, so zero after a call means the
    // form was freed.
    explicit TFrmPrueba(int respuesta) : respuesta(respuesta) { ++vivos; }
    ~TFrmPrueba() override { --vivos; }
    int exec() override
    {
        ++mostrado;
        // Noted during exec because the global is cleared by the time PrendeModal returns.
        vistoEnGlobal = global == this;
        return respuesta;
    }
    int respuesta;
    int mostrado = 0;
    bool vistoEnGlobal = false;
    // Shared by all the tests in the file, so each one must leave zero instances and a null global
    // behind.
    static inline int vivos = 0;
    static inline TFrmPrueba* global = nullptr;
};

} // namespace

TEST(PrendeModal, HoldsTheGlobalWhileShownAndReturnsWhatTheFormSays)
{
    TFrmPrueba* preparado = nullptr;
    const auto r = PrendeModal(
        &TFrmPrueba::global, [&](TFrmPrueba& f) { preparado = TFrmPrueba::global == &f ? &f : nullptr; },
        [](TFrmPrueba& f, int modal) { return std::make_pair(f.mostrado, f.vistoEnGlobal ? modal : -1); }, int(mrOk));
    // Only compared with null: the form it points to has already been destroyed.
    EXPECT_NE(preparado, nullptr);
    EXPECT_EQ(r, std::make_pair(1, int(mrOk)));
    EXPECT_EQ(TFrmPrueba::global, nullptr);
    EXPECT_EQ(TFrmPrueba::vivos, 0);
}

TEST(PrendeModal, APreparationThatDeclinesShowsNothingAndCancels)
{
    // The -1 is overwritten only if the closing step runs. Ending at 0 shows that it ran, received
    // mrCancel and found a form that was never shown.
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
                     &TFrmPrueba::global, [](TFrmPrueba&) { throw std::runtime_error("preparación"); }, ResultadoModal,
                     int(mrOk)),
                 std::runtime_error);
    EXPECT_EQ(TFrmPrueba::global, nullptr);
    EXPECT_EQ(TFrmPrueba::vivos, 0);

    // No global: the form is only built, shown and freed.
    EXPECT_EQ(PrendeModal<TFrmPrueba>(nullptr, SinPreparar, ResultadoModal, int(mrYes)), int(mrYes));
    EXPECT_EQ(TFrmPrueba::vivos, 0);
}

// A step of the model and the refresh of its window: the window is
// refreshed whether the step gives its result or raises, and the step's
// error goes on unchanged.
TEST(PasoYRefresco, TheWindowIsRefreshedAfterTheStepWhateverItGives)
{
    QStringList hecho;
    const auto refrescar = [&] { hecho << QStringLiteral("refresco"); };
    EXPECT_EQ(PasoYRefresco(
                  [&] {
                      hecho << QStringLiteral("paso");
                      return 7;
                  },
                  refrescar),
              7);
    EXPECT_EQ(hecho, (QStringList{QStringLiteral("paso"), QStringLiteral("refresco")}));

    hecho.clear();
    try {
        // The lambda only throws, so without the explicit int its return type would be deduced as
        // void, the case tested further down.
        PasoYRefresco([]() -> int { throw AppError(QStringLiteral("rechazado")); }, refrescar);
        ADD_FAILURE() << "the error was swallowed";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("rechazado"));
    }
    EXPECT_EQ(hecho, QStringList{QStringLiteral("refresco")});

    hecho.clear();
    EXPECT_THROW(PasoYRefresco([] { throw std::runtime_error("x"); }, refrescar), std::runtime_error);
    PasoYRefresco([&] { hecho << QStringLiteral("paso"); }, refrescar);
    // The list is not cleared between the two calls: the first "refresco" comes from the step that
    // threw, the rest from the one that succeeded.
    EXPECT_EQ(hecho, (QStringList{QStringLiteral("refresco"), QStringLiteral("paso"), QStringLiteral("refresco")}));
}
