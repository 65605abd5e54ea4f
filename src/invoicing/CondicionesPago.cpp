/*
 * Keeps payment conditions in the CondicionesPago table. One column map serves both directions:
 * the selection fills its records through it, and the save builds its INSERT or UPDATE from it. A
 * deletion leaves the row in place and only sets Estado to 22; since the selection reads Estado 20
 * alone, the condition drops out of the picker while its row remains.
 */
#include "invoicing/CondicionesPago.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

const ColumnMap<TRCondicionPago>& ColumnasCondicionPago()
{
    using R = TRCondicionPago;
    static const ColumnMap<R> m(QStringLiteral("CondicionesPago"),
                                {
                                    Col("Id_CondicionPago", &R::IdCondicionPago).clave(),
                                    Col("TipoCondicionPago", &R::TipoCondicionPago).ceroComoCero(),
                                    Col("Descripcion", &R::Descripcion).maximo(100),
                                    Col("PorcRecargo", &R::PorcRecargo).sinActualizar(),
                                    Col("PorcDescuento", &R::PorcDescuento).sinActualizar(),
                                    Col("DiasFVtoComprobante", &R::DiasFVtoComprobante).ceroComoCero(),
                                    Col("Usuario", &R::Usuario).maximo(20).sinActualizar(),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                });
    return m;
}

QList<TTipoCondPagoItem> TiposCondicionPagoLista()
{
    return {{2, QStringLiteral("Cuenta Corriente")}, {0, QStringLiteral("Combinado")}, {1, QStringLiteral("Contado")}};
}

QString TiposCondPagoSQL(const TSetOfByte& Tipos)
{
    QStringList l;
    // Counting from 1 drops type 0: {0, 1, 2} gives "1,2", and {0} gives an empty text although
    // the set is not empty.
    for (int i = 1; i < 256; ++i)
        if (Tipos.test(size_t(i)))
            l.append(QString::number(i));
    return l.join(QLatin1Char(','));
}

QList<TRCondicionPago> GetCondicionesPagoSeleccion(const TSetOfByte& Tipos)
{
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM CondicionesPago"),
                    QStringLiteral("WHERE (Estado = 20)")};
    // The set is tested, not its text: an empty set adds no condition on the type. For {0} the
    // NULL put in the list keeps the SQL valid, and IN (NULL) matches no row.
    if (Tipos.any()) {
        QString lista = TiposCondPagoSQL(Tipos);
        // A set holding only type 0 offers nothing.
        if (lista.isEmpty())
            lista = QStringLiteral("NULL");
        sql.append(QStringLiteral("      AND(TipoCondicionPago IN (") + lista + QStringLiteral("))"));
    }
    sql.append(QStringLiteral("ORDER BY Id_CondicionPago"));
    QList<TRCondicionPago> r;
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        TRCondicionPago c;
        ColumnasCondicionPago().leer(q.record(), c);
        r.append(c);
    }
    return r;
}

int FilaDeCondicionPago(const QList<TRCondicionPago>& Lista, quint16 IdCondPago)
{
    // 0 also comes back for an empty list, so the caller checks the size before using the result
    // as an index.
    for (int i = 0; i < Lista.size(); ++i)
        if (Lista[i].IdCondicionPago == IdCondPago)
            return i;
    return 0;
}

void GrabarCondicionPago(TRCondicionPago& C)
{
    C.Descripcion = PrimerLetraMayuscula(C.Descripcion);
    // Written into the caller's record too, so saving a record that had another state makes it
    // active.
    C.Estado = 20;
    if (C.IdCondicionPago == 0) {
        Conexion().exec(ColumnasCondicionPago().insert(C));
        // MySQL keeps LAST_INSERT_ID() per connection: inserts from other workstations do not
        // alter it, but another insert on this connection would.
        C.IdCondicionPago = Valor<quint16>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    } else {
        Conexion().exec(ColumnasCondicionPago().update(C));
    }
}

void EliminarCondicionPago(quint16 IdCondicionPago)
{
    if (IdCondicionPago == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE CondicionesPago SET Estado = 22 WHERE (Id_CondicionPago = ") +
                    N(IdCondicionPago) + QStringLiteral(")"));
}

} // namespace trv
