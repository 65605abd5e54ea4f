// The current-account statement on the real server: the lines of the demo
// customer with their running balance added exactly from the balance of the
// same companies and points of sale, the four balances against the ledger's
// functions, the filters, the per-voucher balances, the refused lists, the
// chooser's rows and the statement of handed-over movements.
#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/data/ServiciosDataModule.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "entities/Empresas.h"
#include "support/ProveedoresPrueba.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentaCorrienteMuestra.h"
#include "treasury/CuentaCorrienteMuestraTMP.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Builds one seeded company for the whole suite and gives each test its own connection, settings
// and active user on it. A test starts a statement for company 1, changes its filters, has
// ArmaQuery compute the lines and balances, then reads the cursor and the public fields. Expected
// figures are decimal texts compared as exact amounts, so binary rounding can't hide a cent. The
// seeded movements are shared, so a test that altered them would upset the figures the others
// expect.
class CtaCteMuestra : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by a static pointer because gtest calls this once, before any fixture object
        // exists; each SetUp dereferences it, and TearDownTestSuite deletes it after the last
        // test.
        schema = new QString(FreshCompany(QStringLiteral("ctactemuestra"), true,
                                          {QStringLiteral("tests/treasury/seeds/cuentacorriente-muestra.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The settings come up before the connection and the user is chosen after it; TearDown
        // releases in the opposite order, data module first and settings last.
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        LiberarDataModule();
        LiberarIni();
    }
    // When the write takes effect depends on the reader: the per-voucher test writes before it
    // creates its statement, while LineaResaltada is expected to follow a change made after the
    // query was built.
    static void Ini(const QString& clave, const QString& valor)
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), clave, valor);
    }
    // The demo customer's statement in pesos for November 2026.
    static void Noviembre(TCuentaCorrienteMuestra& m)
    {
        TREmpresa e;
        // ASSERT_TRUE needs a void function, which is why the statement is filled through a
        // reference. A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, 1, e));
        // The company is read from the database again on every call, so calling this on a used
        // statement also undoes changes made to its E, as the mail test relies on.
        m.Iniciar(e, 'P');
        m.FDesde = EncodeDate(2026, 11, 1);
        m.FHasta = EncodeDate(2026, 11, 30);
    }
    // Reads by row index, so the cursor's current position doesn't matter. A null value comes out
    // as an empty string; tests that must tell null from empty look at the record itself.
    static QStringList Columna(const DataCursor& q, const char* campo)
    {
        QStringList l;
        for (int i = 0; i < q.recordCount(); ++i)
            l << q.record(i).value(QLatin1String(campo)).toString();
        return l;
    }
    // Goes from text to exact amount without passing through a double. Expected values are then
    // compared through texto(), which drops trailing zeros: "591420.60" has to become "591420.6"
    // before the two sides can match.
    static ImporteExacto Exacto(const char* texto) { return ImporteExacto::DesdeTexto(QLatin1String(texto)); }

    static inline QString* schema = nullptr;
    TempProgramFolder programa;
    ScriptedSeam seam;
    DobleImpresion provImpresion;
};

