// The editor's arithmetic over a work voucher in memory: the line split into
// bases, the totals line by line, the screen blocks and the perception rows,
// each case to the cent, under the workstation's comma locale and under a
// point locale.
#include "invoicing/FactCalculo.h"
#include "core/text/Textos.h"
#include "support/QStringPrint.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;

namespace {

#define EXPECT_IMPORTE(a, b) EXPECT_NEAR((a), (b), 1e-9)

constexpr quint8 TipoFacturaA = 2;
constexpr quint8 TipoFacturaCompraA = 26;
constexpr quint8 TipoFacturaExportacion = 44;

// A sales voucher of a registered company to a customer of the condition,
// with the usual rates.
TComprobanteTmp Comprobante(quint8 cond, bool compra = false, quint8 cdp = 2)
{
    TComprobanteTmp f;
    f.Cab.IdTmpComp = 1;
    f.Cab.Tipo = compra ? TipoFacturaCompraA : TipoFacturaA;
    f.Cab.CodCondIVA = cond;
    f.Estado.EsCompra = compra;
    f.Estado.CDP = cdp;
    f.Estado.CodCondIVAEmpresa = CondRespInscripto;
    // Pairs of rate id and percentage. Id 7 has no row, and LineaSinCasillaDeIVA relies on that
    // gap, so adding one here would change that case.
    f.TasasIva = {{1, 0}, {2, 0}, {3, 0}, {4, 10.5}, {5, 21}, {6, 27}, {8, 5}, {9, 2.5}};
    return f;
}

// The cases fill this struct by position, for example {3, 10, false, false, IdTasaIVA21, 100, 0,
// 0, 1} for 3 units at 10 with a fixed internal tax of 1. New fields belong at the end: moving one
// would silently give the existing cases another meaning wherever the types still convert.
struct Linea {
    double cantidad = 1;
    double precio = 0;
    bool conIVA = false;        // the price includes VAT and internal taxes
    bool muestraConIVA = false; // the grid shows prices with VAT
    quint8 tasa = IdTasaIVA21;
    // Share of the price that is subject to VAT, in percent. The rest goes to the non-taxed base.
    double gravado = 100;
    double dto = 0;
    double impIntPorc = 0;
    double impIntFijo = 0;
    double piezas = 0;
};

// Appends a line with a text and recalculates it from its price.
TRCompDetTmp& Agregar(TComprobanteTmp& f, const Linea& l)
{
    TRCompDetTmp d;
    d.IdTmpComp = f.Cab.IdTmpComp;
    d.CodigoArticulo = QStringLiteral("A%1").arg(f.Detalles.size() + 1);
    d.Descripcion = QStringLiteral("ARTICULO");
    d.Cantidad = l.cantidad;
    d.Piezas = l.piezas;
    d.IdTasaIva = l.tasa;
    d.PorcGravadoIVA = l.gravado;
    d.PorcDescuento = l.dto;
    d.PorcImpuestoInterno = l.impIntPorc;
    d.ImporteImpInternoFijoBase = l.impIntFijo;
    f.Detalles.push_back(d);
    // CalcularDetalle takes no line index, so the new line has to be made the current one before
    // the call.
    f.Actual = int(f.Detalles.size()) - 1;
    // The price is passed as an argument and is not stored in the line beforehand. The caller says
    // whether it includes taxes and whether the grid shows them.
    CalcularDetalle(&f, l.precio, l.conIVA, l.muestraConIVA);
    // Use the reference before appending another line, as a further push_back may move the
    // elements.
    return f.Detalles.back();
}

// A line that carries its per-unit bases as given.
TRCompDetTmp& AgregarBases(TComprobanteTmp& f, double cantidad, double gravadoBase, double ivaBase, quint8 tasa,
                           double noGravadoBase = 0)
{
    // No line routine runs here, so the totals pass receives exactly these bases, including ones
    // with more decimals than a typed price would leave, such as 0.004. The total base is kept
    // equal to taxed plus non-taxed, and Actual is not moved.
    TRCompDetTmp d;
    d.IdTmpComp = f.Cab.IdTmpComp;
    d.Descripcion = QStringLiteral("CONCEPTO");
    d.Cantidad = d.CantTotal = cantidad;
    d.IdTasaIva = tasa;
    d.ImporteNetoGravadoBase = gravadoBase;
    d.ImporteNetoNoGravadoBase = noGravadoBase;
    d.ImporteNetoTotalBase = gravadoBase + noGravadoBase;
    d.ImporteIVABase = ivaBase;
    f.Detalles.push_back(d);
    return f.Detalles.back();
}

TRCompOtroTributoTmp Percepcion(qint32 idAgente, double porc, quint8 tributo = 2)
{
    // The row is only worked when idAgente also appears in the voucher's AgentesPercepcion.
    // Otherwise its amount is set to 0, as PercepcionesFilasYCompras shows.
    TRCompOtroTributoTmp t;
    t.IdTmpComp = 1;
    t.IdTipoAnticipoTributo = TipoAntTributoPerc;
    t.IdTributo = tributo;
    t.IdAgentePercRet = idAgente;
    t.Concepto = QStringLiteral("Percepción");
    t.Porc = porc;
    return t;
}

// Every case holds under the workstation's comma locale and a point locale.
class Calculo : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { DefinirComprobantesAUtilizar(0); }
    // The arithmetic reads percentages typed as text, so the default locale has to be in place
    // before the body of the case runs.
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromStdString(GetParam()))); }
    void TearDown() override { QLocale::setDefault(m_guardado); }
    // A decimal percentage as the workstation writes it ("2,5" or "2.5").
    static QString Dto(double v) { return QLocale().toString(v, 'f', 1); }

