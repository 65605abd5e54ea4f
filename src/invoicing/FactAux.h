#pragma once
// From the editor's work rows to a saved voucher: the voucher record built
// from the work header with its number, the voucher's lines, VAT rows, other
// taxes and customs clearance copied from the work tables, and the
// calculated copies (FactCalcRegistros.h) of a new or an edited voucher.
//
// Every routine acts on the work id of one editor (TEditorFacturador). The
// copies are insert-select statements run inside the database; what comes
// from the voucher record enters them through the literal builders. Credit
// notes are stored negative: the header when its type is a credit note
// (sales or purchases), the lines when the editor is of a credit-note kind,
// the VAT rows and other taxes when the type is a credit note. Rows the user
// removed (Estado 22) are never copied.
//
// Routines of several statements run them in one transaction, so a failure
// leaves none of them; they take no table lock and are not called while the
// connection holds a lock or transaction guard. A database error reaches the
// caller.
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QStringList>

#include <vector>

namespace trv {

class TOperacionEnCurso;

// The expression of a work line's AfectaStock as the header's writes of the
// flags leave it: the column itself when they were written; else false when
// the voucher moves no stock, and the article's ManejaStock (`manejaStock`,
// NULL without article row: false) when it does, a line without article
// keeping its own. `linea` prefixes the line's columns ("TD." or empty).
QString LineaAfectaStock(const TRCompTmp& cab, const QString& linea, const QString& manejaStock);

// Builds C from the work header. A new voucher starts from an empty record
// and gets its number through InicializaRComp (point of sale, number and
// dates the header already holds are kept); false, with nothing written,
// when that number is taken. An edit keeps every field of C the header does
// not carry and is always true. A walk-in customer's typed name, address,
// CUIT, VAT condition and currency go into the editor's Emp. Inside an
// operation of the journal (`op`, the generation's) the number is recorded
// into it.
bool AsignaTMPComprobante(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* op = nullptr);
// The same from the work header the caller has just read (`cab`). With
// `hayLotes`, whether the work id has lot or serial rows is read with the
// header's totals and told there (false when the number was refused).
bool AsignaTMPComprobante(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* op, const TRCompTmp& cab,
                          bool* hayLotes = nullptr);

// Writes the voucher's point of sale, number, date and due date back into
// the work header.
void AsignaPtoVta_Nro_Fechas_ATmp(const TEditorFacturador& ed, const TRComprobante& C);

// Stamps every work line with the stock deposit of the voucher's type: the
// editor's exit deposit for a type that takes stock out, its entry deposit
// for one that brings it in, else 0.
void AsignaDepositoTMPDetalle(const TEditorFacturador& ed);

// Inserts the voucher lines from the work lines (in line order), each with
// the work line's id in Id_DetTMP, then gives every work line, its lots and
// its serial numbers the id of the voucher line it became.
void DetTMPA2DetalleTable(const TEditorFacturador& ed, const TRComprobante& C);

// The lines of an edited voucher as records, one per work line (as many as
// there are), and, for a type that moves stock, the component lines of its
// composite articles inserted into the voucher.
std::vector<TRCompDetalle> AsignaDetTMPADetalle(const TEditorFacturador& ed, const TRComprobante& C);

// Rebuilds the work VAT rows from the header's nine buckets: the work id's
// rows are deleted, then one row is written for each bucket in use (bucket 1
// by its non-taxed amount, the others by their base).
void InicRegsCompTasaIvaTMP(const TEditorFacturador& ed);
// The same from the work header the caller has just read (`cab`).
void InicRegsCompTasaIvaTMP(const TEditorFacturador& ed, const TRCompTmp& cab);

// The voucher's VAT rows, from the work VAT rows.
void InsertRegsCompTasaIva(const TEditorFacturador& ed, const TRComprobante& C);

// The voucher's other taxes from the work rows whose amount is not 0; only
// for a sales or purchase voucher with an id.
void InsertOtrosTributos(const TEditorFacturador& ed, const TRComprobante& C);

// The customs clearance of an import dispatch (the editor kind
// TFDespachoAPlaza) from the work export data; nothing for other kinds.
void InsertDespachos(const TEditorFacturador& ed, const TRComprobante& C);

// Deletes the work lines without article, description and screen amount;
// nothing in a concept editor, whose lines are free text.
void DepurarDetTMP(const TEditorFacturador& ed);

// Everything a new voucher gets once its header is inserted, in one
// transaction: the deposit of the work lines, the lines and their links, the
// VAT rows, the other taxes and the customs clearance.
void GrabarDetallesComprobante(const TEditorFacturador& ed, const TRComprobante& C);
// The same with the work VAT rows rebuilt first from the work header the
// caller has just read (`cab`), in the same transaction
// (InicRegsCompTasaIvaTMP), and the lines given the stock deposit of its
// type as they are inserted: the work lines are not stamped with it. The
// calculated copies (Insert_TablasTMP2TablasCalculadas) are written in the
// same transaction, their lines in that deposit too, each pointing at its
// voucher line found among the voucher's lines.
// Without lot or serial rows in the work id (`conLotes` false, as
// AsignaTMPComprobante tells) theirs are neither touched nor copied, and without
// them or the editor's vehicles the work lines are not told the voucher
// line each became.
void GrabarDetallesComprobante(const TEditorFacturador& ed, const TRComprobante& C, const TRCompTmp& cab,
                               bool conLotes = true);

// The calculated copies of a new voucher: header (in the default state of
// its type), lines in line order, lots, serial numbers, other taxes whose
// amount is not 0, export data and the mixed-collection parts.
void Insert_TablasTMP2TablasCalculadas(const TEditorFacturador& ed, const TRComprobante& C);

// The calculated copies of an edited voucher: the header takes the work
// header's figures and state 98 (its identity, number and date stay), a line
// already copied is updated in place, a work line without calculated line
// gets one, and a calculated line no work line stands for any more
// (grouped with another or removed in the edit) is marked deleted (22).
// Lots, serial numbers, other taxes, export data and mixed-collection parts
// are not rewritten.
void GuardarCambios_TablasTMP2TablasCalculadas(const TEditorFacturador& ed, const TRComprobante& C);

// The statements of the routines above, for a caller that runs them inside
// a transaction of its own (the save of an edited voucher): the voucher's
// lines with their links (DetTMPA2DetalleTable), its VAT rows and other
// taxes (InsertRegsCompTasaIva, InsertOtrosTributos) and the edit's
// calculated copies (GuardarCambios_TablasTMP2TablasCalculadas).
QStringList SentenciasDetalleComprobante(const TEditorFacturador& ed, const TRComprobante& C);
QStringList SentenciasImpuestosComprobante(const TEditorFacturador& ed, const TRComprobante& C);
QStringList SentenciasCambiosCalculadas(const TEditorFacturador& ed, const TRComprobante& C);

} // namespace trv
