#pragma once
// Column maps: one declarative list per record type that says, for every
// column of the record's table, which field it feeds, how its value is read
// and how it is written into SQL text. From the one list come the reader of
// a query row, the column and value lists of an INSERT, the SET lines of an
// UPDATE and the comparison with the table's real columns.
//
//   const ColumnMap<TRDivisa>& ColumnasDivisa()
//   {
//       static const ColumnMap<TRDivisa> m(QStringLiteral("Divisas"), {
//           Col("Id_Divisa", &TRDivisa::IdDivisa).clave(),
//           Col("Codigo", &TRDivisa::Codigo),
//           Col("Valor", &TRDivisa::Valor).decimales(4),
//           ...
//       }, {QStringLiteral("Fecha"), QStringLiteral("Hora")});
//       return m;
//   }
//
// The kind of a column follows from its field: whole numbers, doubles
// (amounts, or dates and times with ColFecha, ColHora, ColFechaHora), bool,
// char (a one-character code), texts (FixedText or QString) and QDate. Every
// value enters the SQL text through the literal builders; the write rules by
// kind are:
//   whole number  digits, 0 written NULL       (ceroComoCero: 0 written 0)
//   text, char    quoted, empty written NULL   (vacioComoVacio: empty '')
//   amount        truncated to its decimals (9 unless said), never NULL
//   date, time    'yyyy-mm-dd' / 'HH:mm:ss', 0 written NULL
//   bool          True / False
// and the read rules those of LecturaValores.h, texts cut to their field.
#include "core/data/DataModule.h"
#include "core/data/FilasCrudas.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/text/FixedText.h"
#include "core/text/SqlTexto.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace trv {

// How a column's value is written into SQL text.
enum class FormaSql : quint8 {
    Entero,        // digits; 0 is NULL
    EnteroConCero, // digits; 0 is 0
    Texto,         // quoted; empty is NULL
    TextoOVacio,   // quoted; empty is ''
    Letra,         // one character, as a text; the character 0 is NULL
    Real,          // truncated to the column's decimals, point separator
    Fecha,         // 'yyyy-mm-dd'; 0 is NULL
    FechaHora,     // 'yyyy-mm-dd HH:mm:ss'; 0 is NULL
    Hora,          // 'HH:mm:ss'; 0 is NULL
    Bool,          // True / False
    Fijo,          // the same literal for every record
};

template <class R>
struct Columna {
    QString nombre;
    FormaSql forma = FormaSql::Texto;
    quint8 nDecimales = quint8(CDecDB);
    char vacia = 0; // a char field read from an empty column
    int ancho = 0;  // a QString field keeps at most this many characters (0: all)
    bool lee = true;
    bool inserta = true;
    bool actualiza = true;
    bool esClave = false;
    bool salto = false; // a generated list breaks its line before this column
    QString fijo;       // the literal of a FormaSql::Fijo column
    std::function<void(R&, const QVariant&, const Columna&)> cargar;
    // The same reading from the bytes of a column that is not NULL, for the
    // fields whose value those bytes give without the driver (ColumnMap::
    // leerFilas): whole numbers and bools from a whole-number column, reals
    // from a number, texts from a text. Null for the other fields.
    enum class Crudo : quint8 { No, Entero, Real, Texto };
    Crudo crudo = Crudo::No;
    std::function<void(R&, const FilasCrudas&, int, const Columna&)> cargarCrudo;
    std::function<QString(const R&, const Columna&)> escribir;

    // The key: read, never inserted nor set; the WHERE of an UPDATE.
    Columna clave() &&
    {
        esClave = true;
        inserta = actualiza = false;
        return std::move(*this);
    }
    // Read into the record, never written.
    Columna soloLectura() &&
    {
        inserta = actualiza = false;
        return std::move(*this);
    }
    // Written, never read into the record.
    Columna soloEscritura() &&
    {
        lee = false;
        return std::move(*this);
    }
    Columna sinInsertar() &&
    {
        inserta = false;
        return std::move(*this);
    }
    Columna sinActualizar() &&
    {
        actualiza = false;
        return std::move(*this);
    }
    Columna decimales(quint8 n) &&
    {
        nDecimales = n;
        return std::move(*this);
    }
    Columna ceroComoCero() &&
    {
        forma = FormaSql::EnteroConCero;
        return std::move(*this);
    }
    Columna vacioComoVacio() &&
    {
        forma = FormaSql::TextoOVacio;
        return std::move(*this);
    }
    Columna siVacia(char c) &&
    {
        vacia = c;
        return std::move(*this);
    }
    Columna maximo(int n) &&
    {
        ancho = n;
        return std::move(*this);
    }
    Columna linea() &&
    {
        salto = true;
        return std::move(*this);
    }

