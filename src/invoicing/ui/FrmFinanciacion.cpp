/*
 * Edits interest settings in two modal dialogs, one for a single voucher's parameters and one for
 * the general conditions. Each keeps a record in memory, which Mostrar writes to the widgets and
 * DePantalla reads back. Prepara must run before exec, because it loads both the record and the
 * currency list. The first dialog opens locked; NuevosParametros turns it into an unsaved copy,
 * which Salir offers to insert. Loading, saving and simulating run inside RunGuarded, and results
 * start out as "not found" or empty so that a failure ends the step.
 */
#include "invoicing/ui/FrmFinanciacion.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Conjuntos.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// Holds the replaceable clock, shared by the whole process. It is built on first use and returned
// by reference, so SetRelojFinanciacion can assign to it.
std::function<TDateTime()>& Reloj()
{
    static std::function<TDateTime()> r;
    return r;
}

// An empty function tests as false, so without a replacement the time comes from Now.
TDateTime Ahora() { return Reloj() ? Reloj()() : Now(); }

// Monday is index 0. DiasDe, DiasA and both ChkDias arrays rely on this order, so a change here
// must be made in them too.
const char* const kDias[7] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sabado", "Domingo"};

// A template because both records use the same field names for the days. Taking the array by
// reference lets the compiler reject one that does not have seven elements.
template <class R>
void DiasDe(const R& r, bool (&d)[7])
{
    d[0] = r.CalculaLunes;
    d[1] = r.CalculaMartes;
    d[2] = r.CalculaMiercoles;
    d[3] = r.CalculaJueves;
    d[4] = r.CalculaViernes;
    d[5] = r.CalculaSabado;
    d[6] = r.CalculaDomingo;
}

// The inverse of DiasDe. The indexes must match it pair by pair, or a day ticked on screen would
// be stored under another name: d[2] is CalculaMiercoles in both.
template <class R>
void DiasA(const bool (&d)[7], R& r)
{
    r.CalculaLunes = d[0];
    r.CalculaMartes = d[1];
    r.CalculaMiercoles = d[2];
    r.CalculaJueves = d[3];
    r.CalculaViernes = d[4];
    r.CalculaSabado = d[5];
    r.CalculaDomingo = d[6];
}

// The combo boxes take no typed key: the value is picked from the list.
QComboBox* ComboLista(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(false);
    c->addItems(items);
    return c;
}

// Each item carries its code as data, so selection works by code and not by the visible name.
// Clearing first keeps a second load from duplicating the list.
void CargarDivisas(QComboBox* c)
{
    c->clear();
    for (const auto& [codigo, nombre] : DivisasFinanciacion())
        c->addItem(nombre, QString(QChar::fromLatin1(codigo)));
}

// Code 0 selects 'P'. A code that is not in the list makes findData return -1, which leaves the
// combo with no selection.
void ElegirDivisa(QComboBox* c, char codigo)
{
    const int i = c->findData(QString(QChar::fromLatin1(codigo ? codigo : 'P')));
    c->setCurrentIndex(i);
}

// Gives 0 when nothing is selected. A record whose code was 0 therefore reads back as 'P' once
// shown, provided the list contains it.
char DivisaElegida(const QComboBox* c)
{
    const QString s = c->currentData().toString();
    return s.isEmpty() ? char(0) : s.at(0).toLatin1();
}

