#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTextoExacto.h"
#include "core/data/ServiciosDataModule.h"
#include "taxexports/LibroIVADigital.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "support/PdfText.h"
#include "support/ReglasAgencia.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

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
QString TextoPdf(const QString& pdf) { return PdfText(pdf).simplified(); }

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
                               QStringLiteral("tests/taxexports/seeds/libroiva/020-ventas-agosto.sql"),
                               QStringLiteral("tests/taxexports/seeds/libroiva/030-casos-junio.sql")});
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
    // A question to replace the files of an earlier run is answered with
    // `reemplazar` and remembered.
    TPreguntasPantalla Responde(std::optional<QString> archivo, bool reemplazar = true)
    {
        TPreguntasPantalla p;
        p.ArchivoAGuardar = [this, archivo](const FileDialogRequest& pedido) {
            pedidos << pedido;
            return archivo;
        };
        p.Confirmar = [this, reemplazar](const QString& pregunta) {
            preguntas << pregunta;
            return reemplazar;
        };
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m; };
        return p;
    }
    // An export run into the folder; true when it wrote its files.
    bool Exportar(TRegistroLibroIVA reg)
    {
        op.TRegistro = reg;
        QList<TMensajePantalla> sentencias;
        if (op.Debug) { // the statements of the work-table script are shown first
            exp.SetOpciones(op);
            for (const QString& s : DividirScriptSQL(exp.ScriptConsulta()))
                sentencias << TMensajePantalla{MsgKind::Plain, s};
        }
        avisos.clear();
        const bool exportado = exp.Exportar(op, Responde(ArchivoCbte(reg))).Exportado;
        EXPECT_EQ(avisos.mid(0, sentencias.size()), sentencias);
        return exportado;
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
    QStringList preguntas;
    QList<TMensajePantalla> avisos;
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
    EXPECT_EQ(Leer(Archivo(QStringLiteral("IdsCompOk.TXT"))),
              QByteArray("9003,9009,9001,9010,9004,9002,9011,9005\r\n"));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("IdsCompError.TXT"))), QByteArray("9008,9006,9007\r\n"));

    // The report beside the files.
    const QString pdf =
        Archivo(QStringLiteral("Informe de exportacion - LIBRO DE IVA  - COMPRAS - Periodo Agosto 2026.PDF"));
    EXPECT_EQ(exp.ArchivoPDF(), pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* s :
         {"REGIMEN DE INFORMACION DE COMPRAS Y VENTAS RG 3685", "Registro : Comprobantes de Compras",
          "Período : Agosto 2026", "Secuencia : Original",
          "Comprobantes Procesados :", "Cantidad Comprobantes Procesados del Período   :11", "Comprobante Exportados",
          "Comprobante no Exportados con Errores", "ERROR : Nro. CUIT Invalido",
          // In pesos, as the files give them: 9004's 121 dollars
          // (21 of VAT) at 350 are 42.350,00 (7.350,00).
          "Credito Fiscal Fiscal Procesado     : 8.175,50",
          "Importe Total de comprobantes Procesados               : 57.732,50",
          "Importe Total de Compras              : 56.064,50", "Credito Fiscal Fiscal a Exportar     : 7.905,50",
          "Importe Total de Compras              : 1.668,00", "Credito Fiscal Fiscal a Exportar     : 270,00"})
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

    const QString pdf =
        Archivo(QStringLiteral("Informe de exportacion - LIBRO IVA DIFITAL - VENTAS - Periodo Agosto 2026.PDF"));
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
    DtMod->exec(
        QStringLiteral("UPDATE ComprobantesTasasIva SET BaseImp = 600, ImporteIVA = 126 WHERE Id_Comprobante = 9101"));
    DtMod->exec(
        QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado,"
                       " ImporteIVA, Estado) VALUES (9101, 5, 21.00, 400.00, 0, 84.00, 20)"));
    const auto restaurar = qScopeGuard([] {
        DtMod->exec(QStringLiteral("DELETE FROM ComprobantesTasasIva WHERE Id_Comprobante = 9101 AND BaseImp = 400"));
        DtMod->exec(QStringLiteral(
            "UPDATE ComprobantesTasasIva SET BaseImp = 1000, ImporteIVA = 210 WHERE Id_Comprobante = 9101"));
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
    const auto restaurar = qScopeGuard(
        [] { DtMod->exec(QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante BETWEEN 9601 AND 9604")); });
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

// The book's order is that of the voucher's name and number as the host
// writes them (type, point of sale padded to 4, number padded to 8, compared
// in the column's collation), then its dates, raw number and id. A month of
// purchases whose texts tell that order apart from any order on the plain
// columns: names that are prefixes of each other, one ending in a blank, one
// missing, one alike but for case and accent; points of sale and numbers of
// other widths, with blanks, a sign below the separator, a letter in either
// case, a multi-byte letter, nothing at all. The reference is the order
// written out here, over the types' table, apart from the book's statement.
TEST_F(LibroIVADigitalTest, VouchersComeInTheOrderOfTheirNamesWhateverTheirTexts)
{
    struct Nombre {
        int tipo;
        const char* nombre; // nullptr: no name
    };
    const Nombre nombres[] = {{26, "FA"}, {27, "FA "}, {28, "fá"}, {31, "FAC"}, {34, nullptr}};
    // Each voucher, and the start of its record: date, the agency's type,
    // point of sale and number as the file writes them.
    struct Caso {
        int id, tipo;
        const char *pto, *nro, *fecha; // nullptr: NULL
        const char* tipoAgencia;
        int ptoArchivo;
        qint64 nroArchivo;
    };
    const Caso casos[] = {
        {9850, 26, "1", "7", "2026-03-05", "001", 1, 7},
        {9851, 26, "0001", "00000007", "2026-03-05", "001", 1, 7},
        {9852, 26, "0001", "00000007", "2026-03-04", "001", 1, 7},
        {9853, 28, "0001", "00000006", "2026-03-05", "011", 1, 6},
        {9854, 27, "0001", "00000001", "2026-03-05", "006", 1, 1},
        {9855, 31, "0001", "00000001", "2026-03-05", "002", 1, 1},
        {9856, 26, "0001#", "00000001", "2026-03-05", "001", 1, 1},
        {9857, 26, "00001", "00000001", "2026-03-05", "001", 1, 1},
        {9858, 26, " 0002 ", "1", "2026-03-05", "001", 2, 1},
        {9859, 26, nullptr, nullptr, "2026-03-05", "001", 0, 0},
        {9860, 26, "0ñ1", "00000005", "2026-03-05", "001", 1, 5},
        {9861, 26, "0001", "000000007", "2026-03-05", "001", 1, 7},
        {9862, 26, "0001", "0000000a", "2026-03-05", "001", 1, 0},
        {9863, 26, "0001", "0000000A", "2026-03-05", "001", 1, 0},
        {9864, 34, "0001", "00000001", "2026-03-05", "003", 1, 1},
        {9865, 28, "0001", " 7", "2026-03-05", "011", 1, 7},
        {9866, 26, "0001", "00000007", "2026-03-05", "001", 1, 7},
    };
    const auto texto = [](const char* t) {
        return t ? StrMySqlStrExacto(QString::fromUtf8(t)) : QStringLiteral("NULL");
    };
    QStringList filas, tasas;
    for (const Caso& k : casos) {
        filas << QStringLiteral("(%1, 1, 1, %2, %3, %4, '%5', '%5', 1, 'METALURGICA DEL LITORAL S.A.', 2, 80,"
                                " '30-70845612-4', 1000, 210, 1210, 'P', 1, 1000, 0, 0, 2)")
                     .arg(k.id)
                     .arg(k.tipo)
                     .arg(texto(k.pto), texto(k.nro), QLatin1String(k.fecha));
        tasas << QStringLiteral("(%1, 5, 21, 1000, 0, 210, 20)").arg(k.id);
    }
    QStringList antes;
    for (const Nombre& n : nombres) {
        antes << QStringLiteral("WHEN %1 THEN %2")
                     .arg(n.tipo)
                     .arg(texto(
                         Valor<QVariant>(QStringLiteral("SELECT NombreAbreviado FROM TiposComprobantes WHERE Tipo = %1")
                                             .arg(n.tipo))
                             .toByteArray()
                             .constData()));
        AdminSql(schema, QStringLiteral("UPDATE TiposComprobantes SET NombreAbreviado = %1 WHERE Tipo = %2")
                             .arg(texto(n.nombre))
                             .arg(n.tipo));
    }
    DtMod->exec(
        QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta,"
                       " NroComprobante, Fecha, FechaLibroIVA, Id_Empresa, NombreEmpresa, CodCondIva, TipoDocumento,"
                       " NroCUIT, SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado,"
                       " ImpRetPercImpInternos, Estado) VALUES ") +
        filas.join(QLatin1Char(',')));
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp,"
                               " ImpNoGrabado, ImporteIVA, Estado) VALUES ") +
                tasas.join(QLatin1Char(',')));
    const auto restaurar = qScopeGuard([this, &antes] {
        for (const char* t : {"Comprobantes", "ComprobantesTasasIva"})
            DtMod->exec(
                QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 9850 AND 9899").arg(QLatin1String(t)));
        AdminSql(schema, QStringLiteral("UPDATE TiposComprobantes SET NombreAbreviado = CASE Tipo %1 END"
                                        " WHERE Tipo IN (26, 27, 28, 31, 34)")
                             .arg(antes.join(QLatin1Char(' '))));
    });

    // The vouchers in that order, each with its name and number as the
    // server writes them.
    QList<qint64> referencia;
    QStringList nombresServidor;
    QSqlQuery q = DtMod->query(
        QStringLiteral("SELECT F.Id_Comprobante, CONCAT(IFNULL(T.NombreAbreviado, ''), ' ',\n"
                       "  IF(CHAR_LENGTH(IFNULL(TRIM(F.NroPtoVta), '')) >= 4, TRIM(F.NroPtoVta),"
                       " LPAD(IFNULL(TRIM(F.NroPtoVta), ''), 4, '0')), '-',\n"
                       "  IF(CHAR_LENGTH(IFNULL(TRIM(F.NroComprobante), '')) > 8, TRIM(F.NroComprobante),"
                       " LPAD(IFNULL(TRIM(F.NroComprobante), ''), 8, '0')))AS Nombre\n"
                       "FROM Comprobantes AS F LEFT JOIN TiposComprobantes AS T ON (T.Tipo = F.TipoComprobante)\n"
                       "WHERE F.Id_Comprobante BETWEEN 9850 AND 9899\n"
                       "ORDER BY Nombre, F.FechaLibroIva, F.Fecha, F.NroComprobante, F.Id_Comprobante"));
    while (q.next()) {
        referencia << q.value(0).toLongLong();
        nombresServidor << q.value(1).toString();
    }
    ASSERT_EQ(referencia.size(), qsizetype(std::size(casos)));
    // The seed does tell the orders apart: by type, point of sale and
    // number as columns the first would be 9850.
    EXPECT_EQ(referencia.first(), 9864);
    EXPECT_EQ(referencia.mid(1, 4), (QList<qint64>{9854, 9859, 9857, 9856}));

    op.Mes = 3;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    QList<qint64> listados;
    for (const TRVTCompsRes& r : exp.Resultado().VTCompsRes)
        listados << r.IdComprobante;
    EXPECT_EQ(listados, referencia);
    // The walk writes each voucher's name and number as the server does.
    QStringList nombresLibro;
    for (const TRCompLibroIVA& c : exp.Comprobantes())
        nombresLibro << QString::fromUtf8(c.ComprobanteCompleto);
    EXPECT_EQ(nombresLibro, nombresServidor);
    // Every voucher passes the book's checks: the file holds one record
    // for each, in that order.
    QStringList esperados, inicios;
    for (qint64 id : std::as_const(referencia)) {
        const Caso& k = *std::find_if(std::begin(casos), std::end(casos), [id](const Caso& c) { return c.id == id; });
        esperados << QString::fromLatin1(QByteArray(k.fecha).replace("-", "") + k.tipoAgencia +
                                         QByteArray::number(k.ptoArchivo).rightJustified(5, '0') +
                                         QByteArray::number(k.nroArchivo).rightJustified(20, '0'));
    }
    for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT"))))) {
        EXPECT_EQ(r.size(), 325);
        inicios << QString::fromLatin1(r.left(36));
    }
    EXPECT_EQ(inicios, esperados);
}

// A second run into the same folder would file every voucher twice: the
// book's files start afresh, once the user agrees to replace them.
TEST_F(LibroIVADigitalTest, ExportingTwiceIntoTheSameFolderReplacesTheFirstRun)
{
    const QString cbte = Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
    const QString alic = Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"));
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    EXPECT_TRUE(preguntas.isEmpty());
    const QByteArray alicuotas = Leer(alic);
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    EXPECT_EQ(preguntas, QStringList{PreguntaReemplazarLibroIVA(dir.path(), {cbte, alic})});
    EXPECT_EQ(Leer(cbte), Golden(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    EXPECT_EQ(Leer(alic), alicuotas);

    // Purchases: a rate file the second run has no record for is emptied,
    // not left with the first run's records.
    const QString importacion = Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT"));
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    ASSERT_FALSE(Leer(importacion).isEmpty());
    const QByteArray compras = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    // The import dispatch moved to July: the month has none left.
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET FechaLibroIVA = '2026-07-10' WHERE Id_Comprobante = 9003"));
    const bool exportado = Exportar(TRegistroLibroIVA::Compras);
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET FechaLibroIVA = '2026-08-10' WHERE Id_Comprobante = 9003"));
    ASSERT_TRUE(exportado);
    EXPECT_EQ(Leer(importacion), QByteArray());
    const QByteArray segunda = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    EXPECT_FALSE(segunda.isEmpty());
    EXPECT_TRUE(compras.contains(segunda)) << segunda.toStdString();
    EXPECT_LT(segunda.size(), compras.size());
}

TEST_F(LibroIVADigitalTest, ANoToReplacingTheFilesWritesNothing)
{
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    QDir(dir.path()).remove(exp.ArchivoPDF());
    const QByteArray cbte = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    op.Mes = 6; // another month, into the same folder
    EXPECT_FALSE(exp.Exportar(op, Responde(ArchivoCbte(TRegistroLibroIVA::Ventas), false)).Exportado);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("La exportación se ha cancelado"));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))), cbte);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(exp.ArchivoPDF().isEmpty());
}

