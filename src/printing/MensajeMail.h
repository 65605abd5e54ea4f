#pragma once
// The bytes of one e-mail as the transport hands them to the server: the
// headers of the mail standards (Date, Message-ID, folded lines of at most 78
// characters), texts that are not plain ASCII as encoded words of at most 75
// characters, attachment names in their extended form with an ASCII
// fallback, and a boundary that occurs in no part.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace trv {

// One attachment: the name the reader sees and its bytes.
struct AdjuntoMail {
    QString nombre;
    QByteArray datos;
};

struct MensajeMail {
    QString de;         // sender address
    QString nombreDe;   // sender display name (may be empty)
    QStringList para;   // main recipients
    QString cc;         // copy address (may be empty)
    QString responderA; // reply-to address (may be empty)
    QString asunto;     //
    QByteArray html;    // the HTML body, UTF-8
    QList<AdjuntoMail> adjuntos;
    QDateTime fecha; // now when not set
};

// Header field "Nombre: texto" folded: the text as it stands when it is
// printable ASCII and fits one line, otherwise as encoded words of at most
// 75 characters, one per line. Ends with CR LF.
QByteArray CabeceraTexto(const QByteArray& nombre, const QString& texto);
// The display name (always encoded words, so no character of it can change
// the address) and the address on a line of its own.
QByteArray CabeceraDireccion(const QByteArray& nombre, const QString& display, const QString& direccion);
// The attachment's Content-Disposition parameters, each on a line of its
// own: when the name is not plain ASCII (or is long), filename*= in UTF-8
// first, split in numbered pieces so no line passes 78 characters, then an
// ASCII fallback in filename="…" (accents taken off, at most 60 characters).
QByteArray ParametrosNombreArchivo(const QString& nombre);
// The whole message with CR LF line ends.
QByteArray ArmarMensajeMail(const MensajeMail& m);

} // namespace trv
