/*
 * Lets the user choose voucher types and states from two linked lists. Choosing a family reloads
 * the types, and moving to a type reloads the states it can have. In the states-only mode, flagged
 * by m_soloEstados, that chain is cut and the states come from the caller's set. PreparaFrm must
 * run before the dialog is shown, and Seleccion reads the choice back once it has been accepted.
 * The sets passed to the entry procedure carry the offer in and the choice out.
 */
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// Captions, object names and RdBtnFamilias share one index, which is also cast to
// TFamiliaComprobantes, so the order here must follow that enum. TeclaDialogo relies on it as
// well: F4 to F9 are indexes 0 to 5.
const char* const kCaptionsFamilias[kCantFamiliasComprobantes] = {
    "[F4] Ventas", "[F5] Compras", "[F6] Retenciones", "[F7] Pagos", "[F8] Cobros", "[F9] Internos", "[F10]Todos"};
const char* const kNombresFamilias[kCantFamiliasComprobantes] = {
    "RdBtnVentas", "RdBtnCompras", "RdBtnRetenciones", "RdBtnPagos", "RdBtnCobros", "RdBtnInternos", "RdBtnTodos"};

} // namespace

TFrmComprobantesTiposEstados::TFrmComprobantesTiposEstados(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmComprobantesTiposEstados"));
    setWindowTitle(QStringLiteral("Tipo de Comprobantes y Estados"));
    auto* fila = new QHBoxLayout();

    GrpFamilias = new QGroupBox(this);
    auto* lf = new QVBoxLayout(GrpFamilias);
    for (int i = 0; i < kCantFamiliasComprobantes; ++i) {
        RdBtnFamilias[i] = new QRadioButton(QString::fromUtf8(kCaptionsFamilias[i]), GrpFamilias);
        RdBtnFamilias[i]->setObjectName(QString::fromLatin1(kNombresFamilias[i]));
        lf->addWidget(RdBtnFamilias[i]);
        // clicked, unlike toggled, is not emitted by setChecked, so the setChecked in
        // ElegirFamilia does not call it again.
        connect(RdBtnFamilias[i], &QRadioButton::clicked, this, [this, i] { ElegirFamilia(TFamiliaComprobantes(i)); });
    }
    fila->addWidget(GrpFamilias);

    GrpTipos = new QGroupBox(QStringLiteral("Tipos de Comprobantes"), this);
    auto* lt = new QVBoxLayout(GrpTipos);
    LstTipos = new QListWidget(GrpTipos);
    LstTipos->setObjectName(QStringLiteral("LstTipos"));
    // Lets eventFilter see a typed letter before the list applies its own keyboard search.
    LstTipos->installEventFilter(this);
    ChkTodosTipos = new QCheckBox(QStringLiteral("Todos los tipos de comprobantes"), GrpTipos);
    ChkTodosTipos->setObjectName(QStringLiteral("ChkTodosTipos"));
    lt->addWidget(LstTipos);
    lt->addWidget(ChkTodosTipos);
    fila->addWidget(GrpTipos, 1);

    GrpEstados = new QGroupBox(QStringLiteral("Estados"), this);
    auto* le = new QVBoxLayout(GrpEstados);
    LstEstados = new QListWidget(GrpEstados);
    LstEstados->setObjectName(QStringLiteral("LstEstados"));
    LstEstados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ChkTodosEstados = new QCheckBox(QStringLiteral("Todos los Estados"), GrpEstados);
    ChkTodosEstados->setObjectName(QStringLiteral("ChkTodosEstados"));
    le->addWidget(LstEstados);
    le->addWidget(ChkTodosEstados);
    fila->addWidget(GrpEstados, 1);
    cuerpo()->addLayout(fila);

    // This connection links the two lists: CargarTipos only sets the current row, and the states
    // follow from the signal.
    connect(LstTipos, &QListWidget::currentRowChanged, this, [this] { CargarEstadosDelTipo(); });
    connect(LstTipos, &QListWidget::itemDoubleClicked, this, [this] { IntentaAceptar(); });
    connect(LstEstados, &QListWidget::itemDoubleClicked, this, [this] { IntentaAceptar(); });
    connect(ChkTodosTipos, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            LstTipos->selectAll();
        else
            LstTipos->clearSelection();
    });
    connect(ChkTodosEstados, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            LstEstados->selectAll();
        else
            LstEstados->clearSelection();
    });
}

