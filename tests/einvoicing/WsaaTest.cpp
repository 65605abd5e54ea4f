// The login client against the stand-in agency on loopback: the signed
// ticket it sends, the token cache, faults, refused servers, and the signer's
// failures. Nothing of the signer's private folder is ever left behind.
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "einvoicing/Soap.h"
#include "einvoicing/Twsaa.h"
#include "einvoicing/XmlObject.h"
#include "einvoicing/bindings/LoginCms1.h"
#include "support/AgenciaSimulada.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <functional>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace trv;
using trv::test::AgenciaSimulada;
using trv::test::ScriptedSeam;

namespace {

const QString kCuit = QStringLiteral("20123456786");
constexpr int kDoceHoras = 12 * 3600;

int Modo(const QString& ruta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// A login client of the test CUIT.
struct Cliente {
    explicit Cliente(const QString& cuit = kCuit) { w.SetCUIT(cuit); }
    Twsaa w;
};

class Wsaa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temporal.isValid());
        m_tmpdirAnterior = qgetenv("TMPDIR");
        // The signer's private folders are made here, so that what is left
        // behind can be seen.
        qputenv("TMPDIR", QFile::encodeName(m_temporal.path()));
        m_ahora = QDateTime::currentDateTime();
        m_ahora.setTime(QTime(m_ahora.time().hour(), m_ahora.time().minute(), m_ahora.time().second()));
        SetRelojWsaa([this] { return m_ahora; });
        m_seam.runPrograms(true);
        QFile::remove(ArchivoTokens(kCuit));
    }
    void TearDown() override
    {
        SetRelojWsaa(nullptr);
        if (m_tmpdirAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdirAnterior);
        qunsetenv("TRV_CERTIFICADOSCA");
    }

    QStringList Entradas() const
    {
        return QDir(m_temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // What the test itself keeps in the temporary folder is not left behind.
    void AnotarPropios() { m_propios = Entradas(); }
    // What appeared in the temporary folder and is still there.
    QStringList Restos() const
    {
        QStringList r = Entradas();
        for (const QString& p : m_propios)
            r.removeAll(p);
        return r;
    }
    int Arranques() const
    {
        int n = 0;
        for (const auto& e : m_seam.events())
            n += e.what == QLatin1String("startProgram");
        return n;
    }
    QStringList ArgumentosFirmante() const
    {
        for (const auto& e : m_seam.events())
            if (e.what == QLatin1String("startProgram"))
                return e.arguments;
        return {};
    }

    QTemporaryDir m_temporal;
    QStringList m_propios;
    QByteArray m_tmpdirAnterior;
    QDateTime m_ahora;
    ScriptedSeam m_seam;
};

class WsaaConAgencia : public Wsaa {
protected:
    void SetUp() override
    {
        Wsaa::SetUp();
        ASSERT_TRUE(m_agencia.enMarcha());
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.ca()));
    }
    bool Entrar(Twsaa& w, const QString& servicio = kServicioWsfe)
    {
        return w.Login(m_agencia.certificadoEmisor(), m_agencia.claveEmisor(), m_agencia.urlLogin(), servicio);
    }
    // An entry of the cache of the test CUIT, as a login at that moment would leave it.
    void EntradaPrevia(const QString& token, const QString& sign, const QDateTime& login)
    {
        GuardarEntradaToken(ArchivoTokens(kCuit), kServicioWsfe, {token, sign, login.addSecs(kDoceHoras)});
    }

    AgenciaSimulada m_agencia;
};

} // namespace

