#pragma once
// Guards for what the connection holds for a while: MySQL table locks and a
// transaction. Each is given back when its scope ends, by return or by
// exception, so that no path leaves a table locked or a transaction open.
//
//     {
//         BloqueoTablas bloqueo(QStringLiteral("Empresas WRITE"));
//         Conexion().exec(insert);
//         id = Valor<qint64>(ultimoId);
//     } // unlocked here, also when a statement above raised
//
// The server allows one set of table locks and one transaction per session:
// a second LOCK TABLES lets go of the first one's locks, and LOCK TABLES or
// START TRANSACTION commit a transaction that is open. So the guards do not
// nest: making one while another holds the connection raises AppError.
#include <QString>
#include <QStringList>

namespace trv {

class TDtMod;

// The tables of `lock` ("Empresas WRITE", "Numeradores WRITE, PuntosDeVentas
// READ"), locked for the guard's life through LockTables. An empty list
// locks nothing. Raises SinConexionError without a connection,
// SqlTextoRechazado for a list that is not a lock list, DbError when the
// server does not grant the locks (nothing is held then).
class BloqueoTablas {
public:
    explicit BloqueoTablas(const QString& lock);
    // UNLOCK TABLES. An error here is written to the log and goes no
    // further: the server lets go of a session's locks when it ends, and
    // a failing unlock means the session is gone.
    ~BloqueoTablas();
    BloqueoTablas(const BloqueoTablas&) = delete;
    BloqueoTablas& operator=(const BloqueoTablas&) = delete;

private:
    TDtMod* m_dm = nullptr;
};

// A transaction for the guard's life: kept by Confirmar, undone when the
// scope ends without it. Every table of a company schema keeps transactions
// (InnoDB); temporary work tables of other engines do not, and what is
// written to them stays.
//
// With a lock list the tables are also locked for the guard's life, in the
// one order the server allows both: autocommit off, LOCK TABLES, the work,
// then the commit before UNLOCK TABLES. The commit is autocommit turned
// back on (the server commits the open transaction as it does); undoing is
// ROLLBACK, UNLOCK TABLES and autocommit back on.
//
// The opening goes to the server with the transaction's first statement,
// and statements run with TDtMod::execDiferido go together with the next one
// (DataModule.h).
class Transaccion {
public:
    explicit Transaccion(const QString& lock = QString());
    // Without locks, at read-committed isolation: the statements lock only
    // the rows they touch, not the gaps after a voucher's rows where another
    // workstation writes its own work rows.
    enum class Aislamiento { LecturaConfirmada };
    explicit Transaccion(Aislamiento);
    // ROLLBACK when not confirmed, then the locks and autocommit are given
    // back; errors are written to the log and go no further.
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // The commit (COMMIT, or under locks autocommit back on), then the locks
    // are given back; errors raise (DbError), and a commit that failed
    // leaves the guard to undo the work. Once confirmed the guard does
    // nothing more. When the release after the commit fails, the connection
    // is marked lost, so the next access starts a clean session
    // (DataModule.h, Conexion()).
    void Confirmar();
    // Whether the commit went through: a Confirmar that raised after it (the
    // locks could not be given back) has still kept the work.
    bool Confirmada() const { return m_confirmada; }

private:
    // ROLLBACK and every release, each error logged.
    void Deshacer() noexcept;
    // The transaction is open from here; its opening statements wait for its
    // first statement. A failure undoes it before it raises.
    void Abrir(TDtMod& dm, const QStringList& apertura);

    TDtMod* m_dm = nullptr;
    bool m_conBloqueo = false;
    bool m_confirmada = false;
};

// The statement that gives a named lock of this session back.
QString SentenciaLiberarBloqueoNombrado(const QString& nombre);
// Runs it; an error is written to the log and goes no further (the server
// lets the lock go when the session ends).
void LiberarBloqueoNombrado(const QString& nombre) noexcept;

// A named lock of the server (GET_LOCK) for the company's schema and active
// company: `clase` + schema + "_" + company, cut to the server's 64
// characters. Waited for as long as a table lock is, then AppError with
// kTablaBloqueadaPorOtraEstacion. It does not touch the table locks or the
// transaction, so the routines run inside keep theirs: it makes a check and
// a write that each lock their own tables happen as one for every
// workstation that takes the same lock.
class BloqueoNombrado {
public:
    explicit BloqueoNombrado(const QString& clase);
    // RELEASE_LOCK; an error is written to the log (the server lets the
    // lock go when the session ends).
    ~BloqueoNombrado();
    BloqueoNombrado(const BloqueoNombrado&) = delete;
    BloqueoNombrado& operator=(const BloqueoNombrado&) = delete;

private:
    QString m_nombre;
};

} // namespace trv
