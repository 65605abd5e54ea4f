// Taxpayer register, person look-up: the service's classes and its one
// interface, PersonaServiceA5. Only the body's element is qualified; the
// SOAP action is empty.
#include "core/settings/LocalSettings.h"
#include "einvoicing/bindings/ServiciosAgencia.h"

namespace trv {

// Describes the taxpayer look-up service as constant tables and builds one shared SOAP schema from
// them. kClases lists the messages and the nested data of a person, kPersonaServiceA5 names the
// request and response class of each operation, and EsquemaPadronA5 joins them on its first call.
// DireccionPadronA5 picks the address apart from the schema. The tables refer to each other by
// class name, so the spellings have to agree.
QString DireccionPadronA5(bool prueba)
{
    // A configured value replaces host and path together, since kRutaPadronA5 is part of the
    // fallback alone.
    return prueba ? LocalSetting(kSettingUrlPadronPrueba, QStringLiteral("https://awshomo.afip.gov.ar") + kRutaPadronA5)
                        .trimmed()
                  : LocalSetting(kSettingUrlPadronProduccion, QStringLiteral("https://aws.afip.gov.ar") + kRutaPadronA5)
                        .trimmed();
}

namespace {

using soap::FilaClase;
using soap::FilaInterfaz;
using soap::FilaOperacion;

// The leading blank lets it follow another member directly; in regimen it sits in the middle, so
// tipoRegimen brings its own blank.
#define PERIODO " periodo:i32?"

// The credentials are plain members of getPersona_v2, not a nested class. A member and its class
// may share a name, as in "personaReturn:personaReturn?", or differ, as in
// "domicilioFiscal:domicilio?". "actividad:[actividad]?" is an optional list.
constexpr FilaClase kClases[] = {
    {"getPersona_v2", nullptr, nullptr, "token:s sign:s cuitRepresentada:i64 idPersona:i64"},
    {"getPersona_v2Response", nullptr, nullptr, "personaReturn:personaReturn?"},
    {"dummy", nullptr, nullptr, ""},
    {"dummyResponse", nullptr, nullptr, "return:dummyReturn?"},
    {"dummyReturn", nullptr, nullptr, "appserver:s? authserver:s? dbserver:s?"},

    {"personaReturn", nullptr, nullptr,
     "datosGenerales:datosGenerales? datosMonotributo:datosMonotributo? datosRegimenGeneral:datosRegimenGeneral? "
     "errorConstancia:errorConstancia? errorMonotributo:errorMonotributo? errorRegimenGeneral:errorRegimenGeneral? "
     "metadata:metadata?"},
    {"datosGenerales", nullptr, nullptr,
     "apellido:s? caracterizacion:[caracterizacion]? dependencia:dependencia? domicilioFiscal:domicilio? "
     "esSucesion:s? estadoClave:s? fechaContratoSocial:s? idPersona:i64? mesCierre:i32? nombre:s? razonSocial:s? "
     "tipoClave:s? tipoPersona:s?"},
    {"caracterizacion", nullptr, nullptr, "descripcionCaracterizacion:s? idCaracterizacion:i32?" PERIODO},
    {"dependencia", nullptr, nullptr, "descripcionDependencia:s? idDependencia:i32?"},
    {"domicilio", nullptr, nullptr,
     "codPostal:s? datoAdicional:s? descripcionProvincia:s? direccion:s? idProvincia:i32? localidad:s? "
     "tipoDatoAdicional:s? tipoDomicilio:s?"},
    {"datosMonotributo", nullptr, nullptr,
     "actividad:[actividad]? actividadMonotributista:actividad? categoriaMonotributo:categoriaMonotributo? "
     "impuesto:[impuesto]?"},
    {"datosRegimenGeneral", nullptr, nullptr,
     "actividad:[actividad]? categoriaAutonomo:categoria? impuesto:[impuesto]? regimen:[regimen]?"},
    {"actividad", nullptr, nullptr, "descripcionActividad:s? idActividad:i64? nomenclador:i32? orden:i32?" PERIODO},
    {"categoria", nullptr, nullptr, "descripcionCategoria:s? idCategoria:i32? idImpuesto:i32?" PERIODO},
    {"categoriaMonotributo", nullptr, nullptr, "descripcionCategoria:s? idCategoria:i32? idImpuesto:i32?" PERIODO},
    {"impuesto", nullptr, nullptr, "descripcionImpuesto:s? estadoImpuesto:s? idImpuesto:i32? motivo:s?" PERIODO},
    {"regimen", nullptr, nullptr, "descripcionRegimen:s? idImpuesto:i32? idRegimen:i32?" PERIODO " tipoRegimen:s?"},
    {"errorConstancia", nullptr, nullptr, "apellido:s? error:[s]? idPersona:i64? nombre:s?"},
    {"errorMonotributo", nullptr, nullptr, "error:[s]? mensaje:s?"},
    {"errorRegimenGeneral", nullptr, nullptr, "error:[s]? mensaje:s?"},
    {"metadata", nullptr, nullptr, "fechaHora:s? servidor:s?"},
};

// dummy names a request class here, the one with an empty member string, so it is not a nullptr
// entry.
constexpr FilaOperacion kPersonaServiceA5[] = {
    {"getPersona_v2", "getPersona_v2", "getPersona_v2Response"},
    {"dummy", "dummy", "dummyResponse"},
};

// The empty string in the second field is the empty SOAP action, distinct from nullptr.
constexpr FilaInterfaz kInterfaces[] = {{"PersonaServiceA5", "", true, kPersonaServiceA5}};

} // namespace

const soap::EsquemaSoap& EsquemaPadronA5()
{
    // Built once, on the first call. No fault class is named, so those options keep the defaults
    // of OpcionesEsquema.
    static const soap::EsquemaSoap esquema(kEspacioPadronA5, kClases, kInterfaces,
                                           soap::OpcionesEsquema{.hijosSinEspacio = true, .exigirRequeridos = true});
    return esquema;
}

} // namespace trv
