/*
 * Ties the records of articles, import clearances, stock movement kinds, inventory copies and
 * supplier codes to their tables, column by column. Each public function builds its map on the
 * first call and returns a reference to that one constant object. ColTexto and ColLetra start from
 * the column Col makes and replace only its writing function, so that text reaches the statement
 * exactly as typed. The inventory map differs from the others: its columns are SQL expressions,
 * and most of them name columns of the query's source instead of reading a record.
 */
#include "articles/ArticulosColumnas.h"

#include "core/data/Consulta.h"
#include "core/text/SqlTextoExacto.h"

namespace trv {

namespace {

// Exchange rates are kept with every decimal the editor worked with.
constexpr quint8 kDecimalesCotizacionDespacho = 15;

// Codes and descriptions are stored as typed: an apostrophe, a backslash or
// a "%" in them is kept, not replaced.
template <class R, int N>
Columna<R> ColTexto(const char* nombre, FixedText<N> R::*campo)
{
    // Everything but the writing comes from Col. The lambda holds its own copy of the member
    // pointer, so it stays usable after this function returns; the map keeps the column for the
    // rest of the run.
    Columna<R> c = Col(nombre, campo);
    c.escribir = [campo](const R& r, const Columna<R>&) { return StrMySqlStrExactoONull((r.*campo).str()); };
    return c;
}

// The same rule for fields without a fixed length. The compiler picks the overload by the field's
// type, so the maps can write ColTexto for both kinds, and a number or a date given by mistake
// does not compile.
template <class R>
Columna<R> ColTexto(const char* nombre, QString R::*campo)
{
    Columna<R> c = Col(nombre, campo);
    c.escribir = [campo](const R& r, const Columna<R>&) { return StrMySqlStrExactoONull(r.*campo); };
    return c;
}

// A one-character code: read as a blank when the column is empty or NULL,
// written NULL for a blank or the character 0.
template <class R>
Columna<R> ColLetra(const char* nombre, char R::*campo)
{
    // Reading and writing mirror each other: NULL is read as a blank and a blank is written as
    // NULL, so a row that is read and stored again keeps its NULL. A column holding an empty text,
    // however, comes back as NULL.
    Columna<R> c = Col(nombre, campo).siVacia(' ');
    c.escribir = [campo](const R& r, const Columna<R>&) {
        // The character 0 is what a zero-initialised record holds, so it is treated like a blank.
        // Any other character, such as 'D', becomes a one-character text literal; the Latin-1
        // conversion also keeps accented letters, whose byte value equals their code point.
        const char l = r.*campo;
        return l == 0 || l == ' ' ? QStringLiteral("NULL") : StrMySqlStrExacto(QString(QChar::fromLatin1(l)));
    };
    return c;
}

} // namespace

// The compiler checks that a field exists and has a type its helper accepts, but the column names
// are plain text: a misspelt one shows only when a statement runs. A new field of TRArticulo is
// not read or stored until it has an entry here.
const ColumnMap<TRArticulo>& ColumnasArticulo()
{
    using R = TRArticulo;
    // Some names differ from their fields, as "RetunitFija" and RetUnitFija or "Id_TasaIVA" and
    // IdTasaIva; the text is what goes into the SQL. Rubro carries ceroComoCero because 0 is a
    // category like the others, as the set text "0-2" in the category count shows.
    // RecargoPorPorcetaje, RecargoSobreTotalFinal and TieneMensaje carry sinInsertar, so a value
    // put in a new record does not go into its insert.
    static const ColumnMap<R> m(QStringLiteral("Articulos"),
                                {
                                    Col("Id_Articulo", &R::IdArticulo).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Id_Sucursal", &R::IdSucursal),
                                    ColTexto("Codigo", &R::Codigo),
                                    ColTexto("CodigoExtenso", &R::CodigoExtenso),
                                    ColTexto("Descripcion", &R::Descripcion),
                                    Col("TipoArticulo", &R::TipoArticulo),
                                    Col("Id_ArtBase", &R::IdArtBase),
                                    Col("Id_Marca", &R::IdMarca),
                                    ColTexto("Modelo", &R::Modelo),
                                    Col("Color", &R::Color),
                                    ColTexto("UbicacionFisica", &R::UbicacionFisica),
                                    ColTexto("CodListaPrecios", &R::CodListaPrecios),
                                    Col("CostoUltimaCompra", &R::CostoUltimaCompra),
                                    Col("PrecioVenta1", &R::PrecioVenta1),
                                    Col("PrecioVenta2", &R::PrecioVenta2),
                                    Col("PrecioVenta3", &R::PrecioVenta3),
                                    Col("PrecioVenta4", &R::PrecioVenta4),
                                    Col("CostoPromedio", &R::CostoPromedio),
                                    Col("PrecioVenta5", &R::PrecioVenta5),
                                    Col("PrecioVenta6", &R::PrecioVenta6),
                                    Col("Precios9", &R::Precios9),
                                    ColFecha("FechaAlta", &R::FechaAlta),
                                    ColFecha("FechaUltimoCambio", &R::FechaUltimoCambio),
                                    ColFecha("FechaUltimaCompra", &R::FechaUltimaCompra),
                                    ColFecha("FechaUltimaOperacion", &R::FechaUltimaOperacion),
                                    ColFecha("FechaCambioPrecio", &R::FechaCambioPrecio),
                                    Col("ManejaStock", &R::ManejaStock),
                                    ColFecha("FechaStockInvent", &R::FechaStockInvent),
                                    Col("StockMinimo1", &R::StockMinimo1),
                                    Col("StockInventario", &R::StockInventario),
                                    Col("StockMaximo", &R::StockMaximo),
                                    Col("EstaEnLista", &R::EstaEnLista),
                                    Col("EsTitulo", &R::EsTitulo),
                                    Col("Rubro", &R::Rubro).ceroComoCero(),
                                    ColLetra("RubroComision", &R::RubroComision),
                                    ColLetra("RubroDescuento", &R::RubroDescuento),
                                    Col("SaltaPagEnLista", &R::SaltaPagEnLista),
                                    Col("Recargos1", &R::Recargos1),
                                    Col("Recargos2", &R::Recargos2),
                                    Col("Recargos3", &R::Recargos3),
                                    Col("Recargos4", &R::Recargos4),
                                    Col("Recargos5", &R::Recargos5),
                                    Col("Recargos6", &R::Recargos6),
                                    Col("Recargos7", &R::Recargos7),
                                    Col("Recargos8", &R::Recargos8),
                                    Col("Recargos9", &R::Recargos9),
                                    Col("Recargos10", &R::Recargos10),
                                    Col("Id_Unidad", &R::IdUnidad),
                                    ColTexto("Unidades", &R::Unidades),
                                    ColLetra("Divisa", &R::Divisa),
                                    Col("EsArticuloImportado", &R::EsArticuloImportado),
                                    ColTexto("Origen", &R::Origen),
                                    Col("Id_UltDespacho", &R::IdUltDespacho),
                                    ColTexto("Despacho", &R::Despacho),
                                    ColTexto("DescripcionAdicional1", &R::DescripcionAdicional1),
                                    ColTexto("DescripcionAdicional2", &R::DescripcionAdicional2),
                                    ColTexto("DescripcionAdicional3", &R::DescripcionAdicional3),
                                    Col("GravadoIVA", &R::GravadoIVA),
                                    Col("CodActividadAfip", &R::CodActividadAfip).ceroComoCero(),
                                    Col("Id_UltProveedor", &R::Id_UltProveedor),
                                    ColTexto("CodUltProveedor", &R::CodUltProveedor),
                                    ColTexto("NomUltProveedor", &R::NomUltProveedor),
                                    Col("ImpIntFijo", &R::ImpIntFijo),
                                    Col("ImpIntPorc", &R::ImpIntPorc),
                                    Col("RetunitFija", &R::RetUnitFija),
                                    Col("Peso", &R::Peso),
                                    Col("RecargoPorPorcetaje", &R::RecargoPorPorcetaje).sinInsertar(),
                                    Col("RecargoSobreTotalFinal", &R::RecargoSobreTotalFinal).sinInsertar(),
                                    Col("Porcentaje", &R::Porcentaje),
                                    Col("Descriptivo", &R::Descriptivo),
                                    Col("Volumen", &R::Volumen),
                                    Col("SoloAPedido", &R::SoloAPedido),
                                    Col("TipoPadre", &R::TipoPadre),
                                    ColTexto("CodigoTablaGeneradora", &R::CodigoTablaGeneradora),
                                    ColTexto("CuentaContable", &R::CuentaContable),
                                    ColLetra("TipoCuentaContable", &R::TipoCuentaContable),
                                    Col("EsOFerta", &R::EsOferta),
                                    Col("EsPVenta", &R::EsPVenta),
                                    Col("EsPCompra", &R::EsPCompra),
                                    Col("Id_TasaIVA", &R::IdTasaIva),
                                    Col("PorcentajeAlicuotaIVA", &R::PorcentajeAlicuotaIVA),
                                    Col("CantidadXPaquete", &R::CantidadXPaquete),
                                    Col("DescuentoFijo", &R::DescuentoFijo),
                                    Col("UsaLotes", &R::UsaLotes),
                                    Col("UsaSeries", &R::UsaSeries),
                                    Col("TieneMensaje", &R::TieneMensaje).sinInsertar(),
                                    ColTexto("CodigoCOT", &R::CodigoCOT),
                                    Col("Estado", &R::Estado),
                                },
                                {QStringLiteral("LastUpdate")});
    // The reference stays valid for the rest of the run, so callers may keep it and must not free
    // it.
    return m;
}

// Here LastUpdate is a field of the record, marked read-only: it can be shown after a read, but
// changing it in the record does not change the row. In the article map the same column is only
// named in the second list.
const ColumnMap<TRDespacho>& ColumnasDespacho()
{
    using R = TRDespacho;
    // Cotizacion has its own number of decimals: with 15 of them a rate such as 0.001234567890123
    // keeps its last digit, which a shorter rounding would lose. Estado carries ceroComoCero, so a
    // state of 0 is written as 0.
    static const ColumnMap<R> m(QStringLiteral("Despachos"),
                                {
                                    Col("Id_Despacho", &R::IdDespacho).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("Id_Sucursal", &R::IdSucursal),
                                    Col("Id_Comprobante", &R::IdComprobante),
                                    ColFecha("FechaAlta", &R::FechaAlta),
                                    ColTexto("Despacho", &R::Despacho),
                                    Col("Id_Proveedor", &R::IdProveedor),
                                    ColTexto("CUITProveedor", &R::CUITProveedor),
                                    ColTexto("NombreProveedor", &R::NombreProveedor),
                                    ColFecha("FOficializacion", &R::FOficializacion),
                                    ColTexto("Via", &R::Via),
                                    Col("Id_Origen", &R::IdOrigen),
                                    Col("Id_Aduana", &R::IdAduana),
                                    ColTexto("Aduana", &R::Aduana),
                                    Col("Id_Despachante", &R::IdDespachante),
                                    ColTexto("CUITDespachante", &R::CUITDespachante),
                                    ColLetra("Divisa", &R::Divisa),
                                    Col("Cotizacion", &R::Cotizacion).decimales(kDecimalesCotizacionDespacho),
                                    ColTexto("CondicionVenta", &R::CondicionVenta),
                                    Col("Id_Unidad", &R::IdUnidad),
                                    Col("EsPropio", &R::EsPropio),
                                    Col("Id_Usuario", &R::IdUsuario),
                                    ColFechaHora("LastUpdate", &R::LastUpdate).soloLectura(),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                });
    return m;
}

const ColumnMap<TRStockTipoMov>& ColumnasStockTipoMov()
{
    using R = TRStockTipoMov;
    // Estado belongs to the record and keeps a 0 as 0, while FechaAlta and LastUpdate are only
    // named in the second list.
    static const ColumnMap<R> m(QStringLiteral("Stock_TipoMovimientos"),
                                {
                                    Col("Id_StkTMov", &R::IdStkTMov).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    Col("IncStock", &R::IncStock),
                                    ColTexto("Motivo", &R::Motivo),
                                    ColTexto("Comentario", &R::Comentario),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("FechaAlta"), QStringLiteral("LastUpdate")});
    return m;
}

// Meant for a statement that fills the table from a query. Only IdCompInventario comes from the
// record, so one record serves all the rows copied; the date and the article data are worked out
// by the server. The query's source must offer Id_Articulo, Codigo, Rubro, Id_Deposito and Stock
// under these very names, or the statement fails.
const ColumnMap<TRInventarioCopia>& ColumnasInventarioDetalle()
{
    using X = TRInventarioCopia;
    // Makes a writer that ignores the record and gives back the column name itself, unquoted:
    // copia("Codigo") puts Codigo in the statement, which the server reads as a column and not as
    // a text. The name is held as a QString inside the lambda, so the writer does not depend on
    // the pointer it was given.
    const auto copia = [](const char* columna) { return [c = QString::fromLatin1(columna)](const X&) { return c; }; };
    // The table name is used exactly as spelt here; another spelling would name another table.
    // Source and target names differ once: CodigoArt is filled from Codigo. CURDATE() makes the
    // date that of the database server, whatever the clock of the workstation says.
    static const ColumnMap<X> m(
        QStringLiteral("InvetarioDetalle"),
        {
            ColCalculada<X>("Id_CompInventario", [](const X& x) { return N(x.IdCompInventario); }),
            ColCalculada<X>("Fecha", [](const X&) { return QStringLiteral("CURDATE()"); }),
            ColCalculada<X>("Id_Articulo", copia("Id_Articulo")),
            ColCalculada<X>("CodigoArt", copia("Codigo")),
            ColCalculada<X>("Rubro", copia("Rubro")),
            ColCalculada<X>("Id_Deposito", copia("Id_Deposito")),
            ColCalculada<X>("Stock", copia("Stock")),
        },
        {QStringLiteral("Id_InventDet"), QStringLiteral("LastUpdate"), QStringLiteral("Estado")});
    return m;
}

// These are the rows the supplier code queries search. Those queries read the code from
// CodArtProveedor, which the second list names, whereas the record's own field is tied to
// CodigoProv; keep the two names apart when changing either side.
const ColumnMap<TRArticuloProveedor>& ColumnasArticuloProveedor()
{
    using P = TRArticuloProveedor;
    // Estado is an ordinary column here, not read-only as in the image map, so the record's state
    // matters: the queries for an article's suppliers take a row only when it holds 20.
    static const ColumnMap<P> m(
        QStringLiteral("Articulos_Proveedores"),
        {
            Col("Id_ArtProv", &P::IdArtProv).clave(),
            Col("Id_Entidad", &P::IdEntidad),
            Col("Id_Articulo", &P::IdArticulo),
            Col("Id_Proveedor", &P::IdProveedor),
            ColTexto("CodigoPropio", &P::CodigoPropio),
            ColTexto("CodigoProv", &P::CodigoProv).maximo(40),
            ColTexto("Observacion", &P::Observacion).maximo(80),
            Col("Estado", &P::Estado),
        },
        {QStringLiteral("CodArtProveedor"), QStringLiteral("FechaAlta"), QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
