// The report pages written by the report's own PDF writer read as the same
// pages drawn by a painter on Qt's PDF device: the same pages, words and
// places, with every font embedded as a subset that maps back to text.
#include "core/reports/EscritorPdf.h"
#include "core/reports/FuentesImpresion.h"
#include "core/reports/ReportePaginas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace trv;

namespace {

QString Ejecutar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(programa, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with their boxes, as pdftotext finds them.
struct Palabra {
    int pagina;
    double x0, y0, x1, y1;
    QString texto;
};

QList<Palabra> Palabras(const QString& pdf)
{
    const QString html = Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Palabra> l;
    int pagina = 0;
    qsizetype desde = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        pagina += int(html.mid(desde, m.capturedStart() - desde).count(QStringLiteral("<page ")));
        desde = m.capturedStart();
        l << Palabra{pagina,
                     m.captured(1).toDouble(),
                     m.captured(2).toDouble(),
                     m.captured(3).toDouble(),
                     m.captured(4).toDouble(),
                     m.captured(5)};
    }
    return l;
}

// A face of PostScript outlines, which the report's own writer does not
// embed: the URW sans where the machine has it (scripts/packages.txt
// installs it), else none.
const QString kCaraPostScript = QStringLiteral("Nimbus Sans");

QFont EnFamilia(QFont f, const QString& familia)
{
    f.setFamily(familia);
    return f;
}

// Whether the family resolves to itself with PostScript outlines on a PDF
// device of the reports' resolution (not to a stand-in of the system's).
bool HayCaraPostScript(const QString& familia)
{
    QImage resolucion(1, 1, QImage::Format_Mono);
    resolucion.setDotsPerMeterX(qRound(300 / 0.0254));
    resolucion.setDotsPerMeterY(qRound(300 / 0.0254));
    const QRawFont cruda = QRawFont::fromFont(QFont(QFont(familia, 8), &resolucion));
    return cruda.isValid() && cruda.familyName() == familia && !EscritorPdf::FuenteAdmitida(cruda);
}

// A supplier listing over three pages: a header with date and page number,
// a framed column header, rows of the screen's own body (accents, amounts,
// a name too wide for its column that is cut at its side), a summary, and a
// footer with a picture that has transparent parts. The fonts are of the
// family given; `cuerpos` counts the runs of the body.
void Listado(ReporteQr& qr, const QString& familia = kFamiliaImpresion, int* cuerpos = nullptr)
{
    qr.titulo = QStringLiteral("Proveedores - Octubre 2026");
    qr.fechaImpresion = QDateTime(QDate(2026, 11, 2), QTime(9, 15));
    qr.FirstPageHeader = true;
    qr.LastPageFooter = true;
    const double ancho = qr.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const QFont normal = EnFamilia(FuenteImpresion(7), familia);
    const QFont negrita = EnFamilia(FuenteImpresion(8, true), familia);
    const QFont grande = EnFamilia(FuenteImpresion(11, true), familia);

    BandaQr* enc = qr.AgregarBanda(TipoBanda::EncabezadoPagina, 44);
    AgregarFechaYPagina(*enc, ancho, 200, normal);
    enc->Etiqueta(QStringLiteral("Titulo"), QRectF(0, 16, ancho, 24), qr.titulo, Qt::AlignCenter).fuente = grande;
    BandaQr* cols = qr.AgregarBanda(TipoBanda::EncabezadoColumnas, 18);
    cols->marcoAbajo = true;
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Razón Social"), QStringLiteral("CUIT"),
                                 QStringLiteral("Importe")};
    const double anchos[] = {60, 220, 110, 120};
    BandaQr* fila = qr.AgregarBanda(TipoBanda::Grupo, 14);
    double x = 0;
    for (int i = 0; i < titulos.size(); ++i) {
        const Qt::Alignment a = i == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        cols->Etiqueta(QStringLiteral("T%1").arg(i), QRectF(x + 2, 2, anchos[i] - 4, 14), titulos[i], a).fuente =
            negrita;
        fila->Etiqueta(QStringLiteral("C%1").arg(i), QRectF(x + 2, 0, anchos[i] - 4, 14), QString(), a).fuente = normal;
        x += anchos[i];
    }
    qr.cuerpo = [fila, cuerpos](ImpresorQr& imp) {
        if (cuerpos)
            ++*cuerpos;
        const QStringList nombres = {
            QStringLiteral("Ferretería Núñez S.R.L."), QStringLiteral("Logística Añelo S.A."),
            QStringLiteral("Distribuidora del Litoral y Mesopotamia Argentina Sociedad Anónima"),
            QStringLiteral("Panadería «La Espiga» de José Pérez")};
        const QStringList cuits = {QStringLiteral("30-71234567-1"), QStringLiteral("30-50012345-8"),
                                   QStringLiteral("20-17254359-7"), QStringLiteral("27-28033514-8")};
        for (int i = 0; i < 150; ++i) {
            fila->SetTexto(QStringLiteral("C0"), QString::number(1000 + i));
            fila->SetTexto(QStringLiteral("C1"), nombres[i % 4]);
            fila->SetTexto(QStringLiteral("C2"), cuits[i % 4]);
            fila->SetTexto(QStringLiteral("C3"),
                           QStringLiteral("%1,%2").arg(12345 + i * 317).arg(i % 100, 2, 10, QLatin1Char('0')));
            imp.Imprimir(*fila);
        }
    };
    BandaQr* resumen = qr.AgregarBanda(TipoBanda::Resumen, 30);
    resumen->marcoArriba = true;
    resumen
        ->Etiqueta(QStringLiteral("Total"), QRectF(0, 6, ancho, 16), QStringLiteral("Total del período : 5.399.725,50"),
                   Qt::AlignRight | Qt::AlignVCenter)
        .fuente = negrita;
    BandaQr* pie = qr.AgregarBanda(TipoBanda::PiePagina, 22);
    pie->marcoArriba = true;
    pie->Etiqueta(QStringLiteral("Sistema"), QRectF(25, 5, 500, 12), QStringLiteral("Sistema de gestión para PyMEs"))
        .fuente = normal;
    QImage logo(16, 16, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setBrush(QColor(20, 90, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
    }
    ElementoQr imagen;
    imagen.tipo = ElementoQr::Imagen;
    imagen.rect = QRectF(4, 2, 18, 18);
    imagen.imagen = logo;
    pie->Agregar(imagen);
}

// The same report drawn by a painter on Qt's own PDF device.
void PdfDelPintor(ReporteQr& qr, const QString& archivo)
{
    QPdfWriter pdf(archivo);
    pdf.setTitle(qr.titulo);
    pdf.setResolution(300);
    qr.Imprimir(pdf);
}

// The first pages of two PDFs as pictures: the dark pixels of the second,
// and its pixels far from the first's at the same place (or, with a
// `vecindad` of 1, far from all the first's around it: glyphs filled as
// outlines fall on the pixels a little apart from a font's).
std::pair<qint64, qint64> TintaYDiferencias(const QString& propio, const QString& pintor, int vecindad = 0)
{
    for (const QString& pdf : {propio, pintor})
        Ejecutar(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, pdf});
    const QImage a(propio + QStringLiteral(".png")), b(pintor + QStringLiteral(".png"));
    if (a.isNull() || a.size() != b.size())
        return {0, -1};
    qint64 distintos = 0, tinta = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int gb = qGray(b.pixel(x, y));
            if (gb < 128)
                ++tinta;
            bool cerca = false;
            for (int dy = -vecindad; dy <= vecindad && !cerca; ++dy)
                for (int dx = -vecindad; dx <= vecindad && !cerca; ++dx)
                    cerca = a.valid(x + dx, y + dy) && std::abs(qGray(a.pixel(x + dx, y + dy)) - gb) <= 96;
            if (!cerca)
                ++distintos;
        }
    return {tinta, distintos};
}

