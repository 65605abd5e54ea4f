// The editor's work tables on the real server: every table with its columns,
// the reservation of a work id (its header, its lock, a failure at each of
// its statements, several workstations at once), the heartbeat while the
// window thread is busy, the purge by the server's clock with its optional
// orphan deletes, and the host routines the invoicing queries call.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "invoicing/EditorFacturador.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <chrono>
#include <cmath>
#include <thread>

using namespace trv;
using namespace trv::test;

namespace {

// Drives the invoicing editor through the life of a work id: the header is inserted and its id
// read back, a heartbeat keeps stamping it, and the purge removes headers whose stamp is too old,
// along with the rows hanging from them. Other sessions and processes look on from outside, since
// table locks and duplicate ids show up between connections. The rest checks the ground the editor
// stands on, the work table columns and the server routines.
const QString kSeed = QStringLiteral("tests/invoicing/seeds/editor-facturador.sql");

// Every test gets a company of its own, because the tests insert, purge and count rows in the same
// work tables and leftovers would spoil the counts.
class EditorFacturador : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DefinirComprobantesAUtilizar(0); }
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("editorfact"), true, {kSeed});
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override
    {
        // Injected failures and the replaced clock outlive the test body unless removed here. The
        // clock is a lambda holding references to locals of the purge test, so a later test must
        // not call it.
        QuitarFallasInyectadas();
        SetHoraServidorFacturadorParaPruebas(nullptr);
        LiberarDataModule();
    }
    // This member hides the free template of the same name inside the fixture, so the call in its
    // body has to be qualified with trv.
    QVariant Valor(const QString& sql) { return trv::Valor<QVariant>(sql); }
    // The default condition `1` is true for every row, so without a filter the whole table is
    // counted.
    int Cuenta(const QString& tabla, const QString& where = QStringLiteral("1"))
    {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, where)).toInt();
    }
    QString schema;
};

} // namespace

TEST_F(EditorFacturador, LasTablasDeTrabajoTienenSusColumnas)
{
    struct Tabla {
        const char* nombre;
        QStringList columnas;
    };
    // The lists are compared in order, so a moved column fails just like a missing one. The mixed
    // payment table names its work id Id_CompTmp, unlike the other tables here, and code that
    // walks the work tables has to treat it apart.
    const Tabla tablas[] = {
        {"TMP_CompDetalleLotes",
         {"Id_TmpComp", "Id_TmpCompDet", "Id_CompDetalle", "Id_Articulo", "Id_Lote", "Lote", "FVtoLote", "Partida",
          "FVtoPartida"}},
        {"TMP_CompDetalleLotesSeries",
         {"Id_TmpComp", "Id_TmpCompDet", "Id_CompDetalle", "Id_Lote", "Id_LoteSerie", "NroSerie", "Id_Articulo"}},
        {"TMP_CompDetalleVehiculos", {"Id_TmpComp", "Id_TmpCompDet", "Id_Articulo", "Id_Vehiculo", "Id_CompDetalle"}},
        {"TMP_CompExpImp",
         {"Id_TmpComp",
          "Id_DestinoCmp",
          "Id_Idioma",
          "Ape",
          "IncoTerms",
          "DetalleIncoTerms",
          "OtrosDatosComerciales",
          "OtrosDatosGenerales",
          "FOB",
          "Flete",
          "Seguro",
          "DerechosDeImportacion",
          "TasaEstadistica",
          "Despacho",
          "FOficializacion",
          "Id_Proveedor",
          "Via",
          "Id_Origen",
          "Id_Aduana",
          "Aduana",
          "Id_Despachante",
          "CUITDespachante",
          "Divisa",
          "Cotizacion",
          "CondicionVenta",
          "Id_Unidad",
          "EsPropio",
          "Estado"}},
        {"TMP_TasasIVA",
         {"Id_TMPTasaIVA", "Id_TmpComp", "Id_TasaIVA", "PorcIVA", "BaseImp", "ImpNoGrabado", "ImporteIVA", "Estado"}},
        {"TMP_CompCobroMixto",
         {"Id_CompCMixto", "Id_CompTmp", "Id_Entidad", "TipoMovCaja", "Id_Banco", "Id_TarjetaPlan", "Id_Tarjeta",
          "NroPlan", "Cuotas", "Importe", "PorcInteres", "ImporteRecargo", "ImporteCuota", "TotalConRecargo",
          "Estado"}},
    };
    for (const Tabla& t : tablas)
        EXPECT_EQ(ColumnasDeTabla(QString::fromLatin1(t.nombre)), t.columnas) << t.nombre;
    // The work id is 64-bit wherever it is stored, and names resolve in any
    // letter case.
    for (const char* tabla : {"Tmp_Comprobante", "Tmp_ComprobanteDetalle", "TMP_CompOtrosTributos"}) {
        // The catalogue is searched with the lower-case name, while the statements below use the
        // table in mixed and upper case.
        const QString tipo = Valor(QStringLiteral("SELECT DATA_TYPE FROM information_schema.COLUMNS "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' "
                                                  "AND COLUMN_NAME = 'Id_TmpComp'")
                                       .arg(QString::fromLatin1(tabla).toLower()))
                                 .toString();
        EXPECT_EQ(tipo, QStringLiteral("bigint")) << tabla;
    }
    // 5000000000 is beyond the 4294967295 that an unsigned 32-bit column can hold, so a narrower
    // id could not give it back intact.
    Conexion().exec(QStringLiteral("INSERT INTO Tmp_Comprobante (Id_TmpComp) VALUES (5000000000)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(Id_TmpComp) FROM TMP_COMPROBANTE")).toLongLong(), 5000000000LL);
}

