// Imputation of an amount to a customer's unpaid vouchers on the real
// server: the temporary table of the company's unpaid vouchers in the
// operation's currency, the automatic method oldest first, the manual
// method and its refusals, restoring one row and all, the total edit, the
// question before accepting, the array handed back, and the settling of a
// voucher with an earlier payment order's unapplied part.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosImputacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// Ids are the keys of the seeded rows, not the numbers shown on screen: customer 941 appears in
// the window as "9941 - DISTRIBUIDORA SERRANA S.A.".
constexpr qint32 kCliente = 941;
constexpr qint32 kProveedor = 942;
// The settling test also spells this id out as 9411 in its SQL and in the expected choice list, so
// both must change together.
constexpr qint32 kOrdenPago = 9411;     // 1,000.00 on account
constexpr qint32 kFacturaCompra = 9412; // 1,000.00
constexpr qint32 kFacturaGrande = 9413; // 1,500.00

// Fixture for the whole suite. SetUp runs before each test, so every case starts from newly seeded
// vouchers and may change them freely. The members below are already built when SetUp runs and
// outlive TearDown.
class Imputacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        InicIni();
        schema = FreshCompany(QStringLiteral("imputacion"), true,
                              {QStringLiteral("tests/treasury/seeds/comisiones-imputacion.sql")});
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The salesman invoices are left out: only the three of the example.
        Conexion().exec(
            QStringLiteral("UPDATE Comprobantes SET Estado = 20 WHERE Id_Comprobante IN (9421, 9422, 9424);"));
    }
    void TearDown() override
    {
        // An EXPECT rather than an ASSERT, so a failed check is reported and the two releases
        // below still run.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
        LiberarIni();
    }
    // Reads the company by id. ASSERT macros need a void function, so a failed read is only
    // recorded here and the test goes on with whatever the record holds.
    static TREmpresa Empresa(qint32 id)
    {
        TREmpresa e;
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
        return e;
    }
    // Rows of the window: "number|amount|remaining|state".
    static QStringList Filas(const TImputacionComprobantesImpagos& m)
    {
        QStringList l;
        // The amounts go through QString::arg with its default format, six significant digits. 300
        // - 199.99 therefore prints as 100.01 whatever its binary remainder, but an amount such as
        // 1234567 would print as 1.23457e+06. Exact figures have to be compared on the fields
        // themselves.
        for (const TFilaImputacion& f : m.Filas)
            l << QStringLiteral("%1|%2|%3|%4")
                     .arg(f.NroComprobanteLegal)
                     .arg(f.ImporteAImputar)
                     .arg(f.SaldoRestante)
                     .arg(f.EstadoPos);
        return l;
    }
    // Opens the window with no earlier entries, so each row starts with nothing imputed.
    TImputacionComprobantesImpagos Abrir(double importe)
    {
        const TAComprobantesImpagos vacio;
        return Abrir(importe, vacio);
    }
    TImputacionComprobantesImpagos Abrir(double importe, const TAComprobantesImpagos& a)
    {
        TImputacionComprobantesImpagos m;
        // Currency 0 gives the window in pesos; other tests pass 'D' for dollars and 'E' for
        // euros. The date is fixed because the amount owed can depend on it, as the public-utility
        // test shows.
        m.Preparar(TOperCobranza::TOCCobro, EncodeDate(2026, 12, 5), 0, a, importe, Empresa(kCliente));
        return m;
    }
    static QString N(double v) { return QString::number(v); }

    QString schema;
    // Collects the messages shown during a test; the settling tests compare the whole list, so one
    // message too many fails them.
    ScriptedSeam seam;
    TempProgramFolder programa;
    // Its ElegirComprobante callback answers for the user when a payment order has to be chosen.
    DobleComprobantes provComprobantes;
};

} // namespace