QStringList Fuentes(const QString& pdf)
{
    return Ejecutar(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
}

} // namespace

TEST(EscritorPdfTest, TheReportReadsAsThePaintersPdfWordForWordAndPlaceForPlace)
{
    struct Caso {
        QPageLayout::Orientation orientacion;
        QMarginsF margenes;
    };
    const Caso casos[] = {{QPageLayout::Portrait, {10, 10, 10, 10}}, {QPageLayout::Landscape, {15, 12.5, 8, 20}}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orientacion == QPageLayout::Portrait ? "portrait" : "landscape");
        ReporteQr qr;
        qr.orientacion = c.orientacion;
        qr.margenes = c.margenes;
        Listado(qr);
        const QString propio = dir.filePath(QStringLiteral("propio.pdf"));
        const QString pintor = dir.filePath(QStringLiteral("pintor.pdf"));
        QString error;
        ASSERT_NO_THROW(qr.GuardarPDF(propio));
        const int paginas = qr.Paginas();
        PdfDelPintor(qr, pintor);
        EXPECT_EQ(paginas, qr.Paginas());
        EXPECT_GE(paginas, 3);

        const QString info = Ejecutar(QStringLiteral("pdfinfo"), {propio});
        const QString infoPintor = Ejecutar(QStringLiteral("pdfinfo"), {pintor});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paginas))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           Proveedores - Octubre 2026"))) << info.toStdString();
        const QRegularExpression tamano(QStringLiteral("Page size:.*"));
        EXPECT_EQ(tamano.match(info).captured(), tamano.match(infoPintor).captured());

        // Every font embedded as a subset, with its map to the characters.
        // The printed family, whatever else the machine has.
        const QStringList fuentes = Fuentes(propio);
        EXPECT_EQ(fuentes.size(), 2); // regular and bold
        for (const QString& f : fuentes)
            EXPECT_TRUE(f.contains(QRegularExpression(
                QStringLiteral("^[A-Z]{6}\\+LiberationSans(-Bold)?\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"))))
                << f.toStdString();

        const QString texto =
            Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), propio, QStringLiteral("-")});
        EXPECT_EQ(texto,
                  Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pintor, QStringLiteral("-")}));
        EXPECT_TRUE(texto.contains(QStringLiteral("Ferretería Núñez S.R.L."))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Panadería «La Espiga» de José Pérez")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Total del período : 5.399.725,50")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1").arg(paginas)));

        // The words in the order of their places (pdftotext's reading order
        // may take the blocks of a page in another order).
        QList<Palabra> a = Palabras(propio), b = Palabras(pintor);
        const auto orden = [](const Palabra& p, const Palabra& q) {
            return std::tuple(p.pagina, std::round(p.y0 * 10), p.x0) <
                   std::tuple(q.pagina, std::round(q.y0 * 10), q.x0);
        };
        std::sort(a.begin(), a.end(), orden);
        std::sort(b.begin(), b.end(), orden);
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(b[i].texto.toStdString());
            EXPECT_EQ(a[i].texto, b[i].texto);
            EXPECT_NEAR(a[i].x0, b[i].x0, 0.01);
            EXPECT_NEAR(a[i].y0, b[i].y0, 0.01);
            EXPECT_NEAR(a[i].x1, b[i].x1, 0.01);
            EXPECT_NEAR(a[i].y1, b[i].y1, 0.01);
        }
    }
}

