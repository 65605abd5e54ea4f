// The invoice client against the stand-in agency over HTTPS on loopback: a
// real signed login, the envelopes it posts (golden files), authorisations
// approved and rejected, the agency's errors, and replies that are broken or
// never come.
#include "einvoicing/Twsaa.h"
#include "einvoicing/Twsfev1.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace trv;
using trv::test::AgenciaSimulada;
using trv::test::ScriptedSeam;

namespace {

// The same number goes to the client in SetUp and to the agency in Credenciales. If the two
// differ, requests come back with error 600, as the case with another CUIT further down shows.
const QString kCuit = QStringLiteral("20123456786");
// Fixed credentials keep the posted envelopes the same on every run, which a comparison byte for
// byte needs.
const QString kToken = QStringLiteral("TOKEN-DE-PRUEBA");
const QString kSign = QStringLiteral("SIGN-DE-PRUEBA");
// The agency's day and the date on the vouchers are one fixed value, so dates derived from it can
// be written out: an approval on 20261120 is expected to expire on 20261130, ten days later,
// whatever the real clock says.
const QString kHoy = QStringLiteral("20261120");

// Reads the expected bytes of one envelope. A file that is missing or empty fails the test by name
// but does not stop it; the caller then compares against empty bytes and fails as well.
QByteArray Golden(const QString& nombre)
{
    const QByteArray b = LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/") + nombre));
    EXPECT_FALSE(b.isEmpty()) << qPrintable(nombre);
    return b;
}

// The [code, text] pair in which the agency takes scripted observations, errors and events.
QJsonArray Par(int codigo, const QString& texto) { return QJsonArray{codigo, texto}; }

// The token cache lives in a folder of the test's own, so that no other test
// (nor the developer's own cache) is touched.
class CacheDePrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cache.isValid());
        // The old value has to be read before the next line overwrites it, since TearDown puts it
        // back from here.
        m_cacheAnterior = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    }
    void TearDown() override
    {
        // A null array means the variable was not set at all, so it is removed again. One that was
        // set but empty is not null and goes back as empty.
        if (m_cacheAnterior.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_cacheAnterior);
    }

    // Removed with its contents when the fixture is destroyed, which is after TearDown has pointed
    // the variable away from it.
    QTemporaryDir m_cache;
    QByteArray m_cacheAnterior;
};

// Joins a running agency, the scripted seam and a client already aimed at that agency. Each test
// gets new ones, so request counts start at zero and no voucher or error carries over from another
// test.
class Wsfev1ConAgencia : public CacheDePrueba {
protected:
    void SetUp() override
    {
        // The base goes first so that the cache is already redirected when a test logs in.
        CacheDePrueba::SetUp();
        ASSERT_TRUE(m_agencia.enMarcha());
        // The agency serves HTTPS with a certificate from its own CA, so the client must be told
        // of that CA before the first request.
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.ca()));
        m_seam.runPrograms(true);
        m_agencia.fe(QStringLiteral("fecha"), kHoy);
        w.SetCUIT(kCuit);
        w.SetURL(m_agencia.urlFactura());
    }
    void TearDown() override
    {
        qunsetenv("TRV_CERTIFICADOSCA");
        // One test installs shortened limits from a struct local to its body. Lifting them here,
        // and not at the end of that test, also covers a body that an ASSERT leaves early;
        // otherwise they would reach the tests that follow.
        soap::SetLimitesSoapParaPruebas(nullptr);
        CacheDePrueba::TearDown();
    }
    // Credentials the agency granted to the test CUIT, without a login.
    void Credenciales()
    {
        // Both sides have to know the same pair: the agency answers 600 to a token it did not
        // grant. Tests that do not log in call this before any operation that needs credentials.
        m_agencia.concederCredenciales(kToken, kSign, kCuit);
        w.SetToken(kToken);
        w.SetSign(kSign);
    }
    // Requests are numbered from 0, so the last is the count less one. At least one must have been
    // posted.
    QJsonObject UltimoPedido() const { return m_agencia.pedido(m_agencia.pedidos() - 1); }

    // A voucher of one VAT rate: number `n`, net 1000.5 at 21 %.
    void Factura(int n, double total = 1210.6, double iva = 210.1)
    {
        // First and last number are both n, so the detail covers one voucher. The defaults add up:
        // 1000.5 * 0.21 = 210.105, given as 210.1, and 1000.5 + 210.1 = 1210.6. Another total or
        // VAT amount makes the agency's sum check fail. This only adds a pending detail; nothing
        // is posted until Autorizar.
        w.AgregaFactura(1, 80, 30711111114, n, n, kHoy, total, 0, 1000.5, 0, QString(), QString(), QString(),
                        QStringLiteral("PES"), 1, QString(), 1);
        // The row belongs to the voucher added last, so it must follow AgregaFactura.
        w.AgregaIVA(5, 1000.5, iva);
    }

    // Members are destroyed in reverse order, so the client goes before the seam and the agency it
    // was set up to use.
    AgenciaSimulada m_agencia;
    ScriptedSeam m_seam;
    Twsfev1 w;
};

} // namespace

