/*
 * Moves file contents to and from the database server's own disk through SQL, and writes private
 * copies on this machine. Bytes sent or read pass through a temporary table that lives as long as
 * a TablaTmp object, while a query's result can be dumped directly. Server names are checked
 * before they enter a statement. For a local copy, CarpetaPrivadaDocumentos gives the folder and
 * EscribirCopiaPrivada cleans the name and writes the file.
 */
#include "core/data/ArchivosServidor.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <unistd.h>

namespace trv {

namespace {

// The connection's own table the bytes travel through; no other unit uses
// this name, so a window that keeps a table of its own (the invoice editor's
// documents) is never disturbed.
const QString kTablaTmp = QStringLiteral("ArchivoServidorTmp");

void BorrarTablaTmp()
{
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTablaTmp + QLatin1Char(';'));
}

void CrearTablaTmp()
{
    // A table left over from before would make the CREATE fail.
    BorrarTablaTmp();
    Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE ") + kTablaTmp +
                    QStringLiteral("(Id_Tmp BIGINT DEFAULT NULL, FileBin LONGBLOB DEFAULT NULL);"));
}

// Drops the temporary table on every way out.
struct TablaTmp {
    TablaTmp() { CrearTablaTmp(); }
    ~TablaTmp()
    {
        // An exception leaving a destructor would end the program, so a failed drop is swallowed.
        try {
            BorrarTablaTmp();
        } catch (...) {
            // A lost connection takes its temporary tables with it.
        }
    }
    TablaTmp(const TablaTmp&) = delete;
    TablaTmp& operator=(const TablaTmp&) = delete;
};

} // namespace

// The name must sit directly in the folder and not start with a dot: "_DBsFiles/a.pdf" passes,
// while "_DBsFiles/.a", "_DBsFiles/x/y" and "_DBsFiles/a..b" are refused, the last one by the
// separate ".." test.
bool EsNombreArchivoServidorValido(const QString& Nombre)
{
    static const QRegularExpression patron(QStringLiteral("^_DBsFiles/[A-Za-z0-9_@-][A-Za-z0-9_@.-]*$"));
    return patron.match(Nombre).hasMatch() && !Nombre.contains(QStringLiteral("..")) &&
           Nombre.size() <= kLargoNombreArchivoServidor;
}

// Takes what follows the last dot and keeps up to 10 ASCII letters or digits:
// "informe.final.p-d_f" gives ".pdf". The path is removed first, so a dot in a folder name is not
// mistaken for an extension. With no dot, or nothing left after it, the result is empty.
QString ExtensionArchivoServidor(const QString& NombreArchivo)
{
    const QString base = NombreLocalSeguro(NombreArchivo);
    const qsizetype punto = base.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return QString();
    QString ext;
    for (const QChar c : base.mid(punto + 1))
        if (c.unicode() < 128 && c.isLetterOrNumber() && ext.size() < 10)
            ext += c;
    return ext.isEmpty() ? QString() : QStringLiteral(".") + ext;
}

QString NombreArchivoServidor(const QString& Base, const QString& Extension)
{
    // Characters outside the plain set are dropped, not replaced, so two different bases can end
    // up with the same name.
    QString plano;
    for (const QChar c : Base)
        if (c.unicode() < 128 &&
            (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('-')))
            plano += c;
    if (plano.isEmpty())
        throw AppError(QStringLiteral("Nombre de archivo vacio"));
    QString ext = Extension;
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    // The "x" stands in as a base name so the extension goes through the same filter; ".tar.gz"
    // comes back as ".gz".
    ext = ExtensionArchivoServidor(QStringLiteral("x") + ext);
    // The base is cut so the whole name is one the store takes (plain
    // characters: one byte each).
    plano.truncate(kLargoNombreArchivoServidor - CarpetaArchivosServidor.size() - ext.size());
    return CarpetaArchivosServidor + plano + ext;
}

void GuardarArchivoServidor(const QString& NombreServidor, const QByteArray& Bytes)
{
    if (!EsNombreArchivoServidorValido(NombreServidor))
        throw AppError(QStringLiteral("Nombre de archivo inválido en el servidor: ") + NombreServidor);
    TablaTmp tmp;
    // The bytes are bound as a parameter, so they need no escaping inside the statement.
    Conexion().queryBound(QStringLiteral("INSERT INTO ") + kTablaTmp + QStringLiteral("(Id_Tmp, FileBin) VALUES(1, ?)"),
                          {QVariant(Bytes)});
    // DUMPFILE writes one row raw, without separators or escapes, which is why the table holds a
    // single row. The server refuses to overwrite an existing file.
    Conexion().exec(QStringLiteral("SELECT FileBin INTO DUMPFILE ") + StrMySqlStr(NombreServidor) +
                    QStringLiteral(" FROM ") + kTablaTmp + QLatin1Char(';'));
}

// The select is used as it comes: it must yield a single row and carry no closing semicolon,
// because the INTO clause is added after it.
void GuardarArchivoServidorDeConsulta(const QString& NombreServidor, const QString& select)
{
    if (!EsNombreArchivoServidorValido(NombreServidor))
        throw AppError(QStringLiteral("Nombre de archivo inválido en el servidor: ") + NombreServidor);
    Conexion().exec(select + QStringLiteral(" INTO DUMPFILE ") + StrMySqlStr(NombreServidor) + QLatin1Char(';'));
}

