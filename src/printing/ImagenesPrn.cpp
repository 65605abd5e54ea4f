#include "printing/ImagenesPrn.h"

#include "core/reports/FuentesImpresion.h"

#include <QFont>
#include <algorithm>
#include <QPainter>

namespace trv {

namespace {

// Margins of the page: the picture band is centred across an A4 sheet
// (794 pixels wide) and starts a few pixels down.
constexpr double kMargenIzquierdo = (794 - kAnchoBandaImagen) / 2.0;
constexpr double kMargenSuperior = (1123 - kAltoBandaImagen) / 2.0;
constexpr double kAltoPagina = 1123;

} // namespace

TDocumentoPaginas DocumentoImagenPrn(const QString& TituloRpt, const QImage& Bitmap, quint8 PrnInx)
{
    TDocumentoPaginas doc;
    doc.titulo = TituloRpt.isEmpty() ? kTituloImagenPorDefecto : TituloRpt;
    doc.pagina = PaginaDeTipoHoja(9, 0);
    doc.paginas = 1;
    doc.PrinterIndex = PrnInx;
    doc.copias = 1;
    const QImage imagen = Bitmap.copy();
    doc.dibujar = [TituloRpt, imagen](QPainter& p, double k, int) {
        double y = kMargenSuperior;
        if (!TituloRpt.isEmpty()) {
            p.setFont(FuenteImpresion(10));
            p.setPen(Qt::black);
            const QRectF banda(kMargenIzquierdo * k, y * k, kAnchoBandaImagen * k, kAltoBandaTitulo * k);
            p.drawText(banda.adjusted(0, 0, 0, -4 * k), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, TituloRpt);
            // The rule: 2 pixels high over the whole band, just under the title.
            p.fillRect(QRectF(banda.left(), banda.bottom() - 3 * k, banda.width(), 2 * k), Qt::black);
            y += kAltoBandaTitulo;
        }
        // The band ends at the foot of the page.
        const double alto = std::min<double>(kAltoBandaImagen, kAltoPagina - y);
        QRectF destino;
        if (imagen.height() > kAltoBandaImagen)
            destino = QRectF(kMargenIzquierdo, y, kAnchoBandaImagen, alto);
        else
            destino = QRectF(kMargenIzquierdo, y, imagen.width(), imagen.height());
        p.save();
        p.setClipRect(QRectF(kMargenIzquierdo * k, y * k, kAnchoBandaImagen * k, alto * k));
        p.drawImage(QRectF(destino.x() * k, destino.y() * k, destino.width() * k, destino.height() * k), imagen);
        p.restore();
    };
    return doc;
}

void PrendeFrmImagenesPrn(const QString& TituloRpt, const QImage* Bitmap, quint8 PrnInx)
{
    if (!Bitmap || Bitmap->isNull())
        return;
    DestinoPaginas().VistaPrevia(DocumentoImagenPrn(TituloRpt, *Bitmap, PrnInx));
}

} // namespace trv
