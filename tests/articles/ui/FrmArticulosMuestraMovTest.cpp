// The article movement views offscreen over November's movements of a
// drill: totals, averages and running balance, the workbook the grid
// exports, the chart's series, the article-and-entity view of a customer and
// the entity view of a supplier and of a customer.
#include "articles/Articulos.h"
#include "articles/ArticulosMovimientos.h"
#include "articles/ui/FrmArticulosMuestraMov.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/Planillas.h"
#include "core/text/Decimal.h"
#include "core/ui/GrillaVista.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

const QString kSemilla = QStringLiteral("tests/articles/seeds/movimientos-noviembre.sql");

// Shares one schema with November's movements among the tests and connects afresh for each one. No
// locale is fixed here: expected amounts are built with Importe, so no decimal or thousands
// separator is written into the checks.
class MovimientosArticulo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("artmovs"), true, {kSemilla})); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    static QString Importe(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }
    // A column of the grid's rows as shown, joined by "|".
    static QString Columna(GrillaVista* g, const QString& campo)
    {
        QStringList l;
        // A field that the grid does not have gives index -1, which the customer view's test uses
        // to show that Saldo is absent there.
        const int c = g->Modelo()->IndiceColumna(campo);
        for (int f = 0; f < g->Modelo()->rowCount(); ++f)
            l << g->Modelo()->TextoCelda(f, c);
        return l.join(QLatin1Char('|'));
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
};

const TDateTime kDesde = EncodeDate(2026, 11, 1);
const TDateTime kHasta = EncodeDate(2026, 11, 30);

} // namespace