private:
    // Built with the fixture, before SetUp runs, so it holds the default locale from before the
    // case, and TearDown can put it back.
    QLocale m_guardado;
};

INSTANTIATE_TEST_SUITE_P(Locales, Calculo, ::testing::Values(std::string("es_AR"), std::string("en_US")),
                         [](const auto& info) { return info.param; });

// Guards the rest of the suite: if both parameters gave the same separator, the comma runs would
// repeat the point runs and prove nothing about parsing.
TEST_P(Calculo, ElSeparadorEsElDelLocale)
{
    EXPECT_EQ(QLocale().decimalPoint(), GetParam() == "es_AR" ? QStringLiteral(",") : QStringLiteral("."));
}

// ---- Line and base prices -------------------------------------------------

TEST_P(Calculo, BasesDeUnaLinea)
{
    // The expected figures are per unit, whatever the quantity: 3 units at 10 still give a net of
    // 10 and a VAT of 2.1.
    struct Caso {
        const char* nombre;
        quint8 cond;
        bool compra;
        quint8 tipo;
        Linea linea;
        double neto, gravado, noGravado, iva, impIntPorc, impIntTotal;
    };
    // A price with taxes is divided by one plus the sum of the rates: 121 / 1.29 gives 93.80, then
    // VAT is 19.70 to the cent, while the internal tax of 7.504 keeps its decimals. A fixed
    // internal tax comes off first: (123 - 2) / 1.21 = 100. For exports and purchases from a
    // CondMonotributo supplier the whole price is non-taxed, even when flagged as including VAT.
    // With half of 200 taxed at 10.5 %, the VAT is 10.5.
    const Caso casos[] = {
        {"121 con IVA al 21", CondConsumidorFinal, false, TipoFacturaA, {1, 121, true}, 100, 100, 0, 21, 0, 0},
        {"121 con IVA e internos del 8",
         CondConsumidorFinal,
         false,
         TipoFacturaA,
         {1, 121, true, false, IdTasaIVA21, 100, 0, 8},
         93.80,
         93.80,
         0,
         19.70,
         7.504,
         7.504},
        {"10 sin IVA, 3 unidades, interno fijo 1",
         CondRespInscripto,
         false,
         TipoFacturaA,
         {3, 10, false, false, IdTasaIVA21, 100, 0, 0, 1},
         10,
         10,
         0,
         2.1,
         0,
         1},
        {"con IVA, 4 unidades, interno fijo 2",
         CondConsumidorFinal,
         false,
         TipoFacturaA,
         {4, 123, true, false, IdTasaIVA21, 100, 0, 0, 2},
         100,
         100,
         0,
         21,
         0,
         2},
        {"cliente de condición 8", CondExentoLey, false, TipoFacturaA, {1, 121, true}, 121, 121, 0, 0, 0, 0},
        {"tasa 1, no gravado",
         CondRespInscripto,
         false,
         TipoFacturaA,
         {1, 100, false, false, IdTasaIVANoGrabado},
         100,
         0,
         100,
         0,
         0,
         0},
        {"exportación con IVA incluido",
         CondRespInsExp,
         false,
         TipoFacturaExportacion,
         {1, 121, true},
         121,
         0,
         121,
         0,
         0,
         0},
        {"exportación sin IVA", CondRespInscripto, false, TipoFacturaExportacion, {2, 50}, 50, 0, 50, 0, 0, 0},
        {"compra a monotributo", CondMonotributo, true, TipoFacturaCompraA, {1, 121, true}, 121, 0, 121, 0, 0, 0},
        {"compra a monotributo sin IVA", CondMonotributo, true, TipoFacturaCompraA, {1, 100}, 100, 0, 100, 0, 0, 0},
        {"gravado a medias",
         CondRespInscripto,
         false,
         TipoFacturaA,
         {1, 200, false, false, IdTasaIVA105, 50},
         200,
         100,
         100,
         10.5,
         0,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TComprobanteTmp f = Comprobante(c.cond, c.compra);
        // Replaces the type chosen by Comprobante, and must come before Agregar because the split
        // depends on it: the export cases send the whole price to the non-taxed base.
        f.Cab.Tipo = c.tipo;
        const TRCompDetTmp& d = Agregar(f, c.linea);
        EXPECT_IMPORTE(d.ImporteNetoTotalBase, c.neto);
        EXPECT_IMPORTE(d.ImporteNetoGravadoBase, c.gravado);
        EXPECT_IMPORTE(d.ImporteNetoNoGravadoBase, c.noGravado);
        EXPECT_IMPORTE(d.ImporteIVABase, c.iva);
        EXPECT_IMPORTE(d.ImporteImpInternoPorcBase, c.impIntPorc);
        EXPECT_IMPORTE(d.ImporteImpInternoTotalBase, c.impIntTotal);
        // The taxes that a discount reduces are VAT and the percentage internal tax. The fixed
        // internal tax is left out.
        EXPECT_IMPORTE(d.ImporteImpuestosDescontablesBase, c.iva + c.impIntPorc);
    }
}

TEST_P(Calculo, ElInternoFijoNoTomaElDescuento)
{
    TComprobanteTmp f = Comprobante(CondConsumidorFinal);
    const TRCompDetTmp& d = Agregar(f, {3, 10, false, true, IdTasaIVA21, 100, 10, 0, 1});
    EXPECT_IMPORTE(d.ImporteImpInternoTotalBase, 1);
    EXPECT_IMPORTE(d.TotalImpuestoIncluido, 1 + 10 + 2.1);
    EXPECT_IMPORTE(d.TotalImpuestoIncluidoFinal, 1 + 12.1 * 0.9);
    EXPECT_IMPORTE(d.ImportePantallaunitarioSD, 13.1);
    EXPECT_IMPORTE(d.ImportePantallaunitario, 1 + 12.1 * 0.9);
    EXPECT_IMPORTE(d.ImportePantalla, 3 * (1 + 12.1 * 0.9));
}

TEST_P(Calculo, DescuentoDeLineaEnPantallaYFormulario)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    // For a registered customer both the screen and the form figures are net of VAT, so the
    // discount is 10 on 100.
    const TRCompDetTmp& d = Agregar(f, {1, 100, false, false, IdTasaIVA21, 100, 10});
    EXPECT_IMPORTE(d.ImportePantallaunitarioSD, 100);
    EXPECT_IMPORTE(d.ImportePantallaunitario, 90);
    EXPECT_IMPORTE(d.TotalSDescFRM, 100);
    EXPECT_IMPORTE(d.TotalCDescFRM, 90);
    EXPECT_IMPORTE(d.TotalImpDescFRM, 10);

    // A final consumer's form prints the prices with taxes.
    TComprobanteTmp g = Comprobante(CondConsumidorFinal);
    // The grid shows net prices here, yet the form figures carry VAT because they follow the
    // customer's condition: 121 less 10 % is 108.9. They are per unit, and only
    // TotalxCantImpDescFRM multiplies by the quantity, 2 × 12.1 = 24.2.
    const TRCompDetTmp& e = Agregar(g, {2, 100, false, false, IdTasaIVA21, 100, 10});
    EXPECT_IMPORTE(e.TotalSDescFRM, 121);
    EXPECT_IMPORTE(e.TotalCDescFRM, 108.9);
    EXPECT_IMPORTE(e.TotalImpDescFRM, 12.1);
    EXPECT_IMPORTE(e.TotalxCantImpDescFRM, 24.2);
}