QPushButton* Boton(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one just because it has the focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void SetRelojFinanciacion(std::function<TDateTime()> reloj) { Reloj() = std::move(reloj); }

// ---- Parámetros de Financiación -------------------------------------------------------

TFrmFinanciacionABM::TFrmFinanciacionABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFinanciacionABM"));
    setWindowTitle(QStringLiteral("Parámetros de Financiación"));
    auto* v = new QVBoxLayout(this);

    GrpBxEmpresa = new QGroupBox(QStringLiteral("Empresa"), this);
    v->addWidget(GrpBxEmpresa);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PnlCentral"));
    auto* f = new QFormLayout(central);
    EdtFecha = new QLineEdit(central);
    EdtFecha->setReadOnly(true);
    f->addRow(QStringLiteral("Fecha"), EdtFecha);
    ChkCancela = new QCheckBox(QStringLiteral("Limite de Cancelación"), central);
    EdtFechaCancela = new QDateEdit(central);
    EdtFechaCancela->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(ChkCancela, EdtFechaCancela);
    CmbMetodo = ComboLista(central, {kMetodoAcumulativo, kMetodoSobreCapital});
    f->addRow(QStringLiteral("Metodo"), CmbMetodo);
    CmbAplicacion = ComboLista(central, {kAplicacionDiaria, kAplicacionMensual});
    f->addRow(QStringLiteral("Aplicación"), CmbAplicacion);
    ChkTasa = new QCheckBox(QStringLiteral("Tasa Interes"), central);
    EdtPorcInteres = new QDoubleSpinBox(central);
    EdtPorcInteres->setDecimals(4);
    EdtPorcInteres->setRange(0, 100);
    f->addRow(ChkTasa, EdtPorcInteres);
    // Left empty here; Prepara fills it, where a failed load can be handled.
    CmbDivisa = ComboLista(central, {});
    f->addRow(QStringLiteral("Divisa"), CmbDivisa);
    EdtCotizacion = new QLineEdit(central);
    EdtCotizacion->setReadOnly(true);
    f->addRow(QStringLiteral("Cotización"), EdtCotizacion);
    ChkCalculaPorVenc = new QCheckBox(QStringLiteral("Calcula por Vencimiento"), central);
    EdtDiaVencimiento = new QSpinBox(central);
    EdtDiaVencimiento->setRange(0, 31);
    f->addRow(ChkCalculaPorVenc, EdtDiaVencimiento);
    EdtImporte = new QLineEdit(central);
    EdtImporte->setReadOnly(true);
    EdtImporte->setAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Importe"), EdtImporte);
    v->addWidget(central);

    Paginas = new QTabWidget(this);
    TabDias = new QWidget(Paginas);
    auto* hd = new QHBoxLayout(TabDias);
    for (int i = 0; i < 7; ++i) {
        ChkDias[i] = new QCheckBox(QString::fromUtf8(kDias[i]), TabDias);
        hd->addWidget(ChkDias[i]);
    }
    TabObservacion = new QWidget(Paginas);
    auto* ho = new QVBoxLayout(TabObservacion);
    MemObservacion = new QPlainTextEdit(TabObservacion);
    ho->addWidget(MemObservacion);
    Paginas->addTab(TabDias, QStringLiteral("Dias de aplicación"));
    Paginas->addTab(TabObservacion, QStringLiteral("Observación"));
    v->addWidget(Paginas);

    auto* b = new QHBoxLayout;
    BtnNuevosParametros = Boton(this, QStringLiteral("Nuevos Parámetros"), "BtnNuevosParametros");
    BtnGenerar = Boton(this, QStringLiteral("&Generar Financiación"), "BtnGenerar");
    BtnSimulacion = Boton(this, QStringLiteral("Simulación de calculo [F7]"), "BtnSimulacion");
    BtnSalir = Boton(this, QStringLiteral("Salir"), "BtnSalir");
    // Enter acts as Salir, which asks before dropping an unsaved set.
    BtnSalir->setDefault(true);
    for (QPushButton* p : {BtnNuevosParametros, BtnGenerar, BtnSimulacion, BtnSalir})
        b->addWidget(p);
    v->addLayout(b);

    connect(CmbAplicacion, &QComboBox::currentTextChanged, this, [this] { AlCambiarAplicacion(); });
    connect(ChkCancela, &QCheckBox::toggled, this, [this](bool on) { EdtFechaCancela->setEnabled(on); });
    connect(BtnNuevosParametros, &QPushButton::clicked, this, [this] { NuevosParametros(); });
    connect(BtnSimulacion, &QPushButton::clicked, this, [this] { Simulacion(); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { Salir(); });
}

// m_id is set only once the set has been read. Mostrar must run before the widgets are locked,
// because it sets the enabled state of EdtFechaCancela itself.
bool TFrmFinanciacionABM::Prepara(qint32 IdFinanParam)
{
    bool hay = false;
    RunGuarded([&] {
        CargarDivisas(CmbDivisa);
        hay = LeerParametrosFinanciacion(IdFinanParam, m_p, m_obs);
    });
    if (!hay)
        return false;
    m_id = IdFinanParam;
    Mostrar();
    // The set is shown read-only.
    GrpBxEmpresa->hide();
    // Locks by widget type, so an added check box, combo, spin box, date or memo is covered too.
    // Line edits are not in the list: those built here are already read-only.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w) ||
            qobject_cast<QDoubleSpinBox*>(w) || qobject_cast<QSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w))
            w->setEnabled(false);
    }
    BtnGenerar->hide();
    BtnNuevosParametros->show();
    return true;
}

