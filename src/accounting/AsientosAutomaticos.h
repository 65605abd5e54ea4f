#pragma once
// Automatic journal entries: the lines of the entry of sales and purchases
// or of collections and payment orders, built from what the vouchers hold
// and the accounts assigned to each part, and the journalising of one
// voucher through the entry editor.
//
// The windows this needs live above: the entry editor through
// TProveedorEditorAsientos, the voucher inspector and the VAT-book voucher
// entry through their providers (entities/Proveedores.h).
#include "accounting/TContab.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/seam/Proveedores.h"
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

// The entry editor (accounting/ui).
class TProveedorEditorAsientos {
public:
    virtual ~TProveedorEditorAsientos() = default;
    // The editor on an automatic entry: 1 when the user saved it (the new id
    // in IdAsiento), 0 when it has no lines, another value when left.
    virtual quint8 EditorAsiento(const TAsientoConDetalle& A, const QString& IdsComp, qint32& IdAsiento);
};
TProveedorEditorAsientos& ProveedorEditorAsientos();

inline const QString MsjImposibleGenerarElAsiento = QStringLiteral("Imposible generar el Asiento.");
inline const QString MsjDemasiadasLineas = QStringLiteral(
    "El Asiento supera las 255 líneas permitidas; genere los asientos por grupos menores de comprobantes.");

// The lines of a sales (AsientoAutoVentas) or purchase (AsientoAutoCompras)
// entry for the vouchers of IdsComp (ids separated by commas), filled from
// the first line not in use. SoTipos equal to the kind's invoices and debit
// notes gives the invoice direction, anything else the credit-note one.
// Agrupa groups each part by account. A part without account stops the
// build: MError gets the reason, it is told as an error and the offer of
// that part is made (the picker for an article, the voucher windows, the
// company's assignment); false. True with no lines for an empty list.
bool ArmaAsientoCompraVentas(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                             const SetOfTipoComprobante& SoTipos, TAsientoConDetalle& AsientoConDetalle,
                             QString& MError, const TPreguntasPantalla* Avisos = nullptr);
// The same for a payment order (AsientoAutoPagos) or a collection
// (AsientoAutoCobros).
bool ArmaAsientoCobrosPagos(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                            TAsientoConDetalle& AsientoConDetalle, QString& MError,
                            const TPreguntasPantalla* Avisos = nullptr);

// Journalises one voucher: builds its entry, opens it in the editor and,
// when the user saves it, the entry records the voucher. True only then.
// A voucher already recorded is told "El comprobante <abbrev. and number>, ya
// se encuentra asentado.".
bool AsientaComprobante(const TRComprobante& C, const TPreguntasPantalla* Avisos = nullptr);

} // namespace trv
