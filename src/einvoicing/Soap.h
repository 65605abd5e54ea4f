#pragma once
// SOAP 1.1 client layer of the tax agency's web services: the envelope
// writer and reader, faults as errors that carry their code and text, and the
// HTTP proxy that posts one envelope per call over HTTPS.
//
// The server's certificate and host name are always checked, against the CA
// bundle of the setting "CertificadosCA" (system section of the INI file, or
// TRV_CERTIFICADOSCA), or against the system's trusted authorities when it is
// empty. Only https addresses are reached (a proxy that says so may reach
// plain http too); redirections are not followed.
#include "core/seam/AppError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace trv::soap {

// Namespace of the SOAP 1.1 envelope.
inline const QString kEspacioSobre = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// What one call may take: how deep the reply's elements nest, how many bytes
// of reply are read, and how long the whole call (connecting included) may
// last. A reply beyond any of them is given up with an error naming the
// operation; a server that holds the call open, however slowly it sends, is
// given up when the time is over. Every binding goes through ProxySoap, so
// every binding has them.
struct LimitesSoap {
    int profundidad = 64;
    qint64 bytes = 4 * 1024 * 1024;
    int milisegundos = 60000;
};
// The limits in force: the ones above, or those a test set.
LimitesSoap LimitesSoapVigentes();
// Tests lower the limits (so that a call given up on time does not take a
// minute); nullptr puts back the usual ones.
void SetLimitesSoapParaPruebas(const LimitesSoap* limites);

// Setting with the path of the CA bundle that server certificates are checked against.
inline const QString kSettingCertificadosCA = QStringLiteral("CertificadosCA");
QString RutaCertificadosCA();

// One element of a message: a name in a namespace, its text or its child
// elements (in order).
struct ElementoSoap {
    QString nombre;  // local name
    QString espacio; // namespace URI ("" for none)
    QString texto;
    QList<ElementoSoap> hijos;

    // The first child of that local name; nullptr when there is none.
    const ElementoSoap* Hijo(const QString& nombreLocal) const;
};

// A fault the service answered with. Its message is the fault string.
class SoapFault : public AppError {
public:
    SoapFault(QString codigo, QString texto, QString actor, QString detalle, ElementoSoap elementoDetalle = {})
        : AppError(texto), m_codigo(std::move(codigo)), m_actor(std::move(actor)), m_detalle(std::move(detalle)),
          m_elementoDetalle(std::move(elementoDetalle))
    {}
    // faultcode as written ("ns1:coe.alreadyAuthenticated").
    const QString& codigo() const { return m_codigo; }
    const QString& actor() const { return m_actor; }
    // Local name of the detail's first element ("fault" for <detail><fault>).
    const QString& detalle() const { return m_detalle; }
    // That element itself, with what it holds (empty when there is none).
    const ElementoSoap& elementoDetalle() const { return m_elementoDetalle; }
    // The fault code read as a whole number; -1 when it is not one.
    int codigoNumerico() const;

private:
    QString m_codigo;
    QString m_actor;
    QString m_detalle;
    ElementoSoap m_elementoDetalle;
};

// The envelope of one call: UTF-8, no header, the given element as body (an
// element without a name leaves the body empty). An element in a namespace
// whose children are in none carries its namespace by the prefix "ns1", so
// that only it is qualified.
QByteArray EscribirSobre(const ElementoSoap& cuerpo);

// The body's element of a response. Throws SoapFault when the body holds a
// fault, AppError when the text is not a SOAP 1.1 envelope with one element
// in its body (documents with a DTD are refused, and so are documents whose
// elements nest deeper than the limit in force); `metodo`, when given, is
// named in that error.
ElementoSoap LeerSobre(const QByteArray& respuesta, const QString& metodo = QString());

// An HTTP remote-interface proxy: posts an envelope to its address and
// hands the raw response to OnAfterExecute before reading it.
class ProxySoap {
public:
    QString URL;
    // WSDL mode: where the description is, and the service and port named in it.
    QString WSDLLocation;
    QString Service;
    QString Port;
    // Called with the operation and the raw response whenever one arrived
    // (faults included).
    std::function<void(const QString& metodo, const QByteArray& respuesta)> OnAfterExecute;
    // Plain http is reached too (a peer that speaks nothing else); https
    // stays checked as always.
    bool PermitirHttp = false;
    // Tighter bytes and time of this proxy: each is the smaller of these and
    // those in force (the depth is always the one in force).
    std::optional<LimitesSoap> Limites;

    // Posts the envelope with "text/xml; charset=utf-8" and the SOAP action in
    // double quotes ("" for an empty one) and returns the body's element of
    // the response. Throws SoapFault for a fault, AppError for a transport
    // failure, an HTTP error without a fault or an unreadable response.
    ElementoSoap Invocar(const QString& metodo, const QString& accionSoap, const ElementoSoap& cuerpo);

    // The transfer alone: the raw response and the HTTP status. Throws
    // AppError when no response arrived, and when the response is longer or
    // takes longer than the limits in force (naming `metodo`).
    static QByteArray Enviar(const QString& url, const QString& accionSoap, const QByteArray& sobre, long& estadoHttp,
                             const QString& metodo = QString(), const LimitesSoap* limitesPropios = nullptr,
                             bool permitirHttp = false);
};

} // namespace trv::soap
