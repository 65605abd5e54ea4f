// Stock-movement types and inventories on the real server with the demo
// data: the defaults seeded once for a company without types, the lists of
// each kind, a reason saved as typed with its first letter upper-cased; the
// inventory's work table of the general stock and of one deposit, its
// voucher with exactly one detail row per stock-keeping article and the
// deposit recorded, a forced failure at each statement of the generation,
// and the printed list.
#include "articles/ArticulosColumnas.h"
#include "articles/Inventarios.h"
#include "articles/TiposMovsStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "support/ColumnasTabla.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/PdfText.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// A string literal cannot be a template argument, so the label and the seed path are named arrays
// with static storage whose addresses the fixture's base class takes.
inline constexpr char kEtiqueta[] = "inventarios";
// Also loaded by InventarioMuerte below, so both fixtures depend on the same articles: a
// stock-keeping article added here changes the nines expected throughout the tests.
inline constexpr char kSemillaInventarios[] = "tests/articles/seeds/inventarios.sql";

// Texto and Exec go through a session apart from the module's, so the checks read what generation
// has left visible to others, not what its own connection still holds open. The work table of the
// preview belongs to the module's session, which is why the lists and previews are read through
// Conexion() instead.
class Inventarios : public EmpresaDeLaSuite<kEtiqueta, kSemillaInventarios> {
protected:
    // Faults go first: a test that ends early at an ASSERT may leave one armed, and the base
    // class's own cleanup must not run into it.
    void TearDown() override
    {
        QuitarFallasInyectadas();
        EmpresaDeLaSuite::TearDown();
    }
    // The session lasts for the one statement, so nothing set in it, such as a user variable,
    // carries over to the next call.
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // The rows of a list query, each "<IncStockSTR>|<Motivo>".
    QStringList Tipos(bool modoABM, bool alta)
    {
        // The rows keep the order the query gives them, so comparing the list checks the sorting
        // as well as the content.
        QStringList l;
        QSqlQuery q = Conexion().query(SqlTiposMovsStock(modoABM, alta));
        while (q.next())
            l << q.value(QStringLiteral("IncStockSTR")).toString() + QLatin1Char('|') +
                     q.value(QStringLiteral("Motivo")).toString();
        return l;
    }
    // The type-11 vouchers by state, and the detail rows of each state.
    QString Inventarios11()
    {
        // Gives, for example, "20:9,22:0" for a voucher in state 20 with nine detail rows followed
        // by one in state 22 with none. GROUP_CONCAT yields NULL when there is no voucher at all,
        // and IFNULL turns that into an empty text.
        return Texto(QStringLiteral(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(C.Estado, ':', (SELECT COUNT(*) FROM InvetarioDetalle AS D "
            "WHERE D.Id_CompInventario = C.Id_Comprobante)) ORDER BY C.Id_Comprobante), '') "
            "FROM Comprobantes AS C WHERE C.TipoComprobante = 11"));
    }
};

// The same reason exists as a raising and as a lowering type, so only the prefix added by Tipos
// tells the two apart.
const QString kMovDep = QStringLiteral("Movimiento entre depositos");

} // namespace

// An empty text is the passing result for both tables, so a failure prints whatever differences
// the call returned.
TEST_F(Inventarios, ElMapaDelDetalleCoincideConSuTabla)
{
    EXPECT_EQ(DiferenciasConTabla(ColumnasInventarioDetalle()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasStockTipoMov()), QString());
}

TEST_F(Inventarios, TiposSembradosUnaVezSoloSinNingunTipo)
{
    Exec(QStringLiteral("DELETE FROM Stock_TipoMovimientos"));
    // In the order the query must return them, which is not alphabetical: sorting the list by
    // reason would fail here.
    const QStringList bajas{QStringLiteral("Baja|") + kMovDep, QStringLiteral("Baja|Mortandad"),
                            QStringLiteral("Baja|Destrucción")};
    // Twice: the second preparation adds nothing.
    for (int vez = 0; vez < 2; ++vez) {
        PrepararTiposMovsStock();
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Stock_TipoMovimientos WHERE Id_Entidad = 1")),
                  QStringLiteral("4"));
        // With the first flag set the list holds both kinds, the raising type ahead of the
        // lowering ones. With it clear, as in the next two checks, the second flag chooses the
        // kind.
        EXPECT_EQ(Tipos(true, true), QStringList{QStringLiteral("Alta|") + kMovDep} + bajas);
        EXPECT_EQ(Tipos(false, false), bajas);
        EXPECT_EQ(Tipos(false, true), QStringList{QStringLiteral("Alta|") + kMovDep});
    }
    // A company left with lowering types only: its raising list is empty and
    // stays so, nothing seeded again.
    const qint32 alta = Texto(QStringLiteral("SELECT Id_StkTMov FROM Stock_TipoMovimientos WHERE IncStock")).toInt();
    // The removal only marks the row: it stays in the table with state 22, so the total is still 4
    // while the raising list comes out empty. The preparation must not take that empty list for a
    // company without types.
    EliminarTipoMovStock(alta);
    PrepararTiposMovsStock();
    EXPECT_EQ(Tipos(false, true), QStringList());
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Stock_TipoMovimientos")), QStringLiteral("4"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Stock_TipoMovimientos WHERE Id_StkTMov = %1").arg(alta)),
              QStringLiteral("22"));
}

