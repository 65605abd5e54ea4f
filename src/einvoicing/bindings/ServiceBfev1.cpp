// Fiscal-bond invoices: the service's classes, its SOAP interface
// ServiceSoap and the plain HTTP interfaces ServiceHttpGet and ServiceHttpPost.
#include "core/settings/LocalSettings.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/bindings/TablasServicio.h"

namespace trv {

// Describes the fiscal-bond invoice service, for SOAP and for plain HTTP, as constant tables and
// builds one shared schema from them. Macros compose the member strings of kClases, kServiceSoap
// and kServiceHttp name the classes each operation exchanges, and kInterfaces attaches those lists
// to three interfaces. EsquemaWsbfev1 hands the tables over on its first call, and DireccionWsbfe
// chooses the address independently of it. Several macros have the names used for other services
// but different text, so each service has to stay a translation unit of its own.
QString DireccionWsbfe(bool prueba)
{
    // The fallback joins host and kRutaWsbfev1, while a configured value is used as it is apart
    // from the trimming, so it must include the path.
    return prueba ? LocalSetting(kSettingUrlWsbfePrueba, QStringLiteral("https://wswhomo.afip.gov.ar") + kRutaWsbfev1)
                        .trimmed()
                  : LocalSetting(kSettingUrlWsbfeProduccion,
                                 QStringLiteral("https://servicios1.afip.gov.ar") + kRutaWsbfev1)
                        .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaInterfaz;
using soap::FilaOperacion;

// The parameter requests name their credentials in lower case, the others
// with a capital.
#define AUTH "Auth:ClsBFEAuthRequest?"
// Differs from AUTH in the first letter alone, which matters because XML names are case-sensitive.
// BFEGetPARAM_NCM is the one parameter request that takes AUTH, with the capital.
#define AUTH_PARAMETRO "auth:ClsBFEAuthRequest?"
// The rows BFEGetCMPResponse and BFEResponse_LastID spell this member name out, so a change here
// has to be made there too. Authorisation and last voucher use other names, BFEResultAuth and
// BFEResult_LastCMP.
#define RESULTADO_GET "BFEResultGet"
// Follows the result member in a reply, hence the leading blank. Both members are optional and
// hold a single object each, not an array.
#define ERRORES " BFEErr:ClsBFEErr? BFEEvents:ClsBFEEvents?"
// The amounts of a voucher, as it is asked for and as it is given back.
#define IMPORTES                                                                                                       \
    "Imp_total:d Imp_tot_conc:d Imp_neto:d Impto_liq:d Impto_liq_rni:d Imp_op_ex:d Imp_perc:d Imp_iibb:d "             \
    "Imp_perc_mun:d Imp_internos:d Imp_moneda_Id:s? Imp_moneda_ctz:d"

// BFEGetCMP needs care: the element that wraps its reply and the type inside have the same name.
// Class names must differ, so the wrapper is the class BFEGetCMPResponse2 with BFEGetCMPResponse
// as its XML name, and its member BFEGetCMPResult holds the real BFEGetCMPResponse. DummyResponse2
// uses the same second field and inherits its members from DummyResponse. BFEGetLast_CMP passes
// ClsBFE_LastCMP as Auth, which carries the credentials together with the point of sale and
// voucher type.
constexpr FilaClase kClases[] = {
    PEDIDO("BFEAuthorize", AUTH " Cmp:ClsBFERequest?"),
    RESPUESTA("BFEAuthorize", "BFEResponseAuthorize"),
    PEDIDO("BFEGetCMP", AUTH " Cmp:ClsBFEGetCMP?"),
    {"BFEGetCMPResponse2", "BFEGetCMPResponse", nullptr, "BFEGetCMPResult:BFEGetCMPResponse?"},
    PEDIDO("BFEGetPARAM_Tipo_doc", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_Tipo_doc", "BFEResponse_Tipo_doc"),
    PEDIDO("BFEGetPARAM_Tipo_IVA", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_Tipo_IVA", "BFEResponse_Tipo_IVA"),
    PEDIDO("BFEGetPARAM_Tipo_Opc", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_Tipo_Opc", "BFEResponse_Opc"),
    PEDIDO("BFEGetPARAM_Zonas", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_Zonas", "BFEResponse_Zon"),
    PEDIDO("BFEGetPARAM_Tipo_Cbte", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_Tipo_Cbte", "BFEResponse_Tipo_Cbte"),
    PEDIDO("BFEGetPARAM_UMed", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_UMed", "BFEResponse_Umed"),
    PEDIDO("BFEGetPARAM_NCM", AUTH),
    RESPUESTA("BFEGetPARAM_NCM", "BFEResponse_NCM"),
    PEDIDO("BFEGetPARAM_MON", AUTH_PARAMETRO),
    RESPUESTA("BFEGetPARAM_MON", "BFEResponse_Mon"),
    PEDIDO("BFEGetLast_CMP", "Auth:ClsBFE_LastCMP?"),
    RESPUESTA("BFEGetLast_CMP", "BFEResponseLast_CMP"),
    PEDIDO("BFEDummy", ""),
    RESPUESTA("BFEDummy", "DummyResponse"),
    PEDIDO("BFEGetLast_ID", AUTH),
    RESPUESTA("BFEGetLast_ID", "BFEResponse_LastID"),

    {"ClsBFEAuthRequest", nullptr, nullptr, "Token:s? Sign:s? Cuit:i64"},
    {"ClsBFERequest", nullptr, nullptr,
     "Id:i64 Tipo_doc:i16 Nro_doc:i64 Zona:i16 Tipo_cbte:i16 Punto_vta:i32 Cbte_nro:i64 " IMPORTES
     " Fecha_cbte:s? Opcionales:ArrayOfOpcional? Items:ArrayOfItem?"},
    {"Opcional", nullptr, nullptr, "Id:s? Valor:s?"},
    {"Item", nullptr, nullptr,
     "Pro_codigo_ncm:s? Pro_codigo_sec:s? Pro_ds:s? Pro_qty:d Pro_umed:i32 Pro_precio_uni:d Imp_bonif:d "
     "Imp_total:d Iva_id:i16"},
    {"BFEResponseAuthorize", nullptr, nullptr, "BFEResultAuth:ClsBFEOutAuthorize?" ERRORES},
    {"ClsBFEOutAuthorize", nullptr, nullptr,
     "Id:i64 Cuit:i64 Cae:s? Fch_venc_Cae:s? Fch_cbte:s? Resultado:s? Reproceso:s? Obs:s?"},
    {"ClsBFEErr", nullptr, nullptr, "ErrCode:i32 ErrMsg:s?"},
    {"ClsBFEEvents", nullptr, nullptr, "EventCode:i32 EventMsg:s?"},
    {"ClsBFEGetCMP", nullptr, nullptr, "Tipo_cbte:i16 Punto_vta:i32 Cbte_nro:i64"},
    {"BFEGetCMPResponse", nullptr, nullptr, "BFEResultGet:ClsBFEGetCMPR?" ERRORES},
    {"ClsBFEGetCMPR", nullptr, nullptr,
     "Id:i64 Cuit:i64 Tipo_doc:i16 Nro_doc:i64 Tipo_cbte:i16 Punto_vta:i32 Cbte_nro:i64 " IMPORTES
     " Fecha_cbte_orig:s? Fecha_cbte_cae:s? Fch_venc_Cae:s? Cae:s? Resultado:s? Obs:s? Opcionales:ArrayOfOpcional? "
     "Items:ArrayOfItem?"},
    TABLA("BFEResponse_Tipo_doc", "ClsBFEResponse_Tipo_doc", VIGENCIA("Doc", "i16")),
    TABLA("BFEResponse_Tipo_IVA", "ClsBFEResponse_Tipo_IVA", VIGENCIA("IVA", "i16")),
    TABLA("BFEResponse_Opc", "ClsBFEResponse_Opc", VIGENCIA("Opc", "s?")),
    TABLA("BFEResponse_Zon", "ClsBFEResponse_Zon", VIGENCIA("Zon", "i16")),
    TABLA("BFEResponse_Tipo_Cbte", "ClsBFEResponse_Tipo_Cbte", VIGENCIA("Cbte", "i16")),
    TABLA("BFEResponse_Umed", "ClsBFEResponse_UMed", VIGENCIA("Umed", "i16")),
    TABLA("BFEResponse_NCM", "ClsBFEResponse_NCM",
          "NCM_Codigo:s? NCM_Ds:s? NCM_Nota:s? NCM_vig_desde:s? NCM_vig_hasta:s?"),
    TABLA("BFEResponse_Mon", "ClsBFEResponse_Mon", VIGENCIA("Mon", "s?")),
    {"ClsBFE_LastCMP", nullptr, nullptr, "Token:s? Sign:s? Cuit:i64 Pto_venta:i16 Tipo_cbte:i16"},
    {"BFEResponseLast_CMP", nullptr, nullptr, "BFEResult_LastCMP:ClsBFE_LastCMP_Response?" ERRORES},
    {"ClsBFE_LastCMP_Response", nullptr, nullptr, "Cbte_nro:i64 Cbte_fecha:s?"},
    {"BFEResponse_LastID", nullptr, nullptr, "BFEResultGet:ClsBFEResponse_LastID?" ERRORES},
    {"ClsBFEResponse_LastID", nullptr, nullptr, "Id:i64"},
    {"DummyResponse", nullptr, nullptr, "AppServer:s? DbServer:s? AuthServer:s?"},
    // What the plain HTTP interfaces answer: the same reply under its own name.
    {"DummyResponse2", "DummyResponse", "DummyResponse", ""},
    LISTA("Opcional"),
    LISTA("Item"),
};

// The request class has the operation's own name, with no suffix: "BFEDummy" gives the request
// BFEDummy and the response BFEDummyResponse.
#define OPERACION(op)                                                                                                  \
    {                                                                                                                  \
        op, op, op "Response"                                                                                          \
    }

// BFEGetCMP is written out because OPERACION would name BFEGetCMPResponse, the inner type, where
// the wrapper BFEGetCMPResponse2 is needed.
constexpr FilaOperacion kServiceSoap[] = {
    OPERACION("BFEAuthorize"),          {"BFEGetCMP", "BFEGetCMP", "BFEGetCMPResponse2"},
    OPERACION("BFEGetPARAM_Tipo_doc"),  OPERACION("BFEGetPARAM_Tipo_IVA"),
    OPERACION("BFEGetPARAM_Tipo_Opc"),  OPERACION("BFEGetPARAM_Zonas"),
    OPERACION("BFEGetPARAM_Tipo_Cbte"), OPERACION("BFEGetPARAM_UMed"),
    OPERACION("BFEGetPARAM_NCM"),       OPERACION("BFEGetPARAM_MON"),
    OPERACION("BFEGetLast_CMP"),        OPERACION("BFEDummy"),
    OPERACION("BFEGetLast_ID"),
};

// The plain HTTP interfaces have one operation without parameters.
constexpr FilaOperacion kServiceHttp[] = {{"BFEDummy", nullptr, "DummyResponse2"}};

// The third field is true for the SOAP interface and false for the two plain HTTP ones, which
// share one operation list. BFEDummy therefore exists in all three, but over HTTP it has no
// request class and answers with DummyResponse2 instead of BFEDummyResponse.
constexpr FilaInterfaz kInterfaces[] = {
    {"ServiceSoap", nullptr, true, kServiceSoap},
    {"ServiceHttpGet", "", false, kServiceHttp},
    {"ServiceHttpPost", "", false, kServiceHttp},
};

} // namespace

const soap::EsquemaSoap& EsquemaWsbfev1()
{
    // Built once, on the first call, and shared afterwards. hijosSinEspacio is not set here and
    // keeps its default, unlike in the schemas for detailed invoices and the taxpayer register,
    // whose inner elements are unqualified.
    static const soap::EsquemaSoap esquema(kEspacioWsbfev1, kClases, kInterfaces,
                                           soap::OpcionesEsquema{.exigirRequeridos = true});
    return esquema;
}

} // namespace trv
