/*
 * Builds the HTML body of a mail from a TRMail record and delivers it over SMTP with libcurl.
 * EnviarEmail and EnviarEmailxDll both run CuerpoHtmlMail first, which also rewrites the record's
 * message text, and then EnviarMailSmtp; they differ in the logo and in how a failure is reported.
 * EMailSMTPTestConnect shares the connection options but sends no message. The time limits come
 * from LimitesMailVigentes, which prefers an override set for tests. LiberarRMail is for the
 * caller to run once the record is no longer needed.
 */
#include "printing/TrvMail.h"

#include "core/seam/ErrorAlUsuario.h"
#include "core/messages/Mensajes.h"
#include "core/text/Cp1252.h"
#include "einvoicing/Soap.h"
#include "printing/MensajeMail.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <optional>

namespace trv {
namespace {

// Empty in normal use, when the defaults of LimitesMail apply.
std::optional<LimitesMail> g_limitesPrueba;

// Deleters for unique_ptr, so that the early returns of a send release the curl handle and the
// recipient list.
struct CurlLibre {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListaLibre {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The password is copied into a buffer that is wiped when the send ends.
class SecretoCurl {
public:
    explicit SecretoCurl(const QString& s) : m_bytes(s.toUtf8()) {}
    ~SecretoCurl() { m_bytes.fill('\0'); }
    const char* c_str() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};

bool TieneSaltoDeLinea(const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); }

// Works in a single pass over the original characters, so the ampersand of an inserted entity is
// not escaped again. Quotes stay as they are: the result suits text between tags, not attribute
// values.
QString EscaparHtml(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c == QLatin1Char('&'))
            r += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("&gt;");
        else
            r += c;
    }
    return r;
}

// SMTP envelope addresses go between angle brackets, without surrounding blanks.
QByteArray Direccion(const QString& s) { return "<" + s.trimmed().toUtf8() + ">"; }

// The main recipient is a list: addresses separated by commas or semicolons.
QStringList ListaDirecciones(const QString& s)
{
    // Empty pieces are dropped, so "uno;;dos," gives two entries and a text of separators alone
    // gives none, which EnviarMailSmtp refuses.
    QStringList r;
    for (const QString& d : s.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!d.trimmed().isEmpty())
            r << d.trimmed();
    return r;
}

QByteArray UrlServidor(const TRMail& RMail)
{
    // The path of an smtp address is the name EHLO sends: the server's own.
    const QString host = RMail.Server.trimmed();
    // A colon in the server name marks an IPv6 literal, which a URL needs in square brackets so
    // that the colon before the port stays distinct.
    QString hostUrl = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    return QByteArray("smtp://") + QUrl::toAce(hostUrl) + ":" + QByteArray::number(RMail.Port) + "/" +
           QUrl::toPercentEncoding(host);
}

QString TextoError(CURLcode rc, const char* buffer)
{
    // The error buffer holds the detailed reason when libcurl wrote one; otherwise the general
    // text of the result code is used.
    const QString detalle =
        buffer && buffer[0] ? QString::fromUtf8(buffer).trimmed() : QString::fromUtf8(curl_easy_strerror(rc));
    return detalle;
}

// The message handed to the transport piece by piece.
struct LecturaMensaje {
    QByteArray datos;
    qsizetype posicion = 0;
};
size_t LeerMensaje(char* destino, size_t tam, size_t n, void* dato)
{
    auto* l = static_cast<LecturaMensaje*>(dato);
    // Hands over as much as fits in curl's buffer or is left. A message of 100000 bytes with a
    // buffer of 65536 goes out as 65536, 34464 and then 0, which tells libcurl that the data has
    // ended.
    const qsizetype cuanto = qMin(qsizetype(tam * n), l->datos.size() - l->posicion);
    memcpy(destino, l->datos.constData() + l->posicion, size_t(cuanto));
    l->posicion += cuanto;
    return size_t(cuanto);
}

// What a server answers to a command is not wanted anywhere.
size_t Descartar(char*, size_t tam, size_t n, void*) { return tam * n; }

void OpcionesComunes(CURL* c, const QByteArray& url, const QByteArray& ca, char* error)
{
    const LimitesMail limites = LimitesMailVigentes();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Limits the handle to SMTP, whatever scheme the address might carry.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the server name; the option above checks its
    // chain. Both apply whenever the connection uses TLS.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // The first limit covers connecting alone, the second the whole transfer including the
    // connection, so large attachments count against the second.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limites.conexionMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limites.totalMs));
    // libcurl keeps this pointer and does not copy the buffer, so the caller's array must exist
    // until the transfer is over.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Without a write function libcurl would print the answers to standard output. Descartar
    // reports each block as fully taken, since a smaller count would abort the transfer.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Descartar);
}

} // namespace

