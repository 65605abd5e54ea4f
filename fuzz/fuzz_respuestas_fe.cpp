// Fuzz program of the invoice service's replies: what the agency (or anyone
// on the way) could send back, read as every operation's answer. A reply is
// read or refused with an AppError, never anything else; and what was read
// travels again unchanged (written and read back twice, the second reading
// equals the first).
#include "Motor.h"

#include "einvoicing/MensajesSoap.h"
#include "einvoicing/bindings/Wsfev1Soap.h"

#include <QCoreApplication>

using namespace trv;

namespace {

void Caso(const QByteArray& bytes)
{
    const soap::EsquemaSoap& esquema = EsquemaWsfev1();
    soap::ElementoSoap cuerpo;
    try {
        cuerpo = soap::LeerSobre(bytes, QStringLiteral("fuzz"));
    } catch (const AppError&) {
        return;
    }
    for (const soap::OperacionSoap& o : esquema.Operaciones()) {
        std::unique_ptr<soap::ObjetoSoap> leido;
        try {
            leido = soap::LeerObjeto(cuerpo, *o.respuesta, o.nombre);
        } catch (const AppError&) {
            continue;
        }
        auto vuelta = [&](const soap::ObjetoSoap& x) {
            const QByteArray texto = soap::EscribirSobre(soap::EscribirObjeto(x, o.respuesta->xml, esquema.Espacio()));
            return soap::LeerObjeto(soap::LeerSobre(texto, o.nombre), *o.respuesta, o.nombre);
        };
        try {
            // Empty texts and long fractions settle on the first trip.
            const auto una = vuelta(*leido);
            const auto dos = vuelta(*una);
            if (!(*una == *dos))
                fuzz::Hallazgo("una respuesta leída no vuelve igual");
        } catch (const AppError&) {
            fuzz::Hallazgo("una respuesta leída no se vuelve a leer");
        }
    }
}

QByteArray Sobre(const QByteArray& cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
           "envelope/\"><soap:Body>" +
           cuerpo + "</soap:Body></soap:Envelope>";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    fuzz::Objetivo o;
    o.nombre = "fuzz_respuestas_fe";
    o.semillas = {
        Sobre("<FECAESolicitarResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FECAESolicitarResult><FeCabResp>"
              "<Cuit>20123456786</Cuit><PtoVta>3</PtoVta><CbteTipo>1</CbteTipo><FchProceso>20261120120000</FchProceso>"
              "<CantReg>2</CantReg><Resultado>P</Resultado><Reproceso>N</Reproceso></FeCabResp><FeDetResp>"
              "<FECAEDetResponse><Concepto>1</Concepto><DocTipo>80</DocTipo><DocNro>30711111114</DocNro>"
              "<CbteDesde>42</CbteDesde><CbteHasta>42</CbteHasta><CbteFch>20261120</CbteFch><Resultado>A</Resultado>"
              "<CAE>71234567890123</CAE><CAEFchVto>20261130</CAEFchVto></FECAEDetResponse><FECAEDetResponse>"
              "<Resultado>R</Resultado><Observaciones><Obs><Code>10016</Code><Msg>a</Msg></Obs><Obs><Code>2</Code>"
              "<Msg>b</Msg></Obs></Observaciones></FECAEDetResponse></FeDetResp><Events><Evt><Code>1</Code>"
              "<Msg>e</Msg></Evt></Events></FECAESolicitarResult></FECAESolicitarResponse>"),
        Sobre("<FECompUltimoAutorizadoResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FECompUltimoAutorizadoResult>"
              "<PtoVta>3</PtoVta><CbteTipo>1</CbteTipo><CbteNro>41</CbteNro><Errors><Err><Code>600</Code>"
              "<Msg>x</Msg></Err></Errors></FECompUltimoAutorizadoResult></FECompUltimoAutorizadoResponse>"),
        Sobre("<FEParamGetCotizacionResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FEParamGetCotizacionResult>"
              "<ResultGet><MonId>DOL</MonId><MonCotiz>1050.5</MonCotiz><FchCotiz>20261120</FchCotiz></ResultGet>"
              "</FEParamGetCotizacionResult></FEParamGetCotizacionResponse>"),
        Sobre("<FECompConsultarResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FECompConsultarResult><ResultGet>"
              "<ImpTotal>1.234567890123456789</ImpTotal><MonCotiz>NaN</MonCotiz><CodAutorizacion>7</CodAutorizacion>"
              "<Iva><AlicIva><Id>5</Id><Importe>-INF</Importe></AlicIva></Iva></ResultGet></FECompConsultarResult>"
              "</FECompConsultarResponse>"),
        Sobre("<FEDummyResponse xmlns=\"http://ar.gov.afip.dif.FEV1/\"><FEDummyResult><AppServer>OK</AppServer>"
              "</FEDummyResult></FEDummyResponse>"),
    };
    o.diccionario = {"<",         ">",          "</",        "/>",     "\"",
                     "&amp;",     "&#0;",       "<![CDATA[", "]]>",    "xmlns=\"urn:x\"",
                     "<Errors>",  "</Errors>",  "<Err>",     "<Code>", "</Code>",
                     "<CbteNro>", "</CbteNro>", "-",         "1e308",  "9223372036854775808",
                     "32768",     "NaN",        "INF",       "1,5",    " ",
                     "\xC3\xB1",  "\xFF"};
    o.caso = Caso;
    o.maxLargo = 8192;
    return fuzz::Correr(argc, argv, o);
}
