// Verification of received vouchers: the service's classes and its one
// interface, ServiceSoap (the three operations the system uses).
#include "core/settings/LocalSettings.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/bindings/TablasServicio.h"

namespace trv {

// The fallback handed to LocalSetting is host plus kRutaWscdc, so a configured value has to be the
// whole address, path included, and not just a host. Trimming removes stray blanks around a value
// typed into the INI file.
QString DireccionWscdc(bool prueba)
{
    return prueba
               ? LocalSetting(kSettingUrlWscdcPrueba, QStringLiteral("https://wswhomo.afip.gov.ar") + kRutaWscdc)
                     .trimmed()
               : LocalSetting(kSettingUrlWscdcProduccion, QStringLiteral("https://servicios1.afip.gov.ar") + kRutaWscdc)
                     .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaInterfaz;
using soap::FilaOperacion;

// No trailing blank here, unlike the AUTH of Wsfev1Soap.cpp: a member written after it must bring
// its own leading space, as " CmpReq:CmpDatos?" does, or the two would fuse into one word.
#define AUTH "Auth:CmpAuthRequest?"
#define ERRORES " Events:ArrayOfEvt? Errors:ArrayOfErr?"
#define CODIGO_MENSAJE "Code:i32 Msg:s?"

// The macros only join string literals. RESPUESTA("ComprobanteConstatar", "CmpResponse") becomes
// class "ComprobanteConstatarResponse" with the member "ComprobanteConstatarResult:CmpResponse?",
// and LISTA("Obs") becomes "ArrayOfObs" with "Obs:[Obs]?".
constexpr FilaClase kClases[] = {
    PEDIDO("ComprobanteConstatar", AUTH " CmpReq:CmpDatos?"),
    RESPUESTA("ComprobanteConstatar", "CmpResponse"),
    PEDIDO("ComprobantesModalidadConsultar", AUTH),
    RESPUESTA("ComprobantesModalidadConsultar", "FacModTipoResponse"),
    PEDIDO("ComprobanteDummy", ""),
    RESPUESTA("ComprobanteDummy", "DummyResponse"),

    {"CmpAuthRequest", nullptr, nullptr, "Token:s? Sign:s? Cuit:i64"},
    {"CmpDatos", nullptr, nullptr,
     "CbteModo:s? CuitEmisor:i64 PtoVta:i32 CbteTipo:i32 CbteNro:i64 CbteFch:s? ImpTotal:d CodAutorizacion:s? "
     "DocTipoReceptor:s? DocNroReceptor:s? Opcionales:ArrayOfOpcional?"},
    {"Opcional", nullptr, nullptr, "Id:s? Valor:s?"},
    {"CmpResponse", nullptr, nullptr, "CmpResp:CmpDatos? Resultado:s? FchProceso:s? Observaciones:ArrayOfObs?" ERRORES},
    {"Obs", nullptr, nullptr, CODIGO_MENSAJE},
    {"Evt", nullptr, nullptr, CODIGO_MENSAJE},
    {"Err", nullptr, nullptr, CODIGO_MENSAJE},
    {"FacModTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfFacModTipo?" ERRORES},
    {"FacModTipo", nullptr, nullptr, "Cod:s? Desc:s?"},
    {"DummyResponse", nullptr, nullptr, "AppServer:s? DbServer:s? AuthServer:s?"},
    LISTA("Opcional"),
    LISTA("Obs"),
    LISTA("Evt"),
    LISTA("Err"),
    LISTA("FacModTipo"),
};

// Operation and request class share one name here, so op is used twice; it has to be a string
// literal for "Response" to be glued on.
#define OPERACION(op)                                                                                                  \
    {                                                                                                                  \
        op, op, op "Response"                                                                                          \
    }

// Each name needs its PEDIDO and RESPUESTA rows in kClases, spelled alike.
constexpr FilaOperacion kServiceSoap[] = {
    OPERACION("ComprobanteConstatar"),
    OPERACION("ComprobantesModalidadConsultar"),
    OPERACION("ComprobanteDummy"),
};

constexpr FilaInterfaz kInterfaces[] = {{"ServiceSoap", nullptr, true, kServiceSoap}};

} // namespace

// Built on the first call and kept until the program ends, so references to it stay valid.
const soap::EsquemaSoap& EsquemaWscdc()
{
    static const soap::EsquemaSoap esquema(kEspacioWscdc, kClases, kInterfaces,
                                           soap::OpcionesEsquema{.exigirRequeridos = true});
    return esquema;
}

} // namespace trv
