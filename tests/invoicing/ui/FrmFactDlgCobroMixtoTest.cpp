// The window "Cobros con recargo" offscreen on the real server, with either
// decimal separator, over the demo company's cards and the seed of the mixed
// collection (surcharge article at 21 %, bank B01, Corralón El Progreso with
// 350.25 in its favour): a sales invoice of 1210 paid with cash 500, VISA in
// 3 instalments for 500 (through the real plans window) and a transfer of 210
// to B01, all by keys; an amount above what remains asked again; the
// buttons of single items coming back when their item is deleted; and no
// window without a work id or an amount.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Sales invoice type given both to the stored voucher and to the window call, so the two must stay
// equal.
constexpr quint8 kFacturaB = 13;
constexpr qint64 kCorralon = 2;

// Each test gets its own editor with a new temporary voucher, while the company database is
// created once and shared by both tests under both locales. Checks on stored items therefore
// filter by the editor's IdCompTmp.
class FrmFactDlgCobroMixto : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmcobromixto"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // QLocale() copies the current default, so it has to be read before the next line replaces
        // it. TearDown puts it back, as the default is global to the program.
        m_antes = QLocale();
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        editor = std::make_unique<TEditorFacturador>(TFFactArticulos);
        TEditorFacturador& ed = *editor;
        ed.InsertNuevoTMP();
        // The customer is set in two places, the editor's Emp here and IdEmpresa of the stored
        // voucher below, so that memory and table agree.
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, QVariant(kCorralon), ed.Emp));
        TComprobanteTmp f;
        ASSERT_TRUE(CargarComprobanteTmp(ed.IdCompTmp(), f));
        f.Cab.Tipo = kFacturaB;
        f.Cab.IdEmpresa = kCorralon;
        GuardarComprobanteTmp(f);
        // Answers the bank search with id 9881 and counts the calls. The lambda holds this, so
        // TearDown has to clear it before the fixture is destroyed.
        SetBuscarBancoCobroMixto([this] {
            ++busquedas;
            return qint64(9881);
        });
    }
    void TearDown() override
    {
        SetBuscarBancoCobroMixto({});
        // The editor goes while the data module is still connected, the reverse of the order in
        // SetUp.
        editor.reset();
        LiberarDataModule();
        QLocale::setDefault(m_antes);
    }
    // Swaps the decimal point only and adds no thousands separator, so it suits typed amounts and
    // shown ones below 1000. For 1210 as shown use M, which gives 1.210,00 under es_AR and
    // 1,210.00 under en_US.
    static QString T(const char* conPunto)
    {
        return QString::fromLatin1(conPunto).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    // An amount as the window shows it: the locale's separators, two decimals.
    static QString M(double v) { return QLocale().toString(v, 'f', 2); }
    // Reads the voucher's items in id order as type:amount:plan:bank:state. The IFNULLs matter:
    // CONCAT yields NULL if one argument is NULL and GROUP_CONCAT skips NULLs, so an item without
    // plan or bank would vanish from the text.
    QString Items() const
    {
        return Valor<QString>(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TipoMovCaja, ':', Importe, ':', IFNULL(Id_TarjetaPlan, 0), ':', "
                           "IFNULL(Id_Banco, 0), ':', Estado) ORDER BY Id_CompCMixto SEPARATOR ' ') "
                           "FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1")
                .arg(editor->IdCompTmp()));
    }
    static QString* schema;
    std::unique_ptr<TEditorFacturador> editor;
    TEditorFacturador& ed() { return *editor; }
    ScriptedSeam seam;
    int busquedas = 0;

private:
    QLocale m_antes;
};
QString* FrmFactDlgCobroMixto::schema = nullptr;

} // namespace

