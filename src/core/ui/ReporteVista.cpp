#include "core/ui/ReporteVista.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTimer>

namespace trv {

namespace {

// Keeps the preview on the top of its first page while the window opens and
// settles (Qt shows the middle of a page taller than the window), until the
// user moves through the pages himself.
class ArribaAlAbrir : public QObject {
public:
    explicit ArribaAlAbrir(QGraphicsView* vista) : QObject(vista), m_vista(vista)
    {
        vista->installEventFilter(this);
        vista->viewport()->installEventFilter(this);
        connect(vista->verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { m_usuario = true; });
        Subir();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress: m_usuario = true; break;
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            if (!m_usuario)
                QTimer::singleShot(0, this, [this] { Subir(); });
            break;
        default: break;
        }
        return QObject::eventFilter(objeto, e);
    }

private:
    void Subir()
    {
        if (m_usuario || !m_vista)
            return;
        m_vista->verticalScrollBar()->setValue(m_vista->verticalScrollBar()->minimum());
    }

    QPointer<QGraphicsView> m_vista;
    bool m_usuario = false;
};

} // namespace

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
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&QR](QPrinter* p) { QR.Imprimir(*p); });
    if (auto* vista = dlg.findChild<QPrintPreviewWidget*>()) {
        vista->setZoomMode(QPrintPreviewWidget::FitToWidth);
        if (auto* grafico = vista->findChild<QGraphicsView*>())
            new ArribaAlAbrir(grafico);
    }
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
