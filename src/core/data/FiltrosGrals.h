#pragma once
// General filters: the conditions that keep a query to the active company,
// branch, point of sale or seller and leave out annulled or deleted rows,
// either as condition text or written into a query's SQL lines.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace trv {

class DataCursor;

enum TFiltroGral : quint8 {
    fgIdEnt,       // rows of the active company
    fgIdSuc,       // rows of the active branch
    fgIdPtoVta,    // rows of the default general point of sale
    fgNotIdPtoVta, // rows outside the active user's denied points of sale
    fgIdVendedor,  // rows of the active user's seller
    fgEEliminado,  // rows not deleted (Estado 22)
    fgEAnulado,    // rows not annulled (Estado 3)
    fgEActivo      // only active rows (Estado 20)
};

// A set of general filters.
class TFiltrosGrals {
public:
    constexpr TFiltrosGrals() = default;
    constexpr TFiltrosGrals(std::initializer_list<TFiltroGral> flags)
    {
        for (TFiltroGral f : flags)
            m_bits = quint8(m_bits | bit(f));
    }
    constexpr bool contains(TFiltroGral f) const { return (m_bits & bit(f)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TFiltrosGrals& operator+=(TFiltroGral f)
    {
        m_bits = quint8(m_bits | bit(f));
        return *this;
    }
    constexpr TFiltrosGrals& operator-=(TFiltroGral f)
    {
        m_bits = quint8(m_bits & ~bit(f));
        return *this;
    }
    friend constexpr bool operator==(TFiltrosGrals a, TFiltrosGrals b) { return a.m_bits == b.m_bits; }

private:
    static constexpr quint8 bit(TFiltroGral f) { return quint8(1u << unsigned(f)); }
    quint8 m_bits = 0;
};

// The alias of a query's table as conditions use it: "" stays "", anything
// else ends with one ".".
QString AliasConPunto(const QString& alias);

// The condition text of the filters, each condition joined to the previous
// one by "AND" (no blanks); it begins with a blank when the first condition
// is a state condition. Callers put it after their own "WHERE " or "AND".
// fgNotIdPtoVta adds nothing here.
QString GetFiltrosGralesSQLStr(TFiltrosGrals FiltrosGrals, const QString& Alias);

// Writes the filters' conditions into a query's SQL lines: after its WHERE
// clause ("  AND" ...) or, when it has none, as a new WHERE line after FROM.
void SetFiltrosGralesSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, QStringList& SQL);
// The same on the SQL of a cursor (before it is opened).
void SetFiltrosGralesSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, DataCursor& Query);

// The lines of an SQL text, split at CR LF, CR or LF; a line break that
// ends the text does not add an empty line.
QStringList SQLLineas(const QString& sql);

// The clauses of a query's SQL lines, each as the clause splitters give it.
struct TClausulasSQL {
    QString Select, From, Where, GroupBy, Having, Order, Limit;
};
TClausulasSQL SepararClausulasSQL(const QStringList& SQL);
// Joins, in this order, every part that is not blank: SELECT, FROM, WHERE,
// the inserted part, GROUP BY, HAVING, ORDER BY, LIMIT. An inserted part
// that begins with a line break gets it only where the text before does not
// already end with one, so no empty line is left before it.
QString JuntarClausulasSQL(const TClausulasSQL& c, const QString& Insertado);

} // namespace trv
