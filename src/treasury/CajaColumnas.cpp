/*
 * Describes how a TRCaja record maps to the columns of the Caja table, pairing each column name
 * with the field it is taken from. InsertRegCaja uses this map to write its rows, so a field added
 * to the record is not stored until it gets an entry here. The map is built on the first call and
 * shared by all later ones.
 */
#include "treasury/CajaColumnas.h"

namespace trv {

const ColumnMap<TRCaja>& ColumnasCaja()
{
    using R = TRCaja;
    // Being a local static, the map is constructed once, even if two threads arrive together, and
    // the returned reference stays valid until the program ends. Id_Caja is marked as the key.
    // Estado is bound to no field: it is the fixed text 20, so the Estado a caller sets in the
    // record does not decide what an insert writes. A row gets another state only through a
    // separate statement, such as the one DeleteRegCaja runs.
    static const ColumnMap<R> m(QStringLiteral("Caja"), {
                                                            Col("Id_Caja", &R::IdCaja).clave(),
                                                            Col("Id_Entidad", &R::IdEntidad),
                                                            Col("Id_Sucursal", &R::IdSucursal),
                                                            Col("Id_PtoVta", &R::IdPtoVta),
                                                            Col("Id_PtoVtaCaja", &R::IdPtoVtaCaja),
                                                            ColFecha("Fecha", &R::Fecha),
                                                            ColHora("Hora", &R::Hora),
                                                            Col("TipoRubroCaja", &R::TipoRubroCaja),
                                                            Col("Detalle", &R::Detalle),
                                                            Col("Importe", &R::Importe),
                                                            Col("Divisa", &R::Divisa),
                                                            Col("Cotizacion", &R::Cotizacion),
                                                            Col("TipoMovCaja", &R::TipoMovCaja),
                                                            Col("Id_Comprobante", &R::IdComprobante),
                                                            Col("TipoCompOri", &R::TipoCompOri),
                                                            Col("Id_EmpreOri", &R::IdEmpreOri),
                                                            Col("Id_Tarjeta", &R::IdTarjeta),
                                                            Col("NroCupon", &R::NroCupon),
                                                            Col("NroIntTarjeta", &R::NroIntTarjeta),
                                                            Col("Id_Banco", &R::IdBanco),
                                                            Col("Id_Cheque", &R::IdCheque),
                                                            Col("Id_CjaRubGas", &R::IdCjaRubGas),
                                                            Col("Id_Cierre", &R::IdCierre),
                                                            Col("Id_UsuarioAlta", &R::IdUsuarioAlta),
                                                            Col("Id_Usuario", &R::IdUsuario),
                                                            ColFija<R>("Estado", QStringLiteral("20")),
                                                        });
    return m;
}

} // namespace trv
