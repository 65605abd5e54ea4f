/*
 * Builds the export file for a choice of regime, operation, method and month from a seeded
 * company's database, and compares its bytes, its left-out rows and its column layout with what is
 * expected. Archivo is the path the golden and demo-month tests share: it turns the choice into
 * SQL conditions, opens the listing query with them, and lets ArmarArchivoSicore hand over the
 * lines one at a time. The schema is created once for the whole suite, while the module is
 * connected and released around each test. A test that inserts rows therefore has to use a month
 * the others do not read, and delete the rows when it ends.
 */
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "support/ReglasAgencia.h"
#include "support/TestDb.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/Sicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace trv;
using namespace trv::test;

namespace {

// A file that cannot be opened gives a text with its name instead of empty bytes. An empty export
// would match empty bytes, and the failure would not say which golden file is absent.
QByteArray Golden(const QString& name)
{
    QFile f(SourcePath(QStringLiteral("tests/taxexports/golden/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing ") + name.toUtf8() + ">";
}

// One choice of the screen; `golden` is read only by the test that compares with golden files, so
// the demo-month test leaves it blank.
struct Eleccion {
    TRegimenSicore regimen;
    TOperacionSicore operacion;
    TMetodoSicore metodo;
    const char* golden;
};

} // namespace

class SicoreArchivoTest : public ::testing::Test {
protected:
    // Runs once for the suite, so whatever one test writes to the schema is still there for the
    // next.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sicorearch"), true,
                              {QStringLiteral("tests/taxexports/seeds/sicore-casos.sql")});
    }
    // Archivo opens its cursor on DtMod->MyConnection, so the module has to be connected before
    // any test body runs.
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }

    // The file's bytes as the screen writes them: the query of the choice,
    // its lines, CR LF after each.
    // The rows left out go to `omitidas`; without it there must be none.
    static QByteArray Archivo(const Eleccion& e, int anio, int mes, int* filas = nullptr,
                              QList<TFilaOmitida>* omitidas = nullptr)
    {
        const TPeriodo periodo = PeriodoDelMes(anio, mes);
        const QStringList condiciones =
            CondicionesSQLSicore(e.regimen, e.operacion, e.metodo, periodo.Desde, periodo.Hasta);
        // The base query carries no WHERE of its own; the first condition brings it, so the parts
        // only need a line break between them.
        DataCursor q(SQLOriSicore + QLatin1Char('\n') + condiciones.join(QLatin1Char('\n')));
        q.open(DtMod->MyConnection);
        // These are the rows of the listing, before the line builder leaves any out, so the number
        // can be greater than the number of lines.
        if (filas)
            *filas = q.recordCount();
        TextoExport texto;
        // The builder gets the conditions and not the open cursor, so listing and file are two
        // separate reads tied together only by the same conditions. The callback holds `texto` by
        // reference and fills it during the call.
        const TArchivoSicore a = ArmarArchivoSicore(condiciones, e.regimen, e.operacion,
                                                    [&texto](const QString& linea) { texto.Agregar(linea); });
        if (omitidas)
            *omitidas = a.Omitidas;
        else
            EXPECT_TRUE(a.Omitidas.isEmpty());
        // The count the builder reports has to agree with the lines that really reached the
        // callback.
        EXPECT_EQ(a.Lineas, texto.Lineas());
        // The joined text has no line end after its last line, so one is added here. An export
        // without lines stays empty instead of becoming a lone CR LF. Latin-1 gives one byte per
        // character, which keeps the fixed columns in place when accented names appear.
        return texto.Vacio() ? QByteArray() : (texto.Texto() + QStringLiteral("\r\n")).toLatin1();
    }

    static inline QString schema;
};

