// Saving the mixed collection on the real server: a sales invoice (or credit
// note) of Corralón El Progreso written by the work-rows routines, its items
// put in the work table, then saved: the receipt, the invoice's balance, the
// cash rows, the breakdown rows and the transfers each case leaves; the
// numerators advance once; every statement of the save failed in turn
// leaves nothing of it in force and the invoice as it was; a credit note
// imputed to an unpaid invoice; and nothing for bad input.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/CobroMixtoGuardar.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "VentaCobroMixto.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <memory>


using namespace trv;
using namespace trv::test;

namespace {

// What a save left for the voucher F and the receipt R, one line each.
QStringList Dejado(qint32 F, qint32 R)
{
    // Both ids go into the SQL as text. An R of 0, which is what IdCobro holds when no receipt was
    // made, matches no rows, so the receipt and breakdown entries come out as the bare label.
    const QString f = QString::number(F);
    const QString r = QString::number(R);
    // The order of these six entries matters: the case table lists its expectations in the same
    // order, and tests also pick entries by position ([0], [2], [4] and last()). Columns are
    // joined with "|" and rows with "; ". Cash rows are looked up by the invoice's id, breakdown
    // rows by the receipt's. In the transfers entry the third column is 1 when the bank movement's
    // text is the expected one, and the fifth counts the transfer's applications to the receipt.
    return {
        QStringLiteral("recibo: ") +
            Filas(QStringLiteral("SELECT TipoComprobante, CAST(Total AS DECIMAL(14,2)), Estado FROM Comprobantes "
                                 "WHERE Id_Comprobante = %1")
                      .arg(r)),
        QStringLiteral("factura: ") +
            Filas(QStringLiteral("SELECT CAST(Saldo AS DECIMAL(14,2)), Estado FROM Comprobantes WHERE Id_Comprobante "
                                 "= %1")
                      .arg(f)),
        QStringLiteral("caja: ") +
            Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)), TipoRubroCaja, IFNULL(Id_Banco, "
                                 "0) FROM Caja WHERE Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Caja")
                      .arg(f)),
        QStringLiteral("detalle: ") +
            Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)) FROM "
                                 "ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 "
                                 "AND IFNULL(Estado, 20) = 20 ORDER BY Id_CompFormaPagoDetalle")
                      .arg(r)),
        QStringLiteral("cta.cte.: ") +
            Filas(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Id_SubComprobante IS "
                                 "NULL AND TipoComprobante <> 104 AND Estado = 20")
                      .arg(f)),
        QStringLiteral("transferencias: ") +
            Filas(QStringLiteral("SELECT CAST(T.Total AS DECIMAL(14,2)), T.Concepto, M.Concepto = CONCAT('TfBco-', "
                                 "TRIM(T.NroComprobante), ' de 2 - CORRALON EL PROGRESO S.A.'), "
                                 "CAST(M.Importe AS DECIMAL(14,2)), (SELECT COUNT(*) FROM ComprobantesAfectadosSaldos "
                                 "A WHERE A.Id_Comprobante = T.Id_Comprobante AND A.Id_ComprobanteAfectado = %2 AND "
                                 "A.Estado = 20) FROM Comprobantes T JOIN CCEmpre M ON M.Id_SubComprobante = "
                                 "T.Id_Comprobante AND M.Id_Empresa = 9881 AND M.Estado = 20 WHERE "
                                 "T.TipoComprobante = 104 AND T.Estado <> 22 AND M.Id_Comprobante IN (%1, %2) ORDER BY "
                                 "T.Id_Comprobante")
                      .arg(f, r)),
    };
}

