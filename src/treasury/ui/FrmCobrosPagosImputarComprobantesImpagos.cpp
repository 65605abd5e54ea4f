/*
 * Spreads an amount over an entity's unpaid vouchers, row by row or automatically, and hands the
 * outcome back through the caller's references. PrendeFrmCobrosPagosImputarComprobantesImpagos
 * prepares M, fills the widgets and, unless there are no rows or the mode is automatic, shows the
 * dialog. Buttons, keys and the grid's menu lead to the same few methods, which change M first and
 * then redraw from its fields, so the widgets follow M. The m_refrescando flag keeps a redraw from
 * being taken for a user's move in the grid.
 */
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace trv {

namespace {

const QString kFormato = QStringLiteral("#,##0.00");

// A field that is not habilitado becomes read-only instead of disabled, so its text can still be
// selected and copied.
QLineEdit* Edit(QWidget* padre, const char* nombre, bool habilitado)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(!habilitado);
    return e;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& caption)
{
    auto* b = new QPushButton(caption, padre);
    b->setObjectName(QLatin1String(nombre));
    // Push buttons inside a QDialog are auto-default unless told otherwise; Enter in an edit would
    // then also click one of them, on top of the edit's own returnPressed.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds and connects the widgets. They show no data until M.Preparar and then Refrescar have
// run.
TFrmCobrosPagosImputarComprobantesImpagos::TFrmCobrosPagosImputarComprobantesImpagos(QWidget* parent)
    : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmCobrosPagosImputarComprobantesImpagos"));
    setWindowTitle(QStringLiteral("Imputar Comprobantes Impagos"));

    auto* cab = new QGridLayout();
    EdtEmpresa = Edit(this, "EdtEmpresa", false);
    EdtEmpresa->setAlignment(Qt::AlignLeft);
    EdtSaldoCtaCte = Edit(this, "EdtSaldoCtaCte", false);
    EdtImpAImputar = Edit(this, "EdtImpAImputar", true);
    EdtImpAImputar->setMaxLength(14);
    EdtTotImputado = Edit(this, "EdtTotImputado", false);
    EdtResta = Edit(this, "EdtResta", false);
    cab->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
    cab->addWidget(EdtEmpresa, 0, 1, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Saldo Cta.Cte."), this), 0, 4);
    cab->addWidget(EdtSaldoCtaCte, 0, 5);
    cab->addWidget(new QLabel(QStringLiteral("Total"), this), 1, 0);
    cab->addWidget(EdtImpAImputar, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Imputado"), this), 1, 2);
    cab->addWidget(EdtTotImputado, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Resta"), this), 1, 4);
    cab->addWidget(EdtResta, 1, 5);
    cuerpo()->addLayout(cab);

    Grilla = new QTableWidget(0, 9, this);
    Grilla->setObjectName(QStringLiteral("cxGrdComprobantes"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Vence"), QStringLiteral("Tipo"),
                                       QStringLiteral("Número"), QStringLiteral("Total"), QStringLiteral("Saldo"),
                                       QStringLiteral("Imputado"), QStringLiteral("Restante"),
                                       QStringLiteral("Estado")});
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells are display only; amounts enter through EdtImporte and reach the grid when
    // Refrescar rewrites it.
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->verticalHeader()->hide();
    // Without this policy the table would not emit customContextMenuRequested, and the menu
    // connected below would never open.
    Grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    cuerpo()->addWidget(Grilla);

    auto* fila = new QHBoxLayout();
    LblImporte = new QLabel(this);
    LblImporte->setObjectName(QStringLiteral("LblImporte"));
    EdtImporte = Edit(this, "EdtImporte", true);
    EdtImporte->setMaxLength(10);
    BtnImputar = Boton(this, "BtnImputar", QStringLiteral("&Imputar [F5]"));
    BtnAutomatico = Boton(this, "BtnAutomatico", QStringLiteral("&Automatico [F7]"));
    BtnRestablecer = Boton(this, "BtnRestablecer", QStringLiteral("&Restablecer"));
    BtnRestablecerTodo = Boton(this, "BtnRestablecerTodo", QStringLiteral("&Restablecer Todo"));
    fila->addWidget(LblImporte);
    fila->addWidget(EdtImporte);
    fila->addWidget(BtnImputar);
    fila->addWidget(BtnAutomatico);
    fila->addWidget(BtnRestablecer);
    fila->addWidget(BtnRestablecerTodo);
    cuerpo()->addLayout(fila);

    BtnVerComprobante = Boton(this, "BtnVerComprobante", QStringLiteral("&Ver Comprobante"));
    BtnImprimir = Boton(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnVolver = Boton(this, "BtnVolver", QStringLiteral("&Volver"));
    botones()->insertWidget(0, BtnVerComprobante);
    botones()->insertWidget(1, BtnImprimir);
    botones()->addWidget(BtnVolver);

    EdtImporte->installEventFilter(this);
    connect(BtnImputar, &QPushButton::clicked, this, [this] { Imputar(); });
    connect(EdtImporte, &QLineEdit::returnPressed, this, [this] { Imputar(); });
    connect(BtnAutomatico, &QPushButton::clicked, this, [this] { Automatico(); });
    connect(BtnRestablecer, &QPushButton::clicked, this, [this] { Restablecer(); });
    connect(BtnRestablecerTodo, &QPushButton::clicked, this, [this] { RestablecerTodo(); });
    // done() does not pass through reject(), so Volver closes without the confirmation that
    // reject() asks. The result is still mrCancel, which makes the opening function empty the
    // caller's list.
    connect(BtnVolver, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(EdtImpAImputar, &QLineEdit::editingFinished, this, [this] { SalirTotal(); });
    connect(BtnVerComprobante, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The current row is checked against both ends because it may point at no row, for
            // instance when the list is empty.
            if (M.Fila >= 0 && M.Fila < M.Filas.size())
                ProveedorComprobantes().VerComprobante(M.Filas[M.Fila].IdComprobante);
        });
    });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The row is noted before printing and made current again afterwards, in case it moves
            // in between.
            const int fila = M.Fila;
            ProveedorComprobantes().ImprimirComprobantes(M.IdsFilas());
            IrAFila(fila);
        });
    });
    // Fires for the user's moves and also for setRowCount and setCurrentCell in code; the flag
    // lets through only those made outside Refrescar.
    connect(Grilla, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!m_refrescando)
            IrAFila(row);
    });
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        M.ProponerImporte();
        MostrarTotales();
    });
    connect(Grilla, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        QAction* imputar = menu.addAction(QStringLiteral("Imputar"));
        // Closing the menu without a choice gives a null action, which matches neither branch
        // below.
        QAction* restablecer = menu.addAction(QStringLiteral("Restablecer"));
        QAction* elegida = menu.exec(Grilla->viewport()->mapToGlobal(p));
        if (elegida == imputar) {
            M.ProponerImporte();
            // Imputar reads the amount from the text of EdtImporte, so the proposed amount has to
            // be written there before the call.
            MostrarTotales();
            Imputar();
        } else if (elegida == restablecer) {
            Restablecer();
        }
    });
}

