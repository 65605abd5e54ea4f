#include "vouchers/ComprobantesNumeracion.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/settings/Log.h"
#include "core/text/Fechas.h"
#include "core/text/FixedText.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QSqlQuery>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

namespace trv {

namespace {

QString Filtros(TFiltrosGrals f) { return GetFiltrosGralesSQLStr(f, QString()); }

QString WhereNumerador(quint16 IdPtoVta, quint16 Tipo)
{
    return QStringLiteral("WHERE (Id_PtoVta = ") + N(IdPtoVta) + QStringLiteral(")AND(Tipo = ") + N(Tipo) +
           QLatin1Char(')');
}

// The digits of a number text plus one; "1" for an empty text.
QString SiguienteDe(const QString& nro)
{
    if (nro.trimmed().isEmpty())
        return QStringLiteral("1");
    return N(SacarLetrasInt(nro) + 1);
}

QString PtoVta4(const QString& NroPtoVta) { return CompletarIzq(NroPtoVta, 4, QLatin1Char('0')); }
QString Nro8(const QString& Nro) { return CompletarIzq(Nro, 8, QLatin1Char('0')); }

// The refusal of a number a voucher of the type already carries.
QString MensajeTomado(quint16 IdPtoVta, quint16 TipoComp, const QString& NroComp)
{
    return QStringLiteral("Ya exite el comprobante ") + GetNombreTipoComp(TipoComp) + QStringLiteral(" : ") +
           GetNroPtoVta(IdPtoVta) + QLatin1Char('-') + Nro8(NroComp);
}

// Whether a voucher of the point of sale and type carries the number; when
// it does, `mensaje` gets the text to tell the user.
bool ExisteXNro(quint16 IdPtoVta, quint16 TipoComp, const QString& NroComp, QString& mensaje)
{
    const bool existe = Valor<bool>(QStringLiteral("SELECT ExisteComprobanteXNro(") + GetIdEntidadActivaStr() +
                                    QStringLiteral(", ") + N(GetIdSucursalActiva()) + QStringLiteral(", ") +
                                    N(IdPtoVta) + QStringLiteral(", ") + N(TipoComp) + QStringLiteral(", ") +
                                    StrMySqlStrEspecial(NroComp, QStringLiteral("''")) + QStringLiteral(")AS Result"));
    if (existe)
        mensaje = MensajeTomado(IdPtoVta, TipoComp, NroComp);
    return existe;
}

// What the numbering reads under its locks, in one statement: the
// numerator's next number (1 without a numerator) and whether it takes its
// numbers from the table, whether the point of sale shares one series among
// invoices and notes, what the voucher takes at the same time (its point of
// sale's number, the time, the rate) and which of the types to check already
// carries the number. The locks hold each table once in a statement: the
// numerator is joined (what GetProxNroTipoComprobante gives: its ProximoNro,
// 1 without a row), and the vouchers of every type checked are one search
// that gives the first type, in the list's order, found with the number
// (what ExisteComprobanteXNro tells of each: same company, point of sale and
// type, not deleted, the number with or without its leading zeros). The check
// is read whichever way the number is then taken: it changes nothing.
struct TNumerador {
    qint64 prox = 1;
    bool mismoNroFactNDebNCre = false;
    bool existe = false; // a numerator row of the point of sale and type
    bool autoIncremental = false;
    int tomado = -1; // the index in the types checked of the first that carries the number
    // Read with the numerator: the point of sale's number, the server's
    // time and the rate of the voucher's currency.
    QString nroPtoVta;
    TDateTime hora = 0;
    double cotizacion = 0;
};

QString ListaTipos(const QList<quint8>& tipos)
{
    QStringList l;
    for (const quint8 t : tipos)
        l << N(t);
    return l.join(QStringLiteral(", "));
}

// `nro`: the number to check, the numerator's next when not given. The types
// checked are `conSerie` when the point of sale shares one series, `sinSerie`
// when not (either may be empty: nothing is checked).
TNumerador LeerNumerador(quint16 IdPtoVta, quint16 Tipo, char Divisa, const std::optional<QString>& nro,
                         const QList<quint8>& conSerie, const QList<quint8>& sinSerie)
{
    const QString prox = QStringLiteral("IFNULL(NumeradoresComprobantes.ProximoNro, 1)");
    QString tomado = QStringLiteral("NULL");
    if (!conSerie.isEmpty() || !sinSerie.isEmpty()) {
        const QString numero = nro ? StrMySqlStrEspecial(*nro, QStringLiteral("''"))
                                   : QStringLiteral("LEFT(CAST(%1 AS CHAR), 20)").arg(prox);
        // The position of the voucher's type in a list (1 the first); 0
        // outside it, and for an empty list.
        const auto posicion = [](const QList<quint8>& tipos) {
            return tipos.isEmpty() ? QStringLiteral("0")
                                   : QStringLiteral("FIELD(Comprobantes.TipoComprobante, %1)").arg(ListaTipos(tipos));
        };
        const QString indice = conSerie == sinSerie
                                   ? posicion(sinSerie)
                                   : QStringLiteral("IF(IFNULL(PuntosDeVentas.MismoNroFactNDebNCre, 0), %1, %2)")
                                         .arg(posicion(conSerie), posicion(sinSerie));
        tomado = Lineas({QStringLiteral("(SELECT MIN(NULLIF(%1, 0)) FROM Comprobantes").arg(indice),
                         QStringLiteral("   WHERE (Comprobantes.Id_Entidad = ") + GetIdEntidadActivaStr() +
                             QStringLiteral(")AND(Comprobantes.Id_PtoVta = ") + N(IdPtoVta) +
                             QStringLiteral(")AND(Comprobantes.TipoComprobante IN (") +
                             ListaTipos(conSerie + sinSerie) + QStringLiteral("))"),
                         QStringLiteral("         AND(IFNULL(Comprobantes.Estado, 0) <> 22)"),
                         QStringLiteral("         AND((Comprobantes.NroComprobante = ") + numero +
                             QStringLiteral(")OR(TRIM(LEADING '0' FROM Comprobantes.NroComprobante) = TRIM(LEADING "
                                            "'0' FROM ") +
                             numero + QStringLiteral("))))")});
    }
    // The point of sale and the numerator joined to one row of their own, so
    // that a point of sale or a numerator that is not there still gives the
    // rest.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT ") + prox + QStringLiteral(" AS Prox,"),
         QStringLiteral("  PuntosDeVentas.MismoNroFactNDebNCre AS Mismo, PuntosDeVentas.NroPtoVta,"),
         QStringLiteral("  SYSDATE()AS Ahora,"),
         QStringLiteral("  (SELECT Valor FROM Divisas WHERE (Codigo = ") + DivisaMySqlStr(Divisa) +
             QStringLiteral(") LIMIT 1)AS Cotizacion,"),
         QStringLiteral("  NumeradoresComprobantes.EsAutoIncremental AS Auto,"),
         QStringLiteral("  ") + tomado + QStringLiteral(" AS Tomado"), QStringLiteral("FROM (SELECT 1 AS Uno)AS Uno"),
         QStringLiteral("  LEFT JOIN PuntosDeVentas ON (PuntosDeVentas.Id_PtoVta = ") + N(IdPtoVta) + QLatin1Char(')'),
         QStringLiteral("  LEFT JOIN NumeradoresComprobantes ON (NumeradoresComprobantes.Id_PtoVta = ") + N(IdPtoVta) +
             QStringLiteral(")AND(NumeradoresComprobantes.Tipo = ") + N(Tipo) + QLatin1Char(')')}));
    TNumerador r;
    if (!q.next())
        return r;
    const Fila f(q.record());
    r.prox = f.i64("Prox");
    r.mismoNroFactNDebNCre = f.b("Mismo");
    r.nroPtoVta = f.s("NroPtoVta");
    r.hora = ToTDateTime(f.v("Ahora").toDateTime());
    r.cotizacion = f.d("Cotizacion");
    // EsAutoIncremental is never NULL in a numerator's row: NULL is no row.
    r.existe = !f.v("Auto").isNull();
    r.autoIncremental = IdPtoVta != 0 && f.b("Auto");
    if (!f.v("Tomado").isNull())
        r.tomado = int(f.i64("Tomado")) - 1;
    return r;
}

