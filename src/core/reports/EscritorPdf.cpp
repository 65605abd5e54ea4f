/*
 * Writes a PDF in one forward pass over a device, noting the byte offset of each object so that
 * the closing index can point to it. Drawing calls append operators to one content string, which
 * is compressed and written with its page object when the page closes. Fonts, shared resources and
 * the page tree are referred to by number from the pages but written last, because the glyphs,
 * pictures and pages they list are known only then. Each embedded face is first cut down to the
 * glyphs drawn. Terminar has to be the last call, since it writes all of those and the index.
 */
#include "core/reports/EscritorPdf.h"
#include "core/reports/NumeroPdf.h"

#include "core/seam/AppError.h"

#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPainterPath>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace trv {
namespace {

// Page contents are compressed fast: they are long and repetitive, and the
// time goes to the user's wait.
constexpr int kNivelCompresion = 1;

// Big-endian, as TrueType tables store their numbers: bytes 01 02 give 258. A position outside the
// table reads as 0, so a short or absent table gives zeros instead of a read past its end.
quint16 U16(const QByteArray& b, qsizetype i)
{
    if (i < 0 || i + 2 > b.size())
        return 0;
    return quint16((quint8(b[i]) << 8) | quint8(b[i + 1]));
}

quint32 U32(const QByteArray& b, qsizetype i) { return (quint32(U16(b, i)) << 16) | U16(b, i + 2); }

// Overwrites in place with no range check, so the caller must know that two bytes exist at i.
void Poner16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v >> 8);
    b[i + 1] = char(v & 0xff);
}

void Agregar16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}

void Agregar32(QByteArray& b, quint32 v)
{
    Agregar16(b, quint16(v >> 16));
    Agregar16(b, quint16(v & 0xffff));
}

// The table as big-endian 32-bit words added modulo 2^32, with a short last word filled with
// zeros: bytes 00 00 00 01 02 give 1 + 0x02000000 = 0x02000001.
quint32 SumaTabla(const QByteArray& t)
{
    quint32 s = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | (i + k < t.size() ? quint8(t[i + k]) : 0);
        s += v;
    }
    return s;
}

// A number as PDF writes it: at most three decimals, no exponent.
template <typename Bytes>
void Numero(Bytes& b, double v)
{
    NumeroPdf(b, v);
}

template <typename Bytes>
void Entero(Bytes& b, qint64 v)
{
    // A qint64 takes at most 20 characters with its sign. to_chars adds no terminator, so the
    // length is passed on explicitly.
    char buf[24];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
    b.append(buf, fin - buf);
}

