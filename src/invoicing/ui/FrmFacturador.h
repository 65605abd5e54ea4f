#pragma once
// The voucher editor, "Editor de Comprobantes": one voucher of its kind at a
// time over the editor's work rows. The header panel (counterpart by code
// or by name, CUIT, VAT condition, seller, point of sale, deposit, currency,
// current account, perceptions, discount and totals), the type picture, the
// detail grid (TDBGrdFact), the status bar and the buttons "Terminar [F9]"
// and "&Salir". What the editor does lives in invoicing/Facturador.h; the
// window asks the user through its TPreguntasFacturador (its dialogs unless
// a caller replaces them) and holds at most one instance (FrmFacturador).
#include "invoicing/ComandosFacturador.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxPago.h"
#include "invoicing/FactAuxPreGuardado.h"
#include "invoicing/Facturador.h"
#include "invoicing/ui/GrdFact.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

namespace trv {

class TFrmFacturador;

// The window's answers to the editor's services: the price-type picker, the
// article finder, the supplier codes, the notes and the replacements of an
// article; the others still answer as the services that choose nothing.
class TServiciosFrmFacturador : public TServiciosFacturador {
public:
    bool HayElectorTipoPrecio() const override { return true; }
    std::optional<quint8> ElegirTipoPrecio() override;
    std::optional<qint32> BuscarArticulo(const TBusquedaArticuloFact& pedido) override;
    std::optional<QString> ElegirCodigoProveedor(qint32 IdArticulo) override;
    void MostrarMensajesArticulo(qint32 IdArticulo) override;
    std::optional<qint32> ElegirReemplazoArticulo(qint32 IdArticulo) override;
    std::optional<qint32> PedirArticuloCodigo(const QString& titulo) override;
    // The purchase check window, with the cost centre when the editor's
    // action asks it.
    bool VerificarCompra(TEditorFacturador& ed, TComprobanteTmp& f) override;
    bool UsaCentroDeCostos = false;
    // The surcharge line of the editor's mixed collection.
    std::optional<TRecargoCobroMixto> RecargoCobroMixto() override;
    const TEditorFacturador* Ed = nullptr;
};

// The windows the keys open: the company master (F5), the counterpart's
// pending delivery notes (Shift+F6), the voucher look-up (Ctrl+F2) and the
// financial risk of the credit check. The
// window sets its own; a test sets others.
struct TVentanasFacturador {
    std::function<void(qint32 IdEmp)> MaestroEmpresa;
    std::function<void(qint32 IdEmp)> RemitosPendientes;
    std::function<void(quint8 Tipo)> ConsultaComprobante;
    // The financial-risk window of a failed credit check.
    std::function<void(const TRVerificadorCredito& rvc)> RiesgoFinanciero;
    // The commands' pickers: a voucher of the types and states of the
    // counterpart (after a date range), the lines of a voucher (the ids
    // chosen, "" for all), a bounced cheque of the counterpart leaving out
    // the ids given, and a customs dispatch.
    std::function<std::optional<TRComprobante>(const QString& titulo, const SetOfTipoComprobante& tipos,
                                               const SetOfEstadoComprobante& estados, qint32 IdEmpresa)>
        ElegirComprobante;
    std::function<std::optional<QString>(const QString& titulo, const TRComprobante& C, bool soloPendientes,
                                         const SetOfTipoComprobante& tiposArticulo)>
        ElegirLineas;
    std::function<std::optional<TRCheque>(bool recibidos, const TREmpresa& E, const std::array<qint32, 255>& excluidos)>
        ElegirChequeRechazado;
    std::function<std::optional<qint32>(const QString& titulo)> ElegirDespacho;
    // The mixed-collection dialog on the total: true when accepted.
    std::function<bool(double total)> CobroMixto;
    // The counterpart's current account.
    std::function<void(const TREmpresa& E)> CuentaCorriente;
    // A read-only text under its title.
    std::function<void(const QString& titulo, const QString& texto)> MostrarTexto;
    // The import dispatch of the work id, and the export data dialog.
    std::function<void(qint64 IdTmpComp)> DespachoImportacion;
    std::function<void()> DatosExportacion;
    // The vehicles of a line: under the title, new vehicles allowed or not,
    // the line's article, the state offered (0: any) and the ids already
    // chosen; the ids chosen, joined by commas, in the order chosen. The
    // window sets it to the vehicle list.
    std::function<std::optional<QString>(const QString& titulo, bool permiteAlta, qint32 IdArticulo, char estado,
                                         const QString& ids)>
        ElegirVehiculos;
    // The entity finder of a class ordered by name (the express search),
    // and the messages of a customer just taken.
    std::function<std::optional<TREmpresa>(char clase)> BuscarEmpresa;
    std::function<void(const TREmpresa& E)> MensajesEmpresa;
};

class TFrmFacturador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFacturador(int tipoFacturador, QWidget* parent = nullptr);
    ~TFrmFacturador() override;

