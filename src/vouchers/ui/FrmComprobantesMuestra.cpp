/*
 * Lists vouchers in a grid and returns the one or several the user picks. An entry procedure fills
 * Filtro, calls PreparaFrm to set the selection mode and columns, then ArmaQ, which reads m_filas
 * and has Mostrar paint them. Grid row i is m_filas[i] throughout; the totals, the ids returned
 * and the commands rely on that match. Commands that change a voucher or the filter end in ArmaQ,
 * so the grid is read again. The result callbacks turn the current row or the selection into the
 * caller's output when the modal result is 1.
 */
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "vouchers/ui/ListadosComprobantesUi.h"

#include "core/text/Formatos.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/FrmDlgSupervisarAccion.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ui/FrmComprobanteDetalle.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace trv {

namespace {

// The function-local static is built on first use, so the setter may be called at any time. It is
// returned by reference so that SetImprimirListadoComprobantes can assign to it; an empty function
// means the built-in listing.
TImprimirListadoComprobantes& ImprimirListado()
{
    static TImprimirListadoComprobantes f;
    return f;
}

// Date 0 stands for no date and gives an empty cell.
QString Fecha(TDateTime f) { return f == 0 ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yy")); }
QString Importe(double v) { return TextoImporte(v); }

void Celda(QTableWidget* g, int fila, int col, const QString& t, bool derecha = false)
{
    auto* it = new QTableWidgetItem(t);
    if (derecha)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The grid takes ownership of the item and deletes the one it replaces.
    g->setItem(fila, col, it);
}

} // namespace

void SetImprimirListadoComprobantes(TImprimirListadoComprobantes f) { ImprimirListado() = std::move(f); }

TFrmComprobantesMuestra::TFrmComprobantesMuestra(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmComprobantesMuestra"));
    setWindowTitle(kCaptionMuestraComprobantes);
    // cColumnas closes the enum, so it equals the number of columns, 16. The header labels below
    // must stay in enum order, because cells are written by enum value.
    Grilla = new QTableWidget(0, cColumnas, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("IdComp"), QStringLiteral("Id_Empresa"), QStringLiteral("Fecha"),
                                       QStringLiteral("Tipo"), QStringLiteral("Número"), QStringLiteral("Cod.Emp"),
                                       QStringLiteral("Empresa"), QStringLiteral("Cantidad"), QStringLiteral("total"),
                                       QStringLiteral("Dif.S.Bal"), QStringLiteral("Saldo"), QStringLiteral("Estado"),
                                       QStringLiteral("Vence"), QStringLiteral("Dias Vto."),
                                       QStringLiteral("Dias Plazo"), QStringLiteral("Observaciones")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->horizontalHeader()->setSectionResizeMode(cEmpresa, QHeaderView::Stretch);
    // PreparaFrm decides again on cSinBalancear and cObservaciones; the other columns in this list
    // stay hidden.
    for (int c : {cIdEmpresa, cCantidad, cSinBalancear, cVence, cDiasVto, cObservaciones})
        Grilla->setColumnHidden(c, true);
    cuerpo()->addWidget(Grilla, 1);

    auto* pie = new QWidget(this);
    auto* lp = new QHBoxLayout(pie);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addStretch();
    LblPieTotal = new QLabel(pie);
    LblPieTotal->setObjectName(QStringLiteral("LblPieTotal"));
    LblPieSaldo = new QLabel(pie);
    LblPieSaldo->setObjectName(QStringLiteral("LblPieSaldo"));
    lp->addWidget(LblPieTotal);
    lp->addWidget(LblPieSaldo);
    cuerpo()->addWidget(pie);

    PnlSeleccion = new QWidget(this);
    PnlSeleccion->setObjectName(QStringLiteral("PnlSeleccion"));
    auto* ls = new QHBoxLayout(PnlSeleccion);
    ls->setContentsMargins(0, 0, 0, 0);
    ChkSeleccionarTodos = new QCheckBox(QStringLiteral("Seleccionar todos [F10]"), PnlSeleccion);
    ChkSeleccionarTodos->setObjectName(QStringLiteral("ChkSeleccionarTodos"));
    ls->addWidget(ChkSeleccionarTodos);
    ls->addStretch();
    ls->addWidget(new QLabel(QStringLiteral("Ttl.Saldo Selecc. :"), PnlSeleccion));
    LblTtlSaldoSelecc = new QLabel(PnlSeleccion);
    LblTtlSaldoSelecc->setObjectName(QStringLiteral("LblTtlSaldoSelecc"));
    ls->addWidget(LblTtlSaldoSelecc);
    ls->addWidget(new QLabel(QStringLiteral("Total Selecc. :"), PnlSeleccion));
    LblTotalSelecc = new QLabel(PnlSeleccion);
    LblTotalSelecc->setObjectName(QStringLiteral("LblTotalSelecc"));
    ls->addWidget(LblTotalSelecc);
    cuerpo()->addWidget(PnlSeleccion);
    PnlSeleccion->setVisible(false);

    BtnDetalle = new QPushButton(QStringLiteral("&Detalle [F4]"), this);
    BtnRefrescar = new QPushButton(QStringLiteral("&Refrescar [F5]"), this);
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir [F7]"), this);
    // Each button goes in at position 0 and pushes the earlier ones along, so from the left they
    // end up as Imprimir, Refrescar, Detalle.
    for (QPushButton* b : {BtnDetalle, BtnRefrescar, BtnImprimir})
        botones()->insertWidget(0, b);

    BarraEstado = new QStatusBar(this);
    BarraEstado->setSizeGripEnabled(false);
    auto* p1 = new QLabel(BarraEstado);
    // Movio finds these two labels by object name, so a renamed label would stop being updated
    // without any error.
    p1->setObjectName(QStringLiteral("PnlBuscar"));
    auto* p2 = new QLabel(BarraEstado);
    p2->setObjectName(QStringLiteral("PnlMostrados"));
    BarraEstado->addWidget(p1, 1);
    BarraEstado->addPermanentWidget(p2);
    cuerpo()->addWidget(BarraEstado);

    // Nothing is connected to this action. It serves as the key that AbrirComprobante hands to
    // ChkActionSupervisada before opening a voucher.
    ActCompEstado = new QAction(this);
    ActCompEstado->setObjectName(QStringLiteral("ActCompEstado"));
    addAction(ActCompEstado);

    connect(BtnDetalle, &QPushButton::clicked, this, [this] { VerDetalle(); });
    connect(BtnRefrescar, &QPushButton::clicked, this, [this] { Refrescar(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { AbrirComprobante(); });
    connect(Grilla, &QTableWidget::cellClicked, this, [this](int fila, int col) {
        if (col == cObservaciones && !Grilla->isColumnHidden(cObservaciones))
            Anotar(fila);
    });
    connect(Grilla, &QTableWidget::currentCellChanged, this, [this] { Movio(); });
    connect(Grilla, &QTableWidget::itemSelectionChanged, this, [this] { SeleccionCambio(); });
    // Selecting or clearing makes the grid emit itemSelectionChanged, which updates the selected
    // totals through SeleccionCambio. Focus then goes back to the grid so the keyboard keeps
    // acting on the rows.
    connect(ChkSeleccionarTodos, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Grilla->selectAll();
        else
            Grilla->clearSelection();
        Grilla->setFocus();
    });
}

// Filtro.EsSinBalancear must be set before this call, since it decides here whether the imbalance
// column shows. ArmaQ comes afterwards, because it looks at m_multiple when it places the current
// row.
void TFrmComprobantesMuestra::PreparaFrm(bool Multiple)
{
    m_multiple = Multiple;
    Grilla->setSelectionMode(Multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    PnlSeleccion->setVisible(Multiple);
    Grilla->setColumnHidden(cSinBalancear, !Filtro.EsSinBalancear);
    // Starts as false so that a failed read leaves the notes column hidden and the window at its
    // normal size. verId below works the same way for the id column.
    bool obs = false;
    RunGuarded([&] { obs = UsaObservacionEnComprobantes(); });
    Grilla->setColumnHidden(cObservaciones, !obs);
    if (obs) {
        QFont f = Grilla->font();
        f.setPointSize(8);
        Grilla->setFont(f);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    ProcActionsList(this);
    bool verId = false;
    RunGuarded([&] { verId = IdComprobanteVisible(); });
    Grilla->setColumnHidden(cId, !verId);
}

// Replaces m_filas with a new read of Filtro and repaints. A failed read gives an empty list, not
// the previous rows, so the grid never shows vouchers that do not match the filter in force.
void TFrmComprobantesMuestra::ArmaQ()
{
    // Taken before Mostrar rebuilds the rows, which would lose the position.
    const int fila = Grilla->currentRow();
    QList<TFilaMuestra> filas;
    if (!RunGuarded([&] { filas = LeerMuestra(Filtro); }))
        filas.clear();
    m_filas = filas;
    Mostrar();
    // The old row number is kept within the new list: row 5 with three vouchers left becomes
    // clamp(5, 0, 2) = 2, and -1 (no current row) becomes 0. The list must not be empty, as the
    // upper bound would then be -1, below the lower one. With several selectable, NoUpdate moves
    // the current row without selecting it; otherwise the row is selected too.
    if (!m_filas.isEmpty())
        Grilla->setCurrentCell(std::clamp(fila, 0, int(m_filas.size()) - 1), cFecha,
                               m_multiple ? QItemSelectionModel::NoUpdate
                                          : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Called directly because an empty list sets no current cell, and the count in the status bar
    // must still be refreshed.
    Movio();
}

// Paints m_filas, one grid row per element and in the same order, and adds up the footer totals on
// the way.
void TFrmComprobantesMuestra::Mostrar()
{
    // m_filas already holds the new list while the grid still has the old rows. Without the
    // blocker, a selection signal during the rebuild could make SeleccionCambio index m_filas with
    // a row it no longer has. The blocker also silences currentCellChanged.
    const QSignalBlocker bloqueo(Grilla);
    Grilla->clearContents();
    Grilla->setRowCount(int(m_filas.size()));
    double total = 0;
    double saldo = 0;
    for (int i = 0; i < m_filas.size(); ++i) {
        const TFilaMuestra& r = m_filas[i];
        Celda(Grilla, i, cId, QString::number(r.IdComprobante), true);
        Celda(Grilla, i, cIdEmpresa, QString::number(r.IdEmpresa), true);
        Celda(Grilla, i, cFecha, Fecha(r.Fecha));
        Celda(Grilla, i, cTipo, r.TipoAbreviado);
        Celda(Grilla, i, cNumero, r.NroComprobanteLegal);
        Celda(Grilla, i, cCodEmp, r.CodigoEmpresa);
        Celda(Grilla, i, cEmpresa, r.NombreEmpresa);
        Celda(Grilla, i, cCantidad, QStringLiteral("0"), true);
        Celda(Grilla, i, cTotal, Importe(r.Total), true);
        Celda(Grilla, i, cSinBalancear, Importe(r.SinBalancear), true);
        Celda(Grilla, i, cSaldo, Importe(r.Saldo), true);
        Celda(Grilla, i, cEstado, r.EstadoSTR);
        Celda(Grilla, i, cVence, Fecha(r.Vence));
        Celda(Grilla, i, cDiasVto, QString::number(r.DiasAlVenc), true);
        Celda(Grilla, i, cDiasPlazo, QString::number(r.DiasCondPago), true);
        Celda(Grilla, i, cObservaciones, r.Observaciones);
        total += r.Total;
        saldo += r.Saldo;
    }
    LblPieTotal->setText(Importe(total));
    LblPieSaldo->setText(Importe(saldo));
    Grilla->setToolTip(m_filas.isEmpty() ? kSinComprobantesParaMostrar : QString());
    // The grid's signals are still blocked here, so the selected totals are brought up to date by
    // hand.
    SeleccionCambio();
}

// Adds up the selected vouchers from m_filas, not from the cell texts, so the sums do not depend
// on how the amounts are formatted. With single selection the panel is hidden and there is nothing
// to do.
void TFrmComprobantesMuestra::SeleccionCambio()
{
    if (!m_multiple)
        return;
    double saldo = 0;
    double total = 0;
    for (const QModelIndex& i : Grilla->selectionModel()->selectedRows()) {
        saldo += m_filas[i.row()].Saldo;
        total += m_filas[i.row()].Total;
    }
    LblTtlSaldoSelecc->setText(Importe(saldo));
    LblTotalSelecc->setText(Importe(total));
}

void TFrmComprobantesMuestra::Movio()
{
    if (auto* p = BarraEstado->findChild<QLabel*>(QStringLiteral("PnlBuscar")))
        p->setText(QStringLiteral("Buscar por Nombre : Ctrl + B"));
    if (auto* p = BarraEstado->findChild<QLabel*>(QStringLiteral("PnlMostrados")))
        p->setText(QStringLiteral("Comprobantes mostrados : ") + QString::number(m_filas.size()));
}

bool TFrmComprobantesMuestra::Localizar(qint32 IdComp)
{
    for (int i = 0; i < m_filas.size(); ++i)
        if (m_filas[i].IdComprobante == IdComp) {
            // cFecha is used because no code here hides that column, unlike cId, which is often
            // hidden.
            Grilla->setCurrentCell(i, cFecha);
            return true;
        }
    return false;
}

// The bounds check covers a grid with no current row, where currentRow() is -1. Callers take 0 as
// "no voucher" and must test for it before reading.
qint32 TFrmComprobantesMuestra::IdActual() const
{
    const int i = Grilla->currentRow();
    return i >= 0 && i < m_filas.size() ? m_filas[i].IdComprobante : 0;
}

QString TFrmComprobantesMuestra::IdsSeleccionados() const
{
    QList<int> filas;
    for (const QModelIndex& i : Grilla->selectionModel()->selectedRows())
        filas << i.row();
    // selectedRows() gives no promise of grid order, so the rows are sorted first. If row 2 (id 9)
    // was picked before row 0 (id 7), the rows become 0, 2 and the ids 7, 9.
    std::sort(filas.begin(), filas.end());
    QList<qint32> ids;
    for (int f : filas)
        ids << m_filas[f].IdComprobante;
    return UnirIdsMuestra(ids);
}

void TFrmComprobantesMuestra::AbrirComprobante()
{
    const qint32 id = IdActual();
    // The id is tested first, so supervision is not asked for when there is no voucher to open.
    if (id == 0 || !ChkActionSupervisada(ActCompEstado))
        return;
    PrendeFrmComprobantesABMxId(id);
    // The voucher may have been changed in the window just closed, so the list is read again.
    ArmaQ();
}

void TFrmComprobantesMuestra::VerDetalle()
{
    const qint32 id = IdActual();
    TRComprobante c;
    bool hay = false;
    // The tests run from left to right: no read without an id, and no detail window when the read
    // failed or found nothing.
    if (id == 0 || !RunGuarded([&] { hay = GetRComprobante(id, c); }) || !hay)
        return;
    PrendeFrmComprobanteDetalle(c);
}

// Prints every voucher listed, whatever is selected. The ids go to the function set through
// SetImprimirListadoComprobantes when there is one, otherwise to the general listing.
void TFrmComprobantesMuestra::Imprimir()
{
    if (m_filas.isEmpty())
        return;
    QList<qint32> ids;
    for (const TFilaMuestra& r : m_filas)
        ids << r.IdComprobante;
    if (ImprimirListado())
        ImprimirListado()(UnirIdsMuestra(ids));
    else
        RunGuarded([&] { PrendeFrmComprobantesRptComprobantesXWhereIdsIN(UnirIdsMuestra(ids)); });
}

void TFrmComprobantesMuestra::BuscarNombre()
{
    // The prompt works on a copy that starts with the name in force, so cancelling leaves the
    // filter as it was.
    QString nombre = Filtro.WhereNombreLike;
    if (PrendeFrmLineaLargoFijo(QStringLiteral("Nombre a buscar"), nombre, kLargoNombreBuscado, false) != 1)
        return;
    Filtro.WhereNombreLike = nombre;
    ArmaQ();
}

void TFrmComprobantesMuestra::Refrescar()
{
    Filtro.WIdsCompIn.clear();
    ArmaQ();
}

// Edits the notes of one voucher, saves them and reads the list again. Cancelling or a failed save
// returns before the reread, leaving the grid as it was.
void TFrmComprobantesMuestra::Anotar(int Fila)
{
    if (Fila < 0 || Fila >= m_filas.size())
        return;
    // A copy, so that the id saved is the one of the row clicked even if m_filas is replaced while
    // the prompt is open.
    const TFilaMuestra r = m_filas[Fila];
    QString texto = r.Observaciones;
    if (PrendeFrmLineaLargoFijo(TituloObservacion(r), texto, kLargoObservacionMuestra, false) != 1)
        return;
    if (!RunGuarded([&] { GuardarObservacionComprobante(r.IdComprobante, texto); }))
        return;
    ArmaQ();
    // The new list may be shorter than the old one, so the row is checked again before going back
    // to it. setCurrentCell does not emit cellClicked, so the prompt does not open a second time.
    if (Fila < m_filas.size())
        Grilla->setCurrentCell(Fila, cObservaciones);
}

void TFrmComprobantesMuestra::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    Grilla->setFocus();
}

// Returns true when the key has been dealt with. Plain Enter and keys not listed go to the base
// dialog, while Alt+Enter opens the current voucher.
bool TFrmComprobantesMuestra::TeclaDialogo(QKeyEvent* key)
{
    const Qt::KeyboardModifiers m = key->modifiers();
    switch (key->key()) {
    case Qt::Key_F4: VerDetalle(); return true;
    case Qt::Key_F5: ArmaQ(); return true;
    case Qt::Key_F7:
        if (m & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        Imprimir();
        return true;
    case Qt::Key_F10:
        // Toggling the box runs its handler, which does the selecting, so F10 alternates between
        // all and none. The key counts as handled even when the panel is hidden.
        if (PnlSeleccion->isVisible())
            ChkSeleccionarTodos->toggle();
        return true;
    case Qt::Key_B:
        if (m == Qt::ControlModifier) {
            BuscarNombre();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m & Qt::AltModifier) {
            AbrirComprobante();
            return true;
        }
        return TFrmDlgBase::TeclaDialogo(key);
    default: return TFrmDlgBase::TeclaDialogo(key);
    }
}

// ---- Entry procedures ---------------------------------------------------------

quint8 PrendeFrmComprobantesMuestra(const QString& Titulo, bool BuscaXFecha, bool BuscaXEmpresa, qint32 IdEmpresa,
                                    const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                    TRComprobante& C)
{
    Q_UNUSED(BuscaXEmpresa); // the company filter applies whenever a company is given
    // Keeps a cancelled date question apart from a cancelled window: the last line returns 0 for
    // the first and the modal result for the second.
    bool fechasCanceladas = false;
    const int r = PrendeModal<TFrmComprobantesMuestra>(
        nullptr,
        [&](TFrmComprobantesMuestra& f) {
            // The filter is reset and filled before PreparaFrm and ArmaQ, since both read it.
            f.Filtro = TFiltroMuestra{};
            f.Filtro.IdEmpresa = IdEmpresa;
            f.Filtro.SoTipos = SoTipos;
            f.Filtro.SoEstados = SoEstados;
            f.PreparaFrm(false);
            f.Grilla->setColumnHidden(TFrmComprobantesMuestra::cEstado, false);
            f.PoneTitulo(Titulo, kCaptionMuestraComprobantes);
            const QString sinNada = MensajeSinComprobantes(SoTipos, SoEstados);
            // With a date range, an empty result gives the message and asks for the dates again,
            // until something is found or the question is cancelled. Without one, asking again
            // would change nothing, so the loop ends and the window opens with an empty grid.
            for (;;) {
                if (BuscaXFecha && PrendeFrmFechasDesdeHasta(QStringLiteral("Comprobantes entre Fechas"),
                                                             f.Filtro.FDesde, f.Filtro.FHasta) != 1) {
                    fechasCanceladas = true;
                    return false;
                }
                f.ArmaQ();
                if (!f.Filas().isEmpty())
                    break;
                MsgQuerySinResultado(0, sinNada);
                if (!BuscaXFecha)
                    break;
                f.Filtro.WIdsCompIn.clear();
            }
            // C serves as input and output: an id in it on entry chooses the starting row, and on
            // acceptance it receives the chosen voucher.
            if (C.IdComprobante != 0 && !f.Filas().isEmpty())
                f.Localizar(C.IdComprobante);
            return true;
        },
        [&](TFrmComprobantesMuestra& f, int modal) {
            if (modal == 1) {
                const qint32 id = f.IdActual();
                TRComprobante leido;
                if (id != 0 && RunGuarded([&] { GetRComprobante(id, leido); }))
                    C = leido;
            }
            return modal;
        });
    return fechasCanceladas ? 0 : quint8(r);
}

namespace {

// The several-vouchers modes: 0 without a window for an empty list.
int MuestraXIds(const QString& Titulo, QString& WhereIdsCompIn, bool SinBalancear)
{
    QString ids;
    if (!RunGuarded([&] { ids = LimpiarListaIdsMuestra(WhereIdsCompIn); }) || ids.isEmpty())
        return 0;
    return PrendeModal<TFrmComprobantesMuestra>(
        nullptr,
        [&](TFrmComprobantesMuestra& f) {
            // Both fields are set before PreparaFrm, which reads EsSinBalancear, and ArmaQ, which
            // reads the whole filter.
            f.Filtro.WIdsCompIn = ids;
            f.Filtro.EsSinBalancear = SinBalancear;
            f.PreparaFrm(true);
            f.PoneTitulo(Titulo, kCaptionMuestraComprobantes);
            f.ArmaQ();
        },
        [&](TFrmComprobantesMuestra& f, int modal) {
            if (modal == 1)
                WhereIdsCompIn = f.IdsSeleccionados();
            return modal;
        });
}

} // namespace

quint8 PrendeFrmComprobantesMuestraXIds(const QString& Titulo, QString& WhereIdsCompIn)
{
    return quint8(MuestraXIds(Titulo, WhereIdsCompIn, false));
}

bool PrendeFrmComprobantesMuestraSinBalancearXIds(const QString& Titulo, QString& WhereIdsCompIn)
{
    // Cancelling and an empty list both give false here; the quint8 variant above tells them
    // apart.
    return MuestraXIds(Titulo, WhereIdsCompIn, true) == 1;
}

quint8 PrendeFrmComprobantesMuestraXIdsGetSoloUno(const QString& Titulo, const QString& WhereIdsCompIn,
                                                  TRComprobante& C)
{
    // The list is used as given, without the cleaning MuestraXIds does, so a form such as "(7,9)"
    // is refused with a message and 2. A list that passes but is blank returns 0 in silence.
    if (!EsListaIdsMuestra(WhereIdsCompIn) || WhereIdsCompIn.contains(QLatin1Char('(')) ||
        WhereIdsCompIn.contains(QLatin1Char(')'))) {
        MsjError(QStringLiteral("La lista de comprobantes no es válida."));
        return 2;
    }
    if (WhereIdsCompIn.trimmed().isEmpty())
        return 0;
    return quint8(PrendeModal<TFrmComprobantesMuestra>(
        nullptr,
        [&](TFrmComprobantesMuestra& f) {
            f.Filtro.WIdsCompIn = WhereIdsCompIn;
            f.PreparaFrm(false);
            f.PoneTitulo(Titulo, kCaptionMuestraComprobantes);
            f.ArmaQ();
            if (C.IdComprobante != 0)
                f.Localizar(C.IdComprobante);
        },
        [&](TFrmComprobantesMuestra& f, int modal) {
            if (modal == 1) {
                const qint32 id = f.IdActual();
                TRComprobante leido;
                bool hay = false;
                // The voucher is read into a local and copied only once it was found, so C keeps
                // its old contents on a failed read, a missing voucher or no current row.
                if (id != 0 && RunGuarded([&] { hay = GetRComprobante(id, leido); }) && hay)
                    C = leido;
            }
            return modal;
        }));
}

} // namespace trv
