#include "core/data/UsuariosColumnas.h"

namespace trv {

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
    return m;
}

} // namespace trv
