/*
 * Checks the SIFERE export of withholdings and perceptions from query to file. Most tests run a
 * month's query on a TSifere, compare the certificates it lists, then have it write a file through
 * a canned save dialog and read that file back. Others call the line builders directly, to pin
 * columns, signs and refused amounts. The fixture's tests share one database schema, so a test
 * that adds rows has to take them out again, while the connection and the output folder are
 * renewed for each test.
 */
#include "core/data/DataModule.h"
#include "support/GoldenExportaciones.h"
#include "support/TestDb.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/Sifere.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Months count from zero here: 8 is September, as 7 is August and 10 November in the tests below.
TOpcionesSifere Septiembre(TOperacionSifere operacion) { return {operacion, 8, QStringLiteral("2025")}; }

// Answers the save dialog without a screen. The name the export proposes is stored through the
// pointer before the answer is given, so it is known even when the save is cancelled; the string
// pointed to must outlive the returned object.
TPreguntasPantalla Guardar(const QString& ruta, QString* propuesto)
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [ruta, propuesto](const FileDialogRequest& r) -> std::optional<QString> {
        *propuesto = r.path;
        // An empty path plays the user cancelling the dialog.
        if (ruta.isEmpty())
            return std::nullopt;
        return ruta;
    };
    return p;
}

// Collects the certificate ids as a set, so neither the order of the rows nor a repeated
// certificate shows up in a comparison.
QSet<qint64> Certificados(DataCursor& q)
{
    QSet<qint64> ids;
    for (bool hay = q.first(); hay; hay = q.next())
        ids.insert(q.value(QStringLiteral("Id_CompCertificado")).toLongLong());
    // The loop leaves the cursor past its last row, and it belongs to a TSifere the tests go on
    // using, so it is put back on the first.
    q.first();
    return ids;
}

// Changes the default locale of the whole process for one scope. The destructor restores it even
// when a fatal assertion leaves the test early, so no later test inherits it.
class ConLocale {
public:
    // The member initializer runs before the body, so the locale kept is the one in force before
    // the change.
    explicit ConLocale(const QLocale& l) : m_antes(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

} // namespace

class SifereTest : public ::testing::Test {
protected:
    // Runs once for the suite: the seeded schema is built a single time, and whatever a test
    // writes in it is still there for the next.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sifere"), true, {QStringLiteral("tests/taxexports/seeds/sifere.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on
        // without a folder to write in.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }
    QString Ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }

    static inline QString schema;
    // The framework builds a new fixture object for each test, so each gets an empty folder,
    // removed with the object.
    QTemporaryDir dir;
};

TEST_F(SifereTest, FilesOfTheActiveCompanyUnderEitherDecimalSeparator)
{
    struct Caso {
        TOperacionSifere operacion;
        QSet<qint64> certificados;
        double total;
        const char* nombre;
        const char* golden;
        QLocale locale;
    };
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QSet<qint64> rets{9803, 9805};
    const QSet<qint64> pers{9811, 9812, 9813, 9814, 9815, 9816};
    // The amount 45.678 counts with its three decimals: the withholdings add up to 1280.238 and
    // the perceptions to 1298.258, so a total rounded to cents would fail the comparison.
    const double totRets = 1234.56 + 45.678;
    const double totPers = 150.00 + 80.25 + 12.34 + 45.678 + 999.99 + 10.00;
    // The agency's import reads a comma: the same file whatever the
    // workstation's decimal separator.
    const Caso casos[] = {
        {TOperacionSifere::Retenciones, rets, totRets, "SIFERE Retenciones - ", "sifere-retenciones-2025-09.txt", ar},
        {TOperacionSifere::Retenciones, rets, totRets, "SIFERE Retenciones - ", "sifere-retenciones-2025-09.txt", us},
        {TOperacionSifere::Percepciones, pers, totPers, "SIFERE Percepciones - ", "sifere-percepciones-2025-09.txt",
         ar},
        {TOperacionSifere::Percepciones, pers, totPers, "SIFERE Percepciones - ", "sifere-percepciones-2025-09.txt",
         us},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        // Has to stand before the query and the export, so both run under the case's locale; it
        // ends with each turn of the loop.
        ConLocale con(c.locale);
        TSifere sifere;
        EXPECT_TRUE(sifere.Consultar(Septiembre(c.operacion)).TextosMensajes().isEmpty());
        EXPECT_EQ(Certificados(sifere.MyQRets), c.certificados);
        EXPECT_NEAR(sifere.Total, c.total, 1e-9);

        QString propuesto;
        // A file of its own for each locale: the export adds to an existing one.
        const QString ruta = Ruta(c.locale.name() + QLatin1Char('-') + QLatin1String(c.golden));
        const TResultadoPantalla r = sifere.GenerarArchivo(Septiembre(c.operacion), Guardar(ruta, &propuesto));
        // The proposal is a bare name without a folder, such as the prefix, the month's name and
        // then "2025.TXT" with no space between month and year.
        EXPECT_EQ(propuesto, QLatin1String(c.nombre) + ItemsMeses().value(8) + QStringLiteral("2025.TXT"));
        EXPECT_EQ(r.Archivos, QStringList{ruta});
        EXPECT_EQ(r.TextosMensajes(), QStringList{kSifereGenerado});
        EXPECT_EQ(LeerArchivo(ruta), Golden(QLatin1String(c.golden)));
    }
}