TEST_F(WsaaConAgencia, LoginSendsOneSignedTicketAndCachesTheCredentials)
{
    m_agencia.loginConToken(QStringLiteral("PD94bWwgdG9rZW4+"), QStringLiteral("c2lnbiBkZSBwcnVlYmE="));
    Cliente c;
    ASSERT_TRUE(Entrar(c.w)) << qPrintable(c.w.ErrorDesc());
    EXPECT_EQ(c.w.ErrorCode(), 0);
    EXPECT_EQ(c.w.Token(), QStringLiteral("PD94bWwgdG9rZW4+"));
    EXPECT_EQ(c.w.Sign(), QStringLiteral("c2lnbiBkZSBwcnVlYmE="));
    EXPECT_TRUE(c.w.XMLRequest().isEmpty());
    EXPECT_TRUE(c.w.XMLResponse().contains("loginCmsResponse"));

    // One POST to the login service, in the binding's wire form.
    ASSERT_EQ(m_agencia.pedidos(), 1);
    const QJsonObject p = m_agencia.pedido(0);
    EXPECT_EQ(p[QStringLiteral("ruta")].toString(), QStringLiteral("/ws/services/LoginCms"));
    EXPECT_EQ(p[QStringLiteral("content_type")].toString(), QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_EQ(p[QStringLiteral("soapaction")].toString(), QStringLiteral("\"\""));
    EXPECT_EQ(p[QStringLiteral("operacion")].toString(), QStringLiteral("loginCms"));
    EXPECT_EQ(p[QStringLiteral("espacio")].toString(), EspacioLoginCms());
    EXPECT_EQ(p[QStringLiteral("hijos")].toArray(), QJsonArray({QStringLiteral("{%1}in0").arg(EspacioLoginCms())}));
    // in0 is a CMS signed-data that the test authority's chain verifies,
    // carrying the ticket.
    EXPECT_TRUE(p[QStringLiteral("verificado")].toBool());
    TTicketAcceso ticket(p[QStringLiteral("ticket")].toString());
    EXPECT_EQ(ticket.service(), QStringLiteral("wsfe"));
    EXPECT_GE(ticket.UniqueId(), 0);
    EXPECT_LT(qint64(ticket.UniqueId()), 2147483647LL);
    const QString xml = p[QStringLiteral("ticket")].toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<generationTime>%1</generationTime>")
                                 .arg(TTicketAccesoCustom::UTCformat(m_ahora.addSecs(-kDoceHoras)))))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<expirationTime>%1</expirationTime>")
                                 .arg(TTicketAccesoCustom::UTCformat(m_ahora.addSecs(kDoceHoras)))));
    EXPECT_TRUE(xml.contains(QStringLiteral("-03:00</generationTime>")));

    // The key is read where it is, never copied; the signer's folder is gone.
    const QStringList args = ArgumentosFirmante();
    EXPECT_EQ(args.mid(0, 2), QStringList({QStringLiteral("cms"), QStringLiteral("-sign")}));
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("-inkey")) + 1), m_agencia.claveEmisor());
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("-signer")) + 1), m_agencia.certificadoEmisor());
    EXPECT_EQ(args.last(), QStringLiteral("-nodetach"));
    // The ticket went in through the signer's standard input; no file was named.
    EXPECT_FALSE(args.contains(QStringLiteral("-in")));
    EXPECT_FALSE(args.contains(QStringLiteral("-out")));
    ASSERT_EQ(m_seam.pipedInputs().size(), 1);
    EXPECT_EQ(QString::fromUtf8(m_seam.pipedInputs().first()).remove(QLatin1Char('\r')),
              QString(xml).remove(QLatin1Char('\r')));
    EXPECT_EQ(Restos(), QStringList());

    // Token and sign cached, privately.
    const QString archivo = ArchivoTokens(kCuit);
    const EntradaToken e = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
    EXPECT_EQ(e.Token, QStringLiteral("PD94bWwgdG9rZW4+"));
    EXPECT_EQ(e.Sign, QStringLiteral("c2lnbiBkZSBwcnVlYmE="));
    EXPECT_EQ(e.Expiration, m_ahora.addSecs(kDoceHoras));
    EXPECT_EQ(Modo(archivo), 0600);
    EXPECT_EQ(Modo(CarpetaTokens()), 0700);
}