    QString literal(const R& r) const { return escribir ? escribir(r, *this) : fijo; }
    // Cuts a text field to its maximum (set for QString fields).
    std::function<void(R&, const Columna&)> recortar;
};

namespace detalle_columnas {

template <class T>
struct EsFixedText : std::false_type {};
template <int N>
struct EsFixedText<FixedText<N>> : std::true_type {};

QString LiteralEntero(qint64 v, FormaSql forma);
QString LiteralTexto(const QString& s, FormaSql forma);
QString LiteralFecha(double v, FormaSql forma);

} // namespace detalle_columnas

// A column fed by a field; its kind and write rule follow from the field.
template <class R, class M>
Columna<R> Col(const char* nombre, M R::*campo)
{
    using namespace detalle_columnas;
    Columna<R> c;
    c.nombre = QLatin1String(nombre);
    if constexpr (std::is_same_v<M, bool>) {
        c.forma = FormaSql::Bool;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>&) { r.*campo = VariantABool(v); };
        c.crudo = Columna<R>::Crudo::Entero;
        c.cargarCrudo = [campo](R& r, const FilasCrudas& f, int i, const Columna<R>&) { r.*campo = f.entero(i) != 0; };
        c.escribir = [campo](const R& r, const Columna<R>&) { return BoolMySqlStr(r.*campo); };
    } else if constexpr (std::is_same_v<M, char>) {
        c.forma = FormaSql::Letra;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>& k) { r.*campo = VariantALetra(v, k.vacia); };
        c.escribir = [campo](const R& r, const Columna<R>& k) {
            const char l = r.*campo;
            return LiteralTexto(l ? QString(QChar::fromLatin1(l)) : QString(), k.forma);
        };
    } else if constexpr (std::is_integral_v<M>) {
        c.forma = FormaSql::Entero;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>&) { r.*campo = M(VariantAEntero(v)); };
        c.crudo = Columna<R>::Crudo::Entero;
        c.cargarCrudo = [campo](R& r, const FilasCrudas& f, int i, const Columna<R>&) { r.*campo = M(f.entero(i)); };
        c.escribir = [campo](const R& r, const Columna<R>& k) { return LiteralEntero(qint64(r.*campo), k.forma); };
    } else if constexpr (std::is_same_v<M, double>) {
        c.forma = FormaSql::Real;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>& k) {
            switch (k.forma) {
            case FormaSql::Fecha:
            case FormaSql::FechaHora: r.*campo = VariantAFecha(v); break;
            case FormaSql::Hora: r.*campo = VariantAHora(v); break;
            default: r.*campo = VariantAReal(v); break;
            }
        };
        // Only an amount: a date or a time is the driver's to read.
        c.crudo = Columna<R>::Crudo::Real;
        c.cargarCrudo = [campo](R& r, const FilasCrudas& f, int i, const Columna<R>&) { r.*campo = f.real(i); };
        c.escribir = [campo](const R& r, const Columna<R>& k) {
            return k.forma == FormaSql::Real ? RealMySqlStr(k.nDecimales, r.*campo) : LiteralFecha(r.*campo, k.forma);
        };
    } else if constexpr (EsFixedText<M>::value) {
        c.forma = FormaSql::Texto;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>&) { r.*campo = VariantATexto(v); };
        c.crudo = Columna<R>::Crudo::Texto;
        c.cargarCrudo = [campo](R& r, const FilasCrudas& f, int i, const Columna<R>&) { r.*campo = f.texto(i); };
        c.escribir = [campo](const R& r, const Columna<R>& k) { return LiteralTexto((r.*campo).str(), k.forma); };
    } else if constexpr (std::is_same_v<M, QString>) {
        c.forma = FormaSql::Texto;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>& k) {
            const QString s = VariantATexto(v);
            r.*campo = k.ancho > 0 ? s.left(k.ancho) : s;
        };
        c.crudo = Columna<R>::Crudo::Texto;
        c.cargarCrudo = [campo](R& r, const FilasCrudas& f, int i, const Columna<R>& k) {
            const QString s = f.texto(i);
            r.*campo = k.ancho > 0 ? s.left(k.ancho) : s;
        };
        c.escribir = [campo](const R& r, const Columna<R>& k) { return LiteralTexto(r.*campo, k.forma); };
        c.recortar = [campo](R& r, const Columna<R>& k) {
            if (k.ancho > 0 && (r.*campo).size() > k.ancho)
                r.*campo = (r.*campo).left(k.ancho);
        };
    } else if constexpr (std::is_same_v<M, QDate>) {
        c.forma = FormaSql::Fecha;
        c.cargar = [campo](R& r, const QVariant& v, const Columna<R>&) { r.*campo = VariantAQDate(v); };
        c.escribir = [campo](const R& r, const Columna<R>&) { return FechaMySqlSTR(r.*campo); };
    } else {
        static_assert(sizeof(M) == 0, "campo de un tipo que las columnas no conocen");
    }
    return c;
}