TEST_F(EditorFacturador, LaReservaCreaLaCabeceraDelTipo)
{
    // What depends on the voucher type: whether the header is marked as moving stock, and whether
    // the session ends up with the temporary table CompsDocTmp. The other header values checked
    // below are the same for the four types.
    struct Caso {
        int tipo;
        bool afectoStock;
        bool compsDocTmp;
    };
    const Caso casos[] = {
        {TFFactArticulos, true, false},
        {TFFactConcepto, false, false},
        {TFFCompraArticulos, true, true},
        {TFNPedidoArticulosExpress, false, false},
    };
    // Ids must grow from one case to the next, so a reservation that returned an earlier header
    // would be caught.
    qint64 anterior = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // A temporary table lasts as long as its connection, and the cases share one. Without the
        // drop, the table made for the purchase type would still be there for the express order,
        // which expects none.
        Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CompsDocTmp"));
        TEditorFacturador e(c.tipo);
        e.InsertNuevoTMP();
        ASSERT_GT(e.IdCompTmp(), anterior);
        anterior = e.IdCompTmp();
        EXPECT_DOUBLE_EQ(e.FactorIva, 0.21);
        // The age of the heartbeat is worked out inside the query with the server's NOW(), so a
        // difference between the clocks of server and workstation cannot affect it.
        QSqlQuery q = Conexion().query(
            QStringLiteral(
                "SELECT Id_Entidad, Id_Sucursal, Estado, CodCondIVA, TipoDocEmpresa, FConIVAIncluido, "
                "PrecioSeleccionado, AfectoStock, ChkValidate IS NOT NULL AND ChkValidate >= NOW() - INTERVAL 5 SECOND "
                "FROM Tmp_Comprobante WHERE Id_TmpComp = %1")
                .arg(e.IdCompTmp()));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), 1);
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 98);
        EXPECT_EQ(q.value(3).toInt(), 1);
        EXPECT_EQ(q.value(4).toInt(), 99);
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toInt(), 3);
        EXPECT_EQ(q.value(7).toBool(), c.afectoStock);
        EXPECT_EQ(q.value(8).toInt(), 1) << "the new header carries its first heartbeat";
        // LAST_INSERT_ID() belongs to the connection, so this ties the editor's id to the row
        // inserted by this very session, whatever other sessions insert meanwhile.
        EXPECT_EQ(Valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong(), e.IdCompTmp());
        // Selecting from the table is the probe for its existence: a DbError is taken as absence
        // and not as a failure of the test.
        bool hayCompsDoc = true;
        try {
            Conexion().exec(QStringLiteral("SELECT COUNT(*) FROM CompsDocTmp"));
        } catch (const DbError&) {
            hayCompsDoc = false;
        }
        EXPECT_EQ(hayCompsDoc, c.compsDocTmp);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
}

