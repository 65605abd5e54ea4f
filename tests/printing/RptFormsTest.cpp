// The form page renderer: a multi-sheet invoice form made with the form tool
// and a JSON of variable values, rendered to PDF, previewed and printed
// through a destination that writes the pages, and read back with pdfinfo,
// pdftotext, pdftoppm and a bar-code reader.
#include "FormulariosPrueba.h"
#include "LecturaCodigos.h"

#include "core/reports/ReportePaginas.h"
#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Registry.h"
#include "printing/BarCodes.h"
#include "printing/Formularios.h"
#include "printing/RptForms.h"
#include "support/PdfText.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <limits>

using namespace trv;
using namespace trv::test;

namespace {

const QString kTitulo = QStringLiteral("Factura A 0003-00001234");
// Interleaved 2 of 5 codes digits in pairs; this number has 40, an even count, so it reads back
// without a digit added in front.
const QString kCodigoAfip = QStringLiteral("3071234567101000374123456789012202612256");
// Entry i is line i + 1 of the values file. The tests rely on the order, among them entry 3, the
// line whose amount is zero.
const QStringList kDescripciones = {
    QStringLiteral("Tornillo autoperforante 8x1 (caja)"),
    QStringLiteral("Martillo carpintero 27 mm"),
    QStringLiteral("Cinta metrica 5 m"),
    QStringLiteral("Flete bonificado"),
    QStringLiteral("Tarugo nylon 8 mm (bolsa)"),
    QStringLiteral("Llave combinada 13 mm"),
    QStringLiteral("Destornillador Phillips 2"),
    QStringLiteral("Lija al agua grano 220"),
    QStringLiteral("Nivel de aluminio 40 cm"),
    QStringLiteral("Bulon cabeza hexagonal 1/4"),
    QStringLiteral("Pinza universal 8 pulgadas"),
};

QByteArray Datos(const QString& nombre)
{
    return ReadAll(SourcePath(QStringLiteral("tests/printing/datos/") + nombre));
}

// The line of the page's text that holds the text; empty when none does.
QString LineaCon(const QString& pagina, const QString& texto)
{
    for (const QString& l : pagina.split(QLatin1Char('\n')))
        if (l.contains(texto))
            return l;
    return QString();
}

int Paginas(const QString& pdf)
{
    // The count is taken from the text pdfinfo prints. Without a match the result is -1, which
    // equals no expected number of pages.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TamanoPagina(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+(.*)")).match(PdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A plain picture of one colour.
void Imagen(const QString& archivo, const QColor& color, const char* formato)
{
    // The picture has one flat colour, so a test can sample any point of its place and need not
    // know how it was scaled.
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(archivo, formato));
}

// The tolerance applies to each colour channel alone. The default of 40 absorbs the small shifts
// of JPEG and scaling; tests that must tell the grey box (240) from white (255) pass 8, since
// those two are only 15 apart.
bool Parecido(QRgb a, const QColor& b, int tolerancia = 40)
{
    return std::abs(qRed(a) - b.red()) <= tolerancia && std::abs(qGreen(a) - b.green()) <= tolerancia &&
           std::abs(qBlue(a) - b.blue()) <= tolerancia;
}

// The variables' values, the page destination and the INI are shared by the whole program, so each
// test starts from empty variables and hands back what it replaced.
class RptFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // From here on previews and print jobs go to files under the temporary folder, and no
        // window or printer is needed. The earlier destination is kept for TearDown.
        anterior = SetDestinoPaginas(&destino);
        ResetVarFormulario();
    }
    void TearDown() override
    {
        // The earlier destination goes back before the members are destroyed; otherwise the
        // program would keep a pointer to a destination that is gone.
        SetDestinoPaginas(anterior);
        ResetVarFormulario();
        LiberarIni();
    }
    QString Archivo(const QString& nombre) const { return dir.filePath(nombre); }
    // The sample form (with `cambio` applied to its description), its logo
    // and the values of the invoice.
    QString Muestra(const std::function<void(QByteArray&)>& cambio = {})
    {
        // The change works on the raw JSON text, before the form file is written from it, so a
        // test can alter a field with a simple replace.
        QByteArray json = Datos(QStringLiteral("factura_hojas.json"));
        if (cambio)
            cambio(json);
        const QString frm = Archivo(QStringLiteral("factura.frm"));
        EscribirFormulario(frm, json);
        // The picture is found by name: the form's base name, an underscore and the number of the
        // picture slot, in the form's own folder.
        Imagen(Archivo(QStringLiteral("factura_1.png")), QColor(200, 0, 0), "PNG");
        CargarValoresJson(Datos(QStringLiteral("factura_hojas_valores.json")));
        return frm;
    }

    // The folder is declared before the destination because members are built in this order and
    // the destination's path is made from the folder. On the way out the destination goes first.
    QTemporaryDir dir;
    ScriptedSeam seam;
    TDestinoPaginasArchivo destino{dir.filePath(QStringLiteral("destino"))};
    TDestinoPaginas* anterior = nullptr;
};

} // namespace

