// The connection under faults: a query whose connection dies while its rows
// come, a table another workstation keeps locked, a server that does not
// answer.
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/seam/DbError.h"
#include "support/QStringPrint.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace trv;
using namespace trv::test;

namespace {

const QString kPerdida = QStringLiteral("Se ha interrumpido la conexión con el Servidor.\rMensaje : ");

// The rows of this query come at once up to the 200th; then the server
// waits, with the first rows already on their way.
const QString kConsultaLarga =
    QStringLiteral("SELECT seq, REPEAT('x', 1000) AS Relleno, IF(seq = 200, SLEEP(60), 0) AS Espera FROM seq_1_to_400");

// An administrator's client that ends the module's connection after `ms`.
class Asesino {
public:
    Asesino(const QString& schema, int ms)
    {
        const QString id = Valor<QString>(QStringLiteral("SELECT CONNECTION_ID()"));
        m_p.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("sleep %1; mariadb --no-defaults --protocol=socket -S '%2' -uroot '%3' -e 'KILL %4'")
                       .arg(ms / 1000.0)
                       .arg(Server().socket, schema, id)});
        m_p.waitForStarted();
    }
    ~Asesino() { m_p.waitForFinished(30000); }

private:
    QProcess m_p;
};

bool EsPerdida(int codigo) { return codigo == 2013 || codigo == 2006 || codigo == 1927 || codigo == 2055; }

} // namespace

class FallasConexionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("fallas"), false); }
    void SetUp() override
    {
        ResetNoConnectionTriesForTests();
        ConnectModule(schema);
    }
    void TearDown() override
    {
        LiberarDataModule();
        ResetNoConnectionTriesForTests();
        SetEsperaLockTablesSegundos(20);
    }
    static inline QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
};

TEST_F(FallasConexionTest, ACursorWhoseConnectionDiesWhileItsRowsComeRaisesTheLoss)
{
    DataCursor c(kConsultaLarga);
    QElapsedTimer reloj;
    reloj.start();
    {
        Asesino a(schema, 500);
        try {
            c.open(DtMod->MyConnection);
            ADD_FAILURE() << "the query ended with " << c.recordCount() << " rows and no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(EsPerdida(e.nativeCode())) << e.nativeCode() << " " << e.text().toStdString();
            EXPECT_EQ(e.statement(), kConsultaLarga);
        }
    }
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_FALSE(c.active());
}

TEST_F(FallasConexionTest, AForwardCursorWhoseConnectionDiesRaisesTheLossAfterTheRowsThatCame)
{
    int filas = 0;
    QElapsedTimer reloj;
    reloj.start();
    {
        Asesino a(schema, 500);
        try {
            CursorAdelante c(DtMod->MyConnection, kConsultaLarga);
            while (c.next())
                ++filas;
            ADD_FAILURE() << "the rows ended after " << filas << " with no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(EsPerdida(e.nativeCode())) << e.nativeCode() << " " << e.text().toStdString();
            EXPECT_EQ(e.statement(), kConsultaLarga);
        }
    }
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_LT(filas, 200);
}

TEST_F(FallasConexionTest, AQueryOfTheDataModuleRaisesTheLossToo)
{
    Asesino a(schema, 500);
    try {
        QSqlQuery q = DtMod->query(kConsultaLarga);
        ADD_FAILURE() << "the query ended without an error";
    } catch (const DbError& e) {
        EXPECT_TRUE(EsPerdida(e.nativeCode())) << e.nativeCode() << " " << e.text().toStdString();
    }
}

// What a screen shows: the connection's message, never "no rows".
TEST_F(FallasConexionTest, TheHookTellsTheUserTheConnectionWasLost)
{
    DataCursor c(kConsultaLarga);
    bool vacia = false;
    {
        Asesino a(schema, 500);
        EXPECT_FALSE(RunGuarded([&] {
            c.open(DtMod->MyConnection);
            vacia = c.isEmpty();
        }));
    }
    EXPECT_FALSE(vacia);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.lastMessage().startsWith(kPerdida)) << seam.lastMessage().toStdString();
}

// Statements that give no rows are not taken for lost results.
TEST_F(FallasConexionTest, StatementsWithoutRowsStillRun)
{
    EXPECT_NO_THROW(DtMod->exec(QStringLiteral("SET @trv_prueba = 1")));
    EXPECT_NO_THROW(DtMod->exec(QStringLiteral("DO 1")));
    DataCursor vacia(QStringLiteral("SELECT 1 AS Uno FROM DUAL WHERE 1 = 0"));
    vacia.open(DtMod->MyConnection);
    EXPECT_TRUE(vacia.active());
    EXPECT_TRUE(vacia.isEmpty());
}

