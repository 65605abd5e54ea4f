// The inspector's panels, buttons and tabs as one table of vouchers and
// environments; the table of open inspectors and its refusals; the number
// with its zeros in the title.
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trv;

namespace {

// One row of the rules table. The expected result is written as changes to a default
// TReglasInspector, so a control that esperado does not touch is also checked: it must keep its
// default.
struct CasoReglas {
    const char* nombre;
    THechosInspector hechos;
    TEntornoInspector entorno;
    std::function<void(TReglasInspector&)> esperado; // changes to the defaults
};

// Builds the facts of a voucher from type and state; mas sets the rarer ones. Without mas the
// std::function is empty, and calling it would throw, hence the test before the call.
THechosInspector H(quint16 tipo, quint8 estado, std::function<void(THechosInspector&)> mas = {})
{
    THechosInspector h;
    h.Tipo = tipo;
    h.Estado = estado;
    if (mas)
        mas(h);
    return h;
}

// The same for the environment: E() alone means the default switches, so a row names just the ones
// it turns on.
TEntornoInspector E(std::function<void(TEntornoInspector&)> mas = {})
{
    TEntornoInspector e;
    if (mas)
        mas(e);
    return e;
}

// What every sales invoice (type 12) shows, whatever its state.
void FacturaA(TReglasInspector& r)
{
    // Colours, annulling and printing are absent because they change with the state; each row adds
    // its own. Deleting is on here, and the electronic and fiscal rows switch it off again.
    r.CambiarVendedorVisible = true;
    r.EliminarHabilitado = true;
    r.CambiarSaldoVisible = true;
    r.TabsDetalleImputaciones = true;
    r.PanelVendedor = true;
    r.FechaLibroIvaVisible = true;
}

} // namespace

