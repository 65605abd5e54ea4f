/*
 * Builds two modal windows over vehicle units: a searchable, multi-select list and an editor for
 * one unit. In the list, the search boxes, the state list and the article buttons all lead to
 * BuscaVehiculo, which queries with the shared m_filtro, keeps the rows in m_filas and has Mostrar
 * redraw the grid. Grid row numbers are indexes into m_filas, and m_orden keeps the selected ids
 * in the order they were picked. The list opens the editor to create or change a unit and searches
 * again after a save. PreparaFrm has to run before either window is used, and the two free
 * functions at the ends of the classes do that and hand the result back through a reference
 * parameter.
 */
#include "invoicing/ui/FrmVehiculos.h"

#include "articles/Articulos.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/Proveedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// How many rows PageUp and PageDown move in the grid, whatever its height on screen.
constexpr int kFilasPaginaVehiculos = 12;

// Auto-default is turned off because Qt gives it to push buttons inside a dialog, and Enter in a
// text box would then click one of them. Here Enter has its own meaning in the list and must not
// save in the editor.
QPushButton* BotonVehiculos(const char* nombre, const QString& texto, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* EditVehiculos(const char* nombre, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    return e;
}

// The state list "Estado :": the states of each choice.
const QList<QPair<QString, TSetOfByte>>& EstadosListaVehiculos()
{
    static const QList<QPair<QString, TSetOfByte>> l{
        {QStringLiteral("Todos"), TSetOfByte()},
        {QStringLiteral("No Asignados"), SetOfByte({kEstadoVehiculoNoAsignado})},
        {QStringLiteral("Disponibles"), SetOfByte({kEstadoVehiculoDisponible})},
        {QStringLiteral("Transferidos"), SetOfByte({kEstadoVehiculoTransferido})},
    };
    return l;
}

} // namespace