TEST_F(WsaaConAgencia, CachedEntryServesUntilButNotAtItsExpiration)
{
    const QDateTime primero = m_ahora;
    Cliente a;
    ASSERT_TRUE(Entrar(a.w)) << qPrintable(a.w.ErrorDesc());
    ASSERT_EQ(m_agencia.pedidos(), 1);

    for (int segundos : {1, 3600, kDoceHoras - 1}) {
        m_ahora = primero.addSecs(segundos);
        Cliente b;
        ASSERT_TRUE(Entrar(b.w)) << segundos;
        EXPECT_EQ(b.w.Token(), a.w.Token());
        EXPECT_EQ(b.w.Sign(), a.w.Sign());
        EXPECT_TRUE(b.w.XMLResponse().isEmpty());
        EXPECT_EQ(m_agencia.pedidos(), 1) << "a request was sent " << segundos << " s after the login";
    }
    EXPECT_EQ(Arranques(), 1);

    m_ahora = primero.addSecs(kDoceHoras);
    Cliente vencido;
    ASSERT_TRUE(Entrar(vencido.w)) << qPrintable(vencido.w.ErrorDesc());
    EXPECT_EQ(m_agencia.pedidos(), 2);
    EXPECT_NE(vencido.w.Token(), a.w.Token());
    EXPECT_EQ(LeerEntradaToken(ArchivoTokens(kCuit), kServicioWsfe).Expiration, m_ahora.addSecs(kDoceHoras));
}

TEST_F(WsaaConAgencia, EntryIsNotUsedBeforeItsLoginMomentNorWithoutTokenOrSign)
{
    const struct {
        const char* token;
        const char* sign;
        int loginHace; // seconds before now of the entry's login
    } casos[] = {
        {"T", "S", -1}, // the clock lies before the stored login
        {"", "S", 3600},
        {"T", "", 3600},
    };
    int pedidos = 0;
    for (const auto& c : casos) {
        EntradaPrevia(QString::fromLatin1(c.token), QString::fromLatin1(c.sign), m_ahora.addSecs(-c.loginHace));
        Cliente w;
        EXPECT_FALSE(w.w.TokenValido(kServicioWsfe));
        ASSERT_TRUE(Entrar(w.w)) << qPrintable(w.w.ErrorDesc());
        EXPECT_EQ(m_agencia.pedidos(), ++pedidos) << c.token << "/" << c.sign;
    }
    EntradaPrevia(QStringLiteral("T"), QStringLiteral("S"), m_ahora.addSecs(-1));
    EXPECT_TRUE(Cliente().w.TokenValido(kServicioWsfe));
}

TEST_F(WsaaConAgencia, FaultGivesItsCodeAndTextAndLeavesTheCacheAsItWas)
{
    const QString texto = QStringLiteral("El CEE ya posee un TA valido para el acceso al WSN solicitado");
    const struct {
        const char* codigo;
        int error;
    } casos[] = {{"ns1:coe.alreadyAuthenticated", -1}, {"600", 600}};
    // An entry of a login whose twelve hours are over.
    EntradaPrevia(QStringLiteral("viejo"), QStringLiteral("firma-vieja"), m_ahora.addSecs(-kDoceHoras - 60));
    const QByteArray antes = test::ReadAll(ArchivoTokens(kCuit));
    for (const auto& c : casos) {
        m_agencia.loginConFalla(QString::fromLatin1(c.codigo), texto);
        Cliente w;
        EXPECT_FALSE(Entrar(w.w));
        EXPECT_EQ(w.w.ErrorCode(), c.error) << c.codigo;
        EXPECT_EQ(w.w.ErrorDesc(), texto);
        EXPECT_TRUE(w.w.XMLResponse().contains(QByteArray(c.codigo))); // the raw reply is kept
        EXPECT_EQ(test::ReadAll(ArchivoTokens(kCuit)), antes);
    }
    EXPECT_EQ(m_agencia.pedidos(), 2);
    EXPECT_EQ(Restos(), QStringList());
}

