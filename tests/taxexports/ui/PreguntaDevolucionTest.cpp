// The kind question of the refund withholding on the real message box: each
// button gives its kind, and Esc (which the box would otherwise give to the
// credit-note button) cancels, as no answer does.
#include "core/ui/UiKeys.h"
#include "core/ui/WidgetSeam.h"
#include "support/QStringPrint.h"
#include "taxexports/ui/ComandosGanancias.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

using namespace trv;
using namespace trv::test;

namespace {

struct Caso {
    const char* nombre;
    QString boton; // the button clicked; empty: the key is pressed
    int tecla;
    std::optional<TTipoDevolucion> esperado;
};

} // namespace

TEST(PreguntaDevolucion, EachWayOutGivesItsKindOrNothing)
{
    WidgetSeam seam;
    Seam* anterior = SetUserSeam(&seam);
    const Caso casos[] = {
        {"Sueldo", kBotonSueldo, 0, TTipoDevolucion::Sueldo},
        {"N.Credito", kBotonNotaCredito, 0, TTipoDevolucion::NotaCredito},
        {"Enter, the default", QString(), Qt::Key_Return, TTipoDevolucion::Sueldo},
        {"Esc cancels", QString(), Qt::Key_Escape, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList visibles;
        AlAbrir([&](QDialog* dlg) {
            auto* box = qobject_cast<QMessageBox*>(dlg);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), kTituloTipoDevolucion);
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    visibles << b->text();
            if (!c.boton.isEmpty()) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == c.boton)
                        b->click();
            } else {
                Tecla(Foco(box), c.tecla);
            }
        });
        EXPECT_EQ(PreguntarTipoDevolucion(), c.esperado);
        // The box shows the two kinds only.
        visibles.sort();
        EXPECT_EQ(visibles, (QStringList{kBotonNotaCredito, kBotonSueldo}));
    }
    SetUserSeam(anterior);
}