TEST_F(LibroIVADigitalTest, NoPointOfSaleChosenExportsNothing)
{
    op.TodosLosPtosVta = false;
    op.IdsPtoVta.clear();
    EXPECT_FALSE(Exportar(TRegistroLibroIVA::Compras));
    EXPECT_EQ(exp.Resultado().TextosMensajes(), QStringList{kMsjSinPtosVta});
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(exp.Resultado().VTCompsRes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // One ticked is that one.
    op.IdsPtoVta = QStringLiteral("3");
    EXPECT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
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
    // Both sales files are written even when they hold no record: empty,
    // without a blank line the agency would read as a record.
    EXPECT_TRUE(QFile::exists(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))));
    EXPECT_TRUE(QFile::exists(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"))));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"))), QByteArray());
    EXPECT_EQ(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"))), QByteArray());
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

// Every credit invoice of the agency's regime (A, B and C, and their notes)
// carries its own due date.
TEST_F(LibroIVADigitalTest, CreditInvoicesOfEveryLetterCarryTheirOwnDueDate)
{
    op.Mes = 11;
    const struct {
        int tipo;
        QByteArray vence;
    } casos[] = {{201, "20261223"}, {203, "20261223"}, {206, "20261223"},
                 {208, "20261223"}, {211, "20261223"}, {213, "20261223"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        AdminSql(schema,
                 QStringLiteral("UPDATE Comprobantes SET TipoComprobante = %1 WHERE Id_Comprobante = 30").arg(k.tipo));
        ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
        QByteArray fila;
        for (const QByteArray& r : Registros(Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")))))
            if (r.mid(11, 5) == "00003" && r.mid(16, 20) == "00000000000000000012")
                fila = r;
        ASSERT_FALSE(fila.isEmpty());
        EXPECT_EQ(fila.right(8), k.vence);
    }
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET TipoComprobante = 201 WHERE Id_Comprobante = 30"));
}

TEST_F(LibroIVADigitalTest, QueryAmountsAreThoseOfTheHostRoutines)
{
    for (int mes : {6, 8, 10, 11}) {
        for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
            op.Mes = mes;
            op.TRegistro = reg;
            exp.SetOpciones(op);
            ASSERT_TRUE(exp.ExecQ());
            // The run's query as a table: its voucher columns, one row per
            // VAT row and perception row.
            const QString T = QStringLiteral("(") + exp.SQLComprobantes() + QStringLiteral(")AS T");
            // Each voucher's name and number, as the walk writes them, is
            // the host routine's.
            QMap<qint64, QString> nombres;
            QSqlQuery n = DtMod->query(
                QStringLiteral(
                    "SELECT DISTINCT T.Id_Comprobante, GetNombreAbrevYNroLegalComprobante(T.Id_Comprobante)\n"
                    "FROM %1")
                    .arg(T));
            while (n.next())
                nombres.insert(n.value(0).toLongLong(), n.value(1).toString());
            const QVector<TRCompLibroIVA> vouchers = exp.Comprobantes();
            ASSERT_EQ(vouchers.size(), nombres.size()) << mes;
            for (const TRCompLibroIVA& c : vouchers)
                EXPECT_EQ(QString::fromUtf8(c.ComprobanteCompleto), nombres.value(c.IdComprobante, QStringLiteral("?")))
                    << mes << " voucher " << c.IdComprobante;
            // The perceptions the walk summed, against the routines' for
            // each voucher of the run, as text to the cent.
            QMap<qint64, QStringList> rutinas;
            QSqlQuery r = DtMod->query(
                QStringLiteral(
                    "SELECT DISTINCT T.Id_Comprobante,\n"
                    " CAST(TRUNCATE(CAST(GetTotalPercepcionesComprobante(T.Id_Comprobante,2,'') AS DECIMAL(30,9)), 2) AS CHAR),\n"
                    " CAST(TRUNCATE(CAST(GetImportePercComprobante(4,0, T.Id_Comprobante) AS DECIMAL(30,9)), 2) AS CHAR),\n"
                    " CAST(TRUNCATE(CAST(IF(T.TipoComprobante = 52, T.Total,"
                    " GetImportePercComprobante(3,0, T.Id_Comprobante)) AS DECIMAL(30,9)), 2) AS CHAR),\n"
                    " CAST(TRUNCATE(CAST(GetTotalOtrasPercepcionesComprobante(T.Id_Comprobante, NULL) AS DECIMAL(30,9)), 2) AS CHAR)\n"
                    "FROM %1")
                    .arg(T));
            while (r.next())
                rutinas.insert(r.value(0).toLongLong(), {r.value(1).toString(), r.value(2).toString(),
                                                         r.value(3).toString(), r.value(4).toString()});
            const QVector<TRCompLibroIVA> comps = exp.Comprobantes();
            ASSERT_EQ(comps.size(), rutinas.size()) << mes;
            int conPercepcion = 0;
            for (const TRCompLibroIVA& c : comps) {
                const auto centavos = [](double v) { return QString::number(v, 'f', 2); };
                EXPECT_EQ(QStringList({centavos(c.ImpRetPercIngBrutos), centavos(c.ImpRetPercGanancias),
                                       centavos(c.ImpRetPercIVA), centavos(c.PercOtrasPercepciones)}),
                          rutinas.value(c.IdComprobante))
                    << mes << " voucher " << c.IdComprobante;
                if (c.ImpRetPercIngBrutos != 0 || c.ImpRetPercIVA != 0)
                    ++conPercepcion;
            }
            EXPECT_GT(conPercepcion, 0) << mes;
            for (const TRCompLibroIVA& c : comps) {
                if (c.NetoNoGravado == 0 && reg == TRegistroLibroIVA::Compras) {
                    EXPECT_EQ(c.ConceptosNoGravados,
                              GetTotalesConceptosNoGravadosComprobante(qint32(c.IdComprobante), QString()))
                        << c.IdComprobante;
                }
            }
        }
    }
}

namespace {

// The record of a file whose characters from `desde` are `clave`.
QByteArray RegistroCon(const QByteArray& archivo, int desde, const QByteArray& clave)
{
    for (const QByteArray& r : Registros(archivo))
        if (r.mid(desde, clave.size()) == clave)
            return r;
    return QByteArray("<no record with ") + clave + ">";
}

QList<QByteArray> RegistrosCon(const QByteArray& archivo, int desde, const QByteArray& clave)
{
    QList<QByteArray> out;
    for (const QByteArray& r : Registros(archivo))
        if (r.mid(desde, clave.size()) == clave)
            out << r;
    return out;
}

// An amount as the files write it: cents on 15 digits.
QByteArray Campo15(const char* importe) { return QByteArray(importe).replace(".", "").rightJustified(15, '0'); }

// The end of a sales rate record: taxed net, rate code and tax.
QByteArray Alicuota(const char* neto, const char* codigo, const char* iva)
{
    return Campo15(neto) + codigo + Campo15(iva);
}

} // namespace

TEST_F(LibroIVADigitalTest, AmountsThatLostACentAsRealsKeepItInTheQueryAndTheFiles)
{
    // Each of these, truncated to cents as a binary real (TRUNCATE on a
    // DOUBLE), came out one cent short: 38230.13 gave 38230.12.
    const char* const importes[] = {"38230.13", "1.15", "4.35", "8.20", "19.99",
                                    "0.29",     "0.57", "1.13", "9.95", "16.15"};
    const int n = int(std::size(importes));
    // For each amount, in September 2026, a purchase (9700 + i) and a sale
    // (9750 + i) whose taxed net at 0%, gross-income perception and VAT
    // perception are that amount.
    QStringList comps, tasas, ots;
    for (int i = 0; i < n; ++i) {
        const QString v = QLatin1String(importes[i]);
        for (const int id : {9700 + i, 9750 + i}) {
            const bool compra = id < 9750;
            comps << QStringLiteral(
                         "(%1, 1, 1, %2, %3, '0008', '%4', '2026-09-10', '2026-09-10', 1, 'CONSTRUCTORA MEDITERRANEA "
                         "S.R.L.', 2, 80, '30-70845612-4', %5, 0, %5 * 3, 'P', 1, %5, 0, 0, 2)")
                         .arg(id)
                         .arg(compra ? QStringLiteral("NULL") : QStringLiteral("3"))
                         .arg(compra ? 26 : 12)
                         .arg(QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')))
                         .arg(v);
            tasas << QStringLiteral("(%1, 3, 0, %2, 0, 0, 20)").arg(id).arg(v);
            ots << QStringLiteral("(1, %1, 2, 2, 0, 'Percepción IIBB', %2, 20)").arg(id).arg(v)
                << QStringLiteral("(1, %1, 3, 2, 0, 'Percepción IVA', %2, 20)").arg(id).arg(v);
        }
    }
    DtMod->exec(
        QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante,"
                       " NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, Id_Empresa, NombreEmpresa, CodCondIva,"
                       " TipoDocumento, NroCUIT, SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado,"
                       " NetoNoGravado, ImpRetPercImpInternos, Estado) VALUES ") +
        comps.join(QLatin1Char(',')));
    DtMod->exec(
        QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado,"
                       " ImporteIVA, Estado) VALUES ") +
        tasas.join(QLatin1Char(',')));
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo,"
                               " Id_GrupoAFIP, EsCptoNoGravado, Concepto, Importe, Estado) VALUES ") +
                ots.join(QLatin1Char(',')));
    const auto restaurar = qScopeGuard([] {
        for (const char* t : {"Comprobantes", "ComprobantesTasasIva", "ComprobantesFacturasOtrosTributos"})
            DtMod->exec(
                QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 9700 AND 9799").arg(QLatin1String(t)));
    });

    op.Mes = 9;
    for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
        op.TRegistro = reg;
        exp.SetOpciones(op);
        ASSERT_TRUE(exp.ExecQ());
        for (int i = 0; i < n; ++i) {
            const int id = (reg == TRegistroLibroIVA::Compras ? 9700 : 9750) + i;
            QSqlQuery q = DtMod->query(
                QStringLiteral(
                    "SELECT CAST(NetoGravado AS CHAR),"
                    " CAST(TRUNCATE(CAST(GetTotalPercepcionesComprobante(Id_Comprobante, 2, '') AS DECIMAL(30,9)), 2)"
                    " AS CHAR)\nFROM (%2)AS T WHERE Id_Comprobante = %1")
                    .arg(id)
                    .arg(exp.SQLComprobantes()));
            ASSERT_TRUE(q.next()) << id;
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(q.value(col).toString(), QLatin1String(importes[i])) << id << " column " << col;
            // The perceptions the walk summed: the real nearest the cents.
            const QVector<TRCompLibroIVA> comps = exp.Comprobantes();
            const auto c = std::find_if(comps.cbegin(), comps.cend(),
                                        [id](const TRCompLibroIVA& x) { return x.IdComprobante == id; });
            ASSERT_NE(c, comps.cend()) << id;
            EXPECT_EQ(c->ImpRetPercIngBrutos, QString::fromLatin1(importes[i]).toDouble()) << id;
            EXPECT_EQ(c->ImpRetPercIVA, QString::fromLatin1(importes[i]).toDouble()) << id;
        }
    }

    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    const QByteArray compras = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    const QByteArray comprasTasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    const QByteArray ventas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    const QByteArray ventasTasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT")));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(importes[i]);
        const QByteArray v = Campo15(importes[i]);
        const QByteArray nroCompra = QByteArray::number(9700 + i).rightJustified(20, '0');
        const QByteArray c = RegistroCon(compras, 16, nroCompra);
        EXPECT_EQ(c.mid(149, 15), v); // VAT perceptions
        EXPECT_EQ(c.mid(179, 15), v); // gross-income perceptions
        EXPECT_EQ(RegistroCon(comprasTasas, 8, nroCompra).mid(50, 15), v);
        const QByteArray nroVenta = QByteArray::number(9750 + i).rightJustified(20, '0');
        const QByteArray s = RegistroCon(ventas, 16, nroVenta);
        EXPECT_EQ(s.mid(168, 15), v); // national perceptions
        EXPECT_EQ(s.mid(183, 15), v); // gross-income perceptions
        EXPECT_EQ(RegistroCon(ventasTasas, 8, nroVenta).mid(28, 15), v);
    }
    EXPECT_EQ(ReglasLibroIVACompras(compras, comprasTasas, QByteArray(), 2026, 9), QStringList());
    EXPECT_EQ(ReglasLibroIVAVentas(ventas, ventasTasas, 2026, 9), QStringList());
}