void TFrmFinanciacionABM::Mostrar()
{
    EdtFecha->setText(TextoFecha(m_p.Fecha));
    ChkCancela->setChecked(m_p.Cancela);
    // An empty date shows today's, since a date edit needs some value. It is not stored by
    // accident: DePantalla writes 0 while ChkCancela is unticked.
    EdtFechaCancela->setDate(FechaVacia(m_p.FechaCancela) ? ToQDate(Date()) : ToQDate(m_p.FechaCancela));
    EdtFechaCancela->setEnabled(m_p.Cancela);
    // The stored text is trimmed to match the list entries. An unknown text gives -1, so nothing
    // is selected and DePantalla would read an empty method.
    CmbMetodo->setCurrentIndex(CmbMetodo->findText(m_p.Metodo.str().trimmed()));
    CmbAplicacion->setCurrentIndex(CmbAplicacion->findText(m_p.Aplicacion.str().trimmed()));
    EdtPorcInteres->setValue(m_p.PorcInteres);
    ElegirDivisa(CmbDivisa, m_p.Divisa);
    EdtCotizacion->setText(TextoImporte(m_p.CotizacionDivisa, 4));
    ChkCalculaPorVenc->setChecked(m_p.CalculaPorVenc);
    EdtDiaVencimiento->setValue(m_p.DiaVencimiento);
    EdtImporte->setText(TextoImporte(m_p.Importe));
    bool d[7];
    DiasDe(m_p, d);
    for (int i = 0; i < 7; ++i)
        ChkDias[i]->setChecked(d[i]);
    MemObservacion->setPlainText(m_obs);
    // Called directly because currentTextChanged is not emitted when the text stays the same.
    AlCambiarAplicacion();
}

// The days page is shown just for the daily application. Hiding it does not clear the boxes, so
// DePantalla still reads their values.
void TFrmFinanciacionABM::AlCambiarAplicacion()
{
    Paginas->setTabVisible(Paginas->indexOf(TabDias), CmbAplicacion->currentText() == kAplicacionDiaria);
}

// Starts from m_p so that fields without an editable widget, such as the date, the quotation and
// the amount, keep their loaded values.
TRFinanciacionParametros TFrmFinanciacionABM::DePantalla() const
{
    TRFinanciacionParametros p = m_p;
    p.Cancela = ChkCancela->isChecked();
    p.FechaCancela = p.Cancela ? ToTDateTime(EdtFechaCancela->date()) : 0;
    p.Metodo = CmbMetodo->currentText();
    p.Aplicacion = CmbAplicacion->currentText();
    p.PorcInteres = EdtPorcInteres->value();
    p.Divisa = DivisaElegida(CmbDivisa);
    p.CalculaPorVenc = ChkCalculaPorVenc->isChecked();
    // The spin box is limited to 0 to 31, so the narrowing to quint8 loses nothing.
    p.DiaVencimiento = quint8(EdtDiaVencimiento->value());
    bool d[7];
    for (int i = 0; i < 7; ++i)
        d[i] = ChkDias[i]->isChecked();
    DiasA(d, p);
    return p;
}

// Turns the set on screen into an unsaved copy, once per window. m_id keeps the old id until Salir
// inserts the copy, so leaving without saving still reports the original set.
void TFrmFinanciacionABM::NuevosParametros()
{
    if (m_nuevo)
        return;
    m_p = CopiaNuevosParametros(DePantalla());
    m_obs.clear();
    m_nuevo = true;
    // Shows the copy before the fields are unlocked; the observation comes up blank because m_obs
    // was cleared.
    Mostrar();
    // Method, application, currency and due day stay locked, so the new set takes them from the
    // copied one. The casts give the braced list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(ChkCancela), static_cast<QWidget*>(ChkTasa),
                       static_cast<QWidget*>(EdtPorcInteres), static_cast<QWidget*>(MemObservacion)})
        w->setEnabled(true);
    EdtFechaCancela->setEnabled(ChkCancela->isChecked());
    for (QCheckBox* c : ChkDias)
        c->setEnabled(true);
    BtnNuevosParametros->setEnabled(false);
}

