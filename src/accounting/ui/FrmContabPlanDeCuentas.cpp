/*
 * Shows the chart of accounts as a tree and as a list, either to maintain accounts or to pick one.
 * Plan holds the accounts, the tree nodes and the current position; the widgets only mirror it, so
 * an operation changes Plan first and then refills the tree, the list and the edit fields. Abrir
 * must run before the dialog is used, because it selects the mode, loads Plan and sets the code
 * mask. Open windows are also recorded in the static array Abiertas, which the picker function
 * consults before creating another.
 */
#include "accounting/ui/FrmContabPlanDeCuentas.h"

#include "accounting/Contab.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace trv {

namespace {
const QString kCaption = QStringLiteral("Plan de Cuentas");
const QString kArbol = QStringLiteral("Arbol [F4]");
const QString kDetalle = QStringLiteral("Detalle [F4]");
// Item data role under which each tree node keeps its account id; nodes are matched to Plan by
// this id.
constexpr int kRolFila = Qt::UserRole + 1;

// Turns an account mask into a QLineEdit input mask: each '#' becomes a digit position and each
// other character is escaped, so that it stays a literal even if Qt gives it a meaning. For
// example "#.##" becomes "9\.99". An empty mask gives an empty result, which leaves the field
// unmasked.
QString MascaraEdicion(const QString& mask)
{
    QString m;
    for (QChar c : mask)
        m += c == QLatin1Char('#') ? QStringLiteral("9") : QStringLiteral("\\") + c;
    return m;
}
} // namespace

// One entry per open window, null where free. The pointers are not owned; each form enters itself
// on construction and clears its entry on destruction.
TFrmContabPlanDeCuentasABM* TFrmContabPlanDeCuentasABM::Abiertas[kMaxVentanasPlanDeCuentas] = {};

