/*
 * Tests the grid widget together with the registry that gives standard grids their look and title
 * sorting. A registered grid occupies a numbered slot; a click on one of its titles goes through
 * that slot to the query, which is reordered, and the model then shows the new order. Rows come
 * from small queries made of constants, so only a connection is needed and no table. List grids,
 * the footer and the text for an empty result are set up directly on the widget, without
 * registration.
 */
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/Sistemas.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/GrillasEstandar.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// The columns are chosen so that sorting by each gives a different order of Id: 2, 1, 3 by name,
// 2, 3, 1 by amount and 3, 2, 1 by date. The lower-case "alfa" comes first only if the case of
// letters is ignored.
const QString kFilas = QStringLiteral(
    "SELECT * FROM (SELECT 1 AS Id, CAST('Bravo' AS CHAR(20)) AS Nombre, CAST(30.5 AS DECIMAL(12,3)) AS Importe,"
    " DATE('2024-03-05') AS Fecha"
    " UNION ALL SELECT 2, 'alfa', 10.25, DATE('2024-01-31')"
    " UNION ALL SELECT 3, 'Charly', 20, DATE('2023-12-01')) AS T ORDER BY Id");

// Reads the text as displayed, so both the order of the rows and the format of the cells can be
// compared.
QStringList Columna(const GrillaVista& g, int col)
{
    QStringList l;
    for (int f = 0; f < g.Modelo()->rowCount(); ++f)
        l << g.Modelo()->TextoCelda(f, col);
    return l;
}

} // namespace

// Has two cursors over the same rows, so one grid can be sorted while the other's query is seen to
// stay as it was.
class GrillaVistaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("grillavista"), false); }
    void SetUp() override
    {
        ConnectModule(schema);
        q.setSql(kFilas);
        q.open(DtMod->MyConnection);
        q2.setSql(kFilas);
        q2.open(DtMod->MyConnection);
        // This global remembers the last title clicked, in whatever grid; -1 stops a click made in
        // an earlier test from counting here.
        PreviousColumnIndex = -1;
    }
    void TearDown() override
    {
        // Slots are numbered from 1, as 0 means not registered. Those still taken are freed before
        // the module goes away.
        for (int s = 1; s <= kSlotsDBGrid; ++s)
            if (TtrvDBGrids* o = GetDBGridSlot(s))
                LiberarDBGrid(o->Grid());
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    DataCursor q, q2;
};
QString GrillaVistaTest::schema;

TEST_F(GrillaVistaTest, RegisteredGridsTakeTheLowestFreeSlot)
{
    GrillaVista a, b, c;
    a.SetQuery(&q);
    b.SetQuery(&q2);
    InicializarDBGrid(&a, false, q);
    InicializarDBGrid(&b, false, q2);
    EXPECT_EQ(GetArrayDbGrid(&a), 1);
    EXPECT_EQ(GetArrayDbGrid(&b), 2);
    EXPECT_EQ(GetArrayDbGrid(&c), 0);
    LiberarDBGrid(&c); // not registered: nothing happens
    LiberarDBGrid(&a);
    EXPECT_EQ(GetArrayDbGrid(&a), 0);
    // The second keeps sorting; the next registration reuses slot 1.
    emit b.TituloClick(1);
    EXPECT_EQ(Columna(b, 1), (QStringList{QStringLiteral("alfa"), QStringLiteral("Bravo"), QStringLiteral("Charly")}));
    InicializarDBGrid(&c, false, q);
    EXPECT_EQ(GetArrayDbGrid(&c), 1);
    // A grid registered twice takes two slots.
    InicializarDBGrid(&c, false, q);
    // Slot 2 is still held by b, so the second registration of c goes to 3.
    EXPECT_EQ(GetDBGridSlot(3)->Grid(), &c);
}

// With every slot taken, a further grid still gets its alternate rows, but its title clicks reach
// no query.
TEST_F(GrillaVistaTest, FullSlotsLeaveTheLookWithoutSorting)
{
    std::vector<std::unique_ptr<GrillaVista>> grillas;
    for (int i = 0; i < kSlotsDBGrid; ++i) {
        grillas.push_back(std::make_unique<GrillaVista>());
        InicializarDBGrid(grillas.back().get(), false, q);
    }
    GrillaVista extra;
    InicializarDBGrid(&extra, false, q2);
    EXPECT_EQ(GetArrayDbGrid(&extra), 0);
    EXPECT_TRUE(extra.FilasAlternadas());
    emit extra.TituloClick(1);
    EXPECT_EQ(q2.indexFieldNames(), QString());
    // A grid that goes away gives its slot back.
    grillas[4].reset();
    GrillaVista otra;
    InicializarDBGrid(&otra, false, q2);
    // Index 4 in the vector was the fifth grid registered, so the slot it gave back is number 5.
    EXPECT_EQ(GetArrayDbGrid(&otra), 5);
}

