/*
 * Reads and writes the categories (rubros) and brands (marcas) of articles, builds their list
 * queries and the category printout, and turns a typed set of categories such as "1,5-8" into a
 * checked condition for other queries. For that set, AceptarConjuntoRubros drives the path:
 * LeerConjuntoRubros checks the text, the user's permission value is consulted, and only then is
 * the SQL text produced. Names are written through the exact-text helpers, and searches use the
 * same escaping, so what was stored as typed can be found as typed. Deleting a brand only changes
 * its state.
 */
#include "articles/RubrosMarcas.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Permisos.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/settings/LogFalla.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTextoExacto.h"
#include "core/text/Textos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The conditions are joined by a bare "AND" with no spaces, which works only because each one is
// wrapped in parentheses. With no conditions the WHERE disappears altogether.
QString Condiciones(const QStringList& c)
{
    return c.isEmpty() ? QString() : QStringLiteral("WHERE ") + c.join(QStringLiteral("AND"));
}

// "Contains" as typed: "%", "_" and the escape itself match themselves, and
// an apostrophe stays an apostrophe (names are stored as typed).
QString PatronContiene(const QString& texto)
{
    // One pass over the typed text, so an added "!" is never escaped again. Typing 5%_a gives the
    // pattern %5!%!_a%, where only the outer signs are wildcards.
    QString t;
    for (QChar c : texto) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('!');
        t += c;
    }
    return StrMySqlStrExacto(QLatin1Char('%') + t + QLatin1Char('%')) + QStringLiteral(" ESCAPE '!'");
}

// A name stored as typed: an apostrophe stays an apostrophe.
template <class R, int N>
Columna<R> ColNombre(const char* nombre, FixedText<N> R::*campo)
{
    // Only the writing function is replaced; the column is otherwise the one Col builds. Inserts
    // and updates made from the map therefore store the name as typed without special care by the
    // caller.
    Columna<R> c = Col(nombre, campo);
    c.escribir = [campo](const R& r, const Columna<R>&) { return StrMySqlStrExactoONull((r.*campo).str()); };
    return c;
}

} // namespace

const ColumnMap<TRRubro>& ColumnasRubro()
{
    using R = TRRubro;
    static const ColumnMap<R> m(QStringLiteral("Articulos_Rubros"), {
                                                                        Col("CodRubro", &R::CodRubro).clave(),
                                                                        ColNombre("Nombre", &R::Nombre),
                                                                        Col("Activo", &R::Activo),
                                                                    });
    return m;
}

QString SqlRubrosMuestra(bool SoloActivos, bool ConCantidad, const QString& Busca)
{
    // Cantidad is present in both forms, so readers of the result need not know which was asked
    // for. The padding to 15 characters makes its text order agree with the numeric one: " 9"
    // comes before "12". The filters carry the alias A because they apply to the articles counted,
    // not to the categories.
    const QString cantidad =
        ConCantidad
            ? QStringLiteral("LPAD((SELECT COUNT(*) FROM Articulos AS A WHERE (A.Rubro = R.CodRubro)AND") +
                  GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QStringLiteral("A")) + QStringLiteral("), 15, ' ')")
            : QStringLiteral("LPAD('0', 15, ' ')");
    QStringList cond;
    if (SoloActivos)
        cond << QStringLiteral("(R.Activo)");
    if (!Busca.isEmpty())
        cond << QStringLiteral("(R.Nombre LIKE ") + PatronContiene(Busca) + QLatin1Char(')');
    return Lineas(
        {QStringLiteral("SELECT R.CodRubro, R.Nombre, R.Activo, ") + cantidad + QStringLiteral(" AS Cantidad"),
         QStringLiteral("FROM Articulos_Rubros AS R"), Condiciones(cond), QStringLiteral("ORDER BY R.CodRubro;")});
}

// This works in both directions: a category with no article is switched off as well. The EXISTS
// takes any article row, without the entity and deletion filters used for the count in
// SqlRubrosMuestra.
void ActivarRubrosEnUso()
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE Articulos_Rubros AS R"),
                            QStringLiteral("  SET R.Activo:= EXISTS(SELECT 1 FROM Articulos AS A WHERE A.Rubro = "
                                           "R.CodRubro);")}));
}

void ActivarTodosLosRubros() { Conexion().exec(QStringLiteral("UPDATE Articulos_Rubros SET Activo:= True;")); }

bool GetRRubro(quint16 CodRubro, TRRubro& R)
{
    // The record is cleared before the query, so after a false return it holds default values and
    // nothing from an earlier read.
    R = TRRubro{};
    QSqlQuery q = Conexion().query(ColumnasRubro().selectPorClave(CodRubro));
    if (!q.next())
        return false;
    ColumnasRubro().leer(q.record(), R);
    return true;
}

