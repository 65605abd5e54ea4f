/*
 * Sends vouchers and account statements by e-mail as PDF attachments. EnviarComprobanteXMail
 * settles the account, the account's rule for the voucher type, the recipient and the form, then
 * makes the PDF, fills the markers of the text, sends and logs the result. EnviarCuentaCorriente
 * is a shorter path for a statement already laid out, with a message the user edits. Both ask and
 * report through the TPreguntasMail they are given. The questions of the program are one shared
 * object, installed with SetPreguntasMail.
 */
#include "treasury/MailComprobantes.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Decimal.h"
#include "entities/Empresas.h"
#include "printing/RptForms.h"
#include "printing/TrvMail.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/ListadosComprobantes.h"
#include "vouchers/OtrosTributos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace trv {
namespace {

TPreguntasMail& PreguntasMailGlobal()
{
    static TPreguntasMail p;
    return p;
}

// Date 0 means no date and gives an empty text, so a missing due date prints nothing in the mail.
QString FechaMail(TDateTime f) { return f == 0 ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yyyy")); }

// The record of an account, released on every path.
struct RegistroMail {
    // LiberarRMail also runs on a record that InicRMail has not filled, as when the send stops at
    // the recipient.
    TRMail m;
    ~RegistroMail() { LiberarRMail(m); }
};

} // namespace

const TPreguntasMail& PreguntasMail() { return PreguntasMailGlobal(); }
void SetPreguntasMail(const TPreguntasMail& P) { PreguntasMailGlobal() = P; }

// ---- groups -----------------------------------------------------------------------

bool GrupoMailTieneTipo(int g, quint16 tipo)
{
    // The group number is also the index into Envia, Auto, AVendedor and Mensaje of the account's
    // settings, so the cases can't be renumbered alone.
    switch (g) {
    case 0: return FacturasDeVenta.contains(tipo);
    case 1: return NotasDeDebito.contains(tipo);
    case 2: return NotasDeCredito.contains(tipo);
    case 3: return Remitos.contains(tipo);
    case 4: return tipo == 6;
    case 5: return tipo == 22;
    case 6: return Recibos.contains(tipo);
    case 7: return tipo == 5;
    case 8: return ComprobantesDeRetencionPagos.contains(tipo);
    case 9: return tipo == 10;
    default: return false;
    }
}

// Looks through all groups without stopping at the first match. With a type in two groups, envia
// is true if either sends, while the other values come from the later group. A type in no group
// returns the untouched default rule.
TReglaMailComprobante ReglaMailComprobante(const TRCuentaMailComps& comps, quint16 tipo)
{
    TReglaMailComprobante r;
    for (int g = 0; g < kGruposComprobantesMail; ++g) {
        if (!GrupoMailTieneTipo(g, tipo))
            continue;
        const auto i = size_t(g);
        r.envia = r.envia || comps.Envia[i];
        r.automatico = comps.Auto[i];
        r.aVendedor = g < kGruposConCopiaVendedor && comps.AVendedor[i];
        r.mensaje = comps.Mensaje[i];
        r.grupo = g;
    }
    return r;
}

// ---- placeholders -------------------------------------------------------------------

QString ImporteMail(double v)
{
    // Keeps the decimal sign of the default locale but drops the thousands sign: where the comma
    // is the decimal sign, 1234.5 gives 1234,50.
    QLocale sinMiles = QLocale();
    sinMiles.setNumberOptions(QLocale::OmitGroupSeparator);
    return FormatFloat(QStringLiteral("0.00"), v, sinMiles);
}

// Goes through the table once and replaces the markers in a copy of the text. Markers must be
// written in capitals, as the replacement respects case; a marker whose value is empty disappears
// from the text.
QString ReemplazarMarcadoresMail(const QString& texto, const TDatosMarcadoresMail& d, bool esAsunto)
{
    struct Marcador {
        const char* nombre;
        const QString* valor; // nullptr: the balance, asked only when used
        bool enAsunto;
    };
    // The @ at the start keeps @COMPROBANTE from matching inside @NROCOMPROBANTE or
    // @FECHACOMPROBANTE.
    const Marcador marcadores[] = {
        {"@FECHAACTUAL", &d.fechaActual, true},
        {"@NOMBREEMISOR", &d.nombreEmisor, true},
        {"@NOMBREFANTASIAEMISOR", &d.nombreFantasiaEmisor, true},
        {"@CUITEMISOR", &d.cuitEmisor, true},
        {"@DIRECCIONEMISOR", &d.direccionEmisor, true},
        {"@TELEFONOEMISOR", &d.telefonoEmisor, true},
        {"@WEBEMISOR", &d.webEmisor, true},
        {"@CODIGOCLIENTE", &d.codigoCliente, true},
        {"@NOMBRECLIENTE", &d.nombreCliente, true},
        {"@SALDOCTACTECLIENTE", nullptr, true},
        {"@FECHACOMPROBANTE", &d.fechaComprobante, true},
        {"@FECHAVTOCOMPROBANTE", &d.fechaVtoComprobante, true},
        {"@COMPROBANTE", &d.comprobante, true},
        {"@NROCOMPROBANTE", &d.nroComprobante, true},
        {"@CONCEPTOCOMPROBANTE", &d.conceptoComprobante, true},
        {"@TOTALCOMPROBANTE", &d.totalComprobante, false},
        {"@CONDICIONDEPAGO", &d.condicionDePago, true},
    };
    QString r = texto;
    for (const Marcador& m : marcadores) {
        if (esAsunto && !m.enAsunto)
            continue;
        const QString nombre = QLatin1String(m.nombre);
        QString valor;
        if (m.valor) {
            valor = *m.valor;
        } else {
            if (!r.contains(nombre, Qt::CaseInsensitive))
                continue;
            valor = d.saldoCtaCte ? d.saldoCtaCte() : QString();
        }
        // The body is HTML, so a value is escaped there: the & in a name such as A & B would
        // otherwise be read as markup. The subject is plain text and takes the value as it is.
        r.replace(nombre, esAsunto ? valor : valor.toHtmlEscaped(), Qt::CaseSensitive);
        // The limit is applied after a replacement and not just at the end, so a marker pushed
        // past 200 characters by earlier values is cut before its turn.
        if (esAsunto)
            r = r.left(200);
    }
    return r;
}

TDatosMarcadoresMail DatosMarcadoresMail(const TRComprobante& C)
{
    TDatosMarcadoresMail d;
    // The date is the server's, not the workstation's.
    d.fechaActual = FechaMail(Valor<EnDias>(QStringLiteral("SELECT CURDATE()")));
    // The sender is the active entity and branch, not those of the voucher; if a row is missing,
    // its fields stay empty.
    QSqlQuery e = Conexion().query(
        QStringLiteral("SELECT RazonSocial, NombreFantasia, NroCUIT, Web\nFROM entidades\nWHERE (Id_Entidad = %1)")
            .arg(N(GetIdEntidadActiva())));
    if (e.next()) {
        d.nombreEmisor = e.value(QStringLiteral("RazonSocial")).toString();
        d.nombreFantasiaEmisor = e.value(QStringLiteral("NombreFantasia")).toString();
        d.cuitEmisor = e.value(QStringLiteral("NroCUIT")).toString();
        d.webEmisor = e.value(QStringLiteral("Web")).toString();
    }
    QSqlQuery s = Conexion().query(QStringLiteral("SELECT Direccion, Telefono\nFROM Sucursales\n"
                                                  "WHERE (Id_Entidad = %1) AND (Id_Sucursal = %2)")
                                       .arg(N(GetIdEntidadActiva()), N(GetIdSucursalActiva())));
    if (s.next()) {
        d.direccionEmisor = s.value(QStringLiteral("Direccion")).toString();
        d.telefonoEmisor = s.value(QStringLiteral("Telefono")).toString();
    }
    d.codigoCliente = C.CodigoEmpresa.str();
    d.nombreCliente = C.NombreEmpresa.str();
    d.fechaComprobante = FechaMail(C.Fecha);
    d.fechaVtoComprobante = FechaMail(C.Vence);
    d.nroComprobante = ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    d.comprobante = GetNombreTipoComp(C.TipoComprobante) + QLatin1Char(' ') + d.nroComprobante;
    d.conceptoComprobante = C.Concepto.str();
    d.totalComprobante = ImporteMail(C.Total);
    if (C.IdComprobante != 0)
        d.condicionDePago = Valor<QString>(QStringLiteral("SELECT CP.Descripcion\nFROM Comprobantes AS F\n"
                                                          "JOIN CondicionesPago AS CP ON (CP.Id_CondicionPago = "
                                                          "F.Id_CondicionPago)\nWHERE (F.Id_Comprobante = %1)")
                                               .arg(N(C.IdComprobante)));
    // The id is copied because the function may be called after C is gone; capturing C by
    // reference could leave it dangling. The balance is read at the time of that call.
    const qint32 idEmp = C.IdEmpresa;
    d.saldoCtaCte = [idEmp] { return ImporteMail(GetSaldoCtaCteDeEmpresa(idEmp)); };
    return d;
}

// ---- recipient ----------------------------------------------------------------------

bool DireccionMailValida(const QString& s)
{
    // Accepts one @ with text on both sides and no spaces, commas, semicolons, angle brackets or
    // quotes. Two addresses joined by a semicolon fail, while a domain without a dot passes.
    static const QRegularExpression una(QStringLiteral("^[^\\s,;@<>\"]+@[^\\s,;@<>\"]+$"));
    return s.size() <= 100 && una.match(s).hasMatch();
}

// Gives the address to send to, or nullopt when the send must stop. The path depends on how many
// addresses the company has: none, one, or a choice among several. A missing address is told here,
// so the caller just returns.
std::optional<QString> DestinatarioMail(qint32 idEmpresa, const QString& nombreEmpresa, const TPreguntasMail& P)
{
    const quint8 cant = GetCantEmailEmpresa(idEmpresa);
    QString direccion;
    if (cant == 0) {
        const QString primera = GetEmailEmpresa(idEmpresa, 1).trimmed();
        // The word "pregunta" stored in place of an address asks the user for one at each send.
        if (primera.contains(QStringLiteral("pregunta"), Qt::CaseInsensitive)) {
            // Asked again until it is one address or nothing.
            for (;;) {
                const std::optional<QString> r =
                    P.PedirEmail ? P.PedirEmail(QStringLiteral("Indique un E-Mail")) : std::nullopt;
                // Cancelling and answering nothing are the same here: both leave the loop and end
                // in the message below that no address is set.
                direccion = r ? r->trimmed() : QString();
                if (direccion.isEmpty() || DireccionMailValida(direccion))
                    break;
                P.Aviso(MsgKind::Error, QStringLiteral("Dirección de E-Mail inválida"));
            }
        }
    } else if (cant == 1) {
        // The single address may be in any of the three places, so the first that is not empty is
        // taken.
        for (quint8 i : {quint8(1), quint8(2), quint8(3)}) {
            direccion = GetEmailEmpresa(idEmpresa, i).trimmed();
            if (!direccion.isEmpty())
                break;
        }
    } else {
        const quint8 i =
            P.ElegirEmail ? P.ElegirEmail(QStringLiteral("Seleccione un EMail de ") + nombreEmpresa, idEmpresa) : 0;
        // 0 means nothing was picked, and the send stops with no message.
        if (i == 0)
            return std::nullopt;
        direccion = GetEmailEmpresa(idEmpresa, i).trimmed();
    }
    if (direccion.isEmpty()) {
        P.Aviso(MsgKind::Error, QStringLiteral("No ha establecido EMail para ") + nombreEmpresa);
        return std::nullopt;
    }
    return direccion.left(100);
}

QList<TEmailEmpresa> EmailsEmpresa(qint32 idEmpresa)
{
    QStringList partes;
    // The order gives Indice its value, 1 to 3. An address stored in both EMail and EMailCC comes
    // back once, with Indice 1.
    const char* columnas[] = {"EMail", "EMail2", "EMailCC"};
    for (int i = 0; i < 3; ++i)
        partes << QStringLiteral(
                      "SELECT %1 AS EMail, %2 AS Indice\nFROM EMPRESAS\nWHERE (Id_Empresa = %3) AND NOT(%1 IS "
                      "NULL) AND NOT(TRIM(%1) = '')")
                      .arg(QLatin1String(columnas[i]), N(i + 1), N(idEmpresa));
    // UNION keeps each address once; the first column it was found in wins.
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT EMail, MIN(Indice) AS Indice\nFROM (\n") +
                                   partes.join(QStringLiteral("\nUNION\n")) +
                                   QStringLiteral("\n) AS X\nGROUP BY EMail\nORDER BY MIN(Indice)"));
    QList<TEmailEmpresa> r;
    while (q.next())
        r << TEmailEmpresa{q.value(QStringLiteral("EMail")).toString().trimmed(),
                           quint8(q.value(QStringLiteral("Indice")).toUInt())};
    return r;
}

// ---- log -------------------------------------------------------------------------------

const ColumnMap<TRCuentaMailLog>& ColumnasCuentaMailLog()
{
    using L = TRCuentaMailLog;
    // FechaHora is written by the server from its own clock, so TRCuentaMailLog needs no value for
    // it.
    static const ColumnMap<L> m(
        QStringLiteral("CuentasMailLogs"),
        {Col("Id_CuentaMailLog", &L::IdCuentaMailLog).clave(), Col("Id_Entidad", &L::IdEntidad),
         Col("Id_CuentaMail", &L::IdCuentaMail), Col("TipoCuenta", &L::TipoCuenta),
         ColCalculada<L>("FechaHora", [](const L&) { return QStringLiteral("CURRENT_TIMESTAMP()"); }),
         Col("EnviadoOK", &L::EnviadoOK), Col("Id_Empresa", &L::IdEmpresa), Col("Id_Comprobante", &L::IdComprobante),
         Col("EMailEmisor", &L::EMailEmisor), Col("EMail1", &L::EMail1), Col("EMailCC", &L::EMailCC),
         Col("EMailCO", &L::EMailCO), Col("Id_Usuario", &L::IdUsuario)});
    return m;
}

// Records the outcome of a mail that was tried, sent or not, under the active user.
// EnviarComprobanteXMail calls it last; a send given up earlier leaves no row.
void AddEmailLog(const TRMail& RMail, qint32 IdEmp, qint32 IdComp, bool SeEnvio)
{
    TRCuentaMailLog l;
    l.IdEntidad = RMail.IdEntidad;
    l.IdCuentaMail = RMail.IdCuentaMail;
    l.TipoCuenta = RMail.TCuentaMail;
    l.EnviadoOK = SeEnvio;
    l.IdEmpresa = IdEmp;
    l.IdComprobante = IdComp;
    l.EMailEmisor = RMail.Emisor;
    l.EMail1 = RMail.MailDestinatario;
    l.EMailCC = RMail.MailCC;
    l.EMailCO = RMail.MailCCO;
    l.IdUsuario = UsuarioActivo.IdUsuario;
    Conexion().exec(ColumnasCuentaMailLog().insert(l));
}

// ---- accounts -------------------------------------------------------------------------

namespace {
QString FiltroCuentasSucursal()
{
    return QStringLiteral("FROM CuentasMail\nWHERE (Id_Entidad = %1) AND (Id_Sucursal = %2) AND NOT(Estado = 22)")
        .arg(N(GetIdEntidadActiva()), N(GetIdSucursalActiva()));
}
} // namespace

int CantidadCuentasMailSucursal() { return Valor<int>(QStringLiteral("SELECT COUNT(*)\n") + FiltroCuentasSucursal()); }

// MIN finds nothing when the branch has no account, so CuentaDeEnvio asks for the count first.
int PrimeraCuentaMailSucursal()
{
    return Valor<int>(QStringLiteral("SELECT MIN(Id_CuentaMail)\n") + FiltroCuentasSucursal());
}

bool MailComprobantesActivo()
{
    // The answer comes from the program's action list, which is run over the actions of a window.
    // A throwaway window with one action of the right name serves for that; ventana owns the
    // action and deletes it on return.
    QObject ventana;
    auto* accion = new QAction(&ventana);
    accion->setObjectName(QStringLiteral("ActMailEnviarComprobantes"));
    ProcActionsList(&ventana);
    return EsActionsListActiva(accion);
}

// ---- sends --------------------------------------------------------------------------------

namespace {

// The account to send with: the only one of the branch, or the one picked
// among the kinds given; 0 after telling there is none, or when none was picked.
int CuentaDeEnvio(const QSet<quint8>& tipos, bool siempreElegir, const TPreguntasMail& P)
{
    const int cant = CantidadCuentasMailSucursal();
    if (cant == 0) {
        P.Aviso(MsgKind::Error, kMsgSinCuentasMail);
        return 0;
    }
    // tipos reaches only the picker: with a single account and siempreElegir false, that account
    // is used without looking at its kind.
    if (cant == 1 && !siempreElegir)
        return PrimeraCuentaMailSucursal();
    return P.ElegirCuenta ? P.ElegirCuenta(tipos) : 0;
}

TRCuentaMailComps LeerComprobantesCuenta(int idCuenta)
{
    // Without a row the default settings are returned. With several, the one with the lowest id
    // counts.
    TRCuentaMailComps c;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT *\nFROM CuentasMailComprobantes\n"
                                                  "WHERE (Id_CuentaMail = %1)\nORDER BY Id_CuentaMailComps\nLIMIT 1")
                                       .arg(N(idCuenta)));
    if (q.next())
        ColumnasCuentaMailComps().leer(q.record(), c);
    return c;
}

} // namespace