template <typename Bytes>
void Hex4(Bytes& b, quint32 v)
{
    // Only the low 16 bits are written, always as four digits: 0x1A2 gives 01A2.
    static const char kHex[] = "0123456789ABCDEF";
    const char c[4] = {kHex[(v >> 12) & 15], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
    b.append(c, 4);
}

// A text string of the document's information: UTF-16 with its mark.
QByteArray TextoPdf(const QString& s)
{
    // The hexadecimal form needs no escaping of parentheses or backslashes. A character above
    // U+FFFF goes out as its two surrogates, which is what UTF-16 asks for.
    QByteArray b("<FEFF");
    for (const QChar c : s)
        Hex4(b, c.unicode());
    b.append('>');
    return b;
}

// zlib's stream of the bytes (qCompress puts the length first).
QByteArray Comprimir(const QByteArray& datos, int nivel)
{
    QByteArray c = qCompress(datos, nivel);
    return c.mid(4);
}

// A font of the document: the face, the glyphs used and what they show.
struct FuentePdf {
    QRawFont cruda;        // any size of the face
    std::string nombre;    // resource name ("F1")
    QByteArray nombreBase; // "AAAAAB+DejaVuSans-Bold"
    int idType0 = 0;
    int unidadesEm = 1000;
    QByteArray hmtx;
    int metricas = 0; // horizontal metrics in hmtx
    int glifosFuente = 0;
    bool contornos = false; // a face not embedded: its glyphs drawn as outlines
    // Indexed by glyph number, nonzero once the glyph was drawn; it decides which outlines and
    // widths are embedded.
    std::vector<quint8> usados;
    std::vector<double> anchos; // per glyph, thousandths of the size; -1 not worked out
    QHash<quint32, char16_t> unicode;

    // hmtx holds four-byte records that begin with the advance; glyphs past the last record share
    // its advance. The result is rounded to three decimals and kept: 1229 units of 2048 give
    // 600.098. The same rounded figure spaces the glyphs in Glifos and goes to the font's width
    // list, so a reader advances by what was reckoned here.
    double Ancho(quint32 g)
    {
        if (g >= anchos.size())
            return 0;
        double& a = anchos[g];
        if (a < 0) {
            const int i = metricas > 0 ? int(std::min<quint32>(g, quint32(metricas - 1))) : -1;
            const double unidades = i >= 0 ? U16(hmtx, qsizetype(i) * 4) : 0;
            a = std::round(unidades * 1000.0 / unidadesEm * 1000.0) / 1000.0;
        }
        return a;
    }
};

// The face of a font with only the glyphs used (and the pieces of the
// composite ones): the other glyphs are left empty, the tables a PDF reader
// needs kept as they are.
QByteArray SubconjuntoTrueType(const QRawFont& f, std::vector<quint8> usados)
{
    QByteArray head = f.fontTable("head");
    const QByteArray maxp = f.fontTable("maxp");
    const QByteArray loca = f.fontTable("loca");
    const QByteArray glyf = f.fontTable("glyf");
    // An empty result means that a table is missing or too short to be cut down.
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
        return QByteArray();
    const int n = U16(maxp, 4);
    const bool largo = U16(head, 50) != 0;
    // Start of a glyph in glyf. The short form of loca stores half the offset, so a stored 120
    // means byte 240; the entry after a glyph's own is its end.
    const auto desde = [&](int g) -> quint32 {
        return largo ? U32(loca, qsizetype(g) * 4) : quint32(U16(loca, qsizetype(g) * 2)) * 2;
    };
    usados.resize(size_t(n), 0);
    if (n > 0)
        usados[0] = 1;
    // The pieces of composite glyphs, as far as they go.
    std::vector<int> pendientes;
    for (int g = 0; g < n; ++g)
        if (usados[size_t(g)])
            pendientes.push_back(g);
    // A glyph is marked before it is queued, so each one is queued once at most and composites
    // that refer to each other cannot keep the loop going.
    while (!pendientes.empty()) {
        const int g = pendientes.back();
        pendientes.pop_back();
        const quint32 a = desde(g), b = desde(g + 1);
        // Passes over glyphs with no data beyond the ten-byte header, ends outside the table, and
        // simple glyphs: only a negative contour count marks a composite.
        if (b <= a + 10 || b > quint32(glyf.size()) || qint16(U16(glyf, a)) >= 0)
            continue;
        qsizetype i = a + 10;
        for (;;) {
            if (i + 4 > qsizetype(b))
                break;
            const quint16 flags = U16(glyf, i);
            const quint16 pieza = U16(glyf, i + 2);
            if (pieza < n && !usados[pieza]) {
                usados[pieza] = 1;
                pendientes.push_back(pieza);
            }
            // Steps over one component: flags and glyph number take 4 bytes, the two offsets 4 as
            // words or 2 as bytes, then comes a scale of 2, 4 or 8 bytes if flagged. Flags 0x0023
            // give 4 + 4 = 8 bytes, and their 0x0020 bit says another component follows.
            i += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                i += 2;
            else if (flags & 0x0040)
                i += 4;
            else if (flags & 0x0080)
                i += 8;
            if (!(flags & 0x0020))
                break;
        }
    }
    QByteArray nuevoGlyf, nuevaLoca;
    nuevaLoca.reserve((n + 1) * 4);
    for (int g = 0; g < n; ++g) {
        // Every glyph keeps its number. An unused one gets the same offset as its successor, which
        // means an empty outline, so the numbers in the page strings, hmtx and the composites stay
        // right.
        Agregar32(nuevaLoca, quint32(nuevoGlyf.size()));
        if (!usados[size_t(g)])
            continue;
        const quint32 a = desde(g), b = desde(g + 1);
        if (b > a && b <= quint32(glyf.size())) {
            nuevoGlyf.append(glyf.constData() + a, b - a);
            while (nuevoGlyf.size() % 4)
                nuevoGlyf.append('\0');
        }
    }
    // The closing entry, one more than there are glyphs, gives the end of the last glyph.
    Agregar32(nuevaLoca, quint32(nuevoGlyf.size()));
    // The new loca is written with 32-bit entries whatever the face had, so the header must say so
    // or readers would halve every entry.
    Poner16(head, 50, 1);                        // long offsets
    head[8] = head[9] = head[10] = head[11] = 0; // checksum adjustment, not used by readers

    std::map<QByteArray, QByteArray> tablas; // sorted by tag, as the directory must be
    tablas["head"] = head;
    tablas["maxp"] = maxp;
    tablas["loca"] = nuevaLoca;
    tablas["glyf"] = nuevoGlyf;
    // hhea and hmtx carry the widths; the other three serve the hinting instructions that the
    // copied glyphs may contain. Tags are four bytes long, hence the space in "cvt ".
    for (const char* t : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        const QByteArray b = f.fontTable(t);
        if (!b.isEmpty())
            tablas[QByteArray(t)] = b;
    }
    const quint16 cantidad = quint16(tablas.size());
    quint16 potencia = 1, log2 = 0;
    // Finds the largest power of two not above the table count for the directory's search fields.
    // With 9 tables it is 8, log2 is 3, and the fields are 128, 3 and 9 * 16 - 128 = 16.
    while (potencia * 2 <= cantidad) {
        potencia *= 2;
        ++log2;
    }
    QByteArray r;
    Agregar32(r, 0x00010000);
    Agregar16(r, cantidad);
    Agregar16(r, quint16(potencia * 16));
    Agregar16(r, log2);
    Agregar16(r, quint16(cantidad * 16 - potencia * 16));
    // Data starts after the 12-byte header and 16 bytes per directory entry: 156 with 9 tables.
    quint32 offset = 12 + 16 * cantidad;
    for (const auto& [tag, datos] : tablas) {
        r.append(tag);
        Agregar32(r, SumaTabla(datos));
        Agregar32(r, offset);
        Agregar32(r, quint32(datos.size()));
        // The recorded length is the real one, but the next table starts at a multiple of four: 10
        // bytes move the offset by 12. The padding in the loop below must match this.
        offset += quint32((datos.size() + 3) & ~3);
    }
    for (const auto& [tag, datos] : tablas) {
        r.append(datos);
        while (r.size() % 4)
            r.append('\0');
    }
    return r;
}

} // namespace

