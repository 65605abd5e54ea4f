#include "core/data/DataModule.h"
#include "core/data/Consulta.h"
#include "core/data/EsperasServidor.h"
#include "core/data/FallasInyectadas.h"

#include "core/seam/DbError.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/Log.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/messages/Mensajes.h"
#include "core/text/Textos.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QDeadlineTimer>
#include <QSqlDriver>

#include <arpa/inet.h>
#include <mysql.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace trv {

namespace {

int g_esperaConexion = 10;

std::function<bool(const QString&)>& ResolvedorHost()
{
    static std::function<bool(const QString&)> resolvedor;
    return resolvedor;
}

// Whether the host's name resolves, by the system's resolver.
bool ResuelveHost(const QString& host)
{
    addrinfo pista{};
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const int rc = getaddrinfo(host.toUtf8().constData(), nullptr, &pista, &res);
    if (res)
        freeaddrinfo(res);
    return rc == 0;
}

// An IPv4 or IPv6 address written out: nothing to look up.
bool EsDireccion(const QString& host)
{
    const QByteArray h = host.toLatin1();
    unsigned char buf[sizeof(in6_addr)];
    return inet_pton(AF_INET, h.constData(), buf) == 1 || inet_pton(AF_INET6, h.constData(), buf) == 1;
}

enum class Resolucion { Resuelto, NoResuelto, SinRespuesta };

// Looks the host's name up, waiting at most `ms`. The system's resolver
// cannot be told to give up: a look-up that takes longer is left to end on
// its own thread, and the start goes on without it.
Resolucion ResolverConLimite(const QString& host, int ms)
{
    struct Estado {
        std::mutex m;
        std::condition_variable cv;
        bool listo = false;
        bool resuelto = false;
    };
    auto estado = std::make_shared<Estado>();
    // The thread keeps its own copy of what resolves: it may outlive the wait.
    std::function<bool(const QString&)> resolvedor = ResolvedorHost();
    if (!resolvedor)
        resolvedor = ResuelveHost;
    std::thread([estado, host, resolvedor] {
        const bool ok = resolvedor(host);
        std::lock_guard<std::mutex> lock(estado->m);
        estado->resuelto = ok;
        estado->listo = true;
        estado->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(estado->m);
    if (!estado->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return estado->listo; }))
        return Resolucion::SinRespuesta;
    return estado->resuelto ? Resolucion::Resuelto : Resolucion::NoResuelto;
}

// ---- Waits for the server's answer ----

// Set by tests (0: the setting).
int g_esperaLectura = 0;
int g_esperaEscritura = 0;
int g_esperaLecturaLarga = 0;
// What the connection's wait uses now, in milliseconds.
std::atomic<int> g_msLectura{60000};
std::atomic<int> g_msEscritura{60000};
std::atomic<int> g_msLecturaLarga{600000};
std::atomic<int> g_lecturasLargas{0};

int EsperaDeAjuste(int dePrueba, const char* clave, int defecto)
{
    if (dePrueba > 0)
        return dePrueba;
    bool ok = false;
    const int v = LocalSetting(QLatin1String(clave), QString::number(defecto)).trimmed().toInt(&ok);
    return ok && v > 0 ? qMin(v, 86400) : defecto;
}

void FijarEsperas()
{
    g_msLectura = EsperaLecturaSegundos() * 1000;
    g_msEscritura = EsperaEscrituraSegundos() * 1000;
    g_msLecturaLarga = EsperaLecturaLargaSegundos() * 1000;
}

// The client library's wait for its socket, in place of its own: the same
// poll, but the time is the one in force now (a long read's, while an export
// reads), not the one the connection was opened with. 0 when it ran out: the
// library then ends the statement as a lost connection.
int EsperarServidor(my_socket s, my_bool lectura, int)
{
    const int ms =
        !lectura ? g_msEscritura.load() : (g_lecturasLargas.load() > 0 ? g_msLecturaLarga.load() : g_msLectura.load());
    pollfd p{};
    p.fd = s;
    p.events = short(lectura ? POLLIN : POLLOUT);
    const QDeadlineTimer plazo(ms);
    for (;;) {
        const int r = ::poll(&p, 1, int(qMax<qint64>(0, plazo.remainingTime())));
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

// The connection's waits: the library's own ones were given at its opening
// (the connect options); from here on the wait above decides.
void InstalarEsperas(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return;
    MYSQL* mysql = *static_cast<MYSQL* const*>(h.constData());
    if (mysql)
        mysql_optionsv(mysql, MARIADB_OPT_IO_WAIT, &EsperarServidor);
}

QString OpcionesConexion()
{
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
        .arg(EsperaConexionSegundos())
        .arg(EsperaLecturaSegundos())
        .arg(EsperaEscrituraSegundos());
}

} // namespace

int EsperaLecturaSegundos() { return EsperaDeAjuste(g_esperaLectura, "EsperaLecturaBD", 60); }

int EsperaEscrituraSegundos() { return EsperaDeAjuste(g_esperaEscritura, "EsperaEscrituraBD", 60); }

int EsperaLecturaLargaSegundos()
{
    return qMax(EsperaLecturaSegundos(), EsperaDeAjuste(g_esperaLecturaLarga, "EsperaLecturaLargaBD", 600));
}

void SetEsperasServidorSegundos(int lectura, int escritura, int lecturaLarga)
{
    g_esperaLectura = qMax(0, lectura);
    g_esperaEscritura = qMax(0, escritura);
    g_esperaLecturaLarga = qMax(0, lecturaLarga);
    FijarEsperas();
}

EsperaLecturaLarga::EsperaLecturaLarga() { ++g_lecturasLargas; }

EsperaLecturaLarga::~EsperaLecturaLarga() { --g_lecturasLargas; }

void MarcarConexionPerdida(const QString& conexion, int errorServidor)
{
    if (DtMod && EsConexionPerdida(errorServidor) && conexion == TDtMod::kConnectionName)
        DtMod->ConexionPerdida = true;
}

int EsperaConexionSegundos() { return g_esperaConexion; }

void SetEsperaConexionSegundos(int segundos) { g_esperaConexion = qMax(1, segundos); }

void SetResolvedorHostParaPruebas(std::function<bool(const QString&)> resolvedor)
{
    ResolvedorHost() = std::move(resolvedor);
}

TDtMod* DtMod = nullptr;
const QString TDtMod::kConnectionName = QStringLiteral("trv");

namespace {
const QString kConectorNoInicializado =
    QStringLiteral("ERROR : Conector no inicializado. No encuentro db en Localhost");
}

TDtMod::TDtMod()
    : MyTEntidades(QStringLiteral("SELECT * FROM entidades ORDER BY Id_Entidad")),
      MyTSucursales(QStringLiteral("SELECT * FROM Sucursales ORDER BY Id_Sucursal")),
      MyQActionsLists(QStringLiteral("SELECT *\nFROM vxtables.ActionsLists\nWHERE (Estado = 20)")),
      MyQAListsUsuarios(QStringLiteral("SELECT *\nFROM UsuariosALists\nWHERE (Estado = 20)")),
      MyQActionsListsEspeciales(QStringLiteral("SELECT *\nFROM vxtables.ActionsListsEspeciales\nWHERE (Estado = 20)")),
      MyQAListsEspecialesUsuarios(QStringLiteral("SELECT *\nFROM UsuariosAListsEspeciales\nWHERE (Estado = 20)"))
{
    if (QSqlDatabase::contains(kConnectionName))
        QSqlDatabase::removeDatabase(kConnectionName);
    MyConnection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConnectionName);
    if (!MyConnection.isValid())
        throw AppError(kConectorNoInicializado);
    FijarEsperas();
    MyConnection.setConnectOptions(OpcionesConexion());
}

TDtMod::~TDtMod()
{
    MyTEntidades.close();
    MyTSucursales.close();
    MyConnection.close();
    MyConnection = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
}

namespace {

// A CALL answers with the procedure's own result besides any rows it sends:
// in a batch it can only go last, where nothing is read after it.
bool EsCall(const QString& sql) { return VerboSentencia(sql) == QLatin1String("CALL"); }

// The text of several statements sent as one: each without the separator
// some of them end with, and the separator on a line of its own (a statement
// may end with a line comment).
QString TextoDeLote(const QStringList& sentencias)
{
    QString texto;
    for (const QString& s : sentencias) {
        QStringView v = QStringView(s).trimmed();
        while (v.endsWith(QLatin1Char(';')))
            v = v.chopped(1).trimmed();
        if (!texto.isEmpty())
            texto += QLatin1String("\n;\n");
        texto += v;
    }
    return texto;
}

} // namespace

QSqlQuery TDtMod::query(const QString& sql, QSql::NumericalPrecisionPolicy precision) const
{
    VerificarFallaInyectada(sql);
    if (!m_diferidas.isEmpty()) {
        QStringList todas;
        todas.swap(m_diferidas);
        const int esperando = int(todas.size());
        todas << sql;
        return Enviar(todas, esperando, precision, nullptr);
    }
    QSqlQuery q(MyConnection);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(precision);
    if (!q.exec(sql))
        Fallo(q, sql);
    try {
        VerificaResultado(q, sql);
    } catch (const DbError& e) {
        if (EsConexionPerdida(e.nativeCode()))
            ConexionPerdida = true;
        throw;
    }
    return q;
}

void TDtMod::exec(const QString& sql) const { query(sql); }

void TDtMod::execDiferido(const QString& sql) const
{
    if (!TransaccionAbierta || EsCall(sql)) {
        exec(sql);
        return;
    }
    VerificarFallaInyectada(sql);
    m_diferidas << sql;
}

QSqlQuery TDtMod::queryLote(const QStringList& sentencias, int* fallida) const
{
    if (fallida)
        *fallida = -1;
    if (sentencias.isEmpty())
        throw AppError(QStringLiteral("No hay sentencias que enviar."));
    for (qsizetype i = 0; i + 1 < sentencias.size(); ++i)
        if (EsCall(sentencias[i]))
            throw AppError(QStringLiteral("Un CALL sólo puede ir último en un lote de sentencias."));
    QStringList todas;
    todas.swap(m_diferidas);
    const int esperando = int(todas.size());
    for (qsizetype i = 0; i < sentencias.size(); ++i) {
        try {
            VerificarFallaInyectada(sentencias[i]);
        } catch (...) {
            // What came before the failing statement still goes, as it
            // would have one by one (its own failure is then the one told).
            if (!todas.isEmpty())
                Enviar(todas, esperando, QSql::HighPrecision, fallida);
            if (fallida)
                *fallida = int(i);
            throw;
        }
        todas << sentencias[i];
    }
    return Enviar(todas, esperando, QSql::HighPrecision, fallida);
}

void TDtMod::enviarDiferidas() const
{
    if (m_diferidas.isEmpty())
        return;
    QStringList todas;
    todas.swap(m_diferidas);
    const int esperando = int(todas.size());
    Enviar(todas, esperando, QSql::HighPrecision, nullptr);
}

QSqlQuery TDtMod::Enviar(const QStringList& todas, int esperando, QSql::NumericalPrecisionPolicy precision,
                         int* fallida) const
{
    QSqlQuery q(MyConnection);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(precision);
    const auto falla = [&](int i, QSqlError e) {
        if (fallida)
            *fallida = i < esperando ? -1 : i - esperando;
        // The results stop short without an error only when the
        // connection went with them.
        if (e.type() == QSqlError::NoError)
            e = QSqlError(QStringLiteral("QMYSQL: Unable to execute next query"),
                          QStringLiteral("Lost connection to server during query"), QSqlError::ConnectionError,
                          QStringLiteral("2013"));
        FalloError(e, todas[i]);
    };
    if (!q.exec(TextoDeLote(todas)))
        falla(0, q.lastError());
    for (int i = 1; i < int(todas.size()); ++i)
        if (!q.nextResult())
            falla(i, q.lastError());
    try {
        VerificaResultado(q, todas.last());
    } catch (const DbError& e) {
        if (fallida)
            *fallida = int(todas.size()) - 1 - esperando;
        if (EsConexionPerdida(e.nativeCode()))
            ConexionPerdida = true;
        throw;
    }
    return q;
}

QSqlQuery TDtMod::queryBound(const QString& sql, const QVariantList& values) const
{
    // A prepared statement goes on its own: what waits goes first.
    enviarDiferidas();
    QSqlQuery q(MyConnection);
    q.setForwardOnly(true);
    VerificarFallaInyectada(sql);
    if (!q.prepare(sql))
        Fallo(q, sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        Fallo(q, sql);
    return q;
}

void TDtMod::Fallo(const QSqlQuery& q, const QString& sql) const { FalloError(q.lastError(), sql); }

void TDtMod::FalloError(const QSqlError& e, const QString& sql) const
{
    if (EsConexionPerdida(e.nativeErrorCode().toInt()))
        ConexionPerdida = true;
    throw DbError(e, sql);
}

bool EsConexionPerdida(int errorServidor) { return errorServidor == 2006 || errorServidor == 2013; }

std::function<void()>& AlDesconectar()
{
    static std::function<void()> hook;
    return hook;
}

void SetAlDesconectar(std::function<void()> hook) { AlDesconectar() = std::move(hook); }

void TDtMod::Disconnect()
{
    if (!MyConnection.isOpen())
        return;
    if (AlDesconectar())
        AlDesconectar()();
    MyTEntidades.close();
    MyTSucursales.close();
    MyConnection.close();
    // The server lets go of what the session held.
    BloqueoTomado = false;
    TransaccionAbierta = false;
    ConexionPerdida = false;
    m_diferidas.clear();
}

void PrendeDataModule()
{
    LiberarDataModule();
    try {
        DtMod = new TDtMod();
    } catch (...) {
        throw AppError(kConectorNoInicializado);
    }
}

namespace {

// The parameters of the last connection made, for connecting again after the
// server went away. The password stays in this process's memory only.
TRMySQLConnection& UltimaConexion()
{
    static TRMySQLConnection r;
    return r;
}

// Connects the data module again after the server went away; the session's
// state (the active company and branch) is restored. False, with the
// connection still marked lost, when the server does not answer.
bool Reconectar(TDtMod& dm)
{
    const TRMySQLConnection& r = UltimaConexion();
    if (r.Host.isEmpty())
        return false;
    const qint64 entidad =
        dm.MyTEntidades.isEmpty() ? r.IdEntidad : dm.MyTEntidades.value(QStringLiteral("Id_Entidad")).toLongLong();
    const quint16 sucursal = dm.MyTSucursales.isEmpty()
                                 ? quint16(0)
                                 : quint16(dm.MyTSucursales.value(QStringLiteral("Id_Sucursal")).toUInt());
    dm.MyTEntidades.close();
    dm.MyTSucursales.close();
    dm.MyConnection.close();
    // The server let go of what the session held, and what waited belonged
    // to its transaction.
    dm.BloqueoTomado = false;
    dm.TransaccionAbierta = false;
    dm.descartarDiferidas();
    dm.MyConnection.setPassword(r.Psw);
    FijarEsperas();
    dm.MyConnection.setConnectOptions(OpcionesConexion());
    const bool open = dm.MyConnection.open();
    dm.MyConnection.setPassword(QString());
    if (open)
        InstalarEsperas(dm.MyConnection);
    if (!open) {
        try {
            AgregaLOG(QStringLiteral("Imposible volver a conectar al motor MySQL (%1:%2, base %3): %4")
                          .arg(r.Host)
                          .arg(r.Port)
                          .arg(r.DB, dm.MyConnection.lastError().text().trimmed()));
        } catch (const AppError&) {
        }
        return false;
    }
    dm.ConexionPerdida = false;
    SetIdEntidadActiva(entidad);
    if (sucursal != 0)
        SetIdSucursalActiva(sucursal);
    try {
        AgregaLOG(kConexionRecuperada);
    } catch (const AppError&) {
    }
    MsjInfo(kConexionRecuperada);
    return true;
}

} // namespace

TDtMod& Conexion()
{
    if (!DtMod)
        throw SinConexionError();
    // A lost connection is tried again on every access until the server
    // answers (a try that failed left it closed).
    if (DtMod->ConexionPerdida && !Reconectar(*DtMod))
        throw SinConexionError();
    if (!DtMod->MyConnection.isOpen())
        throw SinConexionError();
    return *DtMod;
}

bool ExisteDataModule() { return DtMod != nullptr; }

void LiberarDataModule()
{
    delete DtMod;
    DtMod = nullptr;
}

void ConnectByParam(const TRMySQLConnection& r)
{
    if (r.Host.isEmpty())
        throw ErrorAlUsuario(QStringLiteral("Parametro MySQLHost, sin valor"));
    if (r.Port == 0)
        throw ErrorAlUsuario(QStringLiteral("Parametro MySQLPort, sin valor"));
    if (r.DB.isEmpty())
        throw ErrorAlUsuario(QStringLiteral("Parametro MySQLDB, sin valor"));
    if (r.User.isEmpty())
        throw ErrorAlUsuario(QStringLiteral("Parametro MySQLUser, sin valor"));
    // The user waits for the server a bounded time, the look-up of its name
    // included (the driver's own look-up knows no limit): an address or the
    // local host needs none, a name is looked up first within the wait.
    const int esperaMs = EsperaConexionSegundos() * 1000;
    const QString sinRespuesta = QStringLiteral("Imposible conectar al motor MySQL por Parametros: "
                                                "el servidor %1 no respondió en %2 segundos.")
                                     .arg(r.Host)
                                     .arg(EsperaConexionSegundos());
    QElapsedTimer reloj;
    reloj.start();
    if (!EsDireccion(r.Host) && r.Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        switch (ResolverConLimite(r.Host, esperaMs)) {
        case Resolucion::Resuelto: break;
        case Resolucion::NoResuelto:
            throw ErrorAlUsuario(QStringLiteral("Imposible conectar al motor MySQL por Parametros"));
        case Resolucion::SinRespuesta: throw ErrorAlUsuario(sinRespuesta);
        }
    }
    PrendeDataModule();
    bool open = false;
    QString reason;
    try {
        QSqlDatabase& c = DtMod->MyConnection;
        c.setHostName(r.Host);
        c.setPort(r.Port);
        c.setDatabaseName(r.DB);
        c.setUserName(r.User);
        c.setPassword(r.Psw);
        open = c.open();
        if (!open)
            reason = c.lastError().text().trimmed();
        else
            InstalarEsperas(c);
        // The password is not kept on the connection once it is open.
        c.setPassword(QString());
        if (open) {
            UltimaConexion() = r;
            SetIdEntidadActiva(r.IdEntidad);
        }
    } catch (const std::exception& e) {
        // The company's rows could not be read on the new connection.
        open = false;
        reason = QString::fromUtf8(e.what());
    }
    if (!open) {
        // The log keeps the server's reason (it never holds the password);
        // the screen keeps the host's message.
        try {
            AgregaLOG(QStringLiteral("Imposible conectar al motor MySQL por Parametros (%1:%2, base %3, "
                                     "usuario %4): %5")
                          .arg(r.Host)
                          .arg(r.Port)
                          .arg(r.DB, r.User, reason.isEmpty() ? QStringLiteral("sin respuesta del servidor") : reason));
        } catch (const AppError&) {
            // A log that cannot be written must not hide the message below.
        }
        // A failure that took the whole wait is a server that did not answer.
        throw ErrorAlUsuario(reloj.elapsed() >= esperaMs - 250
                                 ? sinRespuesta
                                 : QStringLiteral("Imposible conectar al motor MySQL por Parametros"));
    }
}

bool ParametrosUltimaConexion(TRMySQLConnection& r)
{
    r = UltimaConexion();
    if (r.Host.isEmpty()) {
        r = TRMySQLConnection{};
        return false;
    }
    return true;
}

bool EsSuperuser()
{
    if (!ExisteDataModule())
        return false;
    const QString user = DtMod->MyConnection.userName();
    return SuperuserAccounts().contains(user, Qt::CaseSensitive);
}

QDateTime GetServerDateTime()
{
    if (!ExisteDataModule())
        return QDateTime();
    return Valor<QDateTime>(QStringLiteral("SELECT SYSDATE()AS Result"));
}

bool SetIdEntidadActiva(qint64 idEnt)
{
    if (!ExisteDataModule())
        return false;
    TDtMod& dm = Conexion();
    dm.MyTEntidades.close();
    dm.MyTEntidades.open(dm.MyConnection);
    return dm.MyTEntidades.locate(QStringLiteral("Id_Entidad"), idEnt);
}

bool SetIdSucursalActiva(quint16 idSuc)
{
    if (!ExisteDataModule())
        return false;
    TDtMod& dm = Conexion();
    dm.MyTSucursales.close();
    dm.MyTSucursales.open(dm.MyConnection);
    return dm.MyTSucursales.locate(QStringLiteral("Id_Sucursal"), idSuc);
}

qint64 GetIdEntidadActiva()
{
    if (!ExisteDataModule() || DtMod->MyTEntidades.isEmpty())
        return 0;
    return DtMod->MyTEntidades.value(QStringLiteral("Id_Entidad")).toLongLong();
}

QString GetIdEntidadActivaStr()
{
    if (!ExisteDataModule() || DtMod->MyTEntidades.isEmpty())
        return QString();
    return QString::number(GetIdEntidadActiva());
}

quint8 GetIdSucursalActiva()
{
    if (!ExisteDataModule())
        return 0;
    return quint8(DtMod->MyTSucursales.value(QStringLiteral("Id_Sucursal")).toUInt());
}

namespace {

QString TextOf(const QString& sql)
{
    if (!ExisteDataModule())
        return QString();
    return Valor<QString>(sql);
}

int IntOf(const QString& sql)
{
    if (!ExisteDataModule())
        return 0;
    return Valor<int>(sql);
}

int BranchInt(const char* field)
{
    if (!ExisteDataModule())
        return 0;
    return DtMod->MyTSucursales.value(QLatin1String(field)).toInt();
}

} // namespace

QString GetRazonSocialEntidad(qint64 idEnt)
{
    return TextOf(QStringLiteral("SELECT RazonSocial AS Result FROM Entidades WHERE (Id_Entidad = %1)").arg(idEnt));
}

QString GetTituloPantallaSucursal(int idSuc)
{
    return TextOf(
        QStringLiteral("SELECT TituloPantalla AS Result FROM Sucursales WHERE (Id_Sucursal = %1)").arg(idSuc));
}

QString GetNroCUITEntidad(qint64 idEnt)
{
    return TextOf(QStringLiteral("SELECT NroCUIT AS Result\nFROM Entidades\nWHERE (Id_Entidad = %1)\n"
                                 "  AND NOT(Estado = 22)\nLIMIT 1")
                      .arg(idEnt));
}

QString GetCodSucursal(quint16 idSuc)
{
    return TextOf(QStringLiteral("SELECT CodSucursal AS Result\nFROM Sucursales\nWHERE (Id_Sucursal = %1)\n"
                                 "  AND NOT(Estado = 3)AND NOT(Estado = 22)\nLIMIT 1")
                      .arg(idSuc));
}

int GetDefaultIdDepositoIN()
{
    if (!ExisteDataModule())
        return 0;
    Conexion().MyTSucursales.refresh();
    return BranchInt("DefaultIdDepositoIN");
}

int GetDefaultIdDepositoOUT()
{
    if (!ExisteDataModule())
        return 0;
    Conexion().MyTSucursales.refresh();
    return BranchInt("DefaultIdDepositoOUT");
}

int GetPrimerIdPtoVta(qint64 idEnt)
{
    return IntOf(QStringLiteral("SELECT MIN(Id_PtoVta)AS Result\nFROM PuntosDeVentas\n"
                                "WHERE (Id_Entidad = %1)\n      AND NOT(Estado IN(3,22))")
                     .arg(idEnt));
}

QString GetNroPtoVta(quint16 idPtoVta)
{
    return TextOf(QStringLiteral("SELECT NroPtoVta AS Result\nFROM PuntosDeVentas\n"
                                 "WHERE (Id_PtoVta = %1)\nLIMIT 1")
                      .arg(idPtoVta));
}

quint8 GetIdClasePtoVta(quint16 idPtoVta)
{
    return quint8(IntOf(QStringLiteral("SELECT Id_PtoVtaClase AS Result\nFROM PuntosDeVentas\n"
                                       "WHERE (Id_PtoVta = %1)\nLIMIT 1")
                            .arg(idPtoVta)));
}

int GetCDP() { return BranchInt("DecimalesPrecios"); }
int GetCDU() { return BranchInt("DecimalesUnidades"); }
int GetCDZ() { return BranchInt("DecimalesPiezas"); }

QString GetCDPStr() { return SetDisplayFormatXCantDecimales(quint8(GetCDP())); }
QString GetCDUStr() { return SetDisplayFormatXCantDecimales(quint8(GetCDU())); }
QString GetCDDefStr() { return ExisteDataModule() ? SetDisplayFormatXCantDecimales(2) : QString(); }
QString GetCDCotStr() { return SetDisplayFormatXCantDecimales(4); }

} // namespace trv
