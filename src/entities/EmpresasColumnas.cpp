/*
 * Defines, table by table, how company-related records map to their columns, so that reads,
 * inserts and updates share one description. Each function builds its map on the first call and
 * returns a reference to that same constant object from then on. The quoted names belong to the
 * database and the member pointers to the structs, so renaming one side does not rename the other.
 * Pairs are matched by hand, and two fields of the same type can be exchanged without the compiler
 * noticing.
 */
#include "entities/EmpresasColumnas.h"

#include "core/text/SqlBytes.h"

namespace trv {

// PorcComisionVenta appears twice on purpose: the column feeds both PorcComisionVenta and
// PorcComisionVendedor, but only the first is written. Without soloLectura on the second, an
// insert would name the column twice, which MySQL rejects, and a change made to
// PorcComisionVendedor alone would compete with the other field. A commission of 5 in the column
// thus shows as 5 in both fields, and what is saved is the value of PorcComisionVenta. An empty
// Clase falls back to a space, as an empty Divisa does to 'P'. Moving an entry also means checking
// the linea() marks, which follow the order of the list.
const ColumnMap<TREmpresa>& ColumnasEmpresa()
{
    using E = TREmpresa;
    // Lines break where the insert's column and value groups do.
    static const ColumnMap<E> m(
        NombreTablaEmpresas,
        {
            Col("Id_Empresa", &E::IdEmpresa).clave(), Col("Id_Entidad", &E::IdEntidad),
            Col("Id_Sucursal", &E::IdSucursal), Col("Codigo", &E::Codigo), Col("Nombre", &E::Nombre),
            Col("Direccion", &E::Direccion), Col("Expreso", &E::Expreso), Col("CodigoProvincia", &E::CodigoProvincia),
            Col("Provincia", &E::Provincia), Col("Localidad", &E::Localidad), Col("Telefono", &E::Telefono).linea(),
            Col("Telefono2", &E::Telefono2), Col("Telefono3", &E::Telefono3), Col("Telefono4", &E::Telefono4),
            Col("CodPostal", &E::CodPostal), Col("Contacto", &E::Contacto), Col("Contacto2", &E::Contacto2),
            Col("Contacto3", &E::Contacto3), Col("Contacto4", &E::Contacto4),
            Col("PorcComisionVenta", &E::PorcComisionVenta).linea(), Col("Recargo", &E::Recargo),
            Col("Lista", &E::Lista), Col("Id_ListaEspecial", &E::IdListaEspecial), Col("CodCondIVA", &E::CodCondIVA),
            Col("Id_CondicionPago", &E::IdCondPago), Col("TipoDocumento", &E::TipoDocumento), Col("CUIT", &E::CUIT),
            Col("Id_Cobrador", &E::Id_Cobrador).linea(), Col("Cod_Cobrador", &E::Cod_Cobrador),
            Col("CodigoParaElCliente", &E::CodigoParaElCliente), Col("Clase", &E::Clase).siVacia(' '),
            Col("Id_Categoria", &E::IdCategoria), Col("Descuento", &E::Descuento), Col("CuentaCC", &E::CuentaCC),
            // An empty currency is the local one, as GetDivisaDeEmpresa answers.
            Col("Divisa", &E::Divisa).siVacia('P'), Col("TipoPrecio", &E::TipoPrecio).linea(),
            Col("Id_Vendedor", &E::Id_Vendedor), Col("CodigoVendedor", &E::CodigoVendedor),
            Col("PorcComisionVenta", &E::PorcComisionVendedor).soloLectura(),
            ColFecha("FechaCreacion", &E::FechaCreacion), ColFecha("FechaUltimaOper", &E::FechaUltimaOper),
            ColFecha("FechaCambioDatos", &E::FechaCambioDatos), Col("TieneMensaje", &E::TieneMensaje),
            Col("ComisionCobrador", &E::ComisionCobrador).linea(), Col("Id_Garante", &E::Id_Garante),
            Col("Cod_Garante", &E::Cod_Garante), Col("Rubro", &E::Rubro), Col("LimiteCtaCte", &E::LimiteCtaCte),
            Col("LimiteDiasCompImpagos", &E::LimiteDiasCompImpagos), Col("TIngBrutos", &E::TIngBrutos),
            Col("NroIngBrutos", &E::NroIngBrutos).linea(), Col("FAX", &E::FAX), Col("Horario", &E::Horario),
            Col("Interes", &E::Interes), Col("Id_Transporte", &E::Id_Transporte),
            Col("Cod_Transporte", &E::Cod_Transporte), Col("SueldoTransporte", &E::SueldoTransporte),
            Col("Observaciones", &E::Observaciones), Col("Actividad", &E::Actividad).linea(),
            Col("CuentaBancaria", &E::CuentaBancaria), Col("NombreFantasia", &E::NombreFantasia),
            Col("EMail", &E::EMail), Col("EMail2", &E::EMail2), Col("EMailCC", &E::EMailCC),
            Col("PaginaWeb", &E::PaginaWeb), Col("Id_Pais", &E::IdPais), Col("Pais", &E::Pais),
            Col("Estado", &E::Estado), Col("RecibeComprobantesMiPyMEs", &E::RecibeComprobantesMiPyMEs).sinInsertar(),
            // CodigoZona and SaldoCtaCteTMP are work fields without a column.
        },
        // Kept by the host alone. RecibeComprobantesMiPyMEs is read and
        // updated; a new company takes the table's default.
        {QStringLiteral("Grupos"), QStringLiteral("Id_SubCCCpto"), QStringLiteral("DoInsUpt"),
         QStringLiteral("LastUpdate")});
    return m;
}

// A delivery place has no Id_Entidad column of its own here; Id_Empresa is what ties it to its
// company, so that field must be filled before an insert. The key Id_EmpLugEntrega identifies the
// place itself, which lets one company have several. CalleEntre1 and CalleEntre2, or Pais and
// Provincia, are easy to cross when editing the list. LastUpdate is named at the end because the
// record has no field for it.
const ColumnMap<TRLugarEntrega>& ColumnasLugarEntrega()
{
    using L = TRLugarEntrega;
    static const ColumnMap<L> m(QStringLiteral("Empresas_LugaresEntrega"),
                                {
                                    Col("Id_EmpLugEntrega", &L::IdEmpLugEntrega).clave(),
                                    Col("Id_Empresa", &L::IdEmpresa),
                                    Col("Codigo", &L::Codigo),
                                    Col("Descripcion", &L::Descripcion),
                                    Col("Id_Pais", &L::IdPais),
                                    Col("Pais", &L::Pais),
                                    Col("CodigoProvincia", &L::CodigoProvincia),
                                    Col("Provincia", &L::Provincia),
                                    Col("Localidad", &L::Localidad),
                                    Col("CodPostal", &L::CodPostal),
                                    Col("Direccion", &L::Direccion),
                                    Col("CalleEntre1", &L::CalleEntre1),
                                    Col("CalleEntre2", &L::CalleEntre2),
                                    Col("Barrio", &L::Barrio),
                                    Col("Manzana", &L::Manzana),
                                    Col("Torre", &L::Torre),
                                    Col("Piso", &L::Piso),
                                    Col("UF", &L::UF),
                                    Col("Expreso", &L::Expreso),
                                    Col("Telefonos", &L::Telefonos),
                                    Col("Horario", &L::Horario),
                                    Col("Contacto", &L::Contacto),
                                    Col("Id_Transporte", &L::Id_Transporte),
                                    Col("Cod_Transporte", &L::Cod_Transporte),
                                    Col("Id_Zona", &L::Id_Zona),
                                    Col("Latitud", &L::Latitud),
                                    Col("Longuitud", &L::Longuitud),
                                    Col("Elevacion", &L::Elevacion),
                                    Col("Observaciones", &L::Observaciones),
                                    Col("Estado", &L::Estado),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// Several fields drop the suffix their columns carry: ClaseARBA fills Clase, Alta_BajaARBA fills
// Alta_Baja and CambioUltPerARBA fills CambioUltPer, while GrupoPercepcionARBA and
// GrupoRetencionARBA keep it on both sides. Take the column name from here, not from the struct,
// when writing SQL by hand. FechaAlta is mapped with its time of day; FPublicacion, FDesde and
// FHasta are mapped as plain dates, so a time put in those three is not meant to be kept.
const ColumnMap<TREmpPercRet>& ColumnasEmpPercRet()
{
    using P = TREmpPercRet;
    static const ColumnMap<P> m(QStringLiteral("Empresas_PercRet"),
                                {
                                    Col("Id_EmpresaPercRet", &P::IdEmpresaPercRet).clave(),
                                    Col("Id_Entidad", &P::IdEntidad),
                                    Col("Id_Sucursal", &P::IdSucursal),
                                    ColFechaHora("FechaAlta", &P::FechaAlta),
                                    Col("Id_Empresa", &P::IdEmpresa),
                                    Col("CUIT", &P::CUIT),
                                    Col("Id_TipoTributo", &P::IdTipoTributo),
                                    Col("Id_Provincia", &P::IdProvincia),
                                    ColFecha("FPublicacion", &P::FPublicacion),
                                    ColFecha("FDesde", &P::FDesde),
                                    ColFecha("FHasta", &P::FHasta),
                                    Col("ClaseARBA", &P::Clase),
                                    Col("Alta_BajaARBA", &P::Alta_Baja),
                                    Col("CambioUltPerARBA", &P::CambioUltPer),
                                    Col("Percepcion", &P::Percepcion),
                                    Col("Retencion", &P::Retencion),
                                    Col("GrupoPercepcionARBA", &P::GrupoPercepcionARBA),
                                    Col("GrupoRetencionARBA", &P::GrupoRetencionARBA),
                                    Col("ModoSincro", &P::ModoSincro),
                                    Col("Usuario", &P::Usuario),
                                    Col("Estado", &P::Estado),
                                });
    return m;
}

// Two numbers are marked ceroComoCero because zero is a real value for them: Id_ConjuntoArt is 0
// in a series that is not for articles, and ProxNroCodigo may hold 0 as its number. Dropping the
// mark would hand their zeros to the map's ordinary treatment of numbers. The other numeric
// columns, such as Id_Objeto and LargoTotal, go without it, so a new column needs a decision on
// what its zero means.
const ColumnMap<TRCodificacion>& ColumnasCodificacion()
{
    using C = TRCodificacion;
    static const ColumnMap<C> m(QStringLiteral("Codificacion"),
                                {
                                    Col("Id_Codificacion", &C::IdCodificacion).clave(),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    Col("Id_Objeto", &C::IdObjeto),
                                    Col("Objeto", &C::Objeto),
                                    Col("Id_ConjuntoArt", &C::IdConjuntoArt).ceroComoCero(),
                                    Col("Prefijo", &C::Prefijo),
                                    Col("CompletaCharRelleno", &C::CompletaCharRelleno),
                                    Col("CharRelleno", &C::CharRelleno),
                                    Col("LargoTotal", &C::LargoTotal),
                                    Col("ProxNroCodigo", &C::ProxNroCodigo).ceroComoCero(),
                                    Col("Estado", &C::Estado),
                                });
    return m;
}

// Imagen is the one entry without a member pointer. Its value for the SQL text is computed from
// the record by BytesMySqlStr, and the function receives the record as const, so the entry offers
// no field for a read to fill; code that needs the stored picture has to fetch it in some other
// way. The lambda captures nothing, so it can stay in the static map for the whole run.
// Id_Comprobante and FechaHoraAlta have no field here.
const ColumnMap<TRConstanciaCuit>& ColumnasConstanciaCuit()
{
    using C = TRConstanciaCuit;
    static const ColumnMap<C> m(QStringLiteral("Empresas_ConstanciasCuit"),
                                {
                                    Col("Id_EmpConsCUIT", &C::IdEmpConsCUIT).clave(),
                                    Col("Id_Empresa", &C::IdEmpresa),
                                    ColFecha("FechaDesde", &C::FechaDesde),
                                    ColFecha("FechaHasta", &C::FechaHasta),
                                    ColCalculada<C>("Imagen", [](const C& c) { return BytesMySqlStr(c.Imagen); }),
                                    Col("Estado", &C::Estado),
                                },
                                {QStringLiteral("Id_Comprobante"), QStringLiteral("FechaHoraAlta")});
    return m;
}

// FechaAlta is mapped as date and time, not as a plain date, so the hour of entry is part of the
// value. Id_Entidad is an ordinary column; only Id_Zona is the key.
const ColumnMap<TRZona>& ColumnasZona()
{
    using Z = TRZona;
    static const ColumnMap<Z> m(QStringLiteral("Zonas"), {
                                                             Col("Id_Zona", &Z::IdZona).clave(),
                                                             Col("Id_Entidad", &Z::IdEntidad),
                                                             ColFechaHora("FechaAlta", &Z::FechaAlta),
                                                             Col("Codigo", &Z::Codigo),
                                                             Col("Descripcion", &Z::Descripcion),
                                                             Col("Estado", &Z::Estado),
                                                         });
    return m;
}

// EmpresaCategoriaDeFila fills a record from this map, and GrabarEmpresaCategoria picks
// Id_Entidad, Categoria, Observacion and Estado from it by name for both its insert and its
// update. Those names are plain strings there, so a column renamed here has to be renamed in both
// lists too; the compiler will not point it out. FechaHoraAlta is mapped for reading although that
// save does not list it.
const ColumnMap<TREmpresaCategoria>& ColumnasEmpresaCategoria()
{
    using C = TREmpresaCategoria;
    static const ColumnMap<C> m(QStringLiteral("Empresas_Categorias"),
                                {
                                    Col("Id_Categoria", &C::IdCategoria).clave(),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    ColFechaHora("FechaHoraAlta", &C::FechaHoraAlta),
                                    Col("Categoria", &C::Categoria),
                                    Col("Observacion", &C::Observacion),
                                    Col("Estado", &C::Estado),
                                });
    return m;
}

} // namespace trv
