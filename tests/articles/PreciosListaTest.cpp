// The prices a price-list format prints, with the regional format pinned:
// the list's surcharge, VAT on the taxed share, internal taxes taken before
// VAT, the currency conversion, the labels' own order (converted first, no
// internal taxes), the price columns a format may name, and the titles.
#include "articles/ListasPrecios.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;

namespace {

// Sets the default locale for as long as the object lives. The default belongs to the whole
// process, so it must be put back, and the object needs a name: a temporary would restore it at
// once.
class ConLocale {
public:
    // The old locale is saved in the initializer, before the body replaces it.
    explicit ConLocale(const QLocale& l) : m_antes(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

TArticuloLista Articulo(double precio, double gravado, double tasa, double fijo = 0, double porc = 0, double ret = 0)
{
    TArticuloLista a;
    // Position 0 is the last purchase cost, here 80% of the price, and 1 to 6 are PrecioVenta1 to
    // PrecioVenta6.
    a.Valores = {precio * 0.8, precio, precio, precio, precio, precio, precio};
    a.GravadoIVA = gravado;
    a.PorcentajeAlicuotaIVA = tasa;
    a.ImpIntFijo = fijo;
    a.ImpIntPorc = porc;
    a.RetUnitFija = ret;
    return a;
}

// Dollars at 1000 pesos.
double Cambio(double v, char de, char a)
{
    // Handed to the price functions as a parameter, so the tests need no stored exchange rate.
    // Equal currencies return the value unchanged.
    if (de == 'D' && a == 'P')
        return v * 1000;
    if (de == 'P' && a == 'D')
        return v / 1000;
    return v;
}

TEST(PreciosLista, ListPricesByTheFormatsSwitches)
{
    // Fixes the decimal comma and the thousands point that the expected texts contain.
    const ConLocale es(QLocale(QLocale::Spanish, QLocale::Argentina));
    struct Caso {
        const char* nombre;
        double recargo;
        bool iva, impuestos;
        TArticuloLista art;
        char divisaArt, divisaLista;
        const char* texto; // PrecioVenta1 with two decimals
    };
    // Surcharge, then VAT: 100 x 1.10 x 1.21 = 133.10. Half taxed: 100 + 21% of 50 = 110.50. Taxes
    // alone: 100 + 2 + 5 + 1 = 108. With VAT the 5% is still of the net 100, so 108 + 21 = 129;
    // taken of 121 it would give 130.05. Dollars: 10 x 1.21 x 1000 = 12100. Pesos: 5500 x 1.10 /
    // 1000 = 6.05.
    const Caso casos[] = {
        {"surcharge and whole VAT", 10, true, false, Articulo(100, 100, 21), 'P', 'P', "133,10"},
        {"half taxed", 0, true, false, Articulo(100, 50, 21), 'P', 'P', "110,50"},
        {"taxes without VAT", 0, false, true, Articulo(100, 100, 21, 2, 5, 1), 'P', 'P', "108,00"},
        {"taxes with VAT: internal tax of the net", 0, true, true, Articulo(100, 100, 21, 2, 5, 1), 'P', 'P', "129,00"},
        {"no VAT without a rate", 0, true, false, Articulo(100, 100, 0), 'P', 'P', "100,00"},
        {"plain", 0, false, false, Articulo(1234.5, 100, 21), 'P', 'P', "1.234,50"},
        {"dollars to pesos after VAT", 0, true, false, Articulo(10, 100, 21), 'D', 'P', "12.100,00"},
        {"pesos to dollars", 10, false, false, Articulo(5500, 100, 21), 'P', 'D', "6,05"},
    };
    for (const Caso& c : casos) {
        TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
        L.RecargoLista = c.recargo;
        L.PreciosConIva = c.iva;
        L.PreciosConImpuestos = c.impuestos;
        L.DivisaListado = c.divisaLista;
        TArticuloLista a = c.art;
        a.Divisa = c.divisaArt;
        const TPreciosLista p = PreciosDeLista(L, a, Cambio);
        // Column 0 of a new format prints PrecioVenta1, with two decimals.
        EXPECT_EQ(TextoPrecioColumna(L, p, 0, 2), QString::fromUtf8(c.texto)) << c.nombre;
    }
}

TEST(PreciosLista, LabelsConvertFirstAndNeverAddInternalTaxes)
{
    TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
    L.RecargoLista = 10;
    L.PreciosConIva = true;
    L.PreciosConImpuestos = true;
    TArticuloLista a = Articulo(100, 100, 21, 2, 5, 1);
    const TPreciosLista p = PreciosDeEtiqueta(L, a, Cambio);
    // 100 x 1.10 x 1.21 = 133.1. The article has internal taxes and the format asks for them, yet
    // a label leaves them out.
    EXPECT_EQ(p[1].redondeado(2).texto(), QStringLiteral("133.1"));
    // The cost goes through the same steps: 80 x 1.10 x 1.21 = 106.48.
    EXPECT_EQ(p[0].redondeado(2).texto(), QStringLiteral("106.48"));
    a.Divisa = 'D';
    // 0.1 dollars become 100 pesos before surcharge and VAT, so the result is again 133.1.
    a.Valores[1] = 0.1;
    EXPECT_EQ(PreciosDeEtiqueta(L, a, Cambio)[1].redondeado(2).texto(), QStringLiteral("133.1"));
}

TEST(PreciosLista, PriceColumnsByNameWithoutCase)
{
    const ConLocale es(QLocale(QLocale::Spanish, QLocale::Argentina));
    struct Caso {
        const char* columna;
        int indice;
        const char* texto;
    };
    // Upper and lower case do not matter. A name that is not one of the seven prices gives index
    // -1 and an empty text, even when it looks like a price, as PrecioVenta7 does.
    const Caso casos[] = {
        {"COSTOULTIMACOMPRA", 0, "80,00"},
        {"PrecioVenta1", 1, "100,00"},
        {"precioventa6", 6, "100,00"},
        {"CostoPromedio", -1, ""},
        {"", -1, ""},
        {"PrecioVenta7", -1, ""},
    };
    TRListaPrecio L = NuevaListaPrecio(1, 1, 0);
    // Worked out once for all cases: p holds the seven prices, and the column's name only picks
    // one when the text is made. Column 2 is not active here, and its text is given all the same.
    const TPreciosLista p = PreciosDeLista(L, Articulo(100, 100, 21), Cambio);
    for (const Caso& c : casos) {
        EXPECT_EQ(IndicePrecioLista(QString::fromLatin1(c.columna)), c.indice) << c.columna;
        L.Preciocol2EqEnArticulos = QString::fromLatin1(c.columna);
        EXPECT_EQ(TextoPrecioColumna(L, p, 1, 2), QString::fromUtf8(c.texto)) << c.columna;
    }
}

TEST(PreciosLista, NewFormatAndTitles)
{
    // The second argument picks the price the format starts with, the third is its IdConjunto.
    const TRListaPrecio L = NuevaListaPrecio(1, 2, 7);
    EXPECT_EQ(L.TipoLista, kTipoListaStandard);
    EXPECT_EQ(L.Titulo, QStringLiteral("Lista de precio Público"));
    EXPECT_EQ(L.Preciocol1EqEnArticulos, QStringLiteral("PrecioVenta1"));
    EXPECT_EQ(L.TituloCol1, QStringLiteral("Público"));
    EXPECT_TRUE(L.Col1Activa);
    EXPECT_FALSE(L.Col2Activa || L.Col3Activa || L.Col4Activa);
    EXPECT_EQ(L.Rubros, QStringLiteral("0-2047"));
    EXPECT_EQ(L.DivisaListado, 'P');
    EXPECT_EQ(L.IdConjunto, 7);
    EXPECT_TRUE(L.IncluyeTitulos);
    EXPECT_FALSE(L.PreciosConIva || L.PreciosConImpuestos || L.CodigoExtenso);
    EXPECT_EQ(Titulo2Lista(L), QStringLiteral("Precios sin I.V.A. sin Impuestos Int.y sin Ret.unit"));
    // A copy with both switches on, so that L stays without them for the checks further down.
    TRListaPrecio M = L;
    M.PreciosConIva = M.PreciosConImpuestos = true;
    EXPECT_EQ(Titulo2Lista(M), QStringLiteral("Precios con I.V.A. con Impuestos Int.y con Ret.unit"));
    M.SoloConPreciosModifDesde = QDate(2026, 11, 5);
    // The text begins with a space because it is meant to follow another one; the date has a
    // two-digit year.
    EXPECT_EQ(TextoOrdenLista(M, ArtOrdXCodigo), QStringLiteral(" Ordenados por Código Precios desde 05-11-26"));
    // The order by highest amount has neither a heading nor an ORDER BY.
    EXPECT_EQ(TextoOrdenLista(L, ArtOrdXMayorImporte), QString());
    EXPECT_EQ(OrdenArticulosLista(ArtOrdXMayorImporte), QString());
    EXPECT_EQ(OrdenArticulosLista(ArtOrdXOrden),
              QStringLiteral("ORDER BY A.CodListaPrecios, CompletarCodigo(A.Codigo)"));
}

TEST(PreciosLista, CategoriesTextsThatExpandToNothingAreRefused)
{
    // A single category is as valid as a range; empty, blank and non-numeric texts are refused.
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {{"0-2047", true}, {"71-72", true}, {"5", true}, {"", false}, {"   ", false}, {"abc", false}};
    for (const auto& c : casos)
        EXPECT_EQ(RubrosListaValidos(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

} // namespace