// Both books write their rate codes from the one table of the agency's
// rates: the host's 5 % (7) is 0008 in sales as in purchases, a rate the
// table has no code for leaves its voucher out with its reason. A purchase
// with VAT beside a non-taxed row is not an exempt operation.
TEST_F(LibroIVADigitalTest, RateCodesComeFromTheAgencysTableInBothBooks)
{
    // May 2026: a sale and a purchase at 5 %, a sale and a purchase at a
    // rate without agency code (10), a purchase at 21 % and 10.5 % with a
    // non-taxed row.
    const struct {
        int id, tipo;
        const char *neto, *iva, *total;
    } comps[] = {
        {9801, 12, "1000.00", "50.00", "1050.00"},     {9802, 12, "1000.00", "50.00", "1050.00"},
        {9803, 26, "1000.00", "50.00", "1050.00"},     {9804, 26, "1000.00", "50.00", "1050.00"},
        {9805, 26, "14500.00", "2520.00", "17020.00"},
    };
    QStringList filas;
    for (const auto& c : comps)
        filas << QStringLiteral("(%1, 1, 1, %2, %3, '0008', '%4', '2026-05-12', '2026-05-12', 1, 'CONSTRUCTORA "
                                "MEDITERRANEA S.R.L.', 2, 80, '30-70845612-4', %5, %6, %7, 'P', 1, %5, 0, 0, 2)")
                     .arg(c.id)
                     .arg(c.tipo == 12 ? QStringLiteral("3") : QStringLiteral("NULL"))
                     .arg(c.tipo)
                     .arg(QStringLiteral("%1").arg(c.id, 8, 10, QLatin1Char('0')))
                     .arg(QLatin1String(c.neto), QLatin1String(c.iva), QLatin1String(c.total));
    DtMod->exec(
        QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante,"
                       " NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, Id_Empresa, NombreEmpresa, CodCondIva,"
                       " TipoDocumento, NroCUIT, SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado,"
                       " NetoNoGravado, ImpRetPercImpInternos, Estado) VALUES ") +
        filas.join(QLatin1Char(',')));
    DtMod->exec(QStringLiteral(
        "INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, ImporteIVA,"
        " Estado) VALUES (9801, 7, 5, 1000.00, 0, 50.00, 20), (9802, 10, 5, 1000.00, 0, 50.00, 20),"
        " (9803, 7, 5, 1000.00, 0, 50.00, 20), (9804, 10, 5, 1000.00, 0, 50.00, 20),"
        " (9805, 5, 21, 10000.00, 0, 2100.00, 20), (9805, 4, 10.5, 4000.00, 0, 420.00, 20),"
        " (9805, 1, 0, 500.00, 0, 0, 20)"));
    const auto restaurar = qScopeGuard([] {
        for (const char* t : {"Comprobantes", "ComprobantesTasasIva"})
            DtMod->exec(
                QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 9801 AND 9805").arg(QLatin1String(t)));
    });

    op.Mes = 5;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Mensajes({9801, 9802}), (QStringList{kMsjOK, kMsjAlicuotaSinCodigo}));
    const QByteArray ventas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    const QByteArray ventasTasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT")));
    EXPECT_EQ(Registros(ventasTasas),
              QList<QByteArray>{"00100008000000000000000098010000000001000000008000000000005000"});
    EXPECT_EQ(Registros(ventas).size(), 1);
    EXPECT_EQ(ReglasLibroIVAVentas(ventas, ventasTasas, 2026, 5), QStringList());

    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Mensajes({9803, 9804, 9805}), (QStringList{kMsjOK, kMsjAlicuotaSinCodigo, kMsjOK}));
    const QByteArray compras = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    const QByteArray comprasTasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    const QByteArray prefijo = "0010000800000000000000009803"
                               "8000000000030708456124";
    EXPECT_EQ(RegistrosCon(comprasTasas, 0, prefijo), QList<QByteArray>{prefijo + "000000000100000"
                                                                                  "0008"
                                                                                  "000000000005000"});
    // Three rates, VAT of its own: not an exempt operation.
    const QByteArray c = RegistroCon(compras, 16, "00000000000000009805");
    EXPECT_EQ(c.mid(237, 2), "3 ");
    QList<QByteArray> codigos;
    for (const QByteArray& t : RegistrosCon(comprasTasas, 8, "00000000000000009805"))
        codigos << t.mid(65, 4);
    EXPECT_EQ(codigos, (QList<QByteArray>{"0005", "0004", "0003"}));
    EXPECT_TRUE(RegistrosCon(compras, 16, "00000000000000009804").isEmpty());
    EXPECT_EQ(ReglasLibroIVACompras(compras, comprasTasas, QByteArray(), 2026, 5), QStringList());
}

