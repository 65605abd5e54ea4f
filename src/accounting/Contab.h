#pragma once
// The accounting of the active company: its settings row, the active fiscal
// year, the codes and reads of the chart of accounts, entry numbers, the
// deletion of an entry, the links between entries and vouchers and the
// assignments of business objects to accounts.
//
// Database errors reach the caller unless a routine says otherwise. Routines
// that tell the user something take the caller's questions (Avisos) and tell
// nothing without them.
#include "accounting/CodigosCuenta.h"
#include "accounting/TContab.h"
#include "core/reports/ResultadoPantalla.h"
#include "entities/Proveedores.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

// The accounting data module: the settings row of the active company and the
// active fiscal year as last read.
class TDtModContab {
public:
    TRContabDatos Datos;
    bool DatosAbiertos = false;
    TREjercicioContable Ejercicio;
};

// Exists for the whole process; nullptr only when a test takes it away, and
// the routines that say so answer their "no module" value then.
extern TDtModContab* DtModContab;
// The active fiscal year read by the last ChkEjercioActivo.
extern quint16 IdEjercicioActivo;

inline const QString MsjSinEjercicios = QStringLiteral("No se encuentran Ejercicios esteblecidos.");
inline const QString MsjFueraDelPeriodo =
    QStringLiteral(" se encuentra fuera del periodo correspondiente al Ejercicio ");
inline const QString MsjClaseSinImputacion =
    QStringLiteral("Imposible Imuutar cuenta a Empresa ya que no es clase, ni Cliente, ni Proveedor, ni Banco");
inline const QString MsjContabDatosNoCreados =
    QStringLiteral("No se pudo crear la configuración contable de la empresa activa.");

// ---- Settings -----------------------------------------------------------------
// Inserts the active company's settings row with the table's defaults. False
// without the data module or when the server refuses (the reason logged).
bool InicContabDatos();
// Reads the active company's settings row (not deleted) into the module; a
// company without one gets it, once, under a named lock so that two
// workstations make one row. A row that cannot be made raises AppError
// (MsjContabDatosNoCreados). Then reads the active fiscal year.
void AbrirTablaContabDatos(const TPreguntasPantalla* Avisos = nullptr);
bool UsaAsientosAutomaticos();
bool PreguntaImputacionCtaNuevoObjeto();
// The number the next entry takes, read again.
qint64 GetProxNroAsiento();
// Adds one to the number of the next entry in one statement on the server
// (two workstations never take the same number), then reads the row again.
void SetProxNroAsiento();

// ---- Account codes (on the settings row, opened when not yet open) -------------
// The code length: the "#" of the mask.
int GetLargoCodCuentas();
// The code as shown, with the workstation's separators.
QString FormatCuenta(const QString& Codigo);
TACuentasInt CodCuentaToACtsInt(const QString& Codigo);
QString ACtsIntToCodCuentaStr(const TACuentasInt& A);
bool IncCodigoCuenta(QString& Codigo, int Nivel, const TPreguntasPantalla* Avisos = nullptr);
// A not-deleted account of the active company has exactly that code; false
// for an empty code.
bool ExisteCuenta(const QString& Codigo);
// The next code of the level after Codigo that no not-deleted account of the
// active company uses; false (Cod empty) when the level runs out.
bool SugerirProxNroCuenta(const QString& Codigo, int Nivel, QString& Cod, const TPreguntasPantalla* Avisos = nullptr);
// Not-deleted accounts that have the account among their ancestors (within
// the settings' levels); 0 for id 0.
int GetCantidadSubCuentas(qint32 IdCuenta);
// The account's code; for 0 as many "0" as the code length.
QString GetCodigoCuenta(qint32 IdCuenta);
// The account's name; empty for 0.
QString GetDescripcionCuenta(qint32 IdCuenta);
// Reads one account. By id any account; by code (padded with "0" on the
// right, or cut, to the code length) or by name only the active company's
// not-deleted ones. The record is cleared first; false when none is found.
bool GetRCuentaContable(TCuentasOrdenadasX BuscarX, const QVariant& Valor, TRCuentaContable& Cta);

// ---- Fiscal years ---------------------------------------------------------------
// Reads the active fiscal year of the settings into IdEjercicioActivo and the
// module; with none, tells MsjSinEjercicios (error) and returns false, the
// module's year left as it was.
bool ChkEjercioActivo(const TPreguntasPantalla* Avisos = nullptr);
qint32 GetIdEjercicioActivo();
// The period text of the fiscal year; empty when there is none.
QString GetPeriodoEjercicioStr(qint32 IdEjercicio);
void SetFechasPeriodoEjecicioActivo(TDateTime& FechaDesde, TDateTime& FechaHasta);
// Whether the date lies in the active fiscal year, both bounds included. An
// empty date is false and tells nothing; a date outside tells
// "dd/mm/yyyy se encuentra fuera ..." when EmiteMsj.
bool ChkFechaEnPeriodoEjecicioActivo(TDateTime Fecha, bool EmiteMsj, const TPreguntasPantalla* Avisos = nullptr);
// "dd/mm/yyyy se encuentra fuera del periodo correspondiente al Ejercicio "
// and the active fiscal year's period.
QString MsjFechaFueraDelEjercicio(TDateTime Fecha);
// Whether a stored entry may still change: it belongs to the active fiscal
// year and its date lies in it. Otherwise false, telling (with EmiteMsj)
// the date check's message for the entry's date; false for an unknown entry.
bool ChkAsientoEnEjercicioActivo(qint32 IdAsiento, bool EmiteMsj, const TPreguntasPantalla* Avisos = nullptr);

