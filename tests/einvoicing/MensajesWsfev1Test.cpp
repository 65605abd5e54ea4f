// The invoice service's message table and the one writer and reader over
// it: every class travels and comes back equal, every operation has its
// request and response under the service's names, the wire rules hold
// (optional members, empty values, numbers whatever the locale), and the
// invoice client's request is built as the agency expects it.
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/Twsfev1.h"
#include "einvoicing/bindings/Wsfev1Soap.h"
#include "LlenadoSoap.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include <clocale>
#include <cmath>
#include <limits>

using namespace trv;
using namespace trv::soap;

namespace {

// The helpers below write and check with this constant, while the table test and the expected
// bodies spell the namespace out. A changed constant therefore fails there instead of agreeing
// with itself.
const QString kNs = kEspacioWsfev1;

// Doubles with fifteen digits, tiny, negative and at the edge of what a
// reply may carry; only the kinds the invoice service uses. The special
// values are written (see the wire rules) but never read back.
void Llenar(ObjetoSoap& o, int& semilla, bool opcionales)
{
    // The seed goes up by one before each member and picks the double by remainder over these
    // nine. AlicIva starts at 7, the length of its name, so its third member Importe gets seed 10,
    // and 10 % 9 = 1 gives -0.01. The two values of fifteen nines are the widest a reply may
    // carry, and 21.0 / 8 is 2.625, exact in binary. The closing true turns a decimal, day,
    // enumeration or text list in this table into a test failure.
    test::LlenarSoap(
        o, semilla, opcionales,
        {1210.5, -0.01, 123456789012345.0, 1e-7, 0.0, 100.0, 999999999999999.0, -999999999999999.0, 21.0 / 8}, true);
}

// The object through the whole road: into an envelope, its text read back.
std::unique_ptr<ObjetoSoap> IdaYVuelta(const ObjetoSoap& o)
{
    // The object goes out as bytes and is parsed again from them, so escaping and the UTF-8
    // encoding are tested along with the members.
    const ElementoSoap cuerpo =
        LeerSobre(EscribirSobre(EscribirObjeto(o, o.Clase().xml, kNs)), QStringLiteral("prueba"));
    // The caller picks the class to read into, so the element's own name and namespace are checked
    // here. The name is the wire name (xml), which for a few requests differs from the class name.
    EXPECT_EQ(cuerpo.nombre, o.Clase().xml);
    EXPECT_EQ(cuerpo.espacio, kNs);
    // The last argument is the operation name that the reader puts in its error texts.
    return LeerObjeto(cuerpo, o.Clase(), QStringLiteral("prueba"));
}

QString Texto(const ObjetoSoap& o) { return QString::fromUtf8(EscribirSobre(EscribirObjeto(o, o.Clase().xml, kNs))); }

// The body's text of an object, without the envelope around it.
QString Cuerpo(const ObjetoSoap& o)
{
    // Both cuts look for the exact tags the writer emits, prefix included. A writer that changed
    // its prefix or gave the body attributes would make the cuts fall elsewhere and the exact
    // comparisons fail.
    QString t = Texto(o);
    const QString inicio = QStringLiteral("<SOAP-ENV:Body>");
    t = t.mid(t.indexOf(inicio) + inicio.size());
    return t.left(t.indexOf(QStringLiteral("</SOAP-ENV:Body>")));
}

} // namespace

