/*
 * Describes, table by table, how the records of a calculated voucher map to database columns, and
 * works out which header columns an edit may take from the work header. Each map pairs a column
 * name with a record member and adds the key, the text limits and the decimals; it is built on the
 * first call and shared by every later one. ColumnasCifrasCabecera holds no table of its own: it
 * compares the column names of the calculated header's map with those of the work header's map. A
 * column added to both of those maps therefore enters its result unless it is put on an exclusion
 * list.
 */
#include "invoicing/FactCalcColumnas.h"

#include "invoicing/FactTmpColumnas.h"

namespace trv {

namespace {
// The copies keep every digit the work rows hold (FactTmpColumnas.cpp).
constexpr quint8 kDecimales = 15;
} // namespace

// Columns of a calculated voucher line. The save in FactAuxRegistro.cpp also reads this table with
// SQL of its own, using Id_CompDetalleCalc, Id_Comp, Estado, Pendiente and Entregado, so renaming
// one of those columns here means changing those queries too.
const ColumnMap<TRCompDetalleCalc>& ColumnasCompDetalleCalc()
{
    using C = TRCompDetalleCalc;
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together, and it does not depend on the initialisation order of other source files.
    // The compiler checks that each member exists in the record, but the column names are plain
    // text: a misspelt one still compiles. Fecha is declared with ColFechaHora, whereas FechaVto,
    // FechaEntregaMax, FechaDesde and FechaHasta use ColFecha, so the two kinds must not be
    // swapped when a date is added. PorcDescuentoStr is text with a limit of 20, next to the
    // numeric PorcDescuento, which takes kDecimales.
    static const ColumnMap<C> m(
        QStringLiteral("CompDetallesCalc"),
        {
            Col("Id_CompDetalleCalc", &C::IdCompDetalleCalc).clave(),
            Col("Id_Comp", &C::IdComp),
            Col("Id_CompDetalle", &C::IdCompDetalle),
            Col("Id_Entidad", &C::IdEntidad),
            Col("Id_Sucursal", &C::IdSucursal),
            Col("Id_PtoVta", &C::IdPtoVta),
            Col("Id_ComprobanteOri", &C::IdComprobanteOri),
            Col("Id_CompDetalleOri", &C::IdCompDetalleOri),
            Col("Id_CompDetalleCalcOri", &C::IdCompDetalleCalcOri),
            Col("Inicializo", &C::Inicializo),
            Col("Tipo", &C::Tipo),
            ColFechaHora("Fecha", &C::Fecha),
            Col("NroRenglon", &C::NroRenglon),
            Col("ImportePantalla", &C::ImportePantalla).decimales(kDecimales),
            Col("ImportePantallaSD", &C::ImportePantallaSD).decimales(kDecimales),
            Col("ImportePantallaunitario", &C::ImportePantallaunitario).decimales(kDecimales),
            Col("ImportePantallaunitarioSD", &C::ImportePantallaunitarioSD).decimales(kDecimales),
            Col("CostoPantallaunitario", &C::CostoPantallaunitario).decimales(kDecimales),
            Col("CostoPantallaTotal", &C::CostoPantallaTotal).decimales(kDecimales),
            Col("GananciaPantallaunitario", &C::GananciaPantallaunitario).decimales(kDecimales),
            Col("GananciaPantallaTotal", &C::GananciaPantallaTotal).decimales(kDecimales),
            Col("PrecioBase", &C::PrecioBase).decimales(kDecimales),
            Col("CodActividadAfip", &C::CodActividadAfip),
            Col("PorcGravadoIVA", &C::PorcGravadoIVA).decimales(kDecimales),
            Col("Id_TasaIVA", &C::IdTasaIVA),
            Col("PorcAlicuotaIVA", &C::PorcAlicuotaIVA).decimales(kDecimales),
            Col("ImporteNetoGravadoBase", &C::ImporteNetoGravadoBase).decimales(kDecimales),
            Col("ImporteNetoNoGravadoBase", &C::ImporteNetoNoGravadoBase).decimales(kDecimales),
            Col("ImporteNetoTotalBase", &C::ImporteNetoTotalBase).decimales(kDecimales),
            Col("ImporteIVABase", &C::ImporteIVABase).decimales(kDecimales),
            Col("ImporteNetoComputableBase", &C::ImporteNetoComputableBase).decimales(kDecimales),
            Col("ImporteNetoNoComputableBase", &C::ImporteNetoNoComputableBase).decimales(kDecimales),
            Col("CostoNoGravado", &C::CostoNoGravado).decimales(kDecimales),
            Col("CostoNeto", &C::CostoNeto).decimales(kDecimales),
            Col("PorcImpuestoInterno", &C::PorcImpuestoInterno).decimales(kDecimales),
            Col("ImporteImpInternoFijoBase", &C::ImporteImpInternoFijoBase).decimales(kDecimales),
            Col("ImporteImpInternoPorcBase", &C::ImporteImpInternoPorcBase).decimales(kDecimales),
            Col("ImporteImpInternoTotalBase", &C::ImporteImpInternoTotalBase).decimales(kDecimales),
            Col("ImporteImpuestosDescontablesBase", &C::ImporteImpuestosDescontablesBase).decimales(kDecimales),
            Col("TotalImpuestoIncluidoFinal", &C::TotalImpuestoIncluidoFinal).decimales(kDecimales),
            Col("TotalSinImpuestoIncluidoFinal", &C::TotalSinImpuestoIncluidoFinal).decimales(kDecimales),
            Col("TotalImpuestoIncluido", &C::TotalImpuestoIncluido).decimales(kDecimales),
            Col("TotalSinImpuestoIncluido", &C::TotalSinImpuestoIncluido).decimales(kDecimales),
            Col("ImporteRetencionunitaria", &C::ImporteRetencionunitaria).decimales(kDecimales),
            Col("TotalCDescFRM", &C::TotalCDescFRM).decimales(kDecimales),
            Col("TotalSDescFRM", &C::TotalSDescFRM).decimales(kDecimales),
            Col("TotalxCantCDescFRM", &C::TotalxCantCDescFRM).decimales(kDecimales),
            Col("TotalxCantSDescFRM", &C::TotalxCantSDescFRM).decimales(kDecimales),
            Col("TotalxCantNetoGravadoCDescFRM", &C::TotalxCantNetoGravadoCDescFRM).decimales(kDecimales),
            Col("TotalxCantNetoNoGravadoCDescFRM", &C::TotalxCantNetoNoGravadoCDescFRM).decimales(kDecimales),
            Col("Id_Articulo", &C::IdArticulo),
            Col("CodigoArticulo", &C::CodigoArticulo).maximo(20),
            Col("CodigoArticuloAnterior", &C::CodigoArticuloAnterior).maximo(20),
            Col("CodigoExtensoArticulo", &C::CodigoExtensoArticulo).maximo(20),
            Col("CodigoArticuloProveedor", &C::CodigoArticuloProveedor).maximo(20),
            Col("TipoArticulo", &C::TipoArticulo),
            Col("Unidades", &C::Unidades).maximo(10),
            Col("Descripcion", &C::Descripcion).maximo(80),
            Col("Observacion", &C::Observacion).maximo(80),
            Col("DivisaArticulo", &C::DivisaArticulo),
            Col("CotizacionDivisa", &C::CotizacionDivisa).decimales(kDecimales),
            Col("Concepto", &C::Concepto).maximo(120),
            Col("EsArticuloImportado", &C::EsArticuloImportado),
            Col("Id_Despacho", &C::IdDespacho),
            Col("DESPACHO", &C::DESPACHO).maximo(20),
            Col("ORIGEN", &C::ORIGEN).maximo(20),
            Col("ADUANA", &C::ADUANA).maximo(10),
            Col("Id_Unidad", &C::IdUnidad),
            Col("Cantidad", &C::Cantidad).decimales(kDecimales),
            Col("CantTotal", &C::CantTotal).decimales(kDecimales),
            Col("Id_Marca", &C::IdMarca),
            Col("Marca", &C::Marca).maximo(20),
            Col("USARCantTotal", &C::USARCantTotal),
            Col("Piezas", &C::Piezas).decimales(kDecimales),
            Col("CantidadDias", &C::CantidadDias).decimales(kDecimales),
            Col("Paquetes", &C::Paquetes).decimales(kDecimales),
            Col("UnidadesXPaquete", &C::UnidadesXPaquete).decimales(kDecimales),
            Col("TipoPrecio", &C::TipoPrecio),
            Col("TipoPrecioOriginal", &C::TipoPrecioOriginal),
            Col("RecargoPublico", &C::RecargoPublico).decimales(kDecimales),
            Col("RecargoFijoPublico", &C::RecargoFijoPublico).decimales(kDecimales),
            Col("PrecioOriginalArticulo", &C::PrecioOriginalArticulo).decimales(kDecimales),
            Col("ImporteComisionVendedor", &C::ImporteComisionVendedor).decimales(kDecimales),
            Col("RubroComision", &C::RubroComision),
            Col("RubroDescuento", &C::RubroDescuento),
            Col("PorcDescuento", &C::PorcDescuento).decimales(kDecimales),
            Col("PorcDescuentoStr", &C::PorcDescuentoStr).maximo(20),
            Col("PorcDescuentoRubro", &C::PorcDescuentoRubro).decimales(kDecimales),
            Col("Porcentaje", &C::Porcentaje).decimales(kDecimales),
            Col("RUBRO", &C::RUBRO),
            Col("ENTREGA", &C::ENTREGA).decimales(kDecimales),
            Col("Entregado", &C::Entregado).decimales(kDecimales),
            Col("Pendiente", &C::Pendiente).decimales(kDecimales),
            Col("Peso", &C::Peso).decimales(kDecimales),
            Col("Volumen", &C::Volumen).decimales(kDecimales),
            Col("NOFACTURAR", &C::NOFACTURAR),
            Col("SOLOAPEDIDO", &C::SOLOAPEDIDO),
            ColFecha("FechaVto", &C::FechaVto),
            ColFecha("FechaEntregaMax", &C::FechaEntregaMax),
            ColFecha("FechaDesde", &C::FechaDesde),
            ColFecha("FechaHasta", &C::FechaHasta),
            Col("Id_Proveedor", &C::IdProveedor),
            Col("PuedeSuperarCantidad", &C::PuedeSuperarCantidad),
            Col("CantidadOriginal", &C::CantidadOriginal).decimales(kDecimales),
            Col("AfectaStock", &C::AfectaStock),
            Col("Id_Deposito", &C::IdDeposito),
            Col("Id_DirectivaVenta", &C::IdDirectivaVenta),
            Col("Estado", &C::Estado).ceroComoCero(),
        });
    // The reference stays valid until the program ends, so callers can keep it without copying the
    // map.
    return m;
}

// Columns of the lots of a calculated line. A row has its own key and carries both the voucher
// (Id_Comp) and the line (Id_CompDetalle), so the lots can be selected for a whole voucher or for
// a single line.
const ColumnMap<TRCompDetalleCalcLote>& ColumnasCompDetalleCalcLote()
{
    using C = TRCompDetalleCalcLote;
    // The lot and the batch each have a text of up to 60 characters and an expiry date of their
    // own: Lote with FVtoLote, Partida with FVtoPartida. Cantidad takes kDecimales like the
    // quantities of the line, so a fractional quantity can be split among lots with the same
    // precision.
    static const ColumnMap<C> m(QStringLiteral("CompDetalleCalcLotes"),
                                {
                                    Col("Id_CompDetalleCalcLote", &C::IdCompDetalleCalcLote).clave(),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    Col("Id_Comp", &C::IdComp),
                                    Col("Id_CompDetalle", &C::IdCompDetalle),
                                    Col("Id_Articulo", &C::IdArticulo),
                                    Col("Id_Lote", &C::IdLote),
                                    Col("Lote", &C::Lote).maximo(60),
                                    ColFecha("FVtoLote", &C::FVtoLote),
                                    Col("Partida", &C::Partida).maximo(60),
                                    ColFecha("FVtoPartida", &C::FVtoPartida),
                                    Col("Cantidad", &C::Cantidad).decimales(kDecimales),
                                    Col("Estado", &C::Estado).ceroComoCero(),
                                });
    return m;
}

// Columns of the serial numbers of a calculated line. Id_Lote sits beside Id_LoteSerie, so a row
// tells which lot its serial number belongs to without going through the lots map.
const ColumnMap<TRCompDetalleCalcLoteSerie>& ColumnasCompDetalleCalcLoteSerie()
{
    using C = TRCompDetalleCalcLoteSerie;
    // There is no quantity, entity or state column here, unlike the lots map; code that treats
    // both kinds alike cannot count on Cantidad, Id_Entidad or Estado for the serial numbers.
    static const ColumnMap<C> m(QStringLiteral("CompDetalleCalcLotesSeries"),
                                {
                                    Col("Id_CompDetalleCalcLoteSerie", &C::IdCompDetalleCalcLoteSerie).clave(),
                                    Col("Id_Comp", &C::IdComp),
                                    Col("Id_CompDetalle", &C::IdCompDetalle),
                                    Col("Id_Lote", &C::IdLote),
                                    Col("Id_LoteSerie", &C::IdLoteSerie),
                                    Col("NroSerie", &C::NroSerie).maximo(60),
                                    Col("Id_Articulo", &C::IdArticulo),
                                });
    return m;
}

// Columns of the other taxes of a calculated voucher. The rows hang from the voucher through
// Id_Comp and have no line column, so a tax here belongs to the voucher as a whole.
const ColumnMap<TRCompCalcOtroTributo>& ColumnasCompCalcOtroTributo()
{
    using C = TRCompCalcOtroTributo;
    // The rate, the taxable base and the amount are three separate columns, each with kDecimales,
    // so the stored amount can be read back without working it out again from Porc and BaseImp.
    // Concepto is limited to 50 characters here, against 120 in the map of the lines.
    static const ColumnMap<C> m(QStringLiteral("CompCalcOtrosTributos"),
                                {
                                    Col("Id_CompCalcOT", &C::IdCompCalcOT).clave(),
                                    Col("Id_Comp", &C::IdComp),
                                    Col("Id_Tributo", &C::IdTributo),
                                    Col("Id_GrupoAFIP", &C::IdGrupoAFIP),
                                    Col("Id_AgentePercRet", &C::IdAgentePercRet),
                                    Col("Id_Provincia", &C::IdProvincia),
                                    Col("Concepto", &C::Concepto).maximo(50),
                                    Col("Porc", &C::Porc).decimales(kDecimales),
                                    Col("BaseImp", &C::BaseImp).decimales(kDecimales),
                                    Col("Importe", &C::Importe).decimales(kDecimales),
                                });
    return m;
}

// Columns of the foreign trade data of a calculated voucher, tied to it by Id_Comp alone.
const ColumnMap<TRCompCalcExpImp>& ColumnasCompCalcExpImp()
{
    using C = TRCompCalcExpImp;
    // IncoTerms is limited to 3 characters, the length of the standard codes such as FOB or CIF;
    // the free explanation goes in DetalleIncoTerms, with 20. The FOB column is something else, a
    // figure with kDecimales like Flete and Seguro. OtrosDatosComerciales and OtrosDatosGenerales
    // declare no limit, so this map does not state a length for them.
    static const ColumnMap<C> m(QStringLiteral("CompCalcExpImp"),
                                {
                                    Col("Id_CompCalcExpImp", &C::IdCompCalcExpImp).clave(),
                                    Col("Id_Comp", &C::IdComp),
                                    Col("Id_DestinoCmp", &C::IdDestinoCmp),
                                    Col("Id_Idioma", &C::IdIdioma),
                                    Col("Ape", &C::Ape),
                                    Col("IncoTerms", &C::IncoTerms).maximo(3),
                                    Col("DetalleIncoTerms", &C::DetalleIncoTerms).maximo(20),
                                    Col("OtrosDatosComerciales", &C::OtrosDatosComerciales),
                                    Col("OtrosDatosGenerales", &C::OtrosDatosGenerales),
                                    Col("FOB", &C::FOB).decimales(kDecimales),
                                    Col("Flete", &C::Flete).decimales(kDecimales),
                                    Col("Seguro", &C::Seguro).decimales(kDecimales),
                                    Col("DerechosDeImportacion", &C::DerechosDeImportacion).decimales(kDecimales),
                                    Col("TasaEstadistica", &C::TasaEstadistica).decimales(kDecimales),
                                });
    return m;
}

// Columns of the parts of a mixed collection kept with a calculated voucher. Each part has its own
// key and repeats Id_Comp, so one voucher can hold several parts, for example one for a bank and
// another for a card.
const ColumnMap<TRCompCalcCobroMixto>& ColumnasCompCalcCobroMixto()
{
    using C = TRCompCalcCobroMixto;
    // The amount, the interest rate, the surcharge, the instalment and the total with surcharge
    // are stored separately, each with kDecimales, so a reader does not have to derive one from
    // another. Cuotas and NroPlan carry no decimals setting. Estado is marked ceroComoCero, as in
    // the maps of the lines and of the lots.
    static const ColumnMap<C> m(QStringLiteral("CompCalcCobroMixto"),
                                {
                                    Col("Id_CompCalcCobroMixto", &C::IdCompCalcCobroMixto).clave(),
                                    Col("Id_Comp", &C::IdComp),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    Col("TipoMovCaja", &C::TipoMovCaja),
                                    Col("Id_Banco", &C::IdBanco),
                                    Col("Id_TarjetaPlan", &C::IdTarjetaPlan),
                                    Col("Id_Tarjeta", &C::IdTarjeta),
                                    Col("NroPlan", &C::NroPlan),
                                    Col("Cuotas", &C::Cuotas),
                                    Col("Importe", &C::Importe).decimales(kDecimales),
                                    Col("PorcInteres", &C::PorcInteres).decimales(kDecimales),
                                    Col("ImporteRecargo", &C::ImporteRecargo).decimales(kDecimales),
                                    Col("ImporteCuota", &C::ImporteCuota).decimales(kDecimales),
                                    Col("TotalConRecargo", &C::TotalConRecargo).decimales(kDecimales),
                                    Col("Estado", &C::Estado).ceroComoCero(),
                                });
    return m;
}

// Returns the calculated header's columns that the work header also has, less the excluded ones,
// in the order and spelling of ColumnasComprobanteCalc. With `sinDivisas` the columns in `divisas`
// are left out as well: DivisaEq is returned for false, if both headers have it, and never for
// true. DivisaCtaCte is left out in both cases, because it is in `identidad`.
QStringList ColumnasCifrasCabecera(bool sinDivisas)
{
    // What an edit never takes from the work header: who and what the
    // voucher is, its chain and dates but the due date, and its state.
    static const QStringList identidad{"Id_ComprobanteCalc",
                                       "Id_Entidad",
                                       "Id_Sucursal",
                                       "Id_PtoVta",
                                       "Id_Emisor",
                                       "CodigoEmisor",
                                       "Id_Comp",
                                       "Fecha",
                                       "Tipo",
                                       "NroPtoVta",
                                       "Numero",
                                       "Id_Empresa",
                                       "CodEmpresa",
                                       "EmpresaNombre",
                                       "CUIT",
                                       "TipoDocEmpresa",
                                       "CodCondIVA",
                                       "Id_Concepto",
                                       "NROINGBRUTOS",
                                       "DIRECCION",
                                       "LOCALIDAD",
                                       "PROVINCIA",
                                       "CodPROV",
                                       "Id_Pais",
                                       "TELEFONO",
                                       "CODPOSTAL",
                                       "CONTACTO",
                                       "HORARIO",
                                       "Observaciones",
                                       "EmpresaTieneCtaCte",
                                       "DivisaCtaCte",
                                       "Saldo_CtaCte",
                                       "Limite_CtaCte",
                                       "Id_EmpLugEntrega",
                                       "NroRemito",
                                       "NroPresup",
                                       "NroPedido",
                                       "NroOCompra",
                                       "NroOTrabajo",
                                       "FECHA_y_Hora",
                                       "FechaEntregaMax",
                                       "EfectivoRecibido",
                                       "Id_SubCCCpto",
                                       "EsConcepto",
                                       "EsFE",
                                       "EsFEx",
                                       "EsFiscal",
                                       "AfectoStock",
                                       "Autorizado",
                                       "CAIE",
                                       "CAIEVto",
                                       "Estado"};
    // Besides the currencies and their rates, this list holds PorcRecargo, so asking for no
    // currencies also keeps the surcharge percentage out of the result.
    static const QStringList divisas{"PorcRecargo", "DivisaComprobante", "CotizacionDivisaComprobante", "DivisaEq",
                                     "CotizacionDivisaEq"};
    // The names from fueraDelRegistro() are added to those of columnas(), so a work header column
    // that only the first one lists still qualifies. Without them such a column would silently
    // drop out of the result.
    const QStringList trabajo = ColumnasCompTmp().columnas() + ColumnasCompTmp().fueraDelRegistro();
    QStringList l;
    // Names are compared whole and without regard to case: Id_Comp in `identidad` does not cover
    // Id_ComprobanteCalc, which needs its own entry, while a different use of capitals between the
    // two headers does not matter. A name in either exclusion list that matches no column raises
    // no error, so after renaming a header column the lists must be updated too, or the column
    // starts to be returned.
    for (const QString& c : ColumnasComprobanteCalc().columnas())
        if (trabajo.contains(c, Qt::CaseInsensitive) && !identidad.contains(c, Qt::CaseInsensitive) &&
            !(sinDivisas && divisas.contains(c, Qt::CaseInsensitive)))
            l << c;
    // Unlike the maps above, this list is built anew on each call and returned by value, so a
    // caller may change its copy freely. A caller that needs it repeatedly does better to keep it,
    // since every call searches the lists again for each column.
    return l;
}

} // namespace trv
