#pragma once
// Customs dispatches as the dispatch windows keep them: a new dispatch with
// its defaults, saved (its own id back) or deleted (marked 22, refused when
// a voucher moved goods under it), the lists the edit window offers, and the
// list of dispatches to choose from.
#include "articles/TArticulos.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace trv {

// A new dispatch of the active company and branch: entered now (the
// server's date), cleared the same day, in "D" at its current rate, "FOB",
// by "Barco", origin 310, unit 7.
TRDespacho NuevoDespacho();
// Inserts a new dispatch (IdDespacho 0), giving it the id of its own row,
// or writes an existing one. Raises DbError when the server refuses.
qint32 GuardarDespacho(TRDespacho& D);

// "Imposible eliminar Despacho : "<n>", ya que existen movimientos con el
// mismo." for a dispatch a voucher used.
QString MensajeDespachoConMovimientos(const QString& Despacho);
// Deletes (state 22) a dispatch no voucher used, once P confirms "Seguro de
// eliminar Despacho : <n> ?"; a used one is refused through P (an error),
// nothing written. True when deleted.
bool BorrarDespacho(const TRDespacho& D, const TPreguntasPantalla& P);

// An entry of a pick list: its key and the text shown.
struct TItemLista {
    qint64 Id = 0;
    QString Codigo;
    QString Nombre;
};
// The active company's companies of a class, not deleted, by name.
std::vector<TItemLista> EmpresasDeClase(char Clase);
// The agency's countries by name (Id: the code, Nombre: the country).
std::vector<TItemLista> PaisesDespacho();
// The currencies neither annulled nor deleted (Codigo: the code letter).
std::vector<TItemLista> DivisasDespacho();

// The import data of a work voucher (its TMP_CompExpImp row) as a dispatch;
// false when the voucher has none.
bool LeerDespachoDeTrabajo(qint64 IdTmpComp, TRDespacho& D);
// Writes the clearance date, means of transport, origin, supplier, broker,
// currency and rate back into the work voucher's import data.
void GuardarDespachoDeTrabajo(qint64 IdTmpComp, const TRDespacho& D);
// The work voucher's number, as its caption shows it.
QString NumeroComprobanteDeTrabajo(qint64 IdTmpComp);

// A row of the dispatch list.
struct TFilaDespacho {
    qint32 IdDespacho = 0;
    QString Despacho;
    QString Origen;
    double FOficializacion = 0;
    QString NombreProveedor;
    QString Aduana;
    double StkD = 0;
    QString Activo;
};
// The active company's dispatches neither deleted nor annulled, by number;
// with Contiene, only those whose number holds that text (as typed: a
// quote or "%" is just a character); SoloActivos keeps those with stock.
std::vector<TFilaDespacho> ListaDespachos(const QString& Contiene = QString(), bool SoloActivos = false);

} // namespace trv
