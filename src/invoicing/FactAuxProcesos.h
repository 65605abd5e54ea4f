#pragma once
// What a voucher just generated from the editor's work rows changes outside
// itself: the article master (last operation, last purchase, cost, sale
// prices), the states of lots and serial numbers, the stock movements, the
// last customs dispatch of imported articles, the vehicles' state and links,
// the bounced cheques a debit note charges, and the scanned documents of a
// purchase. The generation calls them once the voucher, its lines and its
// calculated copy are written, in this order:
//
//     ChkLotesDeLineasVivas(ed);  ChkImagenesComprobante(ed);   // before writing
//     ... the voucher written (GeneracionComprobante.h) ...
//     ProcesarArticulos(ed, C, op);
//     ProcesarStock(ed, C);
//     ProcesarDespachos(ed, C);
//     ProcesarVehiculos(ed, C, op);
//     GuardarCentroDeCostoCompra(ed, C);
//     SetEfectivoRecibidoEnCompCalc(C.IdComprobante, ed.EfectivoRecibido);
//     ProcesarChequesRechazados(ed, C, op);
//     GuardarImagenComprobante(ed, C);
//
// None asks anything and none opens a transaction: each writes with as few
// statements as it can (one statement for all the lines where one serves)
// and a refused statement raises to the caller. `op` is the generation's
// open operation of the journal (vouchers/OperacionesEnCurso.h): before a
// step changes a state the voucher's annulment does not give back (a lot, a
// serial number, a vehicle, a cheque, the cheque's current-account line) it
// records the rows it is about to change, so the recovery of a killed save
// can give them back. Stock rows, vehicle links, payment-breakdown rows and
// documents hang from the new voucher and go with it.
#include "core/data/ColumnMap.h"
#include "invoicing/EditorFacturador.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

struct TRCompTmp;

class TOperacionEnCurso;

// A vehicle's link to a voucher line (VehiculosComprobantes), what the save
// writes for every vehicle the voucher carries.
struct TRVehiculoComprobante {
    qint64 IdVehiculoComprobante = 0;
    qint64 IdVehiculo = 0;
    qint64 IdComprobante = 0;
    quint16 TipoComprobante = 0;
    qint64 IdCompDetalle = 0;
    quint8 Estado = 20;
};
const ColumnMap<TRVehiculoComprobante>& ColumnasVehiculoComprobante();

// The largest scanned document a purchase stores.
inline constexpr qint64 kBytesMaxImagenComprobante = 64LL * 1024 * 1024;
inline const QString kImagenComprobanteExcedida =
    QStringLiteral("La imagen escaneada del comprobante supera los 64 MB y no puede guardarse.");
// A lot or serial row whose work line is gone: followed by the article.
inline const QString kLoteSinLinea =
    QStringLiteral("Hay lotes o números de serie de un renglón que ya no está en el comprobante : ");

// Refuses (ErrorAlUsuario kLoteSinLinea + the article's code and
// description) a lot or serial work row of the editor's work id whose work
// line is deleted or no longer exists (a line grouped into another): saved,
// it would point at a voucher line that does not exist. Writes nothing.
void ChkLotesDeLineasVivas(const TEditorFacturador& ed);

// Refuses (ErrorAlUsuario kImagenComprobanteExcedida) a purchase whose
// scanned documents waiting in CompsDocTmp include one over
// kBytesMaxImagenComprobante. Nothing for other vouchers. Writes nothing.
void ChkImagenesComprobante(const TEditorFacturador& ed);

// The article master from the live work lines with an article (not for a
// concept editor): one statement dates every article's last operation; a
// purchase also moves the last purchase (one statement), then per line the
// last cost (the weighted cost when UpDatePrecioCompraPonderando is on, else
// the line's unit amount in the article's currency when UpDatePrecioCompra
// is on) and, with UpDatePreciosVenta, the sale prices from it; last the
// lots and serial numbers of the lines go to state 42 (a type that takes
// stock out) or 33 (one that only brings it in), one statement each,
// recorded into `op` first.
void ProcesarArticulos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op);
// The same when the caller knows whether the work id has lot or serial rows
// (GenerarComprobanteDeTrabajo tells): without them their states are not
// looked at.
void ProcesarArticulos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op, bool conLotes);

// The stock movements of a type that moves stock (not for a concept editor):
// one statement for the plain lines that affect stock and one for the
// components of composite articles (kind 8), which move instead of the
// composite; into IdDepositoIN (incoming) or IdDepositoOUT (outgoing, which
// wins for a type in both), negative when outgoing.
// The generation passes its work header, which may hold the stock flags it
// decided without writing them to the work rows
// (TRCompTmp::MarcasStockSinGrabar): the lines' flags are then had as those
// writes would leave them (LineaAfectaStock, FactAux.h).
void ProcesarStock(const TEditorFacturador& ed, const TRComprobante& C, const TRCompTmp* cab = nullptr);

// The last customs dispatch of the imported articles of an import voucher
// that brings stock in: the line's dispatch for a stock movement with one
// dispatch for the whole voucher, the voucher itself for a dispatch to the
// local market; nothing otherwise.
void ProcesarDespachos(const TEditorFacturador& ed, const TRComprobante& C);

// The work vehicle rows linked to the voucher's lines, the vehicles' state
// (43 leaving with a sale, delivery note or order; 33 coming in with a
// credit note or purchase delivery note; unchanged otherwise, recorded into
// `op` before it changes) and one VehiculosComprobantes row each. Only with
// ActUsaVehiculos and work lines.
void ProcesarVehiculos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op);

// The bounced cheques a debit note for bounced cheques charges: only the
// slots whose work line is live. Each gets state 44, the rejection date and
// voucher, in portfolio again for a purchase note (out of it for a sale,
// with the note as its outgoing voucher), its current-account line withdrawn
// (22) and a payment-breakdown row of kind 4 under the note. States and
// lines are recorded into `op` first.
void ProcesarChequesRechazados(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op);

// The cost-centre row of a purchase: the work header's sub-concept charged
// with the voucher's total, its sign inverted. Nothing for another voucher
// or without a sub-concept; a refusal of the server raises. The voucher's
// annulment withdraws it.
void GuardarCentroDeCostoCompra(const TEditorFacturador& ed, const TRComprobante& C);

// Every scanned document of a purchase waiting in CompsDocTmp goes to the
// server's file store, one file each under the voucher's id and the scan's
// number ("…Comp_<id>@<n>.jpg"; a name the store already holds is never
// overwritten, the next number is taken), with one ComprobantesDocs row each named by the company's
// code, the voucher's abbreviation and number; then the temporary table is
// dropped. Nothing for another voucher, one without id or without scans.
void GuardarImagenComprobante(const TEditorFacturador& ed, const TRComprobante& C);

} // namespace trv