TEST_F(WsaaConAgencia, ReplyWithoutCredentialsIsAFailureAndIsNotCached)
{
    m_agencia.loginSinCredenciales();
    Cliente w;
    EXPECT_FALSE(Entrar(w.w));
    EXPECT_EQ(w.w.ErrorCode(), -1);
    EXPECT_EQ(w.w.ErrorDesc(), kMsgSinCredenciales);
    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));

    // An older entry stays as it was.
    EntradaPrevia(QStringLiteral("viejo"), QStringLiteral("firma-vieja"), m_ahora.addSecs(-kDoceHoras - 60));
    const QByteArray antes = test::ReadAll(ArchivoTokens(kCuit));
    Cliente otra;
    EXPECT_FALSE(Entrar(otra.w));
    EXPECT_EQ(test::ReadAll(ArchivoTokens(kCuit)), antes);
    EXPECT_EQ(m_agencia.pedidos(), 2);
}

TEST_F(WsaaConAgencia, ServiceThatDoesNotAnswerOrIsNotTrustedGivesACommunicationError)
{
    m_agencia.loginSinRespuesta();
    Cliente mudo;
    EXPECT_FALSE(Entrar(mudo.w));
    EXPECT_EQ(mudo.w.ErrorCode(), -1);
    EXPECT_TRUE(mudo.w.ErrorDesc().startsWith(QStringLiteral("Error de comunicación con ") + m_agencia.urlLogin()))
        << qPrintable(mudo.w.ErrorDesc());
    EXPECT_EQ(m_agencia.pedidos(), 1);

    // A server certificate that the configured authority did not sign: the
    // connection is refused before anything is sent.
    m_agencia.loginConToken(QStringLiteral("T"), QStringLiteral("S"));
    qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.otraCa()));
    Cliente desconfiado;
    EXPECT_FALSE(Entrar(desconfiado.w));
    EXPECT_EQ(desconfiado.w.ErrorCode(), -1);
    EXPECT_TRUE(desconfiado.w.ErrorDesc().startsWith(QStringLiteral("Error de comunicación con ")))
        << qPrintable(desconfiado.w.ErrorDesc());
    // Nor does the system's own list of authorities know the test authority.
    qunsetenv("TRV_CERTIFICADOSCA");
    Cliente sinLista;
    EXPECT_FALSE(Entrar(sinLista.w));
    EXPECT_EQ(m_agencia.pedidos(), 1);

    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));
    EXPECT_EQ(Restos(), QStringList());
}

// Replies made to harm the client: nested far too deep (the reply itself or
// the ticket it carries), far too long, or sent a byte at a time so slowly
// that no stall is ever seen. Each is given up with an error naming the call;
// the time allowed is lowered here so that the slow one ends soon.
TEST_F(WsaaConAgencia, HostileRepliesAreGivenUpWithAnErrorNamingTheCall)
{
    const soap::LimitesSoap limites{64, 4 * 1024 * 1024, 3000};
    soap::SetLimitesSoapParaPruebas(&limites);
    struct Restaurar {
        ~Restaurar() { soap::SetLimitesSoapParaPruebas(nullptr); }
    } restaurar;
    const QString llamada = QStringLiteral("loginCms (") + m_agencia.urlLogin() + QLatin1Char(')');
    const struct {
        std::function<void()> modo;
        QString error;
    } casos[] = {
        {[&] { m_agencia.loginAnidado(60000); },
         QStringLiteral("Respuesta SOAP ilegible de loginCms: los elementos se anidan más de 64 niveles")},
        {[&] { m_agencia.loginTicketAnidado(100000); },
         QStringLiteral("El ticket de acceso que devolvió loginCms es inválido: Documento XML inválido (línea 1, "
                        "columna 213): los elementos se anidan más de 64 niveles")},
        {[&] { m_agencia.loginEnorme(qint64(64) * 1024 * 1024); },
         QStringLiteral("La respuesta de %1 supera los 4096 KB que se leen; se abandonó la conexión.").arg(llamada)},
        {[&] { m_agencia.loginGoteo(900, 400); },
         QStringLiteral("%1 no respondió en 3 segundos; se abandonó la conexión.").arg(llamada)},
    };
    for (const auto& c : casos) {
        c.modo();
        Cliente w;
        EXPECT_FALSE(Entrar(w.w));
        EXPECT_EQ(w.w.ErrorCode(), -1);
        EXPECT_EQ(w.w.ErrorDesc(), c.error);
        EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));
    }
    EXPECT_EQ(m_agencia.pedidos(), 4);
}

