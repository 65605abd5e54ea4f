// "ABM de Comprobantes" offscreen on the demo month: a purchase invoice
// edited (company by code, one rate removed) and saved; the refusals of
// opening; an authorised electronic invoice that keeps its number; a letter-A
// invoice saved without address; closing with unsaved changes; the CAE check
// without a code.
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosRubros.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "articles/ui/ProveedorArticulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/ui/UiKeys.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "taxexports/ui/FrmDlgComprobanteDetalle.h"
#include "core/ui/GrillaVista.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

// One schema serves the whole suite, so what a test writes stays for the tests after it. Voucher
// 33 is edited by two tests that check different columns, voucher 35 gets its state back, and
// voucher 40 is deleted for good. A new test must leave the vouchers that others open in a state
// they can still use.
class FrmComprobantesABMLIvaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmabmliva"), true));
        // User 1 needs permission 6 to open the window; the refusal test deletes this same row and
        // puts it back.
        AdminSql(*schema,
                 QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 6, NULL, 20)"));
        // Without a WHERE clause this switches off every active period, so the tests run with none
        // in force.
        AdminSql(*schema, QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is global state that outlives a test. It is emptied before connecting
        // and then set to user 1, the one that holds permission 6.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString Texto(const QString& sql) { return Valor<QString>(sql); }
    // Null outside the life of the suite; SetUpTestSuite allocates it and TearDownTestSuite
    // deletes it, so nothing may read it earlier or later.
    static inline QString* schema = nullptr;
};

TFrmComprobantesABMLIva* Forma(QDialog* d)
{
    // A wrong window type gives null. The check is non-fatal because a gtest ASSERT cannot be used
    // in a function that returns a value, so callers must assert the result before using it.
    auto* f = qobject_cast<TFrmComprobantesABMLIva*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Leaves a line edit with a new text, as the user does.
void Salir(QLineEdit* e, const QString& texto)
{
    e->setText(texto);
    // Qt's setText does not emit editingFinished, so the signal is sent by hand; without it the
    // handlers that look up, validate or correct the field would not run.
    emit e->editingFinished();
}

} // namespace