TEST_P(Calculo, PiezasCantidadTotalYPendiente)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    // With this switch the total quantity is quantity times pieces, 3 × 2 = 6, and the line amount
    // follows it: 6 × 10 = 60.
    f.Cab.MultPiezas = true;
    const TRCompDetTmp& d = Agregar(f, {3, 10, false, false, IdTasaIVA21, 100, 0, 0, 0, 2});
    EXPECT_IMPORTE(d.CantTotal, 6);
    EXPECT_IMPORTE(d.ImportePantalla, 60);
    // Without the delivery-note switch a sales invoice leaves nothing pending.
    EXPECT_IMPORTE(d.Pendiente, 0);

    // A sales invoice whose stock goes down with delivery notes only.
    TComprobanteTmp g = Comprobante(CondRespInscripto);
    g.Estado.BajaStockSoloConRemito = true;
    EXPECT_IMPORTE(Agregar(g, {5, 10}).Pendiente, 5);
    // An order keeps its quantity pending whatever the switch.
    TComprobanteTmp p = Comprobante(CondRespInscripto);
    p.Cab.Tipo = TipoNotaPedido;
    EXPECT_IMPORTE(Agregar(p, {4, 10}).Pendiente, 4);
}

TEST_P(Calculo, TotalTipeadoPasaAPrecioUnitario)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    TRCompDetTmp& d = Agregar(f, {4, 10});
    d.ImportePantalla = 300;
    // Marks an edit made in the grid. CalcularUltCampo acts only when it is set and clears it
    // afterwards, so a typed total is carried to the price once.
    f.Estado.CambioDBGrid = true;
    // The typed 300 is divided by the 4 units, 75 each, and the net base is rebuilt from that
    // price. The voucher totals are renewed in the same call, which is why NetoTotal is already
    // 300 without calling CalcularComprobante.
    CalcularUltCampo(&f);
    EXPECT_IMPORTE(f.Detalles[0].ImportePantallaunitario, 75);
    EXPECT_IMPORTE(f.Detalles[0].ImporteNetoTotalBase, 75);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 300);
    EXPECT_FALSE(f.Estado.CambioDBGrid);

    // Without a change in the grid nothing moves.
    f.Detalles[0].ImportePantalla = 500;
    CalcularUltCampo(&f);
    EXPECT_IMPORTE(f.Detalles[0].ImportePantallaunitario, 75);
}

TEST_P(Calculo, RecargoUnaSolaVez)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.Cab.PorcRecargo = 10;
    Agregar(f, {1, 100});
    // The surcharge goes into the line price as soon as the line is worked: 100 becomes 110.
    EXPECT_IMPORTE(f.Detalles[0].ImportePantallaunitarioSD, 110);
    CalcularComprobante(&f);
    // The voucher pass sets the mark that keeps later line passes from adding the surcharge again.
    // Without it the next CalcularDetalles would take 110 to 121.
    EXPECT_TRUE(f.Estado.YaAplicoRecargo);
    CalcularDetalles(&f, false);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Detalles[0].ImportePantallaunitarioSD, 110);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 110);
}

TEST_P(Calculo, DetallesBorraLasLineasVacias)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    Agregar(f, {1, 100});
    // It has no article, text or amount, and a quantity alone does not make a line count as
    // filled.
    TRCompDetTmp vacia;
    vacia.Cantidad = 3; // only a quantity typed
    f.Detalles.push_back(vacia);
    Agregar(f, {2, 50});
    // The second argument decides whether empty lines are removed. With false the voucher keeps
    // all three, with true only the two real ones remain, and their net is 100 + 2 × 50.
    CalcularDetalles(&f, false);
    EXPECT_EQ(f.Detalles.size(), 3u);
    CalcularDetalles(&f, true);
    ASSERT_EQ(f.Detalles.size(), 2u);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 200);
}

