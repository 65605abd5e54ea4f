/*
 * Checks the export of sales vouchers to the fixed-width public-services file, from a single line
 * up to the whole exchange with the user. SetOpciones followed by ExecQ fills the work table
 * CompsTMP and the rows in Filas; Exportar does a complete run, with progress and the notice about
 * filler texts ahead of the save dialog and the question about replacing a file after it. A
 * scripted progress window and recorded answers play the user. The schema is shared by the suite,
 * while folder and options are set afresh for each test.
 */
#include "core/data/DataModule.h"
#include "core/seam/Progreso.h"
#include "support/GoldenExportaciones.h"
#include "taxexports/ExportFormato.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "taxexports/SiapServiciosPublicos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// A progress window that records its captions and is cancelled when the
// given step has been shown (0: never).
class ProgresoGuionado : public Progreso {
public:
    explicit ProgresoGuionado(int cancelarEn = 0) : m_cancelarEn(cancelarEn) {}
    void Iniciar(int posicion, int maximo) override
    {
        inicio = posicion;
        maximoVisto = maximo;
    }
    // Keeps only the latest position but the captions of all steps in order, so a skipped or
    // repeated step shows in textos.
    void Avanzar(int posicion, const QString& texto) override
    {
        ultimo = posicion;
        textos << texto;
    }
    // With 2, the answer turns to yes once Avanzar has shown step 2 and stays so while the
    // position doesn't go back; it doesn't matter how often the exporter asks.
    bool Cancelado() override { return m_cancelarEn > 0 && ultimo >= m_cancelarEn; }
    void Terminar() override { terminado = true; }

    int inicio = 0, maximoVisto = 0, ultimo = 0;
    QStringList textos;
    bool terminado = false;

private:
    int m_cancelarEn;
};

} // namespace

class SiapServiciosPublicosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("servpub"), true,
                              {QStringLiteral("tests/taxexports/seeds/servicios-publicos.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        op.IdEntidad = 1;
        // Months count from 0 here: 5 is June, as the 202506 in the file name shows.
        op.IndiceMes = 5;
        op.TextoAnio = QStringLiteral("2025");
        // Ids of points of sale as text; an empty text lifts the restriction.
        op.IdsPtosVta = QStringLiteral("2");
    }
    void TearDown() override { LiberarDataModule(); }

    QString Archivo() const { return QDir(dir.path()).filePath(QStringLiteral("CBTES_SERVICIOS_PUBLICOS_202506.TXT")); }

    // Every question answered: the notice with `seguir`, the file with
    // `archivo` (nothing: cancelled).
    TPreguntasPantalla Responde(std::optional<QString> archivo, bool seguir = true)
    {
        TPreguntasPantalla p;
        // Requests pile up in the fixture over several runs, so a test that counts them has to
        // allow for the earlier ones.
        p.ArchivoAGuardar = [this, archivo](const FileDialogRequest& pedido) {
            pedidos << pedido;
            return archivo;
        };
        // Gives the same answer to the notice and to the question about replacing a file; a test
        // that must tell them apart sets its own Confirmar.
        p.Confirmar = [this, seguir](const QString& pregunta) {
            preguntas << pregunta;
            return seguir;
        };
        return p;
    }

    static inline QString schema;
    QTemporaryDir dir;
    TOpcionesServiciosPublicos op;
    QList<FileDialogRequest> pedidos;
    QStringList preguntas;
};