// Each line's balance is the opening balance plus the lines so far, added
// exactly, and agrees with the figures worked out by hand.
TEST_F(CtaCteMuestra, RunningBalanceStartsFromTheBalanceOfTheSameCompaniesAndPointsOfSale)
{
    // inicial and final follow the point-of-sale filter, whereas sAnt, sPer, sPos and sTtl depend
    // on the companies alone. With point 3 the opening falls to 100000.10 while sAnt stays at
    // 100000.30.
    struct Caso {
        const char* nombre;
        QString ents;
        bool todosPtos;
        QList<qint32> ptos;
        const char* inicial;
        int lineas;
        const char* final;
        const char* sAnt;
        const char* sPer;
        const char* sPos;
        const char* sTtl;
    };
    // The figures tie together: for company 1, 100000.30 + 491420.30 = 591420.60, and adding the
    // later 7777.77 gives 599198.37. Company 2 adds 5000.05 to the opening, 2500.30 to the period
    // and one line. Change a seed amount and all of these move.
    const QList<Caso> casos{
        {"la empresa activa",
         QStringLiteral("1"),
         true,
         {},
         "100000.30",
         7,
         "591420.60",
         "100000.30",
         "491420.30",
         "7777.77",
         "599198.37"},
        {"las dos empresas",
         QStringLiteral("1,2"),
         true,
         {},
         "105000.35",
         8,
         "598920.95",
         "105000.35",
         "493920.60",
         "7777.77",
         "606698.72"},
        {"el punto de venta 3",
         QStringLiteral("1"),
         false,
         {3},
         "100000.10",
         3,
         "1663540.10",
         "100000.30",
         "491420.30",
         "7777.77",
         "599198.37"},
        {"ningún punto marcado",
         QStringLiteral("1"),
         false,
         {},
         "100000.30",
         7,
         "591420.60",
         "100000.30",
         "491420.30",
         "7777.77",
         "599198.37"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TCuentaCorrienteMuestra m;
        Noviembre(m);
        m.IdsEntidadesIN = c.ents;
        m.TodosLosPtosVtas = c.todosPtos;
        for (TPtoVtaFiltroCtaCte& p : m.PtosVtas)
            p.Marcado = c.ptos.contains(p.IdPtoVta);
        m.ArmaQuery();
        EXPECT_EQ(m.SaldoInicial.texto(), Exacto(c.inicial).texto());
        ASSERT_EQ(m.Query.recordCount(), c.lineas);
        // Recomputed here independently of the Saldo column, so an error in one row shows at that
        // row's index and not just in the final total.
        ImporteExacto esperado = m.SaldoInicial;
        for (int i = 0; i < m.Query.recordCount(); ++i) {
            const QSqlRecord& r = m.Query.record(i);
            // Each amount is turned into an exact one before it is added, so no binary error
            // builds up from line to line. A null Debe or Haber reads as 0.0, so a one-sided line
            // needs no special case.
            esperado += ImporteExacto::DesdeReal(r.value(QStringLiteral("Debe")).toDouble()) -
                        ImporteExacto::DesdeReal(r.value(QStringLiteral("Haber")).toDouble());
            EXPECT_EQ(ImporteExacto::DesdeReal(r.value(QStringLiteral("Saldo")).toDouble()).texto(), esperado.texto())
                << i;
        }
        EXPECT_EQ(esperado.texto(), Exacto(c.final).texto());
        // ArmaQuery leaves the cursor on the last line, the one with the final balance.
        EXPECT_EQ(m.Query.recNo(), m.Query.recordCount() - 1);
        // The four balances are the ledger's on the companies chosen.
        EXPECT_EQ(ImporteExacto::DesdeReal(m.SAnt).texto(), Exacto(c.sAnt).texto());
        EXPECT_EQ(ImporteExacto::DesdeReal(m.SPer).texto(), Exacto(c.sPer).texto());
        EXPECT_EQ(ImporteExacto::DesdeReal(m.SPos).texto(), Exacto(c.sPos).texto());
        EXPECT_EQ(ImporteExacto::DesdeReal(m.STtl).texto(), Exacto(c.sTtl).texto());
        // Plain double equality on purpose: the statement has to give the very value the ledger
        // function returns for the same companies, currency and date, not merely one that rounds
        // alike.
        EXPECT_EQ(m.SAnt, GetSaldoCtaCteDeEmpresaAnteriorAFecha_v50(c.ents, 1, 'P', m.FDesde));
        EXPECT_EQ(m.STtl, GetSaldoCtaCteDeEmpresa_v50(c.ents, 1, 'P'));
    }
}

TEST_F(CtaCteMuestra, LinesLeaveOutZeroAnnulledAndOtherCurrenciesAndShowTextsAsStored)
{
    TCuentaCorrienteMuestra m;
    Noviembre(m);
    m.ArmaQuery();
    // The order matters as well as the content, since later checks use row numbers. 0002-00000410
    // appears twice because row 4 is a voucher and row 5 a cheque, as their destinations below
    // show.
    EXPECT_EQ(Columna(m.Query, "NumeroSTR"),
              QStringList({"0003-00001531", "0003-00000212", "0002-00000242", "0002-00000243", "0002-00000410",
                           "0002-00000410", "0003-00001535"}));
    // One concept with an apostrophe, double quotes, backslashes and accented letters: an escape
    // added or lost between the table and the row would change it.
    EXPECT_EQ(Columna(m.Query, "Concepto").at(2), QStringLiteral("Ajuste d'obra \"Vélez\" C:\\obra\\ñandú"));
    EXPECT_EQ(Columna(m.Query, "Debe").at(0), QStringLiteral("1075250"));
    // A credit line has a null debit, not a zero, so code that reads the column must be ready for
    // null.
    EXPECT_TRUE(m.Query.record(1).value(QStringLiteral("Debe")).isNull());
    EXPECT_EQ(m.Query.record(1).value(QStringLiteral("Haber")).toDouble(), 53130.0);
    EXPECT_EQ(Columna(m.Query, "Usuario").at(0), QStringLiteral("admin"));
    // The cheque line opens its cheque; a voucher line its voucher.
    EXPECT_EQ(m.DestinoLinea(5).tipo, TDestinoLineaCtaCte::Cheque);
    EXPECT_EQ(m.DestinoLinea(5).Id, 7);
    EXPECT_EQ(m.DestinoLinea(4).tipo, TDestinoLineaCtaCte::Comprobante);
    EXPECT_EQ(m.DestinoLinea(4).Id, 51);
    // Row 99 is past the seven lines; an index out of range yields Nada and no error.
    EXPECT_EQ(m.DestinoLinea(99).tipo, TDestinoLineaCtaCte::Nada);

    // Dollars: the one line of that currency.
    m.SetDivisa('D');
    m.ArmaQuery();
    EXPECT_EQ(Columna(m.Query, "Concepto"), QStringList({"Fc A en dólares"}));
    EXPECT_EQ(m.Divisa, QStringLiteral("U$S"));
}

TEST_F(CtaCteMuestra, EmptyOrReversedPeriodShowsNoLinesAndTheBalancesOfThatRange)
{
    struct Caso {
        TDateTime desde, hasta;
        const char* sAnt;
        const char* sPos;
    };
    // September precedes all movements, so the whole 606698.72 counts as later. In the reversed
    // range the two balances overlap: 598920.95 before the 30th plus 501698.37 after the 1st
    // exceeds that total by 493920.60, the November movements counted on both sides.
    for (const Caso& c : {Caso{EncodeDate(2026, 9, 1), EncodeDate(2026, 9, 30), "0", "606698.72"},
                          Caso{EncodeDate(2026, 11, 30), EncodeDate(2026, 11, 1), "598920.95", "501698.37"}}) {
        TCuentaCorrienteMuestra m;
        Noviembre(m);
        m.IdsEntidadesIN = QStringLiteral("1,2");
        m.FDesde = c.desde;
        m.FHasta = c.hasta;
        m.ArmaQuery();
        EXPECT_TRUE(m.Query.isEmpty());
        EXPECT_EQ(ImporteExacto::DesdeReal(m.SAnt).texto(), Exacto(c.sAnt).texto());
        EXPECT_EQ(ImporteExacto::DesdeReal(m.SPos).texto(), Exacto(c.sPos).texto());
        EXPECT_EQ(m.SPer, 0.0);
        EXPECT_EQ(m.EtiquetasSaldos().size(), 4);
    }
}

TEST_F(CtaCteMuestra, PerVoucherBalancesAccumulateFromAHairAboveZero)
{
    // Written before the statement is created, because the flag must already be on before
    // ArmaQuery runs.
    Ini(QStringLiteral("MuestraSaldoComprobanteEnCtaCte"), QStringLiteral("SI"));
    TCuentaCorrienteMuestra m;
    Noviembre(m);
    ASSERT_TRUE(m.MuestraSaldoComprobanteEnCtaCte);
    m.ArmaQuery();
    // The accumulator has to begin with the same tiny amount as the statement; from plain zero,
    // every comparison of SaldoComprobanteAcum would be off by it.
    ImporteExacto acum = ImporteExacto::DesdeTexto(QStringLiteral("0.0000001"));
    for (int i = 0; i < m.Query.recordCount(); ++i) {
        const QSqlRecord& r = m.Query.record(i);
        const qint32 id = r.value(QStringLiteral("Id_Comprobante")).toInt();
        // A line without a voucher has id 0 and counts as a zero balance, so the accumulated
        // column repeats the previous figure there.
        const double saldo =
            id ? Valor<double>(QStringLiteral("SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = ") + N(id)) : 0.0;
        EXPECT_EQ(r.value(QStringLiteral("SaldoComprobante")).toDouble(), saldo) << i;
        acum += ImporteExacto::DesdeReal(saldo);
        EXPECT_EQ(r.value(QStringLiteral("SaldoComprobanteAcum")).toDouble(), acum.real()) << i;
    }
    // The voucher balances add up to 541420; the seventh decimal survives because the sum is kept
    // exact.
    EXPECT_EQ(acum.texto(), Exacto("541420.0000001").texto());
    // Without the switch both columns carry the amount.
    Ini(QStringLiteral("MuestraSaldoComprobanteEnCtaCte"), QStringLiteral("NO"));
    TCuentaCorrienteMuestra sin;
    Noviembre(sin);
    sin.ArmaQuery();
    EXPECT_EQ(sin.Query.record(0).value(QStringLiteral("SaldoComprobanteAcum")).toDouble(), 1075250.0);
}

TEST_F(CtaCteMuestra, ListsOtherThanDigitsAndCommasAreRefused)
{
    // Each text holds a character other than a digit, comma or space: a closing parenthesis, a
    // semicolon, a letter, a quote. Any one of them refuses the whole list; nothing is stripped to
    // make it pass.
    for (const QString& lista : {QStringLiteral("1) OR (1=1"), QStringLiteral("1;DROP TABLE CCEmpre"),
                                 QStringLiteral("1,a"), QStringLiteral("'1'")}) {
        SCOPED_TRACE(lista.toStdString());
        TCuentaCorrienteMuestra m;
        Noviembre(m);
        m.IdsEntidadesIN = lista;
        // Assigning the field checks nothing; the refusal comes when the query is built.
        EXPECT_THROW(m.ArmaQuery(), SqlTextoRechazado);
        TCuentaCorrienteMuestra p;
        Noviembre(p);
        p.IdsPtosVtsIN = lista;
        p.TodosLosPtosVtas = true;
        // The combo decides the points of sale: a list set by hand is
        // replaced before it is used.
        EXPECT_NO_THROW(p.ArmaQuery());
        EXPECT_THROW(ListaIdsCtaCte(lista), SqlTextoRechazado);
    }
    // Spaces are accepted too: the outer ones are trimmed and the one after the comma stays.
    EXPECT_EQ(ListaIdsCtaCte(QStringLiteral(" 1, 2 ")), QStringLiteral("1, 2"));
}

TEST_F(CtaCteMuestra, TitleLabelsSignsAndCompanyFilter)
{
    TCuentaCorrienteMuestra m;
    Noviembre(m);
    m.ArmaQuery();
    EXPECT_EQ(m.Titulo(), QStringLiteral("Ferretería del Centro - Cuenta Corriente en Pesos de 1 - CONSTRUCTORA "
                                         "MEDITERRANEA S.R.L. - Periodo 01-11-26 al 30-11-26"));
    EXPECT_EQ(m.EtiquetasSaldos(), QStringList({"Saldo anterior al 01-11-26 : ", "Saldo del periodo : ",
                                                "Saldo posterior al 30-11-26 : ", "Saldo Total Cta.Cte.: "}));
    // Only the start is compared, which keeps the thousands and decimal separators out of this
    // check.
    EXPECT_TRUE(m.TextosSaldos().at(0).startsWith(QStringLiteral("$ 100")));
    EXPECT_EQ(SignoSaldoCtaCte(1), QStringLiteral("Deudor"));
    EXPECT_EQ(SignoSaldoCtaCte(-0.01), QStringLiteral("Acreedor"));
    EXPECT_EQ(SignoSaldoCtaCte(0), QString());

    // These two limits stand for no period at all. Titulo reads the dates when called, so the text
    // changes without a new ArmaQuery.
    m.FDesde = SinPeriodoDesde();
    m.FHasta = SinPeriodoHasta();
    EXPECT_FALSE(m.Titulo().contains(QStringLiteral("Periodo")));

    // Sets the companies and dates and rebuilds the lines in one step; the rows are read straight
    // afterwards with no call to ArmaQuery.
    m.AplicarFiltroEntidades(QStringLiteral("2"), EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    EXPECT_EQ(m.NomEntidad, QStringLiteral("GOMEZ JUAN CARLOS"));
    EXPECT_EQ(Columna(m.Query, "Concepto"), QStringList({"Insumos Gómez Fc A 0001-00000091"}));
    // An empty list means all the companies combined, not none: company 1's seven lines plus
    // company 2's one make eight.
    m.AplicarFiltroEntidades(QString(), EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    EXPECT_EQ(m.NomEntidad, kEmpresasCombinadas);
    EXPECT_EQ(m.Query.recordCount(), 8);
    EXPECT_THROW(m.AplicarFiltroEntidades(QStringLiteral("2 OR 1"), m.FDesde, m.FHasta), SqlTextoRechazado);
}

TEST_F(CtaCteMuestra, ExportNameHasNoFoldersNorParentSteps)
{
    struct Caso {
        const char* titulo;
        const char* nombre;
    };
    // Slashes, backslashes and colons each become an underscore, so "C:\" gives "C__". A pair of
    // dots shrinks to one, and the leading dots of the second title vanish. A title of just ".."
    // leaves nothing, so the default name is used.
    for (const Caso& c : {Caso{"Ferretería - Cuenta Corriente de 1 - A/B", "Ferretería - Cuenta Corriente de 1 - A_B"},
                          Caso{"../../etc/passwd", "_._etc_passwd"}, Caso{"C:\\x\\..\\y", "C__x_._y"},
                          Caso{"..", "Cuenta Corriente"}}) {
        const QString n = NombreArchivoDeTitulo(QString::fromUtf8(c.titulo));
        EXPECT_EQ(n, QString::fromUtf8(c.nombre));
        EXPECT_FALSE(n.contains(QStringLiteral("..")));
        EXPECT_FALSE(n.contains(QLatin1Char('/')));
    }
}

TEST_F(CtaCteMuestra, MailRefusesAnEmptyStatementAndAnEntityWithoutAddressElseHandsOver)
{
    TCuentaCorrienteMuestra m;
    Noviembre(m);
    ReporteQr qr;
    // A one-day period before the first movement gives an empty statement. The tests go through
    // the refusals in order: no lines, no address, no handler to send it.
    m.FDesde = m.FHasta = EncodeDate(2026, 9, 1);
    m.ArmaQuery();
    try {
        m.EnviarPorEMail(qr);
        // Reached only if nothing was thrown; without it, a call that wrongly succeeded would pass
        // unnoticed.
        FAIL();
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kInformeSinResultado);
    }
    Noviembre(m);
    m.ArmaQuery();
    // Cleared in memory only. The next Noviembre loads the company again, so the third attempt has
    // its address back and gets as far as the missing handler.
    m.E.EMail = "";
    try {
        m.EnviarPorEMail(qr);
        FAIL();
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), QStringLiteral("No ha establecido EMail para CONSTRUCTORA MEDITERRANEA S.R.L."));
    }
    Noviembre(m);
    m.ArmaQuery();
    try {
        m.EnviarPorEMail(qr);
        FAIL();
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), TextoComandoNoDisponible(kComandoEnviarCtaCte));
    }
    int llamadas = 0;
    // Installed only now, because the attempt above needs it empty. Comparing addresses proves
    // that the caller's own report is handed over, not a copy.
    provImpresion.EnviarCuentaCorriente = [&](ReporteQr& r, const TREmpresa& e, TDateTime d, TDateTime h) {
        ++llamadas;
        EXPECT_EQ(&r, &qr);
        EXPECT_EQ(e.IdEmpresa, 1);
        EXPECT_EQ(d, EncodeDate(2026, 11, 1));
        EXPECT_EQ(h, EncodeDate(2026, 11, 30));
    };
    m.EnviarPorEMail(qr);
    EXPECT_EQ(llamadas, 1);
}

