#pragma once
// The windows' side of the provider interfaces (core/seam/Proveedores.h): a
// call to a provider that no unit provides yet is told under the caption of
// the option the user chose.
#include <QString>

#include <functional>

namespace trv {

// Runs a call to a provider: when no unit provides it yet, tells so under
// the caption, as ComandoNoDisponible does, and gives false; true once the
// call ran.
bool SiDisponible(const QString& caption, const std::function<void()>& llamada);

} // namespace trv