    TEditorFacturador ed;
    TComprobanteTmp f;
    TGrdFact Grd;
    TServiciosFrmFacturador Servicios;
    // The questions: the window's dialogs; a test sets its own.
    TPreguntasFacturador Preguntas;
    TAccionesGrdFact Acciones;
    TVentanasFacturador Ventanas;
    // The payment's windows of a new voucher's save: the payment mode, the
    // imputation, the composition and its automatic entries. Unset members
    // open the treasury's windows; a test sets its own.
    TPreguntasGuardado PreguntasPago;
    // The collection that opened the editor (0 for none): under the INI
    // switch "EsQXR" the editor closes after one voucher.
    qint32 IdCobroFacturador = 0;
    // The voucher note an edit's save asks: the note dialog of SetNotas when
    // the chosen form prints a note (unset: the note stays).
    std::function<bool()> NotaAlGuardar;

    // The feature actions, switched per user and company by the action
    // lists when the window is made (AplicarAcciones).
    QAction* ActImportador = nullptr;
    QAction* ActUsaVehiculos = nullptr;
    QAction* ActArticulosUsaLotesSerie = nullptr;
    QAction* ActUsaDepositos = nullptr;
    QAction* ActCompWSFE = nullptr;
    QAction* ActCompWSFEx = nullptr;
    QAction* ActFiscal = nullptr;
    QAction* ActRemitoAutomatico = nullptr;
    QAction* ActEmpCtaCteRiesgoFinanciero = nullptr;
    QAction* ActCajaUsaCentroDeCostos = nullptr;
    QAction* ActUsaExpedicion = nullptr;
    QAction* ActImprimeEtiquetasDeCompra = nullptr;
    // The commands' actions.
    QAction* ActPedidosPedidoVenta = nullptr;
    QAction* ActOrdenTrabajo = nullptr;
    QAction* ActMailEnviarComprobantes = nullptr;

