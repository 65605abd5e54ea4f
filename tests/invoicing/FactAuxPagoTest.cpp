// The payment of a voucher on save, on the real server: one table of cases,
// each a voucher written from the editor's work rows and paid with scripted
// answers, checking its current-account entries, cash rows, payment rows,
// the receipts applied to it, and its state and balance.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxPago.h"
#include "invoicing/ModoPago.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OperacionesEnCurso.h"
#include "FacturaDeTrabajo.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// The cases lean on what the seeds give these two: kArcoIris has three unpaid invoices, so a
// credit note for it raises the question about applying it, and kLopez has no current account, so
// payment kind 0 turns into 5 for it.
constexpr qint32 kArcoIris = 7741, kLopez = 7742;

// The company is created once and shared by the tests of the suite, so their vouchers pile up in
// it. Checks therefore filter by the voucher just written, and a test that changes a seeded row
// has to put it back.
class FactAuxPago : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InicIni();
        schema = new QString(FreshCompany(QStringLiteral("pago"), true,
                                          {QStringLiteral("tests/invoicing/seeds/cobro-mixto-guardar.sql"),
                                           QStringLiteral("tests/invoicing/seeds/fact-aux-procesos.sql")}));
    }
    static void TearDownTestSuite()
    {
        // The setting lives in the ini file, outside the company's schema, and would outlive the
        // suite. The tests here leave it at whatever their last case wrote, so it goes back to NO
        // for whoever reads the file next.
        IniFile(NombreINI())
            .WriteString(SeccionIniSistema(), QStringLiteral("CobroContadoAConsumidorFinalDirectoACaja"),
                         QStringLiteral("NO"));
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is emptied first and loaded again only once the module is connected to
        // this schema, so a test does not run with the user left by the one before it.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // Runs after a failed assertion too. A fault still injected at that point would otherwise
        // hit the statements of the next test.
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    static QString* schema;
};
QString* FactAuxPago::schema = nullptr;

// The editor and its voucher of the type, customer and total written from the
// work rows, with the work header's payment columns.
struct Venta {
    // Held by pointer so that a Venta can be returned by value while the editor stays at one
    // address. SetModoPago works on this editor, and the tests read ImporteAImputar from it
    // afterwards, so it has to live as long as the voucher is being checked.
    std::unique_ptr<TEditorFacturador> ed;
    TRComprobante c;
};

// Takes the same road as a real save up to the payment: a work header is inserted, filled with the
// columns the payment decides on, and turned into a stored voucher whose record lands in c. The
// payment itself is left to the caller, who runs SetModoPago on the result.
Venta Generar(int kind, quint8 tipo, qint32 emp, quint8 tipoCond, double saldo, quint8 condIva, quint8 tipoDoc)
{
    Venta v;
    v.ed = std::make_unique<TEditorFacturador>(kind);
    v.ed->InsertNuevoTMP();
    if (emp != 0) {
        // The ASSERT macros return from the function without a value, which a function returning
        // Venta cannot do. A failed lookup is recorded here and the work goes on.
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, QVariant(emp), v.ed->Emp));
    }
    QStringList cab = CabeceraVentaCorralon(tipo);
    // Static, so the numbering runs on across the tests that share the schema: the first voucher
    // is 00007301, the next 00007302, padded to eight digits. No two vouchers written here at
    // point of sale 0003 carry the same number.
    static int numero = 7300;
    cab << QStringLiteral("NroPtoVta = '0003'")
        << QStringLiteral("Numero = '%1'").arg(++numero, 8, 10, QLatin1Char('0'));
    // The sign of saldo depends on the side: a sale finds a credit in a negative balance, as in
    // the -5000 case, while a purchase finds one in a positive balance, as in the 300 case.
    cab << QStringLiteral("Id_Empresa = %1").arg(emp) << QStringLiteral("CodCondIVA = %1").arg(condIva)
        << QStringLiteral("TipoDocEmpresa = %1").arg(tipoDoc)
        << QStringLiteral("TipoCondPagoSeleccionado = %1").arg(tipoCond)
        << QStringLiteral("Saldo_CtaCte = %1").arg(saldo);
    if (emp != 0)
        cab << QStringLiteral("EmpresaNombre = '%1'").arg(v.ed->Emp.Nombre.str());
    // A failure here does not stop the caller. The table tests check for an IdComprobante other
    // than 0 before they pay, so that they do not go on with a voucher that was never written.
    EXPECT_TRUE(GenerarFacturaDeTrabajo(*v.ed, cab, v.c));
    return v;
}