// The order of textos must match the header labels set in the constructor. Row i has to exist in
// the grid already, which is why Refrescar sets the row count first; setItem takes ownership of
// the new item and deletes the one it replaces.
void TFrmCobrosPagosImputarComprobantesImpagos::MostrarFila(int i)
{
    const TFilaImputacion& f = M.Filas[i];
    const QStringList textos{FechaAStr(true, f.Fecha),
                             FechaAStr(true, f.Vence),
                             f.TipoAbreviado,
                             f.NroComprobanteLegal,
                             FormatFloat(kFormato, f.Total),
                             FormatFloat(kFormato, f.Saldo),
                             FormatFloat(kFormato, f.ImporteAImputar),
                             FormatFloat(kFormato, f.SaldoRestante),
                             f.EstadoPosSTR};
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        // Columns 4 to 7 are the amounts, Total to Restante, aligned right so their decimals line
        // up.
        if (c >= 4 && c <= 7)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grilla->setItem(i, c, item);
    }
}

void TFrmCobrosPagosImputarComprobantesImpagos::MostrarTotales()
{
    EdtImpAImputar->setText(FormatFloat(kFormato, M.ImpAImputar));
    EdtTotImputado->setText(FormatFloat(kFormato, M.TotImputado));
    EdtResta->setText(FormatFloat(kFormato, M.Resta));
    // Written without thousands grouping, unlike the totals, because Imputar passes this same text
    // back to M.ImputarManual. 1234.5 has no separator after its 1 here, but has one in the
    // totals.
    EdtImporte->setText(FormatFloat(QStringLiteral("0.00"), M.ImporteEdit));
    LblImporte->setText(M.LabelImporte);
    BtnAutomatico->setEnabled(M.AutomaticoHabilitado);
    if (EdtImporte->hasFocus())
        EdtImporte->selectAll();
}

