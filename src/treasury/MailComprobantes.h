#pragma once
// E-mailing a voucher as a PDF to its customer or supplier, and a printed
// current-account statement to its entity, through the mail accounts of the
// active company and branch and the one mail transport (printing/TrvMail.h).
// Every voucher e-mail handed to the transport leaves a row in
// CuentasMailLogs. Nothing here shows anything: the questions and messages
// go through the caller's TPreguntasMail.
#include "core/data/ColumnMap.h"
#include "core/data/MailRecord.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/MailCuentas.h"
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace trv {

class ReporteQr;

// What the e-mailing asks on the way, besides the questions of printing.
struct TPreguntasMail : TPreguntasImpresion {
    // The accounts picker of the kinds given: the chosen account's id, 0
    // when none was chosen.
    std::function<int(const QSet<quint8>& tipos)> ElegirCuenta;
    // One address typed under the title (nothing when left or cancelled).
    std::function<std::optional<QString>(const QString& titulo)> PedirEmail;
    // One of the entity's addresses chosen under the title: the index
    // GetEmailEmpresa takes for it (1, 2, 3), 0 when none was chosen.
    std::function<quint8(const QString& titulo, qint32 idEmpresa)> ElegirEmail;
    // The message edited under the title; false when cancelled.
    std::function<bool(const QString& titulo, QString& texto)> EditarMensaje;
};

// The questions the program's windows answer (set by treasury/ui at start;
// tests set their own). Without them every question is left unanswered.
const TPreguntasMail& PreguntasMail();
void SetPreguntasMail(const TPreguntasMail& P);

// ---- the voucher groups of an account --------------------------------------

// What an account's voucher settings say for a voucher type: sent when any
// group holding the type sends; the automatic and copy-to-seller flags and
// the message of the last group, in the groups' order, that holds it.
struct TReglaMailComprobante {
    bool envia = false;
    bool automatico = false;
    bool aVendedor = false;
    QString mensaje;
    int grupo = -1; // index of that last group; -1 when no group holds the type
};
// Whether the voucher group g (GruposComprobantesMail order) holds the type.
bool GrupoMailTieneTipo(int g, quint16 tipo);
TReglaMailComprobante ReglaMailComprobante(const TRCuentaMailComps& comps, quint16 tipo);

// ---- placeholders -----------------------------------------------------------

// What the placeholders of a voucher mail are replaced by, already as text.
struct TDatosMarcadoresMail {
    QString fechaActual, nombreEmisor, nombreFantasiaEmisor, cuitEmisor, direccionEmisor, telefonoEmisor, webEmisor;
    QString codigoCliente, nombreCliente, fechaComprobante, fechaVtoComprobante, comprobante, nroComprobante;
    QString conceptoComprobante, totalComprobante, condicionDePago;
    // The current-account balance, asked only when a text holds its
    // placeholder.
    std::function<QString()> saldoCtaCte;
};
// The placeholders of the text replaced in their order, every occurrence,
// with exact letter case. The message's values are HTML-escaped (they are
// put into an HTML body); a subject keeps them as text, is cut to 200
// characters after each replacement and keeps "@TOTALCOMPROBANTE".
QString ReemplazarMarcadoresMail(const QString& texto, const TDatosMarcadoresMail& d, bool esAsunto);
// The values of the voucher's placeholders, read from the database.
TDatosMarcadoresMail DatosMarcadoresMail(const TRComprobante& C);
// "0.00" with the system's decimal separator, no thousands separator.
QString ImporteMail(double v);

// ---- recipient --------------------------------------------------------------

// A typed address: one address, no blank, line end, comma or semicolon in it.
bool DireccionMailValida(const QString& s);
// The entity's address for a voucher mail: the one it has, or the one
// chosen among several, or the one typed when its first address says to ask;
// nothing when there is none in the end (the refusal is told) or the picker
// was left (silently).
std::optional<QString> DestinatarioMail(qint32 idEmpresa, const QString& nombreEmpresa, const TPreguntasMail& P);

// The entity's addresses for the picker, in the order EMail, EMail2,
// EMailCC, each once (an address of several columns with the first's
// index): the address and the index GetEmailEmpresa takes for its column.
struct TEmailEmpresa {
    QString direccion;
    quint8 indice = 0;
};
QList<TEmailEmpresa> EmailsEmpresa(qint32 idEmpresa);

// ---- the log ------------------------------------------------------------------

struct TRCuentaMailLog {
    qint64 IdCuentaMailLog = 0;
    qint64 IdEntidad = 0;
    int IdCuentaMail = 0;
    int TipoCuenta = 0;
    bool EnviadoOK = false;
    int IdEmpresa = 0;
    int IdComprobante = 0;
    QString EMailEmisor, EMail1, EMailCC, EMailCO;
    int IdUsuario = 0;
};
const ColumnMap<TRCuentaMailLog>& ColumnasCuentaMailLog();
// One CuentasMailLogs row for a voucher mail handed to the transport.
void AddEmailLog(const TRMail& RMail, qint32 IdEmp, qint32 IdComp, bool SeEnvio);

// ---- the accounts of the active branch --------------------------------------

// The active company's accounts at the active branch, not deleted.
int CantidadCuentasMailSucursal();
int PrimeraCuentaMailSucursal();

// ---- the sends ----------------------------------------------------------------

inline const QString kMsgSinCuentasMail = QStringLiteral("No se encuentran Cuentas de Envio.");

// The voucher as a PDF to its entity; true only when the transport took it.
// ModoAuto sends without asking; AdjuntaAfectados adds the listing of the
// vouchers it applies to. The PDF and the listing are written in a private
// folder removed on every path.
bool EnviarComprobanteXMail(bool ModoAuto, const TRComprobante& C, bool AdjuntaAfectados, const TPreguntasMail& P);
// The prepared statement of E for the period to E's address, its message
// edited by the user first; no log row. Always false.
bool EnviarCuentaCorriente(ReporteQr& QR, const TREmpresa& E, TDateTime FDesde, TDateTime FHasta,
                           const TPreguntasMail& P);
// Whether the action "ActMailEnviarComprobantes" is granted and enabled for
// the active user.
bool MailComprobantesActivo();

} // namespace trv