// The whole path on one client: the login leaves its token and sign in w, the later calls use
// them, and the voucher approved in the middle is then found again by number and by query.
TEST_F(Wsfev1ConAgencia, SignedLoginThenHealthCheckLastNumberAuthorisationAndQueries)
{
    // No Credenciales here: the token and sign must come from the login itself, for the CUIT given
    // in SetUp.
    ASSERT_TRUE(w.Login(m_agencia.certificadoEmisor(), m_agencia.claveEmisor(), m_agencia.urlLogin()))
        << qPrintable(w.ErrorDesc());
    EXPECT_FALSE(w.Token().isEmpty());
    EXPECT_FALSE(w.Sign().isEmpty());
    EXPECT_TRUE(w.XmlResponse().contains("loginCmsResponse"));

    QString app, auth, db;
    ASSERT_TRUE(w.Dummy(app, auth, db));
    EXPECT_EQ(app + auth + db, QStringLiteral("OKOKOK"));

    // With 41 as the last number the agency accepts only 42 next, which is the voucher built
    // below.
    m_agencia.ultimoAutorizado(kCuit, 3, 1, 41);
    double ultimo = -1;
    ASSERT_TRUE(w.RecuperaLastCMP(3, 1, ultimo)) << qPrintable(w.ErrorDesc());
    EXPECT_EQ(ultimo, 41);

    w.Reset();
    // The total is the sum of its parts: 1000 net + 168 + 21 VAT + 30 tax = 1219. The agency
    // rejects a voucher whose total differs.
    w.AgregaFactura(1, 80, 30711111114, 42, 42, kHoy, 1219, 0, 1000, 0, QString(), QString(), QString(),
                    QStringLiteral("PES"), 1, QString(), 1);
    // The two VAT bases, 800 and 200, make up the net of 1000. 800 at 21 % gives 168, and 200 at
    // 10.5 % gives 21.
    w.AgregaIVA(5, 800, 168);
    w.AgregaIVA(4, 200, 21);
    // 3 % of 1000 is 30, the part of the total that is neither net nor VAT.
    w.AgregaTributo(99, QStringLiteral("Percepción IIBB"), 1000, 3, 30);
    w.AgregaOpcional(QStringLiteral("2101"), QStringLiteral("0170000000000000000017"));
    w.AgregaCompAsoc(1, 3, 40, 20123456786, QStringLiteral("20261101"));
    ASSERT_TRUE(w.Autorizar(3, 1)) << qPrintable(w.ErrorDesc());
    EXPECT_EQ(w.AutorizarRespCount(), 1);
    QString cae, vto, resultado, reproceso;
    ASSERT_TRUE(w.AutorizarRespuesta(0, cae, vto, resultado, reproceso));
    // The code is the agency's to choose, so only its form is checked here. Its value is then
    // compared between the ways of reading it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(cae).hasMatch()) << qPrintable(cae);
    EXPECT_EQ(vto, QStringLiteral("20261130"));
    EXPECT_EQ(resultado, QStringLiteral("A"));
    EXPECT_EQ(reproceso, QStringLiteral("N"));
    EXPECT_EQ(w.AutorizarRespuestaObs(0), QString());
    // The SF getters read the same kept reply as AutorizarRespuesta, by the same index from 0.
    EXPECT_EQ(w.SFCAE(0), cae);
    EXPECT_EQ(w.SFVencimiento(0), vto);
    EXPECT_EQ(w.SFResultado(0), QStringLiteral("A"));
    EXPECT_TRUE(w.XmlResponse().contains(cae.toLatin1())); // the raw reply is kept
    EXPECT_TRUE(w.XmlResponse().startsWith("<?xml"));

    // The approval moved the last number from 41 to 42. This variant keeps the number in the
    // client, where SFLastCMP reads it.
    ASSERT_TRUE(w.SFRecuperaLastCMP(3, 1));
    EXPECT_EQ(w.SFLastCMP(), 42);
    QString caeConsultado, vtoConsultado;
    // The voucher type comes first here and the point of sale second, the reverse of Autorizar(3,
    // 1) and RecuperaLastCMP(3, 1). Swapping them would ask for another voucher.
    ASSERT_TRUE(w.CmpConsultar(1, 3, 42, caeConsultado, vtoConsultado)) << qPrintable(w.ErrorDesc());
    EXPECT_EQ(caeConsultado, cae);
    EXPECT_EQ(vtoConsultado, vto);

    double cotizacion = 0;
    QString fecha;
    ASSERT_TRUE(w.ParamGetCotizacion(QStringLiteral("DOL"), cotizacion, fecha));
    EXPECT_EQ(cotizacion, 1050.5);
    EXPECT_EQ(fecha, kHoy);
}

