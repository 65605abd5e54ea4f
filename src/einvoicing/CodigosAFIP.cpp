#include "einvoicing/CodigosAFIP.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"

#include <cmath>

namespace trv {
namespace {

// A text's digits as a JSON number: no leading zeros, "0" when none is left.
QString NumeroJson(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d.append(c);
    qsizetype i = 0;
    while (i < d.size() - 1 && d[i] == QLatin1Char('0'))
        ++i;
    d = d.mid(i);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// An amount with a point and exactly two decimals, unsigned.
QString DosDecimales(double valor)
{
    const DecimalNumber n = DecimalNumber::FromDouble(std::fabs(valor)).rounded(2);
    QString fraccion = n.fraction();
    while (fraccion.size() < 2)
        fraccion.append(QLatin1Char('0'));
    return (n.whole().isEmpty() ? QStringLiteral("0") : n.whole()) + QLatin1Char('.') + fraccion;
}

// The exchange rate as authorised: a point, at least two decimals and at
// most six (1 is 1.00, 1234.5678 stays 1234.5678).
QString Cotizacion(double valor)
{
    const DecimalNumber n = DecimalNumber::FromDouble(std::fabs(valor)).rounded(6);
    QString fraccion = n.fraction();
    while (fraccion.size() < 2)
        fraccion.append(QLatin1Char('0'));
    return (n.whole().isEmpty() ? QStringLiteral("0") : n.whole()) + QLatin1Char('.') + fraccion;
}

QString TextoJson(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            r.append(QLatin1Char('\\'));
        if (c.unicode() < 0x20)
            continue;
        r.append(c);
    }
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString Izquierda(quint16 n, int ancho)
{
    const QString s = QString::number(n);
    return s.size() >= ancho ? s.left(ancho) : s.rightJustified(ancho, QLatin1Char('0'));
}

} // namespace

QString ArmarJsonQR(const TDatosQR& d)
{
    const QStringList miembros{
        QStringLiteral("\"ver\":1"),
        QStringLiteral("\"fecha\":") + TextoJson(d.Fecha.toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("\"cuit\":") + NumeroJson(d.Cuit),
        QStringLiteral("\"ptoVta\":") + NumeroJson(d.NroPtoVta),
        QStringLiteral("\"tipoCmp\":") + NumeroJson(QString::number(d.TipoCmp)),
        QStringLiteral("\"nroCmp\":") + NumeroJson(d.NroCmp),
        QStringLiteral("\"importe\":") + DosDecimales(d.Importe),
        QStringLiteral("\"moneda\":") + TextoJson(d.Moneda),
        QStringLiteral("\"ctz\":") + Cotizacion(d.Ctz),
        QStringLiteral("\"tipoDocRec\":") + NumeroJson(QString::number(d.TipoDocRec)),
        QStringLiteral("\"nroDocRec\":") + NumeroJson(d.NroDocRec),
        QStringLiteral("\"tipoCodAut\":\"E\""),
        QStringLiteral("\"codAut\":") + NumeroJson(d.CodAut),
    };
    return QLatin1Char('{') + miembros.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString JsonQRBase64(const TDatosQR& d) { return QString::fromLatin1(ArmarJsonQR(d).toUtf8().toBase64()); }

void GetLinkQRBase64(qint32 IdComp, QString& Link)
{
    Link.clear();
    if (IdComp == 0)
        return;
    TRComprobante C;
    if (!GetRComprobante(IdComp, C))
        return;
    TDatosQR d;
    d.Fecha = ToQDate(C.Fecha);
    d.Cuit = GetNroCUITEntidad(GetIdEntidadActiva());
    d.NroPtoVta = C.NroPtoVta.str();
    d.TipoCmp = GetEqTipoCompAFIP(C.TipoComprobante);
    d.NroCmp = C.NroComprobante.str();
    d.Importe = C.Total;
    d.Moneda = GetEqMonedaAFIP(C.Divisa);
    d.Ctz = C.CotizacionDivisa;
    d.TipoDocRec = C.TipoDoc;
    d.NroDocRec = C.NroCUIT.str();
    d.CodAut = GetCAIEComprobante(IdComp);
    Link = JsonQRBase64(d);
}

bool CabeEnCodBarraAFIP(qint64 TipoCompAFIP, qint64 NroPtoVta)
{
    return TipoCompAFIP >= 0 && TipoCompAFIP <= 99 && NroPtoVta >= 0 && NroPtoVta <= 9999;
}

QString CalculaCodBarraAFIPComprobante(const QString& cuit, quint16 TipoCompAFIP, quint16 NroPtoVta,
                                       const QString& caie, const QDate& FVtoCAIE)
{
    QString digitosCuit;
    for (const QChar c : cuit)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitosCuit.append(c);
    // A type or point of sale wider than its field has no number: cut, it
    // would name another voucher.
    if (!CabeEnCodBarraAFIP(TipoCompAFIP, NroPtoVta))
        return QString();
    const QString fecha = FVtoCAIE.isValid() ? FVtoCAIE.toString(QStringLiteral("yyyyMMdd")) : QString();
    const QString base = digitosCuit + Izquierda(TipoCompAFIP, 2) + Izquierda(NroPtoVta, 4) + caie + fecha;
    if (base.size() != 39)
        return QString();
    int impares = 0;
    int pares = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
        const int digito = c.unicode() - '0';
        if (i % 2 == 0) // positions 1, 3, ... counted from 1
            impares += digito;
        else
            pares += digito;
    }
    const int suma = impares * 3 + pares;
    return base + QString::number((10 - suma % 10) % 10);
}

QString CalculaCodBarraAFIPComprobante(const QString& cuit, quint16 TipoCompAFIP, quint16 NroPtoVta,
                                       const QString& caie, TDateTime FVtoCAIE)
{
    return CalculaCodBarraAFIPComprobante(cuit, TipoCompAFIP, NroPtoVta, caie,
                                          FVtoCAIE == 0 ? QDate() : ToQDate(FVtoCAIE));
}

QString CodBarraAFIPImpresion(const QString& cuit, qint64 TipoCompAFIP, qint64 NroPtoVta, const QString& caie,
                              TDateTime FVtoCAIE, const QString& comprobante)
{
    if (!CabeEnCodBarraAFIP(TipoCompAFIP, NroPtoVta)) {
        AgregaLOG(QStringLiteral("Comprobante sin código de barras AFIP (tipo %1, punto de venta %2): %3")
                      .arg(TipoCompAFIP)
                      .arg(NroPtoVta)
                      .arg(comprobante));
        return QString();
    }
    return CalculaCodBarraAFIPComprobante(cuit, quint16(TipoCompAFIP), quint16(NroPtoVta), caie, FVtoCAIE);
}

} // namespace trv
