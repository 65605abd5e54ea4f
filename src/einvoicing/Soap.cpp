/*
 * Turns one call into an XML envelope, posts it with libcurl and turns the answer back into a tree
 * of elements or an exception. Invocar drives the path: EscribirSobre builds the bytes, Enviar
 * transfers them under the size and time limits, the hook sees the raw answer, and LeerSobre
 * parses it under the depth limit. A fault leaves LeerSobre as a SoapFault, which derives from
 * AppError, so handlers must catch it first. The one state shared between calls is the set of test
 * limits, kept in a static.
 */
#include "einvoicing/Soap.h"

#include "core/settings/LocalSettings.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace trv::soap {

namespace {
std::optional<LimitesSoap>& LimitesDePrueba()
{
    // Empty means the defaults of LimitesSoap hold. Being local to the function, it is built on
    // first use and does not depend on the initialization order of other files.
    static std::optional<LimitesSoap> limites;
    return limites;
}
} // namespace

// A test's set replaces the defaults whole, not field by field. Enviar and LeerSobre each take
// their own copy, so a change between the two reaches the depth check of a call already sent.
LimitesSoap LimitesSoapVigentes() { return LimitesDePrueba().value_or(LimitesSoap{}); }

void SetLimitesSoapParaPruebas(const LimitesSoap* limites)
{
    if (limites)
        LimitesDePrueba() = *limites;
    else
        LimitesDePrueba().reset();
}

// Trimmed so that a setting of blanks counts as empty, which makes Enviar leave libcurl's own
// authorities in place.
QString RutaCertificadosCA() { return LocalSetting(kSettingCertificadosCA, QString()).trimmed(); }

const ElementoSoap* ElementoSoap::Hijo(const QString& nombreLocal) const
{
    // The namespace is not compared. The pointer points into `hijos`, so it holds only while this
    // element lives and its list is unchanged.
    for (const ElementoSoap& h : hijos)
        if (h.nombre == nombreLocal)
            return &h;
    return nullptr;
}

int SoapFault::codigoNumerico() const
{
    bool ok = false;
    const int n = m_codigo.trimmed().toInt(&ok);
    // The whole trimmed text must be a number: " 600 " gives 600, "ns1:600" gives -1. A code that
    // really is "-1" cannot be told from one that is no number.
    return ok ? n : -1;
}

// ---- Writer -------------------------------------------------------------------

