#pragma once
// Cash-book records: one movement of money a voucher causes (a row of Caja),
// one expense of a voucher (a row of CajaGas), one means of payment, where a
// collection or payment was started, and the kinds of cash report.
#include "core/text/FixedText.h"

#include <QtGlobal>

namespace trv {

// One cash movement. Importe is signed: positive money in, negative money
// out. TipoMovCaja is the means of payment (3 cash, 4 cheque, 7 transfer,
// 10..14 withholdings); TipoRubroCaja the kind of operation ("J" collection,
// "E" payment, "D" bank deposit, "L" cheque sale, "F" paid at invoicing).
struct TRCaja {
    qint32 IdCaja = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    qint32 IdPtoVtaCaja = 0;
    double Fecha = 0;
    double Hora = 0;
    quint8 TipoMovCaja = 0;
    FixedText<1> TipoRubroCaja;
    FixedText<80> Detalle;
    double Importe = 0;
    char Divisa = 0;
    double Cotizacion = 0;
    qint32 IdComprobante = 0;
    quint8 TipoCompOri = 0;
    qint32 IdEmpreOri = 0;
    qint32 IdTarjeta = 0;
    FixedText<10> NroCupon;
    FixedText<10> NroIntTarjeta;
    qint32 IdBanco = 0;
    qint32 IdCheque = 0;
    qint32 IdCjaRubGas = 0;
    qint32 IdCierre = 0;
    qint32 IdUsuarioAlta = 0;
    qint32 IdUsuario = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRCaja&, const TRCaja&) = default;
};

// One expense of a voucher.
struct TRGasto {
    qint32 IdGasto = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0;
    qint32 IdComprobante = 0;
    quint8 CompTipo = 0;
    FixedText<4> CompPtoVta;
    FixedText<10> CompNro;
    qint32 IdCajaRubGas = 0;
    qint32 CodRubGasto = 0;
    double Fecha = 0;
    FixedText<40> Descripcion;
    double Importe = 0;
    char Divisa = 0;
    double ValorDivisa = 0;
    quint8 Estado = 0;

    friend bool operator==(const TRGasto&, const TRGasto&) = default;
};

// One means of payment.
struct TRFormaPago {
    quint8 TipoMovCaja = 0;
    FixedText<1> TipoRubroCaja;
    FixedText<80> Detalle;
    double Importe = 0;
    char Divisa = 0;
    double Cotizacion = 0;
    qint32 IdTarjeta = 0;
    FixedText<10> NroCupon;
    FixedText<10> NroIntTarjeta;
    qint32 IdBanco = 0;
    qint32 IdCheque = 0;

    friend bool operator==(const TRFormaPago&, const TRFormaPago&) = default;
};

// Whether a collection or payment was started from the voucher editor or
// from the menu.
enum class TOrigenImputacion : quint8 { TOIFacturador, TOIMenu };

// Full history, cash only, cheques received from others only.
enum class TReporteCaja : quint8 { CjHistorico, CjSoloEfectivo, CjaSoloChde3 };

} // namespace trv
