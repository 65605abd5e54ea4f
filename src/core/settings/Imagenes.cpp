/*
 * Converts pictures between JPEG data, icons, text and QImage. The functions share no state;
 * failures of decoding, encoding or saving raise AppError, and the drawing functions paint on a
 * local image that is handed to the caller at the end.
 */
#include "core/settings/Imagenes.h"

#include "core/seam/AppError.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>

namespace trv {

void DbJpgABmp(const QByteArray& campoDbJpeg, QImage& bmpResultante)
{
    // Decoded into a local image, so bytes that fail leave the caller's picture untouched.
    QImage img;
    if (!img.loadFromData(campoDbJpeg, "JPEG"))
        throw AppError(QStringLiteral("La imagen guardada no es un JPEG válido."));
    bmpResultante = img;
}

QByteArray ConvierteBmpAStreamJpg(const QImage& bmp)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bmp.save(&buffer, "JPEG"))
        throw AppError(QStringLiteral("No se pudo convertir la imagen a JPEG."));
    return bytes;
}

bool SaveJPEGPictureFile(const QImage& bitmap, const QString& fileName, int quality)
{
    QImageWriter w(fileName, "JPEG");
    w.setQuality(quality);
    if (!w.write(bitmap))
        throw AppError(QStringLiteral("No se pudo guardar la imagen %1: %2").arg(fileName, w.errorString()));
    return true;
}

void ResizeBMP(QImage& b, int newWidth, int newHeight)
{
    // Proportions are not kept: a 200 by 100 picture resized to 50 by 50 is squeezed sideways.
    b = b.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void IcoToBmp(const QIcon& icon, QImage& bitmap)
{
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the icon may leave some of them uncovered.
    img.fill(Qt::transparent);
    QPainter p(&img);
    icon.paint(&p, QRect(QPoint(0, 0), size));
    p.end();
    bitmap = img;
}

void TextToPng(const QString& txt, const QFont& fontTxt, QImage& pngImage)
{
    const QString text = QLatin1Char(' ') + txt + QLatin1Char(' ');
    const QFontMetrics fm(fontTxt);
    // A QImage with a zero side is null and cannot be painted on, hence the minimum of 1.
    const int width = qMax(1, fm.horizontalAdvance(text));
    const int height = qMax(1, fm.height()); // the height of "X": the font's line height
    QImage img(width, height, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(fontTxt);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    pngImage = img;
}

} // namespace trv