TFrmVehiculosMuestra::TFrmVehiculosMuestra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVehiculosMuestra"));
    setWindowTitle(QStringLiteral("Muestra de Vehiculos"));
    auto* v = new QVBoxLayout(this);

    auto* busqueda = new QFormLayout;
    EdtMotor = EditVehiculos("EdtMotor", this);
    EdtChasis = EditVehiculos("EdtChasis", this);
    EdtPatente = EditVehiculos("EdtPatente", this);
    EnMayusculas(EdtPatente);
    EdtTitular = EditVehiculos("EdtTitular", this);
    busqueda->addRow(QStringLiteral("Motor :"), EdtMotor);
    busqueda->addRow(QStringLiteral("Chasis :"), EdtChasis);
    busqueda->addRow(QStringLiteral("Patente :"), EdtPatente);
    busqueda->addRow(QStringLiteral("Titular :"), EdtTitular);
    // Enter in any of the four boxes is caught by eventFilter, which searches by the box that had
    // the focus.
    for (QLineEdit* e : {EdtMotor, EdtChasis, EdtPatente, EdtTitular})
        e->installEventFilter(this);

    auto* filaEstado = new QHBoxLayout;
    LblEstado = new QLabel(QStringLiteral("Estado :"), this);
    CmbEstado = new QComboBox(this);
    CmbEstado->setObjectName(QStringLiteral("CmbEstado"));
    for (const auto& e : EstadosListaVehiculos())
        CmbEstado->addItem(e.first);
    filaEstado->addWidget(LblEstado);
    filaEstado->addWidget(CmbEstado);
    EdtArticulo = EditVehiculos("EdtArticulo", this);
    EdtArticulo->setReadOnly(true);
    BtnArticulo = BotonVehiculos("BtnArticulo", QStringLiteral("..."), this);
    BtnQuitarArticulo = BotonVehiculos("BtnQuitarArticulo", QStringLiteral("X"), this);
    filaEstado->addWidget(new QLabel(QStringLiteral("Artículo :"), this));
    filaEstado->addWidget(EdtArticulo, 1);
    filaEstado->addWidget(BtnArticulo);
    filaEstado->addWidget(BtnQuitarArticulo);
    busqueda->addRow(filaEstado);
    v->addLayout(busqueda);

    Grilla = new QTableWidget(0, CantColumnas, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    // The labels follow the order of the column enum, as do the texts in Mostrar; a new column has
    // to be added in all three places.
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Articulo"), QStringLiteral("Color"), QStringLiteral("Chasis"),
                                       QStringLiteral("Motor"), QStringLiteral("Modelo"), QStringLiteral("Patente"),
                                       QStringLiteral("Ingreso"), QStringLiteral("Egreso"),
                                       QStringLiteral("Transferido a"), QStringLiteral("Estado")});
    // The plate column is hidden but still filled, so the column numbers used by DobleClick stay
    // the same.
    Grilla->setColumnHidden(ColPatente, true);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row and leaves the others selected, which is what lets
    // SeleccionCambiada build up an order click by click.
    Grilla->setSelectionMode(QAbstractItemView::MultiSelection);
    Grilla->verticalHeader()->setVisible(false);
    // The filter sees keys before the grid does, so the paging keys can move the current row
    // without the grid changing the selection.
    Grilla->installEventFilter(this);
    v->addWidget(Grilla, 1);
    LblVacio = new QLabel(QStringLiteral("Introduzca el vehiculo a buscar"), this);
    LblVacio->setObjectName(QStringLiteral("LblVacio"));
    v->addWidget(LblVacio);

    auto* botones = new QHBoxLayout;
    BtnAlta = BotonVehiculos("BtnAlta", QStringLiteral("Alta de Vehiculo"), this);
    BtnEditar = BotonVehiculos("BtnEditar", QStringLiteral("Editar Vehiculo"), this);
    BtnAltaMasiva = BotonVehiculos("BtnAltaMasiva", QStringLiteral("Alta Masiva"), this);
    ChkTodos = new QCheckBox(QStringLiteral("Seleccionar todos [F10]"), this);
    ChkTodos->setObjectName(QStringLiteral("ChkTodos"));
    BtnAceptar = BotonVehiculos("BtnAceptar", QStringLiteral("&Aceptar [F2]"), this);
    BtnCancelar = BotonVehiculos("BtnCancelar", QStringLiteral("&Cancelar"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAlta, BtnEditar, BtnAltaMasiva, ChkTodos})
        botones->addWidget(w);
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    v->addLayout(botones);

    // Connected after the items were added: the first addItem on an empty combo changes the
    // current index, which would otherwise start a search while the window is still being built.
    connect(CmbEstado, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || i >= EstadosListaVehiculos().size())
            return;
        m_filtro.Estados = EstadosListaVehiculos()[i].second;
        RunGuarded([this] { BuscaVehiculo(m_ultimaBusqueda); });
    });
    connect(BtnArticulo, &QPushButton::clicked, this, [this] { RunGuarded([this] { ElegirArticulo(); }); });
    connect(BtnQuitarArticulo, &QPushButton::clicked, this, [this] { RunGuarded([this] { SetArticulo(0); }); });
    connect(BtnAlta, &QPushButton::clicked, this, [this] { RunGuarded([this] { Alta(); }); });
    connect(BtnEditar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Editar(); }); });
    connect(BtnAltaMasiva, &QPushButton::clicked, this, [this] { RunGuarded([this] { AltaMasiva(); }); });
    // Uses clicked, which only the user triggers, not toggled. Mostrar can therefore untick the
    // box with setChecked without running AplicarTodos.
    connect(ChkTodos, &QCheckBox::clicked, this, [this] { AplicarTodos(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grilla, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int col) { RunGuarded([this, fila, col] { DobleClick(fila, col); }); });
    connect(Grilla->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SeleccionCambiada(); });
    resize(900, 520);
}

