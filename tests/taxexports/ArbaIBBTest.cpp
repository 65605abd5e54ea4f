/*
 * Checks the monthly perception and fortnightly withholding exports for ARBA, from the text of one
 * line to the finished zip and the printed list. The plain cases call the formatting functions
 * alone; the fixture's cases query a seeded schema and write into a temporary folder of their own.
 * Consultar has to come first, as it fills MyQ and the totals that GenerarArchivo and ArmarReporte
 * work from. Callbacks answer the save dialog and the hash question, and the result is compared
 * with golden files or literal lines.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/GoldenExportaciones.h"
#include "support/TestDb.h"
#include "taxexports/ArbaIBB.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ListadoImpreso.h"
#include "core/text/Decimal.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The month counts from zero, so 7 is August and comes out as 08 in the file names. An empty `ids`
// means every point of sale.
TOpcionesArbaPer Agosto(bool percibido = true, const QString& ids = QString())
{
    return {7, QStringLiteral("2025"), percibido, ids};
}

// Answers the save dialog with `ruta`; an empty one stands for a cancelled dialog. The name the
// dialog was offered is copied to `propuesto` when given, which must outlive the returned object
// because the callback keeps the pointer.
TPreguntasPantalla Guardar(const QString& ruta, QString* propuesto = nullptr)
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [ruta, propuesto](const FileDialogRequest& r) -> std::optional<QString> {
        if (propuesto)
            *propuesto = r.path;
        if (ruta.isEmpty())
            return std::nullopt;
        return ruta;
    };
    return p;
}

// Also answers the yes or no question with `hash` and notes its text. `preguntas` may not be null,
// and it is only added to: a test that reuses the list has to clear it or count the earlier
// questions.
TPreguntasPantalla GuardarYHash(const QString& ruta, bool hash, QStringList* preguntas)
{
    TPreguntasPantalla p = Guardar(ruta);
    p.Confirmar = [hash, preguntas](const QString& q) {
        *preguntas << q;
        return hash;
    };
    return p;
}

// Leaves the cursor on the first row again, since callers go on using the same query. Being a set,
// the result shows neither the order of the rows nor a voucher that came twice.
QSet<qint64> Ids(DataCursor& q)
{
    QSet<qint64> ids;
    for (bool hay = q.first(); hay; hay = q.next())
        ids.insert(q.value(QStringLiteral("Id_Comprobante")).toLongLong());
    q.first();
    return ids;
}

// With -Z1 unzip prints just the entry names, one to a line. When it cannot run, the list is empty
// and the caller's comparison fails.
QStringList Entradas(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// With -p unzip writes the bytes of all entries one after the other without their names, so a test
// also needs Entradas to know that there is a single entry.
QByteArray Contenido(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0);
    return p.readAllStandardOutput();
}

// Upper-case hexadecimal, as the archive's name carries it. The hash is of the zip itself, and
// since renaming does not change the content it can be worked out again from the renamed file.
QByteArray Md5(const QString& archivo)
{
    return QCryptographicHash::hash(LeerArchivo(archivo), QCryptographicHash::Md5).toHex().toUpper();
}

} // namespace

class ArbaIBBTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture. The schema is shared, so a row changed by
    // one test would be seen by those after it. If the schema cannot be made, FreshCompany ends
    // the process.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("arba"), true, {QStringLiteral("tests/taxexports/seeds/arba.sql")});
    }
    // Connects as company 1, branch 1, the defaults of ConnectModule. TearDown runs even when an
    // assertion here fails, so the module is released in either case.
    void SetUp() override
    {
        ConnectModule(schema);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }
    QString Ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }
    // Everything in the folder, hidden entries included.
    QStringList Carpeta() const
    {
        // Sorted by name so that two readings can be compared as lists, before and after a run.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Static because the suite's set-up, which has no object, fills it. `dir` is an ordinary
    // member: googletest builds a new fixture object for each test, so each gets an empty folder
    // that goes away with it.
    static inline QString schema;
    QTemporaryDir dir;
};

TEST(ArbaIBB, VoucherCodesAndFileNames)
{
    // The first character is the kind of voucher and the second its letter. A voucher without
    // letter keeps a blank to hold the two positions, while an empty code makes the line too short
    // and so keeps the voucher out of the file.
    const struct {
        int tipo;
        const char* codigo;
    } casos[] = {// Invoices, debit and credit notes and receipts of letters A, B and C.
                 {12, "FA"},
                 {201, "FA"},
                 {86, "FA"},
                 {214, "FA"},
                 {13, "FB"},
                 {206, "FB"},
                 {87, "FB"},
                 {215, "FB"},
                 {14, "FC"},
                 {211, "FC"},
                 {15, "DA"},
                 {202, "DA"},
                 {16, "DB"},
                 {207, "DB"},
                 {17, "DC"},
                 {212, "DC"},
                 {18, "CA"},
                 {203, "CA"},
                 {19, "CB"},
                 {208, "CB"},
                 {20, "CC"},
                 {213, "CC"},
                 {24, "RA"},
                 {62, "RA"},
                 {29, "RB"},
                 {63, "RB"},
                 {30, "RC"},
                 {64, "RC"},
                 // Without letter: a blank.
                 {2, "F "},
                 {74, "F "},
                 // Letters the design does not hold, and vouchers of no sale.
                 {44, ""},
                 {45, ""},
                 {46, ""},
                 {123, ""},
                 {124, ""},
                 {125, ""},
                 {1, ""},
                 {105, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(GetTipoCompARBA(c.tipo), QLatin1String(c.codigo)) << c.tipo;
    // The name holds the C.U.I.T. without dashes, the year, the month in two digits, one digit for
    // the part of the month, the activity and the lot. "2025080" is August 2025 with 0 for the
    // whole month, and "2024022" below is the second fortnight of February 2024. Here the month
    // counts from one, unlike in Consultar.
    EXPECT_EQ(NombreArchivoArba(QStringLiteral("30-71234567-4"), 2025, 8, 0, QStringLiteral("P7"), 1),
              QStringLiteral("AR-30712345674-2025080-P7-LOTE1.txt"));
    EXPECT_EQ(NombreArchivoArba(QStringLiteral("30712345671"), 2024, 2, 2, QStringLiteral("6"), 12),
              QStringLiteral("AR-30712345671-2024022-6-LOTE12.txt"));
}

TEST(ArbaIBB, WithholdingLinesWriteANegativeAmountWithItsSignFirst)
{
    TFilaArbaRet f{QStringLiteral("30-50012345-8"), EncodeDate(2025, 8, 5), QStringLiteral("0002"),
                   QStringLiteral("401"), -12.5};
    // The 47 characters are 13 of C.U.I.T., 10 of date, 4 of point of sale, 8 of number, 11 of
    // amount and the closing A. The sign takes the first place of the amount and the zeros follow
    // it: -12.5 is "-0000012.50".
    EXPECT_EQ(LineaArbaRet(f), QStringLiteral("30-50012345-805/08/2025000200000401-0000012.50A"));
    // Without C.U.I.T. there is no line at all, which GenerarArchivo reports as a row left out.
    f.NroCuit.clear();
    EXPECT_TRUE(LineaArbaRet(f).isEmpty());
}

// A five-digit point of sale and a number typed with its point of sale keep
// their last digits in both layouts; an amount wider than its field is
// refused, never cut.
TEST(ArbaIBB, PointsOfSaleAndNumbersKeepTheirLastDigits)
{
    // "00012" becomes "0012", and of "0001-00000401" only the last eight digits stay, so the point
    // of sale typed into the number does not push the amount out of its place.
    const TFilaArbaRet ret{QStringLiteral("30-50012345-8"), EncodeDate(2025, 8, 5), QStringLiteral("00012"),
                           QStringLiteral("0001-00000401"), 12.5};
    EXPECT_EQ(LineaArbaRet(ret), QStringLiteral("30-50012345-805/08/202500120000040100000012.50A"));
    TFilaArbaPer per{QStringLiteral("30-50012345-8"),
                     EncodeDate(2025, 8, 5),
                     12,
                     QStringLiteral("00012"),
                     QStringLiteral("00012-00000401"),
                     100,
                     3};
    // After the date come the voucher code (FA for type 12), 4 digits of point of sale, 8 of
    // number, 12 characters of base and 11 of amount. The false asks for the layout that has no
    // second date before the A.
    EXPECT_EQ(LineaArbaPer(per, false),
              QStringLiteral("30-50012345-805/08/2025FA001200000401000000100.0000000003.00A"));
    // One character too many: 1000000000.00 takes 13 and the base has 12. The withholding amount
    // below does the same with 12 characters in a field of 11.
    per.BaseImp = 1000000000;
    EXPECT_THROW(LineaArbaPer(per, false), ImporteExcedido);
    TFilaArbaRet grande = ret;
    grande.Total = 100000000;
    EXPECT_THROW(LineaArbaRet(grande), ImporteExcedido);
}

TEST(ArbaIBB, PointOfSaleChoiceReplacesOrRemovesTheDesignCondition)
{
    // No choice means no condition on the point of sale, so neither the list nor the :IdSuc
    // parameter may remain in the text.
    const QString todos = SQLArbaPer(QString(), 1);
    EXPECT_FALSE(todos.contains(QStringLiteral("PtoVta IN"), Qt::CaseInsensitive));
    EXPECT_FALSE(todos.contains(QStringLiteral(":IdSuc")));
    // The chosen list takes the place of the 77,78 in the condition. In the last case the piece
    // "1) OR (1=1" is not a number and is dropped, which leaves 2 alone.
    const QString algunos = SQLArbaPer(QStringLiteral("2,3"), 1);
    EXPECT_TRUE(algunos.contains(QStringLiteral("AND (COT.Id_PtoVta IN (2,3))")));
    EXPECT_FALSE(algunos.contains(QStringLiteral("77,78")));
    // Only numbers reach the text.
    EXPECT_TRUE(SQLArbaPer(QStringLiteral("2,1) OR (1=1"), 1).contains(QStringLiteral("AND (COT.Id_PtoVta IN (2))")));
}

TEST_F(ArbaIBBTest, ArchiveHoldsTheMonthsLinesOfTheActiveCompanyAndNothingElseIsLeft)
{
    // Both modes find the same four vouchers of August; what changes is the layout of the lines
    // and the letter in the name, P or D.
    const struct {
        bool percibido;
        const char* golden;
        const char* nombre;
    } casos[] = {
        {true, "arbanet-percepciones-percibido-2025-08.txt", "AR-30712345671-2025080-P7-LOTE1.txt"},
        {false, "arbanet-percepciones-devengado-2025-08.txt", "AR-30712345671-2025080-D7-LOTE1.txt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        TArbaIBBPer per;
        const TResultadoPantalla q = per.Consultar(Agosto(c.percibido));
        EXPECT_TRUE(q.Mensajes.isEmpty());
        EXPECT_EQ(Ids(per.MyQ), (QSet<qint64>{9701, 9702, 9703, 9704}));
        // The dollar perception at the invoice's rate, in pesos.
        EXPECT_NEAR(per.TotImporte, 3000 - 0.30 + 125 + 43500, 0.001);
        // The bases of the same four vouchers, 1554990 in all. The term of 10 is subtracted here
        // as its 0.30 is above, so a voucher that gives money back has to lower both totals.
        EXPECT_NEAR(per.TotBaseImp, 100000 - 10 + 5000 + 1450000, 0.001);

        // Each run starts afresh: the second gives the same archive name.
        for (int vez = 0; vez < 2; ++vez) {
            QString propuesto;
            const QString txt = Ruta(QLatin1String(c.nombre));
            // The dialog is answered with the .txt name, but what comes back in Archivos is the
            // zip made from it.
            const TResultadoPantalla r = per.GenerarArchivo(1, Guardar(txt, &propuesto));
            EXPECT_EQ(propuesto, QLatin1String(c.nombre));
            EXPECT_EQ(r.TextosMensajes(), QStringList{kArbaGenerado});
            ASSERT_EQ(r.Archivos.size(), 1);
            const QString zip = r.Archivos[0];
            // chopped(4) takes off ".txt"; then come "_", the hash of the archive and ".zip".
            EXPECT_EQ(QFileInfo(zip).fileName(), QString::fromLatin1(c.nombre).chopped(4) + QLatin1Char('_') +
                                                     QString::fromLatin1(Md5(zip)) + QStringLiteral(".zip"));
            EXPECT_EQ(Entradas(zip), QStringList{QLatin1String(c.nombre)});
            EXPECT_EQ(Contenido(zip), Golden(QLatin1String(c.golden)));
            // The plain text file must be gone as well: the zip is the only entry left.
            EXPECT_EQ(Carpeta(), QStringList{QFileInfo(zip).fileName()});
            // The next round, and the other mode after it, expect a folder that holds nothing but
            // their own zip.
            QFile::remove(zip);
        }
    }
}

TEST_F(ArbaIBBTest, ChosenPointsOfSaleAndAnEmptyMonth)
{
    TArbaIBBPer per;
    per.Consultar(Agosto(true, QStringLiteral("2")));
    EXPECT_EQ(Ids(per.MyQ), QSet<qint64>{9703});
    const QStringList lineas = per.Lineas();
    ASSERT_EQ(lineas.size(), 1);
    // An invoice C: its kind and letter, the emission date before the
    // operation.
    EXPECT_EQ(lineas[0], QStringLiteral("27-31456987-912/08/2025FC000200000450000005000.0000000125.0012/08/2025A"));
    // This layout adds the 10 characters of the operation date before the closing A: 13 + 10 + 2 +
    // 4 + 8 + 12 + 11 + 10 + 1 = 71.
    EXPECT_EQ(lineas[0].size(), kArbaLargoPercibido);

    // Month 0 is January, which has no rows in the seed. The same object is queried again, so the
    // row of August must not linger: HayFilas turns false and GenerarArchivo gives no file even
    // though the dialog would accept.
    const TResultadoPantalla r = per.Consultar({0, QStringLiteral("2025"), true, QString()});
    EXPECT_FALSE(per.HayFilas());
    EXPECT_EQ(r.TextosMensajes(), QStringList{kArbaSinPercepciones});
    EXPECT_TRUE(per.GenerarArchivo(1, Guardar(Ruta(QStringLiteral("x.txt")))).Archivos.isEmpty());
    EXPECT_TRUE(Carpeta().isEmpty());
}

// A line the design cannot hold (a type without agency code, a customer
// known by his DNI) is never written: the file holds the others and the
// vouchers left out are named with their reason.
TEST_F(ArbaIBBTest, LinesOfAnotherLengthThanTheDesignsAreLeftOutAndNamed)
{
    // The two layouts differ by the 10 characters of the second date, and the line with a DNI is 3
    // short in both: 68 instead of 71, and 58 instead of 61.
    const struct {
        bool percibido;
        const char* linea;
        int largoDNI;
    } casos[] = {
        {true, "27-31456987-909/10/2025FC000200000451000001500.0000000037.5009/10/2025A", 68},
        {false, "27-31456987-909/10/2025FC000200000451000001500.0000000037.50A", 58},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.percibido);
        TArbaIBBPer per;
        per.Consultar({9, QStringLiteral("2025"), c.percibido, QString()});
        // The query still returns all three vouchers. It is GenerarArchivo that sets two aside, so
        // the rows on screen and the lines in the file can differ in number.
        EXPECT_EQ(Ids(per.MyQ), (QSet<qint64>{9731, 9732, 9733}));
        const TResultadoPantalla r = per.GenerarArchivo(1, Guardar(Ruta(QStringLiteral("octubre.txt"))));
        ASSERT_EQ(r.Archivos.size(), 1) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
        // The last line ends in CR LF too.
        EXPECT_EQ(Contenido(r.Archivos[0]), QByteArray(c.linea) + "\r\n");
        const int largo = c.percibido ? kArbaLargoPercibido : kArbaLargoDevengado;
        // Fatal, because the entries are read by index below. They come in the order of the dates,
        // 06/10 before 07/10.
        ASSERT_EQ(r.Omitidas.size(), 2);
        EXPECT_TRUE(r.Omitidas[0].Fila.startsWith(QStringLiteral("06/10/2025 - "))) << r.Omitidas[0].Fila.toStdString();
        EXPECT_EQ(r.Omitidas[0].Motivo, QStringLiteral("su tipo de comprobante no tiene código en el diseño de ARBA."));
        EXPECT_TRUE(r.Omitidas[1].Fila.startsWith(QStringLiteral("07/10/2025 - "))) << r.Omitidas[1].Fila.toStdString();
        EXPECT_EQ(r.Omitidas[1].Motivo,
                  QStringLiteral("su línea tendría %1 caracteres en lugar de los %2 del diseño de ARBA.")
                      .arg(c.largoDNI)
                      .arg(largo));
        EXPECT_EQ(r.TextosMensajes(), (QStringList{kArbaGenerado, MensajeOmitidasArba(r.Omitidas)}));
        EXPECT_EQ(r.Mensajes[1].Tipo, MsgKind::Error);
        EXPECT_TRUE(r.Mensajes[1].Texto.startsWith(QStringLiteral("2 comprobantes no se incluyeron en el archivo:")));
        QFile::remove(r.Archivos[0]);
    }

    // The withholding to a supplier known by his DNI: the same.
    TArbaIBBRet ret;
    // The true picks the first fortnight, the 1 after 202510 in the file name below. With the hash
    // question answered no, the text file stays as written and can be read without unzip.
    ret.Consultar({9, QStringLiteral("2025"), true});
    const QString txt = Ruta(QStringLiteral("AR-30712345671-2025101-6-LOTE1.txt"));
    QStringList preguntas;
    const TResultadoPantalla r = ret.GenerarArchivo(1, GuardarYHash(txt, false, &preguntas));
    EXPECT_EQ(LeerArchivo(txt), QByteArray("30-50012345-808/10/202500020000041100000500.00A\r\n"));
    ASSERT_EQ(r.Omitidas.size(), 1);
    EXPECT_TRUE(r.Omitidas[0].Fila.startsWith(QStringLiteral("03/10/2025 - "))) << r.Omitidas[0].Fila.toStdString();
    EXPECT_EQ(r.Omitidas[0].Motivo,
              QStringLiteral("su línea tendría 44 caracteres en lugar de los 47 del diseño de ARBA."));
    EXPECT_EQ(r.TextosMensajes().last(), MensajeOmitidasArba(r.Omitidas));
}

TEST_F(ArbaIBBTest, AFailureAtEachStepIsReportedAndLeavesTheFolderAsItWas)
{
    TArbaIBBPer per;
    per.Consultar(Agosto());
    const QString txt = Ruta(QStringLiteral("AR-30712345671-2025080-P7-LOTE1.txt"));
    {
        // A file of the user's that was there before: undoing a failed export may not touch it.
        // The inner block closes it, so its bytes are on disk before the folder is listed.
        QFile f(Ruta(QStringLiteral("otro.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previo\r\n");
    }
    const QStringList antes = Carpeta();
    // The steps run in this order: compress, delete the text file, rename the zip. The last
    // message is compared only up to the "_", since the hash that follows depends on the archive.
    const struct {
        int paso;
        const char* mensaje;
    } casos[] = {
        {0, "No se pudo comprimir el archivo AR-30712345671-2025080-P7-LOTE1.txt."},
        {1, "No se pudo borrar el archivo AR-30712345671-2025080-P7-LOTE1.txt."},
        {2, "No se pudo renombrar el archivo AR-30712345671-2025080-P7-LOTE1.zip a AR-30712345671-2025080-P7-LOTE1_"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        // Starts from the real steps in each round and replaces one, so those before it truly
        // happen. When the rename fails, the zip already exists and the text file is already
        // deleted, and the folder still has to end up as it was.
        TPasosZipArba pasos = PasosZipArbaSistema();
        if (c.paso == 0)
            pasos.Comprimir = [](const QString&, const QString&) { return false; };
        if (c.paso == 1)
            pasos.Borrar = [](const QString&) { return false; };
        if (c.paso == 2)
            pasos.Renombrar = [](const QString&, const QString&) { return false; };
        const TResultadoPantalla r = per.GenerarArchivo(1, Guardar(txt), pasos);
        EXPECT_TRUE(r.Archivos.isEmpty());
        ASSERT_EQ(r.Mensajes.size(), 1);
        EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
        EXPECT_TRUE(r.Mensajes[0].Texto.startsWith(QLatin1String(c.mensaje))) << r.Mensajes[0].Texto.toStdString();
        EXPECT_EQ(Carpeta(), antes);
        EXPECT_EQ(LeerArchivo(Ruta(QStringLiteral("otro.txt"))), QByteArray("previo\r\n"));
    }
    // A cancelled save dialog writes nothing.
    EXPECT_TRUE(per.GenerarArchivo(1, Guardar(QString())).Mensajes.isEmpty());
    EXPECT_EQ(Carpeta(), antes);
}

TEST_F(ArbaIBBTest, TheDemoMonthHasPerceptions)
{
    // Month 10 is November. This one runs on the demo rows, not on those of the seed file, and
    // only asks that there be something to export.
    TArbaIBBPer per;
    per.Consultar({10, QStringLiteral("2026"), true, QString()});
    EXPECT_TRUE(per.HayFilas());
    EXPECT_FALSE(per.Lineas().isEmpty());
}

TEST_F(ArbaIBBTest, WithholdingsByFortnightWithTheSecurityHash)
{
    // The ids and the total cover what the query returned, while the file may hold less: the
    // second fortnight reports one row left out for lack of C.U.I.T. The digit after the month in
    // the name is 1 or 2 for the fortnight.
    const struct {
        bool primera;
        QSet<qint64> ids;
        double total;
        const char* golden;
        const char* nombre;
        int omitidas;
    } casos[] = {
        {true,
         {9721, 9722},
         1250 + 87.35,
         "arbanet-retenciones-2025-08-q1.txt",
         "AR-30712345671-2025081-6-LOTE1.txt",
         0},
        {false,
         {9727, 9728},
         15400 + 96,
         "arbanet-retenciones-2025-08-q2.txt",
         "AR-30712345671-2025082-6-LOTE1.txt",
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        TArbaIBBRet ret;
        EXPECT_TRUE(ret.Consultar({7, QStringLiteral("2025"), c.primera}).Mensajes.isEmpty());
        EXPECT_EQ(Ids(ret.MyQ), c.ids);
        EXPECT_NEAR(ret.TotRetenciones, c.total, 0.001);

        QStringList preguntas;
        QString propuesto;
        TPreguntasPantalla p = GuardarYHash(Ruta(QLatin1String(c.nombre)), true, &preguntas);
        // Replaces the dialog answer set by GuardarYHash, which does not hand on the proposed
        // name. It captures local variables by reference, so `p` may not be used beyond this round
        // of the loop.
        p.ArchivoAGuardar = [&](const FileDialogRequest& r) -> std::optional<QString> {
            propuesto = r.path;
            return Ruta(QLatin1String(c.nombre));
        };
        const TResultadoPantalla r = ret.GenerarArchivo(1, p);
        EXPECT_EQ(propuesto, QLatin1String(c.nombre));
        EXPECT_EQ(preguntas, QStringList{kArbaHashSeguridad});
        ASSERT_EQ(r.Archivos.size(), 1);
        const QString zip = r.Archivos[0];
        EXPECT_EQ(QFileInfo(zip).fileName(), QString::fromLatin1(c.nombre).chopped(4) + QLatin1Char('_') +
                                                 QString::fromLatin1(Md5(zip)) + QStringLiteral(".zip"));
        EXPECT_EQ(Entradas(zip), QStringList{QLatin1String(c.nombre)});
        EXPECT_EQ(Contenido(zip), Golden(QLatin1String(c.golden)));
        EXPECT_EQ(Carpeta(), QStringList{QFileInfo(zip).fileName()});
        EXPECT_EQ(r.Mensajes.first().Texto, kArbaGenerado);
        ASSERT_EQ(r.Omitidas.size(), c.omitidas);
        if (c.omitidas) {
            EXPECT_TRUE(r.Omitidas[0].Fila.startsWith(QStringLiteral("29/08/2025 - ")))
                << r.Omitidas[0].Fila.toStdString();
            EXPECT_EQ(r.Omitidas[0].Motivo, QStringLiteral("no tiene C.U.I.T."));
            // The notice about the rows left out comes after the one that the file was made, hence
            // the check of the first message above.
            EXPECT_EQ(r.Mensajes.size(), 2);
        }
        QFile::remove(zip);
    }
}

TEST_F(ArbaIBBTest, WithholdingsWithoutHashExistingFileAndQueryNotRun)
{
    TArbaIBBRet ret;
    QStringList preguntas;
    const QString txt = Ruta(QStringLiteral("AR-30712345671-2025081-6-LOTE2.txt"));
    // GenerarArchivo called before Consultar is refused, even with an answer ready for the dialog.
    EXPECT_EQ(ret.GenerarArchivo(2, GuardarYHash(txt, false, &preguntas)).TextosMensajes(),
              QStringList{kArbaQueryNoEjecutada});

    ret.Consultar({7, QStringLiteral("2025"), true});
    TResultadoPantalla r = ret.GenerarArchivo(2, GuardarYHash(txt, false, &preguntas));
    // The list was not cleared since the refused call, so a single question also proves that the
    // refusal asked nothing.
    EXPECT_EQ(preguntas, QStringList{kArbaHashSeguridad});
    EXPECT_EQ(r.Archivos, QStringList{txt});
    EXPECT_EQ(LeerArchivo(txt), Golden(QStringLiteral("arbanet-retenciones-2025-08-q1.txt")));
    // The user is told what was written: the plain file, where, how many lines.
    const int lineas =
        int(QString::fromLatin1(LeerArchivo(txt)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size());
    // With no lines the comparison of the message's count below would prove little, so an empty
    // file stops the test here.
    ASSERT_GT(lineas, 0);
    EXPECT_EQ(r.Mensajes, (QList<TMensajePantalla>{{MsgKind::Information, MensajeArbaSinHash(txt, lineas)}}));
    EXPECT_TRUE(r.Mensajes.first().Texto.contains(QDir::toNativeSeparators(txt)));
    EXPECT_TRUE(r.Mensajes.first().Texto.contains(QStringLiteral("sin Hash de Seguridad")));

    // The same file again: refused, untouched, no question.
    preguntas.clear();
    r = ret.GenerarArchivo(2, GuardarYHash(txt, true, &preguntas));
    EXPECT_EQ(r.TextosMensajes(), QStringList{kArbaArchivoExiste});
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(Carpeta(), QStringList{QFileInfo(txt).fileName()});

    // A failed step with the hash leaves the folder as it was.
    QFile::remove(txt);
    // The text file had to be removed first: with it in place the export would stop at
    // kArbaArchivoExiste and never reach the rename. As the folder was empty before this call, it
    // must be empty after it.
    TPasosZipArba pasos = PasosZipArbaSistema();
    pasos.Renombrar = [](const QString&, const QString&) { return false; };
    r = ret.GenerarArchivo(2, GuardarYHash(txt, true, &preguntas), pasos);
    EXPECT_TRUE(r.Archivos.isEmpty());
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
    EXPECT_TRUE(Carpeta().isEmpty());
}

TEST_F(ArbaIBBTest, SecondFortnightOfFebruaryAndAnEmptyFortnight)
{
    // Month 1 is February, and 2024 is a leap year, so the second fortnight must end on the 29th.
    // The query keeps its text although it found no rows, which lets the date be checked without
    // any data.
    TArbaIBBRet ret;
    const TResultadoPantalla r = ret.Consultar({1, QStringLiteral("2024"), false});
    EXPECT_EQ(r.TextosMensajes(), QStringList{kArbaSinRetenciones});
    EXPECT_TRUE(ret.MyQ.sql().contains(QStringLiteral("'2024-02-29'"))) << ret.MyQ.sql().toStdString();
}

TEST_F(ArbaIBBTest, TheDemoMonthHasWithholdings)
{
    TArbaIBBRet ret;
    ret.Consultar({10, QStringLiteral("2026"), false});
    EXPECT_TRUE(ret.HayFilas());
    // The line is read from the row Consultar left the cursor on, without moving it first.
    EXPECT_FALSE(ret.MyQ.value(QStringLiteral("LineaAExportar")).toString().isEmpty());
}

// Both lists: the shared page header with the company and the period, the
// rows' amounts in the totals' format, each total under its column.
TEST_F(ArbaIBBTest, PrintedListsCarryTheHeaderOneAmountFormatAndTheirTotalsUnderTheirColumns)
{
    const QString empresa = GetRazonSocialEntidad(GetIdEntidadActiva()).trimmed();
    {
        TArbaIBBPer per;
        per.Consultar(Agosto());
        // Fatal because the row number recordCount() - 1 used below needs at least one row.
        ASSERT_TRUE(per.HayFilas());
        const QString pdf = Ruta(QStringLiteral("percepciones.pdf"));
        ASSERT_NO_THROW(per.ArmarReporte()->GuardarPDF(pdf));
        // The amount looked for in the PDF is that of the last row. The cursor is placed by hand,
        // so the check does not depend on where printing left it.
        per.MyQ.setRecNo(per.MyQ.recordCount() - 1);
        const QString fila = FormatFloat(GetCDDefStr(), per.MyQ.value(QStringLiteral("Importe")).toDouble());
        ComprobarListadoImpreso(pdf, {empresa, QStringLiteral("Agosto 2025"), TotalStr(per.TotImporte), fila, {}},
                                "perceptions, amount");
        // Same row and same PDF, now for the other column: the base has its own total, which must
        // stand under it and not under the amounts.
        const QString base = FormatFloat(GetCDDefStr(), per.MyQ.value(QStringLiteral("BaseImp")).toDouble());
        ComprobarListadoImpreso(pdf, {empresa, QStringLiteral("Agosto 2025"), TotalStr(per.TotBaseImp), base, {}},
                                "perceptions, base");
    }
    {
        TArbaIBBRet ret;
        // The second fortnight, which the header has to name next to the month as "2da. Quincena".
        ret.Consultar({7, QStringLiteral("2025"), false});
        ASSERT_TRUE(ret.HayFilas());
        const QString pdf = Ruta(QStringLiteral("retenciones.pdf"));
        ASSERT_NO_THROW(ret.ArmarReporte()->GuardarPDF(pdf));
        ret.MyQ.setRecNo(ret.MyQ.recordCount() - 1);
        const QString fila = FormatFloat(GetCDDefStr(), ret.MyQ.value(QStringLiteral("Total")).toDouble());
        ComprobarListadoImpreso(
            pdf, {empresa, QStringLiteral("Agosto 2025 - 2da. Quincena"), TotalStr(ret.TotRetenciones), fila, {}},
            "withholdings");
    }
}
