#pragma once
// The withholdings of a collection or payment saved as vouchers of their own
// (the certificates), each with its other-tax row, its balance-relation row
// to the collection or payment, its payment-detail row and its cash row; on
// payments the certificates are then printed and mailed. These rows are what
// the agency exports (SICORE, SIAP, SIFERE, ARBANet) read.
#include "vouchers/TComprobantes.h"

#include <QtGlobal>

namespace trv {

class TConformacionCobrosPagos;
struct TContenidoConformacion;

// The certificate types of the withholdings are those of the withholding
// engine (treasury/RetencionesPagos.h) and the social-security certificate a
// customer hands over; the detail and cash code of each withholding.
inline constexpr quint8 TipoRetSUSSCobro = 103;

inline constexpr quint8 TipoMovCajaRetIVA = 10;
inline constexpr quint8 TipoMovCajaRetGanancias = 11;
inline constexpr quint8 TipoMovCajaRetIB = 12;
inline constexpr quint8 TipoMovCajaRetSUSS = 13;
inline constexpr quint8 TipoMovCajaRetOtra = 14;

// Saves every withholding of the composition W for the collection or
// payment C just written (its id is IdCobroPago; cash rows take the rubric
// W.CajaRubrosIntCodOper()). The lists are walked in this order: income tax,
// VAT, gross income, social security and, on collections only, other
// withholdings; rows whose amount is not above 0 leave nothing, except an
// income-tax row of a payment when the company is an income-tax withholding
// agent, which leaves its other-tax row without certificate.
//
// Each certificate takes its number from its row. The number is checked and
// the certificate written while no other workstation of the company writes a
// certificate, so a number is never given twice; on payments the VAT and
// income-tax certificates advance the numerator of type 100 and the
// social-security ones that of type 115.
//
// False at the first row whose number is already taken, or whose other-tax,
// relation or payment-detail row could not be written (the lists after it are
// not walked; what was written before stays for the caller's annulment). A
// database error of a voucher or cash insert reaches the caller. After every
// list was written, a payment's certificates are printed and mailed through
// ProveedorImpresion(). Bank deposits and cheque sales carry no
// withholdings: nothing is written for them.
// With Contenido, the lists it finds empty are not read.
bool GuardarConfRetenciones(const TRComprobante& C, TConformacionCobrosPagos& W,
                            const TContenidoConformacion* Contenido = nullptr);

} // namespace trv
