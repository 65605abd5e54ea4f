/*
 * Moves one record between closed, browsing, editing and inserting, and sends the SQL that the
 * derived class builds from its fields. Row reads go through leer(), which also takes the copy
 * that cancel() restores. post() writes and then reads the row back the same way, so
 * despuesDeMoverse runs before despuesDeGrabar.
 */
#include "core/data/FilaEditable.h"

#include "core/data/DataModule.h"

#include <QSqlQuery>

namespace trv {

bool FilaEditableBase::leer(const QString& sql)
{
    ++m_sentencias;
    QSqlQuery q = Conexion().query(sql);
    const bool hay = q.next();
    if (hay)
        cargar(q.record());
    else
        vaciar();
    // The copy is taken even when no row came back, so a later cancel() cannot bring back the row
    // read before.
    guardarOriginal();
    m_modificada = false;
    m_estado = hay ? Estado::Navegando : Estado::Cerrada;
    if (despuesDeMoverse)
        despuesDeMoverse();
    return hay;
}

void FilaEditableBase::ejecutar(const QString& sql)
{
    ++m_sentencias;
    Conexion().exec(sql);
}

bool FilaEditableBase::abrirPorId(qint64 id) { return leer(selectPorId(id)); }

bool FilaEditableBase::localizarCodigo(const QString& codigo) { return leer(selectPorCodigo(codigo)); }

void FilaEditableBase::refresh()
{
    if (!activa())
        return;
    const qint64 clave = id();
    if (clave == 0) {
        cancel();
        return;
    }
    abrirPorId(clave);
}

void FilaEditableBase::close()
{
    vaciar();
    guardarOriginal();
    m_modificada = false;
    m_estado = Estado::Cerrada;
}

void FilaEditableBase::edit()
{
    if (m_estado != Estado::Navegando)
        return;
    m_estado = Estado::Editando;
    m_modificada = false;
    if (despuesDeEditar)
        despuesDeEditar();
}

void FilaEditableBase::insert()
{
    if (enEdicion())
        cancel();
    // The copy of the last row read is left alone here, since cancel() returns to it.
    vaciar();
    m_estado = Estado::Insertando;
    m_modificada = false;
}

bool FilaEditableBase::post()
{
    if (!enEdicion())
        return false;
    if (antesDeGrabar && !antesDeGrabar())
        return false;
    // The hook may have cancelled the row.
    if (!enEdicion())
        return false;
    if (m_estado == Estado::Insertando) {
        ejecutar(sqlInsert());
        ++m_sentencias;
        // LAST_INSERT_ID() belongs to the connection, so it is asked right after the INSERT; the
        // read below needs the key.
        ponerId(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID();")));
    } else {
        ejecutar(sqlUpdate());
    }
    m_estado = Estado::Navegando;
    // The row as the server keeps it (defaults, cut texts).
    leer(selectPorId(id()));
    if (despuesDeGrabar)
        despuesDeGrabar();
    return true;
}

void FilaEditableBase::cancel()
{
    if (!enEdicion())
        return;
    const bool nueva = m_estado == Estado::Insertando;
    // Inserting over row 7 and cancelling restores id 7 and goes back to browsing; with nothing
    // read before, the id is 0 and the row closes.
    restaurarOriginal();
    m_modificada = false;
    // A new row goes back to the row read before it, if there was one.
    m_estado = nueva && id() == 0 ? Estado::Cerrada : Estado::Navegando;
    if (despuesDeCancelar)
        despuesDeCancelar();
}

void FilaEditableBase::borrar()
{
    if (!activa())
        return;
    if (enEdicion())
        cancel();
    ejecutar(sqlDelete());
    close();
}

void FilaEditableBase::setCampo(const QString& columna, const QVariant& valor)
{
    if (!activa())
        throw AppError(QStringLiteral("No hay una fila de %1 para escribir \"%2\".").arg(tabla(), columna));
    // edit() clears the changed mark, so it has to come before the mark is set below.
    if (!enEdicion())
        edit();
    if (!cargarCampo(columna, valor))
        throw AppError(QStringLiteral("\"%1\" no es una columna de %2.").arg(columna, tabla()));
    m_modificada = true;
    if (alCambiarDatos)
        alCambiarDatos();
}

void FilaEditableBase::marcarModificada()
{
    m_modificada = true;
    if (alCambiarDatos)
        alCambiarDatos();
}

} // namespace trv