// One company schema serves the whole suite, so vouchers, cash rows and numerators pile up from
// test to test. Tests therefore look only at the ids they created, or compare a count or a maximum
// taken before the save with one taken after it.
class CobroMixtoGuardar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Built once for the suite and held by pointer, so that it is created and deleted in the
        // suite's hooks and not during static initialisation.
        schema = new QString(FreshCompany(QStringLiteral("cmixtoguardar"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql"),
                                           QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { Conectar(); }
    // Runs even when an ASSERT has left the test early, so a pending failure or a replaced window
    // cannot reach the next test. The window lambdas capture the test's locals by reference and
    // must not be called once the test body has ended.
    void TearDown() override
    {
        // Done while the module is still connected, before LiberarDataModule.
        QuitarFallasInyectadas();
        SetImputarNotaCreditoCobroMixto({});
        LiberarDataModule();
    }
    static void Conectar()
    {
        // The user left by the previous connection is emptied first, and user 1 is loaded again
        // once the module is connected to the schema.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // The branch's settings, in force from a new connection on.
    static void Sucursal(const QString& sets)
    {
        // The text is pasted in after SET, so one call can change several columns, separated by
        // commas. The module is released and connected again afterwards, because a setting changed
        // on the open connection would not be in force yet.
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET %1 WHERE Id_Sucursal = 1").arg(sets));
        LiberarDataModule();
        Conectar();
    }
    // Adds up the next numbers of all the numerators of a type, so the caller need not know which
    // one the save uses: one number taken raises the sum by 1. A type without numerators gives 0.
    // Only the difference between two readings means anything.
    static qint64 Proximo(int tipo)
    {
        return Valor<qint64>(QStringLiteral("SELECT IFNULL(SUM(ProximoNro), 0) FROM NumeradoresComprobantes WHERE "
                                            "Tipo = %1")
                                 .arg(tipo));
    }
    static QString* schema;
};
QString* CobroMixtoGuardar::schema = nullptr;

} // namespace

TEST_F(CobroMixtoGuardar, EachCaseLeavesExactlyItsRows)
{
    // Each case gives a voucher, its items and the six entries Dejado must return. In the card
    // items the surcharge is given before VAT: 1210 + 100 + 21 % of 100 = 1331. The cash row
    // carries the 1210 and the breakdown row the 1331. The same card on a credit note leaves a
    // negative cash row and no receipt.
    struct Caso {
        const char* nombre;
        quint8 tipo;
        double total;
        QList<ItemCMixto> items;
        bool reciboX;
        QStringList dejado; // without the receipt's type when there is none
    } casos[] = {
        {"all on the current account",
         kFacturaB,
         1000,
         {{kCMixtoCtaCte, 1000}},
         false,
         {"recibo: ", "factura: 1000.00|2", "caja: 16|1000.00|F|0", "detalle: ", "cta.cte.: 1", "transferencias: "}},
        {"no items",
         kFacturaB,
         1000,
         {},
         false,
         {"recibo: ", "factura: 1000.00|2", "caja: ", "detalle: ", "cta.cte.: 1", "transferencias: "}},
        {"cash 600 and current account 400",
         kFacturaB,
         1000,
         {{kCMixtoEfectivo, 600}, {kCMixtoCtaCte, 400}},
         false,
         {"recibo: 42|600.00|1", "factura: 400.00|2", "caja: 3|600.00|F|0; 16|400.00|F|0", "detalle: 3|600.00",
          "cta.cte.: 1", "transferencias: "}},
        {"the same with X receipts",
         kFacturaB,
         1000,
         {{kCMixtoEfectivo, 600}, {kCMixtoCtaCte, 400}},
         true,
         {"recibo: 90|600.00|1", "factura: 400.00|2", "caja: 3|600.00|F|0; 16|400.00|F|0", "detalle: 3|600.00",
          "cta.cte.: 1", "transferencias: "}},
        {"a credit card with its surcharge",
         kFacturaB,
         1331,
         {{kCMixtoTarjetaCredito, 1210, 100, 1331}},
         false,
         {"recibo: 42|1331.00|1", "factura: 0.00|1", "caja: 6|1210.00|F|0", "detalle: 6|1331.00", "cta.cte.: 1",
          "transferencias: "}},
        {"the card on a credit note",
         kNotaCreditoB,
         1331,
         {{kCMixtoTarjetaCredito, 1210, 100, 1331}},
         false,
         {"recibo: ", "factura: -1331.00|1", "caja: 6|-1210.00|F|0", "detalle: ", "cta.cte.: 0", "transferencias: "}},
        {"a transfer of 500 to B01 and cash",
         kFacturaB,
         1000,
         {{kCMixtoTransferencia, 500, 0, 0, kBanco}, {kCMixtoEfectivo, 500}},
         false,
         {"recibo: 42|1000.00|1", "factura: 0.00|1", "caja: 7|500.00|F|9881; 3|500.00|F|0",
          "detalle: 7|500.00; 3|500.00", "cta.cte.: 1",
          "transferencias: 500.00|de Empresa ( 2 ) hacia Banco ( B01 )|1|500.00|1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the sale is built, because Sucursal drops the connection and makes a new one.
        Sucursal(c.reciboX ? QStringLiteral("EmiteReciboX = 1") : QStringLiteral("EmiteReciboX = 0"));
        VentaCMixto v(c.tipo, c.total, c.items);
        // Both numerators are read after the sale has been written, so that only numbers taken by
        // the save itself show in the difference. The receipt's numerator is type 90 with X
        // receipts and 42 without.
        const qint64 recibos = Proximo(c.reciboX ? 90 : 42);
        const qint64 transferencias = Proximo(104);
        // No question callback is set here: these cases must be saved without an answer from the
        // user and without any message.
        const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(v.ed, v.c, TPreguntasPantalla{});
        EXPECT_TRUE(r.Guardado);
        EXPECT_EQ(r.TextosMensajes(), QStringList());
        QStringList esperado = c.dejado;
        // A bare label means the case expects no receipt, so the id must be 0. Otherwise the id
        // must be a real one, and Dejado then reads the rows of that very receipt.
        if (esperado[0] == QLatin1String("recibo: "))
            EXPECT_EQ(r.IdCobro, 0);
        else
            EXPECT_NE(r.IdCobro, 0);
        EXPECT_EQ(Dejado(v.c.IdComprobante, r.IdCobro), esperado);
        // With a receipt the numerator moves by exactly 1; without one it must not move, so no
        // number is used up for nothing.
        EXPECT_EQ(Proximo(c.reciboX ? 90 : 42), recibos + (r.IdCobro != 0 ? 1 : 0));
        // The transfers entry is the last of the six; anything after its label means the case
        // makes a transfer, which takes one number of type 104.
        const bool conTransferencia = c.dejado.last() != QLatin1String("transferencias: ");
        EXPECT_EQ(Proximo(104), transferencias + (conTransferencia ? 1 : 0));
        // A finished save must leave no entry in the journal, or recovery would take it for an
        // interrupted one.
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM OperacionesEnCurso")), 0);
    }
    // The schema is shared, so the setting goes back to 0 for the tests that follow.
    Sucursal(QStringLiteral("EmiteReciboX = 0"));
}

TEST_F(CobroMixtoGuardar, TheCardSurchargeWithVatIsExact)
{
    // The surcharge is kept as text so that it reaches ImporteExacto without passing through a
    // double. The result is the surcharge plus VAT on its taxed percentage: 100 taxed at 50 % with
    // a rate of 21 gives 100 + 50 x 0.21 = 110.5.
    struct Caso {
        const char* recargo;
        double gravado, iva;
        const char* esperado;
    } casos[] = {
        {"100", 100, 21, "121"}, {"100", 50, 21, "110.5"},     {"100", 0, 21, "100"},
        {"100", 100, 0, "100"},  {"0.1", 100, 10.5, "0.1105"}, {"33.33", 100, 21, "40.3293"},
    };
    // Comparing texts shows any rounding: 33.33 x 1.21 must come out as 40.3293, not cut to cents,
    // and 0.1 at 10.5 % as 0.1105.
    for (const Caso& c : casos)
        EXPECT_EQ(RecargoConIvaCobroMixto(ImporteExacto::DesdeTexto(QString::fromLatin1(c.recargo)), c.gravado, c.iva)
                      .texto(),
                  QString::fromLatin1(c.esperado))
            << c.recargo << " " << c.gravado << " " << c.iva;
}

TEST_F(CobroMixtoGuardar, BadInputWritesNothing)
{
    // The work table holds a valid cash item for the full total, so what differs in the two calls
    // below is only the voucher passed in.
    VentaCMixto v(kFacturaB, 1000, {{kCMixtoEfectivo, 1000}});
    // Counted after the sale is written, since VentaCMixto itself adds a voucher.
    const qint64 cajas = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Caja"));
    const qint64 comprobantes = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes"));
    TRComprobante sinId = v.c;
    // Two copies of a good voucher, each spoiled in one field: one has no id, the other is of type
    // 25, which is neither the invoice nor the credit note type used in the other tests.
    sinId.IdComprobante = 0;
    TRComprobante remito = v.c;
    remito.TipoComprobante = 25;
    for (const TRComprobante& c : {sinId, remito}) {
        const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(v.ed, c, TPreguntasPantalla{});
        EXPECT_EQ(r.IdCobro, 0);
        // Bad input is turned away silently: no receipt id and no message for the user.
        EXPECT_TRUE(r.Mensajes.isEmpty());
    }
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Caja")), cajas);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")), comprobantes);
}

// Every statement of a save failed in turn, for three saves: a receipt of
// cash, a card, a transfer and the current account; everything on the current
// account with the salesman's commission paid for the invoice; a credit note
// with its salesman, a transfer and its current account imputed to an unpaid
// invoice. The save says so, nothing it wrote stays in force, the invoice
// (and the one imputed) keep their balance and state, the journal is empty
// and no table is left locked.
TEST_F(CobroMixtoGuardar, FailingEachStatementUndoesTheSave)
{
    // The receipt total counts the card with its surcharge: 300 + 1331 + 500 + 400 = 2531.
    // `vendedor` asks for a salesman on the voucher and one commission voucher from the save;
    // `recibo` says whether a receipt id must come back.
    struct Escenario {
        const char* nombre;
        quint8 tipo;
        double total;
        QList<ItemCMixto> items;
        bool vendedor;
        bool recibo;
    } escenarios[] = {
        {"receipt",
         kFacturaB,
         300 + 1331 + 500 + 400,
         {{kCMixtoEfectivo, 300},
          {kCMixtoTarjetaCredito, 1210, 100, 1331},
          {kCMixtoTransferencia, 500, 0, 0, kBanco},
          {kCMixtoCtaCte, 400}},
         false,
         true},
        {"all on the current account with the salesman", kFacturaB, 1000, {{kCMixtoCtaCte, 1000}}, true, false},
        {"credit note imputed",
         kNotaCreditoB,
         700,
         {{kCMixtoTransferencia, 300, 0, 0, kBanco}, {kCMixtoCtaCte, 400}},
         true,
         false},
    };
    // The second scenario leaves its invoice unpaid and still expects a commission, so this
    // setting is on for the whole test and turned off at its end.
    Sucursal(QStringLiteral("EmiteReciboX = 0, LiquidarComisionesCompImpagos = 1"));
    // The unpaid invoice a credit note is imputed to: a new one each time.
    TRComprobante impaga;
    // Stands in for the window where the user picks the invoice. It captures `impaga` by
    // reference, so it offers whichever invoice `nueva` loaded last. For the note's 400 on the
    // current account, the invoice of 1000 is left with 600. The chosen row goes in ci[1], and the
    // return value 1 accepts it.
    SetImputarNotaCreditoCobroMixto([&](TOperCobranza, bool, TDateTime, char, TAComprobantesImpagos& ci,
                                        double& importe, const TREmpresa&) -> quint8 {
        ci[1].C = impaga;
        ci[1].ImporteAImputar = importe;
        ci[1].SaldoRestante = impaga.Saldo - importe;
        ci[1].EstadoPos = 2;
        return 1;
    });
    TPreguntasPantalla p;
    // Answers yes to each question, so that the credit note does get imputed.
    p.Confirmar = [](const QString&) { return true; };
    // Builds a fresh pair for each run: an unpaid invoice, already saved, and the voucher whose
    // save is under test. Nothing is shared with the run before, so a failed save cannot affect
    // the next one.
    const auto nueva = [&](const Escenario& e) {
        {
            VentaCMixto deuda(kFacturaB, 1000, {{kCMixtoCtaCte, 1000}});
            EXPECT_TRUE(GuardaItemsCobroMixtoEnCaja(deuda.ed, deuda.c, TPreguntasPantalla{}).Guardado);
            // Read back from the server because the save may have changed the stored invoice since
            // `deuda.c` was filled.
            EXPECT_TRUE(GetRComprobante(deuda.c.IdComprobante, impaga));
        }
        auto v = std::make_unique<VentaCMixto>(e.tipo, e.total, e.items);
        // The salesman is written straight into the stored voucher; the copy in v->c is left as it
        // was.
        if (e.vendedor)
            Conexion().exec(QStringLiteral("UPDATE Comprobantes SET Id_Vendedor = 18, CodigoVendedor = '901', "
                                           "PorcComisionVendedor = 5, ImporteComisionVendedor = 50 WHERE "
                                           "Id_Comprobante = %1")
                                .arg(v->c.IdComprobante));
        return v;
    };
    // Balance, state and payment date of the voucher and of the unpaid invoice, as one text to
    // compare before and after. A null date shows as "-", so a payment date left behind by a
    // failed save is noticed.
    const auto saldos = [&](const VentaCMixto& v) {
        return Filas(QStringLiteral("SELECT Saldo, Estado, IFNULL(FechaPago, '-') FROM Comprobantes WHERE "
                                    "Id_Comprobante IN (%1, %2) ORDER BY Id_Comprobante")
                         .arg(v.c.IdComprobante)
                         .arg(impaga.IdComprobante));
    };
    for (const Escenario& e : escenarios) {
        SCOPED_TRACE(e.nombre);
        // First a clean save records the sequence of its statements; then the save is repeated
        // once per recorded statement, on new vouchers, with that statement failing.
        QList<TSentenciaVista> sentencias;
        {
            const std::unique_ptr<VentaCMixto> v = nueva(e);
            const qint64 comisiones =
                Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 113"));
            // Recording starts after `nueva` and the commission count, so the list holds the
            // statements of the save and not those of its preparation.
            RegistrarSentencias();
            const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(v->ed, v->c, p);
            sentencias = SentenciasRegistradas();
            QuitarFallasInyectadas();
            ASSERT_TRUE(r.Guardado);
            ASSERT_EQ(r.IdCobro != 0, e.recibo);
            // The salesman's commission, once.
            EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 113")),
                      comisiones + (e.vendedor ? 1 : 0));
        }
        // Guards against an empty or cut recording, with which the loop below would check little
        // or nothing and still pass.
        ASSERT_GT(sentencias.size(), 20);
        // The save stands once the journal's removal (one statement, kept
        // by itself) is done: what fails after it (the lock's release)
        // leaves it saved.
        int enPie = -1;
        // Finds the first statement after the journal's removal. If the DELETE is at index 40,
        // enPie is 41: a failure at 40 must still undo the save, one at 41 must not. A DELETE with
        // nothing after it leaves enPie at -1 and the next assertion stops the test.
        for (int i = 1; i < sentencias.size() && enPie < 0; ++i)
            if (sentencias[i - 1] == TSentenciaVista{QStringLiteral("DELETE"), QStringLiteral("OperacionesEnCurso")})
                enPie = i;
        ASSERT_GT(enPie, 0);
        for (int i = 0; i < sentencias.size(); ++i) {
            const TSentenciaVista& s = sentencias[i];
            // The rule of a statement without a table picks that kind on any
            // table.
            int n = 0;
            // Turns the position i into "the n-th of its kind", which is how a failure is
            // injected. In INSERT Caja, UPDATE Comprobantes, INSERT Caja, index 2 gives n = 2.
            for (int k = 0; k <= i; ++k)
                if (sentencias[k].verbo == s.verbo && (s.tabla.isEmpty() || sentencias[k].tabla == s.tabla))
                    ++n;
            SCOPED_TRACE((s.verbo + QLatin1Char(' ') + s.tabla + QStringLiteral(" #%1").arg(n)).toStdString());
            const std::unique_ptr<VentaCMixto> v = nueva(e);
            const QString antes = saldos(*v);
            const auto maximo = [](const char* tabla, const char* clave) {
                return Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2")
                                         .arg(QLatin1String(clave), QLatin1String(tabla)));
            };
            // Highest ids once the vouchers of this run exist: any row above them was written by
            // the save under test.
            const qint64 comp = maximo("Comprobantes", "Id_Comprobante");
            const qint64 caja = maximo("Caja", "Id_Caja");
            const qint64 cc = maximo("CCEmpre", "Id_CCEmpre");
            const qint64 apl = maximo("ComprobantesAfectadosSaldos", "Id_CompAfectadoSaldo");
            const qint64 det = maximo("ComprobantesFormaPagoDetalle", "Id_CompFormaPagoDetalle");
            // Injected last, after the queries for the balances and the maxima, so that none of
            // them is counted towards the n-th statement.
            InyectarFalla(s.verbo, s.tabla, n);
            const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(v->ed, v->c, p);
            // The failure is no longer pending only if the save reached that statement. Without
            // this check a save that took another path would pass without having been tested.
            const bool fallo = !HayFallasPendientes();
            // Removed before the checks, whose own queries must not fail.
            QuitarFallasInyectadas();
            ASSERT_TRUE(fallo);
            // The journal's entry is already gone, so the save stands and must be reported as
            // saved, with its receipt if it has one.
            if (i >= enPie) {
                EXPECT_TRUE(r.Guardado);
                EXPECT_EQ(r.IdCobro != 0, e.recibo);
                continue;
            }
            EXPECT_FALSE(r.Guardado);
            EXPECT_EQ(r.IdCobro, 0);
            // The general error must be the last message, after any more specific one. With an
            // empty list the index is -1 and value() gives an empty text, so the check fails
            // instead of crashing.
            EXPECT_EQ(r.TextosMensajes().value(r.TextosMensajes().size() - 1), kErrorGuardarCobroMixto);
            EXPECT_FALSE(r.TextosMensajes().contains(kOperacionNoDeshecha));
            // The receipt refused by the server is told as such first.
            if (e.recibo && s == TSentenciaVista{QStringLiteral("INSERT"), QStringLiteral("Comprobantes")} && n == 1) {
                // The first INSERT into Comprobantes of this scenario is the receipt; both
                // messages are expected, in this order and with no others.
                EXPECT_EQ(r.TextosMensajes(), (QStringList{kErrorGuardarComprobanteCMixto, kErrorGuardarCobroMixto}));
            }
            EXPECT_EQ(saldos(*v), antes);
            // Undone rows may stay in the tables as long as their state is 3 or 22. A null state
            // counts as 20, in force, so a row written without a state is not overlooked.
            const QString vivos =
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > %3 AND IFNULL(Estado, 20) NOT IN (3, 22)");
            EXPECT_EQ(
                Valor<qint64>(vivos.arg(QStringLiteral("Comprobantes"), QStringLiteral("Id_Comprobante")).arg(comp)),
                0);
            EXPECT_EQ(Valor<qint64>(vivos.arg(QStringLiteral("Caja"), QStringLiteral("Id_Caja")).arg(caja)), 0);
            // The voucher's own movement stays.
            EXPECT_EQ(Valor<qint64>(vivos.arg(QStringLiteral("CCEmpre"), QStringLiteral("Id_CCEmpre")).arg(cc) +
                                    QStringLiteral(" AND NOT (Id_Comprobante = %1 AND Id_SubComprobante IS NULL AND "
                                                   "TipoComprobante = %2)")
                                        .arg(v->c.IdComprobante)
                                        .arg(e.tipo)),
                      0);
            EXPECT_EQ(
                Valor<qint64>(
                    vivos.arg(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_CompAfectadoSaldo"))
                        .arg(apl)),
                0);
            EXPECT_EQ(
                Valor<qint64>(
                    vivos.arg(QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Id_CompFormaPagoDetalle"))
                        .arg(det)),
                0);
            // Adds the rows of both journal tables, so 0 means that both are empty.
            EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT (SELECT COUNT(*) FROM OperacionesEnCurso) + (SELECT "
                                                   "COUNT(*) FROM OperacionesEnCursoComprobantes)")),
                      0);
            // Also checked for each failed statement, since a lock left behind would stop the
            // other workstations.
            EXPECT_TRUE(SinTablasBloqueadas(*schema));
        }
    }
    Sucursal(QStringLiteral("LiquidarComisionesCompImpagos = 0"));
}

