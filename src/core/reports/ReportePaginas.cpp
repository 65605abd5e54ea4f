#include "core/reports/ReportePaginas.h"

#include "core/reports/FormatoCampo.h"
#include "core/settings/Imagenes.h"
#include "core/settings/Sistemas.h"
#include "core/settings/RegistroUsuario.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QIcon>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QSqlField>

#include <deque>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace trv {

// ------------------------------------------------------------------ bands

ElementoQr& BandaQr::Agregar(const ElementoQr& e)
{
    elementos.append(e);
    return elementos.last();
}

ElementoQr& BandaQr::Etiqueta(const QString& nombre, const QRectF& rect, const QString& texto,
                              Qt::Alignment alineacion)
{
    ElementoQr e;
    e.tipo = ElementoQr::Etiqueta;
    e.nombre = nombre;
    e.rect = rect;
    e.texto = texto;
    e.alineacion = alineacion;
    return Agregar(e);
}

ElementoQr& BandaQr::Campo(const QString& campo, const QRectF& rect, const QString& formato,
                           Qt::Alignment alineacion)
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

class Paginador final : public ImpresorQr {
public:
    Paginador(ReporteQr& r, QPainter& p, double k, const QSizeF& area)
        : m_r(r), m_p(p), m_k(k), m_ancho(area.width()), m_alto(area.height()),
          m_fecha(r.fechaImpresion.isValid() ? r.fechaImpresion : QDateTime::currentDateTime())
    {
        m_pie = r.Banda(TipoBanda::PiePagina);
        if (m_pie && !m_pie->visible)
            m_pie = nullptr;
    }

    void Iniciar() { IniciarPagina(); }

    void Imprimir(BandaQr& b) override
    {
        if (!Preparar(b))
            return;
        // A band that does not fit goes to the next page, unless the page
        // holds nothing but its headers (a band taller than a page).
        if (m_y + b.alto > Limite() && m_y > m_yCuerpo + 0.01) {
            TerminarPagina(false);
            m_dispositivo->newPage();
            ++m_pagina;
            IniciarPagina();
        }
        Dibujar(b, m_y);
        m_y += b.alto;
    }

    int Pagina() const override { return m_pagina; }

    void Terminar() { TerminarPagina(true); }

    QPagedPaintDevice* m_dispositivo = nullptr;

private:
    double Limite() const { return m_alto - (m_pie ? m_pie->alto : 0.0); }

    bool Preparar(BandaQr& b)
    {
        if (!b.visible)
            return false;
        bool imprimir = true;
        if (b.AntesDeImprimir)
            b.AntesDeImprimir(b, imprimir);
        return imprimir;
    }

    void ImprimirFijas(TipoBanda tipo)
    {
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
        m_yCuerpo = m_y;
    }

    void TerminarPagina(bool ultima)
    {
        if (!m_pie || (ultima && !m_r.LastPageFooter))
            return;
        if (Preparar(*m_pie))
            Dibujar(*m_pie, m_alto - m_pie->alto);
    }

    QRectF Dispositivo(const QRectF& r, double y) const
    {
        return QRectF(r.x() * m_k, (r.y() + y) * m_k, r.width() * m_k, r.height() * m_k);
    }