void TFrmComprobantesTiposEstados::PreparaFrm(const SetOfTipoComprobante& SoTipos,
                                              const SetOfEstadoComprobante& SoEstados, bool MuestraCuadrosTipos,
                                              bool MuestraCuadrosEstadosPosibles, bool MultiSelect)
{
    LstTipos->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    ChkTodosTipos->setVisible(MultiSelect);
    GrpEstados->setVisible(MuestraCuadrosEstadosPosibles);
    GrpTipos->setVisible(MuestraCuadrosTipos);
    GrpFamilias->setVisible(MuestraCuadrosTipos);
    // Set before any list is filled, because CargarEstadosDelTipo checks it to leave the caller's
    // states alone.
    m_soloEstados = !MuestraCuadrosTipos && MuestraCuadrosEstadosPosibles;
    RunGuarded([&] {
        // Families without offered types are disabled first, since ElegirFamilia passes over
        // disabled buttons.
        for (int i = 0; i < kCantFamiliasComprobantes; ++i)
            RdBtnFamilias[i]->setEnabled(FamiliaHabilitada(TFamiliaComprobantes(i), SoTipos));
        if (m_soloEstados) {
            setWindowTitle(QStringLiteral("Estados de Comprobantes Posibles"));
            CargarEstados(GetEstadosPosibles(SoEstados));
            // Leaves only the lambda, so the focus is still set at the end of the method. The same
            // goes for the return further down.
            return;
        }
        CargarTipos(GetTiposComprobantes(SoTipos));
        if (!MuestraCuadrosTipos)
            return;
        // Each family that may be chosen in turn, then the sales when they
        // may be.
        for (int i = 0; i < kCantFamiliasComprobantes; ++i)
            if (RdBtnFamilias[i]->isEnabled())
                ElegirFamilia(TFamiliaComprobantes(i));
        if (RdBtnFamilias[0]->isEnabled())
            ElegirFamilia(TFamiliaComprobantes::Ventas);
    });
    if (m_soloEstados)
        LstEstados->setFocus();
    else
        LstTipos->setFocus();
}

// Reached from the buttons, from the function keys and from PreparaFrm. The enabled test matters
// for the keys, which can ask for a family whose button is disabled.
void TFrmComprobantesTiposEstados::ElegirFamilia(TFamiliaComprobantes Familia)
{
    QRadioButton* b = RdBtnFamilias[int(Familia)];
    if (!b->isEnabled())
        return;
    RunGuarded([&] {
        const SetOfTipoComprobante tipos = TiposDeFamilia(Familia);
        // A family with no types leaves the list and the checked button as they are.
        if (tipos.isEmpty())
            return;
        CargarTipos(GetTiposComprobantes(tipos));
        b->setChecked(true);
        LstTipos->setFocus();
    });
}

void TFrmComprobantesTiposEstados::CargarTipos(const QList<TTipoComprobanteItem>& tipos)
{
    // Kept in the same order as the list rows, because eventFilter uses an index into m_tipos as a
    // row number.
    m_tipos = tipos;
    LstTipos->clear();
    for (const TTipoComprobanteItem& t : tipos) {
        auto* it = new QListWidgetItem(t.Nombre, LstTipos);
        it->setData(Qt::UserRole, int(t.Tipo));
    }
    // Setting the first row fires currentRowChanged, which loads its states. With no types there
    // is no row to set, so the states of the previous type are cleared here.
    if (LstTipos->count() > 0)
        LstTipos->setCurrentRow(0);
    else
        LstEstados->clear();
}

void TFrmComprobantesTiposEstados::CargarEstadosDelTipo()
{
    if (m_soloEstados)
        return;
    QListWidgetItem* it = LstTipos->currentItem();
    if (!it) {
        LstEstados->clear();
        return;
    }
    const quint16 tipo = quint16(it->data(Qt::UserRole).toInt());
    RunGuarded([&] { CargarEstados(GetEstadosDeTipo(tipo)); });
}

