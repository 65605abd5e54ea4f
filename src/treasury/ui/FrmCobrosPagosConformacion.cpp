/*
 * Runs the modal window in which a collection, a payment, a bank deposit or a cheque sale is
 * broken down into cash, transfers, cheques, card coupons, withholdings and credit notes, and then
 * saved. Rows and totals live in Conf; the widgets gather input, call Conf and are repainted from
 * it by Refrescar or RefrescarTotales. Preparar has to run once the operation's data is in Conf
 * and before the window is shown. Nuevo opens an entry, Guardar or Cancelar closes it, and
 * m_editando tells whether one is open on the current tab. Terminar passes Conf to CobrarPagar, as
 * the automatic entries at the end do without a window.
 */
#include "treasury/ui/FrmCobrosPagosConformacion.h"

#include "core/text/Formatos.h"
#include "core/ui/EditFecha.h"
#include "treasury/ui/CamposConformacion.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/Permisos.h"
#include "core/data/UsuarioActivo.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "treasury/ui/FrmTasasIVATotales.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/ui/FrmDlgNroCompLegalPtsVtas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// Returns a reference to the static pointer, so the setter below assigns through it. Being local
// to the function, the static is initialised on the first call, whatever the start order of other
// globals. It stays null until a provider is registered.
TProponenteRetenciones*& Proponente()
{
    static TProponenteRetenciones* p = nullptr;
    return p;
}
// Same pattern for the callable that Terminar hands to AplicaSaldoExcedente2; until the setter
// runs it is a default-constructed one.
TImputarComprobantesImpagos& Imputador()
{
    static TImputarComprobantesImpagos i;
    return i;
}

QString Monto(double v) { return TextoImporte(v); }

// The currency combos are searched with findData by this one-character string, and Guardar reads
// the code back as the first character of the item's data.
QString TextoDivisa(char c) { return QString(QLatin1Char(c)); }

// The number of a receipt typed by hand, through its dialog; the refusal of
// the number typed before is shown first.
bool PedirNumeroComprobante(const QString& titulo, quint8 tipo, const QString& motivo, qint32& pto, QString& nro)
{
    if (!motivo.isEmpty())
        MsjError(motivo);
    // Stays local: the caller gets its answer through pto, nro and the returned bool.
    QString nroPtoVta;
    return PrendeFrmDlgNroCompLegalPtsVtas(titulo, true, tipo, pto, nroPtoVta, nro);
}

} // namespace

// Keeps the bare pointer and nothing here deletes it, so the object must outlive the windows that
// use it. A window already prepared goes on with the pointer it copied into Conf.Retenciones.
void SetProponenteRetenciones(TProponenteRetenciones* proponente) { Proponente() = proponente; }
// Terminar reads the callable at the moment it runs, so a replacement also counts for a window
// that is already open.
void SetImputarComprobantesImpagos(TImputarComprobantesImpagos imputar) { Imputador() = std::move(imputar); }

