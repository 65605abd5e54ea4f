// One picture on an A4 page with an optional title, through the preview.
#include "LecturaCodigos.h"

#include "printing/ImagenesPrn.h"
#include "support/PdfText.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Prints one picture through PrendeFrmImagenesPrn and inspects the resulting page. The fixture
// diverts page output to a destination that keeps each document as a PDF; a test then checks the
// recorded title, printer and page count, turns the page into an image and samples pixels for blue
// picture or white paper. The diversion is global, so it is undone after each test.
class ImagenesPrnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        anterior = SetDestinoPaginas(&destino);
    }
    // The global pointer must stop referring to destino before that member is destroyed.
    void TearDown() override { SetDestinoPaginas(anterior); }

    // The previewed page at 96 dpi: one pixel a page pixel.
    QImage Pagina(const TDestinoPaginasArchivo::Documento& d)
    {
        // At 96 dpi an A4 page measures 794 x 1123 pixels. If pdftoppm fails, the name is empty
        // and the image null.
        return QImage(PaginaPdfComoPng(d.archivo, 1, dir.filePath(QStringLiteral("pagina")), 96));
    }

    // Must stay declared before destino, whose initializer takes its path from this folder.
    QTemporaryDir dir;
    ScriptedSeam seam;
    TDestinoPaginasArchivo destino{dir.filePath(QStringLiteral("destino"))};
    TDestinoPaginas* anterior = nullptr;
};

QImage Imagen(int ancho, int alto, const QColor& color)
{
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(color);
    return img;
}

// The limits leave room around the drawn colour (0, 0, 200) for small changes made in rendering.
bool Azul(QRgb p) { return qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80; }

bool Blanco(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }

} // namespace

TEST_F(ImagenesPrnTest, APictureWithItsTitlePrintsAtItsOwnSizeUnderTheTitle)
{
    const QImage cheque = Imagen(400, 180, QColor(0, 0, 200));
    PrendeFrmImagenesPrn(QStringLiteral("Frente del cheque"), &cheque, 5);
    ASSERT_EQ(destino.Documentos().size(), 1);
    const auto& d = destino.Documentos().first();
    EXPECT_TRUE(d.vistaPrevia);
    EXPECT_EQ(d.titulo, QStringLiteral("Frente del cheque"));
    EXPECT_EQ(d.PrinterIndex, 5);
    EXPECT_EQ(d.paginas, 1);
    EXPECT_TRUE(PdfInfo(d.archivo).contains(QStringLiteral("(A4)")));
    EXPECT_TRUE(PdfText(d.archivo).contains(QStringLiteral("Frente del cheque")));
    const QImage p = Pagina(d);
    // An assertion, since the samples below need a page of this size.
    ASSERT_EQ(p.size(), QSize(794, 1123));
    // Band at 11.5, 9; the title band 24 high above the picture.
    EXPECT_TRUE(Azul(p.pixel(15, 9 + 24 + 3)));
    // Near the far corner of the 400 x 180 picture, which starts at y = 9 + 24 = 33 and ends at
    // about 411, 213; the next two samples fall just outside it.
    EXPECT_TRUE(Azul(p.pixel(11 + 398, 9 + 24 + 178)));
    EXPECT_TRUE(Blanco(p.pixel(11 + 405, 9 + 24 + 90))) << "own width";
    EXPECT_TRUE(Blanco(p.pixel(200, 9 + 24 + 185))) << "own height";
    EXPECT_TRUE(Blanco(p.pixel(200, 1000)));
    EXPECT_EQ(d.copias, 1);
}

TEST_F(ImagenesPrnTest, WithoutTitleThePictureStandsAloneUnderTheNameImagen)
{
    const QImage doc = Imagen(200, 100, QColor(0, 0, 200));
    PrendeFrmImagenesPrn(QString(), &doc, 1);
    ASSERT_EQ(destino.Documentos().size(), 1);
    const auto& d = destino.Documentos().first();
    EXPECT_EQ(d.titulo, QStringLiteral("Imagen"));
    EXPECT_TRUE(PdfText(d.archivo).trimmed().isEmpty());
    const QImage p = Pagina(d);
    // Row 12 is already blue: without a title no 24-pixel band is reserved and the picture starts
    // at 9.
    EXPECT_TRUE(Azul(p.pixel(15, 12)));
    EXPECT_TRUE(Blanco(p.pixel(15, 9 + 105)));
}

TEST_F(ImagenesPrnTest, APictureTallerThanTheBandFillsTheBand)
{
    const QImage alta = Imagen(300, 2400, QColor(0, 0, 200));
    PrendeFrmImagenesPrn(QStringLiteral("Constancia de inscripción"), &alta, 1);
    ASSERT_EQ(destino.Documentos().size(), 1);
    const QImage p = Pagina(destino.Documentos().first());
    // At its own width of 300 the picture would end near x = 311, so blue at 700 shows the
    // stretching.
    EXPECT_TRUE(Azul(p.pixel(700, 600))) << "stretched across the band";
    EXPECT_TRUE(Azul(p.pixel(15, 9 + 24 + 3)));
    EXPECT_TRUE(Azul(p.pixel(700, 1115)));
    EXPECT_TRUE(Blanco(p.pixel(790, 600)));
}

TEST_F(ImagenesPrnTest, NoPictureNothingShown)
{
    // Both a null pointer and an image without data must produce no document.
    PrendeFrmImagenesPrn(QStringLiteral("Dorso del cheque"), nullptr, 1);
    const QImage nula;
    PrendeFrmImagenesPrn(QStringLiteral("Dorso del cheque"), &nula, 1);
    EXPECT_TRUE(destino.Documentos().isEmpty());
}
