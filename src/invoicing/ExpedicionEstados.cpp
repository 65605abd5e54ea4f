/*
 * Moves a voucher's dispatch record from stage to stage and offers the customer a mail about it. A
 * stage's definition says which tasks it demands and its row says which are done; ChkEstadoExpComp
 * compares the two, and confirming closes the row and opens the next in one transaction. The steps
 * are separate calls: confirming neither runs the check nor stores the task marks, so the caller
 * saves the tasks and checks them first. The mail is a further step of its own and changes nothing
 * in the dispatch tables.
 */
#include "invoicing/ExpedicionEstados.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "entities/Empresas.h"
#include "invoicing/ExpedicionColumnas.h"
#include "printing/TrvMail.h"
#include "vouchers/ComprobantesLectura.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// The stage definitions, one row for each kind of stage. The Usa and Chk switches are the demands
// that ChkEstadoExpComp reads, and the mail switch and account are the ones EnviarExpedicionMail
// reads.
const ColumnMap<TRExpedicionEstadoDef>& ColumnasExpedicionEstados()
{
    using R = TRExpedicionEstadoDef;
    static const ColumnMap<R> m(QStringLiteral("ExpedicionEstados"),
                                {
                                    Col("Id_EstadoExp", &R::IdEstadoExp).clave(),
                                    Col("EstadoExp", &R::EstadoExp).maximo(60),
                                    Col("Secuencia", &R::Secuencia),
                                    Col("UsaImagenes", &R::UsaImagenes),
                                    Col("UsaScanDocumento", &R::UsaScanDocumento),
                                    Col("UsaBultos", &R::UsaBultos),
                                    Col("UsaEtiqueta", &R::UsaEtiqueta),
                                    Col("UsaZunchos", &R::UsaZunchos),
                                    Col("UsaGuiaTransporte", &R::UsaGuiaTransporte),
                                    Col("ChkEmpleado", &R::ChkEmpleado),
                                    Col("ChkResponsable", &R::ChkResponsable),
                                    Col("ChkPeso", &R::ChkPeso),
                                    Col("ChkFilm", &R::ChkFilm),
                                    Col("ChkReparto", &R::ChkReparto),
                                    Col("PermiteRetirarPorCliente", &R::PermiteRetirarPorCliente),
                                    Col("PermiteVolverAlEstadoAnterior", &R::PermiteVolverAlEstadoAnterior),
                                    Col("EnviarMailAlConfirmar", &R::EnviarMailAlConfirmar),
                                    Col("Id_CuentaMailEnvio", &R::IdCuentaMailEnvio),
                                    Col("Activo", &R::Activo),
                                },
                                {QStringLiteral("Estado")});
    return m;
}

const ColumnMap<TRExpCompEstado>& ColumnasExpCompEstado()
{
    using R = TRExpCompEstado;
    // A second map over the table that ColumnasExpedicionEstadoExp inserts into. This one has the
    // row's key and the stage as a plain id, so it serves to read a row and to update chosen
    // columns of it. Both times are read-only here: the creation time comes from the insert and
    // the end time from a statement of its own in CerrarEstado.
    static const ColumnMap<R> m(QStringLiteral("ExpedicionComprobantesEstadosExp"),
                                {
                                    Col("Id_ExpCompEstados", &R::IdExpCompEstados).clave(),
                                    Col("Id_ExpComp", &R::IdExpComp),
                                    Col("Id_EstadoExp", &R::IdEstadoExp),
                                    ColFechaHora("FechaHoraAlta", &R::FechaHoraAlta).soloLectura(),
                                    ColFechaHora("FechaHoraFin", &R::FechaHoraFin).soloLectura(),
                                    Col("Id_EmpEmpleado", &R::IdEmpEmpleado).ceroComoCero(),
                                    Col("Id_EmpResponsable", &R::IdEmpResponsable).ceroComoCero(),
                                    Col("ChkImagenes", &R::ChkImagenes),
                                    Col("ChkScanDocumentoExpreso", &R::ChkScanDocumentoExpreso),
                                    Col("ChkBultos", &R::ChkBultos),
                                    Col("ChkEtiqueta", &R::ChkEtiqueta),
                                    Col("ChkZunchos", &R::ChkZunchos),
                                    Col("ChkGuiaTransporte", &R::ChkGuiaTransporte),
                                    Col("ChkEmpleado", &R::ChkEmpleado),
                                    Col("ChkResponsable", &R::ChkResponsable),
                                    Col("ChkPeso", &R::ChkPeso),
                                    Col("ChkFilm", &R::ChkFilm),
                                    Col("ChkReparto", &R::ChkReparto),
                                    Col("Id_Reparto", &R::IdReparto).ceroComoCero(),
                                    Col("Bultos", &R::Bultos).ceroComoCero(),
                                    Col("Id_EmpRetira", &R::IdEmpRetira).ceroComoCero(),
                                    Col("Comentario", &R::Comentario),
                                    Col("Id_Usuario", &R::IdUsuario),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("LastUpdate")});
    return m;
}

