#pragma once
// The lines of one voucher with what was delivered and what is pending, for
// looking at them or for choosing some to carry into another voucher, and
// the hand correction of a line's pending quantity.
#include "vouchers/SetOfTipoComprobante.h"
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QString>

namespace trv {

enum class TUsoDetalle : quint8 {
    VerComprobante, // the lines of one voucher, the pending quantity may be corrected
    ElegirLineas    // lines chosen to carry into another voucher
};

// The permission that allows correcting a pending quantity.
inline constexpr int kPermisoCambiarPendiente = 19;
// States the correction writes on the lines and the voucher.
inline constexpr quint8 kEstadoFinalizado = 42;
inline constexpr quint8 kEstadoPendiente = 8;

inline const QString kComprobanteSinDetalle = QStringLiteral("El Comprobante no posee Detalle.");

// Whether the delivered and pending quantities of a voucher of the type count
// for the use; BajaStockSoloConRemito is the branch's setting that makes
// sales invoices count too.
bool EsComprobanteConPendientes(quint8 Tipo, TUsoDetalle Uso, bool BajaStockSoloConRemito);

struct TLineaDetalle {
    qint64 IdVenta = 0;
    qint64 IdArticulo = 0;
    QString CodigoArticulo;
    QString Descripcion;
    double Cantidad = 0;
    double PrecioUnitario = 0;
    double PrecioTotal = 0;
    QString Observaciones;
    double Entregado = 0;
    double Pendiente = 0;
    QString Divisa;
};

struct TDetalleComprobante {
    bool ConPendientes = false; // the delivered, pending and remark columns count
    bool DeConcepto = false;    // a concept invoice: descriptions and totals only
    QString Titulo;             // the window's caption
    QList<TLineaDetalle> Lineas;
};

// The voucher's lines not deleted, by line number. For choosing lines, only
// lines whose article type is in SoBTipoArticulos (any when empty) and, with
// SoloPendientes, only lines with something pending or without an article.
TDetalleComprobante GetDetalleComprobante(const TRComprobante& C, TUsoDetalle Uso, bool SoloPendientes = false,
                                          const SetOfTipoComprobante& SoBTipoArticulos = {});

// The pending quantity of a line may be corrected when not all was
// delivered, to a value from 0 to what is left to deliver.
bool PendienteCorregible(const TLineaDetalle& L);
double MaximoPendiente(const TLineaDetalle& L);
bool PendienteAdmitido(const TLineaDetalle& L, double Valor);

// Sets the line's pending quantity to Nuevo, then every line of the voucher
// and the voucher itself to 42 when nothing is pending, 8 otherwise, all in
// one transaction: on any failure nothing changes and the error is raised.
// Without permission 19, or with a value outside its limits, ErrorAlUsuario
// and nothing changes.
void CambiarPendiente(qint32 IdComp, const TLineaDetalle& L, double Nuevo);

// The chosen line ids joined by "," (no blank, no trailing comma).
QString UnirIdsLineas(const QList<qint64>& Ids);

} // namespace trv
