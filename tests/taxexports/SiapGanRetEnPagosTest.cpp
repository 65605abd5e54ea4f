/*
 * Runs the Sicore export of withholding certificates against a seeded database and compares the
 * rows it lists and the text file it writes with expected values. A test opens the export for a
 * company, a date range and a period text, reads its cursor, then generates the file through
 * callbacks that stand in for the save dialog and the replace question. The answers and what was
 * asked travel in one struct held by the test. The tests share one schema, so those that change
 * rows put them back before they end.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/GoldenExportaciones.h"
#include "support/TestDb.h"
#include "taxexports/SiapGanRetEnPagos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Dates bound the range; the text is passed separately and gives the proposed file name, so
// 08/2025 leads to 082025.TXT. An idEntidad of 0 lifts the company filter.
TOpcionesSiapGanRetEnPagos Agosto(qint64 idEntidad = 1)
{
    return {idEntidad, EncodeDate(2025, 8, 1), EncodeDate(2025, 8, 31), QStringLiteral("08/2025")};
}

// Carries data both ways: the test fills ruta and reemplazar beforehand, and the callbacks record
// the proposed name, the filter and the questions. The list of questions grows over successive
// runs with the same object.
struct Respuestas {
    QString ruta;           // the file chosen; empty: cancelled
    bool reemplazar = true; // the answer to the replace question
    QString propuesto;
    QString filtro;
    QStringList preguntas;
};

// The callbacks keep a reference to r, so r must outlive the returned object. Changing r between
// two runs changes the next answers.
TPreguntasPantalla Preguntas(Respuestas& r)
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [&r](const FileDialogRequest& pedido) -> std::optional<QString> {
        r.propuesto = pedido.path;
        r.filtro = pedido.filter;
        if (r.ruta.isEmpty())
            return std::nullopt;
        return r.ruta;
    };
    p.Confirmar = [&r](const QString& pregunta) {
        r.preguntas << pregunta;
        return r.reemplazar;
    };
    return p;
}

// Collecting into a set makes the comparison independent of row order and folds repeated ids, so a
// line count is needed where duplicates matter. The cursor ends on the first row again.
QSet<qint64> Ids(DataCursor& q)
{
    QSet<qint64> ids;
    for (bool hay = q.first(); hay; hay = q.next())
        ids.insert(q.value(QStringLiteral("Id_Comprobante")).toLongLong());
    q.first();
    return ids;
}

// Swaps the process-wide default locale for the life of the object. The member is initialised
// before the constructor body runs, so it holds the previous default, which the destructor puts
// back even when an assertion leaves the scope early.
class ConLocale {
public:
    explicit ConLocale(const QLocale& l) : m_antes(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

} // namespace

// The schema is created once for the suite, so row changes survive from one test to the next,
// while the module connection is opened and released around each test.
class SiapGanRetEnPagosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("ganretpagos"), true,
                              {QStringLiteral("tests/taxexports/seeds/siap-ganretpagos.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        // A fatal failure in SetUp skips the test body, so no test goes on to write into a
        // directory that could not be created.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }
    QString Ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }

    static inline QString schema;
    // Each test gets a new fixture object and hence an empty directory, so the replace question
    // cannot be triggered by a file left by another test.
    QTemporaryDir dir;
};

TEST_F(SiapGanRetEnPagosTest, CertificatesOfTheCompanyWithTheirLiveApplication)
{
    TSiapGanRetEnPagos siap;
    siap.Abrir(Agosto());
    EXPECT_EQ(Ids(siap.MyQSiapGanRetPagos), (QSet<qint64>{9702, 9703, 9705, 9706}));
    // One certificate counts as negative: 3550.40 + 10500.00 + 21345.67 - 1200.00 gives 34196.07.
    EXPECT_DOUBLE_EQ(siap.Total, 3550.40 + 10500.00 + 21345.67 - 1200.00);
    // The VAT certificate applied again after its first application was
    // annulled shows the live one; the salary withholding its concept.
    QHash<qint64, QString> ordenes;
    for (bool hay = siap.MyQSiapGanRetPagos.first(); hay; hay = siap.MyQSiapGanRetPagos.next())
        ordenes.insert(siap.MyQSiapGanRetPagos.value(QStringLiteral("Id_Comprobante")).toLongLong(),
                       siap.MyQSiapGanRetPagos.value(QStringLiteral("NroOrdenPago")).toString());
    EXPECT_EQ(ordenes.value(9703), QStringLiteral("OP 0001-00000123"));
    EXPECT_EQ(ordenes.value(9705), QStringLiteral("Recibo de Sueldo 1234"));

    // Company 0 lists every company's certificates.
    TSiapGanRetEnPagos todas;
    todas.Abrir(Agosto(0));
    // 9708 appears here but not in the list for company 1, which shows that the company filter was
    // what held it back.
    EXPECT_EQ(Ids(todas.MyQSiapGanRetPagos), (QSet<qint64>{9702, 9703, 9705, 9706, 9708}));
}

TEST_F(SiapGanRetEnPagosTest, FileMatchesTheLayoutUnderEitherDecimalSeparator)
{
    // Argentine Spanish writes a decimal comma and US English a point; both runs must match the
    // same golden file byte for byte.
    const QLocale locales[] = {QLocale(QLocale::Spanish, QLocale::Argentina),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        // Must be in place before the export opens and stay until the file is written, so that
        // reading and formatting both run under this locale.
        ConLocale con(locale);
        TSiapGanRetEnPagos siap;
        siap.Abrir(Agosto());
        Respuestas resp;
        // The locale name keeps the two paths apart. With one shared path the second pass would
        // find the first file and raise the replace question, and the check for no questions would
        // fail.
        resp.ruta = Ruta(QStringLiteral("082025-") + locale.name() + QStringLiteral(".TXT"));
        const TResultadoPantalla r = siap.GenerarArchivo(Preguntas(resp));
        EXPECT_EQ(resp.propuesto, QStringLiteral("082025.TXT"));
        EXPECT_EQ(resp.filtro, QStringLiteral("Archivo de exportación al Sicore (*.txt)"));
        EXPECT_TRUE(resp.preguntas.isEmpty());
        // The result reports the path the user chose, not the name that was proposed.
        EXPECT_EQ(r.Archivos, QStringList{resp.ruta});
        EXPECT_TRUE(r.TextosMensajes().isEmpty());
        EXPECT_EQ(LeerArchivo(resp.ruta), Golden(QStringLiteral("siap-ganretpagos-2025-08.txt")));
    }
}

TEST_F(SiapGanRetEnPagosTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    TSiapGanRetEnPagos siap;
    siap.Abrir(Agosto());
    Respuestas resp;
    resp.ruta = Ruta(QStringLiteral("082025.TXT"));
    {
        // The inner block closes the file, which flushes the old line to disk before the export
        // looks at the path.
        QFile f(resp.ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linea anterior\r\n");
    }
    // A refusal has three effects: no file is reported, exactly one question was asked, and the
    // old bytes stay as they were.
    resp.reemplazar = false;
    EXPECT_TRUE(siap.GenerarArchivo(Preguntas(resp)).Archivos.isEmpty());
    ASSERT_EQ(resp.preguntas.size(), 1);
    EXPECT_EQ(LeerArchivo(resp.ruta), QByteArray("linea anterior\r\n"));

    resp.reemplazar = true;
    siap.GenerarArchivo(Preguntas(resp));
    EXPECT_EQ(LeerArchivo(resp.ruta), Golden(QStringLiteral("siap-ganretpagos-2025-08.txt")));
    // Run again: the file is replaced, not extended.
    siap.GenerarArchivo(Preguntas(resp));
    EXPECT_EQ(LeerArchivo(resp.ruta), Golden(QStringLiteral("siap-ganretpagos-2025-08.txt")));

    // A cancelled save dialog writes nothing and asks nothing more.
    Respuestas cancelar;
    // A default Respuestas has an empty ruta, so the save callback returns nullopt and the export
    // must stop before it reaches the replace question.
    EXPECT_TRUE(siap.GenerarArchivo(Preguntas(cancelar)).Archivos.isEmpty());
    EXPECT_TRUE(cancelar.preguntas.isEmpty());
}

// Needs no fixture because the name depends on the text alone. The slash and the dot are dropped
// and the space stays: "03/2024 1er.Quincena" becomes "032024 1erQuincena" plus ".TXT".
TEST(SiapGanRetEnPagosNombre, PeriodTextGivesTheFileName)
{
    EXPECT_EQ(NombreArchivoSiapGanRetEnPagos(QStringLiteral("03/2024")), QStringLiteral("032024.TXT"));
    EXPECT_EQ(NombreArchivoSiapGanRetEnPagos(QStringLiteral("03/2024 1er.Quincena")),
              QStringLiteral("032024 1erQuincena.TXT"));
}

TEST_F(SiapGanRetEnPagosTest, DemoMonthGivesItsCertificates)
{
    TSiapGanRetEnPagos siap;
    siap.Abrir({1, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30), QStringLiteral("11/2026")});
    EXPECT_EQ(Ids(siap.MyQSiapGanRetPagos), (QSet<qint64>{62, 65, 66}));
    Respuestas resp;
    resp.ruta = Ruta(QStringLiteral("112026.TXT"));
    siap.GenerarArchivo(Preguntas(resp));
    const QList<QByteArray> lineas = LeerArchivo(resp.ruta).split('\n');
    // Three lines that each end in a newline split into four pieces, the last one empty.
    ASSERT_EQ(lineas.size(), 4);
    // The comparison holds only when a line has exactly CLargoLineaSiapGanRetEnPagos bytes
    // followed by a carriage return; a shorter or longer line differs from its own cut.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lineas[i], lineas[i].left(CLargoLineaSiapGanRetEnPagos) + '\r') << i;
    EXPECT_TRUE(lineas[3].isEmpty());
}

// The demo company's October: each certificate shows its whole number and
// the payment order it is applied to, and its line carries that order's
// number and total.
TEST_F(SiapGanRetEnPagosTest, DemoOctoberWritesTheOrdersNumbersAndAmounts)
{
    TSiapGanRetEnPagos siap;
    siap.Abrir({1, EncodeDate(2026, 10, 1), EncodeDate(2026, 10, 31), QStringLiteral("10/2026")});
    // Keyed by certificate id, so the later size check of 4 counts distinct certificates, and a
    // missing id yields an empty pair that fails the comparison instead of crashing.
    QHash<qint64, QPair<QString, QString>> filas;
    for (bool hay = siap.MyQSiapGanRetPagos.first(); hay; hay = siap.MyQSiapGanRetPagos.next())
        filas.insert(siap.MyQSiapGanRetPagos.value(QStringLiteral("Id_Comprobante")).toLongLong(),
                     {siap.MyQSiapGanRetPagos.value(QStringLiteral("NroComprobanteLegal")).toString(),
                      siap.MyQSiapGanRetPagos.value(QStringLiteral("NroOrdenPago")).toString()});
    // Two certificates share each order, so both carry the same order total. The totals are padded
    // on the left to the 16 characters of the field.
    const struct {
        qint64 id;
        const char* nro;
        const char* orden;
        const char* total; // the order's total, field 4
    } casos[] = {{1062, "0000-0002-00001461", "OP 0002-00000151", "      1989280.00"},
                 {1063, "0000-0002-00001462", "OP 0002-00000151", "      1989280.00"},
                 {1065, "0000-0002-00001463", "OP 0002-00000152", "       175450.00"},
                 {1066, "0000-0002-00001464", "OP 0002-00000152", "       175450.00"}};
    ASSERT_EQ(filas.size(), 4);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(filas.value(c.id).first, QLatin1String(c.nro));
        EXPECT_EQ(filas.value(c.id).second, QLatin1String(c.orden));
    }
    Respuestas resp;
    resp.ruta = Ruta(QStringLiteral("102026.TXT"));
    const TResultadoPantalla r = siap.GenerarArchivo(Preguntas(resp));
    EXPECT_TRUE(r.TextosMensajes().isEmpty()) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    QList<QByteArray> lineas = LeerArchivo(resp.ruta).split('\n');
    ASSERT_EQ(lineas.size(), 5);
    // Drops the empty piece after the final newline, which would otherwise fail the field checks
    // below.
    lineas.removeLast();
    for (const QByteArray& l : lineas) {
        SCOPED_TRACE(l.constData());
        // Offsets 12 to 27 hold the order's number padded with blanks, and offsets 28 to 43 its
        // total. The order found here decides which total the line must show.
        const QByteArray origen = l.mid(12, 16).trimmed();
        EXPECT_TRUE(origen == "00000151" || origen == "00000152");
        EXPECT_EQ(l.mid(28, 16), QByteArray(origen == "00000151" ? casos[0].total : casos[2].total));
    }
}

// A certificate applied to no payment order has no source number: its line
// is not written, and the user is told which one.
TEST_F(SiapGanRetEnPagosTest, ACertificateWithoutItsOrderIsLeftOutAndNamed)
{
    // With state 3 the application no longer counts as live, so certificate 1065 stays in the
    // period but has no order.
    AdminSql(schema, QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 3 WHERE Id_Comprobante = 1065"));
    // The guard also runs when an ASSERT returns early; without it the October test could find
    // 1065 without its order in the shared schema.
    const auto restaurar = qScopeGuard([] {
        AdminSql(schema,
                 QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 20 WHERE Id_Comprobante = 1065"));
    });
    TSiapGanRetEnPagos siap;
    siap.Abrir({1, EncodeDate(2026, 10, 1), EncodeDate(2026, 10, 31), QStringLiteral("10/2026")});
    Respuestas resp;
    resp.ruta = Ruta(QStringLiteral("102026.TXT"));
    const TResultadoPantalla r = siap.GenerarArchivo(Preguntas(resp));
    // Three of the four October lines are still written: one omitted certificate does not stop the
    // file.
    EXPECT_EQ(LeerArchivo(resp.ruta).count('\n'), 3);
    ASSERT_EQ(r.Omitidas.size(), 1);
    EXPECT_EQ(r.Omitidas[0].Fila, QStringLiteral("27/10/2026 - 0000-0002-00001463"));
    EXPECT_EQ(r.Omitidas[0].Motivo, QStringLiteral("no está aplicado a una orden de pago."));
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
}

// A certificate applied to two live orders and with two tax rows gives one
// line: the order of its latest application, the regime of its first row.
TEST_F(SiapGanRetEnPagosTest, ACertificateWithSeveralApplicationsAndRowsGivesOneLine)
{
    // Adds a second live application next to the seeded one, dated 19 August and pointing at order
    // 9707.
    AdminSql(schema,
             QStringLiteral("INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante,"
                            " Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES"
                            " ('2025-08-19', 100, 5, 9702, 9707, 0, 3550.40, 0, 20)"));
    const auto restaurar = qScopeGuard([] {
        AdminSql(schema, QStringLiteral("DELETE FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9702"
                                        " AND Id_ComprobanteAfectado = 9707"));
    });
    QStringList lineas;
    // Calls the line builder directly with a callback that collects the text, so neither a dialog
    // nor a file is involved. The returned count must agree with the number of lines delivered.
    const int n = ArmarArchivoSiapGanRetEnPagos(
        CondicionesSQLSiapGanRetEnPagos(1, EncodeDate(2025, 8, 1), EncodeDate(2025, 8, 31)),
        [&](const QString& l) { lineas << l; });
    EXPECT_EQ(n, 4);
    ASSERT_EQ(lineas.size(), 4);
    // 9702 comes first (5 August, the lower number): order 9707, regime 78.
    EXPECT_EQ(lineas[0].mid(12, 16), QStringLiteral("        00000587"));
    // The regime is the zero-padded 078 at the end of this slice.
    EXPECT_EQ(lineas[0].mid(44, 7), QStringLiteral("0217078"));
}
