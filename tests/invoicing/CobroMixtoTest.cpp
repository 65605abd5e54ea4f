// The mixed collection at invoicing on the real server, over the demo
// company's cards (VISA with plans of 1, 3 and 6 instalments at 0, 5 and
// 10 %, the VISA debit card) and the seed's surcharge articles at 21 % and
// 0 %, bank B01 and Corralón El Progreso with 350.25 in its favour: the items
// each button writes, the amount question, the buttons' states and the
// remainder to the cent, the six sums, the payment texts with either decimal
// separator, the item from parameters, the purge, and the surcharge line.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/GrillaFact.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "invoicing/FilasConsulta.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <deque>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Drives TCobroMixto without its window, then reads back the rows it wrote to TMP_CompCobroMixto.
// A test builds an Editor, which puts a work voucher in the database, hands it to TCobroMixto with
// the amount to collect, and presses the buttons by calling the Agregar methods with the answers
// scripted in a Guion. What was asked and told piles up in the Guion, and the items are compared
// as text through Editor::Items. The tests of a suite share one schema, so the branch settings are
// set again before each test and a changed plan is put back.
constexpr quint8 kFacturaB = 13;
constexpr quint8 kNotaPedido = 6;
constexpr quint8 kPresupuesto = 22;
constexpr qint64 kCorralon = 2; // customer with current account
constexpr qint64 kBanco = 9881; // B01
// These are values of Id_TarjetaPlan, not numbers of instalments: kVisa6 is 3, and its expected
// row has plan 3 with 6 instalments.
constexpr qint64 kVisa1 = 1, kVisa3 = 2, kVisa6 = 3, kDebito = 4;

// A bank of 0 means no bank: the cash item made from it is expected with Id_Banco NULL.
TRFormaPago FormaPago(quint8 tipo, qint32 banco)
{
    TRFormaPago f;
    f.TipoMovCaja = tipo;
    f.IdBanco = banco;
    return f;
}

