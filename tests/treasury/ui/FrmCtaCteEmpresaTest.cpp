// The statement windows offscreen on the real server: the opening steps
// (profiles, permission, entity asked, currency chosen, period loop), the
// lines' voucher and cheque, the e-mail refusals, the printed statement read
// back from its PDF, the spreadsheet export read back, the chooser, and the
// statement of handed-over movements leading to the full one.
#include "core/messages/Mensajes.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/Planillas.h"
#include "core/reports/ReportePaginas.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasCodigo.h"
#include "entities/ui/ProveedorEntidades.h"
#include "support/ProveedoresPrueba.h"
#include "support/ImportesVisibles.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosImputacion.h"
#include "treasury/ui/FrmCtaCteDivisasSaldos.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "treasury/ui/FrmCtaCteEmpresaTMP.h"
#include "treasury/ui/FrmFiltrosGrales.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// Each test gets a new program folder, a fresh settings and database connection with user 1
// active, and recorders in place of the period, currency and statement dialogs, so the opening
// steps run without blocking. The company schema is built once and shared by the whole suite, so a
// test must leave its rows as it found them; the tests here change only in-memory copies and
// settings.
class FrmCtaCteEmpresaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The schema name lives on the heap because it can only be produced once the suite starts;
        // the pointer is cleared again after the last test.
        schema = new QString(FreshCompany(QStringLiteral("ctacteui"), true,
                                          {QStringLiteral("tests/treasury/seeds/cuentacorriente-muestra.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // Settings come first, then the connection, and the active user is set by id once the
        // module is connected. TearDown undoes this in reverse: data module, then settings.
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Stands in for the period dialog: 1 accepts with November 2026, 2 cancels. The title is
        // noted before the decision, so a cancelled request is recorded too. With
        // periodosAceptados at 2 the calls see 2, 1 and 0: two accepted, the third cancelled,
        // three titles. The counter goes on below zero, so a test that opens another statement has
        // to set it again.
        DialogosCtaCte().PedirPeriodo = [this](const QString& titulo, TDateTime& d, TDateTime& h) -> quint8 {
            periodos << titulo;
            if (periodosAceptados-- <= 0)
                return 2;
            d = EncodeDate(2026, 11, 1);
            h = EncodeDate(2026, 11, 30);
            return 1;
        };
        // Counting the calls lets a test prove that the chooser was skipped, not just that the
        // right currency came out. Returning 0 means nothing was chosen.
        DialogosCtaCte().ElegirDivisa = [this](const TARCtaCteSaldos&) {
            ++elecciones;
            return divisaElegida;
        };
        // Replaces showing the window. Title and line count are noted before alMostrar runs, so
        // whatever the test's own hook does to the window cannot alter them.
        DialogosCtaCte().Mostrar = [this](TFrmCtaCteEmpresa& f) {
            mostrados << f.windowTitle();
            filas << f.M.Query.recordCount();
            if (alMostrar)
                alMostrar(f);
        };
    }
    void TearDown() override
    {
        // The hooks capture this fixture while the dialog table outlives it, so they are put back
        // to defaults before the object goes away.
        DialogosCtaCte() = TDialogosCtaCte();
        LiberarDataModule();
        LiberarIni();
    }
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
    // A window on the demo customer's November in pesos.
    static void Noviembre(TFrmCtaCteEmpresa& f, qint32 id = 1)
    {
        // Sets the dates directly and builds, bypassing the period dialog. The company is read
        // again from the database on each call, so calling this twice on one window also discards
        // changes made to its copy of the entity.
        f.PreparaFrm(Empresa(id), 'P');
        f.M.FDesde = EncodeDate(2026, 11, 1);
        f.M.FHasta = EncodeDate(2026, 11, 30);
        f.Armar();
    }

    static inline QString* schema = nullptr;
    // Members are built before SetUp and destroyed after TearDown, so the folder and the doubles
    // below are in place for the whole life of the connection.
    TempProgramFolder programa;
    ScriptedSeam seam;
    QStringList periodos;
    // One acceptance by default: a statement is shown once and the next period request is
    // cancelled, which ends the loop.
    int periodosAceptados = 1;
    int elecciones = 0;
    char divisaElegida = 'P';
    QStringList mostrados;
    QList<int> filas;
    // Optional per-test checks on the window, run at the moment it would be shown; empty means
    // only the title and line count are recorded.
    std::function<void(TFrmCtaCteEmpresa&)> alMostrar;
    DobleComprobantes provComprobantes;
    DobleEntidades provEntidades;
    DobleImpresion provImpresion;
    DobleTesoreria provTesoreria;
};

// Passing 0 as currency leaves the choice open, and company 1 has movements in two, so the chooser
// runs once and its answer holds for the later periods of the loop.
TEST_F(FrmCtaCteEmpresaTest, TwoCurrenciesOpenTheChooserThenThePeriodLoopUntilCancelled)
{
    periodosAceptados = 2;
    alMostrar = [](TFrmCtaCteEmpresa& f) {
        EXPECT_EQ(f.LblTitulo->text(), f.windowTitle());
        EXPECT_EQ(f.LblSaldo[0]->text(), QStringLiteral("Saldo anterior al 01-11-26 : "));
        EXPECT_EQ(f.LblSigno[0]->text(), QStringLiteral("Deudor"));
        EXPECT_TRUE(f.LblValor[3]->text().startsWith(QStringLiteral("$ ")));
        // The statement opens on its latest line: 7 records put the current row at 6, as rows
        // count from 0.
        EXPECT_EQ(f.Grilla->currentIndex().row(), f.M.Query.recordCount() - 1);
    };
    PrendeFrmCuentaCorrienteMuestra(Empresa(1), 0, false);
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(periodos, QStringList({"Cta.Cte. en Pesos entre fechas", "Cta.Cte. en Pesos entre fechas",
                                     "Cta.Cte. en Pesos entre fechas"}));
    ASSERT_EQ(mostrados.size(), 2);
    EXPECT_EQ(mostrados[0], QStringLiteral("Ferretería del Centro - Cuenta Corriente en Pesos de 1 - CONSTRUCTORA "
                                           "MEDITERRANEA S.R.L. - Periodo 01-11-26 al 30-11-26"));
    EXPECT_EQ(filas, QList<int>({7, 7}));

    // No currency chosen ends the call; dollars show their one line.
    mostrados.clear();
    // The checks above belong to the peso statement, so they are removed before the dollar one is
    // opened.
    alMostrar = nullptr;
    divisaElegida = 0;
    PrendeFrmCuentaCorrienteMuestra(Empresa(1), 0, false);
    EXPECT_TRUE(mostrados.isEmpty());
    divisaElegida = 'D';
    // The three requests above left the counter below zero; without this reset the dollar period
    // would be cancelled and nothing shown.
    periodosAceptados = 1;
    PrendeFrmCuentaCorrienteMuestra(Empresa(1), 0, false);
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].contains(QStringLiteral("en Dólares de 1")));
    // The list still holds the two 7s from the peso windows, hence only its last entry is
    // compared.
    EXPECT_EQ(filas.last(), 1);
}

