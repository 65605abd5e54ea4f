// The spreadsheet import on the real server: sheet headers made safe column
// names, the staging of texts and numbers (a comma decimal, empty cells, no
// number at all), the code check, the marks of the price mode with and
// without a supplier, the price tools, hostile files that leave the staging
// as it was, and the insert and update modes written in one transaction.
#include "articles/ImportacionDatos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

using namespace trv;
using namespace trv::test;

namespace {

// Drives TImportacionDatos through its whole path on a real server. A sheet is loaded into the
// staging table DataImpTMP, its columns are related to fields, and Previsualizar builds the
// working table TMPTable, where DoInsUpt marks the rows to be used. Price tools and cell edits
// then change TMPTable, and either EscribirEnTabla writes the marked rows or
// TomarPreciosImportados hands the prices back. The tests look into both tables directly, so they
// depend on their names and columns. Write failures are forced through session variables read by a
// script loaded with the seed.
inline constexpr char kEtiqueta[] = "importacion";
inline constexpr char kSemilla[] = "tests/articles/seeds/listas-precios.sql";

// Makes a rectangular sheet out of rows of uneven length. The widest row sets the column count
// first, and then shorter rows are filled with empty cells, so a test may leave out trailing
// cells.
HojaPlanilla Hoja(const QVector<QStringList>& filas)
{
    HojaPlanilla h;
    h.filas = filas;
    for (const QStringList& f : filas)
        h.columnas = std::max(h.columnas, int(f.size()));
    for (QStringList& f : h.filas)
        while (f.size() < h.columnas)
            f << QString();
    return h;
}

// A supplier's price sheet: codes, a name with a comma, prices with a comma
// decimal, an empty cell, a cell that is no number and a header-less column.
HojaPlanilla HojaPrecios()
{
    return Hoja(
        {{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Precio"), QString()},
         {QStringLiteral("PL-100"), QStringLiteral("Taladro, de banco"), QStringLiteral("12,50"), QStringLiteral("x")},
         {QStringLiteral("PL-200"), QString(), QStringLiteral("1234,56"), QString()},
         {QStringLiteral("PL-300"), QStringLiteral("Juego"), QStringLiteral("abc"), QString()},
         {QStringLiteral("XX-999"), QStringLiteral("Sin articulo"), QStringLiteral("12,5,0"), QString()},
         {QStringLiteral("PL-400"), QStringLiteral("Eliminado"), QString(), QString()}});
}

// An .xlsx of one sheet: `hoja` inside its sheetData, `relleno` repeated
// `veces` after it (compressed as written), and the shared strings when given.
void XlsxHostil(const QString& archivo, const QByteArray& hoja, const QByteArray& relleno = QByteArray(), int veces = 0,
                const QByteArray& fin = QByteArray(), const QByteArray& cadenas = QByteArray())
{
    // The parts go into the archive as raw bytes, so the sheet can hold XML that is broken, very
    // deep or very large.
    zipFile z = zipOpen64(QFile::encodeName(archivo).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    // Writes one entry from its parts in order, repeating just the second one. That way a huge
    // entry needs a small buffer in memory. gtest's ASSERT macros return from the function they
    // stand in, so the lambda and the helper must both return void, and a failure in the lambda
    // ends the lambda alone.
    auto entrada = [&](const char* nombre, const QList<QByteArray>& partes, int repetir) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1), ZIP_OK);
        for (int i = 0; i < partes.size(); ++i)
            for (int k = 0; k < (i == 1 ? repetir : 1); ++k)
                ASSERT_EQ(zipWriteInFileInZip(z, partes[i].constData(), unsigned(partes[i].size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
    };
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // A reader gets to the sheet in steps: the workbook names rId1, and the relationships file
    // resolves rId1 to worksheets/sheet1.xml. Both must agree for the damaged sheet to be reached
    // at all.
    entrada("xl/workbook.xml",
            {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
             "name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            1);
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                      "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                      "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The relationship and the part it points to are written under the same condition, so a file
    // without shared strings does not refer to a missing part.
    if (!cadenas.isEmpty())
        rels += "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entrada("xl/_rels/workbook.xml.rels", {rels + "</Relationships>"}, 1);
    if (!cadenas.isEmpty())
        entrada("xl/sharedStrings.xml", {"<sst " + ns + ">" + cadenas + "</sst>"}, 1);
    // The three parts are the start with `hoja`, the repeated `relleno`, and `fin` with the
    // closing tags. Only the middle one is multiplied by `veces`; with 0 it is left out.
    entrada("xl/worksheets/sheet1.xml",
            {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns + "><sheetData>" + hoja, relleno,
             fin + "</sheetData></worksheet>"},
            veces);
    // Closing writes the zip's central directory, without which the archive cannot be opened.
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

class ImportacionDatos : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // The seed and the forced failures of the server's side.
    static void SetUpTestSuite()
    {
        // This function hides the one of the base class, so the schema has to be set here. The
        // second script adds the server's side of the forced failures, which the @Falla variables
        // switch on.
        schema = new QString(
            FreshCompany(QString::fromLatin1(kEtiqueta), true,
                         {QString::fromLatin1(kSemilla), QStringLiteral("db/testing/810-fallas-provocadas.sql")}));
    }
    void TearDown() override
    {
        // Session variables live as long as the connection, which the tests share. A test that
        // ends between arming a failure and disarming it would make later writes fail.
        Conexion().exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL, @FallaTras = NULL"));
        EmpresaDeLaSuite::TearDown();
    }
    // The working rows as "code|Id_Articulo|field|mark", in the sheet's order.
    QStringList Trabajo(const QString& campo)
    {
        // The field name is placed in the SQL as it stands, so callers pass fixed column names.
        // IFNULL keeps the places filled, since CONCAT_WS would skip a NULL code or value. The
        // cast gives numbers as text, so 12.50 in the sheet is compared as 12.5.
        QStringList r;
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(Codigo, ''), Id_Articulo, "
                                                      "IFNULL(CAST(%1 AS CHAR), 'NULL'), DoInsUpt) AS F FROM TMPTable "
                                                      "ORDER BY IdFilaImp")
                                           .arg(campo));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

TEST(ImportacionNombres, HeaderCellsBecomeSafeColumnNames)
{
    // A header is trimmed and put in capitals, and is replaced by CAMPO plus its position when it
    // cannot serve as a name. That happens here to an empty cell, to the three with quote marks,
    // to 65 letters (the server allows 64), to the second CODIGO, and to IdFilaPlanilla, which the
    // staging table uses itself. Inner spaces are kept, as in PRECIO DE LISTA.
    const QStringList enc{QStringLiteral(" codigo "),       QString(),
                          QStringLiteral("Pre`cio"),        QStringLiteral("Des\"c"),
                          QStringLiteral("O'Brien"),        QString(65, QLatin1Char('A')),
                          QStringLiteral("CODIGO"),         QStringLiteral("Campo8"),
                          QStringLiteral("IdFilaPlanilla"), QStringLiteral("Precio de lista")};
    EXPECT_EQ(NombresColumnasStaging(enc),
              (QStringList{QStringLiteral("CODIGO"), QStringLiteral("CAMPO2"), QStringLiteral("CAMPO3"),
                           QStringLiteral("CAMPO4"), QStringLiteral("CAMPO5"), QStringLiteral("CAMPO6"),
                           QStringLiteral("CAMPO7"), QStringLiteral("CAMPO8"), QStringLiteral("CAMPO9"),
                           QStringLiteral("PRECIO DE LISTA")}));
}

TEST(ImportacionNombres, PriceTypesAndPercentages)
{
    // The numbers do not follow the column's digit: PrecioVenta4 is 5 but PrecioVenta5 is 7, so
    // the type cannot be computed from the name. 0 means that the field is no price, and the way
    // back is tested for real types only.
    const struct {
        const char* campo;
        quint8 tipo;
    } tipos[] = {{"CostoUltimaCompra", 1}, {"PrecioVenta1", 2}, {"PrecioVenta2", 3}, {"PrecioVenta3", 4},
                 {"PrecioVenta4", 5},      {"PrecioVenta5", 7}, {"PrecioVenta6", 8}, {"Codigo", 0}};
    for (const auto& t : tipos) {
        EXPECT_EQ(TipoPrecioDeCampo(QString::fromLatin1(t.campo)), t.tipo) << t.campo;
        if (t.tipo) {
            EXPECT_EQ(CampoDeTipoPrecio(t.tipo), QString::fromLatin1(t.campo));
        }
    }
    // The percentage is cut to two decimals and not rounded: 10.129 gives 10.12, where rounding
    // would give 10.13. A negative one is refused, so a discount cannot be turned into a
    // surcharge.
    EXPECT_EQ(PorcentajeHerramienta(10.129), QStringLiteral("10.12"));
    EXPECT_EQ(PorcentajeHerramienta(0), QStringLiteral("0"));
    EXPECT_THROW(PorcentajeHerramienta(-1), ErrorAlUsuario);
}

TEST_F(ImportacionDatos, StagingKeepsTextsAndNumbersGoThroughTheCommaRule)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    // The count is of data rows; the header row supplies the column names and is not staged.
    ASSERT_EQ(imp.CargarHoja(HojaPrecios()), 5);
    EXPECT_EQ(imp.ColumnasStaging(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"),
                                                  QStringLiteral("PRECIO"), QStringLiteral("CAMPO4")}));
    // Texts keep their commas and an empty cell stays empty.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(DESCRIPCION ORDER BY IdFilaPlanilla SEPARATOR '|') "
                                            "FROM DataImpTMP")),
              QStringLiteral("TALADRO, DE BANCO||JUEGO|SIN ARTICULO|ELIMINADO"));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo")));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("DESCRIPCION"), QStringLiteral("Descripcion")));
    EXPECT_TRUE(imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1")));
    // A staging column can feed one field. PRECIO already goes to PrecioVenta1, so the second
    // relation is refused with false and the first one stays.
    EXPECT_FALSE(imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta2")));
    EXPECT_EQ(imp.ColumnasLibres(), QStringList{QStringLiteral("CAMPO4")});
    const TConteoImportacion c = imp.Previsualizar();
    // Marked and unmarked rows add up to those processed, 3 + 2 = 5. The values that are no number
    // are counted apart from the marks: "abc" is in a marked row and "12,5,0" in an unmarked one.
    // The empty price of PL-400 is not among them.
    EXPECT_EQ(c.Procesados, 5);
    EXPECT_EQ(c.Marcados, 3);
    EXPECT_EQ(c.SinMarcar, 2);
    EXPECT_EQ(c.NoNumericos, 2);
    // 12,50 is 12.5; "abc" and "12,5,0" are left at 0, an empty cell is 0;
    // a code without a live article stays unmarked with article 0.
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|12.5|1"), QStringLiteral("PL-200|9702|1234.56|1"),
                           QStringLiteral("PL-300|9703|0|1"), QStringLiteral("XX-999|0|0|0"),
                           QStringLiteral("PL-400|0|0|0")}));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('[', Descripcion, ']') ORDER BY IdFilaImp "
                                            "SEPARATOR '') FROM TMPTable")),
              QStringLiteral("[TALADRO, DE BANCO][][JUEGO][SIN ARTICULO][ELIMINADO]"));
    EXPECT_EQ(imp.LineasEstadoConteo(),
              (QStringList{QStringLiteral("Se han procesado 5 Registros."), QStringLiteral("Sincronizados    : 3"),
                           QStringLiteral("No Sincronizados : 2"), QStringLiteral("Valores no numéricos : 2")}));
    // The preview shows the marked rows with the related fields.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM (") + imp.SQLPrevisualizacion().chopped(1) +
                            QStringLiteral(") X")),
              3);
}

