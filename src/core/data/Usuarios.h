#pragma once
// Users of the host system as the module reads them: the active user, the
// companies and branches assigned to a user, the user log, profiles and
// their grants, the per-user general filters and the supervised actions.
#include "core/seam/Seam.h"
#include "core/text/ByteSets.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace trv {

class DataCursor;

// ---- Reading users -------------------------------------------------------

// Id 0: false, the record untouched. Otherwise the record is cleared and
// filled from the user's row, whatever its state; false when there is none.
bool GetRUsuarios(int IdUsuario, TRUsuario& RUsuario);
// The user whose name is Usr lower-cased and whose password is Psw, among
// rows not deleted. An empty name: false, the record untouched. The two
// values reach the server as bound values; the stored password is never
// copied into the record.
bool GetRUsuariosXUsuPsw(const QString& Usr, const QString& Psw, TRUsuario& RUsuario);
// Reloads UsuarioActivo by its id (empty for id 0 or a user that is gone).
void RefreshPropsUsuarioActivo();
// True at once, the record unchanged, for the superuser connection and for
// id 0; otherwise GetRUsuarios(IdUsr, UsuarioActivo).
bool SetUsuarioActivoById(quint16 IdUsr);
// The active user has the seller profile.
bool EsUsuarioVendedor();
// Descripcion of the profile in vxtables.perfiles; empty for 0 or absent.
QString GetNombrePerfil(quint8 IdPerfil);

// ---- Companies and branches of a user -------------------------------------

// Rows of UsuariosEntidades of the user neither annulled nor deleted; 0 for id 0.
int GetCantUsuarioEntidadesAsignadas(int IdUsr);
// Ids of the user's branches (neither annulled nor deleted) joined by ",";
// empty for id 0 or when none.
void GetIdsInSucursalesAsignadasFromUsuario(int IdUsr, QString& WIdsIn);
// Ids of the user's companies (not deleted) joined by ","; for id 0 every
// company assigned to any user, each once. False with empty text when none.
bool GetIdsINEntidadesUsuario(int IdUsr, QString& IdsIN);

// ---- Grants of a profile --------------------------------------------------

// Deletes the user's rows (BorradoFisico) or sets their Estado to EstadoAE.
// True at once for an id of 0 or less; false when the statement failed.
bool DeleteRegUsuariosPermisos(int IdUsr, bool BorradoFisico, quint8 EstadoAE);
bool DeleteRegUsuariosAlists(int IdUsr, bool BorradoFisico, quint8 EstadoAE);
// Gives the user the permissions and action lists of the profile: the
// product's rows whose profile is IdPerfil or above.
void SetPerfilUsuario(quint8 IdPerfil, int IdUsr);

// ---- User log ----------------------------------------------------------------

// One row in UsuariosLog for the active user, unless the INI switch
// NoUsersLog is on or the action text is empty (cut to 80 characters).
void AddLogUsuario(const TAccionLogUsuario& Accion, const QString& Tabla, qint64 IdKeyTabla, quint8 EstadoTabla);

// ---- General filters of the active user -----------------------------------

// The active user's denied points of sale as "(id,id,...)"; false and empty
// text when there is none.
bool GetIdsINPtsVtsDenegadosUsuarioActivo(QString& WhereNotIdsIN);
// The general filters, without the company, branch and seller conditions
// the active user is not restricted by, and with the denied points of sale.
QString GetFiltrosUsuarioActivoSQLStr(TFiltrosGrals FiltrosGrals, const QString& Alias);
void SetFiltrosUsuarioActivoSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, QStringList& SQL);
void SetFiltrosUsuarioActivoSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, DataCursor& Query);

// ---- Re-confirmation and supervised actions -------------------------------

// The questions of the re-confirmation, answered by a form. Pedir: the
// connection form in its user-confirmation mode, true when the user
// confirmed it, with the typed name (lower case) and password in the record.
// Avisar: tells the user why an attempt was not taken ("Usuario inexistente
// o contraseña incorrecta.", an information; the profile wanted, an error).
struct TConfirmacionUsuario {
    std::function<bool(TRUsuario& RUsuario)> Pedir;
    std::function<void(MsgKind Tipo, const QString& Texto)> Avisar;
};
// Installs the form that ChkLoginUsuarioPerfil opens; without one every
// attempt counts as cancelled.
void SetConfirmacionUsuario(TConfirmacionUsuario confirmacion);
// Asks, up to three times, for the log-in of a user with exactly this
// profile. True at once for the superuser connection.
bool ChkLoginUsuarioPerfil(quint8 IdPerfil);

// The action (by its object name) is supervised for someone: false for the
// superuser and for no action.
bool EsActionSupervisada(const QObject* Action);
// The user has the action among his supervised ones; false for id 0 or no
// action.
bool UsuarioTieneActionSupervisada(int IdUsr, const QObject* Action);
// The user (not deleted) whose authorisation code is Cod; 0 for an empty
// code or none. The code reaches the server as a bound value.
int GetIdUsuarioByCodSupervision(const QString& Cod);

} // namespace trv
