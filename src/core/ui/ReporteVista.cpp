#include "core/ui/ReporteVista.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace trv {

void ConfigurarImpresora(const ReporteQr& QR, QPrinter& printer)
{
    const QList<QPrinterInfo> impresoras = QPrinterInfo::availablePrinters();
    if (QR.PrinterIndex >= 0 && QR.PrinterIndex < impresoras.size())
        printer.setPrinterName(impresoras[QR.PrinterIndex].printerName());
    printer.setDocName(QR.titulo);
    printer.setPageLayout(QR.Pagina());
}

void PrevisualizarQR(ReporteQr& QR, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurarImpresora(QR, printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QR.titulo);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&QR](QPrinter* p) { QR.Imprimir(*p); });
    if (auto* vista = dlg.findChild<QPrintPreviewWidget*>())
        vista->setZoomMode(QPrintPreviewWidget::FitToWidth);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

bool ImprimirQR(ReporteQr& QR)
{
    QPrinter printer(QPrinter::HighResolution);
    ConfigurarImpresora(QR, printer);
    if (!printer.isValid())
        return false;
    return QR.Imprimir(printer) > 0;
}

} // namespace trv