// The state of the document being written. The device is held by reference and must outlive the
// writer.
struct EscritorPdf::Impl {
    QIODevice& salida;
    qint64 posicion = 0;
    bool falla = false;
    std::vector<qint64> offsets{0};   // by object number; 0 is the free head
    double escala = 1;                // points per device unit
    double izquierda = 0, arriba = 0; // the printable area's corner, points from the bottom left
    QRectF hoja;                      // the page, points
    QString titulo, creador;

    // Reserved by the constructor, because every page names both objects long before Terminar
    // writes them.
    int idPaginas = 0, idRecursos = 0;
    QList<int> paginas;
    std::string contenido; // the page's drawing commands
    bool paginaAbierta = false;

    // Held by pointer so that the addresses in fuentesPorCara and ultimaFuente stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<FuentePdf>> fuentes;
    QHash<QString, FuentePdf*> fuentesPorCara;
    QRawFont ultimaCruda;
    FuentePdf* ultimaFuente = nullptr;

    struct ImagenPdf {
        QByteArray nombre;
        int id = 0;
    };
    // Keyed by QImage's cacheKey, so a picture drawn on many pages is stored once.
    QHash<qint64, ImagenPdf> imagenes;

    explicit Impl(QIODevice& s) : salida(s) {}

    // The first short write sets falla and turns later writes into nothing; drawing goes on
    // without notice until Terminar raises the error. Offsets are counted from this writer's first
    // byte, so the header has to be the first thing in the file.
    void Escribir(const QByteArray& b)
    {
        if (falla)
            return;
        if (salida.write(b) != b.size())
            falla = true;
        posicion += b.size();
    }

    // Gives out a number before its object exists, so that others can refer to it. The offset
    // stays 0 until Objeto or Flujo records it.
    int Reservar()
    {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }

    void Objeto(int id, const QByteArray& cuerpo)
    {
        // Taken before anything is written, since the index must point at the object's number. The
        // body has to be complete by now: one object cannot be written inside another.
        offsets[size_t(id)] = posicion;
        QByteArray b;
        Entero(b, id);
        b += " 0 obj\n";
        b += cuerpo;
        b += "\nendobj\n";
        Escribir(b);
    }

    // The data comes already encoded, and /Length counts just those bytes, not the line break
    // before endstream.
    void Flujo(int id, const QByteArray& diccionario, const QByteArray& datos)
    {
        offsets[size_t(id)] = posicion;
        QByteArray b;
        Entero(b, id);
        b += " 0 obj\n<<";
        b += diccionario;
        b += " /Length ";
        Entero(b, datos.size());
        b += ">>\nstream\n";
        Escribir(b);
        Escribir(datos);
        Escribir(QByteArrayLiteral("\nendstream\nendobj\n"));
    }