TEST_F(EditorFacturador, UnaFallaEnLaReservaNoDejaLaTablaBloqueada)
{
    // The reservation is broken once at its INSERT and once at its SELECT on the header table.
    // Both passes must end alike: error reported, no id kept, no lock left behind.
    for (const char* verbo : {"INSERT", "SELECT"}) {
        SCOPED_TRACE(verbo);
        TEditorFacturador e(TFFactArticulos);
        InyectarFalla(QString::fromLatin1(verbo), QStringLiteral("Tmp_Comprobante"));
        try {
            e.InsertNuevoTMP();
            ADD_FAILURE() << "the reservation did not report the failure";
        } catch (const DbError& error) {
            // The code tells the injected failure from a genuine server error, which would
            // otherwise satisfy the catch as well.
            EXPECT_EQ(error.nativeCode(), CodigoFallaInyectada);
        }
        // No pending failure means the injected one was really hit; otherwise the pass would prove
        // nothing about that statement.
        EXPECT_FALSE(HayFallasPendientes());
        // Editor and heartbeat hold the id separately, and both must stay at 0, or the beat would
        // go on stamping a header the editor does not own.
        EXPECT_EQ(e.IdCompTmp(), 0);
        EXPECT_EQ(e.Latido()->IdCompTmp(), 0);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        OtraSesion otra(schema);
        // A session is not stopped by its own table locks, so the proof has to come from a second
        // connection that obtains the write lock.
        EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("Tmp_Comprobante WRITE")));
        // The same editor reserves once the failure is gone.
        e.InsertNuevoTMP();
        EXPECT_NE(e.IdCompTmp(), 0);
    }
}

TEST_F(EditorFacturador, SinIdDeTrabajoNoSeEstampaNada)
{
    TEditorFacturador e(TFFactArticulos);
    // Recording starts after the editor is built, so the empty list speaks for the timer call
    // alone: with id 0 it must send no statement.
    RegistrarSentencias();
    e.TimerChkValidateTimer();
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
    e.InsertNuevoTMP();
    // Moving the stamp far into the past makes a new one visible at once, without waiting for the
    // clock to advance.
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET ChkValidate = '2001-01-01' WHERE Id_TmpComp = %1")
                        .arg(e.IdCompTmp()));
    // With the automatic beat switched off, calling the timer routine directly must still stamp
    // the header.
    e.Latido()->SetActivo(false);
    e.TimerChkValidateTimer();
    EXPECT_EQ(Cuenta(QStringLiteral("Tmp_Comprobante"),
                     QStringLiteral("Id_TmpComp = %1 AND ChkValidate > '2001-01-01'").arg(e.IdCompTmp())),
              1);
}

// The window thread blocked longer than a beat: the heartbeat's own thread
// and connection keep stamping the header.
TEST_F(EditorFacturador, ElLatidoSigueConElHiloPrincipalOcupado)
{
    TEditorFacturador e(TFFactArticulos);
    e.InsertNuevoTMP();
    const QString sql =
        QStringLiteral("SELECT ChkValidate FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(e.IdCompTmp());
    // The stamp is read through a separate session, so what is compared is what other workstations
    // would see.
    OtraSesion otra(schema);
    const QDateTime antes = otra.Valor(sql).toDateTime();
    // The sleep stands in for a busy window thread and has to cover at least two beats, as the
    // count below demands; a shorter one could fail with a healthy heartbeat.
    std::this_thread::sleep_for(std::chrono::seconds(12));
    const QDateTime despues = otra.Valor(sql).toDateTime();
    EXPECT_GT(despues, antes);
    EXPECT_GE(e.Latido()->Estampados(), 2);
    // An exception in the heartbeat's thread cannot reach this one, so its last error has to be
    // asked for.
    EXPECT_EQ(e.Latido()->UltimoError(), QString());
}

namespace {

// Work rows of three headers and of a work id without header, in every work
// table; the headers' heartbeats relative to `ahora`.
void SembrarTrabajo(const QDateTime& ahora)
{
    TDtMod& dm = Conexion();
    for (const char* tabla :
         {"Tmp_Comprobante", "Tmp_ComprobanteDetalle", "TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries",
          "TMP_CompDetalleVehiculos", "TMP_CompExpImp", "TMP_CompOtrosTributos", "TMP_TasasIVA", "TMP_CompCobroMixto"})
        dm.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    // 1 stamped exactly a minute ago, 2 fifty-nine seconds ago, 3 never.
    dm.exec(QStringLiteral("INSERT INTO Tmp_Comprobante (Id_TmpComp, ChkValidate) VALUES (1, %1), (2, %2), (3, NULL)")
                .arg(FechaHoraMySqlSTR(ahora.addSecs(-60)), FechaHoraMySqlSTR(ahora.addSecs(-59))));
    // Work id 4 has no header and is an orphan from the start; 1 and 3 become orphans once their
    // headers are purged; 2 keeps its header. Each id gets two lines, the second in state 22, to
    // show that a deleted line stays as long as its header lives.
    for (int id : {1, 2, 3, 4}) {
        dm.exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Estado) VALUES "
                               "(%1, 1, 20), (%1, 2, 22)")
                    .arg(id));
        for (const char* tabla : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos",
                                  "TMP_CompExpImp", "TMP_CompOtrosTributos", "TMP_TasasIVA"})
            dm.exec(QStringLiteral("INSERT INTO %1 (Id_TmpComp) VALUES (%2)").arg(QLatin1String(tabla)).arg(id));
        // Inserted apart from the loop above because this table calls the work id Id_CompTmp.
        dm.exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp) VALUES (%1)").arg(id));
    }
}

} // namespace