// Fills the whole filter first and searches last, so the first listing already respects the
// caller's limits. A control is hidden when the caller has fixed its value: the state list when
// states are given, the article buttons when IdArt is not 0. An empty title keeps the one set in
// the constructor.
void TFrmVehiculosMuestra::PreparaFrm(const QString& Titulo, bool PermiteAlta, qint64 IdArt,
                                      const TSetOfByte& SoEstados, const QString& WhereVIdIN)
{
    if (!Titulo.isEmpty())
        setWindowTitle(Titulo);
    BtnAlta->setVisible(PermiteAlta);
    BtnAltaMasiva->setVisible(PermiteAlta);
    m_filtro.WhereIdIN = WhereVIdIN.trimmed();
    m_filtro.Estados = SoEstados;
    LblEstado->setVisible(SoEstados.none());
    CmbEstado->setVisible(SoEstados.none());
    BtnArticulo->setVisible(IdArt == 0);
    BtnQuitarArticulo->setVisible(IdArt == 0);
    m_filtro.IdArt = IdArt;
    EdtArticulo->setText(IdArt == 0 ? QString() : GetCodYDescripcionArticulo(qint32(IdArt)));
    BuscaVehiculo(TBuscaVehiculoPor::Motor);
}

// Runs the query with the current text of the box for por. The choice is remembered in
// m_ultimaBusqueda so that changing the state or the article repeats the same kind of search,
// reading the box again at that moment.
void TFrmVehiculosMuestra::BuscaVehiculo(TBuscaVehiculoPor por)
{
    m_ultimaBusqueda = por;
    QString texto;
    switch (por) {
    case TBuscaVehiculoPor::Motor: texto = EdtMotor->text(); break;
    case TBuscaVehiculoPor::Chasis: texto = EdtChasis->text(); break;
    case TBuscaVehiculoPor::Patente: texto = EdtPatente->text(); break;
    case TBuscaVehiculoPor::Titular: texto = EdtTitular->text(); break;
    }
    // The filter is copied before IdVehiculo is cleared, so this query still sees the armed id
    // while the member is already reset even if the query throws.
    const TFiltroVehiculos f = m_filtro;
    // The one vehicle armed by "Editar Vehiculo" serves one search.
    m_filtro.IdVehiculo = 0;
    m_filas = BuscaVehiculos(f, por, texto);
    Mostrar();
    // Focus moves to the grid only when there is something to pick; with no rows it stays in the
    // box so the user can correct the text. A search run before the window is shown leaves the
    // focus alone.
    if (!m_filas.empty() && isVisible())
        Grilla->setFocus();
}