TEST(MensajesWsfev1, TableHoldsTheServicesClassesAndOperationsUnderItsNames)
{
    const EsquemaSoap& e = EsquemaWsfev1();
    // The counts are pinned so that a row lost from or added to the table is noticed even when the
    // checks below, which walk whatever is there, would still pass.
    EXPECT_EQ(e.Clases().size(), 111u);
    EXPECT_EQ(e.Espacio(), QStringLiteral("http://ar.gov.afip.dif.FEV1/"));
    ASSERT_EQ(e.Operaciones().size(), 19u);

    // Each request and response is named after its operation; the four
    // request classes whose names carry a P travel without it.
    QSet<const ClaseSoap*> usadas;
    for (const OperacionSoap& o : e.Operaciones()) {
        // The namespace ends in a slash, so the action is the operation's name appended to it with
        // no separator.
        EXPECT_EQ(o.accion, kNs + o.nombre);
        EXPECT_EQ(o.pedido->xml, o.nombre);
        EXPECT_EQ(o.respuesta->xml, o.nombre + QStringLiteral("Response"));
        // Only a request class may differ from its wire name; a response has the same name in
        // both.
        EXPECT_EQ(o.respuesta->nombre, o.respuesta->xml);
        EXPECT_EQ(o.respuesta->miembros.size(), 1u) << qPrintable(o.nombre);
        // A response wraps its outcome in a single member, so FEDummyResponse holds just
        // FEDummyResult. The client reaches a result through that name.
        EXPECT_EQ(o.respuesta->miembros.at(0).nombre, o.nombre + QStringLiteral("Result"));
        usadas << o.pedido << o.respuesta;
    }
    // The set drops repeated pointers, so 38, two for each of the 19 operations, also proves that
    // no two operations share a request or response class.
    EXPECT_EQ(usadas.size(), 38);
    int conP = 0;
    for (const auto& c : e.Clases()) {
        // Classes are looked up by nombre and written by xml: PFEDummy is found under that name
        // and travels as FEDummy.
        if (c->nombre != c->xml) {
            ++conP;
            EXPECT_EQ(c->nombre, QLatin1Char('P') + c->xml);
        }
    }
    EXPECT_EQ(conP, 4);
    // With the count of four above, these names settle which requests carry the P. The operation
    // itself is looked up under the name without it.
    for (const char* p : {"FECAESolicitar", "FECompTotXRequest", "FEDummy", "FECompUltimoAutorizado"})
        EXPECT_EQ(e.Operacion(QLatin1String(p))->pedido->nombre, QStringLiteral("P") + QLatin1String(p));

    // A derived class begins with its base's members; wrappers hold one
    // optional array named after their item class.
    const ClaseSoap* det = e.Clase(QStringLiteral("FECAEADetRequest"));
    // The test must stop here on a null class, because the next lines read through the pointer.
    ASSERT_NE(det, nullptr);
    // The base is compared by address: it has to be the table's own class object, not an equal
    // copy.
    EXPECT_EQ(det->base, e.Clase(QStringLiteral("FEDetRequest")));
    // The first member comes from the base and the last is the class's own, which shows the base's
    // members placed in front. Members are written in this order, so it decides the order of
    // elements on the wire.
    EXPECT_EQ(det->miembros.front().nombre, QStringLiteral("Concepto"));
    EXPECT_EQ(det->miembros.back().nombre, QStringLiteral("CAEA"));
    const ClaseSoap* cons = e.Clase(QStringLiteral("FECompConsResponse"));
    EXPECT_EQ(cons->miembros.size(), 23u + 8u);
    for (const auto& c : e.Clases()) {
        if (!c->nombre.startsWith(QStringLiteral("ArrayOf")))
            continue;
        // The size has to be settled before front() is called, which is undefined on an empty
        // list. ArrayOfAlicIva, for example, holds one optional array called AlicIva, whose items
        // are of class AlicIva.
        ASSERT_EQ(c->miembros.size(), 1u) << qPrintable(c->nombre);
        const MiembroSoap& m = c->miembros.front();
        EXPECT_EQ(m.tipo, TipoMiembro::Arreglo);
        EXPECT_TRUE(m.opcional);
        EXPECT_EQ(QStringLiteral("ArrayOf") + m.clase->nombre, c->nombre);
        EXPECT_EQ(m.nombre, m.clase->nombre);
    }
    // Members the client relies on, with their kinds.
    const struct {
        // The kind belongs to the pair of class and member, not to the name alone: Cuit is text in
        // FEAuthRequest and a 64-bit integer in CbteAsoc.
        const char* clase;
        const char* miembro;
        TipoMiembro tipo;
        bool opcional;
    } miembros[] = {
        {"FEAuthRequest", "Cuit", TipoMiembro::Texto, false},
        {"FEDetRequest", "CanMisMonExt", TipoMiembro::Texto, false},
        {"FEDetRequest", "CondicionIVAReceptorId", TipoMiembro::Int32, false},
        {"FEDetRequest", "CbteFch", TipoMiembro::Texto, true},
        {"Tributo", "Id", TipoMiembro::Int16, false},
        {"CbteAsoc", "Cuit", TipoMiembro::Int64, false},
        {"FERecuperaLastCbteResponse", "CbteNro", TipoMiembro::Int32, false},
        {"FECAEASolicitar", "Orden", TipoMiembro::Int16, false},
        {"Cotizacion", "MonCotiz", TipoMiembro::Doble, false},
        {"FECAEResponse", "Errors", TipoMiembro::Objeto, true},
    };
    for (const auto& m : miembros) {
        const ClaseSoap* c = e.Clase(QLatin1String(m.clase));
        ASSERT_NE(c, nullptr) << m.clase;
        const int i = c->Indice(QLatin1String(m.miembro));
        // A negative index means the class has no such member. It must stop the test before the
        // cast to size_t, which would turn -1 into an enormous index.
        ASSERT_GE(i, 0) << m.clase << "." << m.miembro;
        EXPECT_EQ(c->miembros[size_t(i)].tipo, m.tipo) << m.clase << "." << m.miembro;
        EXPECT_EQ(c->miembros[size_t(i)].opcional, m.opcional) << m.clase << "." << m.miembro;
    }
}

