#pragma once
// Current-account records: one movement of an entity's account (a row of
// CCEmpre) and one balance of an entity in one currency.
#include "core/text/FixedText.h"

#include <QtGlobal>

namespace trv {

// One movement: positive Importe is a debit, negative a credit, in the
// entity's currency Divisa.
struct TRCtaCte {
    qint32 IdCtaCte = 0; // Id_CCEmpre
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    qint32 IdComprobante = 0;
    qint32 IdSubComprobante = 0; // the cheque of a cheque movement
    quint16 TipoComprobante = 0;
    FixedText<4> NroPtoVta;
    FixedText<10> NroComprobante;
    double Fecha = 0;
    qint32 IdEmpresa = 0;
    FixedText<10> CodigoEmpresa;
    FixedText<120> NombreEmpresa;
    char Divisa = 0;
    double Cotizacion = 0;
    FixedText<255> Concepto;
    double Importe = 0;
    bool Conciliado = false;
    qint32 IdUsuario = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRCtaCte&, const TRCtaCte&) = default;
};

// One balance of an entity in one company and currency.
struct TRCtaCteSaldos {
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdEmpresa = 0;
    char Divisa = 0;
    double Saldo = 0;

    friend bool operator==(const TRCtaCteSaldos&, const TRCtaCteSaldos&) = default;
};

inline constexpr int CMaxCtaCteSaldos = 24;
inline constexpr int CMaxCtaCte = 512;
using TARCtaCteSaldos = Array1<TRCtaCteSaldos, CMaxCtaCteSaldos>;
using TARCtaCte = Array1<TRCtaCte, CMaxCtaCte>;

enum class TMovCtaCte : quint8 { TMDebito, TmCredito };

// The figures of a credit check (CheckLimiteCtaCte) that the risk summary
// shows: amounts in the entity's currency.
struct TRVerificadorCredito {
    qint32 IdEmpresa = 0;
    double LimiteCC = 0;                  // limit applied (the entity's, else the branch's)
    double SaldoCC = 0;                   // account balance, every currency
    double ChqEnCartera = 0;              // the entity's cheques held in portfolio
    double ChqEntregados = 0;             // the entity's cheques handed on, not yet due
    double RemitosNoFacutados = 0;        // delivery notes not yet invoiced
    quint16 CantidadDiasCompsImpagos = 0; // age of the oldest unpaid voucher
    double TotalOperacion = 0;            // the operation under review
    double CreditoDisponibleResult = 0;

    friend bool operator==(const TRVerificadorCredito&, const TRVerificadorCredito&) = default;
};

} // namespace trv