TEST_P(Calculo, CostoPonderado)
{
    TRCompDetTmp d;
    d.IdArticulo = 7;
    d.CantTotal = 10;
    d.ImportePantallaunitario = 7;
    d.CotizacionDivisa = 1;
    // Average of stock and purchase weighted by quantity: (10 × 5 + 10 × 7) / 20 = 6.
    EXPECT_IMPORTE(CalcularCostoPonderado(d, 10, 5, 1), 6);
    // A stock of -10 and a purchase of 10 add up to no units, so there is nothing to divide by and
    // the result is 0.
    EXPECT_IMPORTE(CalcularCostoPonderado(d, -10, 5, 1), 0);
    // A voucher in a currency worth 2 of the article's.
    EXPECT_IMPORTE(CalcularCostoPonderado(d, 10, 5, 2), 9.5);
    // Without an article there is no cost to average, and the result is 0.
    d.IdArticulo = 0;
    EXPECT_IMPORTE(CalcularCostoPonderado(d, 10, 5, 1), 0);
}

// ---- Voucher totals ---------------------------------------------------------

TEST_P(Calculo, UnaFacturaDeVentaCompleta)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    Agregar(f, {2, 100});                                         // 200 + 42
    Agregar(f, {1, 50, false, false, IdTasaIVA105});              // 50 + 5.25
    Agregar(f, {3, 10, false, false, IdTasaIVA21, 100, 0, 0, 1}); // 30 + 6.3, fixed 3
    Agregar(f, {1, 80, false, false, IdTasaIVANoGrabado});        // 80 non-taxed
    // 360 net + 53.55 of VAT + 3 of fixed internal tax. The return value is the same figure as
    // TotalFinal.
    EXPECT_IMPORTE(CalcularComprobante(&f), 416.55);
    const TRCompTmp& c = f.Cab;
    EXPECT_IMPORTE(c.NetoGravado, 280);
    EXPECT_IMPORTE(c.NetoNoGravado, 80);
    EXPECT_IMPORTE(c.NetoTotal, 360);
    EXPECT_IMPORTE(c.NetoTotalFinal, 360);
    EXPECT_IMPORTE(c.ImporteIVA, 53.55);
    EXPECT_IMPORTE(c.ImporteIVAFinal, 53.55);
    // The numbered slots follow the rate id of the line. Slot 5 gathers both 21 % lines, a base of
    // 200 + 30 and a VAT of 42 + 6.3, slot 4 the 10.5 % line, and the non-taxed line goes to slot
    // 1.
    EXPECT_IMPORTE(c.PorcIVA5, 21);
    EXPECT_IMPORTE(c.BaseImpIVA5, 230);
    EXPECT_IMPORTE(c.ImporteIVA5, 48.3);
    EXPECT_IMPORTE(c.PorcIVA4, 10.5);
    EXPECT_IMPORTE(c.BaseImpIVA4, 50);
    EXPECT_IMPORTE(c.ImporteIVA4, 5.25);
    EXPECT_IMPORTE(c.NoGrabadoIVA1, 80);
    EXPECT_IMPORTE(c.ImporteImpInternoFijo, 3);
    EXPECT_IMPORTE(c.ImporteImpInternoTotalFinal, 3);
    EXPECT_IMPORTE(c.TotalSinIVAIncluidoFinal, 360);
    EXPECT_IMPORTE(c.TotalIVAIncluidoFinal, 416.55);
    EXPECT_IMPORTE(c.TotalFinal, 416.55);
    // Quantities are added over all the lines, the non-taxed one included: 2 + 1 + 3 + 1.
    EXPECT_IMPORTE(c.CantArticulos, 7);
    // Block (d): VAT shown apart.
    EXPECT_IMPORTE(c.SubTotalPantalla, 360);
    EXPECT_IMPORTE(c.IVAPantalla, 53.55);
    // The fixed internal tax of 3 has no screen figure of its own in this block, so the total
    // exceeds subtotal plus VAT by that amount.
    EXPECT_IMPORTE(c.TotalPantalla, 416.55);
}

// Each line is rounded to the cent before it is added, so three times 0.004 gives 0. Adding first
// and rounding afterwards would give 0.01.
TEST_P(Calculo, RedondeoPorLineaEnVentas)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    for (int i = 0; i < 3; ++i)
        AgregarBases(f, 1, 0.004, 0, IdTasaIVA21);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 0);
    EXPECT_IMPORTE(f.Cab.NetoTotalFinal, 0);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA5, 0);
}

TEST_P(Calculo, TruncamientoEnComprasConDecimalesDePrecio)
{
    // A purchase with 4 price decimals: 3 × 10.12345 = 30.37035 is cut to 30.3703 in NetoGravado,
    // where rounding would give 30.3704. The VAT slot and NetoTotal still end with 2 decimals, and
    // the VAT of 6.3777735 becomes 6.38.
    TComprobanteTmp f = Comprobante(CondRespInscripto, true, 4);
    AgregarBases(f, 3, 10.12345, 2.1259245, IdTasaIVA21);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.NetoGravado, 30.3703);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA5, 30.37);
    EXPECT_IMPORTE(f.Cab.ImporteIVA5, 6.38);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 30.37);
}

// Slot 9 adds the raw amounts, 0.333 + 0.333 = 0.666, while slot 4 adds amounts already rounded
// per line, 0.33 + 0.33 = 0.66. The two rates are fed the same lines so that the difference comes
// from the slot alone.
TEST_P(Calculo, LaCasillaNueveNoSeRedondea)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    AgregarBases(f, 1, 0.333, 0, IdTasaIVA025);
    AgregarBases(f, 1, 0.333, 0, IdTasaIVA025);
    AgregarBases(f, 1, 0.333, 0, IdTasaIVA105);
    AgregarBases(f, 1, 0.333, 0, IdTasaIVA105);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA9, 0.666);
    EXPECT_IMPORTE(f.Cab.PorcIVA9, 2.5);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA4, 0.66);
}

