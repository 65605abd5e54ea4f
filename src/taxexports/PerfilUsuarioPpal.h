#pragma once
// What the main window asks about the active user's profile.
#include <QList>
#include <QtGlobal>

namespace trv {

// Whether the active user's profile is one of the given ones (no message).
bool UsuarioActivoTienePerfil(const QList<quint8>& perfiles);

// The "Varios" menu is for users of profile 1 and superuser connections.
bool VeMenuVarios();

} // namespace trv
