/*
 * Ties the TRListaPrecio record to the rows of ListasPrecios and gives numbered access to its four
 * price columns. The table keeps those columns as separate fields, so the accessors turn a
 * position from 0 to 3 into the matching member and let callers loop over them. The column map
 * pairs table column names with record members, and code that reads or writes a format through it
 * depends on those pairs staying right.
 */
#include "articles/ListasPreciosColumnas.h"

namespace trv {

namespace {
using L = TRListaPrecio;
} // namespace

// Picks the member through a table of addresses, so the result refers to the record's own string
// and is valid only while that record lives. A position out of range is clamped, not rejected: -1
// gives column 1 and 7 gives column 4.
const QString& TRListaPrecio::PrecioCol(int n) const
{
    const QString* c[4] = {&Preciocol1EqEnArticulos, &Preciocol2EqEnArticulos, &Preciocol3EqEnArticulos,
                           &Preciocol4EqEnArticulos};
    return *c[qBound(0, n, 3)];
}

const QString& TRListaPrecio::TituloCol(int n) const
{
    // The order must match PrecioCol and ColActiva, because position n has to mean the same
    // printed column in the three of them.
    const QString* c[4] = {&TituloCol1, &TituloCol2, &TituloCol3, &TituloCol4};
    return *c[qBound(0, n, 3)];
}

bool TRListaPrecio::ColActiva(int n) const
{
    // Here the flags are copied, which is enough because the result is returned by value.
    const bool c[4] = {Col1Activa, Col2Activa, Col3Activa, Col4Activa};
    return c[qBound(0, n, 3)];
}

const ColumnMap<TRListaPrecio>& ColumnasListaPrecio()
{
    // Built once, on the first call, and shared by later callers. The key mark on Id_ListaPrecio
    // singles out the column that identifies a row. Estado and FechaUltImp are marked read-only,
    // as they change through their own operations and not by saving an edited format. A new member
    // of the record needs its own entry here, otherwise the map knows nothing of it.
    static const ColumnMap<L> m(QStringLiteral("ListasPrecios"),
                                {
                                    Col("Id_ListaPrecio", &L::IdListaPrecio).clave(),
                                    Col("Id_Entidad", &L::IdEntidad),
                                    Col("Id_Sucursal", &L::IdSucursal),
                                    Col("TipoLista", &L::TipoLista),
                                    Col("Titulo", &L::Titulo).maximo(50),
                                    Col("Rubros", &L::Rubros).maximo(255),
                                    Col("Id_Marca", &L::IdMarca),
                                    Col("IncluyeTitulos", &L::IncluyeTitulos),
                                    Col("Preciocol1EqEnArticulos", &L::Preciocol1EqEnArticulos).maximo(20),
                                    Col("Preciocol2EqEnArticulos", &L::Preciocol2EqEnArticulos).maximo(20),
                                    Col("Preciocol3EqEnArticulos", &L::Preciocol3EqEnArticulos).maximo(20),
                                    Col("Preciocol4EqEnArticulos", &L::Preciocol4EqEnArticulos).maximo(20),
                                    Col("TituloCol1", &L::TituloCol1).maximo(20),
                                    Col("TituloCol2", &L::TituloCol2).maximo(20),
                                    Col("TituloCol3", &L::TituloCol3).maximo(20),
                                    Col("TituloCol4", &L::TituloCol4).maximo(20),
                                    Col("Col1Activa", &L::Col1Activa),
                                    Col("Col2Activa", &L::Col2Activa),
                                    Col("Col3Activa", &L::Col3Activa),
                                    Col("Col4Activa", &L::Col4Activa),
                                    Col("RecargoLista", &L::RecargoLista).decimales(2),
                                    Col("PreciosConIva", &L::PreciosConIva),
                                    Col("PreciosConImpuestos", &L::PreciosConImpuestos),
                                    Col("DigitosSig", &L::DigitosSig),
                                    Col("DivisaListado", &L::DivisaListado),
                                    Col("MensajeInf1", &L::MensajeInf1).maximo(50),
                                    Col("MensajeInf2", &L::MensajeInf2).maximo(50),
                                    ColFechaHora("FechaUltImp", &L::FechaUltImp).soloLectura(),
                                    Col("FuenteTamanio", &L::FuenteTamanio),
                                    Col("CodigoExtenso", &L::CodigoExtenso),
                                    Col("EncuadraDetalle", &L::EncuadraDetalle),
                                    Col("AgrupaXConjYRubros", &L::AgrupaXConjYRubros),
                                    Col("AgrupaXMarca", &L::AgrupaXMarca),
                                    Col("SoloOfertas", &L::SoloOfertas),
                                    Col("EnfatizaOfertas", &L::EnfatizaOfertas),
                                    Col("ImprimeMarcas", &L::ImprimeMarcas),
                                    Col("Id_Conjunto", &L::IdConjunto),
                                    Col("ImprimeArtsConPrecioCero", &L::ImprimeArtsConPrecioCero),
                                    Col("SoloConPreciosModifDesde", &L::SoloConPreciosModifDesde),
                                    Col("NroEtiFomrsIni", &L::NroEtiFomrsIni),
                                    Col("SoloProductosConStock", &L::SoloProductosConStock),
                                    Col("Estado", &L::Estado).soloLectura(),
                                },
                                {QStringLiteral("FechaAlta"), QStringLiteral("FechaModif"), QStringLiteral("FechaBaja"),
                                 QStringLiteral("LastUpdate")});
    // Callers get a reference to the static map, which they may keep.
    return m;
}

} // namespace trv
