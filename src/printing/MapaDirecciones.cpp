/*
 * Prepares address-map markers for display and asks a web service for their coordinates.
 * DireccionGeocodificar makes the lookup text, which goes to Geocodificar of the object
 * Geocodificador() returns. The HTTP version builds the request with ConsultaGeocodificacion,
 * fetches it with libcurl and hands a 2xx body to LeerRespuestaGeocodificacion. A failure along
 * that path comes back as a word in Estado, so callers test Ok() before using the coordinates.
 * SetHtmlMark is independent of the lookup and takes its link from EnlaceMarca. The shared state
 * is one pointer to an installed geocoder.
 */
#include "printing/MapaDirecciones.h"

#include "core/settings/IniSistema.h"
#include "core/text/Textos.h"
#include "entities/MarcasMapa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <curl/curl.h>
#include <memory>

namespace trv {

void VaciarRGoogleMapsDirs(TRGoogleMapsMark& InicMark, QList<TRGoogleMapsMark>& GMapMarks)
{
    InicMark = TRGoogleMapsMark{};
    GMapMarks.clear();
}

// Street "San Martin 100" and town "Rosario" alone give "San Martin 100 Rosario Argentina"; an
// empty town or province adds no blank.
QString DireccionGeocodificar(const TRGoogleMapsMark& GM)
{
    QString d = GM.Direccion;
    if (!GM.Localidad.isEmpty())
        d += QLatin1Char(' ') + GM.Localidad;
    if (!GM.Provincia.isEmpty())
        d += QLatin1Char(' ') + GM.Provincia;
    d += QLatin1Char(' ') + (GM.Pais.isEmpty() ? QStringLiteral("Argentina") : GM.Pais);
    return d;
}

QUrl EnlaceMarca(const QString& MarkURL)
{
    const QString t = MarkURL.trimmed();
    if (t.isEmpty())
        return {};
    // Blanks or control characters inside refuse the text before the tolerant parser below could
    // repair or encode them.
    for (const QChar c : t)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return {};
    const qsizetype dos = t.indexOf(QLatin1Char(':'));
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    // A scheme is what stands before the first colon when no slash comes
    // before it ("javascript:..." has one, "www.x.com:8080/a" does not
    // when it is followed by digits only).
    QString texto = t;
    if (dos > 0 && (barra < 0 || dos < barra)) {
        const QString esquema = t.left(dos).toLower();
        if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) {
            const QString resto = t.mid(dos + 1);
            qsizetype n = 0;
            while (n < resto.size() && resto.at(n).isDigit())
                ++n;
            // host:port is a host name, anything else a scheme of its own.
            if (n == 0 || (n < resto.size() && resto.at(n) != QLatin1Char('/')))
                return {};
            texto = QStringLiteral("http://") + t;
        }
    } else {
        texto = QStringLiteral("http://") + t;
    }
    const QUrl u(texto, QUrl::TolerantMode);
    // Catches what the text test lets through, such as "http:abc", which names a scheme but no
    // host.
    if (!u.isValid() || u.host().isEmpty())
        return {};
    const QString esquema = u.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        return {};
    return u;
}