// A voucher's VAT rows: every row not deleted gives its rate record, in the
// order the rows were entered; the VAT check sums the rows not annulled, as
// the decimals they were written as. The rows of two vouchers entered in
// turn, the second voucher counting the annulled row's tax in its header.
TEST_F(LibroIVADigitalTest, VatRowsComeInTheirOrderAndOnlyThoseNotAnnulledAreChecked)
{
    struct Fila {
        int tasa;
        const char *porc, *base, *iva;
        int estado;
    };
    const Fila filas[] = {
        {5, "21.00", "0.10", "0.02", 20},    {4, "10.50", "500.00", "52.50", 3},      {5, "21.00", "0.20", "0.04", 20},
        {6, "27.00", "100.00", "27.00", 22}, {5, "21.00", "38229.83", "8028.26", 20},
    };
    // Purchases 9801 (VAT 8028.32, as its rows not annulled) and 9802 (VAT
    // 8080.82, the annulled row counted), each with a taxed net of 38230.13.
    DtMod->exec(QStringLiteral(
        "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta,"
        " NroComprobante, Fecha, FechaLibroIVA, Id_Empresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT,"
        " SubTotal, IVA, Total, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, ImpRetPercImpInternos, Estado) VALUES"
        " (9801, 1, 1, NULL, 26, '0012', '00009801', '2026-11-04', '2026-11-04', 1, 'METALURGICA DEL LITORAL S.A.', 2, 80,"
        " '30-70845612-4', 38230.13, 8028.32, 46258.45, 'P', 1, 38230.13, 0, 0, 2),"
        " (9802, 1, 1, NULL, 26, '0012', '00009802', '2026-11-05', '2026-11-05', 1, 'METALURGICA DEL LITORAL S.A.', 2, 80,"
        " '30-70845612-4', 38230.13, 8080.82, 46310.95, 'P', 1, 38230.13, 0, 0, 2)"));
    QStringList valores;
    for (const Fila& f : filas)
        for (const int id : {9801, 9802})
            valores << QStringLiteral("(%1, %2, %3, %4, 0, %5, %6)")
                           .arg(id)
                           .arg(f.tasa)
                           .arg(QLatin1String(f.porc), QLatin1String(f.base), QLatin1String(f.iva))
                           .arg(f.estado);
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp,"
                               " ImpNoGrabado, ImporteIVA, Estado) VALUES ") +
                valores.join(QLatin1Char(',')));
    const auto restaurar = qScopeGuard([] {
        for (const char* t : {"Comprobantes", "ComprobantesTasasIva"})
            DtMod->exec(
                QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 9801 AND 9802").arg(QLatin1String(t)));
    });

    op.Mes = 11;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    EXPECT_EQ(Mensajes({9801, 9802}).join(QLatin1Char('|')).toStdString(),
              (kMsjOK + QLatin1Char('|') + kMsjSumaIVA.left(60)).toStdString());
    const QByteArray cbte = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    const QByteArray tasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    const QByteArray nro = QByteArray("9801").rightJustified(20, '0');
    EXPECT_EQ(RegistrosCon(cbte, 16, QByteArray("9802").rightJustified(20, '0')), QList<QByteArray>());
    const QByteArray c = RegistroCon(cbte, 16, nro);
    EXPECT_EQ(c.mid(237, 1), "4");                 // rate records
    EXPECT_EQ(c.mid(239, 15), Campo15("8028.32")); // the VAT of the rows not annulled
    QList<QByteArray> finales;
    for (const QByteArray& r : RegistrosCon(tasas, 8, nro))
        finales << r.mid(50);
    EXPECT_EQ(finales, (QList<QByteArray>{Campo15("0.10") + "0005" + Campo15("0.02"),
                                          Campo15("500.00") + "0004" + Campo15("52.50"),
                                          Campo15("0.20") + "0005" + Campo15("0.04"),
                                          Campo15("38229.83") + "0005" + Campo15("8028.26")}));
}

