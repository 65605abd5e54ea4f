#pragma once
// Recovery of the collections, payments and annulments a workstation left
// half done (killed, or its server gone on the way): each row of the
// operations journal (vouchers/OperacionesEnCurso.h) whose named lock is free
// is undone through the annulment, with state 22 for a save or the
// annulment's own state, and every voucher or cheque it recorded that the
// annulment does not reach is marked too; a generation from the editor's
// work rows ('V') has each voucher it inserted marked with its lines, VAT
// rows, other taxes and calculated copy; a new voucher saved by the editor
// ('E') has each voucher it inserted annulled (state 22) with everything it
// generated (the receipts its payment applied to it first, then the
// annulment's cascade: stock given back, base vouchers' pending quantities,
// current account, cash), and its number logged. The states and balances a
// save recorded (lots, serial numbers, vehicles, cheques and their
// current-account lines, vouchers' balances) get their first recorded value
// back. Numbers it took that no voucher carries are written to the log and
// told to the user once.
#include "core/reports/ResultadoPantalla.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QStringList>

namespace trv {

// Undoes what the operation `op` (the open one, whose lock this session
// holds) wrote, then removes its rows. True when everything was undone and
// the rows removed; false leaves them for the next recovery. `sueltos` gets
// the numbers the operation took that no voucher carries (each also logged).
bool CompensarOperacion(TOperacionEnCurso& op, QStringList& sueltos);
// CompensarOperacion for a save that is already failing: an error of the
// undoing itself goes to the log and counts as not undone.
bool CompensarOperacionAlLog(TOperacionEnCurso& op, QStringList& sueltos);

// The count of what was found and, when it undid something or left
// something pending, the one message to tell the user.
struct TResultadoRecuperacion : TResultadoPantalla {
    int deshechas = 0;            // operations undone and removed from the journal
    int pendientes = 0;           // operations whose undoing did not complete
    int comprobantesAnulados = 0; // of those undone, the editor's saves
    QStringList numerosSueltos;
};

// Every journal row of the active company whose saver died, newest first (an
// operation nested in another before it), undone under its lock (two workstations never recover the same row); a row whose lock is
// held belongs to an operation still running and is left alone. The message
// for the user is in the result (an error message), shown by the caller. Runs at the
// start of the module and before each save, before the save opens its own
// operation (an operation of this session holds its lock, so it is left
// alone). A save nested in an operation this program has open (the receipt
// of a sale the editor saves) finds nothing to do and reads nothing: the
// outer save looked just before opening its operation, and a row another
// workstation leaves meanwhile is found by the next save's look. Raises
// DbError when the journal cannot be read.
TResultadoRecuperacion RecuperarOperacionesInterrumpidas();

// The message the failure path of a save shows when its own undoing failed.
extern const QString kOperacionNoDeshecha;

} // namespace trv
