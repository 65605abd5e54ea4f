/*
 * Collects the period, points of sale and declarations for the public-utility return and runs the
 * export with a progress window. The launcher stores the company id and calls PreparaFrm before
 * the dialog is used; the constructor only builds the widgets. On export, Opciones turns the
 * widgets into a plain options value, Export does the work with it, and the outcome is shown once
 * the progress has been ended. The screen keeps no copy of the options, so each click reads the
 * widgets afresh.
 */
#include "taxexports/ui/FrmSiapServiciosPublicos.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FrmProgreso.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace trv {

TFrmSiapRendicionComprobantesDeServiciosPublicos* FrmSiapRendicionComprobantesDeServiciosPublicos = nullptr;

// The export accepts running without a progress window: if this static function is emptied,
// cxBtnExportarClick passes a null pointer instead.
std::function<std::unique_ptr<Progreso>(QWidget*)> TFrmSiapRendicionComprobantesDeServiciosPublicos::CrearProgreso =
    [](QWidget* parent) -> std::unique_ptr<Progreso> {
    return std::make_unique<FrmProgreso>(kServPubExportando, parent);
};

TFrmSiapRendicionComprobantesDeServiciosPublicos::TFrmSiapRendicionComprobantesDeServiciosPublicos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSiapRendicionComprobantesDeServiciosPublicos"));
    setWindowTitle(kServPubCaption);

    GrpBxParametros = new QGroupBox(QStringLiteral("Parámetros"), this);
    GrpBxParametros->setObjectName(QStringLiteral("GrpBxParametros"));
    auto* form = new QFormLayout(GrpBxParametros);

    CmbxMes = new QComboBox(GrpBxParametros);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(GrpBxParametros);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    // The year can be typed as well as picked, which is why Opciones hands over the box's text and
    // not an index.
    CmbxAno->setEditable(true);
    ChkBxDebug = new QCheckBox(QStringLiteral("Debug"), GrpBxParametros);
    ChkBxDebug->setObjectName(QStringLiteral("ChkBxDebug"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbxMes);
    periodo->addWidget(CmbxAno);
    periodo->addStretch();
    periodo->addWidget(ChkBxDebug);
    form->addRow(QStringLiteral("Periodo de la Presentación :"), periodo);

    PtosVta = new SelectorPtosVta(GrpBxParametros);
    PtosVta->ChkTodos()->setObjectName(QStringLiteral("ChkBxAllPtsVts"));
    PtosVta->Lista()->setObjectName(QStringLiteral("cxChkCboBxPtoVta"));
    PtosVta->Lista()->setMaximumHeight(90);
    form->addRow(PtosVta);

    CmbxTipoServicio = new QComboBox(GrpBxParametros);
    CmbxTipoServicio->setObjectName(QStringLiteral("CmbxTipoServicio"));
    // The order matters: Opciones treats index 0 as water and any other index as energy. Inserting
    // an item before kServPubAgua would change what the first entry means.
    CmbxTipoServicio->addItems({kServPubAgua, kServPubEnergia});
    CmbxTipoServicio->setCurrentIndex(0);
    form->addRow(QStringLiteral("Tipo de Servicio"), CmbxTipoServicio);

    ChkBxDisponeInfoUsuario = new QCheckBox(QStringLiteral("Dispone de la información del Usuario"), GrpBxParametros);
    ChkBxDisponeInfoUsuario->setObjectName(QStringLiteral("ChkBxDisponeInfoUsuario"));
    ChkBxDisponeInfoUsuario->setChecked(true);
    ChkBxRecibeSubsidios = new QCheckBox(QStringLiteral("Recibe Subsidios"), GrpBxParametros);
    ChkBxRecibeSubsidios->setObjectName(QStringLiteral("ChkBxRecibeSubsidios"));
    form->addRow(ChkBxDisponeInfoUsuario);
    form->addRow(ChkBxRecibeSubsidios);

    cxBtnExportar = new QPushButton(QStringLiteral("&Exportar "), this);
    cxBtnExportar->setObjectName(QStringLiteral("cxBtnExportar"));
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cxBtnExportar, cxBtnSalir}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(GrpBxParametros);
    todo->addStretch();
    todo->addLayout(botones);
    resize(560, 420);

    connect(cxBtnExportar, &QPushButton::clicked, this, [this] { cxBtnExportarClick(); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Fills the period boxes and decides who sees the debug box. The blockers keep both boxes silent
// until this method returns, so refilling them emits no change signals. Until this has run, the
// debug box is not hidden for anyone.
void TFrmSiapRendicionComprobantesDeServiciosPublicos::PreparaFrm()
{
    const QSignalBlocker b1(CmbxMes), b2(CmbxAno);
    PrepararCajasPeriodo(CmbxMes, CmbxAno, FechaReferencia(ReferenciaPeriodo::MesAnteriorServidor));
    ChkBxDebug->setVisible(EsSuperuser());
}

// Takes the month as the box's zero-based index, so the first entry gives 0, and the year as
// unparsed text.
TOpcionesServiciosPublicos TFrmSiapRendicionComprobantesDeServiciosPublicos::Opciones() const
{
    TOpcionesServiciosPublicos o;
    o.IdEntidad = IdEntidad;
    o.IndiceMes = CmbxMes->currentIndex();
    o.TextoAnio = CmbxAno->currentText();
    o.IdsPtosVta = PtosVta->IdsSeleccionados();
    o.Agua = CmbxTipoServicio->currentIndex() == 0;
    o.DisponeInfoUsuario = ChkBxDisponeInfoUsuario->isChecked();
    o.RecibeSubsidios = ChkBxRecibeSubsidios->isChecked();
    // isHidden is true only after an explicit hide, whereas isVisible would also be false for
    // every child while the dialog itself is not yet on screen. A box that is checked but hidden
    // therefore gives false, and a checked box on an unshown dialog still gives true.
    o.Debug = !ChkBxDebug->isHidden() && ChkBxDebug->isChecked();
    return o;
}

// The result is declared outside the inner block so that it outlives the TrabajoLargo object,
// which is finished and destroyed first. The progress window is ended next, and only then is the
// outcome shown. The unique_ptr keeps ownership throughout: Exportar gets a bare pointer that may
// be null. If the export throws, unwinding destroys the work object and then the progress window,
// and no result is shown.
void TFrmSiapRendicionComprobantesDeServiciosPublicos::cxBtnExportarClick()
{
    RunGuarded([this] {
        std::unique_ptr<Progreso> progreso = CrearProgreso ? CrearProgreso(this) : nullptr;
        TResultadoPantalla r;
        {
            TrabajoLargo trabajo(kServPubExportando);
            r = Export.Exportar(Opciones(), trabajo.Preguntas(), progreso.get());
            trabajo.Terminar();
        }
        if (progreso)
            progreso->Terminar();
        MostrarResultadoArchivos(this, r);
    });
}

void PrendeSiapRendicionComprobantesDeServiciosPublicos(qint64 IdEntidad)
{
    // The id is captured by value and stored before the screen is shown, because Opciones copies
    // it into every export. A screen built without this launcher keeps the default 0.
    PrendeModal(
        &FrmSiapRendicionComprobantesDeServiciosPublicos,
        [IdEntidad](TFrmSiapRendicionComprobantesDeServiciosPublicos& f) {
            DefinirComprobantesAUtilizar(0);
            f.IdEntidad = IdEntidad;
            f.PreparaFrm();
        },
        SinResultado);
}

} // namespace trv
