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
    if (lock.isEmpty()) {
        dm.exec(QStringLiteral("START TRANSACTION"));
        dm.TransaccionAbierta = true;
        m_dm = &dm;
        return;
    }
    if (!EsListaLockTables(lock))
        throw SqlTextoRechazado(QStringLiteral("Lista de tablas a bloquear no válida: \"%1\"").arg(lock));
    // Autocommit off and the lock's wait in one statement: LockTables need
    // not set the wait again.
    dm.exec(QStringLiteral("SET autocommit = 0, SESSION lock_wait_timeout = %1").arg(EsperaLockTablesSegundos()));
    dm.TransaccionAbierta = true;
    m_dm = &dm;
    m_conBloqueo = true;
    try {
        LockTables(lock, false);
    } catch (...) {
        Deshacer();
        throw;
    }
}

Transaccion::~Transaccion() { Deshacer(); }

void Transaccion::Deshacer() noexcept
{
    TDtMod* dm = std::exchange(m_dm, nullptr);
    if (!SigueAbierta(dm))
        return;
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
    // after it.
    m_dm->exec(m_conBloqueo ? QStringLiteral("SET autocommit = 1") : QStringLiteral("COMMIT"));
    m_confirmada = true;
    TDtMod* dm = std::exchange(m_dm, nullptr);
    dm->TransaccionAbierta = false;
    if (!m_conBloqueo)
        return;
    // Kept: now the locks go back.
    try {
        UnLockTables();
    } catch (...) {
        dm->BloqueoTomado = false;
        // A session that kept the locks cannot be trusted with the next
        // statement: the next access connects again, and the server lets
        // go of what the old session held.
        dm->ConexionPerdida = true;
        throw;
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

void LiberarBloqueoNombrado(const QString& nombre) noexcept
{
    try {
        Conexion().exec(QStringLiteral("DO RELEASE_LOCK(") + StrMySqlStr(nombre) + QLatin1Char(')'));
    } catch (const std::exception& e) {
        Registrar(e);
    }
}

BloqueoNombrado::~BloqueoNombrado() { LiberarBloqueoNombrado(m_nombre); }

} // namespace trv
