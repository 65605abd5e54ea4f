/*
 * Runs TSiapRetPer against a company schema seeded once for the suite. Abrir loads the vouchers of
 * a date range and sums them; GenerarArchivo then writes the text file, or ArmarReporte builds the
 * printed list, from those rows. The file name comes from a question the tests answer through
 * TPreguntasPantalla, and files, omitted rows and messages come back in a TResultadoPantalla. The
 * output folder is new for each test but the schema is shared, so a test that changes vouchers has
 * to put them back.
 */
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/text/Decimal.h"
#include "support/GoldenExportaciones.h"
#include "support/PdfText.h"
#include "taxexports/ListadoImpreso.h"
#include "support/TestDb.h"
#include "taxexports/SiapRetPer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

TOpcionesSiap Julio() { return {EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31)}; }

// Plays the save dialog: it answers with ruta, or with nothing when ruta is empty, which is how a
// cancel looks to the caller. The lambda keeps the pointer propuesto, so its target must outlive
// the returned object's use; it receives the path the screen proposed.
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

// Rewinds the cursor when done, because the caller goes on reading the same cursor. A set is
// enough here: the order of the rows isn't checked.
QSet<qint64> Ids(DataCursor& q)
{
    QSet<qint64> ids;
    for (bool hay = q.first(); hay; hay = q.next())
        ids.insert(q.value(QStringLiteral("Id_Comprobante")).toLongLong());
    q.first();
    return ids;
}

struct Caso {
    TSiap miembro;
    const char* golden;
    // Both the name the screen has to propose and the one the test saves under.
    const char* archivo;
    QSet<qint64> ids; // the rows listed
    qint64 sinCuit;   // the one left out of the file
    const char* fila; // how the message names it
};

} // namespace

class SiapRetPerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("siap"), true, {QStringLiteral("tests/taxexports/seeds/siap.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        // A failure here skips the test body, but TearDown still runs and releases the module
        // connected above.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }
    QString Ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }

    static inline QString schema;
    QTemporaryDir dir;
};

