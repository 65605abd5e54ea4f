// The article search and the article report on the real server: the words,
// code, brand, sale/purchase, kind and category conditions of a search, the
// price with taxes by taxed share, a price type without a price column, the
// lists of numbers refused before any SQL, and the report read back from its
// PDF.
#include "articles/ArticulosMuestra.h"
#include "articles/ArticulosRpt.h"
#include "core/data/DataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/ByteSets.h"
#include "core/text/Decimal.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

const QString kSemillaMuestra = QStringLiteral("tests/articles/seeds/muestra-articulos.sql");

// The company is created once for the whole suite and shared by its tests, while the connection is
// made anew for each. Tests change only the two branch flags, through Conectar, and TearDown sets
// them back to 0.
class MuestraArticulos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the schema is created when the suite starts, not during static
        // initialisation, and can be released in TearDownTestSuite.
        schema = new QString(FreshCompany(QStringLiteral("artmue"), true, {kSemillaMuestra}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override { Conectar(false, false); }
    void TearDown() override
    {
        // The flags live in the shared schema and would otherwise carry over into the next test.
        // They are reset through a separate session before the module is released.
        OtraSesion(*schema).Exec(
            QStringLiteral("UPDATE Sucursales SET MuestraPreciosConImps = 0, UsaMarcasEnArticulos = 0"));
        LiberarDataModule();
    }
    // SetUp has already connected with both flags off; a test that needs others calls this again
    // before it builds its search or report. The flags are written first, so the new connection
    // starts with them in place. The active user is emptied and loaded again, and price type 1
    // becomes current.
    void Conectar(bool conImps, bool marcas, quint16 usuario = 1)
    {
        OtraSesion(*schema).Exec(
            QStringLiteral("UPDATE Sucursales SET MuestraPreciosConImps = %1, UsaMarcasEnArticulos = %2")
                .arg(int(conImps))
                .arg(int(marcas)));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(usuario);
        SetTipoPrecioActual(1);
    }
    // A price as the report prints it.
    static QString Cdp(double v) { return FormatFloat(GetCDPStr(), v); }
    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the contents.
    static QStringList Codigos(const DataCursor& q)
    {
        QStringList l;
        for (int r = 0; r < q.recordCount(); ++r)
            l << q.record(r).value(QStringLiteral("Codigo")).toString();
        return l;
    }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
};

} // namespace