// The pages render: the picture of the first page is the painter's, but for
// the anti-aliasing of a few edges.
TEST(EscritorPdfTest, TheFirstPageLooksAsThePaintersPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReporteQr qr;
    Listado(qr);
    const QString propio = dir.filePath(QStringLiteral("propio.pdf"));
    const QString pintor = dir.filePath(QStringLiteral("pintor.pdf"));
    ASSERT_NO_THROW(qr.GuardarPDF(propio));
    PdfDelPintor(qr, pintor);
    const auto [tinta, distintos] = TintaYDiferencias(propio, pintor);
    EXPECT_GT(tinta, 2000);
    EXPECT_LT(distintos, tinta / 50) << distintos << " of " << tinta;
}

// A report in a face the writer cannot embed goes to Qt's PDF device, with
// its body run once: the pages, the text and the places are the painter's.
TEST(EscritorPdfTest, AReportInAFaceTheWriterCannotEmbedRunsItsBodyOnceOnQtsDevice)
{
    if (!HayCaraPostScript(kCaraPostScript))
        GTEST_SKIP() << "no face of PostScript outlines on this machine";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReporteQr qr;
    int cuerpos = 0;
    Listado(qr, kCaraPostScript, &cuerpos);
    const QString propio = dir.filePath(QStringLiteral("propio.pdf"));
    const QString pintor = dir.filePath(QStringLiteral("pintor.pdf"));
    QString error;
    ASSERT_NO_THROW(qr.GuardarPDF(propio));
    EXPECT_EQ(cuerpos, 1);
    const int paginas = qr.Paginas();
    EXPECT_GE(paginas, 3);
    PdfDelPintor(qr, pintor);
    EXPECT_EQ(paginas, qr.Paginas());
    EXPECT_TRUE(Ejecutar(QStringLiteral("pdfinfo"), {propio})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(paginas))));
    const QStringList fuentes = Fuentes(propio);
    ASSERT_FALSE(fuentes.isEmpty());
    for (const QString& f : fuentes)
        EXPECT_TRUE(f.contains(QStringLiteral("NimbusSans"))) << f.toStdString();
    const QString texto =
        Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), propio, QStringLiteral("-")});
    EXPECT_EQ(texto, Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pintor, QStringLiteral("-")}));
    EXPECT_EQ(texto.count(QStringLiteral("Ferretería Núñez S.R.L.")), 38) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Total del período : 5.399.725,50")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1").arg(paginas)));
}