TFrmContabPlanDeCuentasABM::TFrmContabPlanDeCuentasABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmContabPlanDeCuentasABM"));
    setWindowTitle(kCaption);
    // Takes the first free slot. If none is free the form still works but is not registered, which
    // is why the picker checks for room beforehand.
    for (int i = 0; i < kMaxVentanasPlanDeCuentas; ++i)
        if (!Abiertas[i]) {
            Abiertas[i] = this;
            m_slot = i;
            break;
        }

    GrpPlan = new QGroupBox(kCaption, this);
    auto* grp = new QVBoxLayout(GrpPlan);
    TreePC = new QTreeWidget(GrpPlan);
    TreePC->setObjectName(QStringLiteral("TreePC"));
    TreePC->setHeaderHidden(true);
    TreePC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdCuentas = new QTableWidget(0, 3, GrpPlan);
    GrdCuentas->setObjectName(QStringLiteral("GrdCuentas"));
    GrdCuentas->setHorizontalHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral("Descripción"), QStringLiteral("Imputable")});
    GrdCuentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdCuentas->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdCuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdCuentas->verticalHeader()->hide();
    GrdCuentas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GrdCuentas->hide();
    grp->addWidget(TreePC);
    grp->addWidget(GrdCuentas);

    PnlBusqueda = new QWidget(this);
    PnlBusqueda->setObjectName(QStringLiteral("PnlBusqueda"));
    auto* busca = new QHBoxLayout(PnlBusqueda);
    busca->addWidget(new QLabel(QStringLiteral("Indique Cuenta a buscar :"), PnlBusqueda));
    EdtBuscaCodigo = new QLineEdit(PnlBusqueda);
    EdtBuscaCodigo->setObjectName(QStringLiteral("EdtBuscaCodigo"));
    // Limits the search to digits, dots and slashes; the empty string also matches, so the field
    // can be cleared.
    EdtBuscaCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./]*")), EdtBuscaCodigo));
    EdtBuscaDescripcion = new QLineEdit(PnlBusqueda);
    EdtBuscaDescripcion->setObjectName(QStringLiteral("EdtBuscaDescripcion"));
    ChkSoloImputables = new QCheckBox(QStringLiteral("Solo Imputables"), PnlBusqueda);
    ChkSoloImputables->setObjectName(QStringLiteral("ChkSoloImputables"));
    ChkSoloImputables->setChecked(true);
    busca->addWidget(EdtBuscaCodigo);
    busca->addWidget(EdtBuscaDescripcion, 1);
    busca->addWidget(ChkSoloImputables);

    PnlABM = new QWidget(this);
    PnlABM->setObjectName(QStringLiteral("PnlABM"));
    auto* abm = new QHBoxLayout(PnlABM);
    BtnAgregarSubCuenta = new QPushButton(QStringLiteral("&Agregar SubCuenta"), PnlABM);
    BtnGrabar = new QPushButton(QStringLiteral("&Grabar"), PnlABM);
    BtnAgregar = new QPushButton(QStringLiteral("&Agregar "), PnlABM);
    BtnEditar = new QPushButton(QStringLiteral("&Editar"), PnlABM);
    BtnElimina = new QPushButton(QStringLiteral("&Elimina"), PnlABM);
    // Without auto-default, Enter in an edit field does not trigger one of these buttons.
    for (QPushButton* b : {BtnAgregarSubCuenta, BtnGrabar, BtnAgregar, BtnEditar, BtnElimina}) {
        b->setAutoDefault(false);
        abm->addWidget(b);
    }
    BtnGrabar->setEnabled(false);

    PnlEdicion = new QWidget(this);
    PnlEdicion->setObjectName(QStringLiteral("PnlEdicion"));
    auto* form = new QFormLayout(PnlEdicion);
    EdtCodigo = new QLineEdit(PnlEdicion);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtDescripcion = new QLineEdit(PnlEdicion);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(120);
    CmbSaldoHabitual = new QComboBox(PnlEdicion);
    CmbSaldoHabitual->addItems({QStringLiteral("D"), QStringLiteral("H")});
    EdtLeyendaDebe = new QLineEdit(PnlEdicion);
    EdtLeyendaDebe->setMaxLength(120);
    EdtLeyendaHaber = new QLineEdit(PnlEdicion);
    EdtLeyendaHaber->setMaxLength(120);
    ChkImputable = new QCheckBox(QStringLiteral("Imputable"), PnlEdicion);
    form->addRow(QStringLiteral("Código"), EdtCodigo);
    form->addRow(QStringLiteral("Descripción"), EdtDescripcion);
    form->addRow(QStringLiteral("Saldo Habitual"), CmbSaldoHabitual);
    form->addRow(QStringLiteral("Leyenda Al Debe"), EdtLeyendaDebe);
    form->addRow(QStringLiteral("Leyenda Al Haber"), EdtLeyendaHaber);
    form->addRow(QString(), ChkImputable);
    // The fields stay locked until Editando(true), so moving through the accounts only displays
    // them.
    PnlEdicion->setEnabled(false);

    BtnDetalle = new QPushButton(kDetalle, PnlBotones);
    BtnDetalle->setObjectName(QStringLiteral("BtnDetalle"));
    BtnDetalle->setAutoDefault(false);
    botones()->insertWidget(1, BtnDetalle);

    cuerpo()->addWidget(GrpPlan, 1);
    cuerpo()->addWidget(PnlBusqueda);
    cuerpo()->addWidget(PnlEdicion);
    cuerpo()->addWidget(PnlABM);
    resize(640, 520);

    connect(BtnDetalle, &QPushButton::clicked, this, [this] { RunGuarded([this] { CambiarVista(); }); });
    connect(BtnAgregar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Agregar(); }); });
    connect(BtnAgregarSubCuenta, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarSubCuenta(); }); });
    // Not guarded like its neighbours: Editar only tests for a current account and unlocks the
    // fields, without touching the stored data.
    connect(BtnEditar, &QPushButton::clicked, this, [this] { Editar(); });
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Grabar(); }); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { RunGuarded([this] { Elimina(); }); });
    connect(TreePC, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { ElegirNodo(i); });
    connect(TreePC, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        ElegirNodo(i);
        if (EsMuestra)
            IntentaAceptar();
    });
    // Moves Plan to the row the user selects. Comparing with Plan.Actual skips rows that are
    // already current, and the range test drops the -1 Qt sends when the grid has no current cell.
    connect(GrdCuentas, &QTableWidget::currentCellChanged, this, [this](int fila) {
        if (fila >= 0 && fila < int(Plan.Filas.size()) && fila != Plan.Actual) {
            Plan.Actual = fila;
            MostrarActual();
        }
    });
    connect(GrdCuentas, &QTableWidget::cellDoubleClicked, this, [this] {
        if (EsMuestra)
            IntentaAceptar();
    });
}