// A double field that holds a date, a date and time, or a time of day.
template <class R>
Columna<R> ColFecha(const char* nombre, double R::*campo)
{
    Columna<R> c = Col(nombre, campo);
    c.forma = FormaSql::Fecha;
    return c;
}
template <class R>
Columna<R> ColFechaHora(const char* nombre, double R::*campo)
{
    Columna<R> c = Col(nombre, campo);
    c.forma = FormaSql::FechaHora;
    return c;
}
template <class R>
Columna<R> ColHora(const char* nombre, double R::*campo)
{
    Columna<R> c = Col(nombre, campo);
    c.forma = FormaSql::Hora;
    return c;
}

// A column that every insert writes with the same literal and no field
// feeds ("20" for the state of a new row).
template <class R>
Columna<R> ColFija(const char* nombre, const QString& literal)
{
    Columna<R> c;
    c.nombre = QLatin1String(nombre);
    c.forma = FormaSql::Fijo;
    c.fijo = literal;
    c.lee = false;
    c.actualiza = false;
    return c;
}

// A column whose value the server works out as the row is written:
// `expresion` gives its SQL for the record (a routine called on values put
// through the literal builders, CURTIME(), or in an INSERT ... SELECT the
// copied row's column). Never read nor updated.
template <class R>
Columna<R> ColCalculada(const char* nombre, std::function<QString(const R&)> expresion)
{
    Columna<R> c;
    c.nombre = QLatin1String(nombre);
    c.forma = FormaSql::Fijo;
    c.lee = false;
    c.actualiza = false;
    c.escribir = [expresion = std::move(expresion)](const R& r, const Columna<R>&) { return expresion(r); };
    return c;
}

// What the comparison with a table needs of any map.
class MapaColumnas {
public:
    virtual ~MapaColumnas() = default;
    const QString& tabla() const { return m_tabla; }
    // Every column the map names, once each, in map order.
    virtual QStringList columnas() const = 0;
    // The table's columns that no field carries, on purpose.
    const QStringList& fueraDelRegistro() const { return m_fuera; }

protected:
    MapaColumnas(QString tabla, QStringList fuera) : m_tabla(std::move(tabla)), m_fuera(std::move(fuera)) {}

private:
    QString m_tabla;
    QStringList m_fuera;
};

// The differences between a map and the columns a table really has (names
// compared without regard to case): "sin mapa: X" for a column of the table
// that the map neither names nor leaves out, "sin columna: X" for a column
// the map names (or leaves out) that the table does not have. Empty when they
// agree.
QStringList DiferenciasConColumnas(const MapaColumnas& mapa, const QStringList& columnasTabla);

template <class R>
class ColumnMap : public MapaColumnas {
public:
    // `fuera`: the table's columns the record leaves out on purpose.
    ColumnMap(QString tabla, std::initializer_list<Columna<R>> columnas, QStringList fuera = {})
        : ColumnMap(std::move(tabla), std::vector<Columna<R>>(columnas), std::move(fuera))
    {}
    ColumnMap(QString tabla, std::vector<Columna<R>> columnas, QStringList fuera = {})
        : MapaColumnas(std::move(tabla), std::move(fuera)), m_columnas(std::move(columnas))
    {
        QStringList leidas;
        for (const Columna<R>& c : m_columnas) {
            if (c.lee) {
                m_lecturaSinRepetir = m_lecturaSinRepetir && !leidas.contains(c.nombre, Qt::CaseInsensitive);
                leidas << c.nombre;
            }
            if (c.esClave) {
                if (m_clave)
                    throw AppError(
                        QStringLiteral("El mapa de columnas de %1 tiene dos claves.").arg(MapaColumnas::tabla()));
                m_clave = &c;
            }
        }
    }
    ColumnMap(const ColumnMap&) = delete;
    ColumnMap& operator=(const ColumnMap&) = delete;

