/*
 * Loads and saves EmpresasAux records through a column map, and supplies the fixed texts offered
 * for some of their fields. ColumnasEmpresaAux pairs columns with struct fields; LeerEmpresaAux
 * takes its select list from that map and fills the record with it, and GrabarEmpresaAux builds
 * its insert or update from it. A caller reads first and saves the same record afterwards, because
 * the IdEmpAux left by the read decides between updating and inserting.
 */
#include "entities/EmpresasAux.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// A new field needs its entry here to be read and saved. The pairing is by hand: NombrePaterno and
// NombreMaterno are both QString, so exchanging their member pointers would compile and swap the
// two values without an error. The lengths given to maximo repeat the numbers noted beside the
// fields in TREmpresaAux, so both have to change together.
const ColumnMap<TREmpresaAux>& ColumnasEmpresaAux()
{
    using A = TREmpresaAux;
    // Built once, on the first call, and shared from then on. FotoPerfilFileNameServer stands
    // apart in the last argument because the struct has no field for it.
    static const ColumnMap<A> m(QStringLiteral("EmpresasAux"),
                                {
                                    Col("Id_EmpAux", &A::IdEmpAux).clave(),
                                    Col("Id_Emp", &A::IdEmp),
                                    Col("CodEmp", &A::CodEmp).maximo(10),
                                    Col("Parentesco", &A::Parentesco).maximo(20),
                                    ColFecha("FNacimiento", &A::FNacimiento),
                                    Col("Sexo", &A::Sexo).maximo(20),
                                    Col("IdNacionalidad", &A::IdNacionalidad),
                                    Col("EstadoCivil", &A::EstadoCivil).maximo(20),
                                    ColFecha("FNacimientoPaterno", &A::FNacimientoPaterno),
                                    Col("NombrePaterno", &A::NombrePaterno).maximo(60),
                                    Col("NroDocPaterno", &A::NroDocPaterno).maximo(20),
                                    ColFecha("FNacimientoMaterno", &A::FNacimientoMaterno),
                                    Col("NombreMaterno", &A::NombreMaterno).maximo(60),
                                    Col("NroDocMaterno", &A::NroDocMaterno).maximo(20),
                                    Col("CoberturaMedica", &A::CoberturaMedica).maximo(40),
                                    Col("NroAfiliadoCobMedica", &A::NroAfiliadoCobMedica).maximo(40),
                                    ColFecha("FechaVtoAptoFisico", &A::FechaVtoAptoFisico),
                                    Col("LaboralSituacion", &A::LaboralSituacion).maximo(40),
                                    Col("LaboralCompania", &A::LaboralCompania).maximo(60),
                                    Col("LaboralCompaniaCUIT", &A::LaboralCompaniaCUIT).maximo(20),
                                    Col("LaboralDireccion", &A::LaboralDireccion).maximo(60),
                                    Col("LaboralProvincia", &A::LaboralProvincia).maximo(20),
                                    Col("LaboralLocalidad", &A::LaboralLocalidad).maximo(60),
                                    Col("LaboralCodProv", &A::LaboralCodProv),
                                    Col("LaboralCodPostal", &A::LaboralCodPostal).maximo(20),
                                    Col("LaboralCodProvLaboral", &A::LaboralCodProvLaboral),
                                    Col("LaboralEmailLaboral", &A::LaboralEmailLaboral).maximo(60),
                                    Col("LaboralAntiguedad", &A::LaboralAntiguedad),
                                    Col("LaboralRemuNeta", &A::LaboralRemuNeta),
                                    Col("LaboralRemuTotal", &A::LaboralRemuTotal),
                                    Col("LaboralOtrosIngresos", &A::LaboralOtrosIngresos),
                                    Col("LaboralOtrosIngPermanente", &A::LaboralOtrosIngPermanente),
                                    Col("LaboralCategoria", &A::LaboralCategoria).maximo(20),
                                    Col("LaboralModoContrat", &A::LaboralModoContrat).maximo(20),
                                    Col("LaboralCUIL", &A::LaboralCUIL).maximo(20),
                                    Col("LaboralNroLegajo", &A::LaboralNroLegajo).maximo(20),
                                    ColFecha("LaboralFIngreso", &A::LaboralFIngreso),
                                    Col("LaboralDomicilioLaboral", &A::LaboralDomicilioLaboral).maximo(60),
                                    Col("LaboralProvinciaLaboral", &A::LaboralProvinciaLaboral).maximo(20),
                                    Col("LaboralLocalidadLaboral", &A::LaboralLocalidadLaboral).maximo(60),
                                    Col("LaboralCodPostalLaboral", &A::LaboralCodPostalLaboral).maximo(20),
                                    Col("LaboralTelefonoLaboral", &A::LaboralTelefonoLaboral).maximo(60),
                                    Col("LaboralAutoRamoProf", &A::LaboralAutoRamoProf).maximo(20),
                                    Col("LaboralAutoCodCondIVA", &A::LaboralAutoCodCondIVA),
                                    ColFecha("LaboralAutoInicAct", &A::LaboralAutoInicAct),
                                    Col("LaboralAutoTipoActividad", &A::LaboralAutoTipoActividad).maximo(20),
                                    Col("LaboralAutoIngresoMensual", &A::LaboralAutoIngresoMensual),
                                    Col("CuentaContable", &A::CuentaContable).maximo(60),
                                    ColFechaHora("FechaUpd", &A::FechaUpd),
                                    Col("Estado", &A::Estado),
                                },
                                {QStringLiteral("FotoPerfilFileNameServer")});
    return m;
}

