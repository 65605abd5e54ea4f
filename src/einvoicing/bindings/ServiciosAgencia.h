#pragma once
// The agency's other electronic-invoice services, described for the one
// writer and reader of einvoicing/MensajesSoap.h: export invoices, fiscal-bond
// invoices and detailed invoices (vouchers that travel with their item lines).
// They are described and kept ready, and nothing of the program calls them:
// export vouchers go through the outside library (einvoicing/WsFE.h).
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

// The service's address for testing or for production.
QString DireccionWsfex(bool prueba);
QString DireccionWsbfe(bool prueba);
QString DireccionMtxca(bool prueba);

// Each service's classes and interfaces, built once from its table.
const soap::EsquemaSoap& EsquemaWsfexv1();
const soap::EsquemaSoap& EsquemaWsbfev1();
const soap::EsquemaSoap& EsquemaMtxca();

} // namespace trv
