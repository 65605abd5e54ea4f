#pragma once
// The documents attached to a company (tab "Documentos"): the bytes live in
// the server's file store, the rows of Empresas_Documentos keep the name
// shown and the store path.
#include "core/data/ColumnMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace trv {

struct TREmpresaDocumento {
    qint64 IdEmpDocs = 0;
    qint64 IdEmpresa = 0;
    double Fecha = 0;
    QString FileName;       // 80, the name shown and used for local copies
    QString FileNameServer; // 180, the store path
    qint32 IdUsuario = 0;
    quint8 Estado = 0;

    friend bool operator==(const TREmpresaDocumento&, const TREmpresaDocumento&) = default;
};

const ColumnMap<TREmpresaDocumento>& ColumnasEmpresaDocumento();

inline const QString kTituloEscanearDocumento = QStringLiteral("Escanear Documentos");
inline const QString kTituloNombreDocumento = QStringLiteral("Nuevo nombre del documento");
inline const QString kNombreDocumentoInicial = QStringLiteral("NuevoDocumento");
inline const QString kDocumentoSinNombre = QStringLiteral("Debe ingresar el nombre del documento.");
// "Desea eliminar el documento "<name>" ?"
QString TextoPreguntaEliminarDocumento(const QString& Nombre);

// The company's active documents by date.
QList<TREmpresaDocumento> DocumentosEmpresa(qint32 IdEmp);

// The name a document is kept under: the part after the last folder
// separator, without characters a file name cannot hold nor "..", cut to 80.
// Raises ErrorAlUsuario(kDocumentoSinNombre) when nothing is left.
QString NombreDocumentoLimpio(const QString& Nombre);

// The store path of a document: the folder, the business, "E", the company
// padded to ten digits, "@", the random number, "_" and the plain name.
QString RutaServidorDocumento(qint64 IdEntidad, qint32 IdEmp, int Aleatorio, const QString& Nombre);

// Stores the bytes as a new document of the company under the kept name
// (cleaned as above); the server's date and the active user are recorded.
// Returns the new row.
TREmpresaDocumento GuardarDocumentoEmpresa(qint32 IdEmp, const QString& Nombre, const QByteArray& Bytes);
// The same from a file of the workstation (ErrorAlUsuario when unreadable).
TREmpresaDocumento GuardarArchivoDocumentoEmpresa(qint32 IdEmp, const QString& Ruta, const QString& Nombre);

// The document's bytes; a store file the server cannot read raises
// ErrorAlUsuario and nothing is returned.
QByteArray LeerDocumentoEmpresa(const TREmpresaDocumento& D);

// A local copy of the document in the user's private folder under its
// shown name; the path written.
QString CopiaPrivadaDocumento(const TREmpresaDocumento& D);

// The new shown name (cleaned as above); the store path stays.
void RenombrarDocumentoEmpresa(qint64 IdEmpDocs, const QString& Nombre);
// State 22; the store file stays.
void EliminarDocumentoEmpresa(qint64 IdEmpDocs);

} // namespace trv
