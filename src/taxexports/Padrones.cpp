/*
 * Asks a SOAP registry service for the perception and withholding rates of a company's CUIT and,
 * once the user agrees, stores them in Empresas_PercRet. The service class turns each operation
 * into a request element, checks that the reply belongs to that operation, and reads its values
 * strictly, throwing on anything malformed. The update checks the company, then the period, then
 * looks up the rates, asks for confirmation, and replaces the earlier row inside one transaction.
 * The envelope functions build the same requests without sending them.
 */
#include "taxexports/Padrones.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/LocalSettings.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/text/Validaciones.h"
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/Soap.h"
#include "entities/Empresas.h"
#include "entities/EmpresasColumnas.h"

#include <QUrl>
#include <cmath>

namespace trv {

namespace {

using soap::ElementoSoap;

// A registry answer is a handful of values: a small reply, soon.
constexpr soap::LimitesSoap kLimitesPadrones{16, 64 * 1024, 20000};

// A parameter carries no namespace of its own; only the operation element that Llamada wraps
// around it does.
ElementoSoap Parametro(const QString& nombre, const QString& valor) { return ElementoSoap{nombre, {}, valor, {}}; }

ElementoSoap Llamada(const QString& operacion, QList<ElementoSoap> parametros)
{
    return ElementoSoap{operacion, kEspacioPadrones, {}, std::move(parametros)};
}

// Builds the error and leaves the throw to the caller, so the compiler sees at each use that the
// path ends there.
AppError Ilegible(const QString& operacion, const QString& porque)
{
    return AppError(QStringLiteral("Respuesta de %1 del servicio de padrones ilegible: %2").arg(operacion, porque));
}

// The reply's element must be the operation's answer in the service's namespace.
void ComprobarRespuesta(const ElementoSoap& r, const QString& operacion)
{
    // Both name and namespace must match: a reply to VerificaPadron has to be
    // VerificaPadronResponse. Without this, an answer to another operation could be read as this
    // one, since they share the "return" element.
    if (r.nombre != operacion + QStringLiteral("Response") || r.espacio != kEspacioPadrones)
        throw Ilegible(operacion, QStringLiteral("se esperaba %1Response y llegó %2.").arg(operacion, r.nombre));
}

// Gives back a reference into the reply, so the reply must outlive its use. An element that is
// present but empty passes here; the readers that parse a number, a date or a boolean then refuse
// the empty text themselves.
const ElementoSoap& Requerido(const ElementoSoap& r, const QString& operacion, const QString& nombre)
{
    const ElementoSoap* e = r.Hijo(nombre);
    if (!e)
        throw Ilegible(operacion, QStringLiteral("falta el elemento %1.").arg(nombre));
    if (!e->hijos.isEmpty())
        throw Ilegible(operacion, QStringLiteral("el elemento %1 no es un valor.").arg(nombre));
    return *e;
}

// Only these four spellings are accepted, in lower case. Anything else throws instead of counting
// as false, because callers take false as a real "not found" or "not available" answer.
bool LeerBooleano(const ElementoSoap& r, const QString& operacion)
{
    const QString t = Requerido(r, operacion, QStringLiteral("return")).texto.trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    throw Ilegible(operacion, QStringLiteral("return no es un valor lógico (\"%1\").").arg(t.left(40)));
}

// A date as "yyyy-mm-dd", with or without the time after it.
QDate LeerFecha(const ElementoSoap& r, const QString& operacion, const QString& nombre)
{
    const QString t = Requerido(r, operacion, nombre).texto.trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // The eleventh character must be the "T" that starts a time: "2024-03-01T00:00:00" is read as
    // 1 March 2024, while a blank in that place is refused. What follows the "T" is not examined.
    if (!d.isValid() || (t.size() > 10 && t.at(10) != QLatin1Char('T')))
        throw Ilegible(operacion, QStringLiteral("%1 no es una fecha (\"%2\").").arg(nombre, t.left(40)));
    return d;
}

// A rate: a number from 0 to 100.
double LeerTasa(const ElementoSoap& r, const QString& operacion, const QString& nombre)
{
    const QString t = Requerido(r, operacion, nombre).texto.trimmed();
    double v = 0;
    // Zero and 100 are both valid rates. The finite test is needed because a NaN would pass the
    // two range comparisons.
    if (!soap::LeerDoble(t, v) || !std::isfinite(v) || v < 0 || v > 100)
        throw Ilegible(operacion, QStringLiteral("%1 no es una alícuota (\"%2\").").arg(nombre, t.left(40)));
    return v;
}

qint32 LeerEntero(const ElementoSoap& r, const QString& operacion, const QString& nombre)
{
    const QString t = Requerido(r, operacion, nombre).texto.trimmed();
    bool ok = false;
    // The whole text must be a number that fits 32 bits; trailing characters or an overflow clear
    // the flag and end in the error.
    const qint32 v = t.toInt(&ok);
    if (!ok)
        throw Ilegible(operacion, QStringLiteral("%1 no es un número entero (\"%2\").").arg(nombre, t.left(40)));
    return v;
}

// The client side of the service: each operation names itself, sends its parameters through
// Invocar and reads the reply with the strict readers above. A caller therefore gets a complete
// answer or an exception.
class TPadronesSoap final : public IPadronesService {
public:
    TPadronesSoap(bool UseWSDL, const QString& Addr)
    {
        // An empty or unusable address throws here, so the object is never built without a valid
        // one.
        m_proxy.URL = DireccionPadrones(Addr);
        if (UseWSDL) {
            // The address is resolved a second time with the WSDL flag, which changes the result
            // only when the address brings no path of its own.
            m_proxy.WSDLLocation = DireccionPadrones(Addr, true);
            m_proxy.Service = QStringLiteral("IPadronesServiceservice");
            m_proxy.Port = QStringLiteral("IPadronesServicePort");
        }
        // DireccionPadrones accepts http as well as https, so the proxy has to be told to accept
        // it too.
        m_proxy.PermitirHttp = true;
        m_proxy.Limites = kLimitesPadrones;
    }

