/*
 * Describes the electronic-invoice web service as constant tables of message classes and
 * operations, and sends requests through them. The tables feed one schema object, built on first
 * use and shared by all callers. A caller gets the interface from Getwsfev1Soap, asks NuevoPedido
 * for the empty request of an operation, fills it and hands it to Invocar under the same operation
 * name. Both methods find the operation through one lookup that throws for an unknown name, and
 * the proxy object adds only the transport it was given.
 */
#include "einvoicing/bindings/Wsfev1Soap.h"

#include "core/settings/LocalSettings.h"

namespace trv {

// A configured value replaces the host and path together, so it must be the complete service
// address. Getwsfev1Soap falls back on this address when it is given none.
QString DireccionWsfePrueba()
{
    return LocalSetting(kSettingUrlWsfePrueba, QStringLiteral("https://wswhomo.afip.gov.ar") + kRutaWsfev1).trimmed();
}

// Nothing in Getwsfev1Soap picks this address by itself: a caller that wants production has to
// pass it as Addr.
QString DireccionWsfeProduccion()
{
    return LocalSetting(kSettingUrlWsfeProduccion, QStringLiteral("https://servicios1.afip.gov.ar") + kRutaWsfev1)
        .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaOperacion;

// The trailing blank separates the login member from whatever follows, so AUTH "PtoVta:i32
// CbteTipo:i32" reads as three members. Requests that carry nothing but the login use AUTH alone
// and simply end in a blank.
#define AUTH "Auth:FEAuthRequest? "
// The leading blank lets it follow another member directly, as in "RegXReq:i32" ERRORES. Here
// Errors comes before Events, while FECAEResponse and FECAEAResponse spell the pair out the other
// way round; do not swap the macro in there without minding that order.
#define ERRORES " Errors:ArrayOfErr? Events:ArrayOfEvt?"
// Makes the wrapper class of a repeated item: LISTA("Err") gives class "ArrayOfErr" with the
// single member "Err:[Err]?". The item's own row must exist under exactly that name. The macro is
// dropped after the table, like AUTH and ERRORES, so the short names do not leak into the code
// below.
#define LISTA(item)                                                                                                    \
    {                                                                                                                  \
        "ArrayOf" item, nullptr, nullptr, item ":[" item "]?"                                                          \
    }

// Every class of the service; a base comes before the classes derived from it.
constexpr FilaClase kClases[] = {
    // Requests the invoice client fills.
    {"PFECAESolicitar", "FECAESolicitar", nullptr, AUTH "FeCAEReq:FECAERequest?"},
    {"FEAuthRequest", nullptr, nullptr, "Token:s? Sign:s? Cuit:s"},
    {"FECAERequest", nullptr, nullptr, "FeCabReq:FECAECabRequest? FeDetReq:ArrayOfFECAEDetRequest?"},
    {"FECabRequest", nullptr, nullptr, "CantReg:i32 PtoVta:i32 CbteTipo:i32"},
    {"FECAECabRequest", nullptr, "FECabRequest", ""},
    {"FEDetRequest", nullptr, nullptr,
     "Concepto:i32 DocTipo:i32 DocNro:i64 CbteDesde:i64 CbteHasta:i64 CbteFch:s? ImpTotal:d ImpTotConc:d ImpNeto:d "
     "ImpOpEx:d ImpTrib:d ImpIVA:d FchServDesde:s? FchServHasta:s? FchVtoPago:s? MonId:s? MonCotiz:d CanMisMonExt:s "
     "CondicionIVAReceptorId:i32 CbtesAsoc:ArrayOfCbteAsoc? Tributos:ArrayOfTributo? Iva:ArrayOfAlicIva? "
     "Opcionales:ArrayOfOpcional?"},
    {"FECAEDetRequest", nullptr, "FEDetRequest", ""},
    LISTA("FECAEDetRequest"),
    {"CbteAsoc", nullptr, nullptr, "Tipo:i32 PtoVta:i32 Nro:i64 Cuit:i64 CbteFch:s"},
    LISTA("CbteAsoc"),
    {"Tributo", nullptr, nullptr, "Id:i16 Desc:s? BaseImp:d Alic:d Importe:d"},
    LISTA("Tributo"),
    {"AlicIva", nullptr, nullptr, "Id:i32 BaseImp:d Importe:d"},
    LISTA("AlicIva"),
    {"Opcional", nullptr, nullptr, "Id:s? Valor:s?"},
    LISTA("Opcional"),
    {"PFECompUltimoAutorizado", "FECompUltimoAutorizado", nullptr, AUTH "PtoVta:i32 CbteTipo:i32"},
    {"PFEDummy", "FEDummy", nullptr, ""},
    {"FECompConsultar", nullptr, nullptr, AUTH "FeCompConsReq:FECompConsultaReq?"},
    {"FECompConsultaReq", nullptr, nullptr, "CbteTipo:i32 CbteNro:i64 PtoVta:i32"},
    {"FECAEARegInformativo", nullptr, nullptr, AUTH "FeCAEARegInfReq:FECAEARequest?"},
    {"FECAEARequest", nullptr, nullptr, "FeCabReq:FECAEACabRequest? FeDetReq:ArrayOfFECAEADetRequest?"},
    {"FECAEACabRequest", nullptr, "FECabRequest", ""},
    {"FECAEADetRequest", nullptr, "FEDetRequest", "CAEA:s?"},
    LISTA("FECAEADetRequest"),
    {"FECAEASolicitar", nullptr, nullptr, AUTH "Periodo:i32 Orden:i16"},
    {"FECAEASinMovimientoConsultar", nullptr, nullptr, AUTH "CAEA:s? PtoVta:i32"},
    {"FECAEASinMovimientoInformar", nullptr, nullptr, AUTH "PtoVta:i32 CAEA:s?"},
    {"FECAEAConsultar", nullptr, nullptr, AUTH "Periodo:i32 Orden:i16"},
    {"FEParamGetCotizacion", nullptr, nullptr, AUTH "MonId:s?"},
    {"FEParamGetTiposMonedas", nullptr, nullptr, AUTH},
    {"FEParamGetTiposConcepto", nullptr, nullptr, AUTH},

    // Responses the invoice client reads.
    {"FECAESolicitarResponse", nullptr, nullptr, "FECAESolicitarResult:FECAEResponse?"},
    {"FECAEResponse", nullptr, nullptr,
     "FeCabResp:FECAECabResponse? FeDetResp:ArrayOfFECAEDetResponse? Events:ArrayOfEvt? Errors:ArrayOfErr?"},
    {"FECabResponse", nullptr, nullptr,
     "Cuit:i64 PtoVta:i32 CbteTipo:i32 FchProceso:s? CantReg:i32 Resultado:s? Reproceso:s?"},
    {"FECAECabResponse", nullptr, "FECabResponse", ""},
    {"FEDetResponse", nullptr, nullptr,
     "Concepto:i32 DocTipo:i32 DocNro:i64 CbteDesde:i64 CbteHasta:i64 CbteFch:s? Resultado:s? "
     "Observaciones:ArrayOfObs?"},
    {"FECAEDetResponse", nullptr, "FEDetResponse", "CAE:s? CAEFchVto:s?"},
    LISTA("FECAEDetResponse"),
    {"Obs", nullptr, nullptr, "Code:i32 Msg:s?"},
    LISTA("Obs"),
    {"Err", nullptr, nullptr, "Code:i32 Msg:s?"},
    LISTA("Err"),
    {"Evt", nullptr, nullptr, "Code:i32 Msg:s?"},
    LISTA("Evt"),
    {"FECompUltimoAutorizadoResponse", nullptr, nullptr, "FECompUltimoAutorizadoResult:FERecuperaLastCbteResponse?"},
    {"FERecuperaLastCbteResponse", nullptr, nullptr, "PtoVta:i32 CbteTipo:i32 CbteNro:i32" ERRORES},
    {"FEDummyResponse", nullptr, nullptr, "FEDummyResult:DummyResponse?"},
    {"DummyResponse", nullptr, nullptr, "AppServer:s? DbServer:s? AuthServer:s?"},
    {"FECompConsultarResponse", nullptr, nullptr, "FECompConsultarResult:FECompConsultaResponse?"},
    {"FECompConsultaResponse", nullptr, nullptr, "ResultGet:FECompConsResponse?" ERRORES},
    {"FECompConsResponse", nullptr, "FECAEDetRequest",
     "Resultado:s? CodAutorizacion:s? EmisionTipo:s? FchVto:s? FchProceso:s? Observaciones:ArrayOfObs? PtoVta:i32 "
     "CbteTipo:i32"},
    {"FECAEARegInformativoResponse", nullptr, nullptr, "FECAEARegInformativoResult:FECAEAResponse?"},
    {"FECAEAResponse", nullptr, nullptr,
     "FeCabResp:FECAEACabResponse? FeDetResp:ArrayOfFECAEADetResponse? Events:ArrayOfEvt? Errors:ArrayOfErr?"},
    {"FECAEACabResponse", nullptr, "FECabResponse", ""},
    {"FECAEADetResponse", nullptr, "FEDetResponse", "CAEA:s?"},
    LISTA("FECAEADetResponse"),
    {"FECAEASolicitarResponse", nullptr, nullptr, "FECAEASolicitarResult:FECAEAGetResponse?"},
    {"FECAEAConsultarResponse", nullptr, nullptr, "FECAEAConsultarResult:FECAEAGetResponse?"},
    {"FECAEAGetResponse", nullptr, nullptr, "ResultGet:FECAEAGet?" ERRORES},
    {"FECAEAGet", nullptr, nullptr,
     "CAEA:s? Periodo:i32 Orden:i16 FchVigDesde:s? FchVigHasta:s? FchTopeInf:s? FchProceso:s?"},
    {"FECAEASinMovimientoConsultarResponse", nullptr, nullptr,
     "FECAEASinMovimientoConsultarResult:FECAEASinMovConsResponse?"},
    {"FECAEASinMovConsResponse", nullptr, nullptr, "ResultGet:ArrayOfFECAEASinMov?" ERRORES},
    {"FECAEASinMov", nullptr, nullptr, "CAEA:s? FchProceso:s? PtoVta:i32"},
    LISTA("FECAEASinMov"),
    {"FECAEASinMovimientoInformarResponse", nullptr, nullptr,
     "FECAEASinMovimientoInformarResult:FECAEASinMovResponse?"},
    {"FECAEASinMovResponse", nullptr, "FECAEASinMov", "Resultado:s?" ERRORES},
    {"FEParamGetCotizacionResponse", nullptr, nullptr, "FEParamGetCotizacionResult:FECotizacionResponse?"},
    {"FECotizacionResponse", nullptr, nullptr, "ResultGet:Cotizacion?" ERRORES},
    {"Cotizacion", nullptr, nullptr, "MonId:s? MonCotiz:d FchCotiz:s?"},
    {"FEParamGetTiposMonedasResponse", nullptr, nullptr, "FEParamGetTiposMonedasResult:MonedaResponse?"},
    {"MonedaResponse", nullptr, nullptr, "ResultGet:ArrayOfMoneda?" ERRORES},
    {"Moneda", nullptr, nullptr, "Id:s? Desc:s? FchDesde:s? FchHasta:s?"},
    LISTA("Moneda"),
    {"FEParamGetTiposConceptoResponse", nullptr, nullptr, "FEParamGetTiposConceptoResult:ConceptoTipoResponse?"},
    {"ConceptoTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfConceptoTipo?" ERRORES},
    {"ConceptoTipo", nullptr, nullptr, "Id:i32 Desc:s? FchDesde:s? FchHasta:s?"},
    LISTA("ConceptoTipo"),

    // The rest of the service: registered alike, filled and read by no one.
    {"PFECompTotXRequest", "FECompTotXRequest", nullptr, AUTH},
    {"FECompTotXRequestResponse", nullptr, nullptr, "FECompTotXRequestResult:FERegXReqResponse?"},
    {"FERegXReqResponse", nullptr, nullptr, "RegXReq:i32" ERRORES},
    {"FEParamGetTiposTributos", nullptr, nullptr, AUTH},
    {"FEParamGetTiposIva", nullptr, nullptr, AUTH},
    {"FEParamGetTiposOpcional", nullptr, nullptr, AUTH},
    {"FEParamGetPtosVenta", nullptr, nullptr, AUTH},
    {"FEParamGetTiposCbte", nullptr, nullptr, AUTH},
    {"FEParamGetTiposDoc", nullptr, nullptr, AUTH},
    {"FEParamGetTiposTributosResponse", nullptr, nullptr, "FEParamGetTiposTributosResult:FETributoResponse?"},
    {"FEParamGetTiposIvaResponse", nullptr, nullptr, "FEParamGetTiposIvaResult:IvaTipoResponse?"},
    {"FEParamGetTiposOpcionalResponse", nullptr, nullptr, "FEParamGetTiposOpcionalResult:OpcionalTipoResponse?"},
    {"FEParamGetPtosVentaResponse", nullptr, nullptr, "FEParamGetPtosVentaResult:FEPtoVentaResponse?"},
    {"FEParamGetTiposCbteResponse", nullptr, nullptr, "FEParamGetTiposCbteResult:CbteTipoResponse?"},
    {"FEParamGetTiposDocResponse", nullptr, nullptr, "FEParamGetTiposDocResult:DocTipoResponse?"},
    {"FETributoResponse", nullptr, nullptr, "ResultGet:ArrayOfTributoTipo?" ERRORES},
    {"IvaTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfIvaTipo?" ERRORES},
    {"OpcionalTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfOpcionalTipo?" ERRORES},
    {"FEPtoVentaResponse", nullptr, nullptr, "ResultGet:ArrayOfPtoVenta?" ERRORES},
    {"CbteTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfCbteTipo?" ERRORES},
    {"DocTipoResponse", nullptr, nullptr, "ResultGet:ArrayOfDocTipo?" ERRORES},
    {"TributoTipo", nullptr, nullptr, "Id:i16 Desc:s? FchDesde:s? FchHasta:s?"},
    {"IvaTipo", nullptr, nullptr, "Id:s? Desc:s? FchDesde:s? FchHasta:s?"},
    {"OpcionalTipo", nullptr, nullptr, "Id:s? Desc:s? FchDesde:s? FchHasta:s?"},
    {"PtoVenta", nullptr, nullptr, "Nro:i16 EmisionTipo:s? Bloqueado:s? FchBaja:s?"},
    {"CbteTipo", nullptr, nullptr, "Id:i32 Desc:s? FchDesde:s? FchHasta:s?"},
    {"DocTipo", nullptr, nullptr, "Id:i32 Desc:s? FchDesde:s? FchHasta:s?"},
    LISTA("TributoTipo"),
    LISTA("IvaTipo"),
    LISTA("OpcionalTipo"),
    LISTA("PtoVenta"),
    LISTA("CbteTipo"),
    LISTA("DocTipo"),
};

#undef AUTH
#undef ERRORES
#undef LISTA

// The operations of Iwsfev1Soap, in the service's order.
constexpr FilaOperacion kOperaciones[] = {
    {"FECAESolicitar", "PFECAESolicitar", "FECAESolicitarResponse"},
    {"FECompTotXRequest", "PFECompTotXRequest", "FECompTotXRequestResponse"},
    {"FEDummy", "PFEDummy", "FEDummyResponse"},
    {"FECompUltimoAutorizado", "PFECompUltimoAutorizado", "FECompUltimoAutorizadoResponse"},
    {"FECompConsultar", "FECompConsultar", "FECompConsultarResponse"},
    {"FECAEARegInformativo", "FECAEARegInformativo", "FECAEARegInformativoResponse"},
    {"FECAEASolicitar", "FECAEASolicitar", "FECAEASolicitarResponse"},
    {"FECAEASinMovimientoConsultar", "FECAEASinMovimientoConsultar", "FECAEASinMovimientoConsultarResponse"},
    {"FECAEASinMovimientoInformar", "FECAEASinMovimientoInformar", "FECAEASinMovimientoInformarResponse"},
    {"FECAEAConsultar", "FECAEAConsultar", "FECAEAConsultarResponse"},
    {"FEParamGetCotizacion", "FEParamGetCotizacion", "FEParamGetCotizacionResponse"},
    {"FEParamGetTiposTributos", "FEParamGetTiposTributos", "FEParamGetTiposTributosResponse"},
    {"FEParamGetTiposMonedas", "FEParamGetTiposMonedas", "FEParamGetTiposMonedasResponse"},
    {"FEParamGetTiposIva", "FEParamGetTiposIva", "FEParamGetTiposIvaResponse"},
    {"FEParamGetTiposOpcional", "FEParamGetTiposOpcional", "FEParamGetTiposOpcionalResponse"},
    {"FEParamGetTiposConcepto", "FEParamGetTiposConcepto", "FEParamGetTiposConceptoResponse"},
    {"FEParamGetPtosVenta", "FEParamGetPtosVenta", "FEParamGetPtosVentaResponse"},
    {"FEParamGetTiposCbte", "FEParamGetTiposCbte", "FEParamGetTiposCbteResponse"},
    {"FEParamGetTiposDoc", "FEParamGetTiposDoc", "FEParamGetTiposDocResponse"},
};

} // namespace

// The first call builds the schema from kClases and kOperaciones; later calls return the same
// object. C++ makes that first construction happen once even if several threads arrive together.
// References and pointers taken from it stay good for the rest of the run.
const soap::EsquemaSoap& EsquemaWsfev1()
{
    static const soap::EsquemaSoap esquema(kEspacioWsfev1, kClases, kOperaciones);
    return esquema;
}

// Defined here, out of line, so that the class has one home for its virtual table; the proxy is
// destroyed properly through a pointer to the interface.
Iwsfev1Soap::~Iwsfev1Soap() = default;

namespace {

// Turns an operation name into its row of the schema, for both NuevoPedido and Invocar, so an
// unknown name fails alike in each. The reference points into the static schema and is never null.
const soap::OperacionSoap& OperacionWsfev1(const QString& operacion)
{
    const soap::OperacionSoap* o = EsquemaWsfev1().Operacion(operacion);
    // Without this check a misspelt name would end in a null dereference; the AppError carries the
    // name that was asked for.
    if (!o)
        throw AppError(QStringLiteral("El servicio de facturas no tiene la operación %1.").arg(operacion));
    return *o;
}

// The one implementation of the interface in this unit, hidden in the unnamed namespace so that
// callers obtain it only through Getwsfev1Soap.
class Wsfev1SoapProxy final : public Iwsfev1Soap {
public:
    // Shares ownership of the transport with whoever passed it. The pointer must not be null,
    // because Invocar dereferences it unchecked; Getwsfev1Soap guarantees that by creating one
    // when needed.
    explicit Wsfev1SoapProxy(std::shared_ptr<soap::ProxySoap> proxy) : m_proxy(std::move(proxy)) {}