// Frees the slot only if it still points to this form, so another window's registration is not
// erased.
TFrmContabPlanDeCuentasABM::~TFrmContabPlanDeCuentasABM()
{
    if (m_slot >= 0 && Abiertas[m_slot] == this)
        Abiertas[m_slot] = nullptr;
}

// Muestra selects picking, with the search bar visible, instead of maintenance, with the edit
// panel and its buttons. The imputable filter is passed to Plan before it loads. The mask is set
// before MostrarActual writes the code, so that the code is laid out by it.
void TFrmContabPlanDeCuentasABM::Abrir(qint32 IdCuenta, bool SoloImputables, bool Muestra)
{
    EsMuestra = Muestra;
    PnlBusqueda->setVisible(Muestra);
    PnlEdicion->setVisible(!Muestra);
    PnlABM->setVisible(!Muestra);
    Plan.SetSoloImputables(SoloImputables);
    ChkSoloImputables->setChecked(SoloImputables);
    Plan.Abrir(IdCuenta);
    EdtCodigo->setInputMask(MascaraEdicion(DtModContab ? DtModContab->Datos.MaskCuenta : QString()));
    LlenarArbol();
    LlenarLista();
    // The view switched once: the list shown.
    TreePC->show();
    GrdCuentas->hide();
    CambiarVista();
    if (IdCuenta != 0)
        if (QTreeWidgetItem* n = NodoActual())
            TreePC->setCurrentItem(n);
    MostrarActual();
}

void TFrmContabPlanDeCuentasABM::LlenarLista()
{
    // Signals are blocked because refilling moves the current cell, and the handler would take
    // that as a selection by the user and change Plan.Actual. Row r shows Plan.Filas[r], so the
    // grid must keep that order.
    const QSignalBlocker bloqueo(GrdCuentas);
    GrdCuentas->setRowCount(int(Plan.Filas.size()));
    for (int r = 0; r < int(Plan.Filas.size()); ++r) {
        const TRCuentaContable& c = Plan.Filas[size_t(r)];
        GrdCuentas->setItem(r, 0, new QTableWidgetItem(FormatCuenta(c.Codigo)));
        GrdCuentas->setItem(r, 1, new QTableWidgetItem(c.Descripcion));
        GrdCuentas->setItem(r, 2, new QTableWidgetItem(c.Imputable ? QStringLiteral("Si") : QStringLiteral("No")));
    }
    if (Plan.Actual >= 0)
        GrdCuentas->setCurrentCell(Plan.Actual, 0);
    Botones();
}

// Builds the items in the order of Plan.Nodos, keeping items[i] as the widget for node i. A parent
// must come before its children, since items[n.Padre] is read while the vector is still filling:
// parents -1, 0, 1 give a root, its child and its grandchild. Every earlier item pointer is
// invalid after clear().
void TFrmContabPlanDeCuentasABM::LlenarArbol()
{
    const QSignalBlocker bloqueo(TreePC);
    TreePC->clear();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(Plan.Nodos.size());
    for (size_t i = 0; i < Plan.Nodos.size(); ++i) {
        const TPlanDeCuentas::TNodo& n = Plan.Nodos[i];
        auto* it = n.Padre < 0 ? new QTreeWidgetItem(TreePC) : new QTreeWidgetItem(items[size_t(n.Padre)]);
        it->setText(0, n.Texto);
        it->setData(0, kRolFila, n.IdCuenta);
        items.push_back(it);
    }
    // Sorting comes last, once the indexes in items are no longer needed. From here on the order
    // in the tree can differ from Plan.Nodos, so lookups go by account id.
    TreePC->sortItems(0, Qt::AscendingOrder);
}

