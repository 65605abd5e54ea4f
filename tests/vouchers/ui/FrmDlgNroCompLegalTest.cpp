// The legal-number dialogs offscreen: the point of sale filled to four
// digits, a number required, the texts handed back; the search by point of
// sale and number with the company's points of sale, letters refused.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ui/FrmDlgNroCompLegal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// Finds the button by object name, so one helper serves both dialogs. findChild gives null when no
// child has that name, and the callers click the result unchecked.
QPushButton* Aceptar(QDialog* d) { return d->findChild<QPushButton*>(QStringLiteral("cxBtnAceptar")); }

} // namespace

TEST(FrmDlgNroCompLegal, PointOfSaleFilledNumberRequiredAndSearchDialog)
{
    // Declared before the first dialog so that the messages of every section land in it. Each list
    // comparison below is exact, hence the clear() between sections.
    ScriptedSeam seam;
    // The point of sale as given, filled or cut to four characters.
    const struct {
        // Short text is filled with zeros on the left, long text keeps its first four characters,
        // and empty text becomes point of sale 1.
        const char* dado;
        const char* mostrado;
    } casos[] = {{"12", "0012"}, {"123456", "1234"}, {"", "0001"}};
    for (const auto& c : casos) {
        // The handler is handed over before the call that opens the dialog, because that call
        // returns only once the dialog is closed. Rejecting here is what makes it return false.
        AlAbrir([c](QDialog* d) {
            auto* f = qobject_cast<TFrmDlgNroCompLegal*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->EdtNroSuc->text(), QString::fromLatin1(c.mostrado));
            d->reject();
        });
        QString suc = QString::fromLatin1(c.dado);
        QString nro;
        EXPECT_FALSE(PrendeFrmDlgNroCompLegal(QString(), false, suc, nro)) << c.dado;
    }

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgNroCompLegal*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Factura A"));
        EXPECT_TRUE(f->EdtNroSuc->isEnabled());
        // The number is still empty, so accepting must leave the dialog open and record the one
        // message compared after the call.
        Aceptar(d)->click();
        EXPECT_TRUE(d->isVisible());
        // A semicolon is refused; letters and digits are taken.
        f->EdtNroComp->setFocus();
        Escribe(d, QStringLiteral("A-15;"));
        EXPECT_EQ(f->EdtNroComp->text(), QStringLiteral("A-15"));
        f->EdtNroSuc->setText(QStringLiteral("3"));
        // setText does not emit editingFinished, which Qt sends on Return or on losing focus, so
        // it is emitted by hand as if the user had left the field with "3" in it.
        emit f->EdtNroSuc->editingFinished();
        Aceptar(d)->click();
    });
    // Starts at "7" so that "0003" below can only come from the edit made in the dialog: "3" typed
    // over it, then filled to four digits.
    QString suc = QStringLiteral("7");
    QString nro;
    EXPECT_TRUE(PrendeFrmDlgNroCompLegal(QStringLiteral("Factura A"), true, suc, nro));
    EXPECT_EQ(suc, QStringLiteral("0003"));
    EXPECT_EQ(nro, QStringLiteral("A-15"));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe completar Número de comprobante.")});
    seam.clear();

    const QString schema = FreshCompany(QStringLiteral("frmnrolegal"), true);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesSucursalYNumero*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Comprobante"));
        EXPECT_EQ(f->CmbPtoVta->count(), 2);
        // The id 3 passed in picks the entry standing at opening, and the number passed in fills
        // the edit.
        EXPECT_EQ(f->CmbPtoVta->currentText(), QStringLiteral("0003"));
        EXPECT_EQ(f->EdtNroComp->text(), QStringLiteral("1531"));
        f->EdtNroComp->clear();
        Aceptar(d)->click();
        EXPECT_TRUE(d->isVisible());
        // Letters are refused in the number.
        f->EdtNroComp->setFocus();
        // Only the "x" is dropped and the digits after it still go in, so "15x32" leaves "1532".
        Escribe(d, QStringLiteral("15x32"));
        EXPECT_EQ(f->EdtNroComp->text(), QStringLiteral("1532"));
        // Looks the entry up by the id kept as its item data, not by its position in the list. Id
        // 2 then comes back together with its text "0002".
        f->CmbPtoVta->setCurrentIndex(f->CmbPtoVta->findData(2));
        Aceptar(d)->click();
    });
    quint16 id = 3;
    QString nroPto;
    QString nroComp = QStringLiteral("1531");
    EXPECT_EQ(PrendeFrmComprobantesSucursalYNumero(true, id, nroPto, nroComp), 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(nroPto, QStringLiteral("0002"));
    EXPECT_EQ(nroComp, QStringLiteral("1532"));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe completar número.")});
    seam.clear();

    // A typed point of sale: the id comes back unchanged.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmComprobantesSucursalYNumero*>(d);
        ASSERT_NE(f, nullptr);
        // The number "88" is already there, so only the point of sale is missing. nroPto still
        // holds "0002" from the previous call, yet accepting is refused: with false as first
        // argument that text does not fill the field.
        Aceptar(d)->click();
        EXPECT_TRUE(d->isVisible());
        f->CmbPtoVta->setFocus();
        Escribe(d, QStringLiteral("0a9"));
        // The letter is dropped as in the number, but nothing is filled with zeros here: "09"
        // stays two characters long and is handed back so.
        EXPECT_EQ(f->CmbPtoVta->currentText(), QStringLiteral("09"));
        Aceptar(d)->click();
    });
    id = 77;
    nroComp = QStringLiteral("88");
    EXPECT_EQ(PrendeFrmComprobantesSucursalYNumero(false, id, nroPto, nroComp), 1);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(nroPto, QStringLiteral("09"));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Debe completar punto de venta.")});
    LiberarDataModule();
}