// Each refusal must give exactly one message and stop before the period is asked, which the empty
// period list proves. The second half follows the loop that asks for the entity.
TEST_F(FrmCtaCteEmpresaTest, OpeningRefusalsAndTheEntityAskedAgain)
{
    struct Caso {
        const char* nombre;
        quint16 usuario;
        qint32 entidad;
        const char* mensaje;
    };
    for (const Caso& c :
         {Caso{"perfil 70", 5, 1, "El Usuario \"consulta\" no posee el perfil para realizar esta operación."},
          Caso{"sin permiso 30", 3, 1, "El Usuario \"rperez\" no posee permisos para realizar esta operación."},
          Caso{"sin movimientos", 1, 4, "La empresa no tiene movimiento de cuenta corriente"}}) {
        SCOPED_TRACE(c.nombre);
        // Recorders are emptied per case because the whole message list is compared, and a
        // leftover from the previous case would fail it.
        seam.clear();
        periodos.clear();
        SetUsuarioActivoById(c.usuario);
        PrendeFrmCuentaCorrienteMuestra(Empresa(c.entidad), 0, false);
        EXPECT_EQ(seam.messages(), QStringList({QString::fromUtf8(c.mensaje)}));
        EXPECT_TRUE(periodos.isEmpty());
    }
    SetUsuarioActivoById(1);

    // Without an entity, a company prompt left without a choice ends the call.
    seam.clear();
    provEntidades.PedirEmpresa = [](const QString&, TREmpresa&) { return false; };
    PrendeFrmCuentaCorrienteMuestra(TREmpresa(), 'P', false);
    EXPECT_TRUE(periodos.isEmpty());
    EXPECT_TRUE(seam.messages().isEmpty());

    // Cancelling the period of a statement opened without an entity asks for
    // another one and keeps the currency.
    QList<qint32> pedidas{1, 2};
    int pedidos = 0;
    provEntidades.PedirEmpresa = [&](const QString& titulo, TREmpresa& e) {
        EXPECT_EQ(titulo, QStringLiteral("Muestra Cuenta Corriente de Empresa"));
        ++pedidos;
        if (pedidas.isEmpty())
            return false;
        e = Empresa(pedidas.takeFirst());
        return true;
    };
    // No period is accepted, so the path is: company 1, currency chosen, period cancelled; company
    // 2, period cancelled; prompt refused. That gives 3 prompts, 1 currency choice, 2 period
    // requests and no window.
    periodosAceptados = 0;
    PrendeFrmCuentaCorrienteMuestra(TREmpresa(), 0, false);
    EXPECT_EQ(pedidos, 3);
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(periodos.size(), 2);
    EXPECT_TRUE(mostrados.isEmpty());
}

