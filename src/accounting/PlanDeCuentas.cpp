/*
 * Reads the accounts of ContabCuentas into a flat list and derives a tree of nodes from it.
 * Consulta builds the SELECT and Leer turns its rows into records; opening the chart and each
 * change to the table go through both and then rebuild the tree, so list and tree agree. A search
 * replaces the list alone, and from then on only the account id links a node to a row. The current
 * account is an index into the list, and pointers to it die with the next read.
 */
#include "accounting/PlanDeCuentas.h"

#include "accounting/Contab.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

QString SoloDigitos(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

std::vector<TRCuentaContable> Leer(QSqlQuery q)
{
    std::vector<TRCuentaContable> filas;
    while (q.next()) {
        TRCuentaContable c;
        ColumnasContabCuentas().leer(q.record(), c);
        filas.push_back(std::move(c));
    }
    return filas;
}

// The order by code is a rule for ArmarArbol, which takes the account read last at the level above
// as the parent. The condition is joined with AND, so one holding an OR needs its own parentheses.
QStringList Consulta(bool soloImputables, const QString& condicion = QString())
{
    QStringList l{QStringLiteral("SELECT ") + ColumnasContabCuentas().listaLectura(),
                  QStringLiteral("FROM ContabCuentas"),
                  QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString())};
    if (soloImputables)
        l << QStringLiteral("  AND Imputable");
    if (!condicion.isEmpty())
        l << QStringLiteral("  AND ") + condicion;
    l << QStringLiteral("ORDER BY Codigo;");
    return l;
}

} // namespace

void TPlanDeCuentas::Abrir(qint32 IdCuenta)
{
    AbrirTablaContabDatos();
    Filas = Leer(Conexion().query(Lineas(Consulta(m_soloImputables))));
    Actual = Filas.empty() ? -1 : 0;
    ArmarArbol();
    if (IdCuenta != 0)
        Posicionar(IdCuenta);
}

// The parent is found by position and not by id: Profundidad gives the depth, and the last node
// one depth up becomes the parent. Rows of depth 0, 1, 2 and 1 give nodes 0 to 3 with Padre -1, 0,
// 1 and 0.
void TPlanDeCuentas::ArmarArbol()
{
    Nodos.clear();
    // The node added last at each depth: a child hangs from the one above.
    int ultimo[kNivelesArbolPlan] = {-1, -1, -1, -1, -1, -1};
    for (const TRCuentaContable& c : Filas) {
        const int d = c.Profundidad();
        if (d >= kNivelesArbolPlan)
            continue;
        TNodo n;
        n.IdCuenta = c.IdCuentaContab;
        n.Codigo = SoloDigitos(c.Codigo);
        n.Texto = FormatCuenta(c.Codigo) + QLatin1Char(' ') + c.Descripcion;
        n.Imputable = c.Imputable;
        // With only postable accounts read, the level above may have no node yet; the account then
        // becomes a top node, with a node depth below its number of ancestors.
        n.Padre = d > 0 ? ultimo[d - 1] : -1;
        n.Profundidad = n.Padre < 0 ? 0 : Nodos[size_t(n.Padre)].Profundidad + 1;
        ultimo[d] = int(Nodos.size());
        Nodos.push_back(std::move(n));
    }
}

bool TPlanDeCuentas::Posicionar(qint32 IdCuenta)
{
    for (size_t i = 0; i < Filas.size(); ++i)
        if (Filas[i].IdCuentaContab == IdCuenta) {
            Actual = int(i);
            return true;
        }
    return false;
}

const TRCuentaContable* TPlanDeCuentas::CuentaActual() const
{
    return Actual >= 0 && size_t(Actual) < Filas.size() ? &Filas[size_t(Actual)] : nullptr;
}

qint32 TPlanDeCuentas::IdCuentaActual() const
{
    const TRCuentaContable* c = CuentaActual();
    return c ? c->IdCuentaContab : 0;
}

int TPlanDeCuentas::Buscar(const QString& Texto, bool PorCodigo, bool SoloPostables)
{
    // The text reaches the server bound, never inside the statement, and
    // LOCATE takes it as it is: no character of it is a wildcard.
    const QString columna = PorCodigo ? QStringLiteral("Codigo") : QStringLiteral("Descripcion");
    Filas = Leer(Conexion().queryBound(
        Lineas(Consulta(SoloPostables, QStringLiteral("(LOCATE(?, ") + columna + QStringLiteral(") > 0)"))), {Texto}));
    Actual = Filas.empty() ? -1 : 0;
    return int(Filas.size());
}

// Only the node's code is cut, so a text with more digits than the length finds nothing. With a
// length of 8, "1.1.1/01/001" becomes 11101001 and finds the first node whose code starts with
// those digits.
int TPlanDeCuentas::NodoDeCodigo(const QString& Codigo) const
{
    const QString buscado = SoloDigitos(Codigo);
    if (Nodos.empty() || buscado.isEmpty())
        return -1;
    const int largo = GetLargoCodCuentas();
    for (size_t i = 0; i < Nodos.size(); ++i)
        if (Nodos[i].Codigo.left(largo) == buscado)
            return int(i);
    return -1;
}

int TPlanDeCuentas::NodoDeCuenta(qint32 IdCuenta) const
{
    for (size_t i = 0; i < Nodos.size(); ++i)
        if (Nodos[i].IdCuenta == IdCuenta)
            return int(i);
    return -1;
}

