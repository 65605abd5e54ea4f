/*
 * Two modal screens that query gross-income tax perceptions on sales and withholdings on payments,
 * and make a file for ArbaNet and a report from them. Both work alike: Opciones gathers the
 * controls, Consultar of the screen's Per or Ret object runs the query, and the grid, the total
 * and the file and report buttons follow from its rows. Changing an option closes the query and
 * disables those buttons, so that what is exported matches the options on view. The batch prompt
 * and the preview are replaceable functions kept in the first class and shared by both.
 */
#include "taxexports/ui/FrmArbaIBB.h"

#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace trv {

TfrmArbaIBBPer_Practicadas* FrmArbaIBBPer_Practicadas = nullptr;
TFrmARBAIBBRet_Practicadas* FrmARBAIBBRet_Practicadas = nullptr;

// Replaceable function that shows the report, used by both screens. It may be empty: the report is
// then built but not shown.
std::function<void(ReporteQr&, QWidget*)> TfrmArbaIBBPer_Practicadas::Previsualizar =
    [](ReporteQr& qr, QWidget* parent) { PrevisualizarQR(qr, parent); };
// Gives true only when the dialog returns 1; the number comes back through lote. The callers take
// an empty function as no answer and make no file.
std::function<bool(int&)> TfrmArbaIBBPer_Practicadas::PedirLote = [](int& lote) {
    return PrendeFrmIntDlg(kArbaTituloLote, kArbaEtiquetaLote, kArbaLoteMinimo, kArbaLoteMaximo, lote) == 1;
};

