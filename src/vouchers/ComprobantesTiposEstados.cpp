/*
 * Serves the choice of voucher types and states and sums one type's vouchers by state. The offered
 * set decides which families may be chosen, the queries list the active types and states, and
 * ArmarSeleccionTiposEstados turns the chosen rows back into sets. An empty set means no
 * restriction in the tests and queries here, so code that builds a set must keep "nothing" and
 * "everything" apart. Database errors are not caught here.
 */
#include "vouchers/ComprobantesTiposEstados.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The members of a set as the list inside an IN condition; every member is
// a number, so nothing from outside reaches the statement.
QString ListaIN(const SetOfTipoComprobante& s)
{
    // An empty set gives empty text, and IN() is not valid in MySQL, so callers test isEmpty
    // before using the list.
    QStringList l;
    for (int n : s.members())
        l << N(n);
    return l.join(QLatin1Char(','));
}

QList<TEstadoItem> LeerEstados(const QString& sql)
{
    // The columns are read by name, so each query passed in must return EstadoTipo and
    // EstadoNombre.
    QList<TEstadoItem> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        r.append({quint16(f.i64("EstadoTipo")), f.s("EstadoNombre")});
    }
    return r;
}

} // namespace

SetOfTipoComprobante TiposDeFamilia(TFamiliaComprobantes Familia)
{
    switch (Familia) {
    case TFamiliaComprobantes::Ventas: return ComprobantesDeVenta;
    case TFamiliaComprobantes::Compras: return ComprobantesDeCompra;
    case TFamiliaComprobantes::Retenciones: return ComprobantesDeRetencion + ComprobantesDeRetencionPagos;
    case TFamiliaComprobantes::Pagos: return ComprobantesPagos;
    case TFamiliaComprobantes::Cobros: return ComprobantesCobros;
    case TFamiliaComprobantes::Internos: return ComprobantesInternos;
    case TFamiliaComprobantes::Todos: return TodosLosComprobantes;
    }
    // Reached only with a value outside the enumeration; FamiliaHabilitada refuses the empty set.
    return {};
}

bool SonTodosLosTipos(const SetOfTipoComprobante& Ofrecidos)
{
    return Ofrecidos.isEmpty() || Ofrecidos == TodosLosComprobantes;
}

bool FamiliaHabilitada(TFamiliaComprobantes Familia, const SetOfTipoComprobante& Ofrecidos)
{
    if (Familia == TFamiliaComprobantes::Todos)
        return SonTodosLosTipos(Ofrecidos);
    const SetOfTipoComprobante propio = TiposDeFamilia(Familia);
    // Without this test a family with no types would be enabled whenever every type is offered,
    // and its empty set would then list every type in GetTiposComprobantes.
    if (propio.isEmpty())
        return false;
    // The sets must be equal, overlap is not enough: if the sales types plus one purchase type are
    // offered, Ventas stays disabled.
    return SonTodosLosTipos(Ofrecidos) || propio == Ofrecidos;
}

QList<TTipoComprobanteItem> GetTiposComprobantes(const SetOfTipoComprobante& Tipos)
{
    QStringList sql{QStringLiteral("SELECT * FROM TiposComprobantes")};
    if (!Tipos.isEmpty())
        sql << QStringLiteral("WHERE(Tipo IN(") + ListaIN(Tipos) + QStringLiteral("))") << QStringLiteral("AND Activo");
    else
        sql << QStringLiteral("WHERE Activo");
    sql << QStringLiteral("ORDER BY Nombre");
    QList<TTipoComprobanteItem> r;
    QSqlQuery q = Conexion().query(Lineas(sql));
    while (q.next()) {
        const Fila f(q.record());
        r.append({quint16(f.i64("Tipo")), f.s("Nombre"), f.s("NombreAbreviado")});
    }
    return r;
}

QList<TEstadoItem> GetEstadosDeTipo(quint16 Tipo)
{
    return LeerEstados(
        Lineas({QStringLiteral("SELECT EstadoTipo, EstadoNombre"), QStringLiteral("FROM EstadosComprobantes"),
                QStringLiteral("WHERE (Tipo = ") + N(Tipo) + QStringLiteral(")AND EstadoActivo"),
                QStringLiteral("ORDER BY EstadoTipo")}));
}

