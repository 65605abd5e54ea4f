/*
 * Imports rows of an external sheet: the user opens it, pairs its columns with destination fields,
 * previews the result, corrects it and writes it to a table, or hands the prices to the caller.
 * m_imp holds the sheet, the pairs and the choices; m_previa is the query the grid shows over the
 * previewed rows. After a change to the pairs or choices Listas rebuilds the lists and captions
 * from m_imp, and after a change to the rows AbrirPrevia reopens the query; both end in Controles,
 * which sets the enabled state. Actions on the preview first commit the cell still being typed.
 */
#include "articles/ui/FrmImportacionDatos.h"

#include "articles/Articulos.h"
#include "articles/ui/FrmDepositosABM.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/FrmEntidadesSucursales.h"
#include "core/reports/GrillaModelo.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"
#include "entities/TEmpresas.h"
#include "entities/ui/FrmEmpresasMuestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace trv {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

QToolButton* BotonHerramienta(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setToolTip(ayuda);
    return b;
}

const QString kSinDeposito = QStringLiteral("Sin Deposito");
const QString kTituloDeposito = QStringLiteral("Seleccione el deposito de Ingreso");

} // namespace

// The preview's rows as the grid shows them, its cells written through the
// hook (the model's EditarCelda) and kept in memory as stored.
class ModeloPreviaImportacion : public GrillaModelo {
public:
    using TEditarCelda = std::function<std::optional<QVariant>(int fila, const QString& campo, const QVariant& valor)>;
    using GrillaModelo::GrillaModelo;
    // Names the fields that can be typed and the function that stores them. Until the first call
    // m_editar is empty and flags leaves the cells read-only.
    void SetEditarCelda(const QStringList& campos, TEditarCelda f)
    {
        m_campos = campos;
        m_editar = std::move(f);
    }
    // Adds editing only to columns whose field is in m_campos, compared without regard to case.
    // The column is checked against Columnas() before at() uses it.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = GrillaModelo::flags(index);
        if (index.isValid() && m_editar && index.column() < Columnas().size() &&
            m_campos.contains(Columnas().at(index.column()).campo, Qt::CaseInsensitive))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Stores a cell through the hook and shows what the hook returns, which may differ from what
    // was typed. An empty optional means it wasn't stored: the cell keeps its old value and the
    // view gets false.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // The flags test also proves that the column exists and that m_editar is set, which the
        // lines below rely on.
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !Query() ||
            index.row() >= Query()->recordCount())
            return false;
        const QString campo = Columnas().at(index.column()).campo;
        const std::optional<QVariant> guardado = m_editar(index.row(), campo, value);
        if (!guardado)
            return false;
        // Changes the row in memory, so one typed cell doesn't need the query reopened and the
        // grid keeps its position.
        Query()->setValue(index.row(), campo, *guardado);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

private:
    QStringList m_campos;
    TEditarCelda m_editar;
};

// The preview's cells are typed in capitals.
class DelegadoMayusculas : public QStyledItemDelegate {
public:
    explicit DelegadoMayusculas(QObject* parent) : QStyledItemDelegate(parent)
    {
        // Closed by the view (Enter, Esc, leaving it): nothing left to write.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { m_editor.clear(); });
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("EdtCelda"));
        // textEdited comes from typing and not from setText, so the slot doesn't call itself.
        // setText moves the cursor to the end, hence the saved position: "b" typed inside "AC"
        // gives "AbC" with the cursor at 2, then "ABC" with the cursor still at 2.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
        // Remembered for Confirmar; mutable because createEditor is const.
        m_editor = e;
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Ends in ModeloPreviaImportacion::setData, and so in the hook.
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
    // The cell being typed written and its editor closed.
    void Confirmar()
    {
        if (QLineEdit* e = m_editor.data()) {
            // Cleared before the signals, so a nested call made while the cell is being stored
            // finds no editor and doesn't commit twice.
            m_editor.clear();
            // Committed before closing: closeEditor lets the view dispose of the editor, and its
            // text would go with it.
            emit commitData(e);
            emit closeEditor(e, QAbstractItemDelegate::NoHint);
        }
    }

private:
    // A QPointer turns null by itself if the view deletes the editor.
    mutable QPointer<QLineEdit> m_editor;
};