    // The operation is looked up while the arguments are being evaluated, so a name the service
    // lacks throws before anything is sent. The request is only borrowed for the call, and the
    // caller owns the reply.
    std::unique_ptr<soap::ObjetoSoap> Invocar(const QString& operacion, const soap::ObjetoSoap& pedido) override
    {
        return soap::InvocarOperacion(*m_proxy, EsquemaWsfev1(), OperacionWsfev1(operacion), &pedido);
    }

private:
    // Shared and not exclusive, since the caller may keep its own handle on the proxy; changes
    // made through that handle reach later calls too.
    std::shared_ptr<soap::ProxySoap> m_proxy;
};

} // namespace

// The request class comes from the second column of kOperaciones and need not be named like the
// operation: "FECAESolicitar" yields a PFECAESolicitar object, whereas "FECompConsultar" yields a
// class of its own name. Going through this method spares callers from knowing the difference.
std::unique_ptr<soap::ObjetoSoap> Iwsfev1Soap::NuevoPedido(const QString& operacion) const
{
    return std::make_unique<soap::ObjetoSoap>(*OperacionWsfev1(operacion).pedido);
}

// Configures the transport and wraps it. A proxy passed in is modified in place, so one proxy
// shared between two interfaces ends up with the address set last.
std::unique_ptr<Iwsfev1Soap> Getwsfev1Soap(bool UseWSDL, const QString& Addr, std::shared_ptr<soap::ProxySoap> HTTPRIO)
{
    QString addr = Addr;
    // Only an empty address gets "?wsdl" added, and only in WSDL mode. An address given by the
    // caller is used exactly as it stands, so in WSDL mode it must already point at the
    // description.
    if (addr.isEmpty())
        addr = UseWSDL ? DireccionWsfePrueba() + QStringLiteral("?wsdl") : DireccionWsfePrueba();
    if (!HTTPRIO)
        HTTPRIO = std::make_shared<soap::ProxySoap>();
    // Only the fields of the chosen mode are written. A reused proxy that was set up for the other
    // mode keeps those older values beside the new ones.
    if (UseWSDL) {
        HTTPRIO->WSDLLocation = addr;
        // Service and port go with the description's location: they name which of its entries is
        // to be used, and direct mode has no need of them.
        HTTPRIO->Service = kServicioWsfev1;
        HTTPRIO->Port = kPuertoWsfev1;
    } else {
        HTTPRIO->URL = addr;
    }
    // Moving hands this function's share over to the new object; HTTPRIO is empty afterwards and
    // must not be used past this line.
    return std::make_unique<Wsfev1SoapProxy>(std::move(HTTPRIO));
}

} // namespace trv
