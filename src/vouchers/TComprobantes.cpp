/*
 * Works on voucher records in memory: resets them, tells filled ones from free ones, and derives a
 * letter and an initial state from the voucher type. It also holds the longer methods of the type
 * set and the table that pairs each set with its name. GetEstadoDefaultComprobante depends on the
 * sets in force, so DefinirComprobantesAUtilizar has to run first; GetModelo uses constants of its
 * own and does not.
 */
#include "vouchers/TComprobantes.h"

#include <QStringList>

#include <bit>
#include <cmath>
#include <type_traits>

namespace trv {

// Adding a member that owns memory, such as a QString, to one of these records stops the build
// here; text in them has to stay in FixedText.
static_assert(std::is_trivially_copyable_v<TRComprobante>);
static_assert(std::is_trivially_copyable_v<TRCompIVA>);
static_assert(std::is_trivially_copyable_v<TROtrosTributos>);
static_assert(std::is_trivially_copyable_v<TRComprobanteImpago>);
static_assert(std::is_trivially_copyable_v<TRCAI>);
static_assert(std::is_trivially_copyable_v<TAComprobantes>);

// ---------------------------------------------------------------------------
// SetOfTipoComprobante

int SetOfTipoComprobante::count() const
{
    // Adds up the set bits of the four 64-bit words; {2, 12-14} gives 4, all from the first word.
    int n = 0;
    for (quint64 w : m_bits)
        n += std::popcount(w);
    return n;
}

QList<int> SetOfTipoComprobante::members() const
{
    QList<int> out;
    for (int n = 0; n <= 255; ++n)
        if (contains(n))
            out << n;
    return out;
}

QString SetOfTipoComprobante::toRangeText() const
{
    QStringList items;
    int n = 0;
    // Each pass skips a non-member or consumes a whole run. With {2, 3, 4, 10}, n = 2 extends last
    // to 4 and writes "2-4", the scan resumes at 5, and 10 is written alone: "2-4, 10". A run that
    // reaches 255 sets n to 256 and ends the loop; an empty set gives an empty text.
    while (n <= 255) {
        if (!contains(n)) {
            ++n;
            continue;
        }
        int last = n;
        while (last < 255 && contains(last + 1))
            ++last;
        items << (last == n ? QString::number(n) : QStringLiteral("%1-%2").arg(n).arg(last));
        n = last + 1;
    }
    return items.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------
// Clearing and the "assigned" tests

void VaciarRComp(TRComprobante& C) { C = TRComprobante{}; }
// Replaces the whole array, so entries past the filled part are reset too.
void VaciarAComp(TAComprobantes& A) { A = TAComprobantes{}; }
void VaciarACompImpagos(TAComprobantesImpagos& A) { A = TAComprobantesImpagos{}; }
void VaciarARCompIVA(TARCompIVA& A) { A = TARCompIVA{}; }
void VaciarAROtrosTributos(TAROtrosTributos& A) { A = TAROtrosTributos{}; }

QString FormatoEnteroTotal(double total)
{
    if (std::isnan(total))
        return QStringLiteral("NAN");
    if (std::isinf(total))
        return total < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const double whole = std::round(total); // half away from zero
    // Zero is written by hand so that the sign comes from the unrounded amount: -0.4 gives "-0"
    // and 0.4 gives "0". EsRComprobanteAsignado feels the difference, because the "-" survives the
    // removal of zeros.
    if (whole == 0)
        return total < 0 ? QStringLiteral("-0") : QStringLiteral("0");
    return QString::number(whole, 'f', 0);
}

bool EsRComprobanteAsignado(const TRComprobante& C)
{
    // An empty header yields "0000", from the three ids and the total, and nothing is left of it.
    // NroPtoVta "0001" leaves "1" and counts as assigned, while a number made only of zeros does
    // not. Fields outside this list, such as Fecha or Saldo, have no influence.
    QString s = QString::number(C.IdComprobante) + C.NroPtoVta.str() + C.NroComprobante.str() + C.CodigoEmpresa.str() +
                C.NombreEmpresa.str() + QString::number(C.TipoComprobante) + QString::number(C.IdEmpresa) +
                FormatoEnteroTotal(C.Total);
    s.remove(QLatin1Char('0'));
    return !s.isEmpty();
}

bool EsAComprobantesImpagosAsignado(const TAComprobantesImpagos& A)
{
    // Looks at every entry until one is assigned, so gaps do not matter. Only the voucher inside
    // the entry counts, not ImporteAImputar or the other amounts beside it.
    for (const TRComprobanteImpago& e : A)
        if (EsRComprobanteAsignado(e.C))
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// The type sets (the object in force and its names live with
// DefinirComprobantesAUtilizar, in Comprobantes.cpp, the one place that builds it)

const QList<TipoSetNombrado>& TodosLosSetsDeTipos()
{
// Builds name and pointer from the same word, so they cannot drift apart. The name is a reference,
// so &name is the address of the set itself and not of a copy.
#define TRV_SET(name)                                                                                                  \
    TipoSetNombrado { #name, &name }
    // Built once, on the first call. A set added to TTiposComprobante needs its own line here, or
    // code that walks this list will not see it.
    static const QList<TipoSetNombrado> all{
        TRV_SET(TodosLosComprobantes),
        TRV_SET(ComprobantesDeVenta),
        TRV_SET(ComprobantesDeCompra),
        TRV_SET(FacturasDeVenta),
        TRV_SET(FacturasDeCompra),
        TRV_SET(NotasDeCredito),
        TRV_SET(NotasDeDebito),
        TRV_SET(NotasDeCreditoCompra),
        TRV_SET(NotasDeDebitoCompra),
        TRV_SET(Remitos),
        TRV_SET(Recibos),
        TRV_SET(ComprobantesExportacion),
        TRV_SET(ComprobantesFactCredito),
        TRV_SET(ComprobantesFactCreditoCompra),
        TRV_SET(ComprobantesFactCreditoEndosada),
        TRV_SET(RecibosFactura),
        TRV_SET(RecibosFacturaCompra),
        TRV_SET(ComprobantesInternos),
        TRV_SET(ComprobantesBancarios),
        TRV_SET(CamposHabilitadosFactura),
        TRV_SET(ComprobantesConArticulos),
        TRV_SET(ComprobantesConStock),
        TRV_SET(ComprobantesIncStock),
        TRV_SET(ComprobantesDecStock),
        TRV_SET(ComprobantesFiscales),
        TRV_SET(ComprobantesDeRetencion),
        TRV_SET(ComprobantesDeRetencionPagos),
        TRV_SET(ComprobantesCobros),
        TRV_SET(ComprobantesPagos),
        TRV_SET(ComprobantesUsados),
        TRV_SET(ComprobantesUsadosEmitidos),
        TRV_SET(ComprobantesUsadosRecibidos),
        TRV_SET(ComprobantesDeCaja),
        TRV_SET(ComprobantesDeFinanciacion),
        TRV_SET(CierresDeCajaFiscal),
        TRV_SET(ComprobantesElectronicos),
        TRV_SET(ComprobantesElectronicosExportacion),
        TRV_SET(ComprobantesDeImportacion),
        TRV_SET(ComprobantesImprimibles),
        TRV_SET(ComprobantesConTablaDeCalculo),
        TRV_SET(Presupuestos),
        TRV_SET(ComprobantesCtaCte),
        TRV_SET(Comisiones),
        TRV_SET(ComprobantesMovimientoStock),
        TRV_SET(ComprobantesConSaldo),
        TRV_SET(ComprobantesConConformacion),
        TRV_SET(ComprobantesModeloA),
        TRV_SET(ComprobantesModeloB),
        TRV_SET(ComprobantesModeloC),
        TRV_SET(ComprobantesModeloE),
        TRV_SET(ComprobantesModeloM),
        TRV_SET(ComprobantesDeVentaModeloA),
        TRV_SET(ComprobantesDeVentaModeloB),
        TRV_SET(ComprobantesDeVentaModeloC),
        TRV_SET(ComprobantesDeVentaModeloE),
        TRV_SET(ComprobantesDeVentaModeloM),
        TRV_SET(ComprobantesDeCompraModeloA),
        TRV_SET(ComprobantesDeCompraModeloB),
        TRV_SET(ComprobantesDeCompraModeloC),
        TRV_SET(ComprobantesDeCompraModeloE),
        TRV_SET(ComprobantesDeCompraModeloM),
        TRV_SET(ComprobantesACobrar),
        TRV_SET(ComprobantesAPagar),
        TRV_SET(ComprobantesSinNumerador),
        TRV_SET(ComprobantesCertifSicore),
    };
#undef TRV_SET
    return all;
}

// The lists share no number, so the order of the tests does not affect the result: 202 gives 'A',
// 90 gives 'X', 1 gives code 0. Entries 1 to 4 of FacturaModelo, NotaDebitoModelo and
// NotaCreditoModelo agree with these lists, so a change in one place has to be made in the other.
char GetModelo(quint8 TipoComp)
{
    static constexpr SetOfTipoComprobante A{12, 15, 18, 24, Rango{201, 203}};
    static constexpr SetOfTipoComprobante B{13, 16, 19, 29, Rango{206, 208}};
    static constexpr SetOfTipoComprobante C{14, 17, 20, 30, Rango{211, 213}};
    static constexpr SetOfTipoComprobante E{44, 45, 46, 48};
    static constexpr SetOfTipoComprobante M{123, 124, 125};
    if (A.contains(TipoComp))
        return 'A';
    if (B.contains(TipoComp))
        return 'B';
    if (C.contains(TipoComp))
        return 'C';
    if (E.contains(TipoComp))
        return 'E';
    if (M.contains(TipoComp))
        return 'M';
    if (TipoComp == 90)
        return 'X';
    return '\0';
}

quint8 GetEstadoDefaultComprobante(quint8 T)
{
    // Later tests override earlier ones.
    quint8 estado = 20;
    // Put together on each call because the sets can be built again; a static copy would keep the
    // contents of the first call, perhaps still empty.
    const SetOfTipoComprobante conSaldo = SetOfTipoComprobante{53, 127} + ComprobantesCtaCte + Comisiones +
                                          NotasDeDebitoCompra + NotasDeDebito + FacturasDeVenta + FacturasDeCompra;
    if (conSaldo.contains(T))
        estado = 2;
    // Placed after the balance test so that a type in both ComprobantesCtaCte and NotasDeCredito
    // ends with 1, not 2.
    if (NotasDeCredito.contains(T))
        estado = 1;
    if (ComprobantesCobros.contains(T) || ComprobantesPagos.contains(T))
        estado = 1;
    if (Remitos.contains(T) || T == 6 || T == 10 || T == 22 || T == 95)
        estado = 8;
    // Being last, this gives 126 state 5 whatever sets contain it.
    if (T == 126)
        estado = 5;
    return estado;
}

} // namespace trv