// Returns true only if the mail went out. The account comes first because its rule decides whether
// the type may be sent, and the recipient is settled before the PDF, so a refused type or a
// missing address builds no file.
bool EnviarComprobanteXMail(bool ModoAuto, const TRComprobante& C, bool AdjuntaAfectados, const TPreguntasMail& P)
{
    if (C.IdComprobante == 0)
        return false;
    const int idCuenta = CuentaDeEnvio({1}, false, P);
    if (idCuenta == 0)
        return false;
    const TReglaMailComprobante regla = ReglaMailComprobante(LeerComprobantesCuenta(idCuenta), C.TipoComprobante);
    RegistroMail reg;
    if (!regla.envia) {
        InicRMail(idCuenta, reg.m);
        P.Aviso(MsgKind::Error, QStringLiteral("La cuenta ") + reg.m.Emisor +
                                    QStringLiteral(" no se encuentra habilitada para el envio de este tipo de "
                                                   "Comprobantes."));
        return false;
    }
    // Either source turns off the confirmation and the notice of success; errors are still told.
    const bool automatico = regla.automatico || ModoAuto;
    const QString nombre = C.NombreEmpresa.str();
    const std::optional<QString> destino = DestinatarioMail(C.IdEmpresa, nombre, P);
    if (!destino)
        return false;

    // The PDF and the listing live in a private folder removed on every path.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw ErrorAlUsuario(QStringLiteral("Imposible generar PDF para enviar"));
    quint8 provincia = 0;
    // Only type 105 passes a province to the choice of form, taken from element 1 of its tax
    // detail; others pass 0.
    if (C.TipoComprobante == 105) {
        TAROtrosTributos ot;
        if (GetAROtrosTributos(C.IdComprobante, false, ot))
            provincia = ot[1].IdProv;
    }
    const bool fe = EsComprobanteFE(C.IdComprobante);
    const bool concepto = EsComprobanteDeConcepto(C.IdComprobante);
    // Leaves the chosen form in place for ImprimirComprobante below, so it must run first.
    if (!DeterminarTipoForm(fe, concepto, C.IdPtoVta, C.TipoComprobante, provincia, P))
        return false;
    const QString descripcion = GetNombreTipoComp(C.TipoComprobante) + QLatin1Char(' ') +
                                ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    QString pdf = LeerINIBool(SeccionIniSistema(), QStringLiteral("EsCorvak"))
                      ? QStringLiteral("Pedido_") + C.NroComprobante.str()
                      : descripcion;
    pdf = carpeta.filePath(ValorArchivoLimpio(pdf) + QStringLiteral(".pdf"));
    ImprimirComprobante(C, GetTipoImprimeDetOrd(), true, pdf, P);
    // pdf held a path before the call, so an empty one means that the printing gave it up.
    if (pdf.isEmpty() || !QFile::exists(pdf)) {
        P.Aviso(MsgKind::Error, QStringLiteral("Imposible generar PDF para enviar"));
        return false;
    }
    QString listado;
    // The listing is an extra: with no related vouchers, or if its PDF fails, listado is empty and
    // the mail goes out without it.
    if (AdjuntaAfectados) {
        const QString titulo =
            QStringLiteral("Resumen de Comprobantes asociados a ") + GetNombreAbrevYNroComprobante(C);
        QString ids;
        if (GetWhereInIdsComprobantesAfectantosFromCompAfectantes(C.IdComprobante, {}, ids) && !ids.isEmpty()) {
            listado = carpeta.filePath(ValorArchivoLimpio(titulo) + QStringLiteral(".pdf"));
            if (!GenerarPdfComprobantesConDetalle(titulo, ids, listado))
                listado.clear();
        }
    }

    const TDatosMarcadoresMail datos = DatosMarcadoresMail(C);
    const QString mensaje = ReemplazarMarcadoresMail(regla.mensaje, datos, false);
    InicRMail(idCuenta, reg.m);
    reg.m.Asunto = ReemplazarMarcadoresMail(reg.m.Asunto, datos, true);
    reg.m.MailDestinatario = *destino;
    // Last chance to stop. The PDF already exists, and the temporary folder removes it on return.
    if (!automatico && !P.PedirConfirmacion(QStringLiteral("Desea enviar ") + descripcion + QStringLiteral(" a ") +
                                            *destino + QStringLiteral("?")))
        return false;
    reg.m.Mensaje = QStringList{mensaje};
    // The seller gets a copy if the group's rule asks for it and the seller has an address;
    // otherwise MailCC stays as the account's record left it.
    if (regla.aVendedor && C.IdVendedor != 0) {
        const QString vendedor = GetEmailEmpresa(C.IdVendedor, 1).trimmed();
        if (!vendedor.isEmpty())
            reg.m.MailCC = vendedor.left(100);
    }
    reg.m.FAdjuntos = QStringList{pdf};
    if (!listado.isEmpty())
        reg.m.FAdjuntos << listado;

    bool enviado = false;
    QString error;
    // EnviarEmailxDll reports failure by raising ErrorAlUsuario. Catching it lets the files be
    // removed and the failed try be logged.
    try {
        EnviarEmailxDll(reg.m);
        enviado = true;
    } catch (const ErrorAlUsuario& e) {
        error = e.text();
    }
    QFile::remove(pdf);
    if (!listado.isEmpty())
        QFile::remove(listado);
    if (enviado) {
        if (!automatico)
            P.Aviso(MsgKind::Information, QStringLiteral("Se ha enviado EMail a ") + *destino);
    } else {
        P.Aviso(MsgKind::Error, (error.isEmpty() ? QString() : error + QLatin1Char('\n')) +
                                    QStringLiteral("Imposible enviar EMail a ") + *destino);
    }
    AddEmailLog(reg.m, C.IdEmpresa, C.IdComprobante, enviado);
    return enviado;
}

