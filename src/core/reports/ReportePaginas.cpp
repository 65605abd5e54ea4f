/*
 * Lays out banded reports in units of 1/96 inch and sends them to a paged device or a PDF file.
 * Bands and their elements are put together first, by hand or through the listing helpers at the
 * end; a paginator then moves a vertical position down the page, breaks pages and turns units into
 * device coordinates. It draws through an abstract canvas, one version over a painter and one over
 * the report's own PDF writer, so both outputs share the page breaks and the text placement. Page
 * size, margins and the footer band have to be in place before printing starts, because the
 * paginator reads them once.
 */
#include "core/reports/ReportePaginas.h"

#include "core/seam/AppError.h"

#include "core/reports/EscritorPdf.h"
#include "core/reports/FormatoCampo.h"
#include "core/reports/FuentesImpresion.h"
#include "core/settings/Imagenes.h"
#include "core/settings/Sistemas.h"
#include "core/settings/RegistroUsuario.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QIcon>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QSqlField>
#include <QTextLayout>

#include <deque>

namespace trv {

// ------------------------------------------------------------------ bands

ElementoQr& BandaQr::Agregar(const ElementoQr& e)
{
    elementos.append(e);
    // The reference points into the list, so it holds until the next element is added to this
    // band; set its fields before adding another.
    return elementos.last();
}

ElementoQr& BandaQr::Etiqueta(const QString& nombre, const QRectF& rect, const QString& texto, Qt::Alignment alineacion)
{
    ElementoQr e;
    e.tipo = ElementoQr::Etiqueta;
    e.nombre = nombre;
    e.rect = rect;
    e.texto = texto;
    e.alineacion = alineacion;
    return Agregar(e);
}

ElementoQr& BandaQr::Campo(const QString& campo, const QRectF& rect, const QString& formato, Qt::Alignment alineacion)
{
    ElementoQr e;
    e.tipo = ElementoQr::Campo;
    e.nombre = campo;
    e.campo = campo;
    e.rect = rect;
    e.formato = formato;
    e.alineacion = alineacion;
    return Agregar(e);
}

// Takes the first element of that name; later ones with the same name are not reached. The pointer
// goes stale once the band gets another element.
ElementoQr* BandaQr::Elemento(const QString& nombre)
{
    for (ElementoQr& e : elementos)
        if (e.nombre == nombre)
            return &e;
    return nullptr;
}

bool BandaQr::SetTexto(const QString& nombre, const QString& texto)
{
    ElementoQr* e = Elemento(nombre);
    if (!e)
        return false;
    e->texto = texto;
    return true;
}

// ----------------------------------------------------------------- report

ReporteQr::ReporteQr() = default;
ReporteQr::~ReporteQr() = default;

BandaQr* ReporteQr::AgregarBanda(TipoBanda tipo, double alto)
{
    // The band lives on the heap behind a unique_ptr, so the pointer handed out stays valid while
    // more bands are added. The report keeps ownership.
    m_bandas.push_back(std::make_unique<BandaQr>(tipo, alto));
    return m_bandas.back().get();
}

BandaQr* ReporteQr::Banda(TipoBanda tipo) const
{
    for (const auto& b : m_bandas)
        if (b->tipo == tipo)
            return b.get();
    return nullptr;
}

QList<BandaQr*> ReporteQr::Bandas() const
{
    // Borrowed pointers in the order the bands were added, which is also the printing order among
    // bands of one kind.
    QList<BandaQr*> l;
    for (const auto& b : m_bandas)
        l << b.get();
    return l;
}

QPageLayout ReporteQr::Pagina() const
{
    return QPageLayout(tamanoPagina, orientacion, margenes, QPageLayout::Millimeter);
}

namespace {

// Where the pages are drawn: a painter on a paged device (a printer, the
// preview), or the report's own PDF writer. Coordinates are device units
// from the top left corner of the page's printable area.
class Lienzo {
public:
    virtual ~Lienzo() = default;
    // The font as the device lays it out: its glyphs and their widths.
    virtual QRawFont Cruda(const QFont& fuente) = 0;
    // Glyphs of one font at their baseline positions, one character each.
    virtual void Glifos(const QRawFont& fuente, const QList<quint32>& glifos, const QList<QPointF>& posiciones,
                        const QString& caracteres) = 0;
    // One line of text laid out in its rectangle the general way (font
    // fallback included), cut at the rectangle's sides.
    virtual void TextoRecortado(const QRectF& r, Qt::Alignment a, const QFont& fuente, const QString& texto) = 0;
    virtual void Linea(const QPointF& desde, const QPointF& hasta, double ancho) = 0;
    virtual void Imagen(const QRectF& r, const QImage& imagen) = 0;
    // The first page is already open when pagination starts, so this is called between pages and
    // not before the first.
    virtual void NuevaPagina() = 0;
};

// The element's font, or a smaller size of it when the text is wider than
// the element's rectangle (report units), down to 5 points.
QFont FuenteQueCabe(const ElementoQr& e, const QString& texto)
{
    QFont f = e.fuente;
    if (texto.isEmpty() || f.pointSizeF() <= 0)
        return f;
    // Half a point at a time: a font of 8 tries 8, 7.5, 7 and so on. At 5 the loop ends even if
    // the text is still too wide, and the caller's drawing then cuts it. A font already at 5 or
    // below comes back unchanged, as does one sized in pixels, whose point size is negative.
    while (f.pointSizeF() > 5) {
        const QFontMetricsF fm(f);
        // The advance is in pixels of the font's own resolution, while the rectangle is in 1/96
        // inch: an advance of 60 at 72 dpi is 80 report units.
        if (fm.horizontalAdvance(texto) * 96.0 / fm.fontDpi() <= e.rect.width())
            break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    return f;
}

// The rectangle a text is cut at: its sides, with room above and below.
QRectF Recorte(const QRectF& r) { return r.adjusted(0, -r.height(), 0, r.height()); }

class LienzoPintor final : public Lienzo {
public:
    LienzoPintor(QPainter& p, QPagedPaintDevice& dispositivo) : m_p(p), m_dispositivo(dispositivo) {}

    // Tying the font to the painter's device makes its glyph widths come out in that device's
    // units, the same ones the rectangles are in.
    QRawFont Cruda(const QFont& fuente) override { return QRawFont::fromFont(QFont(fuente, m_p.device())); }

    void Glifos(const QRawFont& fuente, const QList<quint32>& glifos, const QList<QPointF>& posiciones,
                const QString&) override
    {
        QGlyphRun run;
        run.setRawFont(fuente);
        run.setGlyphIndexes(glifos);
        run.setPositions(posiciones);
        m_p.setPen(Qt::black);
        // The positions are already page coordinates, hence the zero origin.
        m_p.drawGlyphRun(QPointF(0, 0), run);
    }

    void TextoRecortado(const QRectF& r, Qt::Alignment a, const QFont& fuente, const QString& texto) override
    {
        // Saving and restoring keeps the clip from cutting what is drawn after this text.
        m_p.save();
        // A rectangle 14 high at y 100 is clipped from 86 to 128, so ascenders and descenders that
        // stick out survive while the sides still cut.
        m_p.setClipRect(Recorte(r));
        m_p.setFont(fuente);
        m_p.setPen(Qt::black);
        m_p.drawText(r, int(a) | Qt::TextSingleLine, texto);
        m_p.restore();
    }

    void Linea(const QPointF& desde, const QPointF& hasta, double ancho) override
    {
        QPen linea(Qt::black);
        linea.setWidthF(ancho);
        m_p.setPen(linea);
        m_p.drawLine(desde, hasta);
    }

    void Imagen(const QRectF& r, const QImage& imagen) override { m_p.drawImage(r, imagen); }

    void NuevaPagina() override { m_dispositivo.newPage(); }

private:
    QPainter& m_p;
    QPagedPaintDevice& m_dispositivo;
};

// A device of the resolution, whose fonts are those of a PDF device of that
// resolution.
QImage Resolucion(int dpi)
{
    // One pixel is enough, as nothing is drawn on it; fonts only ask for its resolution.
    QImage resolucion(1, 1, QImage::Format_Mono);
    // Images keep dots per metre: 300 dpi becomes 11811, which is 299.9994 dpi and rounds back to
    // 300.
    const int ppm = qRound(dpi / 0.0254);
    resolucion.setDotsPerMeterX(ppm);
    resolucion.setDotsPerMeterY(ppm);
    return resolucion;
}

// The report's own PDF writer. Fonts are those of a device of its
// resolution, as on a PDF device of that resolution.
class LienzoPdf final : public Lienzo {
public:
    LienzoPdf(EscritorPdf& pdf, int dpi) : m_pdf(pdf), m_resolucion(Resolucion(dpi)) {}

    QRawFont Cruda(const QFont& fuente) override { return QRawFont::fromFont(QFont(fuente, &m_resolucion)); }

    void Glifos(const QRawFont& fuente, const QList<quint32>& glifos, const QList<QPointF>& posiciones,
                const QString& caracteres) override
    {
        m_pdf.Glifos(fuente, glifos.constData(), posiciones.constData(), qMin(glifos.size(), posiciones.size()),
                     caracteres);
    }

    void TextoRecortado(const QRectF& r, Qt::Alignment a, const QFont& fuente, const QString& texto) override
    {
        QTextLayout disposicion(texto, QFont(fuente, &m_resolucion), &m_resolucion);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        QTextLine linea = disposicion.createLine();
        if (!linea.isValid()) {
            disposicion.endLayout();
            return;
        }
        // Far wider than a page, so the line takes the whole text; the clip does the cutting, not
        // the layout.
        linea.setLineWidth(1e6);
        disposicion.endLayout();
        // Where a painter puts the line in the rectangle.
        const QRectF caja = QFontMetricsF(QFont(fuente, &m_resolucion), &m_resolucion)
                                .boundingRect(r, int(a) | Qt::TextSingleLine, texto);
        // The layout starts at its own origin. This corner already includes the alignment, so
        // adding it to the glyph positions below moves the line to its place on the page.
        const double x = caja.left(), y = caja.top();
        m_pdf.Recortar(Recorte(r));
        // Font fallback can split a line into several runs, each with its own face, so each run is
        // written with its own font and its own glyph table.
        for (const QGlyphRun& run : disposicion.glyphRuns()) {
            const QRawFont cruda = run.rawFont();
            // What each glyph shows, from the characters the font gives it.
            QHash<quint32, QChar> caracter;
            for (const QChar c : texto)
                if (!c.isSurrogate()) {
                    const QList<quint32> g = cruda.glyphIndexesForString(QString(c));
                    // Glyph 0 means the font lacks the character. When two characters share a
                    // glyph, the first one in the text keeps it.
                    if (g.size() == 1 && g[0] != 0 && !caracter.contains(g[0]))
                        caracter.insert(g[0], c);
                }
            const QList<quint32> glifos = run.glyphIndexes();
            QList<QPointF> posiciones = run.positions();
            QString caracteres;
            caracteres.reserve(glifos.size());
            // One character per glyph keeps the text parallel to the glyph list; a glyph no single
            // character gives, such as a ligature, gets a null character.
            for (qsizetype i = 0; i < glifos.size(); ++i)
                caracteres += caracter.value(glifos[i], QChar(0));
            for (QPointF& p : posiciones)
                p += QPointF(x - linea.x(), y);
            m_pdf.Glifos(cruda, glifos.constData(), posiciones.constData(), qMin(glifos.size(), posiciones.size()),
                         caracteres);
        }
        m_pdf.FinRecorte();
    }

    void Linea(const QPointF& desde, const QPointF& hasta, double ancho) override { m_pdf.Linea(desde, hasta, ancho); }

    void Imagen(const QRectF& r, const QImage& imagen) override { m_pdf.Imagen(r, imagen); }

    void NuevaPagina() override { m_pdf.NuevaPagina(); }

private:
    EscritorPdf& m_pdf;
    QImage m_resolucion;
};

// Runs one print from the first page to the last. Its positions and sizes are in report units and
// become device units at the moment of drawing. Calls go Iniciar, then Imprimir for each body
// band, then Terminar, which puts the footer on the last page.
class Paginador final : public ImpresorQr {
public:
    Paginador(ReporteQr& r, Lienzo& l, double k, const QSizeF& area)
        : m_r(r), m_l(l), m_k(k), m_ancho(area.width()), m_alto(area.height()),
          m_fecha(r.fechaImpresion.isValid() ? r.fechaImpresion : QDateTime::currentDateTime())
    {
        // Found once, before any callback runs: a footer hidden at this point neither prints nor
        // takes room on the page for the whole print.
        m_pie = r.Banda(TipoBanda::PiePagina);
        if (m_pie && !m_pie->visible)
            m_pie = nullptr;
    }

    void Iniciar() { IniciarPagina(); }

    void Imprimir(BandaQr& b) override
    {
        // The callback runs before the fit is tested, so a height it sets counts, and it runs once
        // even when the band moves to the next page. For such a band, the callback still sees the
        // old page number.
        if (!Preparar(b))
            return;
        // A band that does not fit goes to the next page, unless the page
        // holds nothing but its headers (a band taller than a page).
        if (m_y + b.alto > Limite() && m_y > m_yCuerpo + 0.01) {
            // The order matters: the footer belongs to the page being left, and the number has to
            // go up before the new page's headers, which print it and depend on it.
            TerminarPagina(false);
            m_l.NuevaPagina();
            ++m_pagina;
            IniciarPagina();
        }
        Dibujar(b, m_y);
        m_y += b.alto;
    }

    int Pagina() const override { return m_pagina; }

    void Terminar() { TerminarPagina(true); }

private:
    // The footer's height is kept free on every page, the last one included, since it is not known
    // while printing bands which page will be the last.
    double Limite() const { return m_alto - (m_pie ? m_pie->alto : 0.0); }

    bool Preparar(BandaQr& b)
    {
        if (!b.visible)
            return false;
        // Starts true, so a callback that does not touch the flag lets the band print.
        bool imprimir = true;
        if (b.AntesDeImprimir)
            b.AntesDeImprimir(b, imprimir);
        return imprimir;
    }

    void ImprimirFijas(TipoBanda tipo)
    {
        // Headers are stacked without a fit test, so a page break cannot start from inside a
        // page's own headers.
        for (BandaQr* b : m_r.Bandas())
            if (b->tipo == tipo && Preparar(*b)) {
                Dibujar(*b, m_y);
                m_y += b->alto;
            }
    }

    void IniciarPagina()
    {
        m_y = 0;
        if (m_pagina > 1 || m_r.FirstPageHeader)
            ImprimirFijas(TipoBanda::EncabezadoPagina);
        if (m_pagina == 1)
            ImprimirFijas(TipoBanda::Titulo);
        ImprimirFijas(TipoBanda::EncabezadoColumnas);
        // Where the headers end; Imprimir compares against it to know whether the page has any
        // body yet.
        m_yCuerpo = m_y;
    }

    void TerminarPagina(bool ultima)
    {
        if (!m_pie || (ultima && !m_r.LastPageFooter))
            return;
        // Placed from the bottom edge and not from the current position, so it sits at the same
        // height on full and on short pages.
        if (Preparar(*m_pie))
            Dibujar(*m_pie, m_alto - m_pie->alto);
    }

    QRectF Dispositivo(const QRectF& r, double y) const
    {
        // At 300 dpi the factor is 3.125: an element at x 10, y 2 in a band printed at y 100 lands
        // at 31.25, 318.75.
        return QRectF(r.x() * m_k, (r.y() + y) * m_k, r.width() * m_k, r.height() * m_k);
    }

    // The field's column kind decides the alignment a field element has not set.
    Qt::Alignment AlineacionDe(const BandaQr& b, const ElementoQr& e) const
    {
        Qt::Alignment a = e.alineacion;
        // Only the horizontal part comes from the column's kind. Elements that are not fields, and
        // fields the query does not have, fall to the left; a missing vertical part becomes
        // centred.
        if (!(a & Qt::AlignHorizontal_Mask) && e.tipo == ElementoQr::Campo) {
            const DataCursor* q = b.datos ? b.datos : m_r.datos;
            const int i = q ? q->fields().indexOf(e.campo) : -1;
            if (i >= 0)
                a |= AlineacionCampo(GetTipoCampo(q->fields().field(i))) & Qt::AlignHorizontal_Mask;
        }
        if (!(a & Qt::AlignHorizontal_Mask))
            a |= Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return a;
    }

    QString TextoDe(const BandaQr& b, const ElementoQr& e) const
    {
        switch (e.tipo) {
        case ElementoQr::FechaImpresion: return e.texto + m_fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
        case ElementoQr::NumeroPagina: return e.texto + QString::number(m_pagina);
        case ElementoQr::Campo: {
            const DataCursor* q = b.datos ? b.datos : m_r.datos;
            // Without a query or a current row the field prints blank, and the same goes for a
            // field name the query does not have.
            if (!q || !q->current())
                return QString();
            const int i = q->fields().indexOf(e.campo);
            if (i < 0)
                return QString();
            return TextoCampo(q->current()->value(i), GetTipoCampo(q->fields().field(i)), e.formato);
        }
        default: return e.texto;
        }
    }

    void Dibujar(const BandaQr& b, double y)
    {
        if (b.marcoArriba)
            m_l.Linea(QPointF(0, y * m_k), QPointF(m_ancho * m_k, y * m_k), m_k);
        if (b.marcoAbajo) {
            // The line is one unit thick and is moved up by that unit to stay with its band: a
            // band of 16 at y 100 has its bottom line at 115.
            const double yb = (y + b.alto) * m_k - m_k;
            m_l.Linea(QPointF(0, yb), QPointF(m_ancho * m_k, yb), m_k);
        }
        for (const ElementoQr& e : b.elementos) {
            if (!e.visible)
                continue;
            const QRectF r = Dispositivo(e.rect, y);
            switch (e.tipo) {
            case ElementoQr::Imagen:
                if (!e.imagen.isNull()) {
                    // Gathered text goes out first, so that a picture or line covers what comes
                    // before it in the list and not what comes after.
                    DibujarGlifos();
                    m_l.Imagen(r, e.imagen);
                }
                break;
            case ElementoQr::Linea:
                DibujarGlifos();
                m_l.Linea(r.topLeft(), r.topRight(), m_k);
                break;
            default:
                Texto(r, AlineacionDe(b, e), e.ajustarFuente ? FuenteQueCabe(e, TextoDe(b, e)) : e.fuente,
                      TextoDe(b, e));
                break;
            }
        }
        // The run must be empty before the band ends, because the next step may open a new page
        // and glyphs still waiting would be drawn there.
        DibujarGlifos();
    }

    // What a font gives on this device, worked out once per font of the
    // report: its glyphs and their widths, its ascent and descent.
    struct Fuente {
        QFont fuente;
        QRawFont cruda;
        double ascenso = 0;
        double descenso = 0;
    };

    // The returned reference stays valid for the whole print, and equal fonts give the same entry,
    // which lets PorGlifos tell fonts apart by address.
    const Fuente& FuenteDe(const QFont& f)
    {
        for (const Fuente& c : m_fuentes)
            if (c.fuente == f)
                return c;
        Fuente c;
        c.fuente = f;
        c.cruda = m_l.Cruda(f);
        // A font that gives no usable face is remembered too; its texts then go the general way
        // without asking the device again.
        if (c.cruda.isValid()) {
            c.ascenso = c.cruda.ascent();
            c.descenso = c.cruda.descent();
        }
        m_fuentes.push_back(c);
        return m_fuentes.back();
    }

    // One line of text in its rectangle. A text that fits is laid out here
    // from the font's glyphs and widths, the only work its line needs, and
    // joins the glyphs of the band's other texts in that font, drawn together
    // as one run; a text wider than its rectangle, or with a character the
    // font lacks, goes the general way, cut at the rectangle's sides.
    void Texto(const QRectF& r, Qt::Alignment a, const QFont& fuente, const QString& texto)
    {
        if (texto.isEmpty())
            return;
        const Fuente& f = FuenteDe(fuente);
        if (f.cruda.isValid() && PorGlifos(r, a, f, texto))
            return;
        // The texts gathered earlier are drawn first, to keep the order of the elements.
        DibujarGlifos();
        m_l.TextoRecortado(r, a, fuente, texto);
    }

    // Returns false before touching the run, so a refused text leaves nothing behind and Texto can
    // draw it the general way.
    bool PorGlifos(const QRectF& r, Qt::Alignment a, const Fuente& f, const QString& texto)
    {
        // Control characters, surrogate pairs and combining marks need real text layout; placing
        // one glyph after another is not enough for them.
        for (const QChar c : texto)
            if (c.unicode() < 0x20 || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
                return false;
        m_glifos = f.cruda.glyphIndexesForString(texto);
        // The run pairs each glyph with one character, so the counts have to match.
        if (m_glifos.size() != texto.size())
            return false;
        for (quint32 g : std::as_const(m_glifos))
            if (g == 0)
                return false;
        m_avances = f.cruda.advancesForGlyphIndexes(m_glifos);
        double ancho = 0;
        for (const QPointF& av : std::as_const(m_avances))
            ancho += av.x();
        // The tolerance of 0.01 device units keeps a text that fits exactly from being refused
        // over rounding in the sum.
        if (ancho > r.width() + 0.01)
            return false;
        // For a rectangle from 100 to 300 and a text 150 wide, x is 100 at the left, 150 at the
        // right and 125 centred.
        double x = r.left();
        if (a & Qt::AlignRight)
            x = r.right() - ancho;
        else if (a & Qt::AlignHCenter)
            x = r.left() + (r.width() - ancho) / 2;
        const double alto = f.ascenso + f.descenso;
        // The baseline, not the top, is what glyphs are placed at: with top 0, height 44, ascent
        // 30 and descent 8, it is (44 - 38) / 2 + 30 = 33.
        double base = r.top() + (r.height() - alto) / 2 + f.ascenso;
        if (a & Qt::AlignTop)
            base = r.top() + f.ascenso;
        else if (a & Qt::AlignBottom)
            base = r.bottom() - f.descenso;
        // A run holds one font, so a change of font draws what was gathered before. Texts in the
        // same font keep joining even from different columns, since each glyph carries its own
        // position.
        if (m_fuenteRun != &f)
            DibujarGlifos();
        m_fuenteRun = &f;
        m_runGlifos.append(m_glifos);
        m_runTexto += texto;
        for (const QPointF& av : std::as_const(m_avances)) {
            m_runPosiciones.append(QPointF(x, base));
            x += av.x();
        }
        return true;
    }

    // The glyphs gathered since the last run, drawn as one.
    void DibujarGlifos()
    {
        if (m_runGlifos.isEmpty())
            return;
        m_l.Glifos(m_fuenteRun->cruda, m_runGlifos, m_runPosiciones, m_runTexto);
        m_runGlifos.clear();
        m_runPosiciones.clear();
        m_runTexto.clear();
        m_fuenteRun = nullptr;
    }

    // A deque: the fonts stay where they are while others are added.
    std::deque<Fuente> m_fuentes;
    // Points into m_fuentes; null while no glyphs are waiting.
    const Fuente* m_fuenteRun = nullptr;
    QList<quint32> m_runGlifos;
    QList<QPointF> m_runPosiciones;
    QString m_runTexto; // the character of each glyph of the run
    // Work lists of PorGlifos for the text at hand, kept as members so their storage can be reused
    // from one text to the next.
    QList<quint32> m_glifos;
    QList<QPointF> m_avances;

    ReporteQr& m_r;
    Lienzo& m_l;
    double m_k;
    double m_ancho;
    double m_alto;
    QDateTime m_fecha;
    BandaQr* m_pie = nullptr;
    // Top of the next band, in report units from the top of the printable area.
    double m_y = 0;
    double m_yCuerpo = 0;
    int m_pagina = 1;
};

} // namespace

namespace {

// The report's pages on the canvas: the page header, title and column header,
// the body, the summary and the footers; the number of pages.
int Paginar(ReporteQr& qr, Lienzo& lienzo, int dpi, const QPageLayout& pagina)
{
    // Device units per report unit, 3.125 at 300 dpi. The printable area is divided by it, so the
    // paginator reasons in the same units as the bands.
    const double k = dpi / 96.0;
    const QRectF area = pagina.paintRectPixels(dpi);
    Paginador pag(qr, lienzo, k, QSizeF(area.width() / k, area.height() / k));
    pag.Iniciar();
    // A body set by the screen wins even when the report also has a query; the detail band is then
    // printed only if that body does it.
    if (qr.cuerpo) {
        qr.cuerpo(pag);
    } else if (qr.datos && qr.datos->active()) {
        if (BandaQr* detalle = qr.Banda(TipoBanda::Detalle)) {
            // Walks the report's own cursor, which the fields read through its current row, and
            // does not put it back where it was.
            for (bool hay = qr.datos->first(); hay && !qr.datos->eof(); qr.datos->next())
                pag.Imprimir(*detalle);
        }
    }
    // The summary goes through the same fit test as the body and may open a new page, so the last
    // footer has to wait until after it.
    for (BandaQr* b : qr.Bandas())
        if (b->tipo == TipoBanda::Resumen)
            pag.Imprimir(*b);
    pag.Terminar();
    return pag.Pagina();
}

// Resolution of the PDF files, in dots per inch.
constexpr int kResolucionPdf = 300;

// Whether the report's own writer embeds the faces of the report's texts,
// as a device of the resolution resolves their fonts. Asked before anything
// is laid out: the body runs once, whichever writer gets the pages.
bool FuentesAdmitidas(const ReporteQr& qr, int dpi)
{
    const QImage resolucion = Resolucion(dpi);
    QList<QFont> vistas;
    for (const BandaQr* b : qr.Bandas()) {
        if (!b->visible)
            continue;
        for (const ElementoQr& e : b->elementos) {
            if (e.tipo == ElementoQr::Imagen || e.tipo == ElementoQr::Linea || vistas.contains(e.fuente))
                continue;
            // Listings repeat a few fonts over many elements, so each distinct font is checked
            // once. Smaller sizes chosen later to fit a text keep the same family and style.
            vistas << e.fuente;
            if (!EscritorPdf::FuenteAdmitida(QRawFont::fromFont(QFont(e.fuente, &resolucion))))
                return false;
        }
    }
    return true;
}

} // namespace

int ReporteQr::Imprimir(QPagedPaintDevice& dispositivo)
{
    m_paginas = 0;
    // The layout is set before painting begins, and pagination reads it back from the device, so
    // the bands follow the layout the device really has.
    dispositivo.setPageLayout(Pagina());
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    LienzoPintor lienzo(p, dispositivo);
    m_paginas = Paginar(*this, lienzo, dispositivo.logicalDpiX(), dispositivo.pageLayout());
    p.end();
    return m_paginas;
}

void ReporteQr::GuardarPDF(const QString& archivo)
{
    m_paginas = 0;
    // QSaveFile writes aside and replaces the target on commit. An exception from the body or a
    // callback leaves before that, and an existing file stays as it was.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorArchivo(archivo, f.errorString());
    if (FuentesAdmitidas(*this, kResolucionPdf)) {
        // One layout for both the writer and the pagination, so the page size written and the area
        // filled agree.
        const QPageLayout pagina = Pagina();
        EscritorPdf pdf(f, pagina, kResolucionPdf);
        pdf.Titulo(titulo);
        pdf.Creador(GetNombreSistema());
        LienzoPdf lienzo(pdf, kResolucionPdf);
        const int paginas = Paginar(*this, lienzo, kResolucionPdf, pagina);
        // Only finishing the document is wrapped, turning its error into one that names the file.
        // Errors raised by the body pass through unchanged.
        try {
            pdf.Terminar();
        } catch (const AppError& e) {
            f.cancelWriting();
            throw ErrorArchivo(archivo, e.text());
        }
        if (!f.commit())
            throw ErrorArchivo(archivo, f.errorString());
        // Set after the commit, so Paginas() stays 0 when the file could not be written.
        m_paginas = paginas;
        return;
    }
    // A face of PostScript outlines: Qt's own PDF device writes it.
    {
        // The inner block destroys the writer before the commit, so nothing still holds the file
        // when it is put in place.
        QPdfWriter pdf(&f);
        pdf.setTitle(titulo);
        pdf.setCreator(GetNombreSistema());
        // Has to come before Imprimir, which takes the scale of the whole layout from the device's
        // resolution.
        pdf.setResolution(kResolucionPdf);
        // Page numbers start at 1, so 0 can only mean that painting did not begin.
        if (Imprimir(pdf) == 0) {
            f.cancelWriting();
            throw ErrorArchivo(archivo, QStringLiteral("no se pudo dibujar el reporte"));
        }
    }
    if (!f.commit()) {
        // Imprimir has already stored its page count; a failed commit takes it back.
        m_paginas = 0;
        throw ErrorArchivo(archivo, f.errorString());
    }
}

// ------------------------------------------------------------ preparation

void SetQRDefaultPrinter(ReporteQr& QR) { QR.PrinterIndex = VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0; }

// Adds its text and logo to the footer on each call, so it is meant to run once per report, before
// printing. An existing footer keeps its height and frame.
void PreparaQR(ReporteQr& QR)
{
    SetQRDefaultPrinter(QR);
    QR.FirstPageHeader = true;
    QR.LastPageFooter = true;
    BandaQr* pie = QR.Banda(TipoBanda::PiePagina);
    if (!pie) {
        pie = QR.AgregarBanda(TipoBanda::PiePagina, 22);
        pie->marcoArriba = true;
        pie->marcoAbajo = true;
    }
    ElementoQr info;
    info.tipo = ElementoQr::Etiqueta;
    info.rect = QRectF(25, 5, 700, 12);
    info.fuente = FuenteImpresion(7);
    info.alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    info.texto = GetInfoSistema() + QStringLiteral(" by ") + kNombreEmpresaSistema;
    pie->Agregar(info);

    ElementoQr logo;
    logo.tipo = ElementoQr::Imagen;
    // Ends at x 22, just before the text that starts at 25, and leaves 2 units above and below in
    // a band of 22. If no image comes out of the icon, drawing skips the element.
    logo.rect = QRectF(4, 2, 18, 18);
    IcoToBmp(QGuiApplication::windowIcon(), logo.imagen);
    pie->Agregar(logo);
}

// Leaves LastPageFooter as it is and adds no footer band.
void PreparaQROnlyHeader(ReporteQr& QR)
{
    SetQRDefaultPrinter(QR);
    QR.FirstPageHeader = true;
}

FuentesQr FuentesListadoQr()
{
    // The order follows the fields of FuentesQr; callers unpack it by position as normal, bold and
    // large, so both have to change together.
    return FuentesQr{FuenteImpresion(8), FuenteImpresion(8, true), FuenteImpresion(12, true)};
}

void AgregarFechaYPagina(BandaQr& banda, double ancho, double anchoElemento, const QFont& fuente,
                         const QString& prefijoNombre)
{
    ElementoQr fecha;
    fecha.tipo = ElementoQr::FechaImpresion;
    fecha.nombre = prefijoNombre + QStringLiteral("Fecha");
    fecha.rect = QRectF(0, 0, anchoElemento, 14);
    fecha.texto = kPrefijoFecha;
    fecha.fuente = fuente;
    banda.Agregar(fecha);
    // Copied from the date to share its font; kind, name, place, prefix and alignment are then
    // replaced.
    ElementoQr pagina = fecha;
    pagina.tipo = ElementoQr::NumeroPagina;
    pagina.nombre = prefijoNombre + QStringLiteral("Pagina");
    // Flush with the right edge: with 718 units printable and elements of 200, it starts at 518.
    pagina.rect = QRectF(ancho - anchoElemento, 0, anchoElemento, 14);
    pagina.texto = kPrefijoPagina;
    pagina.alineacion = Qt::AlignRight | Qt::AlignVCenter;
    banda.Agregar(pagina);
}

void AgregarEncabezadoListadoQr(BandaQr& banda, double ancho, const QString& titulo,
                                const EncabezadoListadoQr& encabezado)
{
    const auto [normal, negrita, grande] = FuentesListadoQr();
    AgregarFechaYPagina(banda, ancho, 200, normal);
    banda.Etiqueta(QStringLiteral("Titulo"), QRectF(0, 16, ancho, 24), titulo, Qt::AlignCenter).fuente = grande;
    double y = 42;
    // An empty text adds no element and takes no room, so the period moves up when there is no
    // company.
    const auto linea = [&](const QString& nombre, const QString& prefijo, const QString& texto) {
        if (texto.isEmpty())
            return;
        ElementoQr& e = banda.Etiqueta(nombre, QRectF(0, y, ancho, 14), prefijo + texto);
        e.fuente = negrita;
        e.ajustarFuente = true;
        y += 15;
    };
    linea(QStringLiteral("Empresa"), kPrefijoEmpresa, encabezado.empresa);
    linea(QStringLiteral("Periodo"), kPrefijoPeriodo, encabezado.periodo);
    // With both lines y goes 42, 57, 72 and the band is 74 high; with neither it is 44.
    banda.alto = y + 2;
}

void ArmarListadoQr(ReporteQr& QR, const QString& titulo, const QList<ColumnaQr>& columnas, DataCursor* datos,
                    const EncabezadoListadoQr& encabezado)
{
    QR.titulo = titulo;
    QR.datos = datos;
    // Column positions are fixed from this width, so paper size, orientation and margins have to
    // be set before the call. A4 upright with margins of 10 mm gives 190 mm, about 718 units.
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const auto [normal, negrita, grande] = FuentesListadoQr();

    BandaQr* enc = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 44);
    AgregarEncabezadoListadoQr(*enc, ancho, titulo, encabezado);

    BandaQr* cols = QR.AgregarBanda(TipoBanda::EncabezadoColumnas, 20);
    cols->marcoAbajo = true;
    BandaQr* det = QR.AgregarBanda(TipoBanda::Detalle, 16);
    double fijas = 0;
    for (const ColumnaQr& c : columnas)
        fijas += c.ancho;
    double x = 0;
    for (const ColumnaQr& c : columnas) {
        Qt::Alignment a = c.alineacion;
        const int i = datos ? datos->fields().indexOf(c.campo) : -1;
        // Settled here for both bands because a caption is a plain label and would not take its
        // alignment from the field's kind when drawn; this way it lines up with its values.
        if (!a && i >= 0)
            a = AlineacionCampo(GetTipoCampo(datos->fields().field(i)));
        // With 718 units and columns of 100, 200 and 0, the last one gets 418. Each column of
        // width 0 gets that whole remainder, so the page has room for one of them; the minimum of
        // 40 applies even when the others already fill the page.
        const double w = c.ancho > 0 ? c.ancho : qMax(40.0, ancho - fijas);
        // Two units are left free on each side, which makes a gap of 4 between neighbouring texts.
        const QRectF r(x + 2, 2, w - 4, 14);
        ElementoQr& caption = cols->Etiqueta(c.campo, r, c.titulo, a);
        caption.fuente = negrita;
        caption.ajustarFuente = true;
        ElementoQr& campo = det->Campo(c.campo, QRectF(x + 2, 1, w - 4, 14), c.formato, a);
        campo.fuente = normal;
        campo.ajustarFuente = true;
        x += w;
    }
    BandaQr* resumen = QR.AgregarBanda(TipoBanda::Resumen, 24);
    resumen->marcoArriba = true;
}

// Needs the detail and summary bands, so ArmarListadoQr comes first. The returned label can be
// changed until another element is added to the summary.
ElementoQr& AgregarTotalListadoQr(ReporteQr& QR, const QString& campo, const QString& texto)
{
    BandaQr* det = QR.Banda(TipoBanda::Detalle);
    BandaQr* resumen = QR.Banda(TipoBanda::Resumen);
    Q_ASSERT(det && resumen);
    const ElementoQr* columna = nullptr;
    for (const ElementoQr& e : det->elementos)
        if (e.tipo == ElementoQr::Campo && e.campo == campo)
            columna = &e;
    // When no detail field has that name, the total goes to the left edge, 200 units wide. If
    // several do, the last one gives the place.
    const QRectF r = columna ? QRectF(columna->rect.x(), 4, columna->rect.width(), 16) : QRectF(0, 4, 200, 16);
    // A column whose alignment was left open gives a right-aligned total.
    const Qt::Alignment a =
        columna && columna->alineacion.toInt() != 0 ? columna->alineacion : Qt::AlignRight | Qt::AlignVCenter;
    ElementoQr& e = resumen->Etiqueta(QStringLiteral("QRLblTotal") + campo, r, texto, a);
    e.fuente = FuentesListadoQr().negrita;
    e.ajustarFuente = true;
    return e;
}

} // namespace trv
