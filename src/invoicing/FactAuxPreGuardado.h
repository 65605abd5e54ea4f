#pragma once
// What the editor asks before a new voucher is written: the work header
// completed with everything the user still has to say (the stock movement's
// reason, the final consumer's document, the note and the numbers typed by
// hand, the payment condition, the dates, the delivery place). Nothing is
// written to the voucher tables here; the answers go to the work header.
// Everything asked goes through TPreguntasPreGuardado, which the editor
// window answers with its dialogs and tests script:
//
//     TPreguntasPreGuardado p = ...;        // the window's answers
//     if (!PreparaCompTMP(ed, p))           // cancelled: nothing generated
//         return false;
//
// Texts typed are cut to their columns and written as bound values, as
// typed. The answers given are in the work header whatever the end, so a
// later attempt asks again starting from them.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"

#include <QString>

#include <functional>
#include <optional>

namespace trv {

// Texts of the questions and messages.
inline const QString kDebeIndicarDocumento = QStringLiteral("Debe indicar un numero de documento.");
inline const QString kTituloDNI = QStringLiteral("Indique Nro. de DNI");
inline const QString kTituloCondicionPago = QStringLiteral("Indique Condición de Pago");
inline const QString kTituloOrdenCompra = QStringLiteral("Número Orden de Compra");
inline const QString kTituloBultos = QStringLiteral("Cantidad de Bultos");
inline const QString kTituloFechaEntregaMax = QStringLiteral("Plazo máximo de entrega");
inline const QString kTituloFechaVence = QStringLiteral("Fecha de Vencimiento");
inline const QString kTituloNroPedido = QStringLiteral("Número de Pedido");
inline const QString kTituloNroRemito = QStringLiteral("Número de Remito");
inline const QString kTituloNroPresupuesto = QStringLiteral("Número Presupuesto");
inline const QString kMiPyMENoSuperaMinimo =
    QStringLiteral("La operacion no supera el minimo de 100.000 pesos para generar un Comprobante MiPyme, se "
                   "generara un comprobante convencional.");
// The CUIT a final consumer below the company's limit gets.
inline const QString kCUITConsumidorFinal = QStringLiteral("11111111");
// The least total, in pesos, of a MiPyME voucher.
inline constexpr double kMinimoMiPyME = 100000;
// The delivery-place window's result that takes only the locality,
// province and country, and its cancel.
inline constexpr int kLugarEntregaSoloLocalidad = 6;
inline constexpr int kLugarEntregaCancelado = 2;
// The widest texts the header keeps of each answer.
inline constexpr int kLargoConcepto = 60;
inline constexpr int kLargoNroOCompra = 120;
inline constexpr int kLargoNroPedido = 20;
inline constexpr int kLargoNroRemito = 20;
inline constexpr int kLargoNroPresup = 20;
inline constexpr int kLargoCondPago = 100;

// The question "La empresa "<name>" posee saldo a favor, ..." of a customer
// in credit.
QString PreguntaSaldoAFavor(const QString& EmpresaNombre);
// The ordinary type of a MiPyME type (201-203, 206-208, 211-213); 0 for
// any other.
quint8 TipoConvencionalDeMiPyME(quint8 Tipo);

// The questions before the save. Unset members answer "cancelled".
struct TPreguntasPreGuardado {
    // Messages (the document's error, the MiPyME notice) and the yes-or-no
    // question of a customer in credit (unset: No).
    TPreguntasPantalla Pantalla;
    // The stock-movement-type picker, of the entry types when IncStock: the
    // type chosen. Asked again after a cancel until one with a reason is
    // chosen; unset, the movement is not saved.
    std::function<std::optional<quint16>(bool IncStock)> TipoMovStock;
    // The purchase check over the work voucher: true when accepted, the
    // header then as checked.
    std::function<bool(TEditorFacturador& ed, TComprobanteTmp& f)> VerificarCompra;
    // The purchase price dialog: the purchase price, the weighted cost, the
    // sale prices; false when cancelled.
    std::function<bool(bool& PrecioCompra, bool& Ponderando, bool& PreciosVenta)> PreciosCompra;
    // "Indique Nro. de DNI", from 0.
    std::function<bool(int& Dni)> Dni;
    // The period of a utility bill under its title, from the header's.
    std::function<bool(const QString& Titulo, QString& Periodo)> Periodo;
    // The voucher's note dialog under its title.
    std::function<bool(const QString& Titulo, QString& Nota)> Nota;
    // The purchase-order number (at most Largo characters).
    std::function<bool(const QString& Titulo, QString& Texto, int Largo)> OrdenCompra;
    // "Cantidad de Bultos", from 0.
    std::function<bool(int& Bultos)> Bultos;
    // "Indique Condición de Pago": the payment condition as a text.
    std::function<bool(const QString& Titulo, QString& Texto)> CondicionPagoTexto;
    // The payment-condition picker of the kinds offered, on the condition:
    // the condition chosen and its kind.
    std::function<bool(const TSetOfByte& Tipos, quint16& IdCondPago, quint16& TipoCondPago)> CondicionPago;
    // The mixed collection of the total: true when accepted, with the
    // surcharges and the cash received.
    std::function<bool(double Total, double& ImporteRecargo, double& EfectivoRecibido)> CobroMixto;
    // The change dialog: the customer, the currency's abbreviation, whether
    // the cash must cover the amount (a customer without current account),
    // the amount to collect and the cash received.
    std::function<bool(qint32 IdEmpresa, const QString& Divisa, bool ImporteSuperior, double& ImporteAImputar,
                       double& EfectivoRecibido)>
        Vuelto;
    // Moves the voucher to the point of sale of whole-cash collections:
    // true when it moved (unset: it stays).
    std::function<bool(quint16 IdPtoVta)> CambiarPtoVta;
    // The date dialogs under their titles.
    std::function<bool(const QString& Titulo, TDateTime& Fecha)> FechaEntregaMax;
    std::function<bool(const QString& Titulo, TDateTime& Fecha)> FechaVence;
    // The order, delivery-note and quote numbers (at most Largo characters).
    std::function<bool(const QString& Titulo, QString& Texto, int Largo)> NroPedido;
    std::function<bool(const QString& Titulo, QString& Texto, int Largo)> NroRemito;
    std::function<bool(const QString& Titulo, QString& Texto, int Largo)> NroPresup;
    // The delivery places of the customer: the window's result (2
    // cancelled, 6 only the locality), the place chosen in Lugar.
    std::function<int(const TREmpresa& E, TRLugarEntrega& Lugar)> LugarEntrega;
};

// Completes the editor's work header before the voucher is generated. False
// when a question was cancelled or a check stopped it: nothing was written
// to the voucher tables (the answers already given stay in the work header).
// The express order asks nothing; a stock movement only its type and note;
// a purchase only its check and, with permission 18, its prices (a purchase
// delivery note nothing: its lines are all pending). The editor keeps for
// the later steps the price switches, the amount to collect and the cash
// received, and the mixed collection's surcharge.
bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p);
// The same from the work header and live lines the caller has just read
// (`f`), which are not read again.
bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p, const TComprobanteTmp& f);
// The same, giving back in `almacenada` the work header as stored once the
// answers are written, when the answers were all that wrote it (the header
// `f` holds, as stored, and each answer as the header's reading loads it);
// nothing when it must be read (a purchase's check, a change of point of
// sale) or when it returns false.
bool PreparaCompTMP(TEditorFacturador& ed, const TPreguntasPreGuardado& p, const TComprobanteTmp& f,
                    std::optional<TRCompTmp>& almacenada);

// The voucher's note, from the type's note at the point of sale, the
// header's, or an export's commercial data; asked when dialogs are shown
// and the chosen form prints a note. False when the note question was
// cancelled.
bool SetNotas(TEditorFacturador& ed, const TPreguntasPreGuardado& p);

} // namespace trv