// A text with the point as written in the test, in the workstation's
// separator.
QString T(const char* conPunto)
{
    // Every point in the text is replaced, so callers pass just the piece with the amount. In
    // "T.Cred.:VISA" the points belong to the label and must stay outside T, or they would turn
    // into commas under es_AR.
    return QString::fromUtf8(conPunto).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// An amount as the window shows it: the locale's separators, two decimals.
QString M(double v) { return QLocale().toString(v, 'f', 2); }

// The questions of the window as a test scripts them: the amounts typed (a
// nothing cancels), the plans and banks chosen, the change dialog's answer;
// what is asked and told is kept.
struct Guion {
    // Answers are used up from the front, one per question. An entry without a value is a cancel,
    // and so is an empty queue, so a question repeated after a refused amount ends once the script
    // runs out.
    std::deque<std::optional<double>> importes;
    // A plan of 0 is an answer and differs from a cancel: the case of the card without plans
    // scripts it.
    std::deque<std::optional<qint64>> planes;
    std::deque<std::optional<qint64>> bancos;
    // Not a queue: the same answer serves each time the change dialog is opened.
    std::optional<double> vuelto;
    // Filled in the order of the calls, so an index in pedidos is the position of the question:
    // for a card the amount is at 0 and the plan at 1.
    QStringList pedidos, avisos;

    // The callbacks capture this, so the Guion must stay in place for as long as the returned
    // object is used. Calling it again gives new callbacks over the same queues, which is how one
    // Guion scripts several buttons in a row.
    TPreguntasCobroMixto Preguntas()
    {
        TPreguntasCobroMixto p;
        p.Pantalla.Avisar = [this](const TMensajePantalla& m) {
            // Whatever is not an error gets the prefix I, so the expected lists check the kind of
            // message along with its text.
            avisos << (m.Tipo == MsgKind::Error ? QStringLiteral("E: ") : QStringLiteral("I: ")) + m.Texto;
        };
        p.PedirImporte = [this](const QString& t, ImporteExacto propuesta) -> std::optional<double> {
            // Noted before looking for an answer, so a cancelled question is in the list too.
            pedidos << t + QLatin1Char(' ') + propuesta.texto();
            if (importes.empty())
                return std::nullopt;
            const std::optional<double> v = importes.front();
            importes.pop_front();
            return v;
        };
        p.ElegirPlan = [this](bool debito) -> std::optional<qint64> {
            pedidos << (debito ? QStringLiteral("plan debito") : QStringLiteral("plan credito"));
            if (planes.empty())
                return std::nullopt;
            const std::optional<qint64> v = planes.front();
            planes.pop_front();
            return v;
        };
        p.ElegirBanco = [this]() -> std::optional<qint64> {
            pedidos << QStringLiteral("banco");
            if (bancos.empty())
                return std::nullopt;
            const std::optional<qint64> v = bancos.front();
            bancos.pop_front();
            return v;
        };
        p.Vuelto = [this](qint32 emp, bool superior, double aCobrar, double& recibido) -> std::optional<double> {
            pedidos << QStringLiteral("vuelto %1 %2 %3").arg(emp).arg(int(superior)).arg(aCobrar);
            // recibido is written only when there is an answer, and is 100 above the amount to
            // collect, so that a test can tell the two apart: 500.129 gives 600.129. On a cancel
            // the caller's value stays as it was.
            if (vuelto)
                recibido = *vuelto + 100;
            return vuelto;
        };
        return p;
    }
};

// An editor with a new work voucher of the type for the customer.
struct Editor {
    // Declared before servicios, which is built from it: members are constructed in the order of
    // declaration and destroyed in reverse.
    TEditorFacturador ed;
    TComprobanteTmp f;
    TServiciosFacturadorCobroMixto servicios{ed};

    // Inserts the work row first and then changes it through a load and a save, because
    // CargarComprobanteTmp needs the id that InsertNuevoTMP obtains. The checks are EXPECT, as the
    // ASSERT macros cannot be used in a constructor.
    Editor(int kind, quint8 tipo, qint64 empresa) : ed(kind)
    {
        ed.SetServicios(&servicios);
        ed.InsertNuevoTMP();
        // This is the customer held in the editor's memory. The one in the work row is set apart
        // from it through f.Cab, and both must name the same company.
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, QVariant(empresa), ed.Emp));
        EXPECT_TRUE(CargarComprobanteTmp(ed.IdCompTmp(), f));
        f.Cab.Tipo = tipo;
        f.Cab.IdEmpresa = empresa;
        f.Cab.CodCondIVA = 1;
        f.Cab.DivisaComprobante = 'P';
        f.Cab.CotizacionDivisaComprobante = 1;
        f.Cab.PrecioSeleccionado = 2;
        GuardarComprobanteTmp(f);
    }
    qint64 Id() const { return ed.IdCompTmp(); }
    // columnas goes into the SELECT as it is, so a caller can round or replace a NULL there. Rows
    // come in the order of Id_CompCMixto and include the deleted ones, which have Estado 22.
    QString Items(const QString& columnas) const
    {
        return Filas(QStringLiteral("SELECT %1 FROM TMP_CompCobroMixto WHERE Id_CompTmp = %2 ORDER BY Id_CompCMixto")
                         .arg(columnas)
                         .arg(Id()));
    }
};

// One company serves the whole suite, while each test has its own connection. CobroMixtoTextos
// inherits the static setup and so gets a company of its own: the pointer is freed and set to null
// when one suite ends and filled again when the next begins.
class CobroMixto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("cobromixto"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // Puts back the settings that the tests change, since the row in Sucursales persists from
        // one test to the next.
        Sucursal(QStringLiteral("UsaCobroMixtoAlFacturar = 1, Id_ArtTarjetaRecargo = 9871, "
                                "PreguntaVuelto = 0"));
    }
    void TearDown() override { LiberarDataModule(); }
    static void Conectar()
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // The branch's settings, in force from a new connection on.
    static void Sucursal(const QString& sets)
    {
        // Connects twice: the first connection carries the UPDATE and is released so that the
        // second loads the changed row. Work rows already written survive this, which
        // SumsParametersPurgeAndTotalInCash relies on when it changes a setting midway.
        Conectar();
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET %1 WHERE Id_Sucursal = 1").arg(sets));
        LiberarDataModule();
        Conectar();
    }
    static QString* schema;
};
QString* CobroMixto::schema = nullptr;

} // namespace

