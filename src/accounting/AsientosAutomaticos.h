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

// The part of the vouchers a build found without an account, or the voucher
// in another currency without its rate: what the caller offers to mend
// before it builds again.
enum class TParteSinCuenta {
    Ninguna,
    Articulo, // an article or service line (IdObjeto the article, 0 for a line without one)
    TasaIva,  // a VAT rate (IdObjeto the rate, PorcIVA its percentage)
    Percepcion,
    NoGravado,
    Empresa, // the counterpart (IdObjeto the company)
    Efectivo,
    Transferencia,
    Tarjeta,
    Cheques,
    Retenciones,
    Cotizacion // a voucher in another currency without a rate
};
struct TFaltaCuentaAsiento {
    TParteSinCuenta Parte = TParteSinCuenta::Ninguna;
    qint32 IdComprobante = 0; // the voucher of the row
    qint64 IdObjeto = 0;
    double PorcIVA = 0;
    bool Compras = false; // the buying side's account is the one missing
    QString Codigo;       // an article's code
};

// The lines of a sales (AsientoAutoVentas) or purchase (AsientoAutoCompras)
// entry for the vouchers of IdsComp (ids separated by commas), filled from
// the first line not in use. SoTipos equal to the kind's invoices and debit
// notes gives the invoice direction, anything else the credit-note one.
// Agrupa groups each part by account. A voucher without lines (entered by
// its totals) takes its net on the company's default concept account.
// Every line is in the company's
// currency: the amounts of a voucher in another currency are taken at the
// voucher's rate, each line cut to cents, and the cents the cuts leave go to
// the largest line of each side, so a voucher whose parts add up balances.
// A part without account (or a voucher without its rate) stops the build:
// MError gets the reason and Falta what is missing; false. The builder tells
// the user nothing and opens nothing. True with no lines for an empty list.
bool ArmaAsientoCompraVentas(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                             const SetOfTipoComprobante& SoTipos, TAsientoConDetalle& AsientoConDetalle,
                             QString& MError, TFaltaCuentaAsiento* Falta = nullptr);
// The same for a payment order (AsientoAutoPagos) or a collection
// (AsientoAutoCobros).
bool ArmaAsientoCobrosPagos(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                            TAsientoConDetalle& AsientoConDetalle, QString& MError,
                            TFaltaCuentaAsiento* Falta = nullptr);

// The kind of automatic entry of a voucher type and the type set its builder
// takes (sales, purchases, payment order, collection); false for a type
// that has none.
bool TipoAsientoDeComprobante(quint8 TipoComprobante, quint8& TipoAsientoAuto, SetOfTipoComprobante& SoTipos);

// The offer made after a build stopped: an article, a VAT rate or a company
// without account gets the chart picker and, accepted, its assignment (true:
// build again); a line without article opens the voucher in the VAT-book
// entry, the other parts in the voucher inspector (false).
bool OfrecerCuentaFaltante(const TFaltaCuentaAsiento& Falta, const TPreguntasPantalla* Avisos = nullptr);

// Journalises one voucher: builds its entry, opens it in the editor and,
// when the user saves it, the entry records the voucher. True only then.
// A voucher already recorded is told "El comprobante <abbrev. and number>, ya
// se encuentra asentado.". A build that stops is told once ("Imposible
// generar Asiento : " and the reason), its offer is made and, when it
// assigned an account, the entry is built again.
bool AsientaComprobante(const TRComprobante& C, const TPreguntasPantalla* Avisos = nullptr);

} // namespace trv