TEST_F(FallasConexionTest, ATableAnotherWorkstationKeepsLockedIsWaitedForABoundedTime)
{
    SetEsperaLockTablesSegundos(2);
    // Another workstation takes the table and keeps it; a named lock tells
    // when it holds it.
    QProcess otra;
    otra.start(QStringLiteral("mariadb"),
               {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"), QStringLiteral("-S"),
                Server().socket, QStringLiteral("-uroot"), schema, QStringLiteral("-e"),
                QStringLiteral("LOCK TABLES entidades WRITE; DO GET_LOCK('trv_prueba_bloqueo', 0); DO SLEEP(30);")});
    ASSERT_TRUE(otra.waitForStarted());
    auto fin = qScopeGuard([&] {
        otra.kill();
        otra.waitForFinished(10000);
    });
    QElapsedTimer espera;
    espera.start();
    QVariant otraConexion;
    while ((otraConexion = Valor<QVariant>(QStringLiteral("SELECT IS_USED_LOCK('trv_prueba_bloqueo')"))).isNull()) {
        ASSERT_LT(espera.elapsed(), 20000) << "the other workstation never took the table";
        QThread::msleep(50);
    }

    QElapsedTimer reloj;
    reloj.start();
    try {
        LockTables(QStringLiteral("entidades WRITE"));
        ADD_FAILURE() << "the lock was granted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1205);
        EXPECT_EQ(e.text(), kTablaBloqueadaPorOtraEstacion);
    }
    EXPECT_GE(reloj.elapsed(), 1500);
    EXPECT_LT(reloj.elapsed(), 10000);

    EXPECT_FALSE(RunGuarded([] { LockTables(QStringLiteral("entidades WRITE")); }));
    EXPECT_EQ(seam.lastMessage(), kTablaBloqueadaPorOtraEstacion);

    // Once the other workstation lets go, the table is ours. Its session is
    // ended on the server: a killed client sleeping in SLEEP() is noticed by
    // the server only some seconds later.
    QProcess fin2;
    fin2.start(QStringLiteral("mariadb"),
               {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"), QStringLiteral("-S"),
                Server().socket, QStringLiteral("-uroot"), QStringLiteral("-e"),
                QStringLiteral("KILL %1").arg(otraConexion.toLongLong())});
    ASSERT_TRUE(fin2.waitForFinished(20000));
    ASSERT_EQ(fin2.exitCode(), 0) << fin2.readAllStandardError().toStdString();
    otra.waitForFinished(10000);
    espera.restart();
    while (!Valor<QVariant>(QStringLiteral("SELECT IS_USED_LOCK('trv_prueba_bloqueo')")).isNull()) {
        ASSERT_LT(espera.elapsed(), 20000) << "the other workstation's session never ended";
        QThread::msleep(50);
    }
    EXPECT_NO_THROW(LockTables(QStringLiteral("entidades WRITE")));
    UnLockTables();
}

class ServidorMudoTest : public ::testing::Test {
protected:
    void SetUp() override { SetEsperaConexionSegundos(2); }
    void TearDown() override
    {
        SetEsperaConexionSegundos(10);
        SetResolvedorHostParaPruebas(nullptr);
        LiberarDataModule();
    }
    ScriptedSeam seam;
};

// A server that takes the connection and never says a word.
TEST_F(ServidorMudoTest, AServerThatDoesNotAnswerIsToldWithinTheWait)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    auto cerrar = qScopeGuard([&] { ::close(s); });
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(::listen(s, 8), 0);
    socklen_t largo = sizeof dir;
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo), 0);

    TRMySQLConnection c = ConnectionTo(QStringLiteral("kdm00_mudo"));
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = ntohs(dir.sin_port);
    QElapsedTimer reloj;
    reloj.start();
    // The refusal is raised with the text the user is shown.
    const QString rechazo = test::Rechazo([&] { ConnectByParam(c); });
    EXPECT_LT(reloj.elapsed(), 8000);
    EXPECT_EQ(rechazo, QStringLiteral("Imposible conectar al motor MySQL por Parametros: "
                                      "el servidor 127.0.0.1 no respondió en 2 segundos."));
    EXPECT_TRUE(seam.messages().isEmpty());
}

// A name whose look-up never ends: the start does not wait for it.
TEST_F(ServidorMudoTest, ANameThatDoesNotResolveInTimeIsToldWithinTheWait)
{
    SetResolvedorHostParaPruebas([](const QString&) {
        std::this_thread::sleep_for(std::chrono::seconds(8));
        return true;
    });
    TRMySQLConnection c = ConnectionTo(QStringLiteral("kdm00_mudo"));
    c.Host = QStringLiteral("servidor.sucursal.invalid");
    QElapsedTimer reloj;
    reloj.start();
    // The refusal is raised with the text the user is shown.
    const QString rechazo = test::Rechazo([&] { ConnectByParam(c); });
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(DtMod, nullptr) << "no connection is attempted";
    EXPECT_EQ(rechazo, QStringLiteral("Imposible conectar al motor MySQL por Parametros: "
                                      "el servidor servidor.sucursal.invalid no respondió en 2 segundos."));
    EXPECT_TRUE(seam.messages().isEmpty());
}

// A name that does not exist is told at once, as any failed connection.
TEST_F(ServidorMudoTest, ANameThatDoesNotExistFailsAtOnce)
{
    SetResolvedorHostParaPruebas([](const QString&) { return false; });
    TRMySQLConnection c = ConnectionTo(QStringLiteral("kdm00_mudo"));
    c.Host = QStringLiteral("servidor.sucursal.invalid");
    QElapsedTimer reloj;
    reloj.start();
    // The refusal is raised with the text the user is shown.
    const QString rechazo = test::Rechazo([&] { ConnectByParam(c); });
    EXPECT_LT(reloj.elapsed(), 1500);
    EXPECT_EQ(rechazo, QStringLiteral("Imposible conectar al motor MySQL por Parametros"));
    EXPECT_TRUE(seam.messages().isEmpty());
}
