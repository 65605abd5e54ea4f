/*
 * Shows the lines of a work voucher as an editable table and turns keys, clicks and cell moves
 * into operations on TGrdFact, which holds the lines and the cursor. Keys from the view and from
 * the open cell editor meet in ProcesarTecla: a grid key closes the editor, which writes the cell
 * through setData, then runs the key table and the move, and ends in Sincronizar, which puts the
 * current cell back on TGrdFact's cursor. Mouse moves and keys left to Qt arrive through
 * currentChanged, which carries the new position to TGrdFact. The flag m_siguiendo keeps the two
 * directions from feeding each other.
 */
#include "invoicing/ui/GrdFact.h"

#include "articles/ui/FrmArticulosMuestraMov.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactColExit.h"
#include "invoicing/FactLineas.h"
#include "vouchers/IniSwitches.h"

#include <QApplication>
#include <QKeySequence>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace trv {

namespace {

// Width of the "..." button at the right of a cell.
constexpr int kAnchoBotonCelda = 18;

// Null means the column holds no text; the model then tries CampoNumero. A column needs a case in
// one of the two, or data() shows it blank and setData() refuses it. A text column also needs its
// width in LargoColumnaGrdFact, since with 0 there setData() would cut the typed text down to
// nothing.
QString* CampoTexto(TRCompDetTmp& d, int col)
{
    switch (col) {
    case ColCodigoArticulo: return &d.CodigoArticulo;
    case ColConcepto: return &d.Concepto;
    case ColDescripcion: return &d.Descripcion;
    case ColMarca: return &d.Marca;
    case ColTieneVehiculo: return &d.TieneVehiculo;
    case ColTieneLote: return &d.TieneLote;
    case ColDespacho: return &d.Despacho;
    case ColObservacion: return &d.Observacion;
    default: return nullptr;
    }
}

double* CampoNumero(TRCompDetTmp& d, int col)
{
    switch (col) {
    case ColPaquetes: return &d.Paquetes;
    case ColPiezas: return &d.Piezas;
    case ColCantidad: return &d.Cantidad;
    case ColImportePantallaunitario: return &d.ImportePantallaunitario;
    case ColPorcDescuento: return &d.PorcDescuento;
    case ColImportePantalla: return &d.ImportePantalla;
    default: return nullptr;
    }
}

bool EsColumnaImporte(int col)
{
    return col == ColImportePantallaunitario || col == ColImportePantalla || col == ColPorcDescuento;
}

// Numbers as the workstation writes them, without thousands separators.
QLocale LocaleGrilla()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Amount columns keep a fixed number of decimals: decimalesPrecio for the unit price, 2 for the
// total and the percentage. Any other number is trimmed, so 12.5 goes from "12.5000" to "12.5" and
// 3 from "3.0000" through "3." to "3".
QString TextoNumero(double v, int col, quint8 decimalesPrecio)
{
    const QLocale l = LocaleGrilla();
    if (EsColumnaImporte(col))
        return l.toString(v, 'f', col == ColImportePantallaunitario ? decimalesPrecio : 2);
    // Quantities: up to four decimals, without trailing zeros.
    QString t = l.toString(v, 'f', 4);
    const QString punto = l.decimalPoint();
    // Zeros are cut only when there is a decimal mark, as otherwise a whole number such as 100
    // would lose its own.
    if (t.contains(punto)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(punto))
            t.chop(punto.size());
    }
    return t;
}

// A number typed in a cell: the workstation's decimal mark, or a point or a
// comma; nothing when it is not a number.
std::optional<double> LeerNumeroCelda(const QString& texto)
{
    const QString t = texto.trimmed();
    // An emptied cell counts as zero, not as an error.
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    double v = LocaleGrilla().toDouble(t, &ok);
    // Text the locale rejects gets a second reading with commas turned into points, so "2,75" is
    // still 2.75 on a workstation whose mark is the point.
    if (!ok) {
        QString c = t;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        v = QLocale::c().toDouble(c, &ok);
    }
    // Qt also reads words such as "inf" and "nan" as numbers; they are refused here so that they
    // never reach a line's amounts.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool OpcionSucursalGrilla(const char* campo)
{
    return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo)));
}