// Builds the controls, connects them, and only then adapts them to Accion. The importer starts
// with the active entity and branch.
TFrmImportacionDatos::TFrmImportacionDatos(TActionImportData Accion, bool PreciosConImpuestos, QWidget* parent)
    : TFrmDlgBase(parent), m_imp(Accion, GetIdEntidadActiva(), GetIdSucursalActiva()),
      m_conImpuestos(PreciosConImpuestos)
{
    setObjectName(QStringLiteral("FrmImportacionDatos"));
    setWindowTitle(QStringLiteral("Importar datos Externos"));
    auto* arriba = new QHBoxLayout;
    auto* grpRel = new QGroupBox(QStringLiteral("Relacion de campos"), this);
    auto* rel = new QGridLayout(grpRel);
    rel->addWidget(new QLabel(QStringLiteral("Campos Planilla"), grpRel), 0, 0);
    rel->addWidget(new QLabel(QStringLiteral("Campos Destino"), grpRel), 0, 1);
    LstCamposPlanilla = new QListWidget(grpRel);
    LstCamposPlanilla->setObjectName(QStringLiteral("LstCamposPlanilla"));
    LstCamposDestino = new QListWidget(grpRel);
    LstCamposDestino->setObjectName(QStringLiteral("LstCamposDestino"));
    rel->addWidget(LstCamposPlanilla, 1, 0);
    rel->addWidget(LstCamposDestino, 1, 1);
    BtnRelacionar = Boton(grpRel, "BtnRelacionar", QStringLiteral("Relacionar"));
    rel->addWidget(BtnRelacionar, 2, 0, 1, 2);
    arriba->addWidget(grpRel, 2);

    auto* centro = new QVBoxLayout;
    LblEntidad = new QLabel(this);
    LblEntidad->setObjectName(QStringLiteral("LblEntidad"));
    BtnEntidad =
        BotonHerramienta(this, "BtnEntidad", QStringLiteral("..."), QStringLiteral("Entidad y sucursal propietaria"));
    centro->addWidget(new QLabel(QStringLiteral("Entidad y sucursal propietaria :"), this));
    auto* entidad = new QHBoxLayout;
    entidad->addWidget(LblEntidad, 1);
    entidad->addWidget(BtnEntidad);
    centro->addLayout(entidad);
    auto* grpRels = new QGroupBox(QStringLiteral("Campos Relacionados"), this);
    auto* rels = new QVBoxLayout(grpRels);
    LstRelaciones = new QListWidget(grpRels);
    LstRelaciones->setObjectName(QStringLiteral("LstRelaciones"));
    BtnEliminarRelacion = Boton(grpRels, "BtnEliminarRelacion", QStringLiteral("Eliminar"));
    rels->addWidget(LstRelaciones);
    rels->addWidget(BtnEliminarRelacion);
    centro->addWidget(grpRels);
    auto* acciones = new QHBoxLayout;
    CmbAccion = new QComboBox(this);
    CmbAccion->setObjectName(QStringLiteral("CmbAccion"));
    // The position in this list is the action's value less one: choosing index 0 sends action 1.
    // The names must keep that order.
    CmbAccion->addItems(NombresAccionesImportacion());
    CmbTabla = new QComboBox(this);
    CmbTabla->setObjectName(QStringLiteral("CmbTabla"));
    // Here the index is the TTablaImportacion value itself, with no shift.
    CmbTabla->addItems(NombresTablasImportacion());
    acciones->addWidget(new QLabel(QStringLiteral("Accion :"), this));
    acciones->addWidget(CmbAccion);
    acciones->addWidget(new QLabel(QStringLiteral("Tabla :"), this));
    acciones->addWidget(CmbTabla);
    centro->addLayout(acciones);
    GrpDeposito = new QGroupBox(QStringLiteral("Desposito :"), this);
    GrpDeposito->setObjectName(QStringLiteral("GrpDeposito"));
    auto* dep = new QHBoxLayout(GrpDeposito);
    EdtDeposito = new QLineEdit(kSinDeposito, GrpDeposito);
    EdtDeposito->setObjectName(QStringLiteral("EdtDeposito"));
    EdtDeposito->setReadOnly(true);
    BtnDeposito = BotonHerramienta(GrpDeposito, "BtnDeposito", QStringLiteral("..."), kTituloDeposito);
    BtnLimpiarDeposito =
        BotonHerramienta(GrpDeposito, "BtnLimpiarDeposito", QStringLiteral("X"), QStringLiteral("Cancelar"));
    dep->addWidget(EdtDeposito, 1);
    dep->addWidget(BtnDeposito);
    dep->addWidget(BtnLimpiarDeposito);
    centro->addWidget(GrpDeposito);
    BtnPrevisualizar = Boton(this, "BtnPrevisualizar", QStringLiteral("Previsualizar"));
    centro->addWidget(BtnPrevisualizar);
    arriba->addLayout(centro, 2);

    auto* derecha = new QVBoxLayout;
    BtnEjemplos = Boton(this, "BtnEjemplos", QStringLiteral("Planillas de Ejemplo"));
    EdtArchivo = new QLineEdit(this);
    EdtArchivo->setObjectName(QStringLiteral("EdtArchivo"));
    EdtArchivo->setReadOnly(true);
    BtnAbrir = Boton(this, "BtnAbrir", QStringLiteral("Abrir Planilla Externa"));
    LblLeidos = new QLabel(QStringLiteral("Cantidad de Registros Leidos :"), this);
    LblLeidos->setObjectName(QStringLiteral("LblLeidos"));
    derecha->addWidget(BtnEjemplos);
    derecha->addWidget(EdtArchivo);
    derecha->addWidget(BtnAbrir);
    derecha->addWidget(LblLeidos);
    GrpProveedor = new QGroupBox(QStringLiteral("Proveedor :"), this);
    GrpProveedor->setObjectName(QStringLiteral("GrpProveedor"));
    auto* prov = new QGridLayout(GrpProveedor);
    EdtProveedor = new QLineEdit(GrpProveedor);
    EdtProveedor->setObjectName(QStringLiteral("EdtProveedor"));
    EdtProveedor->setReadOnly(true);
    BtnProveedor = new QToolButton(GrpProveedor);
    BtnProveedor->setObjectName(QStringLiteral("BtnProveedor"));
    BtnProveedor->setText(QStringLiteral("..."));
    BtnProveedor->setToolTip(QStringLiteral("Seleccione un Proveedor"));
    BtnLimpiarProveedor = new QToolButton(GrpProveedor);
    BtnLimpiarProveedor->setObjectName(QStringLiteral("BtnLimpiarProveedor"));
    BtnLimpiarProveedor->setText(QStringLiteral("X"));
    ChkCodigoProveedor = new QCheckBox(QStringLiteral("El campo \"Codigo\", es el del proveedor"), GrpProveedor);
    ChkCodigoProveedor->setObjectName(QStringLiteral("ChkCodigoProveedor"));
    prov->addWidget(EdtProveedor, 0, 0);
    prov->addWidget(BtnProveedor, 0, 1);
    prov->addWidget(BtnLimpiarProveedor, 0, 2);
    prov->addWidget(ChkCodigoProveedor, 1, 0, 1, 3);
    derecha->addWidget(GrpProveedor);
    arriba->addLayout(derecha, 2);
    cuerpo()->addLayout(arriba);

    GrpPrevia = new QGroupBox(QStringLiteral("Previsualizacion de registros a actualizar"), this);
    GrpPrevia->setObjectName(QStringLiteral("GrpPrevia"));
    auto* previa = new QVBoxLayout(GrpPrevia);
    auto* herramientas = new QHBoxLayout;
    BtnAgregarFila = BotonHerramienta(GrpPrevia, "BtnAgregarFila", QStringLiteral("+"), QStringLiteral("Agregar"));
    BtnEliminarFila = BotonHerramienta(GrpPrevia, "BtnEliminarFila", QStringLiteral("-"), QStringLiteral("Eliminar"));
    herramientas->addWidget(BtnAgregarFila);
    herramientas->addWidget(BtnEliminarFila);
    BtnTabla = Boton(GrpPrevia, "BtnTabla", QStringLiteral("ACTUALIZAR PRECIOS"));
    BtnDescuento = Boton(GrpPrevia, "BtnDescuento", QStringLiteral("Aplicar Descuento"));
    BtnRecargo = Boton(GrpPrevia, "BtnRecargo", QStringLiteral("Aplicar Recargo"));
    BtnRedondea = Boton(GrpPrevia, "BtnRedondea", QStringLiteral("Redondea"));
    for (QPushButton* b : {BtnTabla, BtnDescuento, BtnRecargo, BtnRedondea})
        herramientas->addWidget(b);
    herramientas->addStretch();
    previa->addLayout(herramientas);
    Grilla = new QTableView(GrpPrevia);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    // A view doesn't own the model or the delegate set on it; giving both the grid as parent ties
    // their lifetime to it.
    m_modeloPrevia = new ModeloPreviaImportacion(Grilla);
    Grilla->setModel(m_modeloPrevia);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typed cells are edited in place (F2 stays the window's).
    Grilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    m_delegado = new DelegadoMayusculas(Grilla);
    Grilla->setItemDelegate(m_delegado);
    previa->addWidget(Grilla, 1);
    auto* estado = new QHBoxLayout;
    // One label for each of the first four status lines, which AbrirPrevia fills.
    for (int i = 0; i < 4; ++i) {
        LblEstado[i] = new QLabel(GrpPrevia);
        LblEstado[i]->setObjectName(QStringLiteral("LblEstado%1").arg(i + 1));
        estado->addWidget(LblEstado[i], 1);
    }
    previa->addLayout(estado);
    cuerpo()->addWidget(GrpPrevia, 1);
    BtnSalir = Boton(PnlBotones, "BtnSalir", QStringLiteral("&Salir"));
    botones()->addWidget(BtnSalir);

    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmImportacionDatos::AbrirPlanilla);
    connect(BtnRelacionar, &QPushButton::clicked, this, &TFrmImportacionDatos::Relacionar);
    connect(BtnEliminarRelacion, &QPushButton::clicked, this, &TFrmImportacionDatos::EliminarRelacion);
    connect(BtnPrevisualizar, &QPushButton::clicked, this, &TFrmImportacionDatos::Previsualizar);
    connect(BtnProveedor, &QToolButton::clicked, this, &TFrmImportacionDatos::ElegirProveedor);
    connect(BtnLimpiarProveedor, &QToolButton::clicked, this, &TFrmImportacionDatos::LimpiarProveedor);
    connect(BtnEntidad, &QToolButton::clicked, this, &TFrmImportacionDatos::ElegirEntidad);
    connect(BtnDeposito, &QToolButton::clicked, this, &TFrmImportacionDatos::ElegirDeposito);
    connect(BtnLimpiarDeposito, &QToolButton::clicked, this, &TFrmImportacionDatos::LimpiarDeposito);
    connect(BtnAgregarFila, &QToolButton::clicked, this, &TFrmImportacionDatos::AgregarFila);
    connect(BtnEliminarFila, &QToolButton::clicked, this, &TFrmImportacionDatos::EliminarFila);
    connect(BtnDescuento, &QPushButton::clicked, this, &TFrmImportacionDatos::AplicarDescuento);
    connect(BtnRecargo, &QPushButton::clicked, this, &TFrmImportacionDatos::AplicarRecargo);
    connect(BtnRedondea, &QPushButton::clicked, this, &TFrmImportacionDatos::Redondea);
    connect(BtnTabla, &QPushButton::clicked, this, &TFrmImportacionDatos::EscribirEnTabla);
    connect(BtnEjemplos, &QPushButton::clicked, this, &TFrmImportacionDatos::PlanillasEjemplo);
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(1); });
    // Sends the supplier again with the new flag, since SetProveedor takes both together.
    connect(ChkCodigoProveedor, &QCheckBox::toggled, this,
            [this](bool b) { m_imp.SetProveedor(m_imp.Proveedor(), b); });
    // Selecting a row changes no data, so the enabled state is enough and Listas, which would
    // clear the selection, isn't called.
    connect(LstCamposPlanilla, &QListWidget::currentRowChanged, this, [this] { Controles(); });
    connect(LstCamposDestino, &QListWidget::currentRowChanged, this, [this] { Controles(); });
    connect(CmbAccion, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        RunGuarded([&] { m_imp.SetAccion(TActionImportData(i + 1)); });
        // A change of action starts again at the first table; setting the index from code doesn't
        // raise activated.
        CmbTabla->setCurrentIndex(0);
        Listas();
    });
    connect(CmbTabla, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // If the table is refused, the box goes back to the one m_imp still has. The stock notice
        // appears only once the change is accepted.
        if (!RunGuarded([&] { m_imp.SetTabla(TTablaImportacion(i)); }))
            CmbTabla->setCurrentIndex(int(m_imp.Tabla()));
        else if (m_imp.Tabla() == TTablaImportacion::Stock)
            MsjInfo(QStringLiteral(
                "Al ingresar movimientos de Stock externos, estos incrementaran el stock ya existente."));
        Listas();
    });

    // In price mode action, table, entity and deposit are fixed, the supplier box, discount and
    // surcharge appear, and the window ends by accept or cancel. Otherwise it writes to the table
    // itself and ends with BtnSalir.
    const bool precios = Accion == TAImpDataUpdatePrices;
    // Chosen by the user, the window starts importing.
    if (Accion == TAImpDataManual)
        m_imp.SetAccion(TAImpDataInsert);
    // Index 2 is the price action: preselected and locked in price mode, and disabled in the list
    // otherwise. This reads m_imp.Accion(), so the change from manual to import has to come first.
    CmbAccion->setCurrentIndex(precios ? 2 : qMax(0, int(m_imp.Accion()) - 1));
    CmbAccion->setEnabled(!precios);
    CmbTabla->setEnabled(!precios);
    // Prices are brought only by the callers that take them.
    if (!precios)
        if (auto* m = qobject_cast<QStandardItemModel*>(CmbAccion->model()))
            m->item(2)->setEnabled(false);
    BtnEntidad->setEnabled(!precios);
    BtnDeposito->setEnabled(!precios);
    BtnLimpiarDeposito->setEnabled(!precios);
    GrpProveedor->setVisible(precios);
    cxBtnAceptar->setVisible(precios);
    cxBtnCancelar->setVisible(precios);
    BtnDescuento->setVisible(precios);
    BtnRecargo->setVisible(precios);
    BtnTabla->setVisible(!precios);
    BtnSalir->setVisible(!precios);
    MostrarEntidad();
    // The query is still closed here; Controles tests active() before anything else about it.
    m_modeloPrevia->SetQuery(&m_previa);
    Listas();
}

