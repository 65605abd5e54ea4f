// The voucher inspector offscreen on the demo month: an unpaid and a paid
// invoice, the receipt applied to it opened from inside (and the invoice
// refused there as already open), an order with pending lines, a dollar
// invoice with the currency panel; the number search finding a voucher and
// naming a missing one; the refusals of opening; a command not yet
// available.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/UiKeys.h"
#include "core/ui/Ventanas.h"
#include "support/ImportesVisibles.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"
#include "vouchers/ui/FrmDlgNroCompLegal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// The tests share one schema, created once per suite, while the connection and the active user are
// set up anew for each test. Rows changed by one test are therefore still changed for the next,
// which is why switches and permissions altered below are put back.
class FrmComprobantesABMTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frminspector"), true));
        // The administrator may look at vouchers.
        AdminSql(*schema,
                 QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 6, NULL, 20)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is a global, so it is emptied first. The connection is made before the
        // user is set by id, and user 1 is the one granted permission 6 above.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // Runs even when an ASSERT has ended the test body early, so the next SetUp can connect
    // afresh.
    void TearDown() override { LiberarDataModule(); }
    static inline QString* schema = nullptr;
};

// A failed cast is recorded here but cannot stop the caller, since ASSERT macros need a void
// function. Callers therefore repeat the null check with ASSERT_NE before they touch the window.
TFrmComprobantesABM* Inspector(QDialog* d)
{
    auto* f = qobject_cast<TFrmComprobantesABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Reads the colour from a dynamic property of the field. A field without that property gives an
// invalid variant, which reads as 0 and not as an error.
int ColorCampo(QLineEdit* e) { return e->property("colorCampo").toInt(); }

QString Monto(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// Runs `interact` on the next modal dialog of type T other than `salvo`, once
// it is shown: chained dialogs open one after the other closes.
template <class T>
void Cuando(std::function<void(T*)> interact, QDialog* salvo = nullptr)
{
    // The function is held by a shared pointer because it has to call itself again from timers
    // that fire after Cuando has returned. The lambda copies the pointer, along with `interact`
    // and `salvo`, so nothing here refers to this call's stack.
    auto intento = std::make_shared<std::function<void(int)>>();
    *intento = [=](int n) {
        // The first look is queued with no delay and later ones come 10 ms apart. The caller must
        // arm this before the action that opens the dialog: the modal loop blocks the caller, but
        // it still runs these timers.
        QTimer::singleShot(n == 0 ? 0 : 10, [=] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            // `salvo` matters when the awaited dialog has the same type as one already open.
            // Without it the first look could take the window underneath for the new one.
            if (w && w != salvo && w->isVisible()) {
                interact(w);
                // An ASSERT that fails inside `interact` leaves it before the keys that close the
                // dialog. Closing it here lets the modal call return, so the test ends with a
                // failure and does not hang.
                if (w->isVisible() && ::testing::Test::HasFailure())
                    w->done(0);
            } else if (n < 500) {
                (*intento)(n + 1);
            } else {
                // Reached after 500 retries, about five seconds. The class of the dialog that is
                // active is named as well, which tells a wrong dialog from none at all.
                ADD_FAILURE() << "the dialog did not open: " << T::staticMetaObject.className() << " active: "
                              << (QApplication::activeModalWidget()
                                      ? QApplication::activeModalWidget()->metaObject()->className()
                                      : "none");
            }
        });
    };
    (*intento)(0);
}

} // namespace