TEST_F(SifereTest, AMonthWithoutRowsSaysSoAndACancelledSaveWritesNothing)
{
    TSifere sifere;
    const TOpcionesSifere agosto{TOperacionSifere::Percepciones, 7, QStringLiteral("2025")};
    EXPECT_EQ(sifere.Consultar(agosto).TextosMensajes(), QStringList{kSifereSinOperaciones});
    EXPECT_FALSE(sifere.HayFilas());

    // This month has rows, so the empty result below can only come from the cancelled dialog.
    sifere.Consultar(Septiembre(TOperacionSifere::Retenciones));
    QString propuesto;
    const TResultadoPantalla r =
        sifere.GenerarArchivo(Septiembre(TOperacionSifere::Retenciones), Guardar(QString(), &propuesto));
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_TRUE(r.TextosMensajes().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(SifereLineas, JurisdictionLetterAndAmount)
{
    // The fields are tax id, branch, number and voucher type; type 88 is the one without a letter.
    const TCompSifere c{QStringLiteral("30708456124"), QStringLiteral("0003"), QStringLiteral("00001601"), 88};
    // A type without a letter writes a blank, never a NUL character.
    const QString l = LineaPercepcionSifere(1, EncodeDate(2025, 9, 1), 45.678, c);
    // The jurisdiction is 900 plus the province: 1 gives 901, and 4 gives 904 in the next test.
    EXPECT_EQ(l.left(3), QStringLiteral("901"));
    EXPECT_EQ(l.mid(3, 13), QStringLiteral("30-70845612-4"));
    EXPECT_EQ(l.at(39), QLatin1Char(' '));
    EXPECT_FALSE(l.contains(QChar(0)));
}

// The letter comes from the voucher's type, sales invoices included; the
// certificate's own branch and number come first; numbers keep their last
// digits; a credit note's perception is negative; no amount is cut.
TEST_F(SifereTest, LinesLettersKindsNumbersAndSigns)
{
    const TDateTime fecha = EncodeDate(2025, 9, 1);
    const TCompSifere certificado{QStringLiteral("30708456124"), QStringLiteral("00012"),
                                  QStringLiteral("0001-00000077"), 91};
    const TCompSifere facturaC{QStringLiteral("30708456124"), QStringLiteral("00004"), QStringLiteral("00000210"), 14};
    // Branch 00012 keeps its last four digits, 0012. The certificate's number loses its hyphen and
    // is filled to sixteen places; F and C are the kind and letter of type 14, and the invoice's
    // branch and number follow in twenty places.
    EXPECT_EQ(LineaRetencionSifere(4, fecha, 10, certificado, facturaC),
              QStringLiteral("90430-70845612-401/09/202500120000000100000077FC00000000000400000210") + FFloatL11(10));
    const TCompSifere nota{QStringLiteral("30708456124"), QStringLiteral("00004"),
                           QStringLiteral("00004-0001-00082324"), 34};
    const QString l = LineaPercepcionSifere(4, fecha, 45.678, nota);
    // Columns 26 to 39 hold four digits of branch, eight of number, the kind and the letter. Of
    // 00004-0001-00082324 only the last eight digits stay, 00082324.
    EXPECT_EQ(l.mid(26, 14), QStringLiteral("000400082324CA"));
    // The minus sign takes the first of the amount's eleven places instead of widening the line,
    // which stays at 40 + 11 = 51.
    EXPECT_EQ(l.mid(40), QStringLiteral("-") + FFloatL11(45.678).mid(1));
    EXPECT_EQ(l.size(), 51);
    EXPECT_THROW(LineaPercepcionSifere(4, fecha, 1000000000.00, facturaC), ImporteExcedido);
    EXPECT_THROW(LineaPercepcionSifere(4, fecha, 100000000.00, nota), ImporteExcedido); // ten places after the sign
}

TEST_F(SifereTest, DemoMonthGivesBothFiles)
{
    struct Caso {
        TOperacionSifere operacion;
        QSet<qint64> certificados;
        int lineas;
    };
    // The perceptions of the purchase credit note 38 and of the customs
    // dispatch 39 are listed; the dispatch's is not written (its own design).
    const Caso casos[] = {{TOperacionSifere::Retenciones, {54, 56}, 2},
                          {TOperacionSifere::Percepciones, {31, 32, 33, 35, 38, 39}, 5}};
    for (const Caso& c : casos) {
        TSifere sifere;
        const TOpcionesSifere noviembre{c.operacion, 10, QStringLiteral("2026")};
        sifere.Consultar(noviembre);
        EXPECT_EQ(Certificados(sifere.MyQRets), c.certificados);
        QString propuesto;
        const QString ruta =
            Ruta(propuesto.isEmpty() ? QStringLiteral("demo-%1.txt").arg(int(c.operacion)) : propuesto);
        sifere.GenerarArchivo(noviembre, Guardar(ruta, &propuesto));
        // Counting line ends gives the number of lines only because the last line ends in CRLF
        // too.
        EXPECT_EQ(LeerArchivo(ruta).count("\r\n"), c.lineas);
    }
}

// A withholding whose collection was applied several times (an application
// annulled, then two live ones) gives one line, naming the voucher of the
// first live application.
TEST_F(SifereTest, AWithholdingNamesTheFirstLiveApplicationOnce)
{
    // Voucher 9921 is the collection, 9922 to 9924 are the invoices it was applied to, and 9925 is
    // the withholding certificate. They fall in October 2025 for the export, a month no other test
    // here queries.
    DtMod->exec(QStringLiteral(
        "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante,"
        " Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, TipoDocumento, NroCUIT, Total, Divisa, CotizacionDivisa,"
        " Estado) VALUES"
        " (9921, 1, 1, 4, '0001', '00000321', '2025-10-06', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80,"
        " '30-70845612-4', 3000.00, 'P', 1.00, 1),"
        " (9922, 1, 1, 13, '0007', '00000700', '2025-09-20', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80,"
        " '30-70845612-4', 1000.00, 'P', 1.00, 1),"
        " (9923, 1, 1, 13, '0008', '00000800', '2025-09-21', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80,"
        " '30-70845612-4', 1000.00, 'P', 1.00, 1),"
        " (9924, 1, 1, 14, '0009', '00000900', '2025-09-22', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80,"
        " '30-70845612-4', 1000.00, 'P', 1.00, 1),"
        " (9925, 1, 1, 91, '0002', '00000099', '2025-10-06', 1, '1', 'CONSTRUCTORA MEDITERRANEA S.R.L.', 80,"
        " '30-70845612-4', 12.34, 'P', 1.00, 20)"));
    // State 3 marks the annulled application, to 9922; those to 9923 and 9924 are live with state
    // 1. Joining the live ones without choosing would give two lines for one withholding.
    DtMod->exec(QStringLiteral(
        "INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante, Id_ComprobanteAfectado,"
        " SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES"
        " ('2025-10-06', 4, 13, 9921, 9922, 1000.00, 1000.00, 0, 3),"
        " ('2025-10-06', 4, 13, 9921, 9923, 1000.00, 1000.00, 0, 1),"
        " ('2025-10-06', 4, 14, 9921, 9924, 1000.00, 1000.00, 0, 1)"));
    DtMod->exec(QStringLiteral(
        "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_Comprobante, Id_TipoAnticipoTributo,"
        " Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, Id_GrupoAFIP, Id_Provincia,"
        " Concepto, Porc, BaseImp, Importe, Estado) VALUES"
        " (1, 1, 9921, 2, 9925, 91, 1, '2025-10-06', 2, 2, 4, 'Retención IIBB Córdoba', 1.00, 1234.00, 12.34, 20)"));
    // Runs on leaving the test, failed or not, and before TearDown releases the connection it
    // needs. The rows that name the vouchers go before the vouchers themselves.
    const auto limpiar = qScopeGuard([] {
        DtMod->exec(QStringLiteral("DELETE FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = 9921"));
        DtMod->exec(QStringLiteral("DELETE FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9921"));
        DtMod->exec(QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante BETWEEN 9921 AND 9925"));
    });
    QStringList lineas;
    const TArchivoSifere a = ArmarArchivoSifere(TOperacionSifere::Retenciones, EncodeDate(2025, 10, 1),
                                                EncodeDate(2025, 10, 31), [&](const QString& l) { lineas << l; });
    EXPECT_EQ(a.Lineas, 1);
    const TCompSifere certificado{QStringLiteral("30-70845612-4"), QStringLiteral("0002"), QStringLiteral("00000099"),
                                  91};
    // This is 9923, the first live application: 0007 would mean the annulled one was taken, 0009
    // the later one.
    const TCompSifere primera{QStringLiteral("30-70845612-4"), QStringLiteral("0008"), QStringLiteral("00000800"), 13};
    EXPECT_EQ(lineas, QStringList{LineaRetencionSifere(4, EncodeDate(2025, 10, 6), 12.34, certificado, primera)});
}
