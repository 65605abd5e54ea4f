// The SOAP layer's envelopes and faults, and the login binding's wire form.
#include "einvoicing/Soap.h"
#include "einvoicing/bindings/LoginCms1.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::soap;

namespace {

// The body goes in verbatim, with no escaping, so a test can hand over a fault, two elements or
// broken markup. The envelope declares the soapenv prefix, which lets the body text use it too.
QByteArray Sobre(const QByteArray& cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soapenv:Body>" +
           cuerpo + "</soapenv:Body></soapenv:Envelope>";
}

} // namespace

TEST(Soap, EnvelopeOfALoginCallHoldsTheOperationAndItsOneParameterInTheNamespace)
{
    ElementoSoap cuerpo{QStringLiteral("loginCms"), QStringLiteral("https://wsaa.test/ws/services/LoginCms"), {}, {}};
    // The child takes the parent's namespace, so the expected text declares xmlns once, on
    // loginCms, and in0 inherits it.
    cuerpo.hijos.append(ElementoSoap{QStringLiteral("in0"), cuerpo.espacio, QStringLiteral("MIIa+b/c==\r\nQQ<&>"), {}});
    // The whole output is compared byte by byte: the CR LF inside the value and the signs + / = go
    // out as they are, while <, & and > are escaped.
    EXPECT_EQ(EscribirSobre(cuerpo),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<SOAP-ENV:Body><loginCms xmlns=\"https://wsaa.test/ws/services/LoginCms\">"
                         "<in0>MIIa+b/c==\r\nQQ&lt;&amp;&gt;</in0></loginCms></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
}

TEST(Soap, ReaderGivesTheBodysElementAndReadsBackWhatTheWriterWrote)
{
    ElementoSoap cuerpo{
        QStringLiteral("FECompUltimoAutorizado"), QStringLiteral("http://ar.gov.afip.dif.FEV1/"), {}, {}};
    ElementoSoap auth{QStringLiteral("Auth"), cuerpo.espacio, {}, {}};
    auth.hijos.append(ElementoSoap{QStringLiteral("Cuit"), cuerpo.espacio, QStringLiteral("30712345674"), {}});
    cuerpo.hijos.append(auth);
    // With no namespace under a parent that has one, this element makes the writer cancel the
    // inherited default. Otherwise it would read back inside the parent's namespace.
    cuerpo.hijos.append(ElementoSoap{QStringLiteral("PtoVta"), QString(), QStringLiteral("3"), {}});

    // LeerSobre returns the element inside the Body, not the envelope, so the result compares
    // directly with cuerpo.
    const ElementoSoap leido = LeerSobre(EscribirSobre(cuerpo));
    EXPECT_EQ(leido.nombre, cuerpo.nombre);
    EXPECT_EQ(leido.espacio, cuerpo.espacio);
    // These two are ASSERTs because the lines after them index hijos and follow the pointer from
    // Hijo, which is null when there is no such child.
    ASSERT_EQ(leido.hijos.size(), 2);
    ASSERT_NE(leido.Hijo(QStringLiteral("Auth")), nullptr);
    EXPECT_EQ(leido.Hijo(QStringLiteral("Auth"))->Hijo(QStringLiteral("Cuit"))->texto, QStringLiteral("30712345674"));
    EXPECT_EQ(leido.hijos[1].espacio, QString()); // an element outside the namespace stays outside
    EXPECT_EQ(leido.hijos[1].texto, QStringLiteral("3"));
}

TEST(Soap, FaultBecomesAnErrorWithItsCodeTextActorAndDetail)
{
    const QByteArray respuesta = Sobre(
        "<soapenv:Fault><faultcode xmlns:ns1=\"http://xml.apache.org/axis/\">ns1:coe.alreadyAuthenticated</faultcode>"
        "<faultstring>El CEE ya posee un TA valido para el acceso al WSN solicitado</faultstring>"
        "<faultactor>wsaa</faultactor><detail><fault>x</fault></detail></soapenv:Fault>");
    try {
        LeerSobre(respuesta);
        // Reached only if LeerSobre returns normally: a well-formed fault must come out as an
        // exception, not as an element.
        FAIL() << "no fault raised";
    } catch (const SoapFault& f) {
        // The code keeps its prefix as written; ns1 is not replaced by the namespace that
        // faultcode declares.
        EXPECT_EQ(f.codigo(), QStringLiteral("ns1:coe.alreadyAuthenticated"));
        EXPECT_EQ(f.text(), QStringLiteral("El CEE ya posee un TA valido para el acceso al WSN solicitado"));
        EXPECT_EQ(f.actor(), QStringLiteral("wsaa"));
        // The detail is given by the name of the element inside it, fault, and not by that
        // element's text, x.
        EXPECT_EQ(f.detalle(), QStringLiteral("fault"));
        EXPECT_EQ(f.codigoNumerico(), -1);
    }
}

TEST(Soap, FaultCodeReadAsANumberOnlyWhenItIsOne)
{
    // Blanks around a number are ignored (" 12 " gives 12) and a sign is accepted (-7). Text and
    // the empty code give -1, which here means "not a number".
    const struct {
        const char* codigo;
        int numero;
    } casos[] = {
        {"ns1:coe.alreadyAuthenticated", -1}, {"600", 600}, {" 12 ", 12}, {"soapenv:Server", -1}, {"", -1}, {"-7", -7},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SoapFault(QString::fromLatin1(c.codigo), {}, {}, {}).codigoNumerico(), c.numero) << c.codigo;
}

TEST(Soap, ResponsesThatAreNotOneEnvelopeWithOneBodyElementAreUnreadable)
{
    // In order: nothing, plain text, XML with another root, an envelope in a different namespace,
    // no Body, an empty Body, two elements in the Body, an unclosed element, and a document type
    // that defines an entity. The last is well-formed, so it has to be turned down for the
    // declaration itself.
    const QByteArray casos[] = {
        "",
        "no es xml",
        "<loginCmsReturn>x</loginCmsReturn>",
        "<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\"><soapenv:Body><a/></soapenv:Body>"
        "</soapenv:Envelope>",
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"></soapenv:Envelope>",
        Sobre(""),
        Sobre("<a/><b/>"),
        Sobre("<a>sin cerrar"),
        "<!DOCTYPE x [<!ENTITY e \"boom\">]><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soapenv:Body><a>&e;</a></soapenv:Body></soapenv:Envelope>",
    };
    for (const QByteArray& c : casos) {
        try {
            LeerSobre(c);
            ADD_FAILURE() << "read: " << c.constData();
        } catch (const SoapFault&) {
            // A fault is an answer from the service, so an unreadable reply must not pass for one.
            // This handler stands before the AppError one to tell the two apart.
            ADD_FAILURE() << "taken for a fault: " << c.constData();
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Respuesta SOAP ilegible"))) << qPrintable(e.text());
        }
    }
}

// The reader keeps the open elements on a list of its own: a reply nested
// tens of thousands deep is refused at the limit, naming the call, instead of
// exhausting the stack; one as deep as the limit allows is read.
TEST(Soap, AReplyNestedBeyondTheLimitIsRefusedNamingTheCall)
{
    // Envelope, Body and r already take three of the 64 levels. So 61 nested elements reach
    // exactly 64 and are read, while 62 make 65 and are refused.
    const struct {
        int niveles; // below the body's element
        bool leido;
    } casos[] = {{60, true}, {61, true}, {62, false}, {60000, false}, {1000000, false}};
    for (const auto& c : casos) {
        const QByteArray respuesta = Sobre("<r>" + QByteArray("<a>").repeated(c.niveles) + "x" +
                                           QByteArray("</a>").repeated(c.niveles) + "</r>");
        try {
            // The second argument is the name of the call, which the error text below repeats
            // after "ilegible de".
            const ElementoSoap r = LeerSobre(respuesta, QStringLiteral("FECAESolicitar"));
            EXPECT_TRUE(c.leido) << c.niveles;
            const ElementoSoap* e = &r;
            // Goes down one level per turn and stops at a null, so a chain that came back too
            // short ends in the ASSERT below instead of a crash.
            for (int i = 0; i < c.niveles && e; ++i)
                e = e->Hijo(QStringLiteral("a"));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->texto, QStringLiteral("x"));
        } catch (const AppError& e) {
            EXPECT_FALSE(c.leido) << c.niveles;
            EXPECT_EQ(e.text(), QStringLiteral("Respuesta SOAP ilegible de FECAESolicitar: los elementos se anidan "
                                               "más de 64 niveles"));
        }
    }
}