TEST_F(CtaCteMuestra, ChooserListsNonZeroBalancesAndTheCurrencyIsChosenByCount)
{
    TARCtaCteSaldos a;
    // Key 4 is left out on purpose, since gaps must not produce rows. Of the four entries, the
    // zero one is dropped and the one with currency 0 is shown as pesos, which leaves P, D, P.
    a[1] = TRCtaCteSaldos{1, 0, 1, 'P', 1234.5};
    a[2] = TRCtaCteSaldos{1, 0, 1, 'D', 0};
    a[3] = TRCtaCteSaldos{1, 0, 1, 'D', -20};
    a[5] = TRCtaCteSaldos{1, 0, 1, 0, 7};
    const QList<TFilaSaldoDivisa> f = FilasSaldosDivisas(a);
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].Cod, 'P');
    EXPECT_EQ(f[0].Nombre, QStringLiteral("Pesos"));
    EXPECT_EQ(f[0].Saldo.left(2), QStringLiteral("$ "));
    // The digits are expected as 1234 with no thousands separator, and the decimal sign is taken
    // from the settings in force.
    EXPECT_TRUE(f[0].Saldo.endsWith(QStringLiteral("1234") + DecimalSeparator() + QStringLiteral("50")));
    EXPECT_EQ(f[1].Signo, QStringLiteral("U$S"));
    EXPECT_EQ(f[2].Cod, 'P');
    EXPECT_EQ(f[2].Nombre, QStringLiteral("Pesos"));
    EXPECT_TRUE(FilasSaldosDivisas(TARCtaCteSaldos()).isEmpty());

    // The demo customer has pesos and dollars: the chooser decides.
    bool sinMov = true;
    int preguntas = 0;
    EXPECT_EQ(DivisaCtaCte(
                  1,
                  [&](const TARCtaCteSaldos&) {
                      ++preguntas;
                      return 'D';
                  },
                  sinMov),
              'D');
    EXPECT_FALSE(sinMov);
    EXPECT_EQ(preguntas, 1);
    // A chooser that returns 0 has chosen nothing, and that 0 is passed on to the caller.
    EXPECT_EQ(DivisaCtaCte(
                  1, [&](const TARCtaCteSaldos&) { return char(0); }, sinMov),
              0);
    // One currency goes straight to it; none says so.
    EXPECT_EQ(DivisaCtaCte(
                  2,
                  [&](const TARCtaCteSaldos&) {
                      // Would answer 'D' if asked; the 'P' returned and the count still at 1 show
                      // that the chooser is skipped when there is a single currency.
                      ++preguntas;
                      return 'D';
                  },
                  sinMov),
              'P');
    EXPECT_EQ(preguntas, 1);
    // A null chooser will do because company 4 has nothing to choose from. The result 0 is also
    // what an abandoned choice gives, so sinMov is what tells the caller there are no movements.
    EXPECT_EQ(DivisaCtaCte(4, nullptr, sinMov), 0);
    EXPECT_TRUE(sinMov);
}