TEST_P(FrmFactDlgCobroMixto, CashCardAndTransferByKeys)
{
    // The answers follow the order of the keys sent below: F10, F5, F7. With 500 and 500 collected
    // 210 remains, so 1500 brings the message and a second question.
    seam.answerText(T("500.00")); // cash
    seam.answerText(T("500"));    // card
    seam.answerText(T("1500"));   // transfer: above what remains
    seam.answerMessage(mrOk);
    seam.answerText(T("210"));
    // Has to be set before the window is launched, since that call returns only once the window is
    // closed. ASSERT_NE needs a lambda returning void, and on failure it leaves only the lambda.
    AlAbrir([this](QDialog* d) {
        auto* f = qobject_cast<TFrmFactDlgCobroMixto*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cobros con recargo"));
        EXPECT_EQ(f->LblEstado->text(),
                  QStringLiteral("Saldo Cta.Cte (A favor) de CORRALON EL PROGRESO S.A. : ") + T("350.25"));
        EXPECT_TRUE(f->LblSinPlanes->isVisibleTo(f));
        EXPECT_EQ(f->LblImporte->text(), M(1210));
        EXPECT_EQ(f->LblRestan->text(), M(1210));
        EXPECT_FALSE(f->BtnAceptar->isEnabled());
        EXPECT_FALSE(f->BtnEliminar->isEnabled());
        EXPECT_TRUE(f->BtnEfectivo->isEnabled() && f->BtnCtaCte->isEnabled() && f->BtnSaldo->isEnabled());
        EXPECT_EQ(f->BtnSaldo->toolTip(), QStringLiteral("Saldo a favor : ") + T("350.25"));

        Tecla(f->Grilla, Qt::Key_F10);
        EXPECT_FALSE(f->BtnEfectivo->isEnabled());
        // The card through the real plans window: VISA in 3 instalments.
        AlAbrir([](QDialog* p) {
            // This callback is set before F5 is sent, because the plans window opens while that
            // key is being handled.
            auto* planes = qobject_cast<TFrmTarjetasPlanesABM*>(p);
            ASSERT_NE(planes, nullptr);
            planes->GrdTarjetas->setCurrentCell(0, 1);
            // Row 1 is the plan of 3 instalments, which the stored item later shows as plan 2.
            planes->GrdPlanes->setCurrentCell(1, 0);
            Tecla(planes->GrdTarjetas, Qt::Key_F2);
        });
        // Sent to a button, where F10 went to the grid and F7 goes to the window: the keys must
        // work whichever widget receives them.
        Tecla(f->BtnCancelar, Qt::Key_F5);
        EXPECT_EQ(f->Grilla->rowCount(), 2);
        Tecla(f, Qt::Key_F7);
        ASSERT_EQ(f->Grilla->rowCount(), 3);
        EXPECT_EQ(f->Grilla->item(1, 2)->text(), QStringLiteral("VISA"));
        EXPECT_EQ(f->Grilla->item(1, 3)->text(), QStringLiteral("VISA 3 cuotas"));
        // The plan adds 25 to 500, hence 525.00 in column 9. This column holds the surcharge
        // without its 21 % VAT: 25 / 1.21 = 20.66.
        EXPECT_EQ(f->Grilla->item(1, 7)->text(), T("20.66"));
        EXPECT_EQ(f->Grilla->item(1, 9)->text(), T("525.00"));
        EXPECT_EQ(f->Grilla->item(2, 0)->text(), QStringLiteral("Transf"));
        EXPECT_EQ(f->Grilla->item(2, 1)->text(), QStringLiteral("B01"));
        EXPECT_EQ(f->LblTotImporte->text(), M(1210));
        // The surcharge raises the final total, 1210 + 25, but does not count towards the amount
        // to collect, so nothing remains.
        EXPECT_EQ(f->LblTotFinal->text(), M(1235));
        EXPECT_EQ(f->LblRestan->text(), T("0.00"));
        EXPECT_FALSE(f->LblSinPlanes->isVisibleTo(f));
        EXPECT_TRUE(f->BtnAceptar->isEnabled());
        Tecla(f->Grilla, Qt::Key_F2);
    });
    // Starting at -1 shows that the call really writes the surcharge.
    double recargo = -1, efectivo = 0;
    EXPECT_EQ(PrendeFrmFactDlgCobroMixto(ed(), kFacturaB, 1210, recargo, efectivo), 1);
    // Three decimals tell the unrounded 25 / 1.21 = 20.661 from the 20.66 shown in the grid.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.000"), recargo, QLocale::c()), QStringLiteral("20.661"));
    EXPECT_EQ(efectivo, 500);
    // One search for the bank, although the amount was asked twice.
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(seam.messages(), (QStringList{kCMixtoSuperiorA + T("210.00")}));
    EXPECT_EQ(Items(), QStringLiteral("3:500:0:0:20 6:500:2:0:20 7:210:0:9881:20"));
    EXPECT_EQ(ArmaDescripcionCobroMixto(ed().IdCompTmp(), false),
              T("Efvo: 500.00|") + QStringLiteral("T.Cred.:VISA en 3 PAGOS.|Transf.: B01|"));
}

