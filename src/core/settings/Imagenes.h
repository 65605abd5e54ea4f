#pragma once
// Picture conversions: JPEG images kept in the database, bitmaps, icons and a
// line of text drawn as a PNG picture.
#include <QByteArray>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>

namespace trv {

// Decodes the JPEG bytes of a blob into the image. Throws AppError when the
// bytes are not a picture.
void DbJpgABmp(const QByteArray& campoDbJpeg, QImage& bmpResultante);
// The image encoded as JPEG with the encoder's default quality.
QByteArray ConvierteBmpAStreamJpg(const QImage& bmp);
// Saves the image as a JPEG file of that quality (0-100); true. Throws
// AppError when the file cannot be written.
bool SaveJPEGPictureFile(const QImage& bitmap, const QString& fileName, int quality);
// Stretches the picture to the new size.
void ResizeBMP(QImage& b, int newWidth, int newHeight);
// The icon drawn at 0, 0 on an image of the icon's size.
void IcoToBmp(const QIcon& icon, QImage& bitmap);
// A greyscale picture of the text with one blank on each side, as wide as
// that text and as high as "X" in the font, black on white.
void TextToPng(const QString& txt, const QFont& fontTxt, QImage& pngImage);

} // namespace trv
