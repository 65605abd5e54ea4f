#pragma once
// The printed page of a withholding certificate the company issues on a
// payment (VAT, income tax, gross income, social security), drawn by the
// program itself until certificates have form files of their own: the
// certificate, the withholding agent (the active company), the supplier
// withheld, the regime, the taxable base, the rate and the amount.
#include "printing/DestinoPaginas.h"
#include "vouchers/TComprobantes.h"

#include <QtGlobal>

namespace trv {

// Types 100, 105, 115 and 116.
bool EsCertificadoRetencionPago(quint8 TipoComprobante);

// The page of the certificate V (a saved voucher): its other-tax row is read
// by certificate. One A4 page.
TDocumentoPaginas DocumentoCertificadoRetencion(const TRComprobante& V);

// Prints the certificate's page on the installed page destination.
void ImprimirCertificadoRetencion(const TRComprobante& V);

// Makes the saving of payments print certificates with this page: the form
// look-up answers yes for a certificate and printing draws the page; other
// vouchers go on to the services that were set before.
void InstalarImpresionCertificados();

} // namespace trv
