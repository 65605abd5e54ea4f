// The export-invoice, fiscal-bond and detailed-invoice services described on
// the one writer and reader: their tables, every class there and back, the
// requests as the agency expects them (golden files), the kinds they add
// (exact decimals, days, enumerations, unqualified children), replies that
// are not what they claim, and each request posted to the stand-in agency.
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "LlenadoSoap.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>

#include <functional>
#include <limits>

using namespace trv;
using namespace trv::soap;
using trv::test::AgenciaSimulada;

namespace {

// Every golden request carries these fixed credentials and is compared byte for byte, so changing
// the token, the sign or the CUIT means changing the golden files with them.
const QString kToken = QStringLiteral("TOKEN-DE-PRUEBA");
const QString kSign = QStringLiteral("SIGN-DE-PRUEBA");
// The value needs 64 bits: 20123456786 is well above 2147483647, the largest 32-bit signed
// integer.
constexpr qint64 kCuit = 20123456786;

// An empty result is reported here with the file name, before the caller's comparison fails with a
// less telling message. The check is an EXPECT because the fatal ASSERT macros can't be used in a
// function that returns a value.
QByteArray Golden(const QString& nombre)
{
    const QByteArray b = LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/") + nombre));
    EXPECT_FALSE(b.isEmpty()) << qPrintable(nombre);
    return b;
}

// Wraps a reply body in an envelope whose prefix is soapenv, while the project's own writer uses
// SOAP-ENV. The reader therefore meets both prefixes in these tests and has to go by the
// namespace. The text is converted to UTF-8 to match the XML declaration, which matters for
// accented text such as "está".
QByteArray Sobre(const QString& cuerpo)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
                           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>") +
            cuerpo + QStringLiteral("</soapenv:Body></soapenv:Envelope>"))
        .toUtf8();
}

// The seed is passed by reference, so the caller's variable is the one handed on. The doubles
// offered as values cover a negative, a fifteen-digit integer, a very small number that is often
// printed with an exponent, zero, and 21/8 = 2.625, which binary holds exactly.
void Llenar(ObjetoSoap& o, int& semilla, bool opcionales)
{
    test::LlenarSoap(o, semilla, opcionales, {1210.5, -0.01, 123456789012345.0, 1e-7, 0.0, 21.0 / 8});
}

// Gives the whole envelope as text, used in failure messages to show what was written next to what
// was read.
QString Texto(const ObjetoSoap& o, const EsquemaSoap& e)
{
    return QString::fromUtf8(EscribirSobre(EscribirObjeto(o, e)));
}

// Elements inside `e` that are in a namespace.
int Calificados(const ElementoSoap& e)
{
    // The element passed in isn't counted, only what lies below it at any depth. A root in a
    // namespace whose children have none gives 0; a root with one qualified child that itself
    // holds one qualified child gives 2.
    int n = 0;
    for (const ElementoSoap& h : e.hijos)
        n += (h.espacio.isEmpty() ? 0 : 1) + Calificados(h);
    return n;
}

// The schema is held as a function and not as a reference, so building the static table below
// doesn't call it; it is fetched when a test runs.
struct Servicio {
    const char* nombre;
    std::function<const EsquemaSoap&()> esquema;
};

const Servicio kServicios[] = {
    {"export invoices", EsquemaWsfexv1},
    {"fiscal bond", EsquemaWsbfev1},
    {"detailed invoices", EsquemaMtxca},
};

// The member names are parameters because the services spell them differently: Token, Sign and
// Cuit for export and bond, token, sign and cuitRepresentada for detailed invoices. The object
// must already be of the class that has those members.
void Auth(ObjetoSoap& a, const char* token, const char* sign, const char* cuit)
{
    a.SetTexto(QLatin1String(token), kToken);
    a.SetTexto(QLatin1String(sign), kSign);
    a.SetEntero(QLatin1String(cuit), kCuit);
}

// ---- The requests of the golden files ----------------------------------------------------

std::unique_ptr<ObjetoSoap> PedidoFEXAuthorize()
{
    // The request's class is taken from the operation's own table entry, so the builder can't
    // drift from the schema. Both the operation and its request pointer are dereferenced
    // unchecked, so this pattern suits only operations that take a request.
    auto p = std::make_unique<ObjetoSoap>(*EsquemaWsfexv1().Operacion(QStringLiteral("FEXAuthorize"))->pedido);
    Auth(p->NuevoObjeto(QStringLiteral("Auth")), "Token", "Sign", "Cuit");
    ObjetoSoap& c = p->NuevoObjeto(QStringLiteral("Cmp"));
    c.SetEntero(QStringLiteral("Id"), 1001);
    // This service's day is set as plain text in year-month-day digits, unlike the
    // detailed-invoice request below, which sets real dates through SetFecha.
    c.SetTexto(QStringLiteral("Fecha_cbte"), QStringLiteral("20261120"));
    c.SetEntero(QStringLiteral("Cbte_Tipo"), 19);
    c.SetEntero(QStringLiteral("Punto_vta"), 3);
    c.SetEntero(QStringLiteral("Cbte_nro"), 57);
    c.SetEntero(QStringLiteral("Tipo_expo"), 1);
    c.SetTexto(QStringLiteral("Permiso_existente"), QStringLiteral("S"));
    // The list is two levels deep: a container object, then one item for each permit. Both calls
    // return references into the tree that p holds, so they are filled in place and need no step
    // to attach them.
    ObjetoSoap& permiso = c.NuevoObjeto(QStringLiteral("Permisos")).NuevoItem(QStringLiteral("Permiso"));
    permiso.SetTexto(QStringLiteral("Id_permiso"), QStringLiteral("26001EC01000123X"));
    permiso.SetEntero(QStringLiteral("Dst_merc"), 203);
    c.SetEntero(QStringLiteral("Dst_cmp"), 203);
    c.SetTexto(QStringLiteral("Cliente"), QStringLiteral("Importadora del Sur Ltda."));
    c.SetEntero(QStringLiteral("Cuit_pais_cliente"), 50000000016);
    c.SetTexto(QStringLiteral("Domicilio_cliente"), QStringLiteral("Av. Brasil 1234, Montevideo"));
    c.SetTexto(QStringLiteral("Id_impositivo"), QStringLiteral("215555550018"));
    c.SetTexto(QStringLiteral("Moneda_Id"), QStringLiteral("DOL"));
    // Amounts are given as text because these members are of the decimal kind, which keeps the
    // digits as written; a double could not hold 1234.5678 exactly.
    c.SetDecimal(QStringLiteral("Moneda_ctz"), QStringLiteral("1234.5678"));
    c.SetDecimal(QStringLiteral("Imp_total"), QStringLiteral("1250.25"));
    ObjetoSoap& asociado = c.NuevoObjeto(QStringLiteral("Cmps_asoc")).NuevoItem(QStringLiteral("Cmp_asoc"));
    asociado.SetEntero(QStringLiteral("Cbte_tipo"), 19);
    asociado.SetEntero(QStringLiteral("Cbte_punto_vta"), 3);
    asociado.SetEntero(QStringLiteral("Cbte_nro"), 50);
    asociado.SetEntero(QStringLiteral("Cbte_cuit"), kCuit);
    c.SetTexto(QStringLiteral("Forma_pago"), QStringLiteral("Transferencia"));
    c.SetTexto(QStringLiteral("Incoterms"), QStringLiteral("FOB"));
    c.SetTexto(QStringLiteral("Incoterms_Ds"), QStringLiteral("Free on board"));
    c.SetEntero(QStringLiteral("Idioma_cbte"), 1);
    ObjetoSoap& items = c.NuevoObjeto(QStringLiteral("Items"));
    // The figures agree with the header: 0.125 x 8000 = 1000 and 10 x 25.025 = 250.25, which add
    // up to the Imp_total of 1250.25. The quantity and the price with three decimals also check
    // that no digits are rounded off on the way out.
    const struct {
        const char *codigo, *ds, *qty;
        int umed;
        const char *precio, *total;
    } lineas[] = {{"A-100", "Miel pura en tambores", "0.125", 1, "8000", "1000"},
                  {"B-7", "Envases", "10", 7, "25.025", "250.25"}};
    for (const auto& l : lineas) {
        ObjetoSoap& i = items.NuevoItem(QStringLiteral("Item"));
        i.SetTexto(QStringLiteral("Pro_codigo"), QLatin1String(l.codigo));
        i.SetTexto(QStringLiteral("Pro_ds"), QLatin1String(l.ds));
        i.SetDecimal(QStringLiteral("Pro_qty"), QLatin1String(l.qty));
        i.SetEntero(QStringLiteral("Pro_umed"), l.umed);
        i.SetDecimal(QStringLiteral("Pro_precio_uni"), QLatin1String(l.precio));
        i.SetDecimal(QStringLiteral("Pro_bonificacion"), QStringLiteral("0"));
        i.SetDecimal(QStringLiteral("Pro_total_item"), QLatin1String(l.total));
    }
    return p;
}

