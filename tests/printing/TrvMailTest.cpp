// The mail transport: the HTML body, and every send against the local SMTP
// sink, which records what each session received.
#include "core/messages/AppMessage.h"
#include "printing/TrvMail.h"
#include "support/ScriptedSeam.h"
#include "support/SmtpSumidero.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace trv;
using trv::test::ScriptedSeam;
using trv::test::SmtpSumidero;

namespace {

// A socket on 127.0.0.1 that listens and never answers (the kernel accepts
// the connection; nobody greets), or, closed at once, a port nobody holds.
class SocketMudo {
public:
    // The descriptor's life depends on the flag: it is held until destruction when listening, and
    // given back here when all the test needs is a port number that refuses connections.
    explicit SocketMudo(bool escuchar)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so sin_port is 0 and bind lets the kernel choose a free port;
        // getsockname below is what tells which one it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        // The chain stops at the first call that fails, and listen runs just when escuchar is set.
        // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &largo) != 0 || (escuchar && ::listen(m_fd, 4) != 0))
            ADD_FAILURE() << "no local socket";
        // The kernel fills in the port in network byte order, while the mail record takes a host
        // integer.
        m_puerto = ntohs(a.sin_port);
        if (!escuchar) {
            ::close(m_fd);
            // The number may soon belong to another descriptor, so -1 stops the destructor from
            // closing it a second time. m_puerto keeps its value.
            m_fd = -1;
        }
    }
    ~SocketMudo()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int puerto() const { return m_puerto; }

private:
    int m_fd = -1;
    int m_puerto = 0;
};

// A complete record except for the port, which RegistroSumidero adds. Tests change single fields
// on top of it, and several expected values below (envelope sender, From, Reply-To, the Message-ID
// domain) come from these strings.
TRMail Registro()
{
    TRMail m;
    m.Server = QStringLiteral("127.0.0.1");
    m.Emisor = QStringLiteral("ventas@ferreteria.test");
    m.NombreEmisor = QStringLiteral("Ferretería del Centro");
    m.Asunto = QStringLiteral("Su comprobante");
    m.MailDestinatario = QStringLiteral("cliente@cliente.test");
    m.Mensaje = QStringList{QStringLiteral("Estimado cliente:")};
    return m;
}

// ---- the body -------------------------------------------------------------

struct CasoCuerpo {
    const char* nombre;
    QStringList mensaje;
    QStringList pie;
    QString nombreEmisor;
    QString logo;
    // Goes in as the second argument of CuerpoHtmlMail; with false, a logo address in the record
    // leaves no trace in the body.
    bool conLogo;
    bool firma;
    QStringList esperado; // lines between "</head>" and "</body>"
    // What Mensaje holds after the call: building the body also rewrites the record's message as a
    // single string joined with <br>.
    QStringList mensajeDespues;
};