TEST_F(CtaCteMuestra, HandedOverMovementsAreListedByDateWithABalanceFromZero)
{
    TREmpresa e;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 1, e));
    struct Caso {
        const char* nombre;
        QList<int> posiciones;
        int lineas;
        const char* final;
    };
    // In the scattered case the order of filling (3, 1, 300), of keys (1, 3, 300) and of dates
    // (300, 1, 3) all differ, so only sorting by date passes. The balance then runs 0.20, -199.80,
    // -99.70.
    for (const Caso& c : {Caso{"solo el último", {512}, 1, "100.10"}, Caso{"dispersos", {3, 1, 300}, 3, "-99.70"}}) {
        SCOPED_TRACE(c.nombre);
        TARCtaCte a;
        const QList<double> importes{100.10, -200.00, 0.20};
        int k = 0;
        for (int pos : c.posiciones) {
            TRCtaCte& r = a[pos];
            r.IdEmpresa = 1;
            r.TipoComprobante = 96;
            r.IdSubComprobante = 40 + k;
            r.NroPtoVta = "0002";
            r.NroComprobante = "00000411";
            // Each further entry is dated a day earlier, so the first one filled, the only one
            // with a concept, must come out last.
            r.Fecha = EncodeDate(2026, 12, 20 - k);
            r.Concepto = k == 0 ? QStringLiteral("Cheque 'diferido' \\ Nación") : QString();
            r.Importe = importes[k];
            // No currency given: the rows must be stored as 'P' and the statement must show the
            // peso sign.
            r.Divisa = 0;
            ++k;
        }
        TCuentaCorrienteMuestraTMP m;
        m.E = e;
        ASSERT_TRUE(m.Llenar(a));
        m.ArmaQuery();
        ASSERT_EQ(m.Query.recordCount(), c.lineas);
        EXPECT_EQ(
            ImporteExacto::DesdeReal(m.Query.record(c.lineas - 1).value(QStringLiteral("Saldo")).toDouble()).texto(),
            Exacto(c.final).texto());
        EXPECT_EQ(Columna(m.Query, "Concepto").last(), QStringLiteral("Cheque 'diferido' \\ Nación"));
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Divisa) FROM CCTmp")),
                  QStringLiteral("P"));
        EXPECT_EQ(Columna(m.Query, "NumeroSTR").first(), QStringLiteral("0002-00000411"));
        EXPECT_EQ(m.DestinoLinea(0).tipo, TDestinoLineaCtaCte::Cheque);
        EXPECT_EQ(m.Divisa, QStringLiteral("$"));
    }
    TCuentaCorrienteMuestraTMP vacio;
    // With nothing handed over, Llenar returns false, so callers check it before they build the
    // query.
    EXPECT_FALSE(vacio.Llenar(TARCtaCte()));
}