// An action of the editor window, or the notice that it is not available.
void Llamar(const std::function<void()>& accion, const QString& caption)
{
    if (accion)
        accion();
    else
        ComandoNoDisponible(caption);
}

// Spares the callers a null check: a grid without Acciones gets an object whose functions are all
// unset. That object is static and shared by all such grids, so nothing may be assigned through
// the reference returned here.
TAccionesGrdFact& AccionesDe(TDBGrdFact& grd)
{
    static TAccionesGrdFact ninguna;
    return grd.Acciones ? *grd.Acciones : ninguna;
}

// Decides which keys ProcesarTecla sends through the key table. The others, such as Left, Home or
// Backspace, stay with the editor or the view. Delete counts only with Ctrl, because Delete alone
// must still erase a character in the cell being typed.
bool EsTeclaDeLaGrilla(int key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    case Qt::Key_Delete: return mods.testFlag(Qt::ControlModifier);
    default: return key >= Qt::Key_F1 && key <= Qt::Key_F12;
    }
}

} // namespace

bool EsColumnaSoloLecturaGrdFact(int col)
{
    return col == ColMarca || col == ColTieneVehiculo || col == ColDespacho || col == ColPorcDescuento;
}

// The button does not depend on the cell being read-only: ColTieneLote has one and can be typed
// into as well, while the other two change only by other means than typing.
bool EsColumnaConBotonGrdFact(int col) { return col == ColTieneVehiculo || col == ColTieneLote || col == ColDespacho; }

int LargoColumnaGrdFact(int col)
{
    switch (col) {
    case ColCodigoArticulo: return 20;
    case ColConcepto: return 120;
    case ColDescripcion: return 80;
    case ColMarca: return 20;
    case ColTieneVehiculo: return 2;
    case ColTieneLote: return 2;
    case ColDespacho: return 20;
    case ColObservacion: return 80;
    default: return 0;
    }
}

// --- Model ------------------------------------------------------------------

TModeloGrdFact::TModeloGrdFact(TGrdFact& g, QObject* parent) : QAbstractTableModel(parent), m_g(g) {}

int TModeloGrdFact::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_g.f.Detalles.size());
}

int TModeloGrdFact::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : CantColumnasGrdFact; }

QVariant TModeloGrdFact::data(const QModelIndex& index, int role) const
{
    // Lines come and go in Detalles without the model being told until Refrescar, so an index may
    // point past the end for a while.
    if (!index.isValid() || index.row() >= int(m_g.f.Detalles.size()))
        return {};
    // The cast only serves CampoTexto and CampoNumero, which hand out pointers for writing too;
    // nothing is changed through them here.
    auto& d = const_cast<TRCompDetTmp&>(m_g.f.Detalles[size_t(index.row())]);
    const int col = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (const QString* t = CampoTexto(d, col))
            return *t;
        if (const double* v = CampoNumero(d, col))
            return TextoNumero(*v, col, m_g.f.Estado.CDP);
        return {};
    }
    if (role == Qt::TextAlignmentRole && CampoNumero(d, col))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // In the edit of a saved voucher a line only to order stands out; other
    // lines alternate, the odd ones tinted.
    const bool aPedido = m_g.ed.IdCompEdit != 0 && d.SoloAPedido;
    if (role == Qt::BackgroundRole) {
        if (aPedido)
            return QColor(kColorLineaAPedidoGrdFact);
        if (index.row() % 2 == 0)
            return QColor(kColorLineaImparGrdFact);
        return {};
    }
    if (role == Qt::FontRole && aPedido) {
        QFont fuente;
        fuente.setBold(true);
        return fuente;
    }
    return {};
}