QString SetHtmlMark(const TRGoogleMapsMark& GM)
{
    QString html;
    // The folder test sees the path as stored; backslashes are turned only afterwards, for the src
    // attribute.
    if (EsArchivoDeCarpetaMarcas(GM.MarkImagePath)) {
        QString ruta = GM.MarkImagePath;
        ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
        html += QStringLiteral(" <img src=\"") + ruta.toHtmlEscaped() + QStringLiteral("\" width=60 height=54/><br/>");
    }
    if (!GM.Titulo.isEmpty())
        html += QStringLiteral("<strong>") + GM.Titulo.toHtmlEscaped() + QStringLiteral("</strong><br>");
    html += ArmaDomicilioCompleto(GM.Direccion, GM.Localidad, GM.Provincia, GM.Pais, QString()).toHtmlEscaped() +
            QStringLiteral("<br>");
    if (!GM.Telefono.isEmpty())
        html += QStringLiteral("Tel.: ") + GM.Telefono.toHtmlEscaped() + QStringLiteral("<br>");
    if (!GM.Vendedor.isEmpty())
        html += QStringLiteral("Vendedor : ") + GM.Vendedor.toHtmlEscaped() + QStringLiteral("<br>");
    if (!GM.MarkURL.isEmpty()) {
        const QUrl enlace = EnlaceMarca(GM.MarkURL);
        if (enlace.isValid()) {
            // toEncoded yields plain ASCII, so fromLatin1 loses nothing; escaping is still needed
            // for a "&" in the query.
            const QString destino = QString::fromLatin1(enlace.toEncoded()).toHtmlEscaped();
            html += QStringLiteral("<b><a href=\"") + destino +
                    QStringLiteral("\" target=\"_blank\" rel=\"noopener\">") +
                    enlace.toDisplayString().toHtmlEscaped() + QStringLiteral("</a></b><br/>");
        } else {
            html += QStringLiteral("<b>") + GM.MarkURL.toHtmlEscaped() + QStringLiteral("</b><br/>");
        }
    }
    return html;
}

TGeocodificador::~TGeocodificador() = default;

