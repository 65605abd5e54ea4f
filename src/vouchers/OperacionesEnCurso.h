#pragma once
// The journal of operations that write many rows without one transaction (a
// collection or payment saved, or annulled). While such an operation runs
// its workstation holds a named server lock of its own and a row of
// OperacionesEnCurso names it; every number it takes from a numerator and
// every voucher it inserts is written into OperacionesEnCursoComprobantes in
// the very transaction that takes the number or inserts the voucher. The
// operation's last step removes its rows. A row whose lock is free belongs
// to a workstation that died (or lost the server) on the way: recovery
// (treasury/OperacionesInterrumpidas.h) undoes what it left.
//
//     TOperacionEnCurso op('G', 22);   // lock taken, row written
//     ... the writes of the save ...
//     op.Terminar();                   // rows removed: the save stands
//
// The operation is handed to the steps that record into it: the numbering
// and the voucher insert take it as an argument (none: the write belongs to
// no operation), and recording into an operation that is not open raises,
// so a save that forgot to open one fails instead of losing its recovery.
#include "core/data/ColumnMap.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace trv {

// The class of a save at invoicing (the mixed collection of a saved voucher):
// recovery also undoes what it wrote under vouchers it did not create.
inline constexpr char kClaseOperacionFacturador = 'F';
// The class of a voucher generated from the editor's work rows
// (invoicing/GeneracionComprobante.h): recovery marks each voucher it
// inserted with its lines, VAT rows, other taxes and calculated copy.
inline constexpr char kClaseOperacionGeneracion = 'V';
// The class of a new voucher saved by the editor (invoicing/FactAuxGeneracion.h):
// the generation nested in it, then the side records and the payment.
// Recovery annuls each voucher it inserted (state 22) with what it
// generated, gives the stock back, restores the base vouchers and the
// states it recorded, and logs the numbers consumed.
inline constexpr char kClaseOperacionEditor = 'E';

// A row of OperacionesEnCurso.
struct TROperacionEnCurso {
    qint64 IdOperacion = 0;
    qint64 IdEntidad = 0;
    char Clase = 0; // 'G' a save, 'A' an annulment, 'F' a save at invoicing, 'V' a generation, 'E' an editor's save
    QString NombreBloqueo;
    qint64 IdConexion = 0;
    qint32 IdUsuario = 0;
    double Fecha = 0;
    quint8 EstadoAE = 0;
    qint32 IdComprobante = 0;
};

// A row of OperacionesEnCursoComprobantes: a voucher inserted ('C'), a
// cheque inserted ('Q', its id in IdComprobante) or a number taken ('N');
// and, for a save that writes under vouchers it did not create, a voucher's
// balance, state and payment date before the save changed them ('S'), a
// cash row ('K', its Id_Caja in IdComprobante), a current-account movement
// ('M', its Id_CCEmpre in IdComprobante) and the application rows a voucher
// it did not create made ('R', the applying voucher).
struct TROperacionComprobante {
    qint64 IdOperacionComp = 0;
    qint64 IdOperacion = 0;
    char Clase = 0;
    qint32 IdComprobante = 0;
    qint32 IdPtoVta = 0;
    quint16 TipoComprobante = 0;
    QString NroComprobante;
    double SaldoPrevio = 0;
    quint8 EstadoPrevio = 0;
    double FechaPagoPrevia = 0;
};

class TOperacionEnCurso {
public:
    // Opens an operation of the active company: takes a named lock of its
    // own and writes the row (the active user, the connection, now) in one
    // statement, the row only when the lock was taken. Raises (DbError,
    // AppError) with nothing held when either fails.
    TOperacionEnCurso(char clase, quint8 estadoAE, qint32 idComprobante = 0);
    // Recovery's form: adopts the row `r` whose lock the caller already took
    // (the guard releases it).
    explicit TOperacionEnCurso(const TROperacionEnCurso& r);
    // Releases the lock; the rows stay unless Terminar ran, so an operation
    // that did not end is found by the next recovery.
    ~TOperacionEnCurso();
    TOperacionEnCurso(const TOperacionEnCurso&) = delete;
    TOperacionEnCurso& operator=(const TOperacionEnCurso&) = delete;