// Returns true for a value equal to the one in the line, but without touching the cursor or
// putting the line in edit, so that opening and closing a cell leaves the line as it was.
// Read-only columns and text that is not a number return false and the old value stays.
bool TModeloGrdFact::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= int(m_g.f.Detalles.size()) ||
        EsColumnaSoloLecturaGrdFact(index.column()))
        return false;
    const int col = index.column();
    TRCompDetTmp& d = m_g.f.Detalles[size_t(index.row())];
    if (QString* t = CampoTexto(d, col)) {
        const QString nuevo = value.toString().left(LargoColumnaGrdFact(col));
        if (nuevo == *t)
            return true;
        // The cursor must be on this line before Editar, which works on the current line. The cell
        // is then looked up again through Linea(), not through the pointer taken before the move.
        m_g.IrALinea(index.row());
        m_g.Editar();
        *CampoTexto(m_g.Linea(), col) = nuevo;
    } else if (CampoNumero(d, col)) {
        const std::optional<double> v = LeerNumeroCelda(value.toString());
        if (!v)
            return false;
        if (*v == *CampoNumero(d, col))
            return true;
        m_g.IrALinea(index.row());
        m_g.Editar();
        *CampoNumero(m_g.Linea(), col) = *v;
    } else {
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), CantColumnasGrdFact - 1));
    return true;
}

QVariant TModeloGrdFact::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return TituloColumnaGrdFact(section);
    if (role == Qt::FontRole) {
        QFont f(kFamiliaTitulosGrdFact);
        f.setPixelSize(kPixelesTitulosGrdFact);
        f.setBold(true);
        return f;
    }
    return {};
}

Qt::ItemFlags TModeloGrdFact::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!EsColumnaSoloLecturaGrdFact(index.column()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

// A full reset, because the rules change, add and remove lines in memory without saying which. The
// view loses its current cell with it, so Sincronizar sets that again afterwards.
void TModeloGrdFact::Refrescar()
{
    beginResetModel();
    endResetModel();
}

// --- Cell editor ------------------------------------------------------------

TDelegadoGrdFact::TDelegadoGrdFact(TDBGrdFact* grilla) : QStyledItemDelegate(grilla), m_grilla(grilla) {}

QWidget* TDelegadoGrdFact::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("EdtCeldaGrdFact"));
    e->setFrame(false);
    const int largo = LargoColumnaGrdFact(index.column());
    // A length of 0 marks a numeric column: it gets room for 24 characters and is aligned to the
    // right, as the cell is when painted.
    e->setMaxLength(largo > 0 ? largo : 24);
    if (largo == 0)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

void TDelegadoGrdFact::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The current cell in bold on the highlight.
    QStyleOptionViewItem o(option);
    if (index == m_grilla->currentIndex()) {
        o.font.setBold(true);
        o.state |= QStyle::State_Selected;
    }
    QStyledItemDelegate::paint(painter, o, index);
    if (!EsColumnaConBotonGrdFact(index.column()) || index != m_grilla->currentIndex())
        return;
    // The button is only painted, there is no widget behind it; mousePressEvent tests the click
    // against the same strip. QRect::right() is the last pixel inside the cell, hence the + 1: in
    // a cell from 100 to 179 the button covers 162 to 179.
    QStyleOptionButton b;
    b.rect =
        QRect(option.rect.right() - kAnchoBotonCelda + 1, option.rect.top(), kAnchoBotonCelda, option.rect.height());
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter);
}

// The grid sees the key before Qt's delegate, which would otherwise close the editor on Tab, Enter
// or Esc by its own rules and skip the key table.
bool TDelegadoGrdFact::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (editor && m_grilla->ProcesarTecla(static_cast<QKeyEvent*>(evento), editor))
            return true;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// --- Grid -------------------------------------------------------------------