// Checks the state before any imputation: every row has 0 imputed, its full balance remaining and
// state 2, and the whole 1,000.00 is still to be assigned.
TEST_F(Imputacion, OpeningOffersThePesoInvoicesOwingOldestFirst)
{
    const TImputacionComprobantesImpagos m = Abrir(1000);
    EXPECT_EQ(m.Titulo, QStringLiteral("Imputar Comprobantes Impagos en Pesos"));
    EXPECT_EQ(m.Divisa, QStringLiteral("$"));
    EXPECT_EQ(m.EmpresaTexto, QStringLiteral("9941 - DISTRIBUIDORA SERRANA S.A."));
    EXPECT_EQ(Filas(m), (QStringList{QStringLiteral("0003-00004101|0|300|2"), QStringLiteral("0003-00004117|0|500|2"),
                                     QStringLiteral("0003-00004160|0|400|2")}));
    EXPECT_EQ(m.TotImputado, 0.0);
    EXPECT_EQ(m.Resta, 1000.0);
    EXPECT_EQ(m.LabelImporte, QStringLiteral("Imputar importe puntal a FA 0003-00004101"));
    EXPECT_EQ(m.Filas[0].TipoAbreviado, QStringLiteral("FA"));
    EXPECT_EQ(m.Filas[0].EstadoPosSTR, GetNombreEstado(2));
    // The opening copy holds every row.
    EXPECT_EQ(m.ACImpagosOri[1].C.IdComprobante, 9401);
    // The array counts from 1 while Filas counts from 0, so the third row is entry 3. Entry 4,
    // with no voucher assigned, shows that nothing follows.
    EXPECT_EQ(m.ACImpagosOri[3].C.IdComprobante, 9403);
    EXPECT_FALSE(EsRComprobanteAsignado(m.ACImpagosOri[4].C));
    // In dollars, only the dollar invoice.
    TImputacionComprobantesImpagos d;
    const TAComprobantesImpagos vacio;
    d.Preparar(TOperCobranza::TOCCobro, EncodeDate(2026, 12, 5), 'D', vacio, 50, Empresa(kCliente));
    // An ASSERT because the next line indexes row 0, which must exist.
    ASSERT_EQ(d.Filas.size(), 1);
    EXPECT_EQ(d.Filas[0].IdComprobante, 9404);
    EXPECT_EQ(d.Titulo, QStringLiteral("Imputar Comprobantes Impagos en Dólares"));
}

// Follows 1,000.00 through the rows: 300 settles the first and leaves 700, 500 settles the second
// and leaves 200, and that 200 covers half of the third row's 400. A row with nothing remaining
// goes to state 1; one that still owes stays in 2.
TEST_F(Imputacion, AutomaticImputesOldestFirstUntilNothingRemains)
{
    TImputacionComprobantesImpagos m = Abrir(1000);
    m.Automatico();
    EXPECT_EQ(Filas(m), (QStringList{QStringLiteral("0003-00004101|300|0|1"), QStringLiteral("0003-00004117|500|0|1"),
                                     QStringLiteral("0003-00004160|200|200|2")}));
    EXPECT_EQ(m.Resta, 0.0);
    EXPECT_EQ(m.TotImputado, 1000.0);
    EXPECT_FALSE(m.AutomaticoHabilitado);

    TAComprobantesImpagos a;
    m.SetACImpagos(a, true);
    struct Esperado {
        qint32 id;
        double imputado, restante, porc;
        quint8 estado;
    };
    // The percentage is the imputed amount over the balance: 200 of 400 gives 50.
    const Esperado esperados[] = {{9401, 300, 0, 100, 1}, {9402, 500, 0, 100, 1}, {9403, 200, 200, 50, 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i + 1].C.IdComprobante, esperados[i].id);
        // Imputing does not lower the balance inside C. What is left to pay has to be read from
        // SaldoRestante, since Saldo still says 400 for the third voucher when only 200 remains.
        EXPECT_EQ(a[i + 1].C.Saldo, a[i + 1].C.Total); // the voucher as stored
        EXPECT_DOUBLE_EQ(a[i + 1].ImporteAImputar, esperados[i].imputado);
        EXPECT_DOUBLE_EQ(a[i + 1].SaldoRestante, esperados[i].restante);
        EXPECT_DOUBLE_EQ(a[i + 1].PorcAPagar, esperados[i].porc);
        EXPECT_EQ(a[i + 1].EstadoPos, esperados[i].estado);
    }
    EXPECT_FALSE(EsRComprobanteAsignado(a[4].C));
    // Everything imputed, nothing left over: accepted without a question.
    EXPECT_TRUE(m.PreguntaAceptar().isEmpty());
}

