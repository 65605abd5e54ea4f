// Fuzz program of the replies of the agency's services the system calls
// (invoices, export invoices, voucher verification, taxpayer register): what
// the agency (or anyone on the way) could send back, read as every
// operation's answer of every one of them. A reply is
// read or refused with an AppError, never anything else; and what was read
// travels again unchanged (written and read back twice, the second reading
// equals the first).
#include "Motor.h"

#include "einvoicing/MensajesSoap.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/bindings/Wsfev1Soap.h"

#include <QCoreApplication>

using namespace trv;

namespace {

// Reads the bytes once as an envelope and then offers the same body to each operation of the four
// schemas, whatever root element it carries, so one input goes through all the answer readers. An
// AppError counts as a proper refusal only while the incoming bytes are being read. Once an object
// has been read, both a refusal and a difference are findings.
void Caso(const QByteArray& bytes)
{
    // Declared outside the try because the loops below read it again and again. Each LeerObjeto
    // call starts from this same parsed body, so the envelope is not parsed anew for each
    // operation.
    soap::ElementoSoap cuerpo;
    try {
        cuerpo = soap::LeerSobre(bytes, QStringLiteral("fuzz"));
    } catch (const AppError&) {
        // Without an envelope there is no body to hand to the operations, so the case ends here.
        // Only AppError is caught: another kind of exception leaves Caso.
        return;
    }
    for (const soap::EsquemaSoap* esquema :
         {&EsquemaWsfev1(), &EsquemaWsfexv1(), &EsquemaWscdc(), &EsquemaPadronA5()}) {
        // How strict the reader is about required fields comes from the schema. The same value
        // serves the first reading and the ones after each trip, so a difference found later
        // cannot come from a change of strictness.
        const bool exigir = esquema->Opciones().exigirRequeridos;
        for (const soap::OperacionSoap& o : esquema->Operaciones()) {
            std::unique_ptr<soap::ObjetoSoap> leido;
            try {
                leido = soap::LeerObjeto(cuerpo, *o.respuesta, o.nombre, exigir);
            } catch (const AppError&) {
                // A refusal by one operation says nothing about the next one, so the loop goes on
                // instead of ending the case.
                continue;
            }
            // One full trip: the object is written as XML under the answer's own element name and
            // the schema's namespaces, wrapped in an envelope, and read back from that text. The
            // result is a new object built only from the text, so whatever the writer drops or
            // alters shows up in it.
            auto vuelta = [&](const soap::ObjetoSoap& x) {
                const QByteArray texto = soap::EscribirSobre(
                    soap::EscribirObjeto(x, o.respuesta->xml, esquema->Espacio(), esquema->EspacioHijos()));
                return soap::LeerObjeto(soap::LeerSobre(texto, o.nombre), *o.respuesta, o.nombre, exigir);
            };
            // Here an AppError means the opposite of what it means above: the text comes from the
            // program's own writer, so its reader has to accept it.
            try {
                // Empty texts and long fractions settle on the first trip.
                const auto una = vuelta(*leido);
                // The second trip starts from the result of the first, and leido itself is left
                // out of the comparison. A seed amount such as 1.234567890123456789 may lose
                // digits when first written; what is required is that una and dos agree from then
                // on.
                const auto dos = vuelta(*una);
                // Both sides are dereferenced so that the contents are compared. Comparing the
                // pointers would differ on every case, as each trip returns its own object.
                if (!(*una == *dos))
                    fuzz::Hallazgo("una respuesta leída no vuelve igual");
            } catch (const AppError&) {
                fuzz::Hallazgo("una respuesta leída no se vuelve a leer");
            }
        }
    }
}

// Puts a fragment inside a SOAP envelope and body. The fragment goes in as it is, with no
// escaping, so it must already be well formed and declare its own namespace: the envelope binds
// only the soap prefix.
QByteArray Sobre(const QByteArray& cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
           "envelope/\"><soap:Body>" +
           cuerpo + "</soap:Body></soap:Envelope>";
}

} // namespace

