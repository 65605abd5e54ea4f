#pragma once
// The banks that issue the cheques the company receives (EntidadesBancarias).
#include <QString>
#include <QtGlobal>

namespace trv {

// Removes the bank's row (the table keeps no state). A database error
// reaches the caller.
void DeleteEntidadBancaria(qint64 IdEntidadBancaria);

} // namespace trv