    // The field's column kind decides the alignment a field element has not set.
    Qt::Alignment AlineacionDe(const BandaQr& b, const ElementoQr& e) const
    {
        Qt::Alignment a = e.alineacion;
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
        case ElementoQr::FechaImpresion:
            return e.texto + m_fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
        case ElementoQr::NumeroPagina:
            return e.texto + QString::number(m_pagina);
        case ElementoQr::Campo: {
            const DataCursor* q = b.datos ? b.datos : m_r.datos;
            if (!q || !q->current())
                return QString();
            const int i = q->fields().indexOf(e.campo);
            if (i < 0)
                return QString();
            return TextoCampo(q->current()->value(i), GetTipoCampo(q->fields().field(i)), e.formato);
        }
        default:
            return e.texto;
        }
    }

    void Dibujar(const BandaQr& b, double y)
    {
        QPen linea(Qt::black);
        linea.setWidthF(m_k);
        if (b.marcoArriba) {
            m_p.setPen(linea);
            m_p.drawLine(QPointF(0, y * m_k), QPointF(m_ancho * m_k, y * m_k));
        }
        if (b.marcoAbajo) {
            m_p.setPen(linea);
            const double yb = (y + b.alto) * m_k - linea.widthF();
            m_p.drawLine(QPointF(0, yb), QPointF(m_ancho * m_k, yb));
        }
        for (const ElementoQr& e : b.elementos) {
            if (!e.visible)
                continue;
            const QRectF r = Dispositivo(e.rect, y);
            switch (e.tipo) {
            case ElementoQr::Imagen:
                if (!e.imagen.isNull()) {
                    DibujarGlifos();
                    m_p.drawImage(r, e.imagen);
                }
                break;
            case ElementoQr::Linea:
                DibujarGlifos();
                m_p.setPen(linea);
                m_p.drawLine(r.topLeft(), r.topRight());
                break;
            default:
                Texto(r, AlineacionDe(b, e), e.fuente, TextoDe(b, e));
                break;
            }
        }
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

    const Fuente& FuenteDe(const QFont& f)
    {
        for (const Fuente& c : m_fuentes)
            if (c.fuente == f)
                return c;
        Fuente c;
        c.fuente = f;
        c.cruda = QRawFont::fromFont(QFont(f, m_p.device()));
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
        DibujarGlifos();
        m_p.save();
        m_p.setClipRect(r.adjusted(0, -r.height(), 0, r.height()));
        m_p.setFont(fuente);
        m_p.setPen(Qt::black);
        m_p.drawText(r, int(a) | Qt::TextSingleLine, texto);
        m_p.restore();
    }

    bool PorGlifos(const QRectF& r, Qt::Alignment a, const Fuente& f, const QString& texto)
    {
        for (const QChar c : texto)
            if (c.unicode() < 0x20 || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
                return false;
        m_glifos = f.cruda.glyphIndexesForString(texto);
        if (m_glifos.size() != texto.size())
            return false;
        for (quint32 g : std::as_const(m_glifos))
            if (g == 0)
                return false;
        m_avances = f.cruda.advancesForGlyphIndexes(m_glifos);
        double ancho = 0;
        for (const QPointF& av : std::as_const(m_avances))
            ancho += av.x();
        if (ancho > r.width() + 0.01)
            return false;
        double x = r.left();
        if (a & Qt::AlignRight)
            x = r.right() - ancho;
        else if (a & Qt::AlignHCenter)
            x = r.left() + (r.width() - ancho) / 2;
        const double alto = f.ascenso + f.descenso;
        double base = r.top() + (r.height() - alto) / 2 + f.ascenso;
        if (a & Qt::AlignTop)
            base = r.top() + f.ascenso;
        else if (a & Qt::AlignBottom)
            base = r.bottom() - f.descenso;
        if (m_fuenteRun != &f)
            DibujarGlifos();
        m_fuenteRun = &f;
        m_runGlifos.append(m_glifos);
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
        QGlyphRun run;
        run.setRawFont(m_fuenteRun->cruda);
        run.setGlyphIndexes(m_runGlifos);
        run.setPositions(m_runPosiciones);
        m_p.setPen(Qt::black);
        m_p.drawGlyphRun(QPointF(0, 0), run);
        m_runGlifos.clear();
        m_runPosiciones.clear();
        m_fuenteRun = nullptr;
    }

    // A deque: the fonts stay where they are while others are added.
    std::deque<Fuente> m_fuentes;
    const Fuente* m_fuenteRun = nullptr;
    QList<quint32> m_runGlifos;
    QList<QPointF> m_runPosiciones;
    QList<quint32> m_glifos;
    QList<QPointF> m_avances;

    ReporteQr& m_r;
    QPainter& m_p;
    double m_k;
    double m_ancho;
    double m_alto;
    QDateTime m_fecha;
    BandaQr* m_pie = nullptr;
    double m_y = 0;
    double m_yCuerpo = 0;
    int m_pagina = 1;
};

} // namespace

int ReporteQr::Imprimir(QPagedPaintDevice& dispositivo)
{
    m_paginas = 0;
    dispositivo.setPageLayout(Pagina());
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    const double k = dispositivo.logicalDpiX() / 96.0;
    const QRectF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
    Paginador pag(*this, p, k, QSizeF(area.width() / k, area.height() / k));
    pag.m_dispositivo = &dispositivo;
    pag.Iniciar();
    if (cuerpo) {
        cuerpo(pag);
    } else if (datos && datos->active()) {
        if (BandaQr* detalle = Banda(TipoBanda::Detalle)) {
            for (bool hay = datos->first(); hay && !datos->eof(); datos->next())
                pag.Imprimir(*detalle);
        }
    }
    for (BandaQr* b : Bandas())
        if (b->tipo == TipoBanda::Resumen)
            pag.Imprimir(*b);
    pag.Terminar();
    p.end();
    m_paginas = pag.Pagina();
    return m_paginas;
}

