#pragma once
// What the editor window does around its detail grid, without widgets: the
// MiPyME switch of a voucher once it is initialised, the line capacity and
// its status text, the delete of a line (with its lots, serial numbers and
// vehicles), the vehicles of a line, the lot of a line, the general discount
// on every line, the VAT rate and price type of a line and of every line,
// the VAT-model change of the customer, and one step of the code-entry loop.
//
// They act on the grid's work voucher (GrillaFact.h) and tell the user
// through the grid's questions.
#include "invoicing/Facturador.h"
#include "invoicing/GrillaFact.h"

#include <QDate>
#include <QList>
#include <QString>

namespace trv {

// The most lines a voucher holds whatever its form.
inline constexpr int kMaxLineasComprobante = 512;

// The MiPyME credit-invoice type of a type (12 to 201, ..., 20 to 213); the
// type itself when it has none.
quint8 TipoMiPyME(quint8 tipo);
// The title suffix of a MiPyME voucher.
inline const QString kSufijoMiPyME = QStringLiteral(" - MiPyME");

// Once per voucher, right after its initialisation: an electronic kind whose
// customer receives MiPyME credit invoices takes the MiPyME type (stored) and
// goes electronic; without a valid CBU of the company the user is told where
// to set it. True when the voucher became MiPyME.
bool CambiarAMiPyME(TGrdFact& g);

// The lines the voucher may hold: 30 on a stock movement, the form's lines on
// a printable kind whose form is single-page, 512 otherwise.
int CapacidadLineas(const TEditorFacturador& ed);
// The lines that count (every line with an article, a code or a
// description).
int CantidadLineasCargadas(const TComprobanteTmp& f);
// "Items n de m": the lines and the capacity the status bar shows (512 for a
// multi-page form).
QString TextoItems(const TEditorFacturador& ed, const TComprobanteTmp& f);
// After a line was appended: false (and the user told why, with the limit)
// when the voucher already holds what it may; the appended line is then
// taken back.
bool ChkLimiteLineas(TGrdFact& g);

// "Eliminar Ítem": the current line goes with its lot, serial and vehicle
// rows; with `agrupa` every line of its article goes. One transaction. Then
// the discounts are marked, the voucher recalculated and an empty line
// appended.
void EliminarItem(TGrdFact& g, bool agrupa);
// "Eliminar todos los Ítems" (asked first): every line goes, with their lots,
// serial numbers and vehicles, in one transaction. False when not confirmed.
bool EliminarTodosLosItems(TGrdFact& g);

// The vehicles of a line: their ids joined by commas ("" for none), and
// their replacement by a list (digits and commas only; anything else is
// refused before a row is touched). An empty list changes nothing.
QString GetIdsVehiculos(const TEditorFacturador& ed, qint64 IdTmpCompDet);
void SetIdsVehiculos(const TEditorFacturador& ed, qint64 IdTmpCompDet, qint64 IdArticulo, const QString& ids);
// How many vehicles of that list exist.
int CantidadVehiculos(const QString& ids);

// The lot and serial rows of a line of the work id.
struct TRLoteLineaTmp {
    qint64 IdLote = 0;
    QString Lote;
    QDate FVtoLote;
    QString Partida;
    QDate FVtoPartida;
};
struct TLotesSeriesLinea {
    QList<TRLoteLineaTmp> Lotes;
    QList<qint64> IdsSeries;
    QStringList NrosSerie;
};
TLotesSeriesLinea AbrirTablasDetLotesSeries(const TEditorFacturador& ed, qint64 IdTmpCompDet);
// The lot typed for a line: its first lot row is replaced (or written) and
// the line marked "Ok".
void GuardarLoteLinea(TGrdFact& g, const TRLoteLineaTmp& lote);

// The general discount on every line without a sales directive: a non-zero
// one only where the line has none; 0 clears them. One UPDATE; outside 0 to
// 100 it is refused with a message and nothing changes.
bool SetDtoGralEnDetalle(TGrdFact& g, double porc);

// The VAT rate of the current line, its discount applied again.
void CambiarTasaIVALinea(TGrdFact& g, quint8 IdTasaIva);
// The price type of the current line, priced again, its discount applied
// again.
void CambiarPrecioLinea(TGrdFact& g, quint8 TipoPrecio);
// Every line with an article repriced to a price type.
void CambioMasivoPrecios(TGrdFact& g, quint8 TipoPrecio);

// The customer's VAT condition changed the voucher's model: the unit amounts
// of every live line lose or gain VAT in one UPDATE (never around model E,
// and with prices shown with VAT only towards B); model E moves to the
// export point of sale (returned, 0 otherwise). False when the model did not
// change.
struct TCambioModelo {
    bool Cambio = false;
    quint16 IdPtoVtaExportacion = 0;
};
TCambioModelo CambioModeloIVA(TGrdFact& g);

// The customer picked by name (the name lookup, the express search): as a
// code typed, Tomada when it is in the header with its price type;
// Reiniciada when it is blocked or not authorised (told, the voucher
// cancelled); NoEncontrada when no company has that id.
TFinEmpresaCodigo EmpresaPorId(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                               qint64 IdEmpresa);
// The header's customer read again after its master was edited ("Alta
// Rápida"): copied to the header with its price type. False when it is gone.
bool ReleerEmpresaComprobante(TEditorFacturador& ed, TComprobanteTmp& f);
// The equivalent currency's rate typed ("Moneda Eq.:"): the editor's and
// the header's equivalent rate take it, and the voucher's own rate when the
// voucher is in that currency. A rate that is not above 0 is refused and
// nothing changes.
bool SetCotizacionEquivalente(TEditorFacturador& ed, TComprobanteTmp& f, double Cotizacion);
// One code of the code-entry loop: false when the code was refused or not
// found (told "<code>. No se encuentra." and "Debe ingresar un Articulo
// existente").
bool InsertarArticuloPorCodigo(TGrdFact& g, const QString& codigo, double cantidad);
// The on-screen keyboard: the program the setting "TecladoEnPantalla" of the
// section "Facturador" names, when it is there and may run (started without
// a shell); empty otherwise.
QString ProgramaTecladoEnPantalla();
// The kinds the code-entry loop serves.
bool UsaInsertArtsByLoop(int tipoFacturador);

} // namespace trv
