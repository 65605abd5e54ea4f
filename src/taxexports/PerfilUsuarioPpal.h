#pragma once
// What the main window asks about the active user's profile.
//
// Users and profiles are read by the users module, which this module does
// not hold yet. Until it does, UsuarioActivoTienePerfil answers through the
// function installed with SetConsultaPerfilUsuario; with none installed no
// user has a profile, so only a superuser connection sees what profile 1
// opens. When the users module arrives, UsuarioActivoTienePerfil calls its
// profile check (without message) and the installer goes away.
#include <QList>
#include <QtGlobal>
#include <functional>

namespace trv {

using ConsultaPerfilUsuario = std::function<bool(const QList<quint8>& perfiles)>;
// Installs the profile check; an empty function removes it.
void SetConsultaPerfilUsuario(ConsultaPerfilUsuario consulta);

// Whether the active user's profile is one of the given ones.
bool UsuarioActivoTienePerfil(const QList<quint8>& perfiles);

// The "Varios" menu is for users of profile 1 and superuser connections.
bool VeMenuVarios();

} // namespace trv