TEST_F(ImportacionDatos, PriceToolsAndTheRowsHandedBack)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    imp.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Precio"), QStringLiteral("Costo")},
                         {QStringLiteral("PL-100"), QStringLiteral("1234,56"), QStringLiteral("100")},
                         {QStringLiteral("PL-200"), QStringLiteral("1235"), QStringLiteral("200")},
                         {QStringLiteral("PL-300"), QStringLiteral("-1235"), QStringLiteral("300")},
                         {QStringLiteral("NADA"), QStringLiteral("10"), QStringLiteral("10")}}));
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1"));
    imp.Relacionar(QStringLiteral("COSTO"), QStringLiteral("CostoUltimaCompra"));
    imp.Previsualizar();
    // The price fields come in the order in which they were related, and the code is left out.
    EXPECT_EQ(imp.CamposPrecio(), (QStringList{QStringLiteral("PrecioVenta1"), QStringLiteral("CostoUltimaCompra")}));
    // Rounds to the nearest ten, with halves going away from zero: 1234.56 gives 1230, 1235 gives
    // 1240 and -1235 gives -1240.
    imp.Redondear(QStringLiteral("PrecioVenta1"));
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|1230|1"), QStringLiteral("PL-200|9702|1240|1"),
                           QStringLiteral("PL-300|9703|-1240|1"), QStringLiteral("NADA|0|10|0")}));
    // The percentage is first cut to 10.12, so 100 becomes 100 x 0.8988 = 89.88. The unmarked row
    // changes too, from 10 to 8.988: the tools work on the whole table and the mark matters later,
    // when the prices are taken.
    imp.AplicarDescuento(QStringLiteral("CostoUltimaCompra"), 10.129);
    imp.AplicarRecargo(QStringLiteral("PrecioVenta1"), 10);
    EXPECT_EQ(Trabajo(QStringLiteral("CostoUltimaCompra")),
              (QStringList{QStringLiteral("PL-100|9701|89.88|1"), QStringLiteral("PL-200|9702|179.76|1"),
                           QStringLiteral("PL-300|9703|269.64|1"), QStringLiteral("NADA|0|8.988|0")}));
    // The field's name becomes part of the SQL statement, so a name that is not one of the price
    // fields has to be refused before any statement is built from it.
    EXPECT_THROW(imp.AplicarDescuento(QStringLiteral("Codigo`; DROP TABLE Articulos; --"), 1), ErrorAlUsuario);
    EXPECT_THROW(imp.AplicarRecargo(QStringLiteral("PrecioVenta1"), -5), ErrorAlUsuario);
    // Three prices come back for four rows, because the unmarked NADA is left out. They carry the
    // rounding and then the surcharge: 1230 x 1.10 = 1353 and 1240 x 1.10 = 1364.
    const QList<TPrecioImportado> p = TomarPreciosImportados(TipoPrecioDeCampo(QStringLiteral("PrecioVenta1")));
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].IdArticulo, 9701);
    EXPECT_DOUBLE_EQ(p[0].Precio, 1353);
    EXPECT_DOUBLE_EQ(p[1].Precio, 1364);
    EXPECT_DOUBLE_EQ(p[2].Precio, -1364);
    // Handed back, the working table is gone.
    EXPECT_THROW(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TMPTable")), DbError);
}

