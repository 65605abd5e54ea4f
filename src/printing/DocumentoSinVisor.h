#pragma once
// What the user is told when a PDF written to be shown finds no viewer on the
// workstation: where the file is.
#include <QString>

namespace trv {

QString TextoDocumentoSinVisor(const QString& archivo);

} // namespace trv