TEST_F(Inventarios, UnTipoSeGrabaComoSeEscribioConSuPrimeraLetraMayuscula)
{
    struct Caso {
        QString escrito;
        QString grabado;
    };
    // The cases cover a plain word, blanks at both ends that are trimmed before the first letter
    // is raised, a quote and a backslash that must survive the trip through SQL, and a first
    // letter outside ASCII.
    const Caso casos[] = {
        {QStringLiteral("mortandad"), QStringLiteral("Mortandad")},
        {QStringLiteral("  robo en depósito "), QStringLiteral("Robo en depósito")},
        {QStringLiteral("o'higgins \\ sucursal"), QStringLiteral("O'higgins \\ sucursal")},
        {QStringLiteral("ñandú"), QStringLiteral("Ñandú")},
    };
    for (const Caso& c : casos) {
        TRStockTipoMov t;
        t.IncStock = false;
        t.Motivo = c.escrito;
        t.Comentario = QStringLiteral("baja 'anual' \\ revisar");
        // Neither this company nor the state below may reach the table: the row is expected with
        // company 1 and state 20, whatever the caller put in the record.
        t.IdEntidad = 7;
        t.Estado = 3;
        // Saving a record without an id inserts it and writes the new id back into the record,
        // which the checks below use to find the row.
        GrabarTipoMovStock(t);
        ASSERT_NE(t.IdStkTMov, 0);
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Motivo, Comentario, Id_Entidad, Estado, IncStock, "
                                       "FechaAlta IS NOT NULL) FROM Stock_TipoMovimientos WHERE Id_StkTMov = %1")
                            .arg(t.IdStkTMov)),
                  c.grabado + QStringLiteral("|baja 'anual' \\ revisar|1|20|0|1"));
        TRStockTipoMov leido;
        ASSERT_TRUE(GetRTipoMovStock(t.IdStkTMov, leido));
        EXPECT_EQ(leido.Motivo.str(), c.grabado);
        // Edited into a raising type.
        leido.IncStock = true;
        // The record now carries its id, so the same call changes the existing row instead of
        // adding one.
        GrabarTipoMovStock(leido);
        EXPECT_EQ(
            Texto(QStringLiteral("SELECT IncStock FROM Stock_TipoMovimientos WHERE Id_StkTMov = %1").arg(t.IdStkTMov)),
            QStringLiteral("1"));
    }
    TRStockTipoMov ninguno;
    // Id 0 stands for no type, and the lookup reports it by returning false.
    EXPECT_FALSE(GetRTipoMovStock(0, ninguno));
}

