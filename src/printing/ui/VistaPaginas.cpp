/*
 * Shows or prints a paged document on the workstation's printers, looking the printer list up at
 * each call. With no printer the call is passed to a file destination the object owns. Otherwise a
 * high-resolution QPrinter is set up from the document and DibujarDocumento paints on it.
 */
#include "printing/ui/VistaPaginas.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace trv {

namespace {

bool HayImpresoras() { return !QPrinterInfo::availablePrinters().isEmpty(); }

void ConfigurarImpresora(const TDocumentoPaginas& doc, QPrinter& printer)
{
    const QList<QPrinterInfo> impresoras = QPrinterInfo::availablePrinters();
    // An index outside the current list leaves QPrinter on the system's default printer.
    if (doc.PrinterIndex >= 0 && doc.PrinterIndex < impresoras.size())
        printer.setPrinterName(impresoras[doc.PrinterIndex].printerName());
    printer.setDocName(doc.titulo);
    printer.setCopyCount(std::max(1, doc.copias));
    printer.setFullPage(true);
    printer.setPageLayout(doc.pagina);
}

} // namespace

// The process id in the folder name keeps programs running side by side apart.
TDestinoPaginasVentana::TDestinoPaginasVentana()
    : m_sinImpresora(std::make_unique<TDestinoPaginasArchivo>(
          QDir::temp().filePath(QStringLiteral("trv-impresiones-%1").arg(QCoreApplication::applicationPid())), true))
{}

TDestinoPaginasVentana::~TDestinoPaginasVentana() = default;

void TDestinoPaginasVentana::VistaPrevia(const TDocumentoPaginas& doc)
{
    if (!HayImpresoras()) {
        m_sinImpresora->VistaPrevia(doc);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    ConfigurarImpresora(doc, printer);
    QPrintPreviewDialog dlg(&printer);
    dlg.setWindowTitle(doc.titulo);
    // The preview asks for the pages again when its settings change. Capturing doc by reference
    // holds because exec() blocks until the window closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&doc](QPrinter* p) { DibujarDocumento(doc, *p); });
    if (auto* vista = dlg.findChild<QPrintPreviewWidget*>())
        vista->setZoomMode(QPrintPreviewWidget::FitInView);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

bool TDestinoPaginasVentana::Imprimir(const TDocumentoPaginas& doc)
{
    if (!HayImpresoras())
        return m_sinImpresora->Imprimir(doc);
    QPrinter printer(QPrinter::HighResolution);
    ConfigurarImpresora(doc, printer);
    if (!printer.isValid())
        return false;
    // A drawing result of 0 counts as a failed print.
    return DibujarDocumento(doc, printer) > 0;
}

void InstalarDestinoPaginasVentana()
{
    // Static because only its address is handed over.
    static TDestinoPaginasVentana destino;
    SetDestinoPaginas(&destino);
}

} // namespace trv
