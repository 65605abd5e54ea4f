/*
 * Works out suggested codes from the series rows of table Codificacion and stores those rows. The
 * code functions read the series afresh through LeerSerie and hand it with a number to
 * ArmarCodigoSerie, which builds the text without touching the database. PrimerLibre adds the
 * search for a number whose code no company holds. Nothing is kept in memory between calls. Asking
 * for a code leaves the series where it is, so a caller that uses one has to move it on with
 * IncProxNroCodigo or SetProxNroCodigo.
 */
#include "entities/Codificacion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/FiltrosGrals.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "entities/EmpresasColumnas.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>
#include <optional>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The active company's rows that are not deleted.
QString DeLaEmpresaActiva() { return GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt, fgEEliminado}, QString()); }

// The WHERE of one series of the active company.
QString DondeSerie(quint8 Objeto, quint8 IdConjunto)
{
    // The text opens with WHERE and ends with the company filter, so a caller can put SET lines
    // before it and LIMIT after it but must not add a WHERE of its own.
    return QStringLiteral("WHERE (Id_Objeto = ") + N(Objeto) + QStringLiteral(")AND(Id_ConjuntoArt = ") +
           N(IdConjunto) + QStringLiteral(")") + kCRLF + QStringLiteral("      AND") + DeLaEmpresaActiva();
}

// The series row; nothing for object 0 or when the active company has none.
std::optional<TRCodificacion> LeerSerie(quint8 Objeto, quint8 IdConjunto)
{
    if (Objeto == 0)
        return std::nullopt;
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Codificacion"),
                                           DondeSerie(Objeto, IdConjunto), QStringLiteral("LIMIT 1")},
                                          kCRLF));
    if (!q.next())
        return std::nullopt;
    TRCodificacion c;
    ColumnasCodificacion().leer(q.record(), c);
    return c;
}

QString CodSucursalActiva() { return GetCodSucursal(GetIdSucursalActiva()).trimmed(); }

// A code as the server compares codes: letter case and trailing blanks do
// not count.
QString ClaveCodigo(const QString& codigo)
{
    // "ab1  " and "AB1" both give the key "AB1"; leading blanks are kept and still count. The
    // stored codes and the candidate must both pass through here, or a taken code would look free.
    QString s = codigo.toUpper();
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The codes of the active company's companies, deleted ones included (a
// code stays taken in the table while its row exists), read once.
QSet<QString> CodigosDeEmpresas()
{
    QSet<QString> codigos;
    // The filter leaves out fgEEliminado on purpose, unlike DeLaEmpresaActiva, so the codes of
    // deleted companies are read too.
    CursorAdelante c(Conexion().MyConnection,
                     Lineas({QStringLiteral("SELECT Codigo"), QStringLiteral("FROM Empresas"),
                             QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt}, QString()) +
                                 QStringLiteral("AND(Codigo IS NOT NULL)")},
                            kCRLF));
    const ColumnaAdelante col = c.columna("Codigo");
    while (c.next())
        codigos.insert(ClaveCodigo(c.s(col)));
    return codigos;
}

// The first number from N on whose code no company holds, with that code;
// nothing when the series gives an empty code or no free code turns up
// within the bound.
std::optional<std::pair<qint64, QString>> PrimerLibre(const TRCodificacion& serie, qint64 N)
{
    // With prefix "C", length 5, fill "0" and N = 12, the first candidate is C0012; if a company
    // holds it, the next is C0013, and when that is free the result is (13, "C0013").
    const QString suc = CodSucursalActiva();
    QSet<QString> tomados;
    bool leidos = false;
    // N is 64 bits wide, so stepping past 2147483647 ends the loop instead of overflowing; a
    // number that came back larger would not fit the qint32 next number.
    for (int intento = 0; intento < kIntentosCodigoLibre && N <= std::numeric_limits<qint32>::max(); ++intento, ++N) {
        // Number 0 counts as having no code here, so a search that starts at 0 ends at once with
        // nothing, although GetNuevoCodigo does build a code for 0.
        const QString codigo = N == 0 ? QString() : ArmarCodigoSerie(serie, suc, N);
        // An empty code is never a company's: the search ends there.
        if (codigo.isEmpty())
            return std::nullopt;
        // The taken codes are read only when there is a first candidate to test; later candidates
        // are checked in memory instead of costing one query each.
        if (!leidos) {
            tomados = CodigosDeEmpresas();
            leidos = true;
        }
        if (!tomados.contains(ClaveCodigo(codigo)))
            return std::make_pair(N, codigo);
    }
    return std::nullopt;
}

} // namespace

quint8 ObjetoCodificacionDeClase(char Clase)
{
    switch (Clase) {
    case ClaseEmpCliente: return ObjCodClientes;
    case ClaseEmpVendedor: return ObjCodVendedores;
    case ClaseEmpProveedor: return ObjCodProveedores;
    case ClaseEmpGarante: return ObjCodGarantes;
    case ClaseEmpTitular: return ObjCodTitulares;
    default: return 0;
    }
}

