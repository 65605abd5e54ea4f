// "Imputar Comprobantes Impagos" offscreen on the real server with the
// scripted seam: F7 imputes automatically, F5 imputes the typed amount, F2
// accepts (asking first when something remains while a row still owes); the
// entry's answers without the window (amount 0, automatic mode, a company
// without unpaid vouchers).
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// Prende blocks until the modal window closes, so a test that needs the window queues its
// keystrokes beforehand with a zero QTimer, and they run inside the window's own event loop. The
// schema is made once and shared by the tests, while the ini, the connection and the company
// record E are set up again for each one.
class FrmImputar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("imputarfrm"), true,
                              {QStringLiteral("tests/treasury/seeds/comisiones-imputacion.sql")});
    }
    void SetUp() override
    {
        InicIni();
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Only the three unpaid invoices of the example.
        Conexion().exec(
            QStringLiteral("UPDATE Comprobantes SET Estado = 20 WHERE Id_Comprobante IN (9421, 9422, 9424);"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an E
        // that was not read.
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, 941, E));
    }
    void TearDown() override
    {
        LiberarDataModule();
        LiberarIni();
    }
    // Both a and importe go in by reference, so the caller sees what the window did to them. The
    // answers met in these tests are 1 for accepted, 2 for cancelled or declined and 0 for a zero
    // amount.
    quint8 Prende(bool automatico, char divisa, TAComprobantesImpagos& a, double& importe)
    {
        return PrendeFrmCobrosPagosImputarComprobantesImpagos(TOperCobranza::TOCCobro, automatico,
                                                              EncodeDate(2026, 12, 5), divisa, a, importe, E);
    }

    // Static because SetUpTestSuite fills it before the first fixture object exists.
    static inline QString schema;
    TREmpresa E;
    ScriptedSeam seam;
    TempProgramFolder programa;
};

// sendEvent delivers at once, so the effect of a key can be checked on the next line. The events
// go straight to w, whether or not it has the focus.
void Tecla(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TFrmCobrosPagosImputarComprobantesImpagos* Ventana()
{
    return qobject_cast<TFrmCobrosPagosImputarComprobantesImpagos*>(QApplication::activeModalWidget());
}

} // namespace

TEST_F(FrmImputar, KeysImputeAndAccept)
{
    // The texts are gathered inside the callback and compared in one go after Prende returns, so a
    // mismatch shows the whole sequence.
    QStringList vistos;
    QTimer::singleShot(0, [&] {
        auto* f = Ventana();
        ASSERT_NE(f, nullptr);
        vistos << f->windowTitle() << f->EdtEmpresa->text() << QString::number(f->Grilla->rowCount());
        // By hand first: 250,00 on the oldest invoice.
        f->EdtImporte->setText(QStringLiteral("250,00"));
        Tecla(f, Qt::Key_F5);
        vistos << f->Grilla->item(0, 6)->text() << f->EdtResta->text();
        // Then automatically over the rest.
        Tecla(f, Qt::Key_F7);
        // F7 shares out the 750 that was left: the second invoice takes 500 and the third the last
        // 250, which brings the rest to 0 and disables the automatic button.
        vistos << f->Grilla->item(1, 6)->text() << f->Grilla->item(2, 6)->text() << f->EdtResta->text()
               << QString::number(f->BtnAutomatico->isEnabled());
        Tecla(f, Qt::Key_F2);
    });
    TAComprobantesImpagos a;
    double importe = 1000;
    EXPECT_EQ(Prende(false, 0, a, importe), 1);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Imputar Comprobantes Impagos en Pesos"),
                                   QStringLiteral("9941 - DISTRIBUIDORA SERRANA S.A."), QStringLiteral("3"),
                                   QStringLiteral("250,00"), QStringLiteral("750,00"), QStringLiteral("500,00"),
                                   QStringLiteral("250,00"), QStringLiteral("0,00"), QStringLiteral("0")}));
    // The array is read from 1, so grid row 0 comes back as a[1].
    EXPECT_EQ(a[1].C.IdComprobante, 9401);
    EXPECT_EQ(a[1].ImporteAImputar, 250.0);
    EXPECT_EQ(a[1].EstadoPos, 2);
    EXPECT_EQ(a[3].C.IdComprobante, 9403);
    EXPECT_EQ(a[3].ImporteAImputar, 250.0);
    // The amount comes back as it went in; the split of 250, 500 and 250 is carried by the array.
    EXPECT_EQ(importe, 1000.0);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(FrmImputar, AcceptWithSomethingLeftAsksAndNoKeepsTheWindow)
{
    // The answers are used in the order they are queued: No for the first F2, Yes for the second.
    seam.answerMessage(mrNo);
    seam.answerMessage(mrYes);
    QTimer::singleShot(0, [&] {
        auto* f = Ventana();
        ASSERT_NE(f, nullptr);
        f->EdtImporte->setText(QStringLiteral("100"));
        Tecla(f, Qt::Key_F5);
        Tecla(f, Qt::Key_F2); // No: stays
        EXPECT_TRUE(f->isVisible());
        Tecla(f, Qt::Key_F2); // Yes: accepted
    });
    TAComprobantesImpagos a;
    double importe = 1000;
    EXPECT_EQ(Prende(false, 'P', a, importe), 1);
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages()[0].startsWith(QStringLiteral("Todavía restan $ 900,00")));
    EXPECT_EQ(a[1].ImporteAImputar, 100.0);
    // An invoice that got nothing is not handed back in the array.
    EXPECT_FALSE(EsRComprobanteAsignado(a[2].C));
}