std::unique_ptr<ObjetoSoap> PedidoBFEAuthorize()
{
    // The quantities and amounts of this service are set with SetDoble, where the export request
    // uses decimals given as text. The setter has to match the member's kind, since a decimal
    // member refuses a double.
    auto p = std::make_unique<ObjetoSoap>(*EsquemaWsbfev1().Operacion(QStringLiteral("BFEAuthorize"))->pedido);
    Auth(p->NuevoObjeto(QStringLiteral("Auth")), "Token", "Sign", "Cuit");
    ObjetoSoap& c = p->NuevoObjeto(QStringLiteral("Cmp"));
    c.SetEntero(QStringLiteral("Id"), 2001);
    c.SetEntero(QStringLiteral("Tipo_doc"), 80);
    c.SetEntero(QStringLiteral("Nro_doc"), 30500001239);
    c.SetEntero(QStringLiteral("Zona"), 1);
    c.SetEntero(QStringLiteral("Tipo_cbte"), 1);
    c.SetEntero(QStringLiteral("Punto_vta"), 4);
    c.SetEntero(QStringLiteral("Cbte_nro"), 12);
    // The amounts add up: 1000 net, 210 of tax and 30 in Imp_iibb make the total of 1240. The
    // zeros are set explicitly along with the rest, in one loop, and the golden file must agree
    // with them.
    const struct {
        const char* miembro;
        double valor;
    } importes[] = {{"Imp_total", 1240},  {"Imp_tot_conc", 0}, {"Imp_neto", 1000},   {"Impto_liq", 210},
                    {"Impto_liq_rni", 0}, {"Imp_op_ex", 0},    {"Imp_perc", 0},      {"Imp_iibb", 30},
                    {"Imp_perc_mun", 0},  {"Imp_internos", 0}, {"Imp_moneda_ctz", 1}};
    for (const auto& i : importes)
        c.SetDoble(QLatin1String(i.miembro), i.valor);
    c.SetTexto(QStringLiteral("Imp_moneda_Id"), QStringLiteral("PES"));
    c.SetTexto(QStringLiteral("Fecha_cbte"), QStringLiteral("20261120"));
    ObjetoSoap& opcional = c.NuevoObjeto(QStringLiteral("Opcionales")).NuevoItem(QStringLiteral("Opcional"));
    opcional.SetTexto(QStringLiteral("Id"), QStringLiteral("91"));
    opcional.SetTexto(QStringLiteral("Valor"), QStringLiteral("Obra 123"));
    ObjetoSoap& items = c.NuevoObjeto(QStringLiteral("Items"));
    // Each total includes 21% on top of quantity times price: 1.5 x 400 = 600 gives 726, and 4 x
    // 100 = 400 gives 484. Net they make the header's 1000, with tax 126 + 84 = 210, and 726 + 484
    // = 1210 is the header total less the 30 of Imp_iibb.
    const struct {
        const char *ncm, *sec, *ds;
        double qty, precio, total;
    } lineas[] = {{"8471.30.12", "", "Notebook 14 pulgadas", 1.5, 400, 726},
                  {"8471.60.52", "TEC-01", "Teclado", 4, 100, 484}};
    for (const auto& l : lineas) {
        ObjetoSoap& i = items.NuevoItem(QStringLiteral("Item"));
        i.SetTexto(QStringLiteral("Pro_codigo_ncm"), QLatin1String(l.ncm));
        // An empty string in the table means the member is not set at all, which differs from
        // setting it to an empty text. The first line leaves it out and the second sets it, so one
        // golden file covers both forms.
        if (*l.sec)
            i.SetTexto(QStringLiteral("Pro_codigo_sec"), QLatin1String(l.sec));
        i.SetTexto(QStringLiteral("Pro_ds"), QLatin1String(l.ds));
        i.SetDoble(QStringLiteral("Pro_qty"), l.qty);
        i.SetEntero(QStringLiteral("Pro_umed"), 7);
        i.SetDoble(QStringLiteral("Pro_precio_uni"), l.precio);
        i.SetDoble(QStringLiteral("Imp_bonif"), 0);
        i.SetDoble(QStringLiteral("Imp_total"), l.total);
        i.SetEntero(QStringLiteral("Iva_id"), 5);
    }
    return p;
}

std::unique_ptr<ObjetoSoap> PedidoBFETipoDoc()
{
    auto p = std::make_unique<ObjetoSoap>(*EsquemaWsbfev1().Operacion(QStringLiteral("BFEGetPARAM_Tipo_doc"))->pedido);
    // The member is "auth" in lower case here but "Auth" in BFEAuthorize, although both belong to
    // the same service. Names are matched as the tables spell them, and the test of the members
    // checks this one.
    Auth(p->NuevoObjeto(QStringLiteral("auth")), "Token", "Sign", "Cuit");
    return p;
}

std::unique_ptr<ObjetoSoap> PedidoAutorizarComprobante()
{
    // The amounts form one consistent invoice: 2.5 x 400.20 = 1000.50 net, 21% of that is 210.105,
    // rounded to 210.11, the item comes to 1210.61, and the 30.02 of other taxes brings the total
    // to 1240.63. A change to one figure should be carried through to the others and to the golden
    // file.
    auto p = std::make_unique<ObjetoSoap>(*EsquemaMtxca().Operacion(QStringLiteral("autorizarComprobante"))->pedido);
    Auth(p->NuevoObjeto(QStringLiteral("authRequest")), "token", "sign", "cuitRepresentada");
    ObjetoSoap& c = p->NuevoObjeto(QStringLiteral("comprobanteCAERequest"));
    c.SetEntero(QStringLiteral("codigoTipoComprobante"), 1);
    c.SetEntero(QStringLiteral("numeroPuntoVenta"), 7);
    c.SetEntero(QStringLiteral("numeroComprobante"), 125);
    // Days of this service are real dates, not text. They go out in the year-month-day form with
    // dashes, as the test of the wire rules shows with 2026-01-05.
    c.SetFecha(QStringLiteral("fechaEmision"), QDate(2026, 11, 20));
    c.SetEntero(QStringLiteral("codigoTipoDocumento"), 80);
    // Document numbers of eleven digits such as 30712345671 don't fit in 32 bits, so this integer
    // member has to carry 64.
    c.SetEntero(QStringLiteral("numeroDocumento"), 30712345671);
    c.SetDecimal(QStringLiteral("importeGravado"), QStringLiteral("1000.50"));
    c.SetDecimal(QStringLiteral("importeSubtotal"), QStringLiteral("1000.50"));
    c.SetDecimal(QStringLiteral("importeOtrosTributos"), QStringLiteral("30.02"));
    c.SetDecimal(QStringLiteral("importeTotal"), QStringLiteral("1240.63"));
    c.SetTexto(QStringLiteral("codigoMoneda"), QStringLiteral("PES"));
    c.SetDecimal(QStringLiteral("cotizacionMoneda"), QStringLiteral("1"));
    c.SetEntero(QStringLiteral("codigoConcepto"), 2);
    c.SetFecha(QStringLiteral("fechaServicioDesde"), QDate(2026, 11, 1));
    c.SetFecha(QStringLiteral("fechaServicioHasta"), QDate(2026, 11, 30));
    c.SetFecha(QStringLiteral("fechaVencimientoPago"), QDate(2026, 12, 10));
    ObjetoSoap& tributo = c.NuevoObjeto(QStringLiteral("arrayOtrosTributos")).NuevoItem(QStringLiteral("otroTributo"));
    tributo.SetEntero(QStringLiteral("codigo"), 2);
    // This is the only text outside ASCII in the golden requests, so it is what checks that
    // accented letters leave as UTF-8.
    tributo.SetTexto(QStringLiteral("descripcion"), QStringLiteral("Percepción IIBB Bs. As."));
    tributo.SetDecimal(QStringLiteral("baseImponible"), QStringLiteral("1000.50"));
    tributo.SetDecimal(QStringLiteral("importe"), QStringLiteral("30.02"));
    ObjetoSoap& item = c.NuevoObjeto(QStringLiteral("arrayItems")).NuevoItem(QStringLiteral("item"));
    item.SetTexto(QStringLiteral("codigo"), QStringLiteral("SRV-01"));
    item.SetTexto(QStringLiteral("descripcion"), QStringLiteral("Mantenimiento mensual"));
    item.SetDecimal(QStringLiteral("cantidad"), QStringLiteral("2.5"));
    item.SetEntero(QStringLiteral("codigoUnidadMedida"), 7);
    item.SetDecimal(QStringLiteral("precioUnitario"), QStringLiteral("400.20"));
    item.SetEntero(QStringLiteral("codigoCondicionIVA"), 5);
    item.SetDecimal(QStringLiteral("importeIVA"), QStringLiteral("210.11"));
    item.SetDecimal(QStringLiteral("importeItem"), QStringLiteral("1210.61"));
    // The subtotal repeats the item's tax of 210.11 under the same code 5, since there is a single
    // item to add up.
    ObjetoSoap& iva = c.NuevoObjeto(QStringLiteral("arraySubtotalesIVA")).NuevoItem(QStringLiteral("subtotalIVA"));
    iva.SetEntero(QStringLiteral("codigo"), 5);
    iva.SetDecimal(QStringLiteral("importe"), QStringLiteral("210.11"));
    return p;
}

