#pragma once
// The payment of a sales voucher at its saving: how it is paid (all to the
// customer's current account, combined, all in cash) and, for cash, the
// amount handed over and the change. Widget-free: the dialogs of
// invoicing/ui show what these give.
#include "core/text/ByteSets.h"
#include "core/text/ImporteExacto.h"

#include <QString>

namespace trv {

// Payment modes the payment-mode dialog returns (0: no choice).
inline constexpr quint8 CPContado = 1;
inline constexpr quint8 CPCtaCte = 2;
inline constexpr quint8 CPCombinado = 4;

// Every payment-condition type offered for vouchers.
inline TSetOfByte TodosTCondPago() { return SetOfByte({1, 2, 4, 5}); }

// Which buttons of the payment-mode dialog take part, and which one gets
// the focus.
struct TBotonesModoPago {
    bool CtaCte = false;
    bool Combinado = false;
    bool Contado = false;
    // CPCtaCte, CPContado, or 0 when the dialog keeps its own order.
    quint8 Foco = 0;
};
// Type 1 enables cash, 2 the current account, 4 or 5 the combined payment;
// an empty set enables all three. With all three the current account is
// focused; without it, cash when enabled.
TBotonesModoPago BotonesModoPago(const TSetOfByte& TiposCondPagos);

// An amount typed by the user, with the workstation's decimal separator (a
// point is taken too), blanks ignored. False for anything else (an empty
// text is zero).
bool LeeImporteTecleado(const QString& Texto, ImporteExacto& Importe);

// The change dialog's working: the amount due and the amount handed over.
struct TCalculoVuelto {
    ImporteExacto ACobrar;
    ImporteExacto Recibido;
    // The amount received must cover the amount due (a customer without
    // current account).
    bool ImporteSuperior = false;

    // Received less due.
    ImporteExacto Vuelto() const { return Recibido - ACobrar; }
    // OK is allowed unless the change is negative while the amount received
    // must cover the amount due.
    bool PuedeAceptar() const { return !(ImporteSuperior && Vuelto().negativo()); }
    // What the caller gets back, both cut (not rounded) to two decimals: the
    // amount received, and as amount due the amount received when it falls
    // short (the rest stays on the current account), the amount due
    // otherwise.
    ImporteExacto RecibidoFinal() const { return Recibido.truncado(2); }
    ImporteExacto ACobrarFinal() const { return (Vuelto().negativo() ? Recibido : ACobrar).truncado(2); }
};

} // namespace trv