QString ArmarCodigoSerie(const TRCodificacion& C, const QString& CodSucursal, qint64 N)
{
    // The upper-casing comes before the replacement, so "@cs" is recognised as well, and the
    // branch code goes in with its own letter case.
    const QString prefijo = C.Prefijo.str().toUpper().replace(QStringLiteral("@CS"), CodSucursal);
    QString digitos = QString::number(N);
    if (!C.CompletaCharRelleno)
        return prefijo + digitos;
    // A prefix that fills the length, or passes it, leaves no room for digits.
    const int lugar = int(C.LargoTotal) - int(prefijo.size());
    // The room is measured on the prefix after "@CS" was replaced, so a longer branch code takes
    // places away from the digits.
    if (lugar <= 0)
        return prefijo;
    // The leading digits are the ones kept: with 4 places, 12345 gives "1234", the same as 12340
    // to 12349. Such a series repeats its codes, which is why PrimerLibre needs a limit on its
    // tries.
    if (digitos.size() > lugar)
        return prefijo + digitos.left(lugar);
    const QChar relleno = C.CharRelleno != 0 ? QChar::fromLatin1(C.CharRelleno) : QLatin1Char('0');
    // With prefix "CL", length 8 and N = 45 there are 6 places, so four fill characters go in
    // front: "CL000045".
    return prefijo + QString(lugar - digitos.size(), relleno) + digitos;
}

bool GetNuevoCodigo(quint8 Objeto, quint8 IdConjunto, QString& NuevoCodigo)
{
    NuevoCodigo.clear();
    const std::optional<TRCodificacion> serie = LeerSerie(Objeto, IdConjunto);
    if (!serie)
        return false;
    // The code is not compared with those of existing companies; GetNuevoCodigoInexistente is the
    // variant that does that.
    NuevoCodigo = ArmarCodigoSerie(*serie, CodSucursalActiva(), qint32(serie->ProxNroCodigo));
    return !NuevoCodigo.isEmpty();
}

qint32 GetNextNro(quint8 Objeto, quint8 IdConjunto)
{
    if (Objeto == 0)
        return 0;
    return Valor<qint32>(Lineas({QStringLiteral("SELECT ProxNroCodigo"), QStringLiteral("FROM Codificacion"),
                                 DondeSerie(Objeto, IdConjunto), QStringLiteral("LIMIT 1")},
                                kCRLF));
}

QString FormatCod(quint8 Objeto, quint8 IdConjunto, qint32 NroCodigo)
{
    if (NroCodigo == 0)
        return QString();
    const std::optional<TRCodificacion> serie = LeerSerie(Objeto, IdConjunto);
    if (!serie)
        return QString();
    return ArmarCodigoSerie(*serie, CodSucursalActiva(), NroCodigo);
}

bool GetNuevoCodigoInexistente(quint8 Objeto, quint8 IdConjunto, QString& NuevoCodigo)
{
    NuevoCodigo.clear();
    const std::optional<TRCodificacion> serie = LeerSerie(Objeto, IdConjunto);
    if (!serie)
        return false;
    // Nothing is reserved: the code was free when the companies were read, and it stays free only
    // until someone stores it.
    const auto libre = PrimerLibre(*serie, qint32(serie->ProxNroCodigo));
    if (!libre)
        return false;
    NuevoCodigo = libre->second;
    return true;
}

void IncProxNroCodigo(quint8 Objeto, quint8 IdConjunto)
{
    if (Objeto == 0)
        return;
    // The server does the addition in one statement, so two workstations that call this at the
    // same time move the series by 2.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Codificacion"), QStringLiteral("  SET ProxNroCodigo := (ProxNroCodigo + 1)"),
                DondeSerie(Objeto, IdConjunto)},
               kCRLF));
}

void SetProxNroCodigo(quint8 Objeto, quint8 IdConjunto, qint32 ProxNroCodigo)
{
    if (Objeto == 0 || ProxNroCodigo == 0)
        return;
    const std::optional<TRCodificacion> serie = LeerSerie(Objeto, IdConjunto);
    if (!serie)
        return;
    // The number stored may be higher than the one asked for: with the codes of 12 and 13 taken,
    // asking for 12 stores 14.
    const auto libre = PrimerLibre(*serie, ProxNroCodigo);
    if (!libre)
        return;
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Codificacion"), QStringLiteral("  SET ProxNroCodigo := ") + N(libre->first),
                DondeSerie(Objeto, IdConjunto)},
               kCRLF));
}

qint32 ExtractNroFromCodigo(const QString& Codigo)
{
    QString digitos;
    // "C0012" gives "0012" and then 12, but "A1-05" gives 105, because the digits of the prefix
    // are joined to the rest.
    for (QChar c : Codigo)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    // Leading zeros add nothing; what is left must fit in 32 bits.
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos.remove(0, 1);
    // Ten digits fit in 64 bits, so the conversion below cannot overflow; the final comparison
    // then turns anything above 2147483647 into 0.
    if (digitos.isEmpty() || digitos.size() > 10)
        return 0;
    const qint64 n = digitos.toLongLong();
    return n > std::numeric_limits<qint32>::max() ? 0 : qint32(n);
}