TEST_F(WsaaConAgencia, ServicesKeepSectionsOfOneFileCuitsKeepFilesAndDeletingForgetsOneCuit)
{
    const QString otroCuit = QStringLiteral("30712345674");
    QFile::remove(ArchivoTokens(otroCuit));
    Cliente fe, fex, otro(otroCuit);
    ASSERT_TRUE(Entrar(fe.w, QStringLiteral("wsfe")));
    ASSERT_TRUE(Entrar(fex.w, QStringLiteral("wsfex")));
    ASSERT_TRUE(Entrar(otro.w, QStringLiteral("wsfe")));
    EXPECT_EQ(m_agencia.pedidos(), 3);
    EXPECT_TRUE(IniFile(ArchivoTokens(kCuit)).SectionExists(QStringLiteral("wsfe")));
    EXPECT_TRUE(IniFile(ArchivoTokens(kCuit)).SectionExists(QStringLiteral("wsfex")));
    EXPECT_EQ(LeerEntradaToken(ArchivoTokens(kCuit), QStringLiteral("wsfex")).Token, fex.w.Token());
    EXPECT_TRUE(QFile::exists(ArchivoTokens(otroCuit)));

    Cliente borra;
    borra.w.DeleteTokenFile();
    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));
    EXPECT_TRUE(QFile::exists(ArchivoTokens(otroCuit)));
    borra.w.DeleteTokenFile(); // a missing file is no error
    EXPECT_FALSE(borra.w.TokenValido(QStringLiteral("wsfe")));
    QFile::remove(ArchivoTokens(otroCuit));
}

TEST_F(WsaaConAgencia, CertificateAndKeyWithoutAFolderAreTakenFromTheProgramFolder)
{
    test::TempProgramFolder programa;
    ASSERT_TRUE(QFile::copy(m_agencia.certificadoEmisor(), programa.file(QStringLiteral("emisor.pem"))));
    ASSERT_TRUE(QFile::copy(m_agencia.claveEmisor(), programa.file(QStringLiteral("emisor.key"))));
    AnotarPropios();
    Cliente c;
    ASSERT_TRUE(
        c.w.Login(QStringLiteral("emisor.pem"), QStringLiteral("emisor.key"), m_agencia.urlLogin(), kServicioWsfe))
        << qPrintable(c.w.ErrorDesc());
    const QStringList args = ArgumentosFirmante();
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("-signer")) + 1), ProgramFolder() + QStringLiteral("emisor.pem"));
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("-inkey")) + 1), ProgramFolder() + QStringLiteral("emisor.key"));
    EXPECT_TRUE(m_agencia.pedido(0)[QStringLiteral("verificado")].toBool());
    EXPECT_EQ(Restos(), QStringList());
}

// ---- Without the agency: nothing reaches it ----------------------------------------