TEST_F(MovimientosArticulo, ElMesDelTaladroConTotalesPromediosSaldoPlanillaYGrafico)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 1, a));
    TFrmArticulosMuestraMovDeArticulo f;
    f.PreparaArticulo(a, kDesde, kHasta);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimientos de (TAL-1320) Taladro percutor 13 mm 1020 W"));
    // Sold 20 and 5 (at 18,500 and 18,000 after 10 %), bought 30 at 11,800,
    // 2 given back; the receipt's line leaves the balance as it was.
    const TTotalesMovArticulo& t = f.Totales();
    EXPECT_DOUBLE_EQ(t.TotalCantIngresos, 32);
    EXPECT_DOUBLE_EQ(t.TotalCantEgresos, 25);
    EXPECT_DOUBLE_EQ(t.TotalCosto, 354000);
    EXPECT_DOUBLE_EQ(t.TotalPrecio, 460000);
    // The average cost divides by all the units that came in, the 2 given back included, though
    // these add nothing to the cost: 354000 / 32 = 11062.5, not the purchase price of 11800. The
    // average sale price is (20 * 18500 + 5 * 18000) / 25 = 18400.
    EXPECT_DOUBLE_EQ(t.PromedioCosto(), 11062.5);
    EXPECT_DOUBLE_EQ(t.PromedioPrecio(), 18400);
    EXPECT_EQ(f.LblTotIngresos->text(), Importe(32));
    // Incoming less outgoing: 32 - 25 = 7.
    EXPECT_EQ(f.LblDiferencia->text(), Importe(7));
    EXPECT_EQ(f.LblTotCosto->text(), Importe(354000));
    EXPECT_EQ(f.LblPromCosto->text(), Importe(11062.5));
    EXPECT_EQ(f.LblPromPrecio->text(), Importe(18400));
    // The receipt's line counts as a row although it moves no stock, so there are five rows and,
    // just below, four bars between their balances.
    EXPECT_EQ(f.cxGrdMovs->Modelo()->rowCount(), 5);
    EXPECT_EQ(Columna(f.cxGrdMovs, QStringLiteral("Saldo")).count(QLatin1Char('|')), 4);
    EXPECT_EQ(Columna(f.cxGrdMovs, QStringLiteral("TipoComprobanteSTR")), QStringLiteral("FA|FAC|NCA|FA|RAN"))
        << Columna(f.cxGrdMovs, QStringLiteral("TipoComprobanteSTR")).toStdString();
    // Section 1 is the second row, the purchase. It shows the supplier's own voucher number, and
    // in the next check the supplier's code 500 among customers' codes.
    EXPECT_EQ(Columna(f.cxGrdMovs, QStringLiteral("NroComprobanteLegal")).section(QLatin1Char('|'), 1, 1),
              QStringLiteral("0007-00004512"));
    EXPECT_EQ(Columna(f.cxGrdMovs, QStringLiteral("CodEmpresa")), QStringLiteral("1|500|1|2|2"));
    EXPECT_EQ(OtraSesion(*schema).Valor(QStringLiteral("SELECT 1")).toInt(), 1);

    // The workbook: the rows and, last, the sums of the quantity columns.
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("movimientos.xlsx"));
    // The file name has to be queued before the click, which asks for it and writes the workbook
    // before returning.
    seam.answerFile(archivo);
    f.BtnExcel->click();
    HojaPlanilla hoja;
    LeerPrimeraHoja(archivo, hoja);
    // Seven rows: the headings in row 0, the five movements in rows 1 to 5 and the sums in row 6.
    ASSERT_EQ(hoja.Filas(), 7);
    // Columns are found by their heading, so the test does not depend on their order. A missing
    // heading gives -1, hence the two assertions before the index is used.
    const int ingreso = int(hoja.filas[0].indexOf(QStringLiteral("Ingreso")));
    const int egreso = int(hoja.filas[0].indexOf(QStringLiteral("Egreso")));
    ASSERT_GE(ingreso, 0);
    ASSERT_GE(egreso, 0);
    EXPECT_EQ(hoja.Texto(6, ingreso), QStringLiteral("32"));
    EXPECT_EQ(hoja.Texto(6, egreso), QStringLiteral("25"));

    // The chart: sale price, cost, incoming and outgoing by date.
    const auto series = f.Grafico->series();
    // An assertion and not an expectation, because series[1] is indexed further down.
    ASSERT_EQ(series.size(), 4);
    QStringList nombres;
    QList<int> puntos;
    for (QAbstractSeries* s : series) {
        nombres << s->name();
        // The number of points belongs to QLineSeries and not to the base class. The cast is
        // unchecked, so it relies on the chart holding line series and nothing else.
        puntos << int(static_cast<QLineSeries*>(s)->count());
    }
    EXPECT_EQ(nombres, QStringList({QStringLiteral("P.U.Venta"), QStringLiteral("P.U.Costo"),
                                    QStringLiteral("Ingresos"), QStringLiteral("Egresos")}));
    // The lengths differ because a line adds points just to the series that concern it: one
    // purchase gives one cost, the purchase and the return give two incoming points, and the two
    // sales two outgoing ones.
    EXPECT_EQ(puntos, QList<int>({3, 1, 2, 2}));
    // Unticking hides the series but keeps it in the chart, so the list taken earlier still holds
    // it at the same place.
    f.ChkPUCosto->setChecked(false);
    EXPECT_FALSE(series[1]->isVisible());
    // The series were filled while the chart was still hidden; the button shows and hides it
    // without preparing the data again.
    EXPECT_FALSE(f.GraficoVisible());
    f.BtnGrafico->click();
    EXPECT_TRUE(f.GraficoVisible());
    EXPECT_EQ(f.BtnGrafico->text(), QStringLiteral("Ocultar Gráfico"));
    // isHidden and not isVisible, because the window itself is never shown here and isVisible
    // would be false for the button in either case.
    EXPECT_TRUE(f.BtnVerComprobante->isHidden());
    f.BtnGrafico->click();
    EXPECT_FALSE(f.GraficoVisible());
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(MovimientosArticulo, SaldosEnUnidadesEnterasOConDecimales)
{
    // Three lines of an article in December: +2.5, +1 and -0.5.
    Exec(QStringLiteral(
        "INSERT INTO ComprobantesDetalles (Id_Venta, Id_Entidad, Id_Sucursal, Id_Comprobante, Fecha, TipoComprobante, "
        "Id_Empresa, Id_Proveedor, Id_Articulo, Cantidad, Precio, CotizacionDivisa, AfectoStock, Estado) VALUES "
        "(9801, 1, 1, 9701, '2026-12-01', 26, 12, 12, 2, 2.5, 100, 1, 1, 20), "
        "(9802, 1, 1, 9701, '2026-12-02', 26, 12, 12, 2, 1, 100, 1, 1, 20), "
        "(9803, 1, 1, 9703, '2026-12-03', 12, 2, NULL, 2, 0.5, 150, 1, 1, 20)"));
    struct Caso {
        quint8 unidad;
        const char* saldos;
    };
    // With unit 7 the balance is cut to a whole number at each line and carried on from there: 2.5
    // gives 2, 2 + 1 gives 3, and 3 - 0.5 = 2.5 gives 2 again. Cutting just the shown figure would
    // end in 3. Units 1 and 0 carry the decimals: 2.5, 3.5, 3.
    const Caso casos[] = {{7, "2|3|2"}, {1, "2.5|3.5|3"}, {0, "2.5|3.5|3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.unidad));
        TRArticulo a;
        ASSERT_TRUE(GetRArticulo(ArtOrdXId, 2, a));
        // The unit is changed in the record in memory and not in the table, so the three cases run
        // over the same stored lines.
        a.IdUnidad = c.unidad;
        ArmarMovimientosDeArticulo(a, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31));
        // The call above leaves its result in ArtMovs_TMP. The order is spelled out because
        // GROUP_CONCAT promises none by itself, and a running balance means something only in the
        // order of its lines.
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Saldo ORDER BY Fecha, Idtmp SEPARATOR '|') AS "
                                                "Result FROM ArtMovs_TMP")),
                  QLatin1String(c.saldos));
    }
}