TDBGrdFact::TDBGrdFact(TGrdFact& grd, QWidget* parent)
    : QTableView(parent), g(grd), m_modelo(new TModeloGrdFact(grd, this))
{
    setObjectName(QStringLiteral("DBGrdFact"));
    setModel(m_modelo);
    setItemDelegate(new TDelegadoGrdFact(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kAltoFilaGrdFact);
    verticalHeader()->setDefaultSectionSize(kAltoFilaGrdFact);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont titulos(kFamiliaTitulosGrdFact);
    titulos.setPixelSize(kPixelesTitulosGrdFact);
    titulos.setBold(true);
    horizontalHeader()->setFont(titulos);
    MostrarColumna(ColConcepto, false);
    Sincronizar();
}

// Visibility is kept twice, in TGrdFact, whose cursor moves depend on it, and in the view.
// Sincronizar copies the first to the second, so a column hidden only with setColumnHidden would
// come back at the next key.
void TDBGrdFact::MostrarColumna(int col, bool visible)
{
    if (col < 0 || col >= CantColumnasGrdFact)
        return;
    g.Visible[size_t(col)] = visible;
    setColumnHidden(col, !visible);
}

void TDBGrdFact::Sincronizar()
{
    // Resetting the model and setting the current cell both can call currentChanged; with the flag
    // up it does not run column rules or move TGrdFact's cursor.
    m_siguiendo = true;
    if (!g.HayLineas())
        g.Agregar();
    m_modelo->Refrescar();
    for (int c = 0; c < CantColumnasGrdFact; ++c)
        setColumnHidden(c, !g.Visible[size_t(c)]);
    if (g.HayLineas())
        setCurrentIndex(m_modelo->index(g.f.Actual, g.Columna()));
    m_siguiendo = false;
}

void TDBGrdFact::SalirDeColumna()
{
    RunGuarded([this] { DBGrdFactOnColExitDefault(g); });
    emit SalioDeColumna();
}

void TDBGrdFact::MoverCelda(bool adelante)
{
    // The rules run while the cursor is still on the column being left. The lines are counted only
    // after them, so LineaAgregada tells of a line appended by the move itself: 3 lines before
    // SiguienteCelda and 4 after it.
    SalirDeColumna();
    const size_t lineas = g.f.Detalles.size();
    RunGuarded([this, adelante] {
        if (adelante)
            g.SiguienteCelda();
        else
            g.CeldaAnterior();
    });
    if (adelante && g.f.Detalles.size() > lineas)
        emit LineaAgregada();
}

void TDBGrdFact::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    m_cerrandoEditor = true;
    QTableView::closeEditor(editor, hint);
    m_cerrandoEditor = false;
}

// Closes the cell editor with or without writing its text; a null editor means the key came from
// the view and there is nothing to close. commitData ends in the model's setData, so it must come
// before closeEditor. NoHint keeps Qt from moving to another cell, since the caller decides the
// move.
void TDBGrdFact::CerrarEditor(QWidget* editor, bool guardar)
{
    if (!editor)
        return;
    m_siguiendo = true;
    if (guardar)
        commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_siguiendo = false;
}

