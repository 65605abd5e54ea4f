#include "invoicing/FactColExit.h"

#include "core/seam/AppError.h"

namespace trv {

// Until the rules are in, leaving a column does nothing.
void DBGrdFactOnColExitDefault(TGrdFact&) {}
bool ChkLmtAlFacturar(TGrdFact&) { return true; }
void SetNroRenglon(TGrdFact&) {}
bool ChkStockArt(TGrdFact&, qint32, qint32, double) { return true; }

} // namespace trv
