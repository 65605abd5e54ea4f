#pragma once
// The additional data of a company ("Datos Adicionales"): personal, family,
// medical, labour and accounting data kept in EmpresasAux, at most one row
// per company, made the first time the user edits one of its fields.
#include "core/data/ColumnMap.h"

#include <QString>

namespace trv {

struct TREmpresaAux {
    qint64 IdEmpAux = 0;
    qint64 IdEmp = 0;
    QString CodEmp;     // 10
    QString Parentesco; // 20
    double FNacimiento = 0;
    QString Sexo; // 20
    quint16 IdNacionalidad = 0;
    QString EstadoCivil; // 20
    double FNacimientoPaterno = 0;
    QString NombrePaterno; // 60
    QString NroDocPaterno; // 20
    double FNacimientoMaterno = 0;
    QString NombreMaterno;        // 60
    QString NroDocMaterno;        // 20
    QString CoberturaMedica;      // 40
    QString NroAfiliadoCobMedica; // 40
    double FechaVtoAptoFisico = 0;
    QString LaboralSituacion;    // 40
    QString LaboralCompania;     // 60
    QString LaboralCompaniaCUIT; // 20
    QString LaboralDireccion;    // 60
    QString LaboralProvincia;    // 20
    QString LaboralLocalidad;    // 60
    quint8 LaboralCodProv = 0;
    QString LaboralCodPostal; // 20
    quint8 LaboralCodProvLaboral = 0;
    QString LaboralEmailLaboral; // 60
    quint16 LaboralAntiguedad = 0;
    double LaboralRemuNeta = 0;
    double LaboralRemuTotal = 0;
    double LaboralOtrosIngresos = 0;
    bool LaboralOtrosIngPermanente = false;
    QString LaboralCategoria;   // 20
    QString LaboralModoContrat; // 20
    QString LaboralCUIL;        // 20
    QString LaboralNroLegajo;   // 20
    double LaboralFIngreso = 0;
    QString LaboralDomicilioLaboral; // 60
    QString LaboralProvinciaLaboral; // 20
    QString LaboralLocalidadLaboral; // 60
    QString LaboralCodPostalLaboral; // 20
    QString LaboralTelefonoLaboral;  // 60
    QString LaboralAutoRamoProf;     // 20
    quint8 LaboralAutoCodCondIVA = 0;
    double LaboralAutoInicAct = 0;
    QString LaboralAutoTipoActividad; // 20
    double LaboralAutoIngresoMensual = 0;
    QString CuentaContable; // 60
    double FechaUpd = 0;
    quint8 Estado = 0;

    friend bool operator==(const TREmpresaAux&, const TREmpresaAux&) = default;
};

// EmpresasAux (the photo's store name is kept by the photo routines alone).
const ColumnMap<TREmpresaAux>& ColumnasEmpresaAux();

// The company's row; false (A cleared, linked to the company) when it has none.
bool LeerEmpresaAux(qint32 IdEmp, TREmpresaAux& A);

// Writes the row: a company without one gets it inserted (its id back),
// otherwise it is updated. The change time is the server's.
void GrabarEmpresaAux(TREmpresaAux& A);

// The fixed choices of the tab.
QStringList OpcionesSexo();
QStringList OpcionesEstadoCivil();
QStringList OpcionesSituacionLaboral();
QStringList OpcionesModoContratacion();
QStringList OpcionesTipoActividad();

// Which labour group the situation shows: the employer's ("Trabaja en") for
// the first choice, the own activity's for the second, none otherwise.
enum class TGrupoLaboral { Ninguno, Dependencia, Autonomo };
TGrupoLaboral GrupoLaboral(const QString& Situacion);

} // namespace trv