// Ties a golden file to the schema that writes it and to the builder of the request. Builder and
// schema are functions, so nothing is built until the test goes through the table.
struct PedidoGolden {
    const char* archivo;
    std::function<const EsquemaSoap&()> esquema;
    std::function<std::unique_ptr<ObjetoSoap>()> pedido;
};

const PedidoGolden kGoldens[] = {
    {"FEXAuthorize.xml", EsquemaWsfexv1, PedidoFEXAuthorize},
    {"BFEAuthorize.xml", EsquemaWsbfev1, PedidoBFEAuthorize},
    {"BFEGetPARAM_Tipo_doc.xml", EsquemaWsbfev1, PedidoBFETipoDoc},
    {"autorizarComprobante.xml", EsquemaMtxca, PedidoAutorizarComprobante},
};

// ---- Replies ---------------------------------------------------------------------------------

const QString kRespuestaFEXAuthorize = QStringLiteral(
    "<FEXAuthorizeResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXAuthorizeResult><FEXResultAuth>"
    "<Id>1001</Id><Cuit>20123456786</Cuit><Cbte_tipo>19</Cbte_tipo><Punto_vta>3</Punto_vta><Cbte_nro>57</Cbte_nro>"
    "<Cae>76471234567890</Cae><Fch_venc_Cae>20261130</Fch_venc_Cae><Fch_cbte>20261120</Fch_cbte>"
    "<Resultado>A</Resultado><Reproceso>N</Reproceso></FEXResultAuth>"
    "<FEXErr><ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></FEXErr>"
    "<FEXEvents><EventCode>0</EventCode><EventMsg>Ok</EventMsg></FEXEvents></FEXAuthorizeResult>"
    "</FEXAuthorizeResponse>");

// The refusal test edits this reply by replacing exact pieces of it, such as "<Pro_qty>0.125<", so
// a change of values or spacing here must be made there too. Permisos is left out on purpose for
// the tests: the sample test expects an absent optional member to read as not specified.
const QString kRespuestaFEXGetCMP = QStringLiteral(
    "<FEXGetCMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetCMPResult><FEXResultGet>"
    "<Id>1001</Id><Fecha_cbte>20261120</Fecha_cbte><Cbte_tipo>19</Cbte_tipo><Punto_vta>3</Punto_vta>"
    "<Cbte_nro>57</Cbte_nro><Tipo_expo>1</Tipo_expo><Dst_cmp>203</Dst_cmp>"
    "<Cuit_pais_cliente>50000000016</Cuit_pais_cliente><Moneda_Id>DOL</Moneda_Id>"
    "<Moneda_ctz>1234.5678</Moneda_ctz><Imp_total>1250.25</Imp_total><Idioma_cbte>1</Idioma_cbte>"
    "<Items><Item><Pro_ds>Miel pura en tambores</Pro_ds><Pro_qty>0.125</Pro_qty><Pro_umed>1</Pro_umed>"
    "<Pro_precio_uni>8000</Pro_precio_uni><Pro_bonificacion>0</Pro_bonificacion>"
    "<Pro_total_item>1000</Pro_total_item></Item></Items><Cae>76471234567890</Cae><Resultado>A</Resultado>"
    "</FEXResultGet><FEXErr><ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></FEXErr></FEXGetCMPResult>"
    "</FEXGetCMPResponse>");

// The three authorization replies carry codes ending in 890, 891 and 892, so a reply delivered to
// the wrong case would fail on its value.
const QString kRespuestaBFEAuthorize = QStringLiteral(
    "<BFEAuthorizeResponse xmlns=\"http://ar.gov.afip.dif.bfev1/\"><BFEAuthorizeResult><BFEResultAuth>"
    "<Id>2001</Id><Cuit>20123456786</Cuit><Cae>76471234567891</Cae><Fch_venc_Cae>20261130</Fch_venc_Cae>"
    "<Fch_cbte>20261120</Fch_cbte><Resultado>A</Resultado><Reproceso>N</Reproceso></BFEResultAuth>"
    "<BFEErr><ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></BFEErr></BFEAuthorizeResult></BFEAuthorizeResponse>");

// The two rows differ in Doc_vig_hasta: the first holds the text NULL, the second has no such
// element. The second is the one the sample test expects to be unspecified.
const QString kRespuestaBFETipoDoc = QStringLiteral(
    "<BFEGetPARAM_Tipo_docResponse xmlns=\"http://ar.gov.afip.dif.bfev1/\"><BFEGetPARAM_Tipo_docResult>"
    "<BFEResultGet><ClsBFEResponse_Tipo_doc><Doc_Id>80</Doc_Id><Doc_Ds>CUIT</Doc_Ds>"
    "<Doc_vig_desde>20100101</Doc_vig_desde><Doc_vig_hasta>NULL</Doc_vig_hasta></ClsBFEResponse_Tipo_doc>"
    "<ClsBFEResponse_Tipo_doc><Doc_Id>96</Doc_Id><Doc_Ds>DNI</Doc_Ds><Doc_vig_desde>20100101</Doc_vig_desde>"
    "</ClsBFEResponse_Tipo_doc></BFEResultGet><BFEErr><ErrCode>0</ErrCode></BFEErr>"
    "<BFEEvents><EventCode>1</EventCode><EventMsg>Mantenimiento el domingo</EventMsg></BFEEvents>"
    "</BFEGetPARAM_Tipo_docResult></BFEGetPARAM_Tipo_docResponse>");

// Only the root is in the service's namespace, through the ns2 prefix, and the elements below it
// are in none, as the hijosSinEspacio option describes. There is an arrayObservaciones but no
// arrayErrores, so the absent object can be checked as well.
const QString kRespuestaAutorizar = QStringLiteral(
    "<ns2:autorizarComprobanteResponse xmlns:ns2=\"http://impl.service.wsmtxca.afip.gov.ar/service/\">"
    "<resultado>O</resultado><comprobanteResponse><cuit>20123456786</cuit>"
    "<codigoTipoComprobante>1</codigoTipoComprobante><numeroPuntoVenta>7</numeroPuntoVenta>"
    "<numeroComprobante>125</numeroComprobante><fechaEmision>2026-11-20</fechaEmision><CAE>76471234567892</CAE>"
    "<fechaVencimientoCAE>2026-11-30</fechaVencimientoCAE></comprobanteResponse><arrayObservaciones>"
    "<codigoDescripcion><codigo>16</codigo><descripcion>El receptor no está inscripto</descripcion>"
    "</codigoDescripcion></arrayObservaciones></ns2:autorizarComprobanteResponse>");

