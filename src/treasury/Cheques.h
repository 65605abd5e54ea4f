#pragma once
// The cheque register: reading, numbering, inserting, updating and deleting
// cheques, the portfolio sums of the credit check, the classes of cheques,
// a cheque's line in the current accounts and the scanned images kept in
// the database server's file store.
//
// InicializaRCheque and InsertRegCheque take their own table locks and
// transaction: they are not called while the connection holds another lock
// or transaction guard (core/data/Bloqueos.h).
#include "core/reports/ResultadoPantalla.h"
#include "entities/TEmpresas.h"
#include "treasury/TCheques.h"

#include <QByteArray>
#include <QString>

namespace trv {

class TOperacionEnCurso;

// The tables locked while an internal number is read, checked and taken.
inline const QString LockNumeracionCheques =
    QStringLiteral("PuntosDeVentas WRITE, NumeradoresComprobantes WRITE,Cheques WRITE, TiposComprobantes WRITE;");

// Loads the cheque of that id; false (and an empty record) when the data
// module is missing or there is no such cheque.
bool GetRCheque(qint64 IdCheque, TRCheque& Ch);
// Loads the company's cheque, not deleted, with that internal number; false
// (and an empty record) when there is none.
bool GetRChequeXNroInterno(qint64 NroIntCh, TRCheque& Ch);

// Prepares a new cheque of the active company, branch, user and default
// currency, and reserves its internal number from the numerator of type 96
// of the company's first point of sale: the number is read, checked and the
// numerator advanced under the numbering locks, in one transaction. True;
// when a cheque of the company already has that number the numerator is
// left as it was and "Ya existe el Cheque " + the number is raised
// (AppError) once the locks are released. A database error reaches the caller with nothing
// taken.
bool InicializaRCheque(TRCheque& Ch, TOperacionEnCurso* op = nullptr);
// A cheque of the active company, neither annulled nor deleted, has that
// internal number.
bool ExisteChequeXNroInt(const QString& NroInt);

// Writes a new cheque and gives back its id in Ch.IdCheque. The row, the
// reading of its id (the table's highest, read before the lock is let go of)
// and the "Alta Cheque" log line are kept or undone together. A database
// error reaches the caller with nothing written. Inside an operation of the
// journal (`op`) the cheque, like the number InicializaRCheque takes, is
// recorded into it in the same transaction.
void InsertRegCheque(TRCheque& Ch, TOperacionEnCurso* op = nullptr);
// Rewrites every column of the cheque of Ch.IdCheque; true once written.
// An id of 0 raises "Parametro debe tener cargo el campo Id" (AppError). A database error reaches the caller.
bool UpdateRegCheque(const TRCheque& Ch);
// Removes the row (BorradoFisico) or sets its Estado to EstadoAE, and logs
// "Eliminó Cheque". True at once for an id of 0 or less; false when the user
// declines "Borrar Cheque?" (asked through Confirma when given) or the
// database refuses (the reason logged).
bool DeleteRegCheque(qint64 IdChq, bool BorradoFisico, const TPreguntasPantalla* Confirma, quint8 EstadoAE);
// The highest Id_Cheque of the table; 0 when it is empty.
qint32 GetUltIdCheque();

// Copy the company's id, code and name (cut to 40) into the received-from
// or the handed-to fields.
void AsignarEmpRecibidoDeARCheque(const TREmpresa& E, TRCheque& Ch);
void AsignarEmpEntregadoAARCheque(const TREmpresa& E, TRCheque& Ch);

// Sums for the credit check, over the active company's cheques neither
// annulled nor deleted received from the company: those in portfolio, and
// those handed on whose deposit date is today or later. 0 when none.
double GetChequesDeEmpresaEnCartera(qint32 IdEmp);
double GetChequesDeEmpresaEntregadosA3ros(qint32 IdEmp);

// The name of a class of cheques; empty when there is none.
QString GetClaseChequesNombre(quint8 IdClase);

// Sets Estado 22 on the cheque's lines (type 96) in the current accounts.
// False for id 0 or when the database refuses (the reason logged).
bool DeleteChequeFromCCEmpre(qint64 IdCheque);

// ---- Images in the server's file store --------------------------------------

// Stores one scanned side of a cheque: the bytes become a file of the
// server's file store, named from the company and cheque ids and generated
// digits only, and a Cheques_Imagenes row keeps its name. Nothing for no
// bytes. When the server cannot write the file the error reaches the caller
// and no row is added.
void InsertChequeImagen(qint64 IdChq, bool Frente, const QByteArray& Jpeg);
// The name in the file store of the newest image of that side of the
// cheque that is not deleted; empty when there is none.
QString GetChequeImagenFileNameServer(qint64 IdChq, bool Frente);
// Reads the file of an image back from the server's file store. False (and
// no bytes) for a name that is not a plain file directly in the store's
// folder, or a file the server cannot read.
bool GetChequeImagen(qint64 IdChq, const QString& FileNameServer, QByteArray& Jpeg);

} // namespace trv