TEST(SiapServiciosPublicos, TaxIdKindsRateCodesAndFileName)
{
    // Some conditions share a code (2 and 6 give 01, 4 and 8 give 04) and unknown ones give an
    // empty text, so the mapping can't be read backwards.
    const struct {
        int cond;
        const char* codigo;
    } kinds[] = {{1, "05"}, {2, "01"}, {3, "02"},  {4, "04"},  {5, "03"}, {6, "01"}, {7, "06"},
                 {8, "04"}, {9, "07"}, {10, "08"}, {15, "10"}, {0, ""},   {11, ""},  {99, ""}};
    for (const auto& k : kinds)
        EXPECT_EQ(GetIdImpositivo(k.cond), QLatin1String(k.codigo)) << k.cond;
    // The one table of the agency's rate codes; 0 for a rate it has none for.
    const int tasas[][2] = {{1, 3}, {2, 3}, {3, 3}, {4, 4},  {5, 5},  {6, 6}, {7, 8},
                            {8, 8}, {9, 9}, {0, 0}, {10, 0}, {15, 0}, {-1, 0}};
    // Rates 1, 2 and 3 fall on code 3, and 7 shares code 8 with 8 itself; ids outside the table,
    // such as -1, give 0 instead of failing.
    for (const auto& t : tasas)
        EXPECT_EQ(CodigoTasaIVAAfip(t[0]), t[1]) << t[0];
    // The month counts from 1 here, unlike IndiceMes.
    EXPECT_EQ(NombreArchivoServiciosPublicos(2025, 6), QStringLiteral("CBTES_SERVICIOS_PUBLICOS_202506.TXT"));
}

TEST(SiapServiciosPublicos, ChoicesOfTheScreenGoToTheirColumns)
{
    // The same row feeds both lines, so a difference between them can come only from the options.
    TFilaServiciosPublicos f;
    f.TipoAFIP = 1;
    f.NroPtoVta = QStringLiteral("0002");
    f.NroComprobante = QStringLiteral("00000102");
    f.FechaLibroIVA = QDate(2025, 6, 12);
    f.NombreEmpresa = QStringLiteral("FRIGORIFICO DEL SUR S.A.");
    f.CodCondIva = 2;
    f.TipoDocumento = 80;
    f.CUIT = QStringLiteral("30-71234567-1");
    f.NetoGravado = -1250.5;
    f.IVA = -262.6;
    f.CodigoTasa = 5;
    TOpcionesServiciosPublicos o;
    const QString agua = LineaServiciosPublicos(f, o);
    // Checked first because the offsets below, counted from 0, reach position 1100, and at() needs
    // an index inside the string.
    ASSERT_EQ(agua.size(), kAnchoLineaServPub);
    o.Agua = false;
    o.DisponeInfoUsuario = false;
    o.RecibeSubsidios = true;
    const QString energia = LineaServiciosPublicos(f, o);
    ASSERT_EQ(energia.size(), kAnchoLineaServPub);
    EXPECT_EQ(agua.left(3), QStringLiteral("001"));
    EXPECT_EQ(agua.mid(74, 2), QStringLiteral("AS"));
    EXPECT_EQ(energia.mid(74, 2), QStringLiteral("EN"));
    EXPECT_EQ(agua.at(1008), QLatin1Char('N'));
    EXPECT_EQ(energia.at(1008), QLatin1Char('S'));
    // Puts the three differing characters back to those of the other line. Equality then proves
    // that the options changed nothing else in more than a thousand characters.
    QString resto = energia;
    resto[74] = QLatin1Char('A');
    resto[75] = QLatin1Char('S');
    resto[1008] = QLatin1Char('N');
    EXPECT_EQ(resto, agua);
    // A credit note's amounts keep their sign.
    EXPECT_EQ(agua.mid(1070, 15), QStringLiteral("-00000000125050"));
    // -262.60 is written as 26260 cents: no decimal point, the minus in the first of the 15 places
    // and zeros up to the digits.
    EXPECT_EQ(agua.mid(1086, 15), QStringLiteral("-00000000026260"));
    // A tax id made only of zeros is no tax id.
    f.CUIT = QStringLiteral("00-00000000-0");
    const QString sin = LineaServiciosPublicos(f, TOpcionesServiciosPublicos{});
    // Document type 80 gives way to 99, and the 20 places after it are zeros.
    EXPECT_EQ(sin.mid(76, 22), QStringLiteral("99") + QString(20, QLatin1Char('0')));
    // Codes of three digits are written whole.
    f.TipoAFIP = 201;
    EXPECT_EQ(LineaServiciosPublicos(f, TOpcionesServiciosPublicos{}).left(3), QStringLiteral("201"));
    // An amount wider than its field is refused, never cut.
    f.NetoGravado = 1e13;
    // 1e13 is 1000000000000000 in cents, 16 digits for 15 places. The exception means no line
    // comes back at all, rather than one with its later fields shifted.
    EXPECT_THROW(LineaServiciosPublicos(f, TOpcionesServiciosPublicos{}), ImporteExcedido);
}