void TFrmComprobantesTiposEstados::CargarEstados(const QList<TEstadoItem>& estados)
{
    LstEstados->clear();
    // Position of the kEstadoTodos item, -1 when the list has none. Each item is appended on
    // construction, so its row is count() - 1: the third one added is row 2.
    int todos = -1;
    for (const TEstadoItem& e : estados) {
        auto* it = new QListWidgetItem(e.Nombre, LstEstados);
        it->setData(Qt::UserRole, int(e.Estado));
        if (e.Estado == kEstadoTodos)
            todos = LstEstados->count() - 1;
    }
    // The state "Todos" is the one the list stands on.
    if (todos >= 0)
        LstEstados->setCurrentRow(todos);
}

// Only lists in use contribute: types are left out in the states-only mode, and states when their
// group was hidden.
void TFrmComprobantesTiposEstados::Seleccion(SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados) const
{
    QList<int> tipos;
    QList<int> estados;
    if (!m_soloEstados)
        for (const QListWidgetItem* it : LstTipos->selectedItems())
            tipos << it->data(Qt::UserRole).toInt();
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false once
    // the dialog has closed, and the states would be lost.
    if (!GrpEstados->isHidden())
        for (const QListWidgetItem* it : LstEstados->selectedItems())
            estados << it->data(Qt::UserRole).toInt();
    ArmarSeleccionTiposEstados(tipos, estados, SoTipos, SoEstados);
}

bool TFrmComprobantesTiposEstados::TeclaDialogo(QKeyEvent* key)
{
    // The keypad flag is ignored; with any other modifier the key is not handled here.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int k = key->key();
    if (k >= Qt::Key_F4 && k <= Qt::Key_F9) {
        // The distance from F4 is the family index: F6 gives 2, Retenciones. With the families
        // hidden the key is still consumed but does nothing.
        if (!GrpFamilias->isHidden())
            ElegirFamilia(TFamiliaComprobantes(k - Qt::Key_F4));
        return true;
    }
    if (k == Qt::Key_F10) {
        // Selecting everything makes sense only when several types may be chosen.
        if (LstTipos->selectionMode() == QAbstractItemView::ExtendedSelection) {
            ChkTodosTipos->setChecked(true);
            // setChecked emits toggled only on a change. If the box was already checked and the
            // user has since altered the selection, this call is what selects all again.
            LstTipos->selectAll();
        }
        return true;
    }
    return false;
}

bool TFrmComprobantesTiposEstados::eventFilter(QObject* watched, QEvent* event)
{
    // A letter typed in the types list moves to the first type whose name
    // begins with it.
    if (watched == LstTipos && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Shift is allowed so that capitals work; combinations with Ctrl or Alt pass through to
        // the base class.
        if (t.size() == 1 && t[0].isLetterOrNumber() && !(key->modifiers() & ~Qt::ShiftModifier)) {
            const int i = IndicePrimeraLetra(m_tipos, t[0]);
            if (i >= 0)
                LstTipos->setCurrentRow(i);
            // Consumed even when no type matches, so the list's own search does not move the row.
            return true;
        }
    }
    return TFrmDlgBase::eventFilter(watched, event);
}

quint8 PrendeFrmComprobantesTiposEstados(SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados,
                                         bool MuestraCuadrosTipos, bool MuestraCuadrosEstadosPosibles, bool MultiSelect)
{
    // A named local, so it lives until the modal call has returned.
    const ConEnterMueveFoco conEnter;
    // The offer is copied because the same two sets are cleared and refilled with the answer.
    const SetOfTipoComprobante ofrecidos = SoTipos;
    const SetOfEstadoComprobante estadosOfrecidos = SoEstados;
    return PrendeModal<TFrmComprobantesTiposEstados>(
        nullptr,
        [&](TFrmComprobantesTiposEstados& f) {
            f.PreparaFrm(ofrecidos, estadosOfrecidos, MuestraCuadrosTipos, MuestraCuadrosEstadosPosibles, MultiSelect);
        },
        [&](TFrmComprobantesTiposEstados& f, int r) {
            // Cleared before the result is looked at, so a cancelled dialog returns 2 with both
            // sets empty. A caller that needs its original sets must keep a copy.
            SoTipos.clear();
            SoEstados.clear();
            if (r == mrOk)
                f.Seleccion(SoTipos, SoEstados);
            return quint8(r == mrOk ? 1 : 2);
        });
}

} // namespace trv
