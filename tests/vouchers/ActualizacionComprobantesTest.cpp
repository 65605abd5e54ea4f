// The small updates of a voucher (state, balance, VAT-book date, cash
// received, the copy to the calculated table) with their user-log lines, and
// the active period of new vouchers.
#include "core/data/Consulta.h"
#include "core/ui/Pantalla.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the single-purpose voucher updates against a real database and reads the tables back with
// SQL, since these routines leave their result in the rows and in UsuariosLog. The later tests
// drive CheckFechaEnCompsPeriodoActivo by rewriting the company's row in
// ComprobantesPeriodoActivoDatos and switching the active user, whose profile decides between a
// plain refusal and a question. ScriptedSeam supplies the answers and records the messages, so a
// test that expects silence checks that its list is empty. The module has to be connected before a
// user is set or a query run.
class ActualizacionComprobantesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh copy of the demo month for every test: these tests write.
        schema = FreshCompany(QStringLiteral("updcomp"), true);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    // Counts only lines written by user 1, the one SetUp makes active; a test that logs under
    // another user would get 0 here.
    static qint64 LogRows(const QString& accion, qint64 id)
    {
        return Valor<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Accion = '%1' AND Tabla = 'COMPROBANTES' "
                           "AND Id_KeyTabla = %2 AND Id_Usuario = 1")
                .arg(accion)
                .arg(id));
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(ActualizacionComprobantesTest, PaidStampsThePaymentDateAndWritesTheUserLog)
{
    // The date must start out empty, or the comparison with today further down would prove
    // nothing.
    ASSERT_EQ(Valor<QVariant>(QStringLiteral("SELECT FechaPago FROM Comprobantes WHERE Id_Comprobante = 2")).isNull(),
              true);
    CambiarEstado(2, 1);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 2")), 1);
    // Today is asked of the server, so a different clock or time zone on the test machine does not
    // matter.
    EXPECT_EQ(Valor<EnDias>(QStringLiteral("SELECT FechaPago FROM Comprobantes WHERE Id_Comprobante = 2")),
              Valor<EnDias>(QStringLiteral("SELECT CURDATE()")));
    EXPECT_EQ(LogRows(QStringLiteral("Cambió Estado Comprobante"), 2), 1);
    // The log line keeps the new state, 1, in EstadoTabla.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT EstadoTabla FROM UsuariosLog WHERE Id_KeyTabla = 2")), 1);

    // To pending the payment date stays as it was; the log gets its line.
    CambiarEstado(10, 2);
    EXPECT_TRUE(
        Valor<QVariant>(QStringLiteral("SELECT FechaPago FROM Comprobantes WHERE Id_Comprobante = 10")).isNull());
    EXPECT_EQ(LogRows(QStringLiteral("Cambió Estado Comprobante"), 10), 1);

    // By hand: no payment date and no log line.
    SetEstadoManualComp(12, 1);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 12")), 1);
    EXPECT_TRUE(
        Valor<QVariant>(QStringLiteral("SELECT FechaPago FROM Comprobantes WHERE Id_Comprobante = 12")).isNull());
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog WHERE Id_KeyTabla = 12")), 0);
}

