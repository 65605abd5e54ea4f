/*
 * Answers whether the active user holds a permission or a profile, asking the database unless a
 * superuser shortcut settles it first. The permission checks share BuscarPermiso(), and a refusal
 * shows a message only when the caller asks for one. GetRubrosPermitidos() builds on the check
 * that also returns the permission's value.
 */
#include "core/data/Permisos.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Conjuntos.h"

#include <QSqlQuery>

namespace trv {

namespace {

QString NombreEntreComillas() { return QLatin1Char('"') + UsuarioActivo.Usuario + QLatin1Char('"'); }

// The active user's active row of the permission; false when there is none.
bool BuscarPermiso(int IdPermiso, QString* valor)
{
    QSqlQuery q = Conexion().queryBound(QStringLiteral("SELECT * \nFROM UsuariosPermisos\n"
                                                       "WHERE (Id_Usuario = ?)AND\n      (Id_Permiso = ?)AND\n"
                                                       "      (Estado = 20)\nLIMIT 1"),
                                        {UsuarioActivo.IdUsuario, IdPermiso});
    if (!q.next())
        return false;
    // A null pointer means the caller only wants to know that the row exists.
    if (valor)
        *valor = q.value(QStringLiteral("Valor")).toString();
    return true;
}

void SinPermiso(bool EmiteMsj)
{
    if (EmiteMsj)
        MsjInfo(QStringLiteral("El Usuario ") + NombreEntreComillas() +
                QStringLiteral(" no posee permisos para realizar esta operación."));
}

} // namespace

bool ChkPermiso(int IdPermiso, bool EmiteMsj)
{
    if (EsSuperuser())
        return true;
    if (BuscarPermiso(IdPermiso, nullptr))
        return true;
    SinPermiso(EmiteMsj);
    return false;
}

bool ChkPermisoConValor(int IdPermiso, bool EmiteMsj, QVariant& Valor)
{
    QString v;
    // There is no superuser shortcut here: the value has to come from a row, so a superuser
    // without one is refused too.
    if (BuscarPermiso(IdPermiso, &v)) {
        // Points become commas, so a stored "3.7" is handed over as "3,7".
        Valor = v.replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    }
    SinPermiso(EmiteMsj);
    Valor = QString();
    return false;
}

bool EsPerfilUsuario(const TSetOfByte& Perfiles, bool EmiteMsj)
{
    // A superuser skips the query only when profile 1 is in the set; otherwise the stored profile
    // decides.
    if (EsSuperuser() && Perfiles.test(1))
        return true;
    const QString lista = SetOfToStrIN(Perfiles);
    // A set without profiles (or with 0 alone) names no user's profile.
    bool tiene = false;
    // IN() without values is not valid SQL, so an empty list skips the query and counts as a no.
    if (!lista.isEmpty()) {
        tiene = Valor<QString>(QStringLiteral("SELECT IF((COUNT(*) = 0), 'N', 'S')AS Result\nFROM Usuarios\n"
                                              "WHERE (Id_Usuario = %1)\n  AND(Id_Perfil IN(%2))AND(Estado = 20);")
                                   .arg(UsuarioActivo.IdUsuario)
                                   .arg(lista)) == QStringLiteral("S");
    }
    if (!tiene && EmiteMsj)
        MsjInfo(QStringLiteral("El Usuario ") + NombreEntreComillas() +
                QStringLiteral(" no posee el perfil para realizar esta operación."));
    return tiene;
}

QString GetRubrosPermitidos()
{
    QVariant valor;
    // A missing permission and an empty value both end in kTodosLosRubros, without a message.
    if (ChkPermisoConValor(kPermisoRubros, false, valor) && !valor.toString().isEmpty())
        return valor.toString();
    return kTodosLosRubros;
}

QString GetRubrosINPermitidos() { return DescomponerSet2048Str(GetRubrosPermitidos()); }

} // namespace trv
