#pragma once
// Saving a collection, payment order, bank deposit or cheque sale: the
// unit's state that the steps share, and the two steps the voucher editor's
// payment steps also call (the links to the paid vouchers and their new
// balances). The save sequence, the means, the withholdings, the
// commissions and the annulment each have their own header beside this one.
#include "core/text/Fechas.h"
#include "vouchers/TComprobantes.h"

#include <QtGlobal>

#include <exception>
#include <functional>

namespace trv {

// Takes back a piece of a save that the annulment could not find (a voucher
// or cheque written before the row that names it), when the step fails
// before Listo() is called, also on an exception.
class TDeshacerPaso {
public:
    explicit TDeshacerPaso(std::function<void()> deshacer) : m_deshacer(std::move(deshacer)) {}
    ~TDeshacerPaso()
    {
        if (m_listo || !m_deshacer)
            return;
        try {
            m_deshacer();
        } catch (const std::exception&) {
            // The save is already failing; its own error is the one told.
        }
    }
    TDeshacerPaso(const TDeshacerPaso&) = delete;
    TDeshacerPaso& operator=(const TDeshacerPaso&) = delete;
    void Listo() { m_listo = true; }

private:
    std::function<void()> m_deshacer;
    bool m_listo = false;
};

// One balance-relation row per entry in use (1 to 128, in order): the
// collection or payment applied to the entry's voucher, with its balance
// before, the amount applied, the balance after and the state after. True;
// a row that cannot be written stops the walk and raises "Error al Guardar
// Realación Comprobante Pago/Comprobantes afectados" (AppError, the server's
// reason logged).
bool GuardaRelacionCobro_CompsAfectadosSaldos(const TRComprobante& Cobro, const TAComprobantesImpagos& CImpagos);

// Gives every paid voucher its balance and state after the operation, and
// the payment date when it is settled. True with no entry in use; false
// when every entry was empty. A voucher in use that cannot be read back or
// rewritten stops the walk and raises "Error al cambiar saldos de
// comprobantes Afectados" (AppError, the reason logged). With
// LeidosEnEsteGuardado (the vouchers were read or written by the same save
// a moment ago) only the three columns are written, without reading the
// rows back.
bool PagarCompAfectadosYCambiarSaldos(const TAComprobantesImpagos& CImpagos, TDateTime FechaPago,
                                      bool LeidosEnEsteGuardado = false);

} // namespace trv