TEST(ReglasInspector, PanelsButtonsAndTabsByTypeStateAndEnvironment)
{
    // The vouchers in use are set before any rule is asked for, with the same call
    // AbrirComprobantes makes, but here without connecting to a company.
    DefinirComprobantesAUtilizar(0);
    // Rows that share a type differ in state or in one or two facts or switches, so a failing name
    // points at the rule that moved. Invoices come first, then receipts and payment orders,
    // orders, quotes and delivery notes, purchases, and financing vouchers.
    const std::vector<CasoReglas> casos = {
        {"unpaid invoice: light red state and balance, annul, print", H(12, 2), E(),
         [](TReglasInspector& r) {
             // State 2 colours both the state and the balance. State 1, in the next row, colours
             // the state alone and shows the payment date instead.
             FacturaA(r);
             r.ColorEstado = TColorCampo::RojoClaro;
             r.ColorSaldo = TColorCampo::RojoClaro;
             r.AnularHabilitado = true;
             r.ImprimirHabilitado = true;
         }},
        {"paid invoice: lime state, payment date", H(12, 1, [](auto& h) { h.TieneConcepto = true; }), E(),
         [](TReglasInspector& r) {
             FacturaA(r);
             r.ColorEstado = TColorCampo::Lima;
             r.FechaPagoVisible = true;
             r.AnularHabilitado = true;
             r.ImprimirHabilitado = true;
             // This panel comes from TieneConcepto. EsConceptoDeFactura, in a later row, is
             // another fact and changes the lines instead.
             r.PanelConcepto = true;
         }},
        {"annulled invoice: yellow, no annul, no print", H(12, 3), E(),
         [](TReglasInspector& r) {
             FacturaA(r);
             r.ColorEstado = TColorCampo::Amarillo;
         }},
        {"deleted invoice: white, no annul, no print", H(12, 22), E(), [](TReglasInspector& r) { FacturaA(r); }},
        {"authorised electronic invoice: no delete nor annul; PAMI when switched on",
         H(12, 2, [](auto& h) { h.EsFEAutorizada = true; }), E([](auto& e) { e.ExportarAPAMI = true; }),
         [](TReglasInspector& r) {
             FacturaA(r);
             // Has to follow FacturaA, which sets it to true. Annulling needs no such line: it is
             // off by default, although the unpaid invoice above in the same state 2 allows it.
             r.EliminarHabilitado = false;
             r.ColorEstado = TColorCampo::RojoClaro;
             r.ColorSaldo = TColorCampo::RojoClaro;
             r.ImprimirHabilitado = true;
             r.ExportarPamiVisible = true;
         }},
        {"PAMI switched on hides the button for a voucher not authorised", H(12, 22),
         E([](auto& e) { e.ExportarAPAMI = true; }), [](TReglasInspector& r) { FacturaA(r); }},
        {"fiscal-printer invoice: no delete", H(13, 1, [](auto& h) { h.EsFiscal = true; }), E(),
         [](TReglasInspector& r) {
             FacturaA(r);
             // A fiscal invoice can be neither deleted nor annulled, but it can still be printed;
             // AnularHabilitado is left at its default to check that.
             r.EliminarHabilitado = false;
             r.ColorEstado = TColorCampo::Lima;
             r.FechaPagoVisible = true;
             r.ImprimirHabilitado = true;
         }},
        {"concept invoice with discount: concept lines and discount panel",
         H(12, 1,
           [](auto& h) {
               h.EsConceptoDeFactura = true;
               h.TieneDescuentos = true;
           }),
         E(),
         [](TReglasInspector& r) {
             // LineasDeConcepto and PanelDescuento come from the two facts set above; the rest
             // equals a paid invoice. PanelConcepto stays off because TieneConcepto was not set.
             FacturaA(r);
             r.ColorEstado = TColorCampo::Lima;
             r.FechaPagoVisible = true;
             r.AnularHabilitado = true;
             r.ImprimirHabilitado = true;
             r.LineasDeConcepto = true;
             r.PanelDescuento = true;
         }},
        {"invoice with delivery only by delivery note: pending columns", H(12, 22),
         E([](auto& e) { e.BajaStockSoloConRemito = true; }),
         [](TReglasInspector& r) {
             // State 22 adds nothing to FacturaA, as the deleted invoice row shows, so the pending
             // columns here can come just from the switch.
             FacturaA(r);
             r.LineasConPendientes = true;
         }},
        {"receipt: payment breakdown only, no lines nor imputations", H(4, 1), E(),
         [](TReglasInspector& r) {
             // Receipts do not start from FacturaA: seller, balance, VAT-book date and the lines
             // and imputations tabs must all stay off.
             r.ColorEstado = TColorCampo::Lima;
             r.FechaPagoVisible = true;
             r.EliminarHabilitado = true;
             r.AnularHabilitado = true;
             r.ImprimirHabilitado = true;
             r.TabConformacion = true;
         }},
        {"receipt with collectors: seller panel labelled Cobrador", H(4, 20),
         E([](auto& e) { e.ActCobradores = true; }),
         [](TReglasInspector& r) {
             // State 20 has no colour and no payment date. The collectors switch shows the seller
             // panel under another label, but the button to change the seller stays hidden.
             r.EliminarHabilitado = true;
             r.AnularHabilitado = true;
             r.ImprimirHabilitado = true;
             r.TabConformacion = true;
             r.PanelVendedor = true;
             r.EtiquetaVendedor = QStringLiteral("Cobrador");
         }},
        {"payment order: breakdown, not annulled from here", H(5, 1), E(),
         [](TReglasInspector& r) {
             // The same result as the receipt in state 1, except that AnularHabilitado stays off.
             r.ColorEstado = TColorCampo::Lima;
             r.FechaPagoVisible = true;
             r.EliminarHabilitado = true;
             r.ImprimirHabilitado = true;
             r.TabConformacion = true;
         }},
        {"order with pending lines: change state, seller, pending columns", H(10, 8), E(),
         [](TReglasInspector& r) {
             r.EliminarHabilitado = true;
             r.CambiarEstadoHabilitado = true;
             r.ImprimirHabilitado = true;
             r.TabsDetalleImputaciones = true;
             r.LineasConPendientes = true;
         }},
        {"quote type 6: seller, annul, change state", H(6, 8), E(),
         [](TReglasInspector& r) {
             // Same state 8 as the order above, but type 6 can also be annulled and have its
             // seller changed.
             r.EliminarHabilitado = true;
             r.AnularHabilitado = true;
             r.CambiarVendedorVisible = true;
             r.CambiarEstadoHabilitado = true;
             r.ImprimirHabilitado = true;
             r.TabsDetalleImputaciones = true;
             r.LineasConPendientes = true;
         }},
        {"annulled delivery note: no state change", H(25, 3), E(),
         [](TReglasInspector& r) {
             // State 3 takes away changing the state, annulling and printing. The pending columns
             // remain, since they depend on the type and need no switch here, unlike the
             // invoice's.
             r.ColorEstado = TColorCampo::Amarillo;
             r.EliminarHabilitado = true;
             r.CambiarVendedorVisible = true;
             r.TabsDetalleImputaciones = true;
             r.LineasConPendientes = true;
         }},
        {"purchase invoice with documents and labels: VAT-book date, documents tab", H(26, 2), E([](auto& e) {
             e.ActCompGuardanDocumentos = true;
             e.ActImprimirEtiquetas = true;
         }),
         [](TReglasInspector& r) {
             // Unpaid colours as in a sales invoice, yet neither annulling nor printing is
             // offered. The documents switch gives the tab and the labels switch the labels
             // control.
             r.ColorEstado = TColorCampo::RojoClaro;
             r.ColorSaldo = TColorCampo::RojoClaro;
             r.EliminarHabilitado = true;
             r.CambiarSaldoVisible = true;
             r.TabsDetalleImputaciones = true;
             r.FechaLibroIvaVisible = true;
             r.TabDocumentos = true;
             r.EtiquetasVisible = true;
         }},
        {"purchase debit note: breakdown tab", H(31, 20), E(),
         [](TReglasInspector& r) {
             r.EliminarHabilitado = true;
             r.CambiarSaldoVisible = true;
             r.TabsDetalleImputaciones = true;
             r.FechaLibroIvaVisible = true;
             r.TabConformacion = true;
         }},
        {"VAT withholding suffered (52): VAT-book date", H(52, 20), E(),
         [](TReglasInspector& r) {
             // Unlike the purchase rows above, the balance cannot be changed here.
             r.EliminarHabilitado = true;
             r.TabsDetalleImputaciones = true;
             r.FechaLibroIvaVisible = true;
         }},
        {"financing voucher: financing parameters", H(39, 20), E(),
         [](TReglasInspector& r) {
             // With the default environment this row is the base for the two that follow: same
             // type and state, with switches added.
             r.EliminarHabilitado = true;
             r.CambiarSaldoVisible = true;
             r.TabsDetalleImputaciones = true;
             r.FinanciacionHabilitado = true;
         }},
        {"superuser, currencies, accounting, summary print: their controls", H(39, 20), E([](auto& e) {
             e.EsSuperusuario = true;
             e.PreguntaDivisaAlFactura = true;
             e.ActUsaContabilidad = true;
             e.EsCorvak = true;
             e.ActCompGuardanDocumentos = true;
         }),
         [](TReglasInspector& r) {
             // The first four lines repeat the base row. The seven after them come from five
             // switches, so at least one switch must show more than one control.
             r.EliminarHabilitado = true;
             r.CambiarSaldoVisible = true;
             r.TabsDetalleImputaciones = true;
             r.FinanciacionHabilitado = true;
             r.PanelDivisa = true;
             r.IdVisible = true;
             r.EditarVisible = true;
             r.AsientoVisible = true;
             r.ImprimirResumenVisible = true;
             r.PagarComisionVisible = true;
             r.TabDocumentos = true;
         }},
        {"id shown by the installation switch, editor by its action", H(39, 20), E([](auto& e) {
             e.MuestraIdCompEnCompras = true;
             e.ActCompABMLIva = true;
         }),
         [](TReglasInspector& r) {
             // The id and the editor also appear without a superuser, each through a switch that
             // the row above leaves off.
             r.EliminarHabilitado = true;
             r.CambiarSaldoVisible = true;
             r.TabsDetalleImputaciones = true;
             r.FinanciacionHabilitado = true;
             r.IdVisible = true;
             r.EditarVisible = true;
         }},
    };
    for (const CasoReglas& c : casos) {
        TReglasInspector esperado;
        c.esperado(esperado);
        const TReglasInspector r = ReglasInspector(c.hechos, c.entorno);
        // The final comparison covers the whole record but says no more than the name of the row.
        // The colours and the label are compared separately so that a failure shows their values.
        EXPECT_EQ(r.ColorEstado, esperado.ColorEstado) << c.nombre;
        EXPECT_EQ(r.ColorSaldo, esperado.ColorSaldo) << c.nombre;
        EXPECT_EQ(r.EtiquetaVendedor, esperado.EtiquetaVendedor) << c.nombre;
        EXPECT_TRUE(r == esperado) << c.nombre;
    }
}

