/*
 * Drives the special price lists through two cursors and one work table. MyQListas feeds the upper
 * grid, and IrALista moves between lists, loading the chosen one into m_trabajo, whose rows
 * MyQArticulos then shows below. The article steps change only the work table and then run
 * AbrirArticulos and ReglasPanel, so that grid and buttons follow it. ResolverCambios stands in
 * front of the steps that would leave a list with pending rows: another row, a new list, accepting
 * or closing. The button steps run inside RunGuarded.
 */
#include "articles/ui/FrmListaDePreciosEspeciales.h"

#include "articles/ui/FrmArticulosMuestra.h"
#include "core/data/DataModule.h"
#include "core/data/TipoPrecioActual.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QToolButton>

namespace trv {

namespace {

// The object name is set here because the widget has none of its own; the parent owns the button.
QPushButton* Boton(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// A number typed with a point or the workstation's decimal comma.
bool LeerNumero(QString texto, double& v)
{
    // Only the comma is turned into a point, and thousands marks are not dropped: "12,5" gives
    // 12.5, but "1.234,50" becomes "1.234.50" and is refused. Empty text is refused too.
    texto = texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = texto.toDouble(&ok);
    return ok && std::isfinite(v);
}

} // namespace

// Builds the widgets, then creates the work table, then loads the lists. That order matters:
// AbrirListas ends in IrALista, which uses both grids, the buttons and m_trabajo.
TFrmListaDePreciosEspeciales::TFrmListaDePreciosEspeciales(qint32 IdEmp, QWidget* parent)
    : TFrmDlgBase(parent), m_idEmp(IdEmp)
{
    setObjectName(QStringLiteral("FrmListaDePreciosEspeciales"));
    setWindowTitle(QStringLiteral("Precios Especiales"));

    // Page 0 holds the grid of lists and page 1 the form of one list. The other methods switch
    // between them by these numbers, so the order of the two addWidget calls must stay.
    Arriba = new QStackedWidget(this);
    auto* pagListas = new QWidget(Arriba);
    auto* hl = new QHBoxLayout(pagListas);
    GrdListas = new GrillaVista(pagListas);
    GrdListas->setObjectName(QStringLiteral("GrdListas"));
    GrdListas->SetQuery(&MyQListas);
    hl->addWidget(GrdListas, 1);
    auto* bl = new QVBoxLayout;
    BtnNuevosPrecios = Boton(pagListas, QStringLiteral("Nuevos Precios"), "BtnNuevosPrecios");
    BtnEliminar = Boton(pagListas, QStringLiteral("Eliminar"), "BtnEliminar");
    BtnEditar = Boton(pagListas, QStringLiteral("Editar"), "BtnEditar");
    BtnImprimir = Boton(pagListas, QStringLiteral("&Imprimir"), "BtnImprimir");
    BtnDuplicar = Boton(pagListas, QStringLiteral("Duplicar Lista"), "BtnDuplicar");
    for (QPushButton* b : {BtnNuevosPrecios, BtnEliminar, BtnEditar, BtnImprimir, BtnDuplicar})
        bl->addWidget(b);
    bl->addStretch();
    hl->addLayout(bl);
    Arriba->addWidget(pagListas);

    auto* pagEditor = new QGroupBox(QStringLiteral("Nuevos Precios Especiales para"), Arriba);
    auto* fe = new QFormLayout(pagEditor);
    ChkExpira = new QCheckBox(QStringLiteral("Expira"), pagEditor);
    ChkExpira->setObjectName(QStringLiteral("ChkExpira"));
    EdtDesde = new QDateEdit(pagEditor);
    EdtDesde->setObjectName(QStringLiteral("EdtDesde"));
    EdtHasta = new QDateEdit(pagEditor);
    EdtHasta->setObjectName(QStringLiteral("EdtHasta"));
    for (QDateEdit* d : {EdtDesde, EdtHasta}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yy"));
        d->setCalendarPopup(true);
    }
    EdtDescripcion = new QLineEdit(pagEditor);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    // The same 120 characters to which DuplicarLista cuts the name of a copy.
    EdtDescripcion->setMaxLength(120);
    EdtObservacion = new QPlainTextEdit(pagEditor);
    EdtObservacion->setObjectName(QStringLiteral("EdtObservacion"));
    BtnGuardarLista = Boton(pagEditor, QStringLiteral("Guardar"), "BtnGuardarLista");
    BtnCancelarLista = Boton(pagEditor, QStringLiteral("Cancelar"), "BtnCancelarLista");
    fe->addRow(ChkExpira);
    fe->addRow(QStringLiteral("Vigente desde :"), EdtDesde);
    fe->addRow(QStringLiteral("Vigente hasta :"), EdtHasta);
    fe->addRow(QStringLiteral("Descripcion :"), EdtDescripcion);
    fe->addRow(QStringLiteral("Observacion :"), EdtObservacion);
    auto* be = new QHBoxLayout;
    be->addWidget(BtnGuardarLista);
    be->addWidget(BtnCancelarLista);
    fe->addRow(be);
    Arriba->addWidget(pagEditor);
    cuerpo()->addWidget(Arriba, 1);

    PnlArticulos = new QGroupBox(QStringLiteral("Articulos de la Lista Nro.: "), this);
    auto* va = new QVBoxLayout(PnlArticulos);
    GrdArticulos = new GrillaVista(PnlArticulos);
    GrdArticulos->setObjectName(QStringLiteral("GrdArticulos"));
    GrdArticulos->SetQuery(&MyQArticulos);
    va->addWidget(GrdArticulos, 1);
    auto* ba = new QHBoxLayout;
    BtnAgregarArticulos = new QToolButton(PnlArticulos);
    BtnAgregarArticulos->setObjectName(QStringLiteral("BtnAgregarArticulos"));
    BtnAgregarArticulos->setText(QStringLiteral("Agregar Articulos"));
    // One click opens the menu; the button has no action of its own, only the two import entries.
    BtnAgregarArticulos->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnAgregarArticulos);
    AccImportarBase = menu->addAction(QStringLiteral("Importar de la Base de Datos"));
    AccImportarExcel = menu->addAction(QStringLiteral("Importar desde tabla Excel"));
    BtnAgregarArticulos->setMenu(menu);
    BtnGuardarArts = Boton(PnlArticulos, QStringLiteral("Guardar"), "BtnGuardarArts");
    BtnCancelarArts = Boton(PnlArticulos, QStringLiteral("Cancelar"), "BtnCancelarArts");
    BtnEliminarArt = Boton(PnlArticulos, QStringLiteral("Eliminar"), "BtnEliminarArt");
    BtnRecargo = Boton(PnlArticulos, QStringLiteral("Recargo / Descuento"), "BtnRecargo");
    EdtPrecio = new QLineEdit(PnlArticulos);
    EdtPrecio->setObjectName(QStringLiteral("EdtPrecio"));
    EdtPrecio->setPlaceholderText(QStringLiteral("Precio"));
    ba->addWidget(BtnAgregarArticulos);
    ba->addWidget(BtnGuardarArts);
    ba->addWidget(BtnCancelarArts);
    ba->addWidget(BtnEliminarArt);
    ba->addWidget(BtnRecargo);
    ba->addWidget(EdtPrecio);
    ba->addStretch();
    va->addLayout(ba);
    va->addWidget(new QLabel(QStringLiteral("Precios sin impuestos"), PnlArticulos));
    cuerpo()->addWidget(PnlArticulos, 1);

    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));
    BtnSalir = Boton(this, QStringLiteral("&Salir"), "BtnSalir");
    botones()->addWidget(BtnSalir);
    BtnSalir->setVisible(IdEmp == 0);
    resize(900, 640);

    GrdListas->SetColumnasLista(
        {ColumnaGrilla(QStringLiteral("NroLista"), QStringLiteral("Nro.Lista")),
         ColumnaGrilla(QStringLiteral("FechaAlta"), QStringLiteral("Alta"), QStringLiteral("dd/MM/yy")),
         ColumnaGrilla(QStringLiteral("FechaDesde"), QStringLiteral("Vigente desde"), QStringLiteral("dd/MM/yy")),
         ColumnaGrilla(QStringLiteral("FechaHasta"), QStringLiteral("Vigente hasta"), QStringLiteral("dd/MM/yy")),
         ColumnaGrilla(QStringLiteral("Expira"), QStringLiteral("Expira")),
         ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripcion"))},
        QStringLiteral("Descripcion"));

    // Turns a method into a slot that runs it inside RunGuarded. Only the method pointer and this
    // are captured, so the returned slot outlives the local lambda that made it.
    const auto guardado = [this](void (TFrmListaDePreciosEspeciales::*paso)()) {
        return [this, paso] { RunGuarded([this, paso] { (this->*paso)(); }); };
    };
    connect(BtnNuevosPrecios, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::NuevosPrecios));
    connect(BtnEditar, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::Editar));
    connect(BtnEliminar, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::EliminarLista));
    connect(BtnDuplicar, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::DuplicarLista));
    connect(BtnImprimir, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::Imprimir));
    connect(BtnGuardarLista, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::GuardarLista));
    connect(BtnCancelarLista, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::CancelarLista));
    connect(AccImportarBase, &QAction::triggered, this, guardado(&TFrmListaDePreciosEspeciales::ImportarDeLaBase));
    connect(AccImportarExcel, &QAction::triggered, this, guardado(&TFrmListaDePreciosEspeciales::ImportarDeExcel));
    connect(BtnGuardarArts, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::GuardarArticulos));
    connect(BtnCancelarArts, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::CancelarArticulos));
    connect(BtnEliminarArt, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::EliminarArticulo));
    connect(BtnRecargo, &QPushButton::clicked, this, guardado(&TFrmListaDePreciosEspeciales::RecargoDescuento));
    connect(EdtPrecio, &QLineEdit::returnPressed, this, guardado(&TFrmListaDePreciosEspeciales::CambiarPrecio));
    connect(BtnSalir, &QPushButton::clicked, this, [this] {
        // Starts false and is set only once ResolverCambios has returned, so a save that fails
        // leaves the window open. done() is called directly, not through reject(), which would ask
        // again.
        bool sigue = false;
        RunGuarded([this, &sigue] { sigue = ResolverCambios(); });
        if (sigue)
            done(mrClose);
    });
    connect(GrdArticulos, &GrillaVista::FilaDobleClick, this, [this](int fila) {
        // The row comes from the grid and is checked against the cursor before its record is read.
        if (fila < 0 || fila >= MyQArticulos.recordCount())
            return;
        const qint32 id = qint32(VariantAEntero(MyQArticulos.record(fila).value(QStringLiteral("Id_Articulo"))));
        if (ServiciosListaEsp().AbrirArticulo)
            ServiciosListaEsp().AbrirArticulo(id);
        else
            ComandoNoDisponible(QStringLiteral("Artículos"));
    });

    // Must come before AbrirListas, which opens the work table for the first list.
    m_trabajo.CrearTabla();
    AbrirListas(0);
    // Connected after the first load, so that load does not pass through here. The connection
    // belongs to the selection model the grid has at this moment; a Qt view gets another one when
    // its model is replaced, and this would then have to be connected again.
    connect(GrdListas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                // Already on this row: nothing to load, and no question about pending rows.
                if (actual.row() == m_filaLista)
                    return;
                RunGuarded([this, &actual] { IrALista(actual.row()); });
            });
}

