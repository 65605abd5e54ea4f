#pragma once
// What the financing windows do with the data: a parameter set shown and
// simulated, a new set derived from it, and the company's financing
// conditions kept in their one row.
#include "invoicing/Financiacion.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace trv {

// A parameter set as the window shows it, whatever its state, with its
// observation; false for id 0 or no row.
bool LeerParametrosFinanciacion(qint32 IdFinanParam, TRFinanciacionParametros& P, QString& Observacion);

// A new set from a shown one: the company, start date, cancellation limit,
// method, application, rate, currency, due day, weekday flags and amount;
// nothing else (no exchange rate, due-day flag, observation or voucher).
TRFinanciacionParametros CopiaNuevosParametros(const TRFinanciacionParametros& P);
// Inserts the new set with its observation (one transaction) and gives its
// id.
qint32 InsertarParametrosFinanciacion(const TRFinanciacionParametros& P, const QString& Observacion);

inline const QString kSimulacionSinImporte = QStringLiteral("Debe indicar un Importe");
inline const QString kSimulacionSinInteres = QStringLiteral("Debe indicar un Interes");
inline const QString kCaptionSimulacion = QStringLiteral("Simulación de calculo");

// The four lines of the simulation, joined by carriage returns: each label
// padded to 25, " : ", the value padded on the left to 15.
QString TextoSimulacionFinanciacion(const TRFinanciacionParametros& P, TDateTime AFecha, double TotalIntereses);
// The interest the set would give from Desde (a moment) to AFecha, as the
// four lines; none when the routine gives nothing (a target before today).
std::optional<QString> SimularFinanciacion(const TRFinanciacionParametros& P, TDateTime Desde, TDateTime AFecha);

// The currencies neither annulled nor deleted: code and name.
QList<QPair<char, QString>> DivisasFinanciacion();

// ---- The company's conditions --------------------------------------------

inline const QString kFaltanDatosFinanciacion =
    QStringLiteral("Debe establecer configuración previamente antes de Generar una Financiación");
inline const QString kDatosFinanciacionIlegibles =
    QStringLiteral("No se pudieron crear las condiciones de financiación de la empresa.");
// The active company's row, inserted once when missing; raises
// ErrorAlUsuario kDatosFinanciacionIlegibles when it still cannot be read.
TRDatosFinanciacion AbrirOCrearDatosFinanciacion();
// Writes the row's editable columns.
void GuardarDatosFinanciacion(const TRDatosFinanciacion& R);
// Writes the interest-bearing voucher types at once.
void GuardarCompsINAplicaInteres(const TRDatosFinanciacion& R);
// "Comprobante/s a los cuales se les aplica Intereses : ", a carriage return
// and each type of the set text followed by "; ".
QString HintComprobantesConIntereses(const QString& CompsIN);

} // namespace trv
