/*
 * Draws a document's pages through its own callback onto a paged device and, by default, writes
 * them to numbered PDF files. The destination in force is a process-wide pointer; while it is
 * null, a fallback built on first use writes under the temp folder and opens each file. Preview
 * and print share one write path, differing in the file name and the recorded flag.
 */
#include "printing/DestinoPaginas.h"

#include "printing/DocumentoSinVisor.h"

#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/settings/Sistemas.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace trv {

namespace {

// Not owned: whoever sets it keeps the object alive until another pointer, or null, replaces it.
TDestinoPaginas* g_destino = nullptr;

// Resolution the PDF files are drawn at: fine enough for the narrow bars of
// a bar code.
constexpr int kResolucionPDF = 600;

} // namespace

TDestinoPaginas::~TDestinoPaginas() = default;

int DibujarDocumento(const TDocumentoPaginas& doc, QPagedPaintDevice& dispositivo)
{
    // Set before the painter begins, so that the first page already has this layout.
    dispositivo.setPageLayout(doc.pagina);
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    const double k = dispositivo.logicalDpiX() / kPixelesPorPulgada;
    for (int n = 0; n < doc.paginas; ++n) {
        // begin() already opens the first page, so three pages need only two newPage() calls.
        if (n > 0)
            dispositivo.newPage();
        // Keeps one page's pen, font or transform from carrying over to the next.
        p.save();
        if (doc.dibujar)
            doc.dibujar(p, k, n);
        p.restore();
    }
    p.end();
    return doc.paginas;
}

void GuardarDocumentoPDF(const TDocumentoPaginas& doc, const QString& archivo)
{
    // The target is replaced only by commit(), so a failed draw leaves an earlier file of that
    // name intact.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorArchivo(archivo, f.errorString());
    {
        // The inner scope destroys the writer before commit() closes and renames its device.
        QPdfWriter pdf(&f);
        pdf.setTitle(doc.titulo);
        pdf.setCreator(GetNombreSistema());
        pdf.setResolution(kResolucionPDF);
        // Zero also comes back for a document without pages, which is no failure and is still
        // committed.
        if (DibujarDocumento(doc, pdf) == 0 && doc.paginas > 0) {
            f.cancelWriting();
            throw ErrorArchivo(archivo, QStringLiteral("no se pudieron dibujar las páginas"));
        }
    }
    if (!f.commit())
        throw ErrorArchivo(archivo, f.errorString());
}

QString TextoDocumentoSinVisor(const QString& archivo)
{
    return QStringLiteral("No hay un visor de PDF en este equipo. El documento quedó en:\r\n%1")
        .arg(QDir::toNativeSeparators(archivo));
}

namespace {

// The default destination has no caller's questions to go through: it opens
// the document through the seam and, with no viewer, tells where it stayed.
void MostrarDocumentoPorSeam(const QString& titulo, const QString& archivo)
{
    if (!UserSeam().openDocument(archivo))
        UserSeam().message(OkBox(MsgKind::Information, titulo, TextoDocumentoSinVisor(archivo)));
}

} // namespace

TDestinoPaginasArchivo::TDestinoPaginasArchivo(const QString& carpeta, bool abrir) : m_carpeta(carpeta), m_abrir(abrir)
{}

TDestinoPaginasArchivo::Documento TDestinoPaginasArchivo::Escribir(const TDocumentoPaginas& doc, bool vistaPrevia)
{
    if (!QDir().mkpath(m_carpeta))
        throw ErrorArchivo(m_carpeta, QStringLiteral("no se pudo crear la carpeta"));
    Documento d;
    d.vistaPrevia = vistaPrevia;
    // Both kinds share the count: a preview followed by a print gives vista-1.pdf and
    // impresion-2.pdf.
    d.archivo = QDir(m_carpeta).filePath(QStringLiteral("%1-%2.pdf")
                                             .arg(vistaPrevia ? QStringLiteral("vista") : QStringLiteral("impresion"))
                                             .arg(m_documentos.size() + 1));
    d.titulo = doc.titulo;
    d.PrinterIndex = doc.PrinterIndex;
    d.copias = doc.copias;
    d.paginas = doc.paginas;
    GuardarDocumentoPDF(doc, d.archivo);
    // Recorded only once written; a throw above leaves the number free for the next document.
    m_documentos.push_back(d);
    // Without a viewer the user still learns where the document is.
    if (m_abrir)
        MostrarDocumentoPorSeam(d.titulo, d.archivo);
    return d;
}

void TDestinoPaginasArchivo::VistaPrevia(const TDocumentoPaginas& doc) { Escribir(doc, true); }

bool TDestinoPaginasArchivo::Imprimir(const TDocumentoPaginas& doc)
{
    Escribir(doc, false);
    return true;
}

TDestinoPaginas& DestinoPaginas()
{
    if (g_destino)
        return *g_destino;
    // The process id keeps programs running at the same time from overwriting each other's files.
    static TDestinoPaginasArchivo porDefecto(
        QDir::temp().filePath(QStringLiteral("trv-impresiones-%1").arg(QCoreApplication::applicationPid())), true);
    return porDefecto;
}

TDestinoPaginas* SetDestinoPaginas(TDestinoPaginas* destino)
{
    // Handing back the previous pointer lets a caller restore it afterwards.
    TDestinoPaginas* anterior = g_destino;
    g_destino = destino;
    return anterior;
}

QPageLayout PaginaDeTipoHoja(int TipoHoja, int Orientacion)
{
    QPageSize::PageSizeId id;
    switch (TipoHoja) {
    case 1: id = QPageSize::Letter; break;
    case 5: id = QPageSize::Legal; break;
    case 8: id = QPageSize::A3; break;
    case 11: id = QPageSize::A5; break;
    default: id = QPageSize::A4; break;
    }
    return QPageLayout(QPageSize(id), Orientacion == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace trv