// Follows the cursor MyQListas, not the selection of the grid, so IrALista has to move both
// together. 0 means that no list is current.
qint64 TFrmListaDePreciosEspeciales::IdListaActual() const
{
    const QSqlRecord* r = MyQListas.current();
    return r ? VariantAEntero(r->value(QStringLiteral("Id_ListaPrecioEsp"))) : 0;
}

// Rereads the lists and goes to the one whose id is posicionar. With 0, or an id that is not
// found, it goes to the first row; with no lists the row is -1 and IrALista empties the lower
// panel.
void TFrmListaDePreciosEspeciales::AbrirListas(qint64 posicionar)
{
    MyQListas.close();
    MyQListas.setSql(SqlListasPreciosEsp());
    MyQListas.open(Conexion().MyConnection);
    GrdListas->Recargar();
    int fila = MyQListas.isEmpty() ? -1 : 0;
    if (posicionar != 0 && MyQListas.locate(QStringLiteral("Id_ListaPrecioEsp"), posicionar))
        fila = MyQListas.recNo();
    // The old row number means nothing after the reread, as it may now belong to another list.
    // With -2, which is no row, a Cancel answered inside IrALista does not move the cursor back to
    // it.
    m_filaLista = -2;
    IrALista(fila);
}

// Yes writes the work table and No drops its changes; both let the caller go on. Any other answer
// counts as Cancel and returns false, with the changes still pending. An exception from Guardar
// leaves before the true, so the caller does not go on either.
bool TFrmListaDePreciosEspeciales::ResolverCambios()
{
    if (!m_trabajo.HayCambios())
        return true;
    const int r =
        CustomMsgDlg(windowTitle(), QStringLiteral("Desea guardar los cambios hechos?"), TMsgDlgType::mtConfirmation,
                     {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {});
    if (r == mrYes) {
        m_trabajo.Guardar();
        return true;
    }
    if (r == mrNo) {
        m_trabajo.Cancelar();
        return true;
    }
    return false;
}

bool TFrmListaDePreciosEspeciales::IrALista(int fila)
{
    // The list loaded in the work table, which is the one that pending rows belong to. It is
    // compared by id and not by row, since a reread can shift the rows.
    const qint64 antes = m_trabajo.IdLista();
    // Only a move to a different list asks. With list 10 loaded and changed, going to the row of
    // list 20 asks first, while going to the row of list 10 again does not.
    const bool otra = fila >= 0 && fila < MyQListas.recordCount() &&
                      VariantAEntero(MyQListas.record(fila).value(QStringLiteral("Id_ListaPrecioEsp"))) != antes;
    if (otra && !ResolverCambios()) {
        // Stays on the list it was on.
        const QSignalBlocker b(GrdListas->selectionModel());
        // By now the grid has already moved to the new row, so cursor and grid are both put back.
        // The blocker above keeps the selection handler from taking this as another move.
        if (m_filaLista >= 0) {
            MyQListas.setRecNo(m_filaLista);
            GrdListas->setCurrentIndex(GrdListas->Modelo()->index(m_filaLista, 0));
        }
        return false;
    }
    // Set before the grid is moved, so that the handler's comparison already sees the new row.
    m_filaLista = fila;
    if (fila >= 0) {
        MyQListas.setRecNo(fila);
        // Without the blocker, selecting the row here would send currentRowChanged back into the
        // handler of the constructor.
        const QSignalBlocker b(GrdListas->selectionModel());
        GrdListas->setCurrentIndex(GrdListas->Modelo()->index(fila, 0));
    }
    const bool hay = !MyQListas.isEmpty();
    for (QPushButton* b : {BtnEliminar, BtnEditar, BtnDuplicar, BtnImprimir})
        b->setEnabled(hay);
    // A list is entered in browsing mode, whatever the mode was before. Steps that want another
    // mode, such as GuardarLista, must set it after the move.
    m_modo = ModoArticulos::Navegando;
    // Without a row the work table is opened for list 0 and the panel title shows no number.
    const qint64 id = hay && fila >= 0 ? IdListaActual() : 0;
    PnlArticulos->setTitle(QStringLiteral("Articulos de la Lista Nro.: ") +
                           (hay && fila >= 0 ? MyQListas.value(QStringLiteral("NroLista")).toString() : QString()));
    // The work table is loaded first, because AbrirArticulos takes its SQL from it.
    m_trabajo.Abrir(id);
    AbrirArticulos();
    ReglasPanel();
    return true;
}

// Rereads the rows of the work table, pending changes included. Closing the cursor ends the use of
// a record pointer taken from it, so callers read what they need beforehand.
void TFrmListaDePreciosEspeciales::AbrirArticulos()
{
    MyQArticulos.close();
    MyQArticulos.setSql(m_trabajo.SqlArticulos());
    MyQArticulos.open(Conexion().MyConnection);
    GrdArticulos->SetColumnasLista(
        {ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Codigo")),
         ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripcion")),
         ColumnaGrilla(QStringLiteral("Precio"), QStringLiteral("Precio"), QStringLiteral("#,##0.00"))},
        QStringLiteral("Descripcion"));
    GrdArticulos->Recargar();
}

// Sets the buttons from the mode, the number of lists and the pending changes. It reads m_modo and
// m_trabajo and changes neither, so it has to run after both are up to date.
void TFrmListaDePreciosEspeciales::ReglasPanel()
{
    const bool navegando = m_modo == ModoArticulos::Navegando;
    const bool hay = !MyQListas.isEmpty();
    BtnEditar->setEnabled(navegando && hay);
    BtnDuplicar->setEnabled(navegando && hay);
    for (QWidget* w : {static_cast<QWidget*>(BtnAgregarArticulos), static_cast<QWidget*>(BtnGuardarArts),
                       static_cast<QWidget*>(BtnCancelarArts), static_cast<QWidget*>(BtnEliminarArt),
                       static_cast<QWidget*>(BtnRecargo), static_cast<QWidget*>(EdtPrecio)})
        w->setVisible(!navegando);
    // Depends on the work table and not on the mode, so a step that changes rows has to call
    // ReglasPanel to enable it.
    BtnGuardarArts->setEnabled(m_trabajo.HayCambios());
    GrdArticulos->setSelectionMode(navegando ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

void TFrmListaDePreciosEspeciales::NuevosPrecios()
{
    // Asked before the form opens, because saving the new list moves the cursor to it and leaves
    // the present one.
    if (!ResolverCambios())
        return;
    // Only filled in memory; the list is not saved until GuardarLista.
    m_editada = NuevaListaPrecioEsp();
    ChkExpira->setChecked(m_editada.Expira);
    EdtDesde->setDate(ToQDate(m_editada.FechaDesde));
    EdtHasta->setDate(ToQDate(m_editada.FechaHasta));
    EdtDescripcion->setText(m_editada.Descripcion.str());
    EdtObservacion->setPlainText(QString());
    Arriba->setCurrentIndex(1);
}

void TFrmListaDePreciosEspeciales::Editar()
{
    // Reads the list again from the database rather than from the grid's row. When it gives
    // nothing, the form stays closed and the mode does not change.
    if (!GetRListaPrecioEsp(IdListaActual(), m_editada))
        return;
    // Set before ReglasPanel, which shows the article buttons for this mode; the header form and
    // the article rows can then be changed side by side.
    m_modo = ModoArticulos::Editando;
    ChkExpira->setChecked(m_editada.Expira);
    EdtDesde->setDate(ToQDate(m_editada.FechaDesde));
    EdtHasta->setDate(ToQDate(m_editada.FechaHasta));
    EdtDescripcion->setText(m_editada.Descripcion.str());
    EdtObservacion->setPlainText(m_editada.Observacion);
    Arriba->setCurrentIndex(1);
    AbrirArticulos();
    ReglasPanel();
}

// Serves both NuevosPrecios and Editar: m_editada still holds the record they prepared, and the
// fields of the form are put over it before saving.
void TFrmListaDePreciosEspeciales::GuardarLista()
{
    m_editada.Expira = ChkExpira->isChecked();
    // The dates are stored at midnight, without a time of day.
    m_editada.FechaDesde = ToTDateTime(QDateTime(EdtDesde->date(), QTime(0, 0)));
    m_editada.FechaHasta = ToTDateTime(QDateTime(EdtHasta->date(), QTime(0, 0)));
    m_editada.Descripcion = EdtDescripcion->text();
    m_editada.Observacion = EdtObservacion->toPlainText();
    GuardarListaPrecioEsp(m_editada);
    Arriba->setCurrentIndex(0);
    // Rereading the lists also reloads the work table. When the list just saved has pending
    // article rows, the reread is skipped so that they are kept; otherwise the grid is reread and
    // goes to the saved list.
    const bool cambios = m_trabajo.HayCambios();
    if (!cambios || m_trabajo.IdLista() != m_editada.IdListaPrecioEsp)
        AbrirListas(m_editada.IdListaPrecioEsp);
    // Must follow AbrirListas, since IrALista puts the mode back to browsing. Articles can then be
    // added to the list straight away.
    m_modo = ModoArticulos::Insertando;
    ReglasPanel();
}

// Leaves the form without saving it. Mode and work table are not touched, so after Editar the
// article buttons stay shown.
void TFrmListaDePreciosEspeciales::CancelarLista() { Arriba->setCurrentIndex(0); }

void TFrmListaDePreciosEspeciales::EliminarLista()
{
    const qint64 id = IdListaActual();
    if (id == 0)
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar el Precio Especial ") +
                     MyQListas.value(QStringLiteral("Descripcion")).toString() + QStringLiteral("?")))
        return;
    // The work table is cancelled after the delete and before the reread. With changes still
    // pending, AbrirListas would ask whether to save rows of a list that no longer exists.
    EliminarListaPrecioEsp(id);
    m_trabajo.Cancelar();
    AbrirListas(0);
}

void TFrmListaDePreciosEspeciales::DuplicarLista()
{
    const qint64 id = IdListaActual();
    if (id == 0 || !MsgConfirma(QStringLiteral("Duplicar ") +
                                MyQListas.value(QStringLiteral("Descripcion")).toString() + QStringLiteral(" ?")))
        return;
    TextRequest pedido;
    pedido.caption = QStringLiteral("Indique nombre de la lista");
    pedido.prompt = QStringLiteral("Indique nombre de la lista");
    pedido.value = NombreCopiaListaEsp();
    const std::optional<QString> nombre = UserSeam().askText(pedido);
    // A cancelled request and a blank name both give up without copying.
    if (!nombre || nombre->trimmed().isEmpty())
        return;
    // Spaces are trimmed before the cut, so they do not use up the 120 characters.
    const qint64 nueva = DuplicarListaPrecioEsp(id, nombre->trimmed().left(120));
    AbrirListas(nueva);
    MsjInfo(QStringLiteral("Lista de Percios copiada con Exito"));
}

void TFrmListaDePreciosEspeciales::Imprimir()
{
    if (MyQArticulos.isEmpty()) {
        MsjInfo(QStringLiteral("La Lista que desea imprimir, no posee articulos."));
        return;
    }
    ReporteQr QR;
    // The report is handed the cursor of the grid itself, so it is put on the first row before the
    // report is built, and again after the preview, where the grid is reloaded to match.
    MyQArticulos.first();
    ArmarReporteListaEsp(QR, MyQListas.value(QStringLiteral("Descripcion")).toString(), &MyQArticulos);
    PrevisualizarQR(QR, this);
    MyQArticulos.first();
    GrdArticulos->Recargar();
}

void TFrmListaDePreciosEspeciales::ImportarDeLaBase()
{
    QList<qint32> ids;
    if (ServiciosListaEsp().ElegirArticulos) {
        // The chooser, when one is set, replaces the finder; false means cancelled and leaves mode
        // and rows alone.
        if (!ServiciosListaEsp().ElegirArticulos(ids))
            return;
    } else {
        // The finder's multiple selection, in the order the rows were chosen.
        QString lista;
        if (PrendeFrmArticulosMuestraMultiSel(ArtOrdXCodigo, GetTipoPrecioActual(), QString(),
                                              SetOfByte({TTipoArtArticulo, TTipoArtRecargo}), true, true, true, false,
                                              lista) != 1)
            return;
        // The finder returns the ids as one text: "12,5,30" gives 12, 5 and 30 in that order.
        // Empty parts are skipped, so an empty text gives no ids instead of an id 0.
        for (const QString& id : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << id.toInt();
        if (ids.isEmpty())
            return;
    }
    // Changed only after the returns above, so that a cancelled choice does not switch the panel.
    m_modo = ModoArticulos::Insertando;
    m_trabajo.AgregarArticulos(ids);
    AbrirArticulos();
    ReglasPanel();
}

void TFrmListaDePreciosEspeciales::ImportarDeExcel()
{
    if (!ServiciosListaEsp().ImportarPrecios) {
        ComandoNoDisponible(QStringLiteral("Importar desde tabla Excel"));
        return;
    }
    QList<TPrecioImportado> precios;
    if (!ServiciosListaEsp().ImportarPrecios(precios))
        return;
    // The mode is left as it is: the menu that leads here is shown only outside browsing. The
    // prices enter the work table and wait there for the save.
    m_trabajo.AgregarPrecios(precios);
    AbrirArticulos();
    ReglasPanel();
}

void TFrmListaDePreciosEspeciales::GuardarArticulos()
{
    // Takes a price typed in the box without Enter, so that it is saved with the rest. With the
    // box empty it does nothing.
    CambiarPrecio();
    m_trabajo.Guardar();
    // Reached only when the save went through; if it throws, the panel keeps its mode and buttons.
    m_modo = ModoArticulos::Navegando;
    Arriba->setCurrentIndex(0);
    AbrirArticulos();
    ReglasPanel();
}

// Drops the pending rows and returns to browsing, without a question.
void TFrmListaDePreciosEspeciales::CancelarArticulos()
{
    m_modo = ModoArticulos::Navegando;
    m_trabajo.Cancelar();
    AbrirArticulos();
    ReglasPanel();
}

void TFrmListaDePreciosEspeciales::EliminarArticulo()
{
    const QSqlRecord* r = MyQArticulos.current();
    if (!r)
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de eliminar el Precio del Articulo ") +
                     VariantATexto(r->value(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                     VariantATexto(r->value(QStringLiteral("Descripcion"))) + QStringLiteral("?")))
        return;
    // IdDetTmp identifies the row in the work table, not the article. The stored list keeps its
    // price until the save.
    m_trabajo.EliminarArticulo(VariantAEntero(r->value(QStringLiteral("IdDetTmp"))));
    AbrirArticulos();
    ReglasPanel();
}

void TFrmListaDePreciosEspeciales::RecargoDescuento()
{
    TextRequest pedido;
    pedido.caption = QStringLiteral("% Recargo / Descuento ( - )");
    pedido.prompt = QStringLiteral("% Recargo / Descuento ( - )");
    pedido.value = QStringLiteral("0");
    const std::optional<QString> texto = UserSeam().askText(pedido);
    double p = 0;
    // The proposed "0" accepted as it stands changes nothing, like a cancel or an unreadable
    // number. A minus sign makes it a discount: "-7,5" is passed on as -7.5.
    if (!texto || !LeerNumero(*texto, p) || p == 0)
        return;
    // No refuses only the rounding; the percentage is applied in both cases.
    const bool redondea = MsgConfirma(QStringLiteral("Redondea el precio ?"));
    m_trabajo.RecargoDescuento(p, redondea);
    AbrirArticulos();
    ReglasPanel();
}

// Puts the typed price on the current article row of the work table. Without a row, or with a
// blank or unreadable price, it returns and leaves the text in the box.
void TFrmListaDePreciosEspeciales::CambiarPrecio()
{
    const QSqlRecord* r = MyQArticulos.current();
    double precio = 0;
    if (!r || EdtPrecio->text().trimmed().isEmpty() || !LeerNumero(EdtPrecio->text(), precio))
        return;
    // Kept because AbrirArticulos reopens the cursor; the row is selected again afterwards so that
    // the user stays on the same article.
    const int fila = MyQArticulos.recNo();
    m_trabajo.CambiarPrecio(VariantAEntero(r->value(QStringLiteral("IdDetTmp"))), precio);
    // Emptied so that GuardarArticulos, which calls this method again, does not put the same price
    // on whatever row is current then.
    EdtPrecio->clear();
    AbrirArticulos();
    if (MyQArticulos.setRecNo(fila))
        GrdArticulos->setCurrentIndex(GrdArticulos->Modelo()->index(fila, 0));
    ReglasPanel();
}

// Pending rows have to be saved or dropped first. Cancel, or a save that fails, gives false.
bool TFrmListaDePreciosEspeciales::Aceptable()
{
    bool sigue = false;
    RunGuarded([this, &sigue] { sigue = ResolverCambios(); });
    return sigue;
}

// Esc and closing the dialog arrive here, so they ask the same question as accepting; only a
// settled answer reaches the base class.
void TFrmListaDePreciosEspeciales::reject()
{
    bool sigue = false;
    RunGuarded([this, &sigue] { sigue = ResolverCambios(); });
    if (sigue)
        TFrmDlgBase::reject();
}

quint8 PrendeFrmListaDePreciosEspeciales(qint32 IdEmp, qint32& IdListaPrecioEsp)
{
    // Cleared first, so that a result other than mrOk returns no list. The id is read in the
    // callback, while the window and its cursor still exist.
    IdListaPrecioEsp = 0;
    return PrendeModal<TFrmListaDePreciosEspeciales>(
        nullptr, SinPreparar,
        [&](TFrmListaDePreciosEspeciales& f, int modal) {
            if (modal == mrOk)
                IdListaPrecioEsp = qint32(f.IdListaActual());
            return quint8(modal);
        },
        IdEmp);
}

} // namespace trv
