#pragma once
// The two texts the agency asks printed on an authorised electronic voucher:
// the QR payload (a JSON object in base64, appended to the agency's QR
// address) and the 40-digit number drawn as an interleaved 2 of 5 bar code.
#include "core/text/Fechas.h"

#include <QDate>
#include <QString>

namespace trv {

// What the QR payload tells of one voucher, as the voucher and the active
// company hold it.
struct TDatosQR {
    QDate Fecha;
    QString Cuit;       // the issuer's CUIT, as written ("30-71234567-1")
    QString NroPtoVta;  // "0005"
    int TipoCmp = 0;    // the agency's voucher type
    QString NroCmp;     // "00001531"
    double Importe = 0; // the voucher's total (negative for a credit note)
    QString Moneda;     // "PES", "DOL", "060"
    double Ctz = 0;
    int TipoDocRec = 0;
    QString NroDocRec; // the customer's document, as written
    QString CodAut;    // the stored authorisation code (or the test-mode text)
};

// The JSON object of the payload, one line without blanks. Every number is
// a JSON number: the digits of its text without leading zeros, 0 when it has
// none (an empty document, the test-mode code); the amount is written
// unsigned, as the agency authorised it, with a point and two decimals; the
// rate as authorised, with a point and two to six decimals.
QString ArmarJsonQR(const TDatosQR& d);
// Base64 of the JSON text, without line breaks.
QString JsonQRBase64(const TDatosQR& d);

// Link receives the base64 QR payload of voucher IdComp (read with the
// active company's CUIT); empty for id 0 or a voucher not found.
void GetLinkQRBase64(qint32 IdComp, QString& Link);

// The 40-digit bar-code number: the CUIT's digits, the type in two digits
// and the point of sale in four (left-padded with "0"), the CAE, the due
// date "yyyymmdd" and the check digit. Empty when the type does not fit in
// two digits or the point of sale in four (such a voucher has no bar code:
// the QR is the code the agency requires), when the parts do not make
// exactly 39 characters or when any of them is not a digit.
bool CabeEnCodBarraAFIP(qint64 TipoCompAFIP, qint64 NroPtoVta);
QString CalculaCodBarraAFIPComprobante(const QString& cuit, quint16 TipoCompAFIP, quint16 NroPtoVta,
                                       const QString& caie, TDateTime FVtoCAIE);
// The number printed on a voucher (`comprobante` names it): as above, and
// empty with a line in the log naming the voucher when its type or point of
// sale does not fit.
QString CodBarraAFIPImpresion(const QString& cuit, qint64 TipoCompAFIP, qint64 NroPtoVta, const QString& caie,
                              TDateTime FVtoCAIE, const QString& comprobante);
QString CalculaCodBarraAFIPComprobante(const QString& cuit, quint16 TipoCompAFIP, quint16 NroPtoVta,
                                       const QString& caie, const QDate& FVtoCAIE);

} // namespace trv