// Eleven lines at five a sheet need three sheets, the last with a single line. Each sheet is read
// by itself, so a text on the wrong sheet is noticed as well as a missing one.
TEST_F(RptFormsTest, ElevenLinesAtFiveASheetPrintThreeSheetsWithSheetNumbersCopyNamesAndContinuation)
{
    const QString pdf = Archivo(QStringLiteral("factura.pdf"));
    // The fourth argument asks for a preview and the last two are the number of copies and the
    // printer. With a PDF name, no preview and no copies, the file is the only result.
    ImprimeFormulario(kTitulo, Muestra(), pdf, false, false, false, 0, 0);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(destino.Documentos().isEmpty()) << "a PDF without preview is neither previewed nor printed";
    // The program-wide pointer to the form page must be null again once printing is over.
    EXPECT_EQ(FrmRptForms, nullptr);
    ASSERT_EQ(Paginas(pdf), 3);
    EXPECT_EQ(TamanoPagina(pdf), QStringLiteral("595 x 842 pts (A4)"));

    const QStringList copias = {QStringLiteral("Original"), QStringLiteral("Duplicado"), QStringLiteral("Triplicado")};
    for (int hoja = 1; hoja <= 3; ++hoja) {
        SCOPED_TRACE(hoja);
        const QString texto = PdfText(pdf, hoja, hoja);
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de 3").arg(hoja)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Ferretería El Tornillo S.R.L.")));
        EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("0003-00001234")));
        // Every copy name is looked for on every sheet: copias[c] may appear on sheet c + 1 and on
        // no other.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(texto.contains(copias[c]), c + 1 == hoja) << copias[c].toStdString();
        // Lines 1-5, 6-10 and 11: each description on its sheet only.
        for (int r = 1; r <= 11; ++r)
            EXPECT_EQ(texto.contains(kDescripciones[r - 1]), (r - 1) / 5 + 1 == hoja) << "line " << r;
        const QString total = LineaCon(texto, QStringLiteral("Total:"));
        // Until the last sheet the total's place carries the continuation mark in place of the
        // amount, so nobody takes a partial sheet for the whole invoice.
        if (hoja < 3) {
            EXPECT_TRUE(total.contains(QStringLiteral("** Continua **"))) << total.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("111.500,00")));
        } else {
            EXPECT_TRUE(total.contains(QStringLiteral("111.500,00"))) << total.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Continua")));
        }
    }
    // Quantities and amounts travel with their lines; a zero amount is left
    // blank.
    const QString hoja1 = PdfText(pdf, 1, 1);
    // Quantity and amount are looked for in the same text line as the description, which shows
    // that the three columns of a line were filled from the same line number.
    EXPECT_TRUE(LineaCon(hoja1, kDescripciones[1]).contains(QStringLiteral("31.000,00")));
    EXPECT_TRUE(LineaCon(hoja1, kDescripciones[1]).contains(QStringLiteral("2,00")));
    EXPECT_FALSE(LineaCon(hoja1, kDescripciones[3]).contains(QStringLiteral("0,00")));
    EXPECT_TRUE(LineaCon(PdfText(pdf, 3, 3), kDescripciones[10]).contains(QStringLiteral("17.900,00")));
}

