#pragma once
// SQL literal builders and clause splitters.
//
// SQL is assembled as text, line by line, and every value enters it through
// one of these builders: each returns the complete token (quotes included)
// or the bare word NULL, so callers write a column, "=" and the builder's
// result. Nothing else may put a value into SQL text. Date and time literals
// (FechaMySqlSTR, HoraMySqlSTR, FechaHoraMySqlSTR) come from
// core/text/Fechas.h.
#include "core/text/Fechas.h"

#include <QString>
#include <QStringList>

namespace trv {

// Text literal: NULL when the text is empty or starts with character 0;
// otherwise trimmed (codes <= 32 at both ends) and quoted, NULL when nothing
// is left. Inside, an apostrophe becomes the acute accent "´", a backslash
// "/" and character 0 a blank, so the literal can never be closed early or
// escaped whatever the text holds. Every other character is kept.
QString StrMySqlStr(const QString& s);
// StrMySqlStr, or `ValorVacio` (written as given) when that gives NULL.
QString StrMySqlStrEspecial(const QString& s, const QString& ValorVacio);
// Decimal digits; NULL for 0 (an absent id is stored as NULL).
QString IntMySqlStr(qint32 i);
QString Int64MySqlStr(qint64 i);
// Truncated (never rounded) to `CantidadDigitos` decimals, point separator,
// never NULL: 0 gives 0, 1.239 gives 1.23, 5 gives 5. Throws
// ConvertError for NaN and infinities, which have no SQL form.
QString RealMySqlStr(quint8 CantidadDigitos, double Valor);
// The bare words True and False.
QString BoolMySqlStr(bool B);
// An id list without one leading and one trailing comma.
QString LimpiarWhereINIds(const QString& WhereINIds);

// Clause splitters: the lines of one clause of a query's SQL, joined by a
// carriage return after every line except the last line of the whole SQL.
// Keywords are looked for anywhere in the upper-cased line; lines holding
// the comment marker of the clause ("-- WHERE" ...) are never taken.
QString GetSELECTFromQuery(const QStringList& sql);
QString GetFROMFromQuery(const QStringList& sql);
QString GetWHEREFromQuery(const QStringList& sql);
QString GetGROUPBYFromQuery(const QStringList& sql);
QString GetORDERFromQuery(const QStringList& sql);
QString GetLIMITFromQuery(const QStringList& sql);
QString GetHAVINGFromQuery(const QStringList& sql);

// Base64 of the UTF-8 bytes, with CR LF after every 76 characters of output.
QString EncodeBase64(const QString& TextIn);

} // namespace trv