// Goes through the same envelope reader as a real reply and returns the element inside the body,
// not the envelope itself.
ElementoSoap Elemento(const QString& cuerpo) { return LeerSobre(Sobre(cuerpo)); }

} // namespace

TEST(ServiciosAgencia, TablesHoldEachServicesClassesAndInterfaces)
{
    // The bond schema appears three times because it has three interfaces, so its class count is
    // simply checked again. The counts are exact: adding or losing a class or an operation in a
    // table fails here even when no other test uses it.
    const struct {
        const EsquemaSoap& esquema;
        QString espacio;
        size_t clases;
        const char* interfaz;
        size_t operaciones;
    } casos[] = {
        {EsquemaWsfexv1(), QStringLiteral("http://ar.gov.afip.dif.fexv1/"), 84, "ServiceSoap", 16},
        {EsquemaWsbfev1(), QStringLiteral("http://ar.gov.afip.dif.bfev1/"), 70, "ServiceSoap", 13},
        {EsquemaWsbfev1(), QStringLiteral("http://ar.gov.afip.dif.bfev1/"), 70, "ServiceHttpGet", 1},
        {EsquemaWsbfev1(), QStringLiteral("http://ar.gov.afip.dif.bfev1/"), 70, "ServiceHttpPost", 1},
        {EsquemaMtxca(), QStringLiteral("http://impl.service.wsmtxca.afip.gov.ar/service/"), 126,
         "MTXCAServicePortType", 25},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.interfaz);
        EXPECT_EQ(c.esquema.Espacio(), c.espacio);
        EXPECT_EQ(c.esquema.Clases().size(), c.clases);
        const InterfazSoap* i = c.esquema.Interfaz(QLatin1String(c.interfaz));
        // This check is fatal because the pointer is dereferenced on the next line.
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->operaciones.size(), c.operaciones);
        // Only the two plain HTTP interfaces of the bond service give false here. The flag then
        // decides two expectations: whether the interface is document/literal, and whether its
        // operations carry an action or an empty one.
        const bool soap = QLatin1String(c.interfaz) != QLatin1String("ServiceHttpGet") &&
                          QLatin1String(c.interfaz) != QLatin1String("ServiceHttpPost");
        EXPECT_EQ(i->documentoLiteral, soap);
        for (const OperacionSoap& o : i->operaciones) {
            // The SOAP interfaces' action is the namespace and the operation;
            // the plain HTTP ones have none.
            EXPECT_EQ(o.accion, soap ? c.espacio + o.nombre : QString()) << qPrintable(o.nombre);
            // A reply class is demanded of every operation, while the request may be null; that is
            // why only the request is tested with an if.
            ASSERT_NE(o.respuesta, nullptr);
            if (o.pedido) {
                // The request's element is named after the operation, with or without "Request" at
                // the end. For autorizarComprobante both autorizarComprobante and
                // autorizarComprobanteRequest would pass, and nothing else.
                EXPECT_TRUE(o.pedido->xml == o.nombre || o.pedido->xml == o.nombre + QStringLiteral("Request"))
                    << qPrintable(o.nombre);
            }
        }
    }

    // Replies under another class's XML name, and the operations without a request.
    const struct {
        const EsquemaSoap& esquema;
        const char* interfaz;
        const char* operacion;
        const char* respuesta;
        const char* xml;
        bool conPedido;
    } operaciones[] = {
        {EsquemaWsfexv1(), "ServiceSoap", "FEXGetCMP", "FEXGetCMPResponse2", "FEXGetCMPResponse", true},
        {EsquemaWsfexv1(), "ServiceSoap", "FEXDummy", "FEXDummyResponse", "FEXDummyResponse", true},
        {EsquemaWsbfev1(), "ServiceSoap", "BFEGetCMP", "BFEGetCMPResponse2", "BFEGetCMPResponse", true},
        {EsquemaWsbfev1(), "ServiceHttpGet", "BFEDummy", "DummyResponse2", "DummyResponse", false},
        {EsquemaWsbfev1(), "ServiceHttpPost", "BFEDummy", "DummyResponse2", "DummyResponse", false},
        {EsquemaMtxca(), "MTXCAServicePortType", "dummy", "dummyResponse", "dummyResponse", false},
        {EsquemaMtxca(), "MTXCAServicePortType", "consultarPuntosVentaCAE", "consultarPuntosVentaCAEResponse",
         "consultarPuntosVentaCAEResponse", true},
    };
    for (const auto& c : operaciones) {
        SCOPED_TRACE(c.operacion);
        const InterfazSoap* i = c.esquema.Interfaz(QLatin1String(c.interfaz));
        ASSERT_NE(i, nullptr);
        // The search stays inside one interface because a name alone isn't enough: BFEDummy exists
        // in both ServiceHttpGet and ServiceHttpPost.
        const auto o = std::find_if(i->operaciones.begin(), i->operaciones.end(),
                                    [&](const OperacionSoap& x) { return x.nombre == QLatin1String(c.operacion); });
        ASSERT_NE(o, i->operaciones.end());
        // A class's own name and its XML name are separate things. FEXGetCMPResponse2 is the
        // class, yet the element on the wire is FEXGetCMPResponse, so looking a class up by the
        // element's name would not find this one.
        EXPECT_EQ(o->respuesta->nombre, QLatin1String(c.respuesta));
        EXPECT_EQ(o->respuesta->xml, QLatin1String(c.xml));
        // A null request pointer is how the tables say that an operation sends nothing.
        EXPECT_EQ(o->pedido != nullptr, c.conPedido);
    }
    // The three point-of-sale queries answer the same type.
    for (const char* op : {"consultarPuntosVenta", "consultarPuntosVentaCAE", "consultarPuntosVentaCAEA"}) {
        // Each of the three has its own class derived from one shared type. The equal member
        // counts hold them to the size of that base, so none of them may grow a member of its own
        // unnoticed.
        const ClaseSoap* r = EsquemaMtxca().Operacion(QLatin1String(op))->respuesta;
        ASSERT_NE(r->base, nullptr) << op;
        EXPECT_EQ(r->base->nombre, QStringLiteral("ConsultarPuntosVentaResponseType")) << op;
        EXPECT_TRUE(r->miembros.size() == r->base->miembros.size()) << op;
    }
    // Compares pointers, so the fault class has to be the very entry of the table and not an equal
    // copy. A null fault class, as in the export service, means there is no typed detail to read
    // from a fault.
    EXPECT_EQ(EsquemaMtxca().ClaseFalla(), EsquemaMtxca().Clase(QStringLiteral("exceptionResponse")));
    EXPECT_EQ(EsquemaWsfexv1().ClaseFalla(), nullptr);
    EXPECT_TRUE(EsquemaMtxca().Opciones().hijosSinEspacio);
    EXPECT_FALSE(EsquemaWsbfev1().Opciones().hijosSinEspacio);
}