TEST_P(Calculo, DescuentoCompuesto)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    // The parts are applied one after the other and not added: 100 × 0.90 × 0.95 = 85.5, where a
    // single 15 % would give 85.
    f.Cab.PorcDescuento = QStringLiteral("10+5");
    Agregar(f, {1, 100});
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 100);
    EXPECT_IMPORTE(f.Cab.NetoTotalFinal, 85.5);
    EXPECT_IMPORTE(f.Cab.ImporteDescuentoSinIVA, 14.5);
    EXPECT_IMPORTE(f.Cab.ImporteIVAFinal, 17.96); // 21 × 0.855 = 17.955
    EXPECT_IMPORTE(f.Cab.BaseImpIVA5, 85.5);
    // The slot keeps the unrounded 17.955, while the voucher's final VAT is rounded to 17.96, so
    // the two may differ by a fraction of a cent.
    EXPECT_IMPORTE(f.Cab.ImporteIVA5, 17.955);
    EXPECT_IMPORTE(f.Cab.ImporteDescuentoConIVA, 121 - 85.5 - 17.96);

    // A decimal percentage in the workstation's format.
    f.Cab.PorcDescuento = Dto(2.5) + QStringLiteral("+10");
    CalcularComprobante(&f);
    // 100 × 0.975 × 0.90 = 87.75, which only comes out if the separator of the current locale is
    // understood.
    EXPECT_IMPORTE(f.Cab.NetoTotalFinal, 87.75);
}

TEST_P(Calculo, LineaSinCasillaDeIVA)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    // Rate id 0 belongs to no slot: the VAT of 21 still counts in the voucher total, but the nine
    // slots stay at zero.
    AgregarBases(f, 1, 100, 21, 0);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.ImporteIVA, 21);
    for (int k = 1; k <= 9; ++k) {
        SlotIVA s = SlotIVADe(f.Cab, k);
        EXPECT_IMPORTE(s.BaseImp + s.Importe + s.Porc, 0);
    }
    // A rate id without row in the rates table: its slot has no percentage.
    AgregarBases(f, 1, 50, 0, 7);
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA7, 50);
    EXPECT_IMPORTE(f.Cab.PorcIVA7, 0);
}

TEST_P(Calculo, DescuentoMalEscritoDetieneLaPasada)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    // The second part is not a number. Agregar runs outside EXPECT_THROW, so working a line must
    // get through with this text. The error comes from the voucher pass, which lets ConvertError
    // reach the caller.
    f.Cab.PorcDescuento = QStringLiteral("10+x");
    Agregar(f, {1, 100});
    EXPECT_THROW(CalcularComprobante(&f), ConvertError);
}

TEST_P(Calculo, CifrasDePantallaAntesDelReparto)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    TRCompDetTmp d;
    d.Descripcion = QStringLiteral("FLETE");
    d.Cantidad = 3;
    d.IdTasaIva = IdTasaIVA21;
    d.PorcGravadoIVA = 100;
    d.ImportePantallaunitario = 10;
    d.CostoPantallaTotal = 12;
    d.CostoNoGravado = 2;
    d.CostoPantallaunitario = 7;
    f.Detalles.push_back(d);
    CalcularDetalle(&f, 10, false, false);
    // The profit uses the total cost that the line held on entry, 12, because it is worked out
    // before that cost is renewed to 3 × 2 + 7 = 13. Swapping the two steps would give 17 instead
    // of 18.
    EXPECT_IMPORTE(f.Detalles[0].GananciaPantallaTotal, 30 - 12);
    EXPECT_IMPORTE(f.Detalles[0].CostoPantallaTotal, 3 * 2 + 7);
    // A line total typed without a unit price gives the unit price.
    TRCompDetTmp& e = f.Detalles[0];
    e.ImportePantalla = 45;
    e.ImportePantallaunitario = 0;
    // Cleared so that the 32 checked below can only come from the second call. That call finds the
    // cost of 13 left by the first one.
    e.GananciaPantallaTotal = 0;
    CalcularDetalle(&f, 15, false, false);
    EXPECT_IMPORTE(f.Detalles[0].GananciaPantallaTotal, 45 - 13);
    EXPECT_IMPORTE(f.Detalles[0].ImportePantalla, 45);
}