TEST_F(MovimientosArticulo, UnPeriodoSinLineasDaCeros)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 1, a));
    TFrmArticulosMuestraMovDeArticulo f;
    f.PreparaArticulo(a, EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31));
    const TTotalesMovArticulo& t = f.Totales();
    EXPECT_EQ(t.TotalCantIngresos + t.TotalCantEgresos + t.TotalCosto + t.TotalPrecio, 0);
    // With no units to divide by, both averages are plain zeros and not the NaN that 0 / 0 would
    // give.
    EXPECT_EQ(t.PromedioCosto(), 0);
    EXPECT_EQ(t.PromedioPrecio(), 0);
    EXPECT_EQ(f.LblPromPrecio->text(), Importe(0));
    EXPECT_EQ(f.cxGrdMovs->Modelo()->rowCount(), 0);
}

TEST_F(MovimientosArticulo, ElArticuloConUnClienteDaSuPrecioPromedio)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 1, a));
    TFrmArticulosMuestraMovDeArticulo f;
    f.PreparaArticuloAEmpresa(12, a, 2, QStringLiteral("2"), QStringLiteral("CORRALON EL PROGRESO S.A."), kDesde,
                              kHasta);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Movimientos de (TAL-1320) Taladro percutor 13 mm 1020 W a 2 CORRALON EL PROGRESO S.A."));
    // The customer's lines of the drill, of any stock effect: 5 sold at
    // 18,000 after the discount, and the receipt's line.
    EXPECT_EQ(f.cxGrdMovs->Modelo()->rowCount(), 2);
    // The receipt's line is listed but does not enter the totals: 5 units, and 5 * 18000 = 90000.
    EXPECT_DOUBLE_EQ(f.Totales().TotalCantEgresos, 5);
    EXPECT_DOUBLE_EQ(f.Totales().TotalPrecio, 90000);
    EXPECT_DOUBLE_EQ(f.Totales().PromedioPrecio(), 18000);
    EXPECT_EQ(f.LblPromPrecio->text(), Importe(18000));
    // isVisibleTo asks whether the label would show if the form did, which is what can be known of
    // a form that is never opened.
    EXPECT_FALSE(f.LblTotIngresos->isVisibleTo(&f));
    // This view lists lines of any stock effect, and shows the plain Cantidad in place of a
    // running balance.
    EXPECT_EQ(f.cxGrdMovs->Modelo()->IndiceColumna(QStringLiteral("Saldo")), -1);
    EXPECT_GE(f.cxGrdMovs->Modelo()->IndiceColumna(QStringLiteral("Cantidad")), 0);
}

TEST_F(MovimientosArticulo, LaVistaDeUnaEmpresaTomaComprasPorProveedorYVentasPorCliente)
{
    struct Caso {
        qint32 empresa;
        const char* codigo;
        const char* nombre;
        int lineas;
        double costo, precio;
    };
    const Caso casos[] = {
        {12, "500", "HERRAMIENTAS ARGENTINAS S.A.", 1, 354000, 354000},
        {2, "2", "CORRALON EL PROGRESO S.A.", 2, 59000, 103500},
        {7, "7", "INSTALACIONES SUR S.R.L.", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFrmArticulosMuestraMovXEmpresa f;
        f.PreparaEmpresa(c.empresa, QLatin1String(c.codigo), QString::fromUtf8(c.nombre), kDesde, kHasta);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Movimientos de Empresa: %1 - %2")
                                       .arg(QLatin1String(c.codigo), QString::fromUtf8(c.nombre)));
        EXPECT_EQ(f.cxGrdMovs->Modelo()->rowCount(), c.lineas);
        EXPECT_DOUBLE_EQ(f.Totales().TotalCosto, c.costo);
        EXPECT_DOUBLE_EQ(f.Totales().TotalPrecio, c.precio);
        // One label carries both sums, the cost first and the price after three spaces.
        EXPECT_EQ(f.LblTotales->text(),
                  QStringLiteral("Totales  $ :  ") + Importe(c.costo) + QStringLiteral("   ") + Importe(c.precio));
        ASSERT_EQ(f.Grafico->series().size(), 2);
        // Both series exist from the start, but just the first is shown.
        EXPECT_TRUE(f.Grafico->series()[0]->isVisible());
        EXPECT_FALSE(f.Grafico->series()[1]->isVisible());
    }
}