TEST_F(CobroMixto, CardItemsCarryTheirSurcharge)
{
    struct Caso {
        const char* nombre;
        qint64 articulo; // the branch's surcharge article
        bool debito;
        qint64 plan;
        double importe;
        // Kind, plan, card, number, instalments, amount, interest, surcharge,
        // instalment value, total; empty: no row.
        QString fila;
        QStringList avisos;
    } casos[] = {
        {"credit 1210 at 10 % with the article at 21 %",
         9871,
         false,
         kVisa6,
         1210,
         QStringLiteral("6|3|1|3|6|1210|10|100.00|221.83|1331.00"),
         {}},
        {"credit 500 at 5 %", 9871, false, kVisa3, 500, QStringLiteral("6|2|1|2|3|500|5|20.66|175.00|525.00"), {}},
        {"credit without interest", 9871, false, kVisa1, 100, QStringLiteral("6|1|1|1|1|100|0|0.00|100.00|100.00"), {}},
        {"the article at 0 %", 9872, false, kVisa6, 1210, QString(), {QStringLiteral("E: ") + kCMixtoIva0}},
        {"no surcharge article", 0, false, kVisa6, 1210, QString(), {QStringLiteral("E: ") + kCMixtoIva0}},
        {"debit: no VAT on its surcharge",
         9872,
         true,
         kDebito,
         800,
         QStringLiteral("15|4|2|1|1|800|0|0.00|800.00|800.00"),
         {}},
        {"a card without plans", 9871, false, 0, 800, QString(), {}},
    };
    // Worked for the first case: 10 % of 1210 is 121 with VAT, and ImporteRecargo keeps it net,
    // 121 / 1.21 = 100.00. The total is 1210 + 121 = 1331 and the instalment 1331 / 6 = 221.83.
    // For 500 at 5 %, the net is 25 / 1.21 = 20.66, the total 525 and each of the 3 instalments
    // 175.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal(QStringLiteral("Id_ArtTarjetaRecargo = %1").arg(c.articulo));
        Editor e(TFFactArticulos, kFacturaB, kCorralon);
        // 2000 is above the amount of each case, so the amount is accepted at once and the plan is
        // asked next.
        TCobroMixto cm(e.ed, kFacturaB, 2000);
        Guion g;
        g.importes = {c.importe};
        g.planes = {c.plan};
        const bool hecho = c.debito ? cm.AgregarTarjetaDebito(g.Preguntas()) : cm.AgregarTarjetaCredito(g.Preguntas());
        // An empty fila means that no item may be stored, so the same field also gives the
        // expected return value.
        EXPECT_EQ(hecho, !c.fila.isEmpty());
        EXPECT_EQ(e.Items(QStringLiteral("TipoMovCaja, Id_TarjetaPlan, Id_Tarjeta, NroPlan, Cuotas, Importe, "
                                         "PorcInteres, ROUND(ImporteRecargo, 2), ROUND(ImporteCuota, 2), "
                                         "ROUND(TotalConRecargo, 2)")),
                  c.fila);
        EXPECT_EQ(g.avisos, c.avisos);
        // The plan is asked even where the surcharge article then stops the item, so that refusal
        // comes after both questions. value(1) gives an empty text when there was no second
        // question, and the comparison fails without reading past the end.
        EXPECT_EQ(g.pedidos.value(1), c.debito ? QStringLiteral("plan debito") : QStringLiteral("plan credito"));
    }
    // A debit plan with interest charges it on the whole amount, without VAT.
    Conexion().exec(QStringLiteral("UPDATE TarjetasPlanes SET PorcInteres = 5 WHERE Id_TarjetaPlan = 4"));
    Editor e(TFFactArticulos, kFacturaB, kCorralon);
    TCobroMixto cm(e.ed, kFacturaB, 1000);
    Guion g;
    g.importes = {1000};
    g.planes = {kDebito};
    EXPECT_TRUE(cm.AgregarTarjetaDebito(g.Preguntas()));
    // 5 % of 1000 is 50, kept whole; taken net of VAT, as for credit, it would be 41.32. With a
    // single instalment ImporteCuota equals the total, 1050.
    EXPECT_EQ(e.Items(QStringLiteral("Importe, ImporteRecargo, ImporteCuota, TotalConRecargo")),
              QStringLiteral("1000|50|1050|1050"));
    // The plan lives in the schema that the suite shares, so its interest goes back to 0 for the
    // tests that follow. The checks above are EXPECT, which lets a failure still reach this line.
    Conexion().exec(QStringLiteral("UPDATE TarjetasPlanes SET PorcInteres = 0 WHERE Id_TarjetaPlan = 4"));
}