TEST_F(SiapServiciosPublicosTest, JuneOfPointOfSale2MatchesTheGoldenFile)
{
    ProgresoGuionado progreso;
    TSiapServiciosPublicos s;
    const TResultadoPantalla r = s.Exportar(op, Responde(Archivo()), &progreso);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubExitosa});
    ASSERT_EQ(r.Archivos, QStringList{Archivo()});
    EXPECT_EQ(LeerArchivo(Archivo()), Golden(QStringLiteral("servicios-publicos/junio-2025.txt")));
    ASSERT_EQ(pedidos.size(), 1);
    // The screen proposes a bare file name; the folder comes with the user's answer.
    EXPECT_EQ(pedidos[0].path, QStringLiteral("CBTES_SERVICIOS_PUBLICOS_202506.TXT"));
    // The user was told of the filler texts before the file was written.
    ASSERT_EQ(preguntas.size(), 1);
    // One question covers both matters: the filler text used and how many vouchers lack an
    // address.
    EXPECT_TRUE(preguntas[0].contains(QStringLiteral("DIRECCION TITULAR")));
    EXPECT_TRUE(preguntas[0].contains(QStringLiteral("Un comprobante no tiene domicilio")));
    // Iniciar receives the first position and the number of vouchers, the same 1 and 3 that the
    // captions show.
    EXPECT_EQ(progreso.inicio, 1);
    EXPECT_EQ(progreso.maximoVisto, 3);
    EXPECT_EQ(progreso.textos, (QStringList{QStringLiteral("Exportando 1 de 3 Comprobantes"),
                                            QStringLiteral("Exportando 2 de 3 Comprobantes"),
                                            QStringLiteral("Exportando 3 de 3 Comprobantes")}));
    EXPECT_TRUE(progreso.terminado);
}

TEST_F(SiapServiciosPublicosTest, ASecondRunStartsTheFileAfresh)
{
    TSiapServiciosPublicos s;
    // The progress window may be null; the run then simply goes without one.
    s.Exportar(op, Responde(Archivo()), nullptr);
    // Responde agrees to replacing the file too, so this run gets past that question. Adding to
    // the old file instead of starting over would double its lines and miss the golden file.
    const TResultadoPantalla r = s.Exportar(op, Responde(Archivo()), nullptr);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubExitosa});
    EXPECT_EQ(LeerArchivo(Archivo()), Golden(QStringLiteral("servicios-publicos/junio-2025.txt")));
}

TEST_F(SiapServiciosPublicosTest, CancellingTheProgressWindowLeavesNoFile)
{
    // Step 3 is the last voucher: a cancel there must still count, even though no further step
    // follows.
    for (int paso : {1, 2, 3}) {
        ProgresoGuionado progreso(paso);
        TSiapServiciosPublicos s;
        const TResultadoPantalla r = s.Exportar(op, Responde(Archivo()), &progreso);
        EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubCancelada}) << paso;
        EXPECT_TRUE(r.Archivos.isEmpty()) << paso;
        EXPECT_TRUE(progreso.terminado) << paso;
        EXPECT_FALSE(QFile::exists(Archivo())) << paso;
        // Empty because the progress comes before the save dialog. The list isn't cleared between
        // passes, so a request in an earlier one would fail here as well.
        EXPECT_TRUE(pedidos.isEmpty()) << paso;
        // Hidden entries are listed as well, so a temporary file left behind by the cancelled run
        // would be noticed.
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << paso;
    }
    // An earlier return of that name stays as it was.
    QFile previo(Archivo());
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior\r\n");
    previo.close();
    ProgresoGuionado progreso(2);
    TSiapServiciosPublicos().Exportar(op, Responde(Archivo()), &progreso);
    EXPECT_EQ(LeerArchivo(Archivo()), QByteArray("anterior\r\n"));
}