TEST_F(FrmComprobantesABMTest, UnpaidInvoiceShowsLightRedAndPaidOneItsPaymentDate)
{
    ScriptedSeam seam;
    // The steps are handed over before the window is opened, because the opening call further down
    // returns after the window has closed.
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->LblTitulo->text(), QStringLiteral("Factura A 0003-00001532"));
        EXPECT_EQ(ColorCampo(f->EdtEstado), int(TColorCampo::RojoClaro));
        EXPECT_EQ(ColorCampo(f->EdtSaldo), int(TColorCampo::RojoClaro));
        EXPECT_EQ(f->EdtSaldo->text(), Monto(970300.00));
        // isHidden tells whether the panel itself was hidden. isVisible would also be false for a
        // panel whose tab page is not the current one, so it could not tell the two cases apart.
        EXPECT_TRUE(f->PnlFechaPago->isHidden());
        EXPECT_TRUE(f->TabVisible(QStringLiteral("Detalle")));
        EXPECT_TRUE(f->TabVisible(QStringLiteral("Imputaciones ")));
        EXPECT_FALSE(f->TabVisible(QStringLiteral("Conformación")));
        EXPECT_EQ(f->Tabs->tabText(f->Tabs->currentIndex()), QStringLiteral("Totales e Impuestos"));
        // The label is looked up by object name, so renaming it in the window would make findChild
        // return null here.
        EXPECT_EQ(f->BarraEstado->findChild<QLabel*>(QStringLiteral("PnlRegistros"))->text(),
                  QStringLiteral("Registros Mostrados : 1"));
        Tecla(Foco(d), Qt::Key_F2);
    });
    // The result tells how the window was left: 1 after F2, as here, and 2 after Escape, as with
    // the paid invoice below. A refused opening also gives 2.
    EXPECT_EQ(PrendeFrmComprobantesABMxId(2), 1);

    // The paid invoice: lime state, its payment date; the receipt applied to
    // it opens on top, without lines nor imputations but with its breakdown;
    // the invoice itself cannot be opened a second time from there.
    AlAbrir([&seam](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(ColorCampo(f->EdtEstado), int(TColorCampo::Lima));
        EXPECT_EQ(ColorCampo(f->EdtSaldo), int(TColorCampo::Crema));
        EXPECT_FALSE(f->PnlFechaPago->isHidden());
        EXPECT_EQ(f->EdtFechaPago->text(), QStringLiteral("20/11/26"));
        EXPECT_FALSE(f->PnlConcepto->isHidden());
        EXPECT_FALSE(f->GrpTasasIva->isHidden());
        EXPECT_EQ(f->GrdOtrosTributos->rowCount(), 2);
        EXPECT_EQ(f->EdtOtrosTributos->text(), Monto(46750.00));
        ASSERT_EQ(f->GrdImputaciones->rowCount(), 2);
        // Armed before the double click that opens the receipt, since that call blocks until the
        // receipt is closed. The invoice `f` is passed as the window to skip because both are
        // inspectors.
        Cuando<TFrmComprobantesABM>(
            [&seam](TFrmComprobantesABM* r) {
                QDialog* d2 = r;
                EXPECT_TRUE(r->LblTitulo->text().startsWith(QStringLiteral("Recibo de Cobranza ")));
                EXPECT_FALSE(r->TabVisible(QStringLiteral("Detalle")));
                EXPECT_FALSE(r->TabVisible(QStringLiteral("Imputaciones ")));
                EXPECT_TRUE(r->TabVisible(QStringLiteral("Conformación")));
                ASSERT_EQ(r->GrdFormaPago->rowCount(), 4);
                EXPECT_EQ(r->GrdFormaPago->item(0, 0)->text(), QStringLiteral("Efectivo en Pesos"));
                ASSERT_EQ(r->GrdAfectados->rowCount(), 1);
                // The signal is emitted directly, so no mouse position is needed. The receipt's
                // one affected voucher is the invoice still open underneath, and the refusal is
                // already recorded when emit returns.
                emit r->GrdAfectados->cellDoubleClicked(0, 1);
                EXPECT_EQ(seam.lastMessage(), QStringLiteral("El comprobante, ya se encuentra abierto"));
                Tecla(Foco(d2), Qt::Key_F2);
            },
            f);
        // Row 1 is the second of the two imputations, the receipt. Escape on the next line reaches
        // the invoice after the receipt has been closed with F2.
        emit f->GrdImputaciones->cellDoubleClicked(1, 1);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(1), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("El comprobante, ya se encuentra abierto")});
    // Both nested inspectors must have given back their place in the register of open ones. A
    // place left taken would make a later opening of the same voucher look like a duplicate.
    EXPECT_EQ(InspectoresAbiertos().Ocupados(), 0);
}

