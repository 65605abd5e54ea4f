/*
 * Ties the fields of three record types to the columns of the work tables Tmp_Comprobante,
 * Tmp_ComprobanteDetalle and TMP_CompOtrosTributos. Each function builds one constant map, in
 * which a column name is paired with a pointer to its field and, where needed, with settings for
 * the key, the maximum size, the decimals or the treatment of zero. No SQL is run here: other code
 * asks for a map and works from its table, key and column names. The grouping of lines does so,
 * and therefore the detail list also decides what a grouped line receives.
 */
#include "invoicing/FactTmpColumnas.h"

namespace trv {

namespace {
// Amounts and per-unit bases go to the work tables with every digit of their
// 15-digit decimal value, so that a pass over rows read back works on the
// figures the last pass left (9 decimals would cut a per-unit base such as
// 562.79 / 6, and a purchase net truncated from it would lose a cent).
constexpr quint8 kDecimales = 15;
} // namespace

// The compiler checks that each field exists in TRCompTmp, but a column name is plain text, so a
// misspelled one shows up only when a statement uses it. Fields missing from the list need their
// own way to the table: AfectoStock, for example, is not listed, and EscribirAfectanStock in
// FactLineas.cpp writes it with an UPDATE.
const ColumnMap<TRCompTmp>& ColumnasCompTmp()
{
    using C = TRCompTmp;
    // The IVA figures take nine numbered slots of four columns: rate, taxed base, untaxed part and
    // tax. Every name must sit beside the field with the same number, since a pair such as
    // BaseImpIVA2 with the field of slot 3 would still compile and put the figure in the wrong
    // column. PorcDescuento differs from the other percentages here: it has a maximum of 10, the
    // setting the text columns of the lines use, and no decimals setting.
    static const ColumnMap<C> m(
        QStringLiteral("Tmp_Comprobante"),
        {
            Col("Id_TmpComp", &C::IdTmpComp).clave(),
            Col("Tipo", &C::Tipo),
            Col("CodCondIVA", &C::CodCondIVA).ceroComoCero(),
            Col("PorcDescuento", &C::PorcDescuento).maximo(10),
            Col("PorcRecargo", &C::PorcRecargo).decimales(kDecimales),
            Col("ImporteRecargoFijo", &C::ImporteRecargoFijo).decimales(kDecimales),
            Col("MultPiezas", &C::MultPiezas),
            Col("PorcComisionVendedor", &C::PorcComisionVendedor).decimales(kDecimales),
            Col("FConIVAIncluido", &C::FConIVAIncluido),
            Col("Tasa", &C::Tasa).decimales(kDecimales),
            Col("NetoGravado", &C::NetoGravado).decimales(kDecimales),
            Col("NetoNoGravado", &C::NetoNoGravado).decimales(kDecimales),
            Col("NetoTotal", &C::NetoTotal).decimales(kDecimales),
            Col("NetoGravadoFinal", &C::NetoGravadoFinal).decimales(kDecimales),
            Col("NetoNoGravadoFinal", &C::NetoNoGravadoFinal).decimales(kDecimales),
            Col("NetoTotalFinal", &C::NetoTotalFinal).decimales(kDecimales),
            Col("NetoComputableFinal", &C::NetoComputableFinal).decimales(kDecimales),
            Col("NetoNoComputableFinal", &C::NetoNoComputableFinal).decimales(kDecimales),
            Col("ImporteIVA", &C::ImporteIVA).decimales(kDecimales),
            Col("ImporteIVAFinal", &C::ImporteIVAFinal).decimales(kDecimales),
            Col("PorcIVA1", &C::PorcIVA1).decimales(kDecimales),
            Col("BaseImpIVA1", &C::BaseImpIVA1).decimales(kDecimales),
            Col("NoGrabadoIVA1", &C::NoGrabadoIVA1).decimales(kDecimales),
            Col("ImporteIVA1", &C::ImporteIVA1).decimales(kDecimales),
            Col("PorcIVA2", &C::PorcIVA2).decimales(kDecimales),
            Col("BaseImpIVA2", &C::BaseImpIVA2).decimales(kDecimales),
            Col("NoGrabadoIVA2", &C::NoGrabadoIVA2).decimales(kDecimales),
            Col("ImporteIVA2", &C::ImporteIVA2).decimales(kDecimales),
            Col("PorcIVA3", &C::PorcIVA3).decimales(kDecimales),
            Col("BaseImpIVA3", &C::BaseImpIVA3).decimales(kDecimales),
            Col("NoGrabadoIVA3", &C::NoGrabadoIVA3).decimales(kDecimales),
            Col("ImporteIVA3", &C::ImporteIVA3).decimales(kDecimales),
            Col("PorcIVA4", &C::PorcIVA4).decimales(kDecimales),
            Col("BaseImpIVA4", &C::BaseImpIVA4).decimales(kDecimales),
            Col("NoGrabadoIVA4", &C::NoGrabadoIVA4).decimales(kDecimales),
            Col("ImporteIVA4", &C::ImporteIVA4).decimales(kDecimales),
            Col("PorcIVA5", &C::PorcIVA5).decimales(kDecimales),
            Col("BaseImpIVA5", &C::BaseImpIVA5).decimales(kDecimales),
            Col("NoGrabadoIVA5", &C::NoGrabadoIVA5).decimales(kDecimales),
            Col("ImporteIVA5", &C::ImporteIVA5).decimales(kDecimales),
            Col("PorcIVA6", &C::PorcIVA6).decimales(kDecimales),
            Col("BaseImpIVA6", &C::BaseImpIVA6).decimales(kDecimales),
            Col("NoGrabadoIVA6", &C::NoGrabadoIVA6).decimales(kDecimales),
            Col("ImporteIVA6", &C::ImporteIVA6).decimales(kDecimales),
            Col("PorcIVA7", &C::PorcIVA7).decimales(kDecimales),
            Col("BaseImpIVA7", &C::BaseImpIVA7).decimales(kDecimales),
            Col("NoGrabadoIVA7", &C::NoGrabadoIVA7).decimales(kDecimales),
            Col("ImporteIVA7", &C::ImporteIVA7).decimales(kDecimales),
            Col("PorcIVA8", &C::PorcIVA8).decimales(kDecimales),
            Col("BaseImpIVA8", &C::BaseImpIVA8).decimales(kDecimales),
            Col("NoGrabadoIVA8", &C::NoGrabadoIVA8).decimales(kDecimales),
            Col("ImporteIVA8", &C::ImporteIVA8).decimales(kDecimales),
            Col("PorcIVA9", &C::PorcIVA9).decimales(kDecimales),
            Col("BaseImpIVA9", &C::BaseImpIVA9).decimales(kDecimales),
            Col("NoGrabadoIVA9", &C::NoGrabadoIVA9).decimales(kDecimales),
            Col("ImporteIVA9", &C::ImporteIVA9).decimales(kDecimales),
            Col("ImporteImpInternoFijo", &C::ImporteImpInternoFijo).decimales(kDecimales),
            Col("ImporteImpInternoPorc", &C::ImporteImpInternoPorc).decimales(kDecimales),
            Col("ImporteImpInternoPorcFinal", &C::ImporteImpInternoPorcFinal).decimales(kDecimales),
            Col("ImporteImpInternoTotal", &C::ImporteImpInternoTotal).decimales(kDecimales),
            Col("ImporteImpInternoTotalFinal", &C::ImporteImpInternoTotalFinal).decimales(kDecimales),
            Col("ImporteRetencionunitaria", &C::ImporteRetencionunitaria).decimales(kDecimales),
            Col("TotalSinIVAIncluidoFinal", &C::TotalSinIVAIncluidoFinal).decimales(kDecimales),
            Col("TotalIVAIncluidoFinal", &C::TotalIVAIncluidoFinal).decimales(kDecimales),
            Col("ImportePercepcionesTotal", &C::ImportePercepcionesTotal).decimales(kDecimales),
            Col("TotalFinal", &C::TotalFinal).decimales(kDecimales),
            Col("ImporteDescuentoSinIVA", &C::ImporteDescuentoSinIVA).decimales(kDecimales),
            Col("ImporteDescuentoConIVA", &C::ImporteDescuentoConIVA).decimales(kDecimales),
            Col("ImporteComisionVendedor", &C::ImporteComisionVendedor).decimales(kDecimales),
            Col("PorcComisionVendedorCalculada", &C::PorcComisionVendedorCalculada).decimales(kDecimales),
            Col("Peso", &C::Peso).decimales(kDecimales),
            Col("Volumen", &C::Volumen).decimales(kDecimales),
            Col("Piezas", &C::Piezas).decimales(kDecimales),
            Col("CantArticulos", &C::CantArticulos).decimales(kDecimales),
            Col("TotalCosto", &C::TotalCosto).decimales(kDecimales),
            Col("TotalGanancia", &C::TotalGanancia).decimales(kDecimales),
            Col("SubTotalPantalla", &C::SubTotalPantalla).decimales(kDecimales),
            Col("IVAPantalla", &C::IVAPantalla).decimales(kDecimales),
            Col("TotalPantalla", &C::TotalPantalla).decimales(kDecimales),
            Col("SubTotal1FRM", &C::SubTotal1FRM).decimales(kDecimales),
            Col("SubTotal2FRM", &C::SubTotal2FRM).decimales(kDecimales),
            Col("Subtotal3FRM", &C::Subtotal3FRM).decimales(kDecimales),
            Col("ImporteIVAFRM", &C::ImporteIVAFRM).decimales(kDecimales),
            Col("ImporteDescuentoFRM", &C::ImporteDescuentoFRM).decimales(kDecimales),
        });
    // The map is a local static, so it is built once, on the first call, even when several threads
    // arrive together, and it is ready whenever another static object asks for it during start-up.
    // The reference stays valid until the program's static objects are destroyed, so callers may
    // keep it.
    return m;
}

// SentenciasAgrupar copies every column of this map from the first line of the article, except the
// key and those it sets itself. A column added here is thus copied too, which suits a description
// but not an amount that must add up: that one also belongs in kSumadas. For lines of 3 and 5
// units the grouped line gets Cantidad 8, as it is summed, but the Marca of the line with the
// lowest Id_TmpCompDet. A name the table lacks would make that INSERT fail.
const ColumnMap<TRCompDetTmp>& ColumnasCompDetTmp()
{
    using D = TRCompDetTmp;
    // The decimals matter most for the per-unit bases: 562.79 / 6 kept at 9 decimals is
    // 93.798333333, and six times that is 562.789999998, which cuts to 562.78. Estado must hold a
    // number and not NULL, because statements in FactLineas.cpp filter with NOT(Estado = 22): for
    // a NULL state that condition is NULL, and the line would be left out of the grouping or the
    // division. YaTieneDescuento is not listed; SetYaTieneDescuento2All derives it from the stored
    // PorcDescuento, so that column has to be written first.
    static const ColumnMap<D> m(
        QStringLiteral("Tmp_ComprobanteDetalle"),
        {
            Col("Id_TmpCompDet", &D::IdTmpCompDet).clave(),
            Col("Id_TmpComp", &D::IdTmpComp),
            Col("Id_Articulo", &D::IdArticulo),
            Col("CodigoArticulo", &D::CodigoArticulo).maximo(20),
            Col("Concepto", &D::Concepto).maximo(120),
            Col("Descripcion", &D::Descripcion).maximo(120),
            Col("Marca", &D::Marca).maximo(40),
            Col("DESPACHO", &D::Despacho).maximo(20),
            Col("Observacion", &D::Observacion).maximo(120),
            Col("Cantidad", &D::Cantidad).decimales(kDecimales),
            Col("Piezas", &D::Piezas).decimales(kDecimales),
            Col("CantTotal", &D::CantTotal).decimales(kDecimales),
            Col("PorcDescuento", &D::PorcDescuento).decimales(kDecimales),
            Col("Id_TasaIva", &D::IdTasaIva).ceroComoCero(),
            Col("PorcGravadoIVA", &D::PorcGravadoIVA).decimales(kDecimales),
            Col("PorcImpuestoInterno", &D::PorcImpuestoInterno).decimales(kDecimales),
            Col("ImporteImpInternoFijoBase", &D::ImporteImpInternoFijoBase).decimales(kDecimales),
            Col("CotizacionDivisa", &D::CotizacionDivisa).decimales(kDecimales),
            Col("PrecioBase", &D::PrecioBase).decimales(kDecimales),
            Col("ImporteNetoTotalBase", &D::ImporteNetoTotalBase).decimales(kDecimales),
            Col("ImporteNetoGravadoBase", &D::ImporteNetoGravadoBase).decimales(kDecimales),
            Col("ImporteNetoNoGravadoBase", &D::ImporteNetoNoGravadoBase).decimales(kDecimales),
            Col("ImporteIVABase", &D::ImporteIVABase).decimales(kDecimales),
            Col("ImporteImpInternoPorcBase", &D::ImporteImpInternoPorcBase).decimales(kDecimales),
            Col("ImporteImpInternoTotalBase", &D::ImporteImpInternoTotalBase).decimales(kDecimales),
            Col("ImporteImpuestosDescontablesBase", &D::ImporteImpuestosDescontablesBase).decimales(kDecimales),
            Col("ImporteNetoComputableBase", &D::ImporteNetoComputableBase).decimales(kDecimales),
            Col("ImporteNetoNoComputableBase", &D::ImporteNetoNoComputableBase).decimales(kDecimales),
            Col("ImporteRetencionunitaria", &D::ImporteRetencionunitaria).decimales(kDecimales),
            Col("ImporteComisionVendedor", &D::ImporteComisionVendedor).decimales(kDecimales),
            Col("ImportePantallaunitario", &D::ImportePantallaunitario).decimales(kDecimales),
            Col("ImportePantallaunitarioSD", &D::ImportePantallaunitarioSD).decimales(kDecimales),
            Col("ImportePantalla", &D::ImportePantalla).decimales(kDecimales),
            Col("ImportePantallaSD", &D::ImportePantallaSD).decimales(kDecimales),
            Col("CostoNoGravado", &D::CostoNoGravado).decimales(kDecimales),
            Col("CostoPantallaunitario", &D::CostoPantallaunitario).decimales(kDecimales),
            Col("CostoPantallaTotal", &D::CostoPantallaTotal).decimales(kDecimales),
            Col("GananciaPantallaunitario", &D::GananciaPantallaunitario).decimales(kDecimales),
            Col("GananciaPantallaTotal", &D::GananciaPantallaTotal).decimales(kDecimales),
            Col("TotalSinImpuestoIncluido", &D::TotalSinImpuestoIncluido).decimales(kDecimales),
            Col("TotalImpuestoIncluido", &D::TotalImpuestoIncluido).decimales(kDecimales),
            Col("TotalSinImpuestoIncluidoFinal", &D::TotalSinImpuestoIncluidoFinal).decimales(kDecimales),
            Col("TotalImpuestoIncluidoFinal", &D::TotalImpuestoIncluidoFinal).decimales(kDecimales),
            Col("TotalCDescFRM", &D::TotalCDescFRM).decimales(kDecimales),
            Col("TotalSDescFRM", &D::TotalSDescFRM).decimales(kDecimales),
            Col("TotalImpDescFRM", &D::TotalImpDescFRM).decimales(kDecimales),
            Col("TotalxCantCDescFRM", &D::TotalxCantCDescFRM).decimales(kDecimales),
            Col("TotalxCantSDescFRM", &D::TotalxCantSDescFRM).decimales(kDecimales),
            Col("TotalxCantImpDescFRM", &D::TotalxCantImpDescFRM).decimales(kDecimales),
            Col("TotalxCantNetoGravadoCDescFRM", &D::TotalxCantNetoGravadoCDescFRM).decimales(kDecimales),
            Col("TotalxCantNetoNoGravadoCDescFRM", &D::TotalxCantNetoNoGravadoCDescFRM).decimales(kDecimales),
            Col("PesoOriginal", &D::PesoOriginal).decimales(kDecimales),
            Col("Peso", &D::Peso).decimales(kDecimales),
            Col("Volumen", &D::Volumen).decimales(kDecimales),
            Col("Pendiente", &D::Pendiente).decimales(kDecimales),
            Col("Estado", &D::Estado).ceroComoCero(),
        });
    // SentenciasAgrupar calls this function once for the key and again for the column list. Both
    // calls return the same object, so the key it excludes is the key of the list it walks.
    return m;
}

// These rows carry Id_TmpComp but no Id_TmpCompDet, so they hang from the voucher and not from one
// of its lines. That is why grouping an article, which deletes its old lines, has to move the lot,
// serial and vehicle rows to the new line but has nothing to move in this table.
const ColumnMap<TRCompOtroTributoTmp>& ColumnasCompOtroTributoTmp()
{
    using T = TRCompOtroTributoTmp;
    // Concepto is limited to 60 here, half of the 120 the detail lines allow, so a text that fits
    // a line may not fit a tribute. Porc, BaseImp and Importe use the same decimals as the voucher
    // and its lines, so figures passed between the tables are not cut differently on one side.
    static const ColumnMap<T> m(
        QStringLiteral("TMP_CompOtrosTributos"),
        {
            Col("Id_TmpCompOtroTributo", &T::IdTmpCompOtroTributo).clave(),
            Col("Id_TmpComp", &T::IdTmpComp),
            Col("Id_TipoAnticipoTributo", &T::IdTipoAnticipoTributo),
            Col("Id_Tributo", &T::IdTributo),
            Col("Id_GrupoAFIP", &T::IdGrupoAFIP),
            Col("Id_AgentePercRet", &T::IdAgentePercRet),
            Col("Id_Provincia", &T::IdProvincia),
            Col("EsCptoNoGravado", &T::EsCptoNoGravado),
            Col("Concepto", &T::Concepto).maximo(60),
            Col("Porc", &T::Porc).decimales(kDecimales),
            Col("BaseImp", &T::BaseImp).decimales(kDecimales),
            Col("Importe", &T::Importe).decimales(kDecimales),
        });
    // The reference is const: callers can read the map but not extend it, so a new column has to
    // be added to the list above.
    return m;
}

} // namespace trv
