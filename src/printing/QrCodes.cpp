/*
 * Turns a text into a QR picture in two stages: the encoder's matrix is copied into an image of
 * one pixel per module, and that image is then scaled onto a white square. Latin-1 texts and all
 * others take different encoder calls, but both come back as one owning pointer, null when the
 * encoder fails. An empty text is not encoded: it passes on as a null image, at which the second
 * stage stops.
 */
#include "printing/QrCodes.h"

#include "core/seam/AppError.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace trv {

namespace {

// Text whose characters all have a place in ISO 8859-1, what readers take
// the bytes of a QR code for.
bool EsLatin1(const QString& texto)
{
    // A NUL character also sends the text down the UTF-8 path, since QRcode_encodeString stops at
    // the first zero byte while QRinput_append is given a length. Characters outside the BMP are
    // stored as surrogates, above 0xFF, and so fail here too.
    for (const QChar c : texto)
        if (c.unicode() > 0xFF || c.unicode() == 0)
            return false;
    return true;
}

using PtrQr = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// Any other text goes as UTF-8 bytes announced by its ECI designator (26).
PtrQr CodigoUtf8(const QByteArray& utf8)
{
    // Version 0 lets the library pick the smallest symbol that fits. The input is freed on return;
    // the code made from it is a separate object with its own deleter.
    std::unique_ptr<QRinput, decltype(&QRinput_free)> entrada(QRinput_new2(0, QR_ECLEVEL_L), &QRinput_free);
    if (!entrada || QRinput_appendECIheader(entrada.get(), 26) != 0 ||
        QRinput_append(entrada.get(), QR_MODE_8, int(utf8.size()),
                       reinterpret_cast<const unsigned char*>(utf8.constData())) != 0)
        return PtrQr(nullptr, &QRcode_free);
    return PtrQr(QRcode_encodeInput(entrada.get()), &QRcode_free);
}

} // namespace

QImage MatrizQr(const QString& Text)
{
    if (Text.isEmpty())
        return QImage();
    PtrQr qr = EsLatin1(Text) ? PtrQr(QRcode_encodeString(Text.toLatin1().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                      &QRcode_free)
                              : CodigoUtf8(Text.toUtf8());
    if (!qr)
        throw AppError(
            QStringLiteral("No se pudo generar el código QR de un texto de %1 caracteres.").arg(Text.size()));
    // One light module on each side: the smallest code, 21 modules wide, gives an image of 23 by
    // 23.
    const int lado = qr->width + 2;
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                img.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
    return img;
}

void GetQrCode2BMP(const QString& Text, QImage& Bmp)
{
    const QImage modulos = MatrizQr(Text);
    if (modulos.isNull())
        return;
    QImage img(kLadoImagenQr, kLadoImagenQr, QImage::Format_RGB32);
    img.fill(Qt::white);
    // For 23 modules the factor is 105 / 23, about 4.57, so modules come out 4 or 5 pixels wide; a
    // module image wider than 105 is shrunk.
    const double factor =
        img.width() < img.height() ? double(img.width()) / modulos.width() : double(img.height()) / modulos.height();
    const int ancho = int(modulos.width() * factor);
    const int alto = int(modulos.height() * factor);
    QPainter p(&img);
    p.drawImage(QRect(0, 0, ancho, alto), modulos);
    p.end();
    // The caller's picture is replaced only here, so an exception from MatrizQr leaves it as it
    // was.
    Bmp = img;
}

} // namespace trv