// The count behind ExisteComprobanteXNroStr and ExisteComprobanteCompraXNro;
// IdEmisor < 0 leaves the issuer out.
bool ExisteXNroStr(quint16 TipoComp, qint64 IdEmisor, const QString& NroPtoVta, const QString& NroComp,
                   QString& mensaje, bool debug)
{
    const QString pto = PtoVta4(NroPtoVta);
    QString tipo = QStringLiteral("      AND(TipoComprobante = ") + N(TipoComp) + QLatin1Char(')');
    if (IdEmisor >= 0)
        tipo = QStringLiteral("      AND(TipoComprobante = ") + N(TipoComp) + QStringLiteral(")AND(Id_Emisor = ") +
               N(IdEmisor) + QLatin1Char(')');
    const QString sql = Lineas(
        {QStringLiteral("SELECT COUNT(Id_Comprobante)AS Result"), QStringLiteral("FROM Comprobantes"),
         QStringLiteral("WHERE ") + Filtros({fgIdEnt, fgEEliminado}), tipo,
         QStringLiteral("      AND(LPAD(NroPtoVta, 4, '0')  = ") + StrMySqlStrEspecial(pto, QStringLiteral("''")) +
             QStringLiteral(")AND(TRIM(LEADING '0' FROM NroComprobante) = ") +
             StrMySqlStrEspecial(SinCaracterIzq(QLatin1Char('0'), NroComp), QStringLiteral("''")) + QLatin1Char(')')});
    if (debug)
        QueryDebug(QStringLiteral("DtModComprobantes"), QStringLiteral("MyQInt"), sql);
    const bool existe = Valor<qint64>(sql) > 0;
    if (existe)
        mensaje = QStringLiteral("Ya existe el comprobante ") + GetNombreTipoComp(TipoComp) + QStringLiteral(" : ") +
                  pto + QLatin1Char('-') + Nro8(NroComp);
    return existe;
}

