#pragma once
// The records of the accounting: the settings row of a company, a fiscal
// year, an account of the chart, a journal entry with its lines, an
// assignment of a business object to accounts and the link between an entry
// and a voucher it records; and the column map of each table.
#include "core/data/ColumnMap.h"
#include "core/text/Fechas.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace trv {

// The deepest code the arithmetic handles, and the ancestors an account
// keeps.
inline constexpr int kMaxNivelesCuenta = 7;
inline constexpr int kMaxPadresCuenta = 14;

// The accounting settings of a company (ContabDatos), one row each.
struct TRContabDatos {
    qint32 IdContabDato = 0;
    qint64 IdEntidad = 0;
    quint8 PCCantidadNiveles = 5;
    quint8 PCLargoNivel1 = 1;
    quint8 PCLargoNivel2 = 1;
    quint8 PCLargoNivel3 = 1;
    quint8 PCLargoNivel4 = 2;
    quint8 PCLargoNivel5 = 3;
    quint8 PCLargoNivel6 = 3;
    quint8 PCLargoNivel7 = 3;
    QString MaskCuenta = QStringLiteral("#.#.#/##/###");
    qint32 IdEjercicioActivo = 0;
    qint64 ProxNroAsiento = 1;
    qint64 IdCtaDefCptosVenta = 0;
    qint64 IdCtaDefCptosCompra = 0;
    bool PreguntaImputacionCtaNuevoObjeto = false;
    bool GeneraAsientosAuto = false;
    quint8 Estado = 20;

    // Digits of level n (1 to 7); 0 outside.
    quint8 LargoNivel(int n) const;
};

// A fiscal year (ContabEjercicios); both bounds belong to it.
struct TREjercicioContable {
    qint32 IdEjercicio = 0;
    qint64 IdEntidad = 0;
    QString Periodo;
    TDateTime FDesde = 0;
    TDateTime FHasta = 0;
    qint16 Numero = 0;
    quint8 Estado = 20;
};

// One account of the chart (ContabCuentas). IdEjercicio is carried for the
// entry editor; no reader fills it.
struct TRCuentaContable {
    qint32 IdCuentaContab = 0;
    qint64 IdEntidad = 0;
    quint16 IdEjercicio = 0;
    QString Codigo;
    QString Descripcion;
    bool Imputable = false;
    bool Habilitada = false;
    char SaldoHabitual = 0;
    QString LeyendaDebe;
    QString LeyendaHaber;
    qint32 Id_CCPadre1 = 0, Id_CCPadre2 = 0, Id_CCPadre3 = 0, Id_CCPadre4 = 0, Id_CCPadre5 = 0, Id_CCPadre6 = 0,
           Id_CCPadre7 = 0, Id_CCPadre8 = 0, Id_CCPadre9 = 0, Id_CCPadre10 = 0, Id_CCPadre11 = 0, Id_CCPadre12 = 0,
           Id_CCPadre13 = 0, Id_CCPadre14 = 0;
    quint8 Estado = 0;

    // Ancestor n (1 to 14, the level-1 account first); 0 outside.
    qint32 Padre(int n) const;
    void SetPadre(int n, qint32 id);
    // Ancestors filled from the first, up to the first empty one: the
    // account's level less one.
    int Profundidad() const;
};

// An entry header (ContabAsientos).
struct TRAsiento {
    qint32 IdAsiento = 0;
    qint64 IdEntidad = 0;
    quint16 IdEjercicio = 0;
    TDateTime Fecha = 0;
    qint32 NroAsiento = 0;
    QString Concepto;
    char Divisa = 0;
    double CotizacionDivisa = 0;
    quint8 Estado = 0;
};

// An entry line (ContabAsientosDetalle): an amount on one side.
struct TRAsientoDet {
    qint32 IdAsientoDet = 0;
    qint64 IdEntidad = 0;
    quint16 IdEjercicio = 0;
    TDateTime Fecha = 0;
    qint32 IdAsiento = 0;
    qint32 IdCuentaContab = 0;
    double ValorDebe = 0;
    double ValorHaber = 0;
    quint8 Estado = 0;
};

// An entry with its lines, as the automatic builders hand it to the entry
// editor: a line is in use when its account is not 0.
inline constexpr int kMaxLineasAsiento = 255;
struct TAsientoConDetalle {
    TRAsiento A;
    std::array<TRAsientoDet, kMaxLineasAsiento> AAD{}; // AAD[0] is line 1
};

// The values of the levels of one code, level 1 first (index 0).
using TACuentasInt = std::array<qint32, kMaxNivelesCuenta>;

// How an account is looked for.
enum TCuentasOrdenadasX : quint8 { CtaOrdXId, CtaOrdXCodigo, CtaOrdXDescripcion };

// Kinds of automatic entry.
enum TAsientoAuto : quint8 {
    AsientoAutoCompras = 0,
    AsientoAutoVentas = 1,
    AsientoAutoPagos = 2,
    AsientoAutoCobros = 3
};

// One assignment of a business object to accounts (ContabImputacion): the
// column an account goes into is chosen by the caller.
struct TRImputacionContable {
    qint64 IdImputacionContab = 0;
    qint64 IdEntidad = 0;
    qint32 IdGrupoImputacionContab = 0;
    qint32 IdTipoImputContab = 0;
    qint64 IdObjeto = 0;
    qint32 IdProvincia = 0;
    char Divisa = 0;
    QString Codigo;
    QString Descripcion;
    qint64 IdCuentaContab1 = 0;
    qint64 IdCuentaContab2 = 0;
    qint64 IdCuentaContab3 = 0;
    qint64 IdCuentaContabAper = 0;
    qint64 IdCuentaContabCierre = 0;
    quint8 Estado = 0;
};

// A voucher recorded by an entry (ContabRAsientosComprobantes).
struct TRAsientoComprobante {
    qint64 IdRAsientoComp = 0;
    qint64 IdAsiento = 0;
    qint64 IdComp = 0;
    quint8 TipoComp = 0;
    quint8 Estado = 0;
};

const ColumnMap<TRContabDatos>& ColumnasContabDatos();
const ColumnMap<TREjercicioContable>& ColumnasContabEjercicios();
const ColumnMap<TRCuentaContable>& ColumnasContabCuentas();
const ColumnMap<TRAsiento>& ColumnasContabAsientos();
const ColumnMap<TRAsientoDet>& ColumnasContabAsientosDetalle();
// The voucher's type is worked out by the server as the row is written.
const ColumnMap<TRImputacionContable>& ColumnasContabImputacion();
const ColumnMap<TRAsientoComprobante>& ColumnasContabRAsientosComprobantes();

} // namespace trv
