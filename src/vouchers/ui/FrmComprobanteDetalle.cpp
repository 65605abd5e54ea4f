/*
 * Shows the lines of a voucher in a grid and lets the user correct one pending quantity or pick
 * several lines, depending on the use asked for. PreparaFrm has to run first: it keeps the query
 * arguments and fills m_detalle, which Cargar copies to the grid in order, so a grid row is also
 * the index into m_detalle.Lineas. Each change of row goes through MovioLinea, which decides
 * whether the correction panel shows. A correction is stored, then the lines are read again with
 * the same arguments and reloaded.
 */
#include "vouchers/ui/FrmComprobanteDetalle.h"

#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/PrendeModal.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace trv {

namespace {

// These are the grid's column numbers, in the order of the header labels set in the constructor. A
// new column needs its place in both lists and in the column count given to the table.
enum Columna { cCodigo, cCantidad, cDescripcion, cPUnitario, cPTotal, cDivisa, cObservaciones, cEntregado, cPendiente };

QTableWidgetItem* Celda(const QString& texto, bool derecha, const QColor& color = QColor())
{
    auto* it = new QTableWidgetItem(texto);
    if (derecha)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The default QColor is invalid, so a cell without a colour keeps the text colour of the
    // palette.
    if (color.isValid())
        it->setForeground(color);
    return it;
}

} // namespace

TFrmComprobanteDetalle::TFrmComprobanteDetalle(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmComprobanteDetalle"));
    setWindowTitle(QStringLiteral("Detalle"));
    GrdLineas = new QTableWidget(0, 9, this);
    GrdLineas->setObjectName(QStringLiteral("GrdLineas"));
    GrdLineas->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Cantidad"), QStringLiteral("Descripción"),
         QStringLiteral("P.unitario"), QStringLiteral("P.Total"), QStringLiteral("Divisa"),
         QStringLiteral("Observaciones"), QStringLiteral("Entregado"), QStringLiteral("Pendiente")});
    GrdLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdLineas->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdLineas->horizontalHeader()->setSectionResizeMode(cDescripcion, QHeaderView::Stretch);
    cuerpo()->addWidget(GrdLineas, 1);

    PnlPendiente = new QWidget(this);
    PnlPendiente->setObjectName(QStringLiteral("PnlPendiente"));
    auto* lp = new QHBoxLayout(PnlPendiente);
    lp->addWidget(new QLabel(QStringLiteral("Establecer nueva cantidad Pendiente :"), PnlPendiente));
    // Only a number within its limits can be typed.
    EdtPendiente = new QDoubleSpinBox(PnlPendiente);
    EdtPendiente->setObjectName(QStringLiteral("EdtPendiente"));
    EdtPendiente->setDecimals(2);
    EdtPendiente->setGroupSeparatorShown(true);
    EdtPendiente->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EdtPendiente->setAlignment(Qt::AlignRight);
    lp->addWidget(EdtPendiente);
    BtnCambiarPendiente = new QPushButton(QStringLiteral("Cambiar Pendiente"), PnlPendiente);
    BtnCambiarPendiente->setObjectName(QStringLiteral("BtnCambiarPendiente"));
    BtnCambiarPendiente->setEnabled(false);
    lp->addWidget(BtnCambiarPendiente);
    lp->addStretch();
    cuerpo()->addWidget(PnlPendiente);

    PnlSeleccion = new QWidget(this);
    auto* ls = new QHBoxLayout(PnlSeleccion);
    ChkSeleccionarTodos = new QCheckBox(QStringLiteral("Seleccionar todos [F10]"), PnlSeleccion);
    ChkSeleccionarTodos->setObjectName(QStringLiteral("ChkSeleccionarTodos"));
    ls->addWidget(ChkSeleccionarTodos);
    ls->addStretch();
    cuerpo()->addWidget(PnlSeleccion);
    PnlSeleccion->setVisible(false);

    connect(GrdLineas, &QTableWidget::currentCellChanged, this, [this] { MovioLinea(); });
    // The button is on only when the typed value really differs from the stored one. With 12.50
    // stored, 12.50 gives a difference of 0 and stays off, while 12.51 gives 0.01 and turns it on;
    // the 0.005 margin absorbs floating-point noise below the two decimals of the box.
    connect(EdtPendiente, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        const int i = GrdLineas->currentRow();
        BtnCambiarPendiente->setEnabled(i >= 0 && i < m_detalle.Lineas.size() &&
                                        std::abs(v - m_detalle.Lineas[i].Pendiente) >= 0.005);
    });
    connect(BtnCambiarPendiente, &QPushButton::clicked, this, [this] { CambiarPendienteLinea(); });
    connect(ChkSeleccionarTodos, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            GrdLineas->selectAll();
        else
            GrdLineas->clearSelection();
        GrdLineas->setFocus();
    });
}