LimitesMail LimitesMailVigentes() { return g_limitesPrueba ? *g_limitesPrueba : LimitesMail{}; }

void SetLimitesMailParaPruebas(const LimitesMail* limites)
{
    // The limits are copied, so the caller need not keep them; a null pointer brings the defaults
    // back.
    if (limites)
        g_limitesPrueba = *limites;
    else
        g_limitesPrueba.reset();
}

QStringList FirmaSistemaMail()
{
    return {QStringLiteral("<hr>"),
            QStringLiteral("<small>Mensaje enviado por el Modulo Externo TRV - Impuestos.</small><br>")};
}

QStringList CuerpoHtmlMail(TRMail& RMail, bool conLogo)
{
    QStringList l{QStringLiteral("<Html>"), QStringLiteral("<head>"), QStringLiteral("</head>")};
    if (conLogo && !RMail.URLLogoEmisor.isEmpty())
        l << QStringLiteral("<img src=\"http://%1\" />").arg(RMail.URLLogoEmisor);
    l << QStringLiteral("<body><h1><strong>%1</strong></h1>").arg(EscaparHtml(RMail.NombreEmisor));
    // Every line end of the text, between its lines or inside one, is a
    // break the reader sees; the body stays one line.
    QString texto = RMail.Mensaje.join(QStringLiteral("\r\n"));
    // The pair has to be replaced before its single characters, or each Windows line end would
    // become two breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    texto.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    texto.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The record keeps the converted text as a single line, or an empty list when there is none. A
    // second call finds no line ends left and gives the same text.
    RMail.Mensaje = texto.isEmpty() ? QStringList() : QStringList{texto};
    l << texto;
    l << QStringLiteral("<br>") << QStringLiteral("<br>");
    for (const QString& pie : RMail.Footer)
        l << pie + QStringLiteral("<br>");
    l << QStringLiteral("<br>");
    if (RMail.SystemOwnerSign)
        l << FirmaSistemaMail();
    l << QStringLiteral("</body>") << QStringLiteral("</Html>");
    return l;
}

// Checks the fields, opens the handle, sets envelope and message and then sends. Failures come
// back as text in error with enviado still false, and nothing is sent before curl_easy_perform.
ResultadoEnvioMail EnviarMailSmtp(const TRMail& RMail, const QStringList& html)
{
    ResultadoEnvioMail r;
    // These fields end up in SMTP commands or message headers, where a line break would end one
    // line and start another.
    for (const QString* s : {&RMail.Emisor, &RMail.MailDestinatario, &RMail.MailCC, &RMail.MailCCO, &RMail.Asunto,
                             &RMail.NombreEmisor, &RMail.Server, &RMail.Usr}) {
        if (TieneSaltoDeLinea(*s)) {
            r.error = QStringLiteral("Las direcciones, el asunto y el servidor no pueden tener saltos de línea.");
            return r;
        }
    }
    const QStringList principales = ListaDirecciones(RMail.MailDestinatario);
    if (principales.isEmpty()) {
        r.error = QStringLiteral("No hay destinatario del correo.");
        return r;
    }
    std::unique_ptr<CURL, CurlLibre> curl(curl_easy_init());
    if (!curl) {
        r.error = QStringLiteral("No se pudo preparar el envío de correo.");
        return r;
    }
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray url = UrlServidor(RMail);
    const QByteArray ca = QFile::encodeName(soap::RutaCertificadosCA());
    OpcionesComunes(c, url, ca, error);

    // A login goes only over TLS; without one, TLS when the server offers it.
    SecretoCurl usuario(RMail.Usr);
    SecretoCurl clave(RMail.PassW);
    if (RMail.ConAutenticacion) {
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.c_str());
    } else {
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }

    const QByteArray de = Direccion(RMail.Emisor);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_slist* rcpt = nullptr;
    QList<QByteArray> destinos;
    for (const QString& d : principales)
        destinos << Direccion(d);
    if (!RMail.MailCC.trimmed().isEmpty())
        destinos << Direccion(RMail.MailCC);
    // MailCCO is added to the envelope here but is not passed to the message below, so the blind
    // copy is delivered without being named there.
    if (!RMail.MailCCO.trimmed().isEmpty())
        destinos << Direccion(RMail.MailCCO);
    for (const QByteArray& d : destinos)
        rcpt = curl_slist_append(rcpt, d.constData());
    // curl_slist_append copies each text, but libcurl does not copy the list itself, so this owner
    // has to live until the send is over.
    std::unique_ptr<curl_slist, ListaLibre> destinatarios(rcpt);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());

    MensajeMail mensaje;
    mensaje.de = RMail.Emisor;
    mensaje.nombreDe = RMail.NombreEmisor;
    mensaje.para = principales;
    mensaje.cc = RMail.MailCC;
    mensaje.responderA = RMail.Emisor;
    mensaje.asunto = RMail.Asunto;
    mensaje.html = html.join(QStringLiteral("\r\n")).toUtf8();
    for (const QString& adjunto : RMail.FAdjuntos) {
        const QFileInfo fi(adjunto);
        if (!fi.isFile())
            continue; // a file that is not there is left out
        QFile f(fi.absoluteFilePath());
        // Unlike a missing file, one that exists but cannot be opened stops the whole send, before
        // any connection is made.
        if (!f.open(QIODevice::ReadOnly)) {
            r.error = QStringLiteral("No se pudo leer el adjunto %1.").arg(adjunto);
            return r;
        }
        mensaje.adjuntos << AdjuntoMail{fi.fileName(), f.readAll()};
    }
    // The message is complete in memory before sending, so its exact size can be announced below.
    // LeerMensaje advances the position in this object, which must stay alive during the send.
    LecturaMensaje lectura{ArmarMensajeMail(mensaje), 0};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeerMensaje);
    curl_easy_setopt(c, CURLOPT_READDATA, &lectura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(lectura.datos.size()));

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
        r.enviado = true;
        return r;
    }
    // With a login TLS is mandatory, so libcurl gives up with this code before sending the
    // credentials, and the text can say so.
    if (rc == CURLE_USE_SSL_FAILED && RMail.ConAutenticacion)
        r.error = QStringLiteral("El servidor %1 no ofrece una conexión cifrada; el usuario y la contraseña no "
                                 "se envían sin ella.")
                      .arg(RMail.Server);
    else
        r.error = QStringLiteral("Error al enviar el correo por %1:%2: %3")
                      .arg(RMail.Server)
                      .arg(RMail.Port)
                      .arg(TextoError(rc, error));
    return r;
}