// A code without a row changes nothing and raises no error; this method never inserts.
void UpdateRRubro(const TRRubro& R)
{
    // Category 0 is a row like the others: its key is written as 0.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Articulos_Rubros"),
                            QStringLiteral("  SET Nombre:= ") + StrMySqlStrExactoONull(R.Nombre.str()) +
                                QStringLiteral(", Activo:= ") + BoolMySqlStr(R.Activo),
                            QStringLiteral("WHERE (CodRubro = %1);").arg(N(R.CodRubro))}));
}

// Codes are appended without looking for repeats: "3,5" with 7 and 5 gives "3,5,7,5". A repeat
// does no harm once the text is read into a set.
QString AgregarCodigosRubros(const QString& RubrosStr, const QList<quint16>& Codigos)
{
    QString s = RubrosStr;
    for (quint16 c : Codigos) {
        if (!s.isEmpty())
            s += QLatin1Char(',');
        s += QString::number(c);
    }
    return s;
}

// The set is built in a local variable and copied to S only at the end, so on false S keeps its
// earlier value and Motivo tells why. Motivo is not touched on success.
bool LeerConjuntoRubros(const QString& Texto, TipoSet2048& S, QString& Motivo)
{
    TipoSet2048 r;
    EmptySet2048(r);
    // Reads one number into n, or sets Motivo and returns false. Only the digits 0 to 9 are let
    // through, so a sign, an inner space or a decimal point is refused before the conversion.
    const auto numero = [&Motivo](const QString& t, quint16& n) {
        if (t.isEmpty()) {
            Motivo = QStringLiteral("Rubro vacío o mal escrito en el conjunto.");
            return false;
        }
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                Motivo = QStringLiteral("El conjunto de rubros sólo admite números, ',' y '-'.");
                return false;
            }
        // toInt gives 0 when a number does not fit, which would turn a very long entry into
        // category 0. Anything over five characters becomes 99999 instead and fails the limit test
        // below.
        const int v = t.size() > 5 ? 99999 : t.toInt();
        if (v > kUltimoRubro) {
            Motivo = QStringLiteral("El rubro %1 no existe: los rubros van de 0 a 2047.").arg(t);
            return false;
        }
        n = quint16(v);
        return true;
    };
    if (Texto.trimmed().isEmpty()) {
        Motivo = kMsjDebeAsignarRubro;
        return false;
    }
    // split keeps empty pieces, so "1,,2" and "1," reach numero with an empty text and are
    // refused. Spaces around items and around the ends of a range are accepted.
    for (const QString& item : Texto.split(QLatin1Char(','))) {
        const QStringList partes = item.trimmed().split(QLatin1Char('-'));
        if (partes.size() > 2) {
            Motivo = QStringLiteral("Rango mal escrito en el conjunto: \"%1\".").arg(item.trimmed());
            return false;
        }
        quint16 a = 0, b = 0;
        if (!numero(partes[0].trimmed(), a))
            return false;
        if (partes.size() == 2) {
            if (!numero(partes[1].trimmed(), b))
                return false;
            // A range with equal ends, such as "5-5", is valid; "8-5" is refused and not turned
            // round.
            if (b < a) {
                Motivo = QStringLiteral("El rango \"%1\" está escrito al revés.").arg(item.trimmed());
                return false;
            }
            RangeToSet2048(a, b, r);
        } else {
            AddToSet2048(a, r);
        }
    }
    S = r;
    return true;
}

// Only active sets that are not deleted are offered. Each entry carries the id, a label made of
// code and name, and the set's text as stored, which is not checked here.
QList<TConjuntoRubros> GetConjuntosRubros()
{
    QList<TConjuntoRubros> l;
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_Conjunto, CodConjunto, Nombre, ConjuntoRubros"),
         QStringLiteral("FROM Articulos_Conjuntos"),
         QStringLiteral("WHERE") + GetFiltrosGralesSQLStr({fgEEliminado}, QString()) + QStringLiteral("AND(Activo)"),
         QStringLiteral("ORDER BY CodConjunto;")}));
    while (q.next()) {
        const Fila f(q.record());
        l.append(
            {f.i64("Id_Conjunto"), f.s("CodConjunto") + QStringLiteral(" - ") + f.s("Nombre"), f.s("ConjuntoRubros")});
    }
    return l;
}

// A set picked from the list is added to what is already typed: "1-3" and "7,9" give "1-3,7,9". An
// empty edit or the text for all categories is replaced, since adding to it would not narrow
// anything.
QString CombinarConjuntoRubros(const QString& Edit, const QString& Conjunto)
{
    if (Edit.isEmpty() || Edit == kTodosLosRubros)
        return Conjunto;
    return Edit + QLatin1Char(',') + Conjunto;
}