TEST_F(CtaCteMuestra, InstallationSwitchesMarkLines)
{
    struct Caso {
        const char* ferbis;
        const char* brisel;
        QList<bool> marcadas; // rows 0 and 6 of November: voucher without and with a balance
    };
    // EsFerbis marks the line whose voucher still has a balance; EsBrisel alone marks neither line
    // of an ordinary statement. The last case must stay the one with EsBrisel on, because the
    // receipt check after the loop relies on that setting.
    for (const Caso& c :
         {Caso{"NO", "NO", {false, false}}, Caso{"SI", "NO", {false, true}}, Caso{"NO", "SI", {false, false}}}) {
        Ini(QStringLiteral("EsFerbis"), QLatin1String(c.ferbis));
        Ini(QStringLiteral("EsBrisel"), QLatin1String(c.brisel));
        TCuentaCorrienteMuestra m;
        Noviembre(m);
        m.ArmaQuery();
        EXPECT_EQ(m.LineaResaltada(0, false), c.marcadas[0]) << c.ferbis << c.brisel;
        EXPECT_EQ(m.LineaResaltada(6, false), c.marcadas[1]) << c.ferbis << c.brisel;
    }
    // A receipt X handed over is marked while not selected.
    TARCtaCte a;
    a[1].IdEmpresa = 1;
    a[1].TipoComprobante = 90;
    a[1].Fecha = EncodeDate(2026, 11, 5);
    a[1].Importe = -10;
    TCuentaCorrienteMuestraTMP t;
    ASSERT_TRUE(t.Llenar(a));
    t.ArmaQuery();
    EXPECT_TRUE(t.LineaResaltada(0, false));
    EXPECT_FALSE(t.LineaResaltada(0, true));
    // The same statement, not rebuilt, loses its mark: the switch is read when the line is asked
    // about.
    Ini(QStringLiteral("EsBrisel"), QStringLiteral("NO"));
    EXPECT_FALSE(t.LineaResaltada(0, false));
}

