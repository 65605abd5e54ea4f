/*
 * Checks the picture helpers: conversion to JPEG and back, JPEG files of a given quality,
 * resizing, icons, and a line of text drawn as a picture. Several of them leave their result in a
 * QImage passed as an argument. JPEG loses detail, so its results are compared by size and by
 * nearly equal colours, not pixel by pixel.
 */
#include "core/seam/AppError.h"
#include "core/settings/Imagenes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>

using namespace trv;
using namespace trv::test;

namespace {

// A single colour passes through JPEG almost unchanged, and the unequal sides would reveal a width
// and height swapped.
QImage Picture()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    return img;
}

} // namespace

TEST(GraphicsTest, JpegRoundTrips)
{
    const QByteArray jpeg = ConvierteBmpAStreamJpg(Picture());
    // The two bytes every JPEG stream starts with.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    QImage back;
    DbJpgABmp(jpeg, back);
    EXPECT_EQ(back.size(), QSize(40, 20));
    const QColor c = back.pixelColor(20, 10);
    EXPECT_NEAR(c.red(), 200, 8);
    EXPECT_NEAR(c.green(), 30, 8);

    QImage untouched = Picture();
    // Bytes that are no JPEG raise an error, and the picture passed in keeps its 40 by 20 size.
    EXPECT_THROW(DbJpgABmp(QByteArray("no es jpeg"), untouched), AppError);
    EXPECT_EQ(untouched.size(), QSize(40, 20));
}

TEST(GraphicsTest, JpegFilesOfAGivenQuality)
{
    TempProgramFolder program;
    const QString low = program.file(QStringLiteral("baja.jpg"));
    const QString high = program.file(QStringLiteral("alta.jpg"));
    // A noisy picture makes the quality show in the size of the file; one flat colour would take
    // about the same room at 16 as at 95.
    QImage noisy(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    EXPECT_TRUE(SaveJPEGPictureFile(noisy, low, 16));
    EXPECT_TRUE(SaveJPEGPictureFile(noisy, high, 95));
    EXPECT_LT(ReadAll(low).size(), ReadAll(high).size());
    // The folder "no" does not exist. It is not created, and the failure comes as an exception,
    // not as a false result.
    EXPECT_THROW(SaveJPEGPictureFile(noisy, program.file(QStringLiteral("no/hay.jpg")), 50), AppError);
}

TEST(GraphicsTest, ResizeAndIcons)
{
    QImage img = Picture();
    // The size asked for is taken as it is, without keeping the proportions: 40 by 20 becomes 100
    // by 7.
    ResizeBMP(img, 100, 7);
    EXPECT_EQ(img.size(), QSize(100, 7));

    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    QImage fromIcon;
    IcoToBmp(QIcon(pm), fromIcon);
    EXPECT_EQ(fromIcon.size(), QSize(16, 16));
    EXPECT_EQ(fromIcon.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(GraphicsTest, TextPictureIsAsWideAsTheTextWithTwoBlanks)
{
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    QImage png;
    TextToPng(QStringLiteral("CAE 12345678901234"), font, png);
    const QFontMetrics fm(font);
    EXPECT_EQ(png.format(), QImage::Format_Grayscale8);
    // The width is measured with a blank on each side of the text, so the expected value depends
    // on the font this machine gives and is not a fixed number.
    EXPECT_EQ(png.width(), fm.horizontalAdvance(QStringLiteral(" CAE 12345678901234 ")));
    EXPECT_EQ(png.height(), fm.height());
    // Something was drawn, and the blank on the left stays white.
    int dark = 0;
    // Counts the pixels darker than middle grey, since smoothed letters need not reach full black.
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            dark += qGray(png.pixel(x, y)) < 128;
    EXPECT_GT(dark, 0);
    for (int y = 0; y < png.height(); ++y)
        EXPECT_EQ(qGray(png.pixel(0, y)), 255);
}
