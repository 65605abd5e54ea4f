/*
 * Turns a withholding voucher into a one-page printed certificate. The voucher, the entity and the
 * voucher's other-tax row are first read into a record of ready-made texts, and the drawing works
 * from that record alone, without the database. The document carries the record inside its drawing
 * function, so it can be drawn after the voucher is gone. The installer puts this page in front of
 * the payment services already set, which still receive the other voucher types.
 */
#include "treasury/CertificadoRetencion.h"

#include "core/data/DataModule.h"
#include "core/reports/FuentesImpresion.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "treasury/CobrosPagosServicios.h"
#include "treasury/RetencionesPagos.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"

#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

namespace trv {

namespace {

// An A4 page: 794 by 1123 pixels; the text runs between 60 and 734.
constexpr double kIzquierda = 60;
constexpr double kAncho = 674;
// Height of a text row, and also the step from one field to the next; changing it moves everything
// below the title.
constexpr double kRenglon = 24;

QString Importe(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// Texts already formatted for the page. A field left empty prints its label with nothing beside
// it.
struct TDatosCertificado {
    QString titulo;
    QString numero;
    QString fecha;
    QString agente;
    QString agenteCuit;
    QString sujeto;
    QString sujetoCuit;
    QString sujetoDomicilio;
    QString pago;
    QString regimen;
    QString concepto;
    QString base;
    QString alicuota;
    QString importe;
};

// Gathers the texts of the certificate. The payment, regime, concept, base and rate come from the
// other-tax row; without that row they stay empty and the amount is the voucher's total.
TDatosCertificado Datos(const TRComprobante& V)
{
    TDatosCertificado d;
    d.titulo = GetNombreTipoComp(V.TipoComprobante);
    if (d.titulo.isEmpty())
        d.titulo = QStringLiteral("Certificado de Retención");
    d.numero = ArmaPtoVtaYNroComp(V.NroPtoVta.str(), V.NroComprobante.str());
    d.fecha = FechaAStr(true, V.Fecha);
    d.agente = GetRazonSocialEntidad(V.IdEntidad);
    d.agenteCuit = GetNroCUITEntidad(V.IdEntidad);
    d.sujeto = V.NombreEmpresa.str();
    d.sujetoCuit = V.NroCUIT.str();
    // Parts that are empty or only spaces are dropped before joining, so a missing town leaves
    // "street, province" and not two commas in a row.
    d.sujetoDomicilio = QStringList{V.DireccionEmpresa.str(), V.LocalidadEmpresa.str(), V.ProvinciaEmpresa.str()}
                            .filter(QRegularExpression(QStringLiteral("\\S")))
                            .join(QStringLiteral(", "));
    TAROtrosTributos OT;
    double importe = V.Total;
    if (GetAROtrosTributos(V.IdComprobante, true, OT)) {
        // The rows are counted from 1, and the certificate shows the first one only.
        const TROtrosTributos& o = OT[1];
        d.pago = GetNombreYNroComprobante(o.IdComp);
        d.regimen = o.CodigoRegimen.str();
        d.concepto = o.Concepto.str();
        d.base = Importe(o.BaseImp);
        d.alicuota = FormatFloat(QStringLiteral("0.00"), o.Porc) + QStringLiteral(" %");
        importe = o.Importe;
    }
    d.importe = Importe(importe);
    return d;
}

// Draws from top to bottom with y as the running position. Positions are in page units and are
// multiplied by k only when drawn, so the layout is the same at any scale.
void Dibujar(QPainter& p, double k, const TDatosCertificado& d)
{
    const QFont normal = FuenteImpresionPixeles(int(14 * k));
    const QFont negrita = FuenteImpresionPixeles(int(14 * k), true);
    const QFont titulo = FuenteImpresionPixeles(int(20 * k), true);
    p.setPen(Qt::black);

    double y = 60;
    // Draws at the current y without moving it, which lets two texts share a row. The caller
    // advances y.
    auto texto = [&](const QFont& f, double x, double ancho, const QString& s, int alineacion = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(QRectF(x * k, y * k, ancho * k, kRenglon * k), alineacion | Qt::AlignVCenter, s);
    };
    // The rule sits 4 units below y and the text goes on 14 below: called at 120, it draws at 124
    // and leaves y at 134.
    auto linea = [&] {
        p.fillRect(QRectF(kIzquierda * k, (y + 4) * k, kAncho * k, 1.5 * k), Qt::black);
        y += 14;
    };
    auto campo = [&](const QString& rotulo, const QString& valor) {
        texto(negrita, kIzquierda, 200, rotulo);
        texto(normal, kIzquierda + 200, kAncho - 200, valor);
        y += kRenglon;
    };

    texto(titulo, kIzquierda, kAncho, d.titulo, Qt::AlignHCenter);
    y += kRenglon + 12;
    texto(negrita, kIzquierda, kAncho, QStringLiteral("Nro. ") + d.numero);
    // Same row as the number: y has not moved, and the right alignment keeps the two apart.
    texto(negrita, kIzquierda, kAncho, QStringLiteral("Fecha: ") + d.fecha, Qt::AlignRight);
    y += kRenglon;
    linea();
    campo(QStringLiteral("Agente de retención:"), d.agente);
    campo(QStringLiteral("C.U.I.T.:"), d.agenteCuit);
    linea();
    campo(QStringLiteral("Sujeto retenido:"), d.sujeto);
    campo(QStringLiteral("C.U.I.T.:"), d.sujetoCuit);
    campo(QStringLiteral("Domicilio:"), d.sujetoDomicilio);
    linea();
    campo(QStringLiteral("Comprobante de pago:"), d.pago);
    campo(QStringLiteral("Régimen:"), d.regimen);
    campo(QStringLiteral("Concepto:"), d.concepto);
    campo(QStringLiteral("Base imponible:"), d.base);
    campo(QStringLiteral("Alícuota:"), d.alicuota);
    campo(QStringLiteral("Importe retenido:"), d.importe);
    linea();
    // Four empty rows leave room to sign by hand. The signature rule is 260 wide and ends at the
    // right margin, running from 474 to 734.
    y += 4 * kRenglon;
    p.fillRect(QRectF((kIzquierda + kAncho - 260) * k, y * k, 260 * k, 1 * k), Qt::black);
    y += 4;
    texto(normal, kIzquierda + kAncho - 260, 260, QStringLiteral("Firma del agente de retención"), Qt::AlignHCenter);
}

} // namespace

bool EsCertificadoRetencionPago(quint8 TipoComprobante)
{
    return TipoComprobante == TipoRetGanPago || TipoComprobante == TipoRetIIBBPago ||
           TipoComprobante == TipoRetSUSSPago || TipoComprobante == TipoRetIVAPago;
}

TDocumentoPaginas DocumentoCertificadoRetencion(const TRComprobante& V)
{
    const TDatosCertificado d = Datos(V);
    TDocumentoPaginas doc;
    doc.titulo = d.titulo + QLatin1Char(' ') + d.numero;
    doc.pagina = PaginaDeTipoHoja(9, 0);
    doc.paginas = 1;
    doc.copias = 1;
    // The texts are captured by value because the function may run after this one has returned.
    // The page number is ignored, as there is a single page.
    doc.dibujar = [d](QPainter& p, double k, int) { Dibujar(p, k, d); };
    return doc;
}

void ImprimirCertificadoRetencion(const TRComprobante& V) { DestinoPaginas().Imprimir(DocumentoCertificadoRetencion(V)); }

void InstalarImpresionCertificados()
{
    TServiciosCobrosPagos& s = ServiciosCobrosPagos();
    // Copies of the earlier services are taken before they are replaced. Calling them through s
    // inside the new functions would make these call themselves without end.
    const auto formAntes = s.DeterminarTipoForm;
    const auto imprimirAntes = s.ImprimirComprobante;
    s.DeterminarTipoForm = [formAntes](const TRComprobante& C, quint8 CodigoProvincia) {
        if (EsCertificadoRetencionPago(C.TipoComprobante))
            return true;
        // With no earlier service the answer for other vouchers is false, and the printing below
        // does nothing for them.
        return formAntes ? formAntes(C, CodigoProvincia) : false;
    };
    s.ImprimirComprobante = [imprimirAntes](const TRComprobante& C) {
        if (EsCertificadoRetencionPago(C.TipoComprobante))
            ImprimirCertificadoRetencion(C);
        else if (imprimirAntes)
            imprimirAntes(C);
    };
}

} // namespace trv
