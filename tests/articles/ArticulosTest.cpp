// Reading articles on the real server: the column map against the table,
// the record by each key, the single-value readers and the price of a price
// type, with the seeded articles of the invoice editor's tests.
#include "articles/Articulos.h"
#include "articles/ArticulosColumnas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/ColumnasTabla.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Checks the article readers against the seeded articles 9101 to 9107, from the column map and the
// whole record down to single values, prices and last purchases. The expected values come from the
// seed, so changing an article there means changing them here. Readers report a missing article
// with false, an empty text or 0 and not with an exception. The purchase test is the one that
// writes rows, and it deletes them at its end.
inline constexpr char kEtiqueta[] = "articulos";
class Articulos : public EmpresaDeLaSuite<kEtiqueta, kSemillaArticulos> {};

} // namespace

TEST_F(Articulos, ElMapaCoincideConLaTabla) { EXPECT_EQ(DiferenciasConTabla(ColumnasArticulo()), QString()); }

TEST_F(Articulos, GetRArticuloPorCadaClave)
{
    struct Caso {
        const char* nombre;
        TArticulosOrdenadosX clave;
        QVariant valor;
        bool encontrado;
        qint32 id;
    };
    // A deleted article is still found by its id, so old references can be resolved, but not by
    // its code. Codes are trimmed before the search, and an empty one finds nothing. The code with
    // a quote must come back as not found, not as an SQL error.
    const Caso casos[] = {
        {"por id", ArtOrdXId, 9101, true, 9101},
        {"por id, borrado", ArtOrdXId, 9107, true, 9107},
        {"por id inexistente", ArtOrdXId, 99999, false, 0},
        {"por código", ArtOrdXCodigo, QStringLiteral("MEC-SET"), true, 9104},
        {"por código con blancos", ArtOrdXCodigo, QStringLiteral("  MEC-SET "), true, 9104},
        {"por código vacío", ArtOrdXCodigo, QString(), false, 0},
        {"por código de un borrado", ArtOrdXCodigo, QStringLiteral("TAL-OLD"), false, 0},
        {"por código extenso", ArtOrdXCodigoExt, QStringLiteral("7790001000011"), true, 9101},
        {"por descripción", ArtOrdXDescripcion, QStringLiteral("Generador 2 kVA"), true, 9102},
        {"por código con comilla", ArtOrdXCodigo, QStringLiteral("TAL'650"), false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TRArticulo a;
        // Text left from before, so a failed search has to clear the record and not merely return
        // false.
        a.Codigo = "resto";
        EXPECT_EQ(GetRArticulo(c.clave, c.valor, a), c.encontrado);
        EXPECT_EQ(a.IdArticulo, c.id);
        if (!c.encontrado) {
            EXPECT_EQ(a.Codigo.str(), QString());
        }
    }
}

TEST_F(Articulos, ElRegistroLeidoTraeCadaCampo)
{
    TRArticulo a;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9101, a));
    EXPECT_EQ(a.Codigo.str(), QStringLiteral("TAL-650"));
    EXPECT_EQ(a.Descripcion.str(), QStringLiteral("Taladro percutor 650 W"));
    EXPECT_EQ(a.IdMarca, 31);
    EXPECT_EQ(a.RubroComision, 'A');
    EXPECT_EQ(a.RubroDescuento, ' '); // NULL reads as a blank
    EXPECT_EQ(a.Divisa, 'P');
    EXPECT_DOUBLE_EQ(a.PrecioVenta1, 100);
    EXPECT_DOUBLE_EQ(a.CostoUltimaCompra, 60);
    EXPECT_DOUBLE_EQ(a.DescuentoFijo, 5);
    EXPECT_DOUBLE_EQ(a.Recargos1, 35);
    EXPECT_TRUE(a.ManejaStock);
    EXPECT_TRUE(a.UsaLotes);
    EXPECT_TRUE(a.EsPVenta);
    EXPECT_EQ(a.Id_UltProveedor, 12);
    EXPECT_EQ(a.Estado, 20);
    // A one-character code stored NULL reads as a blank and is written NULL.
    TRArticulo sin;
    ASSERT_TRUE(GetRArticulo(ArtOrdXId, 9107, sin));
    EXPECT_EQ(sin.Divisa, ' ');
    // The reverse of the read: the blank that stood for NULL is written as NULL again, so reading
    // a record and saving it does not change the column.
    for (const auto& c : ColumnasArticulo().entradas()) {
        if (c.nombre == QStringLiteral("Divisa")) {
            EXPECT_EQ(c.literal(sin), QStringLiteral("NULL"));
        }
    }
}

TEST_F(Articulos, LectoresDeUnValor)
{
    EXPECT_EQ(GetCodigoArticulo(9104), QStringLiteral("MEC-SET"));
    EXPECT_EQ(GetCodigoArticulo(0), QString());
    // Code and description are joined with " - ". An article that does not exist gives an empty
    // text, without a lone separator.
    EXPECT_EQ(GetCodYDescripcionArticulo(9101), QStringLiteral("TAL-650 - Taladro percutor 650 W"));
    EXPECT_EQ(GetCodYDescripcionArticulo(99999), QString());
    EXPECT_DOUBLE_EQ(GetDescuentoFijoArticulo(9101), 5);
    EXPECT_TRUE(GetManejaStockArticulo(9101));
    // Article 9105 exists but keeps no stock, while id 0 is no article; both read as false, so the
    // caller cannot tell them apart.
    EXPECT_FALSE(GetManejaStockArticulo(9105));
    EXPECT_FALSE(GetManejaStockArticulo(0));
    EXPECT_EQ(GetUnidadAbrev(7), QStringLiteral("Un"));
    EXPECT_EQ(GetUnidadAbrev(0), QString());
    EXPECT_EQ(GetMarcaNombre(31), QStringLiteral("BOSCH"));
    EXPECT_EQ(GetMarcaNombre(0), QString());
}

