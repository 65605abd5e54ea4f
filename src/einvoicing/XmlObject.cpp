/*
 * Reads and writes small XML documents through dotted paths of element names. The constructor
 * measures the nesting, then builds the tree and makes sure it opens with an XML declaration. The
 * ticket classes only add named values on top of Texto and SetTexto, and both of these rest on
 * ObtenerNodo. All of them work on the one FXmlDoc, so even reading a missing path changes the
 * document.
 */
#include "einvoicing/XmlObject.h"

#include "core/seam/AppError.h"
#include "einvoicing/Soap.h"

#include <QDomElement>
#include <QDomProcessingInstruction>
#include <QXmlStreamReader>

namespace trv {

namespace {

// The document tree is built by recursion and its time grows with the depth:
// how deep the elements nest is measured first, with a reader that keeps no
// tree, and a document deeper than a reply may be is refused before it is built.
void VerificarProfundidad(const QString& texto)
{
    // The root counts as level 1, so with a limit of 3 the fourth nested element is refused.
    // Malformed text ends this loop without an exception, since the reader reports atEnd after an
    // error; setContent then rejects it with its position.
    const int maxima = soap::LimitesSoapVigentes().profundidad;
    QXmlStreamReader r(texto);
    int profundidad = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (++profundidad > maxima)
                throw AppError(QStringLiteral("Documento XML inválido (línea %1, columna %2): los elementos se "
                                              "anidan más de %3 niveles")
                                   .arg(r.lineNumber())
                                   .arg(r.columnNumber())
                                   .arg(maxima));
        } else if (t == QXmlStreamReader::EndElement) {
            --profundidad;
        }
    }
}

} // namespace

TXmlObject::TXmlObject(const QString& XMLContent)
{
    VerificarProfundidad(XMLContent);
    QString error;
    int linea = 0;
    int columna = 0;
    if (!FXmlDoc.setContent(XMLContent, &error, &linea, &columna))
        throw AppError(
            QStringLiteral("Documento XML inválido (línea %1, columna %2): %3").arg(linea).arg(columna).arg(error));
    // An existing declaration is kept as it came. Otherwise one is put before the first node, as a
    // declaration is only valid at the very start.
    const QDomNode primero = FXmlDoc.firstChild();
    if (!primero.isProcessingInstruction() || primero.nodeName() != QLatin1String("xml"))
        FXmlDoc.insertBefore(
            FXmlDoc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")), primero);
}

// An indent of -1 makes Qt add no white space between elements, so the text holds only what the
// tree holds.
QString TXmlObject::XMLContent() const { return FXmlDoc.toString(-1); }

QDomNode TXmlObject::ObtenerNodo(const QDomNode& aNodo, const QString& aRutaPorPuntos)
{
    // QDom nodes are handles on shared data, so an element appended here is at once part of
    // FXmlDoc. With several children of one name the first is taken.
    QDomNode nodo = aNodo.isNull() ? static_cast<QDomNode>(FXmlDoc) : aNodo;
    for (const QString& nombre : aRutaPorPuntos.split(QLatin1Char('.'))) {
        QDomElement hijo = nodo.firstChildElement(nombre);
        if (hijo.isNull())
            hijo = nodo.appendChild(FXmlDoc.createElement(nombre)).toElement();
        nodo = hijo;
    }
    return nodo;
}

QString TXmlObject::Texto(const QString& ruta) { return ObtenerNodo(ruta).toElement().text(); }

void TXmlObject::SetTexto(const QString& ruta, const QString& valor)
{
    QDomElement e = ObtenerNodo(ruta).toElement();
    // Old content goes first; otherwise setting 7 over 4325399 would read back as "43253997".
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    e.appendChild(FXmlDoc.createTextNode(valor));
}

TTicketAccesoCustom::TTicketAccesoCustom(const QString& XMLContent) : TXmlObject(XMLContent) {}

namespace {
// Takes the root's name from the document itself, so the same header methods serve both
// loginTicketRequest and loginTicketResponse: the first gives
// "loginTicketRequest.header.uniqueId".
QString Raiz(const QDomDocument& d, const QString& resto)
{
    return d.documentElement().tagName() + QLatin1Char('.') + resto;
}
} // namespace

int TTicketAccesoCustom::UniqueId()
{
    bool ok = false;
    const int n = Texto(Raiz(FXmlDoc, QStringLiteral("header.uniqueId"))).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TTicketAccesoCustom::SetUniqueId(int value)
{
    SetTexto(Raiz(FXmlDoc, QStringLiteral("header.uniqueId")), QString::number(value));
}

void TTicketAccesoCustom::SetgenerationTime(const QDateTime& value)
{
    SetTexto(Raiz(FXmlDoc, QStringLiteral("header.generationTime")), UTCformat(value));
}

void TTicketAccesoCustom::SetexpirationTime(const QDateTime& value)
{
    SetTexto(Raiz(FXmlDoc, QStringLiteral("header.expirationTime")), UTCformat(value));
}

// 15:00 UTC comes out as "12:00:00-03:00". The suffix is fixed text and has to agree with
// kDesplazamientoHorarioAgencia.
QString TTicketAccesoCustom::UTCformat(const QDateTime& value)
{
    // The offset is fixed; the moment is shown in that zone whatever the
    // workstation's own zone is.
    return value.toOffsetFromUtc(kDesplazamientoHorarioAgencia).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
           QStringLiteral("-03:00");
}

QString TTicketAcceso::service() { return Texto(QStringLiteral("loginTicketRequest.service")); }

void TTicketAcceso::Setservice(const QString& value) { SetTexto(QStringLiteral("loginTicketRequest.service"), value); }

QString TRespTicketAcceso::token() { return Texto(QStringLiteral("loginTicketResponse.credentials.token")); }

QString TRespTicketAcceso::sign() { return Texto(QStringLiteral("loginTicketResponse.credentials.sign")); }

} // namespace trv