namespace {

QString Escapar(const QString& s)
{
    QString out;
    out.reserve(s.size());
    // One pass over the source characters, so the ampersands of the entities written are not
    // escaped again: "a<b & c" becomes "a&lt;b &amp; c".
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// The quote is replaced after Escapar; the other way round, the ampersand of "&quot;" would itself
// be escaped.
QString EscaparAtributo(const QString& s) { return Escapar(s).replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

// An element and its children; a namespace other than the default one in
// force is declared as the element's default namespace, unless the element
// holds children in no namespace: then it is named with a prefix, and the
// default in force passes to its children unchanged.
void Escribir(QString& out, const ElementoSoap& e, const QString& espacioVigente)
{
    // One child without a namespace is enough. In "urn:x", A with such a child B gives <ns1:A
    // xmlns:ns1="urn:x"><B>; if B is in "urn:x" too, it gives <A xmlns="urn:x"><B>.
    const bool prefijo =
        !e.espacio.isEmpty() && e.espacio != espacioVigente &&
        std::any_of(e.hijos.begin(), e.hijos.end(), [](const ElementoSoap& h) { return h.espacio.isEmpty(); });
    const QString nombre = prefijo ? QStringLiteral("ns1:") + e.nombre : e.nombre;
    out += QLatin1Char('<') + nombre;
    if (prefijo)
        out += QStringLiteral(" xmlns:ns1=\"") + EscaparAtributo(e.espacio) + QLatin1Char('"');
    else if (e.espacio != espacioVigente)
        out += QStringLiteral(" xmlns=\"") + EscaparAtributo(e.espacio) + QLatin1Char('"');
    out += QLatin1Char('>');
    // Text is written only for an element without children; when there are both, the children win.
    if (e.hijos.isEmpty())
        out += Escapar(e.texto);
    // A prefixed element leaves the default namespace as it was. Passing its own namespace here
    // would make each child in none declare xmlns="".
    for (const ElementoSoap& h : e.hijos)
        Escribir(out, h, prefijo ? espacioVigente : e.espacio);
    out += QStringLiteral("</") + nombre + QLatin1Char('>');
}

} // namespace

QByteArray EscribirSobre(const ElementoSoap& cuerpo)
{
    // The body is appended after arg() has run, so a "%1" inside a message's text is not taken for
    // a placeholder.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\"><SOAP-ENV:Body>")
                      .arg(kEspacioSobre);
    // The envelope declares only a prefix, so no default namespace is in force yet and the body's
    // element has to declare its own.
    if (!cuerpo.nombre.isEmpty())
        Escribir(out, cuerpo, QString());
    out += QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    return out.toUtf8();
}

// ---- Reader -------------------------------------------------------------------

namespace {

AppError Ilegible(const QString& porque, const QString& metodo = QString())
{
    if (metodo.isEmpty())
        return AppError(QStringLiteral("Respuesta SOAP ilegible: %1").arg(porque));
    // Both texts go in one arg() call, so a "%2" within the operation's name is left as it is.
    return AppError(QStringLiteral("Respuesta SOAP ilegible de %1: %2").arg(metodo, porque));
}

// Reads the element whose start the reader is on, with everything inside it.
// Kept on a stack of its own rather than by recursion, so that however deep
// a reply nests it is refused at the limit instead of exhausting the stack.
ElementoSoap LeerElemento(QXmlStreamReader& r, int profundidadMaxima, const QString& metodo)
{
    // The elements still open, outermost first; text and finished children go to the last one.
    QList<ElementoSoap> abiertos;
    abiertos.append(ElementoSoap{r.name().toString(), r.namespaceUri().toString(), {}, {}});
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            // The starting element counts as level one: with a limit of 64, the 64th level is
            // accepted and the 65th refused.
            if (abiertos.size() >= profundidadMaxima)
                throw Ilegible(QStringLiteral("los elementos se anidan más de %1 niveles").arg(profundidadMaxima),
                               metodo);
            abiertos.append(ElementoSoap{r.name().toString(), r.namespaceUri().toString(), {}, {}});
            break;
        // The parser may deliver one text in several pieces, so they are joined. Blanks between
        // child elements also end up in the parent's text.
        case QXmlStreamReader::Characters: abiertos.last().texto += r.text(); break;
        case QXmlStreamReader::EndElement: {
            ElementoSoap hecho = abiertos.takeLast();
            // The element the caller was on has closed. The reader stays at its end tag, so
            // LeerSobre can go on with what follows.
            if (abiertos.isEmpty())
                return hecho;
            abiertos.last().hijos.append(std::move(hecho));
            break;
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            throw Ilegible(QStringLiteral("el documento declara un DTD o entidades"), metodo);
        default: break;
        }
    }
    // Reached when the input ends or breaks with elements still open.
    throw Ilegible(r.hasError() ? r.errorString() : QStringLiteral("el documento termina antes de tiempo"), metodo);
}

QList<const ElementoSoap*> Elementos(const ElementoSoap& e)
{
    // Pointers into the element's own list: it must outlive them unchanged.
    QList<const ElementoSoap*> out;
    for (const ElementoSoap& h : e.hijos)
        out << &h;
    return out;
}

} // namespace

ElementoSoap LeerSobre(const QByteArray& respuesta, const QString& metodo)
{
    // Envelope and Body take the first two levels, hence the minimum of 2; the default of 64
    // leaves 62 for the body's element and what it holds.
    const int profundidad = qMax(2, LimitesSoapVigentes().profundidad);
    QXmlStreamReader r(respuesta);
    r.setNamespaceProcessing(true);
    std::optional<ElementoSoap> raiz;
    // Reading goes on past the root's end, so that a malformed tail is refused too.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        // A DTD stands before the root element, so it is met here rather than in LeerElemento.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            throw Ilegible(QStringLiteral("el documento declara un DTD o entidades"), metodo);
        if (t == QXmlStreamReader::StartElement) {
            if (raiz)
                throw Ilegible(QStringLiteral("más de un elemento raíz"), metodo);
            raiz = LeerElemento(r, profundidad, metodo);
        }
    }
    if (r.hasError())
        throw Ilegible(r.errorString(), metodo);
    if (!raiz)
        throw Ilegible(QStringLiteral("respuesta vacía"), metodo);
    // A SOAP 1.2 envelope has the same local name but another namespace, and is refused here.
    if (raiz->nombre != QLatin1String("Envelope") || raiz->espacio != kEspacioSobre)
        throw Ilegible(QStringLiteral("no es un sobre SOAP 1.1"), metodo);
    const ElementoSoap* body = nullptr;
    for (const ElementoSoap* h : Elementos(*raiz))
        if (h->nombre == QLatin1String("Body") && h->espacio == kEspacioSobre)
            body = h;
    if (!body)
        throw Ilegible(QStringLiteral("el sobre no tiene cuerpo"), metodo);
    // Only elements count, so blanks around the one child do no harm; an empty body is refused.
    if (body->hijos.size() != 1)
        throw Ilegible(QStringLiteral("el cuerpo no tiene exactamente un elemento"), metodo);
    const ElementoSoap& unico = body->hijos.first();
    if (unico.nombre == QLatin1String("Fault") && unico.espacio == kEspacioSobre) {
        auto texto = [&](const char* nombre) {
            const ElementoSoap* h = unico.Hijo(QLatin1String(nombre));
            // A part the fault lacks reads as empty text rather than as an error.
            return h ? h->texto.trimmed() : QString();
        };
        QString detalle;
        ElementoSoap elementoDetalle;
        if (const ElementoSoap* d = unico.Hijo(QStringLiteral("detail")); d && !d->hijos.isEmpty()) {
            detalle = d->hijos.first().nombre;
            // Copied, since the tree it belongs to is a local that ends with the throw. Further
            // children of the detail are not kept.
            elementoDetalle = d->hijos.first();
        }
        throw SoapFault(texto("faultcode"), texto("faultstring"), texto("faultactor"), detalle,
                        std::move(elementoDetalle));
    }
    return unico;
}

