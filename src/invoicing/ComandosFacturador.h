#pragma once
// The voucher editor's commands, without the window: which command buttons
// a voucher shows and how many pending base vouchers each announces (one
// query for all of them), the load of a base voucher chosen in the pickers
// with the currency and the "Según …" label each command keeps, the copy of
// a similar voucher, the bounced cheques of a debit note (33 slots, each with
// the work line it became), the perceptions' summary, the import rate of a
// dispatch to the local market, and the conditions of the e-mail after a
// voucher is generated.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "invoicing/GrillaFact.h"
#include "vouchers/TComprobantes.h"

#include <QString>

#include <array>
#include <optional>

namespace trv {

// The pending base vouchers of a counterpart, by what the buttons offer.
struct TPendientesEmpresa {
    int Remitos = 0;            // type 25, state 8
    int RemitosCompra = 0;      // type 114, state 8
    int Presupuestos = 0;       // type 22, state 8
    int PresupuestosCompra = 0; // type 95, state 8
    int Pedidos = 0;            // type 6, states 1, 2 and 8
    int OrdenesCompra = 0;      // type 10, state 8
    int OrdenesTrabajo = 0;     // type 126, state 5
};
// One query over the counterpart's vouchers that are not deleted.
TPendientesEmpresa ContarPendientesEmpresa(qint32 IdEmpresa);

struct TBotonFacturador {
    bool Visible = false;
    bool Habilitado = false;
    QString Caption; // empty: the design's caption stays
};

// The command buttons of a voucher (PreparaBotones).
struct TBotonesFacturador {
    TBotonFacturador Remitos, Presupuestos, Pedidos, OrdenTrabajo, Facturas, CobroMixto, CopiarCmp, ChequesRech;
    // The express order's buttons enabled.
    bool BotonesExpress = false;
    // The point-of-sale "..." enabled.
    bool CambiarPtoVta = false;
    // Sales editors only (nullopt for purchases and stock movements, whose
    // side panels the kind decides): the side panel, the small-buttons panel and the export or
    // import data button with its caption.
    std::optional<bool> PnlRight;
    std::optional<bool> PnlMisc;
    bool ImpExp = false;
    QString CaptionImpExp;
};

// The actions the buttons depend on, as the window's action lists left them.
struct TAccionesBotones {
    bool Pedidos = false;      // ActPedidosPedidoVenta
    bool OrdenTrabajo = false; // ActOrdenTrabajo
};

inline const QString kCaptionCobroMixtoTtl = QStringLiteral("Cobro Mixto Ttl : ");
inline const QString kCaptionDatosExportacion = QStringLiteral("Datos de Exportación");
inline const QString kCaptionDatosImportacion = QStringLiteral("Datos de Importación");

// The layout for a voucher in progress (Activa) or none; the counts read
// only when Activa.
TBotonesFacturador BotonesFacturador(const TEditorFacturador& ed, const TComprobanteTmp& f, bool Activa,
                                     const TAccionesBotones& acciones);

// The base-voucher commands.
enum class TComandoBase { Remitos, Presupuestos, Pedidos, OrdenTrabajo, Facturas };
// What the command's pickers offer.
struct TPedidoComprobanteBase {
    QString Titulo;
    SetOfTipoComprobante Tipos;
    SetOfEstadoComprobante Estados; // empty: any
    bool SoloPendientes = true;
    SetOfTipoComprobante TiposArticulo; // empty: every kind
};
TPedidoComprobanteBase PedidoComprobanteBase(const TEditorFacturador& ed, TComandoBase c);

// Loads the chosen lines of the base voucher C into the work voucher and
// recomputes it, keeping the voucher's own currency and rates where the
// command does. The "Según …" text for the label (Remitos, Facturas), empty
// for the others. The grid is read again from the work rows.
QString CargarComprobanteBase(TGrdFact& g, TComandoBase c, const TRComprobante& C, const QString& IdsLineas,
                              const TPreguntasPantalla& p);

// "Copiar Similar": the types offered for the header's type.
SetOfTipoComprobante TiposCopiarSimilar(quint8 Tipo);
// Copies the saved voucher into the work voucher, every line pending its
// quantity, recomputed, in the editor's currency at today's rate.
void CopiarSimilar(TGrdFact& g, qint32 IdComp);

// Bounced cheques: the ids to leave out of the picker (elements 1 to 33),
// and the first free slot (nullopt when all 33 are taken).
inline const QString kSinLugarChequesRech =
    QStringLiteral("El comprobante ya tiene %1 cheques; no admite más.").arg(TEditorFacturador::kCantChequesRech);
std::array<qint32, 255> ChequesExcluidos(const TEditorFacturador& ed);
std::optional<int> SlotChequeLibre(const TEditorFacturador& ed);
// The cheque into its slot and a work line of the cheque article for it
// (recomputed), the line recorded with the slot.
void AgregarChequeRech(TGrdFact& g, int slot, const TRCheque& Ch);

// The perceptions' summary of "Percepciones del Comprobante": one line per
// row of a perception agent with an amount, then the total; empty when no
// row has an amount.
inline const QString kTituloPercepcionesComprobante = QStringLiteral("Percepciones del Comprobante");
QString TextoPercepcionesComprobante(const TComprobanteTmp& f);

// A dispatch to the local market: the import row's rate, when 0, becomes
// the editor's equivalent rate.
void SetCotizacionDespachoImp(const TEditorFacturador& ed);

// "Cobro Mixto" needs the branch's surcharge article.
inline const QString kSinArticuloRecargo =
    QStringLiteral("Debe asignar un articulo tipo recargo para este tipo de operacion.\rDatos - Caja Opciones");
bool HayArticuloRecargoCobroMixto();

// Whether the voucher just generated (ed.CMail) is e-mailed: dialogs on, a
// sales editor that is no stock movement, the action active, a voucher id,
// and, for an electronic editor, the voucher authorised.
bool DebeEnviarMail(const TEditorFacturador& ed, bool AccionMailActiva);

} // namespace trv
