#pragma once
// Text files written line by line: the tax-agency files. Windows-1252 text, every line ended by CR LF,
// no byte-order mark.
//
// A file is never left half-written: its new content is built whole in a
// temporary file beside it and then moved into its place, so a full disk, a
// folder that cannot be written or any other failure leaves the file as it
// was. Failures raise ErrorArchivo, which names the file and gives the
// system's reason.
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

class QFile;

namespace trv {

// Creates (or empties) the file. Throws ErrorArchivo when it cannot.
void CrearTxt(const QString& nombreTxt);
// Appends one line, creating the file when missing; an existing file is never
// emptied. The line is added whole or not at all. Throws ErrorArchivo when it
// cannot.
void AgregaTxt(const QString& nombreTxt, const QString& linea);
// False when the file already exists; otherwise creates it empty and returns
// true. Throws ErrorArchivo when it cannot be created.
bool CrearArchivo(const QString& nombreArchivoTxt);

// One line (Windows-1252, CR LF) into an open file; flushing it. Both throw
// ErrorArchivo naming the file and the reason when the write fails.
void EscribeLineaTxt(QFile& f, const QString& linea);
void CierraTxt(QFile& f);

// Writes bytes straight at the end of a file (emptying it first with
// `vaciar`); a file that does not exist is created with `permisos`. The
// log's writer: a line at a time, no copy of the whole file. Throws
// ErrorArchivo.
void EscribirArchivoDirecto(const QString& archivo, const QByteArray& bytes, bool vaciar,
                            QFileDevice::Permissions permisos);

// The bytes of one line as the agency files hold it: Windows-1252, CR LF.
QByteArray BytesLineaTxt(const QString& linea);

// Files written together, all of them or none: the text for each is
// gathered first, then Confirmar builds every file whole in a temporary file
// beside it and, only when every one is complete, moves them all into place.
// A failure at any step leaves every file as it was (a file that did not
// exist is not created, one that existed keeps every byte) and raises
// ErrorArchivo naming the file and the system's reason.
class GrupoArchivosTxt {
public:
    // Adds bytes after what the file holds when the group is confirmed (the
    // file is created when missing). Several calls for one file add in order.
    void Agregar(const QString& archivo, const QByteArray& bytes);
    // Adds one line (BytesLineaTxt).
    void AgregarLinea(const QString& archivo, const QString& linea);
    // The file starts afresh: once confirmed it holds these bytes (and what
    // later calls add) instead of its old content.
    void Reemplazar(const QString& archivo, const QByteArray& bytes);
    // Adds the bytes of another file (records written there as they were
    // built), copied a piece at a time when the group is confirmed; that
    // file must stay until then.
    void AgregarArchivo(const QString& archivo, const QString& origen);
    // The file starts afresh with the bytes of `origen` (and what later
    // calls add): a complete file this process wrote beside it
    // (NombreTemporalJunto), moved into its place when the group is
    // confirmed instead of copied; from another folder, or with bytes added
    // after it, it is copied and stays where it is.
    void Mover(const QString& archivo, const QString& origen);
    // Writes every file; nothing happens when nothing was added. Throws
    // ErrorArchivo. The group is emptied either way.
    void Confirmar();
    bool Vacio() const { return m_archivos.isEmpty(); }

private:
    struct Parte {
        QByteArray bytes;
        QString origen; // a file whose bytes go here instead
    };
    struct Archivo {
        QString nombre;
        QList<Parte> partes;
        bool reemplazar = false; // the old content goes
        QString mover;           // a file beside it that becomes it
    };
    Archivo& Entrada(const QString& archivo);
    static void SinMover(Archivo& a);
    QList<Archivo> m_archivos;
};

// Temporary files and folders beside a user's file carry the mark of the
// process that writes them: "trv<pid>_<host>_", <host> being eight hex
// digits of this machine's name. A file is ".<name>.<mark><random><suffix>",
// a folder "<prefix>.<mark>XXXXXX". The mark of this process, or of another.
QString MarcaTemporal();
QString MarcaTemporal(qint64 pid);
// A name beside the file that nothing holds yet, with this process's mark
// (the file's own name shortened when the whole would be too long for the
// system). Throws ErrorArchivo when the folder cannot be looked at.
QString NombreTemporalJunto(const QString& archivo, const char* sufijo);
// Removes the temporary files and folders in the folder whose writer, a
// process of this machine, is gone (it was killed or died while writing).
// Those of a live process, of another machine and anything without the mark
// stay. Nothing is reported: what cannot be removed stays for the next time.
void LimpiarTemporalesAbandonados(const QString& carpeta);

// Tests force failures of the file writers: the hook is asked before each
// step ("abrir", "escribir", "renombrar", "enlazar") with the file's name,
// and a non-zero answer makes that step fail with that system error number
// (a failing "escribir" first writes half of what it had to). nullptr
// removes it.
void SetFallaArchivosParaPruebas(std::function<int(const char* paso, const QString& archivo)> falla);

} // namespace trv
