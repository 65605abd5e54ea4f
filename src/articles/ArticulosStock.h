#pragma once
// Stock of articles: the general stock, the stock in one deposit and under a
// customs clearance, the minimum stock in a deposit (all summed or answered
// by the server's routines over the movements of table Stock), one stock
// movement (InsertStockArticulo of the voucher lines, reached from here),
// the default movement types of a company, the customs clearances with their
// removal together with a voucher, and the text of the stock dialog.
#include "articles/TArticulos.h"
#include "vouchers/ComprobantesDetalleDatos.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// The company the stock functions count for: the active company when the
// active user is restricted to it, otherwise 0 (every company).
qint64 EmpresaDelStock();

double GetStockGral(qint32 IdArt);
double GetStockDeposito(qint32 IdArt, qint32 IdDeposito);
// 0 without a statement when either id is 0.
double GetStockMinimoArticuloFROMDeposito(qint32 IdDep, qint32 IdArt);
// The active movements entered under the clearance, of one article or, for
// IdArt 0, of all; 0 for IdDespacho 0.
double GetStockDespacho(qint32 IdArt, qint32 IdDespacho);

// The four default stock-movement types (a transfer in, a transfer out,
// "Mortandad" and "Destrucción"), added only to a company that has none, so
// running it again adds nothing. Together, in one transaction.
void InicTipoMovStock(qint64 IdEnt);
// Motivo of a movement type; empty for 0.
QString GetMotivoTipoMovStock(quint16 IdTMovStock);

// Loads one clearance (cleared first); false for 0 or no row.
bool GetRDespacho(qint32 IdDespacho, TRDespacho& RDespacho);
// The highest clearance id the active user sees; 0 when none.
qint32 GetLastIdDespacho();
// The clearance number; empty for 0.
QString GetDespacho(qint32 IdDespacho);
// Deletes (BorradoFisico) or gives state EstadoAE to the clearances of a
// voucher. False for id 0 (nothing runs) or when the server refuses (the
// reason logged).
bool DeleteRegDespacho(qint32 IdCompMaestro, bool BorradoFisico, quint8 EstadoAE);
// Sets DeleteRegDespacho as the voucher annulment's step for clearances.
void InstalarAnulacionArticulos();

// What the stock dialog of an article shows: its title ("Stock disponible de
// <code> - <description>", at most 163 characters) and one line of general
// stock and one per deposit the user sees, each "<name padded to 40> : <stock>"
// and a carriage return. False (nothing to show) for id 0 or an article that
// keeps no stock.
bool TextoDlgStock(qint32 IdArt, QString& Titulo, QString& Texto);

} // namespace trv