// The limits in force are the usual ones until a test sets others.
TEST(Soap, LimitsAreAFewMegabytesAMinuteAndSixtyFourLevelsUnlessATestSetsOthers)
{
    EXPECT_EQ(LimitesSoapVigentes().bytes, 4 * 1024 * 1024);
    EXPECT_EQ(LimitesSoapVigentes().milisegundos, 60000);
    EXPECT_EQ(LimitesSoapVigentes().profundidad, 64);
    const LimitesSoap propios{7, 1024, 500}; // the envelope, its body and six more: one too many
    // The limits are shared by the whole process. A null pointer puts the usual ones back, and
    // without that call later tests would be read with a depth of 7.
    SetLimitesSoapParaPruebas(&propios);
    EXPECT_EQ(LimitesSoapVigentes().profundidad, 7);
    EXPECT_THROW(LeerSobre(Sobre("<a><b><c><d><e><f>x</f></e></d></c></b></a>")), AppError);
    SetLimitesSoapParaPruebas(nullptr);
    EXPECT_EQ(LimitesSoapVigentes().profundidad, 64);
    // The same eight levels that were refused under the limit of 7 fit easily under 64.
    EXPECT_NO_THROW(LeerSobre(Sobre("<a><b><c><d><e><f>x</f></e></d></c></b></a>")));
}

