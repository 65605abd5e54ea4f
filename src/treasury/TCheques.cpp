/*
 * Resets a cheque record by overwriting it with a default-constructed one, field initializers
 * included.
 */
#include "treasury/TCheques.h"

namespace trv {

void VaciarRCheque(TRCheque& Ch) { Ch = TRCheque(); }

} // namespace trv
