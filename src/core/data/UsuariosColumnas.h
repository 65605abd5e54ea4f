#pragma once
// The column map of the user record: which column of Usuarios feeds each
// field. The module never writes users.
#include "core/data/ColumnMap.h"
#include "core/data/UsuarioActivo.h"

namespace trv {

// Usuarios. The stored password (PassW) and the supervision code stay on the
// server: no field carries them and no reader names them. EMail and PassW of
// the record have no column.
const ColumnMap<TRUsuario>& ColumnasUsuario();

} // namespace trv
