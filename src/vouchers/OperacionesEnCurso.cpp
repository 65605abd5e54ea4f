/*
 * Journals long-running operations in two tables so that an interrupted one can be found later.
 * The constructor takes a named lock and writes the parent row in one statement. The Registrar
 * functions then get a child record from Registro, which refuses a null or ended operation, fill
 * it in and insert it. Terminar deletes parent and children together, and the destructor frees the
 * lock if that has not been done yet. The reading functions give the rows back through the same
 * column maps that write them. A program-wide count of the operations opened here answers
 * HayOperacionAbierta.
 */
#include "vouchers/OperacionesEnCurso.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <vector>

namespace trv {

namespace {

// A record goes in the transaction of what it records, with its next
// statement.
void Registrar(const TROperacionComprobante& r) { Conexion().execDiferido(ColumnasOperacionComprobante().insert(r)); }

// The operations this program opened that are still open (the program has
// one connection).
int g_abiertas = 0;

// The row of a record into `op`, which must be open.
TROperacionComprobante Registro(const TOperacionEnCurso* op, char clase)
{
    // The null test comes first so that Terminada() is not called through a null pointer. Callers
    // run this before they look at their own ids, so a missing operation raises even when there is
    // nothing to record.
    if (!op || op->Terminada())
        throw AppError(kSinOperacionAbierta);
    TROperacionComprobante r;
    r.IdOperacion = op->Fila().IdOperacion;
    r.Clase = clase;
    return r;
}

} // namespace

// The map is built on the first call and shared from then on. The constructor of TOperacionEnCurso
// recognises "Id_Conexion" and "Fecha" by these exact names; if one is renamed here alone, the
// value in m_fila is written instead of the server's.
const ColumnMap<TROperacionEnCurso>& ColumnasOperacionEnCurso()
{
    using R = TROperacionEnCurso;
    static const ColumnMap<R> m(QStringLiteral("OperacionesEnCurso"), {
                                                                          Col("Id_Operacion", &R::IdOperacion).clave(),
                                                                          Col("Id_Entidad", &R::IdEntidad),
                                                                          Col("Clase", &R::Clase),
                                                                          Col("NombreBloqueo", &R::NombreBloqueo),
                                                                          Col("Id_Conexion", &R::IdConexion),
                                                                          Col("Id_Usuario", &R::IdUsuario),
                                                                          ColFechaHora("Fecha", &R::Fecha),
                                                                          Col("EstadoAE", &R::EstadoAE),
                                                                          Col("Id_Comprobante", &R::IdComprobante),
                                                                      });
    return m;
}

// One row shape serves every class of record: the fields a class does not use keep the defaults of
// the struct. Inserts and LeerComprobantesDeOperacion both go through this map, so a column added
// here reaches both.
const ColumnMap<TROperacionComprobante>& ColumnasOperacionComprobante()
{
    using R = TROperacionComprobante;
    static const ColumnMap<R> m(QStringLiteral("OperacionesEnCursoComprobantes"),
                                {
                                    Col("Id_OperacionComp", &R::IdOperacionComp).clave(),
                                    Col("Id_Operacion", &R::IdOperacion),
                                    Col("Clase", &R::Clase),
                                    Col("Id_Comprobante", &R::IdComprobante),
                                    Col("Id_PtoVta", &R::IdPtoVta),
                                    Col("TipoComprobante", &R::TipoComprobante),
                                    Col("NroComprobante", &R::NroComprobante),
                                    Col("SaldoPrevio", &R::SaldoPrevio),
                                    Col("EstadoPrevio", &R::EstadoPrevio),
                                    ColFecha("FechaPagoPrevia", &R::FechaPagoPrevia),
                                });
    return m;
}

TOperacionEnCurso::TOperacionEnCurso(char clase, quint8 estadoAE, qint32 idComprobante)
{
    // A name no other operation has had (128 random bits), its lock and the
    // row, with the session and the server's time the row keeps, in one
    // statement: the row is written only when the lock was taken, and a
    // held lock always has its row.
    const QString nombre = QStringLiteral("trvop_") + QUuid::createUuid().toString(QUuid::Id128);
    m_fila.IdEntidad = GetIdEntidadActiva();
    m_fila.Clase = clase;
    m_fila.NombreBloqueo = nombre;
    m_fila.IdUsuario = UsuarioActivo.IdUsuario;
    m_fila.EstadoAE = estadoAE;
    m_fila.IdComprobante = idComprobante;
    // The map's columns and literals, the session and the time given by
    // the server as the row is written.
    const ColumnMap<TROperacionEnCurso>& m = ColumnasOperacionEnCurso();
    // Both lists grow in the same pass and skip the same entries, so the nth value belongs to the
    // nth column.
    QStringList columnas, valores;
    for (const Columna<TROperacionEnCurso>& c : m.entradas()) {
        if (!c.inserta)
            continue;
        columnas << c.nombre;
        // CONNECTION_ID() is evaluated in the session that runs GET_LOCK, so the row names the
        // very connection that holds the lock.
        valores << (c.nombre == QLatin1String("Id_Conexion") ? QStringLiteral("CONNECTION_ID()")
                    : c.nombre == QLatin1String("Fecha")     ? QStringLiteral("SYSDATE()")
                                                             : c.literal(m_fila));
    }
    // The timeout of 0 makes GET_LOCK answer at once. It gives 1 when the lock is taken, 0 when
    // another session holds it and NULL on an error; only 1 passes the WHERE, so in the other
    // cases the SELECT yields no row to insert. RETURNING brings back the values the server filled
    // in without a second query.
    const QString insert = QStringLiteral("INSERT INTO ") + m.tabla() + QLatin1Char('(') +
                           columnas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                           valores.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE (GET_LOCK(") +
                           StrMySqlStr(nombre) + QStringLiteral(", 0) = 1) RETURNING Id_Operacion, Id_Conexion, Fecha");
    bool escrita = false;
    try {
        QSqlQuery q = Conexion().query(insert);
        if (q.next()) {
            // The namespace is spelled out because inside this class the plain name Fila means the
            // member function.
            const trv::Fila f(q.record());
            m_fila.IdOperacion = f.i64("Id_Operacion");
            m_fila.IdConexion = f.i64("Id_Conexion");
            m_fila.Fecha = ToTDateTime(f.v("Fecha").toDateTime());
            escrita = true;
        }
    } catch (...) {
        // The statement may have taken the lock before it failed.
        LiberarBloqueoNombrado(nombre);
        // A constructor that throws never gets its destructor run, so the lock has to be released
        // by hand on the failing paths.
        throw;
    }
    // No row: the lock was not taken (another session holds it), nothing
    // is held.
    if (!escrita)
        throw AppError(kTablaBloqueadaPorOtraEstacion);
    // Without an id the child records would point to no operation and the DELETE in Terminar would
    // match nothing, so the operation is refused here.
    if (m_fila.IdOperacion == 0) {
        LiberarBloqueoNombrado(nombre);
        throw AppError(QStringLiteral("No se pudo registrar la operación en curso."));
    }
    // Set after the last possible throw, so the count includes only operations whose destructor
    // will take them out again.
    m_propia = true;
    ++g_abiertas;
}

// m_propia stays false, so neither this object nor its destructor touches the count. m_liberada
// stays false too, which is what makes the destructor release the lock the caller took.
TOperacionEnCurso::TOperacionEnCurso(const TROperacionEnCurso& r) : m_fila(r) {}

TOperacionEnCurso::~TOperacionEnCurso()
{
    // The count follows the life of the object, not Terminar: it drops only here.
    if (m_propia)
        --g_abiertas;
    if (!m_liberada)
        LiberarBloqueoNombrado(m_fila.NombreBloqueo);
}

void TOperacionEnCurso::Terminar()
{
    // A second call sends nothing. After a failed DELETE the flag is still false, so the call can
    // be repeated.
    if (m_terminada)
        return;
    // The row and what it recorded go in one statement: all of them or none.
    // The lock, which only told that the rows were in use, is released right
    // after it; the server does not run the release when the DELETE fails.
    int fallida = -1;
    // `fallida` receives the position of the statement that failed: 0 is the DELETE, 1 the
    // release. With 0, or with -1 left from the start, the error goes on to the caller and the
    // operation stays open; with 1 the rows are already gone and the operation counts as ended.
    // The LEFT JOIN matters for an operation that recorded nothing: an inner join would find no
    // pair and leave its parent row behind.
    try {
        Conexion().queryLote(
            {QStringLiteral("DELETE O, C FROM OperacionesEnCurso AS O "
                            "LEFT JOIN OperacionesEnCursoComprobantes AS C ON (C.Id_Operacion = O.Id_Operacion) "
                            "WHERE (O.Id_Operacion = ") +
                 N(m_fila.IdOperacion) + QStringLiteral(")"),
             SentenciaLiberarBloqueoNombrado(m_fila.NombreBloqueo)},
            &fallida);
        m_liberada = true;
    } catch (...) {
        // The release alone failed: the guard tries it again as it goes.
        if (fallida != 1)
            throw;
    }
    // From here on Registro refuses this operation, since its parent row no longer exists.
    m_terminada = true;
}

bool HayOperacionAbierta() { return g_abiertas > 0; }

// Under LOCK TABLES a session can use only the tables it listed, so an insert into the journal
// would fail without this entry. The text starts with a comma because it is appended to a list
// that already has a table.
QString LockRegistroOperacion(const TOperacionEnCurso* op)
{
    return op ? QStringLiteral(", OperacionesEnCursoComprobantes WRITE") : QString();
}

void RegistrarComprobanteEnOperacion(TOperacionEnCurso* op, qint32 idComprobante, quint16 tipo)
{
    // The operation is checked before the id: an id of 0 records nothing, but only once the
    // operation is known to be open.
    TROperacionComprobante r = Registro(op, 'C');
    if (idComprobante == 0)
        return;
    r.IdComprobante = idComprobante;
    r.TipoComprobante = tipo;
    Registrar(r);
}

void RegistrarChequeEnOperacion(TOperacionEnCurso* op, qint32 idCheque)
{
    TROperacionComprobante r = Registro(op, 'Q');
    if (idCheque == 0)
        return;
    r.IdComprobante = idCheque;
    Registrar(r);
}

// There is no test for an empty id here: the row is identified by point of sale, type and number,
// and IdComprobante stays 0.
void RegistrarNumeroEnOperacion(TOperacionEnCurso* op, qint32 idPtoVta, quint16 tipo, const QString& nro)
{
    TROperacionComprobante r = Registro(op, 'N');
    r.IdPtoVta = idPtoVta;
    r.TipoComprobante = tipo;
    // Only the first 20 characters are kept; a number of 23 would lose its last three.
    r.NroComprobante = nro.left(20);
    Registrar(r);
}

// Must run before the voucher is updated, because it reads the values from the table at the moment
// of the call. A null balance or state is recorded as 0. A voucher that does not exist raises, so
// the caller does not go on without a record to restore from.
void RegistrarSaldoEnOperacion(TOperacionEnCurso* op, qint32 idComprobante)
{
    TROperacionComprobante r = Registro(op, 'S');
    if (idComprobante == 0)
        return;
    r.IdComprobante = idComprobante;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT IFNULL(Saldo, 0) AS Saldo, IFNULL(Estado, 0) AS Estado, "
                                                  "FechaPago FROM Comprobantes WHERE (Id_Comprobante = ") +
                                   N(idComprobante) + QStringLiteral(");"));
    if (!q.next())
        throw AppError(QStringLiteral("No se encontró el comprobante %1.").arg(idComprobante));
    const Fila f(q.record());
    r.SaldoPrevio = f.d("Saldo");
    r.EstadoPrevio = quint8(f.i64("Estado"));
    r.FechaPagoPrevia = f.fecha("FechaPago");
    Registrar(r);
}

// The letter goes into the row as given and is not checked here, so the caller must pass one that
// the reader of the journal knows.
void RegistrarFilaEnOperacion(TOperacionEnCurso* op, char clase, qint32 id)
{
    TROperacionComprobante r = Registro(op, clase);
    if (id == 0)
        return;
    r.IdComprobante = id;
    Registrar(r);
}

// Each result row becomes a copy of `base` with its own id, state and extra value. "Previo"
// travels in SaldoPrevio, a double, which holds any 32-bit id exactly. The query must run before
// the states change.
void RegistrarEstadosEnOperacion(TOperacionEnCurso* op, char clase, const QString& select)
{
    const TROperacionComprobante base = Registro(op, clase);
    std::vector<TROperacionComprobante> filas;
    QSqlQuery q = Conexion().query(select);
    while (q.next()) {
        const Fila f(q.record());
        TROperacionComprobante r = base;
        r.IdComprobante = qint32(f.i64("Id"));
        r.EstadoPrevio = quint8(f.i64("Estado"));
        r.SaldoPrevio = f.d("Previo");
        filas.push_back(r);
    }
    // A query without rows sends nothing, as an INSERT needs at least one row of values.
    if (!filas.empty())
        Conexion().exec(ColumnasOperacionComprobante().insert(filas));
}

bool LeerOperacionEnCurso(qint64 idOperacion, TROperacionEnCurso& r)
{
    QSqlQuery q = Conexion().query(ColumnasOperacionEnCurso().selectPorClave(idOperacion));
    if (!q.next())
        return false;
    // Cleared only once a row is found, so on false the caller's `r` is untouched, and on true
    // nothing of its earlier content remains.
    r = TROperacionEnCurso{};
    ColumnasOperacionEnCurso().leer(q.record(), r);
    return true;
}

// Ordered by key so that, with several records of one voucher, the reader can tell which came
// first; giving back the first recorded state depends on it.
QList<TROperacionComprobante> LeerComprobantesDeOperacion(qint64 idOperacion)
{
    QList<TROperacionComprobante> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + ColumnasOperacionComprobante().listaLectura() +
                                   QStringLiteral(" FROM OperacionesEnCursoComprobantes WHERE (Id_Operacion = ") +
                                   N(idOperacion) + QStringLiteral(") ORDER BY Id_OperacionComp;"));
    while (q.next()) {
        TROperacionComprobante r;
        ColumnasOperacionComprobante().leer(q.record(), r);
        l << r;
    }
    return l;
}

// The query does not look at the locks, so operations still running on other workstations are
// listed as well. The caller has to test the lock of each before treating it as interrupted.
QList<TROperacionEnCurso> OperacionesEnCursoDeLaEmpresa()
{
    QList<TROperacionEnCurso> l;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + ColumnasOperacionEnCurso().listaLectura() +
                                   QStringLiteral(" FROM OperacionesEnCurso WHERE (Id_Entidad = ") +
                                   N(GetIdEntidadActiva()) + QStringLiteral(") ORDER BY Id_Operacion;"));
    while (q.next()) {
        TROperacionEnCurso r;
        ColumnasOperacionEnCurso().leer(q.record(), r);
        l << r;
    }
    return l;
}

} // namespace trv