// Resultado becomes 1 on acceptance and 2 when the permission could not be evaluated; the other
// refusals leave it at its default. RubrosStr and WhereInRubros are filled only on acceptance, so
// callers must test Resultado before using them.
TAceptarRubros AceptarConjuntoRubros(const QString& Texto)
{
    TAceptarRubros r;
    r.TextoEdit = Texto;
    if (Texto.trimmed().isEmpty()) {
        r.Mensaje = {MsgKind::Information, kMsjDebeAsignarRubro};
        return r;
    }
    TipoSet2048 pedido;
    QString motivo;
    if (!LeerConjuntoRubros(Texto, pedido, motivo)) {
        r.Mensaje = {MsgKind::Information, motivo};
        return r;
    }
    try {
        QVariant valor;
        // The comparison takes place only when the permission brings a non-empty value; otherwise
        // the request goes on to acceptance.
        if (ChkPermisoConValor(kPermisoRubros, false, valor) && !valor.toString().isEmpty()) {
            TipoSet2048 permitido;
            // A permission value that cannot be read stops the request here, so it is not mistaken
            // for having no restriction.
            if (!StrToSet2048(valor.toString(), permitido))
                throw AppError(QStringLiteral("Valor del permiso 25 mal escrito: ") + valor.toString());
            if (!IsSet2048AInSet2048B(permitido, pedido)) {
                r.Mensaje = {MsgKind::Information,
                             QStringLiteral("El Usuario \"") + UsuarioActivo.Usuario +
                                 QStringLiteral("\", no posee permisos para relizar esta consulta.")};
                // On refusal the edit is refilled with the categories the user is permitted, ready
                // for another try.
                r.TextoEdit = GetRubrosPermitidos();
                return r;
            }
        }
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("Permiso de rubros"), e);
        r.Resultado = 2;
        r.Mensaje = {MsgKind::Error, kMsjErrorPermisoRubros};
        return r;
    }
    r.Resultado = 1;
    r.RubrosStr = Texto;
    r.WhereInRubros = DescomponerSet2048Str(Texto);
    return r;
}

const ColumnMap<TRMarca>& ColumnasMarca()
{
    using R = TRMarca;
    static const ColumnMap<R> m(QStringLiteral("Articulos_Marcas"),
                                {
                                    Col("Id_Marca", &R::IdMarca).clave(),
                                    Col("Id_Entidad", &R::IdEntidad),
                                    ColNombre("Marca", &R::Marca),
                                    Col("Estado", &R::Estado),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

QString SqlMarcas(const QString& Busca)
{
    // The general filters always supply a first condition, which is why the search can simply be
    // added with AND.
    QStringList sql{QStringLiteral("SELECT Id_Marca, Marca"), QStringLiteral("FROM Articulos_Marcas"),
                    QStringLiteral("WHERE") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString())};
    if (!Busca.isEmpty())
        sql << QStringLiteral("  AND(Marca LIKE ") + PatronContiene(Busca) + QLatin1Char(')');
    sql << QStringLiteral("ORDER BY Marca;");
    return Lineas(sql);
}

bool GetRMarca(qint32 IdMarca, TRMarca& M)
{
    M = TRMarca{};
    // Id 0 stands for no brand, so it is answered without a query, with M already cleared.
    if (IdMarca == 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasMarca().selectPorClave(IdMarca));
    if (!q.next())
        return false;
    ColumnasMarca().leer(q.record(), M);
    return true;
}

// M is changed in place, so the caller sees the name as it was stored, trimmed and passed through
// PrimerLetraMayuscula. The state is forced to 20, so saving a brand marked 22 brings it back.
void GrabarMarca(TRMarca& M)
{
    M.IdEntidad = GetIdEntidadActiva();
    M.Estado = 20;
    M.Marca = PrimerLetraMayuscula(M.Marca.str().trimmed());
    if (M.IdMarca == 0) {
        Conexion().exec(ColumnasMarca().insert(M));
        // MySQL keeps LAST_INSERT_ID per connection, so inserts by other clients do not affect it,
        // but no other insert may be run on this connection before it is read.
        M.IdMarca = qint32(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;")));
    } else {
        Conexion().exec(ColumnasMarca().update(M));
    }
}

// The row stays in the table with state 22 and articles that refer to it are left unchanged.
void EliminarMarca(qint32 IdMarca)
{
    if (IdMarca == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE Articulos_Marcas SET Estado:= 22 WHERE (Id_Marca = %1);").arg(N(IdMarca)));
}

} // namespace trv

#include "core/reports/ReportePaginas.h"

namespace trv {

// The cursor must supply CodRubro and Nombre, and Cantidad when ConProductos is set, as the query
// from SqlRubrosMuestra does. The columns are set up before PreparaQR is called.
void ArmarReporteRubros(ReporteQr& QR, DataCursor* datos, bool ConProductos)
{
    QR.titulo = QStringLiteral("Rubros / Familias de Productos");
    QList<ColumnaQr> cols{ColumnaQr(QStringLiteral("Rubro"), QStringLiteral("CodRubro"), 60),
                          ColumnaQr(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 0)};
    if (ConProductos)
        cols << ColumnaQr(QStringLiteral("Productos"), QStringLiteral("Cantidad"), 100, QString(), Qt::AlignRight);
    ArmarListadoQr(QR, QR.titulo, cols, datos);
    PreparaQR(QR);
}

} // namespace trv