TEST_F(SiapServiciosPublicosTest, DecliningTheNoticeOrTheSaveDialogWritesNothing)
{
    TSiapServiciosPublicos s;
    // Says no to the notice: the run ends as cancelled before a file name is requested.
    TResultadoPantalla r = s.Exportar(op, Responde(Archivo(), false), nullptr);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubCancelada});
    EXPECT_TRUE(pedidos.isEmpty());
    // Now the notice is accepted and the save dialog cancelled, which ends with the same message.
    r = s.Exportar(op, Responde(std::nullopt), nullptr);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubCancelada});
    EXPECT_FALSE(QFile::exists(Archivo()));
}

// The save dialog names a file that exists without asking: the screen asks,
// and a "no" leaves the file as it was.
TEST_F(SiapServiciosPublicosTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    for (bool reemplazar : {false, true}) {
        SCOPED_TRACE(reemplazar);
        QFile previo(Archivo());
        ASSERT_TRUE(previo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        previo.write("anterior\r\n");
        previo.close();
        // The fixture collects questions over both passes; without this the count of 2 below would
        // fail in the second.
        preguntas.clear();
        TPreguntasPantalla p = Responde(Archivo());
        // Agrees to the notice in both passes and lets only the question containing "ya existe"
        // follow the loop, so the outcome hangs on that one answer.
        p.Confirmar = [this, reemplazar](const QString& pregunta) {
            preguntas << pregunta;
            return pregunta.contains(QStringLiteral("ya existe")) ? reemplazar : true;
        };
        const TResultadoPantalla r = TSiapServiciosPublicos().Exportar(op, p, nullptr);
        ASSERT_EQ(preguntas.size(), 2);
        // It has to come second: it quotes the chosen path, which is known only once the save
        // dialog has been answered.
        EXPECT_EQ(preguntas[1], PreguntaReemplazarServiciosPublicos(Archivo()));
        if (reemplazar) {
            EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubExitosa});
            EXPECT_EQ(LeerArchivo(Archivo()), Golden(QStringLiteral("servicios-publicos/junio-2025.txt")));
        } else {
            EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubCancelada});
            EXPECT_TRUE(r.Archivos.isEmpty());
            EXPECT_EQ(LeerArchivo(Archivo()), QByteArray("anterior\r\n"));
        }
    }
}

TEST_F(SiapServiciosPublicosTest, PointsOfSaleCompanyAndMonthChooseTheVouchers)
{
    // Returns a list rather than a set so that the order is checked too; 5003 before 5001 shows
    // that rows don't simply follow their ids.
    const auto ids = [](const TSiapServiciosPublicos& s) {
        QList<qint64> l;
        for (const TFilaServiciosPublicos& f : s.Filas())
            l << f.IdComprobante;
        return l;
    };
    TSiapServiciosPublicos s;
    // The same object is used for several choices, so each ExecQ has to start its rows over;
    // otherwise ids of the previous choice would be repeated.
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    EXPECT_EQ(ids(s), (QList<qint64>{5002, 5003, 5001}));
    // Without points of sale the choice widens to the whole company, which adds 5008.
    op.IdsPtosVta.clear();
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    EXPECT_EQ(ids(s), (QList<qint64>{5002, 5003, 5001, 5008}));
    // Company 0 stands for no restriction by company: 5007 joins, at the front of the list.
    op.IdEntidad = 0;
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    EXPECT_EQ(ids(s), (QList<qint64>{5007, 5002, 5003, 5001, 5008}));
    // Text that isn't a plain list of ids must end in an exception instead of widening the
    // condition of the query.
    op.IdsPtosVta = QStringLiteral("2) OR (1=1");
    s.SetOpciones(op);
    EXPECT_ANY_THROW(s.ExecQ());

    // Starts from default options, since the text above would make the next run throw as well.
    op = {};
    op.IdEntidad = 1;
    // 7 is August, which has no vouchers to export: the run ends with its own message and without
    // a save dialog.
    op.IndiceMes = 7;
    op.TextoAnio = QStringLiteral("2025");
    const TResultadoPantalla r = TSiapServiciosPublicos().Exportar(op, Responde(Archivo()), nullptr);
    EXPECT_EQ(r.TextosMensajes(), QStringList{kServPubSinComprobantes});
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(SiapServiciosPublicosTest, TheWorkTableHoldsThePerceptionsOfEachProvince)
{
    TSiapServiciosPublicos s;
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    // ExecQ leaves CompsTMP filled, so it can be read back through the same connection. Voucher
    // 5003 has two rates, 120000 at 10.5 % for 12600 and 30000 at 21 % for 6300; its perception of
    // 3750 shows under Córdoba and again in ImpRetPercIngBrutos.
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT PercIBBCaba, PercIBBCordoba, PercIBBTucuman, ImpRetPercIngBrutos,\n"
                                        "       GrabadoIVA105, IVA105, GrabadoIVA21, IVA21, GrabadoIVA27\n"
                                        "FROM CompsTMP WHERE Id_Comprobante = 5003"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3750);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 3750);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 120000);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 12600);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 30000);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 6300);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 0);
    int columnas = 0;
    // LIMIT 0 brings no rows but still describes the columns, which is all the count needs.
    const QSqlRecord rec = Conexion().query(QStringLiteral("SELECT * FROM CompsTMP LIMIT 0")).record();
    for (int i = 0; i < rec.count(); ++i)
        columnas += rec.fieldName(i).startsWith(QStringLiteral("PercIBB")) ? 1 : 0;
    EXPECT_EQ(columnas, 24);
}