TFrmImportacionDatos::~TFrmImportacionDatos() = default;

GrillaModelo* TFrmImportacionDatos::ModeloPrevia() const { return m_modeloPrevia; }

void TFrmImportacionDatos::MostrarEntidad()
{
    LblEntidad->setText(GetRazonSocialEntidad(m_imp.IdEntidad()) + QStringLiteral(" - ") +
                        GetTituloPantallaSucursal(m_imp.IdSucursal()));
}

// Refills the three lists from m_imp, which already leaves out of the free columns and fields
// whatever it doesn't offer. Refilling drops the current selection.
void TFrmImportacionDatos::Listas()
{
    LstCamposPlanilla->clear();
    LstCamposPlanilla->addItems(m_imp.ColumnasLibres());
    LstCamposDestino->clear();
    LstCamposDestino->addItems(m_imp.CamposLibres());
    LstRelaciones->clear();
    for (const TRelacionCampo& r : m_imp.Relaciones())
        LstRelaciones->addItem(r.Texto());
    // value() gives an empty text for an index outside the list, where at() would fail.
    const QString tabla = NombresTablasImportacion().value(int(m_imp.Tabla())).toUpper();
    GrpDeposito->setVisible(m_imp.Tabla() == TTablaImportacion::Stock);
    switch (m_imp.Accion()) {
    case TAImpDataInsert:
        GrpPrevia->setTitle(QStringLiteral("Previsualizacion de registros a importar"));
        BtnTabla->setText(QStringLiteral("IMPORTAR A TABLA DE ") + tabla);
        break;
    case TAImpDataUpdatePrices:
        GrpPrevia->setTitle(QStringLiteral("Previsualizacion de registros a actualizar"));
        BtnTabla->setText(QStringLiteral("ACTUALIZAR PRECIOS"));
        break;
    default:
        GrpPrevia->setTitle(QStringLiteral("Previsualizacion de registros a actualizar"));
        BtnTabla->setText(QStringLiteral("ACTUALIZAR TABLA DE ") + tabla);
        break;
    }
    // Last, because it counts the entries just loaded.
    Controles();
}

