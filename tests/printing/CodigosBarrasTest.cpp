// The Interleaved 2 of 5 font string, its bars and the QR pictures, read
// back with a bar-code reader.
#include "LecturaCodigos.h"

#include "printing/BarCodes.h"
#include "printing/QrCodes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Checks bar codes and QR codes from their encoding to the finished picture. Caracteres writes an
// expected font string as character codes, which the table of cases compares with GZCode25; the
// next tests turn such strings back into digits, or paint them into a PNG. The QR tests look first
// at the bare module matrix and then at the picture stretched from it. The tests that decode a PNG
// need the zbarimg program and are skipped where it is not found.
QString Caracteres(std::initializer_list<int> codigos)
{
    QString s;
    for (int c : codigos)
        s += QChar(char16_t(c));
    return s;
}

// An empty esperado means that the digits are refused. With checkSum a check digit is appended, so
// the digits given must be odd in number; without it they must be even, because each character of
// the font holds a pair.
struct CasoCode25 {
    const char* digitos;
    bool checkSum;
    QString esperado;
};

} // namespace

TEST(GZCode25Test, FontStringOfEachCase)
{
    // Each string runs from 201 to 202 with one character a pair: values 0 to 93 are 33 + value,
    // so "12" gives 45, and 94 to 99 are 101 + value, so 94 gives 195. The check digit weighs the
    // digits 3, 1, 3 from the right and completes the sum to a multiple of ten: for 123, 9 + 2 + 3
    // = 14 gives 6, and the last pair 36 becomes 69.
    const CasoCode25 casos[] = {
        {"1234", false, Caracteres({201, 45, 67, 202})},
        {"123", true, Caracteres({201, 45, 69, 202})}, // check digit 6
        {"00", false, Caracteres({201, 33, 202})},
        {"93", false, Caracteres({201, 126, 202})},
        {"94", false, Caracteres({201, 195, 202})},
        {"99", false, Caracteres({201, 200, 202})},
        {"0", true, Caracteres({201, 33, 202})},                                // 0 x 3 = 0: check digit 0
        {"5", true, Caracteres({201, 88, 202})},                                // 5 x 3 = 15: check digit 5
        {"20304050607", true, Caracteres({201, 53, 63, 73, 83, 93, 112, 202})}, // sum 81: check digit 9
        {"123456789", true, Caracteres({201, 45, 67, 89, 111, 196, 202})},      // sum 95: check digit 5
        {"12345", false, QString()},                                            // odd length without check digit
        {"1234", true, QString()},                                              // even length with check digit
        {"", false, QString()},
        {"", true, QString()},
        {"12a4", false, QString()},
        {"12A", true, QString()},
        {" 1234", true, QString()},
        {"12 4", false, QString()},
        {"１２", false, QString()}, // full-width digits are not 0-9
    };
    // The texts are read as UTF-8 for the sake of the full-width case: its two digits are two
    // characters, an even length, so it is the characters themselves that get it refused.
    for (const CasoCode25& c : casos)
        EXPECT_EQ(GZCode25(QString::fromUtf8(c.digitos), c.checkSum), c.esperado)
            << c.digitos << (c.checkSum ? " with" : " without") << " check digit";
}

TEST(GZCode25Test, TheBarsReadTheDigitsBackWithTheCheckDigit)
{
    EXPECT_EQ(DigitosCode25(GZCode25(QStringLiteral("123"), true)), QStringLiteral("1236"));
    // The pairs 00, 99, 45, 94 and 01 fall on both sides of the jump in the character codes
    // between 93 and 94.
    EXPECT_EQ(DigitosCode25(GZCode25(QStringLiteral("0099459401"), false)), QStringLiteral("0099459401"));
    EXPECT_EQ(DigitosCode25(QStringLiteral("1234")), std::nullopt);
    EXPECT_EQ(DigitosCode25(Caracteres({201, 202})), std::nullopt);
    // 32 lies just below 33, the character of the pair 00, and so stands for no pair.
    EXPECT_EQ(DigitosCode25(Caracteres({201, 32, 202})), std::nullopt);
    EXPECT_EQ(DigitosCode25(Caracteres({201, 201, 202})), std::nullopt);
    // Start, 5 bars and 5 spaces a digit, stop: 4 + 9 a digit + 5 modules.
    EXPECT_EQ(ModulosCode25(QStringLiteral("1234")), 4 + 4 * 9 + 5);
    // Plain digits lack the start and stop characters, so they are no font string and give no bar
    // widths.
    EXPECT_TRUE(AnchosCode25(QStringLiteral("123")).isEmpty());
}