bool TFrmComprobanteDetalle::PreparaFrm(const TRComprobante& C, TUsoDetalle Uso, bool SoloPendientes,
                                        const SetOfTipoComprobante& SoBTipoArticulos)
{
    // The arguments are kept because CambiarPendienteLinea repeats this same query after a
    // correction.
    m_c = C;
    m_uso = Uso;
    m_soloPendientes = SoloPendientes;
    m_tiposArticulo = SoBTipoArticulos;
    if (!RunGuarded([&] { m_detalle = GetDetalleComprobante(m_c, m_uso, m_soloPendientes, m_tiposArticulo); }))
        return false;
    if (m_detalle.Lineas.isEmpty()) {
        MsjInfo(kComprobanteSinDetalle);
        return false;
    }
    setWindowTitle(m_detalle.Titulo);
    GrdLineas->horizontalHeaderItem(cDescripcion)
        ->setText(m_detalle.DeConcepto ? QStringLiteral("Concepto") : QStringLiteral("Descripción"));
    for (int c : {cCodigo, cCantidad, cPUnitario})
        GrdLineas->setColumnHidden(c, m_detalle.DeConcepto);
    for (int c : {cObservaciones, cEntregado, cPendiente})
        GrdLineas->setColumnHidden(c, !m_detalle.ConPendientes);
    // Starts hidden; MovioLinea, called at the end of Cargar, shows it again if the current line
    // allows a correction.
    PnlPendiente->setVisible(false);
    if (m_uso == TUsoDetalle::ElegirLineas) {
        GrdLineas->setSelectionMode(QAbstractItemView::MultiSelection);
        PnlSeleccion->setVisible(true);
    }
    Cargar();
    // Selecting needs the rows that Cargar has just created. The explicit selectAll covers a box
    // that was already ticked, where setChecked emits no toggled signal.
    if (m_uso == TUsoDetalle::ElegirLineas) {
        ChkSeleccionarTodos->setChecked(true);
        GrdLineas->selectAll();
    }
    return true;
}

