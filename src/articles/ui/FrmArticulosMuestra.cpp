/*
 * Shows the article picker: a searchable grid with details of the current row, from which one
 * article or several are accepted and stock, movements, images, maintenance or printing are
 * opened. Both entry functions pass through AbrirMuestra, which admits one window at a time and
 * reads the result while the dialog still exists. A search goes from Buscar to m_modelo and then
 * to Refrescar, which rebuilds columns and selection; a change of row goes through MoverFila to
 * the detail query and MostrarDetalle. Grid and model share the cursor MyQMuestra, so its position
 * has to follow the grid's current row.
 */
#include "articles/ui/FrmArticulosMuestra.h"

#include "articles/Articulos.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/DlgStockArticulo.h"
#include "articles/ui/FrmArticulosAltaRapida.h"
#include "articles/ui/FrmArticulosCodigoProveedor.h"
#include "articles/ui/FrmArticulosImagenesMuestra.h"
#include "articles/ui/FrmArticulosMuestraMov.h"
#include "articles/ui/FrmArticulosRptArticulos.h"
#include "articles/ui/FrmTiposDePrecios.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/GrillaVista.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/Proveedores.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace trv {

namespace {

// The single-instance marker.
TFrmArticulosMuestra* FrmArticulosMuestra = nullptr;

// The function object lives in a local static, built on the first call, so it can be registered
// during start-up whatever the order in which other globals are built. Until then it is empty,
// which Cuotas tests for.
std::function<void(double, bool, quint8)>& CuotasArticuloMuestra()
{
    static std::function<void(double, bool, quint8)> f;
    return f;
}

QPushButton* BotonMuestra(QWidget* parent, const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them. Here Enter belongs to searching and accepting, as handled in Tecla.
    b->setAutoDefault(false);
    return b;
}

// Rows of articles on offer in bold.
class DelegadoOfertas : public QStyledItemDelegate {
public:
    // The grid is also the QObject parent and so owns the delegate; setItemDelegate does not take
    // ownership. For the same reason m_grilla stays valid while the delegate lives.
    DelegadoOfertas(GrillaVista* grilla) : QStyledItemDelegate(grilla), m_grilla(grilla) {}

protected:
    // Runs for each cell drawn, but reads the flag from the cell's row, so the whole row turns
    // bold and not just one column. A negative index means the offer column is not in the list,
    // and the font is then left alone.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        GrillaModelo* m = m_grilla->Modelo();
        const int c = m->IndiceColumna(QStringLiteral("EsOferta"));
        if (c >= 0 && VariantABool(m->ValorCelda(index.row(), c)))
            option->font.setBold(true);
    }

private:
    GrillaVista* m_grilla;
};

// A missing or invalid date gives an empty text, so the label's caption stays with nothing after
// it. 5 March 2024 gives 05/03/24.
QString TextoFecha2(const QVariant& v)
{
    const QDate d = VariantAQDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

} // namespace

// The function registered receives the price, whether that price includes taxes, and the VAT rate
// id, in the order Cuotas passes them. Registering again replaces the earlier one.
void SetCuotasArticuloMuestra(std::function<void(double, bool, quint8)> f) { CuotasArticuloMuestra() = std::move(f); }

