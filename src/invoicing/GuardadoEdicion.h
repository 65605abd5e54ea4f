#pragma once
// The save of a voucher opened in the editor for editing (an order, quote,
// delivery note or work order): its header, lines, VAT rows, other taxes and
// calculated copy rewritten from the editor's work rows, keeping its id,
// type, point of sale, number and date. The old lines, VAT rows and other
// taxes stay in the tables deleted (22) beside the new ones. A delivery
// note that moved stock moves, per article and deposit, the difference
// between what it moved and what its lines move now. No number, payment, current
// account, cash, electronic authorisation, mail or journal entry is touched.
//
// The work VAT rows are rebuilt from the work header first. Everything
// written to the voucher is one transaction, which first takes the voucher's
// row: a voucher another workstation deleted or annulled meanwhile is
// refused with nothing written, and a failure at any statement leaves the
// voucher as it was. The work rows are left to the caller, who deletes them
// only after a save that went through.
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/EditorFacturador.h"
#include "printing/ComprobantesImpGral.h"

#include <QString>

#include <functional>

namespace trv {

inline const QString kCompEdicionNoExiste = QStringLiteral("El Comprobante no se encuentra");
inline const QString kCompEdicionDadoDeBaja =
    QStringLiteral("El Comprobante se encuentra anulado o eliminado, los cambios no se guardaron.");

// The question the finish asks before saving an edit: "Desea guardar los
// cambios efectuados en el " + the voucher's type name and number + " ?".
QString PreguntaGuardarCambios(qint32 IdComp);

// How a save ended.
enum class TFinGuardadoEdicion {
    Guardado,      // written; printed when a form had been chosen
    NoExiste,      // the voucher is gone: told, nothing written
    DadoDeBaja,    // annulled or deleted by then: told, nothing written
    NotaCancelada, // the note question was cancelled: nothing written
};

// What the save asks and tells: the messages, the voucher's note (the
// editor's note question; unset: the work header's note stays as it is)
// and the print's questions.
struct TPasosGuardadoEdicion {
    TPreguntasPantalla Pantalla;
    std::function<bool()> Notas;
    TPreguntasImpresion Impresion;
};

// Saves the editor's edit of the voucher ed.IdCompEdit. A database error
// raises (DbError) with nothing written. After the save, a printable type
// is printed when a form was chosen earlier in this run and not printed
// yet; the save never chooses one, and a print that fails is told without
// undoing the save.
TFinGuardadoEdicion GuardarComprobante(TEditorFacturador& ed, const TPasosGuardadoEdicion& pasos);

} // namespace trv
