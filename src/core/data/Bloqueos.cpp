#include "core/data/Bloqueos.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/settings/Log.h"
#include "core/text/SqlTexto.h"

#include <QVariant>

#include <exception>
#include <utility>

namespace trv {

namespace {

const QString kYaTomada = QStringLiteral(
    "La conexión ya tiene tablas bloqueadas o una transacción abierta: un bloqueo o una transacción nuevos "
    "las soltarían.");

void SinOtroGuarda(const TDtMod& dm)
{
    if (dm.BloqueoTomado || dm.TransaccionAbierta)
        throw AppError(kYaTomada);
}

void Registrar(const std::exception& e)
{
    try {
        AgregaLOG(kLogExcepcion + QString::fromUtf8(e.what()));
    } catch (...) {
        // Without a log there is nowhere else to tell it.
    }
}

// Runs a statement of a release; its error is logged and goes no further.
void Soltar(const TDtMod& dm, const QString& sql) noexcept
{
    try {
        dm.exec(sql);
    } catch (const std::exception& e) {
        Registrar(e);
    } catch (...) {
    }
}

// The guard's connection, while it is still the open connection of the
// process (a data module freed or disconnected took everything with it).
bool SigueAbierta(const TDtMod* dm) { return dm && dm == DtMod && dm->MyConnection.isOpen(); }

} // namespace

// ---- Table locks -------------------------------------------------------------

BloqueoTablas::BloqueoTablas(const QString& lock)
{
    if (lock.isEmpty())
        return;
    TDtMod& dm = Conexion();
    SinOtroGuarda(dm);
    LockTables(lock);
    m_dm = &dm;
}

BloqueoTablas::~BloqueoTablas()
{
    if (!SigueAbierta(m_dm) || !m_dm->BloqueoTomado)
        return;
    m_dm->BloqueoTomado = false;
    Soltar(*m_dm, QStringLiteral("UNLOCK TABLES"));
}

// ---- Transactions ------------------------------------------------------------

Transaccion::Transaccion(const QString& lock)
{
    TDtMod& dm = Conexion();
    SinOtroGuarda(dm);
    // The opening goes with the transaction's first statement.
    if (lock.isEmpty()) {
        Abrir(dm, {QStringLiteral("START TRANSACTION")});
        return;
    }
    if (!EsListaLockTables(lock))
        throw SqlTextoRechazado(QStringLiteral("Lista de tablas a bloquear no válida: \"%1\"").arg(lock));
    m_conBloqueo = true;
    // Autocommit off and the lock's wait in one statement, sent with the
    // LOCK TABLES: LockTables need not set the wait again.
    Abrir(dm, {QStringLiteral("SET autocommit = 0, SESSION lock_wait_timeout = %1").arg(EsperaLockTablesSegundos())});
    try {
        LockTables(lock, false);
    } catch (...) {
        Deshacer();
        throw;
    }
}

void Transaccion::Abrir(TDtMod& dm, const QStringList& apertura)
{
    dm.TransaccionAbierta = true;
    m_dm = &dm;
    try {
        for (const QString& s : apertura)
            dm.execDiferido(s);
    } catch (...) {
        Deshacer();
        throw;
    }
}

Transaccion::Transaccion(Aislamiento)
{
    TDtMod& dm = Conexion();
    SinOtroGuarda(dm);
    // The isolation applies to the next transaction only.
    Abrir(dm, {QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"), QStringLiteral("START TRANSACTION")});
}

Transaccion::~Transaccion() { Deshacer(); }

void Transaccion::Deshacer() noexcept
{
    TDtMod* dm = std::exchange(m_dm, nullptr);
    if (!SigueAbierta(dm))
        return;
    // What waited for the next round trip is undone before it was sent.
    dm->descartarDiferidas();
    // ROLLBACK first: UNLOCK TABLES would commit what is pending.
    Soltar(*dm, QStringLiteral("ROLLBACK"));
    if (m_conBloqueo) {
        if (dm->BloqueoTomado)
            Soltar(*dm, QStringLiteral("UNLOCK TABLES"));
        dm->BloqueoTomado = false;
        Soltar(*dm, QStringLiteral("SET autocommit = 1"));
    }
    dm->TransaccionAbierta = false;
}

void Transaccion::Confirmar()
{
    if (!m_dm)
        return;
    if (!SigueAbierta(m_dm)) {
        m_dm = nullptr;
        throw SinConexionError();
    }
    // Under locks, turning autocommit back on is the commit: the server
    // commits the open transaction when autocommit goes from 0 to 1, and
    // fails the statement when it cannot (the transaction is then undone
    // by Deshacer, as after a failed COMMIT). The tables stay locked until
    // after it: the UNLOCK TABLES goes in the same round trip, and the
    // server runs it only when the commit went through.
    if (!m_conBloqueo) {
        m_dm->exec(QStringLiteral("COMMIT"));
        m_confirmada = true;
        std::exchange(m_dm, nullptr)->TransaccionAbierta = false;
        return;
    }
    int fallida = -1;
    std::exception_ptr alSoltar;
    try {
        m_dm->queryLote({QStringLiteral("SET autocommit = 1"), QStringLiteral("UNLOCK TABLES")}, &fallida);
    } catch (...) {
        if (fallida != 1)
            throw;
        alSoltar = std::current_exception();
    }
    // Kept; the locks went back, or the session cannot be trusted with them.
    m_confirmada = true;
    TDtMod* dm = std::exchange(m_dm, nullptr);
    dm->TransaccionAbierta = false;
    dm->BloqueoTomado = false;
    if (alSoltar) {
        // A session that kept the locks cannot be trusted with the next
        // statement: the next access connects again, and the server lets
        // go of what the old session held.
        dm->ConexionPerdida = true;
        std::rethrow_exception(alSoltar);
    }
}

BloqueoNombrado::BloqueoNombrado(const QString& clase)
{
    m_nombre =
        (clase + Valor<QString>(QStringLiteral("SELECT DATABASE()")) + QLatin1Char('_') + GetIdEntidadActivaStr())
            .left(64);
    const QVariant r =
        Valor<QVariant>(QStringLiteral("SELECT GET_LOCK(") + StrMySqlStr(m_nombre) + QStringLiteral(", ") +
                        QString::number(EsperaLockTablesSegundos()) + QLatin1Char(')'));
    if (r.isNull() || r.toInt() != 1)
        throw AppError(kTablaBloqueadaPorOtraEstacion);
}

QString SentenciaLiberarBloqueoNombrado(const QString& nombre)
{
    return QStringLiteral("DO RELEASE_LOCK(") + StrMySqlStr(nombre) + QLatin1Char(')');
}

void LiberarBloqueoNombrado(const QString& nombre) noexcept
{
    try {
        Conexion().exec(SentenciaLiberarBloqueoNombrado(nombre));
    } catch (const std::exception& e) {
        Registrar(e);
    }
}

BloqueoNombrado::~BloqueoNombrado() { LiberarBloqueoNombrado(m_nombre); }

} // namespace trv
