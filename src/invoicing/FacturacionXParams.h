#pragma once
// Vouchers made without a user at the editor: a caller fills a voucher header
// and up to 128 lines, and the editor, hidden, builds the voucher from them
// through its ordinary start-up, line loading, totals and finish. This file
// holds what that needs without a window:
//
//  - the check of the lines before anything is written (an article that does
//    not exist, a price or a quantity that is not a finite number refuses
//    the whole call, naming the line);
//  - the header and the lines loaded into the editor's work voucher, once the
//    counterpart is in the header and the voucher initialised;
//  - the invoice of the part of a collection paid through banks: one line of
//    the branch's article for invoices by order ("PEDIDO"), priced at the
//    banked amount without the VAT of that article, then the invoice paid
//    (state 1), its current-account entry withdrawn (state 22), authorised
//    when the user says so, and printed.
//
// The editor itself (invoicing/ui/FacturadorXParams.h) runs the finish; the
// invoice of the banked part reaches it through TPasosFacturaBancarizada.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "invoicing/GrillaFact.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QString>

#include <functional>
#include <optional>

namespace trv {

// Texts.
inline const QString kEditorYaAbierto = QStringLiteral("Editor de Comprobantes, ya se encuentra abierto");
inline const QString kHaciendoFactura = QStringLiteral("Haciendo Factura...");
inline const QString kSinArtSegunPedido =
    QStringLiteral("No se ha establecido el campo Id_ArtSegunPedido, con el articulo descriptico segun Pedido...");
inline const QString kErrorFacturaBancarizada = QStringLiteral("Error al crear la Factura por el importe bancarizado");
inline const QString kAutorizarComprobanteFE = QStringLiteral("Autorizar comprobante electrónico?.");
// The code and payment condition of the banked part's invoice.
inline const QString kCodigoArticuloPedido = QStringLiteral("PEDIDO");
inline const QString kCondPagoBancaria = QStringLiteral("Bancaria");

// The most a line's description and code hold.
inline constexpr int kLargoDescripcionXParams = 120;
inline constexpr int kLargoCodigoXParams = 20;

// Why the lines are refused, naming the first line (1 to 128) that fails:
// its article does not exist, or its price or quantity is not a finite
// number. Unassigned lines are not looked at. nullopt when every assigned
// line may be loaded.
std::optional<QString> RechazoLineasXParams(const TACompDetalle& ACD);

// The counterpart of CParam into the work header (the branch's default
// customer or a walk-in one for 0) and the point of sale the voucher starts
// with; the caller then initialises the voucher (InicComprobante).
void AsignarEmpresaXParams(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& CParam);

// Once initialised: the currency, date, VAT-book date, seller, number (when
// given), concept, note (when given) and payment condition (when given) of
// CParam into the header; then each assigned line as a new work line of its
// article (description cut to 120 characters and code to 20 when given,
// packages, quantity, price before the header's surcharge, discount,
// remark), its screen price with VAT when the grid shows prices with VAT
// and the voucher is neither C nor E; then every line and the voucher
// recalculated and stored. What the article routines tell comes back.
QStringList CargarComprobanteXParams(TGrdFact& g, const TRComprobante& CParam, const TACompDetalle& ACD,
                                     const QString& Nota);

// The invoice of a collection's banked part, as built before the editor is
// asked: header, the one line, and the banked amount it comes from.
struct TFacturaBancarizada {
    TRComprobante Cabecera;
    TACompDetalle Lineas;
    double ImporteBancarizado = 0;
};
// The cash-movement kinds that count as banked: transfers, deposits, cards
// and the rest of the banks' kinds.
inline const SetOfTipoComprobante& TiposMovCajaBancarizados()
{
    static const SetOfTipoComprobante s{4, 5, 6, 7, 15};
    return s;
}
// The price of the line: the banked amount without the VAT of the rate
// `PorcIVA`, to the branch's price decimals (rounded on its decimal value).
double PrecioSinIvaBancarizado(double Importe, double PorcIVA, int Decimales);
// Builds the invoice of the banked part of collection IdCobro; nullopt (and
// nothing said) for id 0, a voucher that is not a collection or a
// collection with nothing paid through banks. Raises ErrorAlUsuario
// kSinArtSegunPedido when the branch has no article for invoices by order,
// and a refusal when that article does not exist.
std::optional<TFacturaBancarizada> ArmarFacturaBancarizada(qint32 IdCobro);

// What the invoice of the banked part asks and does through its caller.
struct TPasosFacturaBancarizada {
    // Messages and the authorisation question; the print's questions.
    TPreguntasPantalla Pantalla;
    TPreguntasImpresion Impresion;
    // The working message: shown with its text, hidden with an empty one.
    std::function<void(const QString& texto)> Proceso;
    // The hidden editor (FacturarXParams of a sales invoice of articles,
    // without dialogs): true with the new voucher's id.
    std::function<bool(const TRComprobante& C, const TACompDetalle& ACD, qint32& IdUltCompGenerado)> Facturar;
};

// Invoices the banked part of collection IdCobro. IdUltCompGenerado is 0 on
// entry and gets the invoice made. The collection is never changed; what
// fails is told through p.Pantalla.
void FacturarParteBancarizadaDeCobro(qint32 IdCobro, qint32& IdUltCompGenerado, const TPasosFacturaBancarizada& p);

// What follows the invoice of the banked part once made: state 1, its
// current-account entry withdrawn (state 22, kept), the authorisation when
// electronic and confirmed, the print when a form is chosen or found.
void CompletarFacturaBancarizada(qint32 IdFactura, const TPasosFacturaBancarizada& p);

} // namespace trv