TEST_F(RptFormsTest, TheBarCodeAndTheQrCodeOnTheSheetReadBackToTheirDigitsAndText)
{
    if (!HayZbarimg())
        GTEST_SKIP() << kSinZbarimg;
    const QString pdf = Archivo(QStringLiteral("factura.pdf"));
    ImprimeFormulario(kTitulo, Muestra(), pdf, false, false, false, 0, 0);
    // The expected text comes from the variable the form printed. The values are therefore still
    // loaded after printing.
    TVariableFormulario qr;
    ASSERT_TRUE(GetVarFormulario(QStringLiteral("CodQRAFIP"), qr));
    // The first and the last sheet are enough to show that the codes, which do not belong to a
    // line, are drawn again on each sheet.
    for (int hoja : {1, 3}) {
        const QString png = PaginaPdfComoPng(pdf, hoja, Archivo(QStringLiteral("hoja%1").arg(hoja)));
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(LeerCodigos(png),
                  (QStringList{QStringLiteral("I2/5:") + kCodigoAfip, QStringLiteral("QR-Code:") + qr.ValorVar[1]}))
            << "sheet " << hoja;
    }
    // A QR code's modules are one or two pixels of its picture: a lossy
    // picture reads back on some texts and not on others.
    const QStringList codificacion = CodificacionImagenesPdf(pdf);
    EXPECT_FALSE(codificacion.isEmpty());
    for (const QString& c : codificacion)
        EXPECT_EQ(c, QStringLiteral("image")) << codificacion.join(QLatin1Char(' ')).toStdString();
}

TEST_F(RptFormsTest, PicturesAndBoxesLieBehindAndAJpgPictureWinsOverAPng)
{
    const QString frm = Muestra();
    const QString pdf = Archivo(QStringLiteral("factura.pdf"));
    ImprimeFormulario(kTitulo, frm, pdf, false, false, false, 0, 0);
    // At 96 dots per inch one unit of the form is one pixel, so positions can be taken from the
    // form's own numbers plus the sheet's offset.
    const QString png = PaginaPdfComoPng(pdf, 1, Archivo(QStringLiteral("hoja")), 96);
    QImage hoja(png);
    ASSERT_FALSE(hoja.isNull());
    // 96 dpi: page pixels; the sheet starts 5 mm (19 pixels) down.
    const int y0 = 19;
    EXPECT_TRUE(Parecido(hoja.pixel(90, y0 + 140), QColor(200, 0, 0))) << "the logo, factura_1.png";
    EXPECT_TRUE(Parecido(hoja.pixel(490, y0 + 744), QColor(240, 240, 240), 8)) << "the grey box of the total";
    EXPECT_TRUE(Parecido(hoja.pixel(400, y0 + 600), Qt::white, 8)) << "the white box of the lines";

    // Now both files exist for the same slot, and the blue JPG has to cover the place where the
    // red PNG was drawn.
    Imagen(Archivo(QStringLiteral("factura_1.jpg")), QColor(0, 0, 200), "JPG");
    ImprimeFormulario(kTitulo, frm, pdf, false, false, false, 0, 0);
    hoja = QImage(PaginaPdfComoPng(pdf, 1, Archivo(QStringLiteral("hoja")), 96));
    EXPECT_TRUE(Parecido(hoja.pixel(90, y0 + 140), QColor(0, 0, 200)));

    // With both files gone the same place must turn white, and no message may appear: a missing
    // picture does not stop the print.
    QFile::remove(Archivo(QStringLiteral("factura_1.jpg")));
    QFile::remove(Archivo(QStringLiteral("factura_1.png")));
    ImprimeFormulario(kTitulo, frm, pdf, false, false, false, 0, 0);
    hoja = QImage(PaginaPdfComoPng(pdf, 1, Archivo(QStringLiteral("hoja")), 96));
    EXPECT_TRUE(Parecido(hoja.pixel(90, y0 + 140), Qt::white, 8)) << "no picture file: the slot is skipped";
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(RptFormsTest, ThePageIsBuiltOfNamedElementsBoxesAndPicturesAtTheBack)
{
    const QString frm = Muestra();
    // Opening reads the file into the program-wide record; CargarRpt then builds the page's
    // elements from that record and the loaded variables.
    ASSERT_NO_THROW(AbrirFrm(frm));
    TFrmRptForms f;
    f.ArchivoFrm = frm;
    f.CargarRpt();
    QStringList nombres;
    for (const TElementoRpt* e : f.Elementos())
        nombres << e->nombre;
    // The list order is the drawing order from back to front, so boxes, pictures and codes have to
    // come before the labels. The boxes are listed with the higher number first.
    QStringList esperados = {QStringLiteral("QRShp_2"), QStringLiteral("QRShp_1"), QStringLiteral("QRImg_1"),
                             QStringLiteral("QrEanImg_1"), QStringLiteral("QrQRCodImg_2")};
    for (int i = 1; i <= 9; ++i)
        esperados << QStringLiteral("QRLbl_%1").arg(i);
    // The labels share one running number. After the 9 fixed ones, 3 line items times 5 lines take
    // 10 to 24, and the two left are 25 and 26.
    for (int i = 10; i <= 24; ++i) // 5 lines of quantity, description and amount
        esperados << QStringLiteral("QRLblRen_%1").arg(i);
    esperados << QStringLiteral("QRLbl_25") << QStringLiteral("QRLblTotal_26");
    EXPECT_EQ(nombres, esperados);
    // These are numbers of labels, the same ones Etiqueta takes: label 4 receives the copy's name
    // and label 5 the sheet number.
    EXPECT_EQ(f.iLNombreCopia, 4);
    EXPECT_EQ(f.iLNroHoja, 5);
    // Line labels: the tallest line item's height apart, from the item's top.
    for (int r = 1; r <= 5; ++r) {
        const TElementoRpt* e = f.Etiqueta(9 + r);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->variable, QStringLiteral("CantidadRn"));
        EXPECT_EQ(e->renglon, r);
        EXPECT_EQ(e->rect.top(), 320 + 22 * (r - 1));
        EXPECT_EQ(e->rect.left(), 30);
    }
    EXPECT_EQ(f.Etiqueta(26)->variable, QStringLiteral("TotalComprobante"));
    EXPECT_EQ(f.Etiqueta(1)->caption, QStringLiteral("FACTURA"));
    // A number past the last label gives a null pointer, so a caller can ask without knowing the
    // count.
    EXPECT_EQ(f.Etiqueta(27), nullptr);

    // Empty lines take no room: lines 1, 3 and 5 of a description.
    ResetVarFormulario();
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescripcionRn"), 1, QStringLiteral("Uno"), 0));
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescripcionRn"), 3, QStringLiteral("Tres"), 0));
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescripcionRn"), 5, QStringLiteral("Cinco"), 0));
    // The page is built again on the same object, and the elements of the first build must not
    // remain in the list.
    f.CargarRpt();
    QList<std::pair<int, int>> renglones; // line, top
    for (const TElementoRpt* e : f.Elementos())
        if (e->nombre.startsWith(QLatin1String("QRLblRen_")))
            renglones << std::pair{e->renglon, e->rect.top()};
    EXPECT_EQ(renglones, (QList<std::pair<int, int>>{{1, 320}, {3, 342}, {5, 364}}));
}