    QLabel* JvLblTitulo = nullptr;
    QLabel* ImgTipoComp = nullptr;
    QWidget* PnlEmpresa = nullptr;
    QLineEdit* DBEditCodigoEmp = nullptr;
    QComboBox* DBLookupNombre = nullptr;
    QLineEdit* DBEditNombre = nullptr;
    QLineEdit* DBEditCUIT = nullptr;
    QLabel* LblCondIVA = nullptr;
    QWidget* PnlVendedor = nullptr;
    QLabel* LblVendedor = nullptr;
    QLineEdit* cxTxtVendedor = nullptr;
    QWidget* PnlPtoVta = nullptr;
    QLineEdit* cxTxtPtoVta = nullptr;
    QPushButton* cxBtnCambiarPtoVta = nullptr;
    QWidget* PnlDeposito = nullptr;
    QLineEdit* cxTxtDeposito = nullptr;
    QPushButton* cxBtnCambiarDep = nullptr;
    QLabel* cxLblProxRemito = nullptr;
    // The equivalent currency's rate, shown when the branch asks the currency.
    QWidget* PnlCotizacionEq = nullptr;
    QLabel* LblMonedaEq = nullptr;
    QLineEdit* cxEdtCotizacionEq = nullptr;
    QWidget* PnlDatos = nullptr;
    QLineEdit* cxTxtDivisa = nullptr;
    QPushButton* cxBtnDivisa = nullptr;
    QLineEdit* cxTxtCtaCte = nullptr;
    QPushButton* cxBtnCtaCte = nullptr;
    QLineEdit* DBEditImpTtlPercs = nullptr;
    QPushButton* cxBtnVerPerc = nullptr;
    QLineEdit* DBEditPorcDesc = nullptr;
    QLabel* LblSubTotal = nullptr;
    QLabel* LblIVA = nullptr;
    QLabel* LblTotal = nullptr;
    TDBGrdFact* DBGrdFact = nullptr;
    // The grid's line menu (PopupMnDetalle).
    QMenu* PopMDetalle = nullptr;
    QAction* MConsultarStock = nullptr;
    QAction* AsignarLotesySeries = nullptr;
    QAction* BuscarArtculoF71 = nullptr;
    QAction* BuscarArtculo1 = nullptr;
    QMenu* MTasasIVA = nullptr;
    QMenu* PopMPrecios = nullptr;
    QAction* CambioMasivo1 = nullptr;
    QAction* Eliminartem1 = nullptr;
    QAction* EliminarTodoslostems1 = nullptr;
    QAction* MIAddVehiculo = nullptr;
    QAction* MIDelVehiculo = nullptr;
    QAction* MIDelLote = nullptr;
    QAction* AplicarDescuentoalItem1 = nullptr;
    QAction* ABMdelArtculoABM = nullptr;
    QAction* MuestraMovimientosdelArtculo = nullptr;
    QAction* Culo = nullptr;
    // The express buttons of the line.
    QPushButton* JvXPBtnDelArtExpress = nullptr;
    QPushButton* JvXPBtnAddArtExpress = nullptr;
    QPushButton* JvXPBtnDescItemExpress = nullptr;
    QPushButton* JvXPBtnEnter = nullptr;
    QPushButton* JvXPBtnOSK = nullptr;
    QPushButton* JvXPBtnFont = nullptr;
    // The side panel: the express order's counterpart and point of sale
    // (PnlEmpExpress, PnlExpress), the single dispatch of a stock movement
    // (PnlDespacho) and the purchase's small buttons (PnlMisc).
    QWidget* PnlRight = nullptr;
    QWidget* PnlEmpExpress = nullptr;
    QLineEdit* DBEditCodigoEmpExpess = nullptr;
    QPushButton* JvXPBtnBuscarEmpExp = nullptr;
    QPushButton* JvXPBtnABMEmpExp = nullptr;
    QWidget* PnlExpress = nullptr;
    QLineEdit* cxTxtPtoVtaExpress = nullptr;
    QPushButton* JvXPBtnCambiarPtoVtaExpress = nullptr;
    QWidget* PnlDespacho = nullptr;
    QLineEdit* EdtDespachoUnico = nullptr;
    QPushButton* cxBtnBuscaDespacho = nullptr;
    QWidget* PnlMisc = nullptr;
    QPushButton* JvXPBtnImpExp = nullptr;
    QPushButton* JvXPBtnModPrecio = nullptr;
    QWidget* PnlTotales = nullptr;
    QPushButton* BtnBuscar = nullptr;
    // The command buttons (PnlBtn).
    QWidget* PnlBtn = nullptr;
    QPushButton* cxBtnPedidos = nullptr;
    QPushButton* cxBtnPresup = nullptr;
    QPushButton* cxBtnRemitos = nullptr;
    QPushButton* cxBtnCopiarCmp = nullptr;
    QPushButton* cxBtnChequesRech = nullptr;
    QPushButton* cxBtnOrdenTrabajo = nullptr;
    QPushButton* cxBtnCobroMixto = nullptr;
    QPushButton* cxBtnFacturas = nullptr;
    QPushButton* cxBtnTerminar = nullptr;
    QPushButton* cxBtnSalir = nullptr;
    QStatusBar* StsBar = nullptr;
    QLabel* StsPanel0 = nullptr;
    QLabel* StsPanel1 = nullptr;
    QTimer* TimerFront = nullptr;

    // A new voucher of the window's kind: the editor's start-up, then the
    // screen for the kind.
    void InicFacturador();
    // The voucher once the counterpart is in the header; the window closes
    // when the editor must.
    void InicComprobante();
    // The counterpart typed in the code field.
    void DBEditCodigoEmpExit();
    // The key table of the whole window.
    void FormKeyDown(int key, Qt::KeyboardModifiers mods);
    // The action lists of the user and company over the window's actions,
    // and what the editor reads of them.
    void AplicarAcciones();
    // "..." of the deposit box: the entry and exit deposits.
    void cxBtnCambiarDepClick();
    // The command buttons for a voucher in progress (Activa) or none.
    void PreparaBotones(bool Activa);
    // The base-voucher commands: the voucher picker, the line picker, the
    // load.
    void ComandoBase(TComandoBase c);
    void cxBtnCopiarCmpClick();
    void cxBtnChequesRechClick();
    void cxBtnCobroMixtoClick();
    void cxBtnCtaCteClick();
    void cxBtnCambioDivisaClick();
    void cxBtnVerPercClick();
    void cxBtnBuscaDespachoClick();
    // The export data, or the import dispatch of a dispatch to the local
    // market.
    void JvXPBtnImpExpClick();
    // After a voucher is generated (ed.CMail): its e-mail, when it goes.
    void ActMailEnviarComprobantesExecute();
    // "...": the point-of-sale picker, then the change.
    void cxBtnCambiarPtoVtaClick();
    void CambiarPtoVta(quint16 IdPVNew);
    // "Terminar [F9]" ("Guardar [F9]" on a saved voucher): the checks of the
    // finish (credit, cost, minimum, export data, the dollar voucher made
    // in pesos under "EsTrosvan"), the automatic delivery note, then
    // TERMINAR.
    void cxBtnTerminarClick();
    // Only users with permission 11 sell below cost (a profit of 0 or less).
    bool PorDebajoDelCosto();
    // A sales invoice of articles first makes its delivery note when the
    // action "ActRemitoAutomatico" is on and the user agrees, then takes the
    // note's lines; false stops the finish (the note's finish failed, or no
    // pending note was found after it, which is told).
    bool TerminarFacturaConRemito();
    // The finish: an edit asks and saves (the window closes with OK); a new
    // voucher is generated (FactAuxGeneracion.h), its work rows deleted and
    // a new voucher started, or the window closed for a stock movement or a
    // collection's editor under "EsQXR". False, the window open with the
    // work rows, when the user says No or the save or generation stopped.
    bool TERMINAR();
    // The generation's questions, answered by the window's dialogs: those
    // before a new voucher is saved, and those of its payment.
    TPreguntasGeneracion PreguntasGeneracion();
    TPreguntasPreGuardado PreguntasPreGuardado();
    TPreguntasGuardado PreguntasGuardado();
    // "&Salir".
    void cxBtnSalirClick();
    // The credit check of the finish: the risk window or the message.
    bool ChequearLimiteCtaCte();
    bool ChequearMinimoAlFacturar();
    // Writes a panel of the status bar (0 the keys, 1 the voucher).
    void SetStatus(int panel, const QString& msg);
    // The header, the totals and the grid as they stand.
    void Mostrar();
    // Whether the risk window is offered (the action "Riesgo Financiero").
    bool ActEmpCtaCteRiesgoFinancieroVisible = false;