TEST_P(Calculo, BloquesDePantalla)
{
    // All the cases carry the same amounts, 100 + 21 + 1.005 = 122.005, so the differences come
    // from the block chosen by the conditions of customer and company. The half cent brings out
    // each block's rounding: (a) shows 122.01 and the others 122, and only (c) also leaves
    // TotalFinal rounded. Block (b) shows neither subtotal nor VAT on screen, though its form
    // figures keep them.
    struct Caso {
        const char* nombre;
        quint8 cond;
        bool compra;
        quint8 condEmpresa;
        double recargoFijo;
        double subtotal, iva, total, totalFinal, subtotal1Frm, ivaFrm;
    };
    // A net of 100 with 21 of VAT and a fixed addition of 1.005.
    const Caso casos[] = {
        {"(a) consumidor final", CondConsumidorFinal, false, CondRespInscripto, 1.005, 121, 0, 122.01, 122.005, 121, 0},
        {"(a) no categorizado", CondNoCategorizado, false, CondRespInscripto, 1.005, 121, 0, 122.01, 122.005, 121, 0},
        {"(a) empresa monotributo", CondRespInscripto, false, CondMonotributo, 1.005, 121, 0, 122.01, 122.005, 121, 0},
        {"(b) exportación", CondRespInsExp, false, CondRespInscripto, 1.005, 0, 0, 122, 122.005, 100, 21},
        {"(c) no inscripto", CondRespNoInscripto, false, CondRespInscripto, 1.005, 100, 21, 122, 122, 100, 21},
        {"(d) inscripto", CondRespInscripto, false, CondRespInscripto, 1.005, 100, 21, 122, 122.005, 100, 21},
        {"(d) sobre (b): compra a monotributo", CondMonotributo, true, CondRespInscripto, 1.005, 100, 21, 122, 122.005,
         100, 21},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TComprobanteTmp f = Comprobante(c.cond, c.compra);
        // The company's own condition can select block (a) even for a registered customer, so it
        // has to be replaced before the totals are worked.
        f.Estado.CodCondIVAEmpresa = c.condEmpresa;
        f.Cab.ImporteRecargoFijo = c.recargoFijo;
        // The bases are given directly because working the line from a price would split it
        // differently by condition, and the cases would no longer share the same 100 and 21.
        AgregarBases(f, 1, 100, 21, IdTasaIVA21);
        CalcularComprobante(&f);
        EXPECT_IMPORTE(f.Cab.SubTotalPantalla, c.subtotal);
        EXPECT_IMPORTE(f.Cab.IVAPantalla, c.iva);
        EXPECT_IMPORTE(f.Cab.TotalPantalla, c.total);
        EXPECT_IMPORTE(f.Cab.TotalFinal, c.totalFinal);
        EXPECT_IMPORTE(f.Cab.SubTotal1FRM, c.subtotal1Frm);
        EXPECT_IMPORTE(f.Cab.ImporteIVAFRM, c.ivaFrm);
    }
}

TEST_P(Calculo, CompraAMonotributoConDecimalesDePrecio)
{
    // Block (d) overwrites block (b): the screen keeps 2 decimals, not 4.
    TComprobanteTmp f = Comprobante(CondMonotributo, true, 4);
    // The fixed tax of 0.0123 has more than 2 decimals, so it tells the two blocks apart: a screen
    // figure with 4 decimals would be 100.0123 instead of 100.01.
    AgregarBases(f, 1, 0, 0, IdTasaIVA21, 100).ImporteImpInternoFijoBase = 0.0123;
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.TotalFinal, 100.0123);
    EXPECT_IMPORTE(f.Cab.TotalPantalla, 100.01);
    EXPECT_IMPORTE(f.Cab.SubTotalPantalla, 100);
}

TEST_P(Calculo, SinLineasTodoEnCero)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.AgentesPercepcion = {{5, 0}};
    f.OtrosTributos = {Percepcion(5, 3)};
    Agregar(f, {1, 100});
    CalcularComprobante(&f);
    EXPECT_IMPORTE(f.Cab.ImportePercepcionesTotal, 3);
    // With no lines even the fixed surcharge is left out, otherwise the total would be 10.
    f.Cab.ImporteRecargoFijo = 10;
    f.Detalles.clear();
    EXPECT_IMPORTE(CalcularComprobante(&f), 0);
    EXPECT_IMPORTE(f.Cab.NetoTotal, 0);
    EXPECT_IMPORTE(f.Cab.PorcIVA5, 0);
    EXPECT_IMPORTE(f.Cab.TotalFinal, 0);
    // The perceptions keep what the last pass with lines left.
    EXPECT_IMPORTE(f.Cab.ImportePercepcionesTotal, 3);
    EXPECT_IMPORTE(f.OtrosTributos[0].Importe, 3);
}

TEST_P(Calculo, PasadasRepetidasDanLoMismo)
{
    TComprobanteTmp f = Comprobante(CondConsumidorFinal);
    f.Cab.MultPiezas = true;
    f.Estado.MuestraFacturaConIVA = true;
    f.AgentesPercepcion = {{5, 0}, {6, 0}};
    f.OtrosTributos = {Percepcion(5, 0.125), Percepcion(6, 8, IdTributoImpuestosInternos)};
    TRCompDetTmp& d = Agregar(f, {3, 121, true, true, IdTasaIVA21, 100, 0, 8, 0, 2});
    // Weight and volume are set after Agregar has already worked the line, so CalcularDetalle has
    // to run again to take them in. Actual still points at this line because nothing has been
    // appended since.
    d.PesoOriginal = 1.5;
    d.Volumen = 0.2;
    CalcularDetalle(&f, 121, true, true);
    Agregar(f, {1, 33.33, true, true, IdTasaIVA21, 100, 0, 0, 0, 1});
    CalcularComprobante(&f);
    const TComprobanteTmp primera = f;
    for (int i = 0; i < 2; ++i) {
        // The passes start from what the previous one stored, so a discount, tax or accumulated
        // figure applied twice would show up as a drift from the first result.
        CalcularDetalles(&f, true);
        CalcularComprobante(&f);
        EXPECT_IMPORTE(f.Cab.TotalFinal, primera.Cab.TotalFinal);
        EXPECT_IMPORTE(f.Cab.Piezas, primera.Cab.Piezas);
        EXPECT_IMPORTE(f.Cab.Peso, primera.Cab.Peso);
        EXPECT_IMPORTE(f.Cab.Volumen, primera.Cab.Volumen);
        EXPECT_IMPORTE(f.Cab.ImportePercepcionesTotal, primera.Cab.ImportePercepcionesTotal);
        EXPECT_IMPORTE(f.OtrosTributos[0].Porc, 0.125);
        EXPECT_IMPORTE(f.OtrosTributos[0].Importe, primera.OtrosTributos[0].Importe);
    }
    // Pieces are added as typed, 2 + 1, without multiplying by the quantity. Weight and volume do
    // use the total quantity of the first line, 3 × 2 = 6: 6 × 1.5 = 9 and 6 × 0.2 = 1.2.
    EXPECT_IMPORTE(f.Cab.Piezas, 3);
    EXPECT_IMPORTE(f.Cab.Peso, 9);
    EXPECT_IMPORTE(f.Cab.Volumen, 1.2);
}

