#pragma once
// Binding of the tax agency's login service (authentication and
// authorisation): the interface LoginCMS with its single operation and the
// proxy getter. One SOAP 1.1 call, document style, parameters not literal:
// the body is <loginCms> with one child <in0>, both in the service's
// namespace, and the SOAP action is empty.
//
// The addresses are the agency's and are settings (system section of the INI
// file, or TRV_<NAME>): "URLLoginPrueba" for testing, which is also the
// service's namespace, and "URLLoginProduccion".
#include "einvoicing/Soap.h"

#include <QString>
#include <memory>

namespace trv {

inline const QString kSettingUrlLoginPrueba = QStringLiteral("URLLoginPrueba");
inline const QString kSettingUrlLoginProduccion = QStringLiteral("URLLoginProduccion");
// Path of the login service on the agency's hosts.
inline const QString kRutaLoginCms = QStringLiteral("/ws/services/LoginCms");

QString DireccionLoginPrueba();
QString DireccionLoginProduccion();
// Namespace of the interface and of its elements: the testing address.
QString EspacioLoginCms();

// Names the description gives the service and its port (WSDL mode).
inline const QString kServicioLoginCms = QStringLiteral("LoginCMSService");
inline const QString kPuertoLoginCms = QStringLiteral("LoginCms");

class LoginCMS {
public:
    virtual ~LoginCMS();
    // The login ticket response (XML text) for a signed ticket. Throws
    // soap::SoapFault for a fault, AppError for any other failure.
    virtual QString loginCms(const QString& in0) = 0;
};

// The interface bound to a proxy: the given one, or a new one when none is
// given. An empty address means the testing service; in WSDL mode the
// address (followed by "?wsdl") becomes the proxy's description location.
std::unique_ptr<LoginCMS> GetLoginCMS(bool UseWSDL, const QString& Addr,
                                      std::shared_ptr<soap::ProxySoap> HTTPRIO = nullptr);

} // namespace trv
