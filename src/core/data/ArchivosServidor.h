#pragma once
// The server-side file store: files attached to business rows live in the
// database server's own file area, in the folder "_DBsFiles/", not in table
// columns. The workstation moves the bytes through a temporary table of its
// connection and the server writes them (INTO DUMPFILE) or reads them back
// (LOAD_FILE).
//
// Only the store's folder plus a plain file name ever reaches the server:
// names are checked before any statement is sent. A file the server cannot
// read is an error, never an empty file. The local copies a user opens go
// to a private folder of the user's own.
#include <QByteArray>
#include <QString>

namespace trv {

// The folder of the store, relative to the server's data directory.
inline const QString CarpetaArchivosServidor = QStringLiteral("_DBsFiles/");
// The longest store name, the folder included.
inline constexpr qsizetype kLargoNombreArchivoServidor = 180;
// The longest name of a local copy, in bytes of its encoded name (the file
// systems take 255).
inline constexpr qsizetype kBytesNombreLocal = 180;

// A name of the store that stays inside its folder: the folder, then a
// plain file name (letters, digits, '_', '@', '-' and '.', not starting
// with a point, no "..").
bool EsNombreArchivoServidorValido(const QString& Nombre);

// The extension of a file name, cleaned for the store: the dot and at most
// ten letters and digits of what follows the last dot of the base name;
// empty when there is none left.
QString ExtensionArchivoServidor(const QString& NombreArchivo);

// A store name: the folder, the base made plain (every character outside
// letters, digits, '_', '@' and '-' taken out) and cut so the whole name is
// at most kLargoNombreArchivoServidor characters, and the extension cleaned
// as above. Raises AppError when nothing plain is left of the base.
QString NombreArchivoServidor(const QString& Base, const QString& Extension);

// Writes the bytes under the store name. The server refuses an existing
// name, a missing folder or a user without the file privilege: DbError. A
// name outside the store raises AppError before anything is sent.
void GuardarArchivoServidor(const QString& NombreServidor, const QByteArray& Bytes);

// The server's refusal to write a file the store already holds: a store name
// is never overwritten, so a writer whose name has a generated part tries
// another one.
inline constexpr int kErrorArchivoServidorExiste = 1086;

// Writes under the store name the one value a query of the connection gives
// (`select`: "SELECT <blob> FROM … LIMIT …", built by the caller, never from
// outside input), without moving the bytes through the workstation. The same
// refusals as GuardarArchivoServidor.
void GuardarArchivoServidorDeConsulta(const QString& NombreServidor, const QString& select);

inline const QString kErrArchivoServidorIlegible = QStringLiteral("No se puede leer el archivo en el servidor : ");
// The bytes of the store name. A file the server cannot read (missing,
// unreadable, too big for the connection) raises ErrorAlUsuario
// kErrArchivoServidorIlegible + the name; a name outside the store raises
// it as well, without a statement.
QByteArray LeerArchivoServidor(const QString& NombreServidor);

// ---- Local copies --------------------------------------------------------------

// The plain base name of a stored file name for a local copy: the part
// after the last separator ('/' or '\\'), without control characters nor
// characters a file name cannot hold; "..", "." and an empty name become
// "documento". A longer name is cut, whole characters only, to
// kBytesNombreLocal bytes of its encoded name, keeping its extension when
// that is short.
QString NombreLocalSeguro(const QString& FileName);

// The user's private folder for opened copies, in the temporary folder
// (mode 0700, owned by the user, not a link); created when missing. Raises
// ErrorArchivo when it cannot be made safe.
QString CarpetaPrivadaDocumentos();

// Writes the bytes as the plain base name of FileName inside the folder,
// replacing an earlier copy (a link in its place is replaced, not followed),
// mode 0600. Returns the path written; raises ErrorArchivo when it fails.
QString EscribirCopiaPrivada(const QString& Carpeta, const QString& FileName, const QByteArray& Bytes);

} // namespace trv
