/*
 * Builds a seventy-row listing from a generated query, saves it through GuardarPDF and checks the
 * text that PdfText reads back page by page. The fixture opens the cursor, Listado turns it into a
 * report with columns and a total, and the PreparaQR functions then decide the header, footer and
 * printer before the file is written. Other cases replace the detail rows with a body of their
 * own, give the report no rows, or aim at a path that cannot be opened. Expected amounts and dates
 * are computed from the row number, so the query and the assertions have to change together.
 */
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/settings/Sistemas.h"
#include "core/settings/RegistroUsuario.h"
#include "core/text/Decimal.h"
#include "core/reports/EscritorPdf.h"
#include "core/reports/FuentesImpresion.h"
#include "core/reports/ReportePaginas.h"
#include "support/PdfText.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include "core/seam/AppError.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Row i carries the amount i * 10.5 and the date 1 March 2024 plus (i MOD 28) days, so row 4 gives
// 05/03/2024 and 42,00. Seventy rows are enough to spill onto a second page, which the header and
// footer checks depend on.
const QString kSetenta = QStringLiteral(
    "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 70)"
    " SELECT i AS Nro, CONCAT('Empresa número ', i) AS Nombre, CAST(i * 10.5 AS DECIMAL(12,2)) AS Importe,"
    " DATE_ADD(DATE('2024-03-01'), INTERVAL (i MOD 28) DAY) AS Fecha FROM n");

// A listing of the seventy rows with its total, as an export screen builds it.
void Listado(ReporteQr& qr, DataCursor& q)
{
    ArmarListadoQr(qr, QStringLiteral("Percepciones en Ventas ARBA"),
                   {{QStringLiteral("Nro"), QStringLiteral("Nro"), 60, QString(), Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 90},
                    {QStringLiteral("Empresa"), QStringLiteral("Nombre"), 300},
                    {QStringLiteral("Importe"), QStringLiteral("Importe"), 120, QStringLiteral("#,##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter}},
                   &q);
    // The total is added up here from the records and handed over as finished text; the report
    // does no summing. With no rows the loop never runs and the label reads 0,00.
    double total = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        total += q.record(i).value(QStringLiteral("Importe")).toDouble();
    // Banda gives null for a band the report lacks, so this has to come after ArmarListadoQr,
    // which leaves the summary band in place.
    qr.Banda(TipoBanda::Resumen)
        ->Etiqueta(QStringLiteral("Total"), QRectF(300, 4, 270, 16),
                   QStringLiteral("Total Percepciones : ") + FormatFloat(GetCDDefStr(), total),
                   Qt::AlignRight | Qt::AlignVCenter);
    // A fixed print date keeps the "Fecha :" line of the header the same on every run.
    qr.fechaImpresion = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
}

} // namespace

// The schema is built once for the suite, while the module connection and the open cursor are new
// for each test. The cursor is a member, so it is destroyed after TearDown has already released
// the module.
class QrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("qr"), false); }
    void SetUp() override
    {
        ConnectModule(schema);
        q.setSql(kSetenta);
        q.open(DtMod->MyConnection);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    QTemporaryDir dir;
    DataCursor q;
};
QString QrTest::schema;

