#pragma once
// The voucher editor's own state, without its window: the editor kind and
// the switches the kind groups give, the edit mode, the work id of the
// voucher being built, and the work on the shared work tables that the
// editor does for itself: reserving a work id with its new header, keeping
// it alive (LatidoFacturador.h) and purging what dead editors left behind.
// The editor window owns one; the line and header routines act on it.
#include "articles/ArticulosInsumos.h"
#include "articles/TArticulos.h"
#include "entities/TEmpresas.h"
#include "invoicing/ServiciosFacturador.h"
#include "invoicing/LatidoFacturador.h"
#include "invoicing/TiposFacturador.h"
#include "treasury/TCaja.h"
#include "treasury/TCheques.h"
#include "vouchers/TComprobantes.h"

#include <QDateTime>

#include <array>

#include <functional>
#include <memory>

namespace trv {

// The temporary table of scanned documents of a purchase voucher, made on the
// editor's connection when it reserves a work id.
inline const QString kScriptCompsDocTmp =
    QStringLiteral("DROP TEMPORARY TABLE If EXISTS CompsDocTmp;\r"
                   "CREATE TEMPORARY TABLE CompsDocTmp(IdCompTMP BIGINT, FileBin LONGBLOB DEFAULT NULL);");


// How long a header may go without a stamp before any editor's purge takes
// it for abandoned.
inline constexpr int kSegundosHeaderAbandonado = 60;

class TEditorFacturador {
public:
    // An editor of the kind; a value outside 0 to 30 gives an editor of no
    // group. `intervaloLatidoMs`: the heartbeat's beat.
    explicit TEditorFacturador(int tipo, TModoEdicionFacturador modo = TMEFNormal,
                               int intervaloLatidoMs = TLatidoFacturador::kIntervaloMs);
    // Stops the heartbeat. The work rows stay: the finish and the cancel
    // delete them, the purge takes what an editor left.
    ~TEditorFacturador();
    TEditorFacturador(const TEditorFacturador&) = delete;
    TEditorFacturador& operator=(const TEditorFacturador&) = delete;

    int TipoFacturador() const { return m_tipo; }
    // Changes the kind and the switches that follow from it.
    void SetTipoFacturador(int tipo);
    TModoEdicionFacturador ModoEdicionFact = TMEFNormal;

    // Switches of the kind.
    bool EsCompra = false;     // TFCompras
    bool EsConcepto = false;   // TFDeConcepto or a public-utility invoice
    bool EsMovIntStk = false;  // TFMovIntStock
    bool EsImprimible = false; // TFImprimibles

    // The editor's actions the purge depends on, as the window's action list
    // left them (ActUsaVehiculos, ActImportador).
    bool ActUsaVehiculos = false;
    bool ActImportador = false;

    // What the window decided for the voucher being built: an edit of a
    // saved voucher rather than a new one, an electronic voucher (domestic,
    // export), and the stock deposits of entries and exits.
    bool EsEdit = false;
    bool EsWS = false;
    bool ESWSFex = false;
    quint16 IdDepositoIN = 0;
    quint16 IdDepositoOUT = 0;
    // Deposits a caller fixed for the editor (0: none); they win over the
    // branch's defaults.
    quint16 IdDepositoINFijo = 0;
    quint16 IdDepositoOUTFijo = 0;
    // The customer or supplier chosen; IdEmpresa 0 for a walk-in one, whose
    // typed data the voucher's preparation copies in (FactAux.h).
    TREmpresa Emp;

    // What the line and header routines read of the editor: the INI switch
    // EsVelin, the currency the editor invoices in (0: none chosen), the
    // equivalence currency and its rate, the compound line discount of
    // purchases, the express layout, and whether a voucher is started.
    bool EsVelin = false;
    char DivisaAlFact = 0;
    char DivisaEq = 0;
    double CotizacionDivisaEq = 0;
    bool DescuentoCompuestoEnDetalle = false;
    bool EsExpress = false;
    bool InicializoComp = false;
    // The article last loaded into a line.
    TRArticulo Art;

    // What the save path reads and writes: the voucher is generated from a
    // source voucher (IdCompOri, left on the source of the last line
    // processed), stock goes down with delivery notes only, the amount to
    // apply, and the customs dispatch chosen for a whole stock movement.
    bool ProcesandoComprobanteBase = false;
    qint32 IdCompOri = 0;
    bool BajaStockSoloConRemito = false;
    double ImporteAImputar = 0;
    qint32 IdDespachoUnico = 0;
    // What the save's questions leave for its later steps: the cash the
    // customer handed over (the change dialog) and the purchase price
    // switches (the purchase price dialog): the last cost, the weighted
    // cost, the sale prices from the new cost.
    double EfectivoRecibido = 0;
    // The surcharges of the mixed collection the pre-save step composed.
    double ImporteRecargoCobroMixto = 0;
    bool UpDatePrecioCompra = false;
    bool UpDatePrecioCompraPonderando = false;
    bool UpDatePreciosVenta = false;

    // What loading a base voucher (ComprobanteBase.h) and the perception rows
    // (Percepciones.h) read and write besides the fields above: the voucher
    // carries a surcharge already applied, the window's lot and serial action,
    // the article-entry state of the grid (a composite code being typed, the
    // entry loop and its quantity, a changed cell, whether the current column
    // is the code column, and the current line).
    bool YaAplicoRecargo = false;
    bool ActArticulosUsaLotesSerie = false;
    TRCodArtCompuesto CodArtCompuesto;
    bool EstaUsandoArtsByLoop = false;
    double CantidadTmpByLoop = 0;
    bool CambioDBGrid = false;
    bool ColumnaActualEsCodigo = false;
    qint64 IdTmpCompDetActual = 0;

