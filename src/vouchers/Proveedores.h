#pragma once
// What the units above the vouchers provide to the voucher inspector and to
// the treasury's saves, for the work that takes a voucher as it is in
// memory: one interface per providing unit, as in entities/Proveedores.h.
#include "core/seam/Proveedores.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "vouchers/TComprobantes.h"

#include <QtGlobal>

namespace trv {

class ReporteQr;

// Printing and mail of vouchers and statements (treasury, where the
// receipts print).
class TProveedorImpresion {
public:
    virtual ~TProveedorImpresion() = default;
    // Finds and opens the form file of the voucher (the province code
    // chooses among gross-income certificates); false, after its own
    // message, when there is none.
    virtual bool DeterminarTipoForm(const TRComprobante& C, quint8 CodigoProvincia);
    // Whether the form opened last has a note field.
    virtual bool FormPoseeNota();
    // Prints the voucher on the form opened last.
    virtual void ImprimirComprobante(const TRComprobante& C);
    // The voucher printed again on the form of its point of sale and type.
    virtual void Reimprimir(const TRComprobante& C, quint8 CodigoProvincia);
    // The summary form of the voucher.
    virtual void ImprimirResumen(const TRComprobante& C);
    // Whether mailing vouchers is enabled and visible for the user, and the
    // voucher e-mailed.
    virtual bool MailActivo();
    virtual void EnviarComprobanteXMail(const TRComprobante& C);
    // The printed current-account statement of E for the period, e-mailed.
    virtual void EnviarCuentaCorriente(ReporteQr& QR, const TREmpresa& E, TDateTime FDesde, TDateTime FHasta);
};
TProveedorImpresion& ProveedorImpresion();

// The automatic journal entries (accounting/ui).
class TProveedorContabilidad {
public:
    virtual ~TProveedorContabilidad() = default;
    // Whether accounting makes automatic entries.
    virtual bool UsaAsientosAutomaticos();
    // The journal entry of the voucher, through the entry editor.
    virtual void AsientaComprobante(const TRComprobante& C);
};
TProveedorContabilidad& ProveedorContabilidad();

} // namespace trv
