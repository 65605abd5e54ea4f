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

// The script: for each table "DROP TEMPORARY TABLE IF EXISTS" and "CREATE
// TEMPORARY TABLE" (InnoDB, latin1 with the Spanish collation).
QString ScriptTablasTemporalesConformacion();

// Drops and creates the ten tables empty. Database errors reach the caller.
void CrearTablasTemporalesConformacion();

} // namespace trv