// Works the enabled state out afresh from m_imp and m_previa, so it can be called at any time.
// With 120 rows read and no pair yet, the lists and Relacionar are on while Previsualizar and
// Eliminar are off.
void TFrmImportacionDatos::Controles()
{
    const bool hay = m_imp.HayPlanilla() && m_imp.FilasLeidas() > 0;
    LstCamposPlanilla->setEnabled(hay);
    LstCamposDestino->setEnabled(hay);
    LstRelaciones->setEnabled(hay);
    GrpProveedor->setEnabled(hay);
    BtnRelacionar->setEnabled(hay && LstCamposPlanilla->count() > 0 && LstCamposDestino->count() > 0);
    BtnEliminarRelacion->setEnabled(hay && !m_imp.Relaciones().isEmpty());
    BtnPrevisualizar->setEnabled(hay && !m_imp.Relaciones().isEmpty());
    const bool filas = m_previa.active() && !m_previa.isEmpty();
    for (QPushButton* b : {BtnTabla, BtnDescuento, BtnRecargo, BtnRedondea})
        b->setEnabled(filas);
    BtnEliminarFila->setEnabled(filas);
    // A row can be added only to a preview that already has rows, and only when importing, not
    // when updating.
    BtnAgregarFila->setEnabled(filas && m_imp.Accion() == TAImpDataInsert);
}