// Returns five texts in a fixed order, each with its own prefix, so a whole case compares as one
// list and a mismatch names the table it comes from. Columns are joined with a bar and rows with a
// semicolon: "20|1; 22|2" is one entry in state 20 and two in state 22.
QStringList Dejado(qint32 F)
{
    const QString f = QString::number(F);
    // The casts fix two decimals, so amounts can be compared as text. A table without rows leaves
    // the bare prefix, except for the applied receipts: an aggregate without GROUP BY gives a row
    // even over nothing, hence "0|0.00". Only the cash and applied rows are limited to state 20;
    // the current account shows its states instead, so annulled attempts remain visible.
    return {
        QStringLiteral("cta.cte.: ") +
            Filas(QStringLiteral("SELECT Estado, COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND "
                                 "Id_SubComprobante IS NULL GROUP BY Estado ORDER BY Estado")
                      .arg(f)),
        QStringLiteral("caja: ") +
            Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)), TipoRubroCaja FROM Caja "
                                 "WHERE Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Caja")
                      .arg(f)),
        QStringLiteral("detalle: ") +
            Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)) FROM "
                                 "ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 ORDER BY 1")
                      .arg(f)),
        QStringLiteral("aplicado: ") +
            Filas(QStringLiteral("SELECT COUNT(*), CAST(IFNULL(SUM(ImporteAplicado), 0) AS DECIMAL(14,2)) FROM "
                                 "ComprobantesAfectadosSaldos WHERE Id_ComprobanteAfectado = %1 AND Estado = 20")
                      .arg(f)),
        QStringLiteral("comprobante: ") +
            Filas(QStringLiteral("SELECT Estado, CAST(Saldo AS DECIMAL(14,2)), CAST(Total AS DECIMAL(14,2)) FROM "
                                 "Comprobantes WHERE Id_Comprobante = %1")
                      .arg(f)),
    };
}

} // namespace