// A credit note whose current-account item the user imputes to an unpaid
// invoice: the note's application and the invoice's new balance.
TEST_F(CobroMixtoGuardar, ACreditNoteImputedToAnUnpaidInvoice)
{
    // Everything goes on the current account, so the invoice is saved with its 1000 still owed and
    // in state 2, ready to receive the note.
    VentaCMixto factura(kFacturaB, 1000, {{kCMixtoCtaCte, 1000}});
    ASSERT_TRUE(GuardaItemsCobroMixtoEnCaja(factura.ed, factura.c, TPreguntasPantalla{}).Guardado);
    TRComprobante impaga;
    // The stored invoice is needed, with the balance and state the save gave it, because the
    // window below hands this record over as the one chosen.
    ASSERT_TRUE(GetRComprobante(factura.c.IdComprobante, impaga));
    ASSERT_EQ(impaga.Estado, 2);

    QStringList preguntas;
    int ventanas = 0;
    // Plays the user's window and checks what it is given: not automatic, the customer's company,
    // and the amount as a positive 400 although the note's cash row is negative. It then applies
    // 400 of the 1000 and leaves 600.
    SetImputarNotaCreditoCobroMixto([&](TOperCobranza, bool automatico, TDateTime, char, TAComprobantesImpagos& ci,
                                        double& importe, const TREmpresa& E) -> quint8 {
        ++ventanas;
        EXPECT_FALSE(automatico);
        EXPECT_EQ(importe, 400);
        EXPECT_EQ(E.IdEmpresa, kCorralon);
        ci[1].C = impaga;
        ci[1].ImporteAImputar = 400;
        ci[1].SaldoRestante = 600;
        ci[1].EstadoPos = 2;
        return 1;
    });
    TPreguntasPantalla p;
    // Keeps each question, so that the number asked and their wording can be checked, and answers
    // yes.
    p.Confirmar = [&](const QString& q) {
        preguntas << q;
        return true;
    };
    VentaCMixto nota(kNotaCreditoB, 400, {{kCMixtoCtaCte, 400}});
    const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(nota.ed, nota.c, p);
    EXPECT_TRUE(r.Guardado);
    EXPECT_EQ(r.IdCobro, 0);
    // An ASSERT, because the next lines read preguntas[0].
    ASSERT_EQ(preguntas.size(), 1);
    // Only the two ends of the question are compared; the text between the parentheses is left
    // open.
    EXPECT_TRUE(preguntas[0].startsWith(QStringLiteral("Imputa la Nota de Crédito a un Comprobante Impago(")));
    EXPECT_TRUE(preguntas[0].endsWith(QStringLiteral(")?")));
    EXPECT_EQ(ventanas, 1);
    // The application row must tell the same story as the window: balance before 1000, applied
    // 400, balance after 600.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(SaldoAnt AS DECIMAL(14,2)), CAST(ImporteAplicado AS "
                                   "DECIMAL(14,2)), CAST(SaldoPos AS DECIMAL(14,2)), Estado FROM "
                                   "ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 AND Id_ComprobanteAfectado "
                                   "= %2")
                        .arg(nota.c.IdComprobante)
                        .arg(factura.c.IdComprobante)),
              QStringLiteral("1000.00|400.00|600.00|2"));
    // The invoice itself must agree with that row: 600 still owed, so it stays in state 2.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(Saldo AS DECIMAL(14,2)), Estado FROM Comprobantes WHERE "
                                   "Id_Comprobante = %1")
                        .arg(factura.c.IdComprobante)),
              QStringLiteral("600.00|2"));
    // The note in the current account, its cash row negative.
    EXPECT_EQ(Dejado(nota.c.IdComprobante, 0)[2], QStringLiteral("caja: 16|-400.00|F|0"));
    // Entry 4 counts the note's own current-account movement. The id 0 is passed because a credit
    // note has no receipt.
    EXPECT_EQ(Dejado(nota.c.IdComprobante, 0)[4], QStringLiteral("cta.cte.: 1"));
}
