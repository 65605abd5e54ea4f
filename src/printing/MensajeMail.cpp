/*
 * Builds a complete MIME mail as bytes: headers, an HTML body and attachments. ArmarMensajeMail
 * first encodes the body and each attachment as base64 parts, then draws a boundary found in none
 * of them, and then writes the headers and the parts between boundary lines. CabeceraTexto and
 * CabeceraDireccion fold long or non-ASCII text into encoded words, and ParametrosNombreArchivo
 * names each attachment. Nothing is sent or stored here.
 */
#include "printing/MensajeMail.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

namespace trv {
namespace {

// The length header texts are folded to, not counting the line ending.
constexpr int kLargoLineaMail = 78;
constexpr int kLargoPalabraMail = 75; // an encoded word
const QByteArray kFinLineaMail = "\r\n";

// Also false for tabs and line breaks, so CabeceraTexto encodes a text holding one instead of
// writing it raw.
bool AsciiImprimible(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The UTF-8 bytes of s cut at characters, each piece at most max bytes.
QList<QByteArray> TrozosUtf8(const QString& s, int max)
{
    QList<QByteArray> r;
    QByteArray actual;
    for (int i = 0; i < s.size(); ++i) {
        // A surrogate pair is taken as one character, since half of it has no valid UTF-8 form.
        QString c(s[i]);
        if (s[i].isHighSurrogate() && i + 1 < s.size())
            c += s[++i];
        const QByteArray b = c.toUtf8();
        // A character wider than max still gets a piece of its own, and no empty piece is stored.
        if (actual.size() + b.size() > max && !actual.isEmpty()) {
            r << actual;
            actual.clear();
        }
        actual += b;
    }
    if (!actual.isEmpty())
        r << actual;
    return r;
}

// Encoded words for a text, the first fitting after a prefix of `usado`
// characters on its line.
QList<QByteArray> PalabrasCodificadas(const QString& s, int usado)
{
    // "=?UTF-8?B?" + base64 + "?=": 12 characters around the base64 text,
    // which takes 4 characters per 3 bytes.
    const int primero = (qMin(kLargoPalabraMail, kLargoLineaMail - usado) - 12) / 4 * 3;
    // For "Subject: ", 9 characters, the first word takes (69 - 12) / 4 * 3 = 42 bytes: 56 of
    // base64 plus 12 reach column 77. Later lines start with one blank and take (75 - 12) / 4 * 3
    // = 45 bytes.
    const int resto = (qMin(kLargoPalabraMail, kLargoLineaMail - 1) - 12) / 4 * 3;
    QList<QByteArray> r;
    QString pendiente = s;
    // The first word is shorter when the header's name takes room.
    const QList<QByteArray> primeros = TrozosUtf8(pendiente, primero);
    if (primeros.isEmpty())
        return r;
    r << "=?UTF-8?B?" + primeros.first().toBase64() + "?=";
    // The first piece ends at a character boundary, so dropping its bytes leaves valid UTF-8 to
    // cut at the longer size.
    const QString sobra = QString::fromUtf8(s.toUtf8().mid(primeros.first().size()));
    for (const QByteArray& t : TrozosUtf8(sobra, resto))
        r << "=?UTF-8?B?" + t.toBase64() + "?=";
    return r;
}

// MIME allows at most 76 characters per base64 line. The last line ends in CRLF too, so the next
// boundary starts on a line of its own.
QByteArray Base64EnLineas(const QByteArray& datos)
{
    const QByteArray b = datos.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + kFinLineaMail;
    return r;
}

QByteArray DireccionAngulos(const QString& s) { return "<" + s.trimmed().toUtf8() + ">"; }

// Only letters, digits, dots and hyphens survive, as the result goes inside the brackets of the
// Message-ID. An address without "@" gives the fixed name.
QByteArray DominioDe(const QString& direccion)
{
    QString d = direccion.section(QLatin1Char('@'), 1).trimmed();
    d.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
    return d.isEmpty() ? QByteArray("trv.local") : d.toLatin1();
}

// The name with accents taken off and what is left outside plain ASCII, a
// quote or a backslash as "_".
QByteArray NombreAscii(const QString& nombre)
{
    QByteArray r;
    // Decomposition splits "ñ" into "n" and a combining tilde, which is skipped. A character
    // stored as a surrogate pair becomes "__".
    for (const QChar c : nombre.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        r += (u < 0x20 || u > 0x7e || u == '"' || u == '\\') ? '_' : char(u);
    }
    return r;
}

} // namespace

QByteArray CabeceraTexto(const QByteArray& nombre, const QString& texto)
{
    const QByteArray inicio = nombre + ": ";
    if (AsciiImprimible(texto) && inicio.size() + texto.size() <= kLargoLineaMail)
        return inicio + texto.toLatin1() + kFinLineaMail;
    // CRLF and a blank fold the header; readers drop that gap between adjacent encoded words, so
    // the text comes back unbroken.
    return inicio + PalabrasCodificadas(texto, int(inicio.size())).join(kFinLineaMail + " ") + kFinLineaMail;
}

QByteArray CabeceraDireccion(const QByteArray& nombre, const QString& display, const QString& direccion)
{
    const QByteArray inicio = nombre + ": ";
    if (display.trimmed().isEmpty())
        return inicio + DireccionAngulos(direccion) + kFinLineaMail;
    // The name is encoded even when plain ASCII, so commas or quotes in it need no quoting.
    return inicio + PalabrasCodificadas(display, int(inicio.size())).join(kFinLineaMail + " ") + kFinLineaMail + " " +
           DireccionAngulos(direccion) + kFinLineaMail;
}

// The result continues a header line that already ends in ";", hence its leading CRLF.
QByteArray ParametrosNombreArchivo(const QString& nombre)
{
    // The fallback keeps its extension and at most 60 characters, so its
    // line stays within 78.
    constexpr int kLargoFallback = 60;
    QByteArray ascii = NombreAscii(nombre);
    if (ascii.size() > kLargoFallback) {
        const qsizetype punto = ascii.lastIndexOf('.');
        // An extension counts up to 10 characters with its dot, and a leading dot starts none. A
        // 70-character name in ".pdf" keeps 56 characters plus those 4.
        const QByteArray ext = punto > 0 && ascii.size() - punto <= 10 ? ascii.mid(punto) : QByteArray();
        ascii = ascii.left(kLargoFallback - ext.size()) + ext;
    }
    const QByteArray fallback = " filename=\"" + ascii + "\"";
    // Equality means nothing was replaced or cut. An empty name also leaves here, so piezas below
    // is never empty.
    if (AsciiImprimible(nombre) && ascii == nombre.toLatin1())
        return kFinLineaMail + fallback;
    // Percent-encoded UTF-8, cut between escapes into numbered pieces; the
    // extended name goes first (the one readers take when both are there).
    const QByteArray codificado = QUrl::toPercentEncoding(nombre, "!#$&+-.^_`|~");
    // With the 20 characters of " filename*0*=UTF-8''" and a closing ";", a piece of 50 makes a
    // line of 71.
    constexpr int kPieza = 50;
    QList<QByteArray> piezas;
    qsizetype i = 0;
    while (i < codificado.size()) {
        qsizetype fin = qMin(i + kPieza, codificado.size());
        // never between the '%' of an escape and its digits
        if (fin < codificado.size()) {
            // A cut right after "%" moves back one and after "%C" two, so "%C3" goes whole to the
            // next piece.
            if (codificado[fin - 1] == '%')
                fin -= 1;
            else if (fin >= 2 && codificado[fin - 2] == '%')
                fin -= 2;
        }
        piezas << codificado.mid(i, fin - i);
        i = fin;
    }
    QByteArray r;
    if (piezas.size() == 1) {
        r = kFinLineaMail + " filename*=UTF-8''" + piezas.first();
    } else {
        // Only piece 0 names the charset; readers join the pieces by number before decoding, so
        // one character's bytes may span two.
        for (int n = 0; n < piezas.size(); ++n)
            r += (n == 0 ? QByteArray() : QByteArray(";")) + kFinLineaMail + " filename*" + QByteArray::number(n) +
                 "*=" + (n == 0 ? "UTF-8''" : "") + piezas[n];
    }
    return r + ";" + kFinLineaMail + fallback;
}

QByteArray ArmarMensajeMail(const MensajeMail& m)
{
    // The parts first: the boundary is drawn again while any of them holds it.
    QList<QByteArray> partes;
    partes << "Content-Type: text/html; charset=UTF-8" + kFinLineaMail + "Content-Transfer-Encoding: base64" +
                  kFinLineaMail + kFinLineaMail + Base64EnLineas(m.html);
    for (const AdjuntoMail& a : m.adjuntos)
        partes << "Content-Type: application/octet-stream" + kFinLineaMail + "Content-Disposition: attachment;" +
                      ParametrosNombreArchivo(a.nombre) + kFinLineaMail + "Content-Transfer-Encoding: base64" +
                      kFinLineaMail + kFinLineaMail + Base64EnLineas(a.datos);
    QByteArray limite;
    for (bool libre = false; !libre;) {
        // Base64 has no "_", so only a part's header lines, such as a file name, could hold this
        // text.
        limite = "=_trv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        libre = true;
        for (const QByteArray& p : partes)
            if (p.contains(limite))
                libre = false;
    }

    // Taken once, so Date and Message-ID rest on the same moment.
    const QDateTime fecha = m.fecha.isValid() ? m.fecha : QDateTime::currentDateTime();
    QByteArray r;
    r += "Date: " + fecha.toString(Qt::RFC2822Date).toLatin1() + kFinLineaMail;
    r += "Message-ID: <" + QByteArray::number(fecha.toMSecsSinceEpoch(), 36) + "." +
         QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "@" + DominioDe(m.de) + ">" + kFinLineaMail;
    r += CabeceraDireccion("From", m.nombreDe, m.de);
    QList<QByteArray> para;
    for (const QString& d : m.para)
        para << DireccionAngulos(d);
    r += "To: " + para.join("," + kFinLineaMail + " ") + kFinLineaMail;
    if (!m.cc.trimmed().isEmpty())
        r += "Cc: " + DireccionAngulos(m.cc) + kFinLineaMail;
    if (!m.responderA.trimmed().isEmpty())
        r += "Reply-To: " + DireccionAngulos(m.responderA) + kFinLineaMail;
    r += CabeceraTexto("Subject", m.asunto);
    r += "MIME-Version: 1.0" + kFinLineaMail;
    r += "Content-Type: multipart/mixed;" + kFinLineaMail + " boundary=\"" + limite + "\"" + kFinLineaMail;
    // This blank line ends the headers.
    r += kFinLineaMail;
    for (const QByteArray& p : partes)
        r += "--" + limite + kFinLineaMail + p;
    // The trailing "--" marks the closing boundary, after which no further part is expected.
    r += "--" + limite + "--" + kFinLineaMail;
    return r;
}

} // namespace trv