// Works on what the screen shows, saved or not, and stores nothing. It needs a nonzero amount and
// rate, and puts the focus on the field that lacks one.
void TFrmFinanciacionABM::Simulacion()
{
    if (m_p.Importe == 0) {
        MsjInfo(kSimulacionSinImporte);
        EdtImporte->setFocus();
        return;
    }
    // Read from the widget and not from m_p, because a rate typed after NuevosParametros is not
    // yet in the record.
    if (EdtPorcInteres->value() == 0) {
        MsjInfo(kSimulacionSinInteres);
        EdtPorcInteres->setFocus();
        return;
    }
    // The proposed end date; the dialog receives this same variable, and the simulation then runs
    // up to whatever it holds.
    TDateTime hasta = DateOf(SumaAnio(1, Ahora()));
    if (PrendeFrmDlgFecha(QStringLiteral("Calcular interes al"), hasta) != mrOk)
        return;
    TRFinanciacionParametros p = DePantalla();
    // Clears the id on the local copy only; m_p keeps its own.
    p.IdFinanciacionParam = 0;
    std::optional<QString> texto;
    // An error and a simulation without a result both leave texto empty, and no memo is opened.
    if (!RunGuarded([&] { texto = SimularFinanciacion(p, Ahora(), hasta); }) || !texto)
        return;
    // The memo breaks its lines at line feeds.
    QString lineas = texto->replace(QLatin1Char('\r'), QLatin1Char('\n'));
    PrendeFrmMemoDlg(kCaptionSimulacion, true, lineas);
}

// The single way out of the dialog. Answering no discards the copy and leaves m_id at the original
// set.
void TFrmFinanciacionABM::Salir()
{
    if (m_nuevo && MsgConfirma(QStringLiteral("Guardar cambios en los parametros de financiación?"))) {
        const TRFinanciacionParametros p = DePantalla();
        const QString obs = MemObservacion->toPlainText();
        qint32 id = 0;
        // If the insert fails, the window stays open with m_nuevo still set, so the data is kept
        // and leaving asks again.
        if (!RunGuarded([&] { id = InsertarParametrosFinanciacion(p, obs); }))
            return;
        m_id = id;
    }
    m_nuevo = false;
    // Set before done, so a reject that arrives while the dialog closes does not run Salir a
    // second time.
    m_cerrando = true;
    done(mrOk);
}

// QDialog sends both Escape and the window's close button here. Passing them to Salir means an
// unsaved set is asked about on these paths too, and the result is mrOk rather than a rejection.
void TFrmFinanciacionABM::reject()
{
    if (!m_cerrando)
        Salir();
}