// Tells first, in price mode, whether the sheet's prices must include taxes, as m_conImpuestos
// says. A cancelled dialog, an empty path or a failed reading returns before the shown path, the
// count and the preview change.
void TFrmImportacionDatos::AbrirPlanilla()
{
    if (m_imp.Accion() == TAImpDataUpdatePrices)
        MsjInfo(m_conImpuestos
                    ? QStringLiteral("Los Precios a importar deben estar expresados CON Impuestos (Precios Finales)")
                    : QStringLiteral("Los Precios a importar deben estar expresados SIN Impuestos (Precios Netos)"));
    const std::optional<QString> archivo = UserSeam().openFileName(FileDialogRequest{
        QStringLiteral("Abrir Planilla Externa"), QString(), QStringLiteral("Planillas (*.xlsx *.xls);;Todos (*)")});
    if (!archivo || archivo->isEmpty())
        return;
    if (!RunGuarded([&] { m_imp.LeerPlanilla(*archivo); }))
        return;
    EdtArchivo->setText(*archivo);
    LblLeidos->setText(QStringLiteral("Cantidad de Registros Leidos : ") + QString::number(m_imp.FilasLeidas()));
    // The old preview came from the previous sheet, so it is closed, and the grid reloaded to show
    // none of it.
    m_previa.close();
    m_modeloPrevia->Recargar();
    Listas();
}

