/*
 * Deletes one bank's row by its id; LIMIT 1 keeps the statement from removing more than one row.
 */
#include "treasury/Bancos.h"

#include "core/data/ServiciosDataModule.h"

namespace trv {

void DeleteEntidadBancaria(qint64 IdEntidadBancaria)
{
    ExecuteScriptSQL(QStringLiteral("DELETE FROM EntidadesBancarias\nWHERE (Id_EntidadBancaria = ") +
                         QString::number(IdEntidadBancaria) + QStringLiteral(")\nLIMIT 1;"),
                     false, false);
}

} // namespace trv