// Rewrites the whole window from M. The flag covers the row count, the cells and the current cell,
// since their signals would otherwise call IrAFila while the grid is half filled.
void TFrmCobrosPagosImputarComprobantesImpagos::Refrescar()
{
    m_refrescando = true;
    setWindowTitle(M.Titulo);
    EdtEmpresa->setText(M.EmpresaTexto);
    EdtSaldoCtaCte->setText(M.SaldoTexto);
    Grilla->setRowCount(int(M.Filas.size()));
    for (int i = 0; i < M.Filas.size(); ++i)
        MostrarFila(i);
    if (!M.Filas.isEmpty())
        Grilla->setCurrentCell(M.Fila, 0);
    m_refrescando = false;
    MostrarTotales();
}

// The list is cleared once shown so that the next operation does not repeat old messages. Imputar
// and Restablecer call this before redrawing.
void TFrmCobrosPagosImputarComprobantesImpagos::MostrarMensajes()
{
    for (const QString& m : M.Mensajes)
        MsjInfo(m);
    M.Mensajes.clear();
}

// Tells M which row is current and refreshes the totals and the amount field, without touching the
// cells.
void TFrmCobrosPagosImputarComprobantesImpagos::IrAFila(int fila)
{
    RunGuarded([&] {
        M.IrAFila(fila);
        MostrarTotales();
    });
}

// The button, F5, Enter in the amount field and the grid's menu all end here. If ImputarManual
// throws, the messages, the redraw and the focus change are skipped, so the typed text stays as it
// was. Otherwise the focus returns to the amount with its text selected, ready for the next one.
void TFrmCobrosPagosImputarComprobantesImpagos::Imputar()
{
    RunGuarded([this] {
        M.ImputarManual(EdtImporte->text());
        MostrarMensajes();
        Refrescar();
        EdtImporte->setFocus();
        EdtImporte->selectAll();
    });
}

void TFrmCobrosPagosImputarComprobantesImpagos::Automatico()
{
    RunGuarded([this] {
        M.Automatico();
        Refrescar();
    });
}

void TFrmCobrosPagosImputarComprobantesImpagos::Restablecer()
{
    RunGuarded([this] {
        M.Restablecer();
        MostrarMensajes();
        Refrescar();
    });
}

void TFrmCobrosPagosImputarComprobantesImpagos::RestablecerTodo()
{
    RunGuarded([this] {
        M.RestablecerTodo();
        Refrescar();
    });
}

// Runs when the total field loses focus or takes Enter. The text is parsed, given to M and then
// rewritten in the standard format; the grid rows are not redrawn.
void TFrmCobrosPagosImputarComprobantesImpagos::SalirTotal()
{
    if (m_refrescando)
        return;
    RunGuarded([this] {
        M.SalirTotal(LeerImporteEdit(EdtImpAImputar->text()));
        MostrarTotales();
    });
}

bool TFrmCobrosPagosImputarComprobantesImpagos::Aceptable()
{
    // Starts as false so that an exception while getting the question counts as a refusal. An
    // empty question means there is nothing to confirm, and the answer is yes without asking.
    bool aceptar = false;
    RunGuarded([&] {
        const QString pregunta = M.PreguntaAceptar();
        aceptar = pregunta.isEmpty() || MsgConfirma(pregunta);
    });
    return aceptar;
}

