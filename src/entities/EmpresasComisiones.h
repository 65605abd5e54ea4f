#pragma once
// Commission and discount percentages of a company, one in force per type:
// Empresas_Comisiones and Empresas_Descuentos keep the history (a replaced
// row stays with Activo false), Comisiones_Maestro and Descuentos_Maestro
// list the types.
#include "core/data/ColumnMap.h"
#include "entities/TEmpresas.h"

#include <QString>

namespace trv {

class DataCursor;

enum class TPorcentajesEmpresa : quint8 { Comisiones, Descuentos };

// One row of either table (the id column is the table's own).
struct TREmpresaPorcentaje {
    qint64 Id = 0;
    qint32 IdEmpresa = 0;
    QString CodigoEmpresa; // 10
    char Codigo = 0;
    double Porcentaje = 0;
    double Fecha = 0;
    QString Usuario; // 20
    bool Activo = true;
};

const ColumnMap<TREmpresaPorcentaje>& ColumnasEmpresaPorcentaje(TPorcentajesEmpresa Tipo);

// Opens the company's rows in force, by type.
void AbrirPorcentajesEmpresa(TPorcentajesEmpresa Tipo, DataCursor& q, qint32 IdEmp);
// Opens the types offered (commissions leave out the type "-"), by type.
void AbrirTiposPorcentaje(TPorcentajesEmpresa Tipo, DataCursor& q);
TREmpresaPorcentaje EmpresaPorcentajeDeFila(TPorcentajesEmpresa Tipo, const QSqlRecord& r);

// Sets the percentage of a type for the company: the row in force with
// another value is left with Activo false and a new active row is added,
// dated now and signed by the active user, both in one transaction; the
// same value, or 0 for a type without a row in force, writes nothing. True
// when something was written.
bool CambiarPorcentajeEmpresa(TPorcentajesEmpresa Tipo, const TREmpresa& E, char Codigo, double Porcentaje);
// The percentage in force of a type (0 when none).
double GetPorcentajeEmpresa(TPorcentajesEmpresa Tipo, qint32 IdEmp, char Codigo);
// Removes a row from its table (the grid's own delete).
void BorrarPorcentajeEmpresa(TPorcentajesEmpresa Tipo, qint64 Id);

} // namespace trv