// A face met only while the pages are laid out (here a row's font changed
// by the band's own code) cannot send the report elsewhere: its glyphs are
// filled as their outlines, the rest stays text, and the page looks as the
// painter's.
TEST(EscritorPdfTest, AFaceMetOnlyWhileLayingOutIsFilledAsItsOutlines)
{
    if (!HayCaraPostScript(kCaraPostScript))
        GTEST_SKIP() << "no face of PostScript outlines on this machine";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReporteQr qr;
    int cuerpos = 0;
    Listado(qr, kFamiliaImpresion, &cuerpos);
    BandaQr* fila = qr.Banda(TipoBanda::Grupo);
    ASSERT_NE(fila, nullptr);
    fila->AntesDeImprimir = [](BandaQr& b, bool&) {
        ElementoQr* nombre = b.Elemento(QStringLiteral("C1"));
        nombre->fuente = EnFamilia(nombre->fuente, kCaraPostScript);
    };
    const QString propio = dir.filePath(QStringLiteral("propio.pdf"));
    const QString pintor = dir.filePath(QStringLiteral("pintor.pdf"));
    QString error;
    ASSERT_NO_THROW(qr.GuardarPDF(propio));
    EXPECT_EQ(cuerpos, 1);
    const int paginas = qr.Paginas();
    const QStringList fuentes = Fuentes(propio);
    EXPECT_EQ(fuentes.size(), 2) << fuentes.join(QLatin1Char('\n')).toStdString();
    for (const QString& f : fuentes)
        EXPECT_TRUE(f.contains(QStringLiteral("LiberationSans"))) << f.toStdString();
    const QString texto =
        Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), propio, QStringLiteral("-")});
    EXPECT_FALSE(texto.contains(QStringLiteral("Ferretería"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("30-71234567-1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total del período : 5.399.725,50")));

    // The first row's name has ink where the painter's has.
    ReporteQr otro;
    Listado(otro, kFamiliaImpresion);
    otro.Banda(TipoBanda::Grupo)->AntesDeImprimir = fila->AntesDeImprimir;
    PdfDelPintor(otro, pintor);
    EXPECT_EQ(paginas, otro.Paginas());
    const auto [tinta, distintos] = TintaYDiferencias(propio, pintor, 1);
    EXPECT_GT(tinta, 2000);
    EXPECT_LT(distintos, tinta / 50) << distintos << " of " << tinta;
}
