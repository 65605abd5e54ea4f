/*
 * Turns a set of payment-condition types into button switches and a focus, and typed text into an
 * exact amount; neither function keeps state.
 */
#include "invoicing/ModoPago.h"

#include "core/text/Decimal.h"

namespace trv {

TBotonesModoPago BotonesModoPago(const TSetOfByte& TiposCondPagos)
{
    TBotonesModoPago b;
    if (TiposCondPagos.none()) {
        b.CtaCte = b.Combinado = b.Contado = true;
    } else {
        b.CtaCte = TiposCondPagos.test(2);
        b.Combinado = TiposCondPagos.test(4) || TiposCondPagos.test(5);
        b.Contado = TiposCondPagos.test(1);
    }
    // Types {1, 5} enable Contado and Combinado without CtaCte, so cash is focused; {1, 2} enable
    // two buttons but match neither case, and Foco stays 0.
    if (b.CtaCte && b.Combinado && b.Contado)
        b.Foco = CPCtaCte;
    else if (!b.CtaCte && b.Contado)
        b.Foco = CPContado;
    return b;
}

bool LeeImporteTecleado(const QString& Texto, ImporteExacto& Importe)
{
    QString t;
    for (QChar c : Texto)
        if (!c.isSpace())
            t.append(c == DecimalSeparator() ? QLatin1Char('.') : c);
    if (t.isEmpty()) {
        Importe = ImporteExacto();
        return true;
    }
    DecimalNumber n;
    if (!DecimalNumber::Parse(t, n) || !n.finite())
        return false;
    // More than the exact amount holds (an absurd length) is refused as
    // text that does not read.
    if (n.whole().size() > 15)
        return false;
    // Decimals beyond kDecimales are cut, and a refused text has already returned with Importe
    // untouched.
    Importe = ImporteExacto::DesdeDecimal(n.truncated(ImporteExacto::kDecimales));
    return true;
}

} // namespace trv