// Builds the widgets and connects them once. Titles, combo contents and the visibility of tabs and
// boxes wait for Preparar, because they depend on data that is put in Conf after construction.
TFrmCobrosPagosConformacion::TFrmCobrosPagosConformacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCobrosPagosConformacion"));
    // The withholdings ask and tell the user on the way.
    Conf.Preguntas = PreguntasAlUsuario();
    setWindowTitle(QStringLiteral("Cobro/Pago a Empresa - Conformación"));
    auto* raiz = new QVBoxLayout(this);

    // Header: amount, concept, date, point of sale, operation rate.
    auto* cab = new QHBoxLayout;
    LblImporte = new QLabel(this);
    EdtImpAImputar = new QLineEdit(this);
    // The amount comes from Conf.ImpAImputar and is rewritten at each refresh, so it is not for
    // typing.
    EdtImpAImputar->setReadOnly(true);
    EdtConcepto = new QLineEdit(this);
    EdtConcepto->setReadOnly(true);
    DTPckFImputacion = new TEditFecha(this);
    LblPtoVta = new QLabel(this);
    cab->addWidget(LblImporte);
    cab->addWidget(EdtImpAImputar);
    cab->addWidget(new QLabel(QStringLiteral("Concepto :"), this));
    cab->addWidget(EdtConcepto, 1);
    cab->addWidget(DTPckFImputacion);
    cab->addWidget(LblPtoVta);
    BtnPtoVta = new QPushButton(QStringLiteral("..."), this);
    BtnPtoVta->setObjectName(QStringLiteral("BtnPtoVta"));
    cab->addWidget(BtnPtoVta);
    cab->addWidget(new QLabel(QStringLiteral("Usuario Oper. :"), this));
    CmbUsuario = new QComboBox(this);
    cab->addWidget(CmbUsuario);
    raiz->addLayout(cab);
    // The payment's tax figures and the letter-M box.
    GrpTributos = new QGroupBox(QStringLiteral("Tributos"), this);
    {
        auto* l = new QHBoxLayout(GrpTributos);
        EdtOtrosTributos = new QLineEdit(GrpTributos);
        EdtOtrosTributos->setToolTip(QStringLiteral("Indique aquí las percepciones aplicadas al importe a pagar"));
        EdtIVA = new QLineEdit(GrpTributos);
        EdtIVA->setToolTip(QStringLiteral("Indique aquí el importe total de IVA correspondiente al importe a pagar"));
        BtnIVA = new QPushButton(QStringLiteral("IVA"), GrpTributos);
        ChkBoxFactM = new QCheckBox(QStringLiteral("El pago es de comprobantes clase \"M\""), GrpTributos);
        l->addWidget(new QLabel(QStringLiteral("Total Otros Tributos :"), GrpTributos));
        l->addWidget(EdtOtrosTributos);
        l->addWidget(BtnIVA);
        l->addWidget(EdtIVA);
        l->addWidget(ChkBoxFactM);
    }
    raiz->addWidget(GrpTributos);
    GrpCotizacion = new QGroupBox(this);
    LblCotizacion = new QLabel(GrpCotizacion);
    (new QHBoxLayout(GrpCotizacion))->addWidget(LblCotizacion);
    raiz->addWidget(GrpCotizacion);

    PgCtrl = new QTabWidget(this);
    // Cash.
    TabEfectivo = new QWidget;
    {
        auto* l = new QVBoxLayout(TabEfectivo);
        GrdEfectivo = NuevaGrilla(TabEfectivo);
        l->addWidget(GrdEfectivo);
        auto* f = new QFormLayout;
        // The inputs are created as direct children of the tab, which is the only level
        // ActivarObjetos searches. Wrapping them in another widget would make it switch that
        // wrapper instead.
        CmbMoneda = new QComboBox(TabEfectivo);
        EdtCotEfectivo = new QLineEdit(TabEfectivo);
        EdtImporteEfectivo = new QLineEdit(TabEfectivo);
        // Also a direct child of the tab, so it is turned on and off together with the inputs.
        BtnCompletaEfectivo = new QPushButton(QStringLiteral("Completa con efectivo"), TabEfectivo);
        f->addRow(QStringLiteral("Moneda :"), CmbMoneda);
        f->addRow(QStringLiteral("Cotizacion :"), EdtCotEfectivo);
        f->addRow(QStringLiteral("Importe :"), EdtImporteEfectivo);
        f->addRow(BtnCompletaEfectivo);
        l->addLayout(f);
    }
    // addTab takes over the page, created without a parent, and the tab widget then owns it. The
    // other pages are handed over the same way.
    PgCtrl->addTab(TabEfectivo, QStringLiteral("Efectivo [F3]"));
    // Transfers.
    TabTrfBco = new QWidget;
    {
        auto* l = new QVBoxLayout(TabTrfBco);
        GrdTrfBco = NuevaGrilla(TabTrfBco);
        l->addWidget(GrdTrfBco);
        auto* f = new QFormLayout;
        CmbBancoPropio = new QComboBox(TabTrfBco);
        CmbBancoPropio->setPlaceholderText(QStringLiteral("Seleccione un Banco propio"));
        DtFechaTrf = new TEditFecha(TabTrfBco);
        EdtNroTrf = new QLineEdit(TabTrfBco);
        CmbMonedaTrf = new QComboBox(TabTrfBco);
        EdtCotTrf = new QLineEdit(TabTrfBco);
        EdtImporteTrf = new QLineEdit(TabTrfBco);
        f->addRow(QStringLiteral("Banco :"), CmbBancoPropio);
        f->addRow(QStringLiteral("F.Recibido :"), DtFechaTrf);
        f->addRow(QStringLiteral("Nro.Transferencia :"), EdtNroTrf);
        f->addRow(QStringLiteral("Moneda :"), CmbMonedaTrf);
        f->addRow(QStringLiteral("Cotizacion :"), EdtCotTrf);
        f->addRow(QStringLiteral("Importe :"), EdtImporteTrf);
        l->addLayout(f);
    }
    PgCtrl->addTab(TabTrfBco, QStringLiteral("Transferencias[F6]"));
    // Cheques and card coupons.
    TabCheques = new TPnlChequesConformacion(Conf);
    PgCtrl->addTab(TabCheques, QStringLiteral("Cheques [F5]"));
    TabTarjetas = new TPnlTarjetasConformacion(Conf);
    PgCtrl->addTab(TabTarjetas, QStringLiteral("Tarjetas [F7]"));
    // Withholdings: one sub-tab per tax.
    TabRetenciones = new QWidget;
    {
        auto* l = new QVBoxLayout(TabRetenciones);
        PnlRet = new TPnlRetencionesConformacion(Conf, TabRetenciones);
        l->addWidget(PnlRet);
    }
    PgCtrl->addTab(TabRetenciones, QStringLiteral("Retenciones [F8]"));
    // Credit notes.
    TabNCs = new QWidget;
    {
        auto* l = new QVBoxLayout(TabNCs);
        GrdNCs = NuevaGrilla(TabNCs);
        l->addWidget(GrdNCs);
    }
    PgCtrl->addTab(TabNCs, QStringLiteral("Notas de crédito"));
    raiz->addWidget(PgCtrl, 1);

    auto* btnTab = new QHBoxLayout;
    BtnNuevo = new QPushButton(QStringLiteral("&Nuevo [Ins]"), this);
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar [F2]"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnElimina = new QPushButton(QStringLiteral("&Elimina [Sup]"), this);
    for (QPushButton* b : {BtnNuevo, BtnGuardar, BtnCancelar, BtnElimina})
        btnTab->addWidget(b);
    raiz->addLayout(btnTab);

    // Totals and the current account.
    auto* tot = new QHBoxLayout;
    auto* ftot = new QFormLayout;
    LblTotEfectivo = new QLabel(this);
    LblTotTrfBco = new QLabel(this);
    LblTotCheques = new QLabel(this);
    LblTotTarjetas = new QLabel(this);
    LblTotRet = new QLabel(this);
    LblTotNCs = new QLabel(this);
    EdtSaldoCtaCte = new QLineEdit(this);
    EdtSaldoCtaCte->setReadOnly(true);
    BtnSaldoCtaCte = new QPushButton(QStringLiteral("..."), this);
    LblTotal = new QLabel(this);
    LblRestan = new QLabel(this);
    ftot->addRow(QStringLiteral("Efectivo :"), LblTotEfectivo);
    ftot->addRow(QStringLiteral("Transf. Banco :"), LblTotTrfBco);
    ftot->addRow(QStringLiteral("Cheques :"), LblTotCheques);
    ftot->addRow(QStringLiteral("Tarjetas :"), LblTotTarjetas);
    ftot->addRow(QStringLiteral("Retenciones :"), LblTotRet);
    ftot->addRow(QStringLiteral("Notas de crédito :"), LblTotNCs);
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(EdtSaldoCtaCte);
    saldo->addWidget(BtnSaldoCtaCte);
    ftot->addRow(QStringLiteral("Saldo de Cta.Cte. :"), saldo);
    ftot->addRow(QStringLiteral("T  O  T  A  L "), LblTotal);
    ftot->addRow(QStringLiteral("R E S T A N :"), LblRestan);
    tot->addLayout(ftot);
    GrpCtaCte = new QGroupBox(this);
    auto* fcc = new QFormLayout(GrpCtaCte);
    LblSaldoActual = new QLabel(GrpCtaCte);
    LblSaldoNuevo = new QLabel(GrpCtaCte);
    fcc->addRow(QStringLiteral("Saldo Actual :"), LblSaldoActual);
    fcc->addRow(QStringLiteral("Saldo Nuevo :"), LblSaldoNuevo);
    tot->addWidget(GrpCtaCte);
    raiz->addLayout(tot);

    auto* pie = new QHBoxLayout;
    BtnNota = new QPushButton(QStringLiteral("&Nota"), this);
    BtnVolver = new QPushButton(QStringLiteral("&Volver"), this);
    BtnCancelarOp = new QPushButton(QStringLiteral("&Cancelar"), this);
    JvXPBtnOk = new QPushButton(QStringLiteral("&Terminar [F9]"), this);
    pie->addWidget(BtnNota);
    pie->addStretch();
    pie->addWidget(BtnVolver);
    pie->addWidget(BtnCancelarOp);
    pie->addWidget(JvXPBtnOk);
    raiz->addLayout(pie);
    StatusBar = new QStatusBar(this);
    raiz->addWidget(StatusBar);

    // Push buttons inside a QDialog are auto-default, so Enter in a field could click one of them.
    // The search covers the buttons of the panels too, which is why it runs after everything has
    // been built.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(BtnNuevo, &QPushButton::clicked, this, [this] { RunGuarded([this] { Nuevo(); }); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Guardar(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { RunGuarded([this] { Elimina(); }); });
    connect(JvXPBtnOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { Terminar(); }); });
    connect(BtnCancelarOp, &QPushButton::clicked, this, [this] { CancelarOperacion(); });
    // The result codes are 1 for a saved operation, 2 for a cancelled one and 3 for going back.
    // PrendeFrmCobrosPagosConformacion returns them to its caller, so they must stay distinct.
    connect(BtnVolver, &QPushButton::clicked, this, [this] { done(3); });
    connect(BtnNota, &QPushButton::clicked, this,
            [this] { PrendeFrmNotaDlg(QStringLiteral("Nota del Comprobante"), false, Conf.Nota); });
    connect(BtnSaldoCtaCte, &QPushButton::clicked, this, [this] { RunGuarded([this] { AplicarSaldoCtaCte(); }); });
    connect(BtnCompletaEfectivo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { CompletaConEfectivo(); }); });
    // Connected only after the tabs exist: adding the first page already changes the current tab,
    // and AlCambiarTab uses buttons that had not been created at that point.
    connect(PgCtrl, &QTabWidget::currentChanged, this, [this] { AlCambiarTab(); });
    connect(BtnPtoVta, &QPushButton::clicked, this, [this] { RunGuarded([this] { CambiarPuntoDeVenta(); }); });
    connect(EdtOtrosTributos, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { SalirOtrosTributos(); }); });
    connect(EdtIVA, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { SalirIVA(); }); });
    connect(BtnIVA, &QPushButton::clicked, this, [this] { RunGuarded([this] { DialogoIVA(); }); });
    connect(ChkBoxFactM, &QCheckBox::clicked, this, [this] { RunGuarded([this] { ClickFacturaM(); }); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so ArmaUsers
    // has to store the initial user in Conf by itself.
    connect(CmbUsuario, &QComboBox::activated, this,
            [this] { Conf.IdUsuarioCaja = CmbUsuario->currentData().toInt(); });
    // One loop serves two panel classes through the string form of connect. The names are looked
    // up at run time, so renaming Cambio or AlCambiarMedio would still compile and merely leave
    // the panels unconnected.
    for (auto* p : {static_cast<QObject*>(TabCheques), static_cast<QObject*>(TabTarjetas)})
        connect(p, SIGNAL(Cambio()), this, SLOT(AlCambiarMedio()));
    // The panel can signal while another tab is in front, for instance after a recalculation. The
    // test keeps that from overwriting m_editando, which then belongs to the entry of the other
    // tab.
    connect(PnlRet, &TPnlRetencionesConformacion::Cambio, this, [this] {
        if (PgCtrl->currentWidget() == TabRetenciones)
            m_editando = PnlRet->Editando();
        RefrescarTotales();
    });

    // The window sees the keys of every control first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Each item shows the name and carries the code as its data; Nuevo and Guardar work with the data,
// never with the visible text. Clearing first keeps a repeated call from doubling the list.
void TFrmCobrosPagosConformacion::LlenarMonedas(QComboBox* c)
{
    c->clear();
    for (const auto& [codigo, nombre] : TConformacionCobrosPagos::Monedas())
        c->addItem(nombre, codigo);
}

// Fills the window from Conf, where the caller must already have set the operation type, company,
// currency and amount. Returns false when the withholdings proposal refuses; the grids and panels
// are then not prepared, so the window must not be shown.
bool TFrmCobrosPagosConformacion::Preparar(TDateTime Fecha)
{
    // These two calls come first because the title, caption, concept, date and point of sale read
    // from Conf just below are written after them.
    Conf.PreparaFrm(Fecha);
    Conf.ArmaCptoYComprobantes();
    setWindowTitle(Conf.Titulo);
    LblImporte->setText(Conf.LabelImporte);
    EdtImpAImputar->setText(Monto(Conf.ImpAImputar));
    EdtConcepto->setText(Conf.Concepto);
    DTPckFImputacion->setDate(ToQDate(Conf.FechaImputacion));
    LblPtoVta->setText(QStringLiteral("Pto.Vta. : ") + GetNroPtoVta(quint16(Conf.IdPtoVtaConformacion)));
    const char def = GetCodDivisaDefault();
    // The rate matters only when the operation is in a currency other than the default one;
    // otherwise the whole box is hidden.
    GrpCotizacion->setVisible(Conf.DivisaOperacion != def);
    GrpCotizacion->setTitle(QStringLiteral("Cotización en ") + GetDivisaNombre(def) +
                            QStringLiteral(" de la operación"));
    LblCotizacion->setText(GetDivisaAbrev(def) + QLatin1Char(' ') + Monto(Conf.CotizacionOperacion));
    GrpCtaCte->setVisible(Conf.E.CuentaCC);
    GrpCtaCte->setTitle(QStringLiteral("Cuenta Corriente en ") + GetDivisaNombre(Conf.DivisaOperacion));

    GrpTributos->setVisible(Conf.TOper == TOperCobranza::TOCPago);
    ChkBoxFactM->setVisible(Conf.FacturaMVisible);
    ChkBoxFactM->setChecked(false);
    // With "EsQXR" only a superuser applies the current-account balance.
    const bool saldoVisible = !EsQXR() || EsSuperuser();
    EdtSaldoCtaCte->setVisible(saldoVisible);
    BtnSaldoCtaCte->setVisible(saldoVisible);
    // Deposits and cheque sales replace the caption taken from Conf and lose tabs: both lose
    // withholdings here and cards further down, and a cheque sale loses transfers as well. F6, F7
    // and F8 test the same visibility in Tecla, so the keyboard does not open a hidden tab.
    switch (Conf.TOper) {
    case TOperCobranza::TOCCobro: PgCtrl->setCurrentWidget(TabEfectivo); break;
    case TOperCobranza::TOCPago: break;
    case TOperCobranza::TOCDepBco:
        LblImporte->setText(QStringLiteral("Total a Depositar :"));
        PgCtrl->setTabVisible(PgCtrl->indexOf(TabRetenciones), false);
        break;
    case TOperCobranza::TOCVtaChq:
        LblImporte->setText(QStringLiteral("Total a Vender :"));
        PgCtrl->setTabVisible(PgCtrl->indexOf(TabRetenciones), false);
        PgCtrl->setTabVisible(PgCtrl->indexOf(TabTrfBco), false);
        break;
    }

    CrearTablasTemporalesConformacion();
    LlenarMonedas(CmbMoneda);
    LlenarMonedas(CmbMonedaTrf);
    CmbBancoPropio->clear();
    // The item's data is a pair in a fixed order, company id first and bank code second. Guardar
    // unpacks it by position, so both places must change together.
    for (const TBancoPropio& b : TConformacionCobrosPagos::BancosPropios())
        CmbBancoPropio->addItem(b.Texto, QVariantList{b.IdEmpresa, b.Codigo});

    ArmaUsers();
    if (Conf.TOper == TOperCobranza::TOCDepBco || Conf.TOper == TOperCobranza::TOCVtaChq)
        PgCtrl->setTabVisible(PgCtrl->indexOf(TabTarjetas), false);

    Conf.CalcularTributos();
    // A provider already set by the caller is kept; the registered one is only the fallback, and
    // it may still be null.
    if (Conf.Retenciones == nullptr)
        Conf.Retenciones = Proponente();
    // A proposal that stops the payment keeps the window from showing; its
    // refusal is told first (logged and shown by the hook), any other error
    // goes on to the caller.
    try {
        // A plain false is a refusal without a message from here, while the exception below
        // carries its own text.
        if (!Conf.ProponerRetenciones())
            return false;
    } catch (const ErrorAlUsuario& e) {
        CapturaException(e);
        return false;
    }
    Conf.TotNCs = 0;
    Conf.CalcularTotales();
    // No entry is open at the start, so the inputs are off until Nuevo turns them on.
    ActivarObjetos(TabEfectivo, false);
    ActivarObjetos(TabTrfBco, false);
    // The panels are prepared before Refrescar, which calls the Refrescar of each of them.
    PnlRet->Preparar();
    TabCheques->Preparar();
    TabTarjetas->Preparar();
    Refrescar();
    return true;
}

// Slot for the cheque and card panels. A panel counts only while its tab is in front, because
// m_editando describes the current tab. RefrescarTotales ends in ActivarBtn, so the buttons follow
// the new state at once.
void TFrmCobrosPagosConformacion::AlCambiarMedio()
{
    m_editando = (PgCtrl->currentWidget() == TabCheques && TabCheques->Editando()) ||
                 (PgCtrl->currentWidget() == TabTarjetas && TabTarjetas->Editando());
    RefrescarTotales();
}

void TFrmCobrosPagosConformacion::SetStMsj(const QString& Msj) { StatusBar->showMessage(Msj); }
QString TFrmCobrosPagosConformacion::StMsj() const { return StatusBar->currentMessage(); }

// Rebuilds the grid from nothing, one grid row for each element of datos.Filas and in the same
// order. Elimina passes the grid's row number to Conf as a position in the list, so the rows must
// not be sorted or filtered here. A row may not hold more values than there are columns, since the
// header is looked up by the same index.
void TFrmCobrosPagosConformacion::LlenarGrilla(QTableWidget* g, const TGrillaConformacion& datos)
{
    // clear() removes cells and headers but keeps the row count, hence the explicit zero that
    // follows. The columns have to be counted before their labels are set.
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(int(datos.Columnas.size()));
    g->setHorizontalHeaderLabels(datos.Columnas);
    for (const QVariantList& valores : datos.Filas) {
        const int fila = g->rowCount();
        g->insertRow(fila);
        for (int c = 0; c < valores.size(); ++c) {
            const QVariant& v = valores[c];
            // A value is written as an amount when it is a double or when its header begins with
            // "Importe", which covers amounts that arrive as text. The text "1250.5" under such a
            // header becomes the number 1250.5 and goes through Monto; under another header it
            // would be shown unchanged.
            const bool numero =
                v.typeId() == QMetaType::Double || datos.Columnas[c].startsWith(QLatin1String("Importe"));
            g->setItem(fila, c, new QTableWidgetItem(numero ? Monto(v.toDouble()) : v.toString()));
        }
    }
    // Emptying the grid also loses the current cell. Selecting the first row gives Elimina a row
    // to work on without a click.
    if (g->rowCount() > 0 && g->currentRow() < 0)
        g->setCurrentCell(0, 0);
}

// Full repaint after a change in the rows. The grids filled here go back to their first row, so
// where no row has changed RefrescarTotales is enough.
void TFrmCobrosPagosConformacion::Refrescar()
{
    LlenarGrilla(GrdEfectivo, Conf.GrillaEfectivo());
    LlenarGrilla(GrdTrfBco, Conf.GrillaTransferencias());
    LlenarGrilla(GrdNCs, Conf.GrillaNotasCredito());
    TabCheques->Refrescar();
    TabTarjetas->Refrescar();
    PnlRet->Refrescar();
    RefrescarTotales();
}

// Copies the figures to the screen without calculating any of them: Conf must have brought its
// totals up to date before the call.
void TFrmCobrosPagosConformacion::RefrescarTotales()
{
    LblTotEfectivo->setText(Monto(Conf.TotEfectivo));
    LblTotTrfBco->setText(Monto(Conf.TotTrfBco));
    LblTotCheques->setText(Monto(Conf.TotCheques));
    LblTotTarjetas->setText(Monto(Conf.TotTarjetas));
    // The count appears only when there is something to count: three cheques give "Cheques [F5]
    // (3)", none gives the bare caption. The other tabs with a count follow the same rule.
    PgCtrl->setTabText(PgCtrl->indexOf(TabCheques), Conf.CantCheques > 0
                                                        ? QStringLiteral("Cheques [F5] (%1)").arg(Conf.CantCheques)
                                                        : QStringLiteral("Cheques [F5]"));
    PgCtrl->setTabText(PgCtrl->indexOf(TabTarjetas), Conf.CantTarjetas > 0
                                                         ? QStringLiteral("Tarjetas [F7] (%1)").arg(Conf.CantTarjetas)
                                                         : QStringLiteral("Tarjetas [F7]"));
    LblTotRet->setText(Monto(Conf.TotRet));
    LblTotNCs->setText(Monto(Conf.TotNCs));
    EdtSaldoCtaCte->setText(Monto(Conf.TotSaldoCtaCte));
    LblTotal->setText(Monto(Conf.TotalPantalla));
    LblRestan->setText(Monto(Conf.Restan));
    LblSaldoActual->setText(TextoImporte(Conf.CtaCteSaldoActual));
    LblSaldoNuevo->setText(TextoImporte(Conf.CtaCteSaldoNuevo));
    PgCtrl->setTabText(PgCtrl->indexOf(TabTrfBco),
                       Conf.CantTransferencias > 0
                           ? QStringLiteral("Transferencias[F6] (%1)").arg(Conf.CantTransferencias)
                           : QStringLiteral("Transferencias[F6]"));
    PgCtrl->setTabText(PgCtrl->indexOf(TabRetenciones),
                       Conf.CantRetenciones > 0 ? QStringLiteral("Retenciones [F8] (%1)").arg(Conf.CantRetenciones)
                                                : QStringLiteral("Retenciones [F8]"));
    EdtConcepto->setText(Conf.Concepto);
    EdtImpAImputar->setText(Monto(Conf.ImpAImputar));
    LblPtoVta->setText(QStringLiteral("Pto.Vta. : ") + GetNroPtoVta(quint16(Conf.IdPtoVtaConformacion)));
    // This replaces whatever is in the two tax fields with Conf's figures. Setting the text does
    // not emit editingFinished, so SalirOtrosTributos and SalirIVA are not triggered by the
    // repaint.
    EdtOtrosTributos->setText(TextoImporte(Conf.VTTOT.ImporteOT));
    EdtIVA->setText(TextoImporte(Conf.VTTOT.ImporteIVA));
    BtnIVA->setText(Conf.CaptionBotonIVA.isEmpty() ? QStringLiteral("IVA") : Conf.CaptionBotonIVA);
    JvXPBtnOk->setEnabled(Conf.TerminarHabilitado);
    SetStMsj(Conf.MensajeEstado);
    // Last, because the buttons depend on the row counts of the grids and on m_editando, both
    // settled by now.
    ActivarBtn();
}

// Tests five of the six pages and treats what is left as withholdings, where the grid is the one
// of the sub-tab in front. A new page needs its own branch, or its buttons would follow the
// withholdings grid.
QTableWidget* TFrmCobrosPagosConformacion::GrillaActual() const
{
    QWidget* t = PgCtrl->currentWidget();
    if (t == TabEfectivo)
        return GrdEfectivo;
    if (t == TabTrfBco)
        return GrdTrfBco;
    if (t == TabNCs)
        return GrdNCs;
    if (t == TabCheques)
        return TabCheques->Grd;
    if (t == TabTarjetas)
        return TabTarjetas->Grd;
    return PnlRet->Actual().Grd;
}

// Switches the direct children of the tab, including the captions the form layout created. The
// grid is skipped so that a row can still be chosen for deletion when no entry is open.
void TFrmCobrosPagosConformacion::ActivarObjetos(QWidget* tab, bool on)
{
    for (QWidget* w : tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (qobject_cast<QTableWidget*>(w) == nullptr)
            w->setEnabled(on);
}

// With an entry open, Guardar and Cancelar are on and Nuevo and Elimina off; without one it is the
// reverse, and Elimina also needs a row. Withholdings can hold Guardar back through their panel.
// Tecla consults these enabled states, so the same rules govern most of the shortcuts.
void TFrmCobrosPagosConformacion::ActivarBtn()
{
    const bool hayFilas = GrillaActual()->rowCount() > 0;
    const bool retenciones = PgCtrl->currentWidget() == TabRetenciones;
    BtnElimina->setEnabled(hayFilas && !m_editando);
    BtnNuevo->setEnabled(!m_editando);
    BtnCancelar->setEnabled(m_editando);
    BtnGuardar->setEnabled(m_editando && (!retenciones || PnlRet->GuardarHabilitado()));
}

void TFrmCobrosPagosConformacion::AlCambiarTab()
{
    // An entry does not survive a change of tab: it is dropped unsaved. The new page is already
    // the current one here, which is why Cancelar closes the entries of all tabs and not just that
    // of the page in front.
    if (m_editando)
        Cancelar();
    ActivarBtn();
    if (PgCtrl->currentWidget() == TabTrfBco && DtFechaTrf->isEnabled())
        DtFechaTrf->setFocus();
    else
        BtnNuevo->setFocus();
}

// Starts an entry on the current tab. Cash and transfers open their inputs here, and the cheque,
// card and withholding panels open their own. A credit note has no entry to fill in: the one
// picked from the list is added at once and m_editando stays as it was.
void TFrmCobrosPagosConformacion::Nuevo()
{
    QWidget* t = PgCtrl->currentWidget();
    if (t == TabEfectivo) {
        TRDivisa d;
        // The record read into d is not used; the call serves as a check, and no entry opens when
        // it fails.
        if (!GetRDivisa(Conf.DivisaOperacion, d))
            return;
        ActivarObjetos(TabEfectivo, true);
        CmbMoneda->setCurrentIndex(CmbMoneda->findData(TextoDivisa(Conf.DivisaOperacion)));
        // The mask gives at least two decimals and at most four: a rate of 3 is shown with two
        // zeros, one of 1.2345 with all its digits.
        EdtCotEfectivo->setText(FormatFloat(QStringLiteral("0.00##"), Conf.CotizacionOperacion));
        EdtImporteEfectivo->clear();
        m_editando = true;
        EdtImporteEfectivo->setFocus();
    } else if (t == TabTrfBco) {
        // A transfer needs an own bank, so with an empty list the inputs stay off and no entry is
        // opened.
        if (CmbBancoPropio->count() == 0) {
            ActivarObjetos(TabTrfBco, false);
            MsjInfo(QStringLiteral("No se encuentran Bancos propios disponibles."));
            return;
        }
        ActivarObjetos(TabTrfBco, true);
        DtFechaTrf->setDate(DTPckFImputacion->date());
        CmbMonedaTrf->setCurrentIndex(CmbMonedaTrf->findData(TextoDivisa(Conf.DivisaOperacion)));
        EdtCotTrf->setText(FormatFloat(QStringLiteral("0.00##"), Conf.CotizacionOperacion));
        EdtNroTrf->clear();
        EdtImporteTrf->clear();
        m_editando = true;
        DtFechaTrf->setFocus();
    } else if (t == TabNCs) {
        const QString ids = Conf.NotasCreditoDisponibles();
        if (ids.isEmpty()) {
            MsjInfo(QStringLiteral("Sin Notas de credito disponibles."));
            return;
        }
        // The two lists grow in step, because the dialog returns only the chosen text. With the
        // ids "12,15", picking the second caption gives index 1 and therefore note 15.
        QStringList nombres;
        QList<qint32> lista;
        for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            lista << id.toInt();
            nombres << GetNombreAbrevYNroComprobante(id.toInt());
        }
        QString elegido;
        if (PrendeFrmListBoxDlg(QStringLiteral("Seleccione una Nota de Credito"), nombres, elegido) != 1)
            return;
        const int i = nombres.indexOf(elegido);
        if (i >= 0) {
            // The withholdings are proposed again, which may refuse.
            PasoYRefresco([&] { Conf.AgregarNotaCredito(lista[i]); }, [this] { Refrescar(); });
            return;
        }
    } else if (t == TabCheques) {
        // The panel may decline to open an entry, so its state is asked for afterwards instead of
        // being assumed.
        TabCheques->Nuevo();
        m_editando = TabCheques->Editando();
        ActivarBtn();
        return;
    } else if (t == TabTarjetas) {
        TabTarjetas->Nuevo();
        m_editando = TabTarjetas->Editando();
        ActivarBtn();
        return;
    } else if (t == TabRetenciones) {
        PnlRet->Nuevo();
        m_editando = PnlRet->Editando();
        RefrescarTotales();
        return;
    }
    // Cash and transfers arrive here with m_editando already set, and the refresh is what turns
    // Guardar and Cancelar on.
    Refrescar();
}

void TFrmCobrosPagosConformacion::Guardar()
{
    if (!m_editando)
        return;
    QWidget* t = PgCtrl->currentWidget();
    // A refused row: the entry closes as it does after a save, then the
    // reason is shown.
    QString rechazo;
    // Only the cash and transfer calls are inside the try. The panels save after it, so an
    // exception from one of them leaves this method before the entry is closed.
    try {
        if (t == TabEfectivo) {
            const QString cod = CmbMoneda->currentData().toString();
            // With no currency chosen, the operation's own is used.
            const char c = cod.isEmpty() ? Conf.DivisaOperacion : cod.at(0).toLatin1();
            Conf.AgregarEfectivo(c, LeerMonto(EdtCotEfectivo), LeerMonto(EdtImporteEfectivo));
        } else if (t == TabTrfBco) {
            const QVariantList banco = CmbBancoPropio->currentData().toList();
            const QString cod = CmbMonedaTrf->currentData().toString();
            // Without a chosen bank the list is empty, and a zero id with an empty code goes to
            // Conf. The test also avoids indexing into an empty list.
            Conf.AgregarTransferencia(banco.isEmpty() ? 0 : banco[0].toInt(),
                                      banco.isEmpty() ? QString() : banco[1].toString(),
                                      ToTDateTime(DtFechaTrf->date()), EdtNroTrf->text(),
                                      cod.isEmpty() ? Conf.DivisaOperacion : cod.at(0).toLatin1(), LeerMonto(EdtCotTrf),
                                      LeerMonto(EdtImporteTrf));
        }
    } catch (const AppError& e) {
        // The text is kept because the exception object is gone after this block, while the
        // message has to wait until the window has been repainted.
        rechazo = e.text();
    }
    if (t == TabRetenciones)
        PnlRet->Guardar();
    else if (t == TabCheques)
        TabCheques->Guardar();
    else if (t == TabTarjetas)
        TabTarjetas->Guardar();
    // Cleared before Refrescar, whose last step sets the buttons from this flag.
    m_editando = false;
    if (t == TabEfectivo || t == TabTrfBco)
        ActivarObjetos(t, false);
    Refrescar();
    if (!rechazo.isEmpty())
        MsjError(rechazo);
}

// Closes any open entry on every tab, since the page in front may already have changed. Rows saved
// earlier stay in Conf. The focus goes to the button that ends the operation.
void TFrmCobrosPagosConformacion::Cancelar()
{
    m_editando = false;
    ActivarObjetos(TabEfectivo, false);
    ActivarObjetos(TabTrfBco, false);
    TabCheques->Cancelar();
    TabTarjetas->Cancelar();
    PnlRet->Cancelar();
    ActivarBtn();
    JvXPBtnOk->setFocus();
}

void TFrmCobrosPagosConformacion::Elimina()
{
    QWidget* t = PgCtrl->currentWidget();
    // Withholdings are left to their panel, which knows the sub-tab in front.
    if (t == TabRetenciones) {
        PnlRet->Elimina();
        Refrescar();
        return;
    }
    QTableWidget* g = GrillaActual();
    // The row number is also the position in Conf's list, which holds because LlenarGrilla keeps
    // the order. With no current row there is nothing to delete.
    const int fila = g->currentRow();
    if (fila < 0)
        return;
    QString pregunta;
    TListaConformacion lista = TListaConformacion::Efectivo;
    // The question quotes the third column, so GrillaEfectivo must go on supplying a value there;
    // a missing cell would be a null item.
    if (t == TabEfectivo) {
        pregunta = QStringLiteral("Seguro de Eliminar el Efectivo en ") + g->item(fila, 2)->text() + QLatin1Char('?');
    } else if (t == TabTrfBco) {
        pregunta = QStringLiteral("Seguro de Eliminar la Transferencia Bancaria?");
        lista = TListaConformacion::Transferencias;
    } else if (t == TabNCs) {
        pregunta = QStringLiteral("Seguro de Eliminar la Nota de Credito?");
        lista = TListaConformacion::NotasCredito;
    } else if (t == TabCheques) {
        pregunta = QStringLiteral("Seguro de Eliminar el Cheque?");
        lista = TListaConformacion::Cheques;
    } else if (t == TabTarjetas) {
        pregunta = QStringLiteral("Seguro de Eliminar el Cupon de Tarjeta?");
        lista = TListaConformacion::Tarjetas;
    } else {
        return;
    }
    if (!MsgConfirma(pregunta))
        return;
    // A credit note gone proposes the withholdings again, which may refuse.
    PasoYRefresco([&] { Conf.EliminarFila(lista, fila); }, [this] { Refrescar(); });
}

// The dialog starts from the balance applied so far. Any answer other than 1 leaves Conf
// untouched.
void TFrmCobrosPagosConformacion::AplicarSaldoCtaCte()
{
    double v = Conf.TotSaldoCtaCte;
    if (PrendeFrmFloatDlg(QStringLiteral("Aplicar saldo de Cta.Cte"), false, quint8(GetCDDef()), v) != 1)
        return;
    Conf.AplicarSaldoCtaCte(v);
    Refrescar();
}

void TFrmCobrosPagosConformacion::CompletaConEfectivo()
{
    const QString cod = CmbMoneda->currentData().toString();
    // An open entry in a currency other than the operation's stops the step: with 'A' as the
    // operation's and 'B' chosen, nothing happens. An empty choice does not count as different.
    if (m_editando && !cod.isEmpty() && cod.at(0).toLatin1() != Conf.DivisaOperacion)
        return;
    // The open entry is closed without being saved, because Conf works out the cash on its own and
    // ignores the typed amount.
    if (m_editando) {
        m_editando = false;
        ActivarObjetos(TabEfectivo, false);
    }
    Conf.CompletaConEfectivo();
    Refrescar();
}

// Checks, confirms and saves. The window closes only after a successful save; each earlier return
// leaves it open with its rows intact.
void TFrmCobrosPagosConformacion::Terminar()
{
    // Repeats the condition of the button, for calls that do not come through it.
    if (!Conf.TerminarHabilitado)
        return;
    // Conf.FechaImputacion takes the date on screen only here, so this must come before the period
    // check and the save, which both depend on it.
    Conf.FechaImputacion = ToTDateTime(DTPckFImputacion->date());
    if (!CheckFechaEnCompsPeriodoActivo(Conf.FechaImputacion, PreguntasAlUsuario()))
        return;
    if (!MsgConfirma(QStringLiteral("Realiza la operación?.")))
        return;
    const quint8 reimputado = Conf.AplicaSaldoExcedente2(Imputador(), PreguntasAlUsuario());
    // Repaints before looking at the answer, so that changes the step made in Conf are visible
    // even when 3 stops the operation.
    Refrescar();
    if (reimputado == 3)
        return;
    // Declared outside the block because its messages are shown after the window has been enabled
    // again.
    TResultadoCobroPago r;
    {
        // The window waits disabled while the operation is saved.
        setEnabled(false);
        // The destructor enables the window again on any way out, an exception included. It is
        // declared before trabajo and so destroyed after it: the progress object is gone before
        // the window accepts input.
        struct Habilita {
            QWidget* w;
            ~Habilita() { w->setEnabled(true); }
        } habilita{this};
        TrabajoLargo trabajo(QStringLiteral("Guardando la operación..."));
        TPreguntasCobroPago preguntas;
        // Assigning through the base reference copies only the general questions, taken from
        // trabajo so that they are asked through it during the save. The receipt number exists
        // only in the derived type and is wrapped separately below.
        static_cast<TPreguntasPantalla&>(preguntas) = trabajo.Preguntas();
        // Holds trabajo by reference, so preguntas must not be kept beyond this block.
        preguntas.NumeroComprobante = [&trabajo](const QString& titulo, quint8 tipo, const QString& motivo, qint32& pto,
                                                 QString& nro) {
            return trabajo.Preguntar([&] { return PedirNumeroComprobante(titulo, tipo, motivo, pto, nro); });
        };
        // Set once the user has answered yes to the question above and before CobrarPagar receives
        // Conf.
        Conf.ConfirmadaEnVentana = true;
        r = CobrarPagar(Conf, preguntas);
        trabajo.Terminar();
    }
    // The messages are shown whether or not the save went through. If it did not, the window stays
    // open and the user can correct the rows and try again.
    MostrarMensajes(r);
    if (!r.Guardado)
        return;
    SetStMsj(QString());
    done(1);
}

// Offers the cash users and starts with the active one.
void TFrmCobrosPagosConformacion::ArmaUsers()
{
    CmbUsuario->clear();
    for (const auto& [id, nombre] : TConformacionCobrosPagos::UsuariosCaja())
        CmbUsuario->addItem(nombre, id);
    // Conf gets the active user even if the list does not contain it; findData then returns -1 and
    // the combo shows no selection.
    Conf.IdUsuarioCaja = UsuarioActivo.IdUsuario;
    CmbUsuario->setCurrentIndex(CmbUsuario->findData(UsuarioActivo.IdUsuario));
    // Only a user of profile 1 records the operation for another cash user.
    CmbUsuario->setEnabled(EsPerfilUsuario(SetOfByte({1}), false));
}

// Opens the chosen withholding for editing. Limited to its own tab, because m_editando would
// otherwise describe an entry that is not in front.
void TFrmCobrosPagosConformacion::EditarRetencion()
{
    if (PgCtrl->currentWidget() != TabRetenciones)
        return;
    PnlRet->Editar();
    m_editando = PnlRet->Editando();
    ActivarBtn();
}

void TFrmCobrosPagosConformacion::CalcularRetencion()
{
    PnlRet->Calcular();
    // The calculation can be asked for while another tab is in front, and the flag of that tab's
    // entry is then left alone.
    m_editando = PgCtrl->currentWidget() == TabRetenciones ? PnlRet->Editando() : m_editando;
    RefrescarTotales();
}

void TFrmCobrosPagosConformacion::CancelarEdicionRetencion()
{
    // The proposal empties and refills the withholding tables: a row being
    // edited would come back on Cancel, or its old amount on Save.
    if (!PnlRet->Editando())
        return;
    // Cancelling touches only the withholdings panel. The flag is cleared only if their tab is in
    // front, since otherwise it speaks for an entry on another tab.
    PnlRet->Cancelar();
    if (PgCtrl->currentWidget() == TabRetenciones)
        m_editando = false;
    ActivarBtn();
}

void TFrmCobrosPagosConformacion::CambiarPuntoDeVenta()
{
    const QList<QPair<qint32, QString>> ptos = TConformacionCobrosPagos::PuntosDeVenta();
    // Same order as ptos, so the position of the chosen name gives the id.
    QStringList nombres;
    for (const auto& p : ptos)
        nombres << p.second;
    QString elegido;
    if (PrendeFrmListBoxDlg(QStringLiteral("Puntos de Venta"), nombres, elegido) != 1)
        return;
    const int i = nombres.indexOf(elegido);
    // Choosing the current point of sale again changes nothing, so an open withholding entry is
    // not dropped for it.
    if (i < 0 || ptos[i].first == Conf.IdPtoVtaConformacion)
        return;
    CancelarEdicionRetencion();
    PasoYRefresco([&] { Conf.CambioPuntoDeVenta(ptos[i].first); }, [this] { Refrescar(); });
}

// The editingFinished signal also comes when the field merely loses the focus, so the value is
// compared before anything is done. Without the test, passing through the field would cancel a
// withholding entry and repeat the calculations.
void TFrmCobrosPagosConformacion::SalirOtrosTributos()
{
    const double v = LeerMonto(EdtOtrosTributos);
    // Compares the two-decimal texts and not the doubles: 100.004 against 100 gives "100.00" twice
    // and stops here, while 100.01 goes on.
    if (FormatFloat(QStringLiteral("0.00"), v) == FormatFloat(QStringLiteral("0.00"), Conf.VTTOT.ImporteOT))
        return;
    CancelarEdicionRetencion();
    PasoYRefresco([&] { Conf.CambioOtrosTributos(v); }, [this] { Refrescar(); });
}

// Same two-decimal comparison as SalirOtrosTributos, against the VAT total held in Conf.
void TFrmCobrosPagosConformacion::SalirIVA()
{
    const double v = LeerMonto(EdtIVA);
    if (FormatFloat(QStringLiteral("0.00"), v) == FormatFloat(QStringLiteral("0.00"), Conf.VTTOT.ImporteIVA))
        return;
    CancelarEdicionRetencion();
    PasoYRefresco([&] { Conf.CambioIVA(v); }, [this] { Refrescar(); });
}

void TFrmCobrosPagosConformacion::DialogoIVA()
{
    // Only an answer of 1 is carried on; otherwise the open withholding entry is kept and nothing
    // is recalculated.
    if (PrendeFrmTasasIVATotales(Conf.ACIVA) != 1)
        return;
    CancelarEdicionRetencion();
    PasoYRefresco([&] { Conf.TrasDialogoIVA(); }, [this] { Refrescar(); });
}

// Tied to the clicked signal, which setChecked does not emit, so the reset in Preparar does not
// come through here.
void TFrmCobrosPagosConformacion::ClickFacturaM()
{
    CancelarEdicionRetencion();
    PasoYRefresco([&] { Conf.CambioFacturaM(ChkBoxFactM->isChecked()); }, [this] { Refrescar(); });
}

void TFrmCobrosPagosConformacion::CancelarOperacion()
{
    if (MsgConfirma(QStringLiteral("Cancela la operación?.")))
        done(2);
}

// Common handler for the shortcuts. True means the key is used up, even when its action is
// unavailable at the moment: F9 with its button disabled does nothing and does not reach the
// control. False lets the key continue its normal way.
bool TFrmCobrosPagosConformacion::Tecla(QObject* sender, int key)
{
    // The amount fields keep Esc and Del for themselves.
    const bool exento = sender == EdtImporteEfectivo || sender == EdtOtrosTributos || sender == EdtIVA;
    switch (key) {
    case Qt::Key_Escape:
        // Esc drops the open entry if there is one. Otherwise, and from the three amount fields,
        // it asks about cancelling the whole operation.
        if (!exento && BtnCancelar->isEnabled())
            Cancelar();
        else
            CancelarOperacion();
        return true;
    case Qt::Key_Insert:
        // On a payment's cheques, Ins adds an own cheque.
        if (PgCtrl->currentWidget() == TabCheques && Conf.TOper == TOperCobranza::TOCPago)
            RunGuarded([this] { TabCheques->AgregarChequePropio(); });
        else if (BtnNuevo->isEnabled())
            RunGuarded([this] { Nuevo(); });
        return true;
    // Adds a third-party cheque under the same conditions as Ins above; on other tabs or
    // operations the key is used up without effect.
    case Qt::Key_F11:
        if (PgCtrl->currentWidget() == TabCheques && Conf.TOper == TOperCobranza::TOCPago)
            RunGuarded([this] { TabCheques->AgregarChequeTerceros(); });
        return true;
    case Qt::Key_F5: PgCtrl->setCurrentWidget(TabCheques); return true;
    case Qt::Key_F7:
        if (PgCtrl->isTabVisible(PgCtrl->indexOf(TabTarjetas)))
            PgCtrl->setCurrentWidget(TabTarjetas);
        return true;
    case Qt::Key_Delete:
        // In a text field Del has to erase characters, so the key is returned to the control. It
        // deletes a row only from elsewhere, such as the grid.
        if (exento || qobject_cast<QLineEdit*>(sender) != nullptr)
            return false;
        if (BtnElimina->isEnabled())
            RunGuarded([this] { Elimina(); });
        return true;
    case Qt::Key_F2:
        // F2 tries three things in order: calculate when the withholdings panel asks for it, save
        // when Guardar is enabled, and finally calculate if the sub-tab offers a usable button.
        // Outside the withholdings tab only the save remains.
        if (PgCtrl->currentWidget() == TabRetenciones && PnlRet->F2Calcula())
            RunGuarded([this] { CalcularRetencion(); });
        else if (BtnGuardar->isEnabled())
            RunGuarded([this] { Guardar(); });
        else if (PgCtrl->currentWidget() == TabRetenciones && PnlRet->Actual().BtnCalcular->isVisibleTo(this) &&
                 PnlRet->Actual().BtnCalcular->isEnabled())
            RunGuarded([this] { CalcularRetencion(); });
        return true;
    case Qt::Key_F3:
        PgCtrl->setCurrentWidget(TabEfectivo);
        BtnNuevo->setFocus();
        return true;
    case Qt::Key_F6:
        if (PgCtrl->isTabVisible(PgCtrl->indexOf(TabTrfBco)))
            PgCtrl->setCurrentWidget(TabTrfBco);
        return true;
    case Qt::Key_F8:
        if (PgCtrl->isTabVisible(PgCtrl->indexOf(TabRetenciones)))
            PgCtrl->setCurrentWidget(TabRetenciones);
        return true;
    case Qt::Key_F9:
        if (JvXPBtnOk->isEnabled())
            RunGuarded([this] { Terminar(); });
        return true;
    default: return false;
    }
}

// Receives the events of the child controls before they do. Only plain keys are considered:
// combinations such as Shift+Del go on to the control, and so do numeric keypad keys, which carry
// a modifier of their own.
bool TFrmCobrosPagosConformacion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The cast is valid because a KeyPress event is a QKeyEvent.
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::NoModifier && Tecla(watched, k->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The filter is installed on the children only, so keys that reach the window itself are handled
// here. Without this, a plain Esc would arrive at QDialog, which rejects at once without the
// question in CancelarOperacion.
void TFrmCobrosPagosConformacion::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && Tecla(this, event->key()))
        return;
    QDialog::keyPressEvent(event);
}

// Opens the window and returns its result code: 1 saved, 2 cancelled, 3 back. Zero means that
// Preparar refused, and it is also the code of a dialog that is simply rejected.
quint8 PrendeFrmCobrosPagosConformacion(TOperCobranza TOper, TOrigenImputacion Origen, TAComprobantesImpagos& CImpagos,
                                        TDateTime Fecha, const TREmpresa& E, char CodDivisa, double Importe)
{
    // The Enter mode belongs to the whole application, so its state is read before it is switched
    // on. The destructor of Restaura puts it back on every exit, exceptions included.
    const bool conEnter = AppMovEnterActiva();
    SetAppMoverseConEnter();
    struct Restaura {
        bool on;
        ~Restaura()
        {
            if (on)
                SetAppMoverseConEnter();
            else
                UnSetAppMoverseConEnter();
        }
    } restaura{conEnter};
    bool mostrado = true;
    const int r = PrendeModal<TFrmCobrosPagosConformacion>(
        nullptr,
        [&](TFrmCobrosPagosConformacion& f) {
            // Preparar reads these values, so all of them are set before it is called.
            f.Conf.TOper = TOper;
            f.Conf.OrigenImputacion = Origen;
            f.Conf.CImpagos = CImpagos;
            f.Conf.E = E;
            f.Conf.DivisaOperacion = CodDivisa;
            f.Conf.ImpAImputar = Importe;
            f.Conf.Retenciones = Proponente();
            mostrado = f.Preparar(Fecha);
            return mostrado;
        },
        [](TFrmCobrosPagosConformacion&, int modal) { return modal; });
    // When the window was not shown, the value of r is ignored and the caller gets 0.
    return mostrado ? quint8(r) : quint8(0);
}

namespace {

// The automatic entries save at once; what the save tells is shown through
// the questions.
TResultadoCobroPago GuardarAuto(TConformacionCobrosPagos& c, const TPreguntasCobroPago& Preguntas)
{
    // Saves, then passes each message to the caller's Aviso in order. The result returned still
    // contains them, so a caller that shows them again would tell the user twice.
    TResultadoCobroPago r = CobrarPagar(c, Preguntas);
    for (const TMensajePantalla& m : r.Mensajes)
        Preguntas.Aviso(m.Tipo, m.Texto);
    return r;
}

} // namespace

TPreguntasCobroPago PreguntasCobroPagoAlUsuario()
{
    TPreguntasCobroPago preguntas;
    // Writes only the base part of the object; the receipt number question, which belongs to the
    // derived type, is added on the next line.
    static_cast<TPreguntasPantalla&>(preguntas) = PreguntasAlUsuario();
    preguntas.NumeroComprobante = PedirNumeroComprobante;
    return preguntas;
}

// Fills a local Conf and saves it at once, with no window and no confirmation asked here. Whatever
// the save needs to ask goes through Preguntas, and the caller must look at the result to know
// whether the operation was saved.
TResultadoCobroPago PrendeFrmCobrosPagosConformacionAutoEnEfectivo(TOperCobranza TOper, TOrigenImputacion Origen,
                                                                   TAComprobantesImpagos& CImpagos, TDateTime Fecha,
                                                                   const TREmpresa& E, double Importe,
                                                                   const TPreguntasCobroPago& Preguntas)
{
    TConformacionCobrosPagos c;
    ConformacionAutoEnEfectivo(c, TOper, Origen, CImpagos, Fecha, E, Importe);
    return GuardarAuto(c, Preguntas);
}

// Same path, with the current-account balance in place of cash. Fecha comes before CImpagos here,
// the other way round from the cash entry.
TResultadoCobroPago PrendeFrmCobrosPagosConformacionAutoSaldoCtaCte(TOperCobranza TOper, TOrigenImputacion Origen,
                                                                    TDateTime Fecha, TAComprobantesImpagos& CImpagos,
                                                                    const TREmpresa& E, double Importe,
                                                                    const TPreguntasCobroPago& Preguntas)
{
    TConformacionCobrosPagos c;
    ConformacionAutoSaldoCtaCte(c, TOper, Origen, Fecha, CImpagos, E, Importe);
    return GuardarAuto(c, Preguntas);
}

} // namespace trv
