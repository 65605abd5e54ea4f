#pragma once
// The mail record: one mail account and one message to send with it.
#include <QString>
#include <QStringList>

namespace trv {

struct TRMail {
    int IdCuentaMail = 0;
    qint64 IdEntidad = 0;
    int Idsucursal = 0;
    quint8 TCuentaMail = 0; // kind of account
    QString Server;         // outgoing mail server, at most 100
    int Port = 0;
    QString Usr;   // at most 100
    QString PassW; // the plain password, at most 40: only in the record that sends
    bool ConAutenticacion = false;
    bool UsaSSL = false;
    bool SystemOwnerSign = false;
    QString Emisor;           // sender address, at most 100
    QString NombreEmisor;     // at most 100
    QString URLLogoEmisor;    // at most 200
    QString Asunto;           // at most 200
    QString MailDestinatario; // at most 100, set by the sender of each message
    QString MailCC;           // at most 100
    QString MailCCO;          // at most 100
    QStringList Mensaje;      // body lines
    QStringList Footer;
    QStringList CC;        // further copy addresses
    QStringList FAdjuntos; // attachment file names
};

} // namespace trv
