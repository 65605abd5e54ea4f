/*
 * Builds one dialog that serves four tax listings, with the TSiap member given to the constructor
 * choosing the captions, the columns and the place of the total. PrendeSiap asks for the date
 * range first, then creates the screen and calls Preparar, which opens the rows in Siap.MyQ and
 * reloads the grid. The click handlers open no rows themselves and rely on Preparar having run.
 * The grid and the report handler share Siap.MyQ, so its cursor position is common state.
 */
#include "taxexports/ui/FrmSiapRetPer.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ui/ExportControles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TfrmSiapGanRetEnCobros* frmSiapGanRetEnCobros = nullptr;
TfrmSiapIVARetEnCobros* frmSiapIVARetEnCobros = nullptr;
TfrmSiapIvaPerEnVentas* frmSiapIvaPerEnVentas = nullptr;
TfrmSiapSUSSRetEnCobros* frmSiapSUSSRetEnCobros = nullptr;

// One static hook serves all four screen classes, so a replacement applies to each of them until
// it is set back.
std::function<void(ReporteQr&, QWidget*)> TfrmSiapRetPer::Previsualizar = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

namespace {

// Field names pass through QLatin1String and so must stay within Latin-1. Accented titles come as
// QStringLiteral instead, since the UTF-8 bytes of "Código" read as Latin-1 would show two
// characters for the "ó". Without a title, as in Col("Fecha"), an empty string is handed on.
ColumnaGrilla Col(const char* campo, const QString& titulo = QString())
{
    return ColumnaGrilla(QLatin1String(campo), titulo);
}

} // namespace