void TFrmVehiculosMuestra::Mostrar()
{
    // Silences the selection model until the function ends, so SeleccionCambiada does not run
    // while the grid still shows old rows and m_filas already holds the new ones. That is why
    // m_orden has to be emptied by hand below: every search discards the previous selection.
    const QSignalBlocker bloqueo(Grilla->selectionModel());
    Grilla->clearSelection();
    m_orden.clear();
    ChkTodos->setChecked(false);
    Grilla->setRowCount(int(m_filas.size()));
    for (int i = 0; i < int(m_filas.size()); ++i) {
        const TFilaVehiculo& r = m_filas[size_t(i)];
        const QString textos[CantColumnas] = {r.CodArticulo, r.V.Color,     r.V.NroChasis, r.V.NroMotor,   r.V.Modelo,
                                              r.V.Patente,   r.CompIngreso, r.CompEgreso,  r.TransferidoA, r.EstadoStr};
        for (int c = 0; c < CantColumnas; ++c)
            Grilla->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // NoUpdate makes the first row current without selecting it, so the keyboard has a starting
    // point but nothing counts as chosen yet.
    if (!m_filas.empty())
        Grilla->setCurrentCell(0, ColArticulo, QItemSelectionModel::NoUpdate);
    const bool hay = !m_filas.empty();
    LblVacio->setVisible(!hay);
    BtnEditar->setVisible(hay);
    BtnEditar->setEnabled(hay && IdFila(0) != 0);
    BtnAceptar->setEnabled(hay);
}

// Returns 0 for a row outside m_filas, including the -1 that currentRow gives when no cell is
// current. Callers treat 0 as "no unit".
qint64 TFrmVehiculosMuestra::IdFila(int fila) const
{
    return fila >= 0 && fila < int(m_filas.size()) ? m_filas[size_t(fila)].V.IdVehiculo : 0;
}

// Brings m_orden into line with the grid's selection. With m_orden at 7, 3, deselecting 7 and then
// selecting 9 gives 3, 9. With only 5 selected in a grid listing 2, 5, 8, selecting all gives 5,
// 2, 8: the 5 keeps its place and the others are appended from top to bottom.
void TFrmVehiculosMuestra::SeleccionCambiada()
{
    QSet<qint64> elegidos;
    for (const QModelIndex& i : Grilla->selectionModel()->selectedRows())
        elegidos.insert(IdFila(i.row()));
    // Those deselected leave the order; those newly selected join its end,
    // in the grid's order when several came at once.
    m_orden.erase(std::remove_if(m_orden.begin(), m_orden.end(), [&](qint64 id) { return !elegidos.contains(id); }),
                  m_orden.end());
    for (int f = 0; f < int(m_filas.size()); ++f) {
        const qint64 id = IdFila(f);
        if (elegidos.contains(id) && !m_orden.contains(id))
            m_orden.append(id);
    }
}

// The base version would close with 0. Escape and the window's close button also come through
// here, so they give the same result as the cancel button.
void TFrmVehiculosMuestra::reject() { done(mrCancel); }

QString TFrmVehiculosMuestra::IdsElegidos() const { return IdsVehiculos(m_orden); }

// Requires listed rows, not selected ones, so the window can be accepted with no ids chosen. The
// check is repeated here because F2 and Enter in the grid arrive without passing through the
// button, which is disabled for an empty list.
void TFrmVehiculosMuestra::Aceptar()
{
    if (m_filas.empty())
        return;
    accept();
}

// An id of 0 asks the editor for a new unit, of the article in the filter if there is one. After
// saving, the list is searched by whatever the engine box holds.
void TFrmVehiculosMuestra::Alta()
{
    qint64 id = 0;
    if (PrendeFrmVehiculosABM(QStringLiteral("Nuevos datos de vehiculo"), m_filtro.IdArt, id) == mrOk)
        BuscaVehiculo(TBuscaVehiculoPor::Motor);
}

// Works on the current row, which need not be one of the selected rows.
void TFrmVehiculosMuestra::Editar()
{
    const qint64 id = IdFila(Grilla->currentRow());
    if (id == 0)
        return;
    // Narrows the search that follows a successful save to the edited unit; BuscaVehiculo clears
    // it again as it runs.
    m_filtro.IdVehiculo = id;
    // The editor takes the id by reference and may write to it, so it gets a copy.
    qint64 editado = id;
    if (PrendeFrmVehiculosABM(QStringLiteral("Editar datos del vehiculo"), m_filtro.IdArt, editado) == mrOk)
        BuscaVehiculo(m_ultimaBusqueda);
}

void TFrmVehiculosMuestra::AltaMasiva()
{
    QString texto;
    if (PrendeFrmMemoDlg(kTituloAltaMasivaVehiculos, false, texto) != mrOk || texto.trimmed().isEmpty())
        return;
    const TResultadoAltaMasiva r = AltaMasivaVehiculos(texto, m_filtro.IdArt);
    for (const QString& m : r.Mensajes) {
        // Every message is an error when the whole batch was rejected. Otherwise the wording
        // decides: those starting with "El " are shown as errors and the rest as information, so
        // changing the texts of AltaMasivaVehiculos affects which box appears here.
        if (r.LoteRechazado || m.startsWith(QStringLiteral("El ")))
            MsjError(m);
        else
            MsjInfo(m);
    }
    // The engine box is emptied first so its old text does not narrow the listing that follows the
    // new units.
    if (r.Incorporados > 0) {
        EdtMotor->clear();
        BuscaVehiculo(TBuscaVehiculoPor::Motor);
    }
}

void TFrmVehiculosMuestra::ElegirArticulo()
{
    TRArticulo a;
    if (PrendeFrmArticulosMuestra(ArtOrdXDescripcion, 1, QString(), TSOBTiposArticulos(), true, true, false, a) !=
            mrOk ||
        a.IdArticulo == 0)
        return;
    SetArticulo(a.IdArticulo);
}

// Shared by the article picker and the "X" button, which passes 0 to drop the article. Either way
// the last kind of search is repeated at once.
void TFrmVehiculosMuestra::SetArticulo(qint64 IdArt)
{
    m_filtro.IdArt = IdArt;
    EdtArticulo->setText(IdArt == 0 ? QString() : GetCodYDescripcionArticulo(qint32(IdArt)));
    BuscaVehiculo(m_ultimaBusqueda);
}

// Acts on the box's present state, so callers must change the tick first. Focus returns to the
// grid so that Enter and the paging keys work straight away.
void TFrmVehiculosMuestra::AplicarTodos()
{
    if (ChkTodos->isChecked())
        Grilla->selectAll();
    else
        Grilla->clearSelection();
    Grilla->setFocus();
}

// The column decides what opens: the incoming document, the outgoing document or the company the
// unit was transferred to. An id of 0 means the row has none, and then the double click does
// nothing, as in the other columns.
void TFrmVehiculosMuestra::DobleClick(int fila, int col)
{
    if (fila < 0 || fila >= int(m_filas.size()))
        return;
    const TFilaVehiculo& r = m_filas[size_t(fila)];
    if (col == ColIngreso && r.IdCompIN != 0)
        ProveedorComprobantes().VerComprobante(qint32(r.IdCompIN));
    else if (col == ColEgreso && r.IdCompOUT != 0)
        ProveedorComprobantes().VerComprobante(qint32(r.IdCompOUT));
    else if (col == ColTransferido && r.IdEmpOUT != 0)
        ProveedorEntidades().PrendeEmpresasABM(qint32(r.IdEmpOUT));
}

// Returning true consumes the key. Enter accepts when pressed in the grid and searches when
// pressed in a box; the engine box is the fallback of the chain below.
bool TFrmVehiculosMuestra::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == Grilla) {
                Aceptar();
                return true;
            }
            const TBuscaVehiculoPor por = o == EdtChasis    ? TBuscaVehiculoPor::Chasis
                                          : o == EdtPatente ? TBuscaVehiculoPor::Patente
                                          : o == EdtTitular ? TBuscaVehiculoPor::Titular
                                                            : TBuscaVehiculoPor::Motor;
            RunGuarded([this, por] { BuscaVehiculo(por); });
            return true;
        }
        if (o == Grilla && !m_filas.empty()) {
            const int ultima = int(m_filas.size()) - 1;
            // Stays at -1 for keys that do not navigate, which then go on to the base class.
            int destino = -1;
            switch (k) {
            // Clamped to the list at both ends. With 30 rows, PageUp from row 5 gives max(0, -7) =
            // 0, and PageDown from row 25 gives min(29, 37) = 29.
            case Qt::Key_PageUp: destino = std::max(0, Grilla->currentRow() - kFilasPaginaVehiculos); break;
            case Qt::Key_PageDown: destino = std::min(ultima, Grilla->currentRow() + kFilasPaginaVehiculos); break;
            case Qt::Key_Home: destino = 0; break;
            case Qt::Key_End: destino = ultima; break;
            default: break;
            }
            if (destino >= 0) {
                // NoUpdate moves the current cell only; the selected rows and their order in
                // m_orden are kept.
                Grilla->setCurrentCell(destino, Grilla->currentColumn(), QItemSelectionModel::NoUpdate);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmVehiculosMuestra::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2: Aceptar(); return;
    case Qt::Key_F7:
        if (!m_filas.empty())
            Grilla->setCurrentCell(0, Grilla->currentColumn(), QItemSelectionModel::NoUpdate);
        return;
    case Qt::Key_F10:
        // setChecked does not emit clicked, so AplicarTodos has to be called explicitly after the
        // tick is flipped.
        ChkTodos->setChecked(!ChkTodos->isChecked());
        AplicarTodos();
        return;
    // Swallowed so that an Enter not handled by eventFilter never reaches QDialog's default button
    // handling.
    case Qt::Key_Return:
    case Qt::Key_Enter: return;
    default: QDialog::keyPressEvent(e);
    }
}

