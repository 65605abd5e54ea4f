#pragma once
// Row and voucher states: the values of the Estado column of every table.
#include <QtGlobal>

namespace trv {

inline constexpr quint8 EstadoSinEstado = 0;
inline constexpr quint8 EstadoPago = 1;
inline constexpr quint8 EstadoImpago = 2;
inline constexpr quint8 EstadoAnulado = 3;
inline constexpr quint8 EstadoLiquidado = 4;
inline constexpr quint8 EstadoPendiente = 5;
inline constexpr quint8 EstadoRealizado = 6;
inline constexpr quint8 EstadoFacturado = 7;
inline constexpr quint8 EstadoNoFacturado = 8;
inline constexpr quint8 EstadoConfirmado = 9;
inline constexpr quint8 EstadoEndosado = 10;
inline constexpr quint8 EstadoProducido = 11;
inline constexpr quint8 EstadoAnuladoPend = 12;
inline constexpr quint8 EstadoAnuladoProd = 13;
inline constexpr quint8 EstadoRemitido = 14;
inline constexpr quint8 EstadoActivo = 20;
inline constexpr quint8 EstadoDesactivo = 21;
inline constexpr quint8 EstadoEliminado = 22;
inline constexpr quint8 EstadoRobado = 30;
inline constexpr quint8 EstadoEmitido = 31;
inline constexpr quint8 EstadoDestruido = 32;
inline constexpr quint8 EstadoDisponible = 33;
inline constexpr quint8 EstadoConciliado = 34;
inline constexpr quint8 EstadoAsignado = 35;
inline constexpr quint8 EstadoNoAsignado = 36;
inline constexpr quint8 EstadoEtiquetado = 37;
inline constexpr quint8 EstadoSinEtiquetar = 38;
inline constexpr quint8 EstadoNoImpreso = 39;
inline constexpr quint8 EstadoImpreso = 40;
inline constexpr quint8 EstadoReservado = 41;
inline constexpr quint8 EstadoFinalizado = 42;
inline constexpr quint8 EstadoTransferido = 43;
inline constexpr quint8 EstadoRechazado = 44;
inline constexpr quint8 EstadoBloqueado = 45;
inline constexpr quint8 EstadoRefinanciado = 46;
inline constexpr quint8 EstadoSupervisado = 47;
inline constexpr quint8 EstadoEntregado = 48;
inline constexpr quint8 EstadoNoEntregado = 49;
inline constexpr quint8 EstadoVencido = 50;
inline constexpr quint8 EstadoTemporal = 98;

} // namespace trv