// Each case sets the ini switch, writes its voucher, pays it with scripted answers inside an
// operation, and then compares the questions, the rows left and, where given, the amount. The
// order matters, because the rows are read only after the operation has ended.
TEST_F(FactAuxPago, EachCaseBooksExactlyItsRows)
{
    const quint8 remito = quint8(Remitos.members().value(0));
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint32 emp;
        quint8 tipoCond;
        double saldo;
        quint8 condIva, tipoDoc;
        bool directoACaja;
        QList<bool> si;         // answers to the yes-or-no questions, in order
        QList<quint8> modos;    // answers of the payment-mode window
        QList<quint8> conforma; // answers of the composition window
        QStringList preguntas;  // questions asked (yes-or-no, then the modes offered)
        QStringList dejado;
        // -1 stands for "not checked", and cases that leave the field out get it. In the purchase
        // case 300 of the 1210 is handed over, which is why its voucher stays in state 2 with a
        // balance of 910.
        double imputado = -1; // the amount handed to the treasury, where the case checks it
    } casos[] = {
        {"walk-in credit note",
         TFNCreArticulos,
         kNotaCreditoB,
         0,
         2,
         0,
         1,
         99,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: ", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 1|-1210.00|-1210.00"}},
        {"credit note, three unpaid invoices, No",
         TFNCreArticulos,
         kNotaCreditoB,
         kArcoIris,
         2,
         0,
         2,
         80,
         false,
         {false},
         {},
         {},
         {"Imputa la Nota de Crédito a un Comprobante Impago(3)?"},
         {"cta.cte.: 20|1", "caja: 8|-1210.00|N", "detalle: ", "aplicado: 0|0.00", "comprobante: 1|-1210.00|-1210.00"}},
        {"final consumer's cash sale straight to the cash box",
         TFFactArticulos,
         kFacturaB,
         0,
         1,
         0,
         1,
         99,
         true,
         {},
         {},
         {},
         {},
         {"cta.cte.: ", "caja: 3|1210.00|F", "detalle: 1|1210.00", "aplicado: 0|0.00", "comprobante: 1|0.00|1210.00"}},
        {"kind 2 to the current account",
         TFFactArticulos,
         kFacturaB,
         kCorralon,
         2,
         0,
         2,
         80,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: 20|1", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 2|1210.00|1210.00"}},
        {"kind 0 with a current account becomes 2",
         TFFactArticulos,
         kFacturaB,
         kCorralon,
         0,
         0,
         2,
         80,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: 20|1", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 2|1210.00|1210.00"}},
        {"kind 0 without one becomes 5 and asks the mode",
         TFFactArticulos,
         kFacturaB,
         kLopez,
         0,
         0,
         5,
         80,
         false,
         {},
         {0},
         {},
         {"modos 1,4"},
         {"cta.cte.: ", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 2|1210.00|1210.00"}},
        {"combined payment cancelled twice, then confirmed",
         TFFactArticulos,
         kFacturaB,
         kCorralon,
         4,
         0,
         2,
         80,
         false,
         {},
         {CPCombinado, CPCombinado, CPCombinado},
         {2, 2, 1},
         {"modos 1,2,4", "modos 1,2,4", "modos 1,2,4"},
         {"cta.cte.: 20|1; 22|2", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 2|1210.00|1210.00"}},
        {"kind 1 in cash, with a current account",
         TFFactArticulos,
         kFacturaB,
         kCorralon,
         1,
         0,
         2,
         80,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: 20|1", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 1|0.00|1210.00"},
         1210},
        {"kind 3, a credit larger than the voucher",
         TFFactArticulos,
         kFacturaB,
         kArcoIris,
         3,
         -5000,
         2,
         80,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: 20|1", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 1|0.00|1210.00"},
         1210},
        {"purchase with a balance",
         TFFCompraArticulos,
         quint8(FacturasDeCompra.members().value(0)),
         kCorralon,
         0,
         300,
         2,
         80,
         false,
         {true},
         {},
         {},
         {QStringLiteral("Posee saldo a favor, desea aplicar este saldo al comprobante actual ?")},
         {"cta.cte.: 20|1", "caja: ", "detalle: ", "aplicado: 0|0.00", "comprobante: 2|910.00|1210.00"},
         300},
        {"delivery note",
         TFRemitoArticulos,
         remito,
         kCorralon,
         2,
         0,
         2,
         80,
         false,
         {},
         {},
         {},
         {},
         {"cta.cte.: ", "caja: ", "detalle: ", "aplicado: 0|0.00", ""}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Written for every case, NO included, because the file keeps the value of the case
        // before. Only the final consumer's sale straight to the cash box wants SI.
        IniFile(NombreINI())
            .WriteString(SeccionIniSistema(), QStringLiteral("CobroContadoAConsumidorFinalDirectoACaja"),
                         k.directoACaja ? QStringLiteral("SI") : QStringLiteral("NO"));
        Venta v = Generar(k.kind, k.tipo, k.emp, k.tipoCond, k.saldo, k.condIva, k.tipoDoc);
        // An assertion inside the loop ends the whole test, so the cases after a voucher that
        // could not be written do not run.
        ASSERT_NE(v.c.IdComprobante, 0);
        QStringList preguntas;
        // The callbacks use up their answers with takeFirst, so they work on copies; the case
        // itself is const.
        QList<bool> si = k.si;
        QList<quint8> modos = k.modos, conforma = k.conforma;
        // Imputar and the two automatic entries stay unset in this table, so no receipt is written
        // in it. Cases that pay through the treasury are checked by ImporteAImputar instead.
        TPreguntasGuardado p;
        // The question is noted before it is answered, so one that a case did not foresee shows up
        // in the comparison. A script that has run out answers No.
        p.Pantalla.Confirmar = [&](const QString& q) {
            preguntas << q;
            return !si.isEmpty() && si.takeFirst();
        };
        // Spells the set offered as the numbers it contains, so a set holding 1, 2 and 4 is noted
        // as "modos 1,2,4". This is how the cases check that kind 2 is not offered to a customer
        // without a current account. Without a scripted answer the window returns 0, which leaves
        // the voucher unpaid.
        p.ModoPago = [&](const TSetOfByte& m) {
            QStringList l;
            for (int i = 0; i < 8; ++i)
                if (m.test(std::size_t(i)))
                    l << QString::number(i);
            preguntas << QStringLiteral("modos ") + l.join(QLatin1Char(','));
            return modos.isEmpty() ? quint8(0) : modos.takeFirst();
        };
        // Only the combined payment gets here. Answer 2 is a cancel and brings the mode window
        // back, 1 confirms: with 2, 2, 1 the modes are asked three times and the current account
        // ends with one entry in state 20 and two in state 22, one for each cancel.
        p.Conformacion = [&](TOperCobranza, TAComprobantesImpagos&, const TREmpresa&, char, double importe) {
            EXPECT_DOUBLE_EQ(importe, 1210);
            return conforma.isEmpty() ? quint8(0) : conforma.takeFirst();
        };
        // The operation is opened on a voucher that already exists and is handed to the payment by
        // pointer. It stays open during SetModoPago and is closed by hand before the rows are
        // read.
        TOperacionEnCurso op(kClaseOperacionGeneracion, 22, v.c.IdComprobante);
        SetModoPago(*v.ed, v.c, p, &op);
        op.Terminar();
        EXPECT_EQ(preguntas, k.preguntas);
        QStringList dejado = Dejado(v.c.IdComprobante);
        // An empty last entry means the case does not check the voucher's own row. The text read
        // is then cleared as well, prefix included, so that both sides compare equal; the delivery
        // note uses this.
        if (k.dejado.last().isEmpty())
            dejado.last().clear();
        EXPECT_EQ(dejado, k.dejado);
        if (k.imputado >= 0) {
            EXPECT_DOUBLE_EQ(v.ed->ImporteAImputar, k.imputado);
        }
    }
}

// A credit note of 1210 is applied to a single invoice of 500. What matters is the order of the
// checks: the operation must hold the invoice as it was before the payment, while the invoice
// itself must already be paid.
TEST_F(FactAuxPago, ACreditNoteAppliedToAnUnpaidInvoiceRecordsItsBalance)
{
    Venta v = Generar(TFNCreArticulos, kNotaCreditoB, kArcoIris, 2, 0, 2, 80);
    TPreguntasGuardado p;
    p.Pantalla.Confirmar = [](const QString&) { return true; };
    // Stands in for the imputation window. It receives the list of unpaid vouchers and the amount
    // by reference, and what it writes there is the user's choice that the payment then carries
    // out.
    p.Imputar = [](TOperCobranza oper, bool automatico, TDateTime, char, TAComprobantesImpagos& A, double& importe,
                   const TREmpresa& E) {
        EXPECT_EQ(oper, TOperCobranza::TOCCobro);
        EXPECT_FALSE(automatico);
        EXPECT_DOUBLE_EQ(importe, 1210);
        EXPECT_EQ(E.IdEmpresa, kArcoIris);
        // The user imputes the oldest invoice whole.
        EXPECT_TRUE(GetRComprobante(7751, A[1].C));
        // The list is filled from index 1. Invoice 7751 owes 500 and is paid whole, so nothing
        // remains and the percentage is 100; the amount is lowered from the 1210 offered to the
        // 500 really used, and the 1 returned accepts the window.
        A[1].ImporteAImputar = 500;
        A[1].SaldoRestante = 0;
        A[1].PorcAPagar = 100;
        A[1].EstadoPos = 1;
        importe = 500;
        return quint8(1);
    };
    TOperacionEnCurso op(kClaseOperacionGeneracion, 22, v.c.IdComprobante);
    SetModoPago(*v.ed, v.c, p, &op);
    // Read while the operation is still open. The row keeps the invoice's balance and state from
    // before the payment, 500 and 2, not the 0 and 1 it has afterwards.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Clase, Id_Comprobante, CAST(SaldoPrevio AS DECIMAL(10,2)), EstadoPrevio "
                                   "FROM OperacionesEnCursoComprobantes WHERE Id_Operacion = %1")
                        .arg(op.Fila().IdOperacion)),
              QStringLiteral("S|7751|500.00|2"));
    op.Terminar();
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, CAST(Saldo AS DECIMAL(10,2)) FROM Comprobantes WHERE "
                                   "Id_Comprobante = 7751")),
              QStringLiteral("1|0.00"));
    // The suite's other cases count three unpaid invoices.
    Conexion().exec(QStringLiteral("UPDATE Comprobantes SET Estado = 2, Saldo = 500 WHERE Id_Comprobante = 7751"));
    // Applying part of the credit note does not add entries for it: its own entry in the current
    // account stays the only one in state 20.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado = 20")
                        .arg(v.c.IdComprobante)),
              QStringLiteral("1"));
}

