#include "taxexports/ui/FrmSicore.h"

#include "core/messages/AppMessage.h"
#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Textos.h"
#include "core/ui/GrillaVista.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trv {

TfrmSicore* FrmSicore = nullptr;

namespace {

const QString kRegGanancias = QStringLiteral("Ganancias");
const QString kRegIVA = QStringLiteral("IVA");
const QString kOpPercepciones = QStringLiteral("Percepciones");
const QString kOpRetenciones = QStringLiteral("Retenciones");
const QString kMetSufridas = QStringLiteral("Sufridas");
const QString kMetPracticadas = QStringLiteral("Practicadas");
const QString kPerQuincenal = QStringLiteral("Quincenal");
const QString kPerMensual = QStringLiteral("Mensual");

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const QString& actual)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setCurrentText(actual);
    return c;
}

} // namespace

TfrmSicore::TfrmSicore(QWidget* parent) : QDialog(parent), m_consulta(SQLOriSicore)
{
    setObjectName(QStringLiteral("frmSicore"));
    setWindowTitle(QStringLiteral("Modulo de exportacion a Sicore"));

    CboBxRegimen = Combo(this, "CboBxRegimen", {kRegGanancias, kRegIVA}, kRegIVA);
    CboBxTipoOper = Combo(this, "CboBxTipoOper", {kOpPercepciones, kOpRetenciones}, kOpPercepciones);
    CboBxTipoOper->setEnabled(false);
    CboBxMetodo = Combo(this, "CboBxMetodo", {kMetSufridas, kMetPracticadas}, kMetPracticadas);
    CboBxPeriodo = Combo(this, "CboBxPeriodo", {kPerQuincenal, kPerMensual}, kPerMensual);

    CmbxMes = Combo(this, "CmbxMes", {}, QString());
    CmbxAno = Combo(this, "CmbxAno", {}, QString());
    PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));

    cxRdBtn1er = new QRadioButton(QStringLiteral("1er. Quincena"), this);
    cxRdBtn1er->setObjectName(QStringLiteral("cxRdBtn1er"));
    cxRdBtn2da = new QRadioButton(QStringLiteral("2da. Quincena"), this);
    cxRdBtn2da->setObjectName(QStringLiteral("cxRdBtn2da"));
    m_quincenas = new QButtonGroup(this);
    m_quincenas->addButton(cxRdBtn1er);
    m_quincenas->addButton(cxRdBtn2da);
    cxRdBtn1er->setEnabled(false);
    cxRdBtn2da->setEnabled(false);

    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    cxBtnTXT = new QPushButton(QStringLiteral("&Generar Archivo para Sicore"), this);
    cxBtnTXT->setObjectName(QStringLiteral("cxBtnTXT"));
    cxBtnTXT->setEnabled(false);
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    for (QPushButton* b : {cxBtnQ, cxBtnTXT, cxBtnSalir})
        b->setAutoDefault(false);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&MyQSicore);
    QList<ColumnaGrilla> columnas;
    for (const char* campo : {"Fecha", "Comprobante", "CodigoRegimen", "Concepto", "Porc", "BaseImp", "Importe"}) {
        ColumnaGrilla c;
        c.campo = QLatin1String(campo);
        columnas << c;
    }
    cxGrid->SetColumnas(columnas);
    cxGrid->SetTextoVacio(QStringLiteral("Sin Operaciones"));

    // Layout.
    auto* opciones = new QGridLayout;
    auto etiqueta = [this](const QString& t) { return new QLabel(t, this); };
    opciones->addWidget(etiqueta(QStringLiteral("Régimen")), 0, 0);
    opciones->addWidget(CboBxRegimen, 0, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Operación")), 0, 2);
    opciones->addWidget(CboBxTipoOper, 0, 3);
    opciones->addWidget(etiqueta(QStringLiteral("Método")), 0, 4);
    opciones->addWidget(CboBxMetodo, 0, 5);
    opciones->addWidget(etiqueta(QStringLiteral("Período")), 1, 0);
    opciones->addWidget(CboBxPeriodo, 1, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Mes")), 1, 2);
    opciones->addWidget(CmbxMes, 1, 3);
    opciones->addWidget(etiqueta(QStringLiteral("Año")), 1, 4);
    opciones->addWidget(CmbxAno, 1, 5);
    auto* quincenas = new QHBoxLayout;
    quincenas->addWidget(cxRdBtn1er);
    quincenas->addWidget(cxRdBtn2da);
    quincenas->addStretch();
    quincenas->addWidget(cxBtnQ);
    opciones->addLayout(quincenas, 2, 0, 1, 6);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxBtnTXT);
    botones->addWidget(cxBtnSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(opciones);
    todo->addWidget(cxGrid, 1);
    todo->addLayout(botones);
    resize(820, 520);

    // The rules run on changes only, so at start the operation box shows
    // "Percepciones" disabled under "IVA".
    connect(CboBxRegimen, &QComboBox::currentIndexChanged, this, [this] { CboBxRegimenChange(); });
    connect(CboBxPeriodo, &QComboBox::currentIndexChanged, this, [this] { CboBxPeriodoChange(); });
    connect(cxBtnQ, &QPushButton::clicked, this, [this] { cxBtnQClick(); });
    connect(cxBtnTXT, &QPushButton::clicked, this, [this] { cxBtnTXTClick(); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

TfrmSicore::~TfrmSicore()
{
    if (FrmSicore == this)
        FrmSicore = nullptr;
}

void TfrmSicore::PrepararPeriodo(TDateTime fecha)
{
    PrepararCajasPeriodo(CmbxMes, CmbxAno, 2000, 2100, fecha);
}

TRegimenSicore TfrmSicore::Regimen() const
{
    return CboBxRegimen->currentText() == kRegGanancias ? TRegimenSicore::Ganancias : TRegimenSicore::IVA;
}

TOperacionSicore TfrmSicore::Operacion() const
{
    return CboBxTipoOper->currentText() == kOpPercepciones ? TOperacionSicore::Percepciones
                                                           : TOperacionSicore::Retenciones;
}

TMetodoSicore TfrmSicore::Metodo() const
{
    return CboBxMetodo->currentText() == kMetPracticadas ? TMetodoSicore::Practicadas : TMetodoSicore::Sufridas;
}

bool TfrmSicore::EsMensual() const
{
    return CboBxPeriodo->currentText() == kPerMensual;
}

void TfrmSicore::CboBxRegimenChange()
{
    const bool iva = Regimen() == TRegimenSicore::IVA;
    CboBxTipoOper->setEnabled(iva);
    if (!iva)
        CboBxTipoOper->setCurrentText(kOpRetenciones);
}

void TfrmSicore::CboBxPeriodoChange()
{
    const bool quincenal = CboBxPeriodo->currentText() == kPerQuincenal;
    cxRdBtn1er->setEnabled(quincenal);
    cxRdBtn2da->setEnabled(quincenal);
}

bool TfrmSicore::ExecQ()
{
    // The year box must hold a whole number before anything else is done.
    AnioDeTexto(CmbxAno->currentText());

    // A fortnight period needs its fortnight; without one the range would be
    // empty and the screen would report a period without operations. The
    // rows of an earlier query go, so the file button cannot export them.
    const bool mensual = EsMensual();
    if (!mensual && !cxRdBtn1er->isChecked() && !cxRdBtn2da->isChecked()) {
        MyQSicore.close();
        cxGrid->Recargar();
        cxBtnTXT->setEnabled(false);
        MsjInfo(QStringLiteral("Seleccione la quincena a exportar: 1er. Quincena o 2da. Quincena."));
        return false;
    }
    const TPeriodo periodo = PeriodoDeCajas(CmbxMes, CmbxAno, !mensual && cxRdBtn1er->isChecked(),
                                            !mensual && cxRdBtn2da->isChecked());

    m_consulta.Nueva();
    for (const QString& linea : CondicionesSQLSicore(Regimen(), Operacion(), Metodo(), periodo.Desde, periodo.Hasta))
        m_consulta << linea;
    try {
        m_consulta.Abrir(MyQSicore, QStringLiteral("frmSicore"), QStringLiteral("MyQSicore"));
    } catch (...) {
        cxGrid->Recargar();
        cxBtnTXT->setEnabled(false);
        throw;
    }
    cxGrid->Recargar();
    const bool hayFilas = !MyQSicore.isEmpty();
    cxBtnTXT->setEnabled(hayFilas);
    if (!hayFilas)
        MsjInfo(QStringLiteral("No se registran operaciones en el periodo."));
    return hayFilas;
}

void TfrmSicore::cxBtnQClick()
{
    RunGuarded([this] { ExecQ(); });
}

void TfrmSicore::cxBtnTXTClick()
{
    RunGuarded([this] {
        const TRegimenSicore regimen = Regimen();
        const TOperacionSicore operacion = Operacion();
        const TArchivoSicore archivo = ArmarArchivoSicore(MyQSicore, regimen, operacion);
        if (!archivo.Texto.Vacio()) {
            FileDialogRequest pedido;
            pedido.caption = QStringLiteral("Guardar como");
            pedido.path = NombreArchivoSicore(operacion, regimen, CmbxMes->currentText(), CmbxAno->currentText());
            pedido.filter = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*)");
            const std::optional<QString> nombre = UserSeam().saveFileName(pedido);
            if (!nombre || nombre->isEmpty())
                return;
            EscribirModoAgregar(*nombre, archivo.Texto);
        }
        // Rows that gave no line are never dropped in silence.
        if (!archivo.Omitidas.isEmpty())
            MsjError(MensajeFilasOmitidasSicore(archivo.Omitidas));
    });
}

void PrendeFrmSicore()
{
    DefinirComprobantesAUtilizar(0);
    auto* frm = new TfrmSicore;
    FrmSicore = frm;
    frm->PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));
    frm->exec();
    FrmSicore = nullptr;
    delete frm;
}

} // namespace trv
