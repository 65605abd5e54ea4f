#pragma once
// One editable row of a table, the edited half of a maintenance screen (the
// other half, the list the user browses, is a DataCursor). The row is read by
// its key or its code, changed field by field in memory, and written back by
// post() as one INSERT or UPDATE built by the table's column map; cancel()
// puts back what was read. Nothing reaches the server before post() or
// borrar().
//
// The events a screen reacts to are hooks: antesDeGrabar may refuse the post
// (and may cancel or edit the row itself while it decides).
#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace trv {

class FilaEditableBase {
public:
    enum class Estado { Cerrada, Navegando, Editando, Insertando };

    virtual ~FilaEditableBase() = default;

    Estado estado() const { return m_estado; }
    bool activa() const { return m_estado != Estado::Cerrada; }
    bool enEdicion() const { return m_estado == Estado::Editando || m_estado == Estado::Insertando; }
    // Some field changed since the row was read, edited, posted or cancelled.
    bool modificada() const { return m_modificada; }
    // Statements this row sent to the server since it was built.
    int sentencias() const { return m_sentencias; }

    // Reads the row of that key; false (the row closed) when there is none.
    bool abrirPorId(qint64 id);
    // Reads the row whose code column holds exactly this code; false (the
    // row closed) when there is none.
    bool localizarCodigo(const QString& codigo);
    // Reads the current row again; its changes are dropped.
    void refresh();
    void close();

    // Starts editing the row read (nothing for a closed or already edited row).
    void edit();
    // Starts a new empty row.
    void insert();
    // Writes the row being edited or inserted: antesDeGrabar first, then one
    // INSERT or UPDATE, then the row as the server stored it. True when it
    // was written; false when it was not in edit or the hook refused.
    bool post();
    // Drops the changes; an inserted row that was never written closes.
    void cancel();
    // Deletes the row read from its table; the row closes.
    void borrar();

    // Writes one column of the record by name (the row goes into edit first
    // when it is only being browsed). Raises AppError for a name the map does
    // not read.
    void setCampo(const QString& columna, const QVariant& valor);
    // The record's code as text.
    virtual QString codigo() const = 0;
    // The key of the row read (0 for a new row).
    virtual qint64 id() const = 0;
    virtual const QString& tabla() const = 0;

    std::function<bool()> antesDeGrabar;
    std::function<void()> despuesDeGrabar;
    std::function<void()> despuesDeEditar;
    std::function<void()> despuesDeCancelar;
    // After the row was read (opened, located, refreshed).
    std::function<void()> despuesDeMoverse;
    // After a field changed through setCampo.
    std::function<void()> alCambiarDatos;

protected:
    // Marks the record changed by the screen writing its fields directly.
    void marcarModificada();

    virtual QString selectPorId(qint64 id) const = 0;
    virtual QString selectPorCodigo(const QString& codigo) const = 0;
    virtual void cargar(const QSqlRecord& fila) = 0;
    virtual void vaciar() = 0;
    virtual void guardarOriginal() = 0;
    virtual void restaurarOriginal() = 0;
    virtual QString sqlInsert() const = 0;
    virtual QString sqlUpdate() const = 0;
    virtual QString sqlDelete() const = 0;
    virtual void ponerId(qint64 id) = 0;
    virtual bool cargarCampo(const QString& columna, const QVariant& valor) = 0;

private:
    bool leer(const QString& sql);
    void ejecutar(const QString& sql);
    Estado m_estado = Estado::Cerrada;
    bool m_modificada = false;
    int m_sentencias = 0;
};

template <class R>
class FilaEditable : public FilaEditableBase {
public:
    // `columnaCodigo`: the column the screens locate rows by; `codigoDe`
    // gives the record's code as text.
    FilaEditable(const ColumnMap<R>& mapa, QString columnaCodigo, std::function<QString(const R&)> codigoDe)
        : m_mapa(mapa), m_columnaCodigo(std::move(columnaCodigo)), m_codigoDe(std::move(codigoDe))
    {}

    const R& registro() const { return m_fila; }
    // The record to change directly; the row goes into edit and counts as
    // changed.
    R& cambiar()
    {
        if (!enEdicion())
            edit();
        marcarModificada();
        return m_fila;
    }

    QString codigo() const override { return m_codigoDe(m_fila); }
    qint64 id() const override { return m_mapa.clave().literal(m_fila).toLongLong(); }
    const QString& tabla() const override { return m_mapa.tabla(); }

protected:
    QString selectPorId(qint64 id) const override { return m_mapa.selectPorClave(id); }
    QString selectPorCodigo(const QString& codigo) const override
    {
        return Lineas({QStringLiteral("SELECT ") + m_mapa.listaLectura(), QStringLiteral("FROM ") + m_mapa.tabla(),
                       QStringLiteral("WHERE (") + m_columnaCodigo + QStringLiteral(" = ") + StrMySqlStr(codigo) +
                           QLatin1Char(')'),
                       QStringLiteral("LIMIT 1;")});
    }
    void cargar(const QSqlRecord& fila) override
    {
        m_fila = R{};
        m_mapa.leer(fila, m_fila);
    }
    void vaciar() override { m_fila = R{}; }
    void guardarOriginal() override { m_original = m_fila; }
    void restaurarOriginal() override { m_fila = m_original; }
    QString sqlInsert() const override { return m_mapa.insert(m_fila); }
    QString sqlUpdate() const override { return m_mapa.update(m_fila); }
    QString sqlDelete() const override
    {
        const QString clave = m_mapa.clave().literal(m_fila);
        if (clave == QLatin1String("NULL") || clave == QLatin1String("0"))
            throw AppError(QStringLiteral("Baja en %1 sin clave.").arg(m_mapa.tabla()));
        return QStringLiteral("DELETE FROM ") + m_mapa.tabla() + QStringLiteral(" WHERE (") + m_mapa.clave().nombre +
               QStringLiteral(" = ") + clave + QStringLiteral(");");
    }
    void ponerId(qint64 id) override
    {
        const Columna<R>& c = m_mapa.clave();
        c.cargar(m_fila, QVariant(id), c);
    }
    bool cargarCampo(const QString& columna, const QVariant& valor) override
    {
        for (const Columna<R>& c : m_mapa.entradas()) {
            if (c.lee && c.cargar && c.nombre.compare(columna, Qt::CaseInsensitive) == 0) {
                c.cargar(m_fila, valor, c);
                return true;
            }
        }
        return false;
    }

private:
    const ColumnMap<R>& m_mapa;
    QString m_columnaCodigo;
    std::function<QString(const R&)> m_codigoDe;
    R m_fila{};
    R m_original{};
};

} // namespace trv
