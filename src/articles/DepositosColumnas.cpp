/*
 * Ties the columns of the two deposit tables to the members of their records, so that reading and
 * writing a row need no SQL per field. Each map is built once, on first use, and handed out by
 * reference; TDepositosABM gives the first one to its editable row. A new column needs its struct
 * member and its entry here together.
 */
#include "articles/DepositosColumnas.h"

namespace trv {

// The returned reference stays valid for the whole program, because the map is a local static;
// callers can keep it without copying. Its initialisation happens once even if two threads ask at
// the same moment.
const ColumnMap<TRDeposito>& ColumnasDeposito()
{
    using D = TRDeposito;
    // The quoted names are the table's column names and must match them letter for letter,
    // "Longuitud" and "Contaco" included: correcting the spelling here alone would break the link
    // to the table. The number in maximo is the longest text the column is declared with here, so
    // it has to change together with the column: Codigo 10, Nombre 60.
    static const ColumnMap<D> m(QStringLiteral("Depositos"),
                                {
                                    Col("Id_Deposito", &D::IdDeposito).clave(),
                                    Col("Id_Entidad", &D::IdEntidad),
                                    Col("Id_Sucursal", &D::IdSucursal),
                                    Col("Codigo", &D::Codigo).maximo(10),
                                    Col("Nombre", &D::Nombre).maximo(60),
                                    Col("Id_Pais", &D::IdPais),
                                    Col("Pais", &D::Pais).maximo(40),
                                    Col("CodigoProvincia", &D::CodigoProvincia),
                                    Col("Provincia", &D::Provincia).maximo(60),
                                    Col("Localidad", &D::Localidad).maximo(60),
                                    Col("CodPostal", &D::CodPostal).maximo(10),
                                    Col("Calle", &D::Calle).maximo(60),
                                    Col("CalleEntre1", &D::CalleEntre1).maximo(60),
                                    Col("CalleEntre2", &D::CalleEntre2).maximo(60),
                                    Col("Numero", &D::Numero),
                                    Col("NumeroHasta", &D::NumeroHasta),
                                    Col("Barrio", &D::Barrio).maximo(60),
                                    Col("Manzana", &D::Manzana).maximo(60),
                                    Col("Torre", &D::Torre).maximo(60),
                                    Col("UF", &D::UF).maximo(60),
                                    Col("Piso", &D::Piso).maximo(10),
                                    Col("Latitud", &D::Latitud),
                                    Col("Longuitud", &D::Longuitud),
                                    Col("Elevacion", &D::Elevacion),
                                    Col("Horario", &D::Horario).maximo(60),
                                    Col("Telefono", &D::Telefono).maximo(60),
                                    Col("EMail", &D::EMail).maximo(40),
                                    Col("Contaco", &D::Contaco).maximo(60),
                                    Col("Estado", &D::Estado).soloLectura(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

// One row says where and within which limits one article is kept in one deposit, so it carries
// both Id_Deposito and Id_Articulo beside its own key.
const ColumnMap<TRDepositoArt>& ColumnasDepositoArticulo()
{
    using A = TRDepositoArt;
    // Same rules as the map above. Ubicacion has no maximum set here, while Observacion allows a
    // long text of up to 65535.
    static const ColumnMap<A> m(QStringLiteral("Depositos_Articulos"),
                                {
                                    Col("Id_DeposArts", &A::IdDeposArts).clave(),
                                    Col("Id_Entidad", &A::IdEntidad),
                                    Col("Id_Deposito", &A::IdDeposito),
                                    Col("Id_Articulo", &A::IdArticulo),
                                    Col("Ubicacion", &A::Ubicacion),
                                    Col("StockMin", &A::StockMin),
                                    Col("StockMax", &A::StockMax),
                                    Col("Observacion", &A::Observacion).maximo(65535),
                                    Col("Estado", &A::Estado).soloLectura(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

} // namespace trv