    double X(double x) const { return izquierda + x * escala; }
    // PDF measures upwards from the bottom of the page and callers downwards from the top. At 600
    // dpi escala is 0.12; with arriba at 830, a y of 500 lands at 830 - 60 = 770 points.
    double Y(double y) const { return arriba - y * escala; }

    void AbrirPagina()
    {
        // Drawing calls come through here first, so an open page must be left as it is.
        if (paginaAbierta)
            return;
        paginaAbierta = true;
        contenido.clear();
        // Graphics state does not pass from one page to the next, so this is set again on each.
        contenido += "2 J\n"; // square line ends, as the painter's pen
    }

    void CerrarPagina()
    {
        // Makes sure that a page with nothing drawn still has a content stream to refer to.
        AbrirPagina();
        const int idContenido = Reservar();
        QByteArray comprimido =
            qCompress(reinterpret_cast<const uchar*>(contenido.data()), qsizetype(contenido.size()), kNivelCompresion);
        comprimido.remove(0, 4); // qCompress puts the length first
        Flujo(idContenido, QByteArrayLiteral("/Filter /FlateDecode"), comprimido);
        const int idPagina = Reservar();
        QByteArray p("<</Type /Page /Parent ");
        Entero(p, idPaginas);
        p += " 0 R /MediaBox [0 0 ";
        Numero(p, hoja.width());
        p += ' ';
        Numero(p, hoja.height());
        p += "] /Resources ";
        Entero(p, idRecursos);
        p += " 0 R /Contents ";
        Entero(p, idContenido);
        p += " 0 R>>";
        Objeto(idPagina, p);
        paginas << idPagina;
        paginaAbierta = false;
        contenido.clear(); // its room stays for the next page
    }

    // Finds or registers the face of a font. The key leaves out the size, so every size of a face
    // shares one embedded font and one set of used glyphs.
    FuentePdf* Fuente(const QRawFont& cruda)
    {
        // Successive runs mostly come in the same font; this saves building the key.
        if (ultimaFuente && ultimaCruda == cruda)
            return ultimaFuente;
        const QString cara = cruda.familyName() + QLatin1Char('\n') + cruda.styleName() + QLatin1Char('\n') +
                             QString::number(int(cruda.weight())) + QLatin1Char('\n') +
                             QString::number(int(cruda.style()));
        FuentePdf* f = fuentesPorCara.value(cara);
        if (!f) {
            auto nueva = std::make_unique<FuentePdf>();
            f = nueva.get();
            f->cruda = cruda;
            f->contornos = !EscritorPdf::FuenteAdmitida(cruda);
            f->nombre = "F" + std::to_string(fuentes.size() + 1);
            QByteArray etiqueta("AAAAAA");
            // The subset tag is the font's index in base 26, written from the right: 0 gives
            // AAAAAA, 1 gives AAAAAB and 27 gives AAAABB. Two cuts of like-named faces thus keep
            // distinct names.
            for (qsizetype i = 5, v = qsizetype(fuentes.size()); i >= 0 && v > 0; --i, v /= 26)
                etiqueta[i] = char('A' + v % 26);
            QByteArray base;
            // Spaces and these delimiters would end or break a PDF name, so they are dropped; a
            // family with nothing left becomes "Fuente" below.
            for (const QChar c : cruda.familyName())
                if (c.unicode() > 32 && c.unicode() < 127 && !QByteArrayView("()<>[]{}/%#").contains(char(c.unicode())))
                    base += char(c.unicode());
            QByteArray estilo;
            for (const QChar c : cruda.styleName())
                if (c.isLetterOrNumber() && c.unicode() < 127)
                    estilo += char(c.unicode());
            if (!estilo.isEmpty() && estilo != "Regular" && estilo != "Book")
                base += "-" + estilo;
            f->nombreBase = etiqueta + "+" + (base.isEmpty() ? QByteArray("Fuente") : base);
            f->idType0 = Reservar();
            const QByteArray head = cruda.fontTable("head");
            // The floor of 16 keeps the divisions by unidadesEm from dividing by zero when the
            // table cannot be read.
            f->unidadesEm = std::max(16, int(U16(head, 18)));
            f->hmtx = cruda.fontTable("hmtx");
            f->metricas = U16(cruda.fontTable("hhea"), 34);
            f->glifosFuente = U16(cruda.fontTable("maxp"), 4);
            f->usados.assign(size_t(f->glifosFuente), 0);
            f->anchos.assign(size_t(f->glifosFuente), -1);
            fuentes.push_back(std::move(nueva));
            fuentesPorCara.insert(cara, f);
        }
        ultimaCruda = cruda;
        ultimaFuente = f;
        return f;
    }

