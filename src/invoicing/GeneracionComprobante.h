#pragma once
// A voucher generated from the editor's work rows: the work lines cleaned,
// the work VAT rows started, the header numbered, dated and inserted, then
// its lines, VAT rows, other taxes and customs clearance, and last its
// calculated copies (FactAux.h).
//
// The number, the voucher, its lines and its calculated copy are written by
// several transactions (the numbering's table locks end a transaction), so
// the generation is an operation of the journal of interrupted operations
// (vouchers/OperacionesEnCurso.h, class kClaseOperacionGeneracion): the
// number and the voucher are recorded in the transactions that take and
// insert them, and the journal's rows go when the calculated copy is
// written. A failure on the way marks what was written (state 22) and tells
// the numbers left without a voucher; a workstation that dies on the way is
// undone the same way by the next recovery
// (treasury/OperacionesInterrumpidas.h). Inside an operation already open
// (`dentro`: the editor's save) the generation records into it and leaves
// the undoing to it.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "vouchers/TComprobantes.h"

namespace trv {

class TOperacionEnCurso;

// Generates the new voucher of the editor's work id into C. False, with
// nothing written, when the number was refused without a message; a number
// taken by another voucher, or any failure, raises (AppError, DbError) once
// what the generation wrote is undone. When the undoing itself failed it
// raises kOperacionNoDeshecha: the journal keeps the operation for the next
// recovery.
bool GenerarComprobanteDeTrabajo(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* dentro = nullptr);
// The same inside the editor's save (`dentro`), over work rows whose empty
// lines it has just removed and whose header it has just read (`cab`):
// neither is done again, and the work VAT rows are rebuilt in the
// transaction of the voucher's lines.
// Whether the work id has lot or serial rows is read with the header's
// totals and told in `conLotes`; without them theirs are not touched.
bool GenerarComprobanteDeTrabajo(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso& dentro,
                                 const TRCompTmp& cab, bool& conLotes);

} // namespace trv