TEST(CuerpoHtmlMail, LineasPorCaso)
{
    const QString h1 = QStringLiteral("<body><h1><strong>Ferretería</strong></h1>");
    const QString br = QStringLiteral("<br>");
    // The expected lists share one layout: an optional logo line, the heading, the message as one
    // line, two <br> lines, the footer lines with <br> appended, and a closing <br>. An empty
    // footer therefore leaves three <br> lines in a row, and a signature block follows the last of
    // them.
    const QList<CasoCuerpo> casos{
        {"two lines joined by CR LF become one body line",
         {QStringLiteral("Línea uno\r\nLínea dos")},
         {QStringLiteral("Cordialmente.")},
         QStringLiteral("Ferretería"),
         {},
         true,
         false,
         {h1, QStringLiteral("Línea uno<br>Línea dos"), br, br, QStringLiteral("Cordialmente.<br>"), br},
         {QStringLiteral("Línea uno<br>Línea dos")}},
        {"two lines of the list likewise",
         {QStringLiteral("Uno"), QStringLiteral("Dos")},
         {},
         QStringLiteral("Ferretería"),
         {},
         true,
         false,
         {h1, QStringLiteral("Uno<br>Dos"), br, br, br},
         {QStringLiteral("Uno<br>Dos")}},
        {"no footer still makes a body",
         {QStringLiteral("Hola")},
         {},
         QStringLiteral("Ferretería"),
         {},
         true,
         false,
         {h1, QStringLiteral("Hola"), br, br, br},
         {QStringLiteral("Hola")}},
        {"logo behind http://",
         {QStringLiteral("Hola")},
         {},
         QStringLiteral("Ferretería"),
         QStringLiteral("www.ferre.test/logo.png"),
         true,
         false,
         {QStringLiteral("<img src=\"http://www.ferre.test/logo.png\" />"), h1, QStringLiteral("Hola"), br, br, br},
         {QStringLiteral("Hola")}},
        {"no logo line for the voucher sender",
         {QStringLiteral("Hola")},
         {},
         QStringLiteral("Ferretería"),
         QStringLiteral("www.ferre.test/logo.png"),
         false,
         false,
         {h1, QStringLiteral("Hola"), br, br, br},
         {QStringLiteral("Hola")}},
        {"the sender's name escaped, body and footer as given",
         {QStringLiteral("<b>Hola</b>")},
         {QStringLiteral("<i>Pie</i> & más")},
         QStringLiteral("Pérez & Hijos <SA>"),
         {},
         true,
         false,
         {QStringLiteral("<body><h1><strong>Pérez &amp; Hijos &lt;SA&gt;</strong></h1>"), QStringLiteral("<b>Hola</b>"),
          br, br, QStringLiteral("<i>Pie</i> & más<br>"), br},
         {QStringLiteral("<b>Hola</b>")}},
        {"signature block last",
         {QStringLiteral("Hola")},
         {},
         QStringLiteral("Ferretería"),
         {},
         true,
         true,
         QStringList{h1, QStringLiteral("Hola"), br, br, br} + FirmaSistemaMail(),
         {QStringLiteral("Hola")}},
    };
    for (const CasoCuerpo& c : casos) {
        SCOPED_TRACE(c.nombre);
        TRMail m;
        m.Mensaje = c.mensaje;
        m.Footer = c.pie;
        m.NombreEmisor = c.nombreEmisor;
        m.URLLogoEmisor = c.logo;
        m.SystemOwnerSign = c.firma;
        const QStringList l = CuerpoHtmlMail(m, c.conLogo);
        // Three fixed lines open the document and two close it. With fewer than five, the slices
        // below would overlap or be cut short, so the test stops here.
        ASSERT_GE(l.size(), 5);
        EXPECT_EQ(l.mid(0, 3),
                  (QStringList{QStringLiteral("<Html>"), QStringLiteral("<head>"), QStringLiteral("</head>")}));
        EXPECT_EQ(l.mid(l.size() - 2), (QStringList{QStringLiteral("</body>"), QStringLiteral("</Html>")}));
        // Takes off the frame: the first case gives 11 lines, and mid(3, 6) returns the six
        // between "</head>" and "</body>".
        EXPECT_EQ(l.mid(3, l.size() - 5), c.esperado);
        EXPECT_EQ(m.Mensaje, c.mensajeDespues);
    }
}

// Two helpers without a connection: emptying a used record, including its password and flags, and
// turning single-byte text into Unicode.
TEST(MailRegistro, LiberarYConversion)
{
    TRMail m = Registro();
    m.PassW = QStringLiteral("secreta");
    m.FAdjuntos = {QStringLiteral("/tmp/x.pdf")};
    m.ConAutenticacion = true;
    LiberarRMail(m);
    LiberarRMail(m); // twice is harmless
    EXPECT_TRUE(m.Server.isEmpty() && m.PassW.isEmpty() && m.Mensaje.isEmpty() && m.FAdjuntos.isEmpty());
    EXPECT_FALSE(m.ConAutenticacion);

    EXPECT_EQ(ChAnsiToWide(QByteArray()), QString());
    // The bytes read as Windows-1252: F1 is ñ, ED is í and 80 is the euro sign, which Latin-1
    // would turn into a control character. The literal is split after \xed because a hex escape
    // swallows any hex digits that follow, and the next letter is an "a".
    EXPECT_EQ(ChAnsiToWide(QByteArray("Se\xf1or Garc\xed"
                                      "a \x80")),
              QStringLiteral("Señor García €"));
}

