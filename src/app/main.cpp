#include "core/ExitPath.h"
#include "core/Mensajes.h"
#include "core/Program.h"
#include "core/ui/WidgetSeam.h"
#include "taxexports/ui/FrmPpal.h"

#include <QApplication>
#include <exception>

int main(int argc, char* argv[])
{
    trv::InstallTerminateHandler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(trv::kApplicationTitle);
    trv::WidgetSeam seam;
    trv::SetUserSeam(&seam);
    try {
        trv::StartUnits();
    } catch (const std::exception& e) {
        trv::MsjError(QString::fromUtf8(e.what()), true);
    }
    const int code = trv::RunModule(QApplication::arguments().mid(1), &trv::PrendePpal);
    trv::HaltProcess(code);
}
