#include "core/data/DataModule.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/data/ServiciosDataModule.h"
#include "taxexports/LibroIVADigital.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "support/PdfText.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

QByteArray Leer(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing ") + path.toUtf8() + ">";
    return f.readAll();
}

QByteArray Golden(const QString& name)
{
    return Leer(SourcePath(QStringLiteral("tests/taxexports/golden/libroiva/agosto2026/") + name));
}

// Blanks as one: the layout of the page decides how many pdftotext keeps.
QString TextoPdf(const QString& pdf)
{
    return PdfText(pdf).simplified();
}

// Lines of a file, without their CR LF, checking every one ends with it.
QList<QByteArray> Registros(const QByteArray& bytes)
{
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray& r : l) {
        EXPECT_TRUE(r.endsWith('\r'));
        r.chop(1);
    }
    return l;
}

} // namespace

class LibroIVADigitalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("libroiva"), true,
                              {QStringLiteral("tests/taxexports/seeds/libroiva/010-compras-agosto.sql"),
                               QStringLiteral("tests/taxexports/seeds/libroiva/020-ventas-agosto.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        op.IdEntidad = 1;
        op.Mes = 8;
        op.Anio = 2026;
    }
    void TearDown() override { LiberarDataModule(); }

    QString Archivo(const QString& nombre) const { return QDir(dir.path()).filePath(nombre); }
    QString ArchivoCbte(TRegistroLibroIVA reg) const
    {
        return Archivo(reg == TRegistroLibroIVA::Compras ? QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")
                                                         : QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
    }
    // The save question answered with `archivo` (nothing: cancelled).
    TPreguntasPantalla Responde(std::optional<QString> archivo)
    {
        TPreguntasPantalla p;
        p.ArchivoAGuardar = [this, archivo](const FileDialogRequest& pedido) {
            pedidos << pedido;
            return archivo;
        };
        return p;
    }
    // An export run into the folder; true when it wrote its files.
    bool Exportar(TRegistroLibroIVA reg)
    {
        op.TRegistro = reg;
        if (op.Debug) { // the statements of the work-table script are shown first
            exp.SetOpciones(op);
            for (int i = 0; i < DividirScriptSQL(exp.ScriptCompsTMP()).size(); ++i)
                seam.answerMessage(mrOk);
        }
        return exp.Exportar(op, Responde(ArchivoCbte(reg))).Exportado;
    }
    QString UltimoMensaje() const
    {
        const QStringList m = exp.Resultado().TextosMensajes();
        return m.isEmpty() ? QString() : m.last();
    }
    QStringList Mensajes(const QList<qint64>& ids) const
    {
        QStringList m;
        for (qint64 id : ids) {
            QString msj = QStringLiteral("<none>");
            for (const TRVTCompsRes& r : exp.Resultado().VTCompsRes)
                if (r.IdComprobante == id)
                    msj = r.Msj;
            m << msj;
        }
        return m;
    }

    static QString schema;
    ScriptedSeam seam;
    QTemporaryDir dir;
    TOpcionesLibroIVA op;
    TLibroIVADigital exp;
    QList<FileDialogRequest> pedidos;
};
QString LibroIVADigitalTest::schema;

TEST_F(LibroIVADigitalTest, PurchasesMatchTheGoldenFilesAndListEveryVoucher)
{
    op.Debug = true;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT"))),
              Golden(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT"))),
              Golden(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT"))),
              Golden(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT")));
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")))))
        EXPECT_EQ(r.size(), 325);
    // The letter B purchase (9002) has its voucher record and no rate record.
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")))))
        EXPECT_NE(r.mid(8, 20), QByteArray("00000000000000007800"));

    // Every voucher in query order, the rejected ones with their messages.
    QList<qint64> orden;
    for (const TRVTCompsRes& r : exp.Resultado().VTCompsRes)
        orden << r.IdComprobante;
    EXPECT_EQ(orden, (QList<qint64>{9003, 9009, 9008, 9001, 9010, 9006, 9007, 9004, 9002, 9011, 9005}));
    EXPECT_EQ(Mensajes({9006, 9007, 9008, 9001}),
              (QStringList{kMsjCuitInvalido, kMsjSumaImportes.left(60), kMsjSumaIVA.left(60), kMsjOK}));
    EXPECT_EQ(exp.GetCantErrors(), 3);
    EXPECT_EQ(exp.Resultado().IdsINComprasOK, QStringLiteral("9003,9009,9001,9010,9004,9002,9011,9005"));
    EXPECT_EQ(exp.Resultado().IdsINComprasError, QStringLiteral("9008,9006,9007"));
    // The rejected vouchers are the rows left out, with their messages.
    QStringList motivos;
    for (const TFilaOmitida& o : exp.Resultado().Omitidas)
        motivos << o.Motivo;
    EXPECT_EQ(motivos, (QStringList{kMsjSumaIVA, kMsjCuitInvalido, kMsjSumaImportes}));

    // Debug id files beside the export.
    EXPECT_EQ(Leer(Archivo(QStringLiteral("IdsCompOk.TXT"))), QByteArray("9003,9009,9001,9010,9004,9002,9011,9005\r\n"));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("IdsCompError.TXT"))), QByteArray("9008,9006,9007\r\n"));

    // The report beside the files.
    const QString pdf = Archivo(QStringLiteral("Informe de exportacion - LIBRO DE IVA  - COMPRAS - Periodo Agosto 2026.PDF"));
    EXPECT_EQ(exp.ArchivoPDF(), pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* s : {"REGIMEN DE INFORMACION DE COMPRAS Y VENTAS RG 3685", "Registro : Comprobantes de Compras",
                          "Período : Agosto 2026", "Secuencia : Original", "Comprobantes Procesados :",
                          "Cantidad Comprobantes Procesados del Período   :11", "Comprobante Exportados",
                          "Comprobante no Exportados con Errores", "ERROR : Nro. CUIT Invalido",
                          "Credito Fiscal Fiscal Procesado     : 846,50",
                          "Importe Total de comprobantes Procesados               : 15.503,50",
                          "Importe Total de Compras              : 13.835,50",
                          "Credito Fiscal Fiscal a Exportar     : 576,50",
                          "Importe Total de Compras              : 1.668,00",
                          "Credito Fiscal Fiscal a Exportar     : 270,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s).simplified())) << s << "\n" << texto.toStdString();
}

TEST_F(LibroIVADigitalTest, SalesMatchTheGoldenFilesWithPesosAtRateOneAndOwnDueDates)
{
    op.Secuencia = QStringLiteral("Rectificativa2");
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))),
              Golden(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"))),
              Golden(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT")));
    EXPECT_FALSE(QFile::exists(Archivo(QStringLiteral("IdsCompOk.TXT"))));
    EXPECT_EQ(Mensajes({9103, 9108, 9109, 9110, 9111, 9102}),
              (QStringList{kMsjFaltaDNI, kMsjSinAlicuotas, kMsjSinNumero, kMsjNumeroLargo, kMsjCuitInvalido, kMsjOK}));
    EXPECT_EQ(exp.Resultado().IdsINVentasError, QStringLiteral("9109,9108,9111,9110,9103"));

    const QString pdf = Archivo(QStringLiteral("Informe de exportacion - LIBRO IVA DIFITAL - VENTAS - Periodo Agosto 2026.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* s : {"Registro : Comprobantes de Ventas", "Secuencia : Rectificativa2",
                          "Cantidad Comprobantes Procesados del Período   :13", "Debito Fiscal Fiscal a Exportar",
                          "ERROR : Nro. de Comprobante demasiado largo", "Importe Total de Ventas"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s).simplified())) << s << "\n" << texto.toStdString();
}

TEST_F(LibroIVADigitalTest, SwitchEsPalundoWritesOneSalesRateRecordPerPercentage)
{
    // Invoice 9101 with its 21% split over two rows (600 + 400, 126 + 84),
    // put back as it was when the test ends.
    DtMod->exec(QStringLiteral("UPDATE ComprobantesTasasIva SET BaseImp = 600, ImporteIVA = 126 WHERE Id_Comprobante = 9101"));
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado,"
                               " ImporteIVA, Estado) VALUES (9101, 5, 21.00, 400.00, 0, 84.00, 20)"));
    const auto restaurar = qScopeGuard([] {
        DtMod->exec(QStringLiteral("DELETE FROM ComprobantesTasasIva WHERE Id_Comprobante = 9101 AND BaseImp = 400"));
        DtMod->exec(QStringLiteral("UPDATE ComprobantesTasasIva SET BaseImp = 1000, ImporteIVA = 210 WHERE Id_Comprobante = 9101"));
    });

    const QString alicuotas = QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT");
    const QList<QByteArray> golden = Registros(Golden(alicuotas));
    const QByteArray nro9101 = "00100003000000000000000020010000000001000000005000000000021000";
    ASSERT_EQ(golden.count(nro9101), 1);

    // Without the switch each row is a rate record of its own.
    {
        TempProgramFolder programa;
        InicIni();
        ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
        const QList<QByteArray> filas = Registros(Leer(Archivo(alicuotas)));
        EXPECT_EQ(filas.count(nro9101), 0);
        EXPECT_EQ(filas.count("00100003000000000000000020010000000000600000005000000000012600"), 1);
        EXPECT_EQ(filas.count("00100003000000000000000020010000000000400000005000000000008400"), 1);
        EXPECT_EQ(filas.size(), golden.size() + 1);
        LiberarIni();
    }
    QFile::remove(Archivo(alicuotas));
    QFile::remove(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));

    // With it, the rows of one percentage are summed: the file is as before the split.
    TempProgramFolder programa;
    InicIni();
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsPalundo"), QStringLiteral("SI"));
    TLibroIVADigital otra;
    op.TRegistro = TRegistroLibroIVA::Ventas;
    ASSERT_TRUE(otra.Exportar(op, Responde(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")))).Exportado);
    EXPECT_EQ(Leer(Archivo(alicuotas)), Golden(alicuotas));
    LiberarIni();
}

TEST_F(LibroIVADigitalTest, VouchersThatShareNameNumberAndDatesComeInTheOrderTheyWereEntered)
{
    // Four suppliers' invoices with the same number and dates: nothing in the
    // sort tells them apart but their ids, and every run must list them alike.
    DtMod->exec(QStringLiteral(
        "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, NroComprobante,"
        " Fecha, FechaLibroIVA, Id_Empresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, SubTotal, IVA, Total,"
        " Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, Estado)\n"
        "SELECT 9600 + seq, 1, 1, 26, '0001', '00000123', '2026-08-20', '2026-08-20', 12, 'PROVEEDOR', 2, 80,"
        " '30-50012345-8', 100, 21, 121, 'P', 1, 100, 0, 1 FROM seq_1_to_4"));
    const auto restaurar =
        qScopeGuard([] { DtMod->exec(QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante BETWEEN 9601 AND 9604")); });
    op.TRegistro = TRegistroLibroIVA::Compras;
    exp.SetOpciones(op);
    for (int corrida = 0; corrida < 2; ++corrida) {
        ASSERT_TRUE(exp.ExecQ());
        QList<qint64> empatados;
        for (const TRCompLibroIVA& c : exp.Comprobantes())
            if (c.IdComprobante > 9600 && c.IdComprobante <= 9604)
                empatados << c.IdComprobante;
        EXPECT_EQ(empatados, (QList<qint64>{9601, 9602, 9603, 9604}));
    }
}

TEST_F(LibroIVADigitalTest, ExportingTwiceIntoTheSameFolderKeepsBothRuns)
{
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    const QByteArray uno = Golden(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))), uno + uno);
}

TEST_F(LibroIVADigitalTest, CompanyMasterSuppliesTheIdForChecksAndVoucherRecordOnly)
{
    // 9006 carries a wrong CUIT; its supplier's master row has the right one.
    op.CUITFromEmpresas = true;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    EXPECT_EQ(Mensajes({9006}), QStringList{kMsjOK});
    QByteArray cab;
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")))))
        if (r.mid(11, 25) == "0000700000000000000004601")
            cab = r;
    ASSERT_FALSE(cab.isEmpty());
    EXPECT_EQ(cab.mid(54, 20), QByteArray("00000000030689012341"));
    bool alicuota = false;
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")))))
        if (r.mid(8, 20) == "00000000000000004601") {
            alicuota = true;
            EXPECT_EQ(r.mid(30, 20), QByteArray("00000000030689012342"));
        }
    EXPECT_TRUE(alicuota);
}

TEST_F(LibroIVADigitalTest, NothingIsWrittenWithoutVouchersOrWhenTheDialogIsCancelled)
{
    op.Mes = 7;
    EXPECT_FALSE(Exportar(TRegistroLibroIVA::Compras));
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("No se registran comprobantes de Compras en el período"));

    op.Mes = 8;
    op.IdsPtoVta = QStringLiteral("2");
    EXPECT_FALSE(Exportar(TRegistroLibroIVA::Ventas));
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("No se registran comprobantes de Ventas en el período"));
    EXPECT_TRUE(pedidos.isEmpty());

    op.IdsPtoVta = QStringLiteral("3");
    EXPECT_FALSE(exp.Exportar(op, Responde(std::nullopt)).Exportado);
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("La exportación se ha cancelado"));
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(exp.Resultado().VTCompsRes.size(), 13);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The logic asks and tells nothing itself; the screen does.
    EXPECT_TRUE(seam.events().isEmpty());
}