QUrl ConsultaGeocodificacion(const QString& Servicio, const QString& Direccion, const QString& Clave)
{
    // StrictMode makes a malformed service address invalid instead of repairing it.
    QUrl u(Servicio.trimmed(), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return {};
    QStringList partes;
    // A query already in the service's address is kept, ahead of the parameters added here.
    const QString previa = u.query(QUrl::FullyEncoded);
    if (!previa.isEmpty())
        partes << previa;
    const auto par = [&](const char* nombre, const QString& valor) {
        // Encoding keeps a "&", "#" or "+" in the value from ending or altering the parameter:
        // "Mitre 5" becomes address=Mitre%205.
        partes << QLatin1String(nombre) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    };
    par("address", Direccion);
    par("region", QStringLiteral("ar"));
    par("language", QStringLiteral("es"));
    if (!Clave.trimmed().isEmpty())
        par("key", Clave.trimmed());
    u.setQuery(partes.join(QLatin1Char('&')), QUrl::StrictMode);
    return u;
}

// Coordinates are filled only on the last path; the earlier returns leave them at 0 with an Estado
// other than "OK".
TResultadoGeocodificacion LeerRespuestaGeocodificacion(const QByteArray& Respuesta)
{
    TResultadoGeocodificacion r;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(Respuesta, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        r.Estado = QStringLiteral("RESPUESTA_INVALIDA");
        return r;
    }
    const QJsonObject o = doc.object();
    r.Estado = o.value(QStringLiteral("status")).toString();
    if (r.Estado.isEmpty())
        r.Estado = QStringLiteral("RESPUESTA_INVALIDA");
    const QJsonArray resultados = o.value(QStringLiteral("results")).toArray();
    r.Cantidad = int(resultados.size());
    if (r.Estado != QStringLiteral("OK"))
        return r;
    // An OK with an empty list becomes ZERO_RESULTS, so Estado alone does not report a find.
    if (resultados.isEmpty()) {
        r.Estado = QStringLiteral("ZERO_RESULTS");
        return r;
    }
    // The first place wins. A missing or mistyped level yields an empty object, so the whole chain
    // is checked once, by the isDouble tests on lat and lng.
    const QJsonObject lugar = resultados.at(0)
                                  .toObject()
                                  .value(QStringLiteral("geometry"))
                                  .toObject()
                                  .value(QStringLiteral("location"))
                                  .toObject();
    const QJsonValue lat = lugar.value(QStringLiteral("lat"));
    const QJsonValue lng = lugar.value(QStringLiteral("lng"));
    if (!lat.isDouble() || !lng.isDouble() || qAbs(lat.toDouble()) > 90 || qAbs(lng.toDouble()) > 180) {
        r.Estado = QStringLiteral("RESPUESTA_INVALIDA");
        return r;
    }
    r.Latitud = lat.toDouble();
    r.Longitud = lng.toDouble();
    return r;
}

namespace {

struct RespuestaGeocodificador {
    QByteArray cuerpo;
    bool excedida = false;
};

// libcurl calls this for each block received. Returning less than the block's size aborts the
// transfer, and excedida records that the cap was the cause. A body of exactly the cap still
// passes.
size_t AcumularGeocodificacion(char* datos, size_t tam, size_t n, void* destino)
{
    auto* r = static_cast<RespuestaGeocodificador*>(destino);
    const size_t total = tam * n;
    if (r->cuerpo.size() + qint64(total) > kBytesRespuestaGeocodificacion) {
        r->excedida = true;
        return 0;
    }
    r->cuerpo.append(datos, qsizetype(total));
    return total;
}

// Lets unique_ptr free the handle on each early return of Geocodificar.
struct LiberarCurlGeocodificador {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Null means the HTTP geocoder. An installed object must outlive its use here.
TGeocodificador* GeocodificadorInstalado = nullptr;

} // namespace

TResultadoGeocodificacion TGeocodificadorHttp::Geocodificar(const QString& Direccion)
{
    TResultadoGeocodificacion r;
    const QUrl url = ConsultaGeocodificacion(LeerINIStr(SeccionIniSistema(), kSettingUrlGeocodificacion), Direccion,
                                             LeerINIStr(SeccionIniSistema(), kSettingClaveGeocodificacion));
    if (url.isEmpty()) {
        r.Estado = QStringLiteral("SIN_SERVICIO");
        return r;
    }
    // Waits out of range fall back to the default, not to the nearest limit: 300 gives 10, not
    // 120.
    int segundos = LeerINIInt(SeccionIniSistema(), kSettingEsperaGeocodificacion);
    if (segundos <= 0 || segundos > 120)
        segundos = kEsperaGeocodificacionSeg;
    std::unique_ptr<CURL, LiberarCurlGeocodificador> curl(curl_easy_init());
    if (!curl) {
        r.Estado = QStringLiteral("SIN_CONEXION");
        return r;
    }
    const QByteArray direccion = url.toEncoded();
    RespuestaGeocodificador recibido;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx status ends as SIN_CONEXION below.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(segundos) * 1000L);
    // This limit covers the whole transfer, connecting included, so the two do not add up.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(segundos) * 1000L);
    // Stops a reply whose announced length is over the cap; the write callback covers one that
    // announces none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kBytesRespuestaGeocodificacion));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AcumularGeocodificacion);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recibido);
    const CURLcode rc = curl_easy_perform(c);
    // Tested before the general failure: a stop by the callback gives a write error, which would
    // otherwise read as SIN_CONEXION.
    if (recibido.excedida || rc == CURLE_FILESIZE_EXCEEDED) {
        r.Estado = QStringLiteral("RESPUESTA_EXCEDIDA");
        return r;
    }
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        r.Estado = QStringLiteral("SIN_RESPUESTA");
        return r;
    }
    long estado = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    if (rc != CURLE_OK || estado < 200 || estado >= 300) {
        r.Estado = QStringLiteral("SIN_CONEXION");
        return r;
    }
    return LeerRespuestaGeocodificacion(recibido.cuerpo);
}

TGeocodificador& Geocodificador()
{
    static TGeocodificadorHttp http;
    return GeocodificadorInstalado ? *GeocodificadorInstalado : http;
}

// The result may be null; passing it back later restores the earlier state, whichever geocoder was
// in use.
TGeocodificador* SetGeocodificador(TGeocodificador* g)
{
    TGeocodificador* anterior = GeocodificadorInstalado;
    GeocodificadorInstalado = g;
    return anterior;
}

} // namespace trv