TEST_F(FrmImputar, CancelClearsTheArray)
{
    seam.answerMessage(mrYes); // "Cancela la operación?."
    QTimer::singleShot(0, [&] {
        auto* f = Ventana();
        ASSERT_NE(f, nullptr);
        Tecla(f, Qt::Key_F7);
        Tecla(f, Qt::Key_Escape);
    });
    TAComprobantesImpagos a;
    // The array goes in with an entry, so that the last check proves that cancelling empties it
    // and not that it was empty all along.
    a[1].C.IdComprobante = 9401;
    a[1].C.Total = 300;
    double importe = 300;
    EXPECT_EQ(Prende(false, 'P', a, importe), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Cancela la operación?.")});
    EXPECT_FALSE(EsAComprobantesImpagosAsignado(a));
}

// No timer is queued here, so each call has to return by itself: nothing would press a key in a
// window that opened.
TEST_F(FrmImputar, EntryAnswersWithoutTheWindow)
{
    TAComprobantesImpagos a;
    double importe = 0;
    EXPECT_EQ(Prende(false, 'P', a, importe), 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Operación Cancelada")});
    // Drops the recorded message, so the checks below see only the ones that follow.
    seam.clear();

    importe = 1000;
    EXPECT_EQ(Prende(true, 'P', a, importe), 1);
    // The first two invoices take 800 of the 1000 and leave 200 for the third. It got 250 in the
    // first test because the oldest was given less by hand there.
    EXPECT_EQ(a[3].ImporteAImputar, 200.0);
    EXPECT_EQ(a[3].EstadoPos, 2);
    EXPECT_TRUE(seam.messages().isEmpty());

    // No unpaid vouchers in euros: Yes pays on account with the array as it
    // came (empty), No is 2.
    TAComprobantesImpagos b;
    seam.answerMessage(mrYes);
    EXPECT_EQ(Prende(false, 'E', b, importe), 1);
    EXPECT_FALSE(EsAComprobantesImpagosAsignado(b));
    seam.answerMessage(mrNo);
    EXPECT_EQ(Prende(false, 'E', b, importe), 2);
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages()[0].startsWith(QStringLiteral("La empresa (9941 - DISTRIBUIDORA SERRANA S.A.)")));
}
