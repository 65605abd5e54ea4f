#pragma once
// The company's stock-movement types: a reason ("Motivo") and whether the
// movement raises stock ("Alta") or lowers it ("Baja"). The list the
// maintenance window and the pickers show, the one seeding of the defaults,
// and the save and delete of one type.
#include "articles/TArticulos.h"

#include <QString>
#include <QtGlobal>

namespace trv {

inline const QString kTipoMovAlta = QStringLiteral("Alta");
inline const QString kTipoMovBaja = QStringLiteral("Baja");
inline const QString kPreguntaEliminarTipoMovStock =
    QStringLiteral("Seguro de eliminar el tipo de movimiento de Stock?");

// Every column of Stock_TipoMovimientos and IncStockSTR ("Alta" or "Baja"),
// of the active user's company and not deleted, ordered by IncStockSTR; with
// ModoABM false only the raising (MuestraAlta) or the lowering types.
QString SqlTiposMovsStock(bool ModoABM, bool MuestraAlta);

// The four default types for the active company when it has no type at all
// (deleted ones count): a company whose types are all of one kind gets none,
// so a picker of the other kind then lists nothing, and opening it again
// adds nothing.
void PrepararTiposMovsStock();

// One type (cleared first); false for 0 or no row.
bool GetRTipoMovStock(qint32 Id, TRStockTipoMov& T);
// Saves a type of the active company, active (20), its reason trimmed and
// with its first character upper-cased; a new one (id 0) gets its id.
void GrabarTipoMovStock(TRStockTipoMov& T);
// Marks a type deleted (22); nothing for 0.
void EliminarTipoMovStock(qint32 Id);

} // namespace trv
