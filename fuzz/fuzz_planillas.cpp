// Fuzz program of the spreadsheet readers: whole files (.xlsx archives and
// .xls compound files, each read by its reader, the .xls one in its own
// process) and the parts of an .xlsx (its sheet, shared texts and styles)
// put into a well-formed archive, so that mutations reach the XML readers.
//
// A case beginning "HOJA\n", "TEXT\n" or "ESTI\n" is that part's XML; any
// other case is a whole file.
#include "core/seam/AppError.h"
#include "Motor.h"

#include "core/reports/Planillas.h"
#include "core/seam/Seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

using namespace trv;

namespace {

// Messages are not shown: a refused file is an answer, not a finding.
class SinPantalla final : public ProcessSeam {
public:
    int message(const MessageRequest& m) override { return m.escapeResult; }
    std::optional<QString> askText(const TextRequest&) override { return std::nullopt; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const FileDialogRequest&) override { return std::nullopt; }
    bool openDocument(const QString&) override { return false; }
    void processNotice(const QString&, const QString&) override {}
};

const char* const kLibro =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<workbookPr date1904=\"false\"/><sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The targets are relative to xl/ and must match the entry names ArmarXlsx writes; rId1 is the id
// kLibro gives its only sheet.
const char* const kRelaciones =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
// Mixes kinds of cell: shared text, inline text, number, styled number, boolean, error and string.
// The cells of the last row carry no references, so their places must come from their order. The
// values 0, 1 and 2 of the t="s" cells are positions in kTextos.
const char* const kHoja =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"inlineStr\">"
    "<is><t>Alta</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>12.5</v></c><c r=\"C2\" s=\"1\"><v>45356</v></c></row>"
    "<row><c><v>7</v></c><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"str\"><v>x</v></c></row>"
    "</sheetData></worksheet>";
// The third text is split in runs and holds a comma, a non-ASCII letter and a phonetic part (rPh),
// which does not belong to the text itself.
const char* const kTextos =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" uniqueCount=\"3\">"
    "<si><t>Codigo</t></si><si><t>Precio</t></si><si><r><t>a,b</t></r><r><t xml:space=\"preserve\"> \xC3\xB1</t></r>"
    "<rPh><t>x</t></rPh></si></sst>";
// s="1" in kHoja is a position in cellXfs: it picks the second xf, whose numFmtId 164 is the
// dd/mm/yyyy format, so the 45356 in C2 is a date. Reordering the xf entries would change that.
const char* const kEstilos = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                             "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";

// Adds one deflated entry. The result of the write is kept aside so that the entry is closed even
// when the write failed; ArmarXlsx closes the archive in the same way after a failed entry.
bool Entrada(zipFile z, const char* nombre, const QByteArray& datos)
{
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1) != ZIP_OK)
        return false;
    const bool ok = zipWriteInFileInZip(z, datos.constData(), unsigned(datos.size())) == ZIP_OK;
    return zipCloseFileInZip(z) == ZIP_OK && ok;
}