// Tests isHidden and not isVisible: a widget in a dialog not yet shown is never visible, but its
// own hidden flag is already right when Abrir switches views.
bool TFrmContabPlanDeCuentasABM::ListaVisible() const { return !GrdCuentas->isHidden(); }

void TFrmContabPlanDeCuentasABM::CambiarVista()
{
    if (ListaVisible()) {
        GrdCuentas->hide();
        TreePC->show();
        BtnDetalle->setText(kDetalle);
        // Returning to the tree selects the account that was current in the list. The other
        // direction needs no such step, as MostrarActual keeps the grid row in line with Plan.
        if (const TRCuentaContable* c = Plan.CuentaActual(); c && !c->Codigo.isEmpty())
            if (QTreeWidgetItem* n = NodoActual())
                TreePC->setCurrentItem(n);
    } else {
        TreePC->hide();
        GrdCuentas->show();
        BtnDetalle->setText(kArbol);
        // Focus is taken only on a visible window; during Abrir this is skipped and showEvent does
        // it later.
        if (isVisible())
            GrdCuentas->setFocus();
    }
}

// Walks the whole tree, collapsed branches included, for the current account's id. Id 0 means no
// current account and gives nullptr, as does an account without a node.
QTreeWidgetItem* TFrmContabPlanDeCuentasABM::NodoActual() const
{
    const qint32 id = Plan.IdCuentaActual();
    if (id == 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(TreePC); *it; ++it)
        if ((*it)->data(0, kRolFila).toInt() == id)
            return *it;
    return nullptr;
}

void TFrmContabPlanDeCuentasABM::ElegirNodo(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // If Plan cannot move to the account, the fields and the branch are left as they were.
    if (!Plan.Posicionar(item->data(0, kRolFila).toInt()))
        return;
    MostrarActual();
    // A click also toggles the branch: an expanded node closes, a closed one opens if it has
    // children.
    if (item->isExpanded())
        item->setExpanded(false);
    else if (item->childCount() > 0)
        item->setExpanded(true);
}

// Plan.Buscar replaces the rows, so the list is refilled in either view. With the list showing,
// the rows are the answer; with the tree showing, the first row found is located as a node and
// selected, and a message appears if there is no row or no node for it.
void TFrmContabPlanDeCuentasABM::Buscar(bool PorCodigo)
{
    const QString texto = PorCodigo ? EdtBuscaCodigo->text() : EdtBuscaDescripcion->text();
    Plan.Buscar(texto, PorCodigo, ChkSoloImputables->isChecked());
    LlenarLista();
    if (ListaVisible()) {
        if (!Plan.Filas.empty())
            GrdCuentas->setFocus();
        return;
    }
    const int n = Plan.Filas.empty() ? -1 : Plan.NodoDeCodigo(Plan.Filas.front().Codigo);
    if (n < 0) {
        MsjInfo(QStringLiteral("Cuenta ( ") + FormatCuenta(texto) + QStringLiteral(" ) inexistente."));
        (PorCodigo ? EdtBuscaCodigo : EdtBuscaDescripcion)->setFocus();
        return;
    }
    // n is an index into Plan.Nodos, not a position in the sorted tree, so the item is found
    // through the node's account id.
    for (QTreeWidgetItemIterator it(TreePC); *it; ++it)
        if ((*it)->data(0, kRolFila).toInt() == Plan.Nodos[size_t(n)].IdCuenta)
            TreePC->setCurrentItem(*it);
}

// Copies the current account into the edit fields, overwriting what they hold, so typed values
// must be read before this runs. With no account the texts are blank, the balance falls to "D" and
// the box is unchecked.
void TFrmContabPlanDeCuentasABM::MostrarActual()
{
    const TRCuentaContable* c = Plan.CuentaActual();
    EdtCodigo->setText(c ? c->Codigo : QString());
    EdtDescripcion->setText(c ? c->Descripcion : QString());
    CmbSaldoHabitual->setCurrentIndex(c && c->SaldoHabitual == 'H' ? 1 : 0);
    EdtLeyendaDebe->setText(c ? c->LeyendaDebe : QString());
    EdtLeyendaHaber->setText(c ? c->LeyendaHaber : QString());
    ChkImputable->setChecked(c && c->Imputable);
    if (Plan.Actual >= 0 && GrdCuentas->currentRow() != Plan.Actual) {
        // Blocked so that following Plan does not come back through the grid's own selection
        // handler.
        const QSignalBlocker bloqueo(GrdCuentas);
        GrdCuentas->setCurrentCell(Plan.Actual, 0);
    }
    Botones();
}

