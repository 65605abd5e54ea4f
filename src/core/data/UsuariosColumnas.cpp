/*
 * Binds the columns of four user tables to the fields of their records, one function per table.
 * Each function builds its map on the first call, from the table's name, the bound columns and a
 * closing list of columns left without a field, and hands out that same object afterwards. The key
 * is the column marked clave. The functions share no state and can be called in any order.
 */
#include "core/data/UsuariosColumnas.h"

namespace trv {

// Each Col pairs a column name with a member pointer, so the compiler checks the field but not the
// spelling of the column: a column renamed in the table must be renamed here by hand. Id_Perfil
// and Id_EmpVendedor go without ceroComoCero, which the non-key ids of the other maps carry.
const ColumnMap<TRUsuario>& ColumnasUsuario()
{
    using U = TRUsuario;
    // The read list breaks its line before FiltraSisXEntActiva.
    static const ColumnMap<U> m(QStringLiteral("Usuarios"),
                                {
                                    Col("Id_Usuario", &U::IdUsuario).clave(),
                                    Col("FechaAlta", &U::FechaAlta),
                                    Col("Usuario", &U::Usuario).maximo(60),
                                    Col("Nombre", &U::Nombre).maximo(60),
                                    Col("Id_Perfil", &U::IdPerfil),
                                    Col("Id_EmpVendedor", &U::IdEmpVendedor),
                                    Col("FiltraSisXVendedor", &U::FiltraSisXVendedor),
                                    Col("FiltraSisXEntActiva", &U::FiltraSisXEntActiva).linea(),
                                    Col("FiltraSisXSucActiva", &U::FiltraSisXSucActiva),
                                    Col("EsSoloDisplayArticulos", &U::EsSoloDisplayArticulos),
                                    Col("UpdateSystemFilesAuto", &U::UpdateSystemFilesAuto),
                                    Col("Estado", &U::Estado),
                                },
                                {QStringLiteral("PassW"), QStringLiteral("CodigoSupervisor"),
                                 QStringLiteral("LastUpdate"), QStringLiteral("UsaCaja")});
    // The map is a local static: the reference stays valid until the program's statics are
    // destroyed, and two threads making the first call together still build it once.
    return m;
}

// Valor is the one column of these maps marked sinInsertar, so a new row must not count on it
// being stored with the rest.
const ColumnMap<TRUsuarioPermiso>& ColumnasUsuarioPermiso()
{
    using P = TRUsuarioPermiso;
    static const ColumnMap<P> m(QStringLiteral("UsuariosPermisos"),
                                {
                                    Col("Id_UsuarioPermiso", &P::IdUsuarioPermiso).clave(),
                                    Col("Id_Usuario", &P::IdUsuario).ceroComoCero(),
                                    Col("Usuario", &P::Usuario).maximo(60),
                                    Col("Id_Permiso", &P::IdPermiso).ceroComoCero(),
                                    Col("Valor", &P::Valor).maximo(120).sinInsertar(),
                                },
                                {QStringLiteral("FechaAlta"), QStringLiteral("Estado")});
    return m;
}

const ColumnMap<TRUsuarioAList>& ColumnasUsuarioAList()
{
    using A = TRUsuarioAList;
    static const ColumnMap<A> m(
        QStringLiteral("UsuariosALists"),
        {
            Col("Id_UsuarioALists", &A::IdUsuarioALists).clave(),
            Col("Id_Usuario", &A::IdUsuario).ceroComoCero(),
            Col("Usuario", &A::Usuario).maximo(60),
            Col("Id_AList", &A::IdAList).ceroComoCero(),
            Col("ActionListName", &A::ActionListName).maximo(100),
        },
        {QStringLiteral("FechaAlta"), QStringLiteral("EsSistema"), QStringLiteral("Activo"), QStringLiteral("Estado")});
    return m;
}

// IdKeyTabla is 64 bits wide, unlike the 32-bit IdUsuario, so the key of a log row itself also
// fits in it.
const ColumnMap<TRUsuarioLog>& ColumnasUsuarioLog()
{
    using L = TRUsuarioLog;
    static const ColumnMap<L> m(QStringLiteral("UsuariosLog"),
                                {
                                    Col("Id_UsuarioLog", &L::IdUsuarioLog).clave(),
                                    Col("Id_Usuario", &L::IdUsuario).ceroComoCero(),
                                    Col("Accion", &L::Accion).maximo(80),
                                    Col("Tabla", &L::Tabla).maximo(60),
                                    Col("Id_KeyTabla", &L::IdKeyTabla).ceroComoCero(),
                                    Col("EstadoTabla", &L::EstadoTabla).ceroComoCero(),
                                },
                                {QStringLiteral("FechaHora")});
    return m;
}

} // namespace trv
