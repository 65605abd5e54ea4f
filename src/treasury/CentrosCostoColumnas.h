#pragma once
// The column maps of the cost-centre tables: the concepts, their
// sub-concepts and the amounts the cash vouchers charge to them.
#include "core/data/ColumnMap.h"
#include "core/text/Fechas.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// A row of CajaCentroDeCostosConceptos (IdCCCpto 0) or of
// CajaCentroDeCostosSubConceptos (IdCCCpto the concept it belongs to).
// Codes and descriptions are kept in capitals.
struct TRCentroDeCostoFila {
    qint64 Id = 0;
    qint64 IdEntidad = 0;
    qint64 IdCCCpto = 0;
    QString Codigo;
    QString Descripcion;
    bool ChequearLimite = false;
    double Limite = 0;
};

// One amount of a voucher charged to a sub-concept, on the active branch.
// Its concept is taken from the sub-concept and its time is the server's,
// both as the row is written.
struct TRCentroDeCostoDet {
    qint64 IdCCDet = 0;
    qint64 IdEntidad = 0;
    qint32 IdSucursal = 0;
    qint64 IdCajaEnt = 0;
    qint32 IdComprobante = 0;
    qint64 IdSubCCCpto = 0;
    qint32 IdEmpresa = 0;
    TDateTime Fecha = 0;
    double Importe = 0;
};

// CajaCentroDeCostosConceptos; Divisa and Estado keep the table's defaults.
const ColumnMap<TRCentroDeCostoFila>& ColumnasCentroDeCostoConcepto();
// CajaCentroDeCostosSubConceptos; Divisa and Estado keep the table's defaults.
const ColumnMap<TRCentroDeCostoFila>& ColumnasCentroDeCostoSubConcepto();
// CajaCentroDeCostosDet; Estado keeps the table's default.
const ColumnMap<TRCentroDeCostoDet>& ColumnasCentroDeCostoDet();

} // namespace trv
