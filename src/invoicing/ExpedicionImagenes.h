#pragma once
// The photos and documents of a dispatch stage: JPEG files dropped into a
// watched folder by other means are taken in, stored in the server's file
// store, registered against the stage row, fetched back into the user's
// private folder, and marked deleted.
//
// Storing is all or nothing for the rows: every file is written to the
// store first, then the rows and the stage's task flag go in one
// transaction, and only after that commit are the watched files deleted.
// A failure leaves the folder as it was and no row (a file already written
// to the store stays there unnamed; its name is never used again).
#include "core/reports/ResultadoPantalla.h"
#include "core/data/ColumnMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trv {

struct TRExpCompEstado;

// A row of ExpedicionComprobantesEstadosExp_Imagenes.
struct TRExpImagen {
    qint64 IdExpCompEstImg = 0;
    qint64 IdExpCompEstados = 0;
    bool EsDocumento = false;
    QString FileName;
    QString FileNameServer;
    qint32 IdUsuario = 0;
    quint8 Estado = 20;
};
const ColumnMap<TRExpImagen>& ColumnasExpImagenes();

// The INI key of the watched folder, in the system section.
inline const QString kIniExpedicionImgDir = QStringLiteral("ExpedicionImgDir");
inline const QString kSinCarpetaImagenes =
    QStringLiteral("No se ha establecido una carpeta para recibir las Imagenes.");
inline const QString kCarpetaImagenesIlegible = QStringLiteral("No se puede leer la carpeta de Imagenes ");
// The most files the intake lists, and the largest file it stores.
inline constexpr int kMaxImagenesExpedicion = 255;
inline constexpr qint64 kMaxBytesImagenExpedicion = qint64(64) * 1024 * 1024;
inline const QString kImagenExpedicionGrande =
    QStringLiteral("La imagen supera el tamaño máximo de 64 MB y no se guardó : ");

// The watched folder with a trailing '/', empty when not set.
QString CarpetaImagenesExpedicion();
// Whether a file name is a JPEG by its extension (.jpg, .jpeg, any case).
bool EsArchivoJpeg(const QString& Nombre);
// The folder's JPEG files (full paths, by name, at most
// kMaxImagenesExpedicion). A folder that cannot be read raises
// ErrorAlUsuario kCarpetaImagenesIlegible + the path + " : " + the system's
// reason.
QStringList ListarImagenesCarpeta(const QString& Carpeta);

// The store name of the n-th file of a stage row: the schema, the company,
// the whole dispatch record id (at least five digits), the stage row and the
// number.
QString NombreServidorImagenExp(qint64 IdExpComp, qint64 IdExpCompEstados, bool EsDocumento, int n);
// Whether a stored name is one this store writes ("_DBsFiles/" and the
// pattern above); any other is never handed to the server.
bool EsNombreServidorImagenExp(const QString& Nombre);

// The stage row's photos (EsDocumento false) or documents, not deleted.
QList<TRExpImagen> ImagenesEstadoExp(qint64 IdExpCompEstados, bool EsDocumento);

// Stores the files (full paths) as photos or documents of the stage row E
// and sets its task flag (ChkImagenes or ChkScanDocumentoExpreso) in E and
// in the table. Missing files are skipped; a file over
// kMaxBytesImagenExpedicion is told through P.Avisar and stays in the
// folder. Returns how many were stored; 0 writes nothing and leaves the
// flag. A database error raises with no row written and the files kept.
int GuardarImagenesExp(TRExpCompEstado& E, bool EsDocumento, const QStringList& Archivos, const TPreguntasPantalla& P);

// Fetches the image into the user's private folder as its id + "_" +
// FileName and gives the local path. A stored name outside the pattern, or
// a file the server cannot read, raises ErrorAlUsuario.
QString BajarImagenExp(const TRExpImagen& I);

// Marks the image deleted and sets the stage's flag to whether images of
// that kind remain, in one transaction.
void BorrarImagenExp(const TRExpImagen& I, TRExpCompEstado& E);

} // namespace trv
