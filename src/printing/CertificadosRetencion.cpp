/*
 * Fills the variables of a withholding certificate's form and renders its page. Both entry points
 * read their data through LeerCertificado into a TDatosCertificado, load the common variables, add
 * their own ValorGen values and then render. That order has to stay, because the common step
 * begins by resetting the form's variables. The form itself comes from the shared
 * FormularioEnCurso state, so it must have been determined before either is called.
 */
#include "printing/CertificadosRetencion.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "printing/Formularios.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"

#include <QtMath>

namespace trv {

QString TextoImporteCert(double v) { return FormatFloat(QStringLiteral("$ #,##0.00"), v); }
QString TextoPorcentajeCert(double v) { return FormatFloat(QStringLiteral("% #,##0.00"), v); }

namespace {

void Set(const char* variable, const QVariant& valor) { SetVarFormulario(QLatin1String(variable), 0, valor, 2); }

QString CampoSucursal(const char* campo) { return VariantATexto(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// What both certificates read before they fill anything.
struct TDatosCertificado {
    TRComprobante Cert;      // the certificate's row as stored
    TROtrosTributos Fila;    // the first other-tax row it documents
    TREmpresa Sujeto;        // the supplier withheld
    qint32 IdVinculado = 0;  // the voucher it applies: the payment, or the refunded certificate
    TRComprobante Vinculado; // its row (empty when there is none)
};

// False when there is nothing to print: no form chosen (told), no row of the
// certificate, or no other-tax row documented by it.
bool LeerCertificado(const TRComprobante& C, const TPreguntasImpresion& P, TDatosCertificado& d)
{
    // This is the only refusal the user is told about here; the later ones return false silently.
    if (!FormularioEnCurso().Determinado) {
        P.Aviso(MsgKind::Error, kErrNoDeterminoFormularioCert);
        return false;
    }
    if (!GetRComprobante(C.IdComprobante, d.Cert))
        return false;
    TAROtrosTributos OT;
    if (!GetAROtrosTributos(C.IdComprobante, true, OT))
        return false;
    d.Fila = OT[1];
    GetREmpresa(EmpOrdXId, C.IdEmpresa, d.Sujeto);
    // Emptied first, so that Vinculado holds no leftovers when the certificate applies no voucher.
    VaciarRComp(d.Vinculado);
    d.IdVinculado = GetIdCompAfectado(C.IdComprobante);
    // An id whose row cannot be read is set back to 0, so callers need to test IdVinculado alone.
    if (d.IdVinculado != 0 && !GetRComprobante(d.IdVinculado, d.Vinculado))
        d.IdVinculado = 0;
    return true;
}

// The issuer, the subject and the date, common to both certificates.
void CargarVariablesComunes(const TDatosCertificado& d, bool conDomicilioCompleto)
{
    ResetVarFormulario();
    // Has to run before the lines below: it sets NombreEmisor, DireccionEmisor and LocalidadEmisor
    // too, and the certificates replace them with the branch's name and with labelled address
    // lines.
    CargarVarsFormDatosEmisor();
    const quint16 provincia =
        quint16(VariantAEntero(Conexion().MyTSucursales.value(QStringLiteral("CodigoProvincia"))));
    Set("NombreEmisor", CampoSucursal("Nombre"));
    Set("DireccionEmisor", QStringLiteral("Calle: ") + CampoSucursal("Direccion"));
    Set("LocalidadEmisor", QStringLiteral("Localidad: ") + CampoSucursal("Localidad") +
                               QStringLiteral(" - Provincia : ") + GetProvincia(provincia) +
                               QStringLiteral(" - C.P : ") + CampoSucursal("CodPostal"));
    const TREmpresa& s = d.Sujeto;
    Set("NombreCliente", s.Nombre.str());
    Set("NombreFantasiaCliente", s.NombreFantasia.str());
    Set("DireccionCliente", QStringLiteral("Calle: ") + s.Direccion.str());
    Set("LocalidadCliente", QStringLiteral("Localidad: ") + s.Localidad.str() + QStringLiteral(" - Provincia : ") +
                                s.Provincia.str() + QStringLiteral(" - C.P : ") + s.CodPostal.str());
    Set("NroCUITCliente", s.CUIT.str());
    if (conDomicilioCompleto)
        Set("DomicilioCompletoCliente",
            ArmaDomicilioCompleto(QString(), s.Localidad.str(), s.Provincia.str(), QString(), s.CodPostal.str()));
    const TDateTime f = d.Cert.Fecha;
    // An empty date goes to the form as an invalid variant instead of a converted date.
    Set("FechaComprobante", FechaVacia(f) ? QVariant() : QVariant(ToQDate(f)));
    // Day and month are padded with zeros, so 5 March gives "05" and "03".
    Set("FechaComprobanteDia", QStringLiteral("%1").arg(GetDayInt(f), 2, 10, QLatin1Char('0')));
    Set("FechaComprobanteMes", QStringLiteral("%1").arg(GetMonthInt(f), 2, 10, QLatin1Char('0')));
    Set("FechaComprobanteAno", QStringLiteral("%1").arg(GetYearInt(f), 4, 10, QLatin1Char('0')));
    Set("FechaEnLetras", FechaConMesEnLetras(f));
}

// Renders the chosen form for a certificate: every certificate prints on
// the printer of type 100 at its point of sale, with the preview, PDF and
// copies of its own type.
void RenderizarCertificado(const TRComprobante& C, const TDatosCertificado& d, const TPreguntasImpresion& P)
{
    RenderizarComprobante(C, d.Cert.IdPtoVta, kTipoCertRetGanancias, false, P);
}

// The regime's description; nullopt when the regime table lacks the code.
std::optional<QString> DescripcionRegimen(const QString& codigo)
{
    // IFNULL keeps two cases apart: a regime with a null description gives an empty text, while a
    // code with no row gives an invalid variant and so nullopt.
    const QVariant v = Valor<QVariant>(Lineas(
        {QStringLiteral("SELECT IFNULL(Descripcion, '')"), QStringLiteral("FROM vxtables.Afip_RetGanRG830"),
         QStringLiteral("WHERE (Codigo = ") + StrMySqlStr(codigo) + QLatin1Char(')'), QStringLiteral("LIMIT 1")}));
    if (!v.isValid())
        return std::nullopt;
    return VariantATexto(v);
}

} // namespace

// Three flags steer the texts: salary, refund and social security. Each ValorGen value below has
// its own combination of them, so a new kind of certificate has to be checked against all of them.
void ImprimeCertSicore(const TRComprobante& C, const TPreguntasImpresion& P)
{
    TDatosCertificado d;
    if (!LeerCertificado(C, P, d))
        return;
    // A salary certificate is recognised only by this phrase in its stored concept; changing the
    // text where it is written would make it print as an ordinary one.
    const bool porSueldo = ContieneTexto(d.Cert.Concepto.str(), QStringLiteral("Recibo de Sueldo"));
    const bool porDevolucion = d.Fila.EsDevolucion;
    const bool suss = C.TipoComprobante == kTipoCertRetSUSS;
    const QString regimen = d.Fila.CodigoRegimen.str();
    const bool hayVinculado = d.IdVinculado != 0;

    CargarVariablesComunes(d, false);
    // Social security shows the bare number; the other types show "0000-" followed by point of
    // sale and number.
    Set("NroCompYNroPtoVta",
        suss ? d.Cert.NroComprobante.str()
             : QStringLiteral("0000-") + ArmaPtoVtaYNroComp(d.Cert.NroPtoVta.str(), d.Cert.NroComprobante.str()));
    // Social security is tested first, so regime 499 selects the VAT text only for the other
    // types.
    if (suss)
        Set("ValorGen1", QStringLiteral("Contribución SUSS"));
    else if (regimen == QLatin1String("499"))
        Set("ValorGen1", QStringLiteral("Impuesto al Valor Agregado"));
    else
        Set("ValorGen1", QStringLiteral("Impuesto a las Ganancias"));
    // The regime table is queried only when the certificate is neither social security nor salary;
    // those two take their text without it.
    if (suss) {
        Set("ValorGen2", d.Fila.Concepto.str());
    } else if (porSueldo) {
        Set("ValorGen2", kValorGen2Sueldo);
    } else if (const std::optional<QString> descripcion = DescripcionRegimen(regimen)) {
        Set("ValorGen2", SeparaStrEnRenglones(50, *descripcion));
    } else {
        // A legal certificate never names a regime it was not made for.
        AgregaLOG(kAvisoRegimenDesconocido + regimen);
        // The warning does not stop the print: the page goes out with ValorGen2 not set here.
        P.Aviso(MsgKind::Warning, kAvisoRegimenDesconocido + regimen);
    }
    // Salary and refund certificates print their own concept even when a voucher is linked; the
    // others name the linked voucher, or set nothing without one.
    if (porSueldo || porDevolucion)
        Set("ValorGen3", C.Concepto.str());
    else if (hayVinculado)
        Set("ValorGen3", GetNombreYNroComprobante(d.IdVinculado));
    if (!porSueldo && hayVinculado)
        Set("ValorGen4", TextoImporteCert(qAbs(d.Vinculado.Total)));
    // The absolute value lets a negative total print unsigned: -1234.56 gives "$ 1.234,56".
    Set("ValorGen5", TextoImporteCert(qAbs(d.Cert.Total)));
    Set("ValorGen6", QStringLiteral("NO"));
    if (porDevolucion && hayVinculado)
        Set("ValorGen7", QStringLiteral("0000-") + GetNroComprobante(d.IdVinculado));
    RenderizarCertificado(C, d, P);
}

// Unlike the national certificate, this one prints the taxable base and the rate of the tax row,
// asks for the full customer address, and leaves the amounts with the sign they are stored with.
void ImprimeCertRetIBB(const TRComprobante& C, const TPreguntasImpresion& P)
{
    TDatosCertificado d;
    if (!LeerCertificado(C, P, d))
        return;
    CargarVariablesComunes(d, true);
    Set("NroCompYNroPtoVta", d.Cert.NroComprobante.str());
    // Without a linked voucher ValorGen1 is not set and the certificate still prints.
    if (d.IdVinculado != 0)
        Set("ValorGen1", GetNombreYNroComprobante(d.IdVinculado));
    Set("ValorGen2", TextoImporteCert(d.Fila.BaseImp));
    Set("ValorGen3", TextoPorcentajeCert(d.Fila.Porc));
    Set("ValorGen4", TextoImporteCert(d.Cert.Total));
    RenderizarCertificado(C, d, P);
}

} // namespace trv