TEST_F(RptFormsTest, ThePreviewZoomOfTheUsersSettingsScalesEveryElement)
{
    TempProgramFolder programa;
    const QString frm = Muestra();
    const QString pdf = Archivo(QStringLiteral("zoom.pdf"));
    // The page is rendered from the PDF at each call, so the answer belongs to the latest print.
    auto pixel = [&](int x, int y) {
        return QImage(PaginaPdfComoPng(pdf, 1, Archivo(QStringLiteral("zoom")), 96)).pixel(x, y);
    };
    const int y0 = 19; // 5 mm
    struct Caso {
        int zoom;
        QPoint logo;  // a point of the logo at that zoom
        QPoint fuera; // a point of it at the other zoom
    } casos[] = {
        {50, {20, y0 + 70}, {140, y0 + 135}},
        // A zoom of 0 (what a missing product key reads) draws at 100 %.
        {0, {140, y0 + 135}, {20, y0 + 70}},
        {100, {140, y0 + 135}, {20, y0 + 70}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.zoom);
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(ClaveProducto(), true));
        // The zoom is written before each print on purpose: a changed setting has to take effect
        // at the next print, without a restart.
        reg.WriteInteger(QStringLiteral("ZoomReportsComprobantes"), c.zoom);
        ImprimeFormulario(kTitulo, frm, pdf, false, false, false, 0, 0);
        EXPECT_TRUE(Parecido(pixel(c.logo.x(), c.logo.y()), QColor(200, 0, 0)));
        EXPECT_TRUE(Parecido(pixel(c.fuera.x(), c.fuera.y()), Qt::white, 8));
    }
}