namespace {

// The PDF writer compresses each page through two buffers of several
// megabytes that it takes and gives back page after page. Given back to the
// system each time, every page pays again for the system to map, clear and
// unmap them, which costs more than drawing and compressing the page. While a
// PDF is written the process keeps that memory in its heap for the next page;
// afterwards it goes back to the system.
class MemoriaEntrePaginas {
public:
    MemoriaEntrePaginas()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    }
    ~MemoriaEntrePaginas()
    {
#ifdef __GLIBC__
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        malloc_trim(0);
#endif
    }
    MemoriaEntrePaginas(const MemoriaEntrePaginas&) = delete;
    MemoriaEntrePaginas& operator=(const MemoriaEntrePaginas&) = delete;
};

} // namespace

bool ReporteQr::GuardarPDF(const QString& archivo, QString* error)
{
    const MemoriaEntrePaginas memoria;
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&f);
        pdf.setTitle(titulo);
        pdf.setCreator(GetNombreSistema());
        pdf.setResolution(300);
        if (Imprimir(pdf) == 0) {
            f.cancelWriting();
            if (error)
                *error = QStringLiteral("no se pudo dibujar el reporte");
            return false;
        }
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// ------------------------------------------------------------ preparation

void SetQRDefaultPrinter(ReporteQr& QR)
{
    QR.PrinterIndex = VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0;
}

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
    info.fuente = QFont(QStringLiteral("Tahoma"), 7);
    info.alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    info.texto = GetInfoSistema() + QStringLiteral(" by ") + kNombreEmpresaSistema;
    pie->Agregar(info);

    ElementoQr logo;
    logo.tipo = ElementoQr::Imagen;
    logo.rect = QRectF(4, 2, 18, 18);
    IcoToBmp(QGuiApplication::windowIcon(), logo.imagen);
    pie->Agregar(logo);
}

void PreparaQROnlyHeader(ReporteQr& QR)
{
    SetQRDefaultPrinter(QR);
    QR.FirstPageHeader = true;
}

FuentesQr FuentesListadoQr()
{
    FuentesQr f{QFont(QStringLiteral("Arial"), 8), QFont(QStringLiteral("Arial"), 8), QFont(QStringLiteral("Arial"), 12)};
    f.negrita.setBold(true);
    f.grande.setBold(true);
    return f;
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
    ElementoQr pagina = fecha;
    pagina.tipo = ElementoQr::NumeroPagina;
    pagina.nombre = prefijoNombre + QStringLiteral("Pagina");
    pagina.rect = QRectF(ancho - anchoElemento, 0, anchoElemento, 14);
    pagina.texto = kPrefijoPagina;
    pagina.alineacion = Qt::AlignRight | Qt::AlignVCenter;
    banda.Agregar(pagina);
}

void ArmarListadoQr(ReporteQr& QR, const QString& titulo, const QList<ColumnaQr>& columnas,
                    DataCursor* datos)
{
    QR.titulo = titulo;
    QR.datos = datos;
    const double ancho = QR.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
    const auto [normal, negrita, grande] = FuentesListadoQr();

    BandaQr* enc = QR.AgregarBanda(TipoBanda::EncabezadoPagina, 44);
    AgregarFechaYPagina(*enc, ancho, 200, normal);
    enc->Etiqueta(QStringLiteral("Titulo"), QRectF(0, 16, ancho, 24), titulo, Qt::AlignCenter).fuente = grande;

    BandaQr* cols = QR.AgregarBanda(TipoBanda::EncabezadoColumnas, 20);
    cols->marcoAbajo = true;
    BandaQr* det = QR.AgregarBanda(TipoBanda::Detalle, 16);
    double x = 0;
    for (const ColumnaQr& c : columnas) {
        Qt::Alignment a = c.alineacion;
        const int i = datos ? datos->fields().indexOf(c.campo) : -1;
        if (!a && i >= 0)
            a = AlineacionCampo(GetTipoCampo(datos->fields().field(i)));
        const QRectF r(x + 2, 2, c.ancho - 4, 14);
        cols->Etiqueta(c.campo, r, c.titulo, a).fuente = negrita;
        det->Campo(c.campo, QRectF(x + 2, 1, c.ancho - 4, 14), c.formato, a).fuente = normal;
        x += c.ancho;
    }
    BandaQr* resumen = QR.AgregarBanda(TipoBanda::Resumen, 24);
    resumen->marcoArriba = true;
}

} // namespace trv