    // --- The detail grid and its line commands ---------------------------
    // Entering the grid: the voucher's initialisation, once per voucher the
    // MiPyME switch, then the code-entry loop where the branch uses only the
    // code field.
    void DBGrdFactEnter();
    // After a line was appended: grouping, then the line limits.
    void MyQCompDetTMPAfterInsert();
    // The status of the current line: items, the express delete, "Terminar
    // [F9]", the mixed collection's caption, the ticks of the menus.
    void MyQCompDetTMPAfterScroll();
    // The line menu as it opens on the current line and column.
    void PopupMnDetallePopup();
    void PreparaPopMTasasIVA();
    void PreparaPopMPrecios();
    void Eliminartem1Click();
    void EliminarTodoslostems1Click();
    void DBGrdFactEditButtonClick(int columna);
    void SetLote();
    void MIDelLoteClick();
    void SetDespachoRenglon();
    void SetVehiculo();
    void MIDelVehiculoClick();
    void BuscarArticuloMenu(bool porCodigo, bool nuevaLinea);
    void CambioMasivo1Click();
    void MTasaIVADefClick(quint8 IdTasa);
    void MPrecioDefClick(quint8 TipoPrecio);
    void AplicarDescuentoalItem1Click();
    void ABMdelArtculoABMClick();
    void MuestraMovimientosdelArtculoClick();
    void ActArticulosImagenesExecute();
    void AsignarLotesySeriesClick();
    void InsertArtsByLoop();
    void SetDtoGralEnDetalle();
    // Leaving the customer's fields.
    void CondIvaExit();
    void CuitExit();
    void PnlEmpExit();
    // A name picked in the name lookup, when the field is left.
    void NombreEmpExit();
    // "&Buscar Empresa [F3]": the finder, then the voucher initialised.
    void BuscarEmpresaExpress();
    // "Alta Rápida": the customer's master, then the customer read again.
    void JvXPBtnABMEmpExpClick();
    // The equivalent currency's rate typed.
    void CotizacionEqExit();
    // The font of the grid (points, bounded).
    void AplicarFuenteGrilla(const QFont& fuente);
    // The on-screen keyboard program the setting names (empty: none).
    QString ProgramaTecladoPantalla() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Entering the grid with a counterpart chosen initialises the voucher.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_iniciando = false;
    // The voucher whose MiPyME switch ran (its work id).
    qint64 m_miPyMEHecho = 0;
    void PrepararDetalle();
    void PrepararPantalla();
    void ImgTipoCompSet(quint8 tipo);
    void CancelarYReiniciar();
};

// The window open now, nullptr when none.
extern TFrmFacturador* FrmFacturador;

// Opens the editor modally on a saved quote, order, delivery note or work
// order for editing it; the modal result, 0 when it did not open.
int PrendeFrmFacturadorEditarComprobante(qint32 IdComp, bool PuedeSuperarCantidades,
                                         TModoEdicionFacturador ModoEdicion);

// Text-entry rule of the discount and perceptions boxes: digits, the
// decimal mark and "+" only.
bool TextoDescuentoValido(const QString& t);

} // namespace trv