// PedirImporte proposes what remains, asks again while the answer is above it, and returns 0 on a
// cancel, on a zero or when nothing is left. In the second case 1210 - 1000 leaves 210: 300 is
// refused with a notice, and 210.001 is taken once cut to 210.
TEST_F(CobroMixto, TheAmountQuestion)
{
    struct Caso {
        const char* nombre;
        double importe;    // to collect
        double yaAplicado; // a current-account item already there
        std::deque<std::optional<double>> tecleados;
        const char* resultado;
        QStringList pedidos;
        QStringList avisos;
    } casos[] = {
        {"what remains", 1210, 0, {1210}, "1210", {"Importe 1210"}, {}},
        {"above what remains, then less",
         1210,
         1000,
         {300, 210.001},
         "210",
         {"Importe 210", "Importe 210"},
         {QStringLiteral("I: ") + kCMixtoSuperiorA + T("210.00")}},
        {"cancelled", 1210, 0, {std::nullopt}, "0", {"Importe 1210"}, {}},
        {"zero", 1210, 0, {0}, "0", {"Importe 1210"}, {}},
        {"cut, not rounded", 100, 0, {99.999}, "99.99", {"Importe 100"}, {}},
        {"everything applied", 1210, 1210, {500}, "0", {}, {QStringLiteral("I: ") + kCMixtoYaAplicado}},
        {"a remainder below half a cent", 1210.004, 1210, {1}, "0", {}, {QStringLiteral("I: ") + kCMixtoYaAplicado}},
        {"the proposal in cents, exactly", 0.3, 0.1, {0.2}, "0.2", {"Importe 0.2"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Editor e(TFFactArticulos, kFacturaB, kCorralon);
        if (c.yaAplicado != 0)
            InsertCobroMixtoXParam(e.Id(), FormaPago(kCMixtoCtaCte, 0), c.yaAplicado);
        TCobroMixto cm(e.ed, kFacturaB, c.importe);
        Guion g;
        g.importes = c.tecleados;
        // The last case needs exact amounts: in doubles 0.3 - 0.1 is 0.19999999999999998, which
        // cut to cents would give 0.19 instead of 0.2.
        EXPECT_EQ(cm.PedirImporte(g.Preguntas()).texto(), QString::fromLatin1(c.resultado));
        EXPECT_EQ(g.pedidos, c.pedidos);
        EXPECT_EQ(g.avisos, c.avisos);
    }
}

TEST_F(CobroMixto, ButtonsRemainderAndTheBalance)
{
    Editor e(TFFactArticulos, kFacturaB, kCorralon);
    TCobroMixto cm(e.ed, kFacturaB, 1210);
    EXPECT_EQ(cm.TextoEstado(),
              QStringLiteral("Saldo Cta.Cte (A favor) de CORRALON EL PROGRESO S.A. : ") + T("350.25"));
    TEstadoCobroMixto s = cm.Estado();
    EXPECT_FALSE(s.Eliminar);
    EXPECT_TRUE(s.Efectivo && s.CtaCte && s.Saldo);
    EXPECT_EQ(s.HintSaldo, QStringLiteral("Saldo a favor : ") + T("350.25"));
    // The amount is shown with the locale's thousands separator, hence M here; T adds none and is
    // enough for amounts below a thousand.
    EXPECT_EQ(s.Importe, M(1210));
    EXPECT_EQ(s.Restan, M(1210));
    EXPECT_FALSE(s.Aceptar);

    // A balance item above the balance is told and asked again.
    double recibido = 0;
    Guion g;
    g.importes = {400, 350.25};
    EXPECT_TRUE(cm.AgregarSaldo(g.Preguntas()));
    EXPECT_EQ(g.avisos, (QStringList{QStringLiteral("I: Importe (") + T("400.00") +
                                     QStringLiteral(")indicado no puede ser mayor al saldo de Cte.Cte.(") +
                                     T("350.25") + QStringLiteral(")")}));
    g.importes = {500};
    EXPECT_TRUE(cm.AgregarEfectivo(g.Preguntas(), recibido));
    g.importes = {359.74};
    EXPECT_TRUE(cm.AgregarCtaCte(g.Preguntas()));
    // Estado returns a picture of the moment, so it has to be asked again after each change to the
    // items.
    s = cm.Estado();
    EXPECT_TRUE(s.Eliminar);
    EXPECT_FALSE(s.Efectivo || s.CtaCte || s.Saldo);
    EXPECT_EQ(s.HintSaldo, QString());
    EXPECT_EQ(s.Restan, T("0.01"));
    EXPECT_FALSE(s.Aceptar); // one cent keeps OK off
    // While their item exists the three buttons add nothing.
    g.importes = {0.01, 0.01, 0.01};
    EXPECT_FALSE(cm.AgregarEfectivo(g.Preguntas(), recibido));
    EXPECT_FALSE(cm.AgregarCtaCte(g.Preguntas()));
    EXPECT_FALSE(cm.AgregarSaldo(g.Preguntas()));
    // The three answers are still in the queue, which shows that the buttons return before asking.
    EXPECT_EQ(g.importes.size(), 3u);

    // Deleting an item brings its button back.
    for (const TRCobroMixtoItem& i : cm.Items())
        if (i.TipoMovCaja == kCMixtoEfectivo)
            cm.Eliminar(i.IdCompCMixto);
    s = cm.Estado();
    EXPECT_TRUE(s.Efectivo);
    EXPECT_FALSE(s.CtaCte || s.Saldo);
    // 1210 - 350.25 - 359.74 = 500.01: the deleted cash no longer counts.
    EXPECT_EQ(s.Restan, T("500.01"));
    g.importes = {500.01};
    EXPECT_TRUE(cm.AgregarEfectivo(g.Preguntas(), recibido));
    s = cm.Estado();
    EXPECT_EQ(s.Restan, T("0.00"));
    EXPECT_TRUE(s.Aceptar);
    // The deleted item keeps its row with Estado 22, and the new cash is a row of its own at the
    // end.
    EXPECT_EQ(e.Items(QStringLiteral("TipoMovCaja, Importe, TotalConRecargo, Estado")),
              QStringLiteral("9|350.25|350.25|20; 3|500|500|22; 16|359.74|359.74|20; 3|500.01|500.01|20"));

    // A customer without current account: no balance, no current account.
    e.ed.Emp.CuentaCC = false;
    TCobroMixto sin(e.ed, kFacturaB, 1210);
    EXPECT_EQ(sin.TextoEstado(), kCMixtoSinCuentaCorriente);
    s = sin.Estado();
    EXPECT_FALSE(s.CtaCte || s.Saldo);
}

// In these cases the change dialog replaces the amount question for an invoice with the setting
// on. An order with the setting on still gets the plain question, and a budget gets neither.
TEST_F(CobroMixto, CashOnlyOnSalesAndThroughTheChangeDialog)
{
    struct Caso {
        const char* nombre;
        quint8 tipo;
        bool preguntaVuelto;
        std::optional<double> vuelto;
        const char* items;
        QStringList pedidos;
    } casos[] = {
        {"invoice, asked", kFacturaB, false, std::nullopt, "3|800", {"Importe 800"}},
        {"order, asked", kNotaPedido, true, std::nullopt, "3|800", {"Importe 800"}},
        {"budget: nothing", kPresupuesto, false, std::nullopt, "", {}},
        {"invoice with change: OK", kFacturaB, true, 500.129, "3|500.12", {"vuelto 2 0 800"}},
        {"invoice with change: cancelled", kFacturaB, true, std::nullopt, "", {"vuelto 2 0 800"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sucursal(QStringLiteral("PreguntaVuelto = %1").arg(c.preguntaVuelto ? 1 : 0));
        Editor e(TFFactArticulos, c.tipo, kCorralon);
        TCobroMixto cm(e.ed, c.tipo, 800);
        Guion g;
        g.importes = {800};
        g.vuelto = c.vuelto;
        double recibido = 0;
        cm.AgregarEfectivo(g.Preguntas(), recibido);
        // 500.129 from the dialog is cut to 500.12 in the item, while recibido keeps its 600.129
        // uncut.
        EXPECT_EQ(e.Items(QStringLiteral("TipoMovCaja, Importe")), QString::fromLatin1(c.items));
        // In "vuelto 2 0 800" the 2 is the id in kCorralon, the 0 is superior as false and 800 is
        // the amount to collect.
        EXPECT_EQ(g.pedidos, c.pedidos);
        EXPECT_EQ(recibido, c.vuelto ? *c.vuelto + 100 : 0);
    }
}

TEST_F(CobroMixto, SumsParametersPurgeAndTotalInCash)
{
    Editor e(TFFactArticulos, kFacturaB, kCorralon);
    // Has items of its own, so that a sum or a purge that ignored the work id would show.
    Editor otro(TFFactArticulos, kFacturaB, kCorralon);
    TCobroMixto cm(e.ed, kFacturaB, 2000);
    Guion g;
    g.importes = {0.1, 1210, 0.2, 200, 300};
    g.planes = {kVisa6};
    g.bancos = {kBanco};
    double recibido = 0;
    EXPECT_TRUE(cm.AgregarEfectivo(g.Preguntas(), recibido));
    EXPECT_TRUE(cm.AgregarTarjetaCredito(g.Preguntas()));
    EXPECT_TRUE(cm.AgregarCtaCte(g.Preguntas()));
    EXPECT_TRUE(cm.AgregarTransferencia(g.Preguntas()));
    EXPECT_TRUE(cm.AgregarSaldo(g.Preguntas()));
    InsertCobroMixtoXParam(otro.Id(), FormaPago(kCMixtoEfectivo, 0), 999);
    const TSumasCobroMixto s = GetSumasCobroMixto(e.Id());
    // 0.1 + 1210 + 0.2 + 200 + 300 = 1710.3, without the 999 of otro. The surcharge enters net of
    // VAT, 121 / 1.21 = 100, so the final sum is 1810.3 although the card item's own total is
    // 1331.
    EXPECT_EQ(s.Aplicado.texto(), QStringLiteral("1710.3"));
    EXPECT_EQ(s.Recargo.texto(), QStringLiteral("100"));
    EXPECT_EQ(s.FinalConRecargo().texto(), QStringLiteral("1810.3"));
    EXPECT_EQ(s.Efectivo.texto(), QStringLiteral("0.1"));
    EXPECT_EQ(s.ACtaCte.texto(), QStringLiteral("0.2"));
    EXPECT_EQ(s.SaldoDeCtaCte.texto(), QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(GetImporteAplicadoCobroMixto(e.Id()), 1710.3);
    EXPECT_DOUBLE_EQ(GetImporteFinalConRecargoCobroMixto(e.Id()), 1810.3);
    EXPECT_DOUBLE_EQ(GetImporteRecargoCobroMixto(e.Id()), 100);
    EXPECT_DOUBLE_EQ(GetImporteACtaCteCobroMixto(e.Id()), 0.2);
    EXPECT_DOUBLE_EQ(GetImporteSaldoDeCtaCteCobroMixto(e.Id()), 300);
    EXPECT_DOUBLE_EQ(GetImporteEfectivoCobroMixto(e.Id()), 0.1);
    EXPECT_DOUBLE_EQ(GetImporteAplicadoCobroMixto(0), 0);

    // From parameters: one item of the form's kind and bank; nothing without
    // a kind or a work id.
    InsertCobroMixtoXParam(otro.Id(), FormaPago(kCMixtoTransferencia, kBanco), 1210.5);
    InsertCobroMixtoXParam(otro.Id(), FormaPago(0, kBanco), 5);
    InsertCobroMixtoXParam(0, FormaPago(kCMixtoEfectivo, 0), 5);
    EXPECT_EQ(otro.Items(QStringLiteral("Id_Entidad, TipoMovCaja, IFNULL(Id_Banco, 'NULL'), Importe, "
                                        "TotalConRecargo, Estado")),
              QStringLiteral("1|3|NULL|999|999|20; 1|7|9881|1210.5|1210.5|20"));
    // The cash alone is compared with the total given: the transfer of 1210.5 in otro does not
    // count. 999 passes for 999.004, less than half a cent away, but not for 999.01. In e just 0.1
    // is cash.
    EXPECT_TRUE(EsPagoTotalEnEfectivo(otro.Id(), 999.004));
    EXPECT_FALSE(EsPagoTotalEnEfectivo(otro.Id(), 999.01));
    EXPECT_FALSE(EsPagoTotalEnEfectivo(e.Id(), 1710.3));

    // The purge takes only the editor's rows, and only with the mixed
    // collection in use.
    Sucursal(QStringLiteral("UsaCobroMixtoAlFacturar = 0"));
    ClearTablaTMPCompCobroMixto(e.Id());
    EXPECT_EQ(GetItemsCobroMixto(e.Id()).size(), 5);
    Sucursal(QStringLiteral("UsaCobroMixtoAlFacturar = 1"));
    ClearTablaTMPCompCobroMixto(e.Id());
    // Counts the rows of the table itself, so even one that was merely marked as deleted would be
    // found.
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(e.Id())), 0);
    EXPECT_EQ(GetItemsCobroMixto(otro.Id()).size(), 2);
}

// The line depends on the voucher as well as on the plan: a budget with a plan at 10 % stores its
// card item yet gets no line, and a plan at 0 % gives none on an invoice.
TEST_F(CobroMixto, TheSurchargeLine)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        bool conRecargo;
        bool agrega;
    } casos[] = {
        {"invoice", TFFactArticulos, kFacturaB, true, true},
        {"order", TFNPedidoArticulos, kNotaPedido, true, true},
        {"budget", TFFactArticulos, kPresupuesto, true, false},
        {"no surcharge", TFFactArticulos, kFacturaB, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Editor e(c.kind, c.tipo, kCorralon);
        TCobroMixto cm(e.ed, c.tipo, 1210);
        Guion g;
        g.importes = {1210};
        g.planes = {c.conRecargo ? kVisa6 : kVisa1};
        ASSERT_TRUE(cm.AgregarTarjetaCredito(g.Preguntas()));
        TGrdFact grilla(e.ed, e.f);
        // The demo company's price types are not the rules' concern here: the
        // price comes from the mixed collection.
        grilla.Preguntas.Pantalla.Avisar = [](const TMensajePantalla&) {};
        EXPECT_EQ(AddArtRecargoCobroMixto(grilla), c.agrega);
        const QString lineas =
            Filas(QStringLiteral("SELECT CodigoArticulo, Descripcion, ROUND(PrecioBase, 2), Cantidad "
                                 "FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND NOT(Estado = 22)")
                      .arg(e.Id()));
        if (c.agrega) {
            // The double bar is the description's own final bar followed by the column separator
            // of Filas. The price is the net surcharge, 121 / 1.21 = 100.00, with quantity 1.
            EXPECT_EQ(lineas, QStringLiteral("REC-TARJ|T.Cred.:VISA-VISA 6 cuotas : ") + T("1210.00") +
                                  QStringLiteral(" en 6 PAGOS.||100.00|1"));
            // The new line must also leave VAT rows for the work voucher, so a surcharge added
            // without its tax fails here.
            EXPECT_NE(
                Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMP_TasasIVA WHERE Id_TmpComp = %1").arg(e.Id())),
                0);
        } else {
            EXPECT_EQ(lineas, QString());
        }
    }
}

// The payment texts with either decimal separator.
class CobroMixtoTextos : public CobroMixto, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // Set before the base connects, so that the whole test runs under one locale; TearDown
        // undoes the two steps in reverse.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        CobroMixto::SetUp();
    }
    void TearDown() override
    {
        CobroMixto::TearDown();
        QLocale::setDefault(m_antes);
    }

private:
    // Taken when the fixture is constructed, before SetUp changes the default, so it holds the
    // locale to go back to. The test framework makes a new fixture for each test.
    QLocale m_antes;
};