TEST_P(FrmFactDlgCobroMixto, DeletingBringsTheButtonBackAndEscCancels)
{
    seam.answerText(T("100"));
    seam.answerText(T("200"));
    seam.answerText(std::nullopt); // the balance: cancelled
    AlAbrir([this](QDialog* d) {
        auto* f = qobject_cast<TFrmFactDlgCobroMixto*>(d);
        ASSERT_NE(f, nullptr);
        Tecla(f->Grilla, Qt::Key_F8);
        Tecla(f->Grilla, Qt::Key_F10);
        Tecla(f->Grilla, Qt::Key_F9);
        // F9 was cancelled at its question, so only the items of F8 and F10 are there and BtnSaldo
        // stays enabled.
        EXPECT_EQ(f->Grilla->rowCount(), 2);
        EXPECT_FALSE(f->BtnCtaCte->isEnabled());
        EXPECT_FALSE(f->BtnEfectivo->isEnabled());
        EXPECT_TRUE(f->BtnSaldo->isEnabled());
        EXPECT_EQ(f->LblRestan->text(), T("910.00"));
        // F8 again adds nothing and asks nothing.
        Tecla(f->Grilla, Qt::Key_F8);
        // Row 0 is the item of 100 from F8; without it 1210 - 200 = 1010 remains.
        f->Grilla->setCurrentCell(0, 0);
        Tecla(f->Grilla, Qt::Key_Delete);
        EXPECT_EQ(f->Grilla->rowCount(), 1);
        EXPECT_TRUE(f->BtnCtaCte->isEnabled());
        EXPECT_FALSE(f->BtnEfectivo->isEnabled());
        EXPECT_EQ(f->LblRestan->text(), M(1010));
        Tecla(f->Grilla, Qt::Key_Escape);
    });
    double recargo = -1, efectivo = 0;
    EXPECT_EQ(PrendeFrmFactDlgCobroMixto(ed(), kFacturaB, 1210, recargo, efectivo), 2);
    // Both results are filled in on a cancel too: no card means no surcharge, and the cash item
    // still counts.
    EXPECT_EQ(recargo, 0);
    EXPECT_EQ(efectivo, 200);
    // A deleted item keeps its row with state 22, while the live one has 20. Escape leaves both
    // rows in the table.
    EXPECT_EQ(Items(), QStringLiteral("16:100:0:0:22 3:200:0:0:20"));
    EXPECT_TRUE(seam.messages().isEmpty());

    // No window without an amount or a work id.
    EXPECT_EQ(PrendeFrmFactDlgCobroMixto(ed(), kFacturaB, 0, recargo, efectivo), 2);
    // InsertNuevoTMP is not called on this editor, so it has no work id.
    TEditorFacturador sinTrabajo(TFFactArticulos);
    EXPECT_EQ(PrendeFrmFactDlgCobroMixto(sinTrabajo, kFacturaB, 1210, recargo, efectivo), 2);
}

INSTANTIATE_TEST_SUITE_P(Separadores, FrmFactDlgCobroMixto, ::testing::Values("es_AR", "en_US"));
