#pragma once
// The editor's work voucher in the work tables: reading the rows of a work id
// into memory for the arithmetic of FactCalculo.h and storing what it left.
#include "invoicing/FactTmpRegistros.h"

namespace trv {

// The switches that come from the active company and branch: the branch's
// price decimals and the company's own VAT condition.
void EstadoDesdeEmpresaActiva(TEstadoFacturador& e);

// Reads the work voucher of a work id: the header, the lines that are not
// deleted (in the order they were entered), the other-tax rows that are not, the
// perception agent concepts of the active company and the VAT rates. The
// editor's switches (f.Estado) are left as they are. False, with the rows
// in memory cleared, when the work id has no header row.
bool CargarComprobanteTmp(qint64 IdTmpComp, TComprobanteTmp& f);
// Reads only the header row of a work id into `cab`; false when there is
// none (`cab` then as it was).
bool CargarCabeceraTmp(qint64 IdTmpComp, TRCompTmp& cab);

// Stores the work voucher: the header, its lines (a line no longer in memory
// is deleted, a line without id inserted and given its id) and its
// other-tax rows, in one transaction: a failure leaves the rows as they were.
void GuardarComprobanteTmp(TComprobanteTmp& f);
// The same statements without a transaction of their own, for a caller that
// stores the work voucher inside its own.
void EscribirComprobanteTmp(TComprobanteTmp& f);

// Reads the work voucher, recalculates every line first when asked (empty
// lines removed) and then the totals, and stores it. Returns TotalFinal; 0
// when the work id has no header row. `estado` keeps what the pass changed
// (the surcharge flag).
double RecalcularComprobanteTmp(qint64 IdTmpComp, TEstadoFacturador& estado, bool RecalcularDetalles);

} // namespace trv
