// Export invoices: the service's classes and its one interface, ServiceSoap.
#include "core/settings/LocalSettings.h"
#include "einvoicing/bindings/ServiciosAgencia.h"
#include "einvoicing/bindings/TablasServicio.h"

namespace trv {

// Describes the export-invoice service as constant tables and builds one shared SOAP schema from
// them. The macros supply the text that requests and replies have in common, kClases turns it into
// class rows, and kServiceSoap names the request and response class of each operation.
// EsquemaWsfexv1 joins the tables with the service's namespace on its first call; the address is a
// separate choice made by DireccionWsfex. A new operation needs its class rows and its entry in
// kServiceSoap, with matching names.
QString DireccionWsfex(bool prueba)
{
    // The testing and production settings are independent: the one not chosen is never consulted
    // as a substitute. A configured value must hold the path as well, since kRutaWsfexv1 is joined
    // to the fallback host alone.
    return prueba ? LocalSetting(kSettingUrlWsfexPrueba, QStringLiteral("https://wswhomo.afip.gov.ar") + kRutaWsfexv1)
                        .trimmed()
                  : LocalSetting(kSettingUrlWsfexProduccion,
                                 QStringLiteral("https://servicios1.afip.gov.ar") + kRutaWsfexv1)
                        .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaInterfaz;
using soap::FilaOperacion;

// Used by the parameter queries as well, with the same capital letter throughout. Requests with
// more members add them behind a blank: AUTH " Mon_id:s?" becomes "Auth:ClsFEXAuthRequest?
// Mon_id:s?".
#define AUTH "Auth:ClsFEXAuthRequest?"
// The same member name is typed out in the rows FEXGetCMPResponse, FEXResponse_Ctz,
// FEXResponse_LastID and FEXResponse_CheckPermiso, which have to change along with it.
#define RESULTADO_GET "FEXResultGet"
// The leading blank parts it from the result member before it. DummyResponse goes without this
// block, so a reply to FEXDummy has no error or event member.
#define ERRORES " FEXErr:ClsFEXErr? FEXEvents:ClsFEXEvents?"
// The voucher as it is asked for and as it is given back.
#define COMPROBANTE                                                                                                    \
    "Tipo_expo:i16 Permiso_existente:s? Permisos:ArrayOfPermiso? Dst_cmp:i16 Cliente:s? Cuit_pais_cliente:i64 "        \
    "Domicilio_cliente:s? Id_impositivo:s? Moneda_Id:s? Moneda_ctz:dec Obs_comerciales:s? Imp_total:dec Obs:s? "       \
    "Cmps_asoc:ArrayOfCmp_asoc? Forma_pago:s? Incoterms:s? Incoterms_Ds:s? Idioma_cbte:i16 Items:ArrayOfItem?"

// COMPROBANTE starts behind the voucher's key because the two users spell it differently:
// ClsFEXRequest has Cbte_Tipo and ClsFEXGetCMPR has Cbte_tipo. XML names are case-sensitive, so
// such differences must stay, as must ID_Permiso in the check request against Id_permiso in
// Permiso. FEXGetCMPResponse2 is the wrapper element of the voucher query; its XML name is
// FEXGetCMPResponse, the name its inner class already has. Amounts and quantities are dec here,
// whereas the fiscal-bond tables use d, so rows cannot be copied across unchanged.
constexpr FilaClase kClases[] = {
    PEDIDO("FEXAuthorize", AUTH " Cmp:ClsFEXRequest?"),
    RESPUESTA("FEXAuthorize", "FEXResponseAuthorize"),
    PEDIDO("FEXGetCMP", AUTH " Cmp:ClsFEXGetCMP?"),
    {"FEXGetCMPResponse2", "FEXGetCMPResponse", nullptr, "FEXGetCMPResult:FEXGetCMPResponse?"},
    PEDIDO("FEXGetPARAM_Cbte_Tipo", AUTH),
    RESPUESTA("FEXGetPARAM_Cbte_Tipo", "FEXResponse_Cbte_Tipo"),
    PEDIDO("FEXGetPARAM_Tipo_Expo", AUTH),
    RESPUESTA("FEXGetPARAM_Tipo_Expo", "FEXResponse_Tex"),
    PEDIDO("FEXGetPARAM_Incoterms", AUTH),
    RESPUESTA("FEXGetPARAM_Incoterms", "FEXResponse_Inc"),
    PEDIDO("FEXGetPARAM_Idiomas", AUTH),
    RESPUESTA("FEXGetPARAM_Idiomas", "FEXResponse_Idi"),
    PEDIDO("FEXGetPARAM_UMed", AUTH),
    RESPUESTA("FEXGetPARAM_UMed", "FEXResponse_Umed"),
    PEDIDO("FEXGetPARAM_DST_pais", AUTH),
    RESPUESTA("FEXGetPARAM_DST_pais", "FEXResponse_DST_pais"),
    PEDIDO("FEXGetPARAM_DST_CUIT", AUTH),
    RESPUESTA("FEXGetPARAM_DST_CUIT", "FEXResponse_DST_cuit"),
    PEDIDO("FEXGetPARAM_MON", AUTH),
    RESPUESTA("FEXGetPARAM_MON", "FEXResponse_Mon"),
    PEDIDO("FEXGetLast_CMP", "Auth:ClsFEX_LastCMP?"),
    RESPUESTA("FEXGetLast_CMP", "FEXResponseLast_CMP"),
    PEDIDO("FEXDummy", ""),
    RESPUESTA("FEXDummy", "DummyResponse"),
    PEDIDO("FEXGetPARAM_Ctz", AUTH " Mon_id:s?"),
    RESPUESTA("FEXGetPARAM_Ctz", "FEXResponse_Ctz"),
    PEDIDO("FEXGetLast_ID", AUTH),
    RESPUESTA("FEXGetLast_ID", "FEXResponse_LastID"),
    PEDIDO("FEXGetPARAM_PtoVenta", AUTH),
    RESPUESTA("FEXGetPARAM_PtoVenta", "FEXResponse_PtoVenta"),
    PEDIDO("FEXCheck_Permiso", AUTH " ID_Permiso:s? Dst_merc:i32"),
    RESPUESTA("FEXCheck_Permiso", "FEXResponse_CheckPermiso"),

    {"ClsFEXAuthRequest", nullptr, nullptr, "Token:s? Sign:s? Cuit:i64"},
    {"ClsFEXRequest", nullptr, nullptr, "Id:i64 Fecha_cbte:s? Cbte_Tipo:i16 Punto_vta:i16 Cbte_nro:i64 " COMPROBANTE},
    {"Permiso", nullptr, nullptr, "Id_permiso:s? Dst_merc:i32"},
    {"Cmp_asoc", nullptr, nullptr, "Cbte_tipo:i16 Cbte_punto_vta:i16 Cbte_nro:i64 Cbte_cuit:i64"},
    {"Item", nullptr, nullptr,
     "Pro_codigo:s? Pro_ds:s? Pro_qty:dec Pro_umed:i32 Pro_precio_uni:dec Pro_bonificacion:dec Pro_total_item:dec"},
    {"FEXResponseAuthorize", nullptr, nullptr, "FEXResultAuth:ClsFEXOutAuthorize?" ERRORES},
    {"ClsFEXOutAuthorize", nullptr, nullptr,
     "Id:i64 Cuit:i64 Cbte_tipo:i16 Punto_vta:i16 Cbte_nro:i64 Cae:s? Fch_venc_Cae:s? Fch_cbte:s? Resultado:s? "
     "Reproceso:s? Motivos_Obs:s?"},
    {"ClsFEXErr", nullptr, nullptr, "ErrCode:i32 ErrMsg:s?"},
    {"ClsFEXEvents", nullptr, nullptr, "EventCode:i32 EventMsg:s?"},
    {"ClsFEXGetCMP", nullptr, nullptr, "Cbte_tipo:i16 Punto_vta:i16 Cbte_nro:i64"},
    {"FEXGetCMPResponse", nullptr, nullptr, "FEXResultGet:ClsFEXGetCMPR?" ERRORES},
    {"ClsFEXGetCMPR", nullptr, nullptr,
     "Id:i64 Fecha_cbte:s? Cbte_tipo:i16 Punto_vta:i16 Cbte_nro:i64 " COMPROBANTE
     " Fecha_cbte_cae:s? Fch_venc_Cae:s? Cae:s? Resultado:s? Motivos_Obs:s?"},
    TABLA("FEXResponse_Cbte_Tipo", "ClsFEXResponse_Cbte_Tipo", VIGENCIA("Cbte", "i16")),
    TABLA("FEXResponse_Tex", "ClsFEXResponse_Tex", VIGENCIA("Tex", "i16")),
    TABLA("FEXResponse_Inc", "ClsFEXResponse_Inc", VIGENCIA("Inc", "s?")),
    TABLA("FEXResponse_Idi", "ClsFEXResponse_Idi", VIGENCIA("Idi", "i16")),
    TABLA("FEXResponse_Umed", "ClsFEXResponse_UMed", VIGENCIA("Umed", "i16")),
    TABLA("FEXResponse_DST_pais", "ClsFEXResponse_DST_pais", "DST_Codigo:s? DST_Ds:s?"),
    TABLA("FEXResponse_DST_cuit", "ClsFEXResponse_DST_cuit", "DST_CUIT:i64 DST_Ds:s?"),
    TABLA("FEXResponse_Mon", "ClsFEXResponse_Mon", VIGENCIA("Mon", "s?")),
    TABLA("FEXResponse_PtoVenta", "ClsFEXResponse_PtoVenta", "Pve_Nro:i16 Pve_Bloqueado:s? Pve_FchBaja:s?"),
    {"ClsFEX_LastCMP", nullptr, nullptr, "Token:s? Sign:s? Cuit:i64 Pto_venta:i16 Cbte_Tipo:i16"},
    {"FEXResponseLast_CMP", nullptr, nullptr, "FEXResult_LastCMP:ClsFEX_LastCMP_Response?" ERRORES},
    {"ClsFEX_LastCMP_Response", nullptr, nullptr, "Cbte_nro:i64 Cbte_fecha:s?"},
    {"DummyResponse", nullptr, nullptr, "AppServer:s? DbServer:s? AuthServer:s?"},
    {"FEXResponse_Ctz", nullptr, nullptr, "FEXResultGet:ClsFEXResponse_Ctz?" ERRORES},
    {"ClsFEXResponse_Ctz", nullptr, nullptr, "Mon_ctz:dec Mon_fecha:s?"},
    {"FEXResponse_LastID", nullptr, nullptr, "FEXResultGet:ClsFEXResponse_LastID?" ERRORES},
    {"ClsFEXResponse_LastID", nullptr, nullptr, "Id:i64"},
    {"FEXResponse_CheckPermiso", nullptr, nullptr, "FEXResultGet:ClsFEXResponse_CheckPermiso?" ERRORES},
    {"ClsFEXResponse_CheckPermiso", nullptr, nullptr, "Status:s?"},
    LISTA("Permiso"),
    LISTA("Cmp_asoc"),
    LISTA("Item"),
};

// Request and operation share one name and the response adds a suffix: "FEXGetLast_ID" gives
// FEXGetLast_ID and FEXGetLast_IDResponse. Those are the element classes from PEDIDO and
// RESPUESTA, not the inner FEXResponse_LastID.
#define OPERACION(op)                                                                                                  \
    {                                                                                                                  \
        op, op, op "Response"                                                                                          \
    }

// FEXGetCMP names its classes by hand, since the response has to be the wrapper
// FEXGetCMPResponse2; the name OPERACION would build belongs to the class inside it. FEXDummy
// still has a request class, one without members.
constexpr FilaOperacion kServiceSoap[] = {
    OPERACION("FEXAuthorize"),          {"FEXGetCMP", "FEXGetCMP", "FEXGetCMPResponse2"},
    OPERACION("FEXGetPARAM_Cbte_Tipo"), OPERACION("FEXGetPARAM_Tipo_Expo"),
    OPERACION("FEXGetPARAM_Incoterms"), OPERACION("FEXGetPARAM_Idiomas"),
    OPERACION("FEXGetPARAM_UMed"),      OPERACION("FEXGetPARAM_DST_pais"),
    OPERACION("FEXGetPARAM_DST_CUIT"),  OPERACION("FEXGetPARAM_MON"),
    OPERACION("FEXGetLast_CMP"),        OPERACION("FEXDummy"),
    OPERACION("FEXGetPARAM_Ctz"),       OPERACION("FEXGetLast_ID"),
    OPERACION("FEXGetPARAM_PtoVenta"),  OPERACION("FEXCheck_Permiso"),
};

// A single SOAP interface, so there is no second response class for the dummy call as the
// fiscal-bond service has for plain HTTP.
constexpr FilaInterfaz kInterfaces[] = {{"ServiceSoap", nullptr, true, kServiceSoap}};

} // namespace

// The reference stays valid until static objects are destroyed at exit, and each call gives the
// same const object.
const soap::EsquemaSoap& EsquemaWsfexv1()
{
    // The first caller pays for building the schema and threads that arrive meanwhile wait for it.
    // With exigirRequeridos set, the "?" marks in kClases matter: Cuit:i64 is required in the
    // credentials, while Token:s? and Sign:s? are optional.
    static const soap::EsquemaSoap esquema(kEspacioWsfexv1, kClases, kInterfaces,
                                           soap::OpcionesEsquema{.exigirRequeridos = true});
    return esquema;
}

} // namespace trv