// Builds the widgets, applies permissions and switches, connects the signals and installs the key
// filter last. The grid is not filled here: PrepararTipoPrecio has to be called before the dialog
// is shown.
TFrmArticulosMuestra::TFrmArticulosMuestra(const TOpcionesMuestraArticulos& Opciones, bool MuestraPnlActDesAct,
                                           bool MultiSel, QWidget* parent)
    : QDialog(parent), m_modelo(Opciones), m_multiSel(MultiSel)
{
    setObjectName(QStringLiteral("FrmArticulosMuestra"));
    setWindowTitle(CaptionMuestraArticulos(Opciones.Tipos));
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout;
    auto* busqueda = new QFormLayout;
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtDescripcion = new QLineEdit(this);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    busqueda->addRow(QStringLiteral("Código :"), EdtCodigo);
    busqueda->addRow(QStringLiteral("Descripción :"), EdtDescripcion);
    CmbMarca = new QComboBox(this);
    CmbMarca->setObjectName(QStringLiteral("CmbMarca"));
    busqueda->addRow(QStringLiteral("Marca :"), CmbMarca);
    cabecera->addLayout(busqueda, 1);
    PnlActDesAct = new QGroupBox(this);
    PnlActDesAct->setObjectName(QStringLiteral("PnlActDesAct"));
    auto* pnlAct = new QVBoxLayout(PnlActDesAct);
    RbActivos = new QRadioButton(QStringLiteral("Activos"), PnlActDesAct);
    RbActivos->setObjectName(QStringLiteral("RbActivos"));
    RbTodos = new QRadioButton(QStringLiteral("Todos"), PnlActDesAct);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    RbActivos->setChecked(true);
    pnlAct->addWidget(RbActivos);
    pnlAct->addWidget(RbTodos);
    cabecera->addWidget(PnlActDesAct);
    raiz->addLayout(cabecera);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setSelectionMode(MultiSel ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->SetTextoVacio(QStringLiteral("Sin datos"));
    cxGrid->SetFilaFiltro(QStringLiteral("Haga click aquí para determinar filtro"));
    // The grid reads the model's own cursor, so a row number in the grid is also a record number
    // in MyQMuestra. MoverFila, SeleccionCambiada and Tecla rely on that equality.
    cxGrid->SetQuery(&m_modelo.MyQMuestra);
    cxGrid->setItemDelegate(new DelegadoOfertas(cxGrid));
    cxGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(cxGrid, 1);
    ChkSeleccionarTodos = new QCheckBox(QStringLiteral("Seleccionar todos"), this);
    ChkSeleccionarTodos->setObjectName(QStringLiteral("ChkSeleccionarTodos"));
    ChkSeleccionarTodos->setVisible(MultiSel);
    raiz->addWidget(ChkSeleccionarTodos);

    auto* inferior = new QHBoxLayout;
    LblDetalle = new QLabel(this);
    LblDetalle->setObjectName(QStringLiteral("LblDetalle"));
    // Names from the database are shown as typed; with Qt's automatic detection, a text that looks
    // like markup would be rendered as rich text.
    LblDetalle->setTextFormat(Qt::PlainText);
    inferior->addWidget(LblDetalle, 1);
    PnlPrecios = new QGroupBox(QStringLiteral("Precios"), this);
    PnlPrecios->setObjectName(QStringLiteral("PnlPrecios"));
    auto* pp = new QVBoxLayout(PnlPrecios);
    LblPrecios = new QLabel(PnlPrecios);
    LblPrecios->setObjectName(QStringLiteral("LblPrecios"));
    LblPrecios->setTextFormat(Qt::PlainText);
    pp->addWidget(LblPrecios);
    inferior->addWidget(PnlPrecios);
    PnlCosto = new QGroupBox(QStringLiteral("Costo"), this);
    PnlCosto->setObjectName(QStringLiteral("PnlCosto"));
    auto* pc = new QVBoxLayout(PnlCosto);
    LblCosto = new QLabel(PnlCosto);
    LblCosto->setObjectName(QStringLiteral("LblCosto"));
    LblCosto->setTextFormat(Qt::PlainText);
    pc->addWidget(LblCosto);
    LblTCV = new QLabel(QStringLiteral("TCV :"), PnlCosto);
    EdtRubroComision = new QLineEdit(PnlCosto);
    EdtRubroComision->setObjectName(QStringLiteral("EdtRubroComision"));
    EdtRubroComision->setReadOnly(true);
    pc->addWidget(LblTCV);
    pc->addWidget(EdtRubroComision);
    inferior->addWidget(PnlCosto);
    raiz->addLayout(inferior);

    auto* botones = new QHBoxLayout;
    BtnVerPrecios = BotonMuestra(this, QStringLiteral("BtnVerPrecios"), QStringLiteral("&Ver Precios"));
    BtnImagen = BotonMuestra(this, QStringLiteral("BtnImagen"), QStringLiteral("Ver &imagen del Artículo"));
    BtnCodProveedor = BotonMuestra(this, QStringLiteral("BtnCodProveedor"), QStringLiteral("&Buscar x Cod.Proveedor"));
    BtnAltaRapida = BotonMuestra(this, QStringLiteral("BtnAltaRapida"), QStringLiteral("Alta Rápida [F10]"));
    BtnImprimir = BotonMuestra(this, QStringLiteral("BtnImprimir"), QStringLiteral("&Imprimir [F7]"));
    BtnCancelar = BotonMuestra(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    BtnAceptar = BotonMuestra(this, QStringLiteral("BtnAceptar"), QStringLiteral("&Aceptar [F2]"));
    for (QPushButton* b :
         {BtnVerPrecios, BtnImagen, BtnCodProveedor, BtnAltaRapida, BtnImprimir, BtnCancelar, BtnAceptar})
        botones->addWidget(b);
    raiz->addLayout(botones);

    MnuGrilla = new QMenu(this);
    ActABM = MnuGrilla->addAction(QStringLiteral("ABM del Artículo"));
    ActMovimientos = MnuGrilla->addAction(QStringLiteral("Muestra Movimientos del Artículo [Ctrl + F7]"));
    ActStock = MnuGrilla->addAction(QStringLiteral("Consultar Stock"));
    ActImagenes = MnuGrilla->addAction(QStringLiteral("Ver &imagen del Artículo"));
    ActImagenes->setObjectName(QStringLiteral("ActArticulosImagenes"));

    // Preparing: capitals, the features under development, permissions,
    // the branch's and the installation's switches.
    if (TodosLosCamposEnMayuscula())
        for (QLineEdit* e : {EdtCodigo, EdtDescripcion})
            EnMayusculas(e);
    LblTCV->setVisible(EsSuperuser());
    EdtRubroComision->setVisible(EsSuperuser());
    // Kept in a member because Imprimir passes the same answer to the report, so cost follows one
    // permission on screen and on paper.
    m_pCosto = ChkPermiso(17, false);
    PnlCosto->setVisible(m_pCosto);
    PnlPrecios->setVisible(VariantABool(Conexion().MyTSucursales.value(QStringLiteral("VerPnlPreciosArtMuestra"))));
    // Both conditions are needed: the caller must ask for the panel and the user's profile must
    // allow it.
    PnlActDesAct->setVisible(MuestraPnlActDesAct && EsPerfilUsuario(SetOfByte({1}), false));
    CmbMarca->setVisible(m_modelo.UsaMarcas);
    // The label is a separate widget that the form layout created, so hiding the combo alone would
    // leave "Marca :" standing by itself.
    if (auto* etiqueta = busqueda->labelForField(CmbMarca))
        etiqueta->setVisible(m_modelo.UsaMarcas);
    if (m_modelo.UsaMarcas)
        RunGuarded([this] {
            // The brand's id travels as item data, which is what Buscar reads back; the visible
            // name takes no part in the search.
            for (const auto& [id, nombre] : TMuestraArticulos::Marcas())
                CmbMarca->addItem(nombre, id);
        });

    connect(BtnVerPrecios, &QPushButton::clicked, this, [this] { PnlPrecios->setVisible(!PnlPrecios->isVisible()); });
    connect(BtnImagen, &QPushButton::clicked, this, [this] { VerImagenes(); });
    connect(BtnCodProveedor, &QPushButton::clicked, this, [this] { BuscarXCodProveedor(); });
    connect(BtnAltaRapida, &QPushButton::clicked, this, [this] { AltaRapida(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(ActABM, &QAction::triggered, this, [this] { AbmArticulo(); });
    connect(ActMovimientos, &QAction::triggered, this, [this] { Movimientos(); });
    connect(ActStock, &QAction::triggered, this, [this] { ConsultarStock(); });
    connect(ActImagenes, &QAction::triggered, this, [this] { VerImagenes(); });
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport. Mapping from the grid itself would shift the menu by the height of the header.
    connect(cxGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MnuGrilla->popup(cxGrid->viewport()->mapToGlobal(p)); });
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // The column is looked up by name at the moment of the click, since its place varies:
        // Refrescar lists Stock third without brands and fourth with them.
        if (i.column() == cxGrid->Modelo()->IndiceColumna(QStringLiteral("Stock")))
            ConsultarStock();
        else
            Aceptar();
    });
    // Selecting or clearing here emits selectionChanged, so SeleccionCambiada keeps the ordered
    // ids up to date and nothing else has to be done. The focus returns to the grid so the
    // keyboard goes on working on the rows.
    connect(ChkSeleccionarTodos, &QCheckBox::toggled, this, [this](bool todos) {
        if (todos)
            cxGrid->selectAll();
        else
            cxGrid->clearSelection();
        cxGrid->setFocus();
    });
    // Only the option is stored; the rows on screen stay as they are until the next search.
    connect(RbTodos, &QRadioButton::toggled, this, [this](bool t) { m_modelo.Opciones().Todos = t; });

    // The filter goes on the dialog and on every child that exists by now, the grid's viewport
    // included, so the function keys work wherever the focus is. A widget created after this loop
    // would need its own installEventFilter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(1000, 600);
}

TFrmArticulosMuestra::~TFrmArticulosMuestra() = default;

// First load of the list, to be called once the dialog is built and before exec. The model settles
// the price type first, because Refrescar takes the price column and its title from the model.
void TFrmArticulosMuestra::PrepararTipoPrecio(quint8 TipoPrecio)
{
    m_modelo.PrepararTipoPrecio(TipoPrecio);
    if (!m_modelo.AvisoPrecio().isEmpty())
        MsjInfo(m_modelo.AvisoPrecio());
    Refrescar();
}

// The widget that asks decides the criterion, and the text fields not in use are cleared so the
// screen shows what was searched. The brand in the combo is passed along in all cases: Enter on
// A12 in EdtCodigo searches by code with A12 and the chosen brand's id. An origin other than the
// code or the brand counts as a description search.
void TFrmArticulosMuestra::Buscar(QWidget* Origen)
{
    TEditBusquedaArt ed = TEditBusquedaArt::Descripcion;
    QString texto;
    if (Origen == EdtCodigo) {
        ed = TEditBusquedaArt::Codigo;
        EdtDescripcion->clear();
        texto = EdtCodigo->text();
    } else if (Origen == CmbMarca) {
        ed = TEditBusquedaArt::Marca;
        EdtCodigo->clear();
        EdtDescripcion->clear();
    } else {
        EdtCodigo->clear();
        texto = EdtDescripcion->text();
    }
    // A combo without items has an invalid currentData, which converts to 0, the same value used
    // when brands are off.
    const qint32 marca = m_modelo.UsaMarcas ? qint32(CmbMarca->currentData().toInt()) : 0;
    RunGuarded([&] {
        const int n = m_modelo.Buscar(ed, texto, marca);
        // Refreshed even when nothing was found, so the previous rows do not linger. The focus
        // moves to the grid only if there are rows; otherwise it stays in the field, ready for
        // another text.
        Refrescar();
        if (n > 0)
            cxGrid->setFocus();
    });
}

// Redraws from what MyQMuestra holds at this moment and runs no search, so the cursor must be
// reopened or refreshed beforehand. Columns, signal connections, selection order, current row and
// details are all put right here, which is why every path that changes the list ends in this
// method.
void TFrmArticulosMuestra::Refrescar()
{
    const bool velin = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsVelin"));
    const bool trosvan = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsTrosvan"));
    const QString cdp = GetCDPStr();
    QList<ColumnaGrilla> cols{ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Código")),
                              ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripción"))};
    if (m_modelo.UsaMarcas)
        cols << ColumnaGrilla(QStringLiteral("Marca"), QStringLiteral("Marca"));
    cols << ColumnaGrilla(QStringLiteral("Stock"), QStringLiteral("Stock"), GetCDUStr());
    // One price column is shown, with or without taxes. Cuotas makes the same choice, so the
    // amount it hands over is the one seen in the grid; change both together.
    if (m_modelo.PreciosConImps)
        cols << ColumnaGrilla(QStringLiteral("PrecioFinal"), QStringLiteral("P.Final"), cdp);
    else
        cols << ColumnaGrilla(QStringLiteral("Precio"), m_modelo.TituloPrecio(), cdp);
    if (trosvan)
        cols << ColumnaGrilla(QStringLiteral("UbicacionFisica"), QStringLiteral("Ubicacion"));
    cols << ColumnaGrilla(QStringLiteral("Rubro"), QStringLiteral("Rubro"));
    if (velin)
        cols << ColumnaGrilla(QStringLiteral("DescuentoFijo"), QStringLiteral("Dto%"), QStringLiteral("#,##0.00"))
             << ColumnaGrilla(QStringLiteral("EsOferta"), QStringLiteral("Oferta"));
    else
        cols << ColumnaGrilla(QStringLiteral("DivisaSimbolo"), QStringLiteral("Divisa"));
    // The offer flag is read by the bold rows even when its column hides.
    if (!velin)
        cols << ColumnaGrilla(QStringLiteral("EsOferta"), QStringLiteral("Oferta"));
    cxGrid->SetColumnasLista(cols, QStringLiteral("Descripcion"));
    cxGrid->Recargar();
    // The column is hidden and not left out, because DelegadoOfertas finds the flag through the
    // grid's model.
    if (!velin)
        cxGrid->setColumnHidden(cxGrid->Modelo()->IndiceColumna(QStringLiteral("EsOferta")), true);
    // A view gets a new selection model when its model is replaced, and connections to the old one
    // do not carry over. Comparing with m_seleccion connects a new one once; connecting the same
    // one on each refresh would make every change of row run MoverFila several times.
    if (cxGrid->selectionModel() && cxGrid->selectionModel() != m_seleccion) {
        m_seleccion = cxGrid->selectionModel();
        connect(m_seleccion, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { MoverFila(i.row()); });
        connect(m_seleccion, &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& e, const QItemSelection& d) { SeleccionCambiada(e, d); });
    }
    // A new list starts with nothing selected (placing the current row
    // toggles it in a multiple selection).
    if (m_multiSel)
        cxGrid->clearSelection();
    // Cleared by hand because the deselection signal cannot be relied on for this:
    // SeleccionCambiada turns rows into ids through the cursor, which already holds the new list,
    // so ids from the old one could remain.
    m_ordenSeleccion.clear();
    const int n = m_modelo.MyQMuestra.recordCount();
    // In single selection setCurrentIndex also selects the row. In multiple selection NoUpdate
    // makes the first row current, so the keys and the details have a starting point, without
    // choosing it for the user.
    if (n > 0 && !m_multiSel)
        cxGrid->setCurrentIndex(cxGrid->model()->index(0, 0));
    else if (n > 0)
        cxGrid->selectionModel()->setCurrentIndex(cxGrid->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // Called directly because currentRowChanged is not emitted when the current row does not
    // change, as when one empty list follows another.
    MostrarDetalle();
}

// Keeps article ids and not row numbers, so the order survives independently of grid positions.
// Choosing 7, 3 and 9, dropping 3 and choosing it again leaves 7, 9, 3. Dropped rows are taken out
// before new ones are added.
void TFrmArticulosMuestra::SeleccionCambiada(const QItemSelection& Elegidas, const QItemSelection& Dejadas)
{
    // The rows in the order they were selected; rows selected together
    // (select all) in list order.
    auto ids = [this](const QItemSelection& sel) {
        QList<int> filas;
        // Selecting a row yields one index per column; keeping column 0 counts each row once. The
        // bound on the row skips indexes past the end of the cursor, which have no record to read.
        for (const QModelIndex& i : sel.indexes())
            if (i.column() == 0 && i.row() < m_modelo.MyQMuestra.recordCount())
                filas << i.row();
        // A selection is made of ranges whose order is not promised, so the rows are sorted to
        // give list order.
        std::sort(filas.begin(), filas.end());
        QList<qint32> l;
        for (int fila : filas)
            l << qint32(VariantAEntero(m_modelo.MyQMuestra.record(fila).value(QStringLiteral("Id_Articulo"))));
        return l;
    };
    for (qint32 id : ids(Dejadas))
        m_ordenSeleccion.removeAll(id);
    for (qint32 id : ids(Elegidas))
        if (!m_ordenSeleccion.contains(id))
            m_ordenSeleccion << id;
}

// Ids 7, 9 and 3 give "7,9,3", in the order chosen; with nothing selected the text is empty.
QString TFrmArticulosMuestra::IdsSeleccionados() const
{
    QStringList l;
    for (qint32 id : m_ordenSeleccion)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

// Puts the shared cursor on the grid's row and then opens the details, in that order, since the
// detail query belongs to the record the cursor stands on. A negative row arrives when the grid
// loses its current index, and it is ignored along with a row the cursor refuses.
void TFrmArticulosMuestra::MoverFila(int fila)
{
    if (fila < 0 || !m_modelo.MyQMuestra.setRecNo(fila))
        return;
    RunGuarded([&] { m_modelo.AbrirDetalle(); });
    MostrarDetalle();
}

void TFrmArticulosMuestra::MostrarDetalle()
{
    const QSqlRecord* r = m_modelo.MyQDetalle.current();
    // Without a detail record all the fields are emptied, so the data of the article shown before
    // cannot be taken for the current one's.
    if (!r) {
        LblDetalle->clear();
        LblPrecios->clear();
        LblCosto->clear();
        EdtRubroComision->clear();
        return;
    }
    const Fila f(*r);
    const QString cdp = GetCDPStr();
    LblDetalle->setText(QStringLiteral("Rubro : ") + f.s("Rubro") + QStringLiteral("\nDivisa : ") +
                        f.s("DivisaSimbolo") + QStringLiteral("\nÚlt.Compra : ") +
                        TextoFecha2(f.v("FechaUltimaCompra")) + QStringLiteral("\nCambio de Precio : ") +
                        TextoFecha2(f.v("FechaCambioPrecio")) + QStringLiteral("\nÚlt.Cambio : ") +
                        TextoFecha2(f.v("FechaUltimoCambio")));
    LblPrecios->setText(QStringLiteral("Precio 1 : ") + FormatFloat(cdp, f.d("PrecioVenta1")) +
                        QStringLiteral("\nPrecio 2 : ") + FormatFloat(cdp, f.d("PrecioVenta2")) +
                        QStringLiteral("\nPrecio 3 : ") + FormatFloat(cdp, f.d("PrecioVenta3")));
    LblCosto->setText(QStringLiteral("Costo : ") + FormatFloat(cdp, f.d("CostoUltimaCompra")) +
                      QStringLiteral("\nRecargo % : ") + FormatFloat(cdp, f.d("Recargos1")) + QStringLiteral("  ") +
                      FormatFloat(cdp, f.d("Recargos2")) + QStringLiteral("  ") + FormatFloat(cdp, f.d("Recargos3")));
    EdtRubroComision->setText(f.s("RubroComision"));
}

// In multiple selection it closes even with no row chosen, and the caller then receives an empty
// list. In single selection it needs a current article; without one the dialog stays open.
void TFrmArticulosMuestra::Aceptar()
{
    if (m_multiSel) {
        done(1);
        return;
    }
    const qint32 id = IdActual();
    if (m_modelo.MyQMuestra.isEmpty() || id == 0)
        return;
    // Stored before closing, because the caller reads the chosen id after exec has returned.
    m_idElegida = id;
    done(1);
}

// The record number is saved before the ids are gathered and the report opens, and restored
// afterwards, so the cursor again matches the row the grid shows as current.
void TFrmArticulosMuestra::Imprimir()
{
    if (m_modelo.MyQMuestra.isEmpty())
        return;
    const int fila = m_modelo.MyQMuestra.recNo();
    const QString ids = m_modelo.IdsListados();
    PrendeFrmArticulosRptArticulosXIds(true, m_pCosto, ids);
    m_modelo.MyQMuestra.setRecNo(fila);
}

void TFrmArticulosMuestra::VerImagenes() { PrendeFrmArticulosImagenesMuestra(IdActual()); }

void TFrmArticulosMuestra::Movimientos()
{
    const qint32 id = IdActual();
    if (id == 0)
        return;
    RunGuarded([&] {
        // The movements window takes a whole article record, so it is read by id here; if it
        // cannot be found, no window opens.
        TRArticulo a;
        if (GetRArticulo(ArtOrdXId, id, a))
            PrendeFrmArticulosMuestraMovDeArticulo(a);
    });
}

void TFrmArticulosMuestra::ConsultarStock()
{
    const qint32 id = IdActual();
    if (id != 0)
        MuestraDlgStock(id);
}

// After editing, the article may have moved, for example because its description changed, so it is
// looked for by id and not by its old row number. If it has left the list, the loop ends without a
// match and the first row, set by Refrescar, stays current. In multiple selection the refresh also
// empties the rows chosen so far.
void TFrmArticulosMuestra::AbmArticulo()
{
    const qint32 id = IdActual();
    if (id == 0 || !PrendeFrmArticulosABM(id))
        return;
    RunGuarded([&] {
        m_modelo.MyQMuestra.refresh();
        Refrescar();
        const DataCursor& q = m_modelo.MyQMuestra;
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.record(r).value(QStringLiteral("Id_Articulo")).toInt() == id) {
                cxGrid->setCurrentIndex(cxGrid->model()->index(r, 0));
                break;
            }
        }
    });
}

// Adds an article and then searches for its code, so the list ends up showing it. Leaving the
// quick form with a result other than 1, or with id 0, keeps the present list and search texts
// untouched.
void TFrmArticulosMuestra::AltaRapida()
{
    if (!ChkPermiso(15, true))
        return;
    TRArticulo a;
    if (PrendeFrmArticulosAltaRapida(QString(), a) != 1 || a.IdArticulo == 0)
        return;
    SiDisponible(ActABM->text(), [&] { ProveedorArticulos().VerArticulo(a.IdArticulo); });
    // Setting the text starts no search by itself, so Buscar is called with EdtCodigo as its
    // origin, which also clears the description.
    EdtCodigo->setText(a.Codigo.str());
    Buscar(EdtCodigo);
}

void TFrmArticulosMuestra::BuscarXCodProveedor()
{
    TREmpresa e;
    TRArticulo a;
    QString codProv;
    if (PrendeFrmArticulosCodigoProveedor(QString(), e, a, codProv) != 1 || a.IdArticulo == 0)
        return;
    EdtCodigo->setText(a.Codigo.str());
    Buscar(EdtCodigo);
    DataCursor& q = m_modelo.MyQMuestra;
    // The search goes by the article's own code, and the id then picks out the exact row in case
    // the list holds others.
    if (q.locate(QStringLiteral("Id_Articulo"), a.IdArticulo)) {
        // The row is noted before touching the grid, because setCurrentIndex can run MoverFila,
        // which moves this same cursor.
        const int fila = q.recNo();
        cxGrid->setCurrentIndex(cxGrid->model()->index(fila, 0));
        // Called as well as setCurrentIndex, which emits nothing when the row was already current,
        // as the first one is after a refresh.
        MoverFila(fila);
    }
}

// Hands the current article's price to the registered function. With PreciosConImps it passes
// PrecioFinal and true, otherwise Precio and false, so the receiver knows whether taxes are
// already in the amount. With no function registered, the user is told the command is not
// available.
void TFrmArticulosMuestra::Cuotas()
{
    const qint32 id = IdActual();
    if (id == 0)
        return;
    auto& cuotas = CuotasArticuloMuestra();
    if (!cuotas) {
        ComandoNoDisponible(QStringLiteral("Cuotas y Recargos"));
        return;
    }
    const bool conImps = m_modelo.PreciosConImps;
    const Fila f(*m_modelo.MyQMuestra.current());
    const double importe = conImps ? f.d("PrecioFinal") : f.d("Precio");
    cuotas(importe, conImps, quint8(f.i64("Id_TasaIVA")));
}

// Returns true when the key has been dealt with, which keeps it from the widget that had the
// focus; false lets that widget handle it as usual.
bool TFrmArticulosMuestra::Tecla(QObject* watched, QKeyEvent* ke)
{
    const int key = ke->key();
    const bool ctrl = ke->modifiers().testFlag(Qt::ControlModifier);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const DataCursor& q = m_modelo.MyQMuestra;
    const int n = q.recordCount();
    // The filter sits on both the grid and its viewport, and a key may be seen on either, so both
    // count as the grid.
    const bool enGrilla = watched == cxGrid || watched == cxGrid->viewport();
    auto mover = [&](int fila) {
        // Clamped to the list: with 25 rows, Page Down on row 20 asks for 30 and gets 24, and Page
        // Up on row 3 asks for -7 and gets 0. The callers rule out an empty list first, since the
        // upper limit would then be -1.
        const QModelIndex i = cxGrid->model()->index(qBound(0, fila, n - 1), 0);
        // Moving by keyboard must not alter the rows already chosen, and setCurrentIndex would
        // toggle the row it lands on in a multiple selection.
        if (m_multiSel)
            cxGrid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        else
            cxGrid->setCurrentIndex(i);
        MoverFila(i.row());
    };
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!q.active() || n == 0)
            return false;
        // Ten rows whatever the height of the grid. This applies in the text fields too, so the
        // list can be browsed without leaving the search.
        mover(q.recNo() + (key == Qt::Key_PageDown ? 10 : -10));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // In a text field Home and End keep moving the caret, unlike the page keys, which a
        // single-line field has no use for.
        if (edit || !q.active() || n == 0)
            return false;
        mover(key == Qt::Key_End ? n - 1 : 0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == CmbMarca) {
            Buscar(CmbMarca);
            return true;
        }
        if (edit == EdtCodigo || edit == EdtDescripcion) {
            Buscar(edit);
            return true;
        }
        // On the grid Enter accepts the row; on other widgets, such as the buttons, the key is
        // passed on.
        if (enGrilla) {
            Aceptar();
            return true;
        }
        return false;
    // Closes with 2, like the cancel button, where QDialog's own Escape would reject with 0.
    case Qt::Key_Escape: done(2); return true;
    case Qt::Key_F2: Aceptar(); return true;
    case Qt::Key_F3:
        if (ctrl)
            Cuotas();
        else
            EdtCodigo->setFocus();
        return true;
    case Qt::Key_F4:
    case Qt::Key_F8: EdtDescripcion->setFocus(); return true;
    case Qt::Key_F5: AbmArticulo(); return true;
    case Qt::Key_F7:
        if (ctrl)
            Movimientos();
        else
            Imprimir();
        return true;
    case Qt::Key_F10: AltaRapida(); return true;
    default: return false;
    }
}

