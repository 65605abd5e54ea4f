/*
 * Builds small reports in memory, opens their real print preview and reads the state of the dialog
 * from inside its modal loop. PrevisualizarQR blocks, so each preview test queues a timer
 * beforehand; it fires once the dialog runs, copies what it needs into local variables and rejects
 * the dialog so that the call returns. A further test checks the printer setup without a preview.
 */
#include "core/reports/ReportePaginas.h"
#include "core/ui/ReporteVista.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

using namespace trv;
using namespace trv::test;

TEST(QrPreviewTest, ThePreviewShowsTheReportPages)
{
    ScriptedSeam seam;
    ReporteQr qr;
    qr.titulo = QStringLiteral("Retenciones en Pagos ARBA");
    BandaQr* enc = qr.AgregarBanda(TipoBanda::EncabezadoPagina, 30);
    enc->Etiqueta(QStringLiteral("Titulo"), QRectF(0, 0, 400, 20), qr.titulo);
    // The header takes 30 and each print of this band 600, so two prints need 1230 in all and run
    // on to a second page.
    BandaQr* det = qr.AgregarBanda(TipoBanda::Grupo, 600);
    qr.cuerpo = [det](ImpresorQr& imp) {
        imp.Imprimir(*det);
        imp.Imprimir(*det); // does not fit: a second page
    };
    PreparaQR(qr);

    int paginas = -1;
    bool maximizada = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        maximizada = dlg->windowState() & Qt::WindowMaximized;
        if (auto* vista = dlg->findChild<QPrintPreviewWidget*>()) {
            // Forces the pages to be generated now, so the count does not depend on when the
            // dialog paints.
            vista->updatePreview();
            paginas = vista->pageCount();
        }
        dlg->reject();
    });
    PrevisualizarQR(qr);
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(qr.Paginas(), 2);
}

TEST(QrPreviewTest, ThePrinterFollowsTheReportsPage)
{
    ReporteQr qr;
    qr.orientacion = QPageLayout::Landscape;
    qr.PrinterIndex = 250; // no such printer: the default one
    QPrinter printer;
    ConfigurarImpresora(qr, printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

// Zoomed to the width, a page is taller than the window: it opens on its
// top (the header and title), not on its middle.
TEST(QrPreviewTest, ThePreviewOpensOnTheTopOfThePage)
{
    ScriptedSeam seam;
    ReporteQr qr;
    qr.titulo = QStringLiteral("Informe de exportacion");
    BandaQr* enc = qr.AgregarBanda(TipoBanda::EncabezadoPagina, 30);
    enc->Etiqueta(QStringLiteral("Titulo"), QRectF(0, 0, 400, 20), qr.titulo);
    PreparaQR(qr);

    int valor = -1, minimo = -1, maximo = -1;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->resize(900, 500); // the window settles: still on top
        // The delay lets the resize reach the view before the scroll bar is read. The dialog
        // pointer is captured by value because the outer lambda has ended by then.
        QTimer::singleShot(50, [&, dlg] {
            QApplication::processEvents();
            if (auto* vista = dlg->findChild<QGraphicsView*>()) {
                valor = vista->verticalScrollBar()->value();
                minimo = vista->verticalScrollBar()->minimum();
                maximo = vista->verticalScrollBar()->maximum();
            }
            dlg->reject();
        });
    });
    PrevisualizarQR(qr);
    // Gives the next check its meaning: with nothing to scroll, the value would equal the minimum
    // wherever the page opened. It also fails if the timer never filled in the values, since all
    // three start at -1.
    EXPECT_GT(maximo, minimo); // the page is taller than the window
    EXPECT_EQ(valor, minimo);
}
