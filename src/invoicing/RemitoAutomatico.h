#pragma once
// The delivery note a sales invoice of articles may make first: the
// editor's work voucher turned into a note of type 25 at the notes' point
// of sale, finished as any voucher, then the invoice's state restored on the
// editor's new work voucher and the note's pending lines loaded into it, so
// that the invoice is made from the note (its lines carry the note's number
// and move no stock again). The window runs the note's finish between the
// steps; what it shows stays there.
#include "core/reports/ResultadoPantalla.h"
#include "invoicing/GrillaFact.h"

#include <QString>

namespace trv {

// The question before the note: "Generar el " + the name of type 25 +
// " correspondiente?".
QString PreguntaGenerarRemito();
// Told when the note was made but no pending note of the customer is found
// afterwards: the invoice is not made, the note stays.
QString MensajeRemitoSinPendiente(const QString& NombreRemito);

// The notes' point of sale when the automatic note applies to the editor's
// voucher, 0 when it does not: a sales invoice of articles (TFFactArticulos,
// a sales invoice type) with the action "ActRemitoAutomatico" on, not made
// from a delivery note or an invoice (only from nothing, an order or a
// quote), and a default notes' point of sale that prints notes.
quint16 PtoVtaRemitoAutomatico(const TEditorFacturador& ed, const TComprobanteTmp& f, bool AccionActiva);
// The branch asks the point of sale when invoicing ("PreguntaPtoVtaAlFacturar").
bool PreguntaPtoVtaAlFacturar();

// The invoice as it was before the note.
struct TEstadoAntesRemito {
    int TipoFacturador = 0;
    quint8 Tipo = 0;
    quint16 IdPtoVta = 0;
    QString NroPtoVta;
    qint64 IdEmpresa = 0;
    qint64 IdVendedor = 0;
    quint8 CodCondIVA = 0;
    bool EsFiscal = false;
    bool EsWS = false;
    bool ESWSFex = false;
};

// Turns the work voucher into the note at the point of sale given: the
// editor a delivery-note editor without fiscal printer or electronic
// authorisation, the header of type 25 with the point of sale's number and
// printing authorisation, every line wholly pending. What it was comes back.
TEstadoAntesRemito PasarARemito(TGrdFact& g, quint16 IdPtoVtaRemito);
// The invoice's state again on the editor's work voucher (the new one after
// the note's finish, or the same one when the note failed): the editor's
// kind and switches, the customer read again with its price type, the
// seller, type, point of sale, electronic switch and VAT condition.
void VolverDeRemito(TGrdFact& g, const TEstadoAntesRemito& e);
// The newest pending note of type 25 of the customer; 0 for none.
qint32 RemitoPendienteDe(qint64 IdEmpresa);

} // namespace trv
