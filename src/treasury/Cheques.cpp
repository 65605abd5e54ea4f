/*
 * Reads and writes the rows of the Cheques table and moves scanned images to and from files on the
 * database server. A new cheque passes first through InicializaRCheque, which fills the record and
 * reserves its internal number, and then through InsertRegCheque, which writes the row and sets
 * the id that UpdateRegCheque later needs. Loading, inserting and updating share the column map of
 * ColumnasCheque. The image functions pass their bytes through one temporary table, ChqsImgTmp,
 * which each call builds anew and drops on success and on error alike.
 */
#include "treasury/Cheques.h"

#include "core/data/ArchivosServidor.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "treasury/ChequesColumnas.h"
#include "vouchers/OperacionesEnCurso.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

const QString kTablaLog = QStringLiteral("CHEQUES");


// The company's cheques neither annulled nor deleted.
QString FiltrosVigentes(const QString& alias = QString())
{
    return GetFiltrosGralesSQLStr({fgIdEnt, fgEAnulado, fgEEliminado}, alias);
}

// Saving and reading an image need different columns, so a table left from an earlier call is
// dropped rather than reused. Being temporary, it is visible to this connection alone, and two
// workstations can use the same name at once.
void RecrearTablaImagen(const QString& columnas)
{
    const TDtMod& db = Conexion();
    db.exec(QStringLiteral("DROP TEMPORARY TABLE If EXISTS ChqsImgTmp;"));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE ChqsImgTmp (") + columnas + QStringLiteral(");"));
}

void BorrarTablaImagen() { Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ChqsImgTmp;")); }

} // namespace

bool GetRCheque(qint64 IdCheque, TRCheque& Ch)
{
    // Emptied before the first check, so that each return of false leaves no data of a previously
    // loaded cheque in the record.
    VaciarRCheque(Ch);
    if (!ExisteDataModule())
        return false;
    QSqlQuery q = Conexion().query(ColumnasCheque().selectPorClave(IdCheque));
    if (!q.next())
        return false;
    ColumnasCheque().leer(q.record(), Ch);
    return true;
}