// Saving needs both a row and an open edit; editing and deleting need only a row. LlenarLista,
// MostrarActual and Editando each end here, so the buttons follow any change of rows or mode.
void TFrmContabPlanDeCuentasABM::Botones()
{
    const bool hay = !Plan.Filas.empty();
    BtnEditar->setEnabled(hay);
    BtnElimina->setEnabled(hay);
    BtnGrabar->setEnabled(hay && m_editando);
}

void TFrmContabPlanDeCuentasABM::Editando(bool si)
{
    m_editando = si;
    PnlEdicion->setEnabled(si);
    Botones();
}

TRCuentaContable TFrmContabPlanDeCuentasABM::LeerEdicion() const
{
    // Starts from a copy of the current account so that members without a field on screen keep
    // their values; only those shown are replaced.
    TRCuentaContable c = Plan.CuentaActual() ? *Plan.CuentaActual() : TRCuentaContable{};
    c.Codigo = EdtCodigo->text();
    c.Descripcion = EdtDescripcion->text();
    c.SaldoHabitual = CmbSaldoHabitual->currentIndex() == 1 ? 'H' : 'D';
    c.LeyendaDebe = EdtLeyendaDebe->text();
    c.LeyendaHaber = EdtLeyendaHaber->text();
    c.Imputable = ChkImputable->isChecked();
    return c;
}

// The reference node is the one selected in the tree, or -1 when none is. Plan places the new
// account and makes it current, which is how NodoActual finds it afterwards. The old item pointer
// must not be used once LlenarArbol has run.
void TFrmContabPlanDeCuentasABM::Agregar()
{
    QTreeWidgetItem* n = TreePC->currentItem();
    const int nodo = n ? Plan.NodoDeCuenta(n->data(0, kRolFila).toInt()) : -1;
    const TPreguntasPantalla p = PreguntasAlUsuario();
    if (!Plan.Agregar(nodo, &p))
        return;
    LlenarArbol();
    LlenarLista();
    if (QTreeWidgetItem* nuevo = NodoActual())
        TreePC->setCurrentItem(nuevo);
    MostrarActual();
    // Editing opens only after the new account's data is in the fields.
    Editando(true);
    EdtDescripcion->setFocus();
}

void TFrmContabPlanDeCuentasABM::AgregarSubCuenta()
{
    if (!Plan.CuentaActual())
        return;
    // Unlike Agregar, the parent comes from Plan's current account and not from the tree's
    // selection, so it also follows a row chosen in the list.
    QTreeWidgetItem* n = NodoActual();
    const int nodo = n ? Plan.NodoDeCuenta(n->data(0, kRolFila).toInt()) : -1;
    const TPreguntasPantalla p = PreguntasAlUsuario();
    if (!Plan.AgregarSubCuenta(nodo, &p))
        return;
    LlenarArbol();
    LlenarLista();
    if (QTreeWidgetItem* nuevo = NodoActual())
        TreePC->setCurrentItem(nuevo);
    MostrarActual();
    Editando(true);
    EdtDescripcion->setFocus();
}

void TFrmContabPlanDeCuentasABM::Editar()
{
    if (!Plan.CuentaActual())
        return;
    Editando(true);
    EdtDescripcion->setFocus();
}

void TFrmContabPlanDeCuentasABM::Grabar()
{
    if (!m_editando)
        return;
    // A description made only of spaces counts as missing; the edit stays open with the cursor on
    // that field.
    if (EdtDescripcion->text().trimmed().isEmpty()) {
        MsjError(MsjFaltaDescripcionCuenta);
        EdtDescripcion->setFocus();
        return;
    }
    // The fields are read and stored before the refills, because MostrarActual writes over them.
    // If saving throws, the lines below do not run and the edit remains open with its values.
    Plan.Grabar(LeerEdicion());
    Editando(false);
    LlenarArbol();
    LlenarLista();
    MostrarActual();
}