QList<TEstadoItem> GetEstadosPosibles(const SetOfEstadoComprobante& Estados)
{
    // The aliases give the columns of Estados the names that LeerEstados reads.
    QStringList sql{QStringLiteral("SELECT Id_Estado AS EstadoTipo,"), QStringLiteral("       Nombre AS EstadoNombre,"),
                    QStringLiteral("       Activo As EstadoActivo"), QStringLiteral("FROM Estados")};
    // No set given: every active state.
    if (Estados.isEmpty())
        sql << QStringLiteral("WHERE Activo");
    else
        sql << QStringLiteral("WHERE(Id_Estado IN(") + ListaIN(Estados) + QStringLiteral("))AND Activo");
    sql << QStringLiteral("ORDER BY Id_Estado");
    return LeerEstados(Lineas(sql));
}

int IndicePrimeraLetra(const QList<TTipoComprobanteItem>& Tipos, QChar Letra)
{
    const QString l = QString(Letra).toUpper();
    // The result is an index into the list, not a Tipo. Accents count: a name starting with É is
    // not found by E.
    for (int i = 0; i < Tipos.size(); ++i)
        if (Tipos[i].Nombre.toUpper().startsWith(l))
            return i;
    return -1;
}

void ArmarSeleccionTiposEstados(const QList<int>& TiposElegidos, const QList<int>& EstadosElegidos,
                                SetOfTipoComprobante& SoTipos, SetOfEstadoComprobante& SoEstados)
{
    // Whatever the caller had in the two sets is discarded, even when nothing was chosen.
    SoTipos.clear();
    SoEstados.clear();
    // Negative numbers are skipped too. If every row is skipped the set ends empty, which the
    // queries above read as no restriction.
    for (int t : TiposElegidos)
        if (t >= 0 && t <= 255)
            SoTipos.include(t);
    for (int e : EstadosElegidos)
        if (e >= 0 && e <= 255)
            SoEstados.include(e);
    // Only 99 on its own means any state: {99} becomes empty, while {1, 99} is kept as it is.
    if (SoEstados == SetOfEstadoComprobante{kEstadoTodos})
        SoEstados.clear();
}

TSumasComprobantes GetSumasComprobantesEstado(quint8 TipoC, TDateTime FDesde, TDateTime FHasta)
{
    TSumasComprobantes r;
    const QString condicion = GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgIdSuc}, QString());
    // The index ties the two arrays together: i = 1 sums state 2 into Estados[1]. Changing the
    // order or size of one requires the same change in the other.
    for (std::size_t i = 0; i < kEstadosSumados.size(); ++i) {
        // Without GROUP BY the query returns one row even when no voucher matches, with NULL sums.
        // An empty result therefore shows in the counts, which SinRespuesta tests, not in a
        // missing row. Both end dates are included.
        QStringList sql{QStringLiteral("SELECT SUM(1) AS Cantidad, SUM(SubTotal) AS SubTotal, "
                                       "SUM(NetoGravado) AS Gravado, SUM(Iva) AS Iva,"),
                        QStringLiteral("       SUM(IvaRni) AS IvaRni, SUM(ImpRetPercImpInternos) AS ImpInternos, "
                                       "SUM(Total) AS Total"),
                        QStringLiteral("FROM Comprobantes"),
                        QStringLiteral("WHERE (Estado = ") + N(kEstadosSumados[i]) +
                            QStringLiteral(") AND (TipoComprobante = ") + N(TipoC) + QStringLiteral(")AND"),
                        QStringLiteral("      (Fecha >= ") + FechaMySqlSTR(FDesde) + QStringLiteral(")AND(Fecha <= ") +
                            FechaMySqlSTR(FHasta) + QStringLiteral(")")};
        // A blank condition would leave a dangling AND. No space is added after AND, so the
        // condition has to bring its own separator.
        if (!condicion.trimmed().isEmpty())
            sql << QStringLiteral("      AND") + condicion;
        QSqlQuery q = Conexion().query(Lineas(sql));
        if (!q.next())
            continue;
        const Fila f(q.record());
        TSumaEstado& s = r.Estados[i];
        s.Cantidad = f.i64("Cantidad");
        s.SubTotal = f.d("SubTotal");
        s.Gravado = f.d("Gravado");
        s.Iva = f.d("Iva");
        s.IvaRni = f.d("IvaRni");
        s.ImpInternos = f.d("ImpInternos");
        s.Total = f.d("Total");
    }
    return r;
}

QString TituloSumasComprobantes(quint8 TipoC, TDateTime FDesde, TDateTime FHasta)
{
    // The capital MM is the month in Qt formats; mm would print minutes. 1 March 2024 reads
    // 01/03/2024 whatever the locale.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Totales ") + GetNombreTipoComp(TipoC) + QStringLiteral(" del ") +
           ToQDate(FDesde).toString(formato) + QStringLiteral(" al ") + ToQDate(FHasta).toString(formato);
}

} // namespace trv
