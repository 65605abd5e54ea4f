// The editor kinds and their named groups: every value from 0 to 31 against
// each group's members, the switches an editor of each kind gets, and the
// names of kinds and edit modes.
#include "invoicing/EditorFacturador.h"
#include "invoicing/TiposFacturador.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <set>

using namespace trv;

namespace {

struct Grupo {
    const char* nombre;
    TSetFacturador conjunto;
    std::set<int> miembros;
};

// The members of each group, listed as the groups are defined (not per kind,
// as the code's table holds them).
const std::vector<Grupo>& Grupos()
{
    static const std::vector<Grupo> g{
        {"TFDeArticulos", TFDeArticulos, {1, 3, 5, 7, 8, 10, 13, 15, 17, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"TFDeConcepto", TFDeConcepto, {2, 4, 6, 9, 12, 14, 16, 18, 20}},
        {"TFNotasCredito", TFNotasCredito, {3, 4, 15, 16}},
        {"TFFiscales", TFFiscales, {1, 3, 5, 7, 21}},
        {"TFElectronicos", TFElectronicos, {1, 2, 3, 4, 5, 6, 21}},
        {"TFRemitos", TFRemitos, {7}},
        {"TFImprimibles", TFImprimibles, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 19, 20, 21, 26}},
        {"TFCompras", TFCompras, {13, 14, 15, 16, 17, 18, 22, 23, 27, 28, 29}},
        {"TFMovIntStock", TFMovIntStock, {24, 25}},
        {"TFInternos", TFInternos, {8, 9, 10, 12, 19, 20, 26, 27, 28}},
    };
    return g;
}

} // namespace

TEST(TiposFacturador, CadaValorEstaEnSusGruposYEnNingunOtro)
{
    // 31 and the negatives are no kind: they belong to no group.
    for (int tipo = -1; tipo <= 31; ++tipo) {
        SCOPED_TRACE(tipo);
        for (const Grupo& g : Grupos())
            EXPECT_EQ(g.conjunto.Contiene(tipo), g.miembros.count(tipo) == 1) << g.nombre;
    }
    EXPECT_FALSE(TFDeArticulos.Contiene(200));
}

TEST(TiposFacturador, ElEditorTomaSusInterruptoresDelTipo)
{
    struct Caso {
        int tipo;
        bool compra, concepto, movIntStk, imprimible;
    };
    const Caso casos[] = {
        {TFFactNULL, false, false, false, false},
        {TFFactArticulos, false, false, false, true},
        {TFFactConcepto, false, true, false, true},
        {TFNPedidoArticulosExpress, false, false, false, false},
        {TFFCompraConcepto, true, true, false, false},
        {TFNOrdenCompraArticulos, false, false, false, true},
        {TFIngresoStock, false, false, true, false},
        {TFEgresoStock, false, false, true, false},
        {TFGastoBancario, true, false, false, false},
        {TFFactServiciosPublicos, false, true, false, false}, // a concept voucher of article kind
        {31, false, false, false, false},
        {-1, false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        TEditorFacturador e(c.tipo);
        EXPECT_EQ(e.TipoFacturador(), c.tipo);
        EXPECT_EQ(e.EsCompra, c.compra);
        EXPECT_EQ(e.EsConcepto, c.concepto);
        EXPECT_EQ(e.EsMovIntStk, c.movIntStk);
        EXPECT_EQ(e.EsImprimible, c.imprimible);
        EXPECT_EQ(e.ModoEdicionFact, TMEFNormal);
        EXPECT_EQ(e.IdCompTmp(), 0);
    }
    // A change of kind brings its switches along.
    TEditorFacturador e(TFFCompraArticulos, TMEFChkQuantity);
    EXPECT_TRUE(e.EsCompra);
    e.SetTipoFacturador(TFRemitoArticulos);
    EXPECT_FALSE(e.EsCompra);
    EXPECT_TRUE(e.EsImprimible);
    EXPECT_EQ(e.ModoEdicionFact, TMEFChkQuantity);
}

TEST(TiposFacturador, NombresDeTiposYModos)
{
    EXPECT_EQ(NombreTipoFacturador(0), QStringLiteral("TFFactNULL"));
    EXPECT_EQ(NombreTipoFacturador(11), QStringLiteral("TFNPedidoArticulosExpress"));
    EXPECT_EQ(NombreTipoFacturador(30), QStringLiteral("TFFactServiciosPublicos"));
    EXPECT_EQ(NombreTipoFacturador(31), QString());
    EXPECT_EQ(NombreModoEdicion(TMEFNormal), QStringLiteral("TMEFNormal"));
    EXPECT_EQ(NombreModoEdicion(1), QStringLiteral("TMEFChkItems"));
    EXPECT_EQ(NombreModoEdicion(2), QStringLiteral("TMEFChkQuantity"));
    EXPECT_EQ(NombreModoEdicion(3), QString());
}