// There are two separate limits: the balance of the row and the amount still unassigned. The
// figures are picked so that each refusal can come from one of them only.
TEST_F(Imputacion, ManualRefusesMoreThanTheBalanceOrWhatRemains)
{
    TImputacionComprobantesImpagos m = Abrir(700);
    m.IrAFila(1); // 500.00
    // 600 is within the 700.00 available but over this row's 500.00, so the balance limit is the
    // one that refuses. The row and the totals stay as they were and the edit goes back to 0.
    EXPECT_FALSE(m.ImputarManual(QStringLiteral("600")));
    EXPECT_EQ(m.Mensajes, QStringList{QStringLiteral("No puede Imputar un Importe Mayor al Saldo del Comprobante.")});
    EXPECT_EQ(m.ImporteEdit, 0.0);
    EXPECT_EQ(m.Filas[1].ImporteAImputar, 0.0);
    EXPECT_EQ(m.Resta, 700.0);

    EXPECT_TRUE(m.ImputarManual(QStringLiteral("500")));
    EXPECT_EQ(m.Fila, 2); // on to the next row
    m.IrAFila(0);
    m.ProponerImporte();
    EXPECT_EQ(m.ImporteEdit, 200.0); // the smaller of 300.00 and what remains
    // 250,50 would fit in the row's 300.00 but only 700 - 500 = 200 is left. The text uses a
    // decimal comma.
    EXPECT_FALSE(m.ImputarManual(QStringLiteral("250,50")));
    // The list holds this message alone, so the one from the first refusal is no longer there:
    // messages do not pile up from one attempt to the next.
    EXPECT_EQ(m.Mensajes, QStringList{QStringLiteral("Insuficiente importe imputable, disponible $ 200,00")});
    // Text typed with thousands separators and letters keeps its digits.
    EXPECT_TRUE(m.ImputarManual(QStringLiteral("$ 199,99")));
    EXPECT_EQ(Filas(m),
              (QStringList{QStringLiteral("0003-00004101|199.99|100.01|2"), QStringLiteral("0003-00004117|500|0|1"),
                           QStringLiteral("0003-00004160|0|400|2")}));
    EXPECT_DOUBLE_EQ(m.TotImputado, 699.99);
    EXPECT_DOUBLE_EQ(m.Resta, 0.01);
    // Compared exactly, unlike the two lines above: the imputed part and the rest must add up to
    // the total with no drift, here 699.99 + 0.01 = 700.
    EXPECT_EQ(m.TotImputado + m.Resta, m.ImpAImputar);
}

// Restoring gives a row's amount back to the rest. Here the automatic method has used up the
// 1,000.00, so freeing the second row returns 500 and leaves 300 + 200 imputed.
TEST_F(Imputacion, RestoreOneRowAndRestoreAll)
{
    TImputacionComprobantesImpagos m = Abrir(1000);
    m.Automatico();
    m.IrAFila(1);
    m.Restablecer();
    EXPECT_EQ(m.Fila, 1);
    EXPECT_EQ(Filas(m)[1], QStringLiteral("0003-00004117|0|500|2"));
    EXPECT_EQ(m.Resta, 500.0);
    EXPECT_EQ(m.TotImputado, 500.0);
    // The proposal is the smaller of the row's balance and the rest, both 500 at this point.
    EXPECT_EQ(m.ImporteEdit, 500.0); // proposed again

    m.RestablecerTodo();
    EXPECT_EQ(Filas(m), (QStringList{QStringLiteral("0003-00004101|0|300|2"), QStringLiteral("0003-00004117|0|500|2"),
                                     QStringLiteral("0003-00004160|0|400|2")}));
    EXPECT_EQ(m.TotImputado, 0.0);
    EXPECT_EQ(m.Resta, 1000.0);
    // The automatic method switches itself off once run; restoring everything makes it available
    // again.
    EXPECT_TRUE(m.AutomaticoHabilitado);
    TAComprobantesImpagos a;
    m.SetACImpagos(a, true);
    // Rows with no amount are not handed back, so the array comes out unassigned although the
    // window still lists three vouchers.
    EXPECT_FALSE(EsAComprobantesImpagosAsignado(a));
}