TEST_F(RptFormsTest, ZeroAmountsOfTheLinesPrintWhenTheIniSaysSo)
{
    // The INI is set up before its name is asked for and its text written; printing comes last so
    // that it finds the setting. TearDown releases it for the other tests.
    InicIni();
    WriteAll(NombreINI(), "[" + SeccionIniSistema().toUtf8() + "]\r\nZeroIfEmptyInFrm=SI\r\n");
    const QString pdf = Archivo(QStringLiteral("factura.pdf"));
    ImprimeFormulario(kTitulo, Muestra(), pdf, false, false, false, 0, 0);
    // This is the line whose amount stays blank in the three-sheet test; only the setting makes
    // the difference.
    EXPECT_TRUE(LineaCon(PdfText(pdf, 1, 1), kDescripciones[3]).contains(QStringLiteral("0,00")));
}

// A preview is shown when it is asked for, or when there is neither a PDF nor a number of copies.
// Printing happens only without a PDF and without a preview. Zero copies count as one in the
// document.
TEST_F(RptFormsTest, PreviewPrintAndPdfByTheArguments)
{
    const QString frm = Muestra();
    struct Caso {
        const char* nombre;
        QString pdf;
        bool preview;
        quint8 copias;
        quint8 impresora;
        bool vista;   // previewed
        bool impreso; // printed
        int copiasDoc;
    };
    const QString pdf = Archivo(QStringLiteral("salida/2026/12/factura.pdf"));
    const Caso casos[] = {
        {"no PDF, no preview, no copies: preview", QString(), false, 0, 3, true, false, 1},
        {"no PDF, copies: print", QString(), false, 2, 4, false, true, 2},
        {"no PDF, preview", QString(), true, 2, 1, true, false, 2},
        {"PDF and preview", pdf, true, 0, 2, true, false, 1},
        {"PDF only", pdf, false, 3, 2, false, false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The folder of the earlier round is removed, so a PDF found afterwards was made by this
        // case, together with its missing folders.
        QDir(Archivo(QStringLiteral("salida"))).removeRecursively();
        // The destination collects the documents of all rounds; the count taken here separates the
        // ones this round adds.
        const qsizetype antes = destino.Documentos().size();
        ImprimeFormulario(kTitulo, frm, c.pdf, c.preview, false, false, c.copias, c.impresora);
        EXPECT_TRUE(seam.messages().isEmpty());
        EXPECT_EQ(QFile::exists(pdf), !c.pdf.isEmpty()) << "the folder is created when missing";
        if (!c.pdf.isEmpty()) {
            EXPECT_EQ(Paginas(pdf), 3);
        }
        const QList<TDestinoPaginasArchivo::Documento> docs = destino.Documentos().mid(antes);
        ASSERT_EQ(docs.size(), (c.vista || c.impreso) ? 1 : 0);
        if (docs.isEmpty())
            continue;
        const TDestinoPaginasArchivo::Documento& d = docs.first();
        EXPECT_EQ(d.vistaPrevia, c.vista);
        EXPECT_EQ(d.titulo, kTitulo);
        // The printer is passed on for a preview too, since the pages may be printed from there.
        EXPECT_EQ(d.PrinterIndex, c.impresora);
        EXPECT_EQ(d.copias, c.copiasDoc);
        // The number of copies is only noted in the document. Two copies of the invoice still make
        // three pages, not six.
        EXPECT_EQ(d.paginas, 3);
        EXPECT_EQ(Paginas(d.archivo), 3);
        EXPECT_TRUE(PdfText(d.archivo, 2, 2).contains(QStringLiteral("Página 2 de 3")));
    }
}

TEST_F(RptFormsTest, AFormThatCannotBeOpenedOrAPdfFolderThatCannotBeMadePrintsNothing)
{
    const QString falta = Archivo(QStringLiteral("no_existe.frm"));
    // The cause comes first, with the path, and the general message that printing failed second.
    // Both are returned to the caller, who decides whether to show them.
    EXPECT_EQ(ImprimeFormulario(kTitulo, falta, QString(), true, false, false, 1, 0).TextosMensajes(),
              (QStringList{kErrFrmSinAcceso + falta, kErrImposibleImprimir}));
    EXPECT_TRUE(seam.messages().isEmpty()) << "printing shows nothing itself";
    EXPECT_TRUE(destino.Documentos().isEmpty());

    seam.clear();
    const QString frm = Muestra();
    // A plain file occupies the name the path needs for a folder, so creating "ocupado/pdf" has to
    // fail on any system.
    WriteAll(Archivo(QStringLiteral("ocupado")), "un archivo, no una carpeta");
    const QString carpeta = Archivo(QStringLiteral("ocupado/pdf"));
    // A preview was asked for as well, but the folder is settled first; its failure stops the
    // preview too and gives one message with the folder in quotes.
    EXPECT_EQ(ImprimeFormulario(kTitulo, frm, carpeta + QStringLiteral("/factura.pdf"), true, false, false, 1, 0)
                  .TextosMensajes(),
              QStringList{kErrDirectorioPDF + QLatin1Char('"') + carpeta + QLatin1Char('"')});
    EXPECT_TRUE(destino.Documentos().isEmpty()) << "nothing previewed either";
    EXPECT_EQ(FrmRptForms, nullptr);
}

// Places and sizes near the largest number a field holds: the lines below a
// line item and a box's corners would not fit the page's arithmetic. Such a
// form is damaged: it is refused as one and nothing prints; a form holding
// the largest place allowed still prints.
TEST_F(RptFormsTest, PlacesAndSizesNoPageCanHoldAreADamagedForm)
{
    // Top 2147483600 fits the field, but the fourth line would be at 66 more, and only 47 are left
    // below the limit of 32 bits. The wide box fails in the same way when its left side and width
    // are added. The last case, 100000, is the limit itself and is allowed, though far off the
    // sheet.
    const struct {
        const char* de;
        const char* a;
        bool imprime;
    } casos[] = {
        {R"("Caption": "CantidadRn", "Top": 320,)", R"("Caption": "CantidadRn", "Top": 2147483600,)", false},
        {R"("Caption": "CantidadRn", "Top": 320, "Left": 30,)",
         R"("Caption": "CantidadRn", "Top": 320, "Left": -2147483648,)", false},
        {R"("Name": "MarcoRenglones", "Top": 280, "Left": 20, "Height": 420, "Width": 754,)",
         R"("Name": "MarcoRenglones", "Top": 280, "Left": 20, "Height": 420, "Width": 2147483647,)", false},
        {R"("Name": "FondoTotal", "Top": 712, "Left": 480,)",
         R"("Name": "FondoTotal", "Top": 712, "Left": 2147483647,)", false},
        {R"("Name": "FondoTotal", "Top": 712, "Left": 480,)", R"("Name": "FondoTotal", "Top": 712, "Left": 100000,)",
         true},
    };
    for (const auto& c : casos) {
        seam.clear();
        const QString frm = Muestra([&](QByteArray& json) {
            // The replacement depends on the exact text of the sample form. This stops a case from
            // passing or failing on an unchanged form when that text is edited.
            ASSERT_TRUE(json.contains(c.de)) << c.de;
            json.replace(c.de, c.a);
        });
        const int antes = int(destino.Documentos().size());
        const QStringList mensajes =
            ImprimeFormulario(kTitulo, frm, QString(), true, false, false, 1, 0).TextosMensajes();
        if (c.imprime) {
            EXPECT_TRUE(mensajes.isEmpty()) << c.a;
            EXPECT_EQ(destino.Documentos().size(), antes + 1) << c.a;
        } else {
            // A damaged form gets its own message instead of the one for a file that cannot be
            // opened, followed by the same general message.
            EXPECT_EQ(mensajes, (QStringList{kErrFrmCorrupto + frm, kErrImposibleImprimir})) << c.a;
            EXPECT_EQ(destino.Documentos().size(), antes) << c.a;
        }
    }
    // Loaded by other means, the page refuses it with the damaged form's message.
    RegistroFormulario.Items[1].Top = std::numeric_limits<qint32>::max();
    TFrmRptForms f;
    f.ArchivoFrm = QStringLiteral("a mano.frm");
    try {
        // The value was put straight into the record after the file had been read, so the check
        // made while opening did not see it; building the page has to check the ranges by itself.
        f.CargarRpt();
        ADD_FAILURE() << "the page was built";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("El formulario de impresión a mano.frm está dañado: Items[1].Top vale "
                                           "2147483647, fuera de lo que cabe en una página (de -100000 a 100000)"));
    }
}