bool TDBGrdFact::ProcesarTecla(QKeyEvent* e, QWidget* editor)
{
    // A character sent on below comes back here through the delegate's filter. Returning false
    // this time lets the editor take it; without the flag it would be processed again and again.
    if (m_reenviando)
        return false;
    g.TieneFoco = true;
    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Qt reports Shift+Tab as a key of its own, Backtab. It is turned back into Tab with Shift so
    // the key table and the move below need only one case.
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }

    if (!EsTeclaDeLaGrilla(key, mods)) {
        // A typed character.
        const QString texto = e->text();
        if (texto.size() != 1 || !texto.at(0).isPrint() || mods.testFlag(Qt::ControlModifier) ||
            mods.testFlag(Qt::AltModifier))
            return false;
        const TAccionesGrdFact& acc = AccionesDe(*this);
        if (acc.DescartaTecla && acc.DescartaTecla(g.Columna()))
            return true;
        QChar c = texto.at(0);
        DBGrdFactKeyPressDefault(*this, c);
        if (c.isNull())
            return true;
        // The character may have been changed, for instance to upper case, so a new event carries
        // it. Without an open editor the view receives it, and opens one on the current cell with
        // that character.
        QKeyEvent nuevo(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), quint16(e->count()));
        m_reenviando = true;
        if (editor)
            QApplication::sendEvent(editor, &nuevo);
        else
            QTableView::keyPressEvent(&nuevo);
        m_reenviando = false;
        return true;
    }

    // The cell being typed goes into the line first, so the rules see it; Esc
    // drops it.
    CerrarEditor(editor, key != Qt::Key_Escape);
    // The key goes by reference: Up comes back as 0, already done, and Down as Tab, so the switch
    // below acts on the changed value and not on the key pressed.
    RunGuarded([&] { DBGrdFactKeyDownDefault(*this, key, mods); });

    // The grid's own handling of what the routine left.
    switch (key) {
    case Qt::Key_Tab: MoverCelda(!mods.testFlag(Qt::ShiftModifier)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunGuarded([this] {
            if (g.EnEdicion())
                g.Post();
        });
        break;
    case Qt::Key_Escape: g.Cancelar(); break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page is the visible rows less one, so one line stays in sight, and at least 1 in a
        // very low grid. A viewport 400 pixels high with rows of 20 moves 19 lines. The
        // destination is held between the first and the last line.
        const int pagina = std::max(1, viewport()->height() / kAltoFilaGrdFact - 1);
        const int destino = key == Qt::Key_PageUp ? std::max(0, g.f.Actual - pagina)
                                                  : std::min(int(g.f.Detalles.size()) - 1, g.f.Actual + pagina);
        RunGuarded([this, destino] { g.IrALinea(destino); });
        break;
    }
    default: break;
    }
    Sincronizar();
    return true;
}