TEST_F(QrTest, ASampleReportRendersToAPdfWithHeaderFooterAndSummary)
{
    ReporteQr qr;
    Listado(qr, q);
    PreparaQR(qr);
    const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
    QString error;
    ASSERT_NO_THROW(qr.GuardarPDF(pdf));
    EXPECT_EQ(qr.Paginas(), 2);

    // The expected footer is assembled from GetInfoSistema, so a change of version number doesn't
    // break the test; only the beginning of the text is pinned.
    const QString pie = GetInfoSistema() + QStringLiteral(" by Tarvelon");
    ASSERT_TRUE(pie.startsWith(QStringLiteral("Ordavia para Pymes v")));
    const QString p1 = PdfText(pdf, 1, 1);
    const QString p2 = PdfText(pdf, 2, 2);
    for (const QString& p : {p1, p2}) {
        EXPECT_TRUE(p.contains(QStringLiteral("Fecha : 05/03/2024"))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Percepciones en Ventas ARBA")));
        EXPECT_TRUE(p.contains(QStringLiteral("Empresa"))); // column header on every page
        EXPECT_TRUE(p.contains(pie)) << p.toStdString();
    }
    EXPECT_TRUE(p1.contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Página 2")));
    // The space after the 1 matters: without it "Empresa número 10" to "19" would satisfy the
    // check as well.
    EXPECT_TRUE(p1.contains(QStringLiteral("Empresa número 1 ")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Empresa número 70")));
    EXPECT_TRUE(p1.contains(QStringLiteral("05/03/2024"))); // row 4's date in the detail
    EXPECT_TRUE(p2.contains(QStringLiteral("735,00")));     // row 70's amount
    // The summary prints once, on the last page.
    EXPECT_FALSE(p1.contains(QStringLiteral("Total Percepciones")));
    // The sum of 1 to 70 is 70 * 71 / 2 = 2485, and 2485 * 10.5 = 26092.5, printed with a point
    // for thousands and a comma for decimals.
    EXPECT_TRUE(p2.contains(QStringLiteral("Total Percepciones : 26.092,50"))) << p2.toStdString();

    // The first page as a picture, to be looked at.
    const QString salida = BuildPath(QStringLiteral("test-output"));
    QDir().mkpath(salida);
    // Old results go first because QFile::copy refuses to overwrite an existing file, and a
    // leftover picture would let the final existence check pass even if nothing had been drawn.
    QFile::remove(salida + QStringLiteral("/listado-1.png"));
    QFile::remove(salida + QStringLiteral("/listado.pdf"));
    QFile::copy(pdf, salida + QStringLiteral("/listado.pdf"));
    QProcess ppm;
    // With -singlefile the tool adds no page number to the name, only the extension, so the output
    // is exactly listado-1.png. The -f and -l pair limits it to page 1.
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
               salida + QStringLiteral("/listado-1")});
    // This is also false when pdftoppm can't be started, so the test needs that program on the
    // path.
    ASSERT_TRUE(ppm.waitForFinished(60000));
    EXPECT_EQ(ppm.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(salida + QStringLiteral("/listado-1.png")));
}

// Both flags are off until a preparation function sets them. On two pages that leaves page 1 with
// a footer but no header, and page 2 with a header but no footer.
TEST_F(QrTest, WithoutPreparationTheFirstHeaderAndLastFooterAreLeftOut)
{
    ReporteQr qr;
    Listado(qr, q);
    BandaQr* pie = qr.AgregarBanda(TipoBanda::PiePagina, 20);
    pie->Etiqueta(QStringLiteral("Pie"), QRectF(0, 2, 300, 14), QStringLiteral("pie de página"));
    const QString pdf = dir.filePath(QStringLiteral("crudo.pdf"));
    ASSERT_NO_THROW(qr.GuardarPDF(pdf));
    const QString p1 = PdfText(pdf, 1, 1);
    const QString p2 = PdfText(pdf, 2, 2);
    EXPECT_FALSE(p1.contains(QStringLiteral("Fecha :")));
    EXPECT_TRUE(p1.contains(QStringLiteral("pie de página")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Fecha :")));
    EXPECT_FALSE(p2.contains(QStringLiteral("pie de página")));

    // Only the header on the first page.
    PreparaQROnlyHeader(qr);
    // The same report object is saved a second time over the same file, so GuardarPDF has to start
    // afresh on each call and pick up the flag just changed.
    ASSERT_NO_THROW(qr.GuardarPDF(pdf));
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(QStringLiteral("Fecha :")));
    EXPECT_FALSE(PdfText(pdf, 2, 2).contains(QStringLiteral("pie de página")));
}

TEST_F(QrTest, AnEmptyReportStillPrintsItsPage)
{
    // The impossible condition yields no rows but keeps the column names and types that the
    // listing refers to.
    DataCursor vacio(
        QStringLiteral("SELECT 1 AS Nro, 'x' AS Nombre, 1.0 AS Importe, CURDATE() AS Fecha FROM DUAL WHERE 1 = 0"));
    vacio.open(DtMod->MyConnection);
    ReporteQr qr;
    Listado(qr, vacio);
    PreparaQR(qr);
    const QString pdf = dir.filePath(QStringLiteral("vacio.pdf"));
    ASSERT_NO_THROW(qr.GuardarPDF(pdf));
    // Header, footer and summary still need somewhere to print, so zero rows make one page and not
    // zero.
    EXPECT_EQ(qr.Paginas(), 1);
    const QString t = PdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Percepciones : 0,00")));
}

// The groups print in the printed family and, where the machine has one, in
// a face of PostScript outlines, which the report's own PDF writer leaves to
// Qt's device: the body runs once either way.
TEST_F(QrTest, ScreensPrintTheirOwnBodyAndHideBands)
{
    QStringList familias = {kFamiliaImpresion};
    const QString postScript = QStringLiteral("Nimbus Sans");
    const QRawFont cruda = QRawFont::fromFont(QFont(postScript, 8));
    // Qt substitutes another face when a family is not installed, so a valid font proves nothing
    // until its name is compared. The family is tried only if EscritorPdf refuses it, since
    // otherwise both rounds would take the same route.
    if (cruda.isValid() && cruda.familyName() == postScript && !EscritorPdf::FuenteAdmitida(cruda))
        familias << postScript;
    for (const QString& familia : familias) {
        SCOPED_TRACE(familia.toStdString());
        ReporteQr qr;
        Listado(qr, q);
        BandaQr* grupo = qr.AgregarBanda(TipoBanda::Grupo, 18);
        // The label starts empty because AntesDeImprimir fills it before each print. The returned
        // reference is used at once to set the font on the band's own element.
        ElementoQr& prov = grupo->Etiqueta(QStringLiteral("Prov"), QRectF(0, 2, 400, 14), QString());
        prov.fuente.setFamily(familia);
        int impresas = 0, cuerpos = 0;
        // The callback runs for each Imprimir call, before the band is drawn, and can still veto
        // it. Calls 1 and 3 print; call 2 sets its text and then clears imprimir. The counter
        // therefore ends at 3 although only two bands reach the page.
        grupo->AntesDeImprimir = [&](BandaQr& b, bool& imprimir) {
            ++impresas;
            b.SetTexto(QStringLiteral("Prov"), QStringLiteral("Percepción IBB de Provincia %1").arg(impresas));
            imprimir = impresas != 2; // the second is skipped
        };
        // Setting cuerpo takes the place of the loop over the cursor's rows. It runs inside
        // GuardarPDF, so the locals captured by reference must outlive that call.
        qr.cuerpo = [&](ImpresorQr& imp) {
            ++cuerpos;
            for (int i = 0; i < 3; ++i)
                imp.Imprimir(*grupo);
        };
        const QString pdf = dir.filePath(QStringLiteral("grupos.pdf"));
        ASSERT_NO_THROW(qr.GuardarPDF(pdf));
        const QString t = PdfText(pdf);
        EXPECT_EQ(cuerpos, 1);
        // A second pass of the body would carry this count beyond 3, and its first band would read
        // "Provincia 4", which is checked below.
        EXPECT_EQ(impresas, 3);
        EXPECT_TRUE(t.contains(QStringLiteral("Percepción IBB de Provincia 1"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Percepción IBB de Provincia 2")));
        EXPECT_TRUE(t.contains(QStringLiteral("Percepción IBB de Provincia 3")));
        EXPECT_FALSE(t.contains(QStringLiteral("Provincia 4")));
        EXPECT_FALSE(t.contains(QStringLiteral("Empresa número"))); // the body replaced the detail rows
    }
}

TEST_F(QrTest, PreparationAddsTheFooterOnceAndUsesTheUsersPrinter)
{
    TempProgramFolder program;
    ReporteQr sinPie;
    // With no footer band present, preparation creates one 22 high. The 18 high logo placed at 2
    // leaves the same margin of 2 above and below.
    PreparaQR(sinPie);
    BandaQr* pie = sinPie.Banda(TipoBanda::PiePagina);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->alto, 22);
    EXPECT_TRUE(pie->marcoArriba);
    EXPECT_TRUE(pie->marcoAbajo);
    ASSERT_EQ(pie->elementos.size(), 2);
    const ElementoQr& info = pie->elementos[0];
    EXPECT_EQ(info.rect.topLeft(), QPointF(25, 5));
    EXPECT_EQ(info.fuente.family(), kFamiliaImpresion);
    EXPECT_EQ(info.fuente.pointSize(), 7);
    EXPECT_TRUE(info.texto.endsWith(QStringLiteral(" by Tarvelon")));
    EXPECT_EQ(pie->elementos[1].tipo, ElementoQr::Imagen);
    EXPECT_EQ(pie->elementos[1].rect, QRectF(4, 2, 18, 18));
    EXPECT_TRUE(sinPie.FirstPageHeader);
    EXPECT_TRUE(sinPie.LastPageFooter);
    EXPECT_EQ(sinPie.PrinterIndex, 0);

    // The report's own footer band gets the label and the logo; a second
    // preparation adds them again.
    ReporteQr conPie;
    BandaQr* propio = conPie.AgregarBanda(TipoBanda::PiePagina, 30);
    PreparaQR(conPie);
    PreparaQR(conPie);
    // The existing band is reused, so there is still one, with its own height and no frame. The
    // four elements are a label and a logo from each of the two calls.
    EXPECT_EQ(conPie.Bandas().size(), 1);
    EXPECT_EQ(propio->alto, 30);
    EXPECT_FALSE(propio->marcoArriba);
    EXPECT_EQ(propio->elementos.size(), 4);

    // Printer slot 1 of the user's settings.
    CrearVXWinReg();
    // Slot 1 is given the value 3, which preparation copies into PrinterIndex. VXWinReg is global,
    // so it is created just before this and released at the end of the test.
    VXWinReg->WRegSetPrinterIndex(1, 3);
    ReporteQr otro;
    PreparaQROnlyHeader(otro);
    EXPECT_EQ(otro.PrinterIndex, 3);
    EXPECT_TRUE(otro.FirstPageHeader);
    EXPECT_FALSE(otro.LastPageFooter);
    // The header-only variant sets one flag and adds no band at all.
    EXPECT_EQ(otro.Banda(TipoBanda::PiePagina), nullptr);
    LiberarVXWinReg();
}

TEST_F(QrTest, APdfThatCannotBeWrittenIsReported)
{
    ReporteQr qr;
    Listado(qr, q);
    const QString destino = dir.filePath(QStringLiteral("no/existe/x.pdf"));
    // A try block is used in place of EXPECT_THROW because the path and the reason inside the
    // error are checked too. The parent folders of the target don't exist, so the file can't be
    // opened.
    try {
        qr.GuardarPDF(destino);
        ADD_FAILURE() << "written";
    } catch (const ErrorArchivo& e) {
        EXPECT_EQ(e.archivo(), destino);
        EXPECT_FALSE(e.motivo().isEmpty());
    }
}
