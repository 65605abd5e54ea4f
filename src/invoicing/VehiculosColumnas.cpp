/*
 * Maps each TRVehiculo field to its column of Vehiculos in one table that is built once and then
 * shared by reference, with the text columns going through a helper that swaps in its own writer.
 */
#include "invoicing/VehiculosColumnas.h"

#include "core/text/SqlTextoExacto.h"

namespace trv {

namespace {

// A text column written as typed: an apostrophe or a backslash stays one.
Columna<TRVehiculo> TextoColumnaVehiculo(const char* nombre, QString TRVehiculo::*campo, int maximo)
{
    Columna<TRVehiculo> c = Col(nombre, campo).maximo(maximo);
    // The text is cut to maximo before it is turned into a literal, so the cut counts typed
    // characters and can't split an escape. A maximo of 0 means no cut, as for Observacion.
    c.escribir = [campo, maximo](const TRVehiculo& r, const Columna<TRVehiculo>&) {
        return StrMySqlStrExactoONull(maximo > 0 ? (r.*campo).left(maximo) : r.*campo);
    };
    return c;
}

} // namespace

const ColumnMap<TRVehiculo>& ColumnasVehiculo()
{
    using R = TRVehiculo;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const ColumnMap<R> m(
        QStringLiteral("Vehiculos"),
        {
            Col("Id_Vehiculo", &R::IdVehiculo).clave(),
            Col("Id_Entidad", &R::IdEntidad),
            Col("Id_Sucursal", &R::IdSucursal),
            ColCalculada<R>("FechaAlta", [](const R&) { return QStringLiteral("CURDATE()"); }).sinActualizar(),
            Col("Id_Articulo", &R::IdArticulo).ceroComoCero(),
            Col("Id_Empresa", &R::IdEmpresa),
            TextoColumnaVehiculo("Patente", &R::Patente, 10),
            TextoColumnaVehiculo("NroChasis", &R::NroChasis, 30),
            TextoColumnaVehiculo("NroMotor", &R::NroMotor, 30),
            Col("Id_DespachoMotor", &R::IdDespachoMotor).ceroComoCero(),
            TextoColumnaVehiculo("DespachoMotor", &R::DespachoMotor, 30),
            TextoColumnaVehiculo("Modelo", &R::Modelo, 60),
            TextoColumnaVehiculo("Color", &R::Color, 30),
            TextoColumnaVehiculo("Observacion", &R::Observacion, 0),
            Col("Id_Usuario", &R::IdUsuario),
            Col("Estado", &R::Estado).ceroComoCero(),
        },
        {QStringLiteral("Marca"), QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