TEST_F(FrmCtaCteEmpresaTest, WithoutAnEntityTheCompanyPromptAsksForOne)
{
    // As the program sets it at start: the company windows' provider, given
    // back at the end.
    const RestauraProveedor<TProveedorEntidades> restaura;
    InstalarEntidadesUi();
    QStringList titulos;
    const auto elegir = [&](const QString& codigo) {
        // The handler runs later, when the dialog opens, so the code is captured by value: the
        // argument of elegir is gone by then. An empty code means leaving with Escape.
        AlAbrir([&titulos, codigo](QDialog* d) {
            auto* f = qobject_cast<TFrmEmpresasCodigo*>(d);
            ASSERT_NE(f, nullptr);
            titulos << f->windowTitle();
            if (codigo.isEmpty()) {
                Tecla(f, Qt::Key_Escape);
                return;
            }
            f->EdtCodigo->setText(codigo);
            f->BuscarCodigo();
            Tecla(f, Qt::Key_F2);
        });
    };
    // The supplier 500 chosen; after its period, asked again and cancelled.
    elegir(QStringLiteral("500"));
    // The answer to the second prompt is prepared while the statement is on show, that is, after
    // the first prompt has used its own handler and before the loop asks again.
    alMostrar = [&](TFrmCtaCteEmpresa&) { elegir(QString()); };
    PrendeFrmCuentaCorrienteMuestra(TREmpresa(), 'P', false);
    EXPECT_EQ(titulos, (QStringList{kTituloPedirEmpresaCtaCte, kTituloPedirEmpresaCtaCte}));
    ASSERT_EQ(mostrados.size(), 1);
    // Code 500 typed in the prompt is the company with id 12; the code and the id are different
    // numbers.
    EXPECT_TRUE(mostrados[0].contains(GetCodNom(Empresa(12)))) << mostrados[0].toStdString();
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FrmCtaCteEmpresaTest, OneCurrencyGoesStraightToThePeriodAndSupervisedNeedsAProfileOne)
{
    // Company 2 has a single currency, so even with 0 passed the chooser is not called and the
    // period comes next.
    PrendeFrmCuentaCorrienteMuestra(Empresa(2), 0, false);
    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(mostrados.size(), 1);

    // A supervised entity shown to a user of another profile is refused
    // while no confirmation form is installed.
    TREmpresa e = Empresa(1);
    // Only this copy is marked; the stored company keeps its state for the other tests. The
    // refusal therefore depends on the record handed to the call.
    e.Estado = 47;
    SetUsuarioActivoById(6);
    mostrados.clear();
    PrendeFrmCuentaCorrienteMuestra(e, 'P', false);
    EXPECT_TRUE(mostrados.isEmpty());
}

