#pragma once
// Inventories: a snapshot of the stock of every stock-keeping article, of
// all deposits or of one, previewed in the session's work table InventTMP
// and saved as a voucher of type 11 with one InvetarioDetalle row per
// article; and the stock list an inventory prints.
#include "core/data/DataCursor.h"

#include <QString>
#include <QtGlobal>

namespace trv {

class ReporteQr;

inline constexpr quint8 kTipoCompInventario = 11;
inline const QString kSinDepositoAsignado = QStringLiteral("Sin deposito asignado");
inline const QString kPrefijoResponsable = QStringLiteral("Responsable : ");

// Drops and builds again the session's InventTMP (Id_Articulo, Codigo,
// Descripcion, Rubro, Id_Deposito, Stock) in one statement: the articles of
// the active user's company that keep stock, neither annulled nor deleted,
// each with its stock in deposit IdDep (0: its general stock) summed from
// the active movements of the active company. The rows carry IdDep.
// Returns the number of rows.
qint64 ArmarInventarioPrevio(qint32 IdDep);
// The work table as the preview grid shows it, by code.
QString SqlInventarioPrevio();

// Saves the previewed inventory and returns its voucher's id: the voucher of
// type 11 (numbered, dated now, of the active user) is written deleted (22),
// then its detail is copied from InventTMP in one statement and the voucher
// made live (20) in one transaction, so a failure or a kill at any step
// leaves at most a deleted voucher without detail. A failure raises
// (AppError when the voucher could not be prepared or written, DbError
// when the server refused a step).
qint32 GenerarInventario();

// The detail of inventory IdComp as the report reads it: CodigoArt,
// Descripcion, Rubro, Stock, Fecha and Id_Deposito, in the order written.
QString SqlDetalleInventario(qint32 IdComp);
// The stock list of inventory IdComp over its detail `datos` (open): the
// title "<type and number> del <dd/mm/yyyy>", "Responsable : " and the
// voucher's user, the deposit's code and name when the inventory is of one,
// the columns "Codigo", "Descripción", "Rubro" and "Stock"; A4.
void ArmarReporteInventario(ReporteQr& QR, qint32 IdComp, DataCursor& datos);

} // namespace trv