// ---- sends against the sink ---------------------------------------------------

class EnvioMail : public ::testing::Test {
protected:
    // One sink serves the whole suite, so its sessions and its mode carry over from test to test.
    // That is why tests count from m_antes and set their own mode before sending.
    static void SetUpTestSuite() { s_sumidero = std::make_unique<SmtpSumidero>(); }
    static void TearDownTestSuite() { s_sumidero.reset(); }

    // A fatal failure here makes gtest skip the test body, so no send is tried against a sink that
    // is not running.
    void SetUp() override
    {
        ASSERT_TRUE(s_sumidero->enMarcha());
        // Names the sink's own authority file for the length of one test. It has to be in place
        // before the first TLS handshake.
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(s_sumidero->ca()));
        m_antes = s_sumidero->cuantasSesiones();
    }
    // The variable and the limits both outlive the test object, so they are undone here; gtest
    // calls TearDown even after a fatal assertion. The null takes back the limits that
    // PruebaDeConexion sets.
    void TearDown() override
    {
        qunsetenv("TRV_CERTIFICADOSCA");
        SetLimitesMailParaPruebas(nullptr);
    }

    TRMail RegistroSumidero() const
    {
        TRMail m = Registro();
        m.Port = s_sumidero->puerto();
        return m;
    }
    // The sessions this test had.
    QJsonArray Nuevas() const
    {
        // sesiones() returns everything since the suite began. With m_antes at 4 and five sessions
        // recorded, the loop yields just the one at index 4.
        const QJsonArray todas = s_sumidero->sesiones();
        QJsonArray r;
        for (int i = m_antes; i < todas.size(); ++i)
            r.append(todas[i]);
        return r;
    }
    static QStringList Comandos(const QJsonObject& s)
    {
        QStringList r;
        for (const QJsonValue& v : s.value(QStringLiteral("comandos")).toArray())
            r << v.toString().section(QLatin1Char(' '), 0, 0).toUpper();
        return r;
    }

    static std::unique_ptr<SmtpSumidero> s_sumidero;
    // Sessions recorded before the current test or case. Loops that send once per case move it
    // forward at the top of each turn.
    int m_antes = 0;
};

// A static data member that is not inline needs this definition outside the class.
std::unique_ptr<SmtpSumidero> EnvioMail::s_sumidero;

