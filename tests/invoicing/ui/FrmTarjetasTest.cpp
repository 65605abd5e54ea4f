// The card windows offscreen on the real server, over the demo company's
// cards (VISA with plans of 1, 3 and 6 instalments at 0, 5 and 10 %, and
// the VISA debit card with one plan credited by Banco Regional del Centro):
// the cards window (a card with plans is not deleted, the bank kept by its
// id), the plans window picking and maintaining both kinds (an edited plan
// keeps its number), the badges, and the instalments window with either
// decimal separator.
#include "core/data/Consulta.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace trv;
using namespace trv::test;

namespace {

// Each test gets its own company, since they add, edit and delete cards and plans and then compare
// complete lists of rows.
class FrmTarjetas : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmtarjetas"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        // The bank search is a global hook, and the one set by the debit test refers to a counter
        // local to that test; left in place, it would be called with the counter gone.
        SetBuscarBancoPlanTarjeta({});
        LiberarDataModule();
    }
    static QString Texto(const QString& sql) { return Valor<QString>(sql); }
    // Reads one column from top to bottom, in the order shown. Every row must have an item in that
    // column, as the text is taken without asking.
    static QStringList Columna(QTableWidget* g, int col)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r.append(g->item(i, col)->text());
        return r;
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

// Two visits to the cards window: the first tries both deletions and leaves the table as it was,
// the second stores a card and looks at the row written.
TEST_F(FrmTarjetas, ACardWithPlansIsKeptAndANewOneStoresItsBankById)
{
    // The only question of this test is the one for deleting NARANJA; VISA is refused with a plain
    // message, which uses up no answer.
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmTarjetasABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tarjetas ABM"));
        EXPECT_EQ(Columna(f->GrdTarjetas, 0), (QStringList{QStringLiteral("VISA"), QStringLiteral("VISADEB")}));
        EXPECT_EQ(Columna(f->GrdTarjetas, 2), (QStringList{QStringLiteral("Sí"), QStringLiteral("Sí")}));
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        // VISA has plans: refused, without a question.
        f->BtnElimina->click();
        EXPECT_EQ(f->GrdTarjetas->rowCount(), 2);
        f->BtnUltimo->click();
        EXPECT_EQ(f->GrdTarjetas->currentRow(), 1);
        f->BtnPrimero->click();
        EXPECT_EQ(f->GrdTarjetas->currentRow(), 0);

        f->BtnAgrega->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        f->EdtCodigo->setText(QStringLiteral("NARANJA"));
        f->EdtNombre->setText(QStringLiteral("TARJETA NARANJA"));
        // findText looks for the exact text by default, so the combo shows the bank's code alone.
        // The code 930 is not the bank's id, which is 22, and that difference is what the second
        // half checks.
        f->CmbBanco->setCurrentIndex(f->CmbBanco->findText(QStringLiteral("930")));
        f->BtnGrabar->click();
        // After saving the panel stays enabled and the new card is the current one, so the
        // deletion that follows falls on NARANJA without moving in the grid.
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_EQ(f->GrdTarjetas->rowCount(), 3);
        EXPECT_EQ(f->Actual().CodigoTarjeta, QStringLiteral("NARANJA"));
        // Without plans it goes, after the question.
        f->BtnElimina->click();
        EXPECT_EQ(f->GrdTarjetas->rowCount(), 2);
        f->BtnAceptar->click();
    });
    const qint64 antes = Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(ID_Tarjeta), 0) FROM Tarjetas"));
    EXPECT_EQ(PrendeFrmTarjetasABM(), 1);
    // The order matters: first the refusal for VISA, then the question for NARANJA. A question
    // before the refusal would show up here as a third message.
    EXPECT_EQ(seam.messages(), (QStringList{kTarjetaConPlanes, kPreguntaEliminarTarjeta}));
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CodigoTarjeta ORDER BY ID_Tarjeta) FROM Tarjetas")),
              QStringLiteral("VISA,VISADEB"));
    EXPECT_EQ(antes, 2);

    // The bank of a saved card is its id.
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmTarjetasABM*>(d);
        f->BtnAgrega->click();
        f->EdtCodigo->setText(QStringLiteral("CABAL"));
        f->EdtNombre->setText(QStringLiteral("CABAL"));
        f->ChkActivo->setChecked(false);
        f->CmbBanco->setCurrentIndex(f->CmbBanco->findText(QStringLiteral("930")));
        f->BtnGrabar->click();
        // Leaves with Esc on purpose. The window returns 2, yet the card must be in the table,
        // because it is written by BtnGrabar and not on closing.
        Tecla(f, Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmTarjetasABM(), 2);
    // The bank picked as 930 must be stored as its id, 22, and the unticked box as 0.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(CodigoTarjeta, '|', Id_BcoAcred, '|', Activo) FROM Tarjetas "
                                   "WHERE CodigoTarjeta = 'CABAL'")),
              QStringLiteral("CABAL|22|0"));
}