// Every class, filled with every member set and again with only the required
// ones, is written and read back equal.
TEST(MensajesWsfev1, EveryClassWrittenAndReadBackIsEqual)
{
    for (const auto& c : EsquemaWsfev1().Clases()) {
        // The second pass matters most for the ArrayOf wrappers: their one member is optional, so
        // they travel as empty elements and must still come back equal.
        for (bool opcionales : {true, false}) {
            ObjetoSoap o(*c);
            // Starting from the length of the name varies the values between classes and keeps
            // them the same from run to run, so a failure can be repeated. The filler advances the
            // seed by reference through nested objects too.
            int semilla = int(c->nombre.size());
            Llenar(o, semilla, opcionales);
            const auto leido = IdaYVuelta(o);
            EXPECT_TRUE(*leido == o) << qPrintable(c->nombre) << (opcionales ? " (all members)" : " (required ones)")
                                     << "\n"
                                     << qPrintable(Texto(o)) << "\n"
                                     << qPrintable(Texto(*leido));
        }
    }
}

TEST(MensajesWsfev1, WireRulesForOptionalEmptyAndMissingMembers)
{
    const EsquemaSoap& e = EsquemaWsfev1();
    const struct {
        const char* caso;
        std::function<void(ObjetoSoap&)> llenar;
        const char* clase;
        // The body is compared as exact text, so the order of elements, the place of xmlns and the
        // form of an empty element (an opening and a closing tag) are all part of the rule.
        const char* cuerpo;
    } casos[] = {
        {"an empty request is an empty element", [](ObjetoSoap&) {}, "PFEDummy",
         "<FEDummy xmlns=\"http://ar.gov.afip.dif.FEV1/\"></FEDummy>"},
        {"required members always, optional ones once set",
         [](ObjetoSoap& o) { o.SetTexto(QStringLiteral("Sign"), QStringLiteral("S")); }, "FEAuthRequest",
         "<FEAuthRequest xmlns=\"http://ar.gov.afip.dif.FEV1/\"><Sign>S</Sign></FEAuthRequest>"},
        {"empty text is left out, set or required",
         [](ObjetoSoap& o) {
             // Cuit is a required member, yet an empty text is not written even for it. Required
             // therefore guarantees an element for numbers, which go out as 0, but not for texts.
             o.SetTexto(QStringLiteral("Token"), QString());
             o.SetTexto(QStringLiteral("Cuit"), QString());
         },
         "FEAuthRequest", "<FEAuthRequest xmlns=\"http://ar.gov.afip.dif.FEV1/\"></FEAuthRequest>"},
        {"integers and doubles required are written at zero", [](ObjetoSoap&) {}, "AlicIva",
         "<AlicIva xmlns=\"http://ar.gov.afip.dif.FEV1/\"><Id>0</Id><BaseImp>0</BaseImp><Importe>0</Importe></AlicIva>"},
        {"an optional object member without object is left out",
         [](ObjetoSoap& o) { o.SetEntero(QStringLiteral("PtoVta"), 3); }, "PFECompUltimoAutorizado",
         "<FECompUltimoAutorizado xmlns=\"http://ar.gov.afip.dif.FEV1/\"><PtoVta>3</PtoVta><CbteTipo>0</CbteTipo>"
         "</FECompUltimoAutorizado>"},
        {"arrays inline, items named after their class, in order",
         [](ObjetoSoap& o) {
             // NuevoItem appends and returns the new item, so it is filled in place and the items
             // travel in the order of the calls.
             for (int i = 1; i <= 3; ++i)
                 o.NuevoItem(QStringLiteral("Opcional")).SetTexto(QStringLiteral("Id"), QString::number(i));
         },
         "ArrayOfOpcional",
         "<ArrayOfOpcional xmlns=\"http://ar.gov.afip.dif.FEV1/\"><Opcional><Id>1</Id></Opcional><Opcional><Id>2</Id>"
         "</Opcional><Opcional><Id>3</Id></Opcional></ArrayOfOpcional>"},
        {"special doubles and fifteen significant digits",
         [](ObjetoSoap& o) {
             // Special values can be written, in the spelling of XML Schema (NaN, INF, -INF),
             // though the reader refuses them in a reply's amounts.
             o.SetDoble(QStringLiteral("BaseImp"), std::numeric_limits<double>::quiet_NaN());
             o.SetDoble(QStringLiteral("Alic"), -std::numeric_limits<double>::infinity());
             // This sum is 0.30000000000000004 at seventeen digits. Cut to fifteen significant
             // digits it becomes 0.3, so the noise of binary arithmetic does not reach the wire.
             o.SetDoble(QStringLiteral("Importe"), 0.1 + 0.2);
             // Id is set last but written first: the table fixes the order of elements, not the
             // order of the calls. The value is the lowest a 16-bit integer holds.
             o.SetEntero(QStringLiteral("Id"), -32768);
         },
         "Tributo",
         "<Tributo xmlns=\"http://ar.gov.afip.dif.FEV1/\"><Id>-32768</Id><BaseImp>NaN</BaseImp><Alic>-INF</Alic>"
         "<Importe>0.3</Importe></Tributo>"},
    };
    for (const auto& c : casos) {
        ObjetoSoap o(*e.Clase(QLatin1String(c.clase)));
        c.llenar(o);
        EXPECT_EQ(Cuerpo(o), QString::fromUtf8(c.cuerpo)) << c.caso;
    }
}

