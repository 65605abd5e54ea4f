// The window destination of printed documents on a workstation without
// printers: the document becomes a PDF file the desktop opens.
#include "printing/ui/VistaPaginas.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>

using namespace trv;
using namespace trv::test;

// With no printer to use, preview and print take the same road, so each call has to leave one
// openDocument event naming a PDF that exists.
TEST(VistaPaginasTest, WithoutPrintersTheDocumentOpensAsAPdfThroughTheSeam)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this workstation has printers: the preview window would open";
    ScriptedSeam seam;
    TDestinoPaginasVentana destino;
    TDocumentoPaginas doc;
    doc.titulo = QStringLiteral("Factura A 0003-00001234");
    doc.pagina = PaginaDeTipoHoja(9, 0);
    doc.paginas = 2;
    // The page index is printed plus one, so index 0 draws "1"; k scales the position along with
    // the page.
    doc.dibujar = [](QPainter& p, double k, int n) { p.drawText(QPointF(50 * k, 50 * k), QString::number(n + 1)); };
    destino.VistaPrevia(doc);
    EXPECT_TRUE(destino.Imprimir(doc));
    // A fatal check, since at(0) and at(1) below need both events to be there.
    ASSERT_EQ(seam.events().size(), 2);
    for (const SeamEvent& e : seam.events()) {
        EXPECT_EQ(e.what, QStringLiteral("openDocument"));
        EXPECT_TRUE(QFileInfo::exists(e.text)) << e.text.toStdString();
        EXPECT_TRUE(e.text.endsWith(QLatin1String(".pdf")));
    }
    // Same document, same title: a shared name would let the second PDF overwrite the first.
    EXPECT_NE(seam.events().at(0).text, seam.events().at(1).text);
    QDir(QFileInfo(seam.events().at(0).text).path()).removeRecursively();
}
