#include "articles/ui/FrmImportacionDatos.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"
#include "entities/TEmpresas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

} // namespace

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
    centro->addWidget(new QLabel(QStringLiteral("Entidad y sucursal propietaria :"), this));
    centro->addWidget(LblEntidad);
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
    CmbAccion->addItems(NombresAccionesImportacion());
    CmbTabla = new QComboBox(this);
    CmbTabla->setObjectName(QStringLiteral("CmbTabla"));
    CmbTabla->addItems(NombresTablasImportacion());
    acciones->addWidget(new QLabel(QStringLiteral("Accion :"), this));
    acciones->addWidget(CmbAccion);
    acciones->addWidget(new QLabel(QStringLiteral("Tabla :"), this));
    acciones->addWidget(CmbTabla);
    centro->addLayout(acciones);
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
    BtnTabla = Boton(GrpPrevia, "BtnTabla", QStringLiteral("ACTUALIZAR PRECIOS"));
    BtnDescuento = Boton(GrpPrevia, "BtnDescuento", QStringLiteral("Aplicar Descuento"));
    BtnRecargo = Boton(GrpPrevia, "BtnRecargo", QStringLiteral("Aplicar Recargo"));
    BtnRedondea = Boton(GrpPrevia, "BtnRedondea", QStringLiteral("Redondea"));
    for (QPushButton* b : {BtnTabla, BtnDescuento, BtnRecargo, BtnRedondea})
        herramientas->addWidget(b);
    herramientas->addStretch();
    previa->addLayout(herramientas);
    Grilla = new GrillaVista(GrpPrevia);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previa->addWidget(Grilla, 1);
    auto* estado = new QHBoxLayout;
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
    connect(BtnDescuento, &QPushButton::clicked, this, &TFrmImportacionDatos::AplicarDescuento);
    connect(BtnRecargo, &QPushButton::clicked, this, &TFrmImportacionDatos::AplicarRecargo);
    connect(BtnRedondea, &QPushButton::clicked, this, &TFrmImportacionDatos::Redondea);
    connect(BtnTabla, &QPushButton::clicked, this, &TFrmImportacionDatos::EscribirEnTabla);
    connect(BtnEjemplos, &QPushButton::clicked, this, &TFrmImportacionDatos::PlanillasEjemplo);
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(1); });
    connect(ChkCodigoProveedor, &QCheckBox::toggled, this,
            [this](bool b) { m_imp.SetProveedor(m_imp.Proveedor(), b); });
    connect(LstCamposPlanilla, &QListWidget::currentRowChanged, this, [this] { Controles(); });
    connect(LstCamposDestino, &QListWidget::currentRowChanged, this, [this] { Controles(); });
    connect(CmbAccion, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        RunGuarded([&] { m_imp.SetAccion(TActionImportData(i + 1)); });
        CmbTabla->setCurrentIndex(0);
        Listas();
    });
    connect(CmbTabla, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (!RunGuarded([&] { m_imp.SetTabla(TTablaImportacion(i)); }))
            CmbTabla->setCurrentIndex(int(m_imp.Tabla()));
        else if (m_imp.Tabla() == TTablaImportacion::Stock)
            MsjInfo(QStringLiteral(
                "Al ingresar movimientos de Stock externos, estos incrementaran el stock ya existente."));
        Listas();
    });

    const bool precios = Accion == TAImpDataUpdatePrices;
    CmbAccion->setCurrentIndex(precios ? 2 : qMax(0, int(Accion) - 1));
    CmbAccion->setEnabled(!precios);
    CmbTabla->setEnabled(!precios);
    GrpProveedor->setVisible(precios);
    cxBtnAceptar->setVisible(precios);
    cxBtnCancelar->setVisible(precios);
    BtnDescuento->setVisible(precios);
    BtnRecargo->setVisible(precios);
    BtnTabla->setVisible(!precios);
    BtnSalir->setVisible(!precios);
    LblEntidad->setText(GetRazonSocialEntidad(GetIdEntidadActiva()) + QStringLiteral(" - ") +
                        GetTituloPantallaSucursal(GetIdSucursalActiva()));
    Grilla->SetQuery(&m_previa);
    Listas();
}

TFrmImportacionDatos::~TFrmImportacionDatos() = default;

