#pragma once
// The kinds of voucher the editor builds, the named groups of kinds that
// decide what the editor does for each, and the editor's edit modes.
//
// Every kind's groups are written once, in one table (TiposFacturador.cpp);
// the named sets are read from it. A value outside 0 to 30 is no kind and
// belongs to no group.
#include <QString>
#include <QtGlobal>

#include <array>

namespace trv {

// The editor kinds (the ordinal is the editor's kind number).
enum TFacturador : quint8 {
    TFFactNULL = 0,                    // none: an editor on a saved voucher of a type without kind
    TFFactArticulos = 1,               // sales invoice of articles
    TFFactConcepto = 2,                // sales invoice of services
    TFNCreArticulos = 3,               // credit note returning articles
    TFNCreConcepto = 4,                // credit note of services
    TFNDebArticulos = 5,               // debit note (articles)
    TFNDebConcepto = 6,                // debit note (services)
    TFRemitoArticulos = 7,             // delivery note
    TFPresupuestoArticulos = 8,        // quote of articles
    TFPresupuestoConcepto = 9,         // quote of services
    TFNPedidoArticulos = 10,           // order of articles
    TFNPedidoArticulosExpress = 11,    // express order (simplified screen)
    TFNPedidoConcepto = 12,            // order of services
    TFFCompraArticulos = 13,           // purchase invoice of articles
    TFFCompraConcepto = 14,            // purchase invoice of services
    TFNCreCompraArticulos = 15,        // purchase credit note (articles)
    TFNCreCompraConcepto = 16,         // purchase credit note (services)
    TFNDebCompraArticulos = 17,        // purchase debit note (articles)
    TFNDebCompraConcepto = 18,         // purchase debit note (services)
    TFNOrdenCompraArticulos = 19,      // purchase order (articles)
    TFNOrdenCompraConcepto = 20,       // purchase order (services)
    TFNDebChequesRech = 21,            // debit note for bounced cheques
    TFNDebCompraChequesRech = 22,      // purchase debit note for bounced cheques
    TFDespachoAPlaza = 23,             // import dispatch to the local market
    TFIngresoStock = 24,               // internal stock movement, entry
    TFEgresoStock = 25,                // internal stock movement, exit
    TFOrdenTrabajo = 26,               // work order
    TFGastoBancario = 27,              // bank expenses
    TFPresupuestoCompraArticulos = 28, // purchase quote
    TFRemitoCompraArticulos = 29,      // purchase delivery note
    TFFactServiciosPublicos = 30,      // public-utility invoice
};

inline constexpr int CantTiposFacturador = 31;

// The editor's edit modes.
enum TModoEdicionFacturador : quint8 {
    TMEFNormal = 0,      // ordinary editing
    TMEFChkItems = 1,    // item check: kept, nothing hangs on it
    TMEFChkQuantity = 2, // quantity check of a saved voucher (the code-entry loop)
};

// A set of editor kinds.
class TSetFacturador {
public:
    constexpr TSetFacturador() = default;
    constexpr explicit TSetFacturador(quint32 bits) : m_bits(bits) {}
    // False for a value outside 0 to 30.
    constexpr bool Contiene(int tipo) const { return tipo >= 0 && tipo < CantTiposFacturador && (m_bits >> tipo) & 1u; }
    constexpr quint32 Bits() const { return m_bits; }
    constexpr bool operator==(const TSetFacturador&) const = default;

private:
    quint32 m_bits = 0;
};

// The named groups, as columns of the kinds' table.
enum TGrupoFacturador : quint16 {
    GrDeArticulos = 1u << 0,  // article lines: the new header's AfectoStock, lots, stock, price lists
    GrDeConcepto = 1u << 1,   // service kinds (with 30 they make EsConcepto)
    GrNotasCredito = 1u << 2, // credit notes: amounts saved with a negative sign
    GrFiscales = 1u << 3,     // may go to the fiscal printer
    GrElectronicos = 1u << 4, // may be electronic vouchers
    GrRemitos = 1u << 5,      // delivery notes
    GrImprimibles = 1u << 6,  // printable (EsImprimible)
    GrCompras = 1u << 7,      // purchases (EsCompra)
    GrMovIntStock = 1u << 8,  // internal stock movements (EsMovIntStk)
    GrInternos = 1u << 9,     // internal kinds: the general point of sale
};

// One row of the kinds' table.
struct TFilaFacturador {
    TFacturador Tipo;
    const char* Nombre; // the member's name
    quint16 Grupos;     // TGrupoFacturador bits
};

// Every kind, in order, with the groups it belongs to.
inline constexpr std::array<TFilaFacturador, CantTiposFacturador> kTiposFacturador{{
    {TFFactNULL, "TFFactNULL", 0},
    {TFFactArticulos, "TFFactArticulos", GrDeArticulos | GrFiscales | GrElectronicos | GrImprimibles},
    {TFFactConcepto, "TFFactConcepto", GrDeConcepto | GrElectronicos | GrImprimibles},
    {TFNCreArticulos, "TFNCreArticulos", GrDeArticulos | GrNotasCredito | GrFiscales | GrElectronicos | GrImprimibles},
    {TFNCreConcepto, "TFNCreConcepto", GrDeConcepto | GrNotasCredito | GrElectronicos | GrImprimibles},
    {TFNDebArticulos, "TFNDebArticulos", GrDeArticulos | GrFiscales | GrElectronicos | GrImprimibles},
    {TFNDebConcepto, "TFNDebConcepto", GrDeConcepto | GrElectronicos | GrImprimibles},
    {TFRemitoArticulos, "TFRemitoArticulos", GrDeArticulos | GrFiscales | GrRemitos | GrImprimibles},
    {TFPresupuestoArticulos, "TFPresupuestoArticulos", GrDeArticulos | GrImprimibles | GrInternos},
    {TFPresupuestoConcepto, "TFPresupuestoConcepto", GrDeConcepto | GrImprimibles | GrInternos},
    {TFNPedidoArticulos, "TFNPedidoArticulos", GrDeArticulos | GrImprimibles | GrInternos},
    {TFNPedidoArticulosExpress, "TFNPedidoArticulosExpress", 0},
    {TFNPedidoConcepto, "TFNPedidoConcepto", GrDeConcepto | GrImprimibles | GrInternos},
    {TFFCompraArticulos, "TFFCompraArticulos", GrDeArticulos | GrCompras},
    {TFFCompraConcepto, "TFFCompraConcepto", GrDeConcepto | GrCompras},
    {TFNCreCompraArticulos, "TFNCreCompraArticulos", GrDeArticulos | GrNotasCredito | GrCompras},
    {TFNCreCompraConcepto, "TFNCreCompraConcepto", GrDeConcepto | GrNotasCredito | GrCompras},
    {TFNDebCompraArticulos, "TFNDebCompraArticulos", GrDeArticulos | GrCompras},
    {TFNDebCompraConcepto, "TFNDebCompraConcepto", GrDeConcepto | GrCompras},
    {TFNOrdenCompraArticulos, "TFNOrdenCompraArticulos", GrDeArticulos | GrImprimibles | GrInternos},
    {TFNOrdenCompraConcepto, "TFNOrdenCompraConcepto", GrDeConcepto | GrImprimibles | GrInternos},
    {TFNDebChequesRech, "TFNDebChequesRech", GrDeArticulos | GrFiscales | GrElectronicos | GrImprimibles},
    {TFNDebCompraChequesRech, "TFNDebCompraChequesRech", GrDeArticulos | GrCompras},
    {TFDespachoAPlaza, "TFDespachoAPlaza", GrDeArticulos | GrCompras},
    {TFIngresoStock, "TFIngresoStock", GrDeArticulos | GrMovIntStock},
    {TFEgresoStock, "TFEgresoStock", GrDeArticulos | GrMovIntStock},
    {TFOrdenTrabajo, "TFOrdenTrabajo", GrDeArticulos | GrImprimibles | GrInternos},
    {TFGastoBancario, "TFGastoBancario", GrDeArticulos | GrCompras | GrInternos},
    {TFPresupuestoCompraArticulos, "TFPresupuestoCompraArticulos", GrDeArticulos | GrCompras | GrInternos},
    {TFRemitoCompraArticulos, "TFRemitoCompraArticulos", GrDeArticulos | GrCompras},
    {TFFactServiciosPublicos, "TFFactServiciosPublicos", GrDeArticulos},
}};

// The kinds of a group, read from the table.
constexpr TSetFacturador TiposDelGrupo(quint16 grupo)
{
    quint32 bits = 0;
    for (const TFilaFacturador& f : kTiposFacturador)
        if (f.Grupos & grupo)
            bits |= 1u << f.Tipo;
    return TSetFacturador(bits);
}

// The named sets.
inline constexpr TSetFacturador TFDeArticulos = TiposDelGrupo(GrDeArticulos);
inline constexpr TSetFacturador TFDeConcepto = TiposDelGrupo(GrDeConcepto);
inline constexpr TSetFacturador TFNotasCredito = TiposDelGrupo(GrNotasCredito);
inline constexpr TSetFacturador TFFiscales = TiposDelGrupo(GrFiscales);
inline constexpr TSetFacturador TFElectronicos = TiposDelGrupo(GrElectronicos);
inline constexpr TSetFacturador TFRemitos = TiposDelGrupo(GrRemitos);
inline constexpr TSetFacturador TFImprimibles = TiposDelGrupo(GrImprimibles);
inline constexpr TSetFacturador TFCompras = TiposDelGrupo(GrCompras);
inline constexpr TSetFacturador TFMovIntStock = TiposDelGrupo(GrMovIntStock);
inline constexpr TSetFacturador TFInternos = TiposDelGrupo(GrInternos);

// Whether a value is one of the 31 kinds.
constexpr bool EsTipoFacturador(int tipo) { return tipo >= 0 && tipo < CantTiposFacturador; }
// The member's name ("TFFactArticulos"); empty outside 0 to 30.
QString NombreTipoFacturador(int tipo);
// The edit mode's name ("TMEFNormal"); empty for a value that is no mode.
QString NombreModoEdicion(int modo);

} // namespace trv