// SalirTotal returns the total that stays in force. 800 is turned down even though it would cover
// the 300 already imputed, because it is below the current 1,000. With 1,500 accepted, the rest
// becomes 1,500 - 300 = 1,200 and the imputed amount is kept.
TEST_F(Imputacion, TotalEditTakesAHigherTotalAndUndoesALowerOne)
{
    TImputacionComprobantesImpagos m = Abrir(1000);
    EXPECT_TRUE(m.ImputarManual(QStringLiteral("300")));
    EXPECT_EQ(m.SalirTotal(800), 1000.0);
    EXPECT_EQ(m.ImpAImputar, 1000.0);
    EXPECT_EQ(m.Resta, 700.0);
    EXPECT_EQ(m.SalirTotal(1500), 1500.0);
    EXPECT_EQ(m.Resta, 1200.0);
    EXPECT_EQ(m.TotImputado, 300.0);
}

TEST_F(Imputacion, AcceptAsksOnlyWhenSomethingRemainsAndARowStillOwes)
{
    // 1,350.00 over 1,200.00 owed: 150.00 left with every row settled.
    TImputacionComprobantesImpagos m = Abrir(1350);
    m.Automatico();
    EXPECT_EQ(m.Resta, 150.0);
    EXPECT_TRUE(m.PreguntaAceptar().isEmpty());
    // A row owing again: the question comes first.
    m.IrAFila(2);
    m.Restablecer();
    // The 150 left over plus the 400 given back by the third row make the 550,00 of the question.
    // Both conditions now hold: money remains and a row still owes.
    EXPECT_EQ(m.PreguntaAceptar(), QStringLiteral("Todavía restan $ 550,00\n sin aplicar a ningun Comprobante.\n"
                                                  "Desea realizar un pago a cuenta y continuar con la operación ?"));
}

TEST_F(Imputacion, EditingAgainStartsFromTheEntriesGiven)
{
    TImputacionComprobantesImpagos m = Abrir(1000);
    m.Automatico();
    TAComprobantesImpagos a;
    m.SetACImpagos(a, true);

    // The second window receives the array produced by the first. Its entries add up to 300 + 500
    // + 200, the same 1,000.00 it is opened with.
    TImputacionComprobantesImpagos otra = Abrir(1000, a);
    EXPECT_EQ(Filas(otra),
              (QStringList{QStringLiteral("0003-00004101|300|0|1"), QStringLiteral("0003-00004117|500|0|1"),
                           QStringLiteral("0003-00004160|200|200|2")}));
    // Rows that carry an amount are left by the automatic method.
    otra.Automatico();
    EXPECT_EQ(Filas(otra)[2], QStringLiteral("0003-00004160|200|200|2"));
}

TEST_F(Imputacion, WithoutUnpaidVouchersNothingIsOffered)
{
    TImputacionComprobantesImpagos m;
    const TAComprobantesImpagos vacio;
    // The customer has no voucher in euros, so there are no rows and the question offers a payment
    // on account instead.
    m.Preparar(TOperCobranza::TOCCobro, EncodeDate(2026, 12, 5), 'E', vacio, 100, Empresa(kCliente));
    EXPECT_FALSE(m.HayFilas());
    EXPECT_EQ(m.PreguntaSinComprobantes(),
              QStringLiteral("La empresa (9941 - DISTRIBUIDORA SERRANA S.A.) no posee Comprobantes Impagos en Euros\n"
                             "Desea realizar un Pago a cuenta ?"));
}

