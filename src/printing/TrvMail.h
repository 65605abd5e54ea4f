#pragma once
// Mail transport: one filled mail record (TRMail) becomes an HTML e-mail and
// leaves over SMTP (libcurl). The two senders build the same body and use the
// same transport; they differ in the logo line and in how a failure is told.
//
// The transport sends STARTTLS whenever the server offers it and then checks
// the server's certificate and host name against the bundle of the setting
// "CertificadosCA" (the system's authorities when empty). An account that
// logs in never sends its login without TLS: a server that does not offer
// STARTTLS gets no AUTH and no message. Without a login a server without TLS
// still gets the message in plain text. Connecting and the whole send have
// time limits, so an unreachable server gives a failure, never a hang.
//
// Nothing of the password is written anywhere: not in the log, not in an
// error text, not in the transport's diagnostic output (which stays off).
#include "core/data/MailRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace trv {

// The lines of the HTML body. The body text of `RMail.Mensaje` is joined,
// each carriage return becomes "<br>", and the list is written back as that
// one text (so the caller's list holds it afterwards). The logo line is made
// only with `conLogo` (the SMTP sender). The sender's name is escaped; body
// and footer are the account's own HTML and go as they are.
QStringList CuerpoHtmlMail(TRMail& RMail, bool conLogo);

// Sends over SMTP; true when the server took the message. A failure gives
// false without a message of its own.
bool EnviarEmail(TRMail& RMail);
// The same transport for the voucher e-mails; a failure raises
// ErrorAlUsuario with the transport's error text (never the password).
void EnviarEmailxDll(TRMail& RMail);
// Checks that the account's server answers its greeting and EHLO; otherwise
// raises ErrorAlUsuario "Imposible conectar al servidor SMTP : host:port".
void EMailSMTPTestConnect(const TRMail& RMail);
// Empties the record: every list, text and flag.
void LiberarRMail(TRMail& RMail);
// A single-byte text (Windows-1252) as a text with accented letters composed.
QString ChAnsiToWide(const QByteArray& StrA);

// What one send through the transport gave: empty error text on success.
struct ResultadoEnvioMail {
    bool enviado = false;
    QString error;
};
// The transport itself: sends the given HTML lines with the record's
// addresses, subject and attachments.
ResultadoEnvioMail EnviarMailSmtp(const TRMail& RMail, const QStringList& html);

// How long connecting and a whole send may last (milliseconds).
struct LimitesMail {
    int conexionMs = 15000;
    int totalMs = 180000;
};
LimitesMail LimitesMailVigentes();
// Tests shorten them; nullptr puts back the usual ones.
void SetLimitesMailParaPruebas(const LimitesMail* limites);

// The fixed signature block appended when the account asks for it.
QStringList FirmaSistemaMail();

} // namespace trv