bool EnviarEmail(TRMail& RMail)
{
    const QStringList html = CuerpoHtmlMail(RMail, true);
    ShowMsgProcess(TMsgProcess::TMProcMail, QStringLiteral("Enviando correo electrónico a ") + RMail.MailDestinatario);
    // The destructor takes the progress notice down even if the send throws.
    struct Cierra {
        ~Cierra() { HideMsgProcess(); }
    } cierra;
    // Only success or failure is returned; a caller that needs the reason has it from
    // EnviarMailSmtp or EnviarEmailxDll.
    return EnviarMailSmtp(RMail, html).enviado;
}

void EnviarEmailxDll(TRMail& RMail)
{
    const QStringList html = CuerpoHtmlMail(RMail, false);
    ResultadoEnvioMail r;
    {
        // The inner block ends before the error is thrown, so the progress notice is already
        // hidden when the caller shows the message.
        ShowMsgProcess(TMsgProcess::TMProcMail,
                       QStringLiteral("Enviando correo electrónico a ") + RMail.MailDestinatario);
        struct Cierra {
            ~Cierra() { HideMsgProcess(); }
        } cierra;
        r = EnviarMailSmtp(RMail, html);
    }
    if (!r.enviado)
        throw ErrorAlUsuario(r.error);
}

void EMailSMTPTestConnect(const TRMail& RMail)
{
    bool ok = false;
    // A server name with a line break is not tried at all and ends in the same message as a failed
    // connection.
    if (!TieneSaltoDeLinea(RMail.Server)) {
        std::unique_ptr<CURL, CurlLibre> curl(curl_easy_init());
        if (curl) {
            char error[CURL_ERROR_SIZE] = {};
            // The address and the certificate path are temporaries; that works because libcurl
            // copies string options when they are set.
            OpcionesComunes(curl.get(), UrlServidor(RMail), QFile::encodeName(soap::RutaCertificadosCA()), error);
            // Greeting, EHLO and a NOOP: no TLS and no login.
            curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
            curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
            // Success means only that the server answered the command; it says nothing about
            // encryption or the user's password.
            ok = curl_easy_perform(curl.get()) == CURLE_OK;
        }
    }
    if (!ok)
        throw ErrorAlUsuario(
            QStringLiteral("Imposible conectar al servidor SMTP : %1:%2").arg(RMail.Server).arg(RMail.Port));
}

void LiberarRMail(TRMail& RMail)
{
    // Overwritten before the reset, because the assignment alone would release the text without
    // clearing it.
    RMail.PassW.fill(QLatin1Char('\0'));
    RMail = TRMail();
}

QString ChAnsiToWide(const QByteArray& StrA)
{
    if (StrA.isEmpty())
        return QString();
    // The composed form gives an accented letter a single code point, so equal texts also compare
    // equal.
    return FromCp1252(StrA).normalized(QString::NormalizationForm_C);
}

} // namespace trv
