/*
 * Keeps a row of TMP_Comprobante marked as alive by setting its ChkValidate to the server's time
 * at a fixed interval. A background thread does this over its own MySQL connection, so the
 * caller's session is not used. The object and the thread share one Estado: the setters change it
 * and wake the thread, which stamps while the id is not 0 and stamping is active. The destructor
 * ends and joins the thread.
 */
#include "invoicing/LatidoFacturador.h"

#include "core/data/DataModule.h"
#include "core/text/SqlTexto.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace trv {

namespace {

// Numbers the connections, because Qt keeps their names process-wide and adding a used name
// replaces the earlier connection.
std::atomic<int> g_conexiones{0};

// How long a stamp waits for a lock another session holds on the header.
constexpr int kEsperaBloqueoSegundos = 5;

} // namespace

struct TLatidoFacturador::Estado {
    std::mutex mutex;
    std::condition_variable cv;
    bool fin = false;
    // Ends the current wait early; guarded by mutex, like fin.
    bool despertar = false;
    std::atomic<qint64> id{0};
    std::atomic<bool> activo{true};
    std::atomic<int> estampados{0};
    QString ultimoError; // under mutex
    TRMySQLConnection parametros;
    int intervaloMs = kIntervaloMs;
    int esperaConexion = 10;
    QThread* hilo = nullptr;

    void Error(const QString& e)
    {
        std::lock_guard<std::mutex> l(mutex);
        ultimoError = e;
    }

    // The thread: a connection of its own, one stamp per beat.
    void Correr()
    {
        const QString nombre = QStringLiteral("trv_latido_%1").arg(++g_conexiones);
        {
            // The inner block destroys db before removeDatabase, which Qt requires.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
            db.setHostName(parametros.Host);
            db.setPort(parametros.Port);
            db.setDatabaseName(parametros.DB);
            db.setUserName(parametros.User);
            db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(esperaConexion));
            std::unique_lock<std::mutex> l(mutex);
            while (!fin) {
                const qint64 idComp = id.load();
                if (idComp != 0 && activo.load()) {
                    // Released while stamping: Error takes this same mutex and would deadlock, and
                    // setters would wait on the network.
                    l.unlock();
                    Estampar(db, idComp);
                    l.lock();
                }
                despertar = false;
                cv.wait_for(l, std::chrono::milliseconds(intervaloMs), [this] { return fin || despertar; });
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }

    void Estampar(QSqlDatabase& db, qint64 idComp)
    {
        if (!db.isOpen()) {
            // The password is on the connection just while it opens; parametros keeps it for
            // reconnecting.
            db.setPassword(parametros.Psw);
            const bool abierta = db.open();
            db.setPassword(QString());
            if (!abierta) {
                Error(db.lastError().text().trimmed());
                return;
            }
            // Session limits are lost with the connection, so they are set after each opening.
            QSqlQuery espera(db);
            espera.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1")
                            .arg(kEsperaBloqueoSegundos));
        }
        QSqlQuery q(db);
        const QString sql =
            QStringLiteral("UPDATE TMP_Comprobante\r  SET ChkValidate:= NOW()\rWHERE (Id_TmpComp = %1);")
                .arg(Int64MySqlStr(idComp));
        // An UPDATE that matches no row also succeeds and is counted.
        if (q.exec(sql)) {
            ++estampados;
            Error(QString());
            return;
        }
        Error(q.lastError().text().trimmed());
        // The next beat starts a clean session.
        db.close();
    }
};

TLatidoFacturador::TLatidoFacturador(int intervaloMs) : m(std::make_shared<Estado>())
{
    // Throwing here leaves no thread to join. The settings below are written before the thread
    // starts, so it reads them without a lock.
    if (!ParametrosUltimaConexion(m->parametros))
        throw SinConexionError();
    m->intervaloMs = intervaloMs;
    m->esperaConexion = EsperaConexionSegundos();
    std::shared_ptr<Estado> estado = m;
    m->hilo = QThread::create([estado] { estado->Correr(); });
    m->hilo->start();
}

TLatidoFacturador::~TLatidoFacturador()
{
    {
        // Set under the mutex so the thread cannot miss it between testing and sleeping. The join
        // waits for a stamp in progress; only then can the thread and password go.
        std::lock_guard<std::mutex> l(m->mutex);
        m->fin = true;
    }
    m->cv.notify_all();
    m->hilo->wait();
    delete m->hilo;
    m->parametros.Psw.clear();
}

// An id of 0 suspends the stamps.
void TLatidoFacturador::SetIdCompTmp(qint64 id)
{
    {
        std::lock_guard<std::mutex> l(m->mutex);
        m->id = id;
        m->despertar = true;
    }
    m->cv.notify_all();
}

qint64 TLatidoFacturador::IdCompTmp() const { return m->id.load(); }

void TLatidoFacturador::SetActivo(bool activo)
{
    {
        std::lock_guard<std::mutex> l(m->mutex);
        m->activo = activo;
        // Pausing needs no wake; a stamp already running still finishes.
        m->despertar = activo;
    }
    m->cv.notify_all();
}

int TLatidoFacturador::Estampados() const { return m->estampados.load(); }

// Empty after a successful stamp; the copy is taken under the mutex because the thread rewrites
// it.
QString TLatidoFacturador::UltimoError() const
{
    std::lock_guard<std::mutex> l(m->mutex);
    return m->ultimoError;
}

} // namespace trv