TEST(ServiciosAgencia, MembersKeepTheirNamesKindsAndOptionality)
{
    // The cases are picked for what is easy to get wrong: kinds that differ between services for
    // the same name (Pro_qty is a decimal in one Item and a double in the other), members whose
    // case varies, enumerations with their values in order, and lists of objects against lists of
    // text.
    const struct {
        const EsquemaSoap& esquema;
        const char* clase;
        const char* miembro;
        TipoMiembro tipo;
        bool opcional;
        const char* valores; // an enumeration's, joined by "|"
    } casos[] = {
        {EsquemaWsfexv1(), "ClsFEXRequest", "Moneda_ctz", TipoMiembro::Decimal, false, ""},
        {EsquemaWsfexv1(), "Item", "Pro_qty", TipoMiembro::Decimal, false, ""},
        {EsquemaWsfexv1(), "ClsFEXRequest", "Permisos", TipoMiembro::Objeto, true, ""},
        {EsquemaWsfexv1(), "ArrayOfPermiso", "Permiso", TipoMiembro::Arreglo, true, ""},
        {EsquemaWsfexv1(), "FEXCheck_Permiso", "Dst_merc", TipoMiembro::Int32, false, ""},
        {EsquemaWsfexv1(), "ClsFEXResponse_Inc", "Inc_Id", TipoMiembro::Texto, true, ""},
        {EsquemaWsfexv1(), "ClsFEXResponse_Ctz", "Mon_ctz", TipoMiembro::Decimal, false, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_Tipo_doc", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_Tipo_IVA", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_Tipo_Opc", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_Zonas", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_Tipo_Cbte", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_UMed", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_MON", "auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetPARAM_NCM", "Auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "BFEGetLast_ID", "Auth", TipoMiembro::Objeto, true, ""},
        {EsquemaWsbfev1(), "ClsBFERequest", "Punto_vta", TipoMiembro::Int32, false, ""},
        {EsquemaWsbfev1(), "Item", "Pro_qty", TipoMiembro::Doble, false, ""},
        {EsquemaMtxca(), "AutorizarComprobanteResponseType", "resultado", TipoMiembro::Enumeracion, false, "A|O|R"},
        {EsquemaMtxca(), "ComprobanteType", "codigoTipoAutorizacion", TipoMiembro::Enumeracion, true, "A1|E1"},
        {EsquemaMtxca(), "PuntoVentaType", "bloqueado", TipoMiembro::Enumeracion, false, "S|N"},
        {EsquemaMtxca(), "ComprobanteType", "fechaEmision", TipoMiembro::Fecha, true, ""},
        {EsquemaMtxca(), "ComprobanteType", "arrayItems", TipoMiembro::Objeto, false, ""},
        {EsquemaMtxca(), "ItemType", "cantidad", TipoMiembro::Decimal, true, ""},
        {EsquemaMtxca(), "ConsultarCotizacionMonedaResponseType", "cotizacionMoneda", TipoMiembro::Decimal, true, ""},
        {EsquemaMtxca(), "ArrayObservacionesType", "observacion", TipoMiembro::ListaTexto, false, ""},
        {EsquemaMtxca(), "ArrayPuntosVentaType", "puntoVenta", TipoMiembro::Arreglo, true, ""},
        {EsquemaMtxca(), "autorizarComprobanteRequest", "comprobanteCAERequest", TipoMiembro::Objeto, false, ""},
        {EsquemaMtxca(), "exceptionResponse", "exception", TipoMiembro::Texto, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + "." + c.miembro);
        const ClaseSoap* clase = c.esquema.Clase(QLatin1String(c.clase));
        ASSERT_NE(clase, nullptr);
        const int i = clase->Indice(QLatin1String(c.miembro));
        // A name that isn't found gives a negative index. The check must be fatal, because the
        // cast to size_t below would turn -1 into a huge position past the end of the vector.
        ASSERT_GE(i, 0);
        const MiembroSoap& m = clase->miembros[size_t(i)];
        EXPECT_EQ(m.tipo, c.tipo);
        EXPECT_EQ(m.opcional, c.opcional);
        // An empty list joins to an empty string, so the same comparison also proves that members
        // of the other kinds have no values.
        EXPECT_EQ(m.valores.join(QLatin1Char('|')), QLatin1String(c.valores));
    }
    // Only the parameter requests but one name their credentials in lower case.
    for (const char* clase : {"BFEAuthorize", "BFEGetCMP", "BFEGetPARAM_NCM", "BFEGetLast_ID"})
        EXPECT_LT(EsquemaWsbfev1().Clase(QLatin1String(clase))->Indice(QStringLiteral("auth")), 0) << clase;
}

// Every class of the three services, filled with every member set and again
// with only the required ones, is written and read back equal.
TEST(ServiciosAgencia, EveryClassOfTheThreeServicesWrittenAndReadBackIsEqual)
{
    for (const Servicio& s : kServicios) {
        const EsquemaSoap& e = s.esquema();
        for (const auto& c : e.Clases()) {
            for (bool opcionales : {true, false}) {
                SCOPED_TRACE(std::string(s.nombre) + ": " + qPrintable(c->nombre) +
                             (opcionales ? " (all members)" : " (required ones)"));
                ObjetoSoap o(*c);
                // The seed comes from the length of the class name, so the values are the same on
                // each run and a failure can be repeated, while classes with names of different
                // lengths start from different points.
                int semilla = int(c->nombre.size());
                Llenar(o, semilla, opcionales);
                // The object makes the full trip to bytes and back through the envelope, so
                // escaping, encoding and namespaces are covered and not only the element tree.
                const ElementoSoap cuerpo = LeerSobre(EscribirSobre(EscribirObjeto(o, e)), QStringLiteral("prueba"));
                EXPECT_EQ(cuerpo.nombre, c->xml);
                EXPECT_EQ(cuerpo.espacio, e.Espacio());
                // The root was just found to be in the service's namespace and isn't counted here,
                // so 0 means that no descendant at any depth is qualified.
                if (e.Opciones().hijosSinEspacio) {
                    EXPECT_EQ(Calificados(cuerpo), 0);
                }
                std::unique_ptr<ObjetoSoap> leido;
                try {
                    // Required members are enforced only as far as the service's own options say.
                    // In the pass with required members only, this also proves that the writer
                    // leaves out nothing that the reader insists on.
                    leido = LeerObjeto(cuerpo, *c, QStringLiteral("prueba"), e.Opciones().exigirRequeridos);
                } catch (const AppError& err) {
                    ADD_FAILURE() << qPrintable(err.text()) << "\n" << qPrintable(Texto(o, e));
                    // Moves on to the next combination, so one run lists every class that fails;
                    // without it the null pointer would be dereferenced below.
                    continue;
                }
                EXPECT_TRUE(*leido == o) << qPrintable(Texto(o, e)) << "\n" << qPrintable(Texto(*leido, e));
            }
        }
    }
}

TEST(ServiciosAgencia, RequestsWrittenAsTheAgencyExpectsThem)
{
    for (const PedidoGolden& g : kGoldens) {
        SCOPED_TRACE(g.archivo);
        const auto pedido = g.pedido();
        // Compares raw bytes, so prefixes, member order, the XML declaration and even a newline at
        // the end of the golden file count.
        EXPECT_EQ(EscribirSobre(EscribirObjeto(*pedido, g.esquema())), Golden(QLatin1String(g.archivo)));
    }
}