TEST_F(SicoreArchivoTest, LinesInPesosWithWholeNumbersAndTheRowsOwnRegime)
{
    // Perceptions: the dollar sale in pesos, the annulled sale left out;
    // the five-digit point of sale and the number typed with its point of
    // sale whole; the condition of the row's regime (13 for 602, 00 for
    // 493). Withholdings: every certificate its own number, each row its own
    // regime, the screen's where the row has none; a VAT withholding left
    // without one (000, no regime) is refused and named.
    const struct {
        Eleccion eleccion;
        // The rows expected to be left out, each with the text that identifies it and the reason;
        // an empty list means every listed row gives a line.
        QList<TFilaOmitida> omitidas;
    } casos[] = {
        {{TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas,
          "sicore-iva-percepciones-practicadas-2025-05.txt"},
         {}},
        {{TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas,
          "sicore-iva-percepciones-sufridas-2025-05.txt"},
         {}},
        {{TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas,
          "sicore-iva-retenciones-practicadas-2025-05.txt"},
         {{QStringLiteral("27/05/2025 - OP 0002-00000152"),
           QStringLiteral("no tiene código de régimen de SICORE (000 no es un régimen).")}}},
        {{TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas,
          "sicore-ganancias-retenciones-practicadas-2025-05.txt"},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.eleccion.golden);
        QList<TFilaOmitida> omitidas;
        // Passing the list turns off Archivo's own check that nothing was left out; the next line
        // compares the omissions instead.
        EXPECT_EQ(Archivo(c.eleccion, 2025, 5, nullptr, &omitidas), Golden(QLatin1String(c.eleccion.golden)));
        EXPECT_EQ(omitidas, c.omitidas);
        // The rules are run on the golden file itself, so an expected file that breaks them cannot
        // vouch for an export that breaks them in the same way.
        EXPECT_EQ(ReglasSicore(Golden(QLatin1String(c.eleccion.golden)), 2025, 5), QStringList());
    }
    // The annulled sale's live row is not even listed.
    int filas = 0;
    // Counting the listing's rows and not the file's lines shows that the query drops the annulled
    // sale, before the line builder could.
    Archivo(casos[0].eleccion, 2025, 5, &filas);
    EXPECT_EQ(filas, 1);
}

TEST_F(SicoreArchivoTest, RegimeCodeOfTheRowOrOfTheScreen)
{
    // Blanks are trimmed and short codes padded with zeros to three digits, so 94 becomes 094. An
    // empty code, one of four digits or one with letters yields the second argument, here 000.
    const struct {
        const char* fila;
        const char* esperado;
    } casos[] = {{"831", "831"}, {"94", "094"}, {" 078 ", "078"}, {"", "000"}, {"1234", "000"}, {"RG2", "000"}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoRegimenSicore(QLatin1String(c.fila), QStringLiteral("000")), QLatin1String(c.esperado))
            << c.fila;
}

TEST_F(SicoreArchivoTest, TheDemoOctoberPassesTheAgencysRules)
{
    // The order matters: the checks below pick files by position, 0 and 1 for the perceptions, 2
    // and 4 for the withholdings made by the company.
    const Eleccion todas[] = {
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, ""},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, ""},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, ""},
    };
    QList<QByteArray> archivos;
    for (const Eleccion& e : todas) {
        // No list is passed for the omissions, so a single row left out of any of the six files
        // fails the test inside Archivo.
        archivos << Archivo(e, 2026, 10);
        EXPECT_FALSE(archivos.last().isEmpty());
        EXPECT_EQ(ReglasSicore(archivos.last(), 2026, 10), QStringList());
    }
    // Each line ends in CR LF, so splitting on LF leaves an empty piece at the end: four sales
    // give five pieces, hence the 1 taken off below.
    const QList<QByteArray> percepciones = archivos[0].split('\n');
    // Sales 1001, 1006 (in dollars), 1008 and 1017; not the annulled 1016.
    EXPECT_EQ(percepciones.size() - 1, 4);
    for (const QByteArray& l : percepciones)
        EXPECT_FALSE(l.contains("00001505")) << l.constData();
    // The dollar sale's perception at 1448.75: 37.04 dollars.
    bool dolar = false;
    // Positions count from zero: the voucher number takes 8 characters from 17, the amount 14 from
    // 79, right-aligned with a decimal comma. 37.04 x 1448.75 = 53661.70.
    for (const QByteArray& l : percepciones)
        if (l.mid(17, 8) == "00001503") {
            // Without this flag the loop would also pass if no line carried the number.
            dolar = true;
            EXPECT_EQ(l.mid(79, 14), QByteArray("      53661,70"));
        }
    EXPECT_TRUE(dolar);
    // The suffered perceptions of the supplier whose point of sale has five digits.
    EXPECT_TRUE(archivos[1].contains("0001200004567"));
    // Four certificates of the company, four numbers.
    QSet<QByteArray> certificados;
    // A set drops repeats, so two certificates sharing a number would leave fewer than four
    // entries. A line has 159 characters plus its CR, so the size test skips the empty last piece,
    // and 153 to 158 are the last six characters before the CR.
    for (const int i : {2, 4})
        for (const QByteArray& l : archivos[i].split('\n'))
            if (l.size() > 159)
                certificados.insert(l.mid(153, 6));
    EXPECT_EQ(certificados, (QSet<QByteArray>{"001461", "001462", "001463", "001464"}));
}