    bool BuscarEnPadronActivo(const QString& Organismo, const QString& CUIT, TInfoPadron& Info) override
    {
        const QString op = QStringLiteral("BuscarEnPadronActivo");
        const ElementoSoap r =
            Invocar(op, {Parametro(QStringLiteral("Organismo"), Organismo), Parametro(QStringLiteral("CUIT"), CUIT)});
        // A negative answer ends the reading here; the data elements are required only when the
        // CUIT was found.
        if (!LeerBooleano(r, op))
            return false;
        // The values are gathered in a local and copied at the end, so a reader that throws
        // halfway leaves the caller's Info as it was.
        TInfoPadron i;
        i.IdPadronInfo = LeerEntero(r, op, QStringLiteral("IdPadronInfo"));
        i.FPublicacion = LeerFecha(r, op, QStringLiteral("FPublicacion"));
        i.FDesde = LeerFecha(r, op, QStringLiteral("FDesde"));
        i.FHasta = LeerFecha(r, op, QStringLiteral("FHasta"));
        i.ImpPercepcion = LeerTasa(r, op, QStringLiteral("ImpPercepcion"));
        i.ImpRetencion = LeerTasa(r, op, QStringLiteral("ImpRetencion"));
        Info = i;
        return true;
    }

    bool VerificaPadron(const QDate& Fecha, const QString& Organismo) override
    {
        const QString op = QStringLiteral("VerificaPadron");
        return LeerBooleano(Invocar(op, {Parametro(QStringLiteral("Fecha"), Fecha.toString(Qt::ISODate)),
                                         Parametro(QStringLiteral("Organismo"), Organismo)}),
                            op);
    }

    bool BuscarEnPadronActivoXML(const QString& Organismo, const QString& EmpXMLReq, QString& EmpXMLRes) override
    {
        const QString op = QStringLiteral("BuscarEnPadronActivoXML");
        const ElementoSoap r = Invocar(
            op, {Parametro(QStringLiteral("Organismo"), Organismo), Parametro(QStringLiteral("EmpXMLReq"), EmpXMLReq)});
        const bool hallado = LeerBooleano(r, op);
        // Unlike the plain lookup, this element is required even when the answer is false, and its
        // text is handed over in both cases. The boolean is read first, so an unreadable one
        // leaves the caller's string untouched.
        EmpXMLRes = Requerido(r, op, QStringLiteral("EmpXMLRes")).texto;
        return hallado;
    }

private:
    // The single way out to the service for all operations. The reply is checked here, before any
    // reader sees it, so a new operation should go through this method too.
    ElementoSoap Invocar(const QString& op, QList<ElementoSoap> parametros)
    {
        // The action is the same for every operation; what tells them apart is the name of the
        // element in the body.
        const ElementoSoap r = m_proxy.Invocar(op, kAccionPadrones, Llamada(op, std::move(parametros)));
        ComprobarRespuesta(r, op);
        return r;
    }