// The cards added cover what the demo lacks: MPQR has a badge but no plans, "visa" in lower case
// must not get the badge of VISA, and AMEX is inactive and must not be listed.
TEST_F(FrmTarjetas, PickingACreditOrADebitPlan)
{
    Conexion().exec(QStringLiteral("INSERT INTO Tarjetas (ID_Tarjeta, CodigoTarjeta, NombreTarjeta, Activo) VALUES "
                                   "(5, 'MPQR', 'MERCADO PAGO QR', 1), (6, 'visa', 'visa minúscula', 1), "
                                   "(7, 'AMEX', 'AMERICAN EXPRESS', 0)"));
    // The last field is the plan id the caller ends up with. It starts at 77, so Esc must leave
    // 77, while a debit card without plans, MPQR, is accepted and gives 0.
    struct Caso {
        bool debito;
        int filaTarjeta; // -1: as it opens
        int filaPlan;
        int tecla;
        int resultado;
        qint64 plan;
    } casos[] = {
        {false, -1, 2, Qt::Key_F2, 1, 3},
        {false, -1, 0, Qt::Key_Return, 1, 1},
        {false, -1, 1, Qt::Key_Escape, 2, 77},
        // Debit: no plan list; the card's first debit plan, 0 for none.
        {true, 0, 0, Qt::Key_Return, 1, 0},
        {true, 2, 0, Qt::Key_F2, 1, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plan);
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmTarjetasPlanesABM*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Planes con Tarjetas de Credito"));
            // Active cards by name; badges only for the exact known codes.
            EXPECT_EQ(Columna(f->GrdTarjetas, 1), (QStringList{QStringLiteral("MPQR"), QStringLiteral("VISA"),
                                                               QStringLiteral("VISADEB"), QStringLiteral("visa")}));
            QStringList logos;
            // Each row becomes its badge code plus an asterisk when it has an icon, so one
            // comparison covers both: "MP*" has the two, and an empty text has neither.
            for (int i = 0; i < f->GrdTarjetas->rowCount(); ++i)
                logos.append(f->GrdTarjetas->item(i, 0)->data(Qt::UserRole).toString() +
                             (f->GrdTarjetas->item(i, 0)->icon().isNull() ? QString() : QStringLiteral("*")));
            EXPECT_EQ(logos, (QStringList{QStringLiteral("MP*"), QStringLiteral("VISA*"), QString(), QString()}));
            // Picking and maintaining share the window. When picking only BtnAceptar is offered,
            // and the buttons and panels for editing plans are hidden.
            EXPECT_TRUE(f->BtnAceptar->isVisible());
            EXPECT_FALSE(f->BtnSalir->isVisible());
            EXPECT_FALSE(f->BtnNuevo->isVisible());
            EXPECT_FALSE(f->PnlCredito->isVisible());
            EXPECT_FALSE(f->PnlDebito->isVisible());
            EXPECT_EQ(f->GrdPlanes->isVisible(), !c.debito);
            // A card row of -1 is turned into row 1, VISA, because the cards go by name and row 0
            // is MPQR, which has no plans to pick.
            f->GrdTarjetas->setCurrentCell(c.filaTarjeta < 0 ? 1 : c.filaTarjeta, 1);
            if (!c.debito) {
                EXPECT_EQ(Columna(f->GrdPlanes, 1),
                          (QStringList{QStringLiteral("VISA 1 pago"), QStringLiteral("VISA 3 cuotas"),
                                       QStringLiteral("VISA 6 cuotas")}));
                f->GrdPlanes->setCurrentCell(c.filaPlan, 0);
            }
            // The key is sent to the cards grid even when a plan was chosen in the other one, so
            // the keys must work from there too.
            Tecla(f->GrdTarjetas, c.tecla);
        });
        qint64 id = 77;
        // The first argument is false for picking and true for maintaining; the second chooses
        // debit or credit.
        EXPECT_EQ(PrendeFrmTarjetasPlanesABM(false, c.debito, id), c.resultado);
        EXPECT_EQ(id, c.plan);
    }
}

