/*
 * Shows the income-tax withholdings made in payments for one period and exports them to a file for
 * SICORE. The opener asks the period first and creates the screen only if it is accepted; Preparar
 * then opens the query and loads the grid. Grid and export share the query held by Siap, so the
 * file step works on the same object the user is looking at.
 */
#include "taxexports/ui/FrmSiapGanRetEnPagos.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FrmDlgPeriodo.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "vouchers/Comprobantes.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TFrmSiapGanRetEnPagos* FrmSiapGanRetEnPagos = nullptr;

TFrmSiapGanRetEnPagos::TFrmSiapGanRetEnPagos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSiapGanRetEnPagos"));
    setWindowTitle(QStringLiteral("Ganancias - Retenciones en Pagos - Período : "));

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Siap.MyQSiapGanRetPagos);
    QList<ColumnaGrilla> columnas = {
        ColumnaGrilla(QStringLiteral("Fecha")),
        ColumnaGrilla(QStringLiteral("NroComprobanteLegal"), QStringLiteral("Nro.Retencion")),
        ColumnaGrilla(QStringLiteral("NroOrdenPago"), QStringLiteral("Ord.Pago")),
        ColumnaGrilla(QStringLiteral("CodigoEmpresa"), QStringLiteral("Codigo")),
        ColumnaGrilla(QStringLiteral("NombreEmpresa"), QStringLiteral("Empresa")),
        ColumnaGrilla(QStringLiteral("Total")),
    };
    // The footer total goes to whichever column is last, now "Total". A column added after it
    // would take over the sum and its format.
    columnas.last().sumaPie = true;
    columnas.last().formatoPie = PatronImporte();
    cxGrid->SetColumnas(columnas);
    cxGrid->SetTextoVacio(QStringLiteral("Sin Resultado a Mostrar"));

    JvXPBtnExportar = new QPushButton(QStringLiteral("&Exportar a Sicore"), this);
    JvXPBtnExportar->setObjectName(QStringLiteral("JvXPBtnExportar"));
    JvXPBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    JvXPBtnSalir->setObjectName(QStringLiteral("JvXPBtnSalir"));
    // Buttons in a QDialog are auto-default, so Enter could otherwise start an export or close the
    // screen.
    for (QPushButton* b : {JvXPBtnExportar, JvXPBtnSalir})
        b->setAutoDefault(false);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(cxGrid, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(JvXPBtnExportar);
    botones->addWidget(JvXPBtnSalir);
    todo->addLayout(botones);
    resize(820, 480);

    connect(JvXPBtnExportar, &QPushButton::clicked, this, [this] { JvXPBtnExportarClick(); });
    connect(JvXPBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmSiapGanRetEnPagos::Preparar(const TOpcionesSiapGanRetEnPagos& opciones)
{
    PeriodoStr = opciones.PeriodoStr;
    setWindowTitle(QStringLiteral("Ganancias - Retenciones en Pagos - Período : ") + PeriodoStr);
    // The query is opened as the step and the grid reloaded as its refresh, because the grid has
    // nothing new to show until Abrir has run.
    PasoYRefresco([&] { Siap.Abrir(opciones); }, [this] { cxGrid->Recargar(); });
}

void TFrmSiapGanRetEnPagos::JvXPBtnExportarClick()
{
    RunGuarded([this] {
        MostrarResultadoArchivos(this, Siap.GenerarArchivo(PreguntasAlUsuario()));
        // Puts the shared query back on its first row after the export.
        Siap.MyQSiapGanRetPagos.first();
    });
}

// Esc closes at once with no question; the opener passes SinResultado, so accepting here carries
// no meaning for the caller.
void TFrmSiapGanRetEnPagos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PrendeFrmSiapGananciasRetencionesEnPagos(qint64 IdEntidad)
{
    TOpcionesSiapGanRetEnPagos o;
    o.IdEntidad = IdEntidad;
    const QDate hoy = QDate::currentDate();
    // The period starts at the first day of the current month: opened on 17 May, the dialog
    // proposes 1 May.
    o.Desde = ToTDateTime(QDate(hoy.year(), hoy.month(), 1));
    // Any answer but 1 returns before the screen is created and before a query is opened.
    if (PrendeFrmDlgPeriodo(kTituloPeriodoExportacion, o.PeriodoStr, o.Desde, o.Hasta) != 1)
        return;
    PrendeModal(
        &FrmSiapGanRetEnPagos,
        [&o](TFrmSiapGanRetEnPagos& frm) {
            // Must come before Preparar, which opens the query, so that the voucher types are
            // already defined by then.
            DefinirComprobantesAUtilizar(0);
            frm.Preparar(o);
        },
        SinResultado);
}

} // namespace trv