void TFrmFinanciacionABM::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F7 && e->modifiers() == Qt::NoModifier) {
        Simulacion();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PrendeFrmFinanciacionABM(const QString& Titulo, qint32 IdFinanParam, qint32& NewIdFinanParam)
{
    if (IdFinanParam == 0)
        return;
    TRDatosFinanciacion datos;
    bool hay = false;
    if (!RunGuarded([&] { hay = AbrirTablaDatosFinanciacion(datos); }))
        return;
    // Missing conditions get one more chance: their window opens, then the read is repeated. If
    // they are still missing, NewIdFinanParam is left untouched, as on the other early returns.
    if (!hay) {
        MsjError(kFaltanDatosFinanciacion);
        PrendeFrmDatosCondicionesFinanciacion();
        if (!RunGuarded([&] { hay = AbrirTablaDatosFinanciacion(datos); }) || !hay)
            return;
    }
    TFrmFinanciacionABM frm(QApplication::activeWindow());
    if (!Titulo.isEmpty())
        frm.setWindowTitle(Titulo);
    if (!frm.Prepara(IdFinanParam))
        return;
    frm.exec();
    // Opened on set 12 and saved as 40, this gives 40; closed without saving, it gives 12.
    NewIdFinanParam = frm.IdMostrado();
}

// ---- Condiciones de Financiación -------------------------------------------------------

TFrmDatosCondicionesFinanciacion::TFrmDatosCondicionesFinanciacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDatosCondicionesFinanciacion"));
    setWindowTitle(QStringLiteral("Condiciones de Financiación"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    CmbMetodo = ComboLista(this, {kMetodoAcumulativo, kMetodoSobreCapital});
    f->addRow(QStringLiteral("Metodo Financiación"), CmbMetodo);
    CmbAplicacion = ComboLista(this, {kAplicacionDiaria, kAplicacionMensual});
    f->addRow(QStringLiteral("Aplicación"), CmbAplicacion);
    EdtPorcInteresGral = new QDoubleSpinBox(this);
    EdtPorcInteresGral->setDecimals(4);
    EdtPorcInteresGral->setRange(0, 100);
    f->addRow(QStringLiteral("Tasa Interes Gral."), EdtPorcInteresGral);
    CmbDivisaGral = ComboLista(this, {});
    f->addRow(QStringLiteral("Divisa Gral.Financiación"), CmbDivisaGral);
    v->addLayout(f);
    ChkAutoInicSistema = new QCheckBox(QStringLiteral("Calcula intereses automáticamente al iniciar Sistema"), this);
    v->addWidget(ChkAutoInicSistema);
    GrpDias = new QGroupBox(QStringLiteral("Días de Aplicación Intereses"), this);
    auto* hd = new QHBoxLayout(GrpDias);
    for (int i = 0; i < 7; ++i) {
        ChkDias[i] = new QCheckBox(QString::fromUtf8(kDias[i]), GrpDias);
        hd->addWidget(ChkDias[i]);
    }
    v->addWidget(GrpDias);
    ChkCalculaPorVenc = new QCheckBox(QStringLiteral("Calcula intereses a partir del día de Vencimiento"), this);
    v->addWidget(ChkCalculaPorVenc);
    auto* fv = new QFormLayout;
    EdtDia1 = new QSpinBox(this);
    EdtDia2 = new QSpinBox(this);
    EdtDia3 = new QSpinBox(this);
    for (QSpinBox* s : {EdtDia1, EdtDia2, EdtDia3})
        s->setRange(0, 31);
    fv->addRow(QStringLiteral("1er dia vencimiento"), EdtDia1);
    fv->addRow(QStringLiteral("2do dia vencimiento"), EdtDia2);
    fv->addRow(QStringLiteral("3er dia vencimiento"), EdtDia3);
    v->addLayout(fv);
    auto* b = new QHBoxLayout;
    BtnComprobantes = Boton(this, QStringLiteral("Comprobantes con Intereses"), "BtnComprobantes");
    BtnCalcular = Boton(this, QStringLiteral("&Calcular Interes"), "BtnCalcular");
    BtnAceptar = Boton(this, QStringLiteral("&Aceptar [F2]"), "BtnAceptar");
    BtnCancelar = Boton(this, QStringLiteral("&Cancelar"), "BtnCancelar");
    for (QPushButton* p : {BtnComprobantes, BtnCalcular, BtnAceptar, BtnCancelar})
        b->addWidget(p);
    v->addLayout(b);

    connect(CmbAplicacion, &QComboBox::currentTextChanged, this, [this] { ActivarDias(); });
    connect(BtnComprobantes, &QPushButton::clicked, this, [this] { Comprobantes(); });
    connect(BtnCalcular, &QPushButton::clicked, this, [] {
        TRDatosFinanciacion r;
        RunGuarded([&] { AbrirTablaDatosFinanciacion(r); });
    });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The currency list must be filled before Mostrar, because ElegirDivisa can only select an item
// that is already there.
void TFrmDatosCondicionesFinanciacion::Prepara(const TRDatosFinanciacion& R)
{
    m_r = R;
    RunGuarded([&] { CargarDivisas(CmbDivisaGral); });
    Mostrar();
}

void TFrmDatosCondicionesFinanciacion::Mostrar()
{
    CmbMetodo->setCurrentIndex(CmbMetodo->findText(m_r.Metodo.str().trimmed()));
    CmbAplicacion->setCurrentIndex(CmbAplicacion->findText(m_r.Aplicacion.str().trimmed()));
    EdtPorcInteresGral->setValue(m_r.PorcInteresGral);
    ElegirDivisa(CmbDivisaGral, m_r.DivisaGral);
    ChkAutoInicSistema->setChecked(m_r.CalculaAutoInicSistema);
    bool d[7];
    DiasDe(m_r, d);
    for (int i = 0; i < 7; ++i)
        ChkDias[i]->setChecked(d[i]);
    ChkCalculaPorVenc->setChecked(m_r.CalculaPorVenc);
    EdtDia1->setValue(m_r.DiaVencimiento);
    EdtDia2->setValue(m_r.Dia2doVencimiento);
    EdtDia3->setValue(m_r.Dia3erVencimiento);
    QString hint;
    // Guarded by itself, so a failure here costs only the tooltip and the rest of the window is
    // still shown.
    RunGuarded([&] { hint = HintComprobantesConIntereses(m_r.CompsINAplicaInteres); });
    BtnComprobantes->setToolTip(hint);
    ActivarDias();
}

// Outside the daily application the boxes are greyed but keep their ticks, so DePantalla stores
// them unchanged and they are back when daily is chosen again.
void TFrmDatosCondicionesFinanciacion::ActivarDias()
{
    const bool diaria = CmbAplicacion->currentText() == kAplicacionDiaria;
    for (QCheckBox* c : ChkDias)
        c->setEnabled(diaria);
}

// Writes straight into m_r, unlike the other dialog, which returns a copy. CompsINAplicaInteres
// has no widget here and is left as Comprobantes last set it.
void TFrmDatosCondicionesFinanciacion::DePantalla()
{
    m_r.Metodo = CmbMetodo->currentText();
    m_r.Aplicacion = CmbAplicacion->currentText();
    m_r.PorcInteresGral = EdtPorcInteresGral->value();
    m_r.DivisaGral = DivisaElegida(CmbDivisaGral);
    m_r.CalculaAutoInicSistema = ChkAutoInicSistema->isChecked();
    bool d[7];
    for (int i = 0; i < 7; ++i)
        d[i] = ChkDias[i]->isChecked();
    DiasA(d, m_r);
    m_r.CalculaPorVenc = ChkCalculaPorVenc->isChecked();
    m_r.DiaVencimiento = quint16(EdtDia1->value());
    m_r.Dia2doVencimiento = quint16(EdtDia2->value());
    m_r.Dia3erVencimiento = quint16(EdtDia3->value());
}

// Lets the user pick the voucher types that bear interest and saves that choice alone, apart from
// Aceptar. The record saved is built from m_r, so values changed on screen but not yet accepted
// are not read.
void TFrmDatosCondicionesFinanciacion::Comprobantes()
{
    SetOfTipoComprobante tipos = ComprobantesACobrar;
    SetOfEstadoComprobante estados;
    if (PrendeFrmComprobantesTiposEstados(tipos, estados, true, false, true) != mrOk)
        return;
    TSetOfByte s;
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    // Types 1 and 6, for example, set bits 1 and 6.
    for (int t = 0; t <= 255; ++t)
        if (tipos.contains(t))
            s.set(size_t(t));
    // Stored at once: a later cancel keeps the types.
    TRDatosFinanciacion r = m_r;
    r.CompsINAplicaInteres = SetToStrIN(s);
    if (!RunGuarded([&] { GuardarCompsINAplicaInteres(r); }))
        return;
    // The record in memory takes the new types only after the save succeeded, so a failure leaves
    // both it and the tooltip as they were.
    m_r.CompsINAplicaInteres = r.CompsINAplicaInteres;
    QString hint;
    RunGuarded([&] { hint = HintComprobantesConIntereses(m_r.CompsINAplicaInteres); });
    BtnComprobantes->setToolTip(hint);
}

// Closes only when the save succeeds. After a failure the window stays open with the values in
// place, and pressing again reads the screen afresh.
void TFrmDatosCondicionesFinanciacion::Aceptar()
{
    DePantalla();
    if (RunGuarded([&] { GuardarDatosFinanciacion(m_r); }))
        done(mrOk);
}

void TFrmDatosCondicionesFinanciacion::keyPressEvent(QKeyEvent* e)
{
    // Only a plain F2 accepts. Other keys go on to QDialog, which handles Escape and Enter.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        Aceptar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PrendeFrmDatosCondicionesFinanciacion()
{
    TRDatosFinanciacion r;
    if (!RunGuarded([&] { r = AbrirOCrearDatosFinanciacion(); }))
        return;
    TFrmDatosCondicionesFinanciacion frm(QApplication::activeWindow());
    // The dialog works on its own copy of the record. Nothing is read back after exec, because
    // Aceptar and Comprobantes do their own saving.
    frm.Prepara(r);
    frm.exec();
}

} // namespace trv