TEST(ServiciosAgencia, WireRulesOfDecimalsDaysEnumerationsAndListsAreKept)
{
    const EsquemaSoap& mtx = EsquemaMtxca();
    ObjetoSoap item(*mtx.Clase(QStringLiteral("ItemType")));
    // Values outside a kind are refused where they are set.
    EXPECT_THROW(item.SetDecimal(QStringLiteral("cantidad"), QStringLiteral("1e3")), AppError);
    // A decimal comma is refused as well as an exponent, because the text is sent as it was given
    // and never reinterpreted.
    EXPECT_THROW(item.SetDecimal(QStringLiteral("cantidad"), QStringLiteral("1,5")), AppError);
    // The exception may come from the conversion or from the setter; the test asks only that an
    // infinity can't get into the object.
    EXPECT_THROW(item.SetDecimal(QStringLiteral("cantidad"), DecimalNumber::FromDouble(qInf())), AppError);
    // The value 1.5 would fit, but cantidad is a decimal, and a setter of another kind is refused
    // instead of being converted.
    EXPECT_THROW(item.SetDoble(QStringLiteral("cantidad"), 1.5), AppError);
    ObjetoSoap comprobante(*mtx.Clase(QStringLiteral("ComprobanteType")));
    // The values allowed for this member are A1 and E1, so A2 is turned away when it is set and
    // not when it is written.
    EXPECT_THROW(comprobante.SetTexto(QStringLiteral("codigoTipoAutorizacion"), QStringLiteral("A2")), AppError);
    // Qt builds an invalid QDate for 30 February and doesn't roll it over to March, and the setter
    // refuses such a date.
    EXPECT_THROW(comprobante.SetFecha(QStringLiteral("fechaEmision"), QDate(2026, 2, 30)), AppError);
    // A refused value leaves no trace: the member still counts as not set, so it would not be
    // written.
    EXPECT_FALSE(comprobante.Especificado(QStringLiteral("codigoTipoAutorizacion")));

    // Decimals travel as written, far beyond a double's digits; an optional
    // member never set and an empty list are left out.
    item.SetTexto(QStringLiteral("descripcion"), QStringLiteral("Tornillo"));
    item.SetDecimal(QStringLiteral("cantidad"), QStringLiteral("0.125"));
    item.SetEntero(QStringLiteral("codigoUnidadMedida"), 7);
    item.SetEntero(QStringLiteral("codigoCondicionIVA"), 5);
    // The amount has 19 significant digits and a double keeps about 17 at best, so a trip through
    // a double on the way out would alter it and fail the comparison below.
    item.SetDecimal(QStringLiteral("importeItem"), QStringLiteral("12345678901234567.89"));
    const ElementoSoap e = EscribirObjeto(item, QStringLiteral("item"), QString(), QString());
    // Joining name and text of the children in sequence checks order and completeness at once; an
    // extra element or a swapped pair changes the string.
    QStringList nombres;
    for (const ElementoSoap& h : e.hijos)
        nombres << h.nombre + QLatin1Char('=') + h.texto;
    EXPECT_EQ(nombres.join(QLatin1Char(' ')),
              QStringLiteral("descripcion=Tornillo cantidad=0.125 codigoUnidadMedida=7 codigoCondicionIVA=5 "
                             "importeItem=12345678901234567.89"));

    // The list's member is a required one in the tables, yet an empty list still writes no
    // element. Each text added then becomes its own observacion element, in the order of the
    // calls.
    ObjetoSoap obs(*mtx.Clase(QStringLiteral("ArrayObservacionesType")));
    EXPECT_TRUE(EscribirObjeto(obs, QStringLiteral("a"), QString(), QString()).hijos.isEmpty());
    obs.AgregarTexto(QStringLiteral("observacion"), QStringLiteral("uno"));
    obs.AgregarTexto(QStringLiteral("observacion"), QStringLiteral("dos"));
    const ElementoSoap lista = EscribirObjeto(obs, QStringLiteral("a"), QString(), QString());
    // Fatal, because the second child is indexed right after it.
    ASSERT_EQ(lista.hijos.size(), 2);
    EXPECT_EQ(lista.hijos[1].nombre, QStringLiteral("observacion"));
    EXPECT_EQ(lista.hijos[1].texto, QStringLiteral("dos"));

    // A required enumeration is written with its first value until set.
    ObjetoSoap punto(*mtx.Clase(QStringLiteral("PuntoVentaType")));
    EXPECT_EQ(punto.Texto(QStringLiteral("bloqueado")), QStringLiteral("S"));
    punto.SetTexto(QStringLiteral("bloqueado"), QStringLiteral("N"));
    punto.SetFecha(QStringLiteral("fechaBaja"), QDate(2026, 1, 5));
    // The number was never set and is written as 0, as a required integer has to appear. The
    // prefix ns1 stands on the root alone, and the members inside have none, following the
    // schema's option for unqualified children.
    EXPECT_EQ(QString::fromUtf8(EscribirSobre(EscribirObjeto(punto, mtx))),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                             "<ns1:PuntoVentaType xmlns:ns1=\"http://impl.service.wsmtxca.afip.gov.ar/service/\">"
                             "<numeroPuntoVenta>0</numeroPuntoVenta><bloqueado>N</bloqueado>"
                             "<fechaBaja>2026-01-05</fechaBaja></ns1:PuntoVentaType></SOAP-ENV:Body>"
                             "</SOAP-ENV:Envelope>"));
}

TEST(ServiciosAgencia, SampleRepliesReadIntoTheirClasses)
{
    // The class has to be given by its own name, FEXGetCMPResponse2, since the element in the
    // reply is called FEXGetCMPResponse. The last argument asks for the required members to be
    // enforced.
    const auto cmp =
        LeerObjeto(Elemento(kRespuestaFEXGetCMP), *EsquemaWsfexv1().Clase(QStringLiteral("FEXGetCMPResponse2")),
                   QStringLiteral("FEXGetCMP"), true);
    const ObjetoSoap* r = cmp->Objeto(QStringLiteral("FEXGetCMPResult"))->Objeto(QStringLiteral("FEXResultGet"));
    ASSERT_NE(r, nullptr);
    // The comparison is made on the decimal's plain text and not on a number, so lost or added
    // digits would show.
    EXPECT_EQ(r->Decimal(QStringLiteral("Moneda_ctz")).plain(), QStringLiteral("1234.5678"));
    EXPECT_EQ(r->Decimal(QStringLiteral("Imp_total")).plain(), QStringLiteral("1250.25"));
    const ObjetoSoap* items = r->Objeto(QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Items(QStringLiteral("Item")).size(), 1u);
    EXPECT_EQ(items->Items(QStringLiteral("Item"))[0]->Decimal(QStringLiteral("Pro_qty")).plain(),
              QStringLiteral("0.125"));
    EXPECT_EQ(r->Texto(QStringLiteral("Cae")), QStringLiteral("76471234567890"));
    EXPECT_FALSE(r->Especificado(QStringLiteral("Permisos")));

    const auto tipos = LeerObjeto(Elemento(kRespuestaBFETipoDoc),
                                  *EsquemaWsbfev1().Clase(QStringLiteral("BFEGetPARAM_Tipo_docResponse")),
                                  QStringLiteral("BFEGetPARAM_Tipo_doc"), true);
    const ObjetoSoap* resultado = tipos->Objeto(QStringLiteral("BFEGetPARAM_Tipo_docResult"));
    ASSERT_NE(resultado, nullptr);
    // This is a reference into the tree owned by tipos, which has to stay alive as long as the
    // rows are used.
    const auto& filas =
        resultado->Objeto(QStringLiteral("BFEResultGet"))->Items(QStringLiteral("ClsBFEResponse_Tipo_doc"));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0]->Entero(QStringLiteral("Doc_Id")), 80);
    EXPECT_EQ(filas[1]->Texto(QStringLiteral("Doc_Ds")), QStringLiteral("DNI"));
    EXPECT_FALSE(filas[1]->Especificado(QStringLiteral("Doc_vig_hasta")));
    EXPECT_EQ(resultado->Objeto(QStringLiteral("BFEEvents"))->Texto(QStringLiteral("EventMsg")),
              QStringLiteral("Mantenimiento el domingo"));

    const auto aut =
        LeerObjeto(Elemento(kRespuestaAutorizar), *EsquemaMtxca().Clase(QStringLiteral("autorizarComprobanteResponse")),
                   QStringLiteral("autorizarComprobante"), true);
    EXPECT_EQ(aut->Texto(QStringLiteral("resultado")), QStringLiteral("O"));
    const ObjetoSoap* cae = aut->Objeto(QStringLiteral("comprobanteResponse"));
    ASSERT_NE(cae, nullptr);
    // The code is an integer in this service, while the export reply holds it as text. Its
    // fourteen digits need 64 bits.
    EXPECT_EQ(cae->Entero(QStringLiteral("CAE")), 76471234567892);
    EXPECT_EQ(cae->Fecha(QStringLiteral("fechaVencimientoCAE")), QDate(2026, 11, 30));
    const auto& obs = aut->Objeto(QStringLiteral("arrayObservaciones"))->Items(QStringLiteral("codigoDescripcion"));
    ASSERT_EQ(obs.size(), 1u);
    EXPECT_EQ(obs[0]->Texto(QStringLiteral("descripcion")), QStringLiteral("El receptor no está inscripto"));
    // An object missing from the reply reads as a null pointer and not as an empty object, so
    // callers have to test for it before going further.
    EXPECT_EQ(aut->Objeto(QStringLiteral("arrayErrores")), nullptr);
}