// The highest number (or range end) of the table for a WHERE head.
QString MayorNroEnTabla(const QString& where, const QString& columna, bool soloDigitos)
{
    QStringList l{QStringLiteral("SELECT ") + columna + QStringLiteral(" AS RESULT"),
                  QStringLiteral("FROM Comprobantes"), where,
                  QStringLiteral("      AND ") + Filtros({fgIdEnt, fgEEliminado})};
    if (soloDigitos)
        l << QStringLiteral("      AND vxtables.EsStrSoloNumero(NroComprobante)");
    l << QStringLiteral("ORDER BY CompletarCodigo(") + columna + QStringLiteral(")DESC") << QStringLiteral("LIMIT 1;");
    const QString sql = Lineas(l);
    QueryDebug(QStringLiteral("DtModComprobantes"), QStringLiteral("MyQStr"), sql);
    return Valor<QString>(sql).trimmed();
}

QString ProxNroEnTabla(const QString& where)
{
    const QString u = MayorNroEnTabla(where, QStringLiteral("NroComprobante"), true);
    const QString h = MayorNroEnTabla(where, QStringLiteral("NroCompHasta"), false);
    const QString r = (!h.isEmpty() && SacarLetrasInt(h) > SacarLetrasInt(u)) ? h : u;
    return SiguienteDe(r);
}

// The highest number of the point of sale and type among the vouchers
// neither deleted nor annulled; empty when there is none.
QString UltNroEnTabla(quint16 IdPtoVta, quint16 TipoComp)
{
    return Valor<QString>(
               Lineas({QStringLiteral("SELECT NroComprobante AS RESULT"), QStringLiteral("FROM Comprobantes"),
                       QStringLiteral("WHERE ") + Filtros({fgIdEnt, fgEEliminado, fgEAnulado}),
                       QStringLiteral("      AND(Id_PtoVta = ") + N(IdPtoVta) +
                           QStringLiteral(")AND(TipoComprobante = ") + N(TipoComp) + QLatin1Char(')'),
                       QStringLiteral("ORDER BY CompletarCodigo(NroComprobante)DESC"), QStringLiteral("LIMIT 1;")}))
        .trimmed();
}

