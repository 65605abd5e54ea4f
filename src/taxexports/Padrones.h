#pragma once
// The tax-rate registry client and the updates of a company's gross-income
// rates from it.
//
// The registry service answers three operations (IPadronesService) as SOAP
// 1.1 RPC messages: the body's element is the operation in the service's
// namespace, its parameters are unqualified children, and the reply is the
// operation's name + "Response" holding "return" and the out parameters.
// Every request carries the one SOAP action of the interface and goes to
// "/soap/IPadronesService" of the address in the setting "URLPadrones" (system
// section of the INI file, or TRV_URLPADRONES). The service asks for no
// credentials and none are sent; an address without a port reaches port 8090.
// Calls are bounded in bytes and time, so an unreachable or silent registry
// ends in an error, never in a hung window.
//
// PadronArbaGetPorcDeEmp and PadronAgipGetPorcDeEmp copy a company's current
// rates into Empresas_PercRet: the older rows of that province marked
// replaced (22) and the new row inserted in one transaction, so a failure
// leaves the company's live rates as they were and reaches the caller.
#include "core/reports/ResultadoPantalla.h"

#include <QDate>
#include <QString>
#include <memory>

namespace trv {

inline const QString kSettingURLPadrones = QStringLiteral("URLPadrones");
inline const QString kEspacioPadrones = QStringLiteral("urn:PadronesServiceIntf-IPadronesService");
inline const QString kAccionPadrones = QStringLiteral("urn:PadronesServiceIntf-IPadronesService#BuscarEnPadron");
inline const QString kRutaSoapPadrones = QStringLiteral("/soap/IPadronesService");
inline const QString kRutaWsdlPadrones = QStringLiteral("/wsdl/IPadronesService");
inline constexpr int kPuertoPadrones = 8090;

// What the registry holds for one CUIT.
struct TInfoPadron {
    qint32 IdPadronInfo = 0;
    QDate FPublicacion;
    QDate FDesde;
    QDate FHasta;
    double ImpPercepcion = 0;
    double ImpRetencion = 0;
};

// The registry service. Organismo is the agency key ("ARBA", "AGIP"). A
// transport failure, a fault or a reply that is not the operation's answer
// raises AppError (SoapFault for a fault).
class IPadronesService {
public:
    virtual ~IPadronesService() = default;
    // The CUIT (its 11 digits) is in the registry active now; Info filled
    // when it is.
    virtual bool BuscarEnPadronActivo(const QString& Organismo, const QString& CUIT, TInfoPadron& Info) = 0;
    // The registry of the period of that date is available.
    virtual bool VerificaPadron(const QDate& Fecha, const QString& Organismo) = 0;
    // Offered by the service; this system does not call it.
    virtual bool BuscarEnPadronActivoXML(const QString& Organismo, const QString& EmpXMLReq, QString& EmpXMLRes) = 0;
};

// The SOAP endpoint of an address: the address as given when it names a path,
// else with "/soap/IPadronesService" (or "/wsdl/IPadronesService" for the
// description), and port 8090 when it names none. An address that is empty,
// not http or https, or has no host raises ErrorAlUsuario naming the setting.
QString DireccionPadrones(const QString& Addr, bool UseWSDL = false);

// A proxy of the service at Addr (empty: the setting URLPadrones). Raises
// ErrorAlUsuario as DireccionPadrones does, before any request.
std::unique_ptr<IPadronesService> GetIPadronesService(bool UseWSDL = false, const QString& Addr = QString());

// The envelopes the proxy sends (for the README and the tests).
QByteArray SobreBuscarEnPadronActivo(const QString& Organismo, const QString& CUIT);
QByteArray SobreVerificaPadron(const QDate& Fecha, const QString& Organismo);

// The agencies the updates serve: key and province.
struct TPadronProvincial {
    QString Organismo;
    quint16 IdProvincia;
};
inline const TPadronProvincial kPadronArba{QStringLiteral("ARBA"), 2};
inline const TPadronProvincial kPadronAgip{QStringLiteral("AGIP"), 1};

// Text of the registry that is not available for the period of Periodo.
QString TextoPadronNoDisponible(const QDate& Periodo);

// Updates the company's rates from the registry for the period of Periodo
// (callers pass today). False, writing nothing, when the company is not
// found (no message), its CUIT is not valid, the period's registry is not
// available or the CUIT is not in it (each told through Avisar), or the
// user answers No; true when the new row was written. `servicio` nullptr:
// a proxy from the setting. Errors of the service and of the database
// reach the caller (AppError, DbError), and then nothing was written.
bool PadronGetPorcDeEmp(const TPadronProvincial& Padron, qint32 IdEmp, const QDate& Periodo,
                        const TPreguntasPantalla& Preguntas, IPadronesService* servicio = nullptr);
bool PadronArbaGetPorcDeEmp(qint32 IdEmp, const QDate& Periodo, const TPreguntasPantalla& Preguntas,
                            IPadronesService* servicio = nullptr);
bool PadronAgipGetPorcDeEmp(qint32 IdEmp, const QDate& Periodo, const TPreguntasPantalla& Preguntas,
                            IPadronesService* servicio = nullptr);

} // namespace trv