TEST_F(Articulos, PrecioPorTipoDePrecio)
{
    struct Caso {
        qint32 art;
        quint8 tipo;
        double precio;
    };
    // The type is turned into a column name and that column is read from the article. Each case
    // that leads to no usable price column, or to no article, gives 0.
    const Caso casos[] = {
        {9101, 1, 60},      // cost
        {9101, 2, 100},     // public
        {9101, 3, 90},      // trade
        {9101, 5, 0},       // a type that is not active
        {9101, 9, 0},       // names a column that holds no price
        {9101, 10, 0},      // names a text that is no column at all
        {9101, 99, 0},      // a type that does not exist
        {99999, 2, 0},      // an article that does not exist
        {9102, 2, 12.3456}, // in the article's currency
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("artículo %1, tipo %2").arg(c.art).arg(c.tipo).toStdString());
        EXPECT_DOUBLE_EQ(GetValorPrecioArticulo(c.art, c.tipo), c.precio);
    }
    // The text stored for type 10 is not accepted as a column and comes back empty, so there is no
    // name to place in a query. Type 3 shows that numbers do not match: it reads PrecioVenta2.
    EXPECT_EQ(ColumnaPrecioDeTipo(10), QString());
    EXPECT_EQ(ColumnaPrecioDeTipo(3), QStringLiteral("PrecioVenta2"));
    // The table is still there after the type that carried SQL.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Id_Articulo BETWEEN 9101 AND 9107")),
              7);
}

TEST_F(Articulos, PrecioDeUnCompuestoYDeUnaListaEspecial)
{
    // Two drills and a bit set; the deleted component does not count.
    EXPECT_DOUBLE_EQ(GetPrecioArticuloCompuesto(9103, 2), 230);
    // The same sum at cost: two drills at 60 make 120 and the bit set adds 12. An article without
    // components gives 0, not its own price.
    EXPECT_DOUBLE_EQ(GetPrecioArticuloCompuesto(9103, 1), 132);
    EXPECT_DOUBLE_EQ(GetPrecioArticuloCompuesto(9101, 2), 0);

    // The -1 shows whether the call wrote to p. List 0 leaves it untouched, while a search in list
    // 91 that finds no price sets it to 0.
    double p = -1;
    EXPECT_FALSE(GetPrecioFromListaEspecial(0, 9101, p));
    EXPECT_DOUBLE_EQ(p, -1);
    EXPECT_TRUE(GetPrecioFromListaEspecial(91, 9101, p));
    EXPECT_DOUBLE_EQ(p, 95);
    // An article listed at 0 counts as having no special price, the same answer as one that is not
    // listed.
    EXPECT_FALSE(GetPrecioFromListaEspecial(91, 9104, p)); // listed at 0
    EXPECT_DOUBLE_EQ(p, 0);
    p = -1;
    EXPECT_FALSE(GetPrecioFromListaEspecial(91, 9102, p)); // not listed
    EXPECT_DOUBLE_EQ(p, 0);
}

TEST_F(Articulos, UltimaCompraDeUnProveedor)
{
    // Only 9802 may be chosen. 9801 is older, 9803 is later but in state 3, and 9804 is the latest
    // but of voucher type 12. The discount '10+5' is compound: 0.90 x 0.95 = 0.855, which is the
    // 14.5 stored beside it.
    Conexion().exec(QStringLiteral(
        "INSERT INTO ComprobantesDetalles (Id_Comprobante, TipoComprobante, Fecha, Id_Empresa, Id_Articulo, Cantidad, "
        "Descuento, PorcDescuentoStr, NetoGravado, Estado) VALUES "
        "(9801, 26, '2026-11-02', 12, 9101, 10, 10, '10', 54, 20), "
        "(9802, 26, '2026-11-20', 12, 9101, 10, 14.5, '10+5', 51.3, 20), "
        "(9803, 26, '2026-11-25', 12, 9101, 10, 50, '50', 30, 3), "
        "(9804, 12, '2026-11-28', 12, 9101, 1, 0, '', 100, 20)"));
    EXPECT_EQ(GetUltDescuentoCompuestoArticuloCompra(9101, 12), QStringLiteral("10+5"));
    EXPECT_DOUBLE_EQ(GetUltDescuentoArticuloCompraAEmpresa(9101, 12), 14.5);
    EXPECT_DOUBLE_EQ(GetUltNetoGravadoArticuloCompraAEmpresa(9101, 12), 51.3);
    EXPECT_EQ(GetUltDescuentoCompuestoArticuloCompra(9101, 0), QString());
    EXPECT_DOUBLE_EQ(GetUltNetoGravadoArticuloCompraAEmpresa(9104, 12), 0);
    // These rows would otherwise stay as the last purchases of article 9101 for whatever runs
    // later on the same schema.
    Conexion().exec(QStringLiteral("DELETE FROM ComprobantesDetalles WHERE Id_Comprobante BETWEEN 9801 AND 9804"));
}