// The order's 1,000.00 on account matches the invoice exactly, so both end with nothing pending.
// The checks cover the invoice, the order's concept, its current-account row and its balance
// record.
TEST_F(Imputacion, SettlingWithAnOrderOnAccountRemovesPagoACuenta)
{
    TRComprobante fc;
    ASSERT_TRUE(GetRComprobante(kFacturaCompra, fc));
    QStringList elegidas;
    // Records the candidate ids and the title before answering, which proves that order 9411 was
    // the only one offered.
    provComprobantes.ElegirComprobante = [&](const QString& ids, const QString& titulo) {
        elegidas << ids + QLatin1Char('|') + titulo;
        return kOrdenPago;
    };
    EXPECT_TRUE(AplicarComprobanteImpagoACobroPagoSinAplicar(fc));
    EXPECT_EQ(elegidas, QStringList{QStringLiteral("9411|Seleccione Orden de Pago sin Aplicar")});
    TRComprobante despues;
    // Read again from the server, so the checks below see what was stored and not the record
    // passed to the call.
    ASSERT_TRUE(GetRComprobante(kFacturaCompra, despues));
    EXPECT_EQ(despues.Estado, 1);
    EXPECT_EQ(despues.Saldo, 0.0);
    EXPECT_NE(despues.FechaPago, 0.0);
    TRComprobante op;
    ASSERT_TRUE(GetRComprobante(kOrdenPago, op));
    const QString concepto = QStringLiteral(" ") + GetNombreAbrevYNroComprobante(kFacturaCompra) + QLatin1Char(' ');
    // The stored concept has no outer spaces, hence the trimmed comparison.
    EXPECT_EQ(op.Concepto.str(), concepto.trimmed());
    EXPECT_FALSE(op.Concepto.str().contains(QStringLiteral("Pago a Cuenta")));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Concepto FROM CCEmpre WHERE Id_Comprobante = 9411")),
              concepto.trimmed());
    EXPECT_DOUBLE_EQ(GetImporteSinAplicarFromComprobanteCobroPago(kOrdenPago), 0.0);
    // CONCAT_WS skips NULL values, so a column left NULL would shorten the text and fail the
    // comparison. The expected text reads 1,000 before, 1,000 applied, 0 after, state 1.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', SaldoAnt, ImporteAplicado, SaldoPos, Estado) FROM "
                                            "ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9411")),
              QStringLiteral("1000|1000|0|1"));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(Imputacion, SettlingRefusesAnOrderTooSmallAndAsksAgain)
{
    TRComprobante fc;
    ASSERT_TRUE(GetRComprobante(kFacturaGrande, fc));
    int llamadas = 0;
    provComprobantes.ElegirComprobante = [&](const QString&, const QString&) {
        // The first answer is the order of 1,000.00, too small for 1,500.00. The second answer, 0,
        // means no choice and ends the asking with false.
        return ++llamadas == 1 ? kOrdenPago : 0;
    };
    EXPECT_FALSE(AplicarComprobanteImpagoACobroPagoSinAplicar(fc));
    EXPECT_EQ(llamadas, 2);
    // Two calls to the chooser but a single message: only the refused order is explained, not the
    // absence of a choice.
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("La parte sin imputar del ") + GetNombreAbrevYNroComprobante(kOrdenPago) +
                          QStringLiteral(" : 1.000,00\neste es insuficiente para cubrir el total de ") +
                          GetNombreAbrevYNroComprobante(kFacturaGrande) + QStringLiteral(" 1.500,00")});
    TRComprobante despues;
    ASSERT_TRUE(GetRComprobante(kFacturaGrande, despues));
    EXPECT_EQ(despues.Estado, 2);
    // A voucher without id, or no choice: false.
    EXPECT_FALSE(AplicarComprobanteImpagoACobroPagoSinAplicar(TRComprobante{}));
}

TEST_F(Imputacion, PublicUtilityVouchersArePricedForTheImputationDate)
{
    // Written before the window is opened, because Preparar is what prices the rows.
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("EsEmpresaDeServiciosPublicos"), QStringLiteral("SI"));
    // Past its first due date the oldest invoice owes its second total.
    Conexion().exec(QStringLiteral("UPDATE Comprobantes SET Vence2 = '2026-12-10', TotalVto = 315.45 "
                                   "WHERE Id_Comprobante = 9401;"));
    // Abrir uses 5 December 2026, before the second due date of the 10th set above, so the second
    // total of 315.45 applies. The third row then gets 1000 - 315.45 - 500 = 184.55.
    TImputacionComprobantesImpagos m = Abrir(1000);
    EXPECT_EQ(Filas(m)[0], QStringLiteral("0003-00004101|0|315.45|2"));
    EXPECT_EQ(m.Filas[0].Total, 315.45);
    EXPECT_EQ(m.Filas[0].Saldo, 315.45);
    m.Automatico();
    EXPECT_EQ(Filas(m),
              (QStringList{QStringLiteral("0003-00004101|315.45|0|1"), QStringLiteral("0003-00004117|500|0|1"),
                           QStringLiteral("0003-00004160|184.55|215.45|2")}));
    EXPECT_EQ(m.Resta, 0.0);
}