// The envelopes as posted, byte for byte, and the SOAP action in double quotes.
TEST_F(Wsfev1ConAgencia, PostedEnvelopesMatchTheGoldenFiles)
{
    Credenciales();
    // 99 as the last number makes 100 and 101, the two details below, the next in line.
    m_agencia.ultimoAutorizado(kCuit, 5, 6, 99);
    QString a, b, c;
    ASSERT_TRUE(w.Dummy(a, b, c));
    double ultimo = 0;
    ASSERT_TRUE(w.RecuperaLastCMP(5, 6, ultimo));
    EXPECT_EQ(ultimo, 99);

    // Two details, each with VAT rows, taxes, optionals and associated
    // vouchers; the second without dates.
    w.AgregaFactura(2, 80, 30711111114, 100, 100, kHoy, 1226.55, 0, 1000.5, 0, QStringLiteral("20261101"),
                    QStringLiteral("20261130"), QStringLiteral("20261210"), QStringLiteral("PES"), 1, QString(), 1);
    // The bases 800.5 and 200 make the net of 1000.5. The total is 1000.5 + 168.1 + 21 + 36.95 =
    // 1226.55, with the VAT and tax amounts taken as given and not worked out from the rates.
    w.AgregaIVA(5, 800.5, 168.1);
    w.AgregaIVA(4, 200, 21);
    // The angle brackets and the ampersand mean something in XML and the accented letter takes two
    // bytes in UTF-8, so the golden file also fixes how text is escaped and encoded.
    w.AgregaTributo(99, QStringLiteral("Percepción IIBB <BA> & más"), 1000.5, 3.7, 36.95);
    w.AgregaOpcional(QStringLiteral("2101"), QStringLiteral("0170000000000000000017"));
    w.AgregaOpcional(QStringLiteral("27"), QStringLiteral("SCA"));
    w.AgregaCompAsoc(91, 5, 12, 30711111114, QStringLiteral("20261015"));
    // From here the rows go to the second detail. Its total is 0.1 + 100 + 21 = 121.1, and the tax
    // of 0 below adds nothing to it.
    w.AgregaFactura(1, 96, 28111222, 101, 101, QString(), 121.1, 0.1, 100, 0, QString(), QString(), QString(),
                    QStringLiteral("DOL"), 1050.5, QStringLiteral("N"), 5);
    w.AgregaIVA(5, 100, 21);
    w.AgregaTributo(1, QStringLiteral("Internos"), 100, 0, 0);
    w.AgregaOpcional(QStringLiteral("10"), QStringLiteral("1"));
    // An associated voucher with neither CUIT nor date, so that the golden file shows how each is
    // posted when it is not given.
    w.AgregaCompAsoc(6, 5, 7, 0, QString());
    ASSERT_TRUE(w.Autorizar(5, 6)) << qPrintable(w.ErrorDesc());

    // In the order of the calls above, since row i is compared with request i.
    const struct {
        const char* operacion;
        const char* golden;
    } casos[] = {
        {"FEDummy", "FEDummy.xml"},
        {"FECompUltimoAutorizado", "FECompUltimoAutorizado.xml"},
        {"FECAESolicitar", "FECAESolicitar.xml"},
    };
    // Fatal, because the loop reads requests 0 to 2. It also shows that each call posted once.
    ASSERT_EQ(m_agencia.pedidos(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject p = m_agencia.pedido(i);
        EXPECT_EQ(p[QStringLiteral("ruta")].toString(), QStringLiteral("/wsfev1/service.asmx"));
        EXPECT_EQ(p[QStringLiteral("content_type")].toString(), QStringLiteral("text/xml; charset=utf-8"));
        // The quotes are part of the header's value, not of the message.
        EXPECT_EQ(p[QStringLiteral("soapaction")].toString(),
                  QStringLiteral("\"http://ar.gov.afip.dif.FEV1/%1\"").arg(QLatin1String(casos[i].operacion)));
        // The request keeps the body as a string; turning it back to UTF-8 gives the bytes to
        // compare with the file.
        EXPECT_EQ(p[QStringLiteral("cuerpo")].toString().toUtf8(), Golden(QLatin1String(casos[i].golden)))
            << casos[i].operacion << "\n"
            << qPrintable(p[QStringLiteral("cuerpo")].toString());
    }

    // Both approved, one after the other; there is no third.
    EXPECT_EQ(w.AutorizarRespCount(), 2);
    QString cae0, cae1, vto, resultado, reproceso;
    ASSERT_TRUE(w.AutorizarRespuesta(0, cae0, vto, resultado, reproceso));
    ASSERT_TRUE(w.AutorizarRespuesta(1, cae1, vto, resultado, reproceso));
    EXPECT_EQ(resultado, QStringLiteral("A"));
    EXPECT_NE(cae0, cae1);
    // cae1 and vto still hold the second voucher's values and resultado gets a mark, so the empty
    // concatenation below proves that an index past the end clears the outputs and does not leave
    // old ones behind.
    resultado = QStringLiteral("x");
    EXPECT_FALSE(w.AutorizarRespuesta(2, cae1, vto, resultado, reproceso));
    EXPECT_EQ(cae1 + vto + resultado + reproceso, QString());
    // Both details were approved, so the last number went from 99 to 101. This is a fourth
    // request, made after the count was checked.
    ASSERT_TRUE(w.RecuperaLastCMP(5, 6, ultimo));
    EXPECT_EQ(ultimo, 101);
}

// The agency checks each detail; a rejected voucher inside an accepted
// request is no error: Autorizar answers true and the observations say why.
TEST_F(Wsfev1ConAgencia, RejectedVouchersComeWithTheirObservations)
{
    // The first case scripts the rejection; the other two use the agency's own checks. 12 is
    // refused because 11 follows 10, and 1210.7 because 1000.5 + 210.1 is 1210.6. The scripted
    // texts " a" and "b " come back trimmed and joined by a line break, and the codes are joined
    // in the same order.
    Credenciales();
    const struct {
        const char* caso;
        QJsonObject modo;
        int numero;
        double total;
        double iva;
        QString obs;
        QString codigos;
    } casos[] = {
        {"scripted", QJsonObject{{"modo", "rechazar"}, {"observaciones", QJsonArray{Par(501, " a"), Par(502, "b ")}}},
         11, 1210.6, 210.1, QStringLiteral("a\nb"), QStringLiteral("501\n502")},
        {"number not the next",
         {},
         12,
         1210.6,
         210.1,
         QStringLiteral("El numero de comprobante debe ser el siguiente al ultimo autorizado (11)"),
         QStringLiteral("10016")},
        {"total not the sum of its parts",
         {},
         11,
         1210.7,
         210.1,
         QStringLiteral("ImpTotal debe ser la suma de ImpTotConc, ImpNeto, ImpOpEx, ImpTrib e ImpIVA"),
         QStringLiteral("10048")},
    };
    for (const auto& c : casos) {
        // Each case starts again from 10, so that 11 is the right number whatever the case before
        // did.
        m_agencia.ultimoAutorizado(kCuit, 3, 1, 10);
        // An empty mode drops the script and leaves the agency to its own checks.
        m_agencia.facturaModo(c.modo);
        // Clears the voucher of the previous case, so that detail 0 of the reply is the one this
        // case describes.
        w.Reset();
        Factura(c.numero, c.total, c.iva);
        ASSERT_TRUE(w.Autorizar(3, 1)) << c.caso << ": " << qPrintable(w.ErrorDesc());
        QString cae, vto, resultado, reproceso;
        ASSERT_TRUE(w.AutorizarRespuesta(0, cae, vto, resultado, reproceso)) << c.caso;
        EXPECT_EQ(resultado, QStringLiteral("R")) << c.caso;
        EXPECT_EQ(cae, QString()) << c.caso;
        EXPECT_EQ(w.AutorizarRespuestaObs(0), c.obs) << c.caso;
        EXPECT_EQ(w.AutorizarRespuestaObsCode(0), c.codigos) << c.caso;
        // The request had one detail, so index 1 is past the end and gives empty text, not an
        // error.
        EXPECT_EQ(w.AutorizarRespuestaObs(1), QString()) << c.caso;
        double ultimo = 0;
        ASSERT_TRUE(w.RecuperaLastCMP(3, 1, ultimo));
        EXPECT_EQ(ultimo, 10) << c.caso << ": a rejected voucher does not advance the number";
    }
    // A VAT row added after the total was given: ImpIVA follows the rows,
    // the total no longer adds up.
    m_agencia.facturaModo({});
    w.Reset();
    // The voucher still says 1210.6, but with the second row its parts come to 1000.5 + 210.1 +
    // 10.5 = 1221.1.
    Factura(11);
    w.AgregaIVA(4, 100, 10.5);
    ASSERT_TRUE(w.Autorizar(3, 1));
    EXPECT_EQ(w.AutorizarRespuestaObsCode(0), QStringLiteral("10048"));
}

// The agency's errors: the first goes to ErrorCode and ErrorDesc, the
// operation answers false. Events alone, or an empty Errors, are success.
TEST_F(Wsfev1ConAgencia, TopLevelErrorsGiveFalseWithTheFirstError)
{
    Credenciales();
    // Makes 11 the next number, so that the voucher in the first row below could be approved and
    // its refusal comes from the scripted errors alone.
    m_agencia.ultimoAutorizado(kCuit, 3, 1, 10);
    // The lambdas capture these by reference and share them. Their contents do not matter in the
    // loop, which looks only at the answer, the error and the number of requests.
    QString s1, s2;
    double d = 0;
    const struct {
        const char* operacion;
        std::function<bool()> llamar;
    } operaciones[] = {
        {"FECAESolicitar",
         [&] {
             w.Reset();
             Factura(11);
             return w.Autorizar(3, 1);
         }},
        {"FECompUltimoAutorizado", [&] { return w.RecuperaLastCMP(3, 1, d); }},
        {"FECompConsultar", [&] { return w.CmpConsultar(1, 3, 11, s1, s2); }},
        {"FEParamGetCotizacion", [&] { return w.ParamGetCotizacion(QStringLiteral("DOL"), d, s1); }},
        {"FEParamGetTiposMonedas", [&] { return w.ParamGetTiposMonedas(s1); }},
        {"FECAEASolicitar",
         [&] {
             QString x;
             return w.CAEASolicitar(202611, 1, s1, s2, x, x, x);
         }},
    };
    for (const auto& o : operaciones) {
        // Two errors are sent so that the checks below can tell the first, 10015, from the last,
        // 10016.
        m_agencia.facturaModo(
            {{"modo", "errores"}, {"errores", QJsonArray{Par(10015, "Primer error"), Par(10016, "Otro")}}});
        // Counted before the call to show that an agency error is not followed by a second
        // attempt.
        const int antes = m_agencia.pedidos();
        EXPECT_FALSE(o.llamar()) << o.operacion;
        EXPECT_EQ(m_agencia.pedidos(), antes + 1) << o.operacion << ": one request per call";
        EXPECT_EQ(w.ErrorCode(), 10015) << o.operacion;
        EXPECT_EQ(w.ErrorDesc(), QStringLiteral("Primer error")) << o.operacion;
    }
    // No reply to read after a refused authorisation.
    QString cae, vto, resultado, reproceso;
    // The refused authorisation was the first row; the operations run after it have not brought
    // back a reply to read.
    EXPECT_FALSE(w.AutorizarRespuesta(0, cae, vto, resultado, reproceso));

    // Events alone are no error, and the last error stays until another comes.
    m_agencia.facturaModo({});
    m_agencia.fe(QStringLiteral("eventos"), QJsonArray{Par(1, "Aviso de la agencia")});
    ASSERT_TRUE(w.RecuperaLastCMP(3, 1, d));
    EXPECT_EQ(d, 10);
    // The code is still the one from the loop although the call succeeded. Success has to be
    // judged by the returned value, not by ErrorCode being 0.
    EXPECT_EQ(w.ErrorCode(), 10015);
    // An Errors element present but empty is success.
    m_agencia.facturaModo({{"modo", "crudo"},
                           {"cuerpo", "<FECompUltimoAutorizadoResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\">"
                                      "<FECompUltimoAutorizadoResult><PtoVta>3</PtoVta><CbteTipo>1</CbteTipo>"
                                      "<CbteNro>77</CbteNro><Errors/></FECompUltimoAutorizadoResult>"
                                      "</FECompUltimoAutorizadoResponse>"}});
    // 77 is only in the scripted body, the agency's own number being 10, so the value was read
    // from the reply with the empty Errors.
    ASSERT_TRUE(w.RecuperaLastCMP(3, 1, d));
    EXPECT_EQ(d, 77);

    // Credentials the agency never granted for this CUIT.
    m_agencia.facturaModo({});
    w.SetToken(QStringLiteral("otro"));
    EXPECT_FALSE(w.RecuperaLastCMP(3, 1, d));
    EXPECT_EQ(w.ErrorCode(), 600);
    // The good token goes back before the CUIT is changed, so that each of the two refusals has a
    // single cause.
    w.SetToken(kToken);
    w.SetCUIT(QStringLiteral("30711111114"));
    EXPECT_FALSE(w.RecuperaLastCMP(3, 1, d));
    EXPECT_EQ(w.ErrorCode(), 600);
    EXPECT_TRUE(w.ErrorDesc().contains(QStringLiteral("30711111114")));

    // CmpConsultar sends one request per call, with errors or without.
    w.SetCUIT(kCuit);
    // Two queries follow, one in each form, and the count must rise by exactly two.
    const int antes = m_agencia.pedidos();
    EXPECT_FALSE(w.CmpConsultar(1, 3, 999, s1, s2)); // the agency knows no such voucher
    EXPECT_EQ(w.ErrorCode(), 602);
    EXPECT_FALSE(w.SFCmpConsultar(1, 3, 999));
    // A failed query leaves no code for the getter to return.
    EXPECT_EQ(w.SFCmpConsultarCAE(), QString());
    EXPECT_EQ(m_agencia.pedidos(), antes + 2);
}

// A reply that never comes, a server error without a fault, a body cut in
// the middle, one that comes too late: an error that names the operation,
// and no reply left to read as if it were one.
TEST_F(Wsfev1ConAgencia, BrokenTransportRaisesAnErrorNamingTheOperation)
{
    Credenciales();
    m_agencia.ultimoAutorizado(kCuit, 3, 1, 10);
    const soap::LimitesSoap limites{64, 4 * 1024 * 1024, 1500};
    // Must be in force before the failing calls: the last mode holds its reply for 3 seconds, and
    // the client has to give up before that. TearDown lifts the limits.
    soap::SetLimitesSoapParaPruebas(&limites);
    double d = 0;
    QString a, b, c;
    // The lambdas drop the returned value on purpose: here a plain false would be wrong too, since
    // a broken transport has to throw.
    const struct {
        const char* operacion;
        std::function<void()> llamar;
    } operaciones[] = {
        {"FEDummy", [&] { w.Dummy(a, b, c); }},
        {"FECompUltimoAutorizado", [&] { w.RecuperaLastCMP(3, 1, d); }},
        {"FECAESolicitar", [&] { w.Autorizar(3, 1); }},
    };
    const QJsonObject modos[] = {
        {{"modo", "nada"}},
        {{"modo", "http500"}},
        {{"modo", "malformado"}},
        {{"modo", "demora"}, {"segundos", 3}},
    };
    // An approved voucher first: its reply must not outlive a failed call.
    w.Reset();
    // Voucher 11 follows the 10 set above, so it is approved and leaves a kept reply for the
    // failing calls to clear.
    Factura(11);
    ASSERT_TRUE(w.Autorizar(3, 1));
    ASSERT_EQ(w.SFResultado(0), QStringLiteral("A"));
    for (const QJsonObject& modo : modos) {
        m_agencia.facturaModo(modo);
        for (const auto& o : operaciones) {
            try {
                o.llamar();
                // Reached only when the call returns without throwing.
                ADD_FAILURE() << o.operacion << " answered under "
                              << qPrintable(modo[QStringLiteral("modo")].toString());
            } catch (const soap::SoapFault& f) {
                // This handler stands before the one for AppError so that a fault counts as a
                // failure of its own: none of these modes sends one.
                ADD_FAILURE() << "taken for a fault: " << qPrintable(f.text());
            } catch (const AppError& e) {
                EXPECT_TRUE(e.text().contains(QLatin1String(o.operacion)))
                    << qPrintable(modo[QStringLiteral("modo")].toString()) << ": " << qPrintable(e.text());
            }
        }
        QString cae, vto, resultado, reproceso;
        // Autorizar is the last operation of each round, so these look at what it left after
        // throwing: no count, no code, and nothing of the voucher approved earlier.
        EXPECT_FALSE(w.AutorizarRespuesta(0, cae, vto, resultado, reproceso));
        EXPECT_EQ(w.AutorizarRespCount(), 0);
        EXPECT_EQ(w.SFCAE(0), QString());
    }
    // The server is answering again; nothing was approved meanwhile.
    m_agencia.facturaModo({});
    ASSERT_TRUE(w.RecuperaLastCMP(3, 1, d));
    // 11 is the voucher approved before the loop. The twelve failed calls, three operations in
    // four modes, did not move it.
    EXPECT_EQ(d, 11);
}

// Replies that are readable XML but not what the operation answers.
TEST_F(Wsfev1ConAgencia, RepliesThatAreNotTheOperationsAnswerAreRefused)
{
    Credenciales();
    // No voucher has the number -1, so the check after each case shows whether a refused reply
    // wrote to the output.
    double d = -1;
    // Starts with a space because it is put in straight after the element's name.
    const QString ns = QStringLiteral(" xmlns=\"http://ar.gov.afip.dif.FEV1/\"");
    // Each case gets further into the reply before it is refused: another operation's element, the
    // right name in another namespace, no result, no number, a number written with the letter O
    // ("4O"), and an error code that is not a number although CbteNro is readable.
    const struct {
        QString cuerpo;
        QString error;
    } casos[] = {
        {QStringLiteral("<FEDummyResponse%1><FEDummyResult/></FEDummyResponse>").arg(ns),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: trae el elemento "
                        "{http://ar.gov.afip.dif.FEV1/}FEDummyResponse en lugar de "
                        "{http://ar.gov.afip.dif.FEV1/}FECompUltimoAutorizadoResponse.")},
        {QStringLiteral("<FECompUltimoAutorizadoResponse xmlns=\"urn:otro\"><FECompUltimoAutorizadoResult>"
                        "<CbteNro>5</CbteNro></FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse>"),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: trae el elemento "
                        "{urn:otro}FECompUltimoAutorizadoResponse en lugar de "
                        "{http://ar.gov.afip.dif.FEV1/}FECompUltimoAutorizadoResponse.")},
        {QStringLiteral("<FECompUltimoAutorizadoResponse%1/>").arg(ns),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: falta el elemento "
                        "FECompUltimoAutorizadoResponse/FECompUltimoAutorizadoResult.")},
        {QStringLiteral("<FECompUltimoAutorizadoResponse%1><FECompUltimoAutorizadoResult><PtoVta>3</PtoVta>"
                        "</FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse>")
             .arg(ns),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: falta el elemento "
                        "FECompUltimoAutorizadoResult/CbteNro.")},
        {QStringLiteral("<FECompUltimoAutorizadoResponse%1><FECompUltimoAutorizadoResult><CbteNro>4O</CbteNro>"
                        "</FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse>")
             .arg(ns),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: el elemento "
                        "FECompUltimoAutorizadoResponse/FECompUltimoAutorizadoResult/CbteNro no es un entero de 32 "
                        "bits (\"4O\").")},
        {QStringLiteral("<FECompUltimoAutorizadoResponse%1><FECompUltimoAutorizadoResult><CbteNro>5</CbteNro>"
                        "<Errors><Err><Code>x</Code><Msg>m</Msg></Err></Errors></FECompUltimoAutorizadoResult>"
                        "</FECompUltimoAutorizadoResponse>")
             .arg(ns),
         QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: el elemento "
                        "FECompUltimoAutorizadoResponse/FECompUltimoAutorizadoResult/Errors/Err/Code no es un entero "
                        "de 32 bits (\"x\").")},
    };
    for (const auto& c : casos) {
        m_agencia.facturaModo({{"modo", "crudo"}, {"cuerpo", c.cuerpo}});
        try {
            w.RecuperaLastCMP(3, 1, d);
            ADD_FAILURE() << "read: " << qPrintable(c.cuerpo);
        } catch (const AppError& e) {
            // The whole text is compared, since it must say which element was wrong and what was
            // found there.
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_EQ(d, -1) << "a refused reply gave a number";
    }
    // The authorisation's reply without its result, and one whose detail
    // holds a number that is none: no reply is kept to read.
    w.Reset();
    // Gives Autorizar a detail to send. The reply is scripted, so the number plays no part.
    Factura(1);
    const QString sinResultado = QStringLiteral("<FECAESolicitarResponse%1/>").arg(ns);
    // The result and the code are well formed and only CbteDesde is wrong. One unreadable field is
    // enough to refuse the whole reply, approval included.
    const QString detalleMalo =
        QStringLiteral("<FECAESolicitarResponse%1><FECAESolicitarResult><FeCabResp><CantReg>1</CantReg></FeCabResp>"
                       "<FeDetResp><FECAEDetResponse><CbteDesde>uno</CbteDesde><Resultado>A</Resultado>"
                       "<CAE>71234567890123</CAE></FECAEDetResponse></FeDetResp></FECAESolicitarResult>"
                       "</FECAESolicitarResponse>")
            .arg(ns);
    for (const QString& cuerpo : {sinResultado, detalleMalo}) {
        m_agencia.facturaModo({{"modo", "crudo"}, {"cuerpo", cuerpo}});
        try {
            w.Autorizar(3, 1);
            ADD_FAILURE() << "read: " << qPrintable(cuerpo);
        } catch (const AppError& e) {
            // Only the start is compared, as the two bodies fail at different elements.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Respuesta de FECAESolicitar ilegible: ")))
                << qPrintable(e.text());
        }
        QString cae, vto, resultado, reproceso;
        EXPECT_FALSE(w.AutorizarRespuesta(0, cae, vto, resultado, reproceso));
        EXPECT_EQ(w.SFCAE(0), QString());
    }
    // The health check without its result answers false.
    m_agencia.facturaModo({{"modo", "crudo"}, {"cuerpo", QStringLiteral("<FEDummyResponse%1/>").arg(ns)}});
    QString a = QStringLiteral("x"), b, c;
    // Unlike the operations above, a missing result does not throw here: the caller gets false, as
    // from a service that is not well.
    EXPECT_FALSE(w.Dummy(a, b, c));
}

