#pragma once
// Upkeep of the editor's work rows: removing them, moving the lines to
// another point of sale, setting a flag on every line, attaching lots and
// serial numbers to a line, and cancelling the work voucher.
//
// Every statement acts on the rows of the editor's work id. Routines of
// several statements run them in one transaction; a database error reaches
// the caller.
#include "core/text/ByteSets.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"

#include <QString>

namespace trv {

// Every line row.
void BorrarDetalle(const TEditorFacturador& ed);
// The work id's rows of the lines, lots, serial numbers, header, VAT rows,
// other taxes and mixed-collection parts, all or none; the voucher in memory
// is emptied.
void EliminaTMPS(const TEditorFacturador& ed, TComprobanteTmp& f);
// The line rows of the given article types (all for an empty set).
void EliminaDetsTMP(const TEditorFacturador& ed, const TSetOfByte& SoBTipoArticulos);
// Moves every line to the point of sale; nothing for 0.
void CambiarPtoVtaDetalle(const TEditorFacturador& ed, quint16 IdPtoVta);
// Pending := quantity on every line of an order (6), a purchase budget (95),
// types 114 and 126, a delivery note, or a sales invoice when stock goes down
// with delivery notes only.
void SetDetalleTodosPendientes(const TEditorFacturador& ed, quint8 TipoCabecera, bool BajaStockSoloConRemito);
void SetDetalleTodosPuedeSuperarCantidades(const TEditorFacturador& ed, bool Puede);
void SetDetalleCantidadOriginalFromCantidad(const TEditorFacturador& ed);

// Whether a text is a list of ids: digits separated by commas, nothing else.
bool EsListaIdsLotes(const QString& s);
// The lots (Articulos_Lotes) and serial numbers (Articulos_LotesSeries)
// named by the id lists become the rows of the line IdTmpCompDet: each
// non-empty list first removes what the line had of its kind. Both kinds or
// none. A list that is not EsListaIdsLotes is refused (ErrorAlUsuario
// kListaIdsInvalida) before anything is removed. Nothing for line 0.
inline const QString kListaIdsInvalida =
    QStringLiteral("La lista de lotes o series \"%1\" no es válida: sólo admite números separados por comas.");
void InsertLotaSeries(const TEditorFacturador& ed, qint64 IdTmpCompDet, const QString& IdsLotesIN,
                      const QString& IdsLotesSeriesIN);

// Ends the work voucher: its rows are removed (EliminaTMPS) and the editor no
// longer has a voucher started; with Inicializa a new work id is reserved
// and its header read into f.
void CancelarComprobante(TEditorFacturador& ed, TComprobanteTmp& f, bool Inicializa);

} // namespace trv