TEST_F(FrmComprobantesABMTest, OrderShowsPendingLinesAndDollarInvoiceItsCurrency)
{
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->GrdLineas->rowCount(), 3);
        EXPECT_FALSE(f->GrdLineas->isColumnHidden(7));
        // Column 7 holds the pending quantity, shown with two decimals like an amount. The second
        // line of the order still has 4 pending.
        EXPECT_EQ(f->GrdLineas->item(1, 7)->text(), Monto(4));
        EXPECT_TRUE(f->Boton(QStringLiteral("Cambiar &Estado"))->isEnabled());
        EXPECT_FALSE(f->Boton(QStringLiteral("Anular"))->isEnabled());
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(21), 1);

    // The branch's currency switch is turned on for the dollar invoice alone, after the order has
    // been checked, and before the inspector that shows the panel is opened.
    AdminSql(*schema, QStringLiteral("UPDATE Sucursales SET PreguntaDivisaAlFactura = 1 WHERE Id_Sucursal = 1"));
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->PnlDivisa->isHidden());
        EXPECT_EQ(f->LblDivisaComp->text(), QStringLiteral("Comprobante en Dólares"));
        EXPECT_TRUE(f->LblDivisaCotizacion->text().startsWith(QStringLiteral("Cotización ")));
        EXPECT_TRUE(f->LblDivisaTotal->text().startsWith(QStringLiteral("Total en ")));
        // A command of the window is not available yet.
        f->Boton(QStringLiteral("Expedición"))->click();
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(5), 1);
    // Put back because the schema is shared. The checks above are EXPECTs, or ASSERTs that leave
    // just the lambda, so this line is reached even when one of them fails.
    AdminSql(*schema, QStringLiteral("UPDATE Sucursales SET PreguntaDivisaAlFactura = 0 WHERE Id_Sucursal = 1"));
    // The list covers both openings, so it also proves that the order was shown without a message.
    EXPECT_EQ(seam.messages(), QStringList{TextoComandoNoDisponible(QStringLiteral("Expedición"))});
}

// The search is a chain in which closing one dialog opens the next: type, number 1533, the
// inspector found, number again with 9999, the message, number once more, then Escape. Each wait
// is therefore nested in the previous one and armed just before the key that moves the chain on.
TEST_F(FrmComprobantesABMTest, NumberSearchOpensFoundVoucherAndNamesMissingOne)
{
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        // The type: "Factura A".
        Cuando<TFrmComprobantesTiposEstados>([f](TFrmComprobantesTiposEstados* t) {
            Tecla(t->LstTipos, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
            ASSERT_EQ(t->LstTipos->currentItem()->text(), QStringLiteral("Factura A"));
            // The typed letter moves the current item; it is also marked as selected explicitly,
            // so the choice does not depend on how the list links the two.
            t->LstTipos->currentItem()->setSelected(true);
            // The point of sale and number: found, then missing, then cancel.
            Cuando<TFrmComprobantesSucursalYNumero>([f](TFrmComprobantesSucursalYNumero* n) {
                n->CmbPtoVta->setCurrentIndex(n->CmbPtoVta->findText(QStringLiteral("0003")));
                // Typed without leading zeros. The window pads it to eight digits, so 1533 appears
                // as 00001533 in the caption, and 9999 as 00009999 in the message.
                n->EdtNroComp->setText(QStringLiteral("1533"));
                Cuando<TFrmComprobantesABM>(
                    [](TFrmComprobantesABM* i) {
                        EXPECT_EQ(i->LblTitulo->text(), QStringLiteral("Factura A 0003-00001533"));
                        Cuando<TFrmComprobantesSucursalYNumero>(
                            [](TFrmComprobantesSucursalYNumero* n2) {
                                n2->EdtNroComp->setText(QStringLiteral("9999"));
                                // This waits for another dialog of the same type as n2 without
                                // excluding n2. That works because the first look is queued, and
                                // by then F2 has closed n2.
                                Cuando<TFrmComprobantesSucursalYNumero>(
                                    [](TFrmComprobantesSucursalYNumero* n3) { Tecla(Foco(n3), Qt::Key_Escape); },
                                    nullptr);
                                Tecla(Foco(n2), Qt::Key_F2);
                            },
                            nullptr);
                        Tecla(Foco(i), Qt::Key_F2);
                    },
                    f);
                Tecla(Foco(n), Qt::Key_F2);
            });
            Tecla(Foco(t), Qt::Key_F2);
        });
        Tecla(Foco(d), Qt::Key_F3);
        // Closes the inspector of voucher 3, which stayed open under the whole search and is the
        // one whose result is checked below.
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(3), 1);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se encuentra Factura A 0003-00009999")});
}