    // Glyphs of a face that is not embedded, filled as their outlines: they
    // look as the face draws them, but do not read as text.
    void Contornos(const QRawFont& cruda, const quint32* glifos, const QPointF* posiciones, qsizetype cantidad)
    {
        std::string& c = contenido;
        bool alguno = false;
        for (qsizetype i = 0; i < cantidad; ++i) {
            const QPainterPath trazo = cruda.pathForGlyph(glifos[i]);
            const QPointF o = posiciones[i];
            for (int k = 0; k < trazo.elementCount(); ++k) {
                const QPainterPath::Element e = trazo.elementAt(k);
                const auto punto = [&](const QPainterPath::Element& p) {
                    Numero(c, X(o.x() + p.x));
                    c += ' ';
                    Numero(c, Y(o.y() + p.y));
                    c += ' ';
                };
                // A new contour first closes the one before, even that of the previous glyph: the
                // whole run becomes a single path with one fill at the end.
                if (e.isMoveTo()) {
                    if (alguno)
                        c += "h ";
                    punto(e);
                    c += "m\n";
                } else if (e.isLineTo()) {
                    punto(e);
                    c += "l\n";
                } else if (e.isCurveTo() && k + 2 < trazo.elementCount()) {
                    // QPainterPath keeps a cubic curve as three elements in a row: first control
                    // point, second control point and end. All three are written at once and the
                    // two extra ones skipped.
                    punto(e);
                    punto(trazo.elementAt(k + 1));
                    punto(trazo.elementAt(k + 2));
                    c += "c\n";
                    k += 2;
                }
                alguno = true;
            }
        }
        // A run of blanks has no path, and then no fill operator is written.
        if (alguno)
            c += "h f\n";
    }

    // Writes the chain a reader follows: the Type0 font that the resources name, its descendant,
    // the descriptor and the font file, plus the map to characters. It must run after the last
    // glyph is drawn, or later glyphs would lack outline and width.
    void EscribirFuente(FuentePdf& f)
    {
        const int idDescendiente = Reservar(), idDescriptor = Reservar(), idArchivo = Reservar(),
                  idUnicode = Reservar();
        // The widths of the glyphs used.
        QByteArray w("[");
        for (int g = 0; g < f.glifosFuente; ++g)
            if (f.usados[size_t(g)]) {
                // One entry per glyph, such as "36 [600.098]"; glyphs left out fall back to the
                // default width of 0.
                Entero(w, g);
                w += " [";
                Numero(w, f.Ancho(quint32(g)));
                w += "] ";
            }
        w += "]";
        QByteArray d("<</Type /Font /Subtype /Type0 /BaseFont /");
        d += f.nombreBase;
        d += " /Encoding /Identity-H /DescendantFonts [";
        Entero(d, idDescendiente);
        d += " 0 R] /ToUnicode ";
        Entero(d, idUnicode);
        d += " 0 R>>";
        Objeto(f.idType0, d);

        QByteArray c("<</Type /Font /Subtype /CIDFontType2 /BaseFont /");
        c += f.nombreBase;
        c += " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor ";
        Entero(c, idDescriptor);
        // The identity map makes the codes in the page strings glyph numbers, which works because
        // the subset does not renumber.
        c += " 0 R /CIDToGIDMap /Identity /DW 0 /W ";
        c += w;
        c += ">>";
        Objeto(idDescendiente, c);

        const QByteArray head = f.cruda.fontTable("head");
        const QByteArray hhea = f.cruda.fontTable("hhea");
        // Turns font units into the thousandths that the descriptor uses: 1901 units of 2048 give
        // 928.
        const double k = 1000.0 / f.unidadesEm;
        const auto s16 = [](const QByteArray& b, qsizetype i) { return double(qint16(U16(b, i))); };
        QByteArray fd("<</Type /FontDescriptor /FontName /");
        fd += f.nombreBase;
        fd += " /Flags ";
        // In the PDF flags 32 stands for a nonsymbolic font and 64 for an italic one.
        Entero(fd, f.cruda.style() == QFont::StyleNormal ? 32 : 32 + 64);
        fd += " /FontBBox [";
        for (int i = 0; i < 4; ++i) {
            if (i)
                fd += ' ';
            Numero(fd, std::round(s16(head, 36 + 2 * i) * k));
        }
        fd += "] /ItalicAngle 0 /Ascent ";
        Numero(fd, std::round(s16(hhea, 4) * k));
        fd += " /Descent ";
        Numero(fd, std::round(s16(hhea, 6) * k));
        fd += " /CapHeight ";
        Numero(fd, std::round(s16(hhea, 4) * k));
        fd += " /StemV 80 /FontFile2 ";
        Entero(fd, idArchivo);
        fd += " 0 R>>";
        Objeto(idDescriptor, fd);

        const QByteArray archivo = SubconjuntoTrueType(f.cruda, f.usados);
        QByteArray dicArchivo("/Filter /FlateDecode /Length1 ");
        // /Length1 is the size of the font before compression, while Flujo adds the compressed
        // one.
        Entero(dicArchivo, archivo.size());
        Flujo(idArchivo, dicArchivo, Comprimir(archivo, 6));

        // Glyphs to characters.
        QList<quint32> glifos = f.unicode.keys();
        // QHash returns its keys in no fixed order; the map lists them ascending.
        std::sort(glifos.begin(), glifos.end());
        QByteArray m("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        for (qsizetype i = 0; i < glifos.size(); i += 100) {
            // A CMap allows at most 100 entries in a block, so 250 glyphs go out as 100, 100 and
            // 50.
            const qsizetype n = std::min<qsizetype>(100, glifos.size() - i);
            Entero(m, n);
            m += " beginbfchar\n";
            for (qsizetype j = i; j < i + n; ++j) {
                m += '<';
                Hex4(m, glifos[j]);
                m += "> <";
                Hex4(m, f.unicode.value(glifos[j]));
                m += ">\n";
            }
            m += "endbfchar\n";
        }
        m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
        Flujo(idUnicode, QByteArray(), m);
    }
};

