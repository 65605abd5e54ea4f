#pragma once
// Company categories: free labels of the companies (column Id_Categoria of
// Empresas), listed for every business, kept and picked by the categories
// window. The row named "Sin Categoría" stands for companies without one and
// is never changed here.
#include "entities/TEmpresas.h"

#include <QString>

class QSqlRecord;

namespace trv {

class DataCursor;

inline const QString kSinCategoria = QStringLiteral("Sin Categoría");

// Opens every category that is not deleted, by id, on a window's query.
void AbrirEmpresasCategorias(DataCursor& q);
TREmpresaCategoria EmpresaCategoriaDeFila(const QSqlRecord& r);

// The fixed row of companies without a category.
bool EsCategoriaFija(const QString& Categoria);
// Stores a category, with the first letter of its name in upper case and
// the active company as the one that wrote it, active; a new one
// (IdCategoria 0) gets its id back. Refuses (ErrorAlUsuario) to change the
// fixed row.
void GrabarEmpresaCategoria(TREmpresaCategoria& C);
// Marks a category deleted (22); companies that use it keep its id. The
// fixed row is refused.
void EliminarEmpresaCategoria(qint32 IdCategoria);

} // namespace trv
