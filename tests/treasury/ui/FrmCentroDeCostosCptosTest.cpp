// The cost-centre concepts window: the picker gives back the concept and
// sub-concept it stands on (both 0 when cancelled), and the maintenance
// buttons go through the concept dialog.
#include "core/data/DataModule.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmCentroDeCostosCptos.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace trv;
using namespace trv::test;

namespace {

// Checks the cost-centre concepts window in its two modes, picker and maintenance, and the small
// dialog that edits a concept or sub-concept. Callbacks given to AlAbrir act as the user and must
// be registered before the call or click that opens the dialog, because that call comes back only
// after it closes. Every test gets a newly built company in SetUp, so changes made by one test
// don't reach the next. Results are checked twice where it matters: in the window's lists and in
// the tables behind them.
class FrmCentroDeCostos : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmccc"), true);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString Texto(const QString& sql)
    {
        QSqlQuery q = DtMod->query(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
    }
    // Fills the concept dialog that the next click opens and accepts it.
    static void Dialogo(const QString& titulo, const QString& codigo, const QString& descripcion, double limite,
                        bool chk)
    {
        // Captures by value because the callback runs after Dialogo has returned, when references
        // to its parameters would dangle.
        AlAbrir([=](QDialog* d) {
            auto* f = qobject_cast<TFrmDlgCentroDeCostosCpto*>(d);
            // A failed ASSERT leaves only this callback, not the test that registered it.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), titulo);
            f->EdtCodigo->setText(codigo);
            f->EdtDescripcion->setText(descripcion);
            f->EdtLimite->setValue(limite);
            f->ChkLimite->setChecked(chk);
            Tecla(Foco(f), Qt::Key_F2);
        });
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(FrmCentroDeCostos, ThePickerGivesBackWhereItStandsOrNothing)
{
    // Both start non-zero for two reasons: they are the position the window must open on, and the
    // zeros after Escape can then only come from the cancel.
    qint32 cpto = 2, sub = 3;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCentroDeCostosCptosABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Centro de Costos - Conceptos"));
        // Picker mode hides the maintenance panels and the exit button and offers accept instead;
        // the maintenance test checks the opposite arrangement.
        EXPECT_FALSE(f->PnlConceptos->isVisible());
        EXPECT_FALSE(f->PnlSubConceptos->isVisible());
        EXPECT_FALSE(f->cxBtnSalir->isVisible());
        EXPECT_TRUE(f->cxBtnAceptar->isVisible());
        EXPECT_EQ(f->MyQConceptos->rowCount(), 2); // the deleted concept is not listed
        // Row 0, column 3 is the limit, shown with points for thousands and a comma for decimals.
        EXPECT_EQ(f->MyQConceptos->data(f->MyQConceptos->index(0, 3)).toString(), QStringLiteral("350.000,00"));
        EXPECT_EQ(f->MyQConceptos->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Limite"));
        EXPECT_EQ(f->IdCCCptoActual(), 2);
        EXPECT_EQ(f->IdSubCCCptoActual(), 3);
        EXPECT_EQ(f->MyQSubConceptos->rowCount(), 1); // LOG02 is deleted
        // The group title follows the current concept, here concept 2, on which the window was
        // asked to open.
        EXPECT_EQ(f->GbxSubConceptos->title(), QStringLiteral("Sub-Concepto de LOGISTICA Y REPARTO"));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmCentroDeCostosCptosMuestra(cpto, sub), 2);
    EXPECT_EQ(cpto, 0);
    EXPECT_EQ(sub, 0);

    cpto = 1;
    sub = 2;
    // F2 without moving must return the pair passed in, which also shows that the opening position
    // was honoured for both lists.
    AlAbrir([](QDialog* d) { Tecla(Foco(d), Qt::Key_F2); });
    EXPECT_EQ(PrendeFrmCentroDeCostosCptosMuestra(cpto, sub), 1);
    EXPECT_EQ(cpto, 1);
    EXPECT_EQ(sub, 2);

    // A concept without sub-concepts gives sub-concept 0.
    AdminSql(schema, QStringLiteral("UPDATE CajaCentroDeCostosSubConceptos SET Estado = 22 WHERE Id_CCCpto = 2"));
    // State 22 is what a delete leaves in these tables, so concept 2 now has no sub-concept to
    // list.
    cpto = 2;
    sub = 0;
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCentroDeCostosCptosABM*>(d);
        ASSERT_NE(f, nullptr);
        // The sub-concept notice appears while the concept notice stays hidden, as concepts are
        // still listed.
        EXPECT_FALSE(f->LblSinSubConceptos->isHidden());
        EXPECT_TRUE(f->LblSinConceptos->isHidden());
        f->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmCentroDeCostosCptosMuestra(cpto, sub), 1);
    EXPECT_EQ(cpto, 2);
    EXPECT_EQ(sub, 0);
}

TEST_F(FrmCentroDeCostos, MaintenanceThroughTheConceptDialog)
{
    // Built directly and never shown, so isVisible would be false for every child. isHidden tells
    // whether the widget itself was hidden, which is what the mode decides.
    TFrmCentroDeCostosCptosABM f(false);
    EXPECT_FALSE(f.PnlConceptos->isHidden());
    EXPECT_TRUE(f.cxBtnAceptar->isHidden());
    EXPECT_FALSE(f.cxBtnSalir->isHidden());

    // Registered before the click, which doesn't return until the concept dialog has been filled
    // in and accepted.
    Dialogo(QStringLiteral("Agregar Concepto de Centro de Costos"), QStringLiteral("OBR"),
            QStringLiteral("OBRAS EN CURSO"), 5000, true);
    f.cxBtnNuevoCpto->click();
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Codigo, Descripcion, Limite, ChequearLimite) "
                                   "FROM CajaCentroDeCostosConceptos WHERE Codigo = 'OBR'")),
              QStringLiteral("OBR|OBRAS EN CURSO|5000|1"));
    // The two listed concepts plus the new one: the window reloads its list after adding.
    EXPECT_EQ(f.MyQConceptos->rowCount(), 3);

    // The new concept has no sub-concepts yet: its sub-concept buttons wait.
    f.Posicionar(
        qint32(Texto(QStringLiteral("SELECT Id_CCCpto FROM CajaCentroDeCostosConceptos WHERE Codigo = 'OBR'")).toInt()),
        0);
    EXPECT_FALSE(f.cxBtnEditaSubCpto->isEnabled());
    // The caption carries the description of the concept that will own the sub-concept.
    Dialogo(QStringLiteral("Agregar un Sub-Concepto de OBRAS EN CURSO"), QStringLiteral("OBR01"),
            QStringLiteral("MATERIALES"), 0, false);
    f.cxBtnNuevoSubCpto->click();
    EXPECT_EQ(f.MyQSubConceptos->rowCount(), 1);
    EXPECT_TRUE(f.cxBtnEditaSubCpto->isEnabled());

    // Deleting the concept is refused while it has its sub-concept.
    f.cxBtnEliminaCpto->click();
    // No answer was queued: the refusal comes before any confirmation, and the list keeps its
    // three rows.
    EXPECT_EQ(seam.lastMessage(),
              QStringLiteral("El Concepto que deasea elimina contiene Sub-Conceptos, Primero elimine estos."));
    EXPECT_EQ(f.MyQConceptos->rowCount(), 3);

    // Children go first. Once the sub-concept is deleted the same concept button asks for
    // confirmation instead of refusing.
    seam.answerMessage(mrYes);
    f.cxBtnEliminaSubCpto->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar el Sub-Concepto \"OBR01-MATERIALES\" ?"));
    EXPECT_EQ(f.MyQSubConceptos->rowCount(), 0);

    // No must leave the concept in place; the same click answered Yes then takes the list from 3
    // rows to 2.
    seam.answerMessage(mrNo);
    f.cxBtnEliminaCpto->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar el Concepto \"OBR-OBRAS EN CURSO\" ?"));
    EXPECT_EQ(f.MyQConceptos->rowCount(), 3);
    seam.answerMessage(mrYes);
    f.cxBtnEliminaCpto->click();
    EXPECT_EQ(f.MyQConceptos->rowCount(), 2);
    // The delete is logical: the row stays in the table with state 22 and the list leaves it out.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM CajaCentroDeCostosConceptos WHERE Codigo = 'OBR'")),
              QStringLiteral("22"));

    // Editing a concept starts from its values.
    f.Posicionar(1, 0);
    // Written out here and not through Dialogo, because the loaded values must be checked before
    // only the limit is changed.
    AlAbrir([](QDialog* d) {
        auto* dlg = qobject_cast<TFrmDlgCentroDeCostosCpto*>(d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Editar Concepto de Centro de Costos"));
        EXPECT_EQ(dlg->EdtCodigo->text(), QStringLiteral("ADM"));
        EXPECT_EQ(dlg->EdtLimite->value(), 350000.0);
        EXPECT_TRUE(dlg->ChkLimite->isChecked());
        dlg->EdtLimite->setValue(400000);
        Tecla(Foco(dlg), Qt::Key_F2);
    });
    f.cxBtnEditaCpto->click();
    EXPECT_EQ(Texto(QStringLiteral("SELECT Limite FROM CajaCentroDeCostosConceptos WHERE Id_CCCpto = 1")),
              QStringLiteral("400000"));
}