// A number text read as an integer; raises ConvertError when it is not one.
qint64 EnteroDeNro(const QString& nro)
{
    bool ok = false;
    const qint64 v = nro.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(nro));
    return v;
}

bool EsTipoCompra(quint8 TipoComp)
{
    return ComprobantesDeCompra.contains(TipoComp) || ComprobantesDeRetencion.contains(TipoComp) || TipoComp == 95;
}

} // namespace

QString GetProxNroComprobante(quint16 IdPtoVta, quint16 TipoComp)
{
    return N(GetProxNroComprobanteInt(IdPtoVta, TipoComp));
}

qint64 GetProxNroComprobanteInt(quint16 IdPtoVta, quint16 TipoComp)
{
    return Valor<qint64>(QStringLiteral("SELECT GetProxNroTipoComprobante(") + N(IdPtoVta) + QStringLiteral(", ") +
                         N(TipoComp) + QStringLiteral(")AS Result"));
}

void IncProxNroComprobante(quint16 IdPtoVta, quint8 TipoComp)
{
    ExecuteScriptSQL(QStringLiteral("CALL IncProxNroComprobante(") + N(IdPtoVta) + QStringLiteral(", ") + N(TipoComp) +
                         QStringLiteral(");"),
                     false, false);
}

void SetProxNroComprobante(quint16 IdPtoVta, quint8 TipoComp, qint64 ProxNro)
{
    ExecuteScriptSQL(
        Lineas({QStringLiteral("UPDATE NumeradoresComprobantes"), QStringLiteral("  SET ProximoNro:= ") + N(ProxNro),
                WhereNumerador(IdPtoVta, TipoComp) + QLatin1Char(';')}),
        false, false);
}

bool EsTipoCompNroAutoIncremental(quint16 IdPtoVta, quint8 Tipo)
{
    if (IdPtoVta == 0)
        return false;
    return Valor<bool>(
        Lineas({QStringLiteral("SELECT EsAutoIncremental AS RESULT"), QStringLiteral("FROM NumeradoresComprobantes"),
                WhereNumerador(IdPtoVta, Tipo) + QStringLiteral(" LIMIT 1;")}));
}

quint8 GetCantCopiasComprobante(quint16 IdPtoVta, quint16 TipoComp)
{
    return quint8(
        Valor<qint64>(Lineas({QStringLiteral("SELECT Copias AS Result"), QStringLiteral("FROM NumeradoresComprobantes"),
                              WhereNumerador(IdPtoVta, TipoComp), QStringLiteral("LIMIT 1;")})));
}

bool GetRCAI(quint16 IdPtoVta, quint16 TipoComp, TRCAI& R)
{
    R = TRCAI{};
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT * FROM NumeradoresComprobantes"),
                                           WhereNumerador(IdPtoVta, TipoComp), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    const Fila f(q.record());
    R.IdPtoVta = IdPtoVta;
    R.TipoComp = quint8(TipoComp);
    R.NroPtoVta = GetNroPtoVta(IdPtoVta);
    R.CAI = f.s("CAI");
    R.FechaVto = f.fecha("CAIFechaVto");
    R.CompHasta = qint32(f.i64("CAICompHasta"));
    return true;
}

QString GetProxNroComprobanteEnTabla(quint16 IdPtoVta, quint16 TipoComp)
{
    return ProxNroEnTabla(QStringLiteral("WHERE (Id_PtoVta = ") + N(IdPtoVta) +
                          QStringLiteral(")AND(TipoComprobante = ") + N(TipoComp) + QLatin1Char(')'));
}

QString GetProxNroComprobanteEnTablaXNroPtoVta(const QString& NroPtoVta, quint16 TipoComp)
{
    return ProxNroEnTabla(QStringLiteral("WHERE (NroPtoVta = ") + QuotedStrMySql(NroPtoVta) +
                          QStringLiteral(")AND(TipoComprobante = ") + N(TipoComp) + QLatin1Char(')'));
}