// WhereVIdIN works both ways: on entry it limits the list, and on return it holds the chosen ids.
// It is left as it was when the user cancels or accepts without selecting a row, so a result of 1
// alone does not prove that something was picked.
quint8 PrendeFrmVehiculosMuestra(const QString& Titulo, bool PermiteAlta, qint64 IdArt, const TSetOfByte& SoEstados,
                                 QString& WhereVIdIN)
{
    return PrendeModal<TFrmVehiculosMuestra>(
        nullptr, [&](TFrmVehiculosMuestra& f) { f.PreparaFrm(Titulo, PermiteAlta, IdArt, SoEstados, WhereVIdIN); },
        [&](TFrmVehiculosMuestra& f, int r) {
            if (r == mrOk && !f.IdsElegidos().isEmpty())
                WhereVIdIN = f.IdsElegidos();
            return quint8(r);
        });
}

TFrmVehiculosABM::TFrmVehiculosABM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVehiculosABM"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtChasis = EditVehiculos("EdtChasis", this);
    EdtChasis->setMaxLength(30);
    EdtMotor = EditVehiculos("EdtMotor", this);
    EdtMotor->setMaxLength(30);
    EdtPatente = EditVehiculos("EdtPatente", this);
    EdtPatente->setMaxLength(10);
    EdtColor = EditVehiculos("EdtColor", this);
    EdtColor->setMaxLength(30);
    EdtModelo = EditVehiculos("EdtModelo", this);
    EdtModelo->setMaxLength(60);
    EdtDespacho = EditVehiculos("EdtDespacho", this);
    EdtDespacho->setMaxLength(30);
    MemObservacion = new QPlainTextEdit(this);
    MemObservacion->setObjectName(QStringLiteral("MemObservacion"));
    form->addRow(QStringLiteral("Nro.Chasis"), EdtChasis);
    form->addRow(QStringLiteral("Nro.Motor"), EdtMotor);
    form->addRow(QStringLiteral("Patente"), EdtPatente);
    form->addRow(QStringLiteral("Color"), EdtColor);
    form->addRow(QStringLiteral("Modelo"), EdtModelo);
    form->addRow(QStringLiteral("Despacho"), EdtDespacho);
    form->addRow(QStringLiteral("Observación"), MemObservacion);
    v->addLayout(form);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnGuardar = BotonVehiculos("BtnGuardar", QStringLiteral("&Guardar [F2]"), this);
    BtnSalir = BotonVehiculos("BtnSalir", QStringLiteral("&Salir"), this);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnSalir);
    v->addLayout(botones);
    if (TodosLosCamposEnMayuscula())
        for (QLineEdit* e : {EdtChasis, EdtMotor, EdtPatente, EdtColor, EdtModelo, EdtDespacho})
            EnMayusculas(e);
    // Saving is enabled only after the user does something. textEdited ignores setText, so loading
    // a unit in PreparaFrm does not count as a change.
    BtnGuardar->setEnabled(false);
    for (QLineEdit* e : {EdtChasis, EdtMotor, EdtPatente, EdtColor, EdtModelo, EdtDespacho})
        connect(e, &QLineEdit::textEdited, this, [this] { BtnGuardar->setEnabled(true); });
    // editingFinished also fires when the box loses the focus or Enter is pressed, so Guardar
    // becomes available after passing through the chassis box even if its text was not altered.
    connect(EdtChasis, &QLineEdit::editingFinished, this, [this] { BtnGuardar->setEnabled(true); });
    connect(MemObservacion, &QPlainTextEdit::textChanged, this, [this] { BtnGuardar->setEnabled(true); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Guardar(); }); });
    connect(BtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the unit into m_v and copies it to the boxes. When the id is not found it returns before
// any box or m_v is touched, though the title has already changed.
bool TFrmVehiculosABM::PreparaFrm(const QString& Titulo, qint64 IdArticulo, qint64 IdVehiculo)
{
    setWindowTitle(Titulo);
    if (IdVehiculo == 0) {
        m_v = NuevoVehiculo(IdArticulo);
    } else {
        const auto v = LeerVehiculo(IdVehiculo);
        if (!v)
            return false;
        m_v = *v;
    }
    EdtChasis->setText(m_v.NroChasis);
    EdtMotor->setText(m_v.NroMotor);
    EdtPatente->setText(m_v.Patente);
    EdtColor->setText(m_v.Color);
    EdtModelo->setText(m_v.Modelo);
    EdtDespacho->setText(m_v.DespachoMotor);
    {
        // Unlike textEdited on the line boxes, textChanged fires for text set by code, and without
        // the blocker loading the observation would enable Guardar.
        const QSignalBlocker b(MemObservacion);
        MemObservacion->setPlainText(m_v.Observacion);
    }
    BtnGuardar->setEnabled(false);
    return true;
}

void TFrmVehiculosABM::Guardar()
{
    // Edits go to a copy that starts from m_v, so fields without a box here keep their values and
    // a rejected save leaves m_v as loaded.
    TRVehiculo v = m_v;
    // Only chassis, engine and plate are trimmed; the other texts are saved as typed.
    v.NroChasis = EdtChasis->text().trimmed();
    v.NroMotor = EdtMotor->text().trimmed();
    v.Patente = EdtPatente->text().trimmed();
    v.Color = EdtColor->text();
    v.Modelo = EdtModelo->text();
    v.DespachoMotor = EdtDespacho->text();
    v.Observacion = MemObservacion->toPlainText();
    // A result here means the save was refused. The message is shown, the focus goes to the engine
    // box if that field caused it and to the chassis box otherwise, and the window stays open with
    // the typed data.
    if (const auto rechazo = GuardarVehiculo(v)) {
        MsjError(rechazo->Mensaje);
        (rechazo->Campo == TCampoVehiculo::Motor ? EdtMotor : EdtChasis)->setFocus();
        return;
    }
    // Replaced only after a successful save, because PrendeFrmVehiculosABM reads the id to return
    // from m_v through Vehiculo().
    m_v = v;
    accept();
}

void TFrmVehiculosABM::reject() { done(mrCancel); }

void TFrmVehiculosABM::keyPressEvent(QKeyEvent* e)
{
    // F2 follows the button's state, so it cannot save while Guardar is disabled; the key is
    // consumed in both cases.
    if (e->key() == Qt::Key_F2) {
        if (BtnGuardar->isEnabled())
            RunGuarded([this] { Guardar(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

quint8 PrendeFrmVehiculosABM(const QString& Titulo, qint64 IdArticulo, qint64& IdVehiculo)
{
    return PrendeModal<TFrmVehiculosABM>(
        nullptr, [&](TFrmVehiculosABM& f) { return f.PreparaFrm(Titulo, IdArticulo, IdVehiculo); },
        [&](TFrmVehiculosABM& f, int r) {
            // On cancel the caller's id is left untouched, so a request for a new unit still holds
            // 0.
            if (r == mrOk)
                IdVehiculo = f.Vehiculo().IdVehiculo;
            return quint8(r);
        });
}

} // namespace trv