    const std::vector<Columna<R>>& entradas() const { return m_columnas; }

    QStringList columnas() const override
    {
        QStringList l;
        for (const Columna<R>& c : m_columnas)
            if (!l.contains(c.nombre, Qt::CaseInsensitive))
                l << c.nombre;
        return l;
    }

    // Cuts every text field with a maximum to it, so that a value taken
    // from a wider column fits the table's.
    void recortar(R& r) const
    {
        for (const Columna<R>& c : m_columnas)
            if (c.recortar)
                c.recortar(r, c);
    }

    // Fills every read field from the row. A column the row does not carry
    // reads as NULL. Fields without a column are left as they are.
    void leer(const QSqlRecord& fila, R& r) const
    {
        const std::vector<int> lugares = lugaresEn(fila);
        size_t k = 0;
        for (const Columna<R>& c : m_columnas) {
            if (!c.lee)
                continue;
            const int i = lugares[k++];
            c.cargar(r, i < 0 ? QVariant() : fila.value(i), c);
        }
    }

    // Where each read column is in the row's fields, in the map's order; -1
    // for a column the row does not carry.
    std::vector<int> lugaresEn(const QSqlRecord& fila) const { return lugaresEnColumnas(fila); }

    // The same over a result's column names alone (FilasCrudas::nombres()),
    // found without regard to case as the record finds them.
    std::vector<int> lugaresEn(const QStringList& nombres) const
    {
        struct Nombres {
            const QStringList& n;
            int count() const { return int(n.size()); }
            const QString& fieldName(int i) const { return n[i]; }
            int indexOf(const QString& c) const
            {
                for (int i = 0; i < count(); ++i)
                    if (n[i].compare(c, Qt::CaseInsensitive) == 0)
                        return i;
                return -1;
            }
        };
        return lugaresEnColumnas(Nombres{nombres});
    }

private:
    template <class Columnas>
    std::vector<int> lugaresEnColumnas(const Columnas& fila) const
    {
        std::vector<int> lugares;
        // A row of listaLectura() carries the columns in the map's order:
        // while every field before is one an earlier column took, the next
        // column is looked for first at the next field (it cannot be
        // earlier), so a wide row is not searched by name column after
        // column.
        bool enOrden = m_lecturaSinRepetir;
        int siguiente = 0;
        const int n = fila.count();
        for (const Columna<R>& c : m_columnas) {
            if (!c.lee)
                continue;
            int i = -1;
            if (enOrden && siguiente < n && fila.fieldName(siguiente).compare(c.nombre, Qt::CaseInsensitive) == 0) {
                i = siguiente;
            } else {
                i = fila.indexOf(c.nombre);
                enOrden = enOrden && (i < 0 || i == siguiente);
            }
            if (enOrden && i >= 0)
                siguiente = i + 1;
            lugares.push_back(i);
        }
        return lugares;
    }

public:
    // Reads every row left in the query, each into a fresh record handed to
    // `alLeer`, as leer() reads one: the columns are found by name once, in
    // the first row's fields, and the rows then read at those places (a
    // row's whole record is not built again for every row).
    // A column whose server type says what its bytes hold is read from
    // them (FilasCrudas.h), the rest through the driver; the values are the
    // same either way.
    template <class F>
    void leerFilas(QSqlQuery& q, F&& alLeer) const
    {
        FilasCrudas filas(q);
        Lectura lectura;
        while (filas.siguiente()) {
            R r{};
            cargarFila(q, filas, lectura, r);
            alLeer(std::move(r));
        }
    }
    // The same, each row made in place at the end of `destino` (room for
    // the result's rows is made first): a wide record is neither built
    // aside nor moved.
    void leerFilasEn(QSqlQuery& q, std::vector<R>& destino) const
    {
        FilasCrudas filas(q);
        Lectura lectura;
        if (q.size() > 0)
            destino.reserve(destino.size() + size_t(q.size()));
        while (filas.siguiente())
            cargarFila(q, filas, lectura, destino.emplace_back());
    }