// Lists come back as one string. The advance code granted halfway is then passed on to the calls
// that query it, report no movement under it and inform a voucher with it.
TEST_F(Wsfev1ConAgencia, ParameterListsAndAdvanceCodes)
{
    Credenciales();
    QString r;
    ASSERT_TRUE(w.ParamGetTiposConcepto(r));
    // One line for each row with its fields parted by a comma and a space, and no line break after
    // the last row.
    EXPECT_EQ(r, QStringLiteral("1, Producto, 20100917, NULL\n2, Servicios, 20100917, NULL\n"
                                "3, Productos y Servicios, 20100917, NULL"));
    ASSERT_TRUE(w.ParamGetTiposMonedas(r));
    EXPECT_EQ(r, QStringLiteral("PES, Pesos Argentinos, 20090403, NULL\nDOL, Dolar Estadounidense, 20090403, NULL\n"
                                "060, Euro, 20090403, NULL"));
    double cotizacion = 0;
    QString fecha;
    // An unknown currency is the agency's error, so the answer is false with its code and nothing
    // is thrown.
    EXPECT_FALSE(w.ParamGetCotizacion(QStringLiteral("XXX"), cotizacion, fecha));
    EXPECT_EQ(w.ErrorCode(), 601);

    QString caea, desde, hasta, tope, proceso;
    ASSERT_TRUE(w.CAEASolicitar(202611, 2, caea, desde, hasta, tope, proceso));
    // Compared as one list, so that outputs filled in the wrong order show up together in a single
    // failure.
    EXPECT_EQ(QStringList({caea, desde, hasta, tope, proceso}),
              QStringList({QStringLiteral("31234567890123"), kHoy, QStringLiteral("20261204"),
                           QStringLiteral("20261212"), kHoy}));
    // Asking again for the same period and order must give the code already granted, not a new
    // one.
    ASSERT_TRUE(w.CAEAConsultar(202611, 2, caea, desde, hasta, tope, proceso));
    EXPECT_EQ(caea, QStringLiteral("31234567890123"));
    ASSERT_TRUE(w.CAEASinMovimientoInformar(3, caea, r));
    EXPECT_EQ(r, QStringLiteral("A"));
    ASSERT_TRUE(w.CAEASinMovimientoConsultar(3, caea, r));
    EXPECT_EQ(r, QStringLiteral("31234567890123, 20261120, 3"));

    // The pending details informed under the advance code.
    w.AgregaFactura(1, 80, 30711111114, 5, 5, kHoy, 121, 0, 100, 0, QString(), QString(), QString(),
                    QStringLiteral("PES"), 1, QString(), 1);
    // 100 + 21 = 121, the voucher's total. The tax below has a base of 100 but an amount of 0, so
    // it leaves the total alone.
    w.AgregaIVA(5, 100, 21);
    w.AgregaTributo(99, QStringLiteral("Perc"), 100, 1, 0);
    w.AgregaCompAsoc(1, 3, 4, 30711111114, kHoy);
    // Takes the point of sale and then the type, as the header checked below shows, and sends the
    // pending voucher under the code obtained above.
    ASSERT_TRUE(w.CAEAInformar(3, 1, caea));
    // Read right after the call, while the last request is still the one that informed the
    // voucher.
    const QString cuerpo = UltimoPedido()[QStringLiteral("cuerpo")].toString();
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<FeCabReq><CantReg>1</CantReg><PtoVta>3</PtoVta><CbteTipo>1</CbteTipo>"
                                               "</FeCabReq>")))
        << qPrintable(cuerpo);
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<CAEA>31234567890123</CAEA></FECAEADetRequest>")));
    // Associated vouchers travel without CUIT and date, taxes without base.
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<CbteAsoc><Tipo>1</Tipo><PtoVta>3</PtoVta><Nro>4</Nro><Cuit>0</Cuit>"
                                               "</CbteAsoc>")));
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<Tributo><Id>99</Id><Desc>Perc</Desc><BaseImp>0</BaseImp>")));
}