TEST_F(FrmCtaCteEmpresaTest, DoubleClickOpensTheVoucherAndComesBackToItsLineOrTheCheque)
{
    TFrmCtaCteEmpresa f;
    Noviembre(f);
    QList<qint32> vistos;
    provComprobantes.VerComprobante = [&](qint32 id) { vistos << id; };
    // The argument is a grid row counted from 0, and recNo counts the same way: after the voucher
    // closes both must be back at 4.
    f.DobleClick(4);
    EXPECT_EQ(vistos, QList<qint32>({51}));
    EXPECT_EQ(f.M.Query.recNo(), 4);
    EXPECT_EQ(f.Grilla->currentIndex().row(), 4);

    // The cheque line: the cheque detail, or the not-yet message while unset.
    f.DobleClick(5);
    EXPECT_EQ(seam.lastMessage(), TextoComandoNoDisponible(kVentanaDetalleCheque));
    QList<qint32> cheques;
    provTesoreria.VerCheque = [&](qint32 id) { cheques << id; };
    f.DobleClick(5);
    EXPECT_EQ(cheques, QList<qint32>({7}));
    EXPECT_EQ(vistos.size(), 1);

    // Without permission 6 nothing opens.
    SetUsuarioActivoById(5);
    f.DobleClick(4);
    EXPECT_EQ(vistos.size(), 1);
}

TEST_F(FrmCtaCteEmpresaTest, MailRefusalsAreShownAndTheStatementIsHandedOver)
{
    TFrmCtaCteEmpresa f;
    f.PreparaFrm(Empresa(1), 'P');
    // The window itself is never shown here, so isVisible would be false whatever the button's
    // state; isVisibleTo asks whether it would appear along with its parent.
    EXPECT_TRUE(f.BtnEMail->isVisibleTo(&f));
    // A single day without movements gives an empty statement, which is refused before the address
    // matters.
    f.M.FDesde = f.M.FHasta = EncodeDate(2026, 9, 1);
    f.Armar();
    EXPECT_EQ(f.Grilla->TextoVacio(), QStringLiteral("Sin Datos"));
    EXPECT_TRUE(f.LblSigno[0]->text().isEmpty());
    f.BtnEMail->click();
    EXPECT_EQ(seam.lastMessage(), kInformeSinResultado);

    Noviembre(f);
    // Clears the address in the window's copy only, so the statement has lines and the missing
    // address is the one reason left to refuse.
    f.M.E.EMail = "";
    f.BtnEMail->click();
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("No ha establecido EMail para CONSTRUCTORA MEDITERRANEA S.R.L."));

    // Building again reloads the company and with it the address cleared above; otherwise the
    // hand-over below would be refused too.
    Noviembre(f);
    QStringList enviados;
    provImpresion.EnviarCuentaCorriente = [&](ReporteQr& qr, const TREmpresa& e, TDateTime d, TDateTime h) {
        // Title, company and both dates are joined into one text, so a single comparison covers
        // everything handed over.
        enviados << qr.titulo + QLatin1Char('|') + e.Nombre.str() + QLatin1Char('|') +
                        ToQDate(d).toString(Qt::ISODate) + QLatin1Char('|') + ToQDate(h).toString(Qt::ISODate);
    };
    f.BtnEMail->click();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0], f.windowTitle() + QStringLiteral("|CONSTRUCTORA MEDITERRANEA S.R.L.|2026-11-01|2026-11-30"));
}