TEST_F(ImportacionDatos, CodeCheckAndSupplierMarks)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    imp.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                         {QStringLiteral("DS-TAL350"), QStringLiteral("150")},
                         {QStringLiteral("PL-100"), QStringLiteral("160")},
                         {QStringLiteral("PL-200"), QStringLiteral("170")}}));
    // Related only to the description, the code check fails.
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Descripcion"));
    // The exception is caught by hand because its text is compared; ADD_FAILURE covers the case in
    // which nothing is thrown.
    try {
        imp.Previsualizar();
        ADD_FAILURE() << "no code check";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kErrSinCampoCodigo);
    }
    // The wrong relation has to go first, since CODIGO can be related only once.
    imp.EliminarRelacion(0);
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1"));
    // The supplier's codes without a supplier.
    imp.SetProveedor(0, true);
    try {
        imp.Previsualizar();
        ADD_FAILURE() << "no supplier check";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), kErrSinProveedor);
    }
    // Now the sheet's codes are read as the supplier's. DS-TAL350 finds article 9701, and the
    // working row shows our own code PL-100 in its place. The sheet's PL-100 is no code of this
    // supplier and stays at article 0.
    imp.SetProveedor(9701, true);
    EXPECT_EQ(imp.Previsualizar().Marcados, 1);
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("PL-100|9701|150|1"), QStringLiteral("PL-100|0|160|0"),
                           QStringLiteral("PL-200|0|170|0")}));
    // Our codes, of the articles whose last supplier it is.
    imp.SetProveedor(9701, false);
    // A new preview rebuilds the marks from the staging, so nothing remains of the one before.
    // PL-200 is a live article, but this is not its last supplier, and so it stays unmarked.
    EXPECT_EQ(imp.Previsualizar().Marcados, 1);
    EXPECT_EQ(Trabajo(QStringLiteral("PrecioVenta1")),
              (QStringList{QStringLiteral("DS-TAL350|0|150|0"), QStringLiteral("PL-100|9701|160|1"),
                           QStringLiteral("PL-200|0|170|0")}));
    // No prices are taken in this test, so the working table is dropped by hand and does not pass
    // to the next test on the shared connection.
    DescartarTablaTrabajoImportacion();
}