// Checks that each column keeps its own direction, while the bold title belongs to the last column
// clicked.
TEST_F(GrillaVistaTest, TitleClicksSortAscendingThenDescendingPerColumn)
{
    GrillaVista g;
    InicializarDBGrid(&g, false, q);
    GrillaModelo* m = g.Modelo();
    // Field formats of the registered grids.
    EXPECT_EQ(Columna(g, 2), (QStringList{QStringLiteral("30,50"), QStringLiteral("10,25"), QStringLiteral("20,00")}));
    EXPECT_EQ(Columna(g, 3).first(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    // This click starts at the header itself, to check that it is passed on as TituloClick; the
    // later ones emit that signal directly.
    g.horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(q.indexFieldNames(), QStringLiteral("Importe ASC"));
    EXPECT_EQ(Columna(g, 0), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_TRUE(m->TituloNegrita(2));
    EXPECT_TRUE(m->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(PreviousColumnIndex, 2);

    emit g.TituloClick(2);
    EXPECT_EQ(q.indexFieldNames(), QStringLiteral("Importe DESC"));
    EXPECT_EQ(Columna(g, 0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    emit g.TituloClick(2);
    EXPECT_EQ(q.indexFieldNames(), QStringLiteral("Importe ASC"));

    // Another column starts ascending; the previous title loses its bold.
    emit g.TituloClick(3);
    EXPECT_EQ(q.indexFieldNames(), QStringLiteral("Fecha ASC"));
    EXPECT_EQ(Columna(g, 0), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_FALSE(m->TituloNegrita(2));
    EXPECT_TRUE(m->TituloNegrita(3));
    // And the first column's turn went on where it was: descending now.
    emit g.TituloClick(2);
    EXPECT_EQ(q.indexFieldNames(), QStringLiteral("Importe DESC"));
}

// Compares the colours the grid computes with the pixels it paints. The product's colour is asked
// for between CrearVXSecurity and LiberarVXSecurity.
TEST_F(GrillaVistaTest, RowsAreDrawnAlternatelyAndTheSelectionInTheProductColour)
{
    CrearVXSecurity();
    GrillaVista g;
    InicializarDBGrid(&g, false, q);
    g.resize(500, 200);
    g.show();
    g.selectRow(2);
    QApplication::processEvents();
    EXPECT_EQ(g.ColorFila(0, false), QColor(231, 241, 231)); // record 1: odd
    EXPECT_EQ(g.ColorFila(1, false), QColor(Qt::white));     // record 2: even
    EXPECT_EQ(g.ColorFila(2, true), SetColor2());
    EXPECT_EQ(SetColor2(), QColor(54, 54, 54));

    const QImage img = g.viewport()->grab().toImage();
    const auto colorEn = [&](int fila) {
        const QRect r = g.visualRect(g.Modelo()->index(fila, 1));
        // A point near the right edge at mid height, clear of the short names that are drawn from
        // the left, so the background is sampled and not a letter.
        return img.pixelColor(r.right() - 3, r.center().y());
    };
    EXPECT_EQ(colorEn(0), QColor(231, 241, 231));
    EXPECT_EQ(colorEn(1), QColor(Qt::white));
    EXPECT_EQ(colorEn(2), QColor(54, 54, 54));
    // The current row of the grid is the query's current row.
    EXPECT_EQ(q.recNo(), 2);
    LiberarVXSecurity();
}

TEST_F(GrillaVistaTest, EditableGridsShowTheIndicatorAndSelectCells)
{
    GrillaVista g;
    InicializarDBGrid(&g, true, q);
    EXPECT_FALSE(g.verticalHeader()->isHidden());
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectItems);
    GrillaVista r;
    InicializarDBGrid(&r, false, q2);
    EXPECT_TRUE(r.verticalHeader()->isHidden());
    EXPECT_EQ(r.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(r.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(GrillaVistaTest, FooterAndEmptyText)
{
    GrillaVista g;
    g.SetQuery(&q);
    ColumnaGrilla imp(QStringLiteral("Importe"));
    imp.sumaPie = true;
    imp.formatoPie = QStringLiteral("0.00");
    g.SetColumnas({ColumnaGrilla(QStringLiteral("Nombre")), imp});
    g.Modelo()->SetPieVisible(true);
    g.SetTextoVacio(QStringLiteral("Sin Operaciones"));
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.Pie()->isVisible());
    // The sum of the three rows: 30.50 + 10.25 + 20 = 60.75, shown with a decimal comma.
    EXPECT_EQ(g.Modelo()->TextoPie(1), QStringLiteral("60,75"));
    EXPECT_GT(g.Pie()->height(), 0);
    EXPECT_LE(g.Pie()->geometry().bottom(), g.height());

    // An empty result: the empty text is drawn over the rows.
    DataCursor vacio(QStringLiteral("SELECT 'x' AS Nombre, 1.5 AS Importe FROM DUAL WHERE 1 = 0"));
    vacio.open(DtMod->MyConnection);
    const QImage antes = g.viewport()->grab().toImage();
    g.SetQuery(&vacio);
    QApplication::processEvents();
    EXPECT_EQ(g.Modelo()->rowCount(), 0);
    EXPECT_EQ(g.Modelo()->TextoPie(1), QStringLiteral("0,00"));
    const QImage img = g.viewport()->grab().toImage();
    // There are no rows to draw, so dark pixels in the top 40 lines have to come from the text.
    // Counting a few of them avoids depending on the font.
    int oscuros = 0;
    for (int y = 0; y < 40 && y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 160)
                ++oscuros;
    EXPECT_GT(oscuros, 10) << "the empty text was not drawn";

    int dobles = -1;
    QObject::connect(&g, &GrillaVista::FilaDobleClick, [&](int f) { dobles = f; });
    // Goes back to a query with rows for the double click; it also lets go of vacio, which is
    // destroyed before g.
    g.SetQuery(&q);
    emit g.doubleClicked(g.Modelo()->index(1, 0));
    EXPECT_EQ(dobles, 1);
}

// A list grid: reals in the regional two-decimal format unless a column has
// a format of its own, every column as wide as its caption and cells, and
// the elastic column (named, or the widest text column) taking the width
// the window gives.
TEST_F(GrillaVistaTest, AListGridFormatsAmountsFitsItsColumnsAndFollowsTheWindow)
{
    struct Caso {
        const char* que;
        QString elastica;
        int esperada; // column that takes the rest
    };
    // Without a name the choice falls on Nombre, the only text column of the query, although the
    // caption of the first column is longer.
    const Caso casos[] = {
        {"named", QStringLiteral("Fecha"), 3},
        {"widest text", QString(), 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QWidget ventana;
        auto* g = new GrillaVista(&ventana);
        g->SetQuery(&q);
        g->SetColumnasLista({ColumnaGrilla(QStringLiteral("Id"), QStringLiteral("Número de renglón")),
                             ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Empresa")),
                             ColumnaGrilla(QStringLiteral("Importe")), ColumnaGrilla(QStringLiteral("Fecha"))},
                            c.elastica);
        ventana.resize(500, 300);
        g->setGeometry(0, 0, 500, 300);
        ventana.show();
        g->Recargar();
        QApplication::processEvents();
        EXPECT_EQ(Columna(*g, 2),
                  (QStringList{QStringLiteral("30,50"), QStringLiteral("10,25"), QStringLiteral("20,00")}));
        EXPECT_EQ(g->ColumnaElastica(), c.esperada);
        int suma = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(g->columnWidth(i), g->horizontalHeader()->sectionSizeHint(i)) << i;
            suma += g->columnWidth(i);
        }
        // The elastic column fills exactly what the others leave, so no gap or horizontal
        // scrolling remains.
        EXPECT_EQ(suma, g->viewport()->width());
        const int antes = g->columnWidth(c.esperada);
        g->setGeometry(0, 0, 800, 300);
        QApplication::processEvents();
        // The window grew from 500 to 800, and the whole 300 must go to the elastic column.
        EXPECT_EQ(g->columnWidth(c.esperada), antes + 300);
    }
    // A format of the column's own wins.
    GrillaVista g;
    g.SetQuery(&q);
    g.SetColumnasLista({ColumnaGrilla(QStringLiteral("Importe"), QString(), QStringLiteral("0.000"))});
    EXPECT_EQ(Columna(g, 0).first(), QStringLiteral("30,500"));
}
