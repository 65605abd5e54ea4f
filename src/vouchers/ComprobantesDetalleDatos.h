#pragma once
// The voucher lines as the rest of the system reaches them: clearing and
// starting line records, marking or deleting a voucher's lines, giving back
// the stock of an annulled voucher, closing an order, and the quantity and
// amount questions about lines.
//
// Closing an order runs in a transaction of its own: it is not called while
// the connection holds another lock or transaction guard.
#include "core/text/ByteSets.h"
#include "core/text/Fechas.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Article type of composite articles; their lines give back no stock.
inline constexpr quint8 TipoArticuloCompuesto = 8;
// State an order that moves no stock takes when it is closed.
inline constexpr quint8 EstadoPedidoCerradoSinStock = 42;

void VaciarARCompDet(TACompDetalle& ACD);
// A new line of voucher C: cleared, then the voucher's entity, branch, point
// of sale, id, issuer code, type, currency and rate, company, date, seller
// and state; the time is the server's; no stock, deposit 0.
void InicializaRCompDet(const TRComprobante& C, TRCompDetalle& CD);

// Deletes the voucher's lines (BorradoFisico) or gives them the state.
// False for id 0 or a database error.
bool DeleteRegDetalleComprobante(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE);

// Records the return of the stock the lines of an annulled or deleted voucher
// had moved: positive quantities for a voucher that took stock, negative for
// one that added it; deleted lines and composite articles left out. False
// for id 0; true without a movement for a voucher that moves no stock, is
// already annulled, or whose type neither adds nor takes stock. A database
// error reaches the caller.
bool DevolverStockDelDetalleComprobante(qint32 IdComp);

// One stock movement through the host's procedure InsertStock; false on a
// database error, its reason logged.
bool InsertStockArticulo(qint64 IdEnt, qint32 IdDep, qint32 IdComprobante, qint32 IdArt, qint32 IdDespacho,
                         qint32 IdLote, double Cantidad);

// Closes an order: its open lines (states 5 and 8) and its header take
// EstadoFin and the stock those lines moved is given back, all in one
// transaction. An order that moves no stock takes state 42; an annulled or
// deleted one is left as it is (true). When giving the stock back fails
// nothing of the close stays and it raises ErrorAlUsuario kErrorStockPedido
// (the server's reason logged). False for id 0.
inline const QString kErrorStockPedido = QStringLiteral("Error al devolver Stock del Pedido.");
bool FinalizarPedido(qint32 IdComp, quint8 EstadoFin);

// Sum of the quantities of the voucher's lines (not deleted) whose article
// is of one of the types; 0 for id 0 or an empty set.
double GetCantidadTipoArticuloFROMComprobante(qint32 IdComp, const TSetOfByte& TipoArtIN);
// Sum of the quantities of all its lines; 0 without lines.
double GetCantidadArticulosDeUnComprobante(qint32 IdComp);
// Quantity of the article sold between the dates (sales vouchers, lines not
// deleted), limited to the company, seller and point of sale that are not 0;
// 0 for article 0 or an empty date.
double GetCantidadVendidosDeUnArticuloEntreFecha(qint32 IdArt, qint32 IdEmp, qint32 IdVendedor, qint32 IdPtoVta,
                                                 TDateTime FDesde, TDateTime FHasta);
// Price times quantity of the lines between the dates (any voucher type),
// limited to the article, company and seller that are not 0; 0 for an empty
// date.
double GetImporteVendidosEntreFecha(qint32 IdArt, qint32 IdEmp, qint32 IdVendedor, TDateTime FDesde, TDateTime FHasta);
// Vehicles carried by a line; 0 for id 0.
qint32 GetCantidadVehiculosDetalle(qint32 IdCompDet);
// Stock batch of a line (the first one found). False, with the outputs
// cleared, for id 0 or without a batch.
bool GetDatosLoteFromDetalle(qint32 IdCompDet, qint32& IdLote, QString& Lote, TDateTime& LoteVto, QString& Partida,
                             TDateTime& PartidaVto);
// Deposit of the voucher's first line; 0 for id 0 or without lines.
qint32 GetIdDepositoFromDetalleComp(qint32 IdComp);

} // namespace trv