QByteArray LeerArchivoServidor(const QString& NombreServidor)
{
    if (!EsNombreArchivoServidorValido(NombreServidor))
        throw ErrorAlUsuario(kErrArchivoServidorIlegible + NombreServidor);
    // Declared outside the block so the value outlives the temporary table. Inside, the query is
    // destroyed before the table is dropped, as locals go in reverse order.
    QVariant bin;
    {
        TablaTmp tmp;
        Conexion().exec(QStringLiteral("INSERT INTO ") + kTablaTmp +
                        QStringLiteral("(Id_Tmp, FileBin) VALUES(1, LOAD_FILE(") + StrMySqlStr(NombreServidor) +
                        QStringLiteral("));"));
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT FileBin FROM ") + kTablaTmp + QStringLiteral(" LIMIT 1;"));
        if (q.next())
            bin = Fila(q.record()).v("FileBin");
    }
    // The server gives NULL for a file it cannot read: never an empty copy.
    if (bin.isNull())
        throw ErrorAlUsuario(kErrArchivoServidorIlegible + NombreServidor);
    return bin.toByteArray();
}

// ---- Local copies --------------------------------------------------------------

QString NombreLocalSeguro(const QString& FileName)
{
    QString base = FileName;
    // Cuts at whichever separator comes last, of either kind: "C:\docs\a.pdf" gives "a.pdf". A
    // missing separator counts as -1.
    const qsizetype corte = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (corte >= 0)
        base = base.mid(corte + 1);
    static const QString kProhibidos = QStringLiteral("\"*:<>?|");
    QString limpio;
    for (const QChar c : base)
        if (c.unicode() >= 32 && c.unicode() != 127 && !kProhibidos.contains(c))
            limpio += c;
    // Trimmed after the filter, since dropping characters can leave spaces at the ends. A name
    // that is then empty, or means a folder, becomes "documento".
    limpio = limpio.trimmed();
    if (limpio.isEmpty() || limpio == QStringLiteral(".") || limpio == QStringLiteral(".."))
        return QStringLiteral("documento");
    if (QFile::encodeName(limpio).size() <= kBytesNombreLocal)
        return limpio;
    // Too long for a file name: cut by the bytes of the encoded name, whole
    // characters only, keeping a short extension (the copy opens by it).
    QString ext;
    const qsizetype punto = limpio.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension. The 16 bytes include the dot; a longer
    // ending is cut like the rest of the name.
    if (punto > 0 && QFile::encodeName(limpio.mid(punto)).size() <= 16)
        ext = limpio.mid(punto);
    // The bytes left for the base: with ".pdf" kept, the limit less 4.
    const qsizetype lugar = kBytesNombreLocal - QFile::encodeName(ext).size();
    QString cortado;
    for (qsizetype i = 0, usados = 0; i < limpio.size() - ext.size();) {
        // A surrogate pair is measured and copied as one unit, so the cut never leaves half a
        // character.
        const qsizetype largo = limpio.at(i).isHighSurrogate() && i + 1 < limpio.size() ? 2 : 1;
        const qsizetype bytes = QFile::encodeName(limpio.mid(i, largo)).size();
        if (usados + bytes > lugar)
            break;
        cortado += limpio.mid(i, largo);
        usados += bytes;
        i += largo;
    }
    cortado = cortado.trimmed();
    return cortado.isEmpty() ? QStringLiteral("documento") + ext : cortado + ext;
}

QString CarpetaPrivadaDocumentos()
{
    QString tmp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (tmp.isEmpty())
        tmp = QDir::tempPath();
    // The user id in the name gives each system user a separate folder.
    const QString carpeta = QDir(tmp).filePath(QStringLiteral("trv-documentos-") + QString::number(::getuid()));
    QFileInfo fi(carpeta);
    // exists() follows links, so a dangling link looks absent; the isSymLink test skips the mkdir
    // and leaves the refusal to the check below.
    if (!fi.exists(carpeta) && !fi.isSymLink()) {
        if (!QDir().mkdir(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw ErrorArchivo(carpeta, QStringLiteral("no se pudo crear la carpeta"));
    }
    // Looked up again, because QFileInfo caches what it read before the folder was made.
    fi = QFileInfo(carpeta);
    // Someone else's folder, or a link to one, is never written into.
    if (fi.isSymLink() || !fi.isDir() || fi.ownerId() != ::getuid())
        throw ErrorArchivo(carpeta, QStringLiteral("la carpeta no es privada"));
    // A folder that was already there may have wider permissions, so they are narrowed on each
    // call.
    if (!QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw ErrorArchivo(carpeta, QStringLiteral("no se pudo hacer privada la carpeta"));
    return carpeta;
}

QString EscribirCopiaPrivada(const QString& Carpeta, const QString& FileName, const QByteArray& Bytes)
{
    const QString destino = QDir(Carpeta).filePath(NombreLocalSeguro(FileName));
    // A link left where the name is goes first (the writer below would follow
    // it); the copy is then written beside and renamed into place.
    if (QFileInfo(destino).isSymLink() && !QFile::remove(destino))
        throw ErrorArchivo(destino, QStringLiteral("no se pudo reemplazar el vínculo"));
    QSaveFile f(destino);
    // Without this fallback the open fails when no temporary file can be made beside the target,
    // instead of writing straight over it.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorArchivo(destino, f.errorString());
    if (f.write(Bytes) != Bytes.size()) {
        // Discards the temporary file, so an earlier copy under that name stays whole.
        f.cancelWriting();
        throw ErrorArchivo(destino, f.errorString());
    }
    // Only here does the new content take the final name.
    if (!f.commit())
        throw ErrorArchivo(destino, f.errorString());
    if (!QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ErrorArchivo(destino, QStringLiteral("no se pudo proteger el archivo"));
    return destino;
}

} // namespace trv