// ---------------------------------------------------------------------------
// The series window's data

QList<TObjetoCodificable> GetObjetosCodificables()
{
    QList<TObjetoCodificable> l;
    CursorAdelante c(Conexion().MyConnection,
                     Lineas({QStringLiteral("SELECT Id_Objeto, Descripcion"), QStringLiteral("FROM vxtables.Objetos"),
                             QStringLiteral("ORDER BY Id_Objeto")},
                            kCRLF));
    const ColumnaAdelante id = c.columna("Id_Objeto");
    const ColumnaAdelante desc = c.columna("Descripcion");
    while (c.next())
        l.append({qint32(c.i64(id)), c.s(desc)});
    return l;
}

QList<TConjuntoArticulos> GetConjuntosArticulos()
{
    QList<TConjuntoArticulos> l;
    CursorAdelante c(
        Conexion().MyConnection,
        Lineas({QStringLiteral("SELECT Id_Conjunto, CodConjunto, Nombre"), QStringLiteral("FROM Articulos_Conjuntos"),
                QStringLiteral("WHERE ") + DeLaEmpresaActiva(), QStringLiteral("ORDER BY CodConjunto")},
               kCRLF));
    const ColumnaAdelante id = c.columna("Id_Conjunto");
    const ColumnaAdelante cod = c.columna("CodConjunto");
    const ColumnaAdelante nom = c.columna("Nombre");
    while (c.next())
        l.append({c.i64(id), c.s(cod) + QStringLiteral(" - ") + c.s(nom)});
    return l;
}

void AbrirCodificaciones(DataCursor& q)
{
    // The company filter is written into the SQL at this moment, so after a change of active
    // company the function must be called again to show the right rows.
    q.close();
    q.setSql(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Codificacion"),
                     QStringLiteral("WHERE ") + DeLaEmpresaActiva(), QStringLiteral("ORDER BY Id_Codificacion")},
                    kCRLF));
    q.open(Conexion().MyConnection);
}

TRCodificacion CodificacionDeFila(const QSqlRecord& r)
{
    TRCodificacion c;
    // Uses the same column map as LeerSerie, so a row from the window's cursor and one read
    // directly give the same record.
    ColumnasCodificacion().leer(r, c);
    return c;
}

bool ExisteCodificacionObjeto(qint32 IdObjeto)
{
    return Valor<qint64>(Lineas({QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM Codificacion"),
                                 QStringLiteral("WHERE (Id_Objeto = ") + N(IdObjeto) + QStringLiteral(")"),
                                 QStringLiteral("      AND") + DeLaEmpresaActiva()},
                                kCRLF)) > 0;
}

void GrabarCodificacion(TRCodificacion& C)
{
    // Checked before C is changed, so a refused length leaves the caller's record as it was.
    if (C.LargoTotal < kLargoTotalMinimo || C.LargoTotal > kLargoTotalMaximo)
        throw ErrorAlUsuario(
            QStringLiteral("El largo total debe estar entre %1 y %2.").arg(kLargoTotalMinimo).arg(kLargoTotalMaximo));
    // From here on C itself is adjusted, so the caller sees the values that go to the table. A
    // series already stored follows the same steps.
    C.Prefijo = C.Prefijo.str().toUpper().left(10);
    C.IdEntidad = GetIdEntidadActiva();
    if (C.Estado == 0)
        C.Estado = EstadoActivo;
    // Only articles are numbered per article set; any other object is stored under set 0, and it
    // must be asked for with set 0 to be found.
    if (C.IdObjeto != ObjCodArticulos)
        C.IdConjuntoArt = 0;
    const TDtMod& db = Conexion();
    // An existing series is updated by its id without the duplicate check, which would find the
    // series itself.
    if (C.IdCodificacion != 0) {
        db.exec(ColumnasCodificacion().update(C));
        return;
    }
    // The check and the insert are one for every workstation.
    BloqueoNombrado bloqueo(QStringLiteral("Codificacion"));
    if (ExisteCodificacionObjeto(C.IdObjeto))
        throw ErrorAlUsuario(QStringLiteral("Ya existe una codificación para ") + C.Objeto.str());
    db.exec(ColumnasCodificacion().insert(C));
    // LAST_INSERT_ID is kept per connection, so inserts made by other workstations cannot change
    // it; it has to be read before this connection inserts anything else.
    C.IdCodificacion = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

void EliminarCodificacion(qint32 IdCodificacion)
{
    if (IdCodificacion == 0)
        return;
    // The row stays in the table and only its state changes. The company filter then passes over
    // it, so the object can be given a new series.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Codificacion"), QStringLiteral("  SET Estado := ") + N(EstadoEliminado),
                QStringLiteral("WHERE (Id_Codificacion = ") + N(IdCodificacion) + QStringLiteral(")"),
                QStringLiteral("      AND") + DeLaEmpresaActiva()},
               kCRLF));
}

} // namespace trv