// Pairs the selected column with the selected field by their texts; without a selection in both
// lists it does nothing.
void TFrmImportacionDatos::Relacionar()
{
    const QListWidgetItem* c = LstCamposPlanilla->currentItem();
    const QListWidgetItem* d = LstCamposDestino->currentItem();
    if (!c || !d)
        return;
    m_imp.Relacionar(c->text(), d->text());
    Listas();
}

void TFrmImportacionDatos::EliminarRelacion()
{
    // With no relation selected the last one goes: of three relations, index 2.
    m_imp.EliminarRelacion(LstRelaciones->currentRow() < 0 ? int(m_imp.Relaciones().size()) - 1
                                                           : LstRelaciones->currentRow());
    Listas();
}

// Reopens the query after the previewed rows changed. The statement is asked for again each time
// rather than kept, as are the editable fields.
void TFrmImportacionDatos::AbrirPrevia()
{
    m_previa.close();
    m_previa.setSql(m_imp.SQLPrevisualizacion());
    m_previa.open(Conexion().MyConnection);
    m_modeloPrevia->Recargar();
    m_modeloPrevia->SetEditarCelda(
        m_imp.CamposEditables(), [this](int fila, const QString& campo, const QVariant& valor) {
            std::optional<QVariant> guardado;
            // The hook gets a grid position but m_imp works by row id, so the id is looked up in
            // the record at the moment of the edit.
            const qint64 id = m_previa.record(fila).value(QStringLiteral("IdFilaImp")).toLongLong();
            // If storing fails, guardado stays empty and setData refuses the cell.
            RunGuarded([&] { guardado = m_imp.EditarCelda(id, campo, valor.toString()); });
            return guardado;
        });
    const QStringList estado = m_imp.LineasEstadoConteo();
    // value(i) gives an empty text when there are fewer than four lines, which also clears a label
    // left from before.
    for (int i = 0; i < 4; ++i)
        LblEstado[i]->setText(estado.value(i));
    Controles();
}

// When building the rows fails, the query isn't reopened. The count is told after the grid already
// shows the rows.
void TFrmImportacionDatos::Previsualizar()
{
    if (!RunGuarded([&] { m_imp.Previsualizar(); }))
        return;
    AbrirPrevia();
    MsjInfo(m_imp.LineasMensajeConteo().join(QLatin1Char('\n')));
}

void TFrmImportacionDatos::ElegirProveedor()
{
    TREmpresa e;
    TSetOfChar clases;
    // The cast keeps the position from being negative where char is signed.
    clases.set(static_cast<unsigned char>(ClaseEmpProveedor));
    if (PrendeFrmEmpresasMuestra(QStringLiteral("Seleccione un Proveedor"), EmpOrdXCodigo, false, clases, e) != 1 ||
        e.IdEmpresa == 0)
        return;
    m_imp.SetProveedor(e.IdEmpresa, ChkCodigoProveedor->isChecked());
    EdtProveedor->setText(e.Codigo.str() + QLatin1Char(' ') + e.Nombre.str());
}

void TFrmImportacionDatos::LimpiarProveedor()
{
    // Supplier 0 means none; the check box keeps its state and is passed along.
    m_imp.SetProveedor(0, ChkCodigoProveedor->isChecked());
    EdtProveedor->clear();
}

