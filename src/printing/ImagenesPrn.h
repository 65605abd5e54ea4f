#pragma once
// One picture on an A4 page with an optional title (a scanned cheque side, a
// stored document, a screenshot), shown in the print preview from which the
// user prints it.
#include "printing/DestinoPaginas.h"

#include <QImage>
#include <QString>

namespace trv {

// The document name when there is no title.
inline const QString kTituloImagenPorDefecto = QStringLiteral("Imagen");

// Layout of the page, in pixels of 1/96 inch: the title band (the title
// centred in Tahoma 10 and a rule under it) and, under it, the band that
// holds the picture at its top left corner.
inline constexpr int kAltoBandaTitulo = 24;
inline constexpr int kAnchoBandaImagen = 771;
inline constexpr int kAltoBandaImagen = 1105;

// The page document of the picture: A4 portrait, the title band only when
// the title is not empty, the picture at its own size, or stretched to the
// whole band (proportions not kept) when it is taller than the band.
TDocumentoPaginas DocumentoImagenPrn(const QString& TituloRpt, const QImage& Bitmap, quint8 PrnInx);

// Shows the picture in the preview with the title (the document's name is
// the title, or "Imagen" without one) on printer PrnInx. Nothing without a
// picture. The picture is copied; the caller keeps its own.
void PrendeFrmImagenesPrn(const QString& TituloRpt, const QImage* Bitmap, quint8 PrnInx);

} // namespace trv