// The amount is the smaller of balance and total, both without sign: -5000 against 1210 gives
// 1210, -350.25 against 1210 gives 350.25, and 300 against -1210 gives 300. The last pair is the
// limit where both are equal, and the comparison uses exact amounts, so a cent lost in a double
// would show.
TEST_F(FactAuxPago, ACreditBalanceNeverPaysMoreThanTheVoucher)
{
    const struct {
        double saldo, total;
        double importe;
    } casos[] = {{-5000, 1210, 1210}, {-350.25, 1210, 350.25}, {300, -1210, 300}, {-1210.01, 1210.01, 1210.01}};
    for (const auto& k : casos)
        EXPECT_EQ(ImporteSaldoAplicable(k.saldo, k.total), ImporteExacto::DesdeReal(k.importe));
}

TEST_F(FactAuxPago, AFinalConsumersCashSaleIsPaidWholeOrNotAtAll)
{
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("CobroContadoAConsumidorFinalDirectoACaja"),
                     QStringLiteral("SI"));
    // One fault for each table the cash sale writes to. Whichever statement fails, what the
    // earlier ones wrote must be gone as well.
    const std::pair<QString, QString> puntos[] = {
        {QStringLiteral("INSERT"), QStringLiteral("Caja")},
        {QStringLiteral("INSERT"), QStringLiteral("ComprobantesFormaPagoDetalle")},
        {QStringLiteral("UPDATE"), QStringLiteral("Comprobantes")}};
    for (const auto& [verbo, tabla] : puntos) {
        SCOPED_TRACE((verbo + QLatin1Char(' ') + tabla).toStdString());
        // Each fault gets a voucher of its own, so nothing left by the failure before can hide or
        // cause a difference.
        Venta v = Generar(TFFactArticulos, kFacturaB, 0, 1, 0, 1, 99);
        // SetModoPago works on v.c directly. The copy allows checking that after the failure the
        // record in memory has gone back too, and not just the rows.
        const TRComprobante antes = v.c;
        TOperacionEnCurso op(kClaseOperacionGeneracion, 22, v.c.IdComprobante);
        // Injected only after the voucher has been written, so that the fault meets the statements
        // of the payment and not those of the save before it.
        InyectarFalla(verbo, tabla);
        EXPECT_ANY_THROW(SetModoPago(*v.ed, v.c, TPreguntasGuardado{}, &op));
        // The faults are lifted before the operation is closed and the rows are read, since those
        // steps use the same tables.
        QuitarFallasInyectadas();
        op.Terminar();
        EXPECT_EQ(v.c.Estado, antes.Estado);
        // The voucher is back to unpaid: state 2 with its whole balance of 1210. The same sale
        // without a fault ends in state 1 with balance 0, one cash row and one payment row.
        EXPECT_EQ(Dejado(v.c.IdComprobante), (QStringList{"cta.cte.: ", "caja: ", "detalle: ", "aplicado: 0|0.00",
                                                          "comprobante: 2|1210.00|1210.00"}));
    }
}

