#pragma once
// What saving a collection or payment asks of the parts of the system that
// live above treasury or outside it: the voucher's form, its printout and
// e-mail, and the journal entry. The program sets them at start; tests
// record them. An unset service does nothing (no form is found, no mail is
// sent, no entry is made).
#include "vouchers/TComprobantes.h"

#include <functional>

namespace trv {

struct TServiciosCobrosPagos {
    // Finds and opens the form file of the voucher (the province code
    // chooses among gross-income certificates); false, after its own
    // message, when there is none.
    std::function<bool(const TRComprobante& C, quint8 CodigoProvincia)> DeterminarTipoForm;
    // Whether the form opened last has a note field.
    std::function<bool()> FormPoseeNota;
    // Prints the voucher on the form opened last.
    std::function<void(const TRComprobante& C)> ImprimirComprobante;
    // Whether mailing vouchers is enabled and visible for the user.
    std::function<bool()> MailActivo;
    std::function<void(const TRComprobante& C)> EnviarComprobanteXMail;
    // Whether accounting makes automatic entries, and the entry of a voucher.
    std::function<bool()> UsaAsientosAutomaticos;
    std::function<void(const TRComprobante& C)> AsientaComprobante;
};

// The services in force (one per process).
TServiciosCobrosPagos& ServiciosCobrosPagos();

} // namespace trv