// Fills the target with seeds, dictionary and case function, then hands it to the engine, whose
// result becomes the exit code.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    fuzz::Objetivo o;
    o.nombre = "fuzz_respuestas_fe";
    // Well formed replies of the four services, so that mutations start from text that gets past
    // the envelope. They cover repeated elements, nested lists and absent fields. The first has
    // CantReg 2 and two details: one with Resultado A and its CAE, one with R and two
    // observations. The FECompConsultar seed carries NaN, -INF and a fraction with more digits
    // than a double holds. In the last seed only the root element is prefixed, so its children are
    // in no namespace, unlike those of the others.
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
        Sobre("<FEXAuthorizeResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXAuthorizeResult><FEXResultAuth>"
              "<Id>12</Id><Cuit>20123456786</Cuit><Cbte_tipo>19</Cbte_tipo><Punto_vta>5</Punto_vta>"
              "<Cbte_nro>8</Cbte_nro><Cae>71234567890123</Cae><Fch_venc_Cae>20261130</Fch_venc_Cae>"
              "<Resultado>A</Resultado><Reproceso>N</Reproceso><Motivos_Obs>x</Motivos_Obs></FEXResultAuth><FEXErr>"
              "<ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></FEXErr><FEXEvents><EventCode>0</EventCode></FEXEvents>"
              "</FEXAuthorizeResult></FEXAuthorizeResponse>"),
        Sobre("<FEXGetLast_CMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetLast_CMPResult>"
              "<FEXResult_LastCMP><Cbte_nro>41</Cbte_nro><Cbte_fecha>20261120</Cbte_fecha></FEXResult_LastCMP>"
              "<FEXErr><ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></FEXErr></FEXGetLast_CMPResult>"
              "</FEXGetLast_CMPResponse>"),
        Sobre("<FEXGetCMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetCMPResult><FEXResultGet><Id>3</Id>"
              "<Cbte_tipo>19</Cbte_tipo><Punto_vta>5</Punto_vta><Cbte_nro>8</Cbte_nro><Tipo_expo>1</Tipo_expo>"
              "<Dst_cmp>203</Dst_cmp><Cuit_pais_cliente>55000002206</Cuit_pais_cliente><Moneda_ctz>1050.5"
              "</Moneda_ctz><Imp_total>2500.00</Imp_total><Idioma_cbte>1</Idioma_cbte><Items><Item><Pro_qty>1"
              "</Pro_qty><Pro_umed>7</Pro_umed><Pro_precio_uni>1</Pro_precio_uni><Pro_bonificacion>0"
              "</Pro_bonificacion><Pro_total_item>1</Pro_total_item></Item></Items><Cae>7</Cae></FEXResultGet>"
              "</FEXGetCMPResult></FEXGetCMPResponse>"),
        Sobre("<FEXGetLast_IDResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetLast_IDResult><FEXResultGet>"
              "<Id>99</Id></FEXResultGet></FEXGetLast_IDResult></FEXGetLast_IDResponse>"),
        Sobre("<ComprobanteConstatarResponse xmlns=\"http://servicios1.afip.gob.ar/wscdc/\">"
              "<ComprobanteConstatarResult><CmpResp><CbteModo>CAE</CbteModo><CuitEmisor>30500123458</CuitEmisor>"
              "<PtoVta>4</PtoVta><CbteTipo>1</CbteTipo><CbteNro>12345</CbteNro><ImpTotal>1961700</ImpTotal>"
              "</CmpResp><Resultado>R</Resultado><FchProceso>20261120</FchProceso><Observaciones><Obs><Code>102"
              "</Code><Msg>m</Msg></Obs></Observaciones><Errors><Err><Code>1</Code><Msg>e</Msg></Err></Errors>"
              "</ComprobanteConstatarResult></ComprobanteConstatarResponse>"),
        Sobre("<ns2:getPersona_v2Response xmlns:ns2=\"http://a5.soap.ws.server.puc.sr/\"><personaReturn>"
              "<datosGenerales><apellido>GOMEZ</apellido><domicilioFiscal><codPostal>4400</codPostal>"
              "<direccion>SAN MARTIN 10</direccion><idProvincia>17</idProvincia><localidad>SALTA</localidad>"
              "</domicilioFiscal><estadoClave>ACTIVO</estadoClave><idPersona>20111111112</idPersona>"
              "<nombre>JUAN</nombre></datosGenerales><datosRegimenGeneral><impuesto><idImpuesto>30</idImpuesto>"
              "<periodo>201801</periodo></impuesto></datosRegimenGeneral><errorConstancia><error>a</error>"
              "<error>b</error></errorConstancia></personaReturn></ns2:getPersona_v2Response>"),
    };
    // Pieces that random byte changes would seldom produce. Some break or bend the markup, such as
    // an unclosed CDATA or a reference to character zero, which XML 1.0 forbids. Others sit at
    // numeric edges: 32768 is one above the largest signed 16-bit value and 9223372036854775808
    // one above the largest signed 64-bit value. The last two are a valid two-byte UTF-8 letter
    // and a byte that cannot occur in UTF-8.
    o.diccionario = {"<",
                     ">",
                     "</",
                     "/>",
                     "\"",
                     "&amp;",
                     "&#0;",
                     "<![CDATA[",
                     "]]>",
                     "xmlns=\"urn:x\"",
                     "<Errors>",
                     "</Errors>",
                     "<Err>",
                     "<Code>",
                     "</Code>",
                     "<CbteNro>",
                     "</CbteNro>",
                     "-",
                     "1e308",
                     "9223372036854775808",
                     "<Cbte_nro>",
                     "<FEXErr>",
                     "<ErrCode>",
                     "<Resultado>",
                     "<idProvincia>",
                     "<error>",
                     "<personaReturn>",
                     "<datosGenerales>",
                     "<Obs>",
                     "1.0000001",
                     "32768",
                     "NaN",
                     "INF",
                     "1,5",
                     " ",
                     "\xC3\xB1",
                     "\xFF"};
    o.caso = Caso;
    o.maxLargo = 8192;
    return fuzz::Correr(argc, argv, o);
}
