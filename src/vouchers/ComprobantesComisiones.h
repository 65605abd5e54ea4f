#pragma once
// Reassigning a voucher to another seller, or a collection to another
// collector: the voucher, its calculated copy and its lines (sellers), the
// commission voucher raised on it and that voucher's current-account row.
// With CambiaComi the commission rate (2 decimals, truncated) is set too and
// the amounts are computed again from the voucher's totals.
//
// Every change is made in one transaction: a failure at any step raises the
// database error with nothing changed. Not called while the connection holds
// another lock or transaction guard.
#include "entities/TEmpresas.h"

#include <QtGlobal>

namespace trv {

// Nothing happens for a voucher that cannot be read.
void CambiarVendedorComisionComprobante(qint32 IdComp, const TREmpresa& E, bool CambiaComi, double PorcComi);
// A collection keeps its collector in the seller columns; its calculated
// copy and lines are not touched.
void CambiarCobradorComisionComprobante(qint32 IdComp, const TREmpresa& E, bool CambiaComi, double PorcComi);

} // namespace trv
