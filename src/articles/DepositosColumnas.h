#pragma once
// The column maps of Depositos and Depositos_Articulos.
#include "articles/TArticulos.h"
#include "core/data/ColumnMap.h"

#include <QString>

namespace trv {

// A deposit of the company and where it is.
struct TRDeposito {
    qint64 IdDeposito = 0;
    qint64 IdEntidad = 0;
    qint32 IdSucursal = 0;
    QString Codigo;
    QString Nombre;
    qint32 IdPais = 0;
    QString Pais;
    qint32 CodigoProvincia = 0;
    QString Provincia;
    QString Localidad;
    QString CodPostal;
    QString Calle;
    QString CalleEntre1;
    QString CalleEntre2;
    qint32 Numero = 0;
    qint32 NumeroHasta = 0;
    QString Barrio;
    QString Manzana;
    QString Torre;
    QString UF;
    QString Piso;
    double Latitud = 0;
    double Longuitud = 0;
    double Elevacion = 0;
    QString Horario;
    QString Telefono;
    QString EMail;
    QString Contaco;
    qint32 Estado = 0;
};
// LastUpdate and Estado keep the table's defaults on insert.
const ColumnMap<TRDeposito>& ColumnasDeposito();
// Estado keeps the table's default on insert and is never updated here.
const ColumnMap<TRDepositoArt>& ColumnasDepositoArticulo();

} // namespace trv