    // Removes the operation's rows in one statement: from here on what it
    // wrote stands. Raises DbError when they could not be removed (they all
    // stay then). The lock goes in the same round trip.
    void Terminar();
    bool Terminada() const { return m_terminada; }
    const TROperacionEnCurso& Fila() const { return m_fila; }

private:
    TROperacionEnCurso m_fila;
    bool m_terminada = false;
    bool m_liberada = false;
    // Opened here (not adopted by recovery): counted by HayOperacionAbierta.
    bool m_propia = false;
};

// Whether an operation this program opened (not one recovery adopted) is
// still open: a step that runs inside it is nested in it.
bool HayOperacionAbierta();

// The message of a recording into no open operation.
inline const QString kSinOperacionAbierta = QStringLiteral("No hay una operación en curso en la que registrar.");

// The table a transaction that records into `op` must lock too
// (", OperacionesEnCursoComprobantes WRITE"); empty for none.
QString LockRegistroOperacion(const TOperacionEnCurso* op);
// Record into `op` a voucher inserted, or a number taken. Called inside the
// transaction that inserts the voucher or advances the numerator, with
// LockRegistroOperacion(op) in its lock list. Each Registrar… raises
// AppError (kSinOperacionAbierta) when `op` is none or already ended, and
// DbError when the row cannot be written.
void RegistrarComprobanteEnOperacion(TOperacionEnCurso* op, qint32 idComprobante, quint16 tipo);
// A cheque inserted ('Q', its id in Id_Comprobante).
void RegistrarChequeEnOperacion(TOperacionEnCurso* op, qint32 idCheque);
void RegistrarNumeroEnOperacion(TOperacionEnCurso* op, qint32 idPtoVta, quint16 tipo, const QString& nro);
// Records into `op` a voucher's balance, state and payment date as they
// stand before the operation changes them; recovery gives back the first
// one recorded for each voucher. Raises DbError when the voucher cannot be
// read or the row written.
void RegistrarSaldoEnOperacion(TOperacionEnCurso* op, qint32 idComprobante);
// A row written under a voucher the operation did not create: a cash row
// ('K', by its Id_Caja), a current-account movement ('M', by its Id_CCEmpre)
// or the application rows of a voucher ('R'). Called inside the transaction
// that writes the row.
void RegistrarFilaEnOperacion(TOperacionEnCurso* op, char clase, qint32 id);

// States a save changes under rows it neither created nor annuls with its
// voucher, recorded before they change, in one statement each: `select`
// gives one row per changed row with its id ("Id"), its state ("Estado")
// and, where the class keeps one more value, "Previo" (else 0). The classes:
// a lot ('L'), a serial number ('E'), a vehicle ('H'), a bounced cheque
// ('X', Previo whether it was in portfolio), a cheque's outgoing voucher
// ('Y', its type as the state and its id as Previo) and a current-account
// line a save withdrew ('W'). Recovery gives each its first recorded state back.
// Raises AppError (kSinOperacionAbierta) when `op` is none or ended.
void RegistrarEstadosEnOperacion(TOperacionEnCurso* op, char clase, const QString& select);

// The rows of an operation.
bool LeerOperacionEnCurso(qint64 idOperacion, TROperacionEnCurso& r);
QList<TROperacionComprobante> LeerComprobantesDeOperacion(qint64 idOperacion);
// The operations of the active company, oldest first.
QList<TROperacionEnCurso> OperacionesEnCursoDeLaEmpresa();

// The column maps of both tables.
const ColumnMap<TROperacionEnCurso>& ColumnasOperacionEnCurso();
const ColumnMap<TROperacionComprobante>& ColumnasOperacionComprobante();

} // namespace trv