void TFrmImportacionDatos::ElegirEntidad()
{
    // Local copies, so a cancelled choice can't touch m_imp.
    qint64 ent = m_imp.IdEntidad();
    quint16 suc = quint16(m_imp.IdSucursal());
    if (PrendeFrmEntidadesSucursalesMuestra(ent, suc) != 1)
        return;
    m_imp.SetEntidad(ent, suc);
    MostrarEntidad();
}

// The picker writes the id under its cursor even when cancelled, hence the local variable and the
// test of the result. The deposit is set only once its code and name could be read, so the text
// shown and the id change together.
void TFrmImportacionDatos::ElegirDeposito()
{
    qint32 id = m_imp.Deposito();
    if (PrendeFrmDepositosABM(kTituloDeposito, false, id) != 1 || id <= 0)
        return;
    QString cod, nom;
    if (!RunGuarded([&] { GetCodNomDeposito(id, cod, nom); }))
        return;
    m_imp.SetDeposito(id);
    EdtDeposito->setText(cod + QStringLiteral(" - ") + nom);
}

void TFrmImportacionDatos::LimpiarDeposito()
{
    m_imp.SetDeposito(0);
    EdtDeposito->setText(QStringLiteral("Sin deposito"));
}

// Id of the row under the grid's cursor, or 0 when the preview is closed or no row is current.
qint64 TFrmImportacionDatos::FilaActual() const
{
    const int fila = Grilla->currentIndex().row();
    if (!m_previa.active() || fila < 0 || fila >= m_previa.recordCount())
        return 0;
    return m_previa.record(fila).value(QStringLiteral("IdFilaImp")).toLongLong();
}

// Clicking a QToolButton doesn't take the focus from the cell, so its editor can still be open
// with text not yet stored. Methods that change, write or accept the rows call this first, or that
// text would be left out.
void TFrmImportacionDatos::ConfirmarEdicion() { m_delegado->Confirmar(); }

void TFrmImportacionDatos::AgregarFila()
{
    ConfirmarEdicion();
    qint64 id = 0;
    if (!RunGuarded([&] { id = m_imp.AgregarFila(); }))
        return;
    // The reopening has to come before the search: the new row is in the table but not yet in the
    // open query. If its id isn't found, the last row is taken.
    AbrirPrevia();
    // On the new row, ready to type its first field.
    const int fila = m_previa.locate(QStringLiteral("IdFilaImp"), id) ? m_previa.recNo() : m_previa.recordCount() - 1;
    int col = 0;
    // Looks for the first column that can be typed: with columns 0 and 1 read-only it stops at 2.
    // With none, col reaches columnCount and the index is invalid, so no cell becomes current.
    while (col < m_modeloPrevia->columnCount() &&
           !(m_modeloPrevia->flags(m_modeloPrevia->index(fila, col)) & Qt::ItemIsEditable))
        ++col;
    Grilla->setCurrentIndex(m_modeloPrevia->index(fila, col));
    Grilla->setFocus();
}

void TFrmImportacionDatos::EliminarFila()
{
    ConfirmarEdicion();
    const qint64 id = FilaActual();
    // Taken before AbrirPrevia, since the reload can reset the grid's cursor.
    const int fila = Grilla->currentIndex().row();
    if (id == 0 || !RunGuarded([&] { m_imp.EliminarFila(id); }))
        return;
    AbrirPrevia();
    // Stays at the same position, now the following row, or the last one at the end: deleting row
    // 4 of rows 0 to 4 leaves four, and qMin(4, 3) gives 3.
    if (m_previa.recordCount() > 0)
        Grilla->setCurrentIndex(m_modeloPrevia->index(qMin(fila, m_previa.recordCount() - 1), 0));
}

// An empty result stands both for a sheet without price fields and for a cancelled choice; callers
// stop in either case.
QString TFrmImportacionDatos::ElegirColumnaPrecio(const QString& Titulo)
{
    const QStringList campos = m_imp.CamposPrecio();
    if (campos.isEmpty())
        return QString();
    QString campo;
    if (PrendeFrmListBoxDlg(Titulo, campos, campo) != 1)
        return QString();
    return campo;
}

void TFrmImportacionDatos::AplicarDescuento()
{
    ConfirmarEdicion();
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    double p = 0;
    // A cancelled field choice ends the test before the percentage is asked.
    if (campo.isEmpty() || PrendeFrmFloatDlg(QStringLiteral("% Descuento"), false, 2, p) != 1)
        return;
    // m_imp changes the stored rows, not the open query, so the preview is reopened to show the
    // new prices; on failure it is left alone.
    if (RunGuarded([&] { m_imp.AplicarDescuento(campo, p); }))
        AbrirPrevia();
}