TEST_F(Wsaa, MissingCertificateOrKeyIsReportedAndStartsNothing)
{
    QTemporaryDir d;
    const QString cert = d.filePath(QStringLiteral("emisor.pem"));
    const QString clave = d.filePath(QStringLiteral("emisor.key"));
    test::WriteAll(cert, "-----BEGIN CERTIFICATE-----\n");
    test::WriteAll(clave, "-----BEGIN PRIVATE KEY-----\n");
    const QString falta = d.filePath(QStringLiteral("no-esta.pem"));
    AnotarPropios();
    const struct {
        QString cert, clave, mensaje;
    } casos[] = {
        {falta, clave, QStringLiteral("No se encontró el certificado \"%1\"").arg(falta)},
        {cert, falta, QStringLiteral("No se encontró la clave privada \"%1\"").arg(falta)},
        {QStringLiteral("sin-carpeta.pem"), clave,
         QStringLiteral("No se encontró el certificado \"%1\"")
             .arg(ProgramFolder() + QStringLiteral("sin-carpeta.pem"))},
    };
    for (const auto& c : casos) {
        Cliente w;
        EXPECT_FALSE(
            w.w.Login(c.cert, c.clave, QStringLiteral("https://127.0.0.1:9/ws/services/LoginCms"), kServicioWsfe));
        EXPECT_EQ(w.w.ErrorCode(), -1);
        EXPECT_EQ(w.w.ErrorDesc(), c.mensaje);
    }
    EXPECT_EQ(Arranques(), 0);
    EXPECT_EQ(Restos(), QStringList());
}

TEST_F(Wsaa, SignerFailuresLeaveNoTemporaryFile)
{
    QTemporaryDir d;
    const QString cert = d.filePath(QStringLiteral("emisor.pem"));
    const QString clave = d.filePath(QStringLiteral("emisor.key"));
    test::WriteAll(cert, "x");
    test::WriteAll(clave, "x");
    // Stand-ins of the signer in the program folder, where it is looked for
    // first; each reads the ticket from its standard input.
    const QByteArray hastaSalida = "#!/bin/sh\ncat > /dev/null\n";
    const struct {
        const char* guion; // nullptr: a file that cannot be run
        bool inicia;
    } casos[] = {
        {nullptr, false},
        {"#!/bin/sh\nexit 1\n", true},
        {"printf 'MIME-Version: 1.0\\n\\n'\n", true},
        {"printf 'Content-Transfer-Encoding: base64\\n\\nMIIB\\n'\nexit 3\n", true},
    };
    for (const auto& c : casos) {
        test::TempProgramFolder programa;
        const QString openssl = programa.file(QStringLiteral("openssl"));
        if (c.guion) {
            const QByteArray texto(c.guion);
            test::WriteAll(openssl, texto.startsWith("#!") ? texto : hastaSalida + texto);
            QFile::setPermissions(openssl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            test::WriteAll(openssl, "no es un programa");
        }
        AnotarPropios();
        Cliente w;
        EXPECT_FALSE(w.w.Login(cert, clave, QStringLiteral("https://127.0.0.1:9/ws/services/LoginCms"), kServicioWsfe));
        EXPECT_EQ(w.w.ErrorCode(), -1);
        EXPECT_EQ(w.w.ErrorDesc(),
                  c.inicia
                      ? kMsgErrorEncriptacion
                      : QStringLiteral("Error de encriptación: No se pudo inicializar el proceso \"%1\"").arg(openssl));
        EXPECT_EQ(Restos(), QStringList()) << (c.guion ? c.guion : "not runnable");
    }
    EXPECT_EQ(Arranques(), 4);
    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));
}

TEST_F(Wsaa, CuitThatCouldNameAnotherFileFailsBeforeAnythingStarts)
{
    QTemporaryDir d;
    test::WriteAll(d.filePath(QStringLiteral("c.pem")), "x");
    test::WriteAll(d.filePath(QStringLiteral("c.key")), "x");
    Cliente w(QStringLiteral("../../20123456786"));
    EXPECT_FALSE(w.w.Login(d.filePath(QStringLiteral("c.pem")), d.filePath(QStringLiteral("c.key")),
                           QStringLiteral("https://127.0.0.1:9/ws/services/LoginCms"), kServicioWsfe));
    EXPECT_EQ(w.w.ErrorCode(), -1);
    EXPECT_TRUE(w.w.ErrorDesc().contains(QStringLiteral("../../20123456786")));
    EXPECT_FALSE(w.w.TokenValido(kServicioWsfe));
    w.w.DeleteTokenFile();
    EXPECT_EQ(Arranques(), 0);
}