// The type is checked before the cast, because only a KeyPress event is sure to be a QKeyEvent.
// Everything Tecla leaves alone goes on to QDialog.
bool TFrmArticulosMuestra::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Tecla(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The starting field follows the order the caller asked for, and is set on the first showing only,
// so a later show event does not pull the focus away from where the user left it.
void TFrmArticulosMuestra::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (m_modelo.Opciones().ArtOrdX == ArtOrdXCodigo)
        EdtCodigo->setFocus();
    else if (m_modelo.Opciones().ArtOrdX == ArtOrdXDescripcion)
        EdtDescripcion->setFocus();
}

namespace {

// Common path of both pickers. It returns 1 when accepted, 2 when closed in another way, and 0
// when the dialog was not run: another one is already open, or the price type was not chosen.
// AlAceptar is how each picker takes its own kind of result.
int AbrirMuestra(TArticulosOrdenadosX ArtOrdX, quint8 TipoPrecio, const QString& RubrosIN,
                 const TSOBTiposArticulos& Tipos, bool EsParaVenta, bool EsParaCompra, bool MuestraPnlActDesAct,
                 bool MultiSel, const std::function<void(TFrmArticulosMuestra&)>& AlAceptar)
{
    if (FrmArticulosMuestra) {
        MsjInfo(QStringLiteral("El formulario Muestra Artículos, ya se encuentra abierto"));
        return 0;
    }
    const EnterModeScope enter(false);
    int r = 0;
    RunGuarded([&] {
        TOpcionesMuestraArticulos op;
        op.ArtOrdX = ArtOrdX;
        op.RubrosIN = RubrosIN;
        op.Tipos = Tipos;
        op.EsParaVenta = EsParaVenta;
        op.EsParaCompra = EsParaCompra;
        ChkListaNumerosSql(RubrosIN, QStringLiteral("La lista de rubros"));
        quint8 tipo = TipoPrecio;
        // With TPrecioPreguntar the price type is asked for first, into a local copy. A result
        // other than 1 leaves the lambda with r still 0, before any dialog is built.
        if (tipo == TPrecioPreguntar && PrendeFrmTiposDePrecios(tipo) != 1)
            return;
        TFrmArticulosMuestra f(op, MuestraPnlActDesAct, MultiSel, QApplication::activeWindow());
        FrmArticulosMuestra = &f;
        // Declared after f and so destroyed before it: the marker is cleared on every way out,
        // exceptions included, while the dialog still exists. Without it, later calls would
        // believe the window is still open.
        struct Limpia {
            ~Limpia() { FrmArticulosMuestra = nullptr; }
        } limpia;
        f.PrepararTipoPrecio(tipo);
        // Any result but 1 becomes 2, including the 0 that QDialog gives when its window is
        // closed.
        r = f.exec() == 1 ? 1 : 2;
        if (r == 1)
            AlAceptar(f);
    });
    return r;
}

} // namespace