TEST_F(EnvioMail, MensajeCuerpoAdjuntosYDestinatarios)
{
    // An empty mode replaces whatever an earlier test left in the shared sink: it offers neither
    // STARTTLS nor a login and accepts the message.
    s_sumidero->modo({});
    QTemporaryDir dir;
    const QString adjunto = dir.filePath(QStringLiteral("Factura A 0001-00000012.pdf"));
    QFile f(adjunto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 prueba\n");
    // Closing flushes the bytes to disk, so the transport can read the whole file when it attaches
    // it.
    f.close();

    struct Caso {
        const char* nombre;
        QString cc, cco;
        // The envelope recipients in the order the sink must receive them: main addresses, then
        // copy, then blind copy.
        QStringList para;
    };
    const QList<Caso> casos{
        {"main recipient only", {}, {}, {QStringLiteral("TO:<cliente@cliente.test>")}},
        {"an address list",
         {},
         {},
         {QStringLiteral("TO:<cliente@cliente.test>"), QStringLiteral("TO:<otro@cliente.test>")}},
        {"copy and blind copy",
         QStringLiteral("copia@ferre.test"),
         QStringLiteral("oculta@ferre.test"),
         {QStringLiteral("TO:<cliente@cliente.test>"), QStringLiteral("TO:<copia@ferre.test>"),
          QStringLiteral("TO:<oculta@ferre.test>")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_antes = s_sumidero->cuantasSesiones();
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        // Just the address list case expects exactly two recipients; the copy case has three and
        // keeps its single main address.
        if (c.para.size() == 2)
            m.MailDestinatario = QStringLiteral("cliente@cliente.test; otro@cliente.test");
        m.MailCC = c.cc;
        m.MailCCO = c.cco;
        m.Asunto = QStringLiteral("Comprobante Nº 12");
        m.Mensaje = {QStringLiteral("Línea uno\r\nLínea dos")};
        m.Footer = {QStringLiteral("Cordialmente.")};
        m.URLLogoEmisor = QStringLiteral("www.ferre.test/logo.png");
        // The second path is never created. The send must still succeed with the missing file left
        // out, which the attachment count of 1 confirms below.
        m.FAdjuntos = {adjunto, dir.filePath(QStringLiteral("no-existe.pdf"))};
        // CuerpoHtmlMail rewrites the Mensaje it is given, so the expected body is built from a
        // copy. That leaves m with its raw line break, and the check after the send shows that
        // EnviarEmail does the joining itself.
        TRMail copia = m;
        const QStringList html = CuerpoHtmlMail(copia, true);
        ASSERT_TRUE(EnviarEmail(m));
        EXPECT_EQ(m.Mensaje, QStringList{QStringLiteral("Línea uno<br>Línea dos")});
        EXPECT_TRUE(seam.messages().isEmpty());
        ASSERT_FALSE(seam.events().isEmpty());
        // The notice shows the recipient field as typed, so the list case appears with its
        // semicolon.
        EXPECT_EQ(seam.events().first().text, QStringLiteral("Enviando correo electrónico a ") + m.MailDestinatario);

        const QJsonArray s = Nuevas();
        ASSERT_EQ(s.size(), 1);
        const QJsonObject o = s[0].toObject();
        EXPECT_TRUE(o.value(QStringLiteral("aceptado")).toBool());
        EXPECT_EQ(o.value(QStringLiteral("ehlo")).toString(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(o.value(QStringLiteral("de")).toString(), QStringLiteral("FROM:<ventas@ferreteria.test>"));
        QStringList para;
        for (const QJsonValue& v : o.value(QStringLiteral("para")).toArray())
            para << v.toString();
        EXPECT_EQ(para, c.para);
        const QJsonObject cab = o.value(QStringLiteral("cabeceras")).toObject();
        EXPECT_EQ(cab.value(QStringLiteral("Subject")).toString(), QStringLiteral("Comprobante Nº 12"));
        EXPECT_EQ(cab.value(QStringLiteral("From")).toString(),
                  QStringLiteral("Ferretería del Centro <ventas@ferreteria.test>"));
        EXPECT_EQ(cab.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("ventas@ferreteria.test"));
        // An absent header reads as an empty string, so this also holds for the cases without a
        // copy.
        EXPECT_EQ(cab.value(QStringLiteral("Cc")).toString(), c.cc);
        // The semicolon typed between addresses becomes a comma in the header.
        EXPECT_EQ(cab.value(QStringLiteral("To")).toString(),
                  c.para.size() == 2 ? QStringLiteral("cliente@cliente.test, otro@cliente.test")
                                     : QStringLiteral("cliente@cliente.test"));
        // The blind copy got its own RCPT above, and its address must not show up in what the
        // other recipients read.
        EXPECT_FALSE(cab.contains(QStringLiteral("Bcc")));
        EXPECT_EQ(o.value(QStringLiteral("tipo")).toString(), QStringLiteral("multipart/mixed"));
        // Compares just as many lines as the body has, so the empty piece that a final line break
        // leaves after the split does not count.
        EXPECT_EQ(o.value(QStringLiteral("html")).toString().split(QStringLiteral("\r\n")).mid(0, html.size()), html);
        const QJsonArray adj = o.value(QStringLiteral("adjuntos")).toArray();
        ASSERT_EQ(adj.size(), 1);
        EXPECT_EQ(adj[0][QStringLiteral("nombre")].toString(), QStringLiteral("Factura A 0001-00000012.pdf"));
        EXPECT_EQ(adj[0][QStringLiteral("datos")].toString(), QStringLiteral("%PDF-1.4 prueba\n"));
    }
}

// How the transport meets servers with and without TLS and logins.
TEST_F(EnvioMail, TlsYAutenticacionPorServidor)
{
    const QString clave = QStringLiteral("Cl@ve-Secreta-123");
    struct Caso {
        const char* nombre;
        QJsonObject modo;
        bool conLogin;
        bool enviado;
        QStringList comandos; // verbs in order
        QString mecanismo;    // AUTH used ("" none)
    };
    // The base mode. The variants below are copies with one key changed, so a different outcome
    // can be put down to that key.
    const QJsonObject tlsLogin{{QStringLiteral("starttls"), true},
                               {QStringLiteral("auth"), QJsonArray{QStringLiteral("LOGIN")}},
                               {QStringLiteral("usuario"), QStringLiteral("ventas")},
                               {QStringLiteral("clave"), clave}};
    QJsonObject tlsPlain = tlsLogin;
    tlsPlain[QStringLiteral("auth")] = QJsonArray{QStringLiteral("PLAIN")};
    QJsonObject tlsAjeno = tlsLogin;
    // The sink presents a certificate from an authority other than the one SetUp names. The client
    // must stop after STARTTLS, before a second EHLO and before any login.
    tlsAjeno[QStringLiteral("certificado")] = QStringLiteral("ajeno");
    QJsonObject claveMala = tlsLogin;
    // Changes what the sink expects; the client still sends the right password from clave, so the
    // login is refused.
    claveMala[QStringLiteral("clave")] = QStringLiteral("otra");
    QJsonObject rechazaRcpt{{QStringLiteral("rechazar"), QJsonObject{{QStringLiteral("RCPT"), 550}}}};
    QJsonObject cortaData{{QStringLiteral("cortar"), QStringLiteral("DATA")}};
    // EHLO comes twice because what the server announced before encryption does not count
    // afterwards; the client has to ask again inside TLS.
    const QStringList conTls{QStringLiteral("EHLO"), QStringLiteral("STARTTLS"), QStringLiteral("EHLO"),
                             QStringLiteral("AUTH"), QStringLiteral("MAIL"),     QStringLiteral("RCPT"),
                             QStringLiteral("DATA"), QStringLiteral("QUIT")};
    // Taken together: a login requires TLS and is not sent without it, a send without login uses
    // TLS when offered and plain text otherwise, and a failure at any stage stops the commands
    // there.
    const QList<Caso> casos{
        {"STARTTLS before AUTH LOGIN", tlsLogin, true, true, conTls, QStringLiteral("LOGIN")},
        {"STARTTLS before AUTH PLAIN", tlsPlain, true, true, conTls, QStringLiteral("PLAIN")},
        {"no STARTTLS with a login: nothing goes", {}, true, false, {QStringLiteral("EHLO")}, {}},
        {"no STARTTLS, no login: plain text",
         {},
         false,
         true,
         {QStringLiteral("EHLO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"), QStringLiteral("DATA"),
          QStringLiteral("QUIT")},
         {}},
        {"STARTTLS offered, no login: TLS all the same",
         QJsonObject{{QStringLiteral("starttls"), true}},
         false,
         true,
         {QStringLiteral("EHLO"), QStringLiteral("STARTTLS"), QStringLiteral("EHLO"), QStringLiteral("MAIL"),
          QStringLiteral("RCPT"), QStringLiteral("DATA"), QStringLiteral("QUIT")},
         {}},
        {"certificate of another authority refused",
         tlsAjeno,
         true,
         false,
         {QStringLiteral("EHLO"), QStringLiteral("STARTTLS")},
         {}},
        {"login refused",
         claveMala,
         true,
         false,
         {QStringLiteral("EHLO"), QStringLiteral("STARTTLS"), QStringLiteral("EHLO"), QStringLiteral("AUTH")},
         QStringLiteral("LOGIN")},
        {"recipient refused",
         rechazaRcpt,
         false,
         false,
         {QStringLiteral("EHLO"), QStringLiteral("MAIL"), QStringLiteral("RCPT")},
         {}},
        {"connection dropped at DATA",
         cortaData,
         false,
         false,
         {QStringLiteral("EHLO"), QStringLiteral("MAIL"), QStringLiteral("RCPT"), QStringLiteral("DATA")},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        s_sumidero->modo(c.modo);
        m_antes = s_sumidero->cuantasSesiones();
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        m.ConAutenticacion = c.conLogin;
        if (c.conLogin) {
            m.Usr = QStringLiteral("ventas");
            m.PassW = clave;
        }
        EXPECT_EQ(EnviarEmail(m), c.enviado);
        // Holds for the failing cases too: EnviarEmail reports through its return value and opens
        // no box, unlike EnviarEmailxDll.
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
        const QJsonArray s = Nuevas();
        ASSERT_EQ(s.size(), 1);
        const QJsonObject o = s[0].toObject();
        QStringList comandos = Comandos(o);
        // A client that gives up may or may not say QUIT first.
        if (!c.enviado && !c.comandos.endsWith(QStringLiteral("QUIT")) && comandos.endsWith(QStringLiteral("QUIT")))
            comandos.removeLast();
        // With the closing QUIT dropped, EHLO alone and EHLO, QUIT both match the case that stops
        // before logging in. A successful send keeps its QUIT and must end with it.
        EXPECT_EQ(comandos, c.comandos);
        EXPECT_EQ(o.value(QStringLiteral("aceptado")).toBool(), c.enviado);
        const QJsonObject auth = o.value(QStringLiteral("auth")).toObject();
        EXPECT_EQ(auth.value(QStringLiteral("mecanismo")).toString(), c.mecanismo);
        // Runs for the refused login as well, since the sink notes what the client presented. The
        // tls flag shows that the password travelled after encryption began.
        if (!c.mecanismo.isEmpty()) {
            EXPECT_TRUE(auth.value(QStringLiteral("tls")).toBool());
            EXPECT_EQ(auth.value(QStringLiteral("usuario")).toString(), QStringLiteral("ventas"));
            EXPECT_EQ(auth.value(QStringLiteral("clave")).toString(), clave);
        }
    }
}

// The voucher sender tells the transport's error, and never the password.
TEST_F(EnvioMail, EnviarEmailxDllMuestraElErrorSinLaClave)
{
    s_sumidero->modo({});
    ScriptedSeam seam;
    TRMail m = RegistroSumidero();
    m.URLLogoEmisor = QStringLiteral("www.ferre.test/logo.png");
    EXPECT_NO_THROW(EnviarEmailxDll(m));
    EXPECT_TRUE(seam.messages().isEmpty());
    const QJsonArray s = Nuevas();
    ASSERT_EQ(s.size(), 1);
    // The record does carry a logo address, so this shows that the voucher sender builds its body
    // without the logo.
    EXPECT_FALSE(s[0][QStringLiteral("html")].toString().contains(QStringLiteral("<img")));

    // A fresh record for the failing half: it asks for a login while the sink still offers no
    // STARTTLS. The seam stays the same, so the single message counted below belongs to this half.
    m = RegistroSumidero();
    m.ConAutenticacion = true;
    m.Usr = QStringLiteral("ventas");
    m.PassW = QStringLiteral("Cl@ve-Secreta-123");
    // Raised, the error reaches the user through the guard as it stands.
    EXPECT_FALSE(RunGuarded([&] { EnviarEmailxDll(m); }));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.lastMessage().contains(QStringLiteral("no ofrece una conexión cifrada")));
    EXPECT_FALSE(seam.lastMessage().contains(m.PassW));
}

// What the transport sends reads back under the mail standards' strict
// reading: Date and Message-ID, no header line over 78 characters, and
// subjects, sender names and attachment names that are not plain ASCII
// decode back exactly.
TEST_F(EnvioMail, MensajeConformeALasNormas)
{
    s_sumidero->modo({});
    QTemporaryDir dir;
    // leftJustified pads with "x" up to 200 but does not shorten a longer text, hence the size
    // check that follows.
    const QString largo200 = QStringLiteral("Facturación de diciembre: señor Núñez, adjuntamos el comprobante "
                                            "pendiente con su vencimiento, la condición de pago acordada y el "
                                            "detalle de artículos; ante cualquier duda comuníquese con Peña ")
                                 .leftJustified(200, QLatin1Char('x'));
    ASSERT_EQ(largo200.size(), 200);
    struct Caso {
        const char* nombre;
        QString asunto, remitente;
        QStringList adjuntos;
    };
    // The third subject is 120 letters without a space, too long for a 78-character line and with
    // no blank to fold at, so it has to be encoded to be split. The quote in the last file name
    // would end a quoted header value unless it is escaped or encoded.
    const QList<Caso> casos{
        {"plain ascii",
         QStringLiteral("Su comprobante"),
         QStringLiteral("Ventas"),
         {QStringLiteral("Factura A 0001-00000012.pdf")}},
        {"spanish subject of 200 and sender with ampersand",
         largo200,
         QStringLiteral("Peña & Hijos"),
         {QStringLiteral("Factura Nº 12 - Pérez.pdf")}},
        {"long ascii subject and a long accented name",
         QString(120, QLatin1Char('a')),
         QStringLiteral("Ñandú Comercial <SRL>"),
         {QStringLiteral("Resumen de Comprobantes asociados a Factura Nº 0001-00000012 de Pérez "
                         "y Compañía Sociedad Anónima.pdf"),
          QStringLiteral("comillas \" y barra.pdf")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_antes = s_sumidero->cuantasSesiones();
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        m.Asunto = c.asunto;
        m.NombreEmisor = c.remitente;
        for (const QString& n : c.adjuntos) {
            // f is destroyed at the end of each turn, which closes and flushes the file before
            // EnviarEmail reads it.
            QFile f(dir.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The content carries the file's own name, so a swapped attachment would show in the
            // data check.
            f.write("%PDF-1.4 " + n.toUtf8() + "\n");
            m.FAdjuntos << f.fileName();
        }
        ASSERT_TRUE(EnviarEmail(m));
        const QJsonArray s = Nuevas();
        ASSERT_EQ(s.size(), 1);
        const QJsonObject e = s[0][QStringLiteral("estricto")].toObject();
        // An empty error means the sink's strict reading went through; the fields checked next
        // come from that reading.
        EXPECT_EQ(e.value(QStringLiteral("error")).toString(), QString());
        EXPECT_FALSE(e.value(QStringLiteral("date")).toString().isEmpty());
        EXPECT_TRUE(e.value(QStringLiteral("messageId")).toString().contains(QStringLiteral("@ferreteria.test>")));
        EXPECT_LE(e.value(QStringLiteral("lineaMasLarga")).toInt(), 78);
        EXPECT_EQ(e.value(QStringLiteral("subject")).toString(), c.asunto);
        // Address and name are checked apart, so it does not matter whether the name comes back in
        // quotes, as one with "<SRL>" may.
        EXPECT_TRUE(e.value(QStringLiteral("from")).toString().endsWith(QStringLiteral("<ventas@ferreteria.test>")));
        EXPECT_TRUE(e.value(QStringLiteral("from")).toString().contains(c.remitente));
        QStringList nombres;
        for (const QJsonValue& v : e.value(QStringLiteral("adjuntos")).toArray())
            nombres << v.toString();
        EXPECT_EQ(nombres, c.adjuntos);
        const QJsonArray adj = s[0][QStringLiteral("adjuntos")].toArray();
        ASSERT_EQ(adj.size(), c.adjuntos.size());
        // The sink hands over the data with one character per byte, so toLatin1 restores the
        // bytes. The two UTF-8 bytes of "º" then compare equal to those written to the file.
        EXPECT_EQ(adj[0][QStringLiteral("datos")].toString().toLatin1(),
                  QByteArray("%PDF-1.4 ") + c.adjuntos[0].toUtf8() + "\n");
    }
}

// What may not enter a header is refused before any connection.
TEST_F(EnvioMail, SaltosDeLineaEnCabecerasRechazados)
{
    // The sink would accept an ordinary message, so a false result below comes from the
    // transport's own check.
    s_sumidero->modo({});
    // Each change spoils one field of a valid record. Between them they cover CR LF, a lone CR and
    // a lone LF, in the middle and at the very end of the value, where trimming could hide them.
    const QList<std::function<void(TRMail&)>> cambios{
        [](TRMail& m) { m.Asunto = QStringLiteral("Hola\r\nBcc: victima@otro.test"); },
        [](TRMail& m) { m.MailDestinatario = QStringLiteral("a@b.test\nRCPT TO:<c@d.test>"); },
        [](TRMail& m) { m.MailCC = QStringLiteral("a@b.test\r"); },
        [](TRMail& m) { m.MailCCO = QStringLiteral("a@b.test\n"); },
        [](TRMail& m) { m.Emisor = QStringLiteral("a@b.test\r\nX: y"); },
    };
    for (int i = 0; i < cambios.size(); ++i) {
        SCOPED_TRACE(i);
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        cambios[i](m);
        EXPECT_FALSE(EnviarEmail(m));
        // The baseline is not moved between turns: the total has to stay at zero, so a connection
        // opened by any of them would fail the test.
        EXPECT_EQ(Nuevas().size(), 0);
    }
}

// The connection test: greeting and EHLO only; a closed port or a server
// that never answers gives the error box, never a hang.
TEST_F(EnvioMail, PruebaDeConexion)
{
    s_sumidero->modo({{QStringLiteral("starttls"), true}});
    // Short limits keep the silent server from holding up the run. The object lives at test scope,
    // so it outlasts all the calls below that work under it.
    LimitesMail corto{1500, 3000};
    SetLimitesMailParaPruebas(&corto);
    {
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        // Encryption and a login are both requested, yet the checks below expect neither: the
        // connection test greets, sends NOOP and leaves the credentials alone.
        m.UsaSSL = true;
        m.ConAutenticacion = true;
        m.Usr = QStringLiteral("ventas");
        m.PassW = QStringLiteral("x");
        EXPECT_NO_THROW(EMailSMTPTestConnect(m));
        EXPECT_TRUE(seam.messages().isEmpty());
        const QJsonArray s = Nuevas();
        ASSERT_EQ(s.size(), 1);
        // Just the first two verbs matter; however the client says goodbye afterwards is accepted.
        // STARTTLS was on offer and must not come second.
        EXPECT_EQ(Comandos(s[0].toObject()).mid(0, 2), (QStringList{QStringLiteral("EHLO"), QStringLiteral("NOOP")}));
        EXPECT_TRUE(s[0][QStringLiteral("auth")].isNull());
    }
    // Has to stay alive through the loop: its open socket is what lets the client connect and then
    // wait in vain for a greeting.
    SocketMudo mudo(true);
    // The temporary has already closed its socket in the constructor, so a connection to this port
    // is refused at once. The two ports cover both ways to fail, refusal and silence.
    const int cerrado = SocketMudo(false).puerto();
    for (int puerto : {cerrado, mudo.puerto()}) {
        SCOPED_TRACE(puerto);
        ScriptedSeam seam;
        TRMail m = RegistroSumidero();
        m.Port = puerto;
        // EMailSMTPTestConnect raises on failure; RunGuarded catches that, shows the text through
        // the seam and returns false.
        EXPECT_FALSE(RunGuarded([&] { EMailSMTPTestConnect(m); }));
        // Comparing the whole list also proves that there was exactly one box, with host and port
        // in its text.
        EXPECT_EQ(seam.messages(),
                  QStringList{QStringLiteral("Imposible conectar al servidor SMTP : 127.0.0.1:%1").arg(puerto)});
        // A real send to the same port fails by returning false. It comes after the message check,
        // so nothing it does can alter that count.
        EXPECT_FALSE(EnviarEmail(m));
    }
}

} // namespace
