#pragma once
// The ten temporary tables in which a collection or payment being composed
// keeps its means and withholdings, one table per kind, on the program's
// one connection: cash, bank transfers, cheques, card coupons, the VAT,
// income-tax, gross-income, social-security and other withholdings, and the
// credit notes applied.
#include <QString>
#include <QStringList>

namespace trv {

// The tables, in the order the script makes them.
const QStringList& TablasTemporalesConformacion();

// The statements: for each table "CREATE OR REPLACE TEMPORARY TABLE"
// (InnoDB, latin1 with the Spanish collation), which replaces the
// connection's own table of that name and never a permanent one.
QStringList SentenciasTablasTemporalesConformacion();

// Makes the ten tables empty, one statement each, sent as they are (no
// script to split). Database errors reach the caller as a script's would
// (ScriptSQLError naming the statement).
void CrearTablasTemporalesConformacion();
// Leaves one of the ten tables empty: the connection's own, made when it
// has none yet (a permanent table of that name is never touched), then
// emptied. Database errors as CrearTablasTemporalesConformacion's.
void VaciarTablaTemporalConformacion(const QString& Tabla);

} // namespace trv
