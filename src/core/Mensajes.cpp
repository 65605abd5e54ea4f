/*
 * Shows information and error boxes with a single OK button through the user seam; an error can
 * also end the process, with code 1, after its box.
 */
#include "core/Mensajes.h"

#include "core/ExitPath.h"
#include "core/Seam.h"

namespace trv {

void MsjInfo(const QString& msj)
{
    UserSeam().message({MsgKind::Information, kCaptionInformacion, msj,
                        {{mrOk, QStringLiteral("OK")}}, mrOk, mrOk});
}

void MsjError(const QString& msj, bool haceHalt)
{
    UserSeam().message({MsgKind::Error, kCaptionError, msj, {{mrOk, QStringLiteral("OK")}}, mrOk, mrOk});
    if (haceHalt)
        HaltProcess(1);
}

} // namespace trv