// Company 3 has 90 alternating movements, enough to fill more than one page. The test recomputes
// the running balance from the text of each page and compares it with the figure the next page
// opens with.
TEST_F(FrmCtaCteEmpresaTest, PrintedStatementCarriesTheBalanceIntoEachPageAndSumsUp)
{
    TFrmCtaCteEmpresa f;
    f.PreparaFrm(Empresa(3), 'P');
    f.M.FDesde = EncodeDate(2026, 12, 1);
    f.M.FHasta = EncodeDate(2026, 12, 31);
    f.Armar();
    ASSERT_EQ(f.M.Query.recordCount(), 90);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ctacte.pdf"));
    ReporteQr qr;
    f.M.ArmarReporte(qr);
    PreparaQR(qr);
    qr.GuardarPDF(pdf);
    ASSERT_GE(qr.Paginas(), 2);
    // Expected amounts go through the same formatting function with the program's separators, so
    // the comparison does not hang on the regional settings.
    const auto importe = [](double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); };
    // Page after page, the balance carried is the last line's of the page
    // before (45 credits of 222.22 and 45 debits of 1111.11, alternating).
    double arrastre = 0;
    int lineasAntes = 0;
    for (int p = 1; p <= qr.Paginas(); ++p) {
        const QString t = PdfText(pdf, p, p);
        const QStringList lineas = t.split(QLatin1Char('\n'));
        int i = 0;
        // Finds the carried balance by position: the first line of the page mentioning Saldo is
        // taken as the heading, and the next line that is not blank must hold the amount alone.
        // The bounds check after it keeps a page without that layout from reading past the end.
        while (i < lineas.size() && !lineas[i].contains(QStringLiteral("Saldo")))
            ++i;
        int j = i + 1;
        while (j < lineas.size() && lineas[j].trimmed().isEmpty())
            ++j;
        ASSERT_LT(j, lineas.size()) << p;
        EXPECT_EQ(lineas[j].trimmed(), importe(arrastre)) << p;
        // The page break is not assumed: the lines on each page are counted by their concept text,
        // so the test holds wherever the report breaks.
        const int enPagina = int(t.count(QStringLiteral("Movimiento ")));
        // k numbers the movements across the whole statement, so the alternation survives a page
        // with an odd count. Odd ones add 1111.11 and even ones subtract 222.22, or 888.89 per
        // pair: after 40 lines the next page must open with 17,777.80.
        for (int k = lineasAntes + 1; k <= lineasAntes + enPagina; ++k)
            arrastre += (k % 2 == 1) ? 1111.11 : -222.22;
        lineasAntes += enPagina;
    }
    EXPECT_EQ(lineasAntes, 90);
    const QString ultima = PdfText(pdf, qr.Paginas(), qr.Paginas());
    // 45 x 1111.11 = 49,999.95 and 45 x 222.22 = 9,999.90, which leaves 40,000.05, the same figure
    // SaldoReng must hold once the report has run.
    const QString final = importe(45 * 1111.11 - 45 * 222.22);
    EXPECT_TRUE(ultima.contains(importe(45 * 1111.11)));
    EXPECT_TRUE(ultima.contains(importe(45 * 222.22)));
    EXPECT_TRUE(ultima.contains(final));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Saldo Anterior al 01/12/2026")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Entre el 01/12/2026 y 31/12/2026 al Debe")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Entre el 01/12/2026 y 31/12/2026 al Haber")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Saldo del Periodo")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Saldo Actual")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Saldo Posterior al 31/12/2026")));
    // Compared as exact decimal text, so the binary rounding of a sum of 90 reals cannot decide
    // the result.
    EXPECT_EQ(ImporteExacto::DesdeReal(f.M.SaldoReng).texto(), QStringLiteral("40000.05"));

    // The preview of the window prints the same.
    int previas = 0;
    DialogosCtaCte().Previsualizar = [&](ReporteQr& r) {
        ++previas;
        EXPECT_EQ(r.titulo, f.windowTitle());
    };
    f.BtnImprimir->click();
    EXPECT_EQ(previas, 1);
}