// Every amount of the work table is cut to cents as the decimal it was
// written as: a real cut as it is stored loses a cent (4.35 is stored as
// 4.3499999...). September 2025, one voucher per amount whose taxed net,
// VAT, perceptions and non-taxed concept are that amount.
TEST_F(SiapServiciosPublicosTest, AmountsThatAreNotExactRealsKeepTheirCent)
{
    // Kept as text so that the amounts enter the SQL and the comparison exactly as written,
    // without passing through a double.
    const char* const importes[] = {"4.35", "1.15", "8.20", "16.15", "0.29", "38230.13", "10.50"};
    QStringList comps, tasas, ots;
    // Seven amounts take ids 5201 to 5207, inside the range 5201 to 5299 that the cleanup deletes;
    // added amounts must stay within it.
    int id = 5201;
    for (const char* v : importes) {
        // The chained calls fill %1 with the id, %2 with the id padded to eight digits, and then
        // each %3 with the amount.
        comps << QStringLiteral("(%1, 1, 1, 2, 12, '0002', '%2', '2025-09-10', '2025-09-10', 5103, '5103', 'HOTEL LAS "
                                "SIERRAS S.A.', 2, 80, '30-70111222-5', %3, %3, %3 * 7, 'P', 1.00, %3, %3, 2)")
                     .arg(id)
                     .arg(id, 8, 10, QLatin1Char('0'))
                     .arg(QLatin1String(v));
        tasas << QStringLiteral("(%1, 5, 21.00, %2, 0, %2, 20)").arg(id).arg(QLatin1String(v));
        // Tribute, group, province and non-taxed flag of five extra rows per voucher. Only the
        // first names a province, and it must count twice, in PercIBBCordoba and in
        // ImpRetPercIngBrutos; that is how five rows fill six of the columns checked below.
        for (const char* t : {"2, 2, 4, 0", "3, 2, NULL, 0", "4, 2, NULL, 0", "6, 2, NULL, 0", "NULL, NULL, NULL, 1"})
            ots << QStringLiteral("(1, %1, %2, 'Concepto', %3, 20)").arg(id).arg(QLatin1String(t), QLatin1String(v));
        ++id;
    }
    DtMod->exec(
        QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta,"
                       " TipoComprobante, NroPtoVta, NroComprobante, Fecha, FechaLibroIVA, Id_Empresa,"
                       " CodigoEmpresa, NombreEmpresa, CodCondIva, TipoDocumento, NroCUIT, SubTotal, IVA, Total,"
                       " Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, Estado) VALUES ") +
        comps.join(QLatin1Char(',')));
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp,"
                               " ImpNoGrabado, ImporteIVA, Estado) VALUES ") +
                tasas.join(QLatin1Char(',')));
    DtMod->exec(QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Comprobante, Id_Tributo,"
                               " Id_GrupoAFIP, Id_Provincia, EsCptoNoGravado, Concepto, Importe, Estado) VALUES ") +
                ots.join(QLatin1Char(',')));
    // Runs when the test ends, also when an ASSERT returns early; otherwise these vouchers would
    // stay in the schema that the other tests share.
    const auto restaurar = qScopeGuard([] {
        for (const char* t : {"Comprobantes", "ComprobantesTasasIva", "ComprobantesFacturasOtrosTributos"})
            DtMod->exec(
                QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 5201 AND 5299").arg(QLatin1String(t)));
    });

    // 8 is September. The point of sale 2 from SetUp still applies, which is why the inserted
    // vouchers carry it.
    op.IndiceMes = 8;
    TSiapServiciosPublicos s;
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    const QStringList columnas = {QStringLiteral("GrabadoIVA21"),          QStringLiteral("IVA21"),
                                  QStringLiteral("PercIBBCordoba"),        QStringLiteral("ImpRetPercIngBrutos"),
                                  QStringLiteral("ImpRetPercIVA"),         QStringLiteral("ImpRetPercGanancias"),
                                  QStringLiteral("PercOtrasPercepciones"), QStringLiteral("PercConceptoNoGravados")};
    QStringList select;
    for (const QString& c : columnas)
        select << QStringLiteral("CAST(%1 AS CHAR)").arg(c);
    id = 5201;
    for (const char* v : importes) {
        SCOPED_TRACE(v);
        // The ids advance in step with importes, in the same order as when the vouchers were
        // inserted.
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT %1 FROM CompsTMP WHERE Id_Comprobante = %2")
                                           .arg(select.join(QStringLiteral(", ")))
                                           .arg(id++));
        ASSERT_TRUE(q.next());
        for (int i = 0; i < columnas.size(); ++i)
            EXPECT_EQ(q.value(i).toString(), QLatin1String(v)) << columnas[i].toStdString();
    }
}