bool GetRChequeXNroInterno(qint64 NroIntCh, TRCheque& Ch)
{
    // Finds the id first and leaves the loading to GetRCheque. Annulled cheques are found too,
    // since only deleted ones are filtered out here, and if several share the number the lowest id
    // wins.
    const qint64 id =
        Valor<qint64>(Lineas({QStringLiteral("SELECT Id_Cheque AS Result"), QStringLiteral("FROM Cheques"),
                              QStringLiteral("WHERE (NroInterno = ") + StrMySqlStr(N(NroIntCh)) + QStringLiteral(")"),
                              QStringLiteral("  AND ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, {}),
                              QStringLiteral("ORDER BY Id_Cheque"), QStringLiteral("LIMIT 1;")}));
    if (id == 0) {
        VaciarRCheque(Ch);
        return false;
    }
    return GetRCheque(id, Ch);
}

bool ExisteChequeXNroInt(const QString& NroInt)
{
    // A number held only by annulled or deleted cheques counts as free, because FiltrosVigentes
    // leaves both out. InicializaRCheque calls this under its lock on Cheques, which is what keeps
    // the answer true until the numerator has moved.
    const qint64 n =
        Valor<qint64>(Lineas({QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM Cheques"),
                              QStringLiteral("WHERE (NroInterno = ") + StrMySqlStr(NroInt) + QStringLiteral(")"),
                              QStringLiteral("  AND ") + FiltrosVigentes() + QLatin1Char(';')}));
    return n > 0;
}

bool InicializaRCheque(TRCheque& Ch, TOperacionEnCurso* op)
{
    // 1-2. Company, branch, point of sale, currency, user and state; read
    // before the numbering locks, which are held for the number alone.
    VaciarRCheque(Ch);
    // The order matters: the point of sale is looked up from the company, its number from the
    // point of sale, and the rate from the currency.
    Ch.IdEntidad = GetIdEntidadActiva();
    Ch.IdSucursal = GetIdSucursalActiva();
    Ch.IdPtoVta = GetPrimerIdPtoVta(Ch.IdEntidad);
    Ch.NroPtoVta = GetNroPtoVta(quint16(Ch.IdPtoVta)).left(4);
    Ch.Divisa = GetCodDivisaDefault();
    Ch.Cotizacion = GetDivisaValor(Ch.Divisa);
    Ch.ResponsableIngreso = UsuarioActivo.Usuario;
    Ch.Estado = 20;

    // 3-5. The number: read, checked and the numerator advanced under the
    // locks, in one transaction, so that two workstations never take the
    // same number and a failure leaves the numerator as it was.
    bool libre = false;
    {
        // Inside an operation of many writes the number taken goes into its
        // journal in this same transaction.
        QString lock = LockNumeracionCheques;
        // The constant closes with a semicolon, which has to go before the tables of the
        // operation's journal can be appended to the same lock list.
        if (lock.endsWith(QLatin1Char(';')))
            lock.chop(1);
        Transaccion numeracion(lock + LockRegistroOperacion(op));
        const quint16 pto = quint16(Ch.IdPtoVta);
        Ch.NroInterno = GetProxNroComprobante(pto, TipoCompCheque).left(10);
        libre = !ExisteChequeXNroInt(Ch.NroInterno.str());
        // The numerator advances only when the number is free. A taken number leaves it where it
        // was, so the next attempt meets the same number until that cheque or the numerator
        // changes.
        if (libre) {
            IncProxNroComprobante(pto, TipoCompCheque);
            if (op)
                RegistrarNumeroEnOperacion(op, pto, TipoCompCheque, Ch.NroInterno.str());
        }
        // Also reached when the number was taken; nothing has been written in that case, and the
        // error waits until the block has ended and the guard is gone.
        numeracion.Confirmar();
    }
    // Raised once the locks are given back.
    if (!libre)
        throw AppError(QStringLiteral("Ya existe el Cheque ") + Ch.NroInterno.str());
    return true;
}

// The highest id is that of a cheque just inserted only while a write lock on Cheques keeps other
// connections from inserting, as in InsertRegCheque.
qint32 GetUltIdCheque() { return qint32(Valor<qint64>(QStringLiteral("SELECT MAX(Id_Cheque)AS Result FROM Cheques"))); }

void InsertRegCheque(TRCheque& Ch, TOperacionEnCurso* op)
{
    const QString insert = ColumnasCheque().insert(Ch);
    const QString lock = QStringLiteral("Cheques WRITE, UsuariosLog WRITE;");
    // Logs the statement before it runs, so the text is on record even if the insert fails. The
    // lock list shown here does not include the journal tables added below.
    QueryDebug(QStringLiteral("DtModCheques"), QStringLiteral("MySptChq"),
               QStringLiteral("LOCK TABLES ") + lock + QStringLiteral("\r\n") + insert);
    qint32 nuevoId = 0;
    {
        // No other workstation inserts a cheque between the insert and the
        // reading of its id; the row, its log line and (inside an operation
        // of many writes) its journal row go together.
        Transaccion alta(QStringLiteral("Cheques WRITE, UsuariosLog WRITE") + LockRegistroOperacion(op));
        Conexion().execDiferido(insert);
        nuevoId = GetUltIdCheque();
        // UsuariosLog is in the lock list because under LOCK TABLES MySQL refuses access to a
        // table that was not locked; a further table written in this block would have to be added
        // there too.
        AddLogUsuario(ALogUsrAltaCheque, kTablaLog, nuevoId, Ch.Estado);
        if (op)
            RegistrarChequeEnOperacion(op, nuevoId);
        try {
            alta.Confirmar();
        } catch (...) {
            // Confirmar can raise after the commit has already gone through. The row then exists,
            // so the caller gets its id along with the error; otherwise Ch.IdCheque keeps its
            // earlier value.
            if (alta.Confirmada())
                Ch.IdCheque = nuevoId;
            throw;
        }
    }
    Ch.IdCheque = nuevoId;
}

bool UpdateRegCheque(const TRCheque& Ch)
{
    // Id 0 marks a cheque that was never inserted, so there is no row to rewrite.
    if (Ch.IdCheque == 0)
        throw AppError(QStringLiteral("Parametro debe tener cargo el campo Id"));
    ExecuteScriptSQL(ColumnasCheque().update(Ch), false, false);
    return true;
}

bool DeleteRegCheque(qint64 IdChq, bool BorradoFisico, const TPreguntasPantalla* Confirma, quint8 EstadoAE)
{
    // Nothing to delete counts as done: no question is asked and no log line is written.
    if (IdChq <= 0)
        return true;
    // A null Confirma means delete without asking.
    if (Confirma && !Confirma->PedirConfirmacion(QStringLiteral("Borrar Cheque?")))
        return false;
    const QString sql = BorradoFisico
                            ? Lineas({QStringLiteral("DELETE FROM Cheques"),
                                      QStringLiteral("WHERE (Id_Cheque = ") + N(IdChq) + QStringLiteral(")"),
                                      QStringLiteral("LIMIT 1;")})
                            : Lineas({QStringLiteral("UPDATE Cheques"), QStringLiteral("  SET Estado:= ") + N(EstadoAE),
                                      QStringLiteral("WHERE (Id_Cheque = ") + N(IdChq) + QStringLiteral(")"),
                                      QStringLiteral("LIMIT 1;")});
    try {
        // A DbError from the deletion or from its log line ends in false, not in an exception, so
        // a caller with its own transaction must look at the result before it confirms. Errors of
        // other types pass through.
        ExecuteScriptSQL(sql, false, false);
        AddLogUsuario(ALogUsrDelCheque, kTablaLog, IdChq, EstadoAE);
        // Inside a caller's transaction the log line waits: its error
        // belongs here.
        Conexion().enviarDiferidas();
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("No se eliminó el cheque %1").arg(IdChq), e);
        return false;
    }
    return true;
}

