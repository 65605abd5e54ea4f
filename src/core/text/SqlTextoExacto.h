#pragma once
// Text literals that keep a text exactly as typed, for the values compared
// or stored as the user wrote them (article codes, a supplier's own article
// code): an apostrophe, a backslash or a "%" in them stays what it is.
#include <QString>

namespace trv {

// Quoted unchanged (not trimmed; empty gives ''), an apostrophe doubled, a
// backslash doubled and character 0 written as its escape, so the literal is
// closed only by its own last quote and the server reads back the very text
// given.
QString StrMySqlStrExacto(const QString& s);
// The same for a value stored as typed: trimmed, NULL when nothing is left.
QString StrMySqlStrExactoONull(const QString& s);

} // namespace trv