TEST_F(FrmCtaCteEmpresaTest, SpreadsheetExportReadsBackTheGridRowsUnderACleanName)
{
    TFrmCtaCteEmpresa f;
    Noviembre(f);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("cc.xlsx"));
    // The file name has to be queued before the click, because the export asks for it while the
    // click is being handled.
    seam.answerFile(xlsx);
    f.BtnExcel->click();
    ASSERT_FALSE(seam.events().isEmpty());
    EXPECT_EQ(seam.events().last().what, QStringLiteral("saveFileName"));
    EXPECT_TRUE(seam.events().last().text.contains(QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L. - Periodo")));
    // The company name ends in a full stop; the suggested name must keep it without a doubled one.
    EXPECT_FALSE(seam.events().last().text.contains(QStringLiteral("..")));
    HojaPlanilla hoja;
    LeerPrimeraHoja(xlsx, hoja);
    // One heading row plus one per movement, so sheet row n is the nth line of the statement.
    ASSERT_EQ(hoja.Filas(), 1 + f.M.Query.recordCount());
    EXPECT_EQ(hoja.filas[0], QStringList({"Fecha", "Tipo", "Número", "Concepto", "Debe", "Haber", "Saldo"}));
    EXPECT_EQ(hoja.Texto(1, 0), QStringLiteral("03/11/2026"));
    // Quotes, apostrophe, backslashes and accented letters must come back from the sheet
    // unchanged.
    EXPECT_EQ(hoja.Texto(3, 3), QStringLiteral("Ajuste d'obra \"Vélez\" C:\\obra\\ñandú"));
    // Balance of the last line: written as a number without thousands separators or trailing zero,
    // with the decimal sign of the regional settings.
    EXPECT_EQ(hoja.Texto(7, 6), QStringLiteral("591420") + DecimalSeparator() + QStringLiteral("6"));
}

TEST_F(FrmCtaCteEmpresaTest, PointOfSaleFilterRestrictsTheLines)
{
    // Written before the window is created, since the setting decides whether the filter panel
    // appears.
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("FiltraPorPuntosDeVentasEnCtaCte"), QStringLiteral("SI"));
    TFrmCtaCteEmpresa f;
    Noviembre(f);
    EXPECT_TRUE(f.PnlPtosVtas->isVisibleTo(&f));
    EXPECT_EQ(f.M.Query.recordCount(), 7);
    // Every amount of the statement with its separators.
    EXPECT_EQ(ImportesSinSeparadores(&f), QStringList());
    // Turning off the all-points box fills and enables the list with its items checked, so the 7
    // lines remain until one is unchecked.
    f.ChkTodosPtosVtas->click();
    EXPECT_TRUE(f.LstPtosVtas->isEnabled());
    ASSERT_EQ(f.LstPtosVtas->count(), 2);
    EXPECT_EQ(f.M.Query.recordCount(), 7);
    f.LstPtosVtas->item(0)->setCheckState(Qt::Unchecked); // point of sale 2
    EXPECT_EQ(f.M.IdsPtosVtsIN, QStringLiteral("3"));
    EXPECT_EQ(f.M.Query.recordCount(), 3);
    // With nothing checked the filter text is empty, and empty means no restriction: the count
    // returns to 7 instead of dropping to 0.
    f.LstPtosVtas->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(f.M.IdsPtosVtsIN, QString());
    EXPECT_EQ(f.M.Query.recordCount(), 7);
    f.ChkTodosPtosVtas->click();
    EXPECT_EQ(f.LstPtosVtas->count(), 0);
}

TEST_F(FrmCtaCteEmpresaTest, ChooserReturnsTheCurrentRowOrNothing)
{
    TARCtaCteSaldos a;
    // Two balances for the same company, 10 in pesos and 5 in dollars; the grid lists them in key
    // order, so row 0 is P and row 1 is D.
    a[1] = TRCtaCteSaldos{1, 0, 1, 'P', 10};
    a[2] = TRCtaCteSaldos{1, 0, 1, 'D', 5};
    TFrmCtaCteDivisasSaldos f;
    f.PreparaFrm(a);
    ASSERT_EQ(f.Grilla->rowCount(), 2);
    EXPECT_EQ(f.DivisaElegida(), 'P');
    f.Grilla->setCurrentCell(1, 0);
    EXPECT_EQ(f.DivisaElegida(), 'D');
    EXPECT_EQ(f.Grilla->item(1, 1)->text(), QStringLiteral("Dólares"));

    // The chooser blocks its caller, so the answer is queued first and runs once the dialog's own
    // event loop starts, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFrmCtaCteDivisasSaldos*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Grilla->setCurrentCell(1, 0);
        d->cxBtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmCtaCteDivisasSaldos(a), 'D');
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFrmCtaCteDivisasSaldos*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cxBtnAceptar->click();
    });
    // Accepting with no balances, and so no current row, gives 0, the same value as choosing
    // nothing.
    EXPECT_EQ(PrendeFrmCtaCteDivisasSaldos(TARCtaCteSaldos()), 0);
}

TEST_F(FrmCtaCteEmpresaTest, HandedOverMovementsLeadToTheFullStatement)
{
    // No click is queued here: with no movements the call must return 0 with its message and never
    // reach the modal window.
    EXPECT_EQ(PrendeFrmCuentaCorrienteMuestraTMP(QStringLiteral("Cheques"), Empresa(1), TARCtaCte()), 0);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("No se registran movimientos."));

    TARCtaCte a;
    // Indexing creates the entry, so 512 is the key of the one movement handed over; the window
    // lists it from this map.
    a[512].IdEmpresa = 1;
    a[512].TipoComprobante = 96;
    a[512].IdSubComprobante = 7;
    a[512].Fecha = EncodeDate(2026, 12, 15);
    a[512].Importe = -50000;
    a[512].Concepto = QStringLiteral("Cheque diferido");
    TFrmCtaCteEmpresaTMP f;
    ASSERT_TRUE(f.PreparaFrm(QStringLiteral("Cheques entregados diferidos del banco Nación"), Empresa(1), a));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cheques entregados diferidos del banco Nación"));
    EXPECT_EQ(f.M.Query.recordCount(), 1);
    EXPECT_EQ(f.BtnCtaCte->text(), QStringLiteral("&Cta.Cte (F8)"));
    // The period is refused, so the full statement goes as far as choosing the currency and asking
    // for dates, enough to show that the button leads there.
    periodosAceptados = 0;
    f.BtnCtaCte->click();
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(periodos, QStringList({"Cta.Cte. en Pesos entre fechas"}));

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFrmCtaCteEmpresaTMP*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->BtnAceptar->click();
    });
    EXPECT_EQ(PrendeFrmCuentaCorrienteMuestraTMP(QString(), Empresa(1), a), 1);
}

