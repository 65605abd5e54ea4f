#pragma once
// The commands of the voucher inspector: each one checks its permission,
// asks what it needs through the window's questions, writes and tells the
// window whether to refresh or close. What lives above the vouchers
// (printing, mail, the fiscal printer, the editors, dispatch, accounting,
// financing, articles, cheques, listings, treasury, the health-insurance
// export, the company prompt) is reached through the provider interfaces
// (entities/Proveedores.h, vouchers/Proveedores.h); one no unit provides yet
// tells that the command is not available, naming it.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "entities/Proveedores.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/Proveedores.h"
#include "vouchers/TComprobantes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace trv {

// ---- Questions and results ------------------------------------------------------------

// What a command asks besides yes or no; an unset question counts as
// cancelled.
struct TPreguntasInspector : TPreguntasPantalla {
    // One state among `Estados` (the type-and-state picker, states only).
    std::function<std::optional<quint8>(const SetOfTipoComprobante& Tipos, const SetOfEstadoComprobante& Estados)>
        ElegirEstado;
    // A number starting on `Inicial` (negatives as `Negativos` says).
    std::function<std::optional<double>(const QString& Titulo, double Inicial, bool Negativos)> PedirImporte;
    // A date starting on `Inicial`.
    std::function<std::optional<TDateTime>(const QString& Titulo, TDateTime Inicial)> PedirFecha;
};

struct TResultadoComando : TResultadoPantalla {
    bool Hecho = false;  // something was written: the window reads the voucher again
    bool Cerrar = false; // the voucher on screen is gone: the window closes with 1
};

// The permissions of the commands.
inline constexpr int kPermisoAnular = 29;
inline constexpr int kPermisoEliminar = 12;
inline constexpr int kPermisoCambiarEstado = 2;
inline constexpr int kPermisoCambiarSaldo = 4;
inline constexpr int kPermisoCambiarVendedor = 3;

inline const QString kImposibleEditar = QStringLiteral("Imposible Editar un comprobante en su estado actual.");
inline const QString kConfirmaCambiarComision = QStringLiteral("Desea Cambiar la Comisión ?.");
inline const QString kAvisoCambiarVendedor =
    QStringLiteral("Esta operacion cambia el Vendedor del Comprobante, Historicos y mueve la \rcomisión del anterior "
                   "Vendedor al Nuevo Vendedor.\rDebido a la complejidad, no se realiza el Cambio o Recalculo del \r% "
                   "de Comisión, sobre todo si se utilizan Tablas de Comisiones Diferenciales. ");
inline const QString kMsjCuponTarjeta = QStringLiteral("Agregar Opción Mostrar Cupon Tarjeta");
inline const QString kMsjSinDetalleAdicional =
    QStringLiteral("Operación en Efectivo, o Saldo de Cta.Cte, no posee detalle adicional.");

// The voucher a command acts on, as the inspector's index holds it.
struct TComprobanteComando {
    qint32 IdComprobante = 0;
    quint16 Tipo = 0;
    quint8 Estado = 0;
    qint32 IdPtoVta = 0;
    qint32 IdEmpresa = 0;
    double Saldo = 0;
    double PorcComisionVendedor = 0;
    TDateTime FechaLibroIva = 0;
    bool SoloUnComprobante = true; // the index holds this one voucher
};
TComprobanteComando ComprobanteComando(const TComprobanteInspector& C);

// "Anular" (state 3, permission 29) and "&Eliminar" (state 22, permission
// 12): the annulment cascade with its questions; closes the window when the
// index held this one voucher.
TResultadoComando ComandoAnularEliminar(const TComprobanteComando& C, quint8 Estado, const TPreguntasInspector& P);

// The states "Cambiar &Estado" offers: 7 for a delivery note, 42 for type
// 10 and the quotes; none for other types or a voucher in 3, 7 or 42.
SetOfEstadoComprobante EstadosCambiarEstado(quint16 Tipo, quint8 Estado);
// "Cambiar &Estado" (permission 2): finishes the voucher in the chosen state.
TResultadoComando ComandoCambiarEstado(const TComprobanteComando& C, const TPreguntasInspector& P);

