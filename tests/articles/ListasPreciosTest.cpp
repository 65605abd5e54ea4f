// Price-list formats on the real server: the column map against the table,
// a format saved and read back, a categories text that expands to nothing
// refused, the selection's filters, the order by highest amount without
// ORDER BY, and the labels of a voucher's lines (one per whole unit).
#include "articles/ListasPrecios.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/ColumnasTabla.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

namespace {

// Both texts are template arguments of the fixture below. A string literal cannot be one, so they
// are named arrays with static storage.
inline constexpr char kEtiqueta[] = "listasprecios";
inline constexpr char kSemilla[] = "tests/articles/seeds/listas-precios.sql";
class ListasPrecios : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // The codes a selection gives, in its order.
    QStringList Codigos(const QString& sql)
    {
        // Keeps the rows' order and repeats, so comparing the list checks which articles come, how
        // often and in what sequence.
        QStringList r;
        QSqlQuery q = Conexion().query(sql);
        while (q.next())
            r << LeerArticuloLista(q.record()).Codigo;
        return r;
    }
};

// An empty text means that map and table agree; on failure the text returned is printed.
TEST_F(ListasPrecios, TheColumnMapMatchesTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasListaPrecio()), QString()); }

TEST_F(ListasPrecios, AFormatIsSavedAndReadBack)
{
    // The third argument comes back as IdConjunto when the format is read below.
    TRListaPrecio L = NuevaListaPrecio(1, 1, 9701);
    L.Titulo = QStringLiteral("Mostrador");
    L.Rubros = QStringLiteral("71-72");
    L.RecargoLista = 12.5;
    // Columns 1 and 3 are in use and 2 is left alone, so a reader that shifted or packed the
    // columns would be noticed.
    L.Preciocol3EqEnArticulos = QStringLiteral("PrecioVenta2");
    L.TituloCol3 = QStringLiteral("Gremio");
    L.Col3Activa = true;
    L.SoloConPreciosModifDesde = QDate(2026, 11, 1);
    L.DivisaListado = 'D';
    GuardarListaPrecio(L);
    // GuardarListaPrecio writes the new id into L itself, and the rest of the test works through
    // that id.
    ASSERT_GT(L.IdListaPrecio, 0);
    TRListaPrecio leida;
    ASSERT_TRUE(LeerListaPrecio(L.IdListaPrecio, leida));
    EXPECT_EQ(leida.Titulo, QStringLiteral("Mostrador"));
    EXPECT_EQ(leida.Rubros, QStringLiteral("71-72"));
    EXPECT_DOUBLE_EQ(leida.RecargoLista, 12.5);
    // PrecioCol, TituloCol and ColActiva count from 0, so index 2 reads the fields numbered 3.
    EXPECT_EQ(leida.PrecioCol(2), QStringLiteral("PrecioVenta2"));
    EXPECT_EQ(leida.TituloCol(2), QStringLiteral("Gremio"));
    EXPECT_TRUE(leida.ColActiva(0) && leida.ColActiva(2) && !leida.ColActiva(1));
    EXPECT_EQ(leida.SoloConPreciosModifDesde, QDate(2026, 11, 1));
    EXPECT_EQ(leida.DivisaListado, 'D');
    EXPECT_EQ(leida.IdConjunto, 9701);
    EXPECT_EQ(leida.FechaUltImp, 0);
    // A saved format starts with FechaUltImp at 0; only this call is expected to move it.
    MarcarImpresionLista(L.IdListaPrecio);
    ASSERT_TRUE(LeerListaPrecio(L.IdListaPrecio, leida));
    EXPECT_GT(leida.FechaUltImp, 0);

    leida.Rubros = QStringLiteral("abc");
    try {
        GuardarListaPrecio(leida);
        // ADD_FAILURE does not leave the test, so the format is still deleted below when the
        // refusal is missing.
        ADD_FAILURE() << "saved";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Valor Incorrecto en Rubros. Ej.: 0-2047"));
    }
    EliminarListaPrecio(L.IdListaPrecio);
    // The list query is wrapped as a derived table, which needs the alias X, and must no longer
    // give the deleted id.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM (") + SQLFormatosListas(0) +
                            QStringLiteral(") X WHERE "
                                           "Id_ListaPrecio = ") +
                            N(L.IdListaPrecio)),
              0);
}

