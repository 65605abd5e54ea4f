#pragma once
// Choosing voucher types and states: the families of types and when each
// may be chosen, the types and states offered, the sets handed back; and the
// counts and totals of one type's paid, unpaid and annulled vouchers.
#include "core/text/Fechas.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QList>
#include <QString>
#include <array>

namespace trv {

// The families of voucher types, in the order of their buttons.
enum class TFamiliaComprobantes : quint8 { Ventas, Compras, Retenciones, Pagos, Cobros, Internos, Todos };
inline constexpr int kCantFamiliasComprobantes = 7;

// The state that stands for any state.
inline constexpr quint8 kEstadoTodos = 99;

// The types of a family: its global set (the withholdings of collections and
// of payments together for Retenciones, every type for Todos).
SetOfTipoComprobante TiposDeFamilia(TFamiliaComprobantes Familia);
// Whether the offered types are every type (empty, or equal to the set of
// every type).
bool SonTodosLosTipos(const SetOfTipoComprobante& Ofrecidos);
// A family may be chosen when it has types and either every type is offered
// or its set is exactly the offered types; Todos only when every type is
// offered.
bool FamiliaHabilitada(TFamiliaComprobantes Familia, const SetOfTipoComprobante& Ofrecidos);

// One voucher type offered.
struct TTipoComprobanteItem {
    quint16 Tipo = 0;
    QString Nombre;
    QString NombreAbreviado;
    friend bool operator==(const TTipoComprobanteItem&, const TTipoComprobanteItem&) = default;
};
// One state offered.
struct TEstadoItem {
    quint16 Estado = 0;
    QString Nombre;
    friend bool operator==(const TEstadoItem&, const TEstadoItem&) = default;
};

// The active types of the set (every type when it is empty), by name.
QList<TTipoComprobanteItem> GetTiposComprobantes(const SetOfTipoComprobante& Tipos);
// The states allowed for one type, in state order.
QList<TEstadoItem> GetEstadosDeTipo(quint16 Tipo);
// The active states of the set, in state order; every active state when the
// set is empty.
QList<TEstadoItem> GetEstadosPosibles(const SetOfEstadoComprobante& Estados);

// The position of the first name that begins with the letter (compared in
// upper case); -1 when none does.
int IndicePrimeraLetra(const QList<TTipoComprobanteItem>& Tipos, QChar Letra);

// The sets handed back for the chosen rows: numbers above 255 are left out,
// and a state set that holds only 99 becomes empty (any state).
void ArmarSeleccionTiposEstados(const QList<int>& TiposElegidos, const QList<int>& EstadosElegidos,
                                SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados);

// ---- Sums by state ------------------------------------------------------------

// The figures of one state: count and totals.
struct TSumaEstado {
    qint64 Cantidad = 0;
    double SubTotal = 0;
    double Gravado = 0;
    double Iva = 0;
    double IvaRni = 0;
    double ImpInternos = 0;
    double Total = 0;
};
// Paid (state 1), unpaid (2) and annulled (3), in that order.
struct TSumasComprobantes {
    std::array<TSumaEstado, 3> Estados{};
    bool SinRespuesta() const
    {
        return Estados[0].Cantidad == 0 && Estados[1].Cantidad == 0 && Estados[2].Cantidad == 0;
    }
};
inline constexpr std::array<quint8, 3> kEstadosSumados{1, 2, 3};

// The sums of the type's vouchers dated from FDesde to FHasta under the
// active user's condition on company and branch.
TSumasComprobantes GetSumasComprobantesEstado(quint8 TipoC, TDateTime FDesde, TDateTime FHasta);
// "Totales <type name> del <first date> al <last date>".
QString TituloSumasComprobantes(quint8 TipoC, TDateTime FDesde, TDateTime FHasta);
// The text of the information shown when there is nothing to sum.
inline const QString kConsultaSinRespuesta = QStringLiteral("Consulta sin Respuesta.");

} // namespace trv