void TFrmImportacionDatos::Listas()
{
    LstCamposPlanilla->clear();
    LstCamposPlanilla->addItems(m_imp.ColumnasLibres());
    LstCamposDestino->clear();
    LstCamposDestino->addItems(m_imp.CamposLibres());
    LstRelaciones->clear();
    for (const TRelacionCampo& r : m_imp.Relaciones())
        LstRelaciones->addItem(r.Texto());
    const QString tabla = NombresTablasImportacion().value(int(m_imp.Tabla())).toUpper();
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
    Controles();
}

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
}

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
    m_previa.close();
    Grilla->Recargar();
    Listas();
}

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
    m_imp.EliminarRelacion(LstRelaciones->currentRow() < 0 ? int(m_imp.Relaciones().size()) - 1
                                                           : LstRelaciones->currentRow());
    Listas();
}

void TFrmImportacionDatos::AbrirPrevia()
{
    m_previa.close();
    m_previa.setSql(m_imp.SQLPrevisualizacion());
    m_previa.open(Conexion().MyConnection);
    Grilla->Recargar();
    const QStringList estado = m_imp.LineasEstadoConteo();
    for (int i = 0; i < 4; ++i)
        LblEstado[i]->setText(estado.value(i));
    Controles();
}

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
    bool elegido = false;
    if (!SiDisponible(QStringLiteral("Seleccione un Proveedor"),
                      [&] { elegido = ProveedorEntidades().ElegirEmpresaDeClase('P', e); }) ||
        !elegido)
        return;
    m_imp.SetProveedor(e.IdEmpresa, ChkCodigoProveedor->isChecked());
    EdtProveedor->setText(e.Codigo.str() + QLatin1Char(' ') + e.Nombre.str());
}

void TFrmImportacionDatos::LimpiarProveedor()
{
    m_imp.SetProveedor(0, ChkCodigoProveedor->isChecked());
    EdtProveedor->clear();
}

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
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    double p = 0;
    if (campo.isEmpty() || PrendeFrmFloatDlg(QStringLiteral("% Descuento"), false, 2, p) != 1)
        return;
    if (RunGuarded([&] { m_imp.AplicarDescuento(campo, p); }))
        AbrirPrevia();
}

void TFrmImportacionDatos::AplicarRecargo()
{
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    double p = 0;
    if (campo.isEmpty() || PrendeFrmFloatDlg(QStringLiteral("% Recargo"), false, 2, p) != 1)
        return;
    if (RunGuarded([&] { m_imp.AplicarRecargo(campo, p); }))
        AbrirPrevia();
}

void TFrmImportacionDatos::Redondea()
{
    const QString campo = ElegirColumnaPrecio(QStringLiteral("Indique Columa"));
    if (campo.isEmpty() || !MsgConfirma(QStringLiteral("Desea redondear los Precios ?")))
        return;
    if (RunGuarded([&] { m_imp.Redondear(campo); }))
        AbrirPrevia();
}

void TFrmImportacionDatos::EscribirEnTabla()
{
    if (!m_previa.active() || m_previa.isEmpty())
        return;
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
    if (!carpeta || carpeta->isEmpty())
        return;
    if (RunGuarded([&] { TImportacionDatos::EscribirPlanillasEjemplo(*carpeta); }))
        UserSeam().openDocument(*carpeta);
}

bool TFrmImportacionDatos::Aceptable()
{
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

quint8 PrendeFrmDataImportPrices(QString& TablePricesTMP, bool PreciosConImpuestos, quint8& TPrecio2Update)
{
    return PrendeModal<TFrmImportacionDatos>(
        nullptr, [](TFrmImportacionDatos& f) { f.setWindowState(Qt::WindowMaximized); },
        [&](TFrmImportacionDatos& f, int r) {
            if (r == mrOk) {
                TablePricesTMP = kTablaTrabajoImportacion;
                TPrecio2Update = f.TPrecio2Upt();
                return quint8(1);
            }
            TablePricesTMP.clear();
            RunGuarded([] { DescartarTablaTrabajoImportacion(); });
            return quint8(r == 0 ? 2 : r);
        },
        TAImpDataUpdatePrices, PreciosConImpuestos);
}

} // namespace trv
