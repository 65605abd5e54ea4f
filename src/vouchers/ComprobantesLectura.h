#pragma once
// Reading vouchers: the header into a TRComprobante, the VAT rows, the VAT
// and other-tax totals of one voucher or of a list of vouchers, and single
// values of a voucher. None of them writes; none shows a message. A database
// error reaches the caller.
#include "core/text/Fechas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

struct TREmpresa;

// Loads one voucher header. False, with C untouched, without the voucher
// data module or for id 0; otherwise C is cleared first and the answer is
// whether the row was found.
bool GetRComprobante(qint32 IdComp, TRComprobante& C);
// Loads the VAT rows of a voucher that are not deleted, in the order the
// server gives them, into entries 1, 2 ... (at most 20; further rows are not
// read). False, with A untouched, without the data module or for id 0;
// otherwise A is cleared and the answer is whether a row was copied.
bool GetRCompIVA(qint32 IdComp, TARCompIVA& A);

// Sums of taxable base and VAT over the VAT rows of a voucher (of one rate
// when IdTasa is not 0), annulled and deleted rows left out; 0 and 0 when
// there is nothing to add.
void GetTotalesFromCompTasasIVA(qint32 IdComp, quint8 IdTasa, double& TotalBaseImp, double& TotalImporteIVA);
// The same over the vouchers of an id list ("1,2,3"; a list that is not a
// list of ids throws SqlTextoRechazado before any SQL is built).
void GetTotalesFromWCompsINTasasIVA(const QString& WhereINIdComps, quint8 IdTasa, double& TotalBaseImp,
                                    double& TotalImporteIVA);
// Sums of taxable base and amount over the other-tax rows of the vouchers of
// an id list.
void GetTotalesFromWCompsINOtrosTributos(const QString& WhereINIdComps, double& TotalBaseImp, double& TotalImporteOT);
// Total of a voucher's non-taxed concepts whose concept matches the pattern
// (SQL LIKE; empty: all), computed by the database.
double GetTotalesConceptosNoGravadosComprobante(qint32 IdComp, const QString& ConceptoLike);

// Copies the counterpart company's data into a header; every other field
// (TipoDoc and IdPaisEmpresa among them) is left as it was.
void AsignarEmpresaARComprobante(const TREmpresa& E, TRComprobante& C);

// Legal number "0002-00000015"; empty for id 0; "0000-00000000" for an id
// without a row.
QString GetNroComprobante(qint32 IdComp);
// The voucher's date; 0 when there is no row.
TDateTime GetFechaComprobante(qint32 IdComp);
// A date column of the voucher named by the caller ("Vence", "Vence2" ...).
// 0 for id 0, an empty name or no row. The name must be a column of the
// voucher table; any other name throws SqlTextoRechazado before any SQL
// is built.
TDateTime GetCampoFechaFROMComprobante(qint32 IdComp, const QString& FieldName);
// Name of the user who created the voucher; empty when there is no row.
QString GetUsuarioComprobante(qint32 IdComp);
// Discount amount of the voucher, from the database.
double GetImporteDescuentoComprobante(qint32 IdComp);
// Electronic authorisation code of the voucher's calculated copy and its
// due date; empty or 0 for id 0 or without a copy.
QString GetCAIEComprobante(qint32 IdComp);
TDateTime GeFVtotCAIEComprobante(qint32 IdComp);
// The voucher's carrier: the company's id and name, or id 0 and the free
// text of the calculated copy; 0 and empty without a copy.
void GetTransporteComprobante(qint32 IdComp, qint32& IdTransporte, QString& NomTransp);

// ---- Helpers shared by the voucher data-access units ----

// Whether the text is a list of decimal ids separated by commas ("1,2,3";
// blanks around the commas allowed).
bool EsListaDeIds(const QString& ids);
// Throws SqlTextoRechazado naming the routine when the text is not such
// a list.
void ChequearListaDeIds(const QString& ids, const char* rutina);
// The real spelling of a column of Comprobantes (matched without regard to
// case); throws SqlTextoRechazado naming the routine for any other name.
QString ColumnaDeComprobantes(const QString& FieldName, const char* rutina);
// A text between apostrophes with apostrophes doubled and backslashes
// escaped: the value can never close the literal.
QString QuotedStrMySql(const QString& s);

} // namespace trv