TEST_F(LibroIVADigitalTest, AllRejectedGivesAnEmptyExportGroup)
{
    // Only the final consumer of 6000 without id, on a point of sale of its own.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Id_PtoVta = 9 WHERE Id_Comprobante = 9103"));
    op.IdsPtoVta = QStringLiteral("9");
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Id_PtoVta = 3 WHERE Id_Comprobante = 9103"));
    const TResumenLibroIVA s = exp.CalcularResumen();
    EXPECT_EQ(s.cantProcesados, 1);
    EXPECT_EQ(s.cantErrores, 1);
    EXPECT_EQ(s.totalOK, 0);
    EXPECT_EQ(s.totalError, 6000);
    EXPECT_EQ(s.ivaError, 1000);
    // Both sales files are written even when they hold no record.
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))), QByteArray("\r\n"));
}

TEST_F(LibroIVADigitalTest, DemoMonthExportsBothBooks)
{
    op.Mes = 11;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    QByteArray fce, dolar;
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))))) {
        EXPECT_EQ(r.size(), 266);
        if (r.mid(8, 3) == "201")
            fce = r;
        if (r.mid(16, 20) == "00000000000000001533")
            dolar = r;
    }
    // The credit invoice carries its own due date.
    EXPECT_EQ(fce.right(8), QByteArray("20261223"));
    // The dollar sale at 1460.75: pesos, and the rate of pesos.
    EXPECT_EQ(dolar.mid(108, 15), QByteArray("000002318940625"));
    EXPECT_EQ(dolar.mid(228, 13), QByteArray("PES0001000000"));
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")))))
        EXPECT_EQ(r.size(), 325);
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")))))
        EXPECT_EQ(r.size(), 84);
}