void TFrmContabPlanDeCuentasABM::Elimina()
{
    // Edit mode is closed before the question is asked, so it ends even if the account is then
    // kept.
    Editando(false);
    if (!Plan.Elimina(PreguntasAlUsuario()))
        return;
    LlenarArbol();
    LlenarLista();
    MostrarActual();
}

// In picking mode Plan decides whether the current account may be chosen; in maintenance it is
// enough that there is one. An edit still open is then saved through the same Grabar as the
// button.
bool TFrmContabPlanDeCuentasABM::Aceptable()
{
    const TPreguntasPantalla p = PreguntasAlUsuario();
    if (EsMuestra && !Plan.Aceptable(&p))
        return false;
    if (!EsMuestra && !Plan.CuentaActual())
        return false;
    if (m_editando)
        return RunGuarded([this] { Grabar(); });
    return true;
}

bool TFrmContabPlanDeCuentasABM::TeclaDialogo(QKeyEvent* key)
{
    // The keypad flag is ignored so that the numeric keypad's Enter works like the main one; with
    // Ctrl, Shift or Alt held the key is not handled here.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_F4) {
        CambiarVista();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QWidget* f = focusWidget();
        // Enter in a search field searches, and returning true marks the key as used. The field
        // with the focus decides whether the search is by code or by description.
        if (f == EdtBuscaCodigo || f == EdtBuscaDescripcion) {
            RunGuarded([this, f] { Buscar(f == EdtBuscaCodigo); });
            return true;
        }
        if (f == GrdCuentas && EsMuestra && Plan.CuentaActual()) {
            done(mrOk);
            return true;
        }
    }
    return false;
}

// Gives the list the focus that CambiarVista could not set while the window was hidden.
void TFrmContabPlanDeCuentasABM::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    if (ListaVisible())
        GrdCuentas->setFocus();
}

quint8 PrendeFrmContabPlanDeCuentasMuestra(const QString& Titulo, qint32& IdCuenta, bool SelSoloImputables)
{
    // An account that is current in another open window is refused. IdCuenta 0 asks for no
    // particular account, so it skips this test.
    if (IdCuenta != 0)
        for (TFrmContabPlanDeCuentasABM* f : TFrmContabPlanDeCuentasABM::Abiertas)
            if (f && f->Plan.IdCuentaActual() == IdCuenta) {
                MsjInfo(MsjCuentaYaAbierta);
                return quint8(mrCancel);
            }
    // Looks for a null entry before creating the form, whose constructor needs one to register
    // itself.
    bool libre = false;
    for (TFrmContabPlanDeCuentasABM* f : TFrmContabPlanDeCuentasABM::Abiertas)
        libre = libre || !f;
    if (!libre) {
        MsjError(QStringLiteral("Hay demasiadas ventanas del Plan de Cuentas abiertas."));
        return 0;
    }
    // Kept in a local so that it lasts for the whole modal run and ends when the function returns.
    const EnterModeScope enter(false);
    return PrendeModal<TFrmContabPlanDeCuentasABM>(
        nullptr,
        [&](TFrmContabPlanDeCuentasABM& f) {
            f.Abrir(IdCuenta, SelSoloImputables, true);
            f.PoneTitulo(Titulo, kCaption);
        },
        [&](TFrmContabPlanDeCuentasABM& f, int modal) {
            // Only mrOk writes the caller's id; any other result leaves it as it was passed in.
            if (modal == mrOk)
                IdCuenta = f.Plan.IdCuentaActual();
            return quint8(modal);
        });
}

// Registers the picker as a plain function pointer, so its parameters and return type must match
// what SetSelectorCuentaContable expects.
void InstalarSelectorCuentaContable() { SetSelectorCuentaContable(&PrendeFrmContabPlanDeCuentasMuestra); }

} // namespace trv
