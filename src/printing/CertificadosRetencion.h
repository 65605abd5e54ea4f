#pragma once
// The withholding certificates the company hands a supplier when it
// withholds tax from a payment, printed on their forms: the national ones
// (income tax and VAT, types 100 and 116, social security, type 115; also
// the salary and refund certificates, of type 100) and the gross-income one
// (type 105). The voucher print (ComprobantesImpGral.h) calls them after the
// form was chosen; each fills single values only and renders one page.
#include "printing/ComprobantesImpGral.h"
#include "vouchers/TComprobantes.h"

#include <QString>

namespace trv {

inline constexpr quint8 kTipoCertRetGanancias = 100;
inline constexpr quint8 kTipoCertRetIIBB = 105;
inline constexpr quint8 kTipoCertRetSUSS = 115;
inline constexpr quint8 kTipoCertRetIVA = 116;

inline const QString kErrNoDeterminoFormularioCert = QStringLiteral("No Determino el formulario previamente");
// Told when the regime of the certificate's row is not in the regime table;
// the regime's code follows.
inline const QString kAvisoRegimenDesconocido =
    QStringLiteral("No se encuentra el régimen de retención del certificado, código : ");
inline const QString kValorGen2Sueldo = QStringLiteral("Rentas del Trabajo Personal bajo Relación de Dependencia");

// "$ " and the amount with thousands and two decimals ("$ 1.234,56").
QString TextoImporteCert(double v);
// "% " and the rate with two decimals.
QString TextoPorcentajeCert(double v);

// The national certificate: income tax, VAT or social security. Nothing
// without a chosen form (told) or without an other-tax row documented by
// this certificate (silently).
void ImprimeCertSicore(const TRComprobante& C, const TPreguntasImpresion& P);
// The gross-income certificate.
void ImprimeCertRetIBB(const TRComprobante& C, const TPreguntasImpresion& P);

} // namespace trv