TEST_F(EditorFacturador, LaPurgaSigueElRelojDelServidorYSusOpciones)
{
    struct Caso {
        bool cobroMixto, vehiculos, importador;
    };
    // One pass with the three options off, then one with each option on alone, so a switch that
    // purged the wrong table would show.
    const Caso casos[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    // The server's time read once, then fixed.
    const QDateTime ahora = GetServerDateTime();
    int lecturas = 0;
    // With the clock fixed, the stamps seeded 60 and 59 seconds back keep exactly that age however
    // long the test takes. The counter records how often the editor asks for the time.
    SetHoraServidorFacturadorParaPruebas([&] {
        ++lecturas;
        return ahora;
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.cobroMixto << c.vehiculos << c.importador);
        // The purge deletes rows, so each case needs the full set again.
        SembrarTrabajo(ahora);
        // The mixed payment option is a column of the branch, written before the branch is made
        // active below; the other two options are fields of the editor.
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = %1 WHERE Id_Sucursal = 1")
                            .arg(c.cobroMixto ? 1 : 0));
        SetIdSucursalActiva(1);
        // Another workstation has just reserved its header.
        OtraSesion otra(schema);
        // This header is stamped with the server's real NOW() and not with the fixed time. That is
        // no earlier than `ahora`, so it counts as fresh and must survive.
        otra.Exec(
            QStringLiteral("INSERT INTO Tmp_Comprobante (Id_TmpComp, Estado, ChkValidate) VALUES (10, 98, NOW())"));

        TEditorFacturador e(TFFactArticulos);
        e.ActUsaVehiculos = c.vehiculos;
        e.ActImportador = c.importador;
        // Reset here so that readings made before the purge are not counted.
        lecturas = 0;
        e.CleanTMPs();
        // A single reading serves the whole purge, so its steps cannot disagree about which
        // headers are too old.
        EXPECT_EQ(lecturas, 1);
        EXPECT_TRUE(SinTablasBloqueadas(schema));

        // Headers: the minute-old one and the never-stamped one go.
        QStringList quedan;
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_TmpComp FROM Tmp_Comprobante ORDER BY 1"));
        while (q.next())
            quedan << q.value(0).toString();
        // An age of 60 seconds is already too old and 59 is not, so 1 goes and 2 stays. Header 3
        // has a NULL stamp, which an SQL comparison with a date does not match by itself, yet it
        // must go too.
        EXPECT_EQ(quedan, (QStringList{QStringLiteral("2"), QStringLiteral("10")}));
        // The live header keeps its lines, deleted ones included, and every
        // child row; the four always-purged tables lose the rest.
        EXPECT_EQ(Cuenta(QStringLiteral("Tmp_ComprobanteDetalle")), 2);
        // The surviving line in state 22 shows that the purge goes by the header and not by the
        // state of the line.
        EXPECT_EQ(Cuenta(QStringLiteral("Tmp_ComprobanteDetalle"), QStringLiteral("Id_TmpComp = 2 AND Estado = 22")),
                  1);
        for (const char* tabla : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompOtrosTributos"})
            EXPECT_EQ(Cuenta(QString::fromLatin1(tabla)), 1) << tabla;
        // The optional ones follow their switches; VAT rows are never purged.
        EXPECT_EQ(Cuenta(QStringLiteral("TMP_CompCobroMixto")), c.cobroMixto ? 1 : 4);
        EXPECT_EQ(Cuenta(QStringLiteral("TMP_CompDetalleVehiculos")), c.vehiculos ? 1 : 4);
        EXPECT_EQ(Cuenta(QStringLiteral("TMP_CompExpImp")), c.importador ? 1 : 4);
        EXPECT_EQ(Cuenta(QStringLiteral("TMP_TasasIVA")), 4);
    }
}

// One workstation of VariosPuestosReservanIdsDistintos, in a process of its
// own; skipped when the test suite runs it directly.
TEST(EditorFacturadorPuesto, Reserva)
{
    // The parent test hands over the name of its company; without it this process has nothing to
    // work on and skips.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by VariosPuestosReservanIdsDistintos";
    // Repeats by hand what the fixture does, except creating a company: the workstations must
    // share the one made by the parent.
    DefinirComprobantesAUtilizar(0);
    ConnectModule(schema, 1, 1);
    {
        // The inner block destroys the editor before the data module is released below.
        TEditorFacturador e(TFFactArticulos);
        // The default of 15 has to match the one in the parent test, which multiplies it by the
        // number of workstations to get the expected rows.
        for (int i = 0; i < DelEntorno("TRV_FACT_RESERVAS", 15); ++i) {
            e.InsertNuevoTMP();
            // The id read back is the row this session inserted.
            ASSERT_EQ(trv::Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()")), e.IdCompTmp());
            // The mark is appended and not overwritten. If two workstations got the same id, the
            // header would read like `PUESTO 1;PUESTO 2;` and the parent's pattern would reject
            // it.
            Conexion().exec(
                QStringLiteral("UPDATE Tmp_Comprobante SET Observaciones = CONCAT(IFNULL(Observaciones, ''), %1) "
                               "WHERE Id_TmpComp = %2")
                    .arg(StrMySqlStr(PrefijoDelPuesto()))
                    .arg(e.IdCompTmp()));
        }
    }
    LiberarDataModule();
}

TEST_F(EditorFacturador, VariosPuestosReservanIdsDistintos)
{
    const int puestos = DelEntorno("TRV_FACT_PUESTOS", 4);
    const int reservas = DelEntorno("TRV_FACT_RESERVAS", 15);
    // The child test is found by its name, so renaming it means changing this text too. The
    // pattern gives each process its own mark, in the form the REGEXP below expects.
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("EditorFacturadorPuesto.Reserva"), schema,
                                          QStringLiteral("PUESTO %1;"), puestos, 120000));
    OtraSesion otra(schema);
    // With the defaults this is 4 x 15 = 60 headers; fewer would mean that some reservations did
    // not leave a row of their own.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")).toInt(), puestos * reservas);
    // Each header was marked by exactly one workstation, and each
    // workstation marked as many as it reserved.
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Observaciones REGEXP "
                                        "'^PUESTO [0-9]+;$' AND Estado = 98 AND CodCondIVA = 1 "
                                        "AND TipoDocEmpresa = 99 AND PrecioSeleccionado = 3"))
                  .toInt(),
              puestos * reservas);
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT COUNT(DISTINCT Observaciones) FROM Tmp_Comprobante")).toInt(), puestos);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