TEST_F(MuestraArticulos, TheConditionsOfASearch)
{
    // An empty set puts no limit on the kind: with it "llave 10" also finds LLA-G10, which the set
    // holding just TTipoArtArticulo leaves out.
    const TSOBTiposArticulos todos;
    const TSOBTiposArticulos articulos = SetOfByte({TTipoArtArticulo});
    // Each row changes one condition against a similar search, so a failure points to that
    // condition. Dropping characters turns "lla$ve tu|bo" into "llave tubo", which finds LLA-T10,
    // and leading blanks in a code are ignored.
    struct Caso {
        const char* que;
        TEditBusquedaArt edit;
        QString texto;
        // With both flags set an article needs to be for sale or for purchase, not both: the
        // purchase-only LLA-T10 appears then, and drops out when only venta is set.
        bool venta, compra;
        TSOBTiposArticulos tipos;
        QString rubros;
        // Lifts the condition on inactive articles, which adds LLA-I10 to the result of "llave
        // 10".
        bool todos;
        QStringList codigos; // in description order
    } casos[] = {
        {"two words apart by several blanks",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave    10"),
         true,
         true,
         todos,
         {},
         false,
         {"LLA-10", "LLA-F10", "LLA-G10", "LLA-T10"}},
        {"the underscore matches itself",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("100_m"),
         true,
         true,
         todos,
         {},
         false,
         {"CIN-100"}},
        {"the percent sign never reaches SQL",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("100%m"),
         true,
         true,
         todos,
         {},
         false,
         {}},
        {"characters outside the list are dropped",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("lla$ve tu|bo"),
         true,
         true,
         todos,
         {},
         false,
         {"LLA-T10"}},
        {"sale only",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave combinada"),
         true,
         false,
         todos,
         {},
         false,
         {"LLA-10", "LLA-12"}},
        {"purchase only",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave combinada"),
         false,
         true,
         todos,
         {},
         false,
         {"LLA-10"}},
        {"sale only leaves the purchase-only wrench out",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave 10"),
         true,
         false,
         todos,
         {},
         false,
         {"LLA-10", "LLA-F10", "LLA-G10"}},
        {"kinds",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave 10"),
         true,
         true,
         articulos,
         {},
         false,
         {"LLA-10", "LLA-F10", "LLA-T10"}},
        {"categories",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave"),
         true,
         true,
         todos,
         QStringLiteral("2"),
         false,
         {"LLA-T10"}},
        {"all keeps the inactive, never the deleted",
         TEditBusquedaArt::Descripcion,
         QStringLiteral("llave 10"),
         true,
         true,
         todos,
         {},
         true,
         {"LLA-10", "LLA-F10", "LLA-G10", "LLA-I10", "LLA-T10"}},
        {"a code contained",
         TEditBusquedaArt::Codigo,
         QStringLiteral("  LLA-1"),
         true,
         true,
         todos,
         {},
         false,
         {"LLA-10", "LLA-12"}},
        {"an extended code that begins with it",
         TEditBusquedaArt::Codigo,
         QStringLiteral("77912340001"),
         true,
         true,
         todos,
         {},
         false,
         {"LLA-10", "LLA-12"}},
        {"a code with a quote and a backslash",
         TEditBusquedaArt::Codigo,
         QStringLiteral("O'B\\1"),
         true,
         true,
         todos,
         {},
         false,
         {"O'B\\1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TOpcionesMuestraArticulos op;
        // The expected lists are written in description order, so this option has to stay fixed
        // for every case.
        op.ArtOrdX = ArtOrdXDescripcion;
        op.Tipos = c.tipos;
        op.RubrosIN = c.rubros;
        op.EsParaVenta = c.venta;
        op.EsParaCompra = c.compra;
        op.Todos = c.todos;
        TMuestraArticulos m(op);
        // Each search in these tests is preceded by the choice of a price type, which settles the
        // price the query returns.
        m.PrepararTipoPrecio(1);
        // The last argument is the brand id; 0 means no brand condition.
        m.Buscar(c.edit, c.texto, 0);
        QStringList esperados;
        for (const QString& s : c.codigos)
            esperados << s;
        EXPECT_EQ(Codigos(m.MyQMuestra), esperados);
    }
}

TEST_F(MuestraArticulos, BrandStockCurrencyAndTheCodeOrder)
{
    // Brands are off after SetUp. This must come before the search object is built, since its
    // UsaMarcas is checked right after construction.
    Conectar(false, true);
    TOpcionesMuestraArticulos op;
    op.ArtOrdX = ArtOrdXCodigo;
    TMuestraArticulos m(op);
    ASSERT_TRUE(m.UsaMarcas);
    m.PrepararTipoPrecio(1);
    EXPECT_EQ(m.TituloPrecio(), QStringLiteral("Precio Lista 1"));
    const auto marcas = TMuestraArticulos::Marcas();
    // Fatal, because the entries at 0 and 1 are read next and a shorter list would be indexed out
    // of range.
    ASSERT_GE(marcas.size(), 3);
    // The list opens with an entry of id 0 for no brand, the same value that Buscar takes as no
    // condition.
    EXPECT_EQ(marcas.at(0), (QPair<qint32, QString>{0, QStringLiteral("Sin Marca")}));
    EXPECT_EQ(marcas.at(1).second, QStringLiteral("Bosch"));
    // A brand search clears the text: every article of the brand.
    m.Buscar(TEditBusquedaArt::Marca, QStringLiteral("tubo"), 1);
    EXPECT_EQ(Codigos(m.MyQMuestra), QStringList{QStringLiteral("LLA-10")});
    // The value comes from the current row, which is LLA-10 because the search returned a single
    // one.
    EXPECT_EQ(m.MyQMuestra.value(QStringLiteral("Marca")).toString(), QStringLiteral("Bosch"));
    // The active stock of both deposits, the inactive row left out.
    EXPECT_DOUBLE_EQ(m.MyQMuestra.value(QStringLiteral("Stock")).toDouble(), 8);
    EXPECT_EQ(m.MyQMuestra.value(QStringLiteral("DivisaSimbolo")).toString(), QStringLiteral("$"));
    EXPECT_EQ(m.MyQMuestra.value(QStringLiteral("EsOferta")).toInt(), 1);
    // "Sin Marca" adds no brand condition.
    m.Buscar(TEditBusquedaArt::Descripcion, QStringLiteral("llave combinada"), 0);
    // LLA-12 did not come up in the search by brand 1, so finding it here shows that id 0 does not
    // filter.
    EXPECT_EQ(Codigos(m.MyQMuestra), (QStringList{QStringLiteral("LLA-10"), QStringLiteral("LLA-12")}));
    EXPECT_FALSE(
        m.SqlBusqueda(TEditBusquedaArt::Descripcion, QStringLiteral("x"), 0).contains(QStringLiteral("(A.Id_Marca =")));
    // SqlBusqueda only builds text, so the call just above leaves the ids of the last Buscar
    // untouched. They come in the comma-separated form that TRptArticulos takes for its own list.
    EXPECT_EQ(m.IdsListados(), QStringLiteral("7701,7702"));
    // Numeric codes sort by value.
    EXPECT_TRUE(m.SqlBusqueda(TEditBusquedaArt::Codigo, QStringLiteral("1"), 0)
                    .contains(QStringLiteral("LPAD(TRIM(A.Codigo), 20")));
}

TEST_F(MuestraArticulos, TheFinalPriceAddsTheTaxOfTheTaxedShare)
{
    // Needs a new connection with the flag for prices with taxes on, made before the search object
    // exists.
    Conectar(true, false);
    TOpcionesMuestraArticulos op;
    TMuestraArticulos m(op);
    m.PrepararTipoPrecio(1);
    m.Buscar(TEditBusquedaArt::Descripcion, QStringLiteral("llave"), 0);
    // 100 at 21 % taxed 100 %, 50 % and 0 %.
    const struct {
        // The rate applies only to the taxed share: for LLA-12, 100 x 21 % x 50 % = 10.5, so the
        // final price is 110.5.
        const char* codigo;
        double final;
    } casos[] = {{"LLA-10", 121}, {"LLA-12", 110.5}, {"LLA-T10", 100}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Moves the cursor to the article. It is fatal because the values below would otherwise be
        // read from another row.
        ASSERT_TRUE(m.MyQMuestra.locate(QStringLiteral("Codigo"), QString::fromLatin1(c.codigo)));
        // Compared with a tolerance since the final price is the result of a calculation; the net
        // price below must remain exactly the stored 100, whatever the tax.
        EXPECT_NEAR(m.MyQMuestra.value(QStringLiteral("PrecioFinal")).toDouble(), c.final, 1e-9);
        EXPECT_DOUBLE_EQ(m.MyQMuestra.value(QStringLiteral("Precio")).toDouble(), 100);
    }
}

TEST_F(MuestraArticulos, APriceTypeWithoutAPriceColumnShowsZeroAndTellsWhy)
{
    TMuestraArticulos m({});
    // Price type 2 has no column of its own. The query must not name Precio2, or the server would
    // reject it, so the article is still listed with a price of 0 and AvisoPrecio carries the
    // reason.
    m.PrepararTipoPrecio(2);
    EXPECT_FALSE(m.AvisoPrecio().isEmpty());
    EXPECT_FALSE(m.SqlOri().contains(QStringLiteral("Precio2")));
    m.Buscar(TEditBusquedaArt::Codigo, QStringLiteral("LLA-10"), 0);
    ASSERT_EQ(m.MyQMuestra.recordCount(), 1);
    EXPECT_DOUBLE_EQ(m.MyQMuestra.value(QStringLiteral("Precio")).toDouble(), 0);
}

TEST_F(MuestraArticulos, ListsOfNumbersAreRefusedBeforeAnySql)
{
    // One sample for each way to break the form: text other than digits, an empty element, a
    // trailing comma, a blank and a wrong separator.
    for (const QString& mala : {QStringLiteral("1) OR (1=1"), QStringLiteral("1,,2"), QStringLiteral("1,2,"),
                                QStringLiteral(" 1"), QStringLiteral("1;2")}) {
        SCOPED_TRACE(mala.toStdString());
        TOpcionesMuestraArticulos op;
        op.RubrosIN = mala;
        TMuestraArticulos m(op);
        m.PrepararTipoPrecio(1);
        // The list is checked on searching: building the object and preparing the price type
        // accept it without complaint. The report behaves likewise and refuses in Abrir, not in
        // its constructor.
        EXPECT_THROW(m.Buscar(TEditBusquedaArt::Descripcion, QString(), 0), ErrorAlUsuario);
        TRptArticulos r({true, true, mala});
        EXPECT_THROW(r.Abrir(), ErrorAlUsuario);
    }
    EXPECT_NO_THROW(ChkListaNumerosSql(QStringLiteral("1,22,333"), QStringLiteral("x")));
    // An empty list is valid, as searches without a category condition pass one.
    EXPECT_NO_THROW(ChkListaNumerosSql(QString(), QStringLiteral("x")));
}

TEST_F(MuestraArticulos, CaptionsByKinds)
{
    // The caption has its own fixed order of words, whatever the order in which the kinds are
    // given: supplies, services and expenses read "Servicios Gastos Insumos". A surcharge next to
    // articles adds no word, and the empty set gets the general caption.
    const struct {
        TSOBTiposArticulos tipos;
        const char* caption;
    } casos[] = {
        {TSOBTiposArticulos{}, "Muestra de Artículos Generales"},
        {SetOfByte({TTipoArtArticulo}), "Muestra de Artículos"},
        {SetOfByte({TTipoArtInsumo, TTipoArtServicio, TTipoArtGasto}), "Muestra de Servicios Gastos Insumos"},
        {SetOfByte({TTipoArtArticulo, TTipoArtRecargo}), "Muestra de Artículos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CaptionMuestraArticulos(c.tipos), QString::fromUtf8(c.caption));
}

TEST_F(MuestraArticulos, TheReportListsTheIdsInThePriceListWithOrWithoutCost)
{
    // The folder and the PDFs in it are deleted when this object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both lists are searched in the text of the PDF. The absent texts matter as much as the
    // expected ones: they show that costs stay out when not asked for, and that "Final" appears
    // only with taxes.
    struct Caso {
        const char* que;
        bool porDescripcion;
        bool costo;
        bool conImps;
        QStringList esperados;
        QStringList ausentes;
    } casos[] = {
        {"by description with cost",
         true,
         true,
         false,
         {"Articulos por Descripción", "Precio Lista 1", "Costo", "LLA-10", "LLA-12", Cdp(61.25), Cdp(63.40)},
         {"LLA-F10", "Final"}},
        {"by code without cost",
         false,
         false,
         false,
         {"Articulos por Código", "Precio Lista 1", "LLA-10", "LLA-12"},
         {"Costo", Cdp(61.25), Cdp(63.40), "LLA-F10"}},
        {"with taxes", true, false, true, {"Precio Lista 1 Final", Cdp(121), Cdp(110.5)}, {"Costo"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Whether prices carry taxes is a flag of the branch, not an option of the report, so
        // every case connects again before building it.
        Conectar(c.conImps, false);
        // Three ids are asked for but 7709 is outside the price list, so Abrir counts 2 rows.
        TRptArticulos r({c.porDescripcion, c.costo, QStringLiteral("7701,7702,7709")});
        ASSERT_EQ(r.Abrir(), 2);
        EXPECT_EQ(r.TituloReporte(), c.porDescripcion ? QStringLiteral("Reporte de Articulos por Descripción")
                                                      : QStringLiteral("Reporte de Articulos por Código"));
        ReporteQr qr;
        r.Armar(qr);
        // The counter gives each case its own file, so that no case can read the PDF of an earlier
        // one.
        const QString pdf = dir.filePath(QStringLiteral("rpt%1.pdf").arg(n++));
        qr.GuardarPDF(pdf);
        const QString texto = PdfText(pdf);
        for (const QString& e : c.esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
        // By code LLA-10 comes first; by description too ("combinada 10" < "combinada 12").
        EXPECT_LT(texto.indexOf(QStringLiteral("LLA-10")), texto.indexOf(QStringLiteral("LLA-12")));
    }
    // Only ids outside the price list: nothing remains.
    TRptArticulos r({true, true, QStringLiteral("7709")});
    // Having no rows left is an ordinary result: Abrir returns 0 and does not throw, unlike with a
    // malformed list.
    EXPECT_EQ(r.Abrir(), 0);
}