    // What the detail grid's rules read besides: the saved voucher being
    // edited (0 for a new one), the package column in use, only existing
    // articles may be typed (internal stock movements, and a branch that does
    // not invoice without codes), the voucher invoices several delivery notes
    // at once, and the user's invoicing limit (the value of permission 22; 0
    // for none).
    qint32 IdCompEdit = 0;
    bool UsaPaquetes = false;
    bool SoloItemsExistentes = false;
    bool EsFacturacionAgrupadaDeRemitos = false;
    double ValorLmtMax = 0;

    // What the editor window's start-up sets for each voucher (Facturador.h):
    // the point of sale proposed, the branch's decimals of prices, units and
    // pieces, the letter model of the type at initialisation, the minimum the
    // user must invoice (permission 23), the fiscal-printer voucher, the
    // importer's features, whether dialogs may be shown (off for a voucher
    // made without the user), the user may type descriptions and prices, the
    // three captions of the INI section "Facturador", the last voucher
    // generated, the bounced-cheque article and whether an electronic
    // authorisation was cancelled.
    quint16 IdPtoVtaDef = 0;
    quint8 CDP = 2;
    quint8 CDU = 2;
    quint8 CDZ = 0;
    quint8 ModeloInic = 0;
    double ValorLmtMin = 0;
    bool EsFiscal = false;
    bool EsImp = false;
    bool MuestraDlgs = true;
    bool PerEditarDescrip = true;
    bool PerEditarPrecio = true;
    QString CustomFieldCaptionObservacion;
    QString CustomFieldCaptionOrdenCompra;
    QString CustomFieldCaptionNroPresupuesto;
    qint32 IdUltCompGenerado = 0;
    qint32 IdArtCheque = 0;
    bool CanceloAutorizFE = false;
    // The bounced cheques of a debit note (1 to 33; slot 0 unused), each
    // with the work line it became (0 for none).
    static constexpr int kCantChequesRech = 33;
    std::array<TRCheque, kCantChequesRech + 1> AChequesRech{};
    std::array<qint64, kCantChequesRech + 1> IdTmpCompDetChequeRech{};
    // The payment parameters and the voucher to e-mail, cleared at each new
    // voucher.
    TRFormaPago FormaPagoParam;
    TRComprobante CMail;
    // The window's feature actions the start-up reads besides the ones
    // above: electronic vouchers (domestic, export), the fiscal printer, the
    // automatic delivery note, the deposits.
    bool ActCompWSFE = false;
    bool ActCompWSFEx = false;
    bool ActFiscal = false;
    bool ActRemitoAutomatico = false;
    bool ActUsaDepositos = false;

    // The services the routines ask (ServiciosFacturador.h); the ones that
    // choose nothing until the window sets its own. The object is the
    // caller's and outlives the editor.
    TServiciosFacturador& Servicios() const { return *m_servicios; }
    void SetServicios(TServiciosFacturador* s) { m_servicios = s ? s : &ServiciosFacturadorNulos(); }

    // The VAT factor of the general rate (21 % gives 0.21), set by the
    // reservation.
    double FactorIva = 0;

    // The work id of the voucher being built; 0 before the first reservation
    // and after a failed one.
    qint64 IdCompTmp() const { return m_idCompTmp; }

    // Reserves a new work id and creates its header: company and branch
    // active, Estado 98, CodCondIVA 1 (final consumer), TipoDocEmpresa 99,
    // prices with VAT as the branch edits them (EditarArticulosPrecioFinal),
    // the branch's price list for customers (PrecioFactCliente), AfectoStock
    // for kinds with article lines, and the heartbeat already stamped. The
    // table is locked while the row is inserted and its id read back, and
    // given back whatever happens. Purchase kinds get the connection's
    // CompsDocTmp afresh. The heartbeat then stamps the new header. A failure
    // raises (DbError) and leaves the work id 0 and no table locked.
    void InsertNuevoTMP();

    // One stamp of the heartbeat now, on the module's connection; nothing
    // while the work id is 0.
    void TimerChkValidateTimer();
    // The heartbeat of this editor (null before the first reservation).
    TLatidoFacturador* Latido() const { return m_latido.get(); }

    // Purges the work tables of every workstation: headers whose heartbeat
    // is a minute old or more (by the server's clock, read once) or that were
    // never stamped, then the lines, lots, serial numbers and other taxes left
    // without a header; the mixed-collection rows when the branch uses the
    // mixed collection (UsaCobroMixtoAlFacturar), the vehicles and the export
    // data when their actions are on.
    void CleanTMPs();

private:
    int m_tipo = TFFactNULL;
    int m_intervaloLatidoMs;
    qint64 m_idCompTmp = 0;
    std::unique_ptr<TLatidoFacturador> m_latido;
    TServiciosFacturador* m_servicios = &ServiciosFacturadorNulos();
};

// The server's clock as the purge reads it: GetServerDateTime unless a test
// fixed it (nullptr gives the server's back).
QDateTime HoraServidorFacturador();
void SetHoraServidorFacturadorParaPruebas(std::function<QDateTime()> hora);

} // namespace trv
