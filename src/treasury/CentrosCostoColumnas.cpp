/*
 * Ties the fields of the cost-centre records to their table columns, so that inserts and updates
 * can be generated from a record. Concepts and sub-concepts share one record type but have a map
 * each, because the same Id field is a different key column in each table. The detail map also has
 * columns whose value is an SQL expression worked out by the server when the row is written. The
 * maps are static locals, built on the first call and shared by later ones.
 */
#include "treasury/CentrosCostoColumnas.h"

#include "core/text/SqlTexto.h"

namespace trv {

namespace {
using F = TRCentroDeCostoFila;
} // namespace

// Here the record's Id is Id_CCCpto itself. The IdCCCpto field has no column in this map, so
// whatever it holds is ignored.
const ColumnMap<TRCentroDeCostoFila>& ColumnasCentroDeCostoConcepto()
{
    static const ColumnMap<F> m(QStringLiteral("CajaCentroDeCostosConceptos"),
                                {
                                    Col("Id_CCCpto", &F::Id).clave(),
                                    Col("Id_Entidad", &F::IdEntidad).sinActualizar(),
                                    Col("Codigo", &F::Codigo),
                                    Col("Descripcion", &F::Descripcion),
                                    Col("ChequearLimite", &F::ChequearLimite),
                                    Col("Limite", &F::Limite).decimales(2),
                                },
                                {QStringLiteral("Divisa"), QStringLiteral("Estado")});
    return m;
}

// Id is now Id_SubCCCpto, and IdCCCpto is the parent concept. Entity and parent are marked
// sinActualizar: they are set when the row is inserted and an update leaves them alone.
const ColumnMap<TRCentroDeCostoFila>& ColumnasCentroDeCostoSubConcepto()
{
    static const ColumnMap<F> m(QStringLiteral("CajaCentroDeCostosSubConceptos"),
                                {
                                    Col("Id_SubCCCpto", &F::Id).clave(),
                                    Col("Id_Entidad", &F::IdEntidad).sinActualizar(),
                                    Col("Id_CCCpto", &F::IdCCCpto).sinActualizar(),
                                    Col("Codigo", &F::Codigo),
                                    Col("Descripcion", &F::Descripcion),
                                    Col("Limite", &F::Limite).decimales(2),
                                    Col("ChequearLimite", &F::ChequearLimite),
                                },
                                {QStringLiteral("Divisa"), QStringLiteral("Estado")});
    return m;
}

// Unlike the two maps above, no column is marked sinActualizar; the cost-centre code only inserts
// through this map and marks rows deleted with its own statement.
const ColumnMap<TRCentroDeCostoDet>& ColumnasCentroDeCostoDet()
{
    using D = TRCentroDeCostoDet;
    static const ColumnMap<D> m(QStringLiteral("CajaCentroDeCostosDet"),
                                {
                                    Col("Id_CCDet", &D::IdCCDet).clave(),
                                    Col("Id_Entidad", &D::IdEntidad),
                                    Col("Id_Sucursal", &D::IdSucursal),
                                    Col("Id_CajaEnt", &D::IdCajaEnt),
                                    Col("Id_Comprobante", &D::IdComprobante),
                                    ColCalculada<D>("Id_CCCpto",
                                                    [](const D& d) {
                                                        // The value is a call inside the statement, not a
                                                        // quoted text: for sub-concept 7 the column receives
                                                        // GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(7). The
                                                        // concept stored therefore agrees with what the
                                                        // database holds at that moment, and no caller has
                                                        // to supply it.
                                                        return QStringLiteral(
                                                                   "GetCentroDeCostoGetIdCCCptoFromIdSubCCCpto(") +
                                                               Int64MySqlStr(d.IdSubCCCpto) + QLatin1Char(')');
                                                    }),
                                    Col("Id_SubCCCpto", &D::IdSubCCCpto),
                                    Col("Id_Empresa", &D::IdEmpresa),
                                    ColFecha("Fecha", &D::Fecha),
                                    ColCalculada<D>("Hora", [](const D&) { return QStringLiteral("CURTIME()"); }),
                                    Col("Importe", &D::Importe).decimales(2),
                                },
                                {QStringLiteral("Estado")});
    return m;
}

} // namespace trv