// The number of sheets follows from the lines that hold a value. With none, the page comes out
// blank: neither the issuer set here nor fixed texts such as the form's title are printed.
TEST_F(RptFormsTest, AMultiSheetFormWithoutLinesPrintsOneEmptyPage)
{
    const QString frm = Muestra();
    ResetVarFormulario();
    ASSERT_TRUE(
        SetVarFormulario(QStringLiteral("NombreEmisor"), 0, QStringLiteral("Ferretería El Tornillo S.R.L."), 0));
    const QString pdf = Archivo(QStringLiteral("vacia.pdf"));
    ImprimeFormulario(kTitulo, frm, pdf, false, false, false, 0, 0);
    EXPECT_EQ(Paginas(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).trimmed().isEmpty()) << PdfText(pdf).toStdString();
}

TEST_F(RptFormsTest, ASingleSheetFormPrintsItsFirstLinesAndItsTotals)
{
    // Three fields are changed in the sample: one sheet only, paper 11 (A5) and orientation 1,
    // which turns it so that the page is 595 wide and 420 high.
    const QString frm = Muestra([](QByteArray& json) {
        json.replace("\"EsMultiPage\": true", "\"EsMultiPage\": false");
        json.replace("\"TipoHoja\": 9", "\"TipoHoja\": 11");
        json.replace("\"Orientacion\": 0", "\"Orientacion\": 1");
    });
    const QString pdf = Archivo(QStringLiteral("una.pdf"));
    ImprimeFormulario(kTitulo, frm, pdf, false, true, false, 0, 0);
    EXPECT_EQ(Paginas(pdf), 1);
    EXPECT_EQ(TamanoPagina(pdf), QStringLiteral("595 x 420 pts (A5)"));
    const QString texto = PdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Original")));
    // A single sheet shows no sheet number, and lines past the fifth are left out instead of
    // opening a second sheet.
    EXPECT_FALSE(texto.contains(QStringLiteral("Página")));
    EXPECT_TRUE(texto.contains(kDescripciones[4]));
    EXPECT_FALSE(texto.contains(kDescripciones[5]));
}