// Numbers are given once and never reused or moved: editing plan 2 keeps its 2, the new plan after
// 3 gets 4, and deleting plan 1 leaves 2, 3 and 4.
TEST_F(FrmTarjetas, MaintainingCreditPlansKeepsTheirNumbers)
{
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmTarjetasPlanesABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->BtnSalir->isVisible());
        EXPECT_FALSE(f->BtnAceptar->isVisible());
        EXPECT_TRUE(f->PnlCredito->isVisible());
        EXPECT_FALSE(f->PnlDebito->isVisible());
        EXPECT_TRUE(f->BtnEdita->isEnabled());
        EXPECT_TRUE(f->BtnElimina->isEnabled());
        // Plan 2 edited: 4 instalments, its number stays.
        f->GrdPlanes->setCurrentCell(1, 0);
        f->BtnEdita->click();
        EXPECT_EQ(f->focusWidget(), f->SpnCuotas);
        // The field must come loaded with the plan's 3 instalments, which shows that the row
        // selected is the one being edited.
        EXPECT_EQ(f->SpnCuotas->value(), 3);
        f->SpnCuotas->setValue(4);
        f->EdtDescripcion->setText(QStringLiteral("VISA 4 cuotas"));
        f->BtnOkCredito->click();
        EXPECT_EQ(Columna(f->GrdPlanes, 0),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        EXPECT_EQ(f->GrdPlanes->item(1, 2)->text(), QStringLiteral("4"));
        // A new one takes the next number; a cancelled one adds nothing.
        f->BtnNuevo->click();
        // No second plan can be started while one is being entered; accepting enables the button
        // again, as checked further down.
        EXPECT_FALSE(f->BtnNuevo->isEnabled());
        f->BtnCancelCredito->click();
        EXPECT_EQ(f->GrdPlanes->rowCount(), 3);
        // A second attempt after the cancelled one, which must not have used up number 4.
        f->BtnNuevo->click();
        f->SpnCuotas->setValue(12);
        f->SpnInteres->setValue(25);
        f->EdtDescripcion->setText(QStringLiteral("VISA 12 cuotas"));
        f->BtnOkCredito->click();
        EXPECT_TRUE(f->BtnNuevo->isEnabled());
        EXPECT_EQ(Columna(f->GrdPlanes, 0),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // The first one deleted after the question.
        f->GrdPlanes->setCurrentCell(0, 0);
        // Row 0 is plan 1, so from here on the row and the plan number no longer agree.
        f->BtnElimina->click();
        EXPECT_EQ(Columna(f->GrdPlanes, 0),
                  (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        f->BtnSalir->click();
    });
    qint64 id = 0;
    EXPECT_EQ(PrendeFrmTarjetasPlanesABM(true, false, id), 2);
    EXPECT_EQ(seam.messages(), QStringList{kPreguntaEliminarPlan});
    // The deleted plan is still in the table with state 22, the others having 20, although the
    // grid no longer shows it. Plan 2 reads 2:4:5:20, four instalments with its 5 % untouched.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(NroPlan, ':', Cuotas, ':', PorcInteres, ':', Estado) "
                                   "ORDER BY NroPlan) FROM TarjetasPlanes WHERE Id_Tarjeta = 1")),
              QStringLiteral("1:1:0:22,2:4:5:20,3:6:10:20,4:12:25:20"));
}

TEST_F(FrmTarjetas, ADebitPlanTakesItsBankFromTheSearch)
{
    // Counts the searches, one for the existing plan and one for the new plan, so that a bank
    // taken from anywhere else would be noticed.
    int busquedas = 0;
    SetBuscarBancoPlanTarjeta([&busquedas] {
        ++busquedas;
        return qint64(22);
    });
    // The demo's debit plan already has a bank; it is removed so that the window starts with none
    // assigned and the one found can be told apart.
    Conexion().exec(QStringLiteral("UPDATE TarjetasPlanes SET Id_BcoAcred = NULL WHERE Id_TarjetaPlan = 4"));
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmTarjetasPlanesABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->GrdPlanes->isVisible());
        EXPECT_FALSE(f->PnlCredito->isVisible());
        EXPECT_TRUE(f->PnlDebito->isVisible());
        // Only the demo's two cards are here, so the debit card is in row 1, not in row 2 as in
        // the picking test.
        f->GrdTarjetas->setCurrentCell(1, 1); // VISA DEBITO
        EXPECT_EQ(f->LblBanco->text(), QStringLiteral("Sin Banco Asignado"));
        f->BtnBuscarBanco->click(); // edits its plan
        EXPECT_EQ(f->LblBanco->text(), QStringLiteral("930-BANCO REGIONAL DEL CENTRO S.A."));
        // Keeps the bank just found. The plan has to be out of editing before BtnNuevo can start
        // another.
        f->BtnOkDebito->click();
        // A new debit plan of the same card.
        f->BtnNuevo->click();
        EXPECT_EQ(f->focusWidget(), f->BtnBuscarBanco);
        EXPECT_EQ(f->LblBanco->text(), QStringLiteral("Sin Banco Asignado"));
        f->BtnBuscarBanco->click();
        f->BtnOkDebito->click();
        Tecla(f->GrdTarjetas, Qt::Key_Escape);
    });
    qint64 id = 0;
    // Esc gives 2, but both plans were already written by BtnOkDebito, as the query below checks.
    EXPECT_EQ(PrendeFrmTarjetasPlanesABM(true, true, id), 2);
    EXPECT_EQ(busquedas, 2);
    // The existing plan keeps number 1 and the new one takes 2. Both are marked as debit and carry
    // bank 22, the id given by the search, not the code 930 shown in the label.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(NroPlan, ':', EsDebito, ':', Id_BcoAcred, ':', Estado) "
                                   "ORDER BY NroPlan) FROM TarjetasPlanes WHERE Id_Tarjeta = 2")),
              QStringLiteral("1:1:22:20,2:1:22:20"));
}