namespace {

QRadioButton* Opcion(const QString& texto, const char* nombre, QWidget* parent)
{
    auto* b = new QRadioButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

} // namespace

// Builds the screen and connects the option signals last, so setting the starting choices here
// does not call OpcionCambiada. The period boxes stay empty until PreparaFrm fills them.
TfrmArbaIBBPer_Practicadas::TfrmArbaIBBPer_Practicadas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArbaIBBPer_Practicadas"));
    setWindowTitle(QStringLiteral("IB - Percepciones en Ventas"));
    auto* form = new QFormLayout;

    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbxMes);
    periodo->addWidget(CmbxAno);
    periodo->addStretch();
    form->addRow(QStringLiteral("Periodo :"), periodo);

    CboBxMetodo = new QComboBox(this);
    CboBxMetodo->setObjectName(QStringLiteral("CboBxMetodo"));
    CboBxMetodo->addItems({QStringLiteral("Quincenal"), QStringLiteral("Mensual")});
    // Index 1 is "Mensual". Opciones reads neither this box nor the fortnight buttons.
    CboBxMetodo->setCurrentIndex(1);
    CboBxMetodo->setEnabled(false);
    // The month is the only method: the fortnights are shown, not used.
    RdBtn1erQuincena = Opcion(QStringLiteral("1er. Quincena"), "RdBtn1erQuincena", this);
    RdBtn2daQuincena = Opcion(QStringLiteral("2da. Quincena"), "RdBtn2daQuincena", this);
    RdBtn1erQuincena->setEnabled(false);
    RdBtn2daQuincena->setEnabled(false);
    auto* metodo = new QHBoxLayout;
    metodo->addWidget(CboBxMetodo);
    metodo->addWidget(RdBtn1erQuincena);
    metodo->addWidget(RdBtn2daQuincena);
    metodo->addStretch();
    form->addRow(QStringLiteral("Metodo :"), metodo);

    PtosVta = new SelectorPtosVta(this);
    PtosVta->SetFiltrosUsuario(true);
    PtosVta->ChkTodos()->setObjectName(QStringLiteral("ChkBxAllPtsVts"));
    PtosVta->Lista()->setObjectName(QStringLiteral("cxChkCboBxPtoVta"));
    PtosVta->Lista()->setMaximumHeight(90);
    form->addRow(PtosVta);

    // A widget of its own keeps this pair apart from the fortnight buttons, whose parent is the
    // dialog: Qt makes radio buttons exclusive among those with the same parent, so with one
    // parent only one of the four could be checked.
    auto* grupo = new QWidget(this);
    auto* criterio = new QHBoxLayout(grupo);
    criterio->setContentsMargins(0, 0, 0, 0);
    RdBtnPercibido = Opcion(QStringLiteral("Percibido"), "RdBtnPercibido", grupo);
    RdBtnDevengado = Opcion(QStringLiteral("Devengado"), "RdBtnDevengado", grupo);
    RdBtnPercibido->setChecked(true);
    criterio->addWidget(RdBtnPercibido);
    criterio->addWidget(RdBtnDevengado);
    criterio->addStretch();
    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    criterio->addWidget(cxBtnQ);
    form->addRow(grupo);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Per.MyQ);
    // A row's voucher opens in the voucher inspector.
    connect(cxGrid, &GrillaVista::FilaDobleClick, this, [this](int fila) {
        // A row outside the query opens nothing. The voucher id is read from the row clicked,
        // whichever row is current.
        if (fila >= 0 && fila < Per.MyQ.recordCount())
            PrendeFrmComprobantesABMxId(
                qint32(Per.MyQ.record(fila).value(QStringLiteral("Id_Comprobante")).toLongLong()));
    });
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Fecha")), ColumnaGrilla(QStringLiteral("Comprobante")),
                              ColumnaGrilla(QStringLiteral("CodigoEmpresa"), QStringLiteral("Código")),
                              ColumnaGrilla(QStringLiteral("NombreEmpresa"), QStringLiteral("Empresa")),
                              ColumnaGrilla(QStringLiteral("NroCuit"), QStringLiteral("C.U.I.T.")),
                              ColumnaGrilla(QStringLiteral("Porc"), QStringLiteral("% Perc")),
                              ColumnaGrilla(QStringLiteral("BaseImp"), QStringLiteral("Base Imponible")),
                              ColumnaGrilla(QStringLiteral("Importe"))},
                             QStringLiteral("NombreEmpresa"));

    cxCurrencyEditTotal = new QLineEdit(this);
    cxCurrencyEditTotal->setObjectName(QStringLiteral("cxCurrencyEditTotal"));
    cxCurrencyEditTotal->setReadOnly(true);
    cxCurrencyEditTotal->setAlignment(Qt::AlignRight);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Percepciones :"), this));
    total->addWidget(cxCurrencyEditTotal);

    JvXPBtnExportar2 = new QPushButton(QStringLiteral("&Generar Archivo ArbaNet"), this);
    JvXPBtnExportar2->setObjectName(QStringLiteral("JvXPBtnExportar2"));
    JvXPBtnReporte = new QPushButton(QStringLiteral("&Reporte"), this);
    JvXPBtnReporte->setObjectName(QStringLiteral("JvXPBtnReporte"));
    JvXPBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    JvXPBtnSalir->setObjectName(QStringLiteral("JvXPBtnSalir"));
    JvXPBtnExportar2->setEnabled(false);
    JvXPBtnReporte->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cxBtnQ, JvXPBtnExportar2, JvXPBtnReporte, JvXPBtnSalir}) {
        // Keeps Enter from pressing one of these, as Qt does with auto-default buttons in a
        // dialog. cxBtnQ is in the loop for this alone, since it already has its place beside the
        // criterion.
        b->setAutoDefault(false);
        if (b != cxBtnQ)
            botones->addWidget(b);
    }

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(form);
    todo->addWidget(cxGrid, 1);
    todo->addLayout(total);
    todo->addLayout(botones);
    resize(900, 560);

    // Another choice clears the rows: a file is never made of rows another
    // choice gave.
    connect(CmbxMes, &QComboBox::currentIndexChanged, this, [this] { OpcionCambiada(); });
    // The text signal catches a typed year as well as one chosen from the list.
    connect(CmbxAno, &QComboBox::currentTextChanged, this, [this] { OpcionCambiada(); });
    // One button of the pair is enough: a switch in either direction changes the state of this
    // one.
    connect(RdBtnPercibido, &QRadioButton::toggled, this, [this] { OpcionCambiada(); });
    connect(PtosVta->ChkTodos(), &QCheckBox::clicked, this, [this] { OpcionCambiada(); });
    // Filling the list sends itemChanged too, many times over; once the first call has closed the
    // query, the rest return at once.
    connect(PtosVta->Lista(), &QListWidget::itemChanged, this, [this] { OpcionCambiada(); });
    connect(cxBtnQ, &QPushButton::clicked, this, [this] { RunGuarded([this] { cxBtnQClick(); }); });
    connect(JvXPBtnExportar2, &QPushButton::clicked, this, [this] { JvXPBtnExportar2Click(); });
    connect(JvXPBtnReporte, &QPushButton::clicked, this, [this] { JvXPBtnReporteClick(); });
    connect(JvXPBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmArbaIBBPer_Practicadas::PreparaFrm()
{
    // The blockers last until the function ends, so filling the boxes is not taken for a change of
    // option by the user.
    const QSignalBlocker b1(CmbxMes), b2(CmbxAno);
    PrepararCajasPeriodo(CmbxMes, CmbxAno, FechaReferencia(ReferenciaPeriodo::MesAnterior));
}

TOpcionesArbaPer TfrmArbaIBBPer_Practicadas::Opciones() const
{
    // The values are positional and must keep the order of the fields in TOpcionesArbaPer. The
    // year goes as text, not checked here, and the selector gives an empty id text when all points
    // of sale are wanted.
    return {CmbxMes->currentIndex(), CmbxAno->currentText(), RdBtnPercibido->isChecked(), PtosVta->IdsSeleccionados()};
}

void TfrmArbaIBBPer_Practicadas::OpcionCambiada()
{
    if (!Per.MyQ.active())
        return;
    // Closed before the grid reloads, so that the grid finds no rows and drops the old ones.
    Per.MyQ.close();
    cxGrid->Recargar();
    cxCurrencyEditTotal->clear();
    JvXPBtnExportar2->setEnabled(false);
    JvXPBtnReporte->setEnabled(false);
}

void TfrmArbaIBBPer_Practicadas::cxBtnQClick()
{
    const TResultadoPantalla r =
        PasoYRefresco([&] { return Per.Consultar(Opciones()); }, [this] { cxGrid->Recargar(); });
    // The rows decide the state, not the message in r: without rows the total is blank instead of
    // zero and both buttons are off. The result is told last, once the screen is up to date.
    const bool hay = Per.HayFilas();
    cxCurrencyEditTotal->setText(hay ? TotalStr(Per.TotImporte) : QString());
    JvXPBtnExportar2->setEnabled(hay);
    JvXPBtnReporte->setEnabled(hay);
    MostrarResultadoArchivos(this, r);
}

void TfrmArbaIBBPer_Practicadas::JvXPBtnExportar2Click()
{
    // The guard is inside the method here, while cxBtnQClick is guarded where it is connected; a
    // direct call to that one is not covered.
    RunGuarded([this] {
        // The prompt starts at batch 1, and cancelling it ends here with no file made.
        int lote = 1;
        if (!PedirLote || !PedirLote(lote))
            return;
        MostrarResultadoArchivos(this, Per.GenerarArchivo(lote, PreguntasAlUsuario()));
    });
}

void TfrmArbaIBBPer_Practicadas::JvXPBtnReporteClick()
{
    RunGuarded([this] {
        // qr owns the report until the preview returns, since Previsualizar gets only a reference.
        std::unique_ptr<ReporteQr> qr = Per.ArmarReporte();
        // The query is put on its first row before the preview and again after it, so a preview
        // that walks through the rows does not leave the screen's query at the end.
        Per.MyQ.first();
        if (Previsualizar)
            Previsualizar(*qr, this);
        Per.MyQ.first();
    });
}

void PrendeFrmArbaIBBPer_Practicadas()
{
    // The function in the middle prepares the screen: the period is filled here and not in the
    // constructor. The caller gets nothing back.
    PrendeModal(
        &FrmArbaIBBPer_Practicadas,
        [](TfrmArbaIBBPer_Practicadas& f) {
            DefinirComprobantesAUtilizar(0);
            f.PreparaFrm();
        },
        SinResultado);
}

// Built like the perceptions screen, but without points of sale or a criterion, and with the
// fortnight as a real option. The two fortnight buttons exclude each other because both have the
// dialog as parent.
TFrmARBAIBBRet_Practicadas::TFrmARBAIBBRet_Practicadas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmARBAIBBRet_Practicadas"));
    setWindowTitle(QStringLiteral("ARBA - IB - Retenciones en Pagos"));
    auto* form = new QFormLayout;

    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    RdBtn1erQuincena = Opcion(QStringLiteral("1er. Quincena"), "RdBtn1erQuincena", this);
    RdBtn2daQuincena = Opcion(QStringLiteral("2da. Quincena"), "RdBtn2daQuincena", this);
    // One of the pair is checked from the start, so "not the first" can be read as the second.
    RdBtn1erQuincena->setChecked(true);
    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbxMes);
    periodo->addWidget(CmbxAno);
    periodo->addWidget(RdBtn1erQuincena);
    periodo->addWidget(RdBtn2daQuincena);
    periodo->addStretch();
    periodo->addWidget(cxBtnQ);
    form->addRow(QStringLiteral("Periodo :"), periodo);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Ret.MyQ);
    // Unlike the perceptions grid, this one has columns for the line to export and its length, so
    // both can be seen before the file is made.
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Fecha")), ColumnaGrilla(QStringLiteral("Comprobante")),
                              ColumnaGrilla(QStringLiteral("CodigoEmpresa"), QStringLiteral("Código")),
                              ColumnaGrilla(QStringLiteral("NombreEmpresa"), QStringLiteral("Empresa")),
                              ColumnaGrilla(QStringLiteral("NroCuit"), QStringLiteral("C.U.I.T.")),
                              ColumnaGrilla(QStringLiteral("Total"), QStringLiteral("Importe Ret.")),
                              ColumnaGrilla(QStringLiteral("LineaAExportar"), kTituloLineaExportar),
                              ColumnaGrilla(QStringLiteral("CrtExp"), kTituloLargoLinea)},
                             QStringLiteral("NombreEmpresa"));

    cxCurrencyEditTotal = new QLineEdit(this);
    cxCurrencyEditTotal->setObjectName(QStringLiteral("cxCurrencyEditTotal"));
    cxCurrencyEditTotal->setReadOnly(true);
    cxCurrencyEditTotal->setAlignment(Qt::AlignRight);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total Retenciones :"), this));
    total->addWidget(cxCurrencyEditTotal);

    JvXPBtnExportar = new QPushButton(QStringLiteral("&Generar Archivo ArbaNet"), this);
    JvXPBtnExportar->setObjectName(QStringLiteral("JvXPBtnExportar"));
    JvXPBtnReporte = new QPushButton(QStringLiteral("&Reporte"), this);
    JvXPBtnReporte->setObjectName(QStringLiteral("JvXPBtnReporte"));
    JvXPBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    JvXPBtnSalir->setObjectName(QStringLiteral("JvXPBtnSalir"));
    // The file and the report are made of a query's rows: enabled once one
    // gave rows.
    JvXPBtnExportar->setEnabled(false);
    JvXPBtnReporte->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cxBtnQ, JvXPBtnExportar, JvXPBtnReporte, JvXPBtnSalir}) {
        b->setAutoDefault(false);
        if (b != cxBtnQ)
            botones->addWidget(b);
    }

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(form);
    todo->addWidget(cxGrid, 1);
    todo->addLayout(total);
    todo->addLayout(botones);
    resize(900, 520);

    connect(CmbxMes, &QComboBox::currentIndexChanged, this, [this] { OpcionCambiada(); });
    connect(CmbxAno, &QComboBox::currentTextChanged, this, [this] { OpcionCambiada(); });
    // Picking the second fortnight unchecks this button, so its signal covers both.
    connect(RdBtn1erQuincena, &QRadioButton::toggled, this, [this] { OpcionCambiada(); });
    connect(cxBtnQ, &QPushButton::clicked, this, [this] { RunGuarded([this] { cxBtnQClick(); }); });
    connect(JvXPBtnExportar, &QPushButton::clicked, this, [this] { JvXPBtnExportarClick(); });
    connect(JvXPBtnReporte, &QPushButton::clicked, this, [this] { JvXPBtnReporteClick(); });
    connect(JvXPBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmARBAIBBRet_Practicadas::PreparaFrm()
{
    const QSignalBlocker b1(CmbxMes), b2(CmbxAno);
    PrepararCajasPeriodo(CmbxMes, CmbxAno, FechaReferencia(ReferenciaPeriodo::MesAnterior));
}

TOpcionesArbaRet TFrmARBAIBBRet_Practicadas::Opciones() const
{
    // The last value is true for the first fortnight and false for the second. The order must
    // match the fields of TOpcionesArbaRet.
    return {CmbxMes->currentIndex(), CmbxAno->currentText(), RdBtn1erQuincena->isChecked()};
}

void TFrmARBAIBBRet_Practicadas::OpcionCambiada()
{
    // Several signals can arrive for one change, but only the first after a query does any work;
    // the rest find it closed.
    if (!Ret.MyQ.active())
        return;
    Ret.MyQ.close();
    cxGrid->Recargar();
    cxCurrencyEditTotal->clear();
    JvXPBtnExportar->setEnabled(false);
    JvXPBtnReporte->setEnabled(false);
}

void TFrmARBAIBBRet_Practicadas::cxBtnQClick()
{
    const TResultadoPantalla r =
        PasoYRefresco([&] { return Ret.Consultar(Opciones()); }, [this] { cxGrid->Recargar(); });
    // With no rows the total is cleared, so a figure from an earlier query cannot remain.
    const bool hay = Ret.HayFilas();
    cxCurrencyEditTotal->setText(hay ? TotalStr(Ret.TotRetenciones) : QString());
    JvXPBtnExportar->setEnabled(hay);
    JvXPBtnReporte->setEnabled(hay);
    MostrarResultadoArchivos(this, r);
}

void TFrmARBAIBBRet_Practicadas::JvXPBtnExportarClick()
{
    RunGuarded([this] {
        int lote = 1;
        // Both screens ask through the function kept in the perceptions class, so replacing it
        // there changes both. The test for an empty one comes first, as calling an empty
        // std::function throws.
        if (!TfrmArbaIBBPer_Practicadas::PedirLote || !TfrmArbaIBBPer_Practicadas::PedirLote(lote))
            return;
        MostrarResultadoArchivos(this, Ret.GenerarArchivo(lote, PreguntasAlUsuario()));
    });
}

void TFrmARBAIBBRet_Practicadas::JvXPBtnReporteClick()
{
    RunGuarded([this] {
        std::unique_ptr<ReporteQr> qr = Ret.ArmarReporte();
        Ret.MyQ.first();
        // The preview is shared in the same way; the query is rewound on both sides even when
        // nothing is shown.
        if (TfrmArbaIBBPer_Practicadas::Previsualizar)
            TfrmArbaIBBPer_Practicadas::Previsualizar(*qr, this);
        Ret.MyQ.first();
    });
}

void PrendeFrmARBAIBBRet_Practicadas()
{
    PrendeModal(
        &FrmARBAIBBRet_Practicadas,
        [](TFrmARBAIBBRet_Practicadas& f) {
            DefinirComprobantesAUtilizar(0);
            f.PreparaFrm();
        },
        SinResultado);
}

} // namespace trv