qint64 GetIdExpCompDeComprobante(qint32 IdComp)
{
    if (IdComp == 0)
        return 0;
    // Records in state 3 or 22 are passed over, the same two states that the history leaves out. A
    // voucher whose records are all in those states gives 0, like a voucher without any.
    return Valor<qint64>(Lineas({QStringLiteral("SELECT Id_ExpComp FROM ExpedicionComprobantes"),
                                 QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) +
                                     QStringLiteral(")AND NOT(Estado IN(3,22))LIMIT 1;")}));
}

// Lists the stages of a record by ascending row id. The names of stage and state are resolved by
// database functions, so the caller gets text ready to show. An unknown record gives an empty
// list.
QList<TFilaHistorialExp> HistorialExpedicion(qint64 IdExpComp)
{
    QList<TFilaHistorialExp> filas;
    // TIMEDIFF gives NULL for a row without an end time, so a stage still open has no elapsed
    // time.
    QSqlQuery q = Conexion().query(Lineas({
        QStringLiteral("SELECT Id_ExpCompEstados,"),
        QStringLiteral("       Id_ExpComp,"),
        QStringLiteral("       Id_EstadoExp,"),
        QStringLiteral("       GetNombreEstadoExpedicion(Id_EstadoExp)AS EstadoExpStr,"),
        QStringLiteral("       FechaHoraAlta AS FAlta,"),
        QStringLiteral("       FechaHoraFin AS FBaja,"),
        QStringLiteral("       TIMEDIFF(FechaHoraFin, FechaHoraAlta)AS TTranscurrido,"),
        QStringLiteral("       GetNombreEstado(Estado)AS EstadoSTR"),
        QStringLiteral("FROM ExpedicionComprobantesEstadosExp"),
        QStringLiteral("WHERE NOT(Estado IN(3,22))AND(Id_ExpComp = ") + N(IdExpComp) + QStringLiteral(")"),
        QStringLiteral("ORDER BY Id_ExpCompEstados;"),
    }));
    while (q.next()) {
        const Fila f(q.record());
        TFilaHistorialExp h;
        h.IdExpCompEstados = f.i64("Id_ExpCompEstados");
        // Stage ids are held in eight bits throughout, so the ids in the table must stay within
        // 255: an id of 256 would come out as 0.
        h.IdEstadoExp = quint8(f.i64("Id_EstadoExp"));
        h.EstadoExpStr = f.s("EstadoExpStr");
        h.FAlta = f.fecha("FAlta");
        h.FBaja = f.fecha("FBaja");
        h.TTranscurrido = f.s("TTranscurrido");
        h.EstadoSTR = f.s("EstadoSTR");
        filas.append(h);
    }
    return filas;
}

// Gives back a definition in every case. A stage that does not exist or is not active yields the
// defaults of the record with only its id set, so a caller cannot tell it from a real definition
// by the id.
TRExpedicionEstadoDef LeerDefinicionEstadoExp(quint8 IdEstadoExp)
{
    TRExpedicionEstadoDef d;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT * FROM ExpedicionEstados"),
                QStringLiteral("WHERE (Id_EstadoExp = ") + N(IdEstadoExp) + QStringLiteral(")AND Activo")}));
    if (q.next())
        ColumnasExpedicionEstados().leer(q.record(), d);
    // Set after the read so that the id is right on both paths, with and without a row.
    d.IdEstadoExp = IdEstadoExp;
    return d;
}