TEST_F(LibroIVADigitalTest, SalesWriteEveryAmountWhereTheAgencyReadsIt)
{
    op.Mes = 6;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    const QByteArray cbte = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    const QByteArray tasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT")));
    EXPECT_EQ(Mensajes({9201, 9202, 9203, 9204, 9205, 9206, 9207, 9208}), QStringList(8, kMsjOK));
    EXPECT_EQ(ReglasLibroIVAVentas(cbte, tasas, 2026, 6), QStringList());

    struct Caso {
        const char* nro; // positions 17-36
        const char *total, *exento, *nacionales, *otros;
        char cantidad, operacion;
        QList<QByteArray> alicuotas; // the voucher's rate records, from position 29
    };
    const Caso casos[] = {
        // 21% with an exempt amount; VAT perception among the national ones,
        // the municipal contribution among the other taxes.
        {"00000000000000003001",
         "1780.00",
         "500.00",
         "30.00",
         "10.00",
         '1',
         '0',
         {Alicuota("1000.00", "0005", "210.00")}},
        // All exempt: the exempt amount, one rate of 0% with nothing in it.
        {"00000000000000009501", "800.00", "800.00", "0", "0", '1', 'E', {Alicuota("0", "0003", "0")}},
        // The VAT row of neither base nor tax gives no record.
        {"00000000000000003003", "2420.00", "0", "0", "0", '1', '0', {Alicuota("2000.00", "0005", "420.00")}},
        // An export in dollars at 1452: pesos, operation X.
        {"00000000000000000031", "1452000.00", "0", "0", "0", '1', 'X', {Alicuota("1452000.00", "0003", "0")}},
        // In dollars at 1448.75: the base 1234.57 is 1788583.29 pesos and
        // its 21% 375602.49 (the dollars' tax at the rate would be 375602.93).
        {"00000000000000003004", "2217847.48", "0", "0", "0", '1', '0', {Alicuota("1788583.29", "0005", "375602.49")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nro);
        const QByteArray r = RegistroCon(cbte, 16, c.nro);
        EXPECT_EQ(r.mid(108, 15), Campo15(c.total));
        EXPECT_EQ(r.mid(153, 15), Campo15(c.exento));
        EXPECT_EQ(r.mid(168, 15), Campo15(c.nacionales));
        EXPECT_EQ(r.mid(243, 15), Campo15(c.otros));
        EXPECT_EQ(r.at(241), c.cantidad);
        EXPECT_EQ(r.at(242), c.operacion);
        QList<QByteArray> suyas;
        for (const QByteArray& a : RegistrosCon(tasas, 8, c.nro))
            suyas << a.mid(28);
        EXPECT_EQ(suyas, c.alicuotas);
    }
    // The dollar sale's gross-income perception, 37.04 at 1448.75.
    EXPECT_EQ(RegistroCon(cbte, 16, "00000000000000003004").mid(183, 15), Campo15("53661.70"));

    // Names keep the letters and signs of the code page.
    EXPECT_EQ(RegistroCon(cbte, 16, "00000000000000003005").mid(78, 30), QByteArray("M\xDCLLER INGENIER\xCD"
                                                                                    "A S.A.        "));
    EXPECT_EQ(RegistroCon(cbte, 16, "00000000000000003006").mid(78, 30), QByteArray("D'ANGELO & HIJOS S.R.L.       "));

    // A credit invoice of letter C: its total, no rate.
    const QByteArray fceC = RegistroCon(cbte, 16, "00000000000000000009");
    EXPECT_EQ(fceC.mid(8, 3), QByteArray("211"));
    EXPECT_EQ(fceC.mid(108, 15), Campo15("5000.00"));
    EXPECT_EQ(fceC.at(241), '0');
    EXPECT_TRUE(RegistrosCon(tasas, 8, "00000000000000000009").isEmpty());
}

TEST_F(LibroIVADigitalTest, PurchasesWriteDispatchesDocumentsAndSignsAsTheAgencyReadsThem)
{
    op.Mes = 6;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    const QByteArray cbte = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    const QByteArray tasas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT")));
    const QByteArray importacion = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT")));
    EXPECT_EQ(Mensajes({9251, 9252, 9253, 9254, 9255, 9256}), QStringList(6, kMsjOK));
    EXPECT_EQ(ReglasLibroIVACompras(cbte, tasas, importacion, 2026, 6), QStringList());

    // Both dispatches, the one from a customs office registered as exempt
    // too: the dispatch number, their import rates, operation X.
    for (const char* despacho : {"26001IC04000999A", "26073IC04000777B"}) {
        SCOPED_TRACE(despacho);
        const QByteArray r = RegistroCon(cbte, 36, despacho);
        EXPECT_EQ(r.mid(8, 28), QByteArray("066") + QByteArray(25, '0'));
        EXPECT_EQ(r.at(237), '1');
        EXPECT_EQ(r.at(238), 'X');
        EXPECT_EQ(RegistrosCon(importacion, 0, despacho).size(), 1);
    }
    EXPECT_EQ(Registros(importacion), (QList<QByteArray>{"26001IC04000999A0000000010000000005000000000210000",
                                                         "26073IC04000777B0000000020000000004000000000210000"}));

    // A supplier without a document type: CUIT in both records.
    const QByteArray sinDoc = RegistroCon(cbte, 16, "00000000000000000123");
    EXPECT_EQ(sinDoc.mid(52, 22), QByteArray("8000000000030716543214"));
    EXPECT_EQ(RegistroCon(tasas, 8, "00000000000000000123").mid(28, 22), QByteArray("8000000000030716543214"));

    // A credit note of letter M: its non-taxed amount without sign, like
    // its total.
    const QByteArray notaM = RegistroCon(cbte, 16, "00000000000000000012");
    EXPECT_EQ(notaM.mid(104, 15), Campo15("1310.00"));
    EXPECT_EQ(notaM.mid(119, 15), Campo15("100.00"));

    // Internal taxes and a municipal perception pass the total check.
    const QByteArray internos = RegistroCon(cbte, 16, "00000000000000000456");
    EXPECT_EQ(internos.mid(104, 15), Campo15("1390.00"));
    EXPECT_EQ(internos.mid(209, 15), Campo15("40.00"));
    EXPECT_EQ(internos.mid(254, 15), Campo15("10.00"));

    // Letter C from a supplier registered as responsible: no rate stated
    // nor written.
    EXPECT_EQ(RegistroCon(cbte, 16, "00000000000000000077").at(237), '0');
    EXPECT_TRUE(RegistrosCon(tasas, 8, "00000000000000000077").isEmpty());
}

TEST_F(LibroIVADigitalTest, TheDemoOctoberPassesTheAgencysRules)
{
    op.Mes = 10;
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas))
        << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
    // Every voucher of the month goes out: the annulled ones are not read.
    EXPECT_EQ(exp.Resultado().IdsINVentasError, QString());
    EXPECT_EQ(exp.Resultado().VTCompsRes.size(), 17);
    const QByteArray compras = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")));
    const QByteArray ventas = Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT")));
    EXPECT_EQ(Registros(compras).size(), 14);
    EXPECT_EQ(Registros(ventas).size(), 17);
    EXPECT_EQ(ReglasLibroIVACompras(compras, Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT"))),
                                    Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT"))),
                                    2026, 10),
              QStringList());
    EXPECT_EQ(
        ReglasLibroIVAVentas(ventas, Leer(Archivo(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"))), 2026, 10),
        QStringList());
}

// The summary's sums are those of the id lists, whichever way they are read:
// as the run's walk added them, or from the lists alone once another book
// was walked.
TEST_F(LibroIVADigitalTest, TheSummarySumsTheVouchersOfEachOutcome)
{
    const auto suma = [](const QString& sql, const QString& ids) {
        if (ids.isEmpty())
            return 0.0;
        return Valor<double>(sql.arg(ids));
    };
    // In pesos: a voucher in another currency at its rate, to the cent.
    const QString total =
        QStringLiteral("SELECT SUM(ROUND(Total * IF(IFNULL(TRIM(Divisa), '') IN ('', 'P'), 1, CotizacionDivisa), 2))"
                       " FROM Comprobantes WHERE Id_Comprobante IN (%1)");
    const QString iva = QStringLiteral(
        "SELECT SUM(ROUND(I.ImporteIVA * IF(IFNULL(TRIM(C.Divisa), '') IN ('', 'P'), 1, C.CotizacionDivisa), 2))"
        " FROM ComprobantesTasasIva AS I INNER JOIN Comprobantes AS C ON (C.Id_Comprobante = I.Id_Comprobante)"
        " WHERE I.Id_Comprobante IN (%1) AND NOT(I.Estado IN(3,22))");
    const auto comparar = [&](const TResumenLibroIVA& r, const QString& ok, const QString& error) {
        const QString todos = ok.isEmpty() ? error : error.isEmpty() ? ok : ok + QLatin1Char(',') + error;
        EXPECT_NEAR(r.totalProcesados, suma(total, todos), 0.005);
        EXPECT_NEAR(r.ivaProcesados, suma(iva, todos), 0.005);
        EXPECT_NEAR(r.totalOK, suma(total, ok), 0.005);
        EXPECT_NEAR(r.ivaOK, suma(iva, ok), 0.005);
        EXPECT_NEAR(r.totalError, suma(total, error), 0.005);
        EXPECT_NEAR(r.ivaError, suma(iva, error), 0.005);
    };
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Ventas));
    const QString okVentas = exp.IdsOK(), errorVentas = exp.IdsError();
    ASSERT_FALSE(okVentas.isEmpty());
    ASSERT_FALSE(errorVentas.isEmpty());
    comparar(exp.CalcularResumen(), okVentas, errorVentas);
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    comparar(exp.CalcularResumen(), exp.IdsOK(), exp.IdsError());
    // The sales lists again, after the purchases' walk.
    op.TRegistro = TRegistroLibroIVA::Ventas;
    exp.SetOpciones(op);
    comparar(exp.CalcularResumen(), okVentas, errorVentas);
}