// With the last argument true the loop is the same, but each accepted period goes to the preview:
// two accepted, two previews, and the third request ends it.
TEST_F(FrmCtaCteEmpresaTest, ReportOnlyPreviewsEachPeriodInsteadOfShowingTheWindow)
{
    periodosAceptados = 2;
    QStringList previas;
    DialogosCtaCte().Previsualizar = [&](ReporteQr& qr) { previas << qr.titulo; };
    PrendeFrmCuentaCorrienteMuestra(Empresa(1), 'P', true);
    EXPECT_TRUE(mostrados.isEmpty());
    ASSERT_EQ(previas.size(), 2);
    EXPECT_TRUE(previas[0].endsWith(QStringLiteral("Periodo 01-11-26 al 30-11-26")));
}

TEST_F(FrmCtaCteEmpresaTest, FilterDialogOffersActiveCompaniesAndTheirBranches)
{
    TFrmFiltrosGrales f;
    // With no limits and both dates at 0, the list holds Todas plus two companies, and both date
    // fields are filled with the same day.
    f.PreparaFrm(kTituloFiltroCtaCte, QString(), QString(), 0, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Filtrar Cuentas Corrientes por..."));
    ASSERT_EQ(f.CmbEntidades->count(), 3);
    EXPECT_EQ(f.CmbEntidades->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(f.CmbEntidades->itemText(2), QStringLiteral("Insumos Gómez"));
    // Branches belong to one company, so their list stays disabled while Todas is selected, and
    // both ids are empty, meaning no restriction.
    EXPECT_FALSE(f.CmbSucursales->isEnabled());
    EXPECT_EQ(f.IdEntidad(), QString());
    EXPECT_EQ(f.IdSucursal(), QString());
    EXPECT_FALSE(f.EdtDesde->text().isEmpty());
    EXPECT_EQ(f.EdtDesde->text(), f.EdtHasta->text());
    f.CmbEntidades->setCurrentIndex(1);
    EXPECT_TRUE(f.CmbSucursales->isEnabled());
    EXPECT_EQ(f.CmbSucursales->count(), 3);
    f.CmbSucursales->setCurrentIndex(2);
    EXPECT_EQ(f.IdEntidad(), QStringLiteral("1"));
    EXPECT_EQ(f.IdSucursal(), QStringLiteral("2"));

    // Limited to the companies given.
    f.PreparaFrm(kTituloFiltroCtaCte, QStringLiteral("2"), QString(), EncodeDate(2026, 11, 1),
                 EncodeDate(2026, 11, 30));
    EXPECT_EQ(f.CmbEntidades->count(), 2);
    EXPECT_EQ(f.EdtHasta->text(), QStringLiteral("30/11/2026"));

    // Accepted: the company chosen and the period come back.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFrmFiltrosGrales*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->CmbEntidades->setCurrentIndex(2);
        d->cxBtnAceptar->click();
    });
    // These go in as limits and come back as the choice. Empty on entry offers both companies,
    // which is what makes index 2 exist in the queued answer and return company 2.
    QString ents, sucs;
    TDateTime desde = EncodeDate(2026, 11, 1), hasta = EncodeDate(2026, 11, 30);
    EXPECT_EQ(PrendeFrmFiltrosGrales(kTituloFiltroCtaCte, ents, sucs, desde, hasta), 1);
    EXPECT_EQ(ents, QStringLiteral("2"));
    EXPECT_EQ(sucs, QString());
    EXPECT_EQ(hasta, EncodeDate(2026, 11, 30));
}

} // namespace
