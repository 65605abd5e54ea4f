#include "core/ExitPath.h"
#include "core/Program.h"
#include "core/ui/AppHooks.h"
#include "core/ui/WidgetSeam.h"
#include "taxexports/ui/FrmPpal.h"

int main(int argc, char* argv[])
{
    trv::InstallTerminateHandler();
    trv::TrvApplication app(argc, argv);
    trv::TrvApplication::setApplicationName(trv::kApplicationTitle);
    trv::InstallAppHooks();
    trv::WidgetSeam seam;
    trv::SetUserSeam(&seam);
    const int code = trv::RunModule(trv::TrvApplication::arguments().mid(1), &trv::PrendePpal);
    trv::HaltProcess(code);
}
