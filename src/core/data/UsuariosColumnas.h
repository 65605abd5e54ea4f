#pragma once
// The column maps of the user tables: the user record (Usuarios, which the
// module never writes), the grants copied to a user, and the user's log.
#include "core/data/ColumnMap.h"
#include "core/data/UsuarioActivo.h"

namespace trv {

// Usuarios. The stored password (PassW) and the supervision code stay on the
// server: no field carries them and no reader names them. EMail and PassW of
// the record have no column.
const ColumnMap<TRUsuario>& ColumnasUsuario();

// A permission granted to a user (its value set apart, for some).
struct TRUsuarioPermiso {
    qint32 IdUsuarioPermiso = 0;
    qint32 IdUsuario = 0;
    QString Usuario;
    qint32 IdPermiso = 0;
    QString Valor;
};
// UsuariosPermisos; FechaAlta and Estado keep the table's defaults.
const ColumnMap<TRUsuarioPermiso>& ColumnasUsuarioPermiso();

// An action list granted to a user.
struct TRUsuarioAList {
    qint32 IdUsuarioALists = 0;
    qint32 IdUsuario = 0;
    QString Usuario;
    qint32 IdAList = 0;
    QString ActionListName;
};
// UsuariosALists; FechaAlta, EsSistema, Activo and Estado keep the table's
// defaults.
const ColumnMap<TRUsuarioAList>& ColumnasUsuarioAList();

// One line of a user's log: what was done, on which table and row.
struct TRUsuarioLog {
    qint64 IdUsuarioLog = 0;
    qint32 IdUsuario = 0;
    QString Accion;
    QString Tabla;
    qint64 IdKeyTabla = 0;
    quint8 EstadoTabla = 0;
};
// UsuariosLog; FechaHora is the server's. Ids and the state are written as
// they are, 0 included.
const ColumnMap<TRUsuarioLog>& ColumnasUsuarioLog();

} // namespace trv
