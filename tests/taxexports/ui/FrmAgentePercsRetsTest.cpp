// The agents' concepts window, driven as a user would on the demo company:
// the list, the province row, the concept's name, the points of sale, the
// save checks and stamps, delete, the keys and the choice mode.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/AgentesPercRet.h"
#include "taxexports/ui/FrmAgentePercsRetsABM.h"
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace trv;
using namespace trv::test;

namespace {

TFrmAgentePercsRetsABM* Frm(QDialog* d)
{
    auto* f = qobject_cast<TFrmAgentePercsRetsABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Reads the rows of the window's query, not the grid's cells. Kind and name are joined by a space,
// so a perception named "Percepción IVA RG 2408" reads "Percepción Percepción IVA RG 2408".
QStringList Conceptos(TFrmAgentePercsRetsABM* f)
{
    QStringList l;
    for (int r = 0; r < f->MyQ.recordCount(); ++r)
        l << f->MyQ.record(r).value(QStringLiteral("TipoAgente")).toString() + QLatin1Char(' ') +
                 f->MyQ.record(r).value(QStringLiteral("Concepto")).toString();
    return l;
}

// Chooses an item of a list by its text, as the user leaving the list.
void Elige(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    // findText gives -1 for a missing text, and selecting -1 would quietly clear the list, so the
    // step stops here instead.
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // raised by hand for the window to react.
    emit c->activated(i);
}

// Joins the stored row into one text. IFNULL keeps a place for empty columns, which CONCAT_WS
// would otherwise drop. The casts to DOUBLE remove trailing zeros, so 2.50 reads "2.5". The last
// place is 1 when the row was created today.
QString Agente(qint64 id)
{
    return Valor<QString>(
        QStringLiteral(
            "SELECT CONCAT_WS('|', Id_Entidad, TipoAgente, Id_TipoTributo, IFNULL(Id_Provincia, 0), "
            "Concepto, IFNULL(Id_GrupoAFIP, 0), IFNULL(Id_Organismo, 0), IFNULL(CodCondIVA, 0), UsaPadron, "
            "CAST(PorcDefault AS DOUBLE), CAST(ImporteMinimo AS DOUBLE), IFNULL(IdsPtosVtsNOT, ''), Usuario, Estado, "
            "FechaAlta = CURDATE()) FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = %1")
            .arg(id));
}

// The schema is shared by the suite and keeps what the tests write. The list test expects exactly
// seven concepts, while later ones add a concept and delete 683, so the tests rely on running in
// the order written.
class FrmAgentePercsRets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmagentes"), true); }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString FrmAgentePercsRets::schema;

} // namespace

TEST_F(FrmAgentePercsRets, ListShowsTheCompanysLiveConceptsAndTheProvinceOnlyForGrossIncome)
{
    qint32 id = 0;
    AlAbrir([](QDialog* d) {
        TFrmAgentePercsRetsABM* f = Frm(d);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM Percepciones / Retenciones"));
        // Opened with id 0 the window is in mode 3, for editing. The last test passes an existing
        // id and gets mode 2, for choosing.
        EXPECT_EQ(f->ABMMode(), 3);
        // Neither the deleted income-tax concept nor company 2's row.
        EXPECT_EQ(
            Conceptos(f),
            (QStringList{QStringLiteral("Percepción Percepción IIBB Córdoba RG 2/2023"),
                         QStringLiteral("Percepción Percepción IVA RG 2408"),
                         QStringLiteral("Retención Ret. Ganancias RG 830"),
                         QStringLiteral("Retención Ret. IIBB Buenos Aires"), QStringLiteral("Retención Ret. IIBB CABA"),
                         QStringLiteral("Retención Ret. SUSS"), QStringLiteral("Retención Retención IIBB ARBA")}));
        // The tabs stay disabled while browsing; New enables them, as the next test checks.
        EXPECT_FALSE(f->PgCtrl->isEnabled());
        EXPECT_EQ(f->PgCtrl->tabText(0), QStringLiteral("Generales"));
        EXPECT_EQ(f->PgCtrl->tabText(1), QStringLiteral("Condiciones"));

        ASSERT_TRUE(f->Posicionar(680)); // gross income of Buenos Aires, not at point of sale 2
        // isHidden reads the widget's own flag, so the result doesn't depend on which tab page is
        // showing.
        EXPECT_FALSE(f->CbxProvincia->isHidden());
        EXPECT_FALSE(f->LblProvincia->isHidden());
        EXPECT_EQ(f->CbxProvincia->currentText(), QStringLiteral("Buenos Aires"));
        EXPECT_EQ(f->EdtPtosVta->text(), QStringLiteral("0002;"));
        EXPECT_EQ(f->CbxOrganismo->currentText(), QStringLiteral("ARBA - Agencia de Recaudación Buenos Aires"));
        EXPECT_EQ(f->CbxCondIVA->currentText(), QStringLiteral("Responsable Inscripto"));
        EXPECT_TRUE(f->ChkUsaPadron->isChecked());
        ASSERT_TRUE(f->Posicionar(682)); // income tax: no province
        EXPECT_TRUE(f->CbxProvincia->isHidden());
        EXPECT_TRUE(f->LblProvincia->isHidden());
        EXPECT_EQ(f->EdtPtosVta->text(), QString());
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmAgentePercsRetsABM(QString(), id), 2);
    EXPECT_EQ(id, 0);
}

TEST_F(FrmAgentePercsRets, NewConceptIsNamedCheckedAndStamped)
{
    qint32 id = 0;
    qint32 nuevo = 0;
    AlAbrir([&](QDialog* d) {
        TFrmAgentePercsRetsABM* f = Frm(d);
        // The save checks, in their order; the row stays in insert mode.
        f->cxBtnNuevo->click();
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Agregando);
        EXPECT_TRUE(f->PgCtrl->isEnabled());
        // Saving is tried with nothing filled in, then with only the kind. Each refusal names the
        // first missing field and moves the focus to it, so the order of the checks matters as
        // much as the messages.
        f->BtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe especificar el tipo de Agente."));
        EXPECT_EQ(f->focusWidget(), f->CbxTipoAgente);
        f->CbxTipoAgente->setCurrentText(QStringLiteral("Retención"));
        f->BtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe asignar un Tributo."));
        EXPECT_EQ(f->focusWidget(), f->CbxTributo);
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Agregando);

        // Leaving the lists names the concept; a hand-typed name is replaced.
        Elige(f->CbxTributo, QStringLiteral("Impuestos provinciales"));
        EXPECT_FALSE(f->CbxProvincia->isHidden());
        // Typed between the two choices, to show that choosing the province builds the name again
        // from kind, tax and province: "Ret." + "Impuestos provinciales" + " de " + "Buenos
        // Aires".
        f->EdtConcepto->setText(QStringLiteral("a mano"));
        Elige(f->CbxProvincia, QStringLiteral("Buenos Aires"));
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("Ret.Impuestos provinciales de Buenos Aires"));

        // Buenos Aires already has a gross-income withholding (680).
        f->BtnGrabar->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("El Tributo ya se encuentra asignado."));
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Agregando);

        // The refused row is still being edited, so changing the province is enough to go on.
        // Córdoba has only a perception in the list above, and a withholding beside it is
        // accepted.
        Elige(f->CbxProvincia, QStringLiteral("Córdoba"));
        Elige(f->CbxOrganismo, QStringLiteral("DGR Córdoba"));
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("Ret.Impuestos provinciales de Córdoba"));
        f->EdtPorcDefault->setValue(2.5);
        f->ChkUsaPadron->setChecked(false);
        f->PgCtrl->setCurrentIndex(1);
        f->EdtImporteMinimo->setValue(1200);
        Elige(f->CbxCondIVA, QStringLiteral("Responsable Inscripto"));
        // A save that works shows no message, so the count is compared before and after it.
        const int antes = seam.messages().size();
        f->BtnGrabar->click();
        EXPECT_EQ(seam.messages().size(), antes);
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Navegando);
        // Read after saving, when the row has its id, and compared outside with the id the window
        // hands back.
        nuevo = f->IdActual();
        EXPECT_EQ(f->CbxTributo->currentText(), QStringLiteral("Impuestos provinciales"));
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmAgentePercsRetsABM(QStringLiteral("Conceptos del agente"), id), 1);
    ASSERT_NE(nuevo, 0);
    EXPECT_EQ(id, nuevo);
    // Read against the steps above: province 4 is Córdoba, 5 the tax office chosen, 0 the register
    // box left unticked, then 2.5 and 1200 as typed. The empty place is the list of excluded
    // points of sale.
    EXPECT_EQ(Agente(nuevo),
              QStringLiteral("1|Retención|2|4|Ret.Impuestos provinciales de Córdoba|2|5|2|0|2.5|1200||admin|20|1"));
    // The kind reads as a number too.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Entidades_AgentePercRet WHERE TipoAgente = 2 "
                                           "AND Id_AgentePercRet = %1")
                                .arg(nuevo)),
              1);
}

