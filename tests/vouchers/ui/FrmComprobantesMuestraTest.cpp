// The voucher list offscreen on the demo month: several vouchers chosen from
// an id list with their sums, the one-voucher mode positioned, accepted and
// cancelled, an empty filter's message, the listing receiving the ids shown,
// a voucher opened in the inspector from the list.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// One schema serves the whole suite, with a fresh connection and active user per test. User 1 gets
// permission 6 because the last test opens the inspector from the list.
class FrmComprobantesMuestraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmmuestra"), true));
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
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // The listing callback outlives the test that sets it, and the one set below refers to a
        // local string. Emptying it here, even after a failed ASSERT, keeps a later test from
        // calling it.
        SetImprimirListadoComprobantes({});
        LiberarDataModule();
    }
    static inline QString* schema = nullptr;
};

// Records a wrong window type but still returns null, so callers check again with ASSERT_NE before
// using it.
TFrmComprobantesMuestra* Lista(QDialog* d)
{
    auto* f = qobject_cast<TFrmComprobantesMuestra*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

} // namespace

TEST_F(FrmComprobantesMuestraTest, SeveralChosenFromIdListWithTheirSums)
{
    ScriptedSeam seam;
    QString impresos;
    // Stands in for the printed listing and keeps the ids it is handed, so they can be compared
    // once the window has closed.
    SetImprimirListadoComprobantes([&impresos](const QString& ids) { impresos = ids; });
    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Muestra Comprobantes"));
        ASSERT_EQ(f->Grilla->rowCount(), 3);
        EXPECT_FALSE(f->PnlSeleccion->isHidden());
        f->Grilla->selectRow(1);
        // This second call must add to the first and not replace it. The balance below and the
        // returned "7,9" both depend on rows 1 and 2 being chosen together.
        f->Grilla->selectRow(2);
        // 771,825.00 + 278,300.00 of the two unpaid invoices.
        EXPECT_EQ(f->LblTtlSaldoSelecc->text(), FormatFloat(QStringLiteral("#,##0.00"), 1050125.00));
        // The listing gets the ids of the rows shown, 5,7,9, whatever the selection is. The window
        // stays open afterwards, and F2 then accepts the two chosen.
        Tecla(Foco(d), Qt::Key_F7);
        Tecla(Foco(d), Qt::Key_F2);
    });
    // The string goes in as the filter and comes out as the choice. Parentheses around the list
    // are accepted on the way in and are not there in the result.
    QString ids = QStringLiteral("(5,7,9)");
    EXPECT_EQ(PrendeFrmComprobantesMuestraXIds(QString(), ids), 1);
    EXPECT_EQ(ids, QStringLiteral("7,9"));
    EXPECT_EQ(impresos, QStringLiteral("5,7,9"));

    // F10 selects all; the imbalance column shows in its own mode.
    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->Grilla->isColumnHidden(TFrmComprobantesMuestra::cSinBalancear));
        // The key must also tick the check box, so that the two ways of selecting everything
        // agree.
        Tecla(Foco(d), Qt::Key_F10);
        EXPECT_TRUE(f->ChkSeleccionarTodos->isChecked());
        Tecla(Foco(d), Qt::Key_F2);
    });
    ids = QStringLiteral("1,2");
    EXPECT_TRUE(PrendeFrmComprobantesMuestraSinBalancearXIds(QStringLiteral("Asientos"), ids));
    EXPECT_EQ(ids, QStringLiteral("1,2"));

    // An empty list gives 0 with no window, unlike cancelling, which gives 2. Text that is not a
    // plain list of numbers is answered the same way, and the argument is left as it was.
    QString vacia;
    EXPECT_EQ(PrendeFrmComprobantesMuestraXIds(QString(), vacia), 0);
    QString mala = QStringLiteral("5) OR (1=1");
    EXPECT_EQ(PrendeFrmComprobantesMuestraXIds(QString(), mala), 0);
    EXPECT_EQ(mala, QStringLiteral("5) OR (1=1"));
}

TEST_F(FrmComprobantesMuestraTest, OneVoucherPositionedAcceptedAndCancelled)
{
    ScriptedSeam seam;
    TRComprobante c;
    // The id already in the record decides which row is current when the list opens.
    c.IdComprobante = 7;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->PnlSeleccion->isHidden());
        EXPECT_EQ(f->IdActual(), 7);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    EXPECT_EQ(PrendeFrmComprobantesMuestraXIdsGetSoloUno(QString(), QStringLiteral("5,7,9"), c), 2);
    EXPECT_EQ(c.IdComprobante, 7);
    // The type is still 0, which shows that cancelling filled nothing in; the id alone could not
    // prove it, since 7 was also the value passed in.
    EXPECT_EQ(c.TipoComprobante, 0);

    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        // The window opens on voucher 7 again, and the current row is moved to the third one.
        // Accepting then returns voucher 9 with its type, so both fields of the record change.
        f->Grilla->setCurrentCell(2, TFrmComprobantesMuestra::cFecha);
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesMuestraXIdsGetSoloUno(QString(), QStringLiteral("5,7,9"), c), 1);
    EXPECT_EQ(c.IdComprobante, 9);
    EXPECT_EQ(c.TipoComprobante, 13);
}

TEST_F(FrmComprobantesMuestraTest, EmptyFilterToldAndVoucherOpenedFromTheList)
{
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        // A filter that finds nothing still opens the window, with no rows, and gives the message.
        // An empty id list, by contrast, opens none.
        EXPECT_EQ(f->Grilla->rowCount(), 0);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    TRComprobante c;
    EXPECT_EQ(PrendeFrmComprobantesMuestra(QString(), false, false, 67, ComprobantesDeVenta, {2}, c), 2);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("No se encuentran \"Comprobantes de Venta Pendiente\"")});
    seam.clear();

    // Company 10's vouchers; double click opens the inspector on the row.
    AlAbrir([](QDialog* d) {
        TFrmComprobantesMuestra* f = Lista(d);
        ASSERT_NE(f, nullptr);
        ASSERT_GT(f->Grilla->rowCount(), 0);
        for (const TFilaMuestra& r : f->Filas())
            EXPECT_EQ(r.IdEmpresa, 10);
        const qint32 id = f->IdActual();
        bool abierto = false;
        // Queued before the double click because emit blocks until the inspector closes, and the
        // timer fires inside the inspector's own loop. For the same reason `abierto` can be
        // captured by reference: it still exists when the timer runs.
        QTimer::singleShot(0, [&abierto, id] {
            auto* i = qobject_cast<TFrmComprobantesABM*>(QApplication::activeModalWidget());
            ASSERT_NE(i, nullptr);
            abierto = i->Comprobante().Cab.IdComprobante == id;
            Tecla(Foco(i), Qt::Key_F2);
        });
        emit f->Grilla->cellDoubleClicked(f->Grilla->currentRow(), TFrmComprobantesMuestra::cFecha);
        // Fails if the inspector showed another voucher than the current row's, or if the timer
        // never ran.
        EXPECT_TRUE(abierto);
        Tecla(Foco(d), Qt::Key_F2);
    });
    // The two empty lists leave type and state unfiltered, so company 10 is the one condition
    // checked on the rows above.
    EXPECT_EQ(PrendeFrmComprobantesMuestra(QString(), false, false, 10, {}, {}, c), 1);
    EXPECT_NE(c.IdComprobante, 0);
    // On failure the messages are printed joined by a bar, since an untrue isEmpty would not say
    // what they were.
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('|')).toStdString();
}
