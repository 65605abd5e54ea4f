#pragma once
// What the active user may do: numbered permissions with optional values,
// profiles, and the article groups the user may work with. The superuser
// connection passes every check except the one that reads a value.
#include "core/text/ByteSets.h"

#include <QString>
#include <QVariant>

namespace trv {

// The article-group permission; its value is a range text such as "0-2047".
inline constexpr int kPermisoRubros = 25;
inline const QString kTodosLosRubros = QStringLiteral("0-2047");

// The active user has an active row of the permission. When not, and
// EmiteMsj, tells the user so.
bool ChkPermiso(int IdPermiso, bool EmiteMsj);
// The same search without the superuser shortcut. Found: Valor receives the
// row's value with every "." turned into ","; not found: the optional
// message, Valor empty text, false.
bool ChkPermisoConValor(int IdPermiso, bool EmiteMsj, QVariant& Valor);
// The active user's active row has one of the profiles (the superuser when 1
// is among them). When not, and EmiteMsj, tells the user so.
bool EsPerfilUsuario(const TSetOfByte& Perfiles, bool EmiteMsj);
// The value of permission 25 when the user has it and it is not empty;
// otherwise every group, "0-2047".
QString GetRubrosPermitidos();
// That range as the comma list of an SQL IN condition.
QString GetRubrosINPermitidos();

} // namespace trv