    soap::ProxySoap m_proxy;
};

ErrorAlUsuario DireccionInvalida(const QString& addr)
{
    // An address never configured and one badly written get different messages, and both name the
    // setting to correct. The quoted address is limited to 200 characters.
    if (addr.trimmed().isEmpty())
        return ErrorAlUsuario(
            QStringLiteral("No está configurada la dirección del servicio de padrones (%1).").arg(kSettingURLPadrones));
    return ErrorAlUsuario(QStringLiteral("La dirección del servicio de padrones (%1) no es válida: \"%2\". "
                                         "Debe ser una dirección http o https.")
                              .arg(kSettingURLPadrones, addr.trimmed().left(200)));
}

} // namespace

QString DireccionPadrones(const QString& Addr, bool UseWSDL)
{
    // An address given by the caller wins over the local setting, which is read only when the
    // argument is blank.
    const QString addr =
        Addr.trimmed().isEmpty() ? LocalSetting(kSettingURLPadrones, QString()).trimmed() : Addr.trimmed();
    QUrl url(addr, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // Beyond a valid form, the address needs a host and an http or https scheme, and one carrying
    // a user name or password is refused.
    if (addr.isEmpty() || !url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        throw DireccionInvalida(addr);
    // A port of -1 is how QUrl says that none was written; an explicit port is kept.
    if (url.port() < 0)
        url.setPort(kPuertoPadrones);
    // A lone "/" counts as no path. Any other path is kept as given, whatever UseWSDL says.
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(UseWSDL ? kRutaWsdlPadrones : kRutaSoapPadrones);
    return url.toString();
}

std::unique_ptr<IPadronesService> GetIPadronesService(bool UseWSDL, const QString& Addr)
{
    return std::make_unique<TPadronesSoap>(UseWSDL, Addr);
}

// Uses the same operation name and the same parameters in the same order as the method of that
// name in TPadronesSoap; a change in one must be made in the other.
QByteArray SobreBuscarEnPadronActivo(const QString& Organismo, const QString& CUIT)
{
    return soap::EscribirSobre(
        Llamada(QStringLiteral("BuscarEnPadronActivo"),
                {Parametro(QStringLiteral("Organismo"), Organismo), Parametro(QStringLiteral("CUIT"), CUIT)}));
}

// The date is written in ISO form, as the sending method does, and the two must be kept alike.
QByteArray SobreVerificaPadron(const QDate& Fecha, const QString& Organismo)
{
    return soap::EscribirSobre(
        Llamada(QStringLiteral("VerificaPadron"), {Parametro(QStringLiteral("Fecha"), Fecha.toString(Qt::ISODate)),
                                                   Parametro(QStringLiteral("Organismo"), Organismo)}));
}

QString TextoPadronNoDisponible(const QDate& Periodo)
{
    // The month number indexes the table directly, so the date must be valid: QDate gives 0 as the
    // month of an invalid one.
    return QStringLiteral("El Padrón de ") + NombreDelMes[Periodo.month()] + QStringLiteral(" del ") +
           QString::number(Periodo.year()) +
           QStringLiteral(" no se encuentra disponible, comuníquese con su Administrador de Sistema.");
}

// Returns true only after the new rates are stored. Each false means nothing was written: the
// company was not found (no message), its CUIT is wrong, the period is unavailable, the CUIT is
// not listed, or the user did not confirm. Errors thrown by the service pass through to the
// caller.
bool PadronGetPorcDeEmp(const TPadronProvincial& Padron, qint32 IdEmp, const QDate& Periodo,
                        const TPreguntasPantalla& Preguntas, IPadronesService* servicio)
{
    TREmpresa E;
    if (!GetREmpresa(EmpOrdXId, IdEmp, E))
        return false;
    const QString cuit = E.CUIT.str();
    if (!EsCUITValido(cuit, false)) {
        Preguntas.Aviso(MsgKind::Error, QStringLiteral("El CUIT de la empresa es incorrecto."));
        return false;
    }
    // Holds the service only when this function creates it, and keeps it alive until the return;
    // one passed in still belongs to the caller.
    std::unique_ptr<IPadronesService> propio;
    if (!servicio) {
        propio = GetIPadronesService();
        servicio = propio.get();
    }
    // The lookup that follows takes no period, so this is the only test that the registry covers
    // the one requested.
    if (!servicio->VerificaPadron(Periodo, Padron.Organismo)) {
        Preguntas.Aviso(MsgKind::Error, TextoPadronNoDisponible(Periodo));
        return false;
    }
    QString digitos;
    // The service is asked with digits alone, "20123456789" for "20-12345678-9", while messages
    // and the stored row keep the CUIT as the company has it.
    for (QChar c : cuit)
        if (c.isDigit())
            digitos += c;
    TInfoPadron info;
    if (!servicio->BuscarEnPadronActivo(Padron.Organismo, digitos, info)) {
        Preguntas.Aviso(MsgKind::Information,
                        QStringLiteral("El CUIT ") + cuit + QStringLiteral(" , no se encuentra en el padron actual."));
        return false;
    }
    // With no way to ask, the answer is taken as no, and the missing callback is never called.
    if (!Preguntas.Confirmar ||
        !Preguntas.Confirmar(QStringLiteral("Seguro de actualizar los porcentajes de Perc./Ret.?")))
        return false;

    TREmpPercRet r;
    r.IdEntidad = E.IdEntidad;
    r.IdSucursal = E.IdSucursal;
    r.IdEmpresa = E.IdEmpresa;
    r.CUIT = cuit;
    // Tax type and province identify the row together with the company; the UPDATE below filters
    // on the same 2 and the same province, so they must change together.
    r.IdTipoTributo = 2;
    r.IdProvincia = Padron.IdProvincia;
    r.FPublicacion = ToTDateTime(info.FPublicacion);
    r.FDesde = ToTDateTime(info.FDesde);
    r.FHasta = ToTDateTime(info.FHasta);
    // Rates are kept with two decimals, cut rather than rounded.
    r.Percepcion = RealMySqlStr(2, info.ImpPercepcion).toDouble();
    r.Retencion = RealMySqlStr(2, info.ImpRetencion).toDouble();
    r.ModoSincro = true;
    r.Usuario = UsuarioActivo.Usuario;
    r.Estado = EstadoActivo;

    const TDtMod& db = Conexion();
    Transaccion t;
    // The earlier rows are marked as deleted, not removed. This has to run before the insert:
    // afterwards the same condition would also match the new row and mark it too.
    db.exec(Lineas({QStringLiteral("UPDATE Empresas_PercRet"), QStringLiteral("  SET Estado = ") + N(EstadoEliminado),
                    QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) +
                        QStringLiteral(")AND(Id_TipoTributo = 2)AND(Id_Provincia = ") + N(Padron.IdProvincia) +
                        QStringLiteral(")")}));
    // The three columns ending in ARBA are listed although nothing above sets them, so they are
    // stored with the values a new TREmpPercRet starts with, whichever registry is used.
    db.exec(ColumnasEmpPercRet().insert(
        r, {QStringLiteral("Id_Entidad"), QStringLiteral("Id_Sucursal"), QStringLiteral("Id_Empresa"),
            QStringLiteral("CUIT"), QStringLiteral("Id_TipoTributo"), QStringLiteral("Id_Provincia"),
            QStringLiteral("FPublicacion"), QStringLiteral("FDesde"), QStringLiteral("FHasta"),
            QStringLiteral("ClaseARBA"), QStringLiteral("Alta_BajaARBA"), QStringLiteral("CambioUltPerARBA"),
            QStringLiteral("Percepcion"), QStringLiteral("Retencion"), QStringLiteral("ModoSincro"),
            QStringLiteral("Usuario"), QStringLiteral("Estado")}));
    // Confirms the marking and the insert as one unit, so the company is not left with its old
    // rates marked and no new row.
    t.Confirmar();
    return true;
}

// Fixes the registry, and with it the agency and province; a null service makes the general
// function create its own.
bool PadronArbaGetPorcDeEmp(qint32 IdEmp, const QDate& Periodo, const TPreguntasPantalla& Preguntas,
                            IPadronesService* servicio)
{
    return PadronGetPorcDeEmp(kPadronArba, IdEmp, Periodo, Preguntas, servicio);
}

bool PadronAgipGetPorcDeEmp(qint32 IdEmp, const QDate& Periodo, const TPreguntasPantalla& Preguntas,
                            IPadronesService* servicio)
{
    return PadronGetPorcDeEmp(kPadronAgip, IdEmp, Periodo, Preguntas, servicio);
}

} // namespace trv