// One voucher alone is imputed without the model's table: the array holds
// exactly what the model gives with that voucher as its only entry, for
// amounts under, at and over its balance and balances with more than two
// decimals, and the only statement sent is the voucher's read.
TEST_F(Imputacion, OneVoucherAloneGivesWhatTheModelGivesWithoutItsTable)
{
    struct Caso {
        // Kept as text so that the balance reaches the SQL statement exactly as written, without
        // passing through a double.
        const char* saldo;
        double importe;
    };
    const Caso casos[] = {
        {"300", 100},   {"300", 300},           {"300", 450.5}, {"300.005", 120.333}, {"299.999", 299.995}, {"0.01", 5},
        {"300", 0.019}, {"1210.07", 1210.0799}, {"0", 50},      {"-121.5", 20}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.saldo) + " / " + std::to_string(c.importe));
        // Only the balance changes; the voucher's total stays, so the two differ in most cases.
        // The record is read back afterwards, so both paths start from the balance as the column
        // holds it.
        Conexion().exec(QStringLiteral("UPDATE Comprobantes SET Saldo = %1 WHERE Id_Comprobante = 9401;")
                            .arg(QLatin1String(c.saldo)));
        TRComprobante C;
        ASSERT_TRUE(GetRComprobante(9401, C));
        TAComprobantesImpagos solo;
        VaciarACompImpagos(solo);
        solo[1].C = C;
        // The model works out the expected result, with the voucher as its only entry. Any change
        // to its rounding must be matched in ImputarComprobanteAutomatico.
        TImputacionComprobantesImpagos m = Abrir(c.importe, solo);
        m.Automatico();
        TAComprobantesImpagos esperado;
        m.SetACImpagos(esperado, true);

        TAComprobantesImpagos A;
        // Recording starts after the model has finished, so its own statements are not counted.
        RegistrarSentencias();
        ASSERT_TRUE(ImputarComprobanteAutomatico(C, c.importe, A));
        const QList<TSentenciaVista> sentencias = SentenciasRegistradas();
        QuitarFallasInyectadas();
        // Entry 2 is compared as well, to make sure nothing is left after the single voucher. The
        // amounts use EXPECT_EQ because both paths must give identical doubles, not just close
        // ones.
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(A[i].C.IdComprobante, esperado[i].C.IdComprobante) << i;
            EXPECT_EQ(A[i].C.Saldo, esperado[i].C.Saldo) << i;
            EXPECT_EQ(A[i].C.Total, esperado[i].C.Total) << i;
            EXPECT_EQ(A[i].ImporteAImputar, esperado[i].ImporteAImputar) << i;
            EXPECT_EQ(A[i].SaldoRestante, esperado[i].SaldoRestante) << i;
            EXPECT_EQ(A[i].EstadoPos, esperado[i].EstadoPos) << i;
            EXPECT_EQ(A[i].PorcAPagar, esperado[i].PorcAPagar) << i;
        }
        const QList<TSentenciaVista> leida{{QStringLiteral("SELECT"), QStringLiteral("Comprobantes")}};
        // When the model hands back no voucher, the call must still return true but send no
        // statement at all.
        EXPECT_EQ(sentencias, EsRComprobanteAsignado(esperado[1].C) ? leida : QList<TSentenciaVista>());
    }
}

// Under a cent, without an id, or for a public-utility company (which
// re-prices by due date) the model is needed: nothing is done.
TEST_F(Imputacion, OneVoucherAloneLeavesToTheModelWhatOnlyItCanTell)
{
    TRComprobante C;
    ASSERT_TRUE(GetRComprobante(9401, C));
    TAComprobantesImpagos A;
    VaciarACompImpagos(A);
    // Entry 1 is filled beforehand so that the last check can tell an untouched array from one
    // that was emptied.
    A[1].C = C;
    EXPECT_FALSE(ImputarComprobanteAutomatico(C, 0.004, A));
    EXPECT_FALSE(ImputarComprobanteAutomatico(C, 0, A));
    TRComprobante sinId = C;
    sinId.IdComprobante = 0;
    EXPECT_FALSE(ImputarComprobanteAutomatico(sinId, 100, A));
    // Comes last on purpose: with this setting on, the call returns false for a valid voucher and
    // amount too, and the refusals above would no longer prove their own reasons.
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("EsEmpresaDeServiciosPublicos"), QStringLiteral("SI"));
    EXPECT_FALSE(ImputarComprobanteAutomatico(C, 100, A));
    // Untouched.
    EXPECT_EQ(A[1].C.IdComprobante, 9401);
}