TEST_F(ListasPrecios, TheSelectionFollowsTheFormatsFilters)
{
    // Each change is applied to a fresh format, so no case inherits a filter from the one before.
    struct Caso {
        const char* nombre;
        std::function<void(TRListaPrecio&)> cambio;
        QStringList codigos;
    };
    const QList<Caso> casos = {
        {"listed, live, for sale",
         [](TRListaPrecio&) {},
         {QStringLiteral("PL-100"), QStringLiteral("PL-200"), QStringLiteral("PL-300")}},
        {"only offers", [](TRListaPrecio& L) { L.SoloOfertas = true; }, {QStringLiteral("PL-100")}},
        {"one brand", [](TRListaPrecio& L) { L.IdMarca = 9702; }, {QStringLiteral("PL-200"), QStringLiteral("PL-300")}},
        {"the brand ignored when grouping by brand",
         [](TRListaPrecio& L) {
             // The same brand that left only PL-200 and PL-300 above now lets PL-100 through as
             // well.
             L.IdMarca = 9702;
             L.AgrupaXMarca = true;
         },
         {QStringLiteral("PL-100"), QStringLiteral("PL-200"), QStringLiteral("PL-300")}},
        {"an active column of zero prices",
         [](TRListaPrecio& L) {
             // An active column whose price is zero takes the article out of the list, and here
             // that empties it.
             L.Preciocol2EqEnArticulos = QStringLiteral("PrecioVenta4");
             L.Col2Activa = true;
         },
         {}},
        {"zero prices printed",
         [](TRListaPrecio& L) {
             // The same column as in the case before; the switch alone brings the three articles
             // back.
             L.Preciocol2EqEnArticulos = QStringLiteral("PrecioVenta4");
             L.Col2Activa = true;
             L.ImprimeArtsConPrecioCero = true;
         },
         {QStringLiteral("PL-100"), QStringLiteral("PL-200"), QStringLiteral("PL-300")}},
        {"only with stock", [](TRListaPrecio& L) { L.SoloProductosConStock = true; }, {}},
    };
    for (const Caso& c : casos) {
        TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
        L.Rubros = QStringLiteral("71-72");
        c.cambio(L);
        QString rubros;
        // CondicionRubros turns "71-72" into an SQL condition. It is joined with AND, so the
        // selection must end inside its WHERE and the order must come last.
        ASSERT_TRUE(CondicionRubros(L.Rubros, rubros));
        EXPECT_EQ(Codigos(SQLArticulosLista(L, 1) + QStringLiteral("\n  AND ") + rubros + QLatin1Char('\n') +
                          OrdenArticulosLista(ArtOrdXCodigo)),
                  c.codigos)
            << c.nombre;
    }
    // The order by highest amount adds no ORDER BY.
    TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
    EXPECT_FALSE(
        (SQLArticulosLista(L, 1) + OrdenArticulosLista(ArtOrdXMayorImporte)).contains(QStringLiteral("ORDER")));
}

TEST_F(ListasPrecios, LabelsOfAVoucherOnePerWholeUnit)
{
    // Voucher 9701 gives three labels of PL-100 and two of PL-300. The last id matches no voucher
    // and must give an empty list, even right after one that filled the table.
    const struct {
        qint32 comp;
        QStringList codigos;
    } casos[] = {
        {9701,
         {QStringLiteral("PL-100"), QStringLiteral("PL-100"), QStringLiteral("PL-100"), QStringLiteral("PL-300"),
          QStringLiteral("PL-300")}},
        {9702, {QStringLiteral("PL-100"), QStringLiteral("PL-100")}},
        {1234567, {}},
    };
    for (const auto& c : casos) {
        // The label query takes no voucher id: it reads what this call left, so the call must come
        // first and replace the rows of the previous voucher.
        LlenarArtsTmpDeComprobante(c.comp);
        EXPECT_EQ(Codigos(SQLArticulosEtiquetasComprobante() + QLatin1Char('\n') + OrdenArticulosLista(ArtOrdXCodigo)),
                  c.codigos)
            << c.comp;
    }
    // The percentage comes first: 200 + 10% = 220 and 80 + 12.5% = 90. Comparing text also shows
    // that no trailing decimals are returned.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT AddPorc2Value(10, 200)")), QStringLiteral("220"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT AddPorc2Value(12.5, 80)")), QStringLiteral("90"));
}

} // namespace