bool TDBGrdFact::event(QEvent* e)
{
    // Tab and Shift+Tab move between cells, not to the next control.
    if (e->type() == QEvent::KeyPress) {
        // QWidget::event would use Tab to change the focus before keyPressEvent saw it, so the key
        // is handed over directly.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

void TDBGrdFact::keyPressEvent(QKeyEvent* e)
{
    if (!ProcesarTecla(e, nullptr))
        QTableView::keyPressEvent(e);
}

void TDBGrdFact::focusInEvent(QFocusEvent* e)
{
    g.TieneFoco = true;
    QTableView::focusInEvent(e);
}

void TDBGrdFact::focusOutEvent(QFocusEvent* e)
{
    // The focus has already moved when this event arrives. Going to the cell editor, a descendant
    // of the grid, still counts as having it; F1 and Ctrl+F10 depend on that.
    QWidget* nuevo = QApplication::focusWidget();
    g.TieneFoco = nuevo && (nuevo == this || isAncestorOf(nuevo));
    QTableView::focusOutEvent(e);
}

void TDBGrdFact::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    // Only a cell that was already current reacts, as only there is the button painted: the first
    // click selects the cell, the next one on the strip presses the button. That click is not
    // passed to the view, so it starts no edit.
    if (i.isValid() && EsColumnaConBotonGrdFact(i.column()) && i == currentIndex()) {
        const QRect r = visualRect(i);
        if (e->position().x() >= r.right() - kAnchoBotonCelda) {
            emit BotonCelda(i.column());
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void TDBGrdFact::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (m_siguiendo || !actual.isValid())
        return;
    // The user moved with the mouse or the arrows: the column left runs its
    // rules, then the cursor follows; a change of line posts the line.
    const size_t lineas = g.f.Detalles.size();
    // This comes before IrAColumna because the rules must find TGrdFact's cursor on the column
    // being left. A move up or down within one column does not run them.
    if (anterior.isValid() && anterior.column() != actual.column())
        SalirDeColumna();
    // When the rules added or removed lines, the row clicked may no longer be the same line, so
    // the move is dropped and the grid goes to TGrdFact's cursor. The call is queued so the model
    // is not reset while the view is still changing its current cell.
    if (g.f.Detalles.size() != lineas) {
        QMetaObject::invokeMethod(this, &TDBGrdFact::Sincronizar, Qt::QueuedConnection);
        return;
    }
    RunGuarded([&] {
        g.IrALinea(actual.row());
        g.IrAColumna(actual.column());
    });
    // The rules may leave the cursor elsewhere: the grid follows it.
    if (g.f.Actual != actual.row() || g.Columna() != actual.column())
        QMetaObject::invokeMethod(this, &TDBGrdFact::Sincronizar, Qt::QueuedConnection);
}

// --- Keys -------------------------------------------------------------------

void DBGrdFactKeyDownDefault(TDBGrdFact& grd, int& Key, Qt::KeyboardModifiers Shift)
{
    TGrdFact& g = grd.g;
    TEditorFacturador& ed = g.ed;
    TAccionesGrdFact& acc = AccionesDe(grd);
    const Qt::KeyboardModifiers m = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool shiftSolo = m == Qt::ShiftModifier;
    const bool ctrlSolo = m == Qt::ControlModifier;
    const bool altSolo = m == Qt::AltModifier;
    const bool ctrl = m.testFlag(Qt::ControlModifier);

    switch (Key) {
    case Qt::Key_Tab:
        // On the last column the line is calculated before the move that follows in ProcesarTecla.
        // The calculation leaves its flags in Estado, and they are copied to the grid and the
        // editor here to keep the three in step.
        if (UltimaColumna(g) && g.HayLineas()) {
            g.Editar();
            CalcularUltCampo(&g.f);
            g.SetCambioDBGrid(g.f.Estado.CambioDBGrid);
            ed.YaAplicoRecargo = g.f.Estado.YaAplicoRecargo;
        }
        break;
    case Qt::Key_Escape:
        // A stock movement leaves without a question. Otherwise nothing in the voucher is
        // cancelled here before the user confirms, and a set CancelarYReiniciar replaces all the
        // steps below it.
        if (ed.EsMovIntStk) {
            Llamar(acc.Salir, QStringLiteral("Salir"));
        } else if (g.Preguntas.Confirmar(QStringLiteral("Desea cancelar la Operación?"))) {
            if (acc.CancelarYReiniciar) {
                acc.CancelarYReiniciar();
                break;
            }
            g.Cancelar();
            CancelarComprobante(ed, g.f, true);
            // The cancelled voucher's position means nothing any more, so the cursor returns to
            // the first line and, below, to the code column.
            g.f.Actual = 0;
            g.ActualizarEstado();
            g.SetCambioDBGrid(false);
            g.IrAColumna(ColCodigoArticulo);
        }
        break;
    case Qt::Key_PageUp:
    // Only the column's rules run here; ProcesarTecla moves the cursor by a page afterwards.
    case Qt::Key_PageDown: grd.SalirDeColumna(); break;
    case Qt::Key_Up:
        grd.MoverCelda(false);
        // The move is complete, and 0 stops ProcesarTecla from making another.
        Key = 0;
        break;
    case Qt::Key_Down: Key = Qt::Key_Tab; break;
    case Qt::Key_Insert:
        if (OpcionSucursalGrilla("UsarSoloCampoCodigoAlFacturar"))
            Llamar(acc.InsertArtsByLoop, QStringLiteral("Insertar Artículos"));
        break;
    case Qt::Key_Delete:
        if (ctrl)
            Llamar(acc.BorrarLinea, QStringLiteral("Borrar Renglón"));
        break;
    case Qt::Key_F1:
        if (ed.EsMovIntStk)
            break;
        // Ctrl is tested first and wins over Shift when both are held. The plain key comes last:
        // EsDumo chooses the discount in the detail, and otherwise the discount box gets the focus
        // only if the grid had it.
        if (ctrl)
            AplicarRecargoGral(g);
        else if (m.testFlag(Qt::ShiftModifier))
            AplicarImporteRecargoFijo(g);
        else if (EsDumo())
            Llamar(acc.SetDtoGralEnDetalle, QStringLiteral("Descuento General en Detalle"));
        else if (g.TieneFoco)
            Llamar(acc.FocoDescuento, QStringLiteral("% Descuento"));
        break;
    case Qt::Key_F2:
    case Qt::Key_F9:
    case Qt::Key_F12:
        if (acc.TeclaEditor)
            acc.TeclaEditor(Key, Shift);
        else
            ComandoNoDisponible(QKeySequence(Key).toString());
        break;
    case Qt::Key_F3:
        if (ctrl && g.f.Cab.TotalFinal != 0) {
            if (acc.PrendeFrmCuotasyRecargos)
                acc.PrendeFrmCuotasyRecargos(g.f.Cab.TotalFinal, MuestraFacturaConIVA(ed, g.f), IdTasaIVA21);
            else
                ComandoNoDisponible(QStringLiteral("Cuotas y Recargos"));
        }
        break;
    case Qt::Key_F4:
        if (ed.EsMovIntStk)
            break;
        if (shiftSolo)
            Llamar(acc.Presupuestos, QStringLiteral("Presupuestos"));
        else if (ctrlSolo)
            PrendeFrmArticulosMuestraMovXEmpresa(true, qint32(ed.Emp.IdEmpresa));
        else if (!altSolo && g.HayLineas())
            AplicarDescuentoItem(g, true, g.Linea().PorcDescuento);
        break;
    case Qt::Key_F5:
        if (shiftSolo)
            Llamar(acc.Pedidos, QStringLiteral("Pedidos"));
        else if (!ctrlSolo && !altSolo && g.f.Cab.IdEmpresa != 0)
            PrendeEmpresasABM(qint32(g.f.Cab.IdEmpresa));
        break;
    case Qt::Key_F7:
    case Qt::Key_F8:
        // With no modifier, F7 searches by code and F8 by description, only from the code or
        // concept column. BuscarArticulo leaves what it found in ed.Art, and the line is put in
        // edit and filled from there only when it returns true.
        if (shiftSolo || altSolo)
            break;
        if (ctrlSolo) {
            if (Key == Qt::Key_F7)
                Llamar(acc.MovimientosArticulo, QStringLiteral("Muestra Movimientos del Artículo [Ctrl + F7]"));
            else
                Llamar(acc.CopiarSimilar, QStringLiteral("Copiar Similar"));
        } else if ((g.Columna() == ColCodigoArticulo || g.Columna() == ColConcepto) && g.HayLineas() &&
                   BuscarArticulo(g, Key == Qt::Key_F7 ? ArtOrdXCodigo : ArtOrdXDescripcion)) {
            g.Editar();
            TRCompDetTmp& d = g.Linea();
            d.IdArticulo = ed.Art.IdArticulo;
            d.CodigoArticulo = ed.Art.Codigo.str();
            d.Descripcion = ed.Art.Descripcion.str();
        }
        break;
    case Qt::Key_F10:
        if (ctrl && g.TieneFoco)
            DividirDetalle(g, 2);
        break;
    case Qt::Key_F11: Llamar(acc.CobroMixto, QStringLiteral("Cobro Mixto")); break;
    default: break;
    }
}

// Characters that are neither letters, digits nor the decimal mark, such as a space or a hyphen,
// return at once and do not mark the voucher as changed. With the branch option on, "ñ" reaches
// the cell as "Ñ"; digits go through toUpper unchanged.
void DBGrdFactKeyPressDefault(TDBGrdFact& grd, QChar& Key)
{
    const QString separador = QLocale().decimalPoint();
    const bool esSeparador = separador.size() == 1 && Key == separador.at(0);
    if (!Key.isLetter() && !Key.isDigit() && !esSeparador)
        return;
    if ((Key.isDigit() || Key.isLower()) && OpcionSucursalGrilla("TodosLosCamposEnMayuscula"))
        Key = Key.toUpper();
    grd.g.SetCambioDBGrid(true);
    grd.CurR = grd.g.NroRegistro();
    grd.CurC = grd.g.Columna();
    TAccionesGrdFact& acc = AccionesDe(grd);
    if (acc.HabilitarTerminar)
        acc.HabilitarTerminar(false);
}

} // namespace trv