TEST_F(Inventarios, ElPrevioTomaElStockGeneralODelDeposito)
{
    struct Caso {
        const char* que;
        qint32 deposito;
        bool restringido; // the user sees the active company only
        QString filas;    // "<code>|<stock>|<deposit>" by code
    };
    const QString ajena = QStringLiteral("MOT-OTR|0|0,");
    // The general stock is the sum of the deposits: AMO-230 has 10 + 3 = 13, DIS-115 has 200 + 50
    // = 250 and TAL-1320 has 18 + 6 = 24. Articles without stock are still listed, with 0, and the
    // last field repeats the deposit asked for, 0 being the general stock.
    const Caso casos[] = {
        {"general", 0, true,
         QStringLiteral("AMO-230|13|0,BUL-M8|0|0,CAJ-ARM|0|0,CAJ-MET|0|0,DIS-115|250|0,GEN-5500|0|0,KIT-AMO|0|0,"
                        "KIT-TALL|0|0,TAL-1320|24|0")},
        {"deposito 1", 1, true,
         QStringLiteral("AMO-230|10|1,BUL-M8|0|1,CAJ-ARM|0|1,CAJ-MET|0|1,DIS-115|200|1,GEN-5500|0|1,KIT-AMO|0|1,"
                        "KIT-TALL|0|1,TAL-1320|18|1")},
        {"deposito 2", 2, true,
         QStringLiteral("AMO-230|3|2,BUL-M8|0|2,CAJ-ARM|0|2,CAJ-MET|0|2,DIS-115|50|2,GEN-5500|0|2,KIT-AMO|0|2,"
                        "KIT-TALL|0|2,TAL-1320|6|2")},
        // Another company's article is listed to a user who sees them all,
        // its stock counted in the active company only.
        {"sin restriccion", 0, false,
         QStringLiteral("AMO-230|13|0,BUL-M8|0|0,CAJ-ARM|0|0,CAJ-MET|0|0,DIS-115|250|0,GEN-5500|0|0,KIT-AMO|0|0,"
                        "KIT-TALL|0|0,") +
             ajena + QStringLiteral("TAL-1320|24|0")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Written from another session, so the case passes only if the preview takes the setting
        // as it is now and not as it was when the user was activated.
        Exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXEntActiva = %1 WHERE Id_Usuario = 1").arg(c.restringido));
        // The result is the number of rows prepared: nine, or ten with MOT-OTR. Each call starts
        // the work table afresh, since the four cases share a connection and each must find its
        // own rows only.
        EXPECT_EQ(ArmarInventarioPrevio(c.deposito), c.restringido ? 9 : 10);
        QSqlQuery q = Conexion().query(SqlInventarioPrevio());
        QStringList filas;
        while (q.next())
            filas << q.value(QStringLiteral("Codigo")).toString() + QLatin1Char('|') +
                         q.value(QStringLiteral("Stock")).toString() + QLatin1Char('|') +
                         q.value(QStringLiteral("Id_Deposito")).toString();
        EXPECT_EQ(filas.join(QLatin1Char(',')), c.filas);
    }
    // The count of nine articles expected by the other tests needs the restriction on.
    Exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXEntActiva = 1 WHERE Id_Usuario = 1"));
}

TEST_F(Inventarios, GenerarDaUnaFilaPorArticuloYGuardaElDeposito)
{
    // Kept as a prefix for the last check, so the test holds whether or not the company already
    // has inventories.
    const QString antes = Inventarios11();
    ASSERT_EQ(ArmarInventarioPrevio(1), 9);
    // Takes no arguments: the articles, their stock and the deposit all come from the preview just
    // built on this connection, so a preview must come first.
    const qint32 id = GenerarInventario();
    ASSERT_NE(id, 0);
    // CONCAT_WS drops NULL arguments, and without the IFNULL an absent Concepto would shift the
    // fields. The empty place between the last two bars is that field.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Estado, Id_Usuario, IFNULL(Concepto, ''), "
                                   "DATE(Fecha) = CURDATE()) FROM Comprobantes WHERE Id_Comprobante = %1")
                        .arg(id)),
              QStringLiteral("11|20|1||1"));
    // The index row carries its own copy of the state, and both must be in force together.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM ComprobantesINX WHERE Id_Comp = %1").arg(id)),
              QStringLiteral("20"));
    // Each row reads code, Rubro, deposit, stock and whether it is dated today:
    // "DIS-115|2|1|200|1" is 200 units in deposit 1. Articles with no stock get their row too.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', CodigoArt, Rubro, Id_Deposito, Stock, "
                                   "Fecha = CURDATE()) ORDER BY CodigoArt) FROM InvetarioDetalle WHERE "
                                   "Id_CompInventario = %1")
                        .arg(id)),
              QStringLiteral("AMO-230|1|1|10|1,BUL-M8|3|1|0|1,CAJ-ARM|1|1|0|1,CAJ-MET|1|1|0|1,DIS-115|2|1|200|1,"
                             "GEN-5500|1|1|0|1,KIT-AMO|1|1|0|1,KIT-TALL|1|1|0|1,TAL-1320|1|1|18|1"));
    // The new voucher has the highest id and so comes last: earlier inventories are unchanged and
    // one entry, state 20 with nine rows, is added.
    EXPECT_EQ(Inventarios11(), (antes.isEmpty() ? QString() : antes + QLatin1Char(',')) + QStringLiteral("20:9"));
}

