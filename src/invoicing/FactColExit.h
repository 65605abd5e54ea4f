#pragma once
// The rules that run when the cursor leaves a column of the detail grid,
// and whenever another routine wants a half-typed line finished first: they
// find the article from the typed code, refuse what may not be sold or
// bought (offering replacements), initialise and price the line, apply the
// sales directives, check stock, keep packages and units together, and
// check the user's invoicing limit. And the stock check they use.
//
// The rules act on the grid's current line and column (the column being
// left) and tell the user through the grid's questions. Where the editor
// sent keystrokes they move the grid's cursor instead: the Enter after a
// chosen replacement runs the code column's rules again for the
// replacement's code; the Shift+Tab after a composite bar code is the step
// back TGrdFact::PedirCeldaAnteriorTrasMover leaves for the grid's own move.
#include "invoicing/GrillaFact.h"

namespace trv {

// The permission that keeps a line whose quantity the stock does not cover.
inline constexpr int kPermisoFacturarSinStock = 28;

// The rules for the grid's current column and line. A removed line takes the
// rest of the run with it: nothing more is done on the line that takes its
// place.
void DBGrdFactOnColExitDefault(TGrdFact& g);
// True when the voucher may go on; false after telling the user that the
// invoicing limit is passed.
bool ChkLmtAlFacturar(TGrdFact& g);
// NroRenglon of the current line := its record number; posted.
void SetNroRenglon(TGrdFact& g);
// True when the quantity of the article may leave the deposit (0: all),
// counting what other open editors hold; the shortage or the critical stock
// is told through the grid's questions.
bool ChkStockArt(TGrdFact& g, qint32 IdArt, qint32 IdDep, double Cant);

} // namespace trv