TEST(ServiciosAgencia, ReplyThatIsNotWhatItClaimsIsRefusedNamingTheElement)
{
    // Each case replaces "de" with "a" in a good reply and expects the error to contain "camino",
    // the path from the root to the element at fault. An empty "a" removes the element, and then
    // the message must also say that it is missing. Numbers with exponents are refused for their
    // form: 1.2345678E3 equals 1234.5678 and 9.6E1 equals 96. A day must exist and stand alone, so
    // 2026-11-31 and a day followed by a time both fail. List items appear in the path without a
    // position.
    const QString fex = QStringLiteral("FEXGetCMPResponse/FEXGetCMPResult/FEXResultGet/");
    const QString mtx = QStringLiteral("autorizarComprobanteResponse/");
    const struct {
        const EsquemaSoap& esquema;
        const char* clase;
        const QString& respuesta;
        const char* de;
        const char* a;
        QString camino;
    } casos[] = {
        {EsquemaWsfexv1(), "FEXGetCMPResponse2", kRespuestaFEXGetCMP, "<Moneda_ctz>1234.5678<",
         "<Moneda_ctz>1.2345678E3<", fex + QStringLiteral("Moneda_ctz")},
        {EsquemaWsfexv1(), "FEXGetCMPResponse2", kRespuestaFEXGetCMP, "<Imp_total>1250.25<", "<Imp_total>12a<",
         fex + QStringLiteral("Imp_total")},
        {EsquemaWsfexv1(), "FEXGetCMPResponse2", kRespuestaFEXGetCMP, "<Pro_qty>0.125<", "<Pro_qty>1/8<",
         fex + QStringLiteral("Items/Item/Pro_qty")},
        {EsquemaWsfexv1(), "FEXGetCMPResponse2", kRespuestaFEXGetCMP, "<Cbte_nro>57</Cbte_nro>", "",
         QStringLiteral("falta el elemento ") + fex + QStringLiteral("Cbte_nro")},
        {EsquemaWsfexv1(), "FEXGetCMPResponse2", kRespuestaFEXGetCMP, "<ErrCode>0</ErrCode>", "",
         QStringLiteral("falta el elemento FEXGetCMPResponse/FEXGetCMPResult/FEXErr/ErrCode")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "<resultado>O<", "<resultado>X<",
         mtx + QStringLiteral("resultado")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "<resultado>O</resultado>", "",
         QStringLiteral("falta el elemento ") + mtx + QStringLiteral("resultado")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "2026-11-20<", "20/11/2026<",
         mtx + QStringLiteral("comprobanteResponse/fechaEmision")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "2026-11-30<", "2026-11-31<",
         mtx + QStringLiteral("comprobanteResponse/fechaVencimientoCAE")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "2026-11-30<", "2026-11-30T00:00:00<",
         mtx + QStringLiteral("comprobanteResponse/fechaVencimientoCAE")},
        {EsquemaMtxca(), "autorizarComprobanteResponse", kRespuestaAutorizar, "<codigo>16</codigo>", "",
         QStringLiteral("falta el elemento ") + mtx + QStringLiteral("arrayObservaciones/codigoDescripcion/codigo")},
        {EsquemaWsbfev1(), "BFEGetPARAM_Tipo_docResponse", kRespuestaBFETipoDoc, "<Doc_Id>96<", "<Doc_Id>9.6E1<",
         QStringLiteral("BFEGetPARAM_Tipo_docResponse/BFEGetPARAM_Tipo_docResult/BFEResultGet/"
                        "ClsBFEResponse_Tipo_doc/Doc_Id")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.a);
        QString texto = c.respuesta;
        // If the piece weren't in the reply, the replacement would do nothing and the case would
        // test an intact reply. This stops there with the real cause, for example after a sample
        // has been edited.
        ASSERT_TRUE(texto.contains(QLatin1String(c.de)));
        texto.replace(QLatin1String(c.de), QLatin1String(c.a));
        try {
            // The object read is dropped, as only the exception matters. Strictness follows the
            // service's options, the same as in the round trip of all classes.
            LeerObjeto(Elemento(texto), *c.esquema.Clase(QLatin1String(c.clase)), QStringLiteral("prueba"),
                       c.esquema.Opciones().exigirRequeridos);
            ADD_FAILURE() << "read without complaint";
        } catch (const AppError& e) {
            // Looks for the path inside the message and doesn't compare the whole text, so the
            // wording around it can change freely.
            EXPECT_TRUE(e.text().contains(c.camino)) << qPrintable(e.text());
        }
    }
}

// ---- Against the stand-in agency ------------------------------------------------------------

namespace {

class ServiciosConAgencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_agencia.enMarcha());
        // The variable holds bytes, so the path goes through encodeName to get the encoding that
        // the file system uses.
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.ca()));
    }
    void TearDown() override { qunsetenv("TRV_CERTIFICADOSCA"); }

    // Gives the most recent request, counting from 0. At least one request must have arrived,
    // because with none the index would be -1.
    QJsonObject UltimoPedido() const { return m_agencia.pedido(m_agencia.pedidos() - 1); }

    // One call of an operation of an interface through a proxy on the path.
    std::unique_ptr<ObjetoSoap> Llamar(const EsquemaSoap& e, const QString& ruta, const char* interfaz,
                                       const char* operacion, const ObjetoSoap* pedido)
    {
        // A new proxy is made for each call, so no setting is carried from one case to the next.
        ProxySoap proxy;
        proxy.URL = m_agencia.url(ruta);
        const InterfazSoap* i = e.Interfaz(QLatin1String(interfaz));
        EXPECT_NE(i, nullptr);
        // The operation is looked up in the given interface and not in the whole schema, because
        // BFEDummy is found in two of them and the interface also decides how the call is made.
        for (const OperacionSoap& o : i->operaciones)
            if (o.nombre == QLatin1String(operacion))
                return InvocarOperacion(proxy, e, o, pedido);
        // An unknown name is recorded as a failure and gives null, which the caller's own null
        // check then turns into a stop.
        ADD_FAILURE() << "no operation " << operacion;
        return nullptr;
    }

    AgenciaSimulada m_agencia;
};

} // namespace