TEST_F(Inventarios, UnaFallaEnCadaPasoNoDejaUnInventarioVivoSinDetalle)
{
    ASSERT_EQ(ArmarInventarioPrevio(0), 9);
    // One successful generation is recorded to learn which statements it runs, so a step added to
    // it later is tested without touching a list here.
    RegistrarSentencias();
    ASSERT_NE(GenerarInventario(), 0);
    QList<TSentenciaVista> pasos;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        if (s.verbo != QStringLiteral("SELECT") && !pasos.contains(s))
            pasos << s;
    QuitarFallasInyectadas();
    // The numbering, the voucher, its index and log rows, the detail and
    // the two switches to live, and the transactions' own statements.
    ASSERT_GE(pasos.size(), 10);
    for (const TSentenciaVista& paso : pasos) {
        SCOPED_TRACE((paso.verbo + QLatin1Char(' ') + paso.tabla).toStdString());
        // Counted anew on each pass, because every pass ends by generating one more inventory.
        const qint64 vivosAntes =
            Texto(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 11 AND Estado = 20"))
                .toLongLong();
        const qint64 filasAntes = Texto(QStringLiteral("SELECT COUNT(*) FROM InvetarioDetalle")).toLongLong();
        InyectarFalla(paso.verbo, paso.tabla);
        EXPECT_ANY_THROW(GenerarInventario());
        // Shows that the exception came after the armed fault had fired. Without this, an error
        // from some other cause would pass for the injected one.
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 11 AND Estado = 20"))
                      .toLongLong(),
                  vivosAntes);
        // The total is compared across all vouchers, so detail rows left behind by the failed
        // attempt would show up even if no voucher claimed them.
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM InvetarioDetalle")).toLongLong(), filasAntes);
        // Every live inventory has its whole detail; any other has none.
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Comprobantes AS C WHERE C.TipoComprobante = 11 AND "
                                       "(SELECT COUNT(*) FROM InvetarioDetalle AS D WHERE D.Id_CompInventario = "
                                       "C.Id_Comprobante) <> IF(C.Estado = 20, 9, 0)")),
                  QStringLiteral("0"));
        // A failure that costs the session (its work table goes with it)
        // is previewed again; then it generates.
        ASSERT_EQ(ArmarInventarioPrevio(0), 9);
        EXPECT_NE(GenerarInventario(), 0);
    }
}