// An .xlsx archive with the parts given.
bool ArmarXlsx(const QString& archivo, const QByteArray& hoja, const QByteArray& textos, const QByteArray& estilos)
{
    zipFile z = zipOpen64(QFile::encodeName(archivo).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    const bool ok = Entrada(z, "xl/workbook.xml", kLibro) && Entrada(z, "xl/_rels/workbook.xml.rels", kRelaciones) &&
                    Entrada(z, "xl/worksheets/sheet1.xml", hoja) && Entrada(z, "xl/sharedStrings.xml", textos) &&
                    Entrada(z, "xl/styles.xml", estilos);
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

QByteArray Leer(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QTemporaryDir* g_dir = nullptr;

// Puts the case on disk, reads it as a spreadsheet and holds the answer to one of two forms: a
// sheet within its limits that also yields a script, or a refusal with a text. Only AppError
// counts as a refusal; another exception leaves here uncaught, and Correr does not catch it
// either, so it ends the program.
void Caso(const QByteArray& bytes)
{
    const QString archivo = g_dir->filePath(QStringLiteral("caso"));
    QFile::remove(archivo);
    // A case shorter than five bytes matches no mark. A mutation inside the mark turns the part
    // into a whole file, written with its damaged mark as it stands.
    const QByteArray cabeza = bytes.left(5);
    const QByteArray resto = bytes.mid(5);
    if (cabeza == "HOJA\n" || cabeza == "TEXT\n" || cabeza == "ESTI\n") {
        // Only the marked part comes from the case: after TEXT, the rest becomes sharedStrings.xml
        // while the sheet and styles stay kHoja and kEstilos.
        if (!ArmarXlsx(archivo, cabeza == "HOJA\n" ? resto : QByteArray(kHoja),
                       cabeza == "TEXT\n" ? resto : QByteArray(kTextos),
                       cabeza == "ESTI\n" ? resto : QByteArray(kEstilos)))
            fuzz::Hallazgo("no se pudo armar el archivo del caso");
    } else {
        // The end of this block closes the file, so the bytes are written out before the reader
        // opens it.
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            fuzz::Hallazgo("no se pudo escribir el archivo del caso");
    }
    QElapsedTimer reloj;
    reloj.start();
    HojaPlanilla hoja;
    QString error;
    bool ok = true;
    try {
        LeerPrimeraHoja(archivo, hoja);
    } catch (const AppError& e) {
        ok = false;
        error = e.text();
    }
    if (reloj.elapsed() > 20000)
        fuzz::Hallazgo("la lectura tardó más de 20 segundos");
    if (ok) {
        // Widened before multiplying: 1048576 rows of 16384 columns are 17179869184 cells, past 32
        // bits.
        if (qint64(hoja.Filas()) * hoja.columnas > kMaxCeldasPlanilla)
            fuzz::Hallazgo("una hoja leída pasa el máximo de celdas");
        for (const QStringList& fila : hoja.filas)
            if (fila.size() != hoja.columnas)
                fuzz::Hallazgo("una fila con otra cantidad de columnas");
        // The conversion runs outside the clock and the try; only its success is checked, not the
        // script's text.
        QString script;
        if (!ExcelToMySQLScript(archivo, QStringLiteral("T"), script))
            fuzz::Hallazgo("una hoja que se lee no da su script");
    } else if (error.isEmpty()) {
        fuzz::Hallazgo("rechazada sin motivo");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SinPantalla seam;
    // Set before EscribirXlsx and the cases run. The seam is passed by address, so it must live
    // until Correr returns.
    SetUserSeam(&seam);
    // (The .xls reader of this build, trv-xls, is beside this program.)
    QTemporaryDir dir;
    g_dir = &dir;

    fuzz::Objetivo o;
    o.nombre = "fuzz_planillas";
    // These are cases 0, 1 and 2. The seeds after them may be absent, and the number of seeds
    // decides both where the mutants begin and which seed each one takes, so a case number holds
    // only with the same set of seeds.
    o.semillas << QByteArray("HOJA\n") + kHoja << QByteArray("TEXT\n") + kTextos << QByteArray("ESTI\n") + kEstilos;
    // Whole files: a workbook as the module writes them, the seed workbook
    // and the .xls files of the seeds folder.
    const QString escrito = dir.filePath(QStringLiteral("escrito.xlsx"));
    try {
        EscribirXlsx(
            escrito,
            {{QStringLiteral("Codigo"), QStringLiteral("Precio")}, {QStringLiteral("A1"), QStringLiteral("12,5")}},
            true);
        o.semillas << Leer(escrito);
    } catch (const AppError&) {
        // no written workbook among the seeds
    }
    // The same parts as a whole file, without a mark, so mutations strike the archive's own
    // structure and compressed data.
    const QString armado = dir.filePath(QStringLiteral("armado.xlsx"));
    if (ArmarXlsx(armado, kHoja, kTextos, kEstilos))
        o.semillas << Leer(armado);
    for (const QFileInfo& f :
         QDir(QStringLiteral(TRV_FUZZ_SEMILLAS)).entryInfoList({QStringLiteral("*.xls")}, QDir::Files))
        o.semillas << Leer(f.filePath());
    // XFD1048576 is the last cell of an .xlsx sheet and 1048577 is one row too many. The byte
    // groups give their length because a plain literal would end at its first zero byte: the last
    // one, which begins with a zero, would be empty.
    o.diccionario = {"<row r=\"",
                     "<c r=\"",
                     "XFD1048576",
                     "A1",
                     "1048577",
                     "2147483647",
                     "-2147483648",
                     "0",
                     "t=\"s\"",
                     "t=\"inlineStr\"",
                     "t=\"b\"",
                     "s=\"1\"",
                     "<v>",
                     "</v>",
                     "<is><t>",
                     "</t></is>",
                     "<si><t>",
                     "</t></si>",
                     "<rPh>",
                     "</rPh>",
                     "numFmtId=\"14\"",
                     "formatCode=\"[h]:mm\"",
                     "1e308",
                     "-1e308",
                     "nan",
                     "inf",
                     "2958466",
                     "</row>",
                     "</c>",
                     "&amp;",
                     "&#0;",
                     "<![CDATA[",
                     QByteArray("\x09\x08\x10\x00\x00\x06", 6),
                     QByteArray("\xFC\x00", 2),
                     QByteArray("\xFD\x00", 2),
                     QByteArray("\xFF\xFF\xFF\xFF", 4),
                     QByteArray("\xFE\xFF\xFF\xFF", 4),
                     QByteArray("\x00\x02", 2)};
    o.caso = Caso;
    // Counts the mark too, which leaves 65531 bytes of XML to a marked mutant. A longer seed still
    // runs whole as its own case.
    o.maxLargo = 64 * 1024;
    return fuzz::Correr(argc, argv, o);
}
