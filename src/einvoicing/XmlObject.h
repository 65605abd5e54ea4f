#pragma once
// Small XML documents of the login service: the login ticket request that is
// signed and the login ticket response that carries the credentials. Nodes
// are reached by dotted paths of element names; a missing element on the way
// is created empty.
#include <QDateTime>
#include <QDomDocument>
#include <QDomNode>
#include <QString>

namespace trv {

// The request as the agency's manual shows it; every value is replaced
// before the ticket is signed.
inline const QString kPlantillaTicketAcceso =
    QStringLiteral("<loginTicketRequest version=\"1.0\"><header><uniqueId>4325399</uniqueId>"
                   "<generationTime>2011-01-19T12:00:00-03:00</generationTime>"
                   "<expirationTime>2011-01-20T12:10:00-03:00</expirationTime></header>"
                   "<service>%s</service></loginTicketRequest>");

// Offset of the agency's times, in seconds east of UTC ("-03:00").
inline constexpr int kDesplazamientoHorarioAgencia = -3 * 3600;

class TXmlObject {
public:
    // Loads the text into a new XML 1.0 document. Throws AppError when it is
    // not well formed.
    explicit TXmlObject(const QString& XMLContent);

    // The document as text, with its XML declaration.
    QString XMLContent() const;

    // Steps from the node (the document when null) to the child element of
    // each name of the path in turn, creating missing ones; a null node when
    // the given start node is missing.
    QDomNode ObtenerNodo(const QDomNode& aNodo, const QString& aRutaPorPuntos);
    QDomNode ObtenerNodo(const QString& aRutaPorPuntos) { return ObtenerNodo(QDomNode(), aRutaPorPuntos); }

protected:
    QString Texto(const QString& ruta);
    void SetTexto(const QString& ruta, const QString& valor);
    QDomDocument FXmlDoc;
};

class TTicketAccesoCustom : public TXmlObject {
public:
    explicit TTicketAccesoCustom(const QString& XMLContent);

    // header.uniqueId of the document's root element; 0 when not a number.
    int UniqueId();
    void SetUniqueId(int value);
    // Written only, in the agency's format.
    void SetgenerationTime(const QDateTime& value);
    void SetexpirationTime(const QDateTime& value);

    // The moment in the agency's zone, "yyyy-mm-ddThh:nn:ss-03:00".
    static QString UTCformat(const QDateTime& value);
};

class TTicketAcceso : public TTicketAccesoCustom {
public:
    using TTicketAccesoCustom::TTicketAccesoCustom;
    QString service();
    void Setservice(const QString& value);
};

class TRespTicketAcceso : public TTicketAccesoCustom {
public:
    using TTicketAccesoCustom::TTicketAccesoCustom;
    QString token();
    QString sign();
};

} // namespace trv