TEST_F(CtaCteMuestra, PrintedTextsAsStoredAndTheHandedOverSummaryHasTotalsOnly)
{
    QTemporaryDir dir;
    TCuentaCorrienteMuestra m;
    Noviembre(m);
    m.ArmaQuery();
    ReporteQr qr;
    m.ArmarReporte(qr);
    const QString pdf = dir.filePath(QStringLiteral("noviembre.pdf"));
    qr.GuardarPDF(pdf);
    const QString t = PdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Ajuste d'obra \"Vélez\" C:\\obra\\ñandú"))) << t.toStdString();
    EXPECT_TRUE(t.contains(FormatFloat(QStringLiteral("#,##0.00"), 100000.30)));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo Actual")));
    // ArmarReporte leaves its totals in these fields. Debits and credits cover the period only,
    // 1616670.30 - 1125250 = 491420.30, while SaldoReng also includes the opening 100000.30 and so
    // reaches 591420.60.
    EXPECT_EQ(ImporteExacto::DesdeReal(m.SaldoReng).texto(), QStringLiteral("591420.6"));
    EXPECT_EQ(ImporteExacto::DesdeReal(m.SaldoAlDebe).texto(), QStringLiteral("1616670.3"));
    EXPECT_EQ(ImporteExacto::DesdeReal(m.SaldoAlHaber).texto(), QStringLiteral("1125250"));

    TARCtaCte a;
    a[7].IdEmpresa = 1;
    a[7].TipoComprobante = 96;
    a[7].Fecha = EncodeDate(2026, 12, 15);
    a[7].Importe = -50000;
    a[7].Concepto = QStringLiteral("Cheque diferido");
    TCuentaCorrienteMuestraTMP tmp;
    // The heading is set by the caller here and is expected in the PDF word for word, so it must
    // be in place before ArmarReporte.
    tmp.Titulo = QStringLiteral("Cheques entregados diferidos del banco Nación");
    ASSERT_TRUE(tmp.Llenar(a));
    tmp.ArmaQuery();
    ReporteQr qr2;
    tmp.ArmarReporte(qr2);
    const QString pdf2 = dir.filePath(QStringLiteral("tmp.pdf"));
    qr2.GuardarPDF(pdf2);
    const QString t2 = PdfText(pdf2);
    EXPECT_TRUE(t2.contains(QStringLiteral("Cheques entregados diferidos del banco Nación")));
    EXPECT_TRUE(t2.contains(FormatFloat(QStringLiteral("#,##0.00"), -50000)));
    // Handed-over movements have no opening balance and no period, so any of these labels would
    // present a figure that doesn't exist.
    for (const char* ausente : {"Saldo Anterior", "Saldo del Periodo", "Saldo Actual", "Saldo Posterior", "Entre el"})
        EXPECT_FALSE(t2.contains(QLatin1String(ausente))) << ausente;
    EXPECT_EQ(tmp.SaldoReng, -50000.0);
    // A negative amount goes to the credit side as a positive 50000, while the running balance
    // keeps the sign.
    EXPECT_EQ(tmp.SaldoAlHaber, 50000.0);
}

} // namespace
