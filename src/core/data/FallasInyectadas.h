#pragma once
// Forced failures for tests: a statement of the central connection chosen by
// its kind, its table and its order fails exactly as if the server had
// refused it (a DbError with a server error number and the statement), so
// that a caller's failure path is proven with the error it meets in use.
//
// Nothing is armed in the program: every statement then runs untouched. The
// state belongs to the process; tests arm it, run the work and clear it.
#include <QList>
#include <QString>

#include <functional>

namespace trv {

// The server error number the forced failure carries (the one a signal
// raised by a routine or trigger gives).
inline constexpr int CodigoFallaInyectada = 1644;

// The n-th statement (1 for the first) run from now on whose kind is verbo
// ("INSERT", "UPDATE", "DELETE", "SELECT", "CALL" ...; empty: any kind) and
// whose first table is tabla (empty: any table; compared without case)
// fails. REPLACE counts as INSERT. Several rules may be armed at once; each
// fails once, then lets statements through.
void InyectarFalla(const QString& verbo, const QString& tabla, int enesima = 1);
// The same rule, but the statement is held instead of failed: `pausa` runs
// just before it (a workstation of a test held by the server, then killed).
void InyectarPausa(const QString& verbo, const QString& tabla, int enesima, std::function<void()> pausa);
// Disarms every rule and stops recording.
void QuitarFallasInyectadas();
// Whether an armed rule has not failed yet.
bool HayFallasPendientes();

// One statement seen: its kind and its first table, as the rules read them.
struct TSentenciaVista {
    QString verbo;
    QString tabla;
    bool operator==(const TSentenciaVista&) const = default;
};
// Starts (again, from empty) keeping every statement run, so a test can
// list the points where a piece of work may fail and fail each in turn.
// With `conTexto` each statement's text and the moment it was sent are kept
// too, for a bench to show where a piece of work spends its time.
void RegistrarSentencias(bool conTexto = false);
QList<TSentenciaVista> SentenciasRegistradas();
struct TSentenciaTrazada {
    qint64 nanosegundos = 0; // when it was sent, on a monotonic clock
    QString sql;
};
QList<TSentenciaTrazada> SentenciasTrazadas();

// The kind and first table of a statement (comments and blanks before it
// skipped; the table without quotes or schema).
TSentenciaVista ClasificarSentencia(const QString& sql);
// Its kind alone: the first word, in capitals, after blanks and comments
// (REPLACE counted as INSERT); empty when it does not start with one.
QString VerboSentencia(const QString& sql);

// Called by the data module before it runs a statement: records it when
// recording, and raises the forced DbError when a rule picks it.
void VerificarFallaInyectada(const QString& sql);

} // namespace trv