// Same steps as AplicarDescuento, with the percentage passed to m_imp.AplicarRecargo.
void TFrmImportacionDatos::AplicarRecargo()
{
    ConfirmarEdicion();
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    double p = 0;
    if (campo.isEmpty() || PrendeFrmFloatDlg(QStringLiteral("% Recargo"), false, 2, p) != 1)
        return;
    if (RunGuarded([&] { m_imp.AplicarRecargo(campo, p); }))
        AbrirPrevia();
}

void TFrmImportacionDatos::Redondea()
{
    ConfirmarEdicion();
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    // Asks for the field first and the confirmation after it; either refusal leaves the prices as
    // they are.
    if (campo.isEmpty() || !MsgConfirma(QStringLiteral("Desea redondear los Precios ?")))
        return;
    if (RunGuarded([&] { m_imp.Redondear(campo); }))
        AbrirPrevia();
}

// Writes the previewed rows to the chosen table once the question is confirmed. The pending cell
// is committed before the question, so it is part of what gets written. The count n is reported
// only on success, and the window stays open.
void TFrmImportacionDatos::EscribirEnTabla()
{
    if (!m_previa.active() || m_previa.isEmpty())
        return;
    ConfirmarEdicion();
    if (!MsgConfirmaKeyRandom(m_imp.PreguntaEscribir()))
        return;
    qint64 n = 0;
    if (RunGuarded([&] { n = m_imp.EscribirEnTabla(); }))
        MsjInfo(m_imp.MensajeEscrito(n));
}

void TFrmImportacionDatos::PlanillasEjemplo()
{
    const std::optional<QString> carpeta =
        UserSeam().chooseFolder(FileDialogRequest{QStringLiteral("Planillas de Ejemplo"), QString(), QString()});
    // No value and an empty path both count as cancelled.
    if (!carpeta || carpeta->isEmpty())
        return;
    // The folder is opened only if the sheets could be written.
    if (RunGuarded([&] { TImportacionDatos::EscribirPlanillasEjemplo(*carpeta); }))
        UserSeam().openDocument(*carpeta);
}

// Lets the window be accepted only with a code field among the relations and a price column
// chosen. Each refusal returns false with the window and its rows intact; m_tipoPrecio is set only
// on the way to true.
bool TFrmImportacionDatos::Aceptable()
{
    ConfirmarEdicion();
    if (!m_imp.TieneCampoCodigo()) {
        MsjError(kErrSinCampoCodigo);
        return false;
    }
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Seleccione un Columa"));
    if (campo.isEmpty())
        return false;
    m_tipoPrecio = TipoPrecioDeCampo(campo);
    return true;
}

quint8 PrendeFrmDataImport()
{
    // The arguments after the two functions match the window's constructor: manual action, prices
    // without taxes. The second function drops the work table whatever the result, and turns 0, a
    // window closed without a button, into 2.
    return PrendeModal<TFrmImportacionDatos>(
        nullptr, [](TFrmImportacionDatos& f) { f.setWindowState(Qt::WindowMaximized); },
        [](TFrmImportacionDatos&, int r) {
            RunGuarded([] { DescartarTablaTrabajoImportacion(); });
            return quint8(r == 0 ? 2 : r);
        },
        TAImpDataManual, false);
}

quint8 PrendeFrmDataImportPrices(QString& TablePricesTMP, bool PreciosConImpuestos, quint8& TPrecio2Update)
{
    return PrendeModal<TFrmImportacionDatos>(
        nullptr, [](TFrmImportacionDatos& f) { f.setWindowState(Qt::WindowMaximized); },
        [&](TFrmImportacionDatos& f, int r) {
            if (r == mrOk) {
                // On acceptance the work table isn't dropped: its name goes to the caller, who
                // still has to read the prices from it.
                TablePricesTMP = kTablaTrabajoImportacion;
                TPrecio2Update = f.TPrecio2Upt();
                return quint8(1);
            }
            // Without acceptance the name is emptied and the table dropped, so an empty name tells
            // the caller there is nothing to read; TPrecio2Update keeps its value.
            TablePricesTMP.clear();
            RunGuarded([] { DescartarTablaTrabajoImportacion(); });
            return quint8(r == 0 ? 2 : r);
        },
        TAImpDataUpdatePrices, PreciosConImpuestos);
}

} // namespace trv