TEST_F(Wsaa, SignerStillRunningAtItsBoundIsKilledAndTheSigningFails)
{
    QTemporaryDir d;
    const QString cert = d.filePath(QStringLiteral("emisor.pem"));
    const QString clave = d.filePath(QStringLiteral("emisor.key"));
    test::WriteAll(cert, "x");
    test::WriteAll(clave, "x");
    test::TempProgramFolder programa;
    const QString openssl = programa.file(QStringLiteral("openssl"));
    test::WriteAll(openssl, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(openssl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AnotarPropios();
    TOpenSSL firmante;
    firmante.SetEsperaMaxima(300);
    QString firmado;
    EXPECT_FALSE(firmante.Execute(cert, clave, kServicioWsfe, firmado));
    EXPECT_EQ(firmante.ErrorDesc(), kMsgErrorEncriptacion);
    EXPECT_TRUE(firmado.isEmpty());
    EXPECT_EQ(Restos(), QStringList());
}

// Run only by the test below, in a process of its own, which the stand-in
// signer kills half way through the signing.
TEST(WsaaFirmaInterrumpida, DISABLED_FirmaHastaQueLaMatan)
{
    qputenv("TMPDIR", qgetenv("TRV_TEST_TMPDIR_FIRMA"));
    qputenv("TRV_PROGRAM_DIR", qgetenv("TRV_TEST_PROGRAMA_FIRMA"));
    TOpenSSL firmante;
    QString firmado;
    firmante.Execute(QStringLiteral("emisor.pem"), QStringLiteral("emisor.key"), kServicioWsfe, firmado);
    FAIL() << "the signer was to end this process";
}

TEST_F(Wsaa, ASigningKilledHalfWayLeavesNoFileBehind)
{
    test::TempProgramFolder programa;
    test::WriteAll(programa.file(QStringLiteral("emisor.pem")), "x");
    test::WriteAll(programa.file(QStringLiteral("emisor.key")), "x");
    // The stand-in takes the ticket, notes what the temporary folder holds
    // while it signs, and kills the process that started it.
    const QString openssl = programa.file(QStringLiteral("openssl"));
    test::WriteAll(openssl, "#!/bin/sh\n"
                            "cat > \"$TRV_TEST_PROGRAMA_FIRMA/ticket-recibido\"\n"
                            "ls -A \"$TMPDIR\" > \"$TRV_TEST_PROGRAMA_FIRMA/durante\"\n"
                            "kill -KILL $PPID\n"
                            "exit 1\n");
    QFile::setPermissions(openssl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir casaDelHijo; // the child test program's own folders go here
    AnotarPropios();

    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), casaDelHijo.path());
    env.insert(QStringLiteral("TRV_TEST_TMPDIR_FIRMA"), m_temporal.path());
    env.insert(QStringLiteral("TRV_TEST_PROGRAMA_FIRMA"), programa.folder().chopped(1));
    hijo.setProcessEnvironment(env);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=WsaaFirmaInterrumpida.DISABLED_FirmaHastaQueLaMatan"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(hijo.waitForFinished(120000));
    EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit) << hijo.readAll().constData();

    EXPECT_TRUE(test::ReadAll(programa.file(QStringLiteral("ticket-recibido"))).contains("<loginTicketRequest"));
    // While it signed, the temporary folder held what the test put there and
    // nothing else; nor does it hold anything more now.
    ASSERT_TRUE(QFile::exists(programa.file(QStringLiteral("durante"))));
    QStringList durante = QString::fromLocal8Bit(test::ReadAll(programa.file(QStringLiteral("durante"))))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    durante.sort();
    QStringList propios = m_propios;
    propios.sort();
    EXPECT_EQ(durante, propios);
    EXPECT_EQ(Restos(), QStringList());
}