TEST_F(ActualizacionComprobantesTest, BalanceVatBookDateCashAndCalculatedCopy)
{
    SetSaldoManualComp(2, 10.239);
    // The balance is cut to two decimals, not rounded: 10.239 is stored as 10.23, where rounding
    // would give 10.24.
    EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = 2")), 10.23);
    EXPECT_EQ(LogRows(QStringLiteral("Cambió Saldo Comprobante"), 2), 1);
    // A balance change is no change of state, so EstadoTabla reads 0 here, unlike the line
    // CambiarEstado writes.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT EstadoTabla FROM UsuariosLog WHERE Id_KeyTabla = 2")), 0);

    SetFechaLibroIVAComp(40, EncodeDate(2026, 12, 1));
    EXPECT_EQ(Valor<EnDias>(QStringLiteral("SELECT FechaLibroIVA FROM Comprobantes WHERE Id_Comprobante = 40")),
              EncodeDate(2026, 12, 1));
    // Date 0 means no date: the column goes back to NULL instead of holding a day.
    SetFechaLibroIVAComp(40, 0);
    EXPECT_TRUE(
        Valor<QVariant>(QStringLiteral("SELECT FechaLibroIVA FROM Comprobantes WHERE Id_Comprobante = 40")).isNull());

    // Passing 0 does not leave 0 in the row: it reads 5000 afterwards. The second call passes a
    // real amount, which is stored cut to two decimals, 6000.567 as 6000.56.
    SetEfectivoRecibidoEnCompCalc(4, 0);
    EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT EfectivoRecibido FROM ComprobantesCalc WHERE Id_Comp = 4")),
                     5000);
    SetEfectivoRecibidoEnCompCalc(4, 6000.567);
    EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT EfectivoRecibido FROM ComprobantesCalc WHERE Id_Comp = 4")),
                     6000.56);

    // Gives the voucher a name, concept and due date known to the test, so the values found in the
    // copy can only have come from this row.
    DtMod->exec(QStringLiteral("UPDATE Comprobantes SET NombreEmpresa = 'CORRALON EL PROGRESO S.A. (RIO IV)', "
                               "Concepto = 'Pedido 4471', Vence = '2026-12-20' WHERE Id_Comprobante = 2"));
    CopiarComprobanteACalc(2);
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT EmpresaNombre, CONCEPTO, VENCE, CUIT, CodPROV, FECHA_y_Hora "
                                              "FROM ComprobantesCalc WHERE Id_Comp = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CORRALON EL PROGRESO S.A. (RIO IV)"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Pedido 4471"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("30711234566"));
    EXPECT_EQ(q.value(4).toInt(), 4);
    // The date column of the copy also carries a time, which is midnight here.
    EXPECT_EQ(q.value(5).toDateTime(), QDateTime(QDate(2026, 11, 5), QTime(0, 0)));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ActualizacionComprobantesTest, ActivePeriodOfNewVouchers)
{
    // The check is tried around the server's date with the time dropped, so that adding or taking
    // whole days gives plain dates.
    const TDateTime hoy = DateOf(ToTDateTime(GetServerDateTime()));
    DtMod->exec(
        QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 1, MesesAtras = 1, MesesAdelante = 0, "
                       "SoloMesEnCurso = 0 WHERE Id_Entidad = 1"));
    // With MesesAtras = 1 and MesesAdelante = 0 the range runs from about a month ago to today.
    // The dates tried keep off the early limit, one day inside and five days outside, so the test
    // does not depend on how that limit day itself is treated.
    const TDateTime haceUnMes = DateOf(RestaMeses(1, hoy));
    // The form's questions: the refusal is told and the question asked
    // through them. User 3 has profile 20: refused without a question.
    SetUsuarioActivoById(3);
    // Date 0, no date at all, passes without a message.
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(0, PreguntasAlUsuario()));
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(hoy, PreguntasAlUsuario()));
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(haceUnMes + 1, PreguntasAlUsuario()));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_FALSE(CheckFechaEnCompsPeriodoActivo(haceUnMes - 5, PreguntasAlUsuario()));
    EXPECT_FALSE(CheckFechaEnCompsPeriodoActivo(hoy + 5, PreguntasAlUsuario()));
    // One message for each of the two refusals; the accepted dates added none.
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(
        seam.lastMessage(),
        QStringLiteral("El Comprobante que desea dar de alta, se encuentra fuera del rango de tiempo establecido"));

    // A profile-1 user is asked and may confirm.
    SetUsuarioActivoById(1);
    seam.clear();
    // Answers are used in the order queued. Each call shows the refusal first, answered with OK,
    // and then the question, so the first pair ends in No and the second in Yes.
    seam.answerMessage(mrOk);
    seam.answerMessage(mrNo);
    EXPECT_FALSE(CheckFechaEnCompsPeriodoActivo(hoy + 5, PreguntasAlUsuario()));
    seam.answerMessage(mrOk);
    seam.answerMessage(mrYes);
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(hoy + 5, PreguntasAlUsuario()));
    // Two calls with two messages each; index 1 is the question of the first call.
    EXPECT_EQ(seam.messages().size(), 4);
    EXPECT_EQ(seam.messages()[1], QStringLiteral("Confirmar el Alta del comprobante fuera de Rango.?"));

    // Only the month in course.
    DtMod->exec(QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET SoloMesEnCurso = 1 WHERE Id_Entidad = 1"));
    // Back to the user who is refused without a question, so no answers need to be queued.
    SetUsuarioActivoById(3);
    seam.clear();
    // In this mode the calendar month counts, not the distance from today: its last day passes
    // although MesesAdelante is still 0, while the day before its first is refused.
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(UltimoDiaDelMes(hoy), PreguntasAlUsuario()));
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(PrimerDiaDelMes(hoy), PreguntasAlUsuario()));
    EXPECT_FALSE(CheckFechaEnCompsPeriodoActivo(PrimerDiaDelMes(hoy) - 1, PreguntasAlUsuario()));

    // Control off: any date goes.
    DtMod->exec(QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0 WHERE Id_Entidad = 1"));
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(EncodeDate(2001, 1, 1), PreguntasAlUsuario()));
}

TEST_F(ActualizacionComprobantesTest, ACompanyWithoutPeriodRowGetsOneAndAnyDate)
{
    // SetUp connected company 1, so that module is released before connecting to company 2;
    // TearDown then releases this second one.
    LiberarDataModule();
    ConnectModule(schema, 2, 3);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesPeriodoActivoDatos WHERE Id_Entidad = 2")),
              0);
    // The check itself creates the missing row, and the row it creates does not restrict dates, so
    // even 2001 passes.
    EXPECT_TRUE(CheckFechaEnCompsPeriodoActivo(EncodeDate(2001, 1, 1), PreguntasAlUsuario()));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesPeriodoActivoDatos WHERE Id_Entidad = 2")),
              1);
    InicComprobantesPeriodoActivo(2); // a second call adds nothing
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesPeriodoActivoDatos WHERE Id_Entidad = 2")),
              1);
    EXPECT_TRUE(seam.messages().isEmpty());
}
