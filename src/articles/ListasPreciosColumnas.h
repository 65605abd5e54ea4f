#pragma once
// The column map of ListasPrecios.
#include "core/data/ColumnMap.h"

#include <QDate>
#include <QString>

namespace trv {

// Kinds of price-list format.
inline constexpr quint8 kTipoListaStandard = 1;
inline constexpr quint8 kTipoListaEtiquetas = 2;

// A saved price-list format: which articles, four price columns and how the
// prices are printed, as a list or as labels.
struct TRListaPrecio {
    qint32 IdListaPrecio = 0;
    qint64 IdEntidad = 0;
    qint32 IdSucursal = 0;
    quint8 TipoLista = kTipoListaStandard;
    QString Titulo;
    QString Rubros;
    qint64 IdMarca = 0;
    bool IncluyeTitulos = false;
    QString Preciocol1EqEnArticulos, Preciocol2EqEnArticulos, Preciocol3EqEnArticulos, Preciocol4EqEnArticulos;
    QString TituloCol1, TituloCol2, TituloCol3, TituloCol4;
    bool Col1Activa = false, Col2Activa = false, Col3Activa = false, Col4Activa = false;

    // Price column n (0 to 3): the Articulos column it prints, its title and
    // whether it is printed.
    const QString& PrecioCol(int n) const;
    const QString& TituloCol(int n) const;
    bool ColActiva(int n) const;
    double RecargoLista = 0;
    bool PreciosConIva = false;
    bool PreciosConImpuestos = false;
    qint32 DigitosSig = 0;
    char DivisaListado = 'P';
    QString MensajeInf1;
    QString MensajeInf2;
    double FechaUltImp = 0;
    qint32 FuenteTamanio = 8;
    bool CodigoExtenso = false;
    bool EncuadraDetalle = false;
    bool AgrupaXConjYRubros = false;
    bool AgrupaXMarca = false;
    bool SoloOfertas = false;
    bool EnfatizaOfertas = false;
    bool ImprimeMarcas = false;
    qint32 IdConjunto = 0;
    bool ImprimeArtsConPrecioCero = false;
    QDate SoloConPreciosModifDesde;
    quint8 NroEtiFomrsIni = 0;
    bool SoloProductosConStock = false;
    qint32 Estado = 20;
};
// FechaAlta, FechaModif and FechaBaja are not written by the system;
// FechaUltImp only by printing.
const ColumnMap<TRListaPrecio>& ColumnasListaPrecio();

} // namespace trv