TEST_F(FrmComprobantesABMLIvaTest, PurchaseInvoiceEditedWithAnotherCompanyAndOneRateLessIsSaved)
{
    ScriptedSeam seam;
    // The removal further down takes the id of the voucher's rate row, not the id of the rate, so
    // it is looked up before the window opens.
    const qint64 idTasa = Valor<qint64>(QStringLiteral(
        "SELECT Id_CompTasasIVA FROM ComprobantesTasasIva WHERE Id_Comprobante = 33 AND Id_TasaIVA = 5"));
    // A second rate row gives the voucher two, so that removing one leaves one. Its amounts are
    // zero and add nothing to any sum.
    AdminSql(*schema, QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, "
                                     "ImpNoGrabado, ImporteIVA, Estado) VALUES (33, 4, 10.50, 0, 0, 0, 20)"));
    // The scenario has to be registered before the window is opened, because the opening call is
    // modal and returns once the scenario has closed the window.
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->LblTitulo->text(), GetNombreTipoComp(26) + QStringLiteral(" 0011-00098765"));
        EXPECT_EQ(f->PnlEstado2->text(), QStringLiteral("Comprobantes Mostrados : 1"));
        EXPECT_EQ(f->PnlEstado3->text(), QStringLiteral("Modo Consulta"));
        EXPECT_FALSE(f->PnlCabecera->isEnabled());
        EXPECT_TRUE(f->BtnEdita->isEnabled());
        EXPECT_TRUE(f->BtnEliminar->isEnabled());
        EXPECT_FALSE(f->BtnGrabar->isEnabled());
        // isVisibleTo asks whether the widget would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_FALSE(f->ChkAsistente->isVisibleTo(f));
        // A purchase: the point of sale is typed.
        EXPECT_FALSE(f->CbxPtoVta->isVisibleTo(f));
        EXPECT_TRUE(f->EdtNroPtoVta->isVisibleTo(f));
        // Rate 5 from the demo data and rate 4 inserted above.
        EXPECT_EQ(f->GrdTasasIva->rowCount(), 2);

        f->BtnEdita->click();
        EXPECT_EQ(f->PnlEstado3->text(), QStringLiteral("Modo edición"));
        EXPECT_TRUE(f->PnlCabecera->isEnabled());
        EXPECT_FALSE(f->BtnEliminar->isEnabled());
        EXPECT_TRUE(f->BtnGrabar->isEnabled());
        EXPECT_TRUE(f->ChkAsistente->isVisibleTo(f));
        // Leaving the code field looks the company up: 501 brings its name and CUIT. The unknown
        // code ZZZ gives a message and the field falls back to 501.
        Salir(f->EdtCodEmp, QStringLiteral("501"));
        EXPECT_EQ(f->EdtNomEmp->text(), QStringLiteral("BULONERA CORDOBESA S.R.L."));
        EXPECT_EQ(f->EdtCuit->text(), QStringLiteral("30-68901234-1"));
        Salir(f->EdtCodEmp, QStringLiteral("ZZZ"));
        EXPECT_EQ(seam.lastMessage(), kEmpresaNoEncontrada);
        EXPECT_EQ(f->EdtCodEmp->text(), QStringLiteral("501"));
        // An invalid date becomes today; a CUIT that fails its check is told.
        Salir(f->EdtVence, QStringLiteral("31/02/2026"));
        EXPECT_EQ(f->EdtVence->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The check digit is wrong. The weights 5,4,3,2,7,6,5,4,3,2 over 3068901234 add up to 142,
        // 142 mod 11 is 10, and 11 - 10 gives 1, not the 2 typed here.
        Salir(f->EdtCuit, QStringLiteral("30689012342"));
        EXPECT_EQ(seam.lastMessage(), kCuitNoValido);
        // The good CUIT goes back before saving; the final list of messages leaves no room for a
        // second complaint.
        Salir(f->EdtCuit, QStringLiteral("30-68901234-1"));
        // The lower-case first letter checks that the name is turned to upper case when the field
        // is left.
        Salir(f->EdtNomEmp, QStringLiteral("bULONERA CORDOBESA S.R.L."));
        EXPECT_EQ(f->EdtNomEmp->text(), QStringLiteral("BULONERA CORDOBESA S.R.L."));
        // The rate is removed through the model rather than the grid; the grid is checked after
        // saving, when it must show one row.
        f->Modelo().QuitarTasaIVA(idTasa);
        // F2 goes to the focused widget, as from the keyboard, and saves. The form returns to
        // query mode without closing, so an Esc is still needed.
        Tecla(Foco(d), Qt::Key_F2);
        EXPECT_EQ(f->PnlEstado3->text(), QStringLiteral("Modo Consulta"));
        EXPECT_EQ(f->GrdTasasIva->rowCount(), 1);
        EXPECT_TRUE(f->BtnEliminar->isEnabled());
        Tecla(Foco(d), Qt::Key_Escape);
    });
    // The whole scenario above runs inside this call; 1 is the result of a window that opened and
    // was closed.
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(33), 1);
    EXPECT_EQ(seam.messages(), (QStringList{kEmpresaNoEncontrada, kCuitNoValido}));
    // The ids 13 were never typed: they come from the lookup of code 501. CONCAT_WS skips nulls,
    // so a missing value would shorten the text and fail the comparison.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Id_Emisor, CodigoEmpresa, NombreEmpresa, "
                                   "DATE_FORMAT(Vence, '%d/%m/%Y')) FROM Comprobantes WHERE Id_Comprobante = 33")),
              QStringLiteral("13|13|501|BULONERA CORDOBESA S.R.L.|") +
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A removed rate keeps its row and passes to state 22, while the remaining one stays at 20.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_TasaIVA, ':', Estado) ORDER BY Id_TasaIVA) "
                                   "FROM ComprobantesTasasIva WHERE Id_Comprobante = 33")),
              QStringLiteral("4:20,5:22"));
    // The new company code must also reach the tables derived from the voucher. There is no
    // DISTINCT in the second query, so a single 501 also shows that one current-account row
    // carries a code.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CodEmpresa FROM ComprobantesCalc WHERE Id_Comp = 33")),
              QStringLiteral("501"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CodigoEmpresa) FROM CCEmpre WHERE Id_Comprobante = 33")),
              QStringLiteral("501"));
    // The slot taken while the window was open has been given back.
    EXPECT_EQ(FrmsABMLIvaAbiertos().Ocupados(), 0);
}