void TFrmComprobanteDetalle::Cargar()
{
    // Taken before setRowCount, because shrinking the grid can move the current row. Before the
    // first load currentRow is -1 and this gives 0.
    const int actual = std::max(0, GrdLineas->currentRow());
    const QString cantidades = GetCDUStr().isEmpty() ? QStringLiteral(",0.00") : GetCDUStr();
    const QString importes = QStringLiteral(",0.00");
    GrdLineas->setRowCount(int(m_detalle.Lineas.size()));
    for (int i = 0; i < m_detalle.Lineas.size(); ++i) {
        const TLineaDetalle& l = m_detalle.Lineas[i];
        GrdLineas->setItem(i, cCodigo, Celda(l.CodigoArticulo, false));
        GrdLineas->setItem(i, cCantidad, Celda(FormatFloat(cantidades, l.Cantidad), true));
        GrdLineas->setItem(i, cDescripcion, Celda(l.Descripcion, false));
        GrdLineas->setItem(i, cPUnitario, Celda(FormatFloat(importes, l.PrecioUnitario), true));
        GrdLineas->setItem(i, cPTotal, Celda(FormatFloat(importes, l.PrecioTotal), true));
        GrdLineas->setItem(i, cDivisa, Celda(l.Divisa, false));
        GrdLineas->setItem(i, cObservaciones, Celda(l.Observaciones, false));
        GrdLineas->setItem(i, cEntregado, Celda(FormatFloat(cantidades, l.Entregado), true, QColor(Qt::darkGreen)));
        GrdLineas->setItem(i, cPendiente, Celda(FormatFloat(cantidades, l.Pendiente), true, QColor(Qt::red)));
    }
    // The row is limited to the lines that are left: if row 4 was current and only 3 lines come
    // back, min(4, 2) selects row 2. The description column is used because it is not among those
    // PreparaFrm hides. When choosing lines, NoUpdate moves the current cell without touching the
    // selection.
    if (!m_detalle.Lineas.isEmpty())
        GrdLineas->setCurrentCell(std::min(actual, int(m_detalle.Lineas.size()) - 1), cDescripcion,
                                  m_uso == TUsoDetalle::ElegirLineas
                                      ? QItemSelectionModel::NoUpdate
                                      : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Called directly because a reload that leaves the same cell current emits no
    // currentCellChanged, although the quantities may be new.
    MovioLinea();
}

void TFrmComprobanteDetalle::MovioLinea()
{
    const int i = GrdLineas->currentRow();
    const bool hay = i >= 0 && i < m_detalle.Lineas.size();
    const bool visible = hay && m_detalle.ConPendientes && PendienteCorregible(m_detalle.Lineas[i]);
    PnlPendiente->setVisible(visible);
    if (visible) {
        const TLineaDetalle& l = m_detalle.Lineas[i];
        // Without the blocker, setRange and setValue would fire valueChanged for a change the user
        // did not make. The range goes first because setValue clamps to it: with an old maximum of
        // 5, a pending 8 would show as 5.
        const QSignalBlocker bloqueo(EdtPendiente);
        EdtPendiente->setRange(0, MaximoPendiente(l));
        EdtPendiente->setValue(l.Pendiente);
    }
    // The box now holds the stored quantity, or is hidden, so there is nothing to change yet;
    // valueChanged turns the button on again.
    BtnCambiarPendiente->setEnabled(false);
}

// Acts on the current row and does nothing without one or without the permission. Both the change
// and the re-read run guarded, so a rejected change still ends with a reloaded grid.
void TFrmComprobanteDetalle::CambiarPendienteLinea()
{
    const int i = GrdLineas->currentRow();
    if (i < 0 || i >= m_detalle.Lineas.size())
        return;
    if (!ChkPermiso(kPermisoCambiarPendiente, true))
        return;
    const TLineaDetalle l = m_detalle.Lineas[i];
    const double nuevo = EdtPendiente->value();
    RunGuarded([&] { CambiarPendiente(m_c.IdComprobante, l, nuevo); });
    // The lines as they stand now, whether the change went through or not.
    RunGuarded([&] { m_detalle = GetDetalleComprobante(m_c, m_uso, m_soloPendientes, m_tiposArticulo); });
    Cargar();
    BtnCambiarPendiente->setEnabled(false);
}

QString TFrmComprobanteDetalle::IdsElegidos() const
{
    QList<int> filas;
    for (const QModelIndex& ix : GrdLineas->selectionModel()->selectedRows())
        filas << ix.row();
    // The selection model does not promise row order. Picking row 4 and then row 1 may give {4,
    // 1}; sorted, the ids come out in the order of the grid.
    std::sort(filas.begin(), filas.end());
    QList<qint64> ids;
    for (int f : filas)
        if (f >= 0 && f < m_detalle.Lineas.size())
            ids << m_detalle.Lineas[f].IdVenta;
    return UnirIdsLineas(ids);
}

// Takes F10 only without modifiers, the keypad flag aside, and only when the selection panel is
// shown, which PreparaFrm does for ElegirLineas. Toggling the box runs the same handler as a
// click.
bool TFrmComprobanteDetalle::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F10 && !(key->modifiers() & ~Qt::KeypadModifier) && PnlSeleccion->isVisibleTo(this)) {
        ChkSeleccionarTodos->toggle();
        return true;
    }
    return false;
}

void PrendeFrmComprobanteDetalle(const TRComprobante& C)
{
    PrendeModal<TFrmComprobanteDetalle>(
        nullptr, [&](TFrmComprobanteDetalle& f) { return f.PreparaFrm(C, TUsoDetalle::VerComprobante); }, SinResultado);
}

// Returns 1 with the ids in WhereIdsIn. On any other end WhereIdsIn is left untouched, and the
// result is 0 when the grid was never filled or the modal result otherwise.
quint8 PrendeFrmComprobanteDetalleXIds(const QString&, const TRComprobante& C, bool SoloPendientes,
                                       const SetOfTipoComprobante& SoBTipoArticulos, QString& WhereIdsIn)
{
    return PrendeModal<TFrmComprobanteDetalle>(
        nullptr,
        [&](TFrmComprobanteDetalle& f) {
            return f.PreparaFrm(C, TUsoDetalle::ElegirLineas, SoloPendientes, SoBTipoArticulos);
        },
        [&](TFrmComprobanteDetalle& f, int r) {
            if (r != mrOk)
                return quint8(f.GrdLineas->rowCount() == 0 ? 0 : r);
            WhereIdsIn = f.IdsElegidos();
            return quint8(1);
        });
}

} // namespace trv