TEST_F(LibroIVADigitalTest, WorkTableAmountsAreThoseOfTheHostRoutines)
{
    for (int mes : {8, 11}) {
        for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
            op.Mes = mes;
            op.TRegistro = reg;
            exp.SetOpciones(op);
            ASSERT_TRUE(exp.ExecQ());
            const QVariant distintos = DtMod->scalar(QStringLiteral(
                "SELECT COUNT(*)\nFROM CompsTMP AS T\n"
                "WHERE NOT(T.ComprobanteCompleto <=> GetNombreAbrevYNroLegalComprobante(T.Id_Comprobante))\n"
                "   OR T.ImpRetPercIngBrutos <> TRUNCATE(GetTotalPercepcionesComprobante(T.Id_Comprobante,2,''), 2)\n"
                "   OR T.ImpRetPercGanancias <> TRUNCATE(GetImportePercComprobante(4,0, T.Id_Comprobante), 2)\n"
                "   OR T.ImpRetPercIVA <> TRUNCATE(IF(T.TipoComprobante = 52, T.Total,"
                " GetImportePercComprobante(3,0, T.Id_Comprobante)), 2)\n"
                "   OR T.PercOtrasPercepciones <> TRUNCATE(GetTotalOtrasPercepcionesComprobante(T.Id_Comprobante, NULL), 2)"));
            EXPECT_EQ(distintos.toInt(), 0) << mes;
            const QVariant conPercepcion =
                DtMod->scalar(QStringLiteral("SELECT COUNT(*) FROM CompsTMP WHERE ImpRetPercIngBrutos <> 0 OR ImpRetPercIVA <> 0"));
            EXPECT_GT(conPercepcion.toInt(), 0) << mes;
            for (const TRCompLibroIVA& c : exp.Comprobantes()) {
                if (c.NetoNoGravado == 0 && reg == TRegistroLibroIVA::Compras) {
                    EXPECT_EQ(c.ConceptosNoGravados,
                              GetTotalesConceptosNoGravadosComprobante(qint32(c.IdComprobante), QString()))
                        << c.IdComprobante;
                }
            }
        }
    }
}