TEST_P(CobroMixtoTextos, ThePaymentText)
{
    Editor e(TFFactArticulos, kFacturaB, kCorralon);
    TCobroMixto cm(e.ed, kFacturaB, 1210);
    Guion g;
    // 500 + 500 + 210 = 1210, the full amount, so Estado allows OK further down.
    g.importes = {500, 500, 210};
    g.planes = {kVisa3};
    g.bancos = {kBanco};
    double recibido = 0;
    ASSERT_TRUE(cm.AgregarEfectivo(g.Preguntas(), recibido));
    ASSERT_TRUE(cm.AgregarTarjetaCredito(g.Preguntas()));
    ASSERT_TRUE(cm.AgregarTransferencia(g.Preguntas()));
    // With false each item gives its short text, and of these three just the cash shows an amount.
    // With true the card alone remains, with its plan and its amount.
    EXPECT_EQ(ArmaDescripcionCobroMixto(e.Id(), false),
              T("Efvo: 500.00|") + QStringLiteral("T.Cred.:VISA en 3 PAGOS.|Transf.: B01|"));
    EXPECT_EQ(ArmaDescripcionCobroMixto(e.Id(), true),
              QStringLiteral("T.Cred.:VISA-VISA 3 cuotas : ") + T("500.00") + QStringLiteral(" en 3 PAGOS.|"));
    EXPECT_TRUE(cm.Estado().Aceptar);
    const std::optional<TRecargoCobroMixto> r = RecargoCobroMixtoDelEditor(e.ed);
    ASSERT_TRUE(r);
    // 5 % of 500 is 25, or 20.66 net. It is formatted with the C locale so that one expected text
    // holds under both parameters.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), r->Importe, QLocale::c()), QStringLiteral("20.66"));

    // Every kind, in the fixed order whatever the order of entry.
    Editor todo(TFFactArticulos, kFacturaB, kCorralon);
    TCobroMixto cm2(todo.ed, kFacturaB, 1000);
    g.importes = {100, 100, 100, 100, 100, 100};
    // The calls take the plans in order, so the debit plan must come first: AgregarTarjetaDebito
    // is called before AgregarTarjetaCredito.
    g.planes = {kDebito, kVisa6};
    g.bancos = {kBanco};
    ASSERT_TRUE(cm2.AgregarCtaCte(g.Preguntas()));
    ASSERT_TRUE(cm2.AgregarSaldo(g.Preguntas()));
    ASSERT_TRUE(cm2.AgregarTransferencia(g.Preguntas()));
    ASSERT_TRUE(cm2.AgregarTarjetaDebito(g.Preguntas()));
    ASSERT_TRUE(cm2.AgregarTarjetaCredito(g.Preguntas()));
    ASSERT_TRUE(cm2.AgregarEfectivo(g.Preguntas(), recibido));
    // The text runs cash, credit, debit, transfer, balance and current account, almost the reverse
    // of the entry. The current account closes it without a final bar.
    EXPECT_EQ(ArmaDescripcionCobroMixto(todo.Id(), false),
              T("Efvo: 100.00|") +
                  QStringLiteral("T.Cred.:VISA en 6 PAGOS.|T.Deb: VISADEB|Transf.: B01|"
                                 "Sld.CtaCte:saldo|CtaCte: ") +
                  T("100.00"));
    EXPECT_EQ(ArmaDescripcionCobroMixto(0, false), QString());
}

// One locale writes the comma and the other the point, so a text built with a fixed separator
// fails in one of the two runs.
INSTANTIATE_TEST_SUITE_P(Separadores, CobroMixtoTextos, ::testing::Values("es_AR", "en_US"));