// Under the Argentine regional settings (a comma for decimals) amounts still
// travel with a point.
TEST(MensajesWsfev1, AmountsTravelWithAPointWhateverTheRegionalSettings)
{
    const QLocale antes;
    // The returned text belongs to the C library and a later setlocale call may overwrite it,
    // hence the copy into a string before the locale is changed.
    const std::string numericoAntes = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Qt and the C library keep separate numeric locales, and a number could be formatted through
    // either, so both are switched. Where the system lacks this locale the call changes nothing
    // and the Qt one alone carries the test.
    std::setlocale(LC_NUMERIC, "es_AR.UTF-8");
    // The locales belong to the whole process. Restoring them in a destructor covers the early
    // return of a failed ASSERT and an exception as well, so later tests do not inherit the comma.
    struct Restaurar {
        QLocale l;
        std::string n;
        ~Restaurar()
        {
            QLocale::setDefault(l);
            std::setlocale(LC_NUMERIC, n.c_str());
        }
    } restaurar{antes, numericoAntes};
    // Without a decimal comma in force the checks below would pass and prove nothing.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    Twsfev1 w;
    w.AgregaFactura(1, 80, 20111111112, 1, 1, QStringLiteral("20261120"), 1210.5, 0, 1000.5, 0, QString(), QString(),
                    QString(), QStringLiteral("PES"), 1, QString(), 5);
    w.AgregaIVA(5, 1000.5, 210);
    const QString t = Texto(*w.PedidoPendiente());
    EXPECT_TRUE(t.contains(QStringLiteral("<ImpTotal>1210.5</ImpTotal>"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("<ImpNeto>1000.5</ImpNeto>")));
    EXPECT_FALSE(t.contains(QStringLiteral("1210,5")));
    double leido = 0;
    // 1210.5 is exact in binary, so the value read can be compared with plain equality.
    ASSERT_TRUE(LeerDoble(QStringLiteral("1210.5"), leido));
    EXPECT_EQ(leido, 1210.5);
    // The comma is refused even while it is the regional decimal sign; it is neither taken as a
    // decimal point nor skipped.
    EXPECT_FALSE(LeerDoble(QStringLiteral("1210,5"), leido));
}

TEST(MensajesWsfev1, NumbersReadOnlyWhenTheyAreNumbers)
{
    // Blanks around a number are accepted and blanks inside are not, infinity counts only in
    // capitals, and hexadecimal is refused. 1e999 is too large for a double and is refused too,
    // rather than read as infinity.
    const struct {
        const char* texto;
        bool lee;
        double valor;
    } casos[] = {
        {"1210.5", true, 1210.5}, {" -0.01 ", true, -0.01},  {"1E3", true, 1000}, {"7", true, 7},
        {"INF", true, INFINITY},  {"-INF", true, -INFINITY}, {"1,5", false, 0},   {"", false, 0},
        {"abc", false, 0},        {"1.2.3", false, 0},       {"inf", false, 0},   {"0x10", false, 0},
        {"1e999", false, 0},      {"12 3", false, 0},
    };
    for (const auto& c : casos) {
        double v = 0;
        EXPECT_EQ(LeerDoble(QLatin1String(c.texto), v), c.lee) << c.texto;
        if (c.lee) {
            EXPECT_EQ(v, c.valor) << c.texto;
        }
    }
    // NaN differs from itself, so it cannot go in the table above, which compares with equality.
    double nan = 0;
    EXPECT_TRUE(LeerDoble(QStringLiteral("NaN"), nan));
    EXPECT_TRUE(std::isnan(nan));
}

// A reply member that is not a number of its kind is refused naming the
// operation and the element; the reader never hands back half an object.
TEST(MensajesWsfev1, ReplyMemberThatIsNotItsKindIsRefusedNamingOperationAndElement)
{
    const ClaseSoap& clase = *EsquemaWsfev1().Clase(QStringLiteral("FECompUltimoAutorizadoResponse"));
    // 2147483648 is one past the largest 32-bit integer, so it tests the range and not the syntax.
    // An empty element is an error too, unlike an absent one, and the last value puts a child
    // element where a number belongs.
    const struct {
        const char* valor;
        const char* tipo;
    } casos[] = {{"abc", "entero de 32 bits"},
                 {"2147483648", "entero de 32 bits"},
                 {"", "entero de 32 bits"},
                 {"12.5", "entero de 32 bits"},
                 {"<x>1</x>", "entero de 32 bits"}};
    for (const auto& c : casos) {
        const QByteArray sobre =
            QByteArray("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soap:Body><FECompUltimoAutorizadoResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\">"
                       "<FECompUltimoAutorizadoResult><PtoVta>3</PtoVta><CbteNro>") +
            c.valor +
            "</CbteNro></FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse></soap:Body></soap:Envelope>";
        // The failure line is reached only when the reader does not throw. An exception of another
        // type is not caught here and fails the test.
        try {
            LeerObjeto(LeerSobre(sobre), clase, QStringLiteral("FECompUltimoAutorizado"));
            ADD_FAILURE() << "read: " << c.valor;
        } catch (const AppError& e) {
            // The whole message is compared. Its path starts at the response element and goes down
            // to the bad member, and the value is quoted as received; for the child element the
            // quotes are empty, since there is no text of its own.
            EXPECT_EQ(e.text(),
                      QStringLiteral("Respuesta de FECompUltimoAutorizado ilegible: el elemento "
                                     "FECompUltimoAutorizadoResponse/FECompUltimoAutorizadoResult/CbteNro "
                                     "no es un %1 (\"%2\").")
                          .arg(QLatin1String(c.tipo), QString::fromLatin1(c.valor).startsWith(QLatin1Char('<'))
                                                          ? QString()
                                                          : QLatin1String(c.valor)))
                << c.valor;
        }
    }
    // Absent members keep their initial values; unknown elements are passed over.
    const auto leido = LeerObjeto(
        LeerSobre(
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<FECompUltimoAutorizadoResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FECompUltimoAutorizadoResult>"
            "<Otro>x</Otro><CbteNro>41</CbteNro></FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse>"
            "</soap:Body></soap:Envelope>"),
        clase, QStringLiteral("FECompUltimoAutorizado"));
    const ObjetoSoap* r = leido->Objeto(QStringLiteral("FECompUltimoAutorizadoResult"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Entero(QStringLiteral("CbteNro")), 41);
    // Zero alone cannot tell an absent PtoVta from one sent as 0; Especificado makes that
    // difference.
    EXPECT_EQ(r->Entero(QStringLiteral("PtoVta")), 0);
    EXPECT_FALSE(r->Especificado(QStringLiteral("PtoVta")));
    EXPECT_EQ(r->Objeto(QStringLiteral("Errors")), nullptr);
}

// An amount of a reply that is no finite number, or one beyond the fifteen
// digits a double travels with, is a reply error naming the operation and
// the element, wherever it stands (a total, a VAT row's amount, a rate).
TEST(MensajesWsfev1, ReplyAmountThatIsNoFiniteNumberIsRefusedNamingOperationAndElement)
{
    // LeerDoble by itself accepts INF and NaN. The refusal tested here comes from LeerObjeto,
    // which sets a stricter range for the doubles of a reply.
    const ClaseSoap& clase = *EsquemaWsfev1().Clase(QStringLiteral("FECompConsultarResponse"));
    // The placeholders are not in the order of the arguments: %3, the rate, stands before %2, the
    // VAT row's amount.
    const auto sobre = [](const QString& total, const QString& iva, const QString& cotizacion) {
        return (QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                               "<FECompConsultarResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FECompConsultarResult>"
                               "<ResultGet><ImpTotal>%1</ImpTotal><MonCotiz>%3</MonCotiz><Iva><AlicIva><Id>5</Id>"
                               "<BaseImp>1000</BaseImp><Importe>%2</Importe></AlicIva></Iva></ResultGet>"
                               "</FECompConsultarResult></FECompConsultarResponse></soap:Body></soap:Envelope>")
                    .arg(total, iva, cotizacion))
            .toUtf8();
    };
    const QString ruta = QStringLiteral("FECompConsultarResponse/FECompConsultarResult/ResultGet/");
    const struct {
        const char* total;
        const char* iva;
        const char* cotizacion;
        // The limit lies between 999999999999999, accepted with either sign, and 1E15, the first
        // value with sixteen digits. Exponents as such are fine: 2.1e2 is read as 210.
        const char* elemento; // empty: read
    } casos[] = {
        {"NaN", "210", "1", "ImpTotal"},    {"INF", "210", "1", "ImpTotal"},
        {"-INF", "210", "1", "ImpTotal"},   {"+INF", "210", "1", "ImpTotal"},
        {"1e300", "210", "1", "ImpTotal"},  {"-1e300", "210", "1", "ImpTotal"},
        {"1E15", "210", "1", "ImpTotal"},   {"1210", "NaN", "1", "Iva/AlicIva/Importe"},
        {"1210", "210", "INF", "MonCotiz"}, {"999999999999999", "-999999999999999", "0.000001", ""},
        {" 1210.00 ", "2.1e2", "1", ""},
    };
    for (const auto& c : casos) {
        const QByteArray texto = sobre(QLatin1String(c.total), QLatin1String(c.iva), QLatin1String(c.cotizacion));
        if (!*c.elemento) {
            EXPECT_NO_THROW(LeerObjeto(LeerSobre(texto), clase, QStringLiteral("FECompConsultar"))) << c.total;
            continue;
        }
        // The message must quote the value of the element at fault, so it is picked by the
        // element's name. The QByteArray makes == compare the text instead of the addresses of two
        // literals.
        const QString valor = QLatin1String(QByteArray(c.elemento) == "ImpTotal"   ? c.total
                                            : QByteArray(c.elemento) == "MonCotiz" ? c.cotizacion
                                                                                   : c.iva)
                                  .trimmed();
        try {
            LeerObjeto(LeerSobre(texto), clase, QStringLiteral("FECompConsultar"));
            ADD_FAILURE() << "read: " << c.total << " " << c.iva << " " << c.cotizacion;
        } catch (const AppError& e) {
            // A value out of range has its own wording, distinct from that of a member that is no
            // number. The path names the row's class, AlicIva, but not its position in the array.
            EXPECT_EQ(e.text(), QStringLiteral("Respuesta de FECompConsultar ilegible: el elemento %1%2 está fuera "
                                               "del rango de un número real (\"%3\").")
                                    .arg(ruta, QLatin1String(c.elemento), valor))
                << c.total;
        }
    }
}

TEST(MensajesWsfev1, MembersUsedAsWhatTheyAreNotAreFaultsOfTheProgram)
{
    ObjetoSoap t(*EsquemaWsfev1().Clase(QStringLiteral("Tributo")));
    EXPECT_THROW(t.SetTexto(QStringLiteral("Nada"), QString()), AppError);
    // Id exists but is an integer, so the kind is checked as well as the name.
    EXPECT_THROW(t.SetTexto(QStringLiteral("Id"), QString()), AppError);
    // The setter checks the width in the table: 32767 is the last value that fits.
    EXPECT_THROW(t.SetEntero(QStringLiteral("Id"), 32768), AppError); // a 16-bit code
    EXPECT_THROW(t.NuevoObjeto(QStringLiteral("Desc")), AppError);
    // The refused calls above left no trace, so a caller that catches the error still holds an
    // unchanged object.
    EXPECT_FALSE(t.Especificado(QStringLiteral("Id")));
    ObjetoSoap lista(*EsquemaWsfev1().Clase(QStringLiteral("ArrayOfAlicIva")));
    // An array takes only items of the class its table row names, and a Tributo is not an AlicIva.
    EXPECT_THROW(lista.AgregarItem(QStringLiteral("AlicIva"), t), AppError);
    // A table that names a class it lacks is refused whole.
    const FilaClase mala[] = {{"A", nullptr, nullptr, "B:Falta?"}};
    EXPECT_THROW(EsquemaSoap(QStringLiteral("urn:x"), mala, {}), AppError);
    // Here the base does exist, but in a later row. A base has to come before the classes derived
    // from it, so the order of rows is part of the table's rules.
    const FilaClase baseDespues[] = {{"A", nullptr, "B", ""}, {"B", nullptr, nullptr, "x:s"}};
    EXPECT_THROW(EsquemaSoap(QStringLiteral("urn:x"), baseDespues, {}), AppError);
}

TEST(Wsfev1Soap, ProxyGetterBindsTheAddressOrTheTestingService)
{
    EXPECT_TRUE(DireccionWsfePrueba().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(DireccionWsfePrueba().endsWith(QStringLiteral("/wsfev1/service.asmx")));
    EXPECT_TRUE(DireccionWsfeProduccion().endsWith(QStringLiteral("/wsfev1/service.asmx")));
    EXPECT_NE(DireccionWsfePrueba(), DireccionWsfeProduccion());

    // The flag decides which proxy field receives the address: URL when false, WSDLLocation when
    // true. The other stays empty. An empty address means the testing service, with ?wsdl added in
    // the second case.
    const struct {
        bool wsdl;
        const char* direccion;
        QString url;
        QString wsdlLugar;
    } casos[] = {
        {false, "", DireccionWsfePrueba(), QString()},
        {false, "https://127.0.0.1:4443/wsfev1/service.asmx",
         QStringLiteral("https://127.0.0.1:4443/wsfev1/service.asmx"), QString()},
        {true, "", QString(), DireccionWsfePrueba() + QStringLiteral("?wsdl")},
        {true, "https://h/wsfev1/service.asmx?wsdl", QString(), QStringLiteral("https://h/wsfev1/service.asmx?wsdl")},
    };
    for (const auto& c : casos) {
        // A new proxy for each case, so a field left from the previous one cannot pass for
        // something the getter set. The test keeps a share of it to look inside after the call.
        auto proxy = std::make_shared<ProxySoap>();
        EXPECT_NE(Getwsfev1Soap(c.wsdl, QLatin1String(c.direccion), proxy), nullptr);
        EXPECT_EQ(proxy->URL, c.url) << c.direccion;
        EXPECT_EQ(proxy->WSDLLocation, c.wsdlLugar) << c.direccion;
        EXPECT_EQ(proxy->Service, c.wsdl ? QStringLiteral("Service") : QString());
        EXPECT_EQ(proxy->Port, c.wsdl ? QStringLiteral("ServiceSoap12") : QString());
    }
    EXPECT_NE(Getwsfev1Soap(false, QString()), nullptr);
    // A request of another operation is not sent.
    auto w = Getwsfev1Soap(false, QStringLiteral("https://127.0.0.1:1/wsfev1/service.asmx"));
    // The request is built for FECAESolicitar and invoked as FEDummy, a mismatch that has to end
    // in an error.
    EXPECT_THROW(w->Invocar(QStringLiteral("FEDummy"), *w->NuevoPedido(QStringLiteral("FECAESolicitar"))), AppError);
    EXPECT_THROW(w->NuevoPedido(QStringLiteral("FENoExiste")), AppError);
}

// The request the invoice client builds, before it is sent.
TEST(Twsfev1, DetailsAndTheirRowsAttachToTheLastDetail)
{
    Twsfev1 w;
    EXPECT_EQ(w.URL(), DireccionWsfePrueba());
    EXPECT_EQ(w.ErrorCode(), 0);
    // Nothing to add to yet.
    for (const auto& agrega : std::initializer_list<std::function<void()>>{
             [&] { w.AgregaIVA(5, 100, 21); },
             [&] { w.AgregaTributo(99, QStringLiteral("x"), 100, 1, 1); },
             [&] { w.AgregaOpcional(QStringLiteral("2101"), QStringLiteral("x")); },
             [&] { w.AgregaCompAsoc(1, 3, 7, 20111111112, QStringLiteral("20261101")); },
         }) {
        // A row belongs to the last invoice added, and with no invoice there is nowhere to put it,
        // so the call throws instead of opening one.
        EXPECT_THROW(agrega(), AppError);
    }
    w.Reset();
    EXPECT_THROW(w.AgregaIVA(5, 100, 21), AppError);

    w.AgregaFactura(1, 80, 20111111112, 8, 8, QStringLiteral("20261120"), 121, 0, 100, 0, QString(), QString(),
                    QString(), QStringLiteral("PES"), 1, QString(), 1);
    w.AgregaFactura(2, 96, 30111222.9, 9.7, 9.2, QString(), 248.3, 0, 200, 0, QString(), QString(), QString(),
                    QStringLiteral("PES"), 1, QStringLiteral("N"), 0);
    w.AgregaIVA(5, 100, 21);
    w.AgregaIVA(4, 100, 10.5);
    w.AgregaTributo(99, QStringLiteral("Percepción"), 200, 3, 6);
    w.AgregaTributo(1, QStringLiteral("Internos"), 200, 5.4, 10.8);
    // 70000 is beyond the 32767 of a 16-bit Id and, in the next call, NaN has no integer value.
    // Both come after good rows, so the checks below can show that a refused row changes nothing.
    EXPECT_THROW(w.AgregaTributo(70000, QString(), 0, 0, 0), AppError); // no 16-bit code
    EXPECT_THROW(w.AgregaCompAsoc(1, 3, std::numeric_limits<double>::quiet_NaN(), 0, QString()), AppError);

    // These pointers and references look into the client's pending request. They are used before
    // the Reset further down, and what is compared from them is already copied into texts.
    const ObjetoSoap* req = w.PedidoPendiente()->Objeto(QStringLiteral("FeCAEReq"));
    const auto& detalles = req->Objeto(QStringLiteral("FeDetReq"))->Items(QStringLiteral("FECAEDetRequest"));
    ASSERT_EQ(detalles.size(), 2u);
    const ObjetoSoap& primero = *detalles[0];
    const ObjetoSoap& segundo = *detalles[1];
    // The wrapper of a row array appears with its first row; an invoice without rows has none, and
    // its VAT total stays at 0.
    EXPECT_EQ(primero.Objeto(QStringLiteral("Iva")), nullptr);
    EXPECT_EQ(primero.Objeto(QStringLiteral("Tributos")), nullptr);
    EXPECT_EQ(primero.Doble(QStringLiteral("ImpIVA")), 0);
    EXPECT_EQ(segundo.Objeto(QStringLiteral("Iva"))->Items(QStringLiteral("AlicIva")).size(), 2u);
    // The client adds up the totals itself as rows arrive: 21 + 10.5 = 31.5 for VAT here, and 6 +
    // 10.8 = 16.8 for the other taxes.
    EXPECT_EQ(segundo.Doble(QStringLiteral("ImpIVA")), 31.5);
    EXPECT_EQ(segundo.Objeto(QStringLiteral("Tributos"))->Items(QStringLiteral("Tributo")).size(),
              2u); // the refused one did not join
    EXPECT_EQ(segundo.Doble(QStringLiteral("ImpTrib")), 16.8);
    // The refused associated voucher did not leave an empty wrapper behind either.
    EXPECT_EQ(segundo.Objeto(QStringLiteral("CbtesAsoc")), nullptr);
    // Reals that stand for whole numbers are truncated.
    EXPECT_EQ(segundo.Entero(QStringLiteral("DocNro")), 30111222);
    // 9.7 is the telling value: rounding would give 10.
    EXPECT_EQ(segundo.Entero(QStringLiteral("CbteDesde")), 9);
    EXPECT_EQ(segundo.Entero(QStringLiteral("CbteHasta")), 9);

    // Empty dates and CanMisMonExt are not sent; CondicionIVAReceptorId 0 is.
    const QString primeroTexto = Cuerpo(primero);
    const QString segundoTexto = Cuerpo(segundo);
    EXPECT_TRUE(primeroTexto.contains(QStringLiteral("<CbteFch>20261120</CbteFch>")));
    // Searching for the bare name catches an empty element as well as a filled one.
    EXPECT_FALSE(segundoTexto.contains(QStringLiteral("CbteFch")));
    for (const char* ausente : {"FchServDesde", "FchServHasta", "FchVtoPago"})
        EXPECT_FALSE(segundoTexto.contains(QLatin1String(ausente))) << ausente;
    EXPECT_FALSE(primeroTexto.contains(QStringLiteral("CanMisMonExt")));
    // The two elements are matched side by side, which fixes their order too. The 0 is written
    // because the member is a required integer.
    EXPECT_TRUE(segundoTexto.contains(
        QStringLiteral("<CanMisMonExt>N</CanMisMonExt><CondicionIVAReceptorId>0</CondicionIVAReceptorId>")));

    // A new request forgets the details.
    w.Reset();
    EXPECT_TRUE(w.PedidoPendiente()
                    ->Objeto(QStringLiteral("FeCAEReq"))
                    ->Objeto(QStringLiteral("FeDetReq"))
                    ->Items(QStringLiteral("FECAEDetRequest"))
                    .empty());
    // The variables start with text so that the check below can tell cleared outputs from
    // untouched ones.
    QString cae = QStringLiteral("x"), vto = QStringLiteral("x"), res = QStringLiteral("x"), rep = QStringLiteral("x");
    EXPECT_FALSE(w.AutorizarRespuesta(0, cae, vto, res, rep));
    EXPECT_EQ(cae + vto + res + rep, QString());
    // With no replies held, index 0 is already past the end; the getters answer with empty text
    // rather than an error.
    EXPECT_EQ(w.AutorizarRespCount(), 0);
    EXPECT_EQ(w.AutorizarRespuestaObs(0), QString());
    EXPECT_EQ(w.SFCAE(0), QString());
    EXPECT_TRUE(w.RecuperaQTYRequest(3));
}
