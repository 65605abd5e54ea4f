// The currency list and the quote dialog, driven as a user would.
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/ui/FrmDivisas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

// gtest builds a new fixture object and runs SetUp for each test, so the schema is requested again
// every time. The tests insert and annul currencies, and expected lists such as P, D, E hold only
// when they start from the seeded rows.
class FrmDivisasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmdiv"), true);
        ConnectModule(schema, 1, 1);
        SetIdSucursalActiva(1);
    }
    void TearDown() override { LiberarDataModule(); }

    // Runs `accion` on the modal dialog of type T once it is shown.
    template <typename T>
    static void AlAbrir(std::function<void(T*)> accion)
    {
        // The call that opens a dialog blocks in its modal loop, so AlAbrir has to come before it.
        // The zero timer waits in the queue and fires when that loop starts. By then AlAbrir has
        // returned, which is why accion is captured by copy.
        QTimer::singleShot(0, [accion] {
            // The cast gives null when no modal widget is active or it is of another type. The
            // assertion then leaves this lambda before accion can use the pointer.
            auto* frm = qobject_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(frm, nullptr);
            accion(frm);
        });
    }
    // Codes are collected in row order, so comparing the result checks the sorting of the list as
    // well as its content.
    static QStringList Codigos(TFrmDivisasABM* frm)
    {
        QStringList l;
        for (int r = 0; r < frm->MyQDivisas->rowCount(); ++r)
            l << frm->MyQDivisas->data(frm->MyQDivisas->index(r, frm->MyQDivisas->ColCodigo)).toString();
        return l;
    }
    // Gives the first column of the first row. No row gives -1, which cannot be mistaken for a
    // count or for the states 20 and 22 compared below.
    static qint64 Escalar(const QString& sql)
    {
        QSqlQuery q = DtMod->query(sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(FrmDivisasTest, TheListShowsTheLiveCurrenciesAndReturnsTheCurrentOne)
{
    // In and out parameter: its value chooses the row the list opens on, and the row current at
    // closing is written back to it.
    char divisa = 'E';
    AlAbrir<TFrmDivisasABM>([](TFrmDivisasABM* frm) {
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Datos de Divisas"));
        EXPECT_FALSE(frm->PnlABM->isVisible());
        EXPECT_EQ(Codigos(frm), (QStringList{"P", "D", "E"})); // the deleted real is not listed
        TDivisasModel* m = frm->MyQDivisas;
        EXPECT_EQ(m->headerData(m->ColAbreviacion, Qt::Horizontal).toString(), QStringLiteral("Simb"));
        // Row 1 is D, following the order P, D, E checked above. The text uses a dot for thousands
        // and a comma before four decimals, so 1488 reads 1.488,0000.
        EXPECT_EQ(m->data(m->index(1, m->ColValor)).toString(), QStringLiteral("1.488,0000"));
        EXPECT_FALSE(m->flags(m->index(1, m->ColValor)) & Qt::ItemIsEditable);
        EXPECT_FALSE(m->flags(m->index(1, m->ColCodigo)) & Qt::ItemIsEditable);
        EXPECT_TRUE(m->flags(m->index(1, m->ColNombre)) & Qt::ItemIsEditable);
        EXPECT_EQ(frm->CodigoActual(), 'E'); // opened on the caller's currency
        frm->Posicionar('D');
        frm->cxBtnCancelar->click();
    });
    // The first argument decides whether PnlABM is shown: false hides it, true shows it in the
    // second opening. The result tells the button, 2 for cancel and 1 for accept.
    EXPECT_EQ(PrendeFrmDivisasABM(false, divisa), 2);
    EXPECT_EQ(divisa, 'D'); // whatever button closed it

    AlAbrir<TFrmDivisasABM>([](TFrmDivisasABM* frm) {
        EXPECT_TRUE(frm->PnlABM->isVisible());
        frm->Posicionar('P');
        frm->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmDivisasABM(true, divisa), 1);
    EXPECT_EQ(divisa, 'P');
}

TEST_F(FrmDivisasTest, DeletingCurrencies)
{
    // A currency with voucher lines cannot go; one of the system never.
    DtMod->exec(QStringLiteral(
        "INSERT INTO Divisas (Codigo, Nombre, Abreviacion, Valor, Estado) VALUES ('U', 'Uruguayos', '$U', 36.5, 20)"));
    // This line on voucher 2 is what puts the euro in use; the refusal for E below depends on it.
    DtMod->exec(
        QStringLiteral("INSERT INTO ComprobantesDetalles (Id_Comprobante, Divisa, Estado) VALUES (2, 'E', 20)"));
    char divisa = 'D';
    AlAbrir<TFrmDivisasABM>([this](TFrmDivisasABM* frm) {
        // The dialog opened on D, a system currency. The refusal comes without a question, so no
        // answer is scripted first.
        frm->cxBtnElimina->click();
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("No Se puede Eliminar las Divisas de Sistema"));

        frm->Posicionar('E');
        // The answer must be queued before the click, because the question is asked and answered
        // while click() runs.
        seam.answerMessage(mrYes);
        frm->cxBtnElimina->click();
        // mid(1) skips the system currency message of the first click. The order of the other two
        // shows that the user is asked first and movements are reported only after a yes.
        EXPECT_EQ(seam.messages().mid(1), (QStringList{"Desea Eliminar Divisa : Euros",
                                                       "No se Puede Borrar la Divisa porque posee Movimientos"}));

        frm->Posicionar('U');
        seam.answerMessage(mrNo);
        frm->cxBtnElimina->click();
        EXPECT_EQ(Codigos(frm), (QStringList{"P", "D", "E", "U"}));

        // U is still the current row after the refused deletion, so it is not positioned again.
        seam.answerMessage(mrYes);
        frm->cxBtnElimina->click();
        EXPECT_EQ(Codigos(frm), (QStringList{"P", "D", "E"}));
        frm->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmDivisasABM(true, divisa), 1);
    // Deleting is logical: the row stays in the table with Estado 22 and only leaves the list. A
    // physical delete would give -1 here.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT Estado FROM Divisas WHERE Codigo = 'U'")), 22);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT Estado FROM Divisas WHERE Codigo = 'E'")), 20);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT Estado FROM Divisas WHERE Codigo = 'D'")), 20);
}

TEST_F(FrmDivisasTest, ANewCurrencyTypedInTheGridIsStoredOnAcceptance)
{
    char divisa = 'P';
    AlAbrir<TFrmDivisasABM>([](TFrmDivisasABM* frm) {
        frm->cxBtnNuevo->click();
        TDivisasModel* m = frm->MyQDivisas;
        // The new row is added at the end, so it is the last index once the button has been
        // clicked.
        const int r = m->rowCount() - 1;
        EXPECT_TRUE(m->flags(m->index(r, m->ColCodigo)) & Qt::ItemIsEditable); // a new row takes its code
        m->setData(m->index(r, m->ColCodigo), QStringLiteral("B"));
        m->setData(m->index(r, m->ColNombre), QStringLiteral("Bitcoin"));
        m->setData(m->index(r, m->ColAbreviacion), QStringLiteral("BTC"));
        frm->cxBtnAceptar->click(); // the row still being edited is stored
    });
    EXPECT_EQ(PrendeFrmDivisasABM(true, divisa), 1);
    // The new row is the current one on acceptance, so its code replaces the P passed in.
    EXPECT_EQ(divisa, 'B');
    EXPECT_EQ(GetDivisaAbrev('B'), QStringLiteral("BTC"));
    EXPECT_EQ(Escalar(QStringLiteral("SELECT Estado FROM Divisas WHERE Codigo = 'B'")), 20);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmDivisasTest, TheDaysQuoteIsStoredAndBecomesTheValue)
{
    // Counted beforehand, so the checks compare differences and do not depend on how many quotes
    // the schema starts with.
    const qint64 antes = Escalar(QStringLiteral("SELECT COUNT(*) FROM DIVISAS_HISTORICO"));
    // Cancelled: nothing stored.
    AlAbrir<TFrmDivisasCotizacion>([](TFrmDivisasCotizacion* frm) {
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Nueva Cotización Divisa"));
        frm->CboDivisa->setCurrentIndex(frm->CboDivisa->findData(QStringLiteral("D")));
        frm->EdtPrecioVenta->setValue(1500);
        frm->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeFrmDivisasCotizacion(), 2);
    // Accepted with no price: nothing stored.
    AlAbrir<TFrmDivisasCotizacion>([](TFrmDivisasCotizacion* frm) { frm->cxBtnAceptar->click(); });
    // The result is 1 although no quote was written: it reports the button pressed, not whether
    // something was stored.
    EXPECT_EQ(PrendeFrmDivisasCotizacion(), 1);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM DIVISAS_HISTORICO")), antes);

    AlAbrir<TFrmDivisasCotizacion>([](TFrmDivisasCotizacion* frm) {
        QStringList nombres;
        for (int i = 0; i < frm->CboDivisa->count(); ++i)
            nombres << frm->CboDivisa->itemText(i);
        // Reales is offered here although the currency list of the first test leaves it out, so
        // the two do not filter alike.
        EXPECT_EQ(nombres, (QStringList{"Pesos", "Dólares", "Euros", "Reales"})); // annulled ones would be left out
        EXPECT_TRUE(frm->EdtFecha->isReadOnly());
        frm->CboDivisa->setCurrentIndex(frm->CboDivisa->findData(QStringLiteral("D")));
        frm->EdtPrecioCompra->setValue(1490.1234);
        frm->EdtPrecioVenta->setValue(1530.5678);
        frm->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmDivisasCotizacion(), 1);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM DIVISAS_HISTORICO")), antes + 1);
    // The highest id is the quote just added. The comparison with CURDATE() comes back as 1 when
    // the stored date is today, a date the user cannot type.
    QSqlQuery q =
        DtMod->query(QStringLiteral("SELECT VALORCOMPRA, VALORVENTA, FECHA = CURDATE() FROM DIVISAS_HISTORICO "
                                    "ORDER BY Id_DivisaHistorico DESC LIMIT 1"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1490.1234);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1530.5678);
    EXPECT_EQ(q.value(2).toInt(), 1);
    // Of the two prices, the selling one becomes the currency's value: 1530.5678, not 1490.1234.
    EXPECT_DOUBLE_EQ(GetDivisaValor('D'), 1530.5678);
    EXPECT_EQ(Escalar(QStringLiteral("SELECT Fecha = CURDATE() FROM Divisas WHERE Codigo = 'D'")), 1);
    // Converting one D into P gives the new selling price, so conversions use the quote at once.
    EXPECT_DOUBLE_EQ(PasarADivisa(1, 'D', 'P'), 1530.5678);
}

TEST_F(FrmDivisasTest, PricesWithoutACurrencyAreNotLost)
{
    AlAbrir<TFrmDivisasCotizacion>([this](TFrmDivisasCotizacion* frm) {
        frm->EdtPrecioVenta->setValue(99);
        // With a price but no currency, accepting is refused. The earlier test accepts with
        // neither and the dialog closes.
        frm->cxBtnAceptar->click();
        EXPECT_TRUE(frm->isVisible()); // stays open
        EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seleccione la Divisa de la cotización."));
        // The dialog is still open, so it has to be cancelled for the blocking call below to
        // return.
        frm->cxBtnCancelar->click();
    });
    EXPECT_EQ(PrendeFrmDivisasCotizacion(), 2);
}