    // Reads the query's next row into `r` as leer() does (fields without a
    // column keep their values), from the bytes as leerFilas() does; false,
    // with `r` untouched, when there is no row left.
    bool leerSiguiente(QSqlQuery& q, R& r) const
    {
        FilasCrudas filas(q);
        if (!filas.siguiente())
            return false;
        Lectura lectura;
        cargarFila(q, filas, lectura, r);
        return true;
    }

    // The read columns, each once, separated by ", " ("," and `salto` where
    // a column starts a line, when `salto` is given).
    QString listaLectura(const QString& salto = QString()) const
    {
        return Unir([](const Columna<R>& c) { return c.lee; }, [](const Columna<R>& c) { return c.nombre; },
                    QStringLiteral(", "), salto, true);
    }
    // The inserted columns, and their values for one record, separated by
    // ", " and "," respectively (with `salto` where a column starts a line).
    QString listaInsert(const QString& salto = QString()) const
    {
        return Unir([](const Columna<R>& c) { return c.inserta; }, [](const Columna<R>& c) { return c.nombre; },
                    QStringLiteral(", "), salto, false);
    }
    QString valoresInsert(const R& r, const QString& salto = QString()) const
    {
        return Unir([](const Columna<R>& c) { return c.inserta; }, [&r](const Columna<R>& c) { return c.literal(r); },
                    QStringLiteral(","), salto, false);
    }

    // "INSERT INTO <table>(<columns>)VALUES(<values>);"
    QString insert(const R& r) const
    {
        return QStringLiteral("INSERT INTO ") + tabla() + QLatin1Char('(') + listaInsert() +
               QStringLiteral(")VALUES(") + valoresInsert(r) + QStringLiteral(");");
    }

    // The INSERT of the named columns only, in the map's order: the table
    // gives the others its defaults. Raises AppError for an empty list or a
    // name that is not a column the map inserts.
    QString insert(const R& r, const QStringList& columnas) const
    {
        if (columnas.isEmpty())
            throw AppError(QStringLiteral("Alta en %1 sin columnas.").arg(tabla()));
        for (const QString& nombre : columnas) {
            bool hay = false;
            for (const Columna<R>& c : m_columnas)
                hay = hay || (c.inserta && c.nombre.compare(nombre, Qt::CaseInsensitive) == 0);
            if (!hay)
                throw AppError(QStringLiteral("\"%1\" no es una columna que se inserte en %2.").arg(nombre, tabla()));
        }
        const auto nombrada = [&columnas](const Columna<R>& c) {
            return c.inserta && columnas.contains(c.nombre, Qt::CaseInsensitive);
        };
        return QStringLiteral("INSERT INTO ") + tabla() + QLatin1Char('(') +
               Unir(
                   nombrada, [](const Columna<R>& c) { return c.nombre; }, QStringLiteral(", "), QString(), false) +
               QStringLiteral(")VALUES(") +
               Unir(
                   nombrada, [&r](const Columna<R>& c) { return c.literal(r); }, QStringLiteral(","), QString(),
                   false) +
               QStringLiteral(");");
    }

    // One INSERT of several records: "INSERT INTO <table>(<columns>)VALUES",
    // "(<values>),", ... "(<values>);", lines joined by line feeds. Empty for
    // no record.
    QString insert(const std::vector<R>& rs) const
    {
        if (rs.empty())
            return QString();
        QStringList filas;
        for (const R& r : rs)
            filas << QLatin1Char('(') + valoresInsert(r) + QLatin1Char(')');
        return QStringLiteral("INSERT INTO ") + tabla() + QLatin1Char('(') + listaInsert() +
               QStringLiteral(")VALUES\n") + filas.join(QStringLiteral(",\n")) + QLatin1Char(';');
    }

    // "INSERT INTO <table>(<columns>)", "SELECT <values>", then the lines of
    // `resto` (the FROM and WHERE of the copied row), joined by line feeds:
    // a row copied from another table's, its values the map's expressions.
    QString insertSelect(const R& r, const QStringList& resto) const
    {
        return (QStringList{QStringLiteral("INSERT INTO ") + tabla() + QLatin1Char('(') + listaInsert() +
                                QLatin1Char(')'),
                            QStringLiteral("SELECT ") + valoresInsert(r)} +
                resto)
            .join(QLatin1Char('\n'));
    }

