/*
 * Works out the money of a voucher in the editor: the unit bases and screen prices of each line,
 * and the header's nets, VAT, internal taxes, perceptions and totals. Both levels share one
 * TComprobanteTmp, where Actual selects the line that the line routines work on. CalcularDetalle
 * splits a price into net and taxes through CalcularPrecioBase and stores the parts per unit.
 * CalcularComprobante then clears the header totals and adds up those stored parts, so lines must
 * be calculated before the header. The flag YaAplicoRecargo links the two levels and keeps the
 * surcharge from being added again on later passes.
 */
#include "invoicing/FactCalculo.h"

#include "core/data/Divisas.h"
#include "core/text/Numeros.h"
#include "vouchers/TComprobantes.h"

#include <algorithm>
#include <stdexcept>

namespace trv {

namespace {

double r2(double x) { return RoundTest(x, 2); }

double trunc(double x, quint8 n) { return TruncadoTest(x, n); }

bool EnCondiciones(quint8 cond, std::initializer_list<quint8> lista)
{
    return std::find(lista.begin(), lista.end(), cond) != lista.end();
}

// The pointer returned refers to an element of f.AgentesPercepcion, so it holds only while that
// list is not changed.
const TRAgentePercepcion* BuscarAgente(const TComprobanteTmp& f, qint32 id)
{
    for (const TRAgentePercepcion& a : f.AgentesPercepcion)
        if (a.IdAgentePercRet == id)
            return &a;
    return nullptr;
}

// The perception rows on a base; `tomoImpInterno` tells whether an
// internal-tax row took the header's internal-tax total (and with it the
// fixed internal tax).
double Percepciones(TComprobanteTmp& f, double base, bool& tomoImpInterno)
{
    tomoImpInterno = false;
    // A purchase leaves before the clearing below, so its tax rows keep the amounts they already
    // had.
    if (f.Estado.EsCompra)
        return 0;
    // Each row is worked from its values as they stood before this call; the
    // result goes to every row of the same agent concept.
    const std::vector<TRCompOtroTributoTmp> previas = f.OtrosTributos;
    // Clearing first means that a row whose agent is not found, or whose minimum is not reached,
    // ends at zero instead of keeping the amount of an earlier pass.
    for (TRCompOtroTributoTmp& t : f.OtrosTributos) {
        t.BaseImp = 0;
        t.Importe = 0;
    }
    for (const TRCompOtroTributoTmp& fila : previas) {
        const TRAgentePercepcion* agente = BuscarAgente(f, fila.IdAgentePercRet);
        if (!agente)
            continue;
        // A minimum equal to the base still applies: with a minimum of 1000, a base of 999.99 is
        // skipped and a base of 1000 is taxed.
        if (agente->ImporteMinimo != 0 && agente->ImporteMinimo > base)
            continue;
        double porc = fila.Porc;
        double importe = base * porc / 100.0;
        bool internos = false;
        // The internal-tax row does not use its own rate. It takes the amount already summed in
        // the header and derives the rate from it: 50 of internal tax on a base of 1000 gives a
        // rate of 5.
        if (fila.IdTributo == IdTributoImpuestosInternos && f.Cab.ImporteImpInternoTotalFinal != 0) {
            importe = f.Cab.ImporteImpInternoTotalFinal;
            porc = trunc(Dividir0(importe * 100.0, base), 2);
            internos = true;
        }
        // The rate the editor set is kept whole, so that every pass applies
        // the same rate; base and amount are kept to the cent.
        const double baseImp = trunc(base, 2);
        const double monto = trunc(importe, 2);
        for (TRCompOtroTributoTmp& t : f.OtrosTributos) {
            if (t.IdAgentePercRet != fila.IdAgentePercRet)
                continue;
            t.BaseImp = baseImp;
            t.Porc = porc;
            t.Importe = monto;
        }
        if (internos && monto != 0)
            tomoImpInterno = true;
    }
    double suma = 0;
    for (const TRCompOtroTributoTmp& t : f.OtrosTributos)
        suma += t.Importe;
    return suma;
}

// The totals of one line added to the running sums of the header.
void SumarDetalle(TComprobanteTmp& f, TRCompDetTmp& d)
{
    TRCompTmp& c = f.Cab;
    const TEstadoFacturador& e = f.Estado;
    const quint8 cdp = e.CDP;
    const double q = d.CantTotal;
    const double dto = d.PorcDescuento;
    const QString& H = c.PorcDescuento;

    // Line amounts after the line and voucher discounts.
    const double G = AplicarDescuentoStr(AplicarDescuento(q * d.ImporteNetoGravadoBase, dto), H);
    const double N = AplicarDescuentoStr(AplicarDescuento(q * d.ImporteNetoNoGravadoBase, dto), H);

    // Nets.
    c.NetoGravado += AplicarDescuento(q * d.ImporteNetoGravadoBase, dto);
    c.NetoNoGravado += AplicarDescuento(q * d.ImporteNetoNoGravadoBase, dto);
    c.NetoTotal += AplicarDescuento(q * d.ImporteNetoTotalBase, dto);
    c.NetoTotal = r2(c.NetoTotal);
    c.NetoGravadoFinal = r2(AplicarDescuentoStr(c.NetoGravado, H));
    c.NetoNoGravadoFinal = r2(AplicarDescuentoStr(c.NetoNoGravado, H));
    c.NetoTotalFinal = r2(AplicarDescuentoStr(c.NetoTotal, H));
    // Purchases keep the nets to the decimals in CDP after each line, so the next line adds to the
    // already cut value.
    if (e.EsCompra) {
        for (double* v : {&c.NetoGravado, &c.NetoNoGravado, &c.NetoTotal, &c.NetoGravadoFinal, &c.NetoNoGravadoFinal,
                          &c.NetoTotalFinal})
            TruncFloatField(*v, cdp);
    }
    IncFloatFieldTrunc(c.NetoComputableFinal, cdp, AplicarDescuento(q * d.ImporteNetoComputableBase, dto));
    IncFloatFieldTrunc(c.NetoNoComputableFinal, cdp, AplicarDescuento(q * d.ImporteNetoNoComputableBase, dto));

    // VAT.
    const double V = r2(AplicarDescuento(q * d.ImporteIVABase, dto));
    const double VH = AplicarDescuentoStr(V, H);
    c.ImporteIVA += V;
    c.ImporteIVAFinal = r2(AplicarDescuentoStr(c.ImporteIVA, H));
    c.ImporteIVA = r2(c.ImporteIVA);
    // A line whose rate id is outside 1 to 9 still counts in the header VAT above but enters no
    // slot. The check also keeps SlotIVADe from throwing.
    if (d.IdTasaIva >= 1 && d.IdTasaIva <= 9) {
        const int k = d.IdTasaIva;
        SlotIVA s = SlotIVADe(c, k);
        s.Porc = f.PorcTasaIva(d.IdTasaIva);
        if (e.EsCompra)
            s.BaseImp += G;
        else
            s.BaseImp = k == 9 ? s.BaseImp + G : r2(s.BaseImp + G);
        s.NoGrabado += N;
        s.Importe += VH;
        if (e.EsCompra) {
            TruncFloatField(s.BaseImp, 2);
            TruncFloatField(s.NoGrabado, 2);
            TruncFloatField(s.Importe, 2);
        }
    }

    // Internal taxes: the fixed one takes no discount.
    c.ImporteImpInternoFijo += q * d.ImporteImpInternoFijoBase;
    c.ImporteImpInternoPorc += AplicarDescuento(q * d.ImporteImpInternoPorcBase, dto);
    c.ImporteImpInternoPorcFinal = AplicarDescuentoStr(c.ImporteImpInternoPorc, H);
    TruncFloatField(c.ImporteImpInternoFijo, cdp);
    TruncFloatField(c.ImporteImpInternoPorc, cdp);
    TruncFloatField(c.ImporteImpInternoPorcFinal, cdp);
    c.ImporteImpInternoTotal = trunc(c.ImporteImpInternoFijo + c.ImporteImpInternoPorc, cdp);
    c.ImporteImpInternoTotalFinal = trunc(c.ImporteImpInternoFijo + c.ImporteImpInternoPorcFinal, cdp);

    IncFloatFieldTrunc(c.ImporteRetencionunitaria, cdp, q * d.ImporteRetencionunitaria);

    // Seller's commission.
    IncFloatFieldTrunc(c.ImporteComisionVendedor, cdp,
                       q * AplicarDescuentoStr(AplicarDescuento(d.ImporteComisionVendedor, dto), H));
    // Derived from the running sums on each line: a commission of 50 on a final net of 1000 gives
    // 5.
    c.PorcComisionVendedorCalculada = Dividir0(c.ImporteComisionVendedor, c.NetoTotalFinal) * 100.0;

    // Quantities.
    c.Peso += d.Peso;
    c.Volumen += q * d.Volumen;
    c.Piezas += d.Piezas;
    c.CantArticulos += d.Cantidad;

    // Perceptions on the running net. When the internal-tax row took the
    // internal-tax total, the fixed internal tax reaches the total through
    // that row and is not added a second time below.
    bool tomoImpInterno = false;
    // Assigned, not added: each line has the perceptions worked again on the whole net so far. A
    // minimum not reached by the first lines can therefore be reached by a later one, and nothing
    // is counted twice.
    c.ImportePercepcionesTotal = Percepciones(f, c.NetoTotalFinal, tomoImpInterno);
    const double F = (tomoImpInterno ? 0.0 : c.ImporteImpInternoFijo) + c.ImporteRetencionunitaria;

    // Totals.
    c.TotalSinIVAIncluidoFinal = r2(c.NetoTotalFinal);
    c.TotalIVAIncluidoFinal = c.NetoTotalFinal + c.ImporteIVAFinal + F;
    c.ImporteDescuentoSinIVA = c.NetoTotal - c.NetoTotalFinal;
    c.ImporteDescuentoConIVA = (c.NetoTotal + c.ImporteImpInternoTotal + c.ImporteIVA) -
                               (c.NetoTotalFinal + c.ImporteImpInternoTotalFinal + c.ImporteIVAFinal);
    // The fixed surcharge enters the total once, however many lines there are, because TotalFinal
    // is rebuilt from the sums and never accumulated.
    c.TotalFinal = c.TotalIVAIncluidoFinal + c.ImportePercepcionesTotal + c.ImporteRecargoFijo;
    // The discount without VAT is the default; the block for prices with VAT included replaces it
    // with the discount that counts the taxes.
    c.ImporteDescuentoFRM = c.ImporteDescuentoSinIVA;

    // Screen and form figures by the VAT condition; a later block that
    // applies overwrites an earlier one.
    const quint8 cond = c.CodCondIVA;
    const bool empresaMonotributo = e.CodCondIVAEmpresa == CondMonotributo;
    // A subject not categorised is billed with VAT included, like a final
    // consumer.
    if (EnCondiciones(cond,
                      {CondConsumidorFinal, CondExento, CondNoResponsable, CondNoCategorizado, CondIVANoAlcanzado}) ||
        empresaMonotributo) {
        c.TotalPantalla = r2(c.TotalFinal);
        c.SubTotalPantalla = r2(c.TotalIVAIncluidoFinal);
        c.IVAPantalla = 0;
        c.ImporteDescuentoFRM = r2(c.ImporteDescuentoConIVA);
        c.SubTotal1FRM = r2(c.NetoTotal + c.ImporteIVA);
        c.SubTotal2FRM = r2(c.NetoTotalFinal + c.ImporteIVAFinal);
        c.Subtotal3FRM = r2(c.TotalIVAIncluidoFinal);
        c.ImporteIVAFRM = 0;
    }
    // Form figures with VAT shown apart, shared by the next two blocks. It reads c when called, so
    // it must run after the totals above are set.
    const auto formularioSinIVA = [&c, cdp] {
        c.SubTotal1FRM = trunc(c.NetoTotal, cdp);
        c.SubTotal2FRM = trunc(c.NetoTotalFinal, cdp);
        c.Subtotal3FRM = trunc(c.TotalSinIVAIncluidoFinal, cdp);
        c.ImporteIVAFRM = trunc(c.ImporteIVAFinal, cdp);
    };
    // This block does not set SubTotalPantalla or IVAPantalla. They stay at the zero left by
    // VaciarTotalesCompTMP, unless the first block has just filled them because the company is a
    // monotributo.
    if (EnCondiciones(cond, {0, CondRespInsExp, CondExentoLey, CondProveedorDelExterior}) ||
        (cond == CondMonotributo && e.EsCompra)) {
        c.TotalPantalla = trunc(c.TotalFinal, cdp);
        formularioSinIVA();
    }
    if (cond == CondRespNoInscripto) {
        c.SubTotalPantalla = trunc(c.TotalSinIVAIncluidoFinal, cdp);
        c.IVAPantalla = trunc(c.ImporteIVAFinal, cdp);
        c.TotalPantalla = trunc(c.TotalFinal, cdp);
        // Here the total itself is cut too, so the value CalcularComprobante returns matches the
        // one on screen.
        c.TotalFinal = trunc(c.TotalFinal, cdp);
        formularioSinIVA();
    }
    // Placed last so that it prevails over the purchase case for a monotributo above. It is
    // skipped when the company itself is a monotributo, which leaves the VAT-included figures of
    // the first block.
    if ((cond == CondRespInscripto || cond == CondMonotributo) && !empresaMonotributo) {
        c.TotalPantalla = trunc(c.TotalFinal, 2);
        c.SubTotalPantalla = trunc(c.TotalSinIVAIncluidoFinal, 2);
        c.IVAPantalla = trunc(c.ImporteIVAFinal, 2);
        c.SubTotal1FRM = trunc(c.NetoTotal, 2);
        c.SubTotal2FRM = trunc(c.NetoTotalFinal, 2);
        c.Subtotal3FRM = trunc(c.TotalSinIVAIncluidoFinal, 2);
        c.ImporteIVAFRM = trunc(c.ImporteIVAFinal, 2);
    }

    // Line figures.
    d.GananciaPantallaunitario = d.ImportePantallaunitario - d.CostoPantallaunitario;
    d.ImportePantalla = trunc(q * d.ImportePantallaunitario, cdp);
    d.GananciaPantallaTotal = q * d.GananciaPantallaunitario;
    c.TotalCosto += d.Cantidad * d.CostoPantallaunitario;
    c.TotalGanancia += d.GananciaPantallaTotal;
}

} // namespace

// An id that is not in the table gives a rate of 0, so such a line is worked without VAT and no
// error is raised.
double TComprobanteTmp::PorcTasaIva(quint8 id) const
{
    const auto it = TasasIva.find(id);
    return it == TasasIva.end() ? 0.0 : it->second;
}

// Gives access to the header's own four fields for rate k, so that writing to the slot writes to
// the header. Any k outside 1 to 9 throws, so callers check the range first.
SlotIVA SlotIVADe(TRCompTmp& c, int k)
{
    switch (k) {
    case 1: return {c.PorcIVA1, c.BaseImpIVA1, c.NoGrabadoIVA1, c.ImporteIVA1};
    case 2: return {c.PorcIVA2, c.BaseImpIVA2, c.NoGrabadoIVA2, c.ImporteIVA2};
    case 3: return {c.PorcIVA3, c.BaseImpIVA3, c.NoGrabadoIVA3, c.ImporteIVA3};
    case 4: return {c.PorcIVA4, c.BaseImpIVA4, c.NoGrabadoIVA4, c.ImporteIVA4};
    case 5: return {c.PorcIVA5, c.BaseImpIVA5, c.NoGrabadoIVA5, c.ImporteIVA5};
    case 6: return {c.PorcIVA6, c.BaseImpIVA6, c.NoGrabadoIVA6, c.ImporteIVA6};
    case 7: return {c.PorcIVA7, c.BaseImpIVA7, c.NoGrabadoIVA7, c.ImporteIVA7};
    case 8: return {c.PorcIVA8, c.BaseImpIVA8, c.NoGrabadoIVA8, c.ImporteIVA8};
    case 9: return {c.PorcIVA9, c.BaseImpIVA9, c.NoGrabadoIVA9, c.ImporteIVA9};
    default: throw std::out_of_range("casilla de IVA fuera de 1 a 9");
    }
}

void TruncFloatField(double& campo, quint8 decimales) { campo = trunc(campo, decimales); }

// The cut is applied to the sum and not to the added amount, so the field never holds more than
// the given decimals between one line and the next.
void IncFloatFieldTrunc(double& campo, quint8 decimales, double importe) { campo = trunc(campo + importe, decimales); }

// Clears the sums that SumarDetalle builds up, and the nine VAT slots. Inputs such as
// PorcDescuento, PorcRecargo and ImporteRecargoFijo are left alone. A new header accumulator must
// be added to this list, or each recalculation would add to the previous total.
void VaciarTotalesCompTMP(TComprobanteTmp* f)
{
    if (!f)
        return;
    TRCompTmp& c = f->Cab;
    for (double* v : {&c.NetoGravado,
                      &c.NetoNoGravado,
                      &c.NetoTotal,
                      &c.NetoGravadoFinal,
                      &c.NetoNoGravadoFinal,
                      &c.NetoTotalFinal,
                      &c.NetoComputableFinal,
                      &c.NetoNoComputableFinal,
                      &c.ImporteIVA,
                      &c.ImporteIVAFinal,
                      &c.ImporteImpInternoFijo,
                      &c.ImporteImpInternoPorc,
                      &c.ImporteImpInternoPorcFinal,
                      &c.ImporteImpInternoTotal,
                      &c.ImporteImpInternoTotalFinal,
                      &c.ImporteRetencionunitaria,
                      &c.TotalSinIVAIncluidoFinal,
                      &c.TotalIVAIncluidoFinal,
                      &c.TotalFinal,
                      &c.ImporteDescuentoSinIVA,
                      &c.ImporteDescuentoConIVA,
                      &c.ImporteComisionVendedor,
                      &c.Peso,
                      &c.Volumen,
                      &c.Piezas,
                      &c.CantArticulos,
                      &c.TotalCosto,
                      &c.TotalGanancia,
                      &c.SubTotalPantalla,
                      &c.IVAPantalla,
                      &c.TotalPantalla,
                      &c.SubTotal1FRM,
                      &c.SubTotal2FRM,
                      &c.Subtotal3FRM,
                      &c.ImporteIVAFRM,
                      &c.ImporteDescuentoFRM,
                      &c.Tasa})
        *v = 0;
    for (int k = 1; k <= 9; ++k) {
        SlotIVA s = SlotIVADe(c, k);
        s.Porc = s.BaseImp = s.NoGrabado = s.Importe = 0;
    }
}

void CalcularSoloCantidades(TComprobanteTmp* f, bool flag)
{
    Q_UNUSED(flag);
    if (!f)
        return;
    // With MultPiezas, a quantity of 3 and 4 pieces give 12; without it, 3. CalcularDetalle
    // applies the same rule, and the two must stay alike.
    for (TRCompDetTmp& d : f->Detalles)
        d.CantTotal = f->Cab.MultPiezas ? d.Cantidad * d.Piezas : d.Cantidad;
}

// Rebuilds the header from the stored line figures and returns TotalFinal; it does not calculate
// the unit bases of the lines. An internal stock movement that is not EsVelin only gets its
// quantities, keeps its header totals as they were and returns 0.
double CalcularComprobante(TComprobanteTmp* f)
{
    if (!f)
        return 0;
    if (f->Estado.EsMovIntStk && !f->Estado.EsVelin) {
        CalcularSoloCantidades(f, true);
        return 0;
    }
    VaciarTotalesCompTMP(f);
    // Only the first CMaxDetallesFacturador lines enter the totals.
    const int n = std::min<int>(int(f->Detalles.size()), CMaxDetallesFacturador);
    for (int i = 0; i < n; ++i)
        SumarDetalle(*f, f->Detalles[size_t(i)]);
    // CalcularDetalles feeds each line's stored price back in, and after a surcharge that price
    // already includes it. Without this flag, a 10% surcharge on 100 would give 110 on the first
    // pass and 121 on the second.
    f->Estado.YaAplicoRecargo = f->Cab.PorcRecargo != 0;
    return f->Cab.TotalFinal;
}

// Works the perceptions on a base given by the caller instead of the header's net. It rewrites the
// rows in OtrosTributos but not ImportePercepcionesTotal, which the caller must set if it wants
// it.
double CalcularPercepcionesComprobante(TComprobanteTmp* f, double Importe)
{
    if (!f)
        return 0;
    bool tomoImpInterno = false;
    return Percepciones(*f, Importe, tomoImpInterno);
}

// Splits an amount into net, VAT and internal taxes for the current line. Importe covers the whole
// line, that is CantTotal units, and the results are stored per unit, so CantTotal must be set
// beforehand. Nothing happens when Actual points to no line.
void CalcularPrecioBase(TComprobanteTmp* f, double Importe, bool TieneIVAIncluido)
{
    if (!f || f->Actual < 0 || f->Actual >= int(f->Detalles.size()))
        return;
    const TRCompTmp& c = f->Cab;
    const TEstadoFacturador& e = f->Estado;
    TRCompDetTmp& d = f->Detalles[size_t(f->Actual)];
    const double q = d.CantTotal;
    const bool sinIVA = EnCondiciones(c.CodCondIVA, {CondRespInsExp, CondExentoLey, CondProveedorDelExterior});
    const bool compraAMonotributo = c.CodCondIVA == CondMonotributo && e.EsCompra;

    // g is the share of the net that is taxed. Export vouchers, the untaxed rate and purchases
    // from a monotributo use 0, which sends the whole net to the untaxed side and leaves no VAT or
    // percentage internal tax.
    double g = (ComprobantesExportacion.contains(c.Tipo) || d.IdTasaIva == IdTasaIVANoGrabado)
                   ? 0.0
                   : ValorFactor(d.PorcGravadoIVA);
    if (compraAMonotributo)
        g = 0;
    const double i = ValorFactor(d.PorcImpuestoInterno);
    const double F = q * d.ImporteImpInternoFijoBase;

    double neto = Importe;
    if (TieneIVAIncluido) {
        const double v = (sinIVA || compraAMonotributo) ? 0.0 : ValorFactor(f->PorcTasaIva(d.IdTasaIva));
        // Undoes Importe = neto + neto*g*v + neto*g*i + F. With Importe 136, F 10, g 1, v 0.21 and
        // i 0.05, the net is 126 / 1.26 = 100. F comes off first because it does not depend on the
        // price.
        neto = RoundTest((Importe - F) / (1.0 + g * v + g * i), e.CDP);
    }
    const double gravado = neto * g;
    const double noGravado = neto - gravado;
    const double P = gravado * i;
    const double internos = P + F;
    double iva = 0;
    if (TieneIVAIncluido)
        iva = RoundTest(Importe - internos - neto, e.CDP);
    else
        iva = gravado * (sinIVA ? 0.0 : ValorFactor(f->PorcTasaIva(d.IdTasaIva)));
    // The fixed internal tax is left out because discounts do not reduce it; callers add it back
    // after discounting.
    const double descontables = iva + P;

    d.ImporteNetoTotalBase = Dividir0(neto, q);
    d.ImporteNetoGravadoBase = Dividir0(gravado, q);
    d.ImporteNetoNoGravadoBase = Dividir0(noGravado, q);
    d.ImporteImpInternoPorcBase = Dividir0(P, q);
    d.ImporteImpInternoTotalBase = Dividir0(internos, q);
    d.ImporteIVABase = Dividir0(iva, q);
    d.ImporteImpuestosDescontablesBase = Dividir0(descontables, q);
}

// Recalculates the current line from a unit price. PrecioVieneConIVAIncluido tells how to read
// that price, and MuestraConIVA how to write the screen prices. The header is not touched, so
// CalcularComprobante must follow for the totals to agree.
void CalcularDetalle(TComprobanteTmp* f, double Importe, bool PrecioVieneConIVAIncluido, bool MuestraConIVA)
{
    if (!f || f->Actual < 0 || f->Actual >= int(f->Detalles.size()))
        return;
    const TEstadoFacturador& e = f->Estado;
    if (e.EsMovIntStk && !e.EsVelin)
        return;
    const TRCompTmp& c = f->Cab;
    TRCompDetTmp& d = f->Detalles[size_t(f->Actual)];

    if (!e.YaAplicoRecargo)
        Importe = AddPorc(Importe, c.PorcRecargo);

    // Fills in whichever of unit price and line amount is missing: 50 for a quantity of 5 gives 10
    // each. Both are rewritten from the new bases further down.
    if (d.ImportePantalla != 0 && d.ImportePantallaunitario == 0)
        d.ImportePantallaunitario = Dividir0(d.ImportePantalla, d.Cantidad);
    if (d.ImportePantalla == 0)
        d.ImportePantalla = d.Cantidad * d.ImportePantallaunitario;

    // Must come before CalcularPrecioBase, which reads CantTotal to turn the line amount back into
    // unit figures.
    d.CantTotal = c.MultPiezas ? d.Cantidad * d.Piezas : d.Cantidad;
    const double q = d.CantTotal;
    const double dto = d.PorcDescuento;

    if (d.GananciaPantallaTotal == 0)
        d.GananciaPantallaTotal = d.ImportePantalla - d.CostoPantallaTotal;
    d.CostoPantallaTotal = q * d.CostoNoGravado + d.CostoPantallaunitario;

    CalcularPrecioBase(f, q * Importe, PrecioVieneConIVAIncluido);

    d.TotalSinImpuestoIncluido = d.ImporteNetoTotalBase;
    d.TotalImpuestoIncluido = d.ImporteImpInternoTotalBase + d.ImporteNetoTotalBase + d.ImporteIVABase;
    d.TotalSinImpuestoIncluidoFinal = AplicarDescuento(d.ImporteNetoTotalBase, dto);
    // The fixed internal tax stays outside the discount. With a net of 100, discountable taxes of
    // 26, a fixed tax of 10 and a 10% discount, the result is 10 + 113.40 = 123.40.
    d.TotalImpuestoIncluidoFinal = d.ImporteImpInternoFijoBase +
                                   AplicarDescuento(d.ImporteNetoTotalBase + d.ImporteImpuestosDescontablesBase, dto);

    d.TotalxCantNetoGravadoCDescFRM = AplicarDescuento(d.ImporteNetoGravadoBase * q, dto);
    d.TotalxCantNetoNoGravadoCDescFRM = AplicarDescuento(d.ImporteNetoNoGravadoBase * q, dto);
    d.Peso = q * d.PesoOriginal;

    // The SD figures are the prices before the line discount. CalcularDetalles starts again from
    // them, so recalculating a line does not take its discount twice.
    if (MuestraConIVA) {
        d.ImportePantallaunitarioSD =
            d.ImporteNetoTotalBase + d.ImporteImpuestosDescontablesBase + d.ImporteImpInternoFijoBase;
        d.ImportePantallaunitario = d.ImporteImpInternoFijoBase +
                                    AplicarDescuento(d.ImporteNetoTotalBase + d.ImporteImpuestosDescontablesBase, dto);
    } else {
        d.ImportePantallaunitarioSD = d.ImporteNetoTotalBase;
        d.ImportePantallaunitario = AplicarDescuento(d.ImporteNetoTotalBase, dto);
    }
    d.ImportePantalla = q * d.ImportePantallaunitario;
    d.ImportePantallaSD = q * d.ImportePantallaunitarioSD;

    // Commission per unit on the net before discounts; SumarDetalle multiplies it by the quantity
    // and applies both discounts.
    d.ImporteComisionVendedor = d.ImporteNetoTotalBase * c.PorcComisionVendedor / 100.0;

    // Decides whether the form prices of the line leave VAT out. A company that is a monotributo
    // prints them with taxes included whatever the customer's condition.
    const bool ivaAparte = (c.CodCondIVA == CondRespInscripto || c.CodCondIVA == CondRespNoInscripto) &&
                           e.CodCondIVAEmpresa != CondMonotributo;
    if (ivaAparte) {
        d.TotalCDescFRM = d.TotalSinImpuestoIncluidoFinal;
        d.TotalSDescFRM = d.TotalSinImpuestoIncluido;
        d.TotalxCantCDescFRM = q * d.TotalSinImpuestoIncluidoFinal;
        d.TotalxCantSDescFRM = q * d.TotalSinImpuestoIncluido;
    } else {
        d.TotalCDescFRM = d.TotalImpuestoIncluidoFinal;
        d.TotalSDescFRM = d.TotalImpuestoIncluido;
        d.TotalxCantCDescFRM = q * d.TotalImpuestoIncluidoFinal;
        d.TotalxCantSDescFRM = q * d.TotalImpuestoIncluido;
    }
    d.TotalImpDescFRM = d.TotalSDescFRM * dto / 100.0;
    d.TotalxCantImpDescFRM = q * d.TotalImpDescFRM;

    const bool pendiente = EnCondiciones(c.Tipo, {TipoNotaPedido, TipoOrdenCompra, TipoPresupuesto, TipoRemito,
                                                  TipoInvoice, TipoPresupuestoCompra, TipoOrdenTrabajo}) ||
                           (FacturasDeVenta.contains(c.Tipo) && e.BajaStockSoloConRemito);
    // Each recalculation sets the pending quantity back to the full quantity. Other voucher types
    // keep the value they had, and sales invoices are included only when stock goes down through
    // the delivery note alone.
    if (pendiente)
        d.Pendiente = q;
}

// Only the texts decide: quantities and prices are not looked at, so a line with a price but none
// of these texts counts as empty.
bool DetalleVacio(const TRCompDetTmp& d)
{
    return (d.CodigoArticulo + d.Concepto + d.Descripcion + d.Marca + d.Despacho + d.Observacion).isEmpty();
}

// Recalculates the lines in turn, using Actual as the cursor that CalcularDetalle reads, and can
// drop empty ones on the way. It does not total the voucher.
void CalcularDetalles(TComprobanteTmp* f, bool BorraDetalleVacio)
{
    if (!f)
        return;
    const int guardado = f->Actual;
    int i = 0;
    while (i < int(f->Detalles.size())) {
        if (BorraDetalleVacio && DetalleVacio(f->Detalles[size_t(i)])) {
            f->Detalles.erase(f->Detalles.begin() + i);
            // The next line has moved into position i, so the index must not advance.
            continue;
        }
        f->Actual = i;
        const bool conIVA = f->Estado.MuestraFacturaConIVA;
        // The same flag says how the stored price is read and how it is written back, which keeps
        // the price steady from one pass to the next.
        CalcularDetalle(f, f->Detalles[size_t(i)].ImportePantallaunitarioSD, conIVA, conIVA);
        ++i;
    }
    // Puts the cursor back within the lines that remain: position 4 with three lines left becomes
    // 2, and with none left it becomes 0.
    f->Actual = std::clamp(guardado, 0, std::max(0, int(f->Detalles.size()) - 1));
}

// Takes up a change in the grid once: the line amount gives the unit price, then the line and the
// header are recalculated. Clearing CambioDBGrid at the end makes a second call do nothing. With
// no current line, the header is still recalculated.
void CalcularUltCampo(TComprobanteTmp* f)
{
    if (!f || !f->Estado.CambioDBGrid)
        return;
    if (f->Actual >= 0 && f->Actual < int(f->Detalles.size())) {
        TRCompDetTmp& d = f->Detalles[size_t(f->Actual)];
        d.ImportePantallaunitario = Dividir0(d.ImportePantalla, d.CantTotal);
        const bool conIVA = f->Estado.MuestraFacturaConIVA;
        CalcularDetalle(f, d.ImportePantallaunitario, conIVA, conIVA);
    }
    CalcularComprobante(f);
    f->Estado.CambioDBGrid = false;
}

// Average cost weighted by quantity: 10 in stock at 100 plus 5 bought at 130 give 1650 / 15 = 110.
// Stock must be the quantity before this purchase, since the line's own is added here. A line
// without an article gives 0.
double CalcularCostoPonderado(const TRCompDetTmp& d, double Stock, double CostoUltimaCompra, double ValorDivisa)
{
    if (d.IdArticulo == 0)
        return 0;
    const double q = d.CantTotal;
    // The purchase price goes through the two exchange rates before it is averaged with the last
    // cost.
    const double nuevo = PasarADivisaXCotizaciones(d.ImportePantallaunitario, ValorDivisa, d.CotizacionDivisa);
    return Dividir0(Stock * CostoUltimaCompra + q * nuevo, Stock + q);
}

} // namespace trv