// The warning of "Cambiar &Saldo" with the company's current-account text.
QString TextoAvisoCambiarSaldo(const QString& SaldoCtaCte);
// "Cambiar &Saldo" (permission 4): the warning, "Cambie el Saldo", the
// balance and the state (1 for 0, else 2), together.
TResultadoComando ComandoCambiarSaldo(const TComprobanteComando& C, const TPreguntasInspector& P);

// "Cambiar &Vendedor" (permission 3): the seller and, on Yes, a new
// commission rate; then the collector of a collection.
TResultadoComando ComandoCambiarVendedor(const TComprobanteComando& C, const TPreguntasInspector& P);

// The VAT-book date ("Fecha Libro I.V.A.").
TResultadoComando ComandoFechaLibroIva(const TComprobanteComando& C, const TPreguntasInspector& P);

// "Editar": the voucher editor for an order, quote or delivery note in
// state 5 or 8 (kImposibleEditar otherwise); the VAT-book form for any
// other type.
TResultadoComando ComandoEditar(const TComprobanteComando& C);

// What the reprint does for a voucher.
enum class TReimpresion : quint8 {
    Nada,               // not printable, annulled or deleted
    CopiaFiscalCierreZ, // type 80 at a fiscal point of sale
    CopiaFiscal,        // any other type at a fiscal point of sale
    Inventario,         // type 11
    Formulario          // the voucher's form
};
TReimpresion DecidirReimpresion(quint16 Tipo, quint8 Estado, quint8 ClasePtoVta);
// "&Imprimir [F7]".
TResultadoComando ComandoReimprimir(const TComprobanteComando& C);
// "Imprimir Resumen": a printable sales invoice or credit note.
TResultadoComando ComandoImprimirResumen(const TComprobanteComando& C);
// "&Enviar por EMail": what the reprint accepts (printable, not in 3 nor 22).
bool AceptaEnviarPorEMail(quint16 Tipo, quint8 Estado);
TResultadoComando ComandoEnviarPorEMail(const TComprobanteComando& C);

// "Parámetros Financiación": types 39, 40 and 57, titled "Propiedades
// Financieras de " + the voucher's short type name.
TResultadoComando ComandoFinanciacion(const TComprobanteComando& C);
// "Pagar Comision para Yelmo".
TResultadoComando ComandoPagarComision(const TComprobanteComando& C);
// "Exportar al PAMI".
TResultadoComando ComandoExportarPami(const TComprobanteComando& C, const TPreguntasPantalla& P);
// "Expedición", "Generar Asiento Contable", "Imprimir Etiquetas".
TResultadoComando ComandoExpedicion(const TComprobanteComando& C);
TResultadoComando ComandoGenerarAsiento(const TComprobanteComando& C);
TResultadoComando ComandoImprimirEtiquetas(const TComprobanteComando& C);

// "Informe - Comprobantes Afectados": nothing without applied vouchers; the
// ids "(1,2)" and the title "Comprobantes asociados a " + the short type and
// number.
QString IdsAfectadosIN(const QList<TAplicacionInspector>& Afectados);
TResultadoComando ComandoInformeAfectados(const TComprobanteComando& C, const QList<TAplicacionInspector>& Afectados);

// A double click on a line: the article's master form.
TResultadoComando ComandoVerArticulo(qint64 IdArticulo);

// What a double click on a payment-breakdown row does.
enum class TAccionFormaPago : quint8 { Nada, Cheque, Inspector, MensajeCupon, MensajeSinDetalle };
TAccionFormaPago AccionFormaPago(quint8 TipoMovCaja, bool EsSuperusuario);
// The cheque form of a cheque row.
TResultadoComando ComandoVerCheque(qint64 IdCheque);

// A command whose provider is not there yet: the message naming it.
void ServicioNoDisponible(TResultadoPantalla& R, const QString& Caption);
// Runs a call to a provider; when no unit provides it yet, R tells so under
// the command's caption and the answer is false.
bool Provisto(TResultadoPantalla& R, const QString& Caption, const std::function<void()>& Llamada);

} // namespace trv