// A record can hold several rows for the same stage, so the one with the highest id, the latest
// inserted, is taken. The row's state is not filtered: the caller looks at Estado. No row gives
// nullopt rather than an empty row whose id would be 0.
std::optional<TRExpCompEstado> LeerEstadoExpComp(qint64 IdExpComp, quint8 IdEstadoExp)
{
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT * FROM ExpedicionComprobantesEstadosExp"),
                                 QStringLiteral("WHERE (Id_ExpComp = ") + N(IdExpComp) +
                                     QStringLiteral(")AND(Id_EstadoExp = ") + N(IdEstadoExp) + QStringLiteral(")"),
                                 QStringLiteral("ORDER BY Id_ExpCompEstados DESC LIMIT 1;")}));
    if (!q.next())
        return std::nullopt;
    TRExpCompEstado e;
    ColumnasExpCompEstado().leer(q.record(), e);
    return e;
}

namespace {

// The columns that saving the tasks may touch. Estado, the two times and Id_EmpRetira are left out
// so that a save of the marks can never close a stage or record a pick-up. A new task column has
// to be added here as well as in the map, or its mark is not saved.
const QStringList& ColumnasTareas()
{
    static const QStringList c{
        QStringLiteral("Id_EmpEmpleado"), QStringLiteral("Id_EmpResponsable"),
        QStringLiteral("ChkImagenes"),    QStringLiteral("ChkScanDocumentoExpreso"),
        QStringLiteral("ChkBultos"),      QStringLiteral("ChkEtiqueta"),
        QStringLiteral("ChkZunchos"),     QStringLiteral("ChkGuiaTransporte"),
        QStringLiteral("ChkEmpleado"),    QStringLiteral("ChkResponsable"),
        QStringLiteral("ChkPeso"),        QStringLiteral("ChkFilm"),
        QStringLiteral("ChkReparto"),     QStringLiteral("Bultos"),
        QStringLiteral("Comentario"),
    };
    return c;
}

// Sets the row's state (and the pick-up) in the open transaction.
void CerrarEstado(const TRExpCompEstado& E, bool ConFin)
{
    // Only these three columns are written, so task marks changed in E but not yet saved with
    // GuardarTareasEstadoExpComp do not reach the table. The comment is written in any case, with
    // whatever E holds.
    QStringList cols{QStringLiteral("Estado"), QStringLiteral("Id_EmpRetira"), QStringLiteral("Comentario")};
    Conexion().exec(ColumnasExpCompEstado().update(E, cols));
    // The end time is the server's and is written apart, because the map treats the column as
    // read-only.
    if (ConFin)
        Conexion().exec(QStringLiteral("UPDATE ExpedicionComprobantesEstadosExp SET FechaHoraFin = NOW() "
                                       "WHERE (Id_ExpCompEstados = ") +
                        N(E.IdExpCompEstados) + QStringLiteral(");"));
}

// Inserts the new stage row within the caller's transaction. EstadoSql is an expression that the
// server evaluates, so no stage number is worked out here.
void AbrirEstado(qint64 IdExpComp, const QString& EstadoSql)
{
    TRExpedicionEstadoExp e;
    e.IdExpComp = IdExpComp;
    e.EstadoExpSql = EstadoSql;
    e.IdUsuario = UsuarioActivo.IdUsuario;
    e.Estado = kEstadoExpAbierto;
    Conexion().exec(ColumnasExpedicionEstadoExp().insert(e));
}

} // namespace

// Stores the marks of the row that E's key names, without a transaction because it is a single
// statement. It decides nothing about the stage: marks can be saved half done and completed later.
void GuardarTareasEstadoExpComp(const TRExpCompEstado& E)
{
    Conexion().exec(ColumnasExpCompEstado().update(E, ColumnasTareas()));
}

