// The connection under faults: a query whose connection dies while its rows
// come, a table another workstation keeps locked, a server that does not
// answer.
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/EsperasServidor.h"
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

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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

// A TCP proxy on 127.0.0.1 in front of a port, on a thread of its own, that
// can stop forwarding: the connections it carries when told stay open and
// carry nothing for a while (a network that stops answering); the ones it
// takes afterwards are forwarded again.
class ProxyTcp {
public:
    explicit ProxyTcp(quint16 destino) : m_destino(destino)
    {
        m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_escucha < 0 || ::bind(m_escucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
            ::listen(m_escucha, 16) != 0)
            return;
        socklen_t largo = sizeof dir;
        ::getsockname(m_escucha, reinterpret_cast<sockaddr*>(&dir), &largo);
        m_puerto = ntohs(dir.sin_port);
        m_hilo = std::thread([this] { Correr(); });
    }
    ~ProxyTcp()
    {
        m_fin = true;
        if (m_hilo.joinable())
            m_hilo.join();
        for (const Par& p : m_pares) {
            ::close(p.cliente);
            ::close(p.servidor);
        }
        if (m_escucha >= 0)
            ::close(m_escucha);
    }
    ProxyTcp(const ProxyTcp&) = delete;
    ProxyTcp& operator=(const ProxyTcp&) = delete;

    quint16 puerto() const { return m_puerto; }
    // The connections open now carry nothing for `ms`.
    void Detener(int ms)
    {
        m_hasta =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count() +
            ms;
        m_detenidosAntesDe = m_proximo.load();
    }

private:
    struct Par {
        int cliente;
        int servidor;
        int numero;
    };

    bool Detenido(const Par& p) const
    {
        const qint64 ahora =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        return p.numero < m_detenidosAntesDe.load() && ahora < m_hasta.load();
    }

    // Copies what one side has to the other; false when the pair ends.
    static bool Pasar(int de, int a)
    {
        char buf[65536];
        const ssize_t n = ::read(de, buf, sizeof buf);
        if (n <= 0)
            return false;
        for (ssize_t hecho = 0; hecho < n;) {
            const ssize_t w = ::write(a, buf + hecho, size_t(n - hecho));
            if (w <= 0)
                return false;
            hecho += w;
        }
        return true;
    }

    void Correr()
    {
        while (!m_fin) {
            std::vector<pollfd> fds{{m_escucha, POLLIN, 0}};
            std::vector<size_t> deQuien;
            for (size_t i = 0; i < m_pares.size(); ++i) {
                if (Detenido(m_pares[i]))
                    continue;
                fds.push_back({m_pares[i].cliente, POLLIN, 0});
                fds.push_back({m_pares[i].servidor, POLLIN, 0});
                deQuien.push_back(i);
                deQuien.push_back(i);
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(m_escucha, nullptr, nullptr);
                const int s = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in dir{};
                dir.sin_family = AF_INET;
                dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                dir.sin_port = htons(m_destino);
                if (c >= 0 && s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) {
                    m_pares.push_back({c, s, m_proximo++});
                    continue;
                }
                ::close(c);
                ::close(s);
            }
            std::vector<size_t> acabados;
            for (size_t k = 1; k < fds.size(); ++k) {
                if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const Par& p = m_pares[deQuien[k - 1]];
                const bool delCliente = fds[k].fd == p.cliente;
                if (!Pasar(fds[k].fd, delCliente ? p.servidor : p.cliente))
                    acabados.push_back(deQuien[k - 1]);
            }
            std::sort(acabados.begin(), acabados.end());
            acabados.erase(std::unique(acabados.begin(), acabados.end()), acabados.end());
            for (auto it = acabados.rbegin(); it != acabados.rend(); ++it) {
                ::close(m_pares[*it].cliente);
                ::close(m_pares[*it].servidor);
                m_pares.erase(m_pares.begin() + qsizetype(*it));
            }
        }
    }

    quint16 m_destino;
    int m_escucha = -1;
    quint16 m_puerto = 0;
    std::vector<Par> m_pares; // the thread's own
    std::atomic<int> m_proximo{0};
    std::atomic<int> m_detenidosAntesDe{0};
    std::atomic<qint64> m_hasta{0};
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
};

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

// The module's connection through a network that stops answering: the
// statement waits no longer than the read wait and ends as a lost
// connection (told once), and the next action connects again and says so.
class RedDetenidaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("reddet"), false); }
    void SetUp() override
    {
        ResetNoConnectionTriesForTests();
        SetEsperasServidorSegundos(2, 2, 6);
        ASSERT_GT(proxy.puerto(), 0);
        TRMySQLConnection c = ConnectionTo(schema);
        c.Host = QStringLiteral("127.0.0.1");
        c.Port = proxy.puerto();
        ConnectByParam(c);
    }
    void TearDown() override
    {
        LiberarDataModule();
        SetEsperasServidorSegundos(0, 0, 0);
        ResetNoConnectionTriesForTests();
    }
    static inline QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
    ProxyTcp proxy{Server().port};
};