TEST_F(FrmComprobantesABMLIvaTest, OpeningRefusalsGiveTwo)
{
    ScriptedSeam seam;
    // Id 0 is turned down silently, while an id that matches no voucher is told to the user; both
    // give 2.
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(0), 2);
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(999999), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Consulta sin Resultado.")});
    // State 22 marks a deleted voucher. It is set by hand here and undone below, because voucher
    // 35 is opened again in the nested case.
    AdminSql(*schema, QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = 35"));
    seam.clear();
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(35), 2);
    EXPECT_EQ(seam.messages(), QStringList{kComprobanteEliminado});
    AdminSql(*schema, QStringLiteral("UPDATE Comprobantes SET Estado = 20 WHERE Id_Comprobante = 35"));

    // The same voucher from inside its own window; another one opens nested.
    seam.clear();
    // Neither of the results 1 and 2, so a nested call that never ran would show.
    int anidado = -1;
    AlAbrir([&](QDialog* d) {
        EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(34), 2);
        EXPECT_EQ(seam.lastMessage(), kComprobanteYaAbierto);
        AlAbrir([](QDialog* d2) {
            TFrmComprobantesABMLIva* g = Forma(d2);
            ASSERT_NE(g, nullptr);
            // Slot 0 belongs to the window of voucher 34 that is still open underneath, so the
            // nested one gets the next.
            EXPECT_EQ(g->Modelo().Slot(), 1);
            g->BtnSalir->click();
        });
        anidado = PrendeFrmComprobantesABMLIvaxID(35);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(34), 1);
    EXPECT_EQ(anidado, 1);
    EXPECT_EQ(seam.messages(), QStringList{kComprobanteYaAbierto});

    // With 32 windows open a 33rd is refused.
    seam.clear();
    // Made-up ids fill the table of open windows without opening any; they differ from 34, so the
    // refusal comes from the limit and not from a voucher already open.
    for (int i = 0; i < kMaxFrmsABMLIva; ++i)
        FrmsABMLIvaAbiertos().Ocupar(900000 + i);
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(34), 2);
    EXPECT_EQ(seam.messages(), QStringList{kDemasiadosInspectores});
    // Slots are released by index. That works because the table was empty before, so the ids took
    // slots 0 to kMaxFrmsABMLIva - 1.
    for (int i = 0; i < kMaxFrmsABMLIva; ++i)
        FrmsABMLIvaAbiertos().Liberar(i);

    // Without permission 6 the refusal is told.
    AdminSql(*schema, QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 6"));
    seam.clear();
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(34), 2);
    EXPECT_EQ(seam.messages().size(), 1);
    // Later tests open the window with this permission, so the row must come back.
    AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                     "VALUES (1, 'admin', 6, NULL, 20)"));
    EXPECT_EQ(FrmsABMLIvaAbiertos().Ocupados(), 0);
}

