// The bank list, driven as a user would: it returns the code of the bank it
// stands on, stores what was typed, asks before deleting.
#include "core/data/DataModule.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmBancos.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace trv;
using namespace trv::test;

namespace {

// Drives the bank list through its real dialog and then reads the table back. Each test first
// hands AlAbrir a callback that plays the user, and then calls PrendeFrmBancosABM, which returns
// only when the dialog has closed: 1 for accept, 2 for cancel, with the chosen code in its
// argument. The order matters, because a callback registered after the call would come too late.
// The schema is built once for the suite, so the tests share its rows, and the code list checked
// first is the one from before the later tests rename, add and delete banks.
TFrmBancosABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmBancosABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Reads the codes in row order, so a comparison checks the sorting as well as the content.
// Trimming removes any padding around the stored code.
QStringList Codigos(TFrmBancosABM* f)
{
    QStringList l;
    for (int r = 0; r < f->MyTBancos->rowCount(); ++r)
        l << f->MyTBancos->data(f->MyTBancos->index(r, f->MyTBancos->ColCodigo)).toString().trimmed();
    return l;
}

class FrmBancos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmbco"), true); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    // Gives the first column of the first row. The marker text keeps "no such row" apart from a
    // row whose value is empty.
    static QString Texto(const QString& sql)
    {
        QSqlQuery q = DtMod->query(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
    }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmBancos::schema;

} // namespace

TEST_F(FrmBancos, CancelReturnsAnEmptyCodeAndF2TheCurrentOne)
{
    // Starts non-empty so that the empty code after Escape shows that cancelling overwrites the
    // argument.
    QString codigo = QStringLiteral("previo");
    AlAbrir([](QDialog* d) {
        TFrmBancosABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Bancos"));
        // Ordered by name; every bank, the inactive one too.
        EXPECT_EQ(Codigos(f), (QStringList{"017", "007", "011", "014", "020", "072"}));
        TBancosModel* m = f->MyTBancos;
        EXPECT_EQ(m->headerData(m->ColCodigo, Qt::Horizontal).toString(), QStringLiteral("Código"));
        // Row 0 is 017 in the order checked above, the inactive bank; row 1 is 007, an active one.
        EXPECT_EQ(m->data(m->index(0, m->ColActivo)).toString(), QStringLiteral("---"));
        EXPECT_EQ(m->data(m->index(1, m->ColActivo)).toString(), QStringLiteral("Si"));
        EXPECT_FALSE(f->cxBtnGrabar->isEnabled());
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        f->Posicionar(QStringLiteral("072"));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmBancosABM(codigo), 2);
    EXPECT_EQ(codigo, QString());

    AlAbrir([](QDialog* d) {
        TFrmBancosABM* f = Frm(d);
        f->Posicionar(QStringLiteral("014"));
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmBancosABM(codigo), 1);
    EXPECT_EQ(codigo, QStringLiteral("014"));
}

TEST_F(FrmBancos, ANameEditedInTheGridIsStoredByF2)
{
    QString codigo;
    AlAbrir([](QDialog* d) {
        TFrmBancosABM* f = Frm(d);
        f->Posicionar(QStringLiteral("020"));
        TBancosModel* m = f->MyTBancos;
        // The row is taken from the grid after Posicionar, since the list is sorted by name and a
        // fixed number would depend on the other banks.
        const int r = f->cxGrid->currentIndex().row();
        m->setData(m->index(r, m->ColNombre), QStringLiteral("BANCO DE CORDOBA (BANCOR)"));
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmBancosABM(codigo), 1);
    EXPECT_EQ(codigo, QStringLiteral("020"));
    // No save button was pressed, so the value read here shows that F2 stores the pending edit as
    // well as returning the code.
    EXPECT_EQ(Texto(QStringLiteral("SELECT NombreEntidad FROM EntidadesBancarias WHERE CodigoEntidad = '020'")),
              QStringLiteral("BANCO DE CORDOBA (BANCOR)"));
}

TEST_F(FrmBancos, ANewBankTypedInThePanelAndDeletingWithConfirmation)
{
    QString codigo;
    AlAbrir([this](QDialog* d) {
        TFrmBancosABM* f = Frm(d);
        f->cxBtnNuevo->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_TRUE(f->cxBtnGrabar->isEnabled());
        EXPECT_TRUE(f->ChkActivo->isChecked());
        // Escribe gets the form and not a field, so the code field must hold the focus before the
        // typing.
        f->EdtCodigo->setFocus();
        Escribe(f, QStringLiteral("285x"));
        EXPECT_EQ(f->EdtCodigo->text(), QStringLiteral("285X")); // typed in capitals
        f->EdtNombre->setText(QStringLiteral("BANCO MACRO S.A."));
        f->cxBtnGrabar->click();
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_FALSE(f->cxBtnGrabar->isEnabled());
        EXPECT_EQ(f->CodigoActual(), QStringLiteral("285X"));
        EXPECT_EQ(Codigos(f).size(), 7);

        f->Posicionar(QStringLiteral("017"));
        // The answer is queued before the click because the question is asked inside it. No leaves
        // the seven rows, six original and one new.
        seam.answerMessage(mrNo);
        f->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar Banco : 017"));
        EXPECT_EQ(Codigos(f).size(), 7);
        seam.answerMessage(mrYes);
        f->cxBtnElimina->click();
        EXPECT_FALSE(Codigos(f).contains(QStringLiteral("017")));

        f->Posicionar(QStringLiteral("285X"));
        f->cxBtnEdita->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        f->ChkActivo->setChecked(false);
        f->cxBtnAceptar->click(); // the row being edited is stored first
    });
    EXPECT_EQ(PrendeFrmBancosABM(codigo), 1);
    EXPECT_EQ(codigo, QStringLiteral("285X"));
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CONCAT(NombreEntidad, '|', Activo) FROM EntidadesBancarias WHERE CodigoEntidad = '285X'")),
              QStringLiteral("BANCO MACRO S.A.|0"));
    // Deleting removes the row itself; it is not kept with a deleted state.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM EntidadesBancarias WHERE CodigoEntidad = '017'")),
              QStringLiteral("0"));
}