TEST_F(ImportacionDatos, HostileFilesLeaveTheStagingAsItWas)
{
    TImportacionDatos imp(TAImpDataUpdatePrices, 1, 1);
    QTemporaryDir dir;
    const QString buena = dir.filePath(QStringLiteral("precios.xlsx"));
    EscribirXlsx(buena,
                 {{QStringLiteral("Codigo"), QStringLiteral("Precio")},
                  {QStringLiteral("PL-100"), QStringLiteral("10,5")},
                  {QStringLiteral("PL-200"), QStringLiteral("20")}},
                 true);
    // This good load is the state that each refused file below must leave in place: two staged
    // rows and one relation.
    ASSERT_EQ(imp.LeerPlanilla(buena), 2);
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    QFile f(buena);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes of the good file serve to make a cut one. Half of a zip lacks the directory at its
    // end, so it begins like a real workbook and still cannot be opened.
    const QByteArray xlsx = f.readAll();
    struct Caso {
        const char* nombre;
        QByteArray contenido;
    };
    const Caso casos[] = {
        {"vacio.xlsx", QByteArray()},
        {"texto.xlsx", QByteArray("Codigo;Precio\nPL-100;10\n")},
        {"cortada.xlsx", xlsx.left(xlsx.size() / 2)},
        {"basura.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x')},
    };
    for (const Caso& c : casos) {
        const QString archivo = dir.filePath(QString::fromLatin1(c.nombre));
        QFile o(archivo);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(c.contenido);
        // Closing flushes the bytes to the disk before the import opens the same path.
        o.close();
        try {
            imp.LeerPlanilla(archivo);
            ADD_FAILURE() << c.nombre << " was read";
        } catch (const ErrorAlUsuario& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Imposible Abrir ") + archivo + QStringLiteral(": ")))
                << e.text().toStdString();
        }
        // The two rows must survive, so a file has to be read in full before the staging is
        // replaced. The commas have two roles in this text: the one in 10,5 is the cell's own
        // decimal mark and the next one separates the rows.
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CODIGO, '=', PRECIO ORDER BY IdFilaPlanilla) FROM "
                                                "DataImpTMP")),
                  QStringLiteral("PL-100=10,5,PL-200=20"))
            << c.nombre;
        EXPECT_EQ(imp.Relaciones().size(), 1) << c.nombre;
    }
    // Sheets built to pass the reader's bounds: each refused with its reason.
    const struct {
        const char* nombre;
        // With nullptr only the opening of the message is checked and the reason is left open;
        // otherwise the whole text has to match.
        const char* motivo;
        // Builds the file at the given path. The first one repeats 1 MiB of blanks 110 times,
        // which compresses to very little, so the size has to be judged by what comes out of the
        // archive and not by the file on disk.
        std::function<void(const QString&)> escribir;
    } armadas[] = {
        {"bomba.xlsx", "la planilla ocupa más de 100 MB",
         [](const QString& f) { XlsxHostil(f, QByteArray(), QByteArray(1024 * 1024, ' '), 110); }},
        {"anidada.xlsx", "la primera hoja está dañada",
         [](const QString& f) {
             // Opens 100000 elements, one inside the other, and closes none of them, so a reader
             // that went down one call per level would run out of stack.
             XlsxHostil(f, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t>", "<r>", 100000, "</is></c></row>");
         }},
        {"cadena.xlsx", nullptr,
         [](const QString& f) {
             // The cell asks for shared string 7 while the table holds a single one, at index 0.
             // The index has to be checked before it is used.
             XlsxHostil(f, "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", QByteArray(), 0, QByteArray(),
                        "<si><t>Codigo</t></si>");
         }},
        {"lejos.xlsx", "la hoja ocupa 1048576 filas por 16384 columnas, más de las 2000000 celdas que se leen",
         [](const QString& f) {
             // Two cells in opposite corners make a tiny file that spans 1048576 x 16384 cells,
             // over 17 thousand million. The extent must be compared with the limit before room is
             // made for the grid.
             XlsxHostil(f, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c "
                           "r=\"XFD1048576\"><v>1</v></c></row>");
         }},
    };
    for (const auto& c : armadas) {
        const QString archivo = dir.filePath(QString::fromLatin1(c.nombre));
        c.escribir(archivo);
        try {
            imp.LeerPlanilla(archivo);
            ADD_FAILURE() << c.nombre << " was read";
        } catch (const ErrorAlUsuario& e) {
            const QString inicio = QStringLiteral("Imposible Abrir ") + archivo + QStringLiteral(": ");
            EXPECT_TRUE(e.text().startsWith(inicio)) << e.text().toStdString();
            if (c.motivo) {
                EXPECT_EQ(e.text(), inicio + QString::fromUtf8(c.motivo));
            }
        }
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CODIGO, '=', PRECIO ORDER BY IdFilaPlanilla) FROM "
                                                "DataImpTMP")),
                  QStringLiteral("PL-100=10,5,PL-200=20"))
            << c.nombre;
        EXPECT_EQ(imp.Relaciones().size(), 1) << c.nombre;
    }
    try {
        // A missing file has a message of its own, apart from "Imposible Abrir", which is for
        // files that exist and cannot be read.
        imp.LeerPlanilla(dir.filePath(QStringLiteral("no-esta.xlsx")));
        ADD_FAILURE();
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("No se encuentra la planilla ") + dir.filePath(QStringLiteral("no-esta.xlsx")));
    }
}

