#include "support/QStringPrint.h"
#include "core/ui/FrmDlgBase.h"
#include "support/ImportesVisibles.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace trv;
using namespace trv::test;

namespace {

// A dialog of the program showing one text in a label, a read-only edit, an
// edit the user types into, or a grid cell.
struct Dialogo {
    TFrmDlgBase dlg;
    QLabel* etiqueta = new QLabel;
    QLineEdit* mostrado = new QLineEdit;
    QLineEdit* tecleado = new QLineEdit;
    QTableWidget* grilla = new QTableWidget(1, 1);

    Dialogo()
    {
        mostrado->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{etiqueta, mostrado, tecleado, grilla})
            dlg.layout()->addWidget(w);
        grilla->setItem(0, 0, new QTableWidgetItem);
    }
};

} // namespace

// The watch over the windows a suite hides: an amount without its
// separators in a label, a read-only edit or a grid fails the test; what the
// user types, a short amount and a well written one do not.
TEST(VigiaFormatos, AWindowHiddenWithAnAmountWithoutSeparatorsFailsTheTest)
{
    VigilarFormatoDeVentanas();
    struct Caso {
        const char* texto;
        bool falla;
    };
    const Caso casos[] = {
        {"Total: 1500000,00", true}, {"1500000.00", true},     {"-2500,50", true},
        {"1.500.000,00", false},     {"Total: 999,99", false}, {"20-12345678-6", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        for (int donde = 0; donde < 4; ++donde) {
            Dialogo d;
            switch (donde) {
            case 0: d.etiqueta->setText(texto); break;
            case 1: d.mostrado->setText(texto); break;
            case 2: d.tecleado->setText(texto); break;
            default: d.grilla->item(0, 0)->setText(texto); break;
            }
            d.dlg.show();
            if (c.falla && donde != 2)
                EXPECT_NONFATAL_FAILURE(d.dlg.hide(), "amounts without their separators");
            else
                d.dlg.hide(); // a failure here fails the test
        }
    }
}