TEST_F(FrmCentroDeCostos, TheConceptDialogNeedsACodeAndADescription)
{
    QString codigo = QStringLiteral("X1"), descripcion;
    double limite = 10;
    bool chk = false;
    AlAbrir([this](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgCentroDeCostosCpto*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Concepto de Centro de Costos"));
        // With code and description both empty the code is reported first. The dialog stays open
        // after each refusal, so the same callback can correct one field at a time.
        f->EdtCodigo->clear();
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe establecer un Codigo para el Concepto"));
        EXPECT_TRUE(f->isVisible());
        f->EdtCodigo->setText(QStringLiteral("X2"));
        Tecla(Foco(f), Qt::Key_F2);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe establecer una descripcion para el Concepto"));
        f->EdtDescripcion->setFocus();
        // Typed, not set, because the capitals are applied to what the user types.
        Escribe(f, QStringLiteral("viaticos"));
        EXPECT_EQ(f->EdtDescripcion->text(), QStringLiteral("VIATICOS"));
        f->ChkLimite->setChecked(true);
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeDlgCentroDeCostosCpto(QString(), codigo, descripcion, limite, chk), 1);
    EXPECT_EQ(codigo, QStringLiteral("X2"));
    EXPECT_EQ(descripcion, QStringLiteral("VIATICOS"));
    // The limit was not touched, so the 10 passed in comes back unchanged.
    EXPECT_EQ(limite, 10.0);
    EXPECT_TRUE(chk);

    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmDlgCentroDeCostosCpto*>(d);
        ASSERT_NE(f, nullptr);
        // A title passed by the caller replaces the default caption checked in the first half.
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Mi título"));
        f->EdtCodigo->setText(QStringLiteral("OTRO"));
        f->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeDlgCentroDeCostosCpto(QStringLiteral("Mi título"), codigo, descripcion, limite, chk), 2);
    // Cancelling drops the typed "OTRO" and leaves the caller's value, unlike the picker, which
    // sets its results to 0.
    EXPECT_EQ(codigo, QStringLiteral("X2"));
}
