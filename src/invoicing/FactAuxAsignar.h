#pragma once
// The company and the article into the editor's work voucher: the company
// into the header (or the branch's default customer, or a walk-in one), the
// header's price type, a new line's defaults, an article and its price into
// the current line, and the sum of the lines.
//
// The routines work on the work voucher the editor holds in memory
// (TComprobanteTmp, FactTmpDatos.h): the company routines write the header
// row at once, the line routines leave the current line (f.Actual) in
// memory for the caller to store with the rest of the voucher. What they
// have to tell the user comes back as text; they show nothing.
#include "articles/TArticulos.h"
#include "core/text/ByteSets.h"
#include "entities/TEmpresas.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"

#include <QStringList>

namespace trv {

// Document types the header's CUIT is written by.
inline constexpr quint8 TDocCUIT = 80;
inline constexpr quint8 TDocCUIL = 86;
inline constexpr quint8 TDocDNI = 96;
// The country of a walk-in customer.
inline constexpr quint16 IdPaisArgentina = 200;

// The line the line routines work on; raises AppError when the work voucher
// has no such line.
TRCompDetTmp& LineaActual(TComprobanteTmp& f);

// Writes the company into the header and stores the header row. Company 0
// takes the branch's default customer (Id_ClientePorDefault) into the
// editor's Emp when there is one, otherwise the walk-in values: no code nor
// name, final consumer, country 200 and the branch's province. A CUIT of
// document type 80 or 86 is written NN-NNNNNNNN-N, a document 96 as its
// digits alone.
void AsignarEmpresaACompTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& E);

// The header's price type (PrecioSeleccionado), stored: the cost on
// purchases and purchase orders, else the company's type or the branch's for
// customers. A type that asks the user (127) is asked through the editor's
// services until one is chosen; without a picker the header is refused
// (ErrorAlUsuario kDebeElegirTipoPrecio) and keeps what it had.
inline const QString kDebeElegirTipoPrecio = QStringLiteral("Debe seleccionar un tipo de precio.");
void AsignarTipoPrecioACompTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& E);

// The defaults of the current line and, for an article, the article. The
// article's notes are shown through the services. When the accounting module
// requires an imputation the article lacks, the line is removed from memory
// and the message kArticuloSinCuenta returned; otherwise the line is marked
// initialised and what AsignarArticuloADetTMP had to say is returned.
inline const QString kArticuloSinCuenta =
    QStringLiteral("El articulo, no posee asignacion a ninguna cuenta del plan de cuentas.");
QStringList InicDetalle(TEditorFacturador& ed, TComprobanteTmp& f, const TRArticulo& A);

// The article and its price into the current line (nothing for article 0):
// the header's price type and the article's price of it (a composite article
// priced 0 takes its components'), the customer's surcharge or the special
// list's price, converted into the voucher's currency and brought to the
// branch's price decimals, a surcharge article as its percentage of the
// lines already typed, the mixed-collection surcharge and, on purchases,
// the last purchase's compound discount. The editor's Art becomes A and
// f.Estado.YaAplicoRecargo tells whether the surcharge is in the price.
// Returns what the user must be told (a price type whose price column the
// articles do not have gives price 0 and a message).
QStringList AsignarArticuloADetTMP(TEditorFacturador& ed, TComprobanteTmp& f, const TRArticulo& A);

// The message of a price type that names no price column of the articles.
QString MensajeTipoPrecioSinColumna(quint8 TipoPrecio);

// Sum of line total × quantity over the stored lines of the work id that are
// not deleted, with or without taxes, only of the article types given when
// the set is not empty.
double GetTotalDetalle(const TEditorFacturador& ed, bool ConImpuestos, const TSetOfByte& SoBTipoArticulos = {});

} // namespace trv