QString GetProxNroRetIBBPagosEnTabla(quint16 IdPtoVta, quint16 CodProvincia)
{
    return SiguienteDe(Valor<QString>(
        Lineas({QStringLiteral("SELECT NroComprobante AS RESULT"), QStringLiteral("FROM Comprobantes"),
                QStringLiteral("WHERE (Id_PtoVta = ") + N(IdPtoVta) + QStringLiteral(")AND(TipoComprobante = 105)"),
                QStringLiteral("      AND(CodigoProvincia = ") + N(CodProvincia) + QLatin1Char(')'),
                QStringLiteral("      AND ") + Filtros({fgIdEnt, fgEEliminado}),
                QStringLiteral("      AND vxtables.EsStrSoloNumero(NroComprobante)"),
                QStringLiteral("ORDER BY CompletarCodigo(NroComprobante)DESC"), QStringLiteral("LIMIT 1;")})));
}

QString GetUltNroComprobanteEnTabla(quint16 IdPtoVta, quint16 TipoComp)
{
    const QString u = UltNroEnTabla(IdPtoVta, TipoComp);
    return u.isEmpty() ? QStringLiteral("1") : u;
}

QString ComprobanteTomadoXNro(quint16 IdPtoVta, quint16 TipoComp, const QString& NroComp)
{
    QString mensaje;
    return ExisteXNro(IdPtoVta, TipoComp, NroComp, mensaje) ? mensaje : QString();
}

QString ComprobanteTomadoXNroStr(quint16 TipoComp, const QString& NroPtoVta, const QString& NroComp)
{
    QString mensaje;
    return ExisteXNroStr(TipoComp, -1, NroPtoVta, NroComp, mensaje, true) ? mensaje : QString();
}

QString ComprobanteCompraTomadoXNro(quint16 TipoComp, qint32 IdEmisor, const QString& NroPtoVta, const QString& NroComp)
{
    QString mensaje;
    return ExisteXNroStr(TipoComp, qMax<qint64>(IdEmisor, 0), NroPtoVta, NroComp, mensaje, false) ? mensaje : QString();
}

qint32 GetIdComprobanteXNro(quint16 TipoComp, quint16 IdPtoVta, const QString& NroComp)
{
    return qint32(Valor<qint64>(
        Lineas({QStringLiteral("SELECT Id_Comprobante AS Result"), QStringLiteral("FROM Comprobantes"),
                QStringLiteral("WHERE ") + Filtros({fgIdEnt, fgEEliminado}),
                QStringLiteral("      AND(TipoComprobante = ") + N(TipoComp) + QStringLiteral(")AND(Id_PtoVta = ") +
                    N(IdPtoVta) + QStringLiteral(")AND(NroComprobante = ") + QuotedStrMySql(NroComp) + QLatin1Char(')'),
                QStringLiteral("LIMIT 1")})));
}

qint32 GetIdComprobanteCompraXNro(quint16 TipoComp, qint32 IdEmisor, const QString& NroPtoVta, const QString& NroComp)
{
    return qint32(Valor<qint64>(
        Lineas({QStringLiteral("SELECT Id_Comprobante AS Result"), QStringLiteral("FROM Comprobantes"),
                QStringLiteral("WHERE ") + Filtros({fgIdEnt, fgEEliminado}),
                QStringLiteral("      AND(TipoComprobante = ") + N(TipoComp) + QStringLiteral(")AND(Id_Emisor = ") +
                    N(IdEmisor) + QStringLiteral(")AND(NroPtoVta = ") + QuotedStrMySql(NroPtoVta) +
                    QStringLiteral(")AND(NroComprobante = ") + QuotedStrMySql(NroComp) + QLatin1Char(')'),
                QStringLiteral("LIMIT 1")})));
}

