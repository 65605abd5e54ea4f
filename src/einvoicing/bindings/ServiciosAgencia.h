#pragma once
// The agency's other services, described for the one writer and reader of
// einvoicing/MensajesSoap.h: export invoices, fiscal-bond invoices, detailed
// invoices (vouchers that travel with their item lines), the verification of
// a received voucher's code and the taxpayer register. Export invoices, the
// verification and the register are called by the system's own stand-in for
// the outside library (einvoicing/FeAFIPPropia.h); the others are kept ready.
//
// The namespaces are those the agency publishes in each service's WSDL; the
// hosts are settings (system section of the INI file, or TRV_<NAME>), the
// paths are the agency's.
#include "einvoicing/MensajesSoap.h"

#include <QString>

namespace trv {

// Export invoices: interface ServiceSoap, document style, literal parameters.
inline const QString kEspacioWsfexv1 = QStringLiteral("http://ar.gov.afip.dif.fexv1/");
inline const QString kRutaWsfexv1 = QStringLiteral("/wsfexv1/service.asmx");
inline const QString kSettingUrlWsfexPrueba = QStringLiteral("URLWsfexPrueba");
inline const QString kSettingUrlWsfexProduccion = QStringLiteral("URLWsfexProduccion");

// Fiscal-bond invoices: ServiceSoap, and the plain HTTP interfaces
// ServiceHttpGet and ServiceHttpPost (empty SOAP action).
inline const QString kEspacioWsbfev1 = QStringLiteral("http://ar.gov.afip.dif.bfev1/");
inline const QString kRutaWsbfev1 = QStringLiteral("/wsbfev1/service.asmx");
inline const QString kSettingUrlWsbfePrueba = QStringLiteral("URLWsbfePrueba");
inline const QString kSettingUrlWsbfeProduccion = QStringLiteral("URLWsbfeProduccion");

// Detailed invoices: MTXCAServicePortType; children unqualified, the fault
// detail "exceptionResponse" raised as soap::FallaServicio with its text.
inline const QString kEspacioMtxca = QStringLiteral("http://impl.service.wsmtxca.afip.gov.ar/service/");
inline const QString kRutaMtxca = QStringLiteral("/wsmtxca/services/MTXCAService");
inline const QString kSettingUrlMtxcaPrueba = QStringLiteral("URLMtxcaPrueba");
inline const QString kSettingUrlMtxcaProduccion = QStringLiteral("URLMtxcaProduccion");

// Verification of received vouchers (wscdc): ServiceSoap, document style,
// literal parameters; login service "wscdc".
inline const QString kEspacioWscdc = QStringLiteral("http://servicios1.afip.gob.ar/wscdc/");
inline const QString kRutaWscdc = QStringLiteral("/wscdc/service.asmx");
inline const QString kSettingUrlWscdcPrueba = QStringLiteral("URLWscdcPrueba");
inline const QString kSettingUrlWscdcProduccion = QStringLiteral("URLWscdcProduccion");
inline const QString kServicioWscdc = QStringLiteral("wscdc");

// Taxpayer register, person look-up (PersonaServiceA5): children
// unqualified, empty SOAP action; login service "ws_sr_padron_a5".
inline const QString kEspacioPadronA5 = QStringLiteral("http://a5.soap.ws.server.puc.sr/");
inline const QString kRutaPadronA5 = QStringLiteral("/sr-padron/webservices/personaServiceA5");
inline const QString kSettingUrlPadronPrueba = QStringLiteral("URLPadronA5Prueba");
inline const QString kSettingUrlPadronProduccion = QStringLiteral("URLPadronA5Produccion");
inline const QString kServicioPadronA5 = QStringLiteral("ws_sr_padron_a5");

// Login service name of the export-invoice service.
inline const QString kServicioWsfex = QStringLiteral("wsfex");

// The service's address for testing or for production.
QString DireccionWsfex(bool prueba);
QString DireccionWsbfe(bool prueba);
QString DireccionMtxca(bool prueba);
QString DireccionWscdc(bool prueba);
QString DireccionPadronA5(bool prueba);

// Each service's classes and interfaces, built once from its table.
const soap::EsquemaSoap& EsquemaWsfexv1();
const soap::EsquemaSoap& EsquemaWsbfev1();
const soap::EsquemaSoap& EsquemaMtxca();
const soap::EsquemaSoap& EsquemaWscdc();
const soap::EsquemaSoap& EsquemaPadronA5();

} // namespace trv