TEST_F(FrmAgentePercsRets, PointsOfSaleAreAddedRepeatedAndClearedAndF2SavesPendingEdits)
{
    qint32 id = 0;
    AlAbrir([&](QDialog* d) {
        TFrmAgentePercsRetsABM* f = Frm(d);
        ASSERT_TRUE(f->Posicionar(681)); // gross income of the City, every point of sale
        f->cxBtnEdita->click();
        const auto elegir = [&](int fila) {
            // The answer is prepared before the click, because the click doesn't return until the
            // chooser closes. Rows count from 0, so row 2 is point of sale 0003.
            AlAbrir([fila](QDialog* p) {
                auto* pv = qobject_cast<TFrmPuntosDeVentasMuestra*>(p);
                ASSERT_NE(pv, nullptr);
                pv->GrdPtosVta->setCurrentCell(fila, 0);
                Tecla(pv->GrdPtosVta, Qt::Key_F2);
            });
            f->BtnPtosVta->click();
        };
        elegir(2); // 0003
        elegir(1); // 0002
        elegir(2); // 0003 again: kept twice
        EXPECT_EQ(f->EdtPtosVta->text(), QStringLiteral("0003;0002;0003;"));
        // The same choice is held in two forms: numbers ending in ";" for the user and ids
        // separated by commas for the row.
        EXPECT_EQ(f->FilaEditada().IdsPtosVtsNOT, QStringLiteral("3,2,3"));
        f->BtnLimpiarPtosVta->click();
        EXPECT_EQ(f->EdtPtosVta->text(), QString());
        // One point is added after clearing, so the "2" stored at the end shows that the earlier
        // three are gone from the row and not only from the box.
        elegir(1);
        EXPECT_EQ(f->EdtPtosVta->text(), QStringLiteral("0002;"));
        f->EdtPorcDefault->setValue(2.25);
        // F2 with the edit pending stores it and closes with the row.
        Tecla(Foco(f), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmAgentePercsRetsABM(QString(), id), 1);
    EXPECT_EQ(id, 681);
    EXPECT_EQ(Agente(681), QStringLiteral("1|Retención|2|1|Ret. IIBB CABA|2|3|2|1|2.25|100|2|admin|20|1"));
}

TEST_F(FrmAgentePercsRets, EscapeLeavesTheEditThenClosesAndDeleteAsksFirst)
{
    qint32 id = 0;
    AlAbrir([&](QDialog* d) {
        TFrmAgentePercsRetsABM* f = Frm(d);
        ASSERT_TRUE(f->Posicionar(683));
        f->cxBtnEdita->click();
        f->EdtConcepto->setText(QStringLiteral("cambiado"));
        // While editing, Escape only drops the edit: the window stays open and the old name
        // returns. The second Escape, sent when browsing, closes it.
        Tecla(Foco(f), Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Navegando);
        EXPECT_EQ(f->EdtConcepto->text(), QStringLiteral("Ret. SUSS"));

        // The answer is queued before the click, since the question is asked during it. "No" must
        // leave the concept in the list; "Yes" takes it out.
        seam.answerMessage(mrNo);
        f->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de eliminar Tributo : Ret. SUSS ?"));
        EXPECT_TRUE(Conceptos(f).contains(QStringLiteral("Retención Ret. SUSS")));
        seam.answerMessage(mrYes);
        f->cxBtnElimina->click();
        EXPECT_FALSE(Conceptos(f).contains(QStringLiteral("Retención Ret. SUSS")));
        Tecla(Foco(f), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmAgentePercsRetsABM(QString(), id), 2);
    // Deleting keeps the row and sets its Estado to 22, where a live one has 20; the list leaves
    // it out.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT Estado FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = 683")),
              22);
    // The name is read from the table as well, to show that the dropped edit never reached it.
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT Concepto FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = 683")),
        QStringLiteral("Ret. SUSS"));
}

TEST_F(FrmAgentePercsRets, ChoiceModeHidesThePanelsAndGivesTheChosenRow)
{
    // A non-zero id is what opens the window for choosing. It differs from the row chosen below,
    // so the 682 at the end can only come from the choice.
    qint32 id = 681;
    AlAbrir([](QDialog* d) {
        TFrmAgentePercsRetsABM* f = Frm(d);
        EXPECT_EQ(f->ABMMode(), 2);
        EXPECT_TRUE(f->PnlLateral->isHidden());
        EXPECT_TRUE(f->PnlEdicion->isHidden());
        f->Nuevo(); // nothing in choice mode
        EXPECT_EQ(f->modo(), TFrmAgentePercsRetsABM::Modo::Navegando);
        ASSERT_TRUE(f->Posicionar(682));
        f->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmAgentePercsRetsABM(QString(), id), 1);
    EXPECT_EQ(id, 682);
}
