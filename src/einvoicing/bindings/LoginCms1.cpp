/*
 * Calls the agency's login service over SOAP: GetLoginCMS sets up a proxy with an address, and
 * loginCms sends one text and returns the text of the reply. Both addresses can be replaced by
 * local settings.
 */
#include "einvoicing/bindings/LoginCms1.h"

#include "core/settings/LocalSettings.h"

namespace trv {

QString DireccionLoginPrueba()
{
    return LocalSetting(kSettingUrlLoginPrueba, QStringLiteral("https://wsaahomo.afip.gov.ar") + kRutaLoginCms)
        .trimmed();
}

QString DireccionLoginProduccion()
{
    return LocalSetting(kSettingUrlLoginProduccion, QStringLiteral("https://wsaa.afip.gov.ar") + kRutaLoginCms)
        .trimmed();
}

// The namespace follows the test address, also when the call goes to production, so changing that
// setting changes the message too.
QString EspacioLoginCms() { return DireccionLoginPrueba(); }

LoginCMS::~LoginCMS() = default;

namespace {

class LoginCMSProxy final : public LoginCMS {
public:
    explicit LoginCMSProxy(std::shared_ptr<soap::ProxySoap> proxy) : m_proxy(std::move(proxy)) {}

    QString loginCms(const QString& in0) override
    {
        const QString ns = EspacioLoginCms();
        soap::ElementoSoap cuerpo{QStringLiteral("loginCms"), ns, {}, {}};
        cuerpo.hijos.append(soap::ElementoSoap{QStringLiteral("in0"), ns, in0, {}});
        const soap::ElementoSoap r = m_proxy->Invocar(QStringLiteral("loginCms"), QString(), cuerpo);
        // The answer is the text of the first child element; a reply without children is an error,
        // not an empty ticket.
        if (r.hijos.isEmpty())
            throw AppError(QStringLiteral("Respuesta SOAP ilegible: %1 no trae resultado").arg(r.nombre));
        return r.hijos.first().texto;
    }

private:
    std::shared_ptr<soap::ProxySoap> m_proxy;
};

} // namespace

// An empty address means the test service, so production must be passed explicitly. A proxy given
// by the caller is modified here and stays shared with the object returned.
std::unique_ptr<LoginCMS> GetLoginCMS(bool UseWSDL, const QString& Addr, std::shared_ptr<soap::ProxySoap> HTTPRIO)
{
    QString addr = Addr;
    if (addr.isEmpty())
        addr = UseWSDL ? DireccionLoginPrueba() + QStringLiteral("?wsdl") : DireccionLoginPrueba();
    if (!HTTPRIO)
        HTTPRIO = std::make_shared<soap::ProxySoap>();
    if (UseWSDL) {
        HTTPRIO->WSDLLocation = addr;
        HTTPRIO->Service = kServicioLoginCms;
        HTTPRIO->Port = kPuertoLoginCms;
    } else {
        HTTPRIO->URL = addr;
    }
    return std::make_unique<LoginCMSProxy>(std::move(HTTPRIO));
}

} // namespace trv