// ---- Entries --------------------------------------------------------------------
// The highest entry id of every company.
qint32 GetUltIdAsiento();
// The entry's number; 0 for id 0.
qint32 GetNroAsiento(qint32 IdAsiento);
// Marks the entry, its lines and its links to vouchers deleted (22), in one
// transaction. False for id 0, without the module, for an entry of a fiscal
// year that is not active (ChkAsientoEnEjercicioActivo), or when the server
// refuses (nothing changed then; the reason logged).
bool EliminarAsiento(qint32 IdAsiento);

// ---- Entries and vouchers ----------------------------------------------------------
// Links the entry to every voucher of the list (ids separated by commas);
// nothing for an empty list. A list of anything but digits and commas is
// refused (SqlTextoRechazado) and links nothing.
void InsertRelacionAsientoComprobante(qint32 IdAsiento, const QString& IdsCompIN);
// An active link (20) exists for the voucher. False without the module and on
// a database error (the reason logged), so a failed look-up never blocks an
// annulment.
bool ComprobanteTieneAsientoAsignado(qint32 IdComp);
// The vouchers linked to the entry by not-deleted links, joined by commas;
// empty for id 0 or none.
void GetCompIdsDelAsiento(qint32 IdAsiento, QString& IdsCompIN);

// ---- Account assignments ------------------------------------------------------------
// Writes one assignment of the active company. NroCta picks the account's
// column: 1, 2, 3 the first three, 4 the opening one, 5 the closing one, any
// other the first; IdCta 0 writes no account. Ids of 0 are written NULL.
void InsertImputacionContable(qint32 IdGrupoImputacionContab, qint32 IdTipoImputContab, qint64 IdObjeto,
                              const QString& Codigo, const QString& Descripcion, quint8 NroCta, qint64 IdCta);
// Not-deleted assignments of the active company of that kind and object; 0
// without the module.
int GetCantidadImputacionContables(qint32 IdTipoImputContab, qint64 IdObjeto);
// The same count: its callers test it for zero.
int GetIdCuentaContableObjeto(qint32 IdTipoImputContab, qint64 IdObjeto);

// The chart-of-accounts picker as the logic reaches it (set by the windows'
// unit): the title, the account to stand on and given back, postable
// accounts only; returns 1 accepted, 2 cancelled, 0 not shown.
using TSelectorCuentaContable = std::function<quint8(const QString& Titulo, qint32& IdCuenta, bool SoloImputables)>;
void SetSelectorCuentaContable(TSelectorCuentaContable selector);
// The picker as set; 0 (not shown) when none is.
quint8 SeleccionarCuentaContable(const QString& Titulo, qint32& IdCuenta, bool SoloImputables);
// Asks for an account with the picker titled "Imputar Cuenta a " + the
// company's name and assigns it to the company by its class: bank group 3
// kind 31; customer group 2 kind 20; supplier and class E group 2 kind 21.
// False for company 0 or unknown, another class (MsjClaseSinImputacion told,
// no picker), no picker or cancelled.
bool ImputarCuentaContableAEmpresa(qint32 IdEmpresa, const TPreguntasPantalla* Avisos = nullptr);

// The not-deleted assignments of a company of the kind of its class (bank
// 31, customer 20, supplier and class E 21); 0 for another class or an
// unknown company.
int GetCantidadImputacionesEmpresa(qint32 IdEmpresa);

// The accounting of a new company as the company windows (quick creation)
// reach it: whether the settings ask for an account for new objects, its
// assignments and the assignment through the picker, telling through Avisos.
class TContabilidadEmpresas final : public TProveedorContabilidadEmpresas {
public:
    explicit TContabilidadEmpresas(const TPreguntasPantalla& Avisos) : m_avisos(Avisos) {}
    bool PreguntaImputacionCtaNuevoObjeto() override { return trv::PreguntaImputacionCtaNuevoObjeto(); }
    int GetCantidadImputacionesEmpresa(qint32 IdEmpresa) override
    {
        return trv::GetCantidadImputacionesEmpresa(IdEmpresa);
    }
    bool ImputarCuentaContableAEmpresa(qint32 IdEmpresa) override
    {
        return trv::ImputarCuentaContableAEmpresa(IdEmpresa, &m_avisos);
    }

private:
    TPreguntasPantalla m_avisos;
};
// Registers it, telling through Avisos; the accounting windows' install
// does so with the user's questions.
void InstalarImputacionContableEmpresas(const TPreguntasPantalla& Avisos);

// Gives the voucher annulment its accounting guard (a voucher an entry
// records is refused), keeping its other steps as they are.
void InstalarAnulacionContabilidad();

} // namespace trv