TEST_F(Wsfev1ConAgencia, LoginFailureGivesTheLoginClientsError)
{
    // Scripts the refusal of the login itself, so this test needs no credentials.
    m_agencia.loginConFalla(QStringLiteral("600"), QStringLiteral("No autorizado"));
    EXPECT_FALSE(w.Login(m_agencia.certificadoEmisor(), m_agencia.claveEmisor(), m_agencia.urlLogin()));
    // Code and text come from the login service but are read from the invoice client, so a caller
    // has one place to look.
    EXPECT_EQ(w.ErrorCode(), 600);
    EXPECT_EQ(w.ErrorDesc(), QStringLiteral("No autorizado"));
    EXPECT_TRUE(w.Token().isEmpty());
    // The raw reply is kept after a failed login too.
    EXPECT_TRUE(w.XmlResponse().contains("No autorizado"));
}

// Works on files alone, so it uses the plain cache fixture and starts no agency.
TEST_F(CacheDePrueba, DeleteTokenFileRemovesOnlyTheCacheOfTheClientsCuit)
{
    const QString otro = QStringLiteral("30711111114");
    // Expires an hour from now, so that age plays no part in what is read back.
    const EntradaToken e{QStringLiteral("T"), QStringLiteral("S"), QDateTime::currentDateTime().addSecs(3600)};
    GuardarEntradaToken(ArchivoTokens(kCuit), kServicioWsfe, e);
    GuardarEntradaToken(ArchivoTokens(otro), kServicioWsfe, e);
    // Fatal and placed before the deletion: if the path were outside the test's folder,
    // DeleteTokenFile would remove a real cache.
    ASSERT_TRUE(ArchivoTokens(kCuit).startsWith(m_cache.path()));
    Twsfev1 w;
    // The CUIT decides which file is deleted, so it has to be set first.
    w.SetCUIT(kCuit);
    w.DeleteTokenFile();
    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit)));
    EXPECT_TRUE(QFile::exists(ArchivoTokens(otro)));
    // Reading the entry back shows that the other CUIT's file kept its contents and not just its
    // place on disk.
    EXPECT_EQ(LeerEntradaToken(ArchivoTokens(otro), kServicioWsfe).Token, QStringLiteral("T"));
}