TEST(ReglasInspector, OpenInspectorsAreThirtyTwoAndEachVoucherOnce)
{
    // The table is empty at first. DecidirApertura just answers; Ocupar is what takes a slot, so
    // id 7 can be asked about and then occupied. Id 0 stands for no voucher and is refused even
    // with every slot free.
    TInspectoresAbiertos a;
    EXPECT_EQ(DecidirApertura(0, a), TAperturaInspector::SinId);
    EXPECT_EQ(DecidirApertura(7, a), TAperturaInspector::Abrir);
    // Ocupar returns the slot, 0 for the first voucher. It is kept because Liberar below takes the
    // slot and not the voucher id.
    const int s7 = a.Ocupar(7);
    EXPECT_EQ(s7, 0);
    EXPECT_EQ(DecidirApertura(7, a), TAperturaInspector::YaAbierto);
    EXPECT_EQ(TextoApertura(TAperturaInspector::YaAbierto), QStringLiteral("El comprobante, ya se encuentra abierto"));
    // An applied voucher opened from inside the first one is another id.
    EXPECT_EQ(DecidirApertura(9, a), TAperturaInspector::Abrir);
    // Fills the slots left until SlotLibre turns negative. Ids from 100 on cannot repeat 7 or 9;
    // and 9 was only asked about, never occupied, so it can serve as the newcomer that finds no
    // room.
    for (qint32 id = 100; a.SlotLibre() >= 0; ++id)
        a.Ocupar(id);
    EXPECT_EQ(a.Ocupados(), kMaxInspectores);
    EXPECT_EQ(DecidirApertura(9, a), TAperturaInspector::SinLugar);
    EXPECT_FALSE(TextoApertura(TAperturaInspector::SinLugar).isEmpty());
    // The same voucher is still refused as open, not as too many.
    EXPECT_EQ(DecidirApertura(7, a), TAperturaInspector::YaAbierto);
    // Freeing one slot of a full table makes it the only free one, so SlotLibre must return that
    // same number and voucher 7 can be opened again.
    a.Liberar(s7);
    EXPECT_EQ(a.SlotLibre(), s7);
    EXPECT_EQ(DecidirApertura(7, a), TAperturaInspector::Abrir);
    // An allowed opening has no message; the refusals checked above have one.
    EXPECT_EQ(TextoApertura(TAperturaInspector::Abrir), QString());
}

TEST(ReglasInspector, TitleNumberKeepsLongNumbersAndPadsShortOnes)
{
    // Padding fills up to eight digits and never cuts: "12345" gets three zeros, twelve digits
    // stay whole, and an empty number becomes eight zeros.
    struct {
        const char* nro;
        const char* esperado;
    } casos[] = {{"123456789012", "123456789012"}, {"12345", "00012345"}, {"00001531", "00001531"}, {"", "00000000"}};
    for (const auto& c : casos)
        EXPECT_EQ(NroConCerosInspector(QString::fromLatin1(c.nro)), QString::fromLatin1(c.esperado)) << c.nro;
    TComprobanteInspector c;
    c.NombreTipo = QStringLiteral("Factura A");
    c.Cab.NroPtoVtaConCeros = QStringLiteral("0003");
    // The title takes the number as it is stored, so the padding is done beforehand. Type name, a
    // space, point of sale, a dash and the number give the text expected below.
    c.Cab.NroComprobanteConCeros = NroConCerosInspector(QStringLiteral("123456789012"));
    EXPECT_EQ(TituloInspector(c), QStringLiteral("Factura A 0003-123456789012"));
}