// A is filled only on acceptance, read by the id chosen; with 0 or 2 it keeps what the caller had
// in it.
int PrendeFrmArticulosMuestra(TArticulosOrdenadosX ArtOrdX, quint8 TipoPrecio, const QString& RubrosIN,
                              const TSOBTiposArticulos& SoBTipoArticulos, bool EsParaVenta, bool EsParaCompra,
                              bool MuestraPnlActDesAct, TRArticulo& A)
{
    return AbrirMuestra(ArtOrdX, TipoPrecio, RubrosIN, SoBTipoArticulos, EsParaVenta, EsParaCompra, MuestraPnlActDesAct,
                        false, [&](TFrmArticulosMuestra& f) { GetRArticulo(ArtOrdXId, f.IdElegida(), A); });
}

// Ids is emptied at the start, so a result of 0 or 2 leaves no earlier list behind. A result of 1
// can also come with an empty text, when the user accepted without choosing rows.
int PrendeFrmArticulosMuestraMultiSel(TArticulosOrdenadosX ArtOrdX, quint8 TipoPrecio, const QString& RubrosIN,
                                      const TSOBTiposArticulos& SoBTipoArticulos, bool EsParaVenta, bool EsParaCompra,
                                      bool SoloActivos, bool MuestraPnlActDesAct, QString& Ids)
{
    Q_UNUSED(SoloActivos);
    Ids.clear();
    return AbrirMuestra(ArtOrdX, TipoPrecio, RubrosIN, SoBTipoArticulos, EsParaVenta, EsParaCompra, MuestraPnlActDesAct,
                        true, [&](TFrmArticulosMuestra& f) { Ids = f.IdsSeleccionados(); });
}

} // namespace trv