// Gives the first missing task as a message, or an empty text when nothing is missing. The order
// of the tests is the order in which the user is told: if the stage demands film and weight and
// neither is done, the film is reported, and the weight only at the next attempt. A task the
// definition does not demand is ignored even if its mark is off.
QString ChkEstadoExpComp(const TRExpedicionEstadoDef& D, const TRExpCompEstado& E, bool RetiraEnDeposito)
{
    if (D.UsaBultos && !E.ChkBultos)
        return kFaltanBultos;
    if (D.ChkFilm && !E.ChkFilm)
        return kFaltaFilm;
    if (D.ChkPeso && !E.ChkPeso)
        return kFaltaPeso;
    if (D.UsaGuiaTransporte && !E.ChkGuiaTransporte)
        return kFaltaGuia;
    if (D.UsaImagenes && !E.ChkImagenes)
        return kFaltanImagenes;
    // This demand comes from the way the goods leave, not from a switch of the definition: it
    // applies only to a pick-up at the deposit.
    if (RetiraEnDeposito && !E.ChkScanDocumentoExpreso)
        return kFaltaRemitoFirmado;
    if (D.UsaEtiqueta && !E.ChkEtiqueta)
        return kFaltanEtiquetas;
    if (D.UsaZunchos && !E.ChkZunchos)
        return kFaltanZunchos;
    if (D.ChkEmpleado && !E.ChkEmpleado)
        return kFaltaEmpleado;
    if (D.ChkResponsable && !E.ChkResponsable)
        return kFaltaResponsable;
    return QString();
}

// Closes E's stage and opens the one after it, both or neither. For a stage 4 followed by 5, the
// row of 4 gets its state and end time and a new open row of 5 appears; if 5 is the last,
// confirming it adds no row.
void ConfirmarEstadoExpComp(TRExpCompEstado& E)
{
    // Works on a copy so that E keeps its old state if the transaction fails.
    TRExpCompEstado nuevo = E;
    nuevo.Estado = kEstadoExpConfirmado;
    {
        Transaccion t;
        CerrarEstado(nuevo, true);
        // The last stage has none after it: it is confirmed alone.
        const bool hayProximo =
            !Valor<QVariant>(QStringLiteral("SELECT GetProxEstadoExpedicion(%1);").arg(N(E.IdEstadoExp))).isNull();
        // The value read above serves only to see whether a next stage exists. The insert calls
        // the function again and lets the server fill in the id.
        if (hayProximo)
            AbrirEstado(E.IdExpComp, QStringLiteral("GetProxEstadoExpedicion(%1)").arg(N(E.IdEstadoExp)));
        t.Confirmar();
    }
    E = nuevo;
    // NOW() was evaluated by the server, so the exact end time has to be read back. This happens
    // after the commit: the stage is already confirmed whatever becomes of this read.
    E.FechaHoraFin = Valor<EnDias>(QStringLiteral("SELECT FechaHoraFin FROM ExpedicionComprobantesEstadosExp "
                                                  "WHERE (Id_ExpCompEstados = ") +
                                   N(E.IdExpCompEstados) + QStringLiteral(");"));
}

// Gives an empty text when the company may pick up the goods, otherwise a message that starts with
// its code. Classes R and V pass without a look at the voucher; any other class passes only if it
// is the voucher's own company. A voucher that cannot be read counts as no match.
QString ChkRetiraEnDeposito(qint32 IdComp, qint64 IdEmpRetira, char ClaseEmpresa, const QString& CodigoEmpresa)
{
    if (ClaseEmpresa == 'R' || ClaseEmpresa == 'V')
        return QString();
    TRComprobante c;
    if (GetRComprobante(IdComp, c) && c.IdEmpresa == IdEmpRetira)
        return QString();
    return CodigoEmpresa.trimmed() + kNoEsElMismoCliente;
}

