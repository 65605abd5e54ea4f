#pragma once
// QR codes of the printed forms.
#include <QImage>
#include <QString>

namespace trv {

// Default size of a picture on a form page, in pixels: the QR picture is
// drawn on an image of this size and the page stretches it to its slot.
inline constexpr int kLadoImagenQr = 105;

// The modules of the text's QR code (encoder in automatic mode, the text in
// ISO 8859-1; a text with characters outside it goes as UTF-8 bytes under
// the UTF-8 ECI designator) with a quiet zone
// of one module all round: one pixel per module, black for dark ones, white
// for light ones. A null image for an empty text;
// throws AppError when the text is too long for a QR code.
QImage MatrizQr(const QString& Text);

// A new picture with the QR code of the text: the module image stretched
// from the top left corner of a white 105 by 105 image by the image's height
// over the module image's, the drawn size truncated to whole pixels. Nothing
// (Bmp untouched) for an empty text.
void GetQrCode2BMP(const QString& Text, QImage& Bmp);

} // namespace trv