TEST_F(SiapRetPerTest, FilesOfTheActiveCompanyWithoutAnnulledDeletedOrTaxIdLessVouchers)
{
    const Caso casos[] = {
        {TSiap::GananciasRetEnCobros,
         "siap-retgan-en-cobros-2025-07.txt",
         "RetGan_en_Cobros.txt",
         {9601, 9605, 9606, 9607},
         9606,
         "09/07/2025 - RGA 0001-00000705"},
        {TSiap::IVARetEnCobros,
         "siap-iva-ret-en-cobros-2025-07.txt",
         "Iva-Ret_en_Cobros.txt",
         {9611, 9615, 9616},
         9616,
         "13/07/2025 - RET 0001-00000815"},
        {TSiap::IVAPerEnCompras,
         "siap-iva-per-en-compras-2025-07.txt",
         "IVA-Per_en_Compras.txt",
         {9621, 9622, 9626, 9627},
         9627,
         "17/07/2025 - FAC 0001-00000077"},
        {TSiap::SUSSRetEnCobros,
         "siap-suss-ret-en-cobros-2025-07.txt",
         "Suss-Ret_en_Cobros.txt",
         {9631, 9635, 9636},
         9636,
         "22/07/2025 - RIB 0001-00000905"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        TSiapRetPer siap(c.miembro);
        siap.Abrir(Julio());
        EXPECT_EQ(Ids(siap.MyQ), c.ids);

        // Each row shows its line and length; the one without tax id none.
        for (bool hay = siap.MyQ.first(); hay; hay = siap.MyQ.next()) {
            const QVariant linea = siap.MyQ.value(QStringLiteral("LineaAExportar"));
            const QVariant largo = siap.MyQ.value(QStringLiteral("CrtExp"));
            // NULL, not an empty text or a zero, marks the row that has no line; the row itself
            // stays in the list.
            if (siap.MyQ.value(QStringLiteral("Id_Comprobante")).toLongLong() == c.sinCuit) {
                EXPECT_TRUE(linea.isNull());
                EXPECT_TRUE(largo.isNull());
            } else {
                EXPECT_FALSE(linea.toString().isEmpty());
                EXPECT_EQ(largo.toInt(), linea.toString().size());
            }
        }

        QString propuesto;
        const QString ruta = Ruta(QLatin1String(c.archivo));
        const TResultadoPantalla r = siap.GenerarArchivo(Guardar(ruta, &propuesto));
        EXPECT_EQ(propuesto, QLatin1String(c.archivo));
        EXPECT_EQ(r.Archivos, QStringList{ruta});
        // LeerArchivo keeps line ends as they were written, so the match with the golden file
        // covers them too.
        EXPECT_EQ(LeerArchivo(ruta), Golden(QLatin1String(c.golden)));
        // Stops the test when the count is wrong, since the next check reads element 0.
        ASSERT_EQ(r.Omitidas.size(), 1);
        EXPECT_EQ(r.Omitidas[0].Fila, QLatin1String(c.fila));
        EXPECT_EQ(r.TextosMensajes(), QStringList{QStringLiteral("Un comprobante no se incluyó en el archivo:\r\n") +
                                                  QLatin1String(c.fila) + QStringLiteral(": no tiene C.U.I.T.")});
    }
}

TEST_F(SiapRetPerTest, TotalsOfTheMembersAmountColumn)
{
    // One term per listed row, the one without a tax id included: 300 + 150 - 60 + 30 = 420 covers
    // four perceptions, though one of them is left out of the file.
    const struct {
        TSiap miembro;
        double total;
    } casos[] = {{TSiap::GananciasRetEnCobros, 1234.5 - 12.5 + 310 + 123456789.5},
                 {TSiap::IVARetEnCobros, 17850 - 250.75 + 95},
                 {TSiap::IVAPerEnCompras, 300 + 150 - 60 + 30},
                 {TSiap::SUSSRetEnCobros, 5000 - 12.5 + 410}};
    for (const auto& c : casos) {
        TSiapRetPer siap(c.miembro);
        siap.Abrir(Julio());
        EXPECT_NEAR(siap.TotComprobantes, c.total, 0.001) << int(c.miembro);
        // Row numbers start at 0: after adding up the rows, Abrir has to leave the cursor back on
        // the first one.
        EXPECT_EQ(siap.MyQ.recNo(), 0);
    }
}

TEST_F(SiapRetPerTest, AnExistingFileIsRefusedAndACancelledDialogWritesNothing)
{
    TSiapRetPer siap(TSiap::SUSSRetEnCobros);
    siap.Abrir(Julio());
    const QString ruta = Ruta(QStringLiteral("Suss-Ret_en_Cobros.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previo\r\n");
    }
    TResultadoPantalla r = siap.GenerarArchivo(Guardar(ruta));
    // A name already taken is refused outright, with no question about replacing it, and the old
    // content must survive.
    EXPECT_EQ(r.TextosMensajes(), QStringList{kSiapArchivoExiste});
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_EQ(LeerArchivo(ruta), QByteArray("previo\r\n"));

    // The empty path makes Guardar answer with nothing. A cancel is silent, with neither message
    // nor file, and the same object can be used again after the refusal above.
    r = siap.GenerarArchivo(Guardar(QString()));
    EXPECT_TRUE(r.Mensajes.isEmpty());
    EXPECT_TRUE(r.Archivos.isEmpty());
    // Listing the folder also catches output left under another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Suss-Ret_en_Cobros.txt")});
}

TEST_F(SiapRetPerTest, AnAmountBeyondItsFieldWritesNoFileAndNamesTheVoucher)
{
    // 13 digits, the point and two decimals make 16 characters, one more than the field holds.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Total = 1234567890123.45 WHERE Id_Comprobante = 9601"));
    TSiapRetPer siap(TSiap::GananciasRetEnCobros);
    siap.Abrir(Julio());
    // Put back before the file is requested, yet the refusal below still quotes 1234567890123.45:
    // GenerarArchivo works from the rows Abrir loaded. Restoring this early also keeps the shared
    // schema intact when a later check fails.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Total = 1234.50 WHERE Id_Comprobante = 9601"));
    bool preguntado = false;
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [&](const FileDialogRequest&) -> std::optional<QString> {
        preguntado = true;
        return Ruta(QStringLiteral("RetGan_en_Cobros.txt"));
    };
    const TResultadoPantalla r = siap.GenerarArchivo(p);
    // Amounts are checked ahead of the save dialog, so the user isn't asked for a name that would
    // go unused.
    EXPECT_FALSE(preguntado);
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(r.TextosMensajes(), QStringList{QStringLiteral(
                                      "No se generó el archivo: el importe de un comprobante no cabe en el archivo:\r\n"
                                      "03/07/2025 - RGA 0001-00000701: el importe 1234567890123.45 no cabe en los 15 "
                                      "caracteres de su campo.")});
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
}

TEST_F(SiapRetPerTest, ReportListsTheRowsWithTheirTotal)
{
    TSiapRetPer siap(TSiap::IVAPerEnCompras);
    siap.Abrir(Julio());
    std::unique_ptr<ReporteQr> qr = siap.ArmarReporte();
    const QString pdf = Ruta(QStringLiteral("r.pdf"));
    ASSERT_NO_THROW(qr->GuardarPDF(pdf));
    // simplified() turns runs of blanks and line breaks into one space, which lets the last row
    // and the total below it match as "30,00 420,00".
    const QString texto = PdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Percepciones I.V.A. en Compras"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cod.Reg")));
    EXPECT_TRUE(texto.contains(QStringLiteral("BULONERA CORDOBESA S.R.L.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("30,00 420,00"))) << texto.toStdString(); // the last row, the total
}

TEST_F(SiapRetPerTest, EveryMemberHasRowsInTheDemoMonth)
{
    for (TSiap m :
         {TSiap::GananciasRetEnCobros, TSiap::IVARetEnCobros, TSiap::IVAPerEnCompras, TSiap::SUSSRetEnCobros}) {
        TSiapRetPer siap(m);
        siap.Abrir({EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30)});
        EXPECT_TRUE(siap.HayFilas()) << int(m);
        const TArchivoSiap a = ArmarArchivoSiap(m, siap.MyQ);
        EXPECT_FALSE(a.Lineas.isEmpty()) << int(m);
        // A voucher dropped for lack of a valid tax id or number would show up here, so the demo
        // rows must have both.
        EXPECT_TRUE(a.Omitidas.isEmpty()) << int(m);
    }
}

// Each member's list: the shared page header, amounts in one format and the
// total under them, a long company name whole.
TEST_F(SiapRetPerTest, PrintedListsCarryTheHeaderOneAmountFormatAndTheirTotalUnderItsColumn)
{
    const QString largo = QStringLiteral("DISTRIBUIDORA MAYORISTA DE BULONES Y TORNILLOS DEL LITORAL S.A.");
    struct Caso {
        TSiap miembro;
        const char* que;
        // Empty means that the expected text is taken from the last row of the cursor; a value
        // here fixes it independently of FormatFloat.
        QString filaImporte;
    };
    const Caso casos[] = {
        {TSiap::IVAPerEnCompras, "VAT perceptions", QStringLiteral("30,00")},
        {TSiap::SUSSRetEnCobros, "SUSS", QString()},
        {TSiap::GananciasRetEnCobros, "income-tax withholdings", QString()},
    };
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET NombreEmpresa = '%1' "
                                    "WHERE NombreEmpresa = 'BULONERA CORDOBESA S.R.L.'")
                         .arg(largo));
    for (const Caso& c : casos) {
        TSiapRetPer siap(c.miembro);
        siap.Abrir(Julio());
        ASSERT_TRUE(siap.HayFilas()) << c.que;
        std::unique_ptr<ReporteQr> qr = siap.ArmarReporte();
        const QString pdf = Ruta(QStringLiteral("lista.pdf"));
        // The name is the same in each pass, so the old PDF goes first and the text read below
        // can't come from the previous member.
        QFile::remove(pdf);
        ASSERT_NO_THROW(qr->GuardarPDF(pdf)) << c.que;
        // The last row's amount, in the format of the rows.
        siap.MyQ.setRecNo(siap.MyQ.recordCount() - 1);
        const QString fila = c.filaImporte.isEmpty()
                                 ? FormatFloat(GetCDDefStr(), siap.MyQ.value(siap.Datos().CampoImporte).toDouble())
                                 : c.filaImporte;
        // A list need not include the renamed company. Where its first word appears, the whole
        // name is required, so a name cut to its column fails.
        const bool conLargo = PdfText(pdf).contains(QStringLiteral("DISTRIBUIDORA"));
        ComprobarListadoImpreso(pdf,
                                {GetRazonSocialEntidad(GetIdEntidadActiva()).trimmed(),
                                 QStringLiteral("01/07/2025 al 31/07/2025"), TotalStr(siap.TotComprobantes), fila,
                                 conLargo ? largo : QString()},
                                c.que);
    }
    // Undoes the renaming, since the report test looks for the short name in the same schema.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET NombreEmpresa = 'BULONERA CORDOBESA S.R.L.' "
                                    "WHERE NombreEmpresa = '%1'")
                         .arg(largo));
}