bool TPlanDeCuentas::Aceptable(const TPreguntasPantalla* Avisos) const
{
    const TRCuentaContable* c = CuentaActual();
    if (!c)
        return false;
    if (m_soloImputables && !c->Imputable) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, MsjSoloImputables);
        return false;
    }
    return true;
}

bool TPlanDeCuentas::Nueva(TRCuentaContable Cta, int Nivel, const TPreguntasPantalla* Avisos)
{
    // The code is chosen and taken under one lock, so two workstations
    // adding at once get two codes.
    BloqueoNombrado bloqueo(QStringLiteral("ContabCuentas"));
    QString codigo;
    if (!SugerirProxNroCuenta(GetCodigoCuenta(IdCuentaActual()), Nivel, codigo, Avisos))
        return false;
    Cta.IdCuentaContab = 0;
    Cta.IdEntidad = GetIdEntidadActiva();
    Cta.Codigo = codigo;
    Cta.Descripcion.clear();
    Cta.LeyendaDebe.clear();
    Cta.LeyendaHaber.clear();
    Cta.Habilitada = true;
    Cta.SaldoHabitual = 'D';
    // A new account has no sub-accounts: it is postable.
    Cta.Imputable = true;
    // An account of level n has n - 1 ancestors: Nivel 3 keeps ancestors 1 and 2 and clears 3 to
    // 14, so Profundidad gives at most 2.
    for (int n = qMax(Nivel, 1); n <= kMaxPadresCuenta; ++n)
        Cta.SetPadre(n, 0);
    Conexion().exec(ColumnasContabCuentas().insert(Cta));
    // LAST_INSERT_ID is kept per connection, so this has to follow the insert on the same
    // connection, before another insert.
    const qint32 id = qint32(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID();")));
    Filas = Leer(Conexion().query(Lineas(Consulta(m_soloImputables))));
    ArmarArbol();
    Posicionar(id);
    return true;
}

bool TPlanDeCuentas::Agregar(int Nodo, const TPreguntasPantalla* Avisos)
{
    // Node depth counts from 0 and levels from 1: a node of depth 2 gives level 3. Nueva clears
    // the ancestor copied at the level itself.
    const int nivel = Nodo >= 0 && size_t(Nodo) < Nodos.size() ? Nodos[size_t(Nodo)].Profundidad + 1 : 1;
    TRCuentaContable c;
    if (const TRCuentaContable* actual = CuentaActual())
        for (int n = 1; n <= nivel; ++n)
            c.SetPadre(n, actual->Padre(n));
    return Nueva(c, nivel, Avisos);
}

bool TPlanDeCuentas::AgregarSubCuenta(int Nodo, const TPreguntasPantalla* Avisos)
{
    const TRCuentaContable* actual = CuentaActual();
    if (!actual)
        return false;
    // A node of depth 1 gives level 3. Node and current account must be the same account: Nueva
    // clears the ancestors from this level on, and a level too low would drop the parent set
    // below.
    const int nivel = (Nodo >= 0 && size_t(Nodo) < Nodos.size() ? Nodos[size_t(Nodo)].Profundidad : 0) + 2;
    TRCuentaContable c;
    const int d = actual->Profundidad();
    // SetPadre ignores a fifteenth ancestor, which would make the new account a sibling instead of
    // a child.
    if (d >= kMaxPadresCuenta)
        return false;
    for (int n = 1; n <= d; ++n)
        c.SetPadre(n, actual->Padre(n));
    c.SetPadre(d + 1, actual->IdCuentaContab);
    return Nueva(c, nivel, Avisos);
}

void TPlanDeCuentas::Grabar(const TRCuentaContable& Editada)
{
    const TRCuentaContable* actual = CuentaActual();
    if (!actual)
        return;
    if (Editada.Descripcion.trimmed().isEmpty())
        throw ErrorAlUsuario(MsjFaltaDescripcionCuenta);
    TRCuentaContable c = Editada;
    c.IdCuentaContab = actual->IdCuentaContab;
    c.Codigo = SoloDigitos(c.Codigo);
    Conexion().exec(ColumnasContabCuentas().update(c, {QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                                       QStringLiteral("Imputable"), QStringLiteral("SaldoHabitual"),
                                                       QStringLiteral("LeyendaDebe"), QStringLiteral("LeyendaHaber")}));
    // The next line replaces Filas, and actual points into it, so the id comes from the copy.
    const qint32 id = c.IdCuentaContab;
    Filas = Leer(Conexion().query(Lineas(Consulta(m_soloImputables))));
    ArmarArbol();
    Posicionar(id);
}

bool TPlanDeCuentas::Elimina(const TPreguntasPantalla& Preguntas)
{
    const TRCuentaContable* actual = CuentaActual();
    if (!actual ||
        !Preguntas.PedirConfirmacion(QStringLiteral("Seguro de eliminar la Cuenta : ") + actual->Descripcion))
        return false;
    Conexion().exec(QStringLiteral("UPDATE ContabCuentas\r  SET Estado = 22\rWHERE (Id_CuentaContab = ") +
                    N(actual->IdCuentaContab) + QStringLiteral(");"));
    Filas = Leer(Conexion().query(Lineas(Consulta(m_soloImputables))));
    Actual = Filas.empty() ? -1 : 0;
    ArmarArbol();
    return true;
}

} // namespace trv