TEST_F(ImportacionDatos, InsertAndUpdateAllRowsOrNone)
{
    TImportacionDatos imp(TAImpDataInsert, 1, 1);
    imp.SetTabla(TTablaImportacion::Proveedores);
    imp.CargarHoja(
        Hoja({{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Direccion"), QStringLiteral("CUIT")},
              {QStringLiteral("P9701"), QStringLiteral("Ya existe"), QString(), QString()},
              {QStringLiteral("P9801"), QStringLiteral("Perez, Juan"), QStringLiteral("Calle 7, 450"),
               QStringLiteral("20123456786")},
              {QStringLiteral("P9802"), QStringLiteral("Gomez, Maria"), QString(), QStringLiteral("27234567891")}}));
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    imp.Relacionar(QStringLiteral("DIRECCION"), QStringLiteral("Direccion"));
    imp.Relacionar(QStringLiteral("CUIT"), QStringLiteral("CUIT"));
    const TConteoImportacion c = imp.Previsualizar();
    // In insert mode the mark goes to the codes not yet in the table. P9701 is there already, so
    // it counts as existing and stays out of the write.
    EXPECT_EQ(c.Marcados, 2);
    EXPECT_EQ(imp.LineasMensajeConteo(), (QStringList{QStringLiteral("Se han procesado 3 Registros."),
                                                      QStringLiteral("  Ya existentes : 1 Registros."),
                                                      QStringLiteral("  Nuevos        : 2 Registros.")}));
    const QString empresas = QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE Codigo IN ('P9801', 'P9802')");
    // The second row refused: neither is written.
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Empresas', @FallaOperacion = 'INSERT', @FallaTras = 1"));
    try {
        imp.EscribirEnTabla();
        ADD_FAILURE() << "the failure was not told";
    } catch (const DbError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Falla provocada"))) << e.what();
    }
    // Clearing the table's name is enough to disarm the failure; the other two variables may keep
    // their values.
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    EXPECT_EQ(Valor<qint64>(empresas), 0);
    // The same object writes again without a new preview, so a failed write must leave the working
    // rows and their marks untouched.
    EXPECT_EQ(imp.EscribirEnTabla(), 2);
    EXPECT_EQ(imp.MensajeEscrito(2), QStringLiteral("Se han agregado 2 registros a la tabla Proveedores"));
    // Class, VAT condition and document type are not in the sheet and are filled in by the import.
    // The missing address of P9802 is stored as an empty text, not as NULL, and the mark DoInsUpt
    // arrives as 0.
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Nombre, '/', IFNULL(Direccion, 'NULL'), '/', Clase, '/', "
                                      "CodCondIVA, '/', TipoDocumento, '/', DoInsUpt ORDER BY Codigo SEPARATOR "
                                      "'|') FROM Empresas WHERE Codigo IN ('P9801', 'P9802')")),
        QStringLiteral("PEREZ, JUAN/CALLE 7, 450/P/2/80/0|GOMEZ, MARIA//P/2/80/0"));

    // Update: the matched rows, the code itself left alone; a failure on the
    // second row leaves both as they were.
    TImportacionDatos upd(TAImpDataUpdate, 1, 1);
    upd.SetTabla(TTablaImportacion::Proveedores);
    // In update mode the mark is the other way round from insert mode: the two codes that exist
    // are marked, and P9999, which does not, is left out.
    upd.CargarHoja(Hoja({{QStringLiteral("Codigo"), QStringLiteral("Nombre")},
                         {QStringLiteral("P9801"), QStringLiteral("Perez Juan SA")},
                         {QStringLiteral("P9802"), QStringLiteral("Gomez Maria SRL")},
                         {QStringLiteral("P9999"), QStringLiteral("No existe")}}));
    upd.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    upd.Relacionar(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    EXPECT_EQ(upd.Previsualizar().Marcados, 2);
    Conexion().exec(QStringLiteral("SET @FallaTabla = 'Empresas', @FallaOperacion = 'UPDATE', @FallaTras = 1"));
    EXPECT_THROW(upd.EscribirEnTabla(), DbError);
    Conexion().exec(QStringLiteral("SET @FallaTabla = NULL"));
    const QString nombres = QStringLiteral("SELECT GROUP_CONCAT(Nombre ORDER BY Codigo SEPARATOR '|') FROM Empresas "
                                           "WHERE Codigo IN ('P9801', 'P9802')");
    // The first row had already been updated when the second failed, so finding both old names
    // shows that the update was undone.
    EXPECT_EQ(Valor<QString>(nombres), QStringLiteral("PEREZ, JUAN|GOMEZ, MARIA"));
    EXPECT_EQ(upd.EscribirEnTabla(), 2);
    EXPECT_EQ(Valor<QString>(nombres), QStringLiteral("PEREZ JUAN SA|GOMEZ MARIA SRL"));
    EXPECT_EQ(upd.MensajeEscrito(2), QStringLiteral("Se han Actualizado 2 registros a la tabla Proveedores"));
}

