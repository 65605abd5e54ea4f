#pragma once
// Payment conditions: how a voucher is paid and after how many days it
// falls due. The picker of the voucher's condition lists the active ones of
// the types the voucher allows; the same window maintains them.
#include "core/data/ColumnMap.h"
#include "core/text/ByteSets.h"

#include <QList>
#include <QString>

namespace trv {

struct TRCondicionPago {
    quint16 IdCondicionPago = 0;
    qint16 TipoCondicionPago = 0;
    QString Descripcion;
    double PorcRecargo = 0;
    double PorcDescuento = 0;
    qint16 DiasFVtoComprobante = 0;
    QString Usuario;
    qint16 Estado = 20;
};
const ColumnMap<TRCondicionPago>& ColumnasCondicionPago();

// The types a condition may take in the window's "Tipo :" list, in its order.
struct TTipoCondPagoItem {
    qint16 Tipo;
    QString Nombre;
};
QList<TTipoCondPagoItem> TiposCondicionPagoLista();

// The members of the set as "a,b,c" (type 0 is never offered: it is left
// out); empty for an empty set.
QString TiposCondPagoSQL(const TSetOfByte& Tipos);

// The active conditions whose type is in `Tipos` (every type for an empty
// set), in the table's order.
QList<TRCondicionPago> GetCondicionesPagoSeleccion(const TSetOfByte& Tipos);

// The row of the list that holds IdCondPago; the first row (0) when none.
int FilaDeCondicionPago(const QList<TRCondicionPago>& Lista, quint16 IdCondPago);

// Saves the condition as active, its description starting with a capital:
// a new one (id 0) is added and gets its id, an existing one is updated.
void GrabarCondicionPago(TRCondicionPago& C);

// Marks the condition deleted.
void EliminarCondicionPago(quint16 IdCondicionPago);

} // namespace trv
