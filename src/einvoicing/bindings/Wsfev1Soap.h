#pragma once
// Binding of the tax agency's electronic-invoice service: its 111 message
// classes and 19 operations as a table (einvoicing/MensajesSoap.h tells how
// a table reads and how its objects travel), the interface Iwsfev1Soap and
// the proxy getter. Document style, literal parameters: the body holds the
// request class's XML name in the service's namespace, and the SOAP action is
// that namespace followed by the operation's name.
//
// The addresses are the agency's and are settings (system section of the INI
// file, or TRV_<NAME>): "URLWsfePrueba" for testing and "URLWsfeProduccion".
#include "einvoicing/MensajesSoap.h"
#include "einvoicing/Soap.h"

#include <QString>
#include <memory>

namespace trv {

inline const QString kSettingUrlWsfePrueba = QStringLiteral("URLWsfePrueba");
inline const QString kSettingUrlWsfeProduccion = QStringLiteral("URLWsfeProduccion");
// Path of the invoice service on the agency's hosts.
inline const QString kRutaWsfev1 = QStringLiteral("/wsfev1/service.asmx");
// Namespace of the service's messages and prefix of its SOAP actions.
inline const QString kEspacioWsfev1 = QStringLiteral("http://ar.gov.afip.dif.FEV1/");
// Names the description gives the service and its port (WSDL mode).
inline const QString kServicioWsfev1 = QStringLiteral("Service");
inline const QString kPuertoWsfev1 = QStringLiteral("ServiceSoap12");

QString DireccionWsfePrueba();
QString DireccionWsfeProduccion();

// The service's classes and operations, built once from the table.
const soap::EsquemaSoap& EsquemaWsfev1();

class Iwsfev1Soap {
public:
    virtual ~Iwsfev1Soap();
    // A new, empty request of the operation (AppError for an operation the
    // service does not have).
    std::unique_ptr<soap::ObjetoSoap> NuevoPedido(const QString& operacion) const;
    // Sends the request of the operation and reads its reply into a new
    // response object. Throws soap::SoapFault for a fault, and AppError naming
    // the operation for a transport failure, an HTTP error without a fault, an
    // unreadable body, a body whose element is not the operation's response,
    // or a member that does not read as its kind.
    virtual std::unique_ptr<soap::ObjetoSoap> Invocar(const QString& operacion, const soap::ObjetoSoap& pedido) = 0;
};

// The interface bound to a proxy: the given one, or a new one when none is
// given. An empty address means the testing service; in WSDL mode the
// address (followed by "?wsdl" when it was empty) becomes the proxy's
// description location, with the service "Service" and the port "ServiceSoap12".
std::unique_ptr<Iwsfev1Soap> Getwsfev1Soap(bool UseWSDL, const QString& Addr,
                                           std::shared_ptr<soap::ProxySoap> HTTPRIO = nullptr);

} // namespace trv
