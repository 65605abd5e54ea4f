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

// What the numbering reads under its locks, in two statements: first the
// numerator's next number (1 without a numerator), whether the point of
// sale shares one series among invoices and notes, and what the voucher
// takes at the same time (its point of sale's number, the time, the rate);
// then, once the number is
// known, whether the numerator takes its numbers from the table and which
// of the types to check already carries the number. The routine that gives
// the next number reads the numerator itself, and a locked table is not
// read twice in one statement, hence the two. The check of the types is
// read whichever way the number is then taken: it changes nothing.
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

TNumerador LeerNumerador(quint16 IdPtoVta, quint16 Tipo, char Divisa)
{
    // The point of sale joined to one row of its own, so that a point of
    // sale that is not there still gives the numerator and the time.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT GetProxNroTipoComprobante(") + N(IdPtoVta) + QStringLiteral(", ") + N(Tipo) +
                    QStringLiteral(")AS Prox,"),
                QStringLiteral("  PuntosDeVentas.MismoNroFactNDebNCre AS Mismo, PuntosDeVentas.NroPtoVta,"),
                QStringLiteral("  SYSDATE()AS Ahora,"),
                QStringLiteral("  (SELECT Valor FROM Divisas WHERE (Codigo = ") + DivisaMySqlStr(Divisa) +
                    QStringLiteral(") LIMIT 1)AS Cotizacion"),
                QStringLiteral("FROM (SELECT 1 AS Uno)AS Uno"),
                QStringLiteral("  LEFT JOIN PuntosDeVentas ON (PuntosDeVentas.Id_PtoVta = ") + N(IdPtoVta) +
                    QLatin1Char(')')}));
    TNumerador r;
    if (!q.next())
        return r;
    const Fila f(q.record());
    r.prox = f.i64("Prox");
    r.mismoNroFactNDebNCre = f.b("Mismo");
    r.nroPtoVta = f.s("NroPtoVta");
    r.hora = ToTDateTime(f.v("Ahora").toDateTime());
    r.cotizacion = f.d("Cotizacion");
    return r;
}

void LeerTomados(quint16 IdPtoVta, quint16 Tipo, const QList<quint8>& tipos, const QString& NroComp, TNumerador& r)
{
    QStringList columnas{QStringLiteral("SELECT (SELECT EsAutoIncremental FROM NumeradoresComprobantes ") +
                         WhereNumerador(IdPtoVta, Tipo) + QStringLiteral(" LIMIT 1)AS Auto")};
    // Column "E<i>": whether a voucher of tipos[i] carries the number.
    for (int i = 0; i < tipos.size(); ++i)
        columnas << QStringLiteral(", ExisteComprobanteXNro(") + GetIdEntidadActivaStr() + QStringLiteral(", ") +
                        N(GetIdSucursalActiva()) + QStringLiteral(", ") + N(IdPtoVta) + QStringLiteral(", ") +
                        N(tipos[i]) + QStringLiteral(", ") + StrMySqlStrEspecial(NroComp, QStringLiteral("''")) +
                        QStringLiteral(")AS E") + N(i);
    QSqlQuery q = Conexion().query(Lineas(columnas));
    if (!q.next())
        return;
    // EsAutoIncremental is never NULL in a numerator's row: NULL is no row.
    const Fila f(q.record());
    r.existe = !f.v("Auto").isNull();
    r.autoIncremental = IdPtoVta != 0 && f.b("Auto");
    for (int i = 0; i < tipos.size(); ++i) {
        if (f.b(QByteArray("E" + QByteArray::number(i)).constData())) {
            r.tomado = i;
            break;
        }
    }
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
        // The numerator of the type and the point of sale's rule, read once
        // under the locks: nothing below moves the numerator before it is
        // advanced, so its next number stays the one read.
        TNumerador numerador = numeracion ? LeerNumerador(pto, TipoComp, C.Divisa) : TNumerador{};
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
        // 6. Gross-income withholding certificates of payments.
        if (TipoComp == 105)
            C.NroComprobante =
                !nroDado.isEmpty() ? nroDado.left(20) : GetProxNroRetIBBPagosEnTabla(pto, codigoProvincia);

        const QString nro = C.NroComprobante.str();
        // One series for invoices, debit and credit notes (10.2), and the
        // types whose vouchers must not carry the number yet.
        const bool serieUnica = !esFE && numerador.mismoNroFactNDebNCre &&
                                (NotasDeDebito.contains(TipoComp) || FacturasDeVenta.contains(TipoComp) ||
                                 NotasDeCredito.contains(TipoComp));
        const quint8 modelo = GetModeloComprobante(TipoComp);
        QList<quint8> tipos;
        if (serieUnica)
            tipos = {FacturaModelo[modelo], NotaDebitoModelo[modelo], NotaCreditoModelo[modelo]};
        else if (!ComprobantesSinNumerador.contains(TipoComp) && !esFE && !(TipoComp == 90 && EsBrisel()))
            tipos = {TipoComp};
        if (numeracion)
            LeerTomados(pto, TipoComp, tipos, nro, numerador);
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