// The stored routine is the reference: the name the query works out must equal the routine's
// answer for each row of the table. Afterwards a few names are pinned by hand, and the file's
// query is held against the screen's.
TEST_F(SicoreArchivoTest, TheVouchersNameIsTheHostRoutinesTextForEveryKindOfNumber)
{
    // January 2019, rows no other test reads: points of sale of five, four,
    // two and no characters, with blanks, numbers typed with their point of
    // sale or short, a type without an abbreviated name, a voucher without a
    // type, and a row whose voucher is gone.
    AdminSql(
        schema,
        QStringLiteral(
            "INSERT INTO TiposComprobantes (Tipo, TipoAFIP, Nombre, NombreAbreviado) VALUES (249, 0, 'Prueba', NULL);\n"
            "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante,"
            " Fecha, Id_Empresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Estado) VALUES\n"
            "  (9901, 1, 1, 12, '00012', '00004567', '2019-01-03', 11, 'A', 80, '30-71589632-6', 100, 2),\n"
            "  (9902, 1, 1, 26, ' 7 ', '0007-00004711', '2019-01-03', 12, 'B', 80, '30-50012345-8', 100, 2),\n"
            "  (9903, 1, 1, 13, '12', ' 45 ', '2019-01-03', 13, 'C', 80, '30-68901234-1', 100, 2),\n"
            "  (9904, 1, 1, 249, NULL, NULL, '2019-01-03', 13, 'D', 80, '30-68901234-1', 100, 2),\n"
            "  (9905, 1, 1, NULL, '0001', '00000001', '2019-01-03', 13, 'E', 80, '30-68901234-1', 100, 2),\n"
            "  (9906, 1, 1, 18, '', '123456789012', '2019-01-03', 13, 'F', 80, '30-68901234-1', 100, 2);\n"
            "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,"
            " Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, CodigoRegimen, Concepto,"
            " Porc, BaseImp, Importe, Estado) VALUES\n"
            "  (1, 1, 9901, 1, 9901, 12, 11, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9902, 1, 9902, 26, 12, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9903, 1, 9903, 13, 13, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9904, 1, 9904, 249, 13, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9905, 1, 9905, 12, 13, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9906, 1, 9906, 18, 13, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20),\n"
            "  (1, 1, 9907, 1, 9907, 12, 13, '2019-01-03', 3, 2, '602', 'P', 3, 100, 3, 20);"));
    // No routine is called per row.
    EXPECT_FALSE(SQLOriSicore.contains(QStringLiteral("GetNombreAbrevYNroLegalComprobante")));
    // An empty condition list gives the query unfiltered, which is enough to search its text.
    EXPECT_FALSE(SQLExportSicore({}, TOperacionSicore::Retenciones).contains(QStringLiteral("GetNombre")));
    // Every row of the table, this month's and the other tests'.
    DataCursor q(SQLOriSicore);
    q.open(DtMod->MyConnection);
    // The seven rows inserted above are the least there can be; stopping here keeps the loop from
    // passing on an empty table.
    ASSERT_GE(q.recordCount(), 7);
    int vistos = 0;
    for (bool hay = q.first(); hay; hay = q.next()) {
        // A row without a voucher id gives an empty string, which has to be written as NULL for
        // the SELECT to remain valid SQL.
        const QString id = q.value(QStringLiteral("Id_Comprobante")).toString();
        const QVariant esperado = Valor<QVariant>(QStringLiteral("SELECT GetNombreAbrevYNroLegalComprobante(%1)")
                                                      .arg(id.isEmpty() ? QStringLiteral("NULL") : id));
        const QVariant nombre = q.value(QStringLiteral("Comprobante"));
        // A null value also turns into an empty string, so the text comparison alone would not
        // tell null from empty.
        EXPECT_EQ(nombre.isNull(), esperado.isNull()) << id.toStdString();
        EXPECT_EQ(nombre.toString().toUtf8(), esperado.toString().toUtf8()) << id.toStdString();
        vistos += id.toInt() > 9900 ? 1 : 0;
    }
    // Ids 9901 to 9907 make seven. The last has no voucher, so this also shows that the query
    // keeps such a row.
    EXPECT_EQ(vistos, 7);
    DataCursor muestra(SQLOriSicore + QStringLiteral("\nWHERE Id_Comprobante IN (9901, 9902, 9903, 9904, 9906)"));
    // Sorting by id ties positions 0 to 4 to vouchers 9901, 9902, 9903, 9904 and 9906, on which
    // the checks below rely.
    muestra.setIndexFieldNames(QStringLiteral("Id_Comprobante"));
    muestra.open(DtMod->MyConnection);
    QStringList nombres;
    for (bool hay = muestra.first(); hay; hay = muestra.next())
        nombres << muestra.value(QStringLiteral("Comprobante")).toString();
    // value() gives an empty string past the end, so a short list shows up as failed comparisons
    // and not as a crash.
    EXPECT_EQ(nombres.size(), 5);
    // A five-digit point of sale whole, as the file holds it.
    EXPECT_EQ(nombres.value(0).mid(nombres.value(0).indexOf(QLatin1Char(' '))), QStringLiteral(" 00012-00004567"));
    // Cutting at the first blank drops the type's abbreviation. Here ' 7 ' becomes 0007, and the
    // number typed as 0007-00004711 is kept whole behind it, so 0007 appears twice.
    EXPECT_EQ(nombres.value(1).mid(nombres.value(1).indexOf(QLatin1Char(' '))), QStringLiteral(" 0007-0007-00004711"));
    // '12' is padded to four digits and ' 45 ', once trimmed, to eight.
    EXPECT_EQ(nombres.value(2).mid(nombres.value(2).indexOf(QLatin1Char(' '))), QStringLiteral(" 0012-00000045"));
    // Type 249 has no abbreviation, so the name starts with the blank itself and is compared
    // whole; the NULL point of sale and number become zeros.
    EXPECT_EQ(nombres.value(3), QStringLiteral(" 0000-00000000"));
    // Padding never cuts: the twelve digits survive although the usual width is eight.
    EXPECT_EQ(nombres.value(4).mid(nombres.value(4).indexOf(QLatin1Char(' '))), QStringLiteral(" 0000-123456789012"));

    // The file's query reads the same rows in the same order, and names the
    // rows it leaves out as the grid does.
    const QStringList condiciones =
        CondicionesSQLSicore(TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas,
                             PeriodoDelMes(2019, 1).Desde, PeriodoDelMes(2019, 1).Hasta);
    DataCursor pantalla(SQLOriSicore + QLatin1Char('\n') + condiciones.join(QLatin1Char('\n')));
    pantalla.open(DtMod->MyConnection);
    // Lists and not sets, so that a different order fails as well as a different row.
    QList<qint64> idsPantalla, idsArchivo;
    for (bool hay = pantalla.first(); hay; hay = pantalla.next())
        idsPantalla << pantalla.value(QStringLiteral("Id_Comprobante")).toLongLong();
    {
        // The braces end this forward-only cursor before the builder below is called.
        CursorAdelante archivo(DtMod->MyConnection, SQLExportSicore(condiciones, TOperacionSicore::Percepciones));
        const ColumnaAdelante id = archivo.columna("Id_Comprobante");
        while (archivo.next())
            idsArchivo << archivo.entero(id);
    }
    EXPECT_EQ(idsArchivo, idsPantalla);
    int lineas = 0;
    const TArchivoSicore a = ArmarArchivoSicore(condiciones, TRegimenSicore::IVA, TOperacionSicore::Percepciones,
                                                [&lineas](const QString& l) {
                                                    // The width is checked on each line as it is handed
                                                    // over, whatever odd data the row holds.
                                                    EXPECT_EQ(l.size(), CLargoLineaSicore);
                                                    ++lineas;
                                                });
    EXPECT_EQ(a.Lineas, lineas);
    // No row may vanish: what the screen lists is either a line or a named omission.
    EXPECT_EQ(a.Lineas + a.Omitidas.size(), idsPantalla.size());
    // The row of 9907 points to a voucher that was never inserted, so there is no name to show and
    // the id stands in for it, after the date as day, month and year.
    EXPECT_EQ(a.Omitidas, (QList<TFilaOmitida>{{QStringLiteral("03/01/2019 - Comprobante Id 9907"),
                                                QStringLiteral("no se encontró el comprobante (Id 9907).")}}));
    // Rows that refer to others go first: tributes, then vouchers, then the type. The schema
    // outlives this test, so they would otherwise stay for the rest of the suite.
    AdminSql(schema, QStringLiteral("DELETE FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante > 9900;\n"
                                    "DELETE FROM Comprobantes WHERE Id_Comprobante > 9900;\n"
                                    "DELETE FROM TiposComprobantes WHERE Tipo = 249;"));
}
