#include "core/program/Program.h"

#include "core/data/DataModule.h"
#include "core/seam/ExitPath.h"
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/data/StartArgument.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/IdentidadProducto.h"
#include "core/data/Usuarios.h"

#include <malloc.h>

namespace trv {

namespace {
bool g_registered = false;

std::function<void()>& AlIniciarModulo()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void RetenerMemoriaLiberada()
{
    // Blocks up to 4 MB come from the heap, and up to 32 MB freed at its top
    // stay there. Without this the allocator raises its own thresholds only
    // as it goes, and a save of a few hundred lines still gets fresh pages
    // for its rows each time.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
}

void SetAlIniciarModulo(std::function<void()> hook) { AlIniciarModulo() = std::move(hook); }

void StartUnits()
{
    InicLog();
    InicIni();
    CrearVXSecurity();
    AddFinalizer([] {
        LiberarVXSecurity();
        LiberarIni();
    });
}

int RunModule(const QStringList& arguments, const std::function<void()>& showMainWindow)
{
    if (!g_registered) {
        g_registered = true;
        AddFinalizer([] { VaciarRMySQLConnection(RMySQLConnection); });
    }
    // The host hands over exactly one argument; anything beside it means the
    // start was not the host's.
    const QString argument = arguments.size() == 1 ? arguments.first() : QString();
    // An error of the start is told by the application's guard and ends
    // the process like any other failed step.
    int code = 1;
    RunGuarded([&] {
        if (argument.isEmpty())
            throw ErrorAlUsuario(QStringLiteral("Parametro incorrecto"));
        DecriptParamsConnection(argument, RMySQLConnection);
        ConnectByParam(RMySQLConnection);
        SetIdEntidadActiva(RMySQLConnection.IdEntidad);
        SetIdSucursalActiva(RMySQLConnection.IdSuc);
        SetUsuarioActivoById(RMySQLConnection.IdInterfaceUser);
        if (AlIniciarModulo())
            RunGuarded(AlIniciarModulo());
        showMainWindow();
        code = 0;
    });
    return code;
}

} // namespace trv