TEST_F(FrmComprobantesABMTest, MissingDeletedAndRefusedVouchersAreNotShown)
{
    ScriptedSeam seam;
    // No steps are prepared for a window, as none of these calls may open one. Three refusals are
    // expected to leave two messages, so one of the two missing ids is refused silently.
    EXPECT_EQ(PrendeFrmComprobantesABMxId(0), 2);
    EXPECT_EQ(PrendeFrmComprobantesABMxId(999999), 2);
    // A voucher already in state 22, deleted, is preferred. If the data has none, id is 0 and
    // voucher 4 is marked instead, a change that stays in the shared schema.
    const qint32 id =
        qint32(Valor<qint64>(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE Estado = 22 LIMIT 1")));
    if (id == 0)
        AdminSql(*schema, QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = 4"));
    EXPECT_EQ(PrendeFrmComprobantesABMxId(id == 0 ? 4 : id), 2);
    EXPECT_EQ(seam.messages(),
              (QStringList{QStringLiteral("Consulta sin Resultado."), QStringLiteral("Comprobante eliminado")}));
    // A user without permission 6 is told so and nothing opens.
    seam.clear();
    // The permission is withdrawn before user 3 becomes active, so it is already gone whether
    // rights are read at that moment or when the window is opened.
    AdminSql(*schema,
             QStringLiteral("UPDATE UsuariosPermisos SET Estado = 22 WHERE Id_Usuario = 3 AND Id_Permiso = 6"));
    SetUsuarioActivoById(3);
    EXPECT_EQ(PrendeFrmComprobantesABMxId(2), 2);
    // Restored for the tests that follow. The active user needs no such care, since SetUp sets
    // user 1 again.
    AdminSql(*schema,
             QStringLiteral("UPDATE UsuariosPermisos SET Estado = 20 WHERE Id_Usuario = 3 AND Id_Permiso = 6"));
    // Counts the message without fixing its wording; the clear above keeps the two earlier ones
    // out of the count.
    EXPECT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(InspectoresAbiertos().Ocupados(), 0);
}

// A long text in the inspector's fields shows from its start, whole in its
// tooltip; the window's caption fits its width.
TEST_F(FrmComprobantesABMTest, LongTextsShowFromTheirStartAndTheCaptionFits)
{
    ScriptedSeam seam;
    // MIN over no rows yields NULL and not an empty result, so the check below ends the test if
    // the data has no voucher of type 201.
    const int id = Valor<int>(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes "
                                             "WHERE TipoComprobante = 201"));
    ASSERT_GT(id, 0);
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        const QString tipo = QStringLiteral("Factura de Credito MiPyme A");
        EXPECT_EQ(f->EdtTipo->text(), tipo);
        // QLineEdit::setText leaves the cursor at the end, which scrolls a long text to its tail.
        // Position 0 is what keeps the beginning in view.
        EXPECT_EQ(f->EdtTipo->cursorPosition(), 0);
        EXPECT_EQ(f->EdtTipo->toolTip(), tipo);
        for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
            // Editable fields are left out, as their cursor belongs to whoever is typing.
            if (e->isReadOnly()) {
                EXPECT_EQ(e->cursorPosition(), 0) << e->objectName().toStdString();
            }
        }
        EXPECT_GE(f->width(), AnchoParaTitulo(*f));
        // The helper returns the offending amounts, so comparing with an empty list prints them
        // when the check fails.
        EXPECT_EQ(ImportesSinSeparadores(f), QStringList());
        EXPECT_EQ(f->EdtTotal->text(), QStringLiteral("1.815.000,00"));
        f->reject();
    });
    PrendeFrmComprobantesABMxId(id);
}
