/*
 * Runs three modal windows for payment cards: one maintains the cards, one maintains or picks the
 * plans of a card, and one lists instalments with their surcharges for an amount. The first two
 * keep the loaded records in lists whose index equals the grid row, so list and grid must be
 * filled together. An edit works on a separate record (m_fila or m_plan) with m_editando set, goes
 * to a save function, and is followed by a reload from the data functions. Calls that may fail run
 * inside RunGuarded, and the code after it depends on its outcome.
 */
#include "invoicing/ui/FrmTarjetas.h"

#include "core/text/Formatos.h"
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/text/Decimal.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// The static lives inside the function, so it is built on first use and can be set before any
// window exists. It stays empty until SetBuscarBancoPlanTarjeta is called, so test it before
// calling it.
std::function<qint64()>& BuscadorBanco()
{
    static std::function<qint64()> b;
    return b;
}

// autoDefault is off so that Enter pressed in an edit field does not trigger one of the window's
// buttons.
QPushButton* Boton(QWidget* parent, const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

// Starts with no rows; the caller sets the row count and fills the cells. Cells cannot be edited
// and one row at a time is selected, which lets the windows use currentRow() as the index of the
// current record.
QTableWidget* Grilla(QWidget* parent, const QString& nombre, const QStringList& columnas)
{
    auto* g = new QTableWidget(0, int(columnas.size()), parent);
    g->setObjectName(nombre);
    g->setHorizontalHeaderLabels(columnas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The table takes ownership of the item once it is passed to setItem(), so callers do not delete
// it.
QTableWidgetItem* Celda(const QString& texto, bool derecha = false)
{
    auto* i = new QTableWidgetItem(texto);
    if (derecha)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QString Dos(double v) { return TextoImporte(v); }

// The keypad flag is ignored so that the Enter of the numeric pad works like the main one.
bool SinModificadores(const QKeyEvent* e) { return !(e->modifiers() & ~Qt::KeypadModifier); }

} // namespace

// Replaces the function used before. It should return the id of the chosen bank, or 0 when nothing
// was chosen, as BuscarBanco() reads it that way.
void SetBuscarBancoPlanTarjeta(std::function<qint64()> buscar) { BuscadorBanco() = std::move(buscar); }

// Draws the text of Logo centred on a small rounded plate. An empty Logo gives a null pixmap,
// which callers can take as no badge.
QPixmap BadgeTarjeta(const QString& Logo)
{
    if (Logo.isEmpty())
        return QPixmap();
    // The plans grid sets its icon size to the same 56 by 20, so the badge is shown without
    // scaling; change both together.
    QPixmap p(56, 20);
    // A new pixmap has undefined content, and the rounded corners leave some pixels undrawn, so it
    // must be cleared first.
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.setPen(QPen(QColor(60, 60, 60), 1));
    pt.setBrush(QColor(235, 235, 235));
    // The half pixel offset centres the 1 pixel pen on whole pixels: the outline runs from 0.5 to
    // 55.5 across and from 0.5 to 19.5 down, and stays sharp inside the 56 by 20 area.
    pt.drawRoundedRect(QRectF(0.5, 0.5, 55, 19), 4, 4);
    QFont f = pt.font();
    f.setPixelSize(10);
    f.setBold(true);
    pt.setFont(f);
    pt.setPen(QColor(30, 30, 30));
    pt.drawText(QRect(0, 0, 56, 20), Qt::AlignCenter, Logo);
    return p;
}

// ---- Cards window -------------------------------------------------------------------

TFrmTarjetasABM::TFrmTarjetasABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTarjetasABM"));
    setWindowTitle(QStringLiteral("Tarjetas ABM"));
    GrdTarjetas = Grilla(this, QStringLiteral("GrdTarjetas"),
                         {QStringLiteral("Código"), QStringLiteral("Nombre Tarjeta"), QStringLiteral("Activo")});
    // The grid takes no keyboard focus; rows are changed with the mouse or the four navigation
    // buttons.
    GrdTarjetas->setFocusPolicy(Qt::NoFocus);
    BtnPrimero = Boton(this, QStringLiteral("|<"), QStringLiteral("BtnPrimero"));
    BtnAnterior = Boton(this, QStringLiteral("<"), QStringLiteral("BtnAnterior"));
    BtnSiguiente = Boton(this, QStringLiteral(">"), QStringLiteral("BtnSiguiente"));
    BtnUltimo = Boton(this, QStringLiteral(">|"), QStringLiteral("BtnUltimo"));
    PnlEdicion = new QGroupBox(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    EdtCodigo = new QLineEdit(PnlEdicion);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(10);
    EdtNombre = new QLineEdit(PnlEdicion);
    EdtNombre->setObjectName(QStringLiteral("EdtNombre"));
    EdtNombre->setMaxLength(40);
    ChkActivo = new QCheckBox(PnlEdicion);
    ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
    CmbBanco = new QComboBox(PnlEdicion);
    CmbBanco->setObjectName(QStringLiteral("CmbBanco"));
    auto* form = new QFormLayout(PnlEdicion);
    form->addRow(QStringLiteral("Codigo"), EdtCodigo);
    form->addRow(QStringLiteral("Nombre"), EdtNombre);
    form->addRow(QStringLiteral("Activo"), ChkActivo);
    form->addRow(QStringLiteral("Cta.Banco Acred"), CmbBanco);
    form->addRow(new QLabel(QStringLiteral("Tel. Autorización"), PnlEdicion));
    form->addRow(new QLabel(QStringLiteral("Nro. Comercio"), PnlEdicion));
    BtnAgrega = Boton(this, QStringLiteral("&Agrega"), QStringLiteral("BtnAgrega"));
    BtnEdita = Boton(this, QStringLiteral("&Edita"), QStringLiteral("BtnEdita"));
    BtnGrabar = Boton(this, QStringLiteral("&Grabar"), QStringLiteral("BtnGrabar"));
    BtnElimina = Boton(this, QStringLiteral("&Elimina"), QStringLiteral("BtnElimina"));
    BtnCuotas = Boton(this, QStringLiteral("&Cuotas e Intereses"), QStringLiteral("BtnCuotas"));
    BtnAceptar = Boton(this, QStringLiteral("&Aceptar"), QStringLiteral("BtnAceptar"));
    BtnCancelar = Boton(this, QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"));
    auto* nav = new QHBoxLayout();
    for (QPushButton* b : {BtnPrimero, BtnAnterior, BtnSiguiente, BtnUltimo})
        nav->addWidget(b);
    nav->addStretch(1);
    auto* abm = new QHBoxLayout();
    for (QPushButton* b : {BtnAgrega, BtnEdita, BtnGrabar, BtnElimina, BtnCuotas})
        abm->addWidget(b);
    abm->addStretch(1);
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrdTarjetas, 1);
    raiz->addLayout(nav);
    raiz->addWidget(PnlEdicion);
    raiz->addLayout(abm);
    raiz->addLayout(botones);
    connect(BtnPrimero, &QPushButton::clicked, this, [this] { Mover(0); });
    // No limits are checked here because Mover() ignores rows outside the grid: from row 0 this
    // asks for -1 and nothing moves. The last-row button relies on it too, since an empty grid
    // gives 0 - 1 = -1.
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { Mover(GrdTarjetas->currentRow() - 1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { Mover(GrdTarjetas->currentRow() + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { Mover(GrdTarjetas->rowCount() - 1); });
    connect(BtnAgrega, &QPushButton::clicked, this, [this] { Editar(true); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { Editar(false); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Eliminar(); });
    // Cards are written and deleted by Grabar() and Eliminar() at once; these two buttons just
    // choose the result code the caller gets.
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // The editor stays disabled until Editar() loads a record into it.
    PnlEdicion->setEnabled(false);
}

void TFrmTarjetasABM::PreparaFrm()
{
    CmbBanco->clear();
    // The blank first entry carries id 0 and stands for no bank. Editar() falls back to its index
    // 0, so it has to stay first.
    CmbBanco->addItem(QString(), QVariant(qint64(0)));
    for (const TBancoAcreditacion& b : GetBancosPropios()) {
        CmbBanco->addItem(b.Codigo, QVariant(b.IdEmpresa));
        CmbBanco->setItemData(CmbBanco->count() - 1, b.Nombre, Qt::ToolTipRole);
    }
    Cargar(0);
}

// Reloads the whole list and puts the cursor on the card with the given id. If the id is 0 or no
// longer in the list, the first row becomes current: with ids 4, 9 and 12, asking for 9 selects
// row 1 and asking for 7 selects row 0.
void TFrmTarjetasABM::Cargar(qint64 IdTarjeta)
{
    m_lista = GetTarjetas(false);
    GrdTarjetas->setRowCount(int(m_lista.size()));
    int fila = 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        const TRTarjeta& t = m_lista[i];
        GrdTarjetas->setItem(i, 0, Celda(t.CodigoTarjeta));
        GrdTarjetas->setItem(i, 1, Celda(t.NombreTarjeta));
        GrdTarjetas->setItem(i, 2, Celda(t.Activo ? QStringLiteral("Sí") : QStringLiteral("No")));
        if (t.IdTarjeta == IdTarjeta)
            fila = i;
    }
    // An empty list has no row to select; Actual() then returns a blank record, which callers
    // recognise by its id of 0.
    if (!m_lista.isEmpty())
        GrdTarjetas->setCurrentCell(fila, 0);
}

// currentRow() is -1 when no cell is current, hence the test on both ends before indexing.
TRTarjeta TFrmTarjetasABM::Actual() const
{
    const int f = GrdTarjetas->currentRow();
    return f >= 0 && f < m_lista.size() ? m_lista[f] : TRTarjeta{};
}

void TFrmTarjetasABM::Mover(int fila)
{
    if (fila >= 0 && fila < GrdTarjetas->rowCount())
        GrdTarjetas->setCurrentCell(fila, 0);
}

// Copies the chosen card, or a blank one, into m_fila and from there into the controls. Editing
// without a current card returns before anything changes, so an edit already open is left as it
// was.
void TFrmTarjetasABM::Editar(bool Nuevo)
{
    if (Nuevo) {
        m_fila = TRTarjeta{};
    } else {
        m_fila = Actual();
        if (m_fila.IdTarjeta == 0)
            return;
    }
    EdtCodigo->setText(m_fila.CodigoTarjeta);
    EdtNombre->setText(m_fila.NombreTarjeta);
    ChkActivo->setChecked(m_fila.Activo);
    // findData() gives -1 when the card's bank is not among those loaded, and the combo then shows
    // the blank entry. Saving in that state stores 0 as the bank.
    const int i = CmbBanco->findData(QVariant(m_fila.IdBcoAcred));
    CmbBanco->setCurrentIndex(i < 0 ? 0 : i);
    m_editando = true;
    PnlEdicion->setEnabled(true);
    EdtCodigo->setFocus();
}

void TFrmTarjetasABM::Grabar()
{
    // BtnGrabar is not disabled outside an edit, so this test is what stops a save with no record
    // loaded.
    if (!m_editando)
        return;
    // The controls are written over m_fila rather than over a new record, so fields that have no
    // control here keep the values they were loaded with.
    m_fila.CodigoTarjeta = EdtCodigo->text().trimmed();
    m_fila.NombreTarjeta = EdtNombre->text().trimmed();
    m_fila.Activo = ChkActivo->isChecked();
    // The bank is kept by its id.
    m_fila.IdBcoAcred = CmbBanco->currentData().toLongLong();
    // The list is reloaded after a successful save, with the cursor on the saved card. If the save
    // fails, the grid and the typed text stay as they are and the user can try again.
    if (RunGuarded([this] { GrabarTarjeta(m_fila); }))
        Cargar(m_fila.IdTarjeta);
}

void TFrmTarjetasABM::Eliminar()
{
    const TRTarjeta t = Actual();
    if (t.IdTarjeta == 0)
        return;
    // Stays false if EliminarTarjeta() reports no deletion or fails inside RunGuarded. The editor
    // is closed and the list reloaded just for a real deletion, so a refused one does not disturb
    // an edit in progress.
    bool borrada = false;
    RunGuarded([&] { borrada = EliminarTarjeta(t.IdTarjeta, PreguntasAlUsuario()); });
    if (borrada) {
        m_editando = false;
        PnlEdicion->setEnabled(false);
        Cargar(0);
    }
}

// Esc and the window's close button arrive here through QDialog; the override makes them return
// mrCancel instead of Qt's own Rejected code.
void TFrmTarjetasABM::reject() { done(mrCancel); }

int PrendeFrmTarjetasABM()
{
    return PrendeModal<TFrmTarjetasABM>(
        nullptr,
        [](TFrmTarjetasABM& f) {
            // ok is set after PreparaFrm() has finished, so a failure while loading leaves it
            // false and that is what PrendeModal receives.
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm();
                ok = true;
            });
            return ok;
        },
        [](TFrmTarjetasABM&, int r) { return r; }, QApplication::activeWindow());
}

// ---- Plans window -------------------------------------------------------------------

TFrmTarjetasPlanesABM::TFrmTarjetasPlanesABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTarjetasPlanesABM"));
    setWindowTitle(QStringLiteral("ABM de Planes con Tarjetas de Credito"));
    GrdTarjetas =
        Grilla(this, QStringLiteral("GrdTarjetas"), {QString(), QStringLiteral("Codigo"), QStringLiteral("Tarjeta")});
    GrdTarjetas->setIconSize(QSize(56, 20));
    LblSinTarjetas = new QLabel(QStringLiteral("Sin Tarjetas"), this);
    LblSinTarjetas->setObjectName(QStringLiteral("LblSinTarjetas"));
    GrdPlanes = Grilla(this, QStringLiteral("GrdPlanes"),
                       {QStringLiteral("Nro.Plan"), QStringLiteral("Descripcion"), QStringLiteral("Cuotas"),
                        QStringLiteral("Interes %")});
    LblSinPlanes = new QLabel(QStringLiteral("Sin Categorías"), this);
    LblSinPlanes->setObjectName(QStringLiteral("LblSinPlanes"));
    BtnNuevo = Boton(this, QStringLiteral("&Nuevo"), QStringLiteral("BtnNuevo"));
    BtnEdita = Boton(this, QStringLiteral("&Edita"), QStringLiteral("BtnEdita"));
    BtnElimina = Boton(this, QStringLiteral("&Elimina"), QStringLiteral("BtnElimina"));

    PnlCredito = new QGroupBox(this);
    PnlCredito->setObjectName(QStringLiteral("PnlCredito"));
    SpnCuotas = new QSpinBox(PnlCredito);
    SpnCuotas->setObjectName(QStringLiteral("SpnCuotas"));
    // The limits are the shared constants; Nuevo() starts from the same lower one.
    SpnCuotas->setRange(kCuotasMinimo, kCuotasMaximo);
    SpnInteres = new QDoubleSpinBox(PnlCredito);
    SpnInteres->setObjectName(QStringLiteral("SpnInteres"));
    SpnInteres->setRange(0, 999.99);
    SpnInteres->setDecimals(2);
    EdtDescripcion = new QLineEdit(PnlCredito);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(80);
    BtnOkCredito = Boton(PnlCredito, QStringLiteral("OK"), QStringLiteral("BtnOkCredito"));
    BtnCancelCredito = Boton(PnlCredito, QStringLiteral("Cancelar"), QStringLiteral("BtnCancelCredito"));
    auto* fc = new QFormLayout(PnlCredito);
    fc->addRow(QStringLiteral("Cuotas :"), SpnCuotas);
    fc->addRow(QStringLiteral("Interes % :"), SpnInteres);
    fc->addRow(QStringLiteral("Descripcion :"), EdtDescripcion);
    auto* bc = new QHBoxLayout();
    bc->addStretch(1);
    bc->addWidget(BtnOkCredito);
    bc->addWidget(BtnCancelCredito);
    fc->addRow(bc);

    PnlDebito = new QGroupBox(this);
    PnlDebito->setObjectName(QStringLiteral("PnlDebito"));
    LblBanco = new QLabel(PnlDebito);
    LblBanco->setObjectName(QStringLiteral("LblBanco"));
    LblBanco->setFrameShape(QFrame::StyledPanel);
    BtnBuscarBanco = new QToolButton(PnlDebito);
    BtnBuscarBanco->setObjectName(QStringLiteral("BtnBuscarBanco"));
    BtnBuscarBanco->setText(QStringLiteral("..."));
    BtnOkDebito = Boton(PnlDebito, QStringLiteral("OK"), QStringLiteral("BtnOkDebito"));
    BtnCancelDebito = Boton(PnlDebito, QStringLiteral("Cancelar"), QStringLiteral("BtnCancelDebito"));
    auto* fd = new QFormLayout(PnlDebito);
    auto* banco = new QHBoxLayout();
    banco->addWidget(LblBanco, 1);
    banco->addWidget(BtnBuscarBanco);
    fd->addRow(QStringLiteral("Banco Acreditacion :"), banco);
    auto* bd = new QHBoxLayout();
    bd->addStretch(1);
    bd->addWidget(BtnOkDebito);
    bd->addWidget(BtnCancelDebito);
    fd->addRow(bd);

    BtnAceptar = Boton(this, QStringLiteral("&Aceptar [F2]"), QStringLiteral("BtnAceptar"));
    BtnCancelar = Boton(this, QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"));
    BtnSalir = Boton(this, QStringLiteral("&Salir"), QStringLiteral("BtnSalir"));
    auto* abm = new QHBoxLayout();
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina})
        abm->addWidget(b);
    abm->addStretch(1);
    auto* listas = new QHBoxLayout();
    auto* izq = new QVBoxLayout();
    izq->addWidget(GrdTarjetas, 1);
    izq->addWidget(LblSinTarjetas);
    auto* der = new QVBoxLayout();
    der->addWidget(GrdPlanes, 1);
    der->addWidget(LblSinPlanes);
    der->addWidget(PnlCredito);
    der->addWidget(PnlDebito);
    listas->addLayout(izq, 1);
    listas->addLayout(der, 2);
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addWidget(BtnSalir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(abm);
    raiz->addLayout(listas, 1);
    raiz->addLayout(botones);

    // The signal also fires when just the column changes. Comparing rows avoids reloading the
    // plans, and cancelling an open edit, while the user stays on the same card.
    connect(GrdTarjetas, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        if (fila != anterior)
            AlMoverTarjeta();
    });
    // Keeps the bank label in step with the current plan. For credit plans MuestraBanco() returns
    // at once.
    connect(GrdPlanes, &QTableWidget::currentCellChanged, this, [this] { MuestraBanco(); });
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { Edita(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Elimina(); });
    connect(BtnOkCredito, &QPushButton::clicked, this, [this] { OkCredito(); });
    connect(BtnOkDebito, &QPushButton::clicked, this, [this] { OkDebito(); });
    connect(BtnCancelCredito, &QPushButton::clicked, this, [this] { CancelaEdicion(); });
    connect(BtnCancelDebito, &QPushButton::clicked, this, [this] { CancelaEdicion(); });
    connect(BtnBuscarBanco, &QToolButton::clicked, this, [this] { BuscarBanco(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The two flags decide the layout. Maintenance of credit plans shows the plans grid, the credit
// editor and the maintenance buttons; maintenance of debit plans swaps grid and credit editor for
// the bank panel. Outside maintenance both editors are hidden and Aceptar and Cancelar appear,
// which the Enter key relies on.
void TFrmTarjetasPlanesABM::PreparaFrm(bool ModoABM, bool TDebito)
{
    m_abm = ModoABM;
    m_debito = TDebito;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnNuevo, BtnEdita, BtnElimina, BtnSalir})
        w->setVisible(m_abm);
    BtnAceptar->setVisible(!m_abm);
    BtnCancelar->setVisible(!m_abm);
    GrdPlanes->setVisible(!m_debito);
    PnlCredito->setVisible(m_abm && !m_debito);
    PnlDebito->setVisible(m_abm && m_debito);
    // The plans of the kind until a card is current.
    CargarPlanes(GetPlanesDeTipo(m_debito), 0);
    m_tarjetas = GetTarjetas(true);
    {
        // Without the blocker, making the first row current would call AlMoverTarjeta() before the
        // editing state and buttons below are reset. The method is called explicitly at the end
        // instead.
        const QSignalBlocker sinMover(GrdTarjetas);
        GrdTarjetas->setRowCount(int(m_tarjetas.size()));
        for (int i = 0; i < m_tarjetas.size(); ++i) {
            const TRTarjeta& t = m_tarjetas[i];
            auto* logo = new QTableWidgetItem();
            const QString codigoLogo = LogoTarjeta(t.CodigoTarjeta);
            // The cell has an icon and no text, so the logo code is also kept as data, even when
            // it is empty and no badge is drawn.
            logo->setData(Qt::UserRole, codigoLogo);
            if (!codigoLogo.isEmpty())
                logo->setIcon(QIcon(BadgeTarjeta(codigoLogo)));
            GrdTarjetas->setItem(i, 0, logo);
            GrdTarjetas->setItem(i, 1, Celda(t.CodigoTarjeta));
            GrdTarjetas->setItem(i, 2, Celda(t.NombreTarjeta));
        }
        // Column 1 is chosen because column 0 holds just the badge.
        if (!m_tarjetas.isEmpty())
            GrdTarjetas->setCurrentCell(0, 1);
    }
    LblSinTarjetas->setVisible(m_tarjetas.isEmpty());
    m_editando = false;
    // The debit editor's only input is its "...", which starts editing the
    // current plan by itself; the credit editor waits for "&Nuevo" or "&Edita".
    PnlCredito->setEnabled(false);
    // The three buttons start disabled and AlMoverTarjeta() enables them through EstadoBotones().
    // With no cards it returns early, so they remain disabled.
    BtnNuevo->setEnabled(false);
    BtnEdita->setEnabled(false);
    BtnElimina->setEnabled(false);
    GrdTarjetas->setFocus();
    AlMoverTarjeta();
}

// Returns 0 when no card is current, which callers treat as nothing to do.
qint64 TFrmTarjetasPlanesABM::IdTarjetaActual() const
{
    const int f = GrdTarjetas->currentRow();
    return f >= 0 && f < m_tarjetas.size() ? m_tarjetas[f].IdTarjeta : 0;
}

// It works for debit plans too: their grid is hidden but is still filled and still has a current
// row.
qint64 TFrmTarjetasPlanesABM::IdPlanActual() const
{
    const int f = GrdPlanes->currentRow();
    return f >= 0 && f < m_planes.size() ? m_planes[f].IdTarjetaPlan : 0;
}

// Replaces m_planes and the grid in one go so that row and index keep matching. Signals are
// blocked meanwhile, so the bank label is not refreshed here and the caller must call
// MuestraBanco() when it is needed.
void TFrmTarjetasPlanesABM::CargarPlanes(const QList<TRTarjetaPlan>& planes, int fila)
{
    m_planes = planes;
    const QSignalBlocker sinMover(GrdPlanes);
    GrdPlanes->setRowCount(int(m_planes.size()));
    for (int i = 0; i < m_planes.size(); ++i) {
        const TRTarjetaPlan& p = m_planes[i];
        GrdPlanes->setItem(i, 0, Celda(QString::number(p.NroPlan), true));
        GrdPlanes->setItem(i, 1, Celda(p.Descripcion));
        GrdPlanes->setItem(i, 2, Celda(QString::number(p.Cuotas), true));
        GrdPlanes->setItem(i, 3, Celda(Dos(p.PorcInteres), true));
    }
    // The row is brought into range: with 3 plans, 5 becomes 2. The empty case must be tested
    // first, since the upper limit would be -1, below the lower one; that is also the row
    // AlMoverTarjeta() passes for a debit card without plans.
    if (!m_planes.isEmpty())
        GrdPlanes->setCurrentCell(qBound(0, fila, int(m_planes.size()) - 1), 0);
    // For debit the plans grid itself is hidden, so its notice is left out as well.
    LblSinPlanes->setVisible(!m_debito && m_planes.isEmpty());
}

// Loads the plans of the current card; it also serves as the refresh after saving or deleting a
// plan. If the load fails, the plans shown before stay in place.
void TFrmTarjetasPlanesABM::AlMoverTarjeta()
{
    const qint64 id = IdTarjetaActual();
    if (id == 0)
        return;
    // m_plan belongs to the card it was opened for, so the edit is dropped before another card's
    // plans are loaded.
    if (m_editando)
        CancelaEdicion();
    RunGuarded([&] {
        const QList<TRTarjetaPlan> planes = GetPlanesTarjeta(id, m_debito);
        // The debit maintenance stands on the card's last plan; the rest on
        // its first.
        CargarPlanes(planes, m_abm && m_debito ? int(planes.size()) - 1 : 0);
        if (m_abm) {
            EstadoBotones();
            MuestraBanco();
        }
    });
}

// Derives the buttons from m_editando and the loaded lists, so call it after changing either.
// During an edit all three are off, which keeps m_plan from being replaced halfway.
void TFrmTarjetasPlanesABM::EstadoBotones()
{
    BtnNuevo->setEnabled(!m_editando);
    BtnEdita->setEnabled(!m_editando && IdTarjetaActual() != 0);
    BtnElimina->setEnabled(!m_editando && !m_planes.isEmpty());
}

void TFrmTarjetasPlanesABM::MuestraBanco()
{
    if (!m_debito)
        return;
    const int f = GrdPlanes->currentRow();
    // During an edit the bank comes from m_plan, so one just picked is seen before it is saved.
    // Otherwise it comes from the current row, or is 0 if there is none.
    const qint64 banco = m_editando ? m_plan.IdBcoAcred : (f >= 0 && f < m_planes.size() ? m_planes[f].IdBcoAcred : 0);
    RunGuarded([&] { LblBanco->setText(TextoBancoPlan(banco)); });
}

void TFrmTarjetasPlanesABM::MuestraPanelesIniciales()
{
    GrdPlanes->setVisible(!m_debito);
    PnlCredito->setVisible(m_abm && !m_debito);
    PnlDebito->setVisible(m_abm && m_debito);
}

void TFrmTarjetasPlanesABM::Nuevo()
{
    if (!m_abm || IdTarjetaActual() == 0)
        return;
    m_plan = TRTarjetaPlan{};
    // The new plan gets its card and kind here, as no control on the panels supplies them.
    m_plan.IdTarjeta = IdTarjetaActual();
    m_plan.EsDebito = m_debito;
    // Must be set before EstadoBotones() and MuestraBanco(): the first disables the buttons by it,
    // and the second would otherwise show the bank of the current row instead of the new plan's.
    m_editando = true;
    MuestraPanelesIniciales();
    SpnCuotas->setValue(kCuotasMinimo);
    SpnInteres->setValue(0);
    EdtDescripcion->clear();
    PnlCredito->setEnabled(true);
    EstadoBotones();
    MuestraBanco();
    if (m_debito)
        BtnBuscarBanco->setFocus();
    else
        SpnCuotas->setFocus();
}

void TFrmTarjetasPlanesABM::Edita()
{
    const int f = GrdPlanes->currentRow();
    if (!m_abm || f < 0 || f >= m_planes.size())
        return;
    // A copy is edited, so cancelling leaves the record in m_planes untouched.
    m_plan = m_planes[f];
    m_editando = true;
    MuestraPanelesIniciales();
    SpnCuotas->setValue(m_plan.Cuotas);
    SpnInteres->setValue(m_plan.PorcInteres);
    EdtDescripcion->setText(m_plan.Descripcion);
    PnlCredito->setEnabled(true);
    EstadoBotones();
    MuestraBanco();
    if (!m_debito)
        SpnCuotas->setFocus();
}

void TFrmTarjetasPlanesABM::Elimina()
{
    // The id is taken before the question and the deletion, because the reload replaces the list
    // it comes from.
    const qint64 id = IdPlanActual();
    if (!m_abm || id == 0)
        return;
    if (!PreguntasAlUsuario().Confirmar(kPreguntaEliminarPlan))
        return;
    RunGuarded([id] { EliminarPlanTarjeta(id); });
    // Runs whether or not the deletion succeeded, so the grid shows what is stored. The cursor
    // returns to the default row, not to the neighbour of the deleted plan.
    AlMoverTarjeta();
}

void TFrmTarjetasPlanesABM::OkCredito()
{
    if (!m_editando)
        return;
    m_plan.Cuotas = quint16(SpnCuotas->value());
    m_plan.PorcInteres = DecimalNumber::FromDouble(SpnInteres->value()).rounded(2).toDouble();
    m_plan.Descripcion = EdtDescripcion->text().trimmed();
    // When the save fails the method stops with m_editando still set, so the panel stays open with
    // the typed values.
    if (!RunGuarded([this] { GrabarPlanTarjeta(m_plan); }))
        return;
    // Cleared before the reload; otherwise AlMoverTarjeta() would take the finished edit for an
    // open one and cancel it.
    m_editando = false;
    PnlCredito->setEnabled(false);
    // The id is read after the save and before the reload, which puts the cursor on the first
    // plan. The loop then moves it to the saved one: if the id is found at index 2, row 2 becomes
    // current. If it is not found, the cursor stays where it was.
    const qint64 id = m_plan.IdTarjetaPlan;
    AlMoverTarjeta();
    for (int i = 0; i < m_planes.size(); ++i)
        if (m_planes[i].IdTarjetaPlan == id)
            GrdPlanes->setCurrentCell(i, 0);
    EstadoBotones();
}

// There is nothing to read from controls: BuscarBanco() has already put the chosen bank in m_plan.
// Without an open edit the button does nothing.
void TFrmTarjetasPlanesABM::OkDebito()
{
    if (!m_editando)
        return;
    if (!RunGuarded([this] { GrabarPlanTarjeta(m_plan); }))
        return;
    m_editando = false;
    AlMoverTarjeta();
    EstadoBotones();
    MuestraBanco();
}

void TFrmTarjetasPlanesABM::CancelaEdicion()
{
    // Clearing the flag is what discards the edit: m_plan keeps its content but is ignored until
    // Nuevo() or Edita() overwrites it. It comes first because the bank label and the buttons are
    // worked out from the flag.
    m_editando = false;
    PnlCredito->setEnabled(false);
    MuestraPanelesIniciales();
    if (m_abm)
        EstadoBotones();
    MuestraBanco();
}

void TFrmTarjetasPlanesABM::BuscarBanco()
{
    if (!m_abm || !m_debito)
        return;
    // The search button opens the edit of the current plan by itself. Edita() returns without
    // starting when no plan is current, hence the second test; a card without debit plans needs
    // Nuevo() first.
    if (!m_editando) {
        Edita();
        if (!m_editando)
            return;
    }
    // No search function has been set. The edit stays open and m_plan keeps its bank.
    if (!BuscadorBanco())
        return;
    const qint64 id = BuscadorBanco()();
    if (id == 0)
        return;
    // The bank changes in m_plan alone and is shown at once; OkDebito() is what saves it, and
    // cancelling brings back the stored one.
    m_plan.IdBcoAcred = id;
    MuestraBanco();
}

void TFrmTarjetasPlanesABM::reject() { done(mrCancel); }

void TFrmTarjetasPlanesABM::keyPressEvent(QKeyEvent* e)
{
    if (SinModificadores(e)) {
        switch (e->key()) {
        case Qt::Key_F2: done(mrOk); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter accepts when the window is used to pick a plan. In maintenance the button is
            // hidden, so the key goes on to QDialog, which finds no default button and leaves the
            // window open.
            if (BtnAceptar->isVisible()) {
                done(mrOk);
                return;
            }
            break;
        case Qt::Key_Escape: reject(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

int PrendeFrmTarjetasPlanesABM(bool ModoABM, bool TDebito, qint64& IdPlan)
{
    return PrendeModal<TFrmTarjetasPlanesABM>(
        nullptr,
        [&](TFrmTarjetasPlanesABM& f) {
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(ModoABM, TDebito);
                ok = true;
            });
            return ok;
        },
        [&](TFrmTarjetasPlanesABM& f, int r) {
            // IdPlan is written just for mrOk, so cancelling keeps the caller's value. It becomes
            // 0 if the window is accepted with no plan current.
            if (r == mrOk)
                IdPlan = f.IdPlanActual();
            return r;
        },
        QApplication::activeWindow());
}

// ---- Instalments window ------------------------------------------------------------

TFrmTarjetasCuotasRecargos::TFrmTarjetasCuotasRecargos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTarjetasCuotasRecargos"));
    setWindowTitle(QStringLiteral("Cuotas y Recargos"));
    // The member Grilla hides the function of the same name inside the class, so the namespace
    // must be written out.
    Grilla = trv::Grilla(this, QStringLiteral("Grilla"),
                         {QStringLiteral("Tarjeta"), QStringLiteral("Descripcion"), QStringLiteral("Cuotas"),
                          QStringLiteral("% Interes"), QStringLiteral("Recargo"), QStringLiteral("$Cuota"),
                          QStringLiteral("Total con Recargo")});
    BtnSalir = Boton(this, QStringLiteral("&Salir"), QStringLiteral("BtnSalir"));
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    botones->addWidget(BtnSalir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Grilla, 1);
    raiz->addLayout(botones);
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Fills the grid for one amount and returns whether there was any plan to show. The rows come from
// a single GetCuotasyRecargos() call and are displayed in the order it gives.
bool TFrmTarjetasCuotasRecargos::PreparaFrm(double Importe, bool EsImporteFinal, quint8 IdTasaIVA)
{
    setWindowTitle(QStringLiteral("Cuotas y Recargos por ") + FormatFloat(GetCDPStr(), Importe));
    const TCuotasRecargos r = GetCuotasyRecargos(Importe, EsImporteFinal, IdTasaIVA);
    Grilla->setRowCount(int(r.Planes.size()));
    for (int i = 0; i < r.Planes.size(); ++i) {
        const TRCuotaRecargo& p = r.Planes[i];
        Grilla->setItem(i, 0, Celda(p.Tarjeta));
        Grilla->setItem(i, 1, Celda(p.Descripcion));
        Grilla->setItem(i, 2, Celda(QString::number(p.Cuotas), true));
        Grilla->setItem(i, 3, Celda(Dos(p.PorcInteres), true));
        Grilla->setItem(i, 4, Celda(Dos(p.Recargo), true));
        Grilla->setItem(i, 5, Celda(Dos(p.ImporteCuota), true));
        Grilla->setItem(i, 6, Celda(Dos(p.TotalConRecargo), true));
    }
    return !r.Planes.isEmpty();
}

// Returns true when the amount had plans to list, not according to how the window was closed. An
// amount of 0 returns false without creating it.
bool PrendeFrmCuotasyRecargos(double Importe, bool EsImporteFinal, quint8 IdTasaIVA)
{
    if (Importe == 0)
        return false;
    return PrendeModal<TFrmTarjetasCuotasRecargos>(
        nullptr,
        [&](TFrmTarjetasCuotasRecargos& f) {
            // Stays false if the calculation fails inside RunGuarded, so a failure and an empty
            // list have the same effect.
            bool hay = false;
            RunGuarded([&] { hay = f.PreparaFrm(Importe, EsImporteFinal, IdTasaIVA); });
            // The closing step receives just the dialog and a result code, so the outcome travels
            // to it as a dynamic property on the dialog. The name must be the same in both places:
            // a property that was not set reads as false.
            f.setProperty("trvMostrada", hay);
            return hay;
        },
        [](TFrmTarjetasCuotasRecargos& f, int) { return f.property("trvMostrada").toBool(); },
        QApplication::activeWindow());
}

} // namespace trv