// Adds a locale as parameter to the cards fixture. Unlike in the payment tests, the company is not
// shared, so setting the interest of all plans to 0 at the end doesn't reach the run with the
// other locale.
class FrmCuotasRecargos : public FrmTarjetas, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        FrmTarjetas::SetUp();
    }
    void TearDown() override
    {
        // In the reverse order of SetUp: the module is released while the test's locale is still
        // in force, and only then is the former one put back.
        FrmTarjetas::TearDown();
        QLocale::setDefault(m_antes);
    }
    static QString T(const char* conPunto)
    {
        // Replaces the decimal point only. From 1000 upwards the grid also shows a thousands
        // separator, so those expected values are made with M() instead.
        return QString::fromLatin1(conPunto).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    // An amount as the grid shows it: the locale's separators, two decimals.
    static QString M(double v) { return QLocale().toString(v, 'f', 2); }

private:
    // Filled when the fixture is built, before SetUp sets the locale of the test.
    QLocale m_antes;
};

// For 6 instalments at 10 %, 1210 becomes 1331, and 1331 / 6 gives 221.83. The surcharge column
// shows 100.00 of the 121 added, which is 121 / 1.21. With final false, 1000 leads to the same
// figures, as 1000 x 1.21 is 1210. With tasa 3 nothing is added: 1210 / 6 gives 201.67.
TEST_P(FrmCuotasRecargos, EachPlanWithInterestForTheAmount)
{
    struct Caso {
        double importe;
        bool final;
        quint8 tasa;
        QStringList seisCuotas; // surcharge, instalment, total of the 6-instalment plan
    } casos[] = {
        {1210, true, 5, {T("100.00"), T("221.83"), M(1331)}},
        {1000, false, 5, {T("100.00"), T("221.83"), M(1331)}},
        {1210, true, 3, {T("0.00"), T("201.67"), M(1210)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmTarjetasCuotasRecargos*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Cuotas y Recargos por ")));
            // The plan of one payment has 0 % and is left out, so row 1 is the plan of 6
            // instalments that the checks below read.
            EXPECT_EQ(Columna(f->Grilla, 1),
                      (QStringList{QStringLiteral("VISA 3 cuotas"), QStringLiteral("VISA 6 cuotas")}));
            EXPECT_EQ(f->Grilla->item(1, 0)->text(), QStringLiteral("VISA"));
            EXPECT_EQ(f->Grilla->item(1, 3)->text(), T("10.00"));
            EXPECT_EQ((QStringList{f->Grilla->item(1, 4)->text(), f->Grilla->item(1, 5)->text(),
                                   f->Grilla->item(1, 6)->text()}),
                      c.seisCuotas);
            f->BtnSalir->click();
        });
        EXPECT_TRUE(PrendeFrmCuotasyRecargos(c.importe, c.final, c.tasa));
    }
    // Nothing for 0, and no window when no plan has interest.
    EXPECT_FALSE(PrendeFrmCuotasyRecargos(0, true, 5));
    // With every interest at 0 no plan is left to list. No handler is queued for this call nor for
    // the one with amount 0, as neither may open a window.
    Conexion().exec(QStringLiteral("UPDATE TarjetasPlanes SET PorcInteres = 0"));
    EXPECT_FALSE(PrendeFrmCuotasyRecargos(1210, true, 5));
    // Returning false is all the caller gets in both cases; the user is told nothing.
    EXPECT_TRUE(seam.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Separadores, FrmCuotasRecargos, ::testing::Values("es_AR", "en_US"));