bool LeerEmpresaAux(qint32 IdEmp, TREmpresaAux& A)
{
    // Clearing first keeps the values of a previously loaded company from surviving when this one
    // has no row. IdEmp is set again at once, so that a later save inserts the row under the right
    // company.
    A = TREmpresaAux{};
    A.IdEmp = IdEmp;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + ColumnasEmpresaAux().listaLectura(), QStringLiteral("FROM EmpresasAux"),
                QStringLiteral("WHERE (Id_Emp = ") + N(IdEmp) + QStringLiteral(")"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    ColumnasEmpresaAux().leer(q.record(), A);
    return true;
}

void GrabarEmpresaAux(TREmpresaAux& A)
{
    A.FechaUpd = ToTDateTime(GetServerDateTime());
    // A record without a state, as after a read that found no row, gets 20; another value is kept,
    // so a row read with 5 is written back with 5.
    if (A.Estado == 0)
        A.Estado = 20;
    // Nothing here looks for an existing row: a record with IdEmpAux 0 is inserted even if its
    // company already has one. Keeping one row per company therefore relies on the caller having
    // read it before.
    if (A.IdEmpAux != 0) {
        Conexion().exec(ColumnasEmpresaAux().update(A));
        return;
    }
    QSqlQuery q = Conexion().query(ColumnasEmpresaAux().insert(A));
    const QVariant id = q.lastInsertId();
    // The driver may not report the new id; MySQL then gives it through LAST_INSERT_ID(), which is
    // kept per connection, so no other insert may run on this connection in between. With the id
    // in the record, the next save becomes an update.
    A.IdEmpAux = id.isValid() ? id.toLongLong() : Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

QStringList OpcionesSexo() { return {QStringLiteral("Varón"), QStringLiteral("Mujer"), QStringLiteral("Otro")}; }

QStringList OpcionesEstadoCivil()
{
    return {QStringLiteral("Soltero"), QStringLiteral("Casado"), QStringLiteral("Divorciado"), QStringLiteral("Viudo"),
            QStringLiteral("Concubino")};
}

// The order matters: GrupoLaboral takes position 0 as employed and position 1 as self-employed.
// New choices belong after those two.
QStringList OpcionesSituacionLaboral()
{
    return {QStringLiteral("Bajo relación de dependecia"), QStringLiteral("Autónomo"), QStringLiteral("Desocupado"),
            QStringLiteral("Jubilado")};
}

QStringList OpcionesModoContratacion() { return {QStringLiteral("Fijo"), QStringLiteral("Contratado")}; }

QStringList OpcionesTipoActividad() { return {QStringLiteral("Comerciante"), QStringLiteral("Profesional")}; }

// The comparison is exact, accents and case included: "Autónomo" gives Autonomo, while "autónomo",
// "Jubilado" and an empty text give Ninguno. Rewording one of the first two choices moves records
// that hold the former text to Ninguno.
TGrupoLaboral GrupoLaboral(const QString& Situacion)
{
    const QStringList o = OpcionesSituacionLaboral();
    if (Situacion == o.at(0))
        return TGrupoLaboral::Dependencia;
    if (Situacion == o.at(1))
        return TGrupoLaboral::Autonomo;
    return TGrupoLaboral::Ninguno;
}

} // namespace trv
