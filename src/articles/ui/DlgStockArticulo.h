#pragma once
// The read-only stock dialog of an article: its general stock and its stock
// in every deposit the user sees.
#include <QtGlobal>

namespace trv {

// Nothing for id 0 or an article that keeps no stock.
void MuestraDlgStock(qint32 IdArt);

} // namespace trv
