#pragma once
// Vehicle units of the vehicle articles (kind 6): the list with where each
// unit came in and went out (one SELECT), its search by one box, the bulk
// creation of a batch of units, the rules of one unit's editor, and the
// check that every vehicle line of a work voucher carries its vehicles.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"
#include "invoicing/EditorFacturador.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace trv {

// States of a vehicle.
inline constexpr quint8 kEstadoVehiculoDisponible = 33;
inline constexpr quint8 kEstadoVehiculoNoAsignado = 36;
inline constexpr quint8 kEstadoVehiculoTransferido = 43;

// One row of Vehiculos.
struct TRVehiculo {
    qint64 IdVehiculo = 0;
    qint64 IdEntidad = 0;
    qint64 IdSucursal = 0;
    qint64 IdArticulo = 0;
    qint64 IdEmpresa = 0;
    QString Patente;
    QString NroChasis;
    QString NroMotor;
    qint64 IdDespachoMotor = 0;
    QString DespachoMotor;
    QString Modelo;
    QString Color;
    QString Observacion;
    qint32 IdUsuario = 0;
    quint8 Estado = kEstadoVehiculoNoAsignado;
};

// One row of the list: the vehicle, its article's code, the vouchers it
// came in (purchase delivery note) and went out on (a sales voucher or a
// delivery note) with their names, the holder it went to, and its state.
struct TFilaVehiculo {
    TRVehiculo V;
    QString CodArticulo;
    qint64 IdCompIN = 0;
    qint64 IdCompOUT = 0;
    QString CompIngreso;
    QString CompEgreso;
    qint64 IdEmpOUT = 0;
    QString TransferidoA;
    QString EstadoStr;
};

// The box a search starts from; only that one box counts.
enum class TBuscaVehiculoPor { Motor, Chasis, Patente, Titular };

// What the list is limited to: the article (0 none), the states (empty
// all), the caller's id list ("7,9"; digits and commas only) and the one
// vehicle armed by its editor (0 none).
struct TFiltroVehiculos {
    qint64 IdArt = 0;
    TSetOfByte Estados;
    QString WhereIdIN;
    qint64 IdVehiculo = 0;
};

// The list query without conditions.
QString SqlListaVehiculos();
// The whole search: with neither id list nor one vehicle the box's text
// (matched as typed, "%" and "_" too), else those ids (both: both apply);
// then article, states and the active user's company, branch and not
// deleted. Raises for an id list that is not digits and commas.
QString SqlBuscaVehiculos(const TFiltroVehiculos& f, TBuscaVehiculoPor por, const QString& texto);
std::vector<TFilaVehiculo> BuscaVehiculos(const TFiltroVehiculos& f, TBuscaVehiculoPor por, const QString& texto);

// The ids chosen, in the order chosen: "7,9".
QString IdsVehiculos(const QList<qint64>& ids);

// Bulk creation ("Alta Masiva"): every line of the text "CHASIS MOTOR
// COLOR", values separated by each tab or blank. A line that does not
// split into exactly three values refuses the batch, naming the line, and
// nothing is inserted. A chassis held by a vehicle not deleted, or by an
// earlier line of the batch, refuses its line, and so does such an engine
// unless it reads "n/a" in any case; the others are inserted together (in
// state 36, of the article IdArt) and counted.
inline const QString kTituloAltaMasivaVehiculos = QStringLiteral("Alta Masiva de Vehiculos : CHASIS | MOTOR | COLOR");
inline const QString kNingunVehiculoIncorporado = QStringLiteral("Se han incorporado (0)cero, vehiculo/s.");
struct TResultadoAltaMasiva {
    int Incorporados = 0;
    // The refusals, one message each, and the closing count.
    QStringList Mensajes;
    bool LoteRechazado = false;
};
TResultadoAltaMasiva AltaMasivaVehiculos(const QString& texto, qint64 IdArt);

// Whether another vehicle (of the active company and branch, not deleted)
// holds the value; IdPropio, when not 0, is the vehicle being edited and
// does not count. False for an empty text.
bool ChkNroChasisExists(const QString& NroChasis, qint64 IdPropio = 0);
bool ChkNroMotorExists(const QString& NroMotor, qint64 IdPropio = 0);
bool ChkPatenteExists(const QString& Patente, qint64 IdPropio = 0);

// A new vehicle of the article: the active company and branch, state 36.
TRVehiculo NuevoVehiculo(qint64 IdArticulo);
// The vehicle by id; nullopt when there is none.
std::optional<TRVehiculo> LeerVehiculo(qint64 IdVehiculo);
// The editor's save: the refusal (the field to focus and the message), or
// nothing when the vehicle was saved; a new one gets its own row's id.
enum class TCampoVehiculo { Chasis, Motor };
struct TRechazoVehiculo {
    TCampoVehiculo Campo;
    QString Mensaje;
};
std::optional<TRechazoVehiculo> GuardarVehiculo(TRVehiculo& V);

inline const QString kCantidadVehiculosDifiere =
    QStringLiteral("La cantidad de Vehiculos seleccionados, difiere de la cantidad indicada para ");
// The vehicles of a work line, "7,9" in the order kept; empty for none.
QString GetIdsVehiculosLinea(const TEditorFacturador& ed, qint64 IdTmpCompDet);
// The line's vehicles become those of the list (ids of Vehiculos, digits
// and commas only, else refused before anything changes), in one
// transaction; an empty list changes nothing.
void SetIdsVehiculosLinea(const TEditorFacturador& ed, qint64 IdTmpCompDet, qint64 IdArticulo, const QString& Ids);

// Every vehicle-article line (kind 6) of the work voucher carries vehicles:
// the first line without is told ("El Artículo "…" no posee Vehículo
// asignado.") and the answer is false. Nothing is written. True without
// the vehicles switch or without lines.
bool CheckVehiculos(const TEditorFacturador& ed, const TPreguntasPantalla& p);

} // namespace trv
