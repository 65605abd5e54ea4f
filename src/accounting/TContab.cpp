/*
 * Gives the accounting records their access by number and their mapping to database tables. Level
 * lengths and ancestors are separate fields, so LargoNivel, Padre and SetPadre turn a number
 * counted from 1 into a field, and Profundidad walks the ancestors with Padre. Each map function
 * builds the ColumnMap of its table once, on the first call, and hands out a reference to that
 * same object afterwards. A struct member is tied to its column by its entry here, so a new column
 * needs both.
 */
#include "accounting/TContab.h"

namespace trv {

// The defaults give 1, 1, 1, 2 and 3 digits for levels 1 to 5, 8 in all, as many as the # signs in
// the default MaskCuenta. The 0 for other numbers adds nothing to a sum of lengths.
quint8 TRContabDatos::LargoNivel(int n) const
{
    switch (n) {
    case 1: return PCLargoNivel1;
    case 2: return PCLargoNivel2;
    case 3: return PCLargoNivel3;
    case 4: return PCLargoNivel4;
    case 5: return PCLargoNivel5;
    case 6: return PCLargoNivel6;
    case 7: return PCLargoNivel7;
    default: return 0;
    }
}

namespace {
using C = TRCuentaContable;
// Entry n - 1 is the member of ancestor n, so the order here gives the ancestors their numbers. If
// kMaxPadresCuenta grows without new entries, the added places hold null member pointers, and
// using one is undefined behaviour.
constexpr qint32 C::*kPadres[kMaxPadresCuenta] = {
    &C::Id_CCPadre1,  &C::Id_CCPadre2,  &C::Id_CCPadre3,  &C::Id_CCPadre4,  &C::Id_CCPadre5,
    &C::Id_CCPadre6,  &C::Id_CCPadre7,  &C::Id_CCPadre8,  &C::Id_CCPadre9,  &C::Id_CCPadre10,
    &C::Id_CCPadre11, &C::Id_CCPadre12, &C::Id_CCPadre13, &C::Id_CCPadre14,
};
} // namespace

qint32 TRCuentaContable::Padre(int n) const { return n >= 1 && n <= kMaxPadresCuenta ? this->*kPadres[n - 1] : 0; }

// A number outside 1 to 14 is ignored without a sign to the caller, so code that adds an ancestor
// has to check the depth first, as AgregarSubCuenta does.
void TRCuentaContable::SetPadre(int n, qint32 id)
{
    if (n >= 1 && n <= kMaxPadresCuenta)
        this->*kPadres[n - 1] = id;
}

// Counting stops at the first gap: ancestors 10, 25, 0, 40 give 2, and the 40 is not seen.
// Ancestors must therefore be filled from number 1 without holes. A top account gives 0, and
// fourteen filled ancestors give 14.
int TRCuentaContable::Profundidad() const
{
    int d = 0;
    while (d < kMaxPadresCuenta && Padre(d + 1) != 0)
        ++d;
    return d;
}

const ColumnMap<TRContabDatos>& ColumnasContabDatos()
{
    using D = TRContabDatos;
    // A static local is built by the first caller, and C++ makes other threads wait until it is
    // complete. Callers can keep the reference while the program runs and need no copy of the map.
    static const ColumnMap<D> m(QStringLiteral("ContabDatos"),
                                {
                                    Col("Id_ContabDato", &D::IdContabDato).clave(),
                                    Col("Id_Entidad", &D::IdEntidad).sinActualizar(),
                                    Col("PCCantidadNiveles", &D::PCCantidadNiveles).ceroComoCero(),
                                    Col("PCLargoNivel1", &D::PCLargoNivel1).ceroComoCero(),
                                    Col("PCLargoNivel2", &D::PCLargoNivel2).ceroComoCero(),
                                    Col("PCLargoNivel3", &D::PCLargoNivel3).ceroComoCero(),
                                    Col("PCLargoNivel4", &D::PCLargoNivel4).ceroComoCero(),
                                    Col("PCLargoNivel5", &D::PCLargoNivel5).ceroComoCero(),
                                    Col("PCLargoNivel6", &D::PCLargoNivel6).ceroComoCero(),
                                    Col("PCLargoNivel7", &D::PCLargoNivel7).ceroComoCero(),
                                    Col("MaskCuenta", &D::MaskCuenta),
                                    Col("Id_EjercicioActivo", &D::IdEjercicioActivo).ceroComoCero(),
                                    Col("ProxNroAsiento", &D::ProxNroAsiento).ceroComoCero(),
                                    Col("Id_CtaDefCptosVenta", &D::IdCtaDefCptosVenta),
                                    Col("Id_CtaDefCptosCompra", &D::IdCtaDefCptosCompra),
                                    Col("PreguntaImputacionCtaNuevoObjeto", &D::PreguntaImputacionCtaNuevoObjeto),
                                    Col("GeneraAsientosAuto", &D::GeneraAsientosAuto),
                                    Col("Estado", &D::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// LastUpdate is listed apart from the columns, as no member of the record holds it. FDesde and
// FHasta go through ColFecha, like the other TDateTime members of these records, and not through
// Col.
const ColumnMap<TREjercicioContable>& ColumnasContabEjercicios()
{
    using E = TREjercicioContable;
    static const ColumnMap<E> m(QStringLiteral("ContabEjercicios"),
                                {
                                    Col("Id_Ejercicio", &E::IdEjercicio).clave(),
                                    Col("Id_Entidad", &E::IdEntidad).sinActualizar(),
                                    Col("Periodo", &E::Periodo).maximo(60),
                                    ColFecha("FDesde", &E::FDesde),
                                    ColFecha("FHasta", &E::FHasta),
                                    Col("Numero", &E::Numero),
                                    Col("Estado", &E::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// TPlanDeCuentas selects with this map's listaLectura and fills records with its leer, so both
// follow one list. Grabar names six of these columns as text; renaming one here means renaming it
// there. IdEjercicio has no entry, so an account read from the table leaves it at 0.
const ColumnMap<TRCuentaContable>& ColumnasContabCuentas()
{
    static const ColumnMap<C> m(QStringLiteral("ContabCuentas"),
                                {
                                    Col("Id_CuentaContab", &C::IdCuentaContab).clave(),
                                    Col("Id_Entidad", &C::IdEntidad).sinActualizar(),
                                    Col("Codigo", &C::Codigo).maximo(20),
                                    Col("Descripcion", &C::Descripcion).maximo(120),
                                    Col("Imputable", &C::Imputable),
                                    Col("Habilitada", &C::Habilitada),
                                    Col("SaldoHabitual", &C::SaldoHabitual),
                                    Col("LeyendaDebe", &C::LeyendaDebe).maximo(120),
                                    Col("LeyendaHaber", &C::LeyendaHaber).maximo(120),
                                    Col("Id_CCPadre1", &C::Id_CCPadre1).linea(),
                                    Col("Id_CCPadre2", &C::Id_CCPadre2),
                                    Col("Id_CCPadre3", &C::Id_CCPadre3),
                                    Col("Id_CCPadre4", &C::Id_CCPadre4),
                                    Col("Id_CCPadre5", &C::Id_CCPadre5),
                                    Col("Id_CCPadre6", &C::Id_CCPadre6),
                                    Col("Id_CCPadre7", &C::Id_CCPadre7),
                                    Col("Id_CCPadre8", &C::Id_CCPadre8),
                                    Col("Id_CCPadre9", &C::Id_CCPadre9),
                                    Col("Id_CCPadre10", &C::Id_CCPadre10),
                                    Col("Id_CCPadre11", &C::Id_CCPadre11),
                                    Col("Id_CCPadre12", &C::Id_CCPadre12),
                                    Col("Id_CCPadre13", &C::Id_CCPadre13),
                                    Col("Id_CCPadre14", &C::Id_CCPadre14),
                                    Col("Estado", &C::Estado).ceroComoCero().sinInsertar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// IdEjercicio has 16 bits in an entry and 32 in the fiscal year record, so a year's id must not
// pass 65535 to survive the copy into an entry. Concepto's limit of 120 is also the length the
// entry window lets the user type.
const ColumnMap<TRAsiento>& ColumnasContabAsientos()
{
    using A = TRAsiento;
    static const ColumnMap<A> m(QStringLiteral("ContabAsientos"),
                                {
                                    Col("Id_Asiento", &A::IdAsiento).clave(),
                                    Col("Id_Entidad", &A::IdEntidad),
                                    Col("Id_Ejercicio", &A::IdEjercicio),
                                    ColFecha("Fecha", &A::Fecha),
                                    Col("NroAsiento", &A::NroAsiento),
                                    Col("Concepto", &A::Concepto).maximo(120),
                                    Col("Divisa", &A::Divisa),
                                    Col("CotizacionDivisa", &A::CotizacionDivisa),
                                    Col("Estado", &A::Estado).ceroComoCero().sinInsertar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// Company, year and date stand in the line as well as in the header, so a change of an entry's
// date has to reach both tables. The side of an amount is told by its column, ValorDebe or
// ValorHaber.
const ColumnMap<TRAsientoDet>& ColumnasContabAsientosDetalle()
{
    using L = TRAsientoDet;
    static const ColumnMap<L> m(QStringLiteral("ContabAsientosDetalle"),
                                {
                                    Col("Id_AsientoDet", &L::IdAsientoDet).clave(),
                                    Col("Id_Entidad", &L::IdEntidad),
                                    Col("Id_Ejercicio", &L::IdEjercicio),
                                    ColFecha("Fecha", &L::Fecha),
                                    Col("Id_Asiento", &L::IdAsiento),
                                    Col("Id_CuentaContab", &L::IdCuentaContab),
                                    Col("ValorDebe", &L::ValorDebe),
                                    Col("ValorHaber", &L::ValorHaber),
                                    Col("Estado", &L::Estado).ceroComoCero().sinInsertar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// The five account columns hold 64-bit ids, while an account's own id has 32 bits; going from here
// to an account narrows the value.
const ColumnMap<TRImputacionContable>& ColumnasContabImputacion()
{
    using I = TRImputacionContable;
    static const ColumnMap<I> m(QStringLiteral("ContabImputacion"),
                                {
                                    Col("Id_ImputacionContab", &I::IdImputacionContab).clave(),
                                    Col("Id_Entidad", &I::IdEntidad),
                                    Col("Id_GrupoImputacionContab", &I::IdGrupoImputacionContab),
                                    Col("Id_TipoImputContab", &I::IdTipoImputContab),
                                    Col("Id_Objeto", &I::IdObjeto),
                                    Col("Id_Provincia", &I::IdProvincia).ceroComoCero(),
                                    Col("Divisa", &I::Divisa),
                                    Col("Codigo", &I::Codigo).maximo(60),
                                    Col("Descripcion", &I::Descripcion).maximo(120),
                                    Col("Id_CuentaContab1", &I::IdCuentaContab1).linea(),
                                    Col("Id_CuentaContab2", &I::IdCuentaContab2),
                                    Col("Id_CuentaContab3", &I::IdCuentaContab3),
                                    Col("Id_CuentaContabAper", &I::IdCuentaContabAper),
                                    Col("Id_CuentaContabCierre", &I::IdCuentaContabCierre),
                                    Col("Estado", &I::Estado).ceroComoCero().sinInsertar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// Of the maps here this is the one without Id_Entidad: the company of a link is found through its
// entry, by Id_Asiento.
const ColumnMap<TRAsientoComprobante>& ColumnasContabRAsientosComprobantes()
{
    using R = TRAsientoComprobante;
    static const ColumnMap<R> m(QStringLiteral("ContabRAsientosComprobantes"),
                                {
                                    Col("Id_RAsientoComp", &R::IdRAsientoComp).clave(),
                                    Col("Id_Asiento", &R::IdAsiento),
                                    Col("Id_Comp", &R::IdComp),
                                    Col("TipoComp", &R::TipoComp),
                                    Col("Estado", &R::Estado).ceroComoCero().sinInsertar(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