// For an internal stock movement the voucher pass refreshes quantities, returns 0 and leaves the
// amounts untouched, even the stale 55.
TEST_P(Calculo, MovimientoInternoSoloCantidades)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.Estado.EsMovIntStk = true;
    f.Cab.MultPiezas = true;
    f.Cab.NetoTotal = 55; // left by an earlier pass
    TRCompDetTmp d;
    d.Descripcion = QStringLiteral("TORNILLO");
    d.Cantidad = 3;
    d.Piezas = 4;
    d.ImporteNetoTotalBase = 10;
    f.Detalles.push_back(d);
    // Repeating the pass shows that the total quantity is rebuilt from 3 × 4 each time.
    // Multiplying the previous result again would give 48 on the second pass.
    for (int i = 0; i < 3; ++i) {
        EXPECT_IMPORTE(CalcularComprobante(&f), 0);
        EXPECT_IMPORTE(f.Detalles[0].CantTotal, 12);
    }
    EXPECT_IMPORTE(f.Cab.NetoTotal, 55);
    // The line routines leave it alone too.
    CalcularDetalle(&f, 99, false, false);
    EXPECT_IMPORTE(f.Detalles[0].ImporteNetoTotalBase, 10);
    // With the EsVelin switch the amounts are worked.
    f.Estado.EsVelin = true;
    CalcularComprobante(&f);
    // 12 units at the base of 10 that the line has kept all along.
    EXPECT_IMPORTE(f.Cab.NetoTotal, 120);
}

// A null voucher is accepted by all these entry points. The two that return an amount give 0, and
// for the others the check is simply that the call returns.
TEST_P(Calculo, SinEditorNadaCambia)
{
    EXPECT_IMPORTE(CalcularComprobante(nullptr), 0);
    EXPECT_IMPORTE(CalcularPercepcionesComprobante(nullptr, 100), 0);
    VaciarTotalesCompTMP(nullptr);
    CalcularDetalle(nullptr, 1, false, false);
    CalcularDetalles(nullptr, true);
    CalcularUltCampo(nullptr);
}

TEST_P(Calculo, VaciarDejaPercepcionesYComision)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.Cab.ImportePercepcionesTotal = 7;
    f.Cab.PorcComisionVendedorCalculada = 3;
    f.Cab.Tasa = 2;
    f.Cab.BaseImpIVA9 = 4;
    f.Cab.TotalFinal = 9;
    // Clearing spares the perception total and the calculated commission rate, so whoever needs
    // those renewed cannot rely on this call. The same perception total survives in
    // SinLineasTodoEnCero.
    VaciarTotalesCompTMP(&f);
    EXPECT_IMPORTE(f.Cab.ImportePercepcionesTotal, 7);
    EXPECT_IMPORTE(f.Cab.PorcComisionVendedorCalculada, 3);
    EXPECT_IMPORTE(f.Cab.Tasa, 0);
    EXPECT_IMPORTE(f.Cab.BaseImpIVA9, 0);
    EXPECT_IMPORTE(f.Cab.TotalFinal, 0);
}

TEST_P(Calculo, ComisionDelVendedor)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.Cab.PorcComisionVendedor = 5;
    f.Cab.PorcDescuento = QStringLiteral("10");
    Agregar(f, {2, 100});
    CalcularComprobante(&f);
    // The line figure is per unit and before the voucher discount: 5 % of 100.
    EXPECT_IMPORTE(f.Detalles[0].ImporteComisionVendedor, 5);
    // The voucher figure covers both units after the 10 % discount: 5 % of 180 = 9. The calculated
    // rate is taken on that same discounted net, 9 / 180 = 5 %. On the undiscounted 200 it would
    // be 4.5 %.
    EXPECT_IMPORTE(f.Cab.ImporteComisionVendedor, 9);
    EXPECT_IMPORTE(f.Cab.PorcComisionVendedorCalculada, 5);
}

// ---- Perceptions --------------------------------------------------------------

