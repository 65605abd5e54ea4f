#pragma once
// A PDF file of report pages, written as the pages are drawn: what the
// report pages draw and nothing more - runs of glyphs, straight lines,
// pictures and a clipping rectangle for a text cut at its sides. Each page
// goes to the file compressed when the next one starts, so memory does not
// grow with the pages.
//
// Text is kept as text: every font is embedded as a TrueType CID font with
// only the glyphs the document uses, its widths, and the map from glyphs to
// the characters they show, so the text can be searched and copied. Glyphs
// are placed where the caller puts them (positions from QRawFont), so the
// page looks as a painter would draw it. The glyphs of a face of PostScript
// outlines, which this writer does not embed, are filled as their outlines:
// they look right but do not read as text (a caller that knows its faces
// beforehand sends such a document to Qt's own PDF device instead).
#include <QPageLayout>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <memory>

class QIODevice;
class QImage;

namespace trv {

class EscritorPdf {
public:
    // Pages of the layout's size. The drawing calls take device units of
    // `dpi` dots per inch from the top left corner of the layout's printable
    // area, as a painter on a PDF device of that resolution has them.
    EscritorPdf(QIODevice& salida, const QPageLayout& pagina, int dpi);
    ~EscritorPdf();
    EscritorPdf(const EscritorPdf&) = delete;
    EscritorPdf& operator=(const EscritorPdf&) = delete;

    // Whether the face can be embedded: TrueType outlines (the glyphs of a
    // face of PostScript outlines are drawn as outlines, not as text).
    static bool FuenteAdmitida(const QRawFont& fuente);

    void Titulo(const QString& titulo);
    void Creador(const QString& creador);

    // Glyphs of a font, each at its baseline position; `caracteres` holds
    // the character each glyph shows, one per glyph (a null character, or an
    // empty text for all of them, when that is not known: the glyph then
    // reads as nothing when the text is copied).
    void Glifos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones, qsizetype cantidad,
                const QString& caracteres);
    void Linea(const QPointF& desde, const QPointF& hasta, double ancho);
    void Imagen(const QRectF& rect, const QImage& imagen);
    // What is drawn until FinRecorte shows only inside the rectangle.
    void Recortar(const QRectF& rect);
    void FinRecorte();

    void NuevaPagina();
    int Paginas() const;

    // Writes the last page, the fonts and the file's index. Raises AppError
    // with the device's error when something could not be written.
    void Terminar();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace trv
