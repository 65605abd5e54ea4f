// The payment-condition window offscreen on the real server, over the demo
// company's conditions (cash, current account at 30 and 60 days, "A
// convenir" of type 5, and a deleted one) plus one of type 0: what the
// picker lists and where it stands, what OK, Enter, a double click and
// cancel give back, and the maintenance mode (new, edit, delete).
#include "core/data/Consulta.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ModoPago.h"
#include "invoicing/ui/FrmCondicionesPagos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// Drives a modal window from inside its own blocking call: a handler given to AlAbrir beforehand
// acts on the dialog and ends by closing it, after which the call returns a result code and writes
// through its references. Here 1 means accepted and 2 cancelled. The fixture builds a company
// schema, an active user and a message seam per test, so rows added or deleted by one test do not
// reach the next. Database checks come after the window has closed.
class FrmCondicionesPagos : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmcondpago"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        // State 20 marks a live row, so it is the type 0 that keeps this condition out of the
        // picker; the maintenance window does count it.
        Conexion().exec(QStringLiteral("INSERT INTO CondicionesPago (Id_CondicionPago, TipoCondicionPago, "
                                       "Descripcion, DiasFVtoComprobante, Estado) VALUES (6, 0, 'Combinado', 0, 20)"));
    }
    void TearDown() override { LiberarDataModule(); }
    static QStringList Filas(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r.append(g->item(i, 0)->text());
        return r;
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(FrmCondicionesPagos, ThePickerListsTheTypesAndGivesBackTheChosenRow)
{
    // Row n holds condition n + 1: ids 1 to 4, with types 1, 2, 2 and 5. The expected ids and
    // types below follow from that.
    const QStringList todas{QStringLiteral("Contado"), QStringLiteral("Cuenta Corriente 30 días"),
                            QStringLiteral("Cuenta Corriente 60 días"), QStringLiteral("A convenir")};
    // The first two fields go into the call, the next two are checked as the window opens, accion
    // closes it, and the rest is compared with what comes back.
    struct Caso {
        TSetOfByte tipos;
        quint16 id;
        QStringList filas;
        int filaInicial;
        std::function<void(TFrmCondicionesPagosABM*)> accion;
        int resultado;
        quint16 idFinal;
        qint16 tipoFinal;
    } casos[] = {
        {TodosTCondPago(), 3, todas, 2, [](TFrmCondicionesPagosABM* f) { Tecla(f->Grilla, Qt::Key_F2); }, 1, 3, 2},
        // Without current account: no type 2; an id not listed stays on the
        // first row, and Enter takes it.
        {SetOfByte({1, 4, 5}),
         2,
         {QStringLiteral("Contado"), QStringLiteral("A convenir")},
         0,
         [](TFrmCondicionesPagosABM* f) { Tecla(f->Grilla, Qt::Key_Return); },
         1,
         1,
         1},
        {TodosTCondPago(), 1, todas, 0,
         [](TFrmCondicionesPagosABM* f) {
             // Emitting the signal by hand does not move the current cell as a real double click
             // would, so it is moved first.
             f->Grilla->setCurrentCell(3, 0);
             emit f->Grilla->cellDoubleClicked(3, 0);
         },
         1, 4, 5},
        // Cancel leaves both as they were.
        {TodosTCondPago(), 2, todas, 1,
         [](TFrmCondicionesPagosABM* f) {
             // Standing on another row before Escape shows that the selection is dropped: id 2
             // comes back, not 1.
             f->Grilla->setCurrentCell(0, 0);
             Tecla(f->Grilla, Qt::Key_Escape);
         },
         2, 2, 7},
        {TodosTCondPago(), 2, todas, 1, [](TFrmCondicionesPagosABM* f) { f->BtnCancelar->click(); }, 2, 2, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        AlAbrir([&c](QDialog* d) {
            auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleccione Condición de pago"));
            EXPECT_FALSE(f->PnlEdicion->isVisible());
            EXPECT_FALSE(f->BtnNuevo->isVisible());
            EXPECT_FALSE(f->BtnGrabar->isVisible());
            EXPECT_EQ(Filas(f->Grilla), c.filas);
            EXPECT_EQ(f->Grilla->currentRow(), c.filaInicial);
            c.accion(f);
        });
        quint16 id = c.id;
        // 7 is no type of these conditions, so a cancelled case must return it unchanged while an
        // accepted one must overwrite it.
        qint16 tipo = 7;
        EXPECT_EQ(PrendeFrmCondicionesPagosField(c.tipos, id, tipo), c.resultado);
        EXPECT_EQ(id, c.idFinal);
        EXPECT_EQ(tipo, c.tipoFinal);
    }
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmCondicionesPagos, TheMaintenanceAddsEditsAndDeletes)
{
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ABM de Condiciones de Pago"));
        EXPECT_TRUE(f->PnlEdicion->isVisible());
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        EXPECT_FALSE(f->BtnGrabar->isEnabled());
        EXPECT_EQ(f->Grilla->rowCount(), 5); // every type, type 0 included
        f->BtnNuevo->click();
        EXPECT_TRUE(f->PnlEdicion->isEnabled());
        EXPECT_TRUE(f->BtnGrabar->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->CmbTipo);
        // The position in the combo is not the type number: entry 0 is stored as type 2.
        EXPECT_EQ(f->CmbTipo->itemText(0), QStringLiteral("Cuenta Corriente"));
        f->CmbTipo->setCurrentIndex(0);
        f->EdtDescripcion->setText(QStringLiteral("cuenta corriente 45 días"));
        f->SpnDias->setValue(45);
        f->BtnGrabar->click();
        EXPECT_FALSE(f->PnlEdicion->isEnabled());
        // Saving leaves the window open, puts the list on the saved row and capitalises the first
        // letter of the text typed.
        EXPECT_EQ(f->Grilla->currentItem()->text(), QStringLiteral("Cuenta corriente 45 días"));
        // Edited and accepted with F2, which saves first.
        f->BtnEdita->click();
        // The row was stored with 45 days and is changed to 40 without pressing save, so the 40
        // read back below proves that F2 stored it. The description keeps its 45.
        f->SpnDias->setValue(40);
        Tecla(f->Grilla, Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmCondicionesPagosABM(), 1);
    // The window hands back no id, so the highest one is taken as the new row.
    const qint64 nueva = Valor<qint64>(QStringLiteral("SELECT MAX(Id_CondicionPago) FROM CondicionesPago"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(TipoCondicionPago, '|', Descripcion, '|', "
                                            "DiasFVtoComprobante, '|', Estado) FROM CondicionesPago "
                                            "WHERE Id_CondicionPago = %1")
                                 .arg(nueva)),
              QStringLiteral("2|Cuenta corriente 45 días|40|20"));

    // The answers are used in the order queued, No for the first click and Yes for the second.
    seam.answerMessage(mrNo);
    seam.answerMessage(mrYes);
    AlAbrir([](QDialog* d) {
        auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
        f->Grilla->setCurrentCell(f->Grilla->rowCount() - 1, 0);
        f->BtnElimina->click(); // No
        EXPECT_EQ(f->Grilla->rowCount(), 6);
        f->BtnElimina->click(); // Yes
        EXPECT_EQ(f->Grilla->rowCount(), 5);
        f->BtnCancelar->click();
    });
    // Leaving with cancel gives 2 but does not undo the deletion already confirmed.
    EXPECT_EQ(PrendeFrmCondicionesPagosABM(), 2);
    EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("Seguro de eliminar la Condición de Pago?"),
                                            QStringLiteral("Seguro de eliminar la Condición de Pago?")}));
    // Deleting keeps the row and sets its state to 22.
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT Estado FROM CondicionesPago WHERE Id_CondicionPago = %1").arg(nueva)), 22);
}