    // "UPDATE <table>", "  SET <column>:= <value>,", "      <column>:= <value>"
    // ..., "WHERE (<key> = <id>);", lines joined by carriage returns. Raises
    // AppError for a map without a key or a record whose key is 0: an update
    // never reaches every row.
    QString update(const R& r) const
    {
        std::vector<const Columna<R>*> cols;
        for (const Columna<R>& c : m_columnas)
            if (c.actualiza)
                cols.push_back(&c);
        return armarUpdate(r, cols);
    }

    // The same UPDATE for the named columns only, in the order given; the
    // record's other columns stay as the table has them. Raises AppError for
    // an empty list or a name that is not a column the map updates.
    QString update(const R& r, const QStringList& columnas) const
    {
        std::vector<const Columna<R>*> cols;
        for (const QString& nombre : columnas) {
            const Columna<R>* hallada = nullptr;
            for (const Columna<R>& c : m_columnas)
                if (c.actualiza && c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                    hallada = &c;
            if (!hallada)
                throw AppError(QStringLiteral("\"%1\" no es una columna que se actualice en %2.").arg(nombre, tabla()));
            cols.push_back(hallada);
        }
        return armarUpdate(r, cols);
    }

    // The UPDATE of several records by their keys in one statement, each
    // row set as update(r) sets it: the records' values are a derived table
    // (one SELECT per record, UNION ALL) joined to the table by key. A key
    // whose row is gone changes nothing, as its own UPDATE would not. Lines
    // joined by carriage returns; empty for no record. Raises AppError as
    // update(r) does.
    QString update(const std::vector<R>& rs) const
    {
        if (rs.empty())
            return QString();
        std::vector<const Columna<R>*> cols;
        for (const Columna<R>& c : m_columnas)
            if (c.actualiza)
                cols.push_back(&c);
        if (cols.empty())
            throw AppError(QStringLiteral("Actualización de %1 sin columnas.").arg(tabla()));
        QStringList lineas{QStringLiteral("UPDATE ") + tabla() + QStringLiteral(" AS T")};
        for (size_t i = 0; i < rs.size(); ++i) {
            QString fila =
                (i == 0 ? QStringLiteral("JOIN (SELECT ") : QStringLiteral("UNION ALL SELECT ")) + literalClave(rs[i]);
            if (i == 0)
                fila += QStringLiteral(" AS K");
            for (size_t k = 0; k < cols.size(); ++k) {
                fila += QStringLiteral(", ") + cols[k]->literal(rs[i]);
                if (i == 0)
                    fila += QStringLiteral(" AS V") + QString::number(k);
            }
            lineas << fila;
        }
        lineas << QStringLiteral(") AS V ON (T.") + clave().nombre + QStringLiteral(" = V.K)");
        for (size_t k = 0; k < cols.size(); ++k)
            lineas << (k == 0 ? QStringLiteral("  SET T.") : QStringLiteral("      T.")) + cols[k]->nombre +
                          QStringLiteral(" = V.V") + QString::number(k) + QLatin1Char(',');
        lineas.last().chop(1);
        lineas.last() += QLatin1Char(';');
        return lineas.join(QLatin1Char('\r'));
    }

    // "SELECT <read columns>", "FROM <table>", "WHERE (<key> = <id>)",
    // "LIMIT 1;", joined by carriage returns.
    QString selectPorClave(qint64 id) const
    {
        return QStringList{QStringLiteral("SELECT ") + listaLectura(), QStringLiteral("FROM ") + tabla(),
                           QStringLiteral("WHERE (") + clave().nombre + QStringLiteral(" = ") + QString::number(id) +
                               QLatin1Char(')'),
                           QStringLiteral("LIMIT 1;")}
            .join(QLatin1Char('\r'));
    }

    const Columna<R>& clave() const
    {
        if (!m_clave)
            throw AppError(QStringLiteral("El mapa de columnas de %1 no tiene clave.").arg(tabla()));
        return *m_clave;
    }

    // The literal one column of the map writes for the record.
    QString literal(const R& r, const QString& columna) const
    {
        for (const Columna<R>& c : m_columnas)
            if ((c.inserta || c.actualiza || c.esClave) && c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
                return c.literal(r);
        throw AppError(QStringLiteral("\"%1\" no es una columna escrita de %2.").arg(columna, tabla()));
    }

private:
    // Where the read columns are in a query's rows and which are read from
    // their bytes: found on the first row, kept for the others.
    struct Lectura {
        bool hallada = false;
        std::vector<int> lugares;
        std::vector<bool> deBytes;
    };

    void cargarFila(QSqlQuery& q, const FilasCrudas& filas, Lectura& l, R& r) const
    {
        if (!l.hallada) {
            l.lugares = filas.nombres().isEmpty() ? lugaresEn(q.record()) : lugaresEn(filas.nombres());
            size_t k = 0;
            for (const Columna<R>& c : m_columnas)
                if (c.lee)
                    l.deBytes.push_back(SeLeeDeBytes(c, filas.clase(l.lugares[k++])));
            l.hallada = true;
        }
        const bool crudo = filas.crudo();
        size_t k = 0;
        for (const Columna<R>& c : m_columnas) {
            if (!c.lee)
                continue;
            const int i = l.lugares[k];
            if (i < 0)
                c.cargar(r, QVariant(), c);
            else if (crudo && l.deBytes[k])
                filas.nulo(i) ? c.cargar(r, QVariant(), c) : c.cargarCrudo(r, filas, i, c);
            else
                c.cargar(r, q.value(i), c);
            ++k;
        }
    }

    // Whether a field reads the same from a column's bytes as through the
    // driver: a whole number's digits for whole numbers and bools; any
    // number's text for an amount (not a date or time kept as a double);
    // a text's UTF-8 for a text (a number's text would not be: the driver
    // writes a whole number again, without a ZEROFILL's zeros).
    static bool SeLeeDeBytes(const Columna<R>& c, FilasCrudas::Clase clase)
    {
        using K = typename Columna<R>::Crudo;
        using C = FilasCrudas::Clase;
        if (!c.cargarCrudo)
            return false;
        switch (c.crudo) {
        case K::Entero: return clase == C::Entero;
        case K::Real: return c.forma == FormaSql::Real && (clase == C::Entero || clase == C::Real);
        case K::Texto: return clase == C::Texto || clase == C::Real;
        default: return false;
        }
    }

    QString literalClave(const R& r) const
    {
        const QString v = clave().literal(r);
        if (v == QLatin1String("NULL") || v == QLatin1String("0"))
            throw AppError(QStringLiteral("Actualización de %1 sin clave.").arg(tabla()));
        return v;
    }

    QString armarUpdate(const R& r, const std::vector<const Columna<R>*>& cols) const
    {
        if (cols.empty())
            throw AppError(QStringLiteral("Actualización de %1 sin columnas.").arg(tabla()));
        QStringList lineas{QStringLiteral("UPDATE ") + tabla()};
        for (const Columna<R>* c : cols)
            lineas << (lineas.size() == 1 ? QStringLiteral("  SET ") : QStringLiteral("      ")) + c->nombre +
                          QStringLiteral(":= ") + c->literal(r) + QLatin1Char(',');
        lineas.last().chop(1);
        lineas << QStringLiteral("WHERE (") + clave().nombre + QStringLiteral(" = ") + literalClave(r) +
                      QStringLiteral(");");
        return lineas.join(QLatin1Char('\r'));
    }

    template <class Incluye, class Texto>
    QString Unir(Incluye incluye, Texto texto, const QString& separador, const QString& salto, bool unicos) const
    {
        QString s;
        QStringList vistos;
        bool primero = true;
        for (const Columna<R>& c : m_columnas) {
            if (!incluye(c))
                continue;
            if (unicos) {
                if (vistos.contains(c.nombre, Qt::CaseInsensitive))
                    continue;
                vistos << c.nombre;
            }
            if (!primero)
                s += (c.salto && !salto.isEmpty()) ? QLatin1Char(',') + salto : separador;
            s += texto(c);
            primero = false;
        }
        return s;
    }

    std::vector<Columna<R>> m_columnas;
    const Columna<R>* m_clave = nullptr;
    // No two read columns have the same name.
    bool m_lecturaSinRepetir = true;
};

} // namespace trv