void AsignarEmpRecibidoDeARCheque(const TREmpresa& E, TRCheque& Ch)
{
    // The cheque holds its own copy of code and name, so renaming the company later does not
    // change what this record says.
    Ch.IdRecibidoDe = E.IdEmpresa;
    Ch.CodigoRecibidoDe = E.Codigo.str();
    Ch.RecibidoDe = E.Nombre.str().left(40);
}

void AsignarEmpEntregadoAARCheque(const TREmpresa& E, TRCheque& Ch)
{
    Ch.IdEntregadoA = E.IdEmpresa;
    Ch.CodigoEntregadoA = E.Codigo.str();
    Ch.EntregadoA = E.Nombre.str().left(40);
}

double GetChequesDeEmpresaEnCartera(qint32 IdEmp)
{
    // SUM over no rows gives NULL, which IFNULL turns into 0.
    return Valor<double>(
        Lineas({QStringLiteral("SELECT IFNULL(SUM(Importe), 0)AS Result"), QStringLiteral("FROM Cheques"),
                QStringLiteral("WHERE (EnCartera)AND(Id_RecibidoDe = ") + N(IdEmp) + QStringLiteral(")"),
                QStringLiteral("  AND ") + FiltrosVigentes() + QLatin1Char(';')}));
}

double GetChequesDeEmpresaEntregadosA3ros(qint32 IdEmp)
{
    // The day is the database server's, not the workstation's. A cheque whose deposit date is
    // today still counts, and one dated yesterday no longer does.
    return Valor<double>(
        Lineas({QStringLiteral("SELECT IFNULL(SUM(Importe), 0)AS Result"), QStringLiteral("FROM Cheques"),
                QStringLiteral("WHERE NOT(EnCartera)AND(FechaDeposito >= CURDATE())AND(Id_RecibidoDe = ") + N(IdEmp) +
                    QStringLiteral(")"),
                QStringLiteral("  AND ") + FiltrosVigentes() + QLatin1Char(';')}));
}

QString GetClaseChequesNombre(quint8 IdClase)
{
    return Valor<QString>(
        QStringLiteral("SELECT Nombre AS Result FROM vxtables.Clases_Cheques WHERE (Id_ClaseCheque = ") + N(IdClase) +
        QStringLiteral(");"));
}

bool DeleteChequeFromCCEmpre(qint64 IdCheque)
{
    if (IdCheque == 0)
        return false;
    try {
        // The type condition spares lines that hold the same number as the id of another kind of
        // voucher. There is no LIMIT, so each matching line is marked, and how many there were is
        // not looked at.
        ExecuteScriptSQL(
            Lineas({QStringLiteral("UPDATE CCEmpre"), QStringLiteral("  SET Estado:= 22"),
                    QStringLiteral("WHERE (Id_SubComprobante = ") + N(IdCheque) +
                        QStringLiteral(")AND(TipoComprobante = ") + N(TipoCompCheque) + QStringLiteral(");")}),
            false, false);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("No se anuló en la cuenta corriente el cheque %1").arg(IdCheque), e);
        return false;
    }
    return true;
}

// ---- Images ------------------------------------------------------------------

// How many names a cheque's image tries before the save gives up.
constexpr int kIntentosNombreChequeImagen = 20;