// Records who picked up the goods and jumps to the last stage, skipping those in between, while
// ConfirmarEstadoExpComp moves on by one. The end time of the closed row is not set on this path,
// so E's FechaHoraFin stays as it came.
void RetiraEnDepositoEstadoExpComp(TRExpCompEstado& E, qint64 IdEmpRetira, const QString& Comentario)
{
    TRExpCompEstado nuevo = E;
    nuevo.IdEmpRetira = IdEmpRetira;
    nuevo.Comentario = Comentario;
    nuevo.Estado = kEstadoExpConfirmado;
    Transaccion t;
    CerrarEstado(nuevo, false);
    AbrirEstado(E.IdExpComp, QStringLiteral("GetUltimoEstadoExpedicion()"));
    t.Confirmar();
    // Only after the commit, so that a failure leaves the caller's row as it was.
    E = nuevo;
}

// Accepts a text that holds one address and nothing to separate a second. Two addresses joined by
// a semicolon already fail on the count of at signs; one address followed by a comma and a name
// fails on the comma. Blanks at the ends are ignored here but not removed for the caller, who must
// trim the text before using it.
bool EsDireccionMailUnica(const QString& Direccion)
{
    const QString d = Direccion.trimmed();
    if (d.isEmpty() || d.count(QLatin1Char('@')) != 1)
        return false;
    for (const QChar c : d)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
            c.isSpace() || c.unicode() < 32)
            return false;
    return true;
}

// True only when the mail went out. False covers a stage that sends none, a voucher that cannot be
// read, a user who declines and a failure, so the result alone does not mean an error: the
// failures with the address, the account or the sending are also shown through P.
bool EnviarExpedicionMail(const TRExpedicionEstadoDef& D, qint32 IdComp, const QString& Adjunto,
                          const TPreguntasPantalla& P)
{
    if (!D.EnviarMailAlConfirmar || D.IdCuentaMailEnvio == 0)
        return false;
    TRComprobante c;
    if (!GetRComprobante(IdComp, c))
        return false;
    const QString cliente = c.NombreEmpresa.str().trimmed();
    const QString destino = GetEmailEmpresa(qint32(c.IdEmpresa), 1).trimmed();
    // Tested before the user is asked, so that nobody agrees to a mail that has no valid
    // recipient.
    if (!EsDireccionMailUnica(destino)) {
        P.Aviso(MsgKind::Error, kSinEmailExpedicion + cliente);
        return false;
    }
    // Without a way to ask, nothing is sent: the mail needs an explicit yes.
    if (!P.Confirmar || !P.Confirmar(QStringLiteral("Desea enviar EMail a ") + cliente + QStringLiteral("?")))
        return false;
    TRMail m;
    if (!InicRMail(D.IdCuentaMailEnvio, m)) {
        P.Aviso(MsgKind::Error, kMailExpedicionFallido + destino);
        return false;
    }
    m.Asunto = kAsuntoExpedicion;
    m.MailDestinatario = destino;
    // The seller's copy is optional: a missing or unusable address leaves it out without a notice
    // and the customer's mail still goes.
    if (c.IdVendedor != 0) {
        const QString vendedor = GetEmailEmpresa(c.IdVendedor, 1).trimmed();
        if (EsDireccionMailUnica(vendedor))
            m.MailCC = vendedor;
    }
    m.Mensaje =
        QStringList{QStringLiteral("Señor/es : ") + cliente + QStringLiteral("\r\r") +
                    QStringLiteral("Le informamos que en el dia de la fecha su Pedido ha sido despachado") +
                    QStringLiteral("\r") + QStringLiteral("La copia del Remito se encuentra adjunto en este mensaje.")};
    // A path that is empty or no longer exists is skipped, and the mail goes without the
    // attachment.
    if (!Adjunto.isEmpty() && QFileInfo::exists(Adjunto))
        m.FAdjuntos.append(Adjunto);
    const bool enviado = EnviarEmail(m);
    // Releases what InicRMail prepared, after a failed sending as well as a good one; a new return
    // between the two calls would have to do the same.
    LiberarRMail(m);
    P.Aviso(enviado ? MsgKind::Information : MsgKind::Error,
            (enviado ? kMailExpedicionEnviado : kMailExpedicionFallido) + destino);
    return enviado;
}

} // namespace trv