bool EnviarCuentaCorriente(ReporteQr& QR, const TREmpresa& E, TDateTime FDesde, TDateTime FHasta,
                           const TPreguntasMail& P)
{
    const QString direccion = E.EMail.str().trimmed();
    if (direccion.isEmpty()) {
        P.Aviso(MsgKind::Error, QStringLiteral("No ha establecido EMail para ") + E.Nombre.str());
        return false;
    }
    // The account is picked by the user here even when the branch has only one.
    const int idCuenta = P.ElegirCuenta ? P.ElegirCuenta({2}) : 0;
    if (idCuenta == 0)
        return false;
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return false;
    const QString archivo =
        carpeta.filePath(ValorArchivoLimpio(QStringLiteral("Cuenta de ") + E.Nombre.str() + QStringLiteral(" al ") +
                                            ToQDate(FHasta).toString(QStringLiteral("dd-MM-yyyy"))) +
                         QStringLiteral(".pdf"));
    if (!GenerarQrPDF(&QR, archivo))
        return false;
    RegistroMail reg;
    InicRMail(idCuenta, reg.m);
    reg.m.Asunto = QStringLiteral("Informe de Cuenta Corriente");
    reg.m.URLLogoEmisor.clear();
    reg.m.MailDestinatario = direccion.left(100);
    QString texto;
    for (const QString& l : reg.m.Mensaje)
        texto += l + QLatin1Char('\n');
    texto += QStringLiteral("Período : ") + FechaMail(FDesde) + QStringLiteral(" al ") + FechaMail(FHasta);
    // Without an editor, or if it is cancelled, nothing is sent.
    if (!P.EditarMensaje || !P.EditarMensaje(QStringLiteral("Mensaje"), texto)) {
        QFile::remove(archivo);
        return false;
    }
    reg.m.Mensaje = QStringList{texto};
    reg.m.CC.clear();
    reg.m.FAdjuntos = QStringList{archivo};
    // Reports failure by its result, not by an exception as EnviarEmailxDll does.
    const bool ok = EnviarEmail(reg.m);
    QFile::remove(archivo);
    if (ok)
        P.Aviso(MsgKind::Information,
                QStringLiteral("Se ha enviado el informe por E-Mail a ") + reg.m.MailDestinatario);
    else
        P.Aviso(MsgKind::Error, QStringLiteral("Imposible enviar E-Mail a ") + reg.m.MailDestinatario);
    return false;
}

} // namespace trv