TEST_F(RedDetenidaTest, AStalledNetworkEndsInTheLostConnectionWithinTheWaitAndTheNextActionConnectsAgain)
{
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 1")), 1);
    const QString idAntes = Valor<QString>(QStringLiteral("SELECT CONNECTION_ID()"));
    const qint64 empresa = GetIdEntidadActiva();

    // Without the wait the statement would hang until the network comes back (20 s here).
    proxy.Detener(20000);
    QElapsedTimer reloj;
    reloj.start();
    int leido = 0;
    EXPECT_FALSE(RunGuarded([&] { leido = Valor<int>(QStringLiteral("SELECT 2")); }));
    EXPECT_GE(reloj.elapsed(), 1500);
    EXPECT_LT(reloj.elapsed(), 8000);
    EXPECT_EQ(leido, 0);
    ASSERT_EQ(seam.messages().size(), 1) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(seam.lastMessage().startsWith(kPerdida)) << seam.lastMessage().toStdString();
    EXPECT_TRUE(DtMod->ConexionPerdida);

    // The next action: a new connection (the proxy forwards new ones), the
    // company back, the user told once.
    seam.clear();
    EXPECT_TRUE(RunGuarded([&] { leido = Valor<int>(QStringLiteral("SELECT 3")); }));
    EXPECT_EQ(leido, 3);
    EXPECT_EQ(seam.messages(), QStringList{kConexionRecuperada});
    EXPECT_NE(Valor<QString>(QStringLiteral("SELECT CONNECTION_ID()")), idAntes);
    EXPECT_EQ(GetIdEntidadActiva(), empresa);
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 4")), 4);
    EXPECT_EQ(seam.messages(), QStringList{kConexionRecuperada});

    // A forward cursor and a screen's cursor stalled the same way: lost, and
    // the next action connects again.
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        proxy.Detener(20000);
        reloj.restart();
        try {
            if (caso == 0) {
                CursorAdelante c(DtMod->MyConnection, QStringLiteral("SELECT seq FROM seq_1_to_10"));
                while (c.next()) {
                }
            } else {
                DataCursor c(QStringLiteral("SELECT seq FROM seq_1_to_10"));
                c.open(DtMod->MyConnection);
            }
            ADD_FAILURE() << "read through a stalled network";
        } catch (const DbError& e) {
            EXPECT_TRUE(EsPerdida(e.nativeCode())) << e.nativeCode() << " " << e.text().toStdString();
        }
        // The forward cursor reads many rows: it waits the long read's time.
        EXPECT_GE(reloj.elapsed(), caso == 0 ? 5500 : 1500);
        EXPECT_LT(reloj.elapsed(), caso == 0 ? 12000 : 8000);
        EXPECT_TRUE(DtMod->ConexionPerdida);
        seam.clear();
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT 5")), 5);
        EXPECT_EQ(seam.messages(), QStringList{kConexionRecuperada});
    }
}

// A server slow to answer is waited for the read wait, and for the long
// read's wait while an export reads.
TEST_F(RedDetenidaTest, ALongReadWaitsItsOwnTime)
{
    {
        const EsperaLecturaLarga larga;
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT SLEEP(3) + 7")), 7);
    }
    EXPECT_FALSE(DtMod->ConexionPerdida);
    QElapsedTimer reloj;
    reloj.start();
    try {
        Valor<int>(QStringLiteral("SELECT SLEEP(4) + 7"));
        ADD_FAILURE() << "waited longer than the read wait";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 2013) << e.text().toStdString();
    }
    EXPECT_LT(reloj.elapsed(), 3900);
    EXPECT_TRUE(DtMod->ConexionPerdida);
}

TEST(EsperasServidor, SettingsWithTheirDefaults)
{
    TempProgramFolder program;
    SetEsperasServidorSegundos(0, 0, 0);
    EXPECT_EQ(EsperaLecturaSegundos(), 60);
    EXPECT_EQ(EsperaEscrituraSegundos(), 60);
    EXPECT_EQ(EsperaLecturaLargaSegundos(), 600);
    qputenv("TRV_ESPERALECTURABD", "45");
    qputenv("TRV_ESPERALECTURALARGABD", "10"); // never shorter than the read wait
    qputenv("TRV_ESPERAESCRITURABD", "abc");
    EXPECT_EQ(EsperaLecturaSegundos(), 45);
    EXPECT_EQ(EsperaLecturaLargaSegundos(), 45);
    EXPECT_EQ(EsperaEscrituraSegundos(), 60);
    for (const char* v : {"TRV_ESPERALECTURABD", "TRV_ESPERALECTURALARGABD", "TRV_ESPERAESCRITURABD"})
        qunsetenv(v);
}