// A cash sale, a sale from a credit balance and a purchase from a balance in
// favour hand their receipt to the treasury's automatic entry (the window
// sets them): the voucher, its date and the amount imputed; a receipt the
// entry could not save fails the save, a cancelled one does not.
TEST_F(FactAuxPago, TheAutomaticReceiptsGoThroughTheTreasurysEntries)
{
    const struct {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint32 emp;
        quint8 tipoCond;
        double saldo;
        const char* entrada;
        TOperCobranza oper;
        double importe;
    } casos[] = {
        {"kind 1 in cash", TFFactArticulos, kFacturaB, kCorralon, 1, 0, "efectivo", TOperCobranza::TOCCobro, 1210},
        {"kind 3 from a credit", TFFactArticulos, kFacturaB, kArcoIris, 3, -5000, "saldo", TOperCobranza::TOCCobro,
         1210},
        {"purchase from a balance", TFFCompraArticulos, quint8(FacturasDeCompra.members().value(0)), kCorralon, 0, 300,
         "saldo", TOperCobranza::TOCPago, 300},
    };
    // A receipt that is not saved can mean two things, and only the kind of its message tells them
    // apart: Information is a cancel, and the save goes on; Error makes the save throw. The kind
    // given for "saved" is not used, because no message is added then.
    const struct {
        const char* nombre;
        bool guardado;
        MsgKind tipo;
        bool falla;
    } resultados[] = {
        {"saved", true, MsgKind::Information, false},
        {"cancelled", false, MsgKind::Information, false},
        {"failed", false, MsgKind::Error, true},
    };
    for (const auto& k : casos)
        for (const auto& r : resultados) {
            SCOPED_TRACE(std::string(k.nombre) + ", " + r.nombre);
            Venta v = Generar(k.kind, k.tipo, k.emp, k.tipoCond, k.saldo, 2, 80);
            ASSERT_NE(v.c.IdComprobante, 0);
            QStringList llamadas;
            // Shared by both entries, whose parameters come in a different order: the cash one
            // takes the list before the date, the balance one the date before the list. The two
            // lambdas below put them in one order and add the name of the entry that was called.
            auto entrada = [&](const char* cual, TOperCobranza oper, TOrigenImputacion origen,
                               const TAComprobantesImpagos& A, TDateTime fecha, const TREmpresa& E, double importe,
                               const TPreguntasCobroPago& preguntas) {
                llamadas << QString::fromUtf8(cual);
                EXPECT_EQ(oper, k.oper);
                EXPECT_EQ(origen, TOrigenImputacion::TOIFacturador);
                EXPECT_EQ(A[1].C.IdComprobante, v.c.IdComprobante);
                EXPECT_EQ(fecha, v.c.Fecha);
                EXPECT_EQ(E.IdEmpresa, k.emp);
                EXPECT_DOUBLE_EQ(importe, k.importe);
                // The receipt's questions are the save's.
                EXPECT_TRUE(preguntas.PedirConfirmacion(QStringLiteral("?")));
                TResultadoCobroPago res;
                res.Guardado = r.guardado;
                if (!r.guardado)
                    res.Mensajes.append({r.tipo, QStringLiteral("Sin número de recibo.")});
                return res;
            };
            TPreguntasGuardado p;
            // Yes to everything, so the purchase accepts the question about applying its balance
            // and reaches the entry at all.
            p.Pantalla.Confirmar = [](const QString&) { return true; };
            // The receipt's questions are a separate set inside the save's. The entry checks that
            // the set it receives really answers through this function.
            p.Cobro.Confirmar = p.Pantalla.Confirmar;
            p.AutoEnEfectivo = [&](TOperCobranza oper, TOrigenImputacion origen, TAComprobantesImpagos& A,
                                   TDateTime fecha, const TREmpresa& E, double importe,
                                   const TPreguntasCobroPago& preguntas) {
                return entrada("efectivo", oper, origen, A, fecha, E, importe, preguntas);
            };
            p.AutoSaldoCtaCte = [&](TOperCobranza oper, TOrigenImputacion origen, TDateTime fecha,
                                    TAComprobantesImpagos& A, const TREmpresa& E, double importe,
                                    const TPreguntasCobroPago& preguntas) {
                return entrada("saldo", oper, origen, A, fecha, E, importe, preguntas);
            };
            TOperacionEnCurso op(kClaseOperacionGeneracion, 22, v.c.IdComprobante);
            if (r.falla) {
                EXPECT_THROW(SetModoPago(*v.ed, v.c, p, &op), AppError);
            } else {
                EXPECT_NO_THROW(SetModoPago(*v.ed, v.c, p, &op));
            }
            op.Terminar();
            // Compares the whole list, so an entry called twice, or the wrong one of the two,
            // fails just like one never called.
            EXPECT_EQ(llamadas, QStringList{QString::fromUtf8(k.entrada)});
            // Nothing was paid here: the entry alone writes the receipt.
            EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE "
                                           "Id_ComprobanteAfectado = %1")
                                .arg(v.c.IdComprobante)),
                      QStringLiteral("0"));
        }
}
