// Forced failures: the data layer's rules (the n-th statement of a kind on a
// table) and the server's triggers (a session variable naming the table)
// both reach the caller as the DbError a refusal of the server gives, with
// locks and transactions given back on the way out.
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Fixture for the tests that need a real MySQL schema. The schema is built once for the suite,
// while the module connection and the emptied Caja are renewed for each test, so a test may count
// rows without regard to the ones before it.
class FallasInyectadas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first fixture object exists, which is why schema has to be static.
        // The extra script is loaded along with the company.
        schema =
            FreshCompany(QStringLiteral("fallas"), false, {QStringLiteral("db/testing/810-fallas-provocadas.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        // Rows left by an earlier test are still in the shared schema and would upset the counts
        // of Filas.
        Conexion().exec(QStringLiteral("DELETE FROM Caja"));
    }
    void TearDown() override
    {
        // Rules go first, so that one a test never reached cannot fire later. The lock check comes
        // before the module is released: MySQL drops a session's table locks when the session
        // ends, which could hide a lock left behind.
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    static QString Insert(const QString& importe)
    {
        // importe is pasted into the SQL as it stands, so it has to be a numeric literal such as
        // 100.00. The fixed Detalle is the one Filas counts by default.
        return QStringLiteral("INSERT INTO Caja (Id_Entidad, Fecha, Detalle, Importe, Divisa, TipoMovCaja, Estado) "
                              "VALUES (1, '2026-12-10', 'Fondo fijo', ") +
               importe + QStringLiteral(", 'P', 3, 20)");
    }
    static int Filas(const QString& detalle = QStringLiteral("Fondo fijo"))
    {
        return Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Detalle = '%1'").arg(detalle));
    }
    // Runs the statement; the error number and text of the DbError it
    // raised, or "ok".
    static QString Resultado(const QString& sql)
    {
        // Only DbError is turned into text; another exception leaves the helper and fails the
        // test. A refusal reads as number, bar and text, as in "1644|Falla provocada en INSERT
        // Caja".
        try {
            Conexion().exec(sql);
        } catch (const DbError& e) {
            return QString::number(e.nativeCode()) + QLatin1Char('|') + e.sqlError().databaseText();
        }
        return QStringLiteral("ok");
    }

    static QString schema;
    // gtest builds a new fixture object for each test, so the seam is in place before SetUp and
    // outlives TearDown.
    ScriptedSeam seam;
};
QString FallasInyectadas::schema;

// A plain TEST with a suite name of its own: the classification works on the text alone and needs
// no connection, and gtest refuses to mix TEST and TEST_F under one name.
TEST(ClasificacionSentencias, KindAndFirstTable)
{
    struct Caso {
        const char* sql;
        const char* verbo;
        const char* tabla;
    };
    // The verb comes out in upper case and the table as written. Leading comments, backquotes, the
    // schema prefix and modifiers such as IGNORE are skipped, REPLACE counts as INSERT, a join
    // gives its first table, and CALL gives the procedure. LOCK has a verb but no table, and empty
    // text has neither.
    const Caso casos[] = {
        {"INSERT INTO Caja (Importe) VALUES (1)", "INSERT", "Caja"},
        {"  -- comentario\n/* otro */ insert ignore into `kdm00_x`.`CCEmpre` SET Importe = 1", "INSERT", "CCEmpre"},
        {"REPLACE INTO Cheques_Imagenes VALUES (1)", "INSERT", "Cheques_Imagenes"},
        {"UPDATE Comprobantes AS F, ComprobantesAfectadosSaldos AS R SET F.Estado = 3", "UPDATE", "Comprobantes"},
        {"UPDATE LOW_PRIORITY Caja\n  SET Estado:= 22\nWHERE (Id_Comprobante = 5);", "UPDATE", "Caja"},
        {"DELETE FROM ComprobantesFormaPagoDetalle\nWHERE (Id_Comprobante = 5)", "DELETE",
         "ComprobantesFormaPagoDetalle"},
        {"SELECT COUNT(*) AS Result\nFROM Comprobantes AS F", "SELECT", "Comprobantes"},
        {"CALL IncProxNroComprobante(3, 42);", "CALL", "IncProxNroComprobante"},
        {"LOCK TABLES Caja WRITE", "LOCK", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const TSentenciaVista v = ClasificarSentencia(QString::fromUtf8(c.sql));
        EXPECT_EQ(v.verbo, QLatin1String(c.verbo)) << c.sql;
        EXPECT_EQ(v.tabla, QLatin1String(c.tabla)) << c.sql;
    }
}

TEST_F(FallasInyectadas, TheNthStatementOfTheKindOnTheTableFailsOnceAsTheServerWould)
{
    // The rule is given in lower case and still matches INSERT INTO Caja, so case does not matter.
    // The 2 lets one matching statement through and fails the next.
    InyectarFalla(QStringLiteral("insert"), QStringLiteral("caja"), 2);
    EXPECT_EQ(Resultado(Insert(QStringLiteral("100.00"))), QStringLiteral("ok"));
    // Other kinds and tables do not count.
    EXPECT_EQ(Resultado(QStringLiteral("UPDATE Caja SET Estado = 20 WHERE Detalle = 'Fondo fijo'")),
              QStringLiteral("ok"));
    // CajaGas starts with Caja, so this also shows that the whole name is compared. Had this
    // insert or the update been counted, the rule would already be spent and the next check would
    // fail.
    EXPECT_EQ(Resultado(QStringLiteral("INSERT INTO CajaGas (Importe) VALUES (1)")), QStringLiteral("ok"));
    EXPECT_TRUE(HayFallasPendientes());
    const QString sql = Insert(QStringLiteral("200.00"));
    try {
        Conexion().exec(sql);
        // Reached only when exec returns normally; without it a missing exception would skip the
        // checks in the catch block unnoticed.
        ADD_FAILURE() << "the second insert went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), CodigoFallaInyectada);
        EXPECT_EQ(e.statement(), sql);
        EXPECT_EQ(e.sqlError().type(), QSqlError::StatementError);
    }
    // Firing uses the rule up, which is why the third insert passes.
    EXPECT_FALSE(HayFallasPendientes());
    EXPECT_EQ(Resultado(Insert(QStringLiteral("300.00"))), QStringLiteral("ok"));
    // The rows of 100.00 and 300.00; the refused 200.00 was not stored.
    EXPECT_EQ(Filas(), 2);
}

TEST_F(FallasInyectadas, RecordedStatementsListThePointsAWorkMayFailAt)
{
    // Recording starts here, after SetUp, so the DELETE issued there is not in the list.
    RegistrarSentencias();
    Conexion().exec(Insert(QStringLiteral("10.00")));
    Valor<QVariant>(QStringLiteral("SELECT COUNT(*) FROM Caja"));
    Conexion().exec(QStringLiteral("DELETE FROM Caja WHERE Detalle = 'Fondo fijo'"));
    const QList<TSentenciaVista> esperadas{{QStringLiteral("INSERT"), QStringLiteral("Caja")},
                                           {QStringLiteral("SELECT"), QStringLiteral("Caja")},
                                           {QStringLiteral("DELETE"), QStringLiteral("Caja")}};
    EXPECT_EQ(SentenciasRegistradas(), esperadas);
    // Drops the recorded list as well as the rules and stops the recording: the insert that
    // follows leaves no entry.
    QuitarFallasInyectadas();
    Conexion().exec(Insert(QStringLiteral("10.00")));
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
}

TEST_F(FallasInyectadas, AForcedFailureUnderALockAndATransactionGivesBothBack)
{
    // Without a count the first matching statement fails.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"));
    bool fallo = false;
    try {
        // Declared inside the try so that its destructor runs before the catch block is entered.
        // The UPDATE passes because the rule names INSERT, the insert throws, and Confirmar is
        // never reached, so the destructor alone has to give back transaction and lock.
        Transaccion t(QStringLiteral("Caja WRITE"));
        Conexion().exec(QStringLiteral("UPDATE Caja SET Detalle = 'Arqueo' WHERE Detalle = 'Fondo fijo'"));
        Conexion().exec(Insert(QStringLiteral("50.00")));
        t.Confirmar();
    } catch (const DbError& e) {
        // Stays false for a genuine server error, so the test cannot pass on the wrong failure.
        fallo = e.nativeCode() == CodigoFallaInyectada;
    }
    EXPECT_TRUE(fallo);
    EXPECT_FALSE(DtMod->TransaccionAbierta);
    EXPECT_FALSE(DtMod->BloqueoTomado);
}

TEST_F(FallasInyectadas, TheServersTriggerRefusesTheTableTheSessionNames)
{
    // User variables belong to one MySQL session, so only this connection is affected. With
    // @FallaTras at 1, one insert passes and the second is refused.
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Caja', @FallaOperacion = 'INSERT', @FallaTras = 1"));
    EXPECT_EQ(Resultado(Insert(QStringLiteral("1.00"))), QStringLiteral("ok"));
    // 1644 is the number MySQL gives to an error raised by SIGNAL.
    EXPECT_EQ(Resultado(Insert(QStringLiteral("2.00"))), QStringLiteral("1644|Falla provocada en INSERT Caja"));
    // Updates, other tables and other sessions are not refused.
    EXPECT_EQ(Resultado(QStringLiteral("UPDATE Caja SET Estado = 20")), QStringLiteral("ok"));
    EXPECT_EQ(Resultado(QStringLiteral("INSERT INTO CajaGas (Importe) VALUES (1)")), QStringLiteral("ok"));
    OtraSesion(schema).Exec(Insert(QStringLiteral("3.00")));
    // With no operation named, the refusal is no longer limited to INSERT: the DELETE fails too
    // and the rows stay.
    Conexion().exec(QStringLiteral("SET @FallaOperacion = NULL"));
    EXPECT_EQ(Resultado(QStringLiteral("DELETE FROM Caja")), QStringLiteral("1644|Falla provocada en DELETE Caja"));
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    EXPECT_EQ(Resultado(Insert(QStringLiteral("4.00"))), QStringLiteral("ok"));
    // The rows of 1.00, 3.00 from the other session, and 4.00; 2.00 was refused and the DELETE
    // removed nothing.
    EXPECT_EQ(Filas(), 3);
}

} // namespace