TEST_P(Calculo, PercepcionesSobreLaBase)
{
    struct Caso {
        const char* nombre;
        double minimo;
        double porc;
        quint8 tributo;
        double internosTotal;
        double base;
        double baseImp, importe, porcFinal;
    };
    // The minimum is inclusive: 999.99 gives nothing and 1000 gives 30. Base and amount are cut
    // and not rounded: 1234.567 becomes 1234.56, and 3.5 % of it, 43.2096, becomes 43.20. An
    // internal-tax row takes the voucher's internal-tax total when there is one and works its rate
    // back from it, 50 / 400 = 12.5 %. Without that total it falls back to its own rate, 8 % of
    // 400 = 32.
    const Caso casos[] = {
        {"bajo el mínimo", 1000, 3, 2, 0, 999.99, 0, 0, 3},
        {"en el mínimo", 1000, 3, 2, 0, 1000, 1000, 30, 3},
        {"3,5 sobre 1234,567", 0, 3.5, 2, 0, 1234.567, 1234.56, 43.20, 3.5},
        {"internos con total 50 sobre 400", 0, 8, IdTributoImpuestosInternos, 50, 400, 400, 50, 12.5},
        {"internos sin impuestos internos", 0, 8, IdTributoImpuestosInternos, 0, 400, 400, 32, 8},
        {"alícuota 0", 0, 0, 2, 0, 400, 400, 0, 0},
        {"alícuota de tres decimales", 0, 0.125, 2, 0, 1000, 1000, 1.25, 0.125},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TComprobanteTmp f = Comprobante(CondRespInscripto);
        f.AgentesPercepcion = {{5, c.minimo}};
        f.OtrosTributos = {Percepcion(5, c.porc, c.tributo)};
        // Set by hand because the perception routine is called alone here, without the voucher
        // pass that would work out this total.
        f.Cab.ImporteImpInternoTotalFinal = c.internosTotal;
        EXPECT_IMPORTE(CalcularPercepcionesComprobante(&f, c.base), c.importe);
        EXPECT_IMPORTE(f.OtrosTributos[0].BaseImp, c.baseImp);
        EXPECT_IMPORTE(f.OtrosTributos[0].Importe, c.importe);
        EXPECT_IMPORTE(f.OtrosTributos[0].Porc, c.porcFinal);
        // A second call gives the same rows.
        EXPECT_IMPORTE(CalcularPercepcionesComprobante(&f, c.base), c.importe);
        // This matters for the internal-tax row, whose rate the first call replaced with 12.5: the
        // second must start from that and still end at the same rate.
        EXPECT_IMPORTE(f.OtrosTributos[0].Porc, c.porcFinal);
    }
}

TEST_P(Calculo, PercepcionesFilasYCompras)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.AgentesPercepcion = {{5, 0}};
    // Two rows for the same agent are each worked in full, 2 % of 500 twice, so the total is 20.
    // Agent 9 is not in the list, so its old amount of 99 is reset to 0 while its rate stays.
    f.OtrosTributos = {Percepcion(5, 2), Percepcion(5, 2), Percepcion(9, 4)};
    f.OtrosTributos[2].Importe = 99; // a concept the company no longer has
    EXPECT_IMPORTE(CalcularPercepcionesComprobante(&f, 500), 20);
    EXPECT_IMPORTE(f.OtrosTributos[0].Importe, 10);
    EXPECT_IMPORTE(f.OtrosTributos[1].Importe, 10);
    EXPECT_IMPORTE(f.OtrosTributos[1].BaseImp, 500);
    EXPECT_IMPORTE(f.OtrosTributos[2].Importe, 0);
    EXPECT_IMPORTE(f.OtrosTributos[2].Porc, 4);

    // On purchases the routine returns 0 and leaves the rows as they were, so an amount already
    // entered is kept.
    TComprobanteTmp c = Comprobante(CondRespInscripto, true);
    c.AgentesPercepcion = {{5, 0}};
    c.OtrosTributos = {Percepcion(5, 2)};
    c.OtrosTributos[0].Importe = 7;
    EXPECT_IMPORTE(CalcularPercepcionesComprobante(&c, 500), 0);
    EXPECT_IMPORTE(c.OtrosTributos[0].Importe, 7);
}

TEST_P(Calculo, PercepcionEnElTotal)
{
    TComprobanteTmp f = Comprobante(CondRespInscripto);
    f.AgentesPercepcion = {{5, 0}};
    f.OtrosTributos = {Percepcion(5, 3)};
    Agregar(f, {1, 1000});
    // The perception is 3 % of the net 1000. Taken on the total with VAT it would be 36.3 instead
    // of 30.
    EXPECT_IMPORTE(CalcularComprobante(&f), 1000 + 210 + 30);
    EXPECT_IMPORTE(f.Cab.ImportePercepcionesTotal, 30);
}

// The fixed internal tax reaches the total once: through the internal-tax
// row when the voucher has one that takes the internal-tax total, otherwise
// as a fixed addition.
TEST_P(Calculo, InternoFijoUnaSolaVez)
{
    const auto armar = [](bool conFilaDeInternos) {
        TComprobanteTmp f = Comprobante(CondRespInscripto);
        if (conFilaDeInternos) {
            f.AgentesPercepcion = {{6, 0}};
            // The row has rate 0, so its 10 can only come from the voucher's internal-tax total, 8
            // + 2.
            f.OtrosTributos = {Percepcion(6, 0, IdTributoImpuestosInternos)};
        }
        // 100 net at 21 %, 8 % of internal taxes and 2 of fixed per unit.
        Agregar(f, {1, 100, false, false, IdTasaIVA21, 100, 0, 8, 2});
        CalcularComprobante(&f);
        return f;
    };
    const TComprobanteTmp con = armar(true);
    EXPECT_IMPORTE(con.Cab.ImporteImpInternoTotalFinal, 10);
    EXPECT_IMPORTE(con.OtrosTributos[0].Importe, 10);
    // The rate is worked back from the amount over the net: 10 / 100.
    EXPECT_IMPORTE(con.OtrosTributos[0].Porc, 10);
    // With the row present the fixed 2 stays out of this subtotal and arrives through the
    // perceptions: 121 + 10 = 131. Adding it here as well would count it twice.
    EXPECT_IMPORTE(con.Cab.TotalIVAIncluidoFinal, 121);
    EXPECT_IMPORTE(con.Cab.TotalFinal, 131);
    EXPECT_IMPORTE(con.Cab.SubTotalPantalla + con.Cab.IVAPantalla + con.Cab.ImportePercepcionesTotal,
                   con.Cab.TotalPantalla);

    const TComprobanteTmp sin = armar(false);
    // With no row to carry it, the fixed tax is added directly: 100 + 21 + 2.
    EXPECT_IMPORTE(sin.Cab.TotalIVAIncluidoFinal, 123);
    EXPECT_IMPORTE(sin.Cab.TotalFinal, 123);
}

} // namespace