TEST_F(FrmComprobantesABMLIvaTest, AuthorisedElectronicInvoiceKeepsItsNumberAfterEditAndSave)
{
    ScriptedSeam seam;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        // Checked three times, before editing, while editing and after saving, because a change of
        // mode is where these controls could be enabled again by mistake.
        auto cerrados = [f] {
            EXPECT_FALSE(f->BtnEliminar->isEnabled());
            EXPECT_FALSE(f->CbxPtoVta->isEnabled());
            EXPECT_FALSE(f->EdtNumero->isEnabled());
        };
        EXPECT_TRUE(f->CbxPtoVta->isVisibleTo(f)); // a sale: chosen from the list
        cerrados();
        f->BtnEdita->click();
        cerrados();
        // Its own number is no duplicate.
        emit f->EdtNumero->editingFinished();
        // The locality stays open to editing on an authorised invoice, which gives the save a
        // change to write.
        Salir(f->EdtLocalidad, QStringLiteral("CORDOBA CAPITAL"));
        f->BtnGrabar->click();
        EXPECT_FALSE(f->ModoEdicion());
        cerrados();
        f->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(1), 1);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    // The new locality proves that the save took place, and the number must still read 00001531
    // with its leading zeros.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', LocalidadEmpresa, NroComprobante) FROM Comprobantes "
                                   "WHERE Id_Comprobante = 1")),
              QStringLiteral("CORDOBA CAPITAL|00001531"));
}

TEST_F(FrmComprobantesABMLIvaTest, LetterAInvoiceWithoutAddressIsRefusedWithTheFocusOnIt)
{
    ScriptedSeam seam;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        Salir(f->EdtDireccion, QString());
        Tecla(Foco(d), Qt::Key_F2);
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Debe completar Dirección."));
        // A refused save leaves the form in edit mode with the cursor on the field to complete.
        EXPECT_EQ(d->focusWidget(), f->EdtDireccion);
        EXPECT_TRUE(f->ModoEdicion());
        // No CAE code to check.
        Salir(f->EdtCAIE, QString());
        f->BtnChkCAE->click();
        EXPECT_EQ(seam.lastMessage(), kSinCAE);
        // Esc leaves edit mode, the second closes.
        Tecla(Foco(d), Qt::Key_Escape);
        EXPECT_FALSE(f->ModoEdicion());
        // Leaving edit mode drops what was typed, the emptied address and CAE included, and shows
        // the stored values again.
        EXPECT_EQ(f->EdtDireccion->text(), QStringLiteral("Av. Mitre 2200"));
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(31), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT DireccionEmpresa FROM Comprobantes WHERE Id_Comprobante = 31")),
              QStringLiteral("Av. Mitre 2200"));
}

TEST_F(FrmComprobantesABMLIvaTest, ClosingWithUnsavedChangesAsks)
{
    ScriptedSeam seam;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        Salir(f->EdtLocalidad, QStringLiteral("ROSARIO NORTE"));
        // The answer is queued before close() because the question comes up inside that call.
        // Cancel must keep the window open and still in edit mode.
        seam.answerMessage(mrCancel);
        d->close();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(f->ModoEdicion());
        // Yes saves and then lets the window close.
        seam.answerMessage(mrYes);
        d->close();
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(33), 1);
    // One question for each of the two attempts to close.
    EXPECT_EQ(seam.messages(), (QStringList{kDeseaGuardarCambios, kDeseaGuardarCambios}));
    EXPECT_EQ(Texto(QStringLiteral("SELECT LocalidadEmpresa FROM Comprobantes WHERE Id_Comprobante = 33")),
              QStringLiteral("ROSARIO NORTE"));

    seam.clear();
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        Salir(f->EdtLocalidad, QStringLiteral("OTRA"));
        seam.answerMessage(mrNo);
        d->close();
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(33), 1);
    EXPECT_EQ(seam.messages(), QStringList{kDeseaGuardarCambios});
    // OTRA was thrown away by the No, so the value saved by the first half is still there.
    EXPECT_EQ(Texto(QStringLiteral("SELECT LocalidadEmpresa FROM Comprobantes WHERE Id_Comprobante = 33")),
              QStringLiteral("ROSARIO NORTE"));
}