TEST_F(Inventarios, ElListadoDiceResponsableYDeposito)
{
    struct Caso {
        const char* que;
        qint32 deposito;
        QString lineaDeposito;
    };
    const Caso casos[] = {
        {"deposito", 2, QStringLiteral("SUC - Depósito sucursal Norte")},
        {"todos", 0, QString()},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_EQ(ArmarInventarioPrevio(c.deposito), 9);
        const qint32 id = GenerarInventario();
        DataCursor datos(SqlDetalleInventario(id));
        datos.open(Conexion().MyConnection);
        ReporteQr QR;
        ArmarReporteInventario(QR, id, datos);
        const QString pdf = dir.filePath(QStringLiteral("inv%1.pdf").arg(id));
        QR.GuardarPDF(pdf);
        // Collapses line breaks and runs of blanks into single spaces, so the cells of a printed
        // row can be searched for as one text.
        const QString texto = PdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(GetNombreYNroComprobante(id) + QStringLiteral(" del ") +
                                   QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Responsable : ")));
        for (const char* t : {"Codigo", "Descripción", "Rubro", "Stock", "Página 1", "Fecha : "})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        // The row reads code, description, Rubro 2 and the stock with a decimal comma: 50,00 for
        // deposit 2 and 250,00 for the general stock.
        EXPECT_TRUE(texto.contains(QStringLiteral("DIS-115 Disco de corte 115 mm x 25 2 ") +
                                   (c.deposito ? QStringLiteral("50,00") : QStringLiteral("250,00"))))
            << texto.toStdString();
        // Checks both ways: the deposit's line must be printed for deposit 2 and must be absent
        // for the general stock.
        EXPECT_EQ(texto.contains(QStringLiteral("SUC - Depósito sucursal Norte")), !c.lineaDeposito.isEmpty());
    }
}

// ---- A workstation killed while it generates ---------------------------------

namespace {

// Where the workstation is held and killed: before the n-th row of a kind
// written into a table.
struct Muerte {
    const char* nombre;
    const char* tabla;
    const char* verbo;
    // Counted from 1. With nine stock-keeping articles, 9 on the detail table is the last row.
    int enesima;
};

// The workstation: previews every deposit and generates, held by the server
// where its parent says. Skipped when the suite runs it directly.
class InventarioPuesto : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (EsquemaDelPuesto().isEmpty())
            GTEST_SKIP() << "run by InventarioMuerte";
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(EsquemaDelPuesto(), 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped the test, so the same condition keeps
        // it from releasing a module that was not connected.
        if (!EsquemaDelPuesto().isEmpty())
            LiberarDataModule();
    }
};

class InventarioMuerte : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(
            QStringLiteral("invmuerte"), true,
            {QString::fromLatin1(kSemillaInventarios), QStringLiteral("db/testing/810-fallas-provocadas.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }
    void MatarEn(const Muerte& m)
    {
        OtraSesion otra(schema);
        // The two sessions this process holds on the schema. The helpers get them as its own, so
        // that any other session there counts as the workstation's.
        const QList<qint64> propias{Cuenta(QStringLiteral("SELECT CONNECTION_ID()")),
                                    otra.Valor(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()};
        // Runs the test InventarioPuesto.Genera in a process of its own and passes the point to
        // stop at through the environment, for example "InvetarioDetalle,INSERT,9".
        std::unique_ptr<QProcess> puesto = IniciarPuesto(
            QStringLiteral("InventarioPuesto.Genera"), schema, QStringLiteral("i"),
            {{QStringLiteral("TRV_PAUSA"),
              QStringLiteral("%1,%2,%3").arg(QLatin1String(m.tabla), QLatin1String(m.verbo)).arg(m.enesima)}});
        const bool retenido = EsperarPuestoRetenido(*puesto, schema, propias);
        // Killed before the result of the wait is asserted, so a workstation that missed its point
        // is not left running when the assertion returns.
        MatarPuesto(*puesto, schema, propias);
        ASSERT_TRUE(retenido) << "the workstation never reached the point: " << puesto->readAll().toStdString();
        // The server must have dropped the dead session before anything is counted; while it
        // lasts, its transaction and locks may still be open.
        ASSERT_TRUE(SesionesAjenas(schema, propias).isEmpty());
    }
    QString schema;
};

} // namespace

TEST_F(InventarioPuesto, Genera)
{
    // Splitting an unset variable gives a single empty part, so the size check below stops the
    // test before the parts are used.
    const QStringList pausa = qEnvironmentVariable("TRV_PAUSA").split(QLatin1Char(','));
    ASSERT_EQ(pausa.size(), 3);
    ASSERT_EQ(ArmarInventarioPrevio(0), 9);
    // User variables belong to the session, so they are set on the connection that generates, and
    // only after the preview. The last one is how many rows to let through first: for the 9th row
    // it is 8, for the 1st it is 0.
    Conexion().exec(QStringLiteral("SET @PausaTabla = '%1', @PausaOperacion = '%2', @PausaTras = %3")
                        .arg(pausa[0], pausa[1])
                        .arg(pausa[2].toInt() - 1));
    // Nothing is asserted afterwards, because the parent kills this process while the call is
    // held.
    GenerarInventario();
}

// Killed at the number, at the voucher's and its index's inserts, at the
// first and the last detail row and at the switch to live: no inventory is
// in force without its whole detail, and one generated afterwards is whole.
TEST_F(InventarioMuerte, UnPuestoMuertoNoDejaUnInventarioVivoIncompleto)
{
    const Muerte muertes[] = {
        {"número", "NumeradoresComprobantes", "UPDATE", 1},  {"comprobante", "Comprobantes", "INSERT", 1},
        {"índice", "ComprobantesINX", "INSERT", 1},          {"primer renglón", "InvetarioDetalle", "INSERT", 1},
        {"último renglón", "InvetarioDetalle", "INSERT", 9}, {"puesta en vigor", "Comprobantes", "UPDATE", 1},
        {"índice en vigor", "ComprobantesINX", "UPDATE", 1},
    };
    // Counts the offenders: a voucher in state 20 must have nine detail rows and one in any other
    // state none, so 0 means no inventory is partial.
    const QString incompletos =
        QStringLiteral("SELECT COUNT(*) FROM Comprobantes AS C WHERE C.TipoComprobante = 11 AND "
                       "(SELECT COUNT(*) FROM InvetarioDetalle AS D WHERE D.Id_CompInventario = C.Id_Comprobante) <> "
                       "IF(C.Estado = 20, 9, 0)");
    const QString vivos =
        QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 11 AND Estado = 20");
    for (const Muerte& m : muertes) {
        SCOPED_TRACE(m.nombre);
        const qint64 antes = Cuenta(vivos);
        // An ASSERT that fails inside MatarEn only leaves that function; this wrapper makes it end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(MatarEn(m));
        EXPECT_EQ(Cuenta(vivos), antes);
        EXPECT_EQ(Cuenta(incompletos), 0);
        // A lock surviving the dead workstation would block the generation that follows.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        ASSERT_EQ(ArmarInventarioPrevio(0), 9);
        EXPECT_NE(GenerarInventario(), 0);
        EXPECT_EQ(Cuenta(vivos), antes + 1);
        EXPECT_EQ(Cuenta(incompletos), 0);
    }
}
