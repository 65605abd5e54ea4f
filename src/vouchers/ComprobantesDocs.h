#pragma once
// Documents attached to a voucher (tab "Documentos" of the inspector): the
// bytes in the server's file store under a generated plain name, one row of
// ComprobantesDocs with the uploaded file's name.
#include "vouchers/ComprobantesColumnas.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace trv {

// The live documents of the voucher (not in state 3 nor 22), oldest first.
QList<TRComprobanteDoc> GetComprobanteDocs(qint64 IdComp);

// The store name of a new document of the voucher: the active company id +
// "Comp_" + the voucher id left-padded with "0" to 10 + "@" + Aleatorio,
// then the extension cleaned (".jpg" for a scan).
QString NombreServidorDocComprobante(qint64 IdComp, int Aleatorio, const QString& Extension);

// The name a scanned page is recorded with: "Escaneo_" + date and time
// ("yyyyMMdd_HHmmss") + ".jpg".
QString NombreEscaneo(const QDateTime& Momento);

// Stores the bytes in the server's file store and then writes the
// documents row (FileName without its folder, the active user). A refusal
// of the server (DbError) or a name it cannot take (AppError) writes no
// row. Returns the row written. The random part of the name is drawn
// unless given.
TRComprobanteDoc SubirDocComprobante(qint64 IdComp, const QString& FileName, const QByteArray& Bytes,
                                     std::optional<int> Aleatorio = std::nullopt);

// The document's bytes; a file the server cannot read raises ErrorAlUsuario
// (kErrArchivoServidorIlegible), never an empty copy.
QByteArray BajarDocComprobante(const TRComprobanteDoc& Doc);

inline const QString kConfirmaEliminarDoc = QStringLiteral("Desea eliminar el documento ?");
// Takes the document out of the list (state 22); its server file stays.
void EliminarDocComprobante(qint64 IdCompsDoc);

// "Documentos (n)".
QString TituloTabDocumentos(int Cantidad);

// The save dialog's filter for the document: "Archivos .pdf|*.pdf"
// (without an extension: "Archivos|*").
QString FiltroDescargaDoc(const QString& FileName);

} // namespace trv