EscritorPdf::EscritorPdf(QIODevice& salida, const QPageLayout& pagina, int dpi) : d(std::make_unique<Impl>(salida))
{
    // The printable area starts where a PDF device of the same resolution
    // starts it: at whole device units.
    d->hoja = pagina.fullRect(QPageLayout::Point);
    const QRect area = pagina.paintRectPixels(dpi);
    // A point is 1/72 inch, so at 600 dpi one device unit is 0.12 points.
    d->escala = 72.0 / dpi;
    d->izquierda = area.left() * d->escala;
    d->arriba = d->hoja.height() - area.top() * d->escala;
    d->idPaginas = d->Reservar();
    d->idRecursos = d->Reservar();
    // The bytes above 127 in the second line mark the file as binary for programs that would
    // otherwise treat it as text.
    d->Escribir(QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
    d->AbrirPagina();
}

EscritorPdf::~EscritorPdf() = default;

// Asks for the same tables and sizes as SubconjuntoTrueType; the two conditions have to change
// together, or an admitted face could end up with an empty font file.
bool EscritorPdf::FuenteAdmitida(const QRawFont& fuente)
{
    return fuente.isValid() && fuente.fontTable("head").size() >= 54 && !fuente.fontTable("loca").isEmpty() &&
           !fuente.fontTable("glyf").isEmpty() && fuente.fontTable("maxp").size() >= 6;
}

// Only kept here and written by Terminar, so it may be set at any time before that.
void EscritorPdf::Titulo(const QString& titulo) { d->titulo = titulo; }

void EscritorPdf::Creador(const QString& creador) { d->creador = creador; }

void EscritorPdf::Glifos(const QRawFont& fuente, const quint32* glifos, const QPointF* posiciones, qsizetype cantidad,
                         const QString& caracteres)
{
    if (cantidad <= 0 || !fuente.isValid())
        return;
    d->AbrirPagina();
    FuentePdf& f = *d->Fuente(fuente);
    if (f.contornos) {
        d->Contornos(fuente, glifos, posiciones, cantidad);
        return;
    }
    const double tamano = fuente.pixelSize(); // device units
    if (tamano <= 0)
        return;
    std::string& c = d->contenido;
    c += "BT\n/";
    c += f.nombre;
    c += ' ';
    Numero(c, tamano * d->escala);
    c += " Tf\n";
    // Without exactly one character per glyph the pairing is unknown, so none is recorded.
    const bool conCaracteres = caracteres.size() == cantidad;
    qsizetype i = 0;
    while (i < cantidad) {
        // Glyphs on one baseline go in one string, the gaps between them as
        // the string's own adjustments.
        const double y = posiciones[i].y();
        c += "1 0 0 1 ";
        // The text matrix is set outright for each string, so no position depends on the string
        // before.
        Numero(c, d->X(posiciones[i].x()));
        c += ' ';
        Numero(c, d->Y(y));
        c += " Tm\n[<";
        double siguiente = posiciones[i].x();
        qsizetype j = i;
        for (; j < cantidad && posiciones[j].y() == y; ++j) {
            const quint32 g = glifos[j];
            if (j > i) {
                // TJ adjustments are thousandths of the font size and move the next glyph left
                // when positive. At size 50, a glyph expected at 130 but placed at 131 gives -20,
                // which moves it one unit right.
                const double ajuste = (siguiente - posiciones[j].x()) * 1000.0 / tamano;
                if (std::fabs(ajuste) >= 0.001) {
                    c += "> ";
                    Numero(c, ajuste);
                    c += " <";
                }
            }
            Hex4(c, g);
            // The character is taken at a glyph's first use only: one that serves two characters
            // reads as the first of them when copied.
            if (g < f.usados.size() && !f.usados[g]) {
                f.usados[g] = 1;
                const char16_t u = conCaracteres ? caracteres[j].unicode() : 0;
                if (u != 0)
                    f.unicode.insert(g, u);
            }
            // Where a reader's pen will stand after this glyph, by the width written in the font.
            siguiente = posiciones[j].x() + f.Ancho(g) * tamano / 1000.0;
        }
        c += ">] TJ\n";
        i = j;
    }
    c += "ET\n";
}

void EscritorPdf::Linea(const QPointF& desde, const QPointF& hasta, double ancho)
{
    d->AbrirPagina();
    std::string& c = d->contenido;
    Numero(c, ancho * d->escala);
    c += " w ";
    Numero(c, d->X(desde.x()));
    c += ' ';
    Numero(c, d->Y(desde.y()));
    c += " m ";
    Numero(c, d->X(hasta.x()));
    c += ' ';
    Numero(c, d->Y(hasta.y()));
    c += " l S\n";
}

void EscritorPdf::Imagen(const QRectF& rect, const QImage& imagen)
{
    if (imagen.isNull() || rect.isEmpty())
        return;
    d->AbrirPagina();
    // Copies of a QImage share the key until one is modified, so they find the same stored
    // picture.
    auto it = d->imagenes.find(imagen.cacheKey());
    if (it == d->imagenes.end()) {
        Impl::ImagenPdf im;
        im.nombre = "Im" + QByteArray::number(d->imagenes.size() + 1);
        im.id = d->Reservar();
        const QImage rgb = imagen.convertToFormat(QImage::Format_RGB888);
        QByteArray pixeles;
        pixeles.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        // Row by row, because QImage pads its lines to four bytes and PDF wants them packed: a row
        // 5 pixels wide uses 15 of its 16 bytes.
        for (int y = 0; y < rgb.height(); ++y)
            pixeles.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        QByteArray dic("/Type /XObject /Subtype /Image /Width ");
        Entero(dic, rgb.width());
        dic += " /Height ";
        Entero(dic, rgb.height());
        dic += " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
        // RGB888 drops transparency, so it goes to a gray image of its own that the picture names
        // as soft mask.
        if (imagen.hasAlphaChannel()) {
            const QImage alfa = imagen.convertToFormat(QImage::Format_Alpha8);
            QByteArray a;
            a.reserve(qsizetype(alfa.width()) * alfa.height());
            for (int y = 0; y < alfa.height(); ++y)
                a.append(reinterpret_cast<const char*>(alfa.constScanLine(y)), alfa.width());
            const int idMascara = d->Reservar();
            QByteArray dm("/Type /XObject /Subtype /Image /Width ");
            Entero(dm, alfa.width());
            dm += " /Height ";
            Entero(dm, alfa.height());
            dm += " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode";
            d->Flujo(idMascara, dm, Comprimir(a, 6));
            dic += " /SMask ";
            Entero(dic, idMascara);
            dic += " 0 R";
        }
        d->Flujo(im.id, dic, Comprimir(pixeles, 6));
        it = d->imagenes.insert(imagen.cacheKey(), im);
    }
    std::string& c = d->contenido;
    c += "q ";
    // A PDF picture fills a unit square from its lower left corner; this matrix stretches the
    // square to the rectangle's size and moves it to the bottom left. The q and Q around it keep
    // the matrix from what is drawn next.
    Numero(c, rect.width() * d->escala);
    c += " 0 0 ";
    Numero(c, rect.height() * d->escala);
    c += ' ';
    Numero(c, d->X(rect.left()));
    c += ' ';
    Numero(c, d->Y(rect.bottom()));
    c += " cm /";
    c += it->nombre.toStdString();
    c += " Do Q\n";
}

// The saved state lasts until FinRecorte, and the pair has to fall on one page, as each page has
// its own content stream. "W n" sets the clip without painting the rectangle.
void EscritorPdf::Recortar(const QRectF& rect)
{
    d->AbrirPagina();
    std::string& c = d->contenido;
    c += "q ";
    Numero(c, d->X(rect.left()));
    c += ' ';
    Numero(c, d->Y(rect.bottom()));
    c += ' ';
    Numero(c, rect.width() * d->escala);
    c += ' ';
    Numero(c, rect.height() * d->escala);
    c += " re W n\n";
}

void EscritorPdf::FinRecorte() { d->contenido += "Q\n"; }

void EscritorPdf::NuevaPagina()
{
    d->CerrarPagina();
    // The new page counts from here on, so Terminar right after this leaves a blank last page.
    d->AbrirPagina();
}

int EscritorPdf::Paginas() const { return int(d->paginas.size()) + (d->paginaAbierta ? 1 : 0); }

void EscritorPdf::Terminar()
{
    // The last page goes first, as it may still bring in glyphs and pictures that the fonts and
    // resources below must include.
    if (d->paginaAbierta)
        d->CerrarPagina();
    for (const auto& f : d->fuentes)
        if (!f->contornos)
            d->EscribirFuente(*f);

    // One dictionary serves all the pages, so the names F1 or Im1 mean the same on each.
    QByteArray r("<</ProcSet [/PDF /Text /ImageB /ImageC] /Font <<");
    for (const auto& f : d->fuentes) {
        if (f->contornos)
            continue;
        r += '/';
        r += QByteArray::fromStdString(f->nombre);
        r += ' ';
        Entero(r, f->idType0);
        r += " 0 R ";
    }
    r += ">> /XObject <<";
    for (const Impl::ImagenPdf& im : std::as_const(d->imagenes)) {
        r += '/';
        r += im.nombre;
        r += ' ';
        Entero(r, im.id);
        r += " 0 R ";
    }
    r += ">>>>";
    d->Objeto(d->idRecursos, r);

    QByteArray p("<</Type /Pages /Count ");
    Entero(p, d->paginas.size());
    p += " /Kids [";
    for (int id : std::as_const(d->paginas)) {
        Entero(p, id);
        p += " 0 R ";
    }
    p += "]>>";
    d->Objeto(d->idPaginas, p);

    const int idInfo = d->Reservar();
    QByteArray info("<</Title ");
    info += TextoPdf(d->titulo);
    info += " /Creator ";
    info += TextoPdf(d->creador);
    info += " /Producer ";
    info += TextoPdf(d->creador);
    info += ">>";
    d->Objeto(idInfo, info);
    const int idCatalogo = d->Reservar();
    QByteArray cat("<</Type /Catalog /Pages ");
    Entero(cat, d->idPaginas);
    cat += " 0 R>>";
    d->Objeto(idCatalogo, cat);

    // Taken before the index is written, because startxref must give the byte where "xref" begins.
    const qint64 inicioIndice = d->posicion;
    QByteArray x("xref\n0 ");
    Entero(x, qint64(d->offsets.size()));
    x += "\n0000000000 65535 f \n";
    for (size_t i = 1; i < d->offsets.size(); ++i) {
        char linea[24];
        // Each entry must be exactly 20 bytes, as readers jump straight to the one they need;
        // hence the zero padding and the space before the line break. Offset 1234 gives
        // "0000001234 00000 n ".
        std::snprintf(linea, sizeof linea, "%010lld 00000 n \n", static_cast<long long>(d->offsets[i]));
        x += linea;
    }
    x += "trailer\n<</Size ";
    // The highest object number plus one, as entry 0 is counted too.
    Entero(x, qint64(d->offsets.size()));
    x += " /Root ";
    Entero(x, idCatalogo);
    x += " 0 R /Info ";
    Entero(x, idInfo);
    x += " 0 R>>\nstartxref\n";
    Entero(x, inicioIndice);
    x += "\n%%EOF\n";
    d->Escribir(x);
    // Reports a failure of any earlier write. The device is neither flushed nor closed here; that
    // stays with the caller.
    if (d->falla)
        throw AppError(d->salida.errorString());
}

} // namespace trv
