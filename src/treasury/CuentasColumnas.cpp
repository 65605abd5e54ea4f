/*
 * Ties the members of TRCtaCte to the columns of the table CCEmpre in one ColumnMap. Code that
 * holds the map can read or write a movement without naming columns itself, as
 * MailComprobantes.cpp does with maps of its own. The map is the only state here, built at the
 * first call and shared by later ones.
 */
#include "treasury/CuentasColumnas.h"

namespace trv {

// The reference stays good until the program ends, so callers may keep it.
const ColumnMap<TRCtaCte>& ColumnasCtaCte()
{
    using R = TRCtaCte;
    // Column names differ from members in places: Id_CCEmpre fills IdCtaCte. A modifier (clave,
    // siVacia, ceroComoCero) belongs to the column it stands on and must move with it. A member
    // added to TRCtaCte does not pass through this map until it gets its line here.
    static const ColumnMap<R> m(QStringLiteral("CCEmpre"), {
                                                               Col("Id_CCEmpre", &R::IdCtaCte).clave(),
                                                               Col("Id_Entidad", &R::IdEntidad),
                                                               Col("Id_Sucursal", &R::IdSucursal),
                                                               Col("Id_PtoVta", &R::IdPtoVta),
                                                               Col("Id_Comprobante", &R::IdComprobante),
                                                               Col("Id_SubComprobante", &R::IdSubComprobante),
                                                               Col("TipoComprobante", &R::TipoComprobante),
                                                               Col("NroPtoVta", &R::NroPtoVta),
                                                               Col("NroComprobante", &R::NroComprobante),
                                                               ColFecha("Fecha", &R::Fecha),
                                                               Col("Id_Empresa", &R::IdEmpresa),
                                                               Col("CodigoEmpresa", &R::CodigoEmpresa),
                                                               Col("NombreEmpresa", &R::NombreEmpresa),
                                                               Col("Divisa", &R::Divisa).siVacia(' '),
                                                               Col("Cotizacion", &R::Cotizacion),
                                                               Col("Concepto", &R::Concepto),
                                                               Col("Importe", &R::Importe),
                                                               Col("Conciliado", &R::Conciliado),
                                                               Col("Estado", &R::Estado).ceroComoCero(),
                                                               Col("Id_Usuario", &R::IdUsuario),
                                                           });
    return m;
}

} // namespace trv
