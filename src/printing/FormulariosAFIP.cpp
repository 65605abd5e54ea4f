#include "printing/FormulariosAFIP.h"

#include "core/settings/RegistroUsuario.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesNumeracion.h"

namespace trv {

namespace {

void Set(const QString& variable, int renglon, const QVariant& valor) { SetVarFormulario(variable, renglon, valor, 2); }

// The printer of the general slot 1.
quint8 ImpresoraGeneral() { return VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0; }

void Cargar799s(TDateTime Fecha, const QString& Periodo, const TAROtrosTributos& OT)
{
    Set(QStringLiteral("FechaComprobante"), 0, FechaVacia(Fecha) ? QVariant() : QVariant(ToQDate(Fecha)));
    Set(QStringLiteral("Periodo"), 0, Periodo);
    for (int i = OT.low(); i <= OT.high(); ++i) {
        const TROtrosTributos& o = OT[i];
        if (o.Importe == 0)
            continue;
        Set(QStringLiteral("RValorGenA1"), i, o.CodigoImpuesto.str());
        Set(QStringLiteral("RValorGenA2"), i, QStringLiteral("027"));
        Set(QStringLiteral("RValorGenA3"), i, QStringLiteral("027"));
        Set(QStringLiteral("RValorGenA4"), i, o.Concepto.str());
        Set(QStringLiteral("RValorGenA5"), i, FormatFloat(QStringLiteral("#,##0.00"), o.Importe));
    }
}

void CargarChkCAE(const TRComprobante& c)
{
    Set(QStringLiteral("NombreCliente"), 0, c.NombreEmpresa.str());
    Set(QStringLiteral("NroCUITCliente"), 0, c.NroCUIT.str());
    Set(QStringLiteral("TipoComprobante"), 0,
        CompletarIzq(QString::number(GetEqTipoCompAFIP(c.TipoComprobante)), 2, QLatin1Char('0')) + QLatin1Char(' ') +
            GetNombreTipoComp(c.TipoComprobante));
    Set(QStringLiteral("NroCompYNroPtoVta"), 0, ArmaPtoVtaYNroComp(c.NroPtoVta.str(), c.NroComprobante.str()));
    Set(QStringLiteral("FechaComprobante"), 0, FechaVacia(c.Fecha) ? QVariant() : QVariant(ToQDate(c.Fecha)));
    Set(QStringLiteral("TotalComprobante"), 0, c.Total);
    Set(QStringLiteral("CAIE"), 0, c.CAIE.str());
}

} // namespace

QString NombreDocumentoAFIPForm(quint16 TipoAFIPForm, const QString& Periodo)
{
    return TipoAFIPForm == kAFIPForm799s ? QStringLiteral("AFIPForm799s Periodo ") + Periodo : QString();
}

void ImprimirAFIPForm(quint16 TipoAFIPForm, TDateTime Fecha, const QString& Periodo, const TAROtrosTributos& OT,
                      const TRComprobante& ccae, bool OnlyPDF, QString& OnlyPDFName, const TPreguntasImpresion& P)
{
    struct Fin {
        ~Fin() { TerminarImpresion(); }
    } fin;
    CrearDtModComprobantesImpGral().OnlyPDF = OnlyPDF;
    const QString documento = NombreDocumentoAFIPForm(TipoAFIPForm, Periodo);
    if (TipoAFIPForm == kAFIPForm799s || TipoAFIPForm == kAFIPFormChkCAE) {
        ResetVarFormulario();
        CargarVarsFormDatosEmisor();
        if (TipoAFIPForm == kAFIPForm799s)
            Cargar799s(Fecha, Periodo, OT);
        else
            CargarChkCAE(ccae);
    }
    TResultadoPantalla r;
    if (OnlyPDF) {
        if (OnlyPDFName.isEmpty()) {
            const QString nombre = documento.isEmpty()
                                       ? QStringLiteral("AFIPForm%1 %2")
                                             .arg(TipoAFIPForm)
                                             .arg(ArmaPtoVtaYNroComp(ccae.NroPtoVta.str(), ccae.NroComprobante.str()))
                                       : documento;
            OnlyPDFName = NombrePDFSoloArchivo(QString(), nombre);
        }
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, OnlyPDFName, false, false, false, 0,
                              ImpresoraGeneral());
    } else {
        OnlyPDFName.clear();
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, QString(), true, false, false, 0,
                              ImpresoraGeneral());
    }
    for (const TMensajePantalla& m : r.Mensajes)
        P.Aviso(m.Tipo, m.Texto);
    if (OnlyPDF && !r.Archivos.contains(OnlyPDFName))
        OnlyPDFName.clear();
}

} // namespace trv
