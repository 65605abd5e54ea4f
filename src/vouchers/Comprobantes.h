#pragma once
// Voucher types: filling the type sets at start, letter models, initial
// states, purchase-to-sales types, the agency's code and the names of types,
// states and VAT conditions. The voucher data module through which the
// voucher operations reach the database lives here too.
#include "core/data/DataCursor.h"
#include "core/text/FixedText.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// The voucher data module. It works on the central connection.
class TDtModComprobantes {
public:
    // The application list of one voucher (ArmaQCompAfectados).
    DataCursor MyQComprobantesAfectados;
};

// Created with the process and kept until it ends; nullptr only when a test
// takes it away to see how its users behave without it.
extern TDtModComprobantes* DtModComprobantes;

// Builds the type-set object (TComprobantes.h) and puts it in force. Every
// caller passes 0 (no VAT-condition variant exists). Each call starts from
// empty sets, so repeated calls agree.
void DefinirComprobantesAUtilizar(quint8 IdCondIVA);

// Letter model number of a type: 0 none, 1 A, 2 B, 3 C, 4 E, 5 M, 6 X. This
// table differs from GetModelo's on purpose; numbering uses this one.
quint8 GetModeloComprobante(quint8 TipoComp);
// 'A', 'B', 'C', 'E', 'M' or 'X' for models 1..6; the character with code 0
// for model 0.
char GetModeloComprobanteChar(quint8 TipoComp);
// Letter model an issuer of VAT condition deIdCondIVA uses towards a receiver
// of condition aIdCondIVA (letter M when the active company issues it).
quint8 Modelo(quint8 deIdCondIVA, quint8 aIdCondIVA);

// The sales type that corresponds to a purchase type; others unchanged.
quint8 PasarTipoCompraAVenta(quint8 TipoCompra);

// The national agency's code of a voucher type (TiposComprobantes.TipoAFIP);
// 0 when the type has no row or there is no connection.
qint16 GetEqTipoCompAFIP(quint16 Tipo);

// Every Tipo of TiposComprobantes, in the order the server returns them,
// from entry 1 (the rest 0). False, with the array cleared, when the voucher
// data module does not exist.
bool GetArrayTiposComprobantes(Array1<quint8, 255>& ATipos);

// Names from the database; what it answers, empty for NULL. Never cached.
QString GetNombreTipoComp(quint16 IdTipoComp);
QString GetNombreAbrevTipoComp(quint16 IdTipoComp);
QString GetNombreEstado(quint8 IdEstado);
QString GetNombreCondIVA(quint8 CodCondIVA);

// Does the header hold a voucher? Like EsRComprobanteAsignado over
// IdComprobante, NroPtoVta, TipoComprobante and IdEmpresa only.
bool EsRCompAsignado(const TRComprobante& C);

} // namespace trv