// Siap is built in the initializer list because the body reads the form name and caption from it
// straight away. No rows are opened here; that is left to Preparar.
TfrmSiapRetPer::TfrmSiapRetPer(TSiap miembro, QWidget* parent) : QDialog(parent), Siap(miembro)
{
    setObjectName(Siap.Datos().NombreForm);
    setWindowTitle(Siap.Datos().Caption);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Siap.MyQ);
    QList<ColumnaGrilla> columnas;
    // Income tax and SUSS withholdings show the line to export beside each voucher and put their
    // total in a label. The two IVA listings sum their last column in the grid footer instead.
    const bool planilla = miembro == TSiap::GananciasRetEnCobros || miembro == TSiap::SUSSRetEnCobros;
    if (planilla) {
        columnas = {Col("Fecha"),
                    Col("Comprobante"),
                    Col("CodigoEmpresa", QStringLiteral("Código")),
                    Col("NombreEmpresa", QStringLiteral("Empresa")),
                    Col("NroCuit", QStringLiteral("C.U.I.T.")),
                    Col("Total"),
                    Col("LineaAExportar", kTituloLineaExportar),
                    Col("CrtExp", kTituloLargoLinea)};
    } else {
        if (miembro == TSiap::IVARetEnCobros) {
            columnas = {Col("Fecha"),
                        Col("TipoComprobanteSTR", QStringLiteral("Tipo Comp")),
                        Col("NroComprobanteLegal", QStringLiteral("Nro.")),
                        Col("CodigoEmpresa", QStringLiteral("Codigo")),
                        Col("NombreEmpresa", QStringLiteral("Empresa")),
                        Col("NroCuit", QStringLiteral("Cuit")),
                        Col("Total")};
        } else {
            columnas = {Col("Fecha"),
                        Col("Comprobante"),
                        Col("CodigoEmpresa", QStringLiteral("Código")),
                        Col("NombreEmpresa", QStringLiteral("Empresa")),
                        Col("NroCuit", QStringLiteral("C.U.I.T.")),
                        Col("CodigoRegimen", QStringLiteral("Regimen")),
                        Col("Porc", QStringLiteral("Alícuota %")),
                        Col("Importe")};
        }
        // The footer goes on whichever column is last: Total for IVA withholdings, Importe for IVA
        // perceptions. A column appended after these would take the sum away from the amount.
        columnas.last().sumaPie = true;
        columnas.last().formatoPie = PatronImporte();
        cxGrid->SetTextoVacio(QStringLiteral("Sin tasas de IVA"));
    }
    cxGrid->SetColumnasLista(columnas, QStringLiteral("NombreEmpresa"));

    JvXPBtnExportar = new QPushButton(QStringLiteral("&Generar Archivo"), this);
    JvXPBtnExportar->setObjectName(QStringLiteral("JvXPBtnExportar"));
    JvXPBtnReporte = new QPushButton(QStringLiteral("&Reporte"), this);
    JvXPBtnReporte->setObjectName(QStringLiteral("JvXPBtnReporte"));
    JvXPBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    JvXPBtnSalir->setObjectName(QStringLiteral("JvXPBtnSalir"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press one of them.
    for (QPushButton* b : {JvXPBtnExportar, JvXPBtnReporte, JvXPBtnSalir})
        b->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(cxGrid, 1);
    if (planilla) {
        LblTotal = new QLabel(this);
        LblTotal->setObjectName(QStringLiteral("LblTotal"));
        auto* total = new QHBoxLayout;
        total->addStretch();
        total->addWidget(new QLabel(QStringLiteral("Total Comprobantes :"), this));
        total->addWidget(LblTotal);
        todo->addLayout(total);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(JvXPBtnExportar);
    botones->addWidget(JvXPBtnReporte);
    botones->addWidget(JvXPBtnSalir);
    todo->addLayout(botones);
    resize(900, 520);

    connect(JvXPBtnExportar, &QPushButton::clicked, this, [this] { JvXPBtnExportarClick(); });
    connect(JvXPBtnReporte, &QPushButton::clicked, this, [this] { JvXPBtnReporteClick(); });
    connect(JvXPBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Opens the rows first and reloads the grid second, then writes the total held in TotComprobantes.
// LblTotal stays null for the two IVA listings, hence the test.
void TfrmSiapRetPer::Preparar(const TOpcionesSiap& opciones)
{
    PasoYRefresco([&] { Siap.Abrir(opciones); }, [this] { cxGrid->Recargar(); });
    if (LblTotal)
        LblTotal->setText(TotalStr(Siap.TotComprobantes));
}

void TfrmSiapRetPer::JvXPBtnExportarClick()
{
    RunGuarded([this] { MostrarResultadoArchivos(this, Siap.GenerarArchivo(PreguntasAlUsuario())); });
}

// MyQ is also the grid's query, so it is put on its first row before the preview and again
// afterwards. The report object belongs to this handler and lives until the preview call has
// returned. With an empty Previsualizar the report is built but not shown.
void TfrmSiapRetPer::JvXPBtnReporteClick()
{
    RunGuarded([this] {
        std::unique_ptr<ReporteQr> qr = Siap.ArmarReporte();
        Siap.MyQ.first();
        if (Previsualizar)
            Previsualizar(*qr, this);
        Siap.MyQ.first();
    });
}

namespace {

// The type of the global pointer selects the screen class, whose constructor fixes its own TSiap
// member. The miembro argument only supplies the caption of the date dialog, so both must name the
// same listing. Any answer other than 1 leaves before a screen exists.
template <typename TFrm>
void PrendeSiap(TFrm** global, TSiap miembro)
{
    TOpcionesSiap o;
    if (PrendeFrmFechasDesdeHasta(DatosSiap(miembro).Caption, o.Desde, o.Hasta) != 1)
        return;
    // The options are captured by reference, which holds because o stays on this function's stack
    // until PrendeModal returns.
    PrendeModal(
        global, [&o](TFrm& frm) { frm.Preparar(o); }, SinResultado);
}

} // namespace

void PrendeFrmSiapGananciasRetencionesEnCobros() { PrendeSiap(&frmSiapGanRetEnCobros, TSiap::GananciasRetEnCobros); }

void PrendeFrmSiapIVARetencionesEnCobros() { PrendeSiap(&frmSiapIVARetEnCobros, TSiap::IVARetEnCobros); }

// The class behind this pointer hands TSiap::IVAPerEnCompras to the base, the same member passed
// here, so the screen and the date dialog agree.
void PrendeFrmSiapIVAPercepcionesEnCompras() { PrendeSiap(&frmSiapIvaPerEnVentas, TSiap::IVAPerEnCompras); }

void PrendeFrmSiapSUSSRetencionesEnCobros(qint64 /*IdEntidad*/)
{
    PrendeSiap(&frmSiapSUSSRetEnCobros, TSiap::SUSSRetEnCobros);
}

} // namespace trv