void InsertChequeImagen(qint64 IdChq, bool Frente, const QByteArray& Jpeg)
{
    if (Jpeg.isEmpty())
        return;
    // Only ids and generated digits make the name: nothing a user typed
    // decides where the server writes. A name the store already holds
    // (another database of the server, an earlier image) is never
    // overwritten: another number is drawn.
    const auto nombreNuevo = [&] {
        return CarpetaArchivosServidor + N(GetIdEntidadActiva()) + QStringLiteral("Chq") +
               (Frente ? QStringLiteral("F") : QStringLiteral("D")) + QStringLiteral("_") +
               CompletarIzq(N(IdChq), 10, QLatin1Char('0')) + QStringLiteral("@") +
               N(QRandomGenerator::global()->bounded(99999)) + QStringLiteral(".jpg");
    };
    QString nombre = nombreNuevo();
    // One check is enough: names drawn later differ from this one only in the random digits.
    if (!EsNombreArchivoServidorValido(nombre))
        throw AppError(QStringLiteral("Nombre de archivo de imagen inválido: ") + nombre);
    RecrearTablaImagen(QStringLiteral("Id_Cheque BIGINT DEFAULT NULL, FileName VARCHAR(80) DEFAULT NULL, "
                                      "FileBin LONGBLOB DEFAULT NULL"));
    // The bytes travel as a bound value, so the binary content needs no escaping in the SQL text.
    Conexion().queryBound(QStringLiteral("INSERT INTO ChqsImgTmp(Id_Cheque, FileName, FileBin) VALUES(?, ?, ?)"),
                          {QVariant(IdChq), QVariant(nombre), QVariant(Jpeg)});
    for (int intento = 0;; ++intento) {
        try {
            // DUMPFILE writes the raw bytes of a single row, which is why the table holds just
            // this image. MySQL refuses to write over an existing file, and the retry relies on
            // that refusal.
            Conexion().exec(QStringLiteral("SELECT FileBin INTO DUMPFILE ") + StrMySqlStr(nombre) +
                            QStringLiteral(" FROM ChqsImgTmp;"));
            break;
        } catch (const DbError& e) {
            // Only the file-exists error leads to another name. With intento starting at 0, up to
            // 20 redraws follow the first name; after that, or on a different error, the table is
            // dropped and the error goes on to the caller.
            if (e.nativeCode() != kErrorArchivoServidorExiste || intento >= kIntentosNombreChequeImagen) {
                BorrarTablaImagen();
                throw;
            }
        } catch (...) {
            BorrarTablaImagen();
            throw;
        }
        nombre = nombreNuevo();
    }
    BorrarTablaImagen();
    TRChequeImagen img;
    img.IdCheque = IdChq;
    img.Frente = Frente;
    img.FileNameServer = nombre;
    img.IdUsuario = UsuarioActivo.IdUsuario;
    // The row comes last, so it never names a file that was not written.
    Conexion().exec(ColumnasChequeImagen().insert(img));
}

QString GetChequeImagenFileNameServer(qint64 IdChq, bool Frente)
{
    // The highest id is the newest image. Once that one is marked 22, the query falls back to the
    // one before it on the same side.
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT FileNameServer AS Result"), QStringLiteral("FROM Cheques_Imagenes"),
                QStringLiteral("WHERE (Id_Cheque = ") + N(IdChq) + QStringLiteral(")AND(Frente = ") +
                    BoolMySqlStr(Frente) + QStringLiteral(")AND NOT(Estado = 22)"),
                QStringLiteral("ORDER BY Id_ChqImagenes DESC"), QStringLiteral("LIMIT 1;")}));
}

bool GetChequeImagen(qint64 IdChq, const QString& FileNameServer, QByteArray& Jpeg)
{
    Jpeg.clear();
    // A name that leaves the store's folder is never handed to the server.
    if (!EsNombreArchivoServidorValido(FileNameServer))
        return false;
    RecrearTablaImagen(QStringLiteral("Id_Chq BIGINT DEFAULT NULL, FileBin LONGBLOB DEFAULT NULL"));
    QVariant bin;
    try {
        // The server itself reads the file into the table, and the bytes then come back through an
        // ordinary query.
        Conexion().exec(QStringLiteral("INSERT INTO ChqsImgTmp(Id_Chq, FileBin)VALUES(") + Int64MySqlStr(IdChq) +
                        QStringLiteral(", LOAD_FILE(") + StrMySqlStr(FileNameServer) + QStringLiteral("));"));
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT FileBin FROM ChqsImgTmp LIMIT 1;"));
        if (q.next())
            bin = Fila(q.record()).v("FileBin");
    } catch (...) {
        BorrarTablaImagen();
        throw;
    }
    // Dropped before the result is judged, so an unreadable file leaves no table behind either.
    BorrarTablaImagen();
    // The server gives NULL for a file it cannot read.
    if (bin.isNull())
        return false;
    Jpeg = bin.toByteArray();
    return true;
}

} // namespace trv