TEST(GZCode25Test, PaintedBarsDecodeToTheDigits)
{
    if (!HayZbarimg())
        GTEST_SKIP() << kSinZbarimg;
    QTemporaryDir dir;
    // leido is what the reader must return: for 123456789 that includes the appended check digit
    // 5, and leading zeros must survive.
    const struct {
        const char* digitos;
        bool checkSum;
        const char* leido;
    } casos[] = {
        {"30712345678011000012345678901420261231", false, "30712345678011000012345678901420261231"},
        {"0000012345", false, "0000012345"},
        {"123456789", true, "1234567895"},
    };
    int i = 0;
    for (const auto& c : casos) {
        const QString fuente = GZCode25(QString::fromLatin1(c.digitos), c.checkSum);
        ASSERT_FALSE(fuente.isEmpty());
        // The longest case has 38 digits, which make 4 + 38 * 9 + 5 = 351 modules to place in the
        // 1200 pixels of width.
        QImage img(1200, 200, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the white around the bars has to be painted.
        img.fill(Qt::white);
        QPainter p(&img);
        ASSERT_TRUE(PintarCode25(p, QRectF(0, 40, 1200, 120), fuente, 2, Qt::black));
        // A refused string must also leave the picture alone, since the bars painted just before
        // are decoded from it below.
        EXPECT_FALSE(PintarCode25(p, QRectF(0, 40, 1200, 120), QStringLiteral("123"), 2, Qt::black));
        p.end();
        const QString png = dir.filePath(QStringLiteral("barras%1.png").arg(++i));
        ASSERT_TRUE(img.save(png));
        // The whole list is compared, so a second symbol found in the picture, or one of another
        // kind, fails the test as well.
        EXPECT_EQ(LeerCodigos(png), QStringList{QStringLiteral("I2/5:") + QString::fromLatin1(c.leido)}) << c.digitos;
    }
}

TEST(QrCodeTest, ModulesHaveAQuietZoneOfOneModule)
{
    for (const QString& texto :
         {QStringLiteral("1234567890"), QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjF9")}) {
        const QImage m = MatrizQr(texto);
        ASSERT_FALSE(m.isNull());
        const int n = m.width();
        ASSERT_EQ(m.height(), n);
        // Two of the n modules are the quiet zone: a width of 23 leaves 21, the smallest QR code.
        EXPECT_EQ((n - 2 - 21) % 4, 0) << "a QR code is 21 + 4k modules wide";
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(m.pixel(i, 0), qRgb(255, 255, 255));
            EXPECT_EQ(m.pixel(0, i), qRgb(255, 255, 255));
            EXPECT_EQ(m.pixel(i, n - 1), qRgb(255, 255, 255));
            EXPECT_EQ(m.pixel(n - 1, i), qRgb(255, 255, 255));
        }
        // The finder patterns start right inside the quiet zone.
        EXPECT_EQ(m.pixel(1, 1), qRgb(0, 0, 0));
        EXPECT_EQ(m.pixel(n - 2, 1), qRgb(0, 0, 0));
        // The fourth corner is not checked, because a QR code has finder patterns in three corners
        // only.
        EXPECT_EQ(m.pixel(1, n - 2), qRgb(0, 0, 0));
    }
    EXPECT_TRUE(MatrizQr(QString()).isNull());
}

TEST(QrCodeTest, PictureIs105SquareStretchedFromTheTopLeftCorner)
{
    // An odd size and colour to start from: the empty text must leave the size at 7 x 7, and a
    // real text must then replace it with 105 x 105.
    QImage bmp(7, 7, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    GetQrCode2BMP(QString(), bmp);
    EXPECT_EQ(bmp.size(), QSize(7, 7)) << "nothing for an empty text";

    const QString texto = QStringLiteral("1234567890");
    GetQrCode2BMP(texto, bmp);
    ASSERT_EQ(bmp.size(), QSize(105, 105));
    const int modulos = MatrizQr(texto).width(); // 23 with the quiet zone
    // The product is 105 up to rounding. If it falls just short, the cast gives 104 and the last
    // row and column must be white; otherwise the loop below has no turns.
    const int dibujado = int(modulos * (105.0 / modulos));
    for (int i = dibujado; i < 105; ++i)
        for (int j = 0; j < 105; ++j) {
            EXPECT_EQ(bmp.pixel(i, j), qRgb(255, 255, 255));
            EXPECT_EQ(bmp.pixel(j, i), qRgb(255, 255, 255));
        }
    // Module (1, 1), the corner of the first finder pattern.
    const double lado = 105.0 / modulos;
    // Samples the middle of a module: with 23 modules a side is about 4.57 pixels, so 1.5 sides
    // fall on pixel 6 and 0.5 sides on pixel 2, in the quiet zone.
    EXPECT_EQ(bmp.pixel(int(lado * 1.5), int(lado * 1.5)), qRgb(0, 0, 0));
    EXPECT_EQ(bmp.pixel(int(lado * 0.5), int(lado * 0.5)), qRgb(255, 255, 255));
}

TEST(QrCodeTest, PictureDecodesToTheText)
{
    if (!HayZbarimg())
        GTEST_SKIP() << kSinZbarimg;
    QTemporaryDir dir;
    // Besides plain ASCII there are accented letters and a euro sign, which Latin-1 lacks, so the
    // text encoding is tested along with the modules.
    const QStringList textos = {
        QStringLiteral(
            "https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjEsImZlY2hhIjoiMjAyNi0xMi0xNSIsImN1aXQiOjMwNzEyMzQ1Njc4fQ=="),
        QStringLiteral("00012345"),
        QStringLiteral("Ferretería Núñez"),
        QStringLiteral("Pago 100 € - Ñandú"),
    };
    int i = 0;
    for (const QString& texto : textos) {
        QImage bmp;
        GetQrCode2BMP(texto, bmp);
        // On a page, stretched to a slot and with white around it.
        QImage pagina(500, 500, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter p(&pagina);
        p.drawImage(QRect(50, 50, 400, 400), bmp);
        p.end();
        const QString png = dir.filePath(QStringLiteral("qr%1.png").arg(++i));
        ASSERT_TRUE(pagina.save(png));
        EXPECT_EQ(LeerCodigos(png), QStringList{QStringLiteral("QR-Code:") + texto});
    }
}