// Escape arrives here as well; answering no leaves the dialog open with its state intact.
void TFrmCobrosPagosImputarComprobantesImpagos::reject()
{
    if (MsgConfirma(QStringLiteral("Cancela la operación?.")))
        TFrmDlgBase::reject();
}

bool TFrmCobrosPagosImputarComprobantesImpagos::eventFilter(QObject* watched, QEvent* event)
{
    // A left click in the amount edit selects its whole text.
    if (watched == EdtImporte && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        EdtImporte->selectAll();
    // The event still goes on to the edit, so the selection is added to normal click handling
    // instead of replacing it.
    return TFrmDlgBase::eventFilter(watched, event);
}

bool TFrmCobrosPagosImputarComprobantesImpagos::TeclaDialogo(QKeyEvent* key)
{
    // Combinations such as Shift+F5 are left alone. The keypad modifier is tolerated because
    // keypad arrows carry it.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_F5: Imputar(); return true;
    case Qt::Key_F7:
        if (BtnAutomatico->isEnabled())
            Automatico();
        // F7 counts as handled even while the button is disabled, so it goes no further.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With the focus on the grid, the table moves its own row; handling the arrow here too
        // would be redundant.
        if (!M.Filas.isEmpty() && !Grilla->hasFocus()) {
            // Clamped to the list: with 5 rows, Down on row 4 gives 5 and is held at 4, and Up on
            // row 0 gives -1 and is held at 0. The resulting cell change reaches M through
            // IrAFila.
            const int fila = qBound(0, M.Fila + (key->key() == Qt::Key_Up ? -1 : 1), int(M.Filas.size()) - 1);
            Grilla->setCurrentCell(fila, 0);
            return true;
        }
        return false;
    default: return false;
    }
}

// Returns 0 when the amount is not positive, leaving the list as it was; otherwise the modal
// result, mrOk meaning accepted. CImpagos and ImporteAImputar are both input and output.
quint8 PrendeFrmCobrosPagosImputarComprobantesImpagos(TOperCobranza TOperacion, bool ModoAutomatico,
                                                      TDateTime FechaImputacion, char CodDivisa,
                                                      TAComprobantesImpagos& CImpagos, double& ImporteAImputar,
                                                      const TREmpresa& E)
{
    // Written as a negation so that a NaN amount is refused too, along with zero and negatives.
    if (!(ImporteAImputar > 0)) {
        MsjInfo(QStringLiteral("Operación Cancelada"));
        return 0;
    }
    const EnterModeScope enterOn(true);
    return PrendeModal<TFrmCobrosPagosImputarComprobantesImpagos>(
        nullptr,
        [&](TFrmCobrosPagosImputarComprobantesImpagos& f) {
            f.M.Preparar(TOperacion, FechaImputacion, CodDivisa, CImpagos, ImporteAImputar, E);
            f.Refrescar();
            // Nothing to show: the pay-on-account question decides; the
            // automatic mode never shows the window.
            if (!f.M.HayFilas())
                return false;
            if (ModoAutomatico) {
                f.M.Automatico();
                return false;
            }
            f.EdtImporte->setFocus();
            return true;
        },
        [&](TFrmCobrosPagosImputarComprobantesImpagos& f, int modal) -> quint8 {
            // With no rows the answer alone sets the result, and neither the list nor the amount
            // is written back.
            if (!f.M.HayFilas())
                return MsgConfirma(f.M.PreguntaSinComprobantes()) ? quint8(mrOk) : quint8(mrCancel);
            // The automatic mode shows no window, so there is no modal result to respect and it
            // counts as accepted.
            const int r = ModoAutomatico ? int(mrOk) : modal;
            if (r == mrOk) {
                f.M.SetACImpagos(CImpagos, true);
                // The total can be edited in the window, so the caller must go on with this figure
                // and not the one it passed.
                ImporteAImputar = f.M.ImpAImputar;
            } else {
                // Any result but mrOk empties the caller's list, so no partial imputation
                // survives; the amount keeps its original value.
                VaciarACompImpagos(CImpagos);
            }
            return quint8(r);
        });
}

} // namespace trv
