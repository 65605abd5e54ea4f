#pragma once
// The dispatch tracking records of a voucher: the record of a tracked sales
// invoice or delivery note, and one row per stage it reached.
#include "core/data/ColumnMap.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

// A row of ExpedicionComprobantes.
struct TRExpedicionComprobante {
    qint64 IdExpComp = 0;
    qint64 IdEntidad = 0;
    quint16 IdSucursal = 0;
    qint64 IdComprobante = 0;
    qint64 IdEmpresa = 0;
    double FechaHoraAlta = 0;
    qint64 IdEmpTransporte = 0;
    // The carrier company's name or the voucher's free-text carrier, stored
    // as typed.
    QString Expreso;
    qint32 IdUsuario = 0;
    quint8 Estado = 5;
};
// Written with the server's time of creation.
const ColumnMap<TRExpedicionComprobante>& ColumnasExpedicionComprobante();

// A stage reached, as the record writers insert it (a row of
// ExpedicionComprobantesEstadosExp; the dispatch-state windows fill the
// rest). The stage is a SQL expression: a stage function of the database.
struct TRExpedicionEstadoExp {
    qint64 IdExpComp = 0;
    QString EstadoExpSql;
    qint32 IdUsuario = 0;
    quint8 Estado = 5;
};
const ColumnMap<TRExpedicionEstadoExp>& ColumnasExpedicionEstadoExp();

} // namespace trv