TEST_F(ServiciosConAgencia, EachRequestPostedOverHttpsWithItsActionAndTheCannedReplyRead)
{
    // A golden name means that the body received is compared with that file. The action is written
    // with its quotation marks because the header's value includes them, so an operation without
    // an action is expected as a pair of empty quotes. The last member looks into the reply after
    // it has been read into its class.
    const struct {
        const char* golden; // nullptr: no body element
        const EsquemaSoap& esquema;
        QString ruta;
        const char* interfaz;
        const char* operacion;
        std::function<std::unique_ptr<ObjetoSoap>()> pedido;
        QString respuesta;
        const char* accion;
        std::function<void(const ObjetoSoap&)> revisar;
    } casos[] = {
        {"FEXAuthorize.xml", EsquemaWsfexv1(), kRutaWsfexv1, "ServiceSoap", "FEXAuthorize", PedidoFEXAuthorize,
         kRespuestaFEXAuthorize, "\"http://ar.gov.afip.dif.fexv1/FEXAuthorize\"",
         [](const ObjetoSoap& r) {
             const ObjetoSoap* a =
                 r.Objeto(QStringLiteral("FEXAuthorizeResult"))->Objeto(QStringLiteral("FEXResultAuth"));
             EXPECT_EQ(a->Texto(QStringLiteral("Cae")), QStringLiteral("76471234567890"));
             EXPECT_EQ(a->Entero(QStringLiteral("Cbte_nro")), 57);
         }},
        {nullptr, EsquemaWsfexv1(), kRutaWsfexv1, "ServiceSoap", "FEXGetCMP",
         [] {
             // This request has no golden file; it is built only to make the call, and the case
             // checks the action and the reading of a reply whose class and element have different
             // names.
             auto p = std::make_unique<ObjetoSoap>(*EsquemaWsfexv1().Operacion(QStringLiteral("FEXGetCMP"))->pedido);
             Auth(p->NuevoObjeto(QStringLiteral("Auth")), "Token", "Sign", "Cuit");
             ObjetoSoap& c = p->NuevoObjeto(QStringLiteral("Cmp"));
             c.SetEntero(QStringLiteral("Cbte_tipo"), 19);
             c.SetEntero(QStringLiteral("Punto_vta"), 3);
             c.SetEntero(QStringLiteral("Cbte_nro"), 57);
             return p;
         },
         kRespuestaFEXGetCMP, "\"http://ar.gov.afip.dif.fexv1/FEXGetCMP\"",
         [](const ObjetoSoap& r) {
             // Shows that the class came from the operation's table entry, since the element
             // received is called FEXGetCMPResponse.
             EXPECT_EQ(r.Clase().nombre, QStringLiteral("FEXGetCMPResponse2"));
             const ObjetoSoap* c = r.Objeto(QStringLiteral("FEXGetCMPResult"))->Objeto(QStringLiteral("FEXResultGet"));
             EXPECT_EQ(c->Decimal(QStringLiteral("Moneda_ctz")).plain(), QStringLiteral("1234.5678"));
         }},
        {"BFEAuthorize.xml", EsquemaWsbfev1(), kRutaWsbfev1, "ServiceSoap", "BFEAuthorize", PedidoBFEAuthorize,
         kRespuestaBFEAuthorize, "\"http://ar.gov.afip.dif.bfev1/BFEAuthorize\"",
         [](const ObjetoSoap& r) {
             const ObjetoSoap* a =
                 r.Objeto(QStringLiteral("BFEAuthorizeResult"))->Objeto(QStringLiteral("BFEResultAuth"));
             EXPECT_EQ(a->Texto(QStringLiteral("Cae")), QStringLiteral("76471234567891"));
         }},
        {"BFEGetPARAM_Tipo_doc.xml", EsquemaWsbfev1(), kRutaWsbfev1, "ServiceSoap", "BFEGetPARAM_Tipo_doc",
         PedidoBFETipoDoc, kRespuestaBFETipoDoc, "\"http://ar.gov.afip.dif.bfev1/BFEGetPARAM_Tipo_doc\"",
         [](const ObjetoSoap& r) {
             const ObjetoSoap* g =
                 r.Objeto(QStringLiteral("BFEGetPARAM_Tipo_docResult"))->Objeto(QStringLiteral("BFEResultGet"));
             EXPECT_EQ(g->Items(QStringLiteral("ClsBFEResponse_Tipo_doc")).size(), 2u);
         }},
        {nullptr, EsquemaWsbfev1(), kRutaWsbfev1, "ServiceHttpPost", "BFEDummy", nullptr,
         QStringLiteral("<DummyResponse xmlns=\"http://ar.gov.afip.dif.bfev1/\"><AppServer>OK</AppServer>"
                        "<DbServer>OK</DbServer><AuthServer>OK</AuthServer></DummyResponse>"),
         "\"\"",
         [](const ObjetoSoap& r) {
             // The same split of names as in FEXGetCMP, this time through a plain HTTP interface:
             // the element is DummyResponse and its class DummyResponse2.
             EXPECT_EQ(r.Clase().nombre, QStringLiteral("DummyResponse2"));
             EXPECT_EQ(r.Texto(QStringLiteral("DbServer")), QStringLiteral("OK"));
         }},
        {"autorizarComprobante.xml", EsquemaMtxca(), kRutaMtxca, "MTXCAServicePortType", "autorizarComprobante",
         PedidoAutorizarComprobante, kRespuestaAutorizar,
         "\"http://impl.service.wsmtxca.afip.gov.ar/service/autorizarComprobante\"",
         [](const ObjetoSoap& r) {
             EXPECT_EQ(r.Texto(QStringLiteral("resultado")), QStringLiteral("O"));
             EXPECT_EQ(r.Objeto(QStringLiteral("comprobanteResponse"))->Entero(QStringLiteral("CAE")), 76471234567892);
         }},
        {nullptr, EsquemaMtxca(), kRutaMtxca, "MTXCAServicePortType", "dummy", nullptr,
         QStringLiteral("<ns2:dummyResponse xmlns:ns2=\"http://impl.service.wsmtxca.afip.gov.ar/service/\">"
                        "<appserver>OK</appserver><authserver>OK</authserver><dbserver>OK</dbserver>"
                        "</ns2:dummyResponse>"),
         "\"http://impl.service.wsmtxca.afip.gov.ar/service/dummy\"",
         [](const ObjetoSoap& r) { EXPECT_EQ(r.Texto(QStringLiteral("authserver")), QStringLiteral("OK")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.operacion);
        // The reply has to be in place on the path before the call, which waits for its answer.
        m_agencia.enlaceResponde(c.ruta, c.respuesta);
        // A std::function made from nullptr is empty and tests as false, so the cases without a
        // request end up with a null pointer, and that is what Llamar passes on.
        const auto pedido = c.pedido ? c.pedido() : nullptr;
        std::unique_ptr<ObjetoSoap> r;
        try {
            r = Llamar(c.esquema, c.ruta, c.interfaz, c.operacion, pedido.get());
        } catch (const AppError& e) {
            ADD_FAILURE() << qPrintable(e.text());
            // Skips the checks below, which would otherwise look at a null reply and possibly at
            // the request of an earlier case.
            continue;
        }
        ASSERT_NE(r, nullptr);
        c.revisar(*r);
        // Read straight after the call, so the last request recorded is the one of this case.
        const QJsonObject recibido = UltimoPedido();
        EXPECT_EQ(recibido.value(QStringLiteral("ruta")).toString(), c.ruta);
        EXPECT_EQ(recibido.value(QStringLiteral("soapaction")).toString(), QLatin1String(c.accion));
        EXPECT_EQ(recibido.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/xml; charset=utf-8"));
        const QString cuerpo = recibido.value(QStringLiteral("cuerpo")).toString();
        // There are three outcomes: with a golden file the body must equal it; without file and
        // request the envelope must end in an empty Body; and a request without a file, as for
        // FEXGetCMP, leaves the body unchecked.
        if (c.golden) {
            EXPECT_EQ(cuerpo, QString::fromUtf8(Golden(QLatin1String(c.golden))));
        } else if (!pedido) {
            EXPECT_TRUE(cuerpo.endsWith(QStringLiteral("<SOAP-ENV:Body></SOAP-ENV:Body></SOAP-ENV:Envelope>")))
                << qPrintable(cuerpo);
        }
    }
}

TEST_F(ServiciosConAgencia, DetailedInvoiceFaultRaisedWithItsExceptionText)
{
    const QString texto = QStringLiteral("No se encontró un CUIT representado válido para el token");
    // Two faults that differ only in their detail. The first holds the service's own
    // exceptionResponse, so its text is expected as the message. The second holds an element the
    // schema doesn't know, so the message falls back to the faultstring, "Error interno".
    const struct {
        QString detalle;
        bool delServicio;
        QString mensaje;
    } casos[] = {
        {QStringLiteral("<ns2:exceptionResponse xmlns:ns2=\"http://impl.service.wsmtxca.afip.gov.ar/service/\">"
                        "<exception>") +
             texto + QStringLiteral("</exception></ns2:exceptionResponse>"),
         true, texto},
        {QStringLiteral("<otra>x</otra>"), false, QStringLiteral("Error interno")},
    };
    // One request serves both cases, because the call takes it as a pointer to const and doesn't
    // change it.
    const auto pedido = PedidoAutorizarComprobante();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.delServicio);
        // The fault is sent with status 500, as SOAP 1.1 has it over HTTP, so the caller must
        // still read the body of a failed response to find the fault.
        m_agencia.enlaceResponde(
            kRutaMtxca,
            QStringLiteral("<soap:Fault xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<faultcode>soap:Server</faultcode><faultstring>Error interno</faultstring><detail>") +
                c.detalle + QStringLiteral("</detail></soap:Fault>"),
            500);
        try {
            Llamar(EsquemaMtxca(), kRutaMtxca, "MTXCAServicePortType", "autorizarComprobante", pedido.get());
            ADD_FAILURE() << "no fault raised";
        } catch (const FallaServicio& f) {
            // The handlers are tried in order, this one first, and each compares itself with
            // delServicio. A fault raised as the wrong type fails even if its message happens to
            // be right.
            EXPECT_TRUE(c.delServicio);
            EXPECT_EQ(f.text(), c.mensaje);
            EXPECT_EQ(f.codigo(), QStringLiteral("soap:Server"));
            EXPECT_EQ(f.Detalle().Clase().nombre, QStringLiteral("exceptionResponse"));
            // The same text is reachable in two ways, as the message of the exception and as a
            // member of the typed detail.
            EXPECT_EQ(f.Detalle().Texto(QStringLiteral("exception")), texto);
        } catch (const SoapFault& f) {
            EXPECT_FALSE(c.delServicio);
            EXPECT_EQ(f.text(), c.mensaje);
            // For an unknown detail the value is the name of its element, "otra", and not the "x"
            // inside it.
            EXPECT_EQ(f.detalle(), QStringLiteral("otra"));
        }
    }
}
