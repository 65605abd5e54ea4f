#pragma once
// The rows of a query read from the bytes the server sent, beside the
// driver's own reading of them. The driver turns every value it is asked
// for into a variant: it looks up the lengths of the whole row again, makes
// a text of the bytes and, for numbers, parses that text once more than the
// record needs. A wide record read many rows at a time spends most of its
// reading there. Here the row's lengths are taken once, and a column whose
// server type says what its bytes are is read straight from them: whole
// numbers, reals and texts. Everything else, and every row when the bytes
// are not at hand, is read through the driver as before.
//
// Both ways give the same value: a whole number's digits, a real's text
// parsed with correct rounding, a text's UTF-8; NULL is left to the caller.
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <vector>

namespace trv {

// A number as the server writes it: read straight from its digits, and what
// is not plain digits (spaces, an exponent for a whole number) the general
// way, as a text would be read.
qint64 EnteroDeBytes(const char* p, qsizetype n);
double RealDeBytes(const char* p, qsizetype n);

class FilasCrudas {
public:
    // What a column's bytes hold, by its server type.
    enum class Clase : quint8 {
        Otra,   // read it through the driver
        Entero, // signed whole numbers, and unsigned ones of up to 32 bits
        Real,   // FLOAT, DOUBLE and DECIMAL, as the server writes them
        Texto,  // character and byte strings, ENUM and SET
    };

    // `q` has run its statement and stands before its first row.
    explicit FilasCrudas(QSqlQuery& q);

    // Moves the query to its next row; false after the last one.
    bool siguiente();

    // The class of a column; Otra when the rows cannot be read from their
    // bytes (a prepared statement, a numerical precision other than the
    // driver's default, another driver).
    Clase clase(int i) const;
    // The names of the result's columns, as the server gave them, without
    // the description of every column the driver's record makes (empty
    // when the rows cannot be read from their bytes).
    const QStringList& nombres() const { return m_nombres; }
    // Whether the current row's bytes are at hand; when not, every column
    // of the row is read through the driver.
    bool crudo() const { return m_fila != nullptr; }

    // Values of the current row (crudo() and a column of a class other
    // than Otra).
    bool nulo(int i) const { return m_fila[i] == nullptr; }
    qint64 entero(int i) const { return EnteroDeBytes(m_fila[i], qsizetype(m_largos[i])); }
    double real(int i) const { return RealDeBytes(m_fila[i], qsizetype(m_largos[i])); }
    QString texto(int i) const { return QString::fromUtf8(m_fila[i], qsizetype(m_largos[i])); }

private:
    QSqlQuery& m_q;
    void* m_resultado = nullptr; // the client library's result of the query
    std::vector<Clase> m_clases; // empty when the bytes are never at hand
    QStringList m_nombres;
    char** m_fila = nullptr;
    const unsigned long* m_largos = nullptr;
};

} // namespace trv