TEST_F(SiapServiciosPublicosTest, TheDemoMonthGivesALineForEachSalesVoucher)
{
    // Drops the point of sale set in SetUp, so the company's vouchers count whichever point of
    // sale they have.
    op = {};
    op.IdEntidad = 1;
    // 10 is November, counted from 0.
    op.IndiceMes = 10;
    op.TextoAnio = QStringLiteral("2026");
    TSiapServiciosPublicos s;
    s.SetOpciones(op);
    ASSERT_TRUE(s.ExecQ());
    for (const TFilaServiciosPublicos& f : s.Filas()) {
        // Guards against a voucher type without an agency code, which comes first in the line and
        // must not be zero here.
        EXPECT_GT(f.TipoAFIP, 0) << f.IdComprobante;
        EXPECT_EQ(LineaServiciosPublicos(f, op).size(), kAnchoLineaServPub) << f.IdComprobante;
    }
    // The invoice with two rates of the demo (1240000 at 21 %, 180000 at
    // 10.5 %) carries both rates' VAT and the 21 % code.
    const auto it = std::find_if(s.Filas().cbegin(), s.Filas().cend(),
                                 [](const TFilaServiciosPublicos& f) { return f.IdComprobante == 2; });
    // The search takes its begin and end from separate calls to Filas, which works only while they
    // hand out the same list. A missing voucher stops the test here, before it is dereferenced.
    ASSERT_NE(it, s.Filas().cend());
    // 1240000 at 21 % is 260400 and 180000 at 10.5 % is 18900, together 279300; the line has a
    // single rate code, so only the tax is added up across rates.
    EXPECT_DOUBLE_EQ(it->IVA, 279300);
    EXPECT_EQ(it->CodigoTasa, 5);
}