// ---- Transport ----------------------------------------------------------------

namespace {

// The response as it arrives, up to the limit: past it the transfer stops.
struct Recibido {
    QByteArray cuerpo;
    qint64 maximo = 0;
    // Tells a stop made by Acumular from other write failures, which libcurl reports with the same
    // code.
    bool excedido = false;
};

size_t Acumular(char* data, size_t size, size_t count, void* destino)
{
    auto* r = static_cast<Recibido*>(destino);
    const size_t n = size * count;
    // Checked before appending, so the buffer never passes the limit. With a maximum of 1000 and
    // 900 held, a piece of 100 is taken and one of 101 ends the transfer.
    if (qint64(r->cuerpo.size()) + qint64(n) > r->maximo) {
        r->excedido = true;
        return 0; // ends the transfer
    }
    r->cuerpo.append(data, qsizetype(n));
    return n;
}

QString Operacion(const QString& metodo, const QString& url)
{
    return metodo.isEmpty() ? url : QStringLiteral("%1 (%2)").arg(metodo, url);
}

// These deleters free the handle and the header list on every way out of Enviar, exceptions
// included.
struct CurlLibre {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListaLibre {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

QByteArray ProxySoap::Enviar(const QString& url, const QString& accionSoap, const QByteArray& sobre, long& estadoHttp,
                             const QString& metodo, const LimitesSoap* limitesPropios, bool permitirHttp)
{
    LimitesSoap limites = LimitesSoapVigentes();
    if (limitesPropios) {
        // A proxy can only tighten: 15000 ms against 60000 in force gives 15000, while 90000
        // leaves 60000. Its depth is not looked at.
        limites.bytes = qMin(limites.bytes, limitesPropios->bytes);
        limites.milisegundos = qMin(limites.milisegundos, limitesPropios->milisegundos);
    }
    // Cleared first, so a call that throws does not leave the caller with an earlier status.
    estadoHttp = 0;
    if (url.isEmpty())
        throw AppError(QStringLiteral("No hay dirección del servicio web."));
    std::unique_ptr<CURL, CurlLibre> curl(curl_easy_init());
    if (!curl)
        throw AppError(QStringLiteral("No se pudo preparar la conexión con %1.").arg(url));
    curl_slist* h = nullptr;
    h = curl_slist_append(h, "Content-Type: text/xml; charset=utf-8");
    // The temporary dies with this statement; that is fine because libcurl copies the string into
    // the list.
    h = curl_slist_append(h, QByteArray("SOAPAction: \"" + accionSoap.toUtf8() + '"').constData());
    // A header with no value removes the one libcurl would add to larger posts, which waits for
    // the server's "100 Continue" before sending the body.
    h = curl_slist_append(h, "Expect:");
    std::unique_ptr<curl_slist, ListaLibre> cabeceras(h);

    const QByteArray direccion = url.toUtf8();
    const QByteArray ca = QFile::encodeName(RutaCertificadosCA());
    Recibido recibido;
    recibido.maximo = limites.bytes;
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, permitirHttp ? "http,https" : "https");
    // A redirection therefore comes back as a plain 3xx status, which Invocar reports as an error
    // unless its body holds a fault.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy the body: `sobre` must stay alive until the transfer ends. The size is
    // given apart, so it is not measured up to a null byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, sobre.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(sobre.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
    // Connecting gets at most 30 seconds, or the whole call's limit when that is shorter.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(qMin(30000, limites.milisegundos)));
    // A response that stalls for a minute is given up, and so is the whole
    // call when it lasts longer than the limit, however the server sends.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limites.milisegundos));
    // A server that says beforehand it sends more than is read is not read at all.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limites.bytes));
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Acumular);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recibido);
    const CURLcode rc = curl_easy_perform(c);
    // Tested before the general case: a stop by Acumular arrives as a write error, and a length
    // announced beforehand as CURLE_FILESIZE_EXCEEDED.
    if (recibido.excedido || rc == CURLE_FILESIZE_EXCEEDED)
        throw AppError(QStringLiteral("La respuesta de %1 supera los %2 KB que se leen; se abandonó la conexión.")
                           .arg(Operacion(metodo, url))
                           .arg(limites.bytes / 1024));
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw AppError(QStringLiteral("%1 no respondió en %2 segundos; se abandonó la conexión.")
                           .arg(Operacion(metodo, url))
                           .arg(QString::number(limites.milisegundos / 1000.0)));
    if (rc != CURLE_OK) {
        // libcurl does not fill the buffer for every failure; it starts zeroed, so an empty one
        // falls back to the code's general text.
        const QString porque =
            error[0] ? QString::fromUtf8(error).trimmed() : QString::fromUtf8(curl_easy_strerror(rc));
        throw AppError(QStringLiteral("Error de comunicación con %1: %2").arg(url, porque));
    }
    // An HTTP error status does not make the transfer fail, so a 500 arrives here with its body,
    // where the fault may be.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estadoHttp);
    return recibido.cuerpo;
}

ElementoSoap ProxySoap::Invocar(const QString& metodo, const QString& accionSoap, const ElementoSoap& cuerpo)
{
    if (URL.isEmpty())
        throw AppError(QStringLiteral("No hay dirección del servicio web para %1.").arg(metodo));
    long estado = 0;
    const QByteArray respuesta =
        Enviar(URL, accionSoap, EscribirSobre(cuerpo), estado, metodo, Limites ? &*Limites : nullptr, PermitirHttp);
    // Called before the status is judged or the body parsed, so unreadable answers are seen as
    // well.
    if (OnAfterExecute)
        OnAfterExecute(metodo, respuesta);
    if (estado >= 200 && estado < 300)
        return LeerSobre(respuesta, metodo);
    try {
        // Read only for the fault it may throw, as SOAP 1.1 sends faults with status 500. Anything
        // else, be it an HTML error page or a regular envelope, ends in the status error below.
        LeerSobre(respuesta, metodo);
    } catch (const SoapFault&) {
        throw;
    } catch (const AppError&) {
    }
    throw AppError(QStringLiteral("El servicio %1 respondió con el estado HTTP %2.").arg(URL).arg(estado));
}

} // namespace trv::soap