QString ArmaPtoVtaYNroComp(const QString& NroPtoVta, const QString& Nro)
{
    if (NroPtoVta.isEmpty())
        return Nro;
    return PtoVta4(NroPtoVta) + QLatin1Char('-') + (Nro.size() <= 8 ? Nro8(Nro) : Nro);
}

bool GetUltCAIEEmisorPtoVtaTipoComp(qint32 IdEmisor, const QString& PtoVta, quint16 TipoComp, TRComprobante& C)
{
    if (PtoVta.isEmpty() || !ExisteDataModule())
        return false;
    VaciarRComp(C);
    // The point of sale is a text of the caller: it enters as a literal.
    QStringList sql{QStringLiteral("SELECT *"), QStringLiteral("FROM Comprobantes"),
                    QStringLiteral("WHERE (Id_Emisor = ") + N(IdEmisor) + QStringLiteral(") AND (TipoComprobante = ") +
                        N(TipoComp) + QStringLiteral(") AND (NroPtoVta = ") + QuotedStrMySql(PtoVta) +
                        QStringLiteral(") AND (CAIE > 0)"),
                    QStringLiteral("ORDER BY Fecha DESC"), QStringLiteral("LIMIT 1")};
    SetFiltrosGralesSQL({fgIdEnt, fgEEliminado}, QString(), sql);
    const qint64 id =
        Valor<qint64>(Lineas(sql).replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT Id_Comprobante")));
    if (id == 0)
        return false;
    return GetRComprobante(qint32(id), C);
}

bool DevolverNroComprobante(qint32 IdComp, quint8 Estado)
{
    if (Estado != 22)
        return false;
    TRComprobante c;
    if (!GetRComprobante(IdComp, c))
        return false;
    if (ComprobantesDeCompra.contains(c.TipoComprobante) || ComprobantesSinNumerador.contains(c.TipoComprobante) ||
        EsComprobanteFE(IdComp))
        return false;
    bool ok = false;
    const qint64 nro = c.NroComprobante.str().trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    const quint16 pto = quint16(c.IdPtoVta);
    if (nro != GetProxNroComprobanteInt(pto, c.TipoComprobante) - 1)
        return false;
    SetProxNroComprobante(pto, c.TipoComprobante, nro);
    return true;
}

bool InicializaRComp(const TREmpresa& E, quint8 TipoComp, TRComprobante& C, TOperacionEnCurso* op)
{
    // 1. What the caller may preset.
    const qint32 idPtoVta = C.IdPtoVta;
    const QString ptoDado = C.NroPtoVta.str();
    const QString nroDado = C.NroComprobante.str();
    const TDateTime fecha = C.Fecha;
    const TDateTime fechaLibroIVA = C.FechaLibroIVA;
    const TDateTime fechaRecibido = C.FechaRecibido;
    const TDateTime vence = C.Vence;
    const bool esFE = C.EsFE;
    const quint8 codigoProvincia = C.CodigoProvincia;
    VaciarRComp(C);
    C.EsFE = esFE;

    // 2-4. Company, branch, type, state, user and point of sale.
    C.IdEntidad = GetIdEntidadActiva();
    C.IdSucursal = GetIdSucursalActiva();
    C.TipoComprobante = TipoComp;
    C.Estado = GetEstadoDefaultComprobante(TipoComp);
    C.IdUsuario = UsuarioActivo.IdUsuario;
    C.CodigoProvincia = codigoProvincia;
    C.IdPtoVta = idPtoVta != 0 ? idPtoVta : GetIdPtoVtaGral();
    const quint16 pto = quint16(C.IdPtoVta);
    const bool nroYPtoDados = !ptoDado.isEmpty() && !nroDado.isEmpty();

    // 7-8. Dates, currency and the company. The server's time, the
    // currency's rate and the point of sale's number (unless given) are one
    // statement, or part of the numerator's read under the numbering locks
    // when a numerator gives the number.
    if (!ptoDado.isEmpty())
        C.NroPtoVta = ptoDado.left(4);
    C.Fecha = FechaVacia(fecha) ? Now() : fecha;
    C.FechaLibroIVA = FechaVacia(fechaLibroIVA) ? C.Fecha : fechaLibroIVA;
    C.FechaRecibido = FechaVacia(fechaRecibido) ? C.Fecha : fechaRecibido;
    C.Vence = FechaVacia(vence) ? C.Fecha : vence;
    C.Divisa = GetCodDivisaDefault();
    const bool compra = EsTipoCompra(TipoComp);
    const bool numerando = !esFE && !compra;
    if (!numerando) {
        QStringList columnas{QStringLiteral("SELECT SYSDATE()AS Ahora,"),
                             QStringLiteral("  (SELECT Valor FROM Divisas WHERE (Codigo = ") +
                                 DivisaMySqlStr(C.Divisa) + QStringLiteral(") LIMIT 1)AS Cotizacion")};
        if (ptoDado.isEmpty())
            columnas << QStringLiteral(", (SELECT NroPtoVta FROM PuntosDeVentas WHERE (Id_PtoVta = ") + N(pto) +
                            QStringLiteral(") LIMIT 1)AS NroPtoVta");
        QSqlQuery q = Conexion().query(Lineas(columnas));
        const bool hay = q.next();
        const Fila f(hay ? q.record() : QSqlRecord());
        C.Hora = ToTDateTime(f.v("Ahora").toDateTime());
        C.CotizacionDivisa = f.d("Cotizacion");
        if (ptoDado.isEmpty())
            C.NroPtoVta = f.s("NroPtoVta").left(4);
    }
    AsignarEmpresaARComprobante(E, C);

    if (compra)
        C.IdEmisor = E.IdEmpresa; // a received voucher is its supplier's

    QString mensaje; // told once the locks are given back
    bool resultado = true;
    {
        // 5. The number: read, checked and the numerator advanced under the
        // numbering locks, all in one transaction, whenever a numerator may
        // move (also for a number the caller gave: without its point of sale
        // the numerator still moves). Inside an operation of many writes the
        // number the numerator gave is recorded in its journal in this same
        // transaction, so no kill falls between the two.
        std::optional<Transaccion> numeracion;
        if (numerando) {
            QString lock = LockNumeracionComprobantes;
            if (lock.endsWith(QLatin1Char(';')))
                lock.chop(1);
            numeracion.emplace(lock + LockRegistroOperacion(op));
        }
        // The types whose vouchers must not carry the number yet: with one
        // series for invoices, debit and credit notes (10.2), those of the
        // series when the point of sale shares it; else the type itself.
        const quint8 modelo = GetModeloComprobante(TipoComp);
        const bool deUnaSerie = !esFE && (NotasDeDebito.contains(TipoComp) || FacturasDeVenta.contains(TipoComp) ||
                                          NotasDeCredito.contains(TipoComp));
        QList<quint8> solos;
        if (!ComprobantesSinNumerador.contains(TipoComp) && !esFE && !(TipoComp == 90 && EsBrisel()))
            solos = {TipoComp};
        const QList<quint8> deLaSerie =
            deUnaSerie ? QList<quint8>{FacturaModelo[modelo], NotaDebitoModelo[modelo], NotaCreditoModelo[modelo]}
                       : solos;
        // 6. Gross-income withholding certificates of payments: their number
        // comes from the table.
        const auto nroRetIBB = [&] {
            return !nroDado.isEmpty() ? nroDado.left(20) : GetProxNroRetIBBPagosEnTabla(pto, codigoProvincia);
        };
        // The number checked under the locks when it does not come from the
        // numerator, as the voucher holds it.
        std::optional<QString> nroFijo;
        if (numeracion && (TipoComp == 105 || !nroDado.isEmpty())) {
            FixedText<20> n;
            n = TipoComp == 105 ? nroRetIBB() : nroDado.left(20);
            nroFijo = n.str();
        }
        // The numerator of the type, the point of sale's rule and the types
        // that carry the number, read once under the locks: nothing below
        // moves the numerator before it is advanced, so its next number stays
        // the one read.
        TNumerador numerador =
            numeracion ? LeerNumerador(pto, TipoComp, C.Divisa, nroFijo, deLaSerie, solos) : TNumerador{};
        if (numeracion) {
            C.Hora = numerador.hora;
            C.CotizacionDivisa = numerador.cotizacion;
            if (ptoDado.isEmpty())
                C.NroPtoVta = numerador.nroPtoVta.left(4);
        }
        // The number each numerator moved gave, for the journal.
        QList<QPair<quint16, QString>> tomados;
        const auto avanzar = [&] {
            tomados.append({TipoComp, N(numerador.prox).left(20)});
            IncProxNroComprobante(pto, TipoComp);
        };
        if (esFE) {
            C.NroComprobante = NroCompSinAutorizar;
        } else if (!nroDado.isEmpty()) {
            C.NroComprobante = nroDado.left(20);
        } else if (numeracion) {
            C.NroComprobante = N(numerador.prox).left(20);
        } else {
            C.NroComprobante = GetProxNroComprobante(pto, TipoComp).left(20);
        }
        if (TipoComp == 105)
            C.NroComprobante = nroFijo ? *nroFijo : nroRetIBB();

        const QString nro = C.NroComprobante.str();
        const bool serieUnica = deUnaSerie && numerador.mismoNroFactNDebNCre;
        const QList<quint8> tipos = serieUnica ? deLaSerie : solos;
        if (compra) {
            // 9. Received vouchers: the supplier's own number must be new.
            resultado = !ExisteXNroStr(TipoComp, C.IdEmisor, C.NroPtoVta.str(), nro, mensaje, false);
        } else if (!esFE && numerador.autoIncremental) {
            // 10.1 Numbers taken from the table: the first free one after the
            // highest; the first of an empty series is 1.
            const QString ult = UltNroEnTabla(pto, TipoComp);
            qint64 n = ult.isEmpty() ? 0 : EnteroDeNro(ult);
            QString sinUso;
            do {
                ++n;
                C.NroComprobante = N(n);
            } while (ExisteXNro(pto, TipoComp, N(n), sinUso));
            SetProxNroComprobante(pto, TipoComp, n);
            tomados.append({TipoComp, N(n)});
        } else if (serieUnica) {
            // 10.2 One series for invoices, debit and credit notes.
            if (numerador.tomado >= 0) {
                resultado = false;
                mensaje = MensajeTomado(pto, tipos[numerador.tomado], nro);
            }
            if (resultado && !nroYPtoDados) {
                avanzar();
                // The numerator moved by one; without one it still says 1.
                const qint64 prox = numerador.existe ? numerador.prox + 1 : 1;
                QStringList otros;
                for (quint8 t : tipos)
                    if (t != TipoComp && !otros.contains(N(t)))
                        otros << N(t);
                if (!otros.isEmpty())
                    ExecuteScriptSQL(
                        Lineas({QStringLiteral("UPDATE NumeradoresComprobantes"),
                                QStringLiteral("  SET ProximoNro:= ") + N(prox),
                                QStringLiteral("WHERE (Id_PtoVta = ") + N(pto) + QStringLiteral(")AND(Tipo IN (") +
                                    otros.join(QStringLiteral(", ")) + QStringLiteral("));")}),
                        false, false);
            }
        } else {
            // 10.3 Every other type.
            if (!ComprobantesSinNumerador.contains(TipoComp) && !esFE) {
                if (EsBrisel() && TipoComp == 90) {
                    resultado = !ExisteXNroStr(TipoComp, -1, C.NroPtoVta.str(), nro, mensaje, true);
                } else if (numerador.tomado >= 0) {
                    resultado = false;
                    mensaje = MensajeTomado(pto, TipoComp, nro);
                }
            }
            if (resultado && !nroYPtoDados && !esFE)
                avanzar();
        }
        if (numeracion) {
            if (resultado && op)
                for (const auto& t : tomados)
                    RegistrarNumeroEnOperacion(op, pto, t.first, t.second);
            numeracion->Confirmar();
        }
    }
    if (!resultado && !mensaje.isEmpty())
        throw AppError(mensaje);
    return resultado;
}

} // namespace trv