TEST_F(ImportacionDatos, GridEditsAddedAndDeletedRows)
{
    TImportacionDatos imp(TAImpDataInsert, 1, 1);
    imp.SetTabla(TTablaImportacion::Clientes);
    imp.CargarHoja(Hoja(
        {{QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Telefono"), QStringLiteral("Comision")},
         {QStringLiteral("C9811"), QStringLiteral("Perez, Juan"), QStringLiteral("221-4551234"), QStringLiteral("2")},
         {QStringLiteral("C9812"), QStringLiteral("Gomez, Maria"), QString(), QString()}}));
    imp.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    imp.Relacionar(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    imp.Relacionar(QStringLiteral("TELEFONO"), QStringLiteral("Telefono"));
    imp.Relacionar(QStringLiteral("COMISION"), QStringLiteral("PorcComisionVenta"));
    // Nothing to edit or add before a preview.
    EXPECT_THROW(imp.AgregarFila(), ErrorAlUsuario);
    ASSERT_EQ(imp.Previsualizar().Marcados, 2);
    // In insert mode each target field of the table can be edited, whether or not a sheet column
    // is related to it.
    EXPECT_EQ(imp.CamposEditables(), CamposDestinoDe(TTablaImportacion::Clientes));

    // Texts in capitals cut to their field, numbers with either decimal mark.
    const struct {
        const char* campo;
        const char* escrito;
        const char* guardado; // nullptr: refused
    } celdas[] = {
        {"Nombre", "ruiz, ana", "RUIZ, ANA"},
        {"Telefono", "0221-4551234 int. 1234", "0221-4551234 INT. 12"},
        {"PorcComisionVenta", "2,5", "2.5"},
        {"PorcComisionVenta", "", "0"},
        {"PorcComisionVenta", "12,5,0", nullptr},
        {"PorcComisionVenta", "abc", nullptr},
        {"Clase", "X", nullptr},
        {"Id_Entidad", "2", nullptr},
    };
    // The cases run in order on the same row, and a later check needs that. The phone is cut to 20
    // characters. Clase and Id_Entidad are refused for their field, since the import decides them,
    // while "abc" and "12,5,0" are refused for their value.
    for (const auto& c : celdas) {
        const QString campo = QString::fromLatin1(c.campo);
        if (!c.guardado) {
            EXPECT_THROW(imp.EditarCelda(1, campo, QString::fromUtf8(c.escrito)), ErrorAlUsuario) << c.escrito;
            continue;
        }
        // The value returned is the one stored, after capitals, cutting and the decimal mark, so a
        // grid can show it without reading the row again.
        EXPECT_EQ(imp.EditarCelda(1, campo, QString::fromUtf8(c.escrito)).toString(), QString::fromUtf8(c.guardado))
            << c.escrito;
        EXPECT_EQ(
            Valor<QString>(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM TMPTable WHERE IdFilaImp = 1").arg(campo)),
            QString::fromUtf8(c.guardado))
            << c.escrito;
    }
    // The empty text had set 0, and the two refused values after it must not have changed that.
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT CAST(PorcComisionVenta AS CHAR) FROM TMPTable WHERE IdFilaImp = 1")),
        QStringLiteral("0"));
    EXPECT_THROW(imp.EditarCelda(99, QStringLiteral("Nombre"), QStringLiteral("x")), ErrorAlUsuario);

    // A new row belongs to the chosen company and branch and waits for its code.
    imp.SetEntidad(1, 1);
    const qint64 nueva = imp.AgregarFila();
    // The sheet's rows have numbers 1 and 2, so a new row must get a higher one and not reuse
    // theirs.
    EXPECT_GT(nueva, 2);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Sucursal, Clase, DoInsUpt, "
                                            "IFNULL(Codigo, 'NULL')) FROM TMPTable WHERE IdFilaImp = %1")
                                 .arg(nueva)),
              QStringLiteral("1|1|C|1|NULL"));
    try {
        // The new row is marked but has no code, so the whole write is refused, including the two
        // complete rows. The query further down finds no client yet.
        imp.EscribirEnTabla();
        ADD_FAILURE() << "a row without code was written";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Hay 1 registros sin un Codigo valido: completelos o eliminelos."));
    }
    const QString escritos = QStringLiteral("SELECT GROUP_CONCAT(Codigo, '=', Nombre ORDER BY Codigo SEPARATOR '|') "
                                            "FROM Empresas WHERE Codigo LIKE 'C98%'");
    EXPECT_EQ(Valor<QString>(escritos), QString());
    EXPECT_EQ(imp.EditarCelda(nueva, QStringLiteral("Codigo"), QStringLiteral("c9813")).toString(),
              QStringLiteral("C9813"));
    imp.EditarCelda(nueva, QStringLiteral("Nombre"), QStringLiteral("nuevo sa"));
    // Removes the row of C9812, so that client is not written. The second call finds no such row
    // and says so with false, without an exception.
    EXPECT_TRUE(imp.EliminarFila(2));
    EXPECT_FALSE(imp.EliminarFila(2));
    // Another workstation took C9813 after the preview: it is not written twice.
    Conexion().exec(QStringLiteral("INSERT INTO Empresas (Id_Entidad, Id_Sucursal, Codigo, Nombre, Clase, Estado) "
                                   "VALUES (1, 1, 'C9813', 'FERRETERIA NORTE SRL', 'C', 20)"));
    // Two rows are marked but one is written: existence is checked again at the moment of writing,
    // not just in the preview. The other workstation's name for C9813 stays as it was.
    EXPECT_EQ(imp.EscribirEnTabla(), 1);
    EXPECT_EQ(Valor<QString>(escritos), QStringLiteral("C9811=RUIZ, ANA|C9813=FERRETERIA NORTE SRL"));

    // The price mode keeps the codes that found the articles and adds nothing.
    TImportacionDatos precios(TAImpDataUpdatePrices, 1, 1);
    precios.CargarHoja(
        Hoja({{QStringLiteral("Codigo"), QStringLiteral("Precio")}, {QStringLiteral("PL-100"), QStringLiteral("10")}}));
    precios.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("Codigo"));
    precios.Relacionar(QStringLiteral("PRECIO"), QStringLiteral("PrecioVenta1"));
    precios.Previsualizar();
    // In price mode only the related price can be edited. Changing the code would leave the row
    // with an article found by another code, so it is refused, as is a new row.
    EXPECT_EQ(precios.CamposEditables(), QStringList{QStringLiteral("PrecioVenta1")});
    EXPECT_THROW(precios.EditarCelda(1, QStringLiteral("Codigo"), QStringLiteral("PL-200")), ErrorAlUsuario);
    EXPECT_THROW(precios.AgregarFila(), ErrorAlUsuario);
    EXPECT_EQ(precios.EditarCelda(1, QStringLiteral("PrecioVenta1"), QStringLiteral("12,75")).toDouble(), 12.75);

    // A stock row follows the article of the code typed.
    TImportacionDatos stock(TAImpDataInsert, 1, 1);
    stock.SetTabla(TTablaImportacion::Stock);
    stock.CargarHoja(Hoja(
        {{QStringLiteral("Codigo"), QStringLiteral("Cantidad")}, {QStringLiteral("PL-100"), QStringLiteral("5")}}));
    stock.Relacionar(QStringLiteral("CODIGO"), QStringLiteral("CodArt"));
    stock.Relacionar(QStringLiteral("CANTIDAD"), QStringLiteral("Stock"));
    ASSERT_EQ(stock.Previsualizar().Marcados, 1);
    const qint64 fila = stock.AgregarFila();
    // The edit also looks up the article, since a stock row is stored by Id_Articulo and not by
    // the code. The lower-case code finds article 9702.
    stock.EditarCelda(fila, QStringLiteral("CodArt"), QStringLiteral("pl-200"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT Id_Articulo FROM TMPTable WHERE IdFilaImp = %1").arg(fila)), 9702);
    // PL-400 has no live article, so the id goes back to 0. Keeping 9702 would put the stock on
    // the article typed before, and with 0 the write below is refused.
    stock.EditarCelda(fila, QStringLiteral("CodArt"), QStringLiteral("pl-400"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT Id_Articulo FROM TMPTable WHERE IdFilaImp = %1").arg(fila)), 0);
    EXPECT_THROW(stock.EscribirEnTabla(), ErrorAlUsuario);
    DescartarTablaTrabajoImportacion();
}

TEST_F(ImportacionDatos, SampleSheetsReadBack)
{
    QTemporaryDir dir;
    const QStringList archivos = TImportacionDatos::EscribirPlanillasEjemplo(dir.path());
    ASSERT_EQ(archivos.size(), 3);
    // Column counts in the order in which the paths are returned, so adding a column to a sample
    // sheet or changing their order has to be reflected here.
    const int columnas[] = {12, 3, 17};
    for (int i = 0; i < 3; ++i) {
        // A fresh sheet for each file, so that rows or a column count from the one before cannot
        // make the check pass.
        HojaPlanilla h;
        LeerPrimeraHoja(archivos[i], h);
        EXPECT_EQ(h.Filas(), 3) << archivos[i].toStdString();
        EXPECT_EQ(h.columnas, columnas[i]) << archivos[i].toStdString();
    }
}

} // namespace
