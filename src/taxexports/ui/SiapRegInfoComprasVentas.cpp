/*
 * Builds the digital VAT book dialog and runs its export. The constructor only creates and
 * connects the controls; the opener then sets IdEntidad and calls PreparaFrm, which fills the
 * period and hands the first options to Exportacion. After that a change of month or year passes
 * the options on again through CmbxMesChange, while the export button reads every control anew,
 * runs the export, shows its messages and previews the report. The connected handlers run inside
 * RunGuarded, since reading the options can throw on a bad year.
 */
#include "taxexports/ui/SiapRegInfoComprasVentas.h"

#include "core/messages/AppMessage.h"
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace trv {

TFrmSiapRegInfoComprasVentas* FrmSiapRegInfoComprasVentas = nullptr;

// The default preview. It is one function shared by all instances, and an empty one turns the
// preview off, as cxBtnExportarClick tests it before calling.
std::function<void(ReporteQr&, QWidget*)> TFrmSiapRegInfoComprasVentas::Previsualizar =
    [](ReporteQr& qr, QWidget* parent) { PrevisualizarQR(qr, parent); };

TFrmSiapRegInfoComprasVentas::TFrmSiapRegInfoComprasVentas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSiapRegInfoComprasVentas"));
    auto* form = new QFormLayout;
    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbxMes);
    periodo->addWidget(CmbxAno);
    form->addRow(QStringLiteral("Período"), periodo);

    CboBoxTReg = new QComboBox(this);
    CboBoxTReg->setObjectName(QStringLiteral("CboBoxTReg"));
    CboBoxTReg->addItems({QStringLiteral("Compras"), QStringLiteral("Ventas")});
    form->addRow(QStringLiteral("Registros"), CboBoxTReg);

    CboBxSecuencia = new QComboBox(this);
    CboBxSecuencia->setObjectName(QStringLiteral("CboBxSecuencia"));
    CboBxSecuencia->addItem(QStringLiteral("Original"));
    // Adds "Rectificativa1" to "Rectificativa9" after "Original". Opciones() passes the text
    // itself on, so a change of wording here changes what the export receives.
    for (int i = 1; i <= 9; ++i)
        CboBxSecuencia->addItem(QStringLiteral("Rectificativa%1").arg(i));
    form->addRow(QStringLiteral("Secuencia"), CboBxSecuencia);

    cxChkBxCUITFromEmpresas = new QCheckBox(QStringLiteral("Tomar CUIT / DNI desde el Maestro de Empresas"), this);
    cxChkBxCUITFromEmpresas->setObjectName(QStringLiteral("cxChkBxCUITFromEmpresas"));
    form->addRow(cxChkBxCUITFromEmpresas);

    // The box and the list belong to the selector, so adding the selector to the form places both;
    // the two pointers only give direct access to them.
    PtosVta = new SelectorPtosVta(this);
    ChkBxAllPtsVts = PtosVta->ChkTodos();
    ChkBxAllPtsVts->setObjectName(QStringLiteral("ChkBxAllPtsVts"));
    cxChkCboBxPtoVta = PtosVta->Lista();
    cxChkCboBxPtoVta->setObjectName(QStringLiteral("cxChkCboBxPtoVta"));
    cxChkCboBxPtoVta->setMaximumHeight(90);
    form->addRow(PtosVta);

    ChkDebug = new QCheckBox(QStringLiteral("Debug"), this);
    ChkDebug->setObjectName(QStringLiteral("ChkDebug"));
    form->addRow(ChkDebug);

    cxBtnExportar = new QPushButton(QStringLiteral("&Exportar "), this);
    cxBtnExportar->setObjectName(QStringLiteral("cxBtnExportar"));
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxBtnExportar);
    botones->addWidget(cxBtnSalir);

    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(botones);

    connect(CmbxMes, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { CmbxMesChange(); }); });
    // The year is read when chosen from the list or when its edit is left,
    // not at every key.
    connect(CmbxAno, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { CmbxMesChange(); }); });
    // Covers a typed year, which need not change the index. editingFinished comes on Enter or when
    // the focus leaves, so a half-typed year such as "20" is not read.
    connect(CmbxAno->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { CmbxMesChange(); }); });
    connect(cxBtnExportar, &QPushButton::clicked, this, [this] { RunGuarded([this] { cxBtnExportarClick(); }); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSiapRegInfoComprasVentas::PreparaFrm()
{
    // Hiding the box also disables its effect, because Opciones() ignores a debug box that is
    // hidden.
    ChkDebug->setVisible(EsSuperuser());
    {
        // With signals on, filling one box would call CmbxMesChange while the other is still
        // empty, and reading that year would throw. The blockers end with this block, and the
        // single call below then hands over the finished period.
        const QSignalBlocker b1(CmbxMes), b2(CmbxAno);
        PrepararCajasPeriodo(CmbxMes, CmbxAno, FechaReferencia(ReferenciaPeriodo::MesAnteriorServidor));
    }
    CmbxMesChange();
}

TOpcionesLibroIVA TFrmSiapRegInfoComprasVentas::Opciones() const
{
    TOpcionesLibroIVA o;
    o.IdEntidad = IdEntidad;
    // A year that is not a whole number stops here with the conversion error.
    const QDate desde = ToQDate(PeriodoDeCajas(CmbxMes, CmbxAno).Desde);
    // Month and year come from the first day of the chosen period, so Mes counts from 1 and not
    // from 0 like the box index: a period starting on the first of March gives 3.
    o.Mes = desde.month();
    o.Anio = desde.year();
    // Only index 1, the second item, means sales; anything else, no choice included, counts as
    // purchases.
    o.TRegistro = CboBoxTReg->currentIndex() == 1 ? TRegistroLibroIVA::Ventas : TRegistroLibroIVA::Compras;
    o.Secuencia = CboBxSecuencia->currentText();
    o.CUITFromEmpresas = cxChkBxCUITFromEmpresas->isChecked();
    o.IdsPtoVta = PtosVtaSeleccionados();
    o.TodosLosPtosVta = ChkBxAllPtsVts->isChecked();
    // isVisibleTo asks whether the box would show if the dialog did. isVisible would be false
    // while PreparaFrm runs, since the dialog is not on screen yet.
    o.Debug = ChkDebug->isVisibleTo(this) && ChkDebug->isChecked();
    return o;
}

// Only the period boxes lead here; changes to the other controls reach the export when the button
// is pressed.
void TFrmSiapRegInfoComprasVentas::CmbxMesChange() { Exportacion.SetOpciones(Opciones()); }

QString TFrmSiapRegInfoComprasVentas::PtosVtaSeleccionados() const { return PtosVta->IdsSeleccionados(); }

void TFrmSiapRegInfoComprasVentas::cxBtnExportarClick()
{
    // Read before the long job starts, so a bad year throws without opening it.
    const TOpcionesLibroIVA opciones = Opciones();
    TrabajoLargo trabajo(QStringLiteral("Exportando el Libro IVA Digital..."));
    const TResultadoLibroIVA& r = Exportacion.Exportar(opciones, trabajo.Preguntas());
    // Ends the job before the messages and the preview, so that it spans the export alone and not
    // the time the user spends reading.
    trabajo.Terminar();
    MostrarResultadoArchivos(this, r);
    // The report is dereferenced, so it must exist; a run that exported nothing shows its messages
    // only.
    if (r.Exportado && Previsualizar && Exportacion.Reporte())
        Previsualizar(*Exportacion.Reporte(), this);
}

void PrendeSiapRegInfoComprasVentasLibroIVADigital(qint64 IdEntidad)
{
    // IdEntidad has to be set before PreparaFrm, which already copies it into the first options
    // given to the export.
    PrendeModal(
        &FrmSiapRegInfoComprasVentas,
        [IdEntidad](TFrmSiapRegInfoComprasVentas& frm) {
            frm.IdEntidad = IdEntidad;
            frm.PreparaFrm();
            frm.setWindowTitle(QStringLiteral("Exportación del Libro IVA Digital"));
        },
        SinResultado);
}

} // namespace trv
