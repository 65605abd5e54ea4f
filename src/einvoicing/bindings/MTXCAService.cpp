// Detailed invoices: the service's classes and its interface
// MTXCAServicePortType. Each operation's request and response "...Type"
// class is the body's element itself, under the element name the operation
// passes (a class derived from it with no members of its own); everything
// inside the body's element is unqualified.
#include "core/settings/LocalSettings.h"
#include "einvoicing/bindings/ServiciosAgencia.h"

namespace trv {

// Describes the detailed-invoice service as constant tables and turns them into one shared SOAP
// schema. The macros paste string literals into the rows of kClases, kPortType pairs each
// operation with its request and response class, and kInterfaces ties that list to the port type.
// EsquemaMtxca builds the schema from these tables on its first call, while DireccionMtxca
// separately picks the testing or production address. The tables are linked by name alone, so a
// renamed class has to be renamed in the member strings and operation rows too; to the compiler
// they are plain text.
QString DireccionMtxca(bool prueba)
{
    // Just the setting of the chosen environment is read. The fallback is the agency's host with
    // kRutaMtxca behind it, and nothing is appended to the result, so a configured value has to be
    // the full address with its path. trimmed() keeps blanks around a configured value from
    // becoming part of the address.
    return prueba ? LocalSetting(kSettingUrlMtxcaPrueba, QStringLiteral("https://fwshomo.afip.gov.ar") + kRutaMtxca)
                        .trimmed()
                  : LocalSetting(kSettingUrlMtxcaProduccion,
                                 QStringLiteral("https://serviciosjava.afip.gob.ar") + kRutaMtxca)
                        .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaInterfaz;
using soap::FilaOperacion;

// Angle brackets hold a closed set of values, split by "|", and stand where a type code such as s
// or i64 would: the pasted member reads "resultado:<A|O|R>".
#define RESULTADO "<A|O|R>"
// The optional mark is left to the member that uses the set: ComprobanteType adds "?" behind the
// macro and gets "codigoTipoAutorizacion:<A1|E1>?".
#define TIPO_AUTORIZACION "<A1|E1>"
// PuntoVentaType uses this set without a "?", so bloqueado is a required member there, unlike
// fechaBaja next to it.
#define SI_NO "<S|N>"
// Comes first in a request and so has no leading blank; whatever follows must bring its own. AUTH
// " CAEA:i64" becomes "authRequest:AuthRequestType CAEA:i64", while without the blank the two
// members would run together.
#define AUTH "authRequest:AuthRequestType"
// Starts with a blank because it is pasted behind other members. It holds a single code and
// description, not an array as the errors and observations do.
#define EVENTO " evento:CodigoDescripcionType?"
// Already ends with EVENTO, so a row that uses ERRORES must not add EVENTO again or it would
// declare the member evento twice. The code-table queries take EVENTO alone and therefore declare
// no arrayErrores.
#define ERRORES " arrayErrores:ArrayCodigosDescripcionesType?" EVENTO
// Goes before ERRORES in the rows that have both, which gives the member order arrayObservaciones,
// arrayErrores, evento. Observations and errors share one array class, so a change to that class
// reaches both.
#define OBSERVACIONES " arrayObservaciones:ArrayCodigosDescripcionesType?"
// A request or response type and the element class the interface passes.
#define PEDIDO(op, Op, miembros)                                                                                       \
    {Op "RequestType", nullptr, nullptr, miembros}, { op "Request", nullptr, Op "RequestType", "" }
// Expands to two rows with a comma between them, so it fits just inside an array initializer. Op
// names the class with the members and op the empty class derived from it: "dummy" and "Dummy"
// give DummyResponseType and then dummyResponse, whose third field names DummyResponseType as its
// base. Both spellings are passed because the preprocessor cannot change the case of a letter.
#define RESPUESTA(op, Op, miembros)                                                                                    \
    {Op "ResponseType", nullptr, nullptr, miembros}, { op "Response", nullptr, Op "ResponseType", "" }
// A query of a code table: its request holds the credentials alone.
#define CONSULTA(op, Op, miembros) PEDIDO(op, Op, AUTH), RESPUESTA(op, Op, miembros EVENTO)
// For tables whose codes are i16 numbers. consultarMonedas spells its member out instead, because
// its codes are text and need ArrayCodigosDescripcionesStringType.
#define LISTA_CODIGOS(miembro) miembro ":ArrayCodigosDescripcionesType"
// Makes a class whose one member repeats: LISTA("ArrayItemsType", "item", "ItemType") gives the
// member string "item:[ItemType]". No "?" is added, so array classes whose item is optional, such
// as ArrayPuntosVentaType, are written out as plain rows.
#define LISTA(clase, miembro, item)                                                                                    \
    {                                                                                                                  \
        clase, nullptr, nullptr, miembro ":[" item "]"                                                                 \
    }

// Each row gives a class name, an XML name where it differs, a base class and the members as
// "name:type" parted by blanks. A "?" marks an optional member and square brackets a repeated one.
// Rows may name classes that come further down, as the requests do with AuthRequestType. CONSULTA
// yields four rows: for consultarMonedas they are ConsultarMonedasRequestType,
// consultarMonedasRequest, ConsultarMonedasResponseType and consultarMonedasResponse. The CAE and
// CAEA point-of-sale queries write their response row by hand to derive from
// ConsultarPuntosVentaResponseType, since RESPUESTA would create a separate type for each.
constexpr FilaClase kClases[] = {
    RESPUESTA("dummy", "Dummy", "appserver:s authserver:s dbserver:s"),
    PEDIDO("autorizarComprobante", "AutorizarComprobante", AUTH " comprobanteCAERequest:ComprobanteType"),
    RESPUESTA("autorizarComprobante", "AutorizarComprobante",
              "resultado:" RESULTADO " comprobanteResponse:ComprobanteCAEResponseType?" OBSERVACIONES ERRORES),
    PEDIDO("solicitarCAEA", "SolicitarCAEA", AUTH " solicitudCAEA:SolicitudCAEAType"),
    RESPUESTA("solicitarCAEA", "SolicitarCAEA", "CAEAResponse:CAEAResponseType?" ERRORES),
    PEDIDO("informarComprobanteCAEA", "InformarComprobanteCAEA", AUTH " comprobanteCAEARequest:ComprobanteType"),
    RESPUESTA("informarComprobanteCAEA", "InformarComprobanteCAEA",
              "resultado:" RESULTADO
              " fechaProceso:date comprobanteCAEAResponse:ComprobanteCAEAResponseType?" OBSERVACIONES ERRORES),
    PEDIDO("consultarUltimoComprobanteAutorizado", "ConsultarUltimoComprobanteAutorizado",
           AUTH " consultaUltimoComprobanteAutorizadoRequest:ConsultaUltimoComprobanteAutorizadoRequestType"),
    RESPUESTA("consultarUltimoComprobanteAutorizado", "ConsultarUltimoComprobanteAutorizado",
              "numeroComprobante:i64?" ERRORES),
    PEDIDO("consultarComprobante", "ConsultarComprobante",
           AUTH " consultaComprobanteRequest:ConsultaComprobanteRequestType"),
    RESPUESTA("consultarComprobante", "ConsultarComprobante", "comprobante:ComprobanteType?" OBSERVACIONES ERRORES),
    CONSULTA("consultarTiposComprobante", "ConsultarTiposComprobante", LISTA_CODIGOS("arrayTiposComprobante")),
    CONSULTA("consultarTiposDocumento", "ConsultarTiposDocumento", LISTA_CODIGOS("arrayTiposDocumento")),
    CONSULTA("consultarAlicuotasIVA", "ConsultarAlicuotasIVA", LISTA_CODIGOS("arrayAlicuotasIVA")),
    CONSULTA("consultarCondicionesIVA", "ConsultarCondicionesIVA", LISTA_CODIGOS("arrayCondicionesIVA")),
    CONSULTA("consultarMonedas", "ConsultarMonedas", "arrayMonedas:ArrayCodigosDescripcionesStringType"),
    PEDIDO("consultarCotizacionMoneda", "ConsultarCotizacionMoneda", AUTH " codigoMoneda:s"),
    RESPUESTA("consultarCotizacionMoneda", "ConsultarCotizacionMoneda", "cotizacionMoneda:dec?" ERRORES),
    CONSULTA("consultarUnidadesMedida", "ConsultarUnidadesMedida", LISTA_CODIGOS("arrayUnidadesMedida")),
    CONSULTA("consultarTiposTributo", "ConsultarTiposTributo", LISTA_CODIGOS("arrayTiposTributo")),
    // The three point-of-sale queries share one response type.
    CONSULTA("consultarPuntosVenta", "ConsultarPuntosVenta", "arrayPuntosVenta:ArrayPuntosVentaType"),
    PEDIDO("consultarPuntosVentaCAE", "ConsultarPuntosVentaCAE", AUTH),
    {"consultarPuntosVentaCAEResponse", nullptr, "ConsultarPuntosVentaResponseType", ""},
    PEDIDO("consultarPuntosVentaCAEA", "ConsultarPuntosVentaCAEA", AUTH),
    {"consultarPuntosVentaCAEAResponse", nullptr, "ConsultarPuntosVentaResponseType", ""},
    PEDIDO("informarCAEANoUtilizado", "InformarCAEANoUtilizado", AUTH " CAEA:i64"),
    RESPUESTA("informarCAEANoUtilizado", "InformarCAEANoUtilizado",
              "resultado:" RESULTADO " fechaProceso:date CAEA:i64" ERRORES),
    PEDIDO("informarCAEANoUtilizadoPtoVta", "InformarCAEANoUtilizadoPtoVta", AUTH " CAEA:i64 numeroPuntoVenta:i16"),
    RESPUESTA("informarCAEANoUtilizadoPtoVta", "InformarCAEANoUtilizadoPtoVta",
              "resultado:" RESULTADO " fechaProceso:date CAEA:i64 numeroPuntoVenta:i16" ERRORES),
    PEDIDO("consultarPtosVtaCAEANoInformados", "ConsultarPtosVtaCAEANoInformados", AUTH " CAEA:i64"),
    RESPUESTA("consultarPtosVtaCAEANoInformados", "ConsultarPtosVtaCAEANoInformados",
              "arrayPuntosVenta:ArrayPuntosVentaType?" ERRORES),
    PEDIDO("consultarCAEA", "ConsultarCAEA", AUTH " CAEA:i64"),
    RESPUESTA("consultarCAEA", "ConsultarCAEA", "CAEAResponse:CAEAResponseType?" ERRORES),
    PEDIDO("consultarCAEAEntreFechas", "ConsultarCAEAEntreFechas", AUTH " fechaDesde:date fechaHasta:date"),
    RESPUESTA("consultarCAEAEntreFechas", "ConsultarCAEAEntreFechas",
              "arrayCAEAResponse:ArrayCAEAResponseType?" ERRORES),
    PEDIDO("autorizarAjusteIVA", "AutorizarAjusteIVA", AUTH " comprobanteCAERequest:ComprobanteType"),
    RESPUESTA("autorizarAjusteIVA", "AutorizarAjusteIVA",
              "resultado:" RESULTADO " comprobanteResponse:ComprobanteCAEResponseType?" OBSERVACIONES ERRORES),
    PEDIDO("informarAjusteIVACAEA", "InformarAjusteIVACAEA", AUTH " comprobanteCAEARequest:ComprobanteType"),
    RESPUESTA("informarAjusteIVACAEA", "InformarAjusteIVACAEA",
              "resultado:" RESULTADO
              " fechaProceso:date comprobanteCAEAResponse:ComprobanteCAEAResponseType?" OBSERVACIONES ERRORES),
    CONSULTA("consultarTiposDatosAdicionales", "ConsultarTiposDatosAdicionales",
             LISTA_CODIGOS("arrayTiposDatosAdicionales")),

    {"AuthRequestType", nullptr, nullptr, "token:s sign:s cuitRepresentada:i64"},
    {"ComprobanteAsociadoType", nullptr, nullptr,
     "codigoTipoComprobante:i16 numeroPuntoVenta:i16 numeroComprobante:i64"},
    {"CodigoDescripcionType", nullptr, nullptr, "codigo:i16 descripcion:s"},
    {"SolicitudCAEAType", nullptr, nullptr, "periodo:i32 orden:i16"},
    {"ConsultaUltimoComprobanteAutorizadoRequestType", nullptr, nullptr,
     "codigoTipoComprobante:i16 numeroPuntoVenta:i16"},
    {"CAEAResponseType", nullptr, nullptr,
     "fechaProceso:date CAEA:i64 periodo:i32 orden:i16 fechaDesde:date fechaHasta:date fechaTopeInforme:date"},
    {"ComprobanteCAEResponseType", nullptr, nullptr,
     "cuit:i64 codigoTipoComprobante:i16 numeroPuntoVenta:i16 numeroComprobante:i64 fechaEmision:date CAE:i64 "
     "fechaVencimientoCAE:date"},
    {"ComprobanteCAEAResponseType", nullptr, nullptr,
     "CAEA:i64 codigoTipoComprobante:i16 numeroPuntoVenta:i16 numeroComprobante:i64"},
    {"ConsultaComprobanteRequestType", nullptr, nullptr,
     "codigoTipoComprobante:i16 numeroPuntoVenta:i16 numeroComprobante:i64"},
    {"CodigoDescripcionStringType", nullptr, nullptr, "codigo:s descripcion:s"},
    {"ItemType", nullptr, nullptr,
     "unidadesMtx:i32? codigoMtx:s? codigo:s? descripcion:s cantidad:dec? codigoUnidadMedida:i16 "
     "precioUnitario:dec? importeBonificacion:dec? codigoCondicionIVA:i16 importeIVA:dec? importeItem:dec"},
    {"SubtotalIVAType", nullptr, nullptr, "codigo:i16 importe:dec"},
    {"OtroTributoType", nullptr, nullptr, "codigo:i16 descripcion:s? baseImponible:dec importe:dec"},
    {"ComprobanteType", nullptr, nullptr,
     "codigoTipoComprobante:i16 numeroPuntoVenta:i16 numeroComprobante:i64 fechaEmision:date? "
     "codigoTipoAutorizacion:" TIPO_AUTORIZACION "? codigoAutorizacion:i64? fechaVencimiento:date? "
     "codigoTipoDocumento:i16? numeroDocumento:i64? importeGravado:dec? importeNoGravado:dec? importeExento:dec? "
     "importeSubtotal:dec importeOtrosTributos:dec? importeTotal:dec codigoMoneda:s cotizacionMoneda:dec "
     "observaciones:s? codigoConcepto:i16 fechaServicioDesde:date? fechaServicioHasta:date? "
     "fechaVencimientoPago:date? arrayComprobantesAsociados:ArrayComprobantesAsociadosType? "
     "arrayOtrosTributos:ArrayOtrosTributosType? arrayItems:ArrayItemsType "
     "arraySubtotalesIVA:ArraySubtotalesIVAType? arrayDatosAdicionales:ArrayDatosAdicionalesType?"},
    {"PuntoVentaType", nullptr, nullptr, "numeroPuntoVenta:i16 bloqueado:" SI_NO " fechaBaja:date?"},
    {"DatoAdicionalType", nullptr, nullptr, "t:i16 c1:s? c2:s? c3:s? c4:s? c5:s? c6:s?"},
    LISTA("ArrayComprobantesAsociadosType", "comprobanteAsociado", "ComprobanteAsociadoType"),
    LISTA("ArrayOtrosTributosType", "otroTributo", "OtroTributoType"),
    LISTA("ArrayItemsType", "item", "ItemType"),
    LISTA("ArraySubtotalesIVAType", "subtotalIVA", "SubtotalIVAType"),
    LISTA("ArrayCodigosDescripcionesType", "codigoDescripcion", "CodigoDescripcionType"),
    LISTA("ArrayCodigosDescripcionesStringType", "codigoDescripcion", "CodigoDescripcionStringType"),
    LISTA("ArrayDatosAdicionalesType", "datoAdicional", "DatoAdicionalType"),
    {"ArrayPuntosVentaType", nullptr, nullptr, "puntoVenta:[PuntoVentaType]?"},
    {"ArrayCAEAResponseType", nullptr, nullptr, "CAEAResponse:[CAEAResponseType]?"},
    LISTA("ArrayTiposComprobanteType", "codigoDescripcion", "CodigoDescripcionType"),
    {"ArrayObservacionesType", nullptr, nullptr, "observacion:[s]"},
    LISTA("ArrayTiposDocumentoType", "codigoDescripcion", "CodigoDescripcionType"),
    // The fault detail the service answers with, and its message class.
    {"exceptionResponse", nullptr, nullptr, "exception:s?"},
    {"ExceptionResponseType", nullptr, nullptr, "exception:s?"},
};

// Derives both class names from the operation's name: "consultarCAEA" gives consultarCAEARequest
// and consultarCAEAResponse. These are the derived classes that carry the element names, not the
// "...Type" classes with the members.
#define OPERACION(op)                                                                                                  \
    {                                                                                                                  \
        op, op "Request", op "Response"                                                                                \
    }

// An operation needs its rows in kClases as well as its entry here, with the same spelling in
// both. dummy is written by hand because it takes no request: its class field is nullptr and
// kClases has no dummyRequest, a name that OPERACION would have produced.
constexpr FilaOperacion kPortType[] = {
    {"dummy", nullptr, "dummyResponse"},
    OPERACION("autorizarComprobante"),
    OPERACION("solicitarCAEA"),
    OPERACION("informarComprobanteCAEA"),
    OPERACION("consultarUltimoComprobanteAutorizado"),
    OPERACION("consultarComprobante"),
    OPERACION("consultarTiposComprobante"),
    OPERACION("consultarTiposDocumento"),
    OPERACION("consultarAlicuotasIVA"),
    OPERACION("consultarCondicionesIVA"),
    OPERACION("consultarMonedas"),
    OPERACION("consultarCotizacionMoneda"),
    OPERACION("consultarUnidadesMedida"),
    OPERACION("consultarTiposTributo"),
    OPERACION("consultarPuntosVenta"),
    OPERACION("consultarPuntosVentaCAE"),
    OPERACION("consultarPuntosVentaCAEA"),
    OPERACION("informarCAEANoUtilizado"),
    OPERACION("informarCAEANoUtilizadoPtoVta"),
    OPERACION("consultarPtosVtaCAEANoInformados"),
    OPERACION("consultarCAEA"),
    OPERACION("consultarCAEAEntreFechas"),
    OPERACION("autorizarAjusteIVA"),
    OPERACION("informarAjusteIVACAEA"),
    OPERACION("consultarTiposDatosAdicionales"),
};

// The list of operations is attached by reference to kPortType, so an operation added there
// belongs to the interface without a change here. The second field stays nullptr, which is a
// different value from the empty string that PersonaServiceA5 puts there for its empty SOAP
// action.
constexpr FilaInterfaz kInterfaces[] = {{"MTXCAServicePortType", nullptr, true, kPortType}};

} // namespace

// Returns the same object on each call, so callers can keep the reference for as long as the
// program's static objects live. The schema is const and is not rebuilt when settings change; it
// holds the namespace, while the address comes from DireccionMtxca.
const soap::EsquemaSoap& EsquemaMtxca()
{
    // A static local is built once, on the first call, and the language makes other threads wait
    // until that is done. hijosSinEspacio matches a service whose elements inside the body's
    // element are unqualified. claseFalla and textoFalla have to match the exceptionResponse row
    // of kClases and its member exception, because they too are linked by text. Designated
    // initializers must keep the order in which OpcionesEsquema declares its fields.
    static const soap::EsquemaSoap esquema(kEspacioMtxca, kClases, kInterfaces,
                                           soap::OpcionesEsquema{.hijosSinEspacio = true,
                                                                 .exigirRequeridos = true,
                                                                 .claseFalla = "exceptionResponse",
                                                                 .textoFalla = "exception"});
    return esquema;
}

} // namespace trv