TEST(Soap, ProxyReachesHttpsAddressesOnly)
{
    soap::ProxySoap proxy;
    proxy.URL = QStringLiteral("http://127.0.0.1:1/ws/services/LoginCms");
    try {
        proxy.Invocar(QStringLiteral("loginCms"), QString(), {QStringLiteral("loginCms"), {}, {}, {}});
        FAIL() << "an http address was reached";
    } catch (const SoapFault&) {
        // A fault is something read from a reply, and a call that is refused has none. The failure
        // must therefore be a plain AppError that names the address.
        FAIL() << "no fault can come from there";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Error de comunicación con http://127.0.0.1:1/")))
            << qPrintable(e.text());
    }
}

TEST(LoginCms1, ProxyGetterBindsTheAddressOrTheTestingService)
{
    // GetLoginCMS fills in the proxy it is handed, so the test keeps its own pointer and looks at
    // the fields afterwards.
    auto proxy = std::make_shared<soap::ProxySoap>();
    GetLoginCMS(false, QString(), proxy);
    EXPECT_EQ(proxy->URL, DireccionLoginPrueba());
    EXPECT_TRUE(proxy->URL.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(proxy->URL.endsWith(QStringLiteral("/ws/services/LoginCms")));
    EXPECT_TRUE(proxy->WSDLLocation.isEmpty());

    auto propia = std::make_shared<soap::ProxySoap>();
    GetLoginCMS(false, QStringLiteral("https://127.0.0.1:4443/ws/services/LoginCms"), propia);
    EXPECT_EQ(propia->URL, QStringLiteral("https://127.0.0.1:4443/ws/services/LoginCms"));

    auto wsdl = std::make_shared<soap::ProxySoap>();
    // With true the proxy is bound through the service description: location, service and port are
    // set and URL stays empty. With false and no address it is the other way round, URL set and
    // WSDLLocation empty.
    GetLoginCMS(true, QString(), wsdl);
    EXPECT_EQ(wsdl->WSDLLocation, DireccionLoginPrueba() + QStringLiteral("?wsdl"));
    EXPECT_EQ(wsdl->Service, QStringLiteral("LoginCMSService"));
    EXPECT_EQ(wsdl->Port, QStringLiteral("LoginCms"));
    EXPECT_TRUE(wsdl->URL.isEmpty());

    EXPECT_NE(GetLoginCMS(false, QString()), nullptr); // a proxy of its own when none is given
    // The namespace of the operation is the same text as the testing address, so a change to one
    // has to keep the other in mind.
    EXPECT_EQ(EspacioLoginCms(), DireccionLoginPrueba());
}