TEST_F(RptFormsTest, TheFormToolRendersAFormWithItsValuesFile)
{
    const QString frm = Muestra();
    const QString valores = Archivo(QStringLiteral("valores.json"));
    WriteAll(valores, Datos(QStringLiteral("factura_hojas_valores.json")));
    const QString pdf = Archivo(QStringLiteral("herramienta.pdf"));
    QProcess p;
    // The tool is a process of its own and shares no variables with the test, so everything it
    // prints comes from the form and the values file.
    p.start(BuildPath(QStringLiteral("bin/trv-formtool")), {QStringLiteral("pdf"), frm, valores, pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(Paginas(pdf), 3);
    EXPECT_TRUE(PdfText(pdf, 3, 3).contains(QStringLiteral("Página 3 de 3")));

    // A name that is no form variable must end the tool with code 1 and be named in its error
    // output, so a misspelled name does not simply leave a blank on the page.
    WriteAll(valores, R"({"NoEsVariable": 1})");
    p.start(BuildPath(QStringLiteral("bin/trv-formtool")), {QStringLiteral("pdf"), frm, valores, pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("NoEsVariable"));
}

TEST_F(RptFormsTest, AReportGoesToPdfOnlyIntoAnExistingFolder)
{
    ReporteQr qr;
    qr.titulo = QStringLiteral("Cuenta de Ferretería El Tornillo");
    qr.tamanoPagina = QPageSize(QPageSize::B5);
    qr.AgregarBanda(TipoBanda::Titulo, 30)->Etiqueta(QStringLiteral("T"), QRectF(0, 0, 400, 20), qr.titulo);
    // A null report, an empty name and a missing folder give false. Unlike the form print, this
    // path does not create folders, which the check on "falta" confirms.
    EXPECT_FALSE(GenerarQrPDF(nullptr, Archivo(QStringLiteral("a.pdf"))));
    EXPECT_FALSE(GenerarQrPDF(&qr, QString()));
    EXPECT_FALSE(GenerarQrPDF(&qr, Archivo(QStringLiteral("falta/a.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(Archivo(QStringLiteral("falta"))));
    const QString pdf = Archivo(QStringLiteral("cuenta.pdf"));
    ASSERT_TRUE(GenerarQrPDF(&qr, pdf));
    EXPECT_EQ(TamanoPagina(pdf), QStringLiteral("595 x 842 pts (A4)")) << "B5 goes on A4";
    // A4 is used only while the PDF is made; afterwards the report still has its own page size for
    // later use.
    EXPECT_EQ(qr.tamanoPagina.id(), QPageSize::B5);
    EXPECT_TRUE(PdfText(pdf).contains(qr.titulo));
}

TEST_F(RptFormsTest, LineBarCodesFollowTheirLinesFromSheetToSheet)
{
    const QString frm = Archivo(QStringLiteral("etiquetas.frm"));
    // The form has one line item 20 high and one line bar code 40 high at the same top, so the bar
    // code decides the distance between lines.
    EscribirFormulario(frm, R"({
  "Formato": "V21", "TipoHoja": 9, "Renglones": 5, "EsMultiPage": true,
  "Items": [
    {"Caption": "DescripcionRn", "Top": 100, "Left": 30, "Height": 20, "Width": 300, "FontName": "Arial", "FontSize": 9}
  ],
  "BarCodes": [
    {"BarCode": "CodBarrasArticuloRn", "Top": 100, "Left": 400, "Height": 40, "Width": 200, "FontName": "Arial", "FontSize": 8}
  ]
})");
    QStringList codigos;
    for (int r = 1; r <= 7; ++r) {
        // The encoded text is kept as well, because an element's caption is compared with what was
        // stored in the variable and not with the plain digits.
        codigos << GZCode25(QStringLiteral("77900010%1").arg(r, 2, 10, QLatin1Char('0')), false);
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("CodBarrasArticuloRn"), r, codigos.last(), 0));
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescripcionRn"), r, QStringLiteral("Artículo %1").arg(r), 0));
    }
    ASSERT_NO_THROW(AbrirFrm(frm));
    TFrmRptForms f;
    f.ArchivoFrm = frm;
    // The page is prepared by hand here, as a multi-sheet form: seven lines at five a sheet give
    // two sheets. Mode and count are set before the elements are built.
    f.MultiFormulario = true;
    f.PrintCount = GetCantidadHojasXRenglones();
    ASSERT_EQ(f.PrintCount, 2);
    f.CargarRpt();
    QList<const TElementoRpt*> barras;
    for (const TElementoRpt* e : f.Elementos())
        if (e->tipo == TElementoRpt::CodigoBarras)
            barras << e;
    ASSERT_EQ(barras.size(), 5);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(barras[r - 1]->nombre, QStringLiteral("QrEanImg_1_%1").arg(r));
        // The lines stand at 100, 140, 180, 220 and 260. With the label's height of 20 as the
        // step, the codes would overlap.
        EXPECT_EQ(barras[r - 1]->rect.top(), 100 + 40 * (r - 1)) << "the tallest line: the bar code";
        EXPECT_EQ(barras[r - 1]->rect.width(), 220);
    }
    f.TitleBandBeforePrint(1);
    EXPECT_EQ(barras[0]->caption, codigos[5]);
    EXPECT_EQ(barras[1]->caption, codigos[6]);
    EXPECT_TRUE(barras[2]->caption.isEmpty());
    f.TitleBandBeforePrint(0);
    EXPECT_EQ(barras[4]->caption, codigos[4]);

    // The skip comes after the checks on the elements, so those run even where the bar-code reader
    // is not installed.
    if (!HayZbarimg())
        GTEST_SKIP() << kSinZbarimg;
    const QString pdf = Archivo(QStringLiteral("etiquetas.pdf"));
    ImprimeFormulario(QStringLiteral("Etiquetas"), frm, pdf, false, false, false, 0, 0);
    const QString png = PaginaPdfComoPng(pdf, 2, Archivo(QStringLiteral("hoja2")));
    // The second sheet must yield exactly two codes: places without a line draw nothing a reader
    // could pick up.
    EXPECT_EQ(LeerCodigos(png), (QStringList{QStringLiteral("I2/5:7790001006"), QStringLiteral("I2/5:7790001007")}));
}