TEST_F(FrmComprobantesABMLIvaTest, DelAsksAndDeletesTheVoucher)
{
    ScriptedSeam seam; // every question answered with its first button
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->BtnEliminar->isEnabled());
        Tecla(Foco(d), Qt::Key_Delete);
        // Deleting keeps the window open on the voucher, now in state 22, and its rates leave the
        // grid.
        EXPECT_EQ(f->Modelo().Cab().Estado, 22);
        EXPECT_EQ(f->GrdTasasIva->rowCount(), 0);
        f->BtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(40), 1);
    ASSERT_FALSE(seam.messages().isEmpty());
    EXPECT_TRUE(seam.messages().last().contains(QStringLiteral("SEGURO de Eliminar")))
        << seam.lastMessage().toStdString();
    // The inner DISTINCT folds the states of the rates into one value, so 22|22 means that the
    // voucher and all its rates were marked.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Estado, (SELECT GROUP_CONCAT(DISTINCT Estado) FROM "
                                   "ComprobantesTasasIva WHERE Id_Comprobante = 40)) FROM Comprobantes "
                                   "WHERE Id_Comprobante = 40")),
              QStringLiteral("22|22"));
    seam.clear();
    EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(40), 2);
    EXPECT_EQ(seam.messages(), QStringList{kComprobanteEliminado});
}

TEST_F(FrmComprobantesABMLIvaTest, AsignarCodigoChoosesCategoriesThenTheArticleOfTheLine)
{
    ScriptedSeam seam;
    RestauraProveedor<TProveedorArticulos> restaura;
    InstalarArticulosUi();
    QString antes, despues, finder;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABMLIva* f = Forma(d);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        ASSERT_GT(f->GrdDetalle->rowCount(), 0);
        // The current cell tells the button which line is to receive the code.
        f->GrdDetalle->setCurrentCell(0, 0);
        antes = f->GrdDetalle->item(0, 0)->text();
        // The category set, then the price type, then the finder.
        AlAbrir([&](QDialog* rubros) {
            auto* r = qobject_cast<TFrmRubrosArticulos*>(rubros);
            ASSERT_NE(r, nullptr);
            r->EdtRubros->setText(QStringLiteral("1-2"));
            // Each dialog is opened by accepting the one before it, so its handler has to be in
            // place before that accept. The nesting follows from this: category set, price type,
            // finder.
            AlAbrir([&](QDialog* tipos) {
                ASSERT_NE(qobject_cast<TFrmTiposDePrecios*>(tipos), nullptr);
                AlAbrir([&](QDialog* m) {
                    auto* mu = qobject_cast<TFrmArticulosMuestra*>(m);
                    ASSERT_NE(mu, nullptr);
                    finder = mu->windowTitle();
                    mu->EdtDescripcion->setText(QStringLiteral("amoladora angular"));
                    // Return in the description runs the search, and Return in the grid takes the
                    // article found.
                    Tecla(mu->EdtDescripcion, Qt::Key_Return);
                    Tecla(mu->cxGrid, Qt::Key_Return);
                });
                qobject_cast<TFrmTiposDePrecios*>(tipos)->IntentaAceptar();
            });
            r->IntentaAceptar();
        });
        f->BtnAsignarCodigo->click();
        // The click above returns after the three dialogs have closed, so the line already shows
        // the chosen article.
        despues = f->GrdDetalle->item(0, 0)->text();
        // Edit mode is cancelled, so the new code is not saved to voucher 1.
        f->BtnCancelar->click();
        Tecla(Foco(d), Qt::Key_Escape);
    });
    PrendeFrmComprobantesABMLIvaxID(1);
    EXPECT_EQ(finder, QStringLiteral("Muestra de Artículos Generales"));
    EXPECT_EQ(antes, QStringLiteral("TAL-1320"));
    EXPECT_EQ(despues, QStringLiteral("AMO-230"));
}