TEST_F(EditorFacturador, LasRutinasDelServidorResponden)
{
    struct Caso {
        const char* expresion;
        QVariant esperado; // a double compares as a number, text as text
    };
    // AddIVA2Value takes the rate, the taxed percentage and the amount: 21% on half of 100 adds
    // 10.5. DelPorc2Value undoes a percentage, 121 / 1.21 = 100, and yields 0 at -100, where the
    // divisor would be zero. Chained discounts apply in turn, 100 to 90 to 85.5, comma and point
    // both mark decimals, and a negative one is a surcharge. A discount text with an unreadable or
    // empty part leaves the amount whole. Lookups that find nothing give 0 or empty text.
    const Caso casos[] = {
        {"vxtables.IfNullZero(NULL)", 0.0},
        {"vxtables.IfNullZero(7.25)", 7.25},
        {"vxtables.PasarANegativo(5)", -5.0},
        {"vxtables.PasarANegativo(-5)", -5.0},
        {"vxtables.PasarAPositivo(-5)", 5.0},
        {"AddIVA2Value(21, 50, 100)", 110.5},
        {"AddIVA2Value(21, 100, 100)", 121.0},
        {"AddIVA2Value(NULL, 100, 100)", 100.0},
        {"AddIVA2Value(21, 100, NULL)", 0.0},
        {"DelPorc2Value(21, 121)", 100.0},
        {"DelPorc2Value(10.5, 110.5)", 100.0},
        {"DelPorc2Value(0, 50)", 50.0},
        {"DelPorc2Value(NULL, 50)", 50.0},
        {"DelPorc2Value(21, NULL)", 0.0},
        {"DelPorc2Value(-100, 50)", 0.0},
        {"AplicarDescuento(200, 10)", 180.0},
        {"AplicarDescuento(200, 0)", 200.0},
        {"AplicarDescuento(200, NULL)", 200.0},
        {"AplicarDescuento(NULL, 10)", 0.0},
        {"AplicarDescuentoStr(100, '10+5')", 85.5},
        {"AplicarDescuentoStr(100, '10,5')", 89.5},
        {"AplicarDescuentoStr(100, '10.5')", 89.5},
        {"AplicarDescuentoStr(100, ' 10 + 5 ')", 85.5},
        {"AplicarDescuentoStr(100, '-10')", 110.0},
        {"AplicarDescuentoStr(100, '')", 100.0},
        {"AplicarDescuentoStr(100, NULL)", 100.0},
        {"AplicarDescuentoStr(100, '10+x')", 100.0},
        {"AplicarDescuentoStr(100, '+')", 100.0},
        {"AplicarDescuentoStr(100, '10+')", 100.0},
        {"AplicarDescuentoStr(NULL, '10')", 0.0},
        {"GetValorDivisa('D')", 1488.0},
        {"GetValorDivisa('')", 1.0},
        {"GetValorDivisa(NULL)", 1.0},
        {"GetValorDivisa('X')", 0.0},
        {"GetIdArticuloBase(9002)", 9001.0},
        {"GetIdArticuloBase(9001)", 0.0},
        {"GetIdArticuloBase(NULL)", 0.0},
        {"GetCodArticulo(9002)", QStringLiteral("PIN-LAT4")},
        {"GetDescripcionArticulo(9002)", QStringLiteral("LATEX INTERIOR BLANCO 4 L")},
        {"GetRubroArticulo(9002)", QStringLiteral("PINTURERIA")},
        {"GetCodArticulo(0)", QString()},
        {"GetRubroArticulo(NULL)", QString()},
        {"GetNroDocEmpresa(9001)", QStringLiteral("30-71234567-8")},
        {"GetCodEmpresaXId(9001)", QStringLiteral("PRV-9001")},
        {"GetNombreEmpresaXId(9001)", QStringLiteral("PINTURERIAS DEL CENTRO SRL")},
        {"GetNombreEmpresaXId(0)", QString()},
        {"GetNombreTipoMovCaja(3)", QStringLiteral("Efectivo")},
        {"GetNombreAbrevTipoMovCaja(7)", QStringLiteral("Transf")},
        {"GetNombreTipoMovCaja(0)", QString()},
        {"GetNombreAbrevTipoMovCaja(NULL)", QString()},
        {"GetNroOrdenCompraFromComprobante(9001)", QStringLiteral("OC-2026-0042")},
        {"GetNroOrdenCompraFromComprobante(1)", QString()},
        {"GetObsFromComprobanteDet(9101)", QStringLiteral("ENTREGAR POR LA TARDE")},
        {"GetObsFromComprobanteDet(9102)", QString()},
        {"GetDescripcionTasaIVA(5)", QStringLiteral("21%")},
        {"GetDescripcionTasaIVA(7)", QString()},
        {"GetNroPtoVta(3)", QStringLiteral("0003")},
        {"GetNroPtoVta(90)", QStringLiteral("0007")},
        {"GetNroPtoVta(0)", QString()},
        {"GetNroPtoVta(NULL)", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expresion);
        const QVariant v = Valor(QStringLiteral("SELECT %1").arg(QLatin1String(c.expresion)));
        // Checked first because a NULL converts to 0 and to empty text, and would pass in the rows
        // that expect those values.
        ASSERT_FALSE(v.isNull()) << "NULL";
        // The expected value picks the comparison, so it makes no difference in which numeric type
        // the server returns the result.
        if (c.esperado.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
        } else {
            EXPECT_EQ(v.toString(), c.esperado.toString());
        }
    }
    // A routine inside a write changes the row and stops nothing.
    Conexion().exec(QStringLiteral("INSERT INTO Tmp_Comprobante (Id_TmpComp, PorcRecargo) VALUES "
                                   "(77, AplicarDescuentoStr(100, '10+x'))"));
    // In strict mode MySQL can turn a bad conversion into an error that aborts a write, where a
    // plain SELECT just warns. The stored 100 shows that the row went in with the amount
    // undiscounted.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT PorcRecargo FROM Tmp_Comprobante WHERE Id_TmpComp = 77")).toDouble(),
                     100.0);
}