// The result report writes amounts as the screens do (6.509.963,00) and keeps
// a blank between every column, so no title nor value runs into the next.
TEST_F(LibroIVADigitalTest, TheReportShowsRegionalAmountsInColumnsThatDoNotTouch)
{
    ASSERT_TRUE(Exportar(TRegistroLibroIVA::Compras));
    const QString texto = PdfText(exp.ArchivoPDF());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Cod\\.Emp\\s+Razón Social")).match(texto).hasMatch())
        << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("IVA\\s+Total\\s+Estado")).match(texto).hasMatch())
        << texto.toStdString();
    // A total of thousands, then its outcome.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\\s\\d{1,3}(\\.\\d{3})+,\\d{2}\\s+(OK|ERROR)")).match(texto).hasMatch())
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("57.732,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("42.350,00"))); // 9004's line, in pesos
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d,\\d{3}\\.\\d{2}")).match(texto).hasMatch())
        << texto.toStdString();

    const std::unique_ptr<ReporteQr> qr = exp.ArmarReporte();
    for (TipoBanda tipo : {TipoBanda::EncabezadoColumnas, TipoBanda::Grupo}) {
        const BandaQr* banda = qr->Banda(tipo);
        ASSERT_NE(banda, nullptr);
        ASSERT_EQ(banda->elementos.size(), 8);
        for (int i = 0; i < 8; ++i) {
            const ElementoQr& e = banda->elementos[i];
            if (tipo == TipoBanda::EncabezadoColumnas) {
                const QFontMetricsF fm(e.fuente);
                EXPECT_LE(fm.horizontalAdvance(e.texto) * 96.0 / fm.fontDpi(), e.rect.width()) << e.texto.toStdString();
            }
            if (i + 1 < 8) {
                const double hueco = banda->elementos[i + 1].rect.left() - e.rect.right();
                EXPECT_GE(hueco, i == 6 ? 12.0 : 4.0) << i;
            }
        }
    }
}
