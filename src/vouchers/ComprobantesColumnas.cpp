/*
 * Describes, table by table, how the voucher records travel to and from the database: which column
 * holds which field, how dates, times, limited texts and amounts are written, and which columns
 * take part only in an insert, a rewrite or a read. Each function builds one map on its first call
 * and hands out that same constant object afterwards, so the maps share no changeable state and
 * can be asked for in any order. Most entries tie a column to a field through a member pointer;
 * the calculated ones produce SQL text instead, which the server evaluates while the statement
 * runs. No SQL is executed here.
 */
#include "vouchers/ComprobantesColumnas.h"

namespace trv {

// The map of the voucher header itself. Entries hold member pointers, not values, so one map
// serves any number of records and needs none to be built. The column name is plain text that the
// compiler cannot check against the table, while a renamed field stops the build. Several names
// differ between the two sides, such as Id_CondicionPago with IdCondPago, TipoDocumento with
// TipoDoc and ImpRetPercunitaria with ImpRetPercUnitaria, so a column cannot be derived from its
// field by rule.
const ColumnMap<TRComprobante>& ColumnasComprobante()
{
    using C = TRComprobante;
    // The due dates and totals are not treated alike. Vence and Vence2 go into an insert, Vence3
    // does not, so a new row has no third date from the record until a rewrite stores it;
    // Total3Vto is only read, and a value set in the record is not saved. This matters to
    // GetTotalComprobanteSegunRangoVto, which needs Vence3 to choose Total2Vto. The exchange rate
    // is written with 4 decimals, so 1.23456 loses its last digit, and an empty Divisa is replaced
    // by a blank.
    static const ColumnMap<C> m(NombreTablaComprobante,
                                {
                                    Col("Id_Comprobante", &C::IdComprobante).clave(),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    Col("Id_Sucursal", &C::IdSucursal),
                                    Col("Id_PtoVta", &C::IdPtoVta),
                                    Col("TipoComprobante", &C::TipoComprobante),
                                    Col("NroPtoVta", &C::NroPtoVta),
                                    Col("NroComprobante", &C::NroComprobante),
                                    ColFecha("Fecha", &C::Fecha),
                                    ColFecha("FechaLibroIVA", &C::FechaLibroIVA),
                                    ColFecha("FechaPago", &C::FechaPago),
                                    ColFecha("Vence", &C::Vence),
                                    ColFecha("Vence2", &C::Vence2),
                                    ColFecha("Vence3", &C::Vence3).sinInsertar(),
                                    Col("Id_Emisor", &C::IdEmisor),
                                    Col("CodigoEmisor", &C::CodigoEmisor).vacioComoVacio(),
                                    Col("Id_Empresa", &C::IdEmpresa),
                                    Col("CodigoEmpresa", &C::CodigoEmpresa),
                                    Col("NombreEmpresa", &C::NombreEmpresa),
                                    Col("CodCondIva", &C::CodCondIva),
                                    Col("Id_CondicionPago", &C::IdCondPago),
                                    Col("TipoDocumento", &C::TipoDoc),
                                    Col("NroCUIT", &C::NroCUIT),
                                    Col("DireccionEmpresa", &C::DireccionEmpresa),
                                    Col("LocalidadEmpresa", &C::LocalidadEmpresa),
                                    Col("CodigoProvincia", &C::CodigoProvincia),
                                    Col("ProvinciaEmpresa", &C::ProvinciaEmpresa),
                                    Col("Id_PaisEmpresa", &C::IdPaisEmpresa),
                                    Col("Id_Vendedor", &C::IdVendedor),
                                    Col("CodigoVendedor", &C::CodigoVendedor),
                                    Col("SubTotal", &C::SubTotal),
                                    Col("IVA", &C::IVA),
                                    Col("Total", &C::Total),
                                    Col("TotalVto", &C::TotalVto),
                                    Col("Total2Vto", &C::Total2Vto),
                                    Col("Total3Vto", &C::Total3Vto).soloLectura(),
                                    Col("Saldo", &C::Saldo),
                                    Col("SaldoCtaCte", &C::SaldoCtaCte),
                                    Col("Divisa", &C::Divisa).siVacia(' '),
                                    Col("CotizacionDivisa", &C::CotizacionDivisa).decimales(4),
                                    Col("PorcComisionVendedor", &C::PorcComisionVendedor),
                                    Col("ImporteComisionVendedor", &C::ImporteComisionVendedor),
                                    Col("PorTipoComprobante", &C::PorTipoComprobante),
                                    Col("PorNroComprobante", &C::PorNroComprobante),
                                    Col("NetoGravado", &C::NetoGravado),
                                    Col("NetoNoGravado", &C::NetoNoGravado),
                                    Col("Id_Garante", &C::IdGarante),
                                    Col("CodigoGarante", &C::CodigoGarante),
                                    Col("ImpRetPercImpInternos", &C::ImpRetPercImpInternos),
                                    Col("ImpRetPercunitaria", &C::ImpRetPercUnitaria),
                                    Col("ImpRetPercIngBrutos", &C::ImpRetPercIngBrutos),
                                    Col("ImpRetPercGanancias", &C::ImpRetPercGanancias),
                                    Col("ImpRetPercIVA", &C::ImpRetPercIVA),
                                    Col("TotalOtrosTributos", &C::TotalOtrosTributos),
                                    Col("NroCompHasta", &C::NroCompHasta),
                                    Col("Descuentos", &C::Descuentos),
                                    Col("Id_CodigoEntregado", &C::IdCodigoEntregado),
                                    Col("CodigoEntregado", &C::CodigoEntregado),
                                    Col("NombreEntregado", &C::NombreEntregado),
                                    ColFecha("FechaRecibido", &C::FechaRecibido),
                                    Col("Id_CodigoRecibido", &C::IdCodigoRecibido),
                                    Col("CodigoRecibido", &C::CodigoRecibido),
                                    Col("NombreRecibido", &C::NombreRecibido),
                                    Col("Concepto", &C::Concepto),
                                    ColHora("Hora", &C::Hora),
                                    Col("CostoGravadoTotal", &C::CostoGravadoTotal),
                                    Col("CostoNoGravadoTotal", &C::CostoNoGravadoTotal),
                                    Col("TotalCierreTarjetas", &C::TotalCierreTarjetas),
                                    Col("TotalCierreContado", &C::TotalCierreContado),
                                    Col("TotalCierreDivisa", &C::TotalCierreDivisa),
                                    Col("TotalCierreCheques", &C::TotalCierreCheques),
                                    Col("AfectoStock", &C::AfectoStock),
                                    Col("CAIE", &C::CAIE),
                                    ColFecha("CAIEVto", &C::CAIEVto),
                                    Col("Id_Usuario", &C::IdUsuario),
                                    Col("Estado", &C::Estado),
                                },
                                {QStringLiteral("IvaRni"), QStringLiteral("LastUpdate")});
    // IvaRni and LastUpdate, named in the closing list, are columns with no field in the record,
    // so code that needs them has to query them itself. The reference stays valid until the static
    // objects are destroyed at program end; callers can keep it and have no reason to copy the
    // map.
    return m;
}

// The map of a voucher's VAT rows, tied to their voucher by Id_Comprobante. Rate, base, untaxed
// amount and tax are stored as four separate values, and nothing here derives one from another, so
// whoever fills the record must make them agree. Rows that do not add up to the voucher's totals
// are what GetDifDeBalanceoComprobante measures.
const ColumnMap<TRCompIVA>& ColumnasCompIVA()
{
    using I = TRCompIVA;
    // Because Estado is named only in the closing list, the record has no say in it: a row read
    // through this map does not tell whether it is live, and saving one does not change its state.
    // Code that must skip annulled rows has to put that condition in its own query.
    static const ColumnMap<I> m(QStringLiteral("ComprobantesTasasIva"),
                                {
                                    Col("Id_CompTasasIVA", &I::IdCompTasasIVA).clave(),
                                    Col("Id_Comprobante", &I::IdComprobante),
                                    Col("Id_TasaIVA", &I::IdTasaIVA),
                                    Col("PorcIVA", &I::PorcIVA),
                                    Col("BaseImp", &I::BaseImp),
                                    Col("ImpNoGrabado", &I::ImpNoGrabado),
                                    Col("ImporteIVA", &I::ImporteIVA),
                                },
                                // The row's state is kept by the voucher's state changes.
                                {QStringLiteral("Estado")});
    // The spelling ImpNoGrabado is that of both the column and the field. Correcting it in the
    // column name alone would still compile, and the statements built from the map would then fail
    // when the server looks for the column.
    return m;
}

// The map of the other taxes of a voucher. The branch ids, Id_Empresa, Id_AgentePercRet and
// EsCptoNoGravado are written but not read back, so a record loaded through this map does not
// carry what the row holds in them. Code that loads a row, changes it and writes it again must
// fill those fields first, or it stores whatever the record happened to contain. The linea marks
// only shape the text of the statement; they have no effect on the data.
const ColumnMap<TROtrosTributos>& ColumnasOtrosTributos()
{
    using O = TROtrosTributos;
    // Lines break where the insert's column list does.
    static const ColumnMap<O> m(QStringLiteral("ComprobantesFacturasOtrosTributos"),
                                {
                                    Col("Id_OtroTributo", &O::IdOT).clave(),
                                    Col("Id_Entidad", &O::IdEntidad).soloEscritura(),
                                    Col("Id_Sucursal", &O::IdSucursal).soloEscritura(),
                                    Col("Id_PtoVta", &O::IdPtoVta).soloEscritura(),
                                    Col("Id_Comprobante", &O::IdComp),
                                    Col("Id_TipoAnticipoTributo", &O::IdTipoAnticipoTributo),
                                    Col("Id_CompCertificado", &O::IdCompCertif),
                                    Col("TipoCompCertificado", &O::TipoCompCertif),
                                    Col("Id_Empresa", &O::IdEmpresa).soloEscritura(),
                                    ColFecha("Fecha", &O::Fecha),
                                    Col("Id_Emisor", &O::IdEmisor),
                                    Col("Id_Tributo", &O::IdTributo).linea(),
                                    Col("Id_GrupoAFIP", &O::IdGrupoAFIP),
                                    Col("Id_AgentePercRet", &O::IdAgentePercRet).soloEscritura(),
                                    // Province 0 is stored as 0.
                                    Col("Id_Provincia", &O::IdProv).ceroComoCero(),
                                    Col("EsInscripto", &O::EsInscripto).linea(),
                                    Col("EsDevolucion", &O::EsDevolucion),
                                    Col("EsCptoNoGravado", &O::EsCptoNoGravado).soloEscritura(),
                                    Col("CodigoRegimen", &O::CodigoRegimen),
                                    Col("Concepto", &O::Concepto),
                                    Col("Id_TasaIVA", &O::IdTasaIVA),
                                    Col("PorcAlicuotaIVA", &O::PorcAlicuotaIVA),
                                    Col("Porc", &O::Porc).linea(),
                                    Col("BaseImp", &O::BaseImp),
                                    Col("Importe", &O::Importe),
                                    ColFija<O>("Estado", QStringLiteral("20")),
                                });
    // Estado is tied to no field: rows written through this map get the literal 20, whatever state
    // the voucher has. A different state has to be set by a separate statement, and a record read
    // through the map does not show it.
    return m;
}

// The map of the lines that tell how a voucher was paid. A line refers to two vouchers:
// Id_Comprobante is the one it belongs to, while Id_ComprobanteModoPago, with its own type and
// company columns, is a second one. Mixing up the two ids compiles without a warning, since both
// are ordinary id fields, and would hang the line on the wrong voucher.
const ColumnMap<TRFormaPagoDetalle>& ColumnasFormaPagoDetalle()
{
    using F = TRFormaPagoDetalle;
    // Importe and ImporteDivAplicado are independent values here; the map does not work out one
    // from the other with Cotizacion, so the caller supplies all three. Cotizacion also has no
    // decimals mark, unlike CotizacionDivisa in the voucher's own map, which asks for 4, so the
    // same rate need not be written with the same number of digits in both tables.
    static const ColumnMap<F> m(QStringLiteral("ComprobantesFormaPagoDetalle"),
                                {
                                    Col("Id_CompFormaPagoDetalle", &F::IdFormaPagoDetalle).clave(),
                                    Col("Id_Comprobante", &F::IdComprobante),
                                    Col("Tipo", &F::Tipo),
                                    ColFecha("Fecha", &F::Fecha),
                                    Col("TipoMovCaja", &F::TipoMovCaja),
                                    Col("Importe", &F::Importe),
                                    Col("ImporteDivAplicado", &F::ImporteDivAplicado),
                                    Col("Divisa", &F::Divisa),
                                    Col("Cotizacion", &F::Cotizacion),
                                    Col("Id_ComprobanteModoPago", &F::IdComprobanteModoPago),
                                    Col("TipoCompModoPago", &F::TipoCompModoPago),
                                    Col("Id_EmpresaModoPago", &F::IdEmpresaModoPago),
                                    Col("Estado", &F::Estado),
                                });
    // Unlike the VAT rows, whose state is left out, and the other taxes, whose state is fixed, a
    // payment line takes Estado from its record. It must therefore be set before the line is
    // saved, and a rewrite with a record that was not loaded first would overwrite the stored
    // state.
    return m;
}

// The map of the index row kept beside a voucher. Its entries give column names, not values, so
// they make sense only in a statement that selects from the Comprobantes row being copied; in a
// plain list of values the names would refer to nothing. The record supplies just two things,
// TipoComprobante and EsFE, and both must be set before the statement is built. No entry is marked
// as the key: Id_Comp is filled from the voucher's id like the other copied columns.
const ColumnMap<TRComprobanteINX>& ColumnasComprobanteINX()
{
    using X = TRComprobanteINX;
    // Every value is a column of the copied Comprobantes row; a delivery
    // receipt (52) carries its total as its VAT.
    const auto copia = [](const char* columna) { return [c = QString::fromLatin1(columna)](const X&) { return c; }; };
    // The function made by copia keeps its own QString, so it stays usable for as long as the map
    // lives, and it ignores the record passed to it. Source and target names often differ:
    // TipoComp comes from TipoComprobante, CodDivisa from Divisa and FechaLIVA from FechaLibroIVA.
    // The source names are the ones listed in ColumnasComprobante, but as separate text, so
    // renaming a voucher column means changing both places.
    static const ColumnMap<X> m(QStringLiteral("ComprobantesINX"),
                                {
                                    ColCalculada<X>("Id_Comp", copia("Id_Comprobante")),
                                    ColCalculada<X>("Id_Entidad", copia("Id_Entidad")),
                                    ColCalculada<X>("Id_Sucursal", copia("Id_Sucursal")),
                                    ColCalculada<X>("Id_PtoVta", copia("Id_PtoVta")),
                                    ColCalculada<X>("TipoComp", copia("TipoComprobante")),
                                    ColCalculada<X>("Id_Empresa", copia("Id_Empresa")),
                                    ColCalculada<X>("Id_Vendedor", copia("Id_Vendedor")),
                                    ColCalculada<X>("CodDivisa", copia("Divisa")),
                                    ColCalculada<X>("CotDivisa", copia("CotizacionDivisa")),
                                    ColCalculada<X>("Fecha", copia("Fecha")),
                                    ColCalculada<X>("FechaLIVA", copia("FechaLibroIVA")),
                                    ColCalculada<X>("SubTotal", copia("SubTotal")),
                                    ColCalculada<X>("Saldo", copia("Saldo")),
                                    ColCalculada<X>("IVA",
                                                    [](const X& x) {
                                                        // The choice is made here, from the record, while
                                                        // the amount is read by the server from the copied
                                                        // row. With a Total of 121.00 and an IVA of 21.00,
                                                        // type 52 stores 121.00 in the index row's IVA and
                                                        // any other type stores 21.00. The type in the
                                                        // record must be that of the copied row: TipoComp is
                                                        // taken from the row, so a mismatch would leave a
                                                        // row whose type and VAT contradict each other.
                                                        return x.TipoComprobante == 52 ? QStringLiteral("Total")
                                                                                       : QStringLiteral("IVA");
                                                    }),
                                    ColCalculada<X>("Total", copia("Total")),
                                    ColCalculada<X>("EsFE", [](const X& x) { return BoolMySqlStr(x.EsFE); }),
                                    ColCalculada<X>("Estado", copia("Estado")),
                                },
                                {QStringLiteral("Autorizado")});
    // The index row holds Saldo and Estado as they were when the statement ran. A statement that
    // copies the voucher before its balance or state is updated stores the old values, so the copy
    // belongs after those changes. Autorizado has no entry and is not supplied by this map.
    return m;
}

// The map of the applications between vouchers, with the same balance before, amount and balance
// after that InsertRegRelacionCompsSaldos receives. Applying 300 to a voucher that owes 1000 gives
// SaldoAnt 1000, ImporteAplicado 300 and SaldoPos 700, and the next application to that voucher
// starts from 700. ReestablecerSaldosComprobantesAfectado relies on this chain to tell whether a
// balance change took effect, so the three amounts must be stored together and unaltered; nothing
// here checks that they add up.
const ColumnMap<TRCompAfectadoSaldo>& ColumnasCompAfectadoSaldo()
{
    using A = TRCompAfectadoSaldo;
    // Makes the function behind the three type columns, so that they differ only in the id field
    // they look at. The returned lambda copies the member pointer, which lets it outlive this call
    // and remain in the static map. For a record whose chosen field is 812 it yields the text
    // GetTipoComprobante(812), and the server works out the type when the statement runs. The
    // parameter accepts qint32 fields only.
    const auto tipo = [](qint32 A::*campo) {
        return [campo](const A& a) {
            return QStringLiteral("GetTipoComprobante(") + IntMySqlStr(a.*campo) + QLatin1Char(')');
        };
    };
    // Fecha, Tipo, TipoSub and TipoAfectado have no field in the record: the caller gives the
    // three ids and the database derives the rest, so these columns cannot disagree with the ids
    // because of a badly filled record. The calls contain the ids as numbers, not as references to
    // the row's own columns, so it does not matter that they stand before the id columns in the
    // list. The functions they name must exist in the connected database, or the statement fails.
    static const ColumnMap<A> m(QStringLiteral("ComprobantesAfectadosSaldos"),
                                {
                                    Col("Id_CompAfectadoSaldo", &A::IdCompAfectadoSaldo).clave(),
                                    ColCalculada<A>("Fecha",
                                                    [](const A& a) {
                                                        // The date is that of the acting voucher, not of the
                                                        // one it is applied to, and not today's. Since the
                                                        // server looks it up while writing the row, the
                                                        // acting voucher has to be stored already, and
                                                        // visible to this connection, before its
                                                        // applications are recorded.
                                                        return QStringLiteral("GetFechaComprobanteId(") +
                                                               IntMySqlStr(a.IdComprobante) + QLatin1Char(')');
                                                    }),
                                    ColCalculada<A>("Tipo", tipo(&A::IdComprobante)),
                                    ColCalculada<A>("TipoSub", tipo(&A::IdSubComprobante)),
                                    ColCalculada<A>("TipoAfectado", tipo(&A::IdComprobanteAfectado)),
                                    Col("Id_Comprobante", &A::IdComprobante),
                                    Col("Id_SubComprobante", &A::IdSubComprobante),
                                    Col("Id_ComprobanteAfectado", &A::IdComprobanteAfectado),
                                    Col("SaldoAnt", &A::SaldoAnt),
                                    Col("ImporteAplicado", &A::ImporteAplicado),
                                    Col("SaldoPos", &A::SaldoPos),
                                    Col("Estado", &A::Estado),
                                });
    // The key, the ids, the amounts and Estado are ordinary fields, so a record read through the
    // map can be used to follow the chain of balances. The types and the date are not available
    // from it; a caller that needs them must ask for those columns itself.
    return m;
}

namespace {
// The calculated header keeps every digit the editor's work rows hold.
constexpr quint8 kDecimalesCalc = 15;
} // namespace

const ColumnMap<TRCompDetalle>& ColumnasCompDetalle()
{
    using D = TRCompDetalle;
    // The inserted columns in the order of a new line's insert; the others
    // are read, or written by the rewrite of a line only. The seller's code
    // has no column of its own in the lines: the seller's id carries it.
    static const ColumnMap<D> m(
        QStringLiteral("ComprobantesDetalles"),
        {
            Col("Id_Venta", &D::IdVenta).clave(),
            Col("Id_Entidad", &D::IdEntidad),
            Col("Id_Sucursal", &D::IdSucursal),
            Col("Id_PtoVta", &D::IdPtoVta),
            Col("Id_Comprobante", &D::IdComprobante),
            Col("CodigoEmisor", &D::CodigoEmisor).vacioComoVacio(),
            Col("TipoComprobante", &D::TipoComprobante),
            Col("NroDeRenglon", &D::NroDeRenglon),
            Col("Id_Empresa", &D::IdEmpresa),
            Col("Id_Articulo", &D::IdArticulo),
            Col("CodigoArticulo", &D::CodigoArticulo),
            ColFecha("Fecha", &D::Fecha).linea(),
            Col("Id_Proveedor", &D::IdProveedor),
            Col("CodigoArticuloExtenso", &D::CodigoArticuloExtenso),
            Col("DescripcionArticulo", &D::DescripcionArticulo),
            Col("Cantidad", &D::Cantidad).linea(),
            Col("Precio", &D::Precio),
            Col("PrecioCosto", &D::PrecioCosto),
            Col("Id_Vendedor", &D::IdVendedor),
            Col("Rubro", &D::Rubro).ceroComoCero(),
            Col("Divisa", &D::Divisa).linea(),
            Col("DivisaArticulo", &D::DivisaArticulo),
            Col("ComisionVendedor", &D::ComisionVendedor),
            Col("Id_Despacho", &D::IdDespacho),
            Col("Despacho", &D::Despacho),
            Col("Origen", &D::Origen).linea(),
            Col("Aduana", &D::Aduana),
            Col("Descuento", &D::Descuento),
            Col("PrecioBruto", &D::PrecioBruto),
            Col("Piezas", &D::Piezas),
            ColFecha("FechaHasta", &D::FechaHasta).linea(),
            ColFecha("FechaVence", &D::FechaVence),
            Col("NetoGravado", &D::NetoGravado),
            Col("NetoNoGravado", &D::NetoNoGravado),
            Col("Id_TasaIVA", &D::IdTasaIva),
            Col("PorcIVA", &D::PorcIVA),
            Col("ImporteIVA", &D::ImporteIVA),
            Col("ImpInternoFijoImporte", &D::ImpInternoFijoImporte).linea(),
            Col("ImpInternoPorc", &D::ImpInternoPorc),
            Col("ImpInternoPorcImporte", &D::ImpInternoPorcImporte),
            Col("NetoComputable", &D::NetoComputable),
            Col("NetoNoComputable", &D::NetoNoComputable),
            Col("DescuentoTotal", &D::DescuentoTotal).linea(),
            Col("NroSerie", &D::NroSerie),
            Col("CotizacionDivisa", &D::CotizacionDivisa),
            Col("Id_TipoPrecio", &D::IdTipoPrecio),
            Col("CostoNoGravado", &D::CostoNoGravado),
            Col("RecargoPublico", &D::RecargoPublico),
            Col("Peso", &D::Peso),
            Col("AfectoStock", &D::AfectoStock),
            Col("Id_Deposito", &D::IdDeposito),
            Col("Estado", &D::Estado),
            // Kept by a rewrite, never written by an insert.
            ColHora("Hora", &D::Hora).sinInsertar(),
            ColFecha("FechaDesde", &D::FechaDesde).sinInsertar(),
            Col("ImpuestosFijos", &D::ImpInternoFijoImporte).soloEscritura().sinInsertar(),
            // Read only.
            Col("Id_ArtBase", &D::IdArtBase).soloLectura(),
            Col("PorcDescuentoStr", &D::DescuentoStr).soloLectura(),
        },
        {QStringLiteral("Id_DetTMP"), QStringLiteral("ImpuestosPorcentuales"), QStringLiteral("LastUpdate")});
    // Id_DetTMP, ImpuestosPorcentuales and LastUpdate have no field in the record. When a column
    // is added to the map, its place matters: the inserted ones follow the order of the insert, so
    // it goes among them, and one that an insert must not write needs its mark as well as its
    // place near the end.
    return m;
}

// The map of the calculated header, the figures the editor works with before and beside the stored
// voucher. It has a key of its own, and Id_Comp carries the voucher's id. Unlike the voucher's
// map, it keeps date and time together in FECHA_y_Hora, written as a date with its time, while
// Fecha, VENCE and FechaEntregaMax are dates alone. Upper and lower case in the field names is
// irregular, as in SubTotal2FRM beside Subtotal3FRM, and C++ tells them apart.
const ColumnMap<TRComprobanteCalc>& ColumnasComprobanteCalc()
{
    using C = TRComprobanteCalc;
    // Amounts are written with 15 decimals so that reloading does not add rounding errors. Three
    // shares of 10 / 3 come back as 3.333333333333333 and still total 10.00 when rounded, where
    // 3.33 would give 9.99. The VAT figures occupy nine numbered groups of four columns, so a
    // tenth rate has no place here, although ColumnasCompIVA stores rates as rows. The groups are
    // written out by hand: a change to one must be repeated in the others. The maximo figures
    // limit the texts one by one, from 4 for NroPtoVta to 120 for NroOCompra; Nota has none.
    static const ColumnMap<C> m(
        QStringLiteral("ComprobantesCalc"),
        {
            Col("Id_ComprobanteCalc", &C::IdComprobanteCalc).clave(),
            Col("Id_Entidad", &C::IdEntidad),
            Col("Id_Sucursal", &C::IdSucursal),
            Col("Id_PtoVta", &C::IdPtoVta),
            Col("Id_Emisor", &C::IdEmisor),
            Col("CodigoEmisor", &C::CodigoEmisor).maximo(10),
            Col("Id_Comp", &C::IdComp),
            ColFecha("Fecha", &C::Fecha),
            Col("Tipo", &C::Tipo),
            Col("NroPtoVta", &C::NroPtoVta).maximo(4),
            Col("Numero", &C::Numero).maximo(20),
            Col("Id_Empresa", &C::IdEmpresa),
            Col("CodEmpresa", &C::CodEmpresa).maximo(10),
            Col("EmpresaNombre", &C::EmpresaNombre).maximo(40),
            Col("CUIT", &C::CUIT).maximo(20),
            Col("TipoDocEmpresa", &C::TipoDocEmpresa),
            Col("CodCondIVA", &C::CodCondIVA),
            Col("Id_Concepto", &C::IdConcepto),
            Col("NROINGBRUTOS", &C::NROINGBRUTOS).maximo(15),
            Col("DIRECCION", &C::DIRECCION).maximo(40),
            Col("LOCALIDAD", &C::LOCALIDAD).maximo(20),
            Col("PROVINCIA", &C::PROVINCIA).maximo(20),
            Col("CodPROV", &C::CodPROV),
            Col("Id_Pais", &C::IdPais),
            Col("TELEFONO", &C::TELEFONO).maximo(40),
            Col("CODPOSTAL", &C::CODPOSTAL).maximo(8),
            Col("CONTACTO", &C::CONTACTO).maximo(40),
            Col("HORARIO", &C::HORARIO).maximo(30),
            Col("Observaciones", &C::Observaciones).maximo(80),
            Col("EmpresaTieneCtaCte", &C::EmpresaTieneCtaCte),
            Col("DivisaCtaCte", &C::DivisaCtaCte),
            Col("Saldo_CtaCte", &C::SaldoCtaCte).decimales(kDecimalesCalc),
            Col("Limite_CtaCte", &C::LimiteCtaCte).decimales(kDecimalesCalc),
            Col("Id_Vendedor", &C::IdVendedor),
            Col("CodigoVendedor", &C::CodigoVendedor).maximo(10),
            Col("Id_Garante", &C::IdGarante),
            Col("CodigoGarante", &C::CodigoGarante).maximo(10),
            Col("CodigoProveedorParaElCliente", &C::CodigoProveedorParaElCliente).maximo(10),
            Col("PorcDescuento", &C::PorcDescuento).maximo(10),
            Col("PorcRecargo", &C::PorcRecargo).decimales(kDecimalesCalc),
            Col("ImporteRecargoFijo", &C::ImporteRecargoFijo).decimales(kDecimalesCalc),
            Col("PrecioSeleccionado", &C::PrecioSeleccionado),
            Col("DivisaComprobante", &C::DivisaComprobante),
            Col("CotizacionDivisaComprobante", &C::CotizacionDivisaComprobante).decimales(kDecimalesCalc),
            Col("DivisaEq", &C::DivisaEq),
            Col("CotizacionDivisaEq", &C::CotizacionDivisaEq).decimales(kDecimalesCalc),
            Col("Expreso", &C::Expreso).maximo(80),
            Col("Id_EmpLugEntrega", &C::IdEmpLugEntrega),
            Col("DireccionEntrega", &C::DireccionEntrega).maximo(60),
            Col("LocalidadEntrega", &C::LocalidadEntrega).maximo(20),
            Col("CodigoProvinciaEntrega", &C::CodigoProvinciaEntrega),
            Col("ProvinciaEntrega", &C::ProvinciaEntrega).maximo(20),
            Col("Id_PaisEntrega", &C::IdPaisEntrega),
            Col("Id_Transporte", &C::IdTransporte),
            Col("CodTransporte", &C::CodTransporte).maximo(10),
            Col("NroRemito", &C::NroRemito).maximo(20),
            Col("NroPresup", &C::NroPresup).maximo(20),
            Col("NroPedido", &C::NroPedido).maximo(20),
            Col("NroOCompra", &C::NroOCompra).maximo(120),
            Col("NroOTrabajo", &C::NroOTrabajo).maximo(20),
            Col("CONCEPTO", &C::CONCEPTO).maximo(60),
            Col("FConIVAIncluido", &C::FConIVAIncluido),
            ColFechaHora("FECHA_y_Hora", &C::FECHAyHora),
            ColFecha("VENCE", &C::VENCE),
            ColFecha("FechaEntregaMax", &C::FechaEntregaMax),
            Col("PorcComisionVendedor", &C::PorcComisionVendedor).decimales(kDecimalesCalc),
            Col("PorcComisionVendedorCalculada", &C::PorcComisionVendedorCalculada).decimales(kDecimalesCalc),
            Col("SubTotal1FRM", &C::SubTotal1FRM).decimales(kDecimalesCalc),
            Col("SubTotal2FRM", &C::SubTotal2FRM).decimales(kDecimalesCalc),
            Col("Subtotal3FRM", &C::Subtotal3FRM).decimales(kDecimalesCalc),
            Col("ImporteIVAFRM", &C::ImporteIVAFRM).decimales(kDecimalesCalc),
            Col("ImporteDescuentoSinIVA", &C::ImporteDescuentoSinIVA).decimales(kDecimalesCalc),
            Col("ImporteDescuentoConIVA", &C::ImporteDescuentoConIVA).decimales(kDecimalesCalc),
            Col("ImporteDescuentoFRM", &C::ImporteDescuentoFRM).decimales(kDecimalesCalc),
            Col("ImporteIVA", &C::ImporteIVA).decimales(kDecimalesCalc),
            Col("ImporteIVAFinal", &C::ImporteIVAFinal).decimales(kDecimalesCalc),
            Col("PorcIVA1", &C::PorcIVA1).decimales(kDecimalesCalc),
            Col("BaseImpIVA1", &C::BaseImpIVA1).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA1", &C::NoGrabadoIVA1).decimales(kDecimalesCalc),
            Col("ImporteIVA1", &C::ImporteIVA1).decimales(kDecimalesCalc),
            Col("PorcIVA2", &C::PorcIVA2).decimales(kDecimalesCalc),
            Col("BaseImpIVA2", &C::BaseImpIVA2).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA2", &C::NoGrabadoIVA2).decimales(kDecimalesCalc),
            Col("ImporteIVA2", &C::ImporteIVA2).decimales(kDecimalesCalc),
            Col("PorcIVA3", &C::PorcIVA3).decimales(kDecimalesCalc),
            Col("BaseImpIVA3", &C::BaseImpIVA3).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA3", &C::NoGrabadoIVA3).decimales(kDecimalesCalc),
            Col("ImporteIVA3", &C::ImporteIVA3).decimales(kDecimalesCalc),
            Col("PorcIVA4", &C::PorcIVA4).decimales(kDecimalesCalc),
            Col("BaseImpIVA4", &C::BaseImpIVA4).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA4", &C::NoGrabadoIVA4).decimales(kDecimalesCalc),
            Col("ImporteIVA4", &C::ImporteIVA4).decimales(kDecimalesCalc),
            Col("PorcIVA5", &C::PorcIVA5).decimales(kDecimalesCalc),
            Col("BaseImpIVA5", &C::BaseImpIVA5).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA5", &C::NoGrabadoIVA5).decimales(kDecimalesCalc),
            Col("ImporteIVA5", &C::ImporteIVA5).decimales(kDecimalesCalc),
            Col("PorcIVA6", &C::PorcIVA6).decimales(kDecimalesCalc),
            Col("BaseImpIVA6", &C::BaseImpIVA6).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA6", &C::NoGrabadoIVA6).decimales(kDecimalesCalc),
            Col("ImporteIVA6", &C::ImporteIVA6).decimales(kDecimalesCalc),
            Col("PorcIVA7", &C::PorcIVA7).decimales(kDecimalesCalc),
            Col("BaseImpIVA7", &C::BaseImpIVA7).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA7", &C::NoGrabadoIVA7).decimales(kDecimalesCalc),
            Col("ImporteIVA7", &C::ImporteIVA7).decimales(kDecimalesCalc),
            Col("PorcIVA8", &C::PorcIVA8).decimales(kDecimalesCalc),
            Col("BaseImpIVA8", &C::BaseImpIVA8).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA8", &C::NoGrabadoIVA8).decimales(kDecimalesCalc),
            Col("ImporteIVA8", &C::ImporteIVA8).decimales(kDecimalesCalc),
            Col("PorcIVA9", &C::PorcIVA9).decimales(kDecimalesCalc),
            Col("BaseImpIVA9", &C::BaseImpIVA9).decimales(kDecimalesCalc),
            Col("NoGrabadoIVA9", &C::NoGrabadoIVA9).decimales(kDecimalesCalc),
            Col("ImporteIVA9", &C::ImporteIVA9).decimales(kDecimalesCalc),
            Col("NetoGravado", &C::NetoGravado).decimales(kDecimalesCalc),
            Col("NetoNoGravado", &C::NetoNoGravado).decimales(kDecimalesCalc),
            Col("NetoTotal", &C::NetoTotal).decimales(kDecimalesCalc),
            Col("NetoGravadoFinal", &C::NetoGravadoFinal).decimales(kDecimalesCalc),
            Col("NetoNoGravadoFinal", &C::NetoNoGravadoFinal).decimales(kDecimalesCalc),
            Col("NetoTotalFinal", &C::NetoTotalFinal).decimales(kDecimalesCalc),
            Col("NetoComputableFinal", &C::NetoComputableFinal).decimales(kDecimalesCalc),
            Col("NetoNoComputableFinal", &C::NetoNoComputableFinal).decimales(kDecimalesCalc),
            Col("ImportePercepcionesTotal", &C::ImportePercepcionesTotal).decimales(kDecimalesCalc),
            Col("ImporteImpInternoTotal", &C::ImporteImpInternoTotal).decimales(kDecimalesCalc),
            Col("ImporteImpInternoPorc", &C::ImporteImpInternoPorc).decimales(kDecimalesCalc),
            Col("ImporteImpInternoFijo", &C::ImporteImpInternoFijo).decimales(kDecimalesCalc),
            Col("ImporteImpInternoTotalFinal", &C::ImporteImpInternoTotalFinal).decimales(kDecimalesCalc),
            Col("ImporteImpInternoPorcFinal", &C::ImporteImpInternoPorcFinal).decimales(kDecimalesCalc),
            Col("ImporteRetencionunitaria", &C::ImporteRetencionunitaria).decimales(kDecimalesCalc),
            Col("TotalIVAIncluidoFinal", &C::TotalIVAIncluidoFinal).decimales(kDecimalesCalc),
            Col("TotalSinIVAIncluidoFinal", &C::TotalSinIVAIncluidoFinal).decimales(kDecimalesCalc),
            Col("ImporteComisionVendedor", &C::ImporteComisionVendedor).decimales(kDecimalesCalc),
            Col("TotalFinal", &C::TotalFinal).decimales(kDecimalesCalc),
            Col("IVAPantalla", &C::IVAPantalla).decimales(kDecimalesCalc),
            Col("SubTotalPantalla", &C::SubTotalPantalla).decimales(kDecimalesCalc),
            Col("TotalPantalla", &C::TotalPantalla).decimales(kDecimalesCalc),
            Col("TotalCosto", &C::TotalCosto).decimales(kDecimalesCalc),
            Col("TotalGanancia", &C::TotalGanancia).decimales(kDecimalesCalc),
            Col("Tasa", &C::Tasa).decimales(kDecimalesCalc),
            Col("Peso", &C::Peso).decimales(kDecimalesCalc),
            Col("Volumen", &C::Volumen).decimales(kDecimalesCalc),
            Col("Piezas", &C::Piezas).decimales(kDecimalesCalc),
            Col("CantArticulos", &C::CantArticulos).decimales(kDecimalesCalc),
            Col("CantBultos", &C::CantBultos),
            Col("EfectivoRecibido", &C::EfectivoRecibido).decimales(kDecimalesCalc),
            Col("Id_CondicionPago", &C::IdCondicionPago),
            Col("CondPago", &C::CondPago).maximo(100),
            Col("Nota", &C::Nota),
            Col("Id_SubCCCpto", &C::IdSubCCCpto),
            Col("Preguntar", &C::Preguntar),
            Col("MultPiezas", &C::MultPiezas),
            Col("EsConcepto", &C::EsConcepto),
            Col("EsFE", &C::EsFE),
            Col("EsFEx", &C::EsFEx),
            Col("EsFiscal", &C::EsFiscal),
            Col("AfectoStock", &C::AfectoStock),
            Col("Autorizado", &C::Autorizado),
            Col("CAIE", &C::CAIE).maximo(20),
            ColFecha("CAIEVto", &C::CAIEVto),
            Col("Estado", &C::Estado).ceroComoCero(),
        });
    // Estado is the last entry and is marked so that a state of 0 is stored as a real 0. Without
    // the mark a zero would be left to the default handling of the other integer columns.
    return m;
}

// The map of the documents attached to a voucher. A row keeps two names for a file, FileName and
// FileNameServer, each limited to 180 characters; only the names are mapped, not the contents, so
// storing or removing the file itself is a separate task for the caller.
const ColumnMap<TRComprobanteDoc>& ColumnasComprobanteDoc()
{
    using D = TRComprobanteDoc;
    // An insert leaves out Estado and has no entry for FechaHoraAlta, so neither comes from the
    // record when a document is added. After an insert the Estado held in memory may differ from
    // the one in the table: read the row again before relying on it, and before a rewrite, which
    // does write the record's value.
    static const ColumnMap<D> m(QStringLiteral("ComprobantesDocs"),
                                {
                                    Col("Id_CompsDoc", &D::IdCompsDoc).clave(),
                                    Col("Id_Comprobante", &D::IdComprobante),
                                    Col("FileName", &D::FileName).maximo(180),
                                    Col("FileNameServer", &D::FileNameServer).maximo(180),
                                    Col("Id_Usuario", &D::IdUsuario),
                                    Col("Estado", &D::Estado).sinInsertar(),
                                },
                                {QStringLiteral("FechaHoraAlta")});
    return m;
}

} // namespace trv
