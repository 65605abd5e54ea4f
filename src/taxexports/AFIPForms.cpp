/*
 * Issues income tax withholding certificates, for a salary or as the refund of an earlier one, and
 * prints form 799s for a period. The certificate functions gather all the user's answers first and
 * return an empty result at a cancelled one, so no voucher is written before the last answer. The
 * voucher is then inserted in deleted state, activated in one transaction with its tax row and,
 * for a refund, its link to the original, and printed last. The form takes another path: it sums
 * stored withholdings by type and prints them without creating a voucher.
 */
#include "taxexports/AFIPForms.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Proveedores.h"
#include "printing/FormulariosAFIP.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>

namespace trv {

namespace {

// A certificate is inserted with state 22 and moved to 20 by ActivarCertificado, whose updates
// look for 22.
constexpr quint8 kEstadoActivo = 20;
constexpr quint8 kEstadoEliminado = 22;
constexpr quint8 kTributoGanancias = 4;
constexpr quint8 kAnticipoRetencion = 2;
constexpr quint16 kGrupoRetencion = 1;

TDateTime AhoraServidor() { return ToTDateTime(GetServerDateTime()); }

// The company prompt of the program over the classes; false when cancelled.
bool ElegirEmpresa(TREmpresa& E, bool PermiteCambiarClase, const SetOfClasesEmpresas& Clases)
{
    return ProveedorEntidades().PrendeFrmEmpresasCodigo(QString(), E, PermiteCambiarClase, Clases) == 1;
}

// The set is indexed by the letter's character code; the cast keeps that index from being negative
// where char is signed.
SetOfClasesEmpresas Clases(char clase)
{
    SetOfClasesEmpresas s;
    s.set(uchar(clase));
    return s;
}

template <class T, class F, class... A>
std::optional<T> Preguntar(const F& pregunta, A&&... args)
{
    // A question the caller did not supply counts as cancelled, so the functions below test only
    // for an empty optional.
    if (!pregunta)
        return std::nullopt;
    return pregunta(std::forward<A>(args)...);
}

// An amount of the certificate: a negative answer is not taken (the
// dialog refuses it) and counts as cancelled.
std::optional<double> PedirImporte(const TPreguntasAFIPForms& P, const QString& Titulo, double Inicial, quint8 Dec)
{
    std::optional<double> v = Preguntar<double>(P.PedirImporte, Titulo, Inicial, Dec);
    // Zero is accepted: 0.00 and 150.00 pass unchanged, while -0.01 comes back empty.
    if (v && *v < 0)
        return std::nullopt;
    return v;
}

// What a certificate writes, gathered from the answers.
struct TDatosCertificado {
    TREmpresa Empresa;
    TDateTime Fecha = 0;
    QString Concepto; // the voucher's concept
    double Monto = 0; // the amount withheld (or refunded), positive
    bool Devolucion = false;
    // Chooses regime code 78 instead of 160, together with the matching concept of the tax row.
    bool PorNotaCredito = false;
    // Stays 0 for a refund by salary receipt, where no base is asked for.
    double BaseImp = 0;
    TRComprobante Original; // the refunded withholding (refunds only)
};

// Builds the tax row out of the voucher already inserted, so C must carry its final id. The
// certificate is both the voucher the tax belongs to and the certificate of that tax, hence the
// same id in IdComp and IdCompCertif.
TROtrosTributos EntradaCertificado(const TRComprobante& C, const TDatosCertificado& d)
{
    TROtrosTributos ot;
    ot.IdEntidad = C.IdEntidad;
    ot.IdSucursal = C.IdSucursal;
    ot.IdPtoVta = C.IdPtoVta;
    ot.IdComp = C.IdComprobante;
    ot.IdCompCertif = C.IdComprobante;
    ot.TipoCompCertif = kTipoRetencionGanancias;
    ot.IdTipoAnticipoTributo = kAnticipoRetencion;
    ot.IdEmpresa = C.IdEmpresa;
    ot.Fecha = C.Fecha;
    ot.IdEmisor = C.IdEmisor;
    ot.IdTributo = kTributoGanancias;
    ot.IdGrupoAFIP = kGrupoRetencion;
    int idAgente = 0;
    QString cptoAgente;
    // Gives back an agent id and a concept; only the id goes into the row.
    GetIdAgenteCptoPercRet(false, kTributoGanancias, 0, idAgente, cptoAgente);
    ot.IdAgentePercRet = quint16(idAgente);
    ot.IdProv = 0;
    ot.EsInscripto = true;
    ot.EsDevolucion = d.Devolucion;
    ot.CodigoRegimen = d.PorNotaCredito ? "78" : "160";
    ot.Concepto = d.PorNotaCredito ? kCptoDevolucionNC : kCptoRentasTrabajo;
    ot.BaseImp = d.BaseImp;
    // The amount is not negated for a refund: EsDevolucion tells the direction here, while the
    // voucher itself carries a negative total.
    ot.Importe = d.Monto;
    return ot;
}

// The rows that make the certificate live, and the switch itself, in one
// transaction: all of them or none.
void ActivarCertificado(const TRComprobante& C, const TDatosCertificado& d)
{
    TAROtrosTributos OT;
    VaciarAROtrosTributos(OT);
    // Entries count from 1. The array was cleared just before, so this is the one tax the insert
    // finds.
    OT[1] = EntradaCertificado(C, d);
    const QString otrosTributos = InsertAROtrosTributosSQL(OT);

    Transaccion transaccion;
    try {
        Conexion().exec(otrosTributos);
    } catch (const DbError& e) {
        // The database's own message goes to the log, and the caller gets the fixed text as an
        // AppError.
        LogFalla(kErrorOtrosTributosCertificado, e);
        throw AppError(kErrorOtrosTributosCertificado);
    }
    // The link takes the original's id, balance and total as they were when the user picked it. A
    // false result becomes an exception so that Confirmar is not reached.
    if (d.Devolucion && !InsertRegRelacionCompsSaldos(C.IdComprobante, 0, d.Original.IdComprobante, d.Original.Saldo,
                                                      d.Original.Total, 0, kEstadoActivo))
        throw AppError(kErrorAplicacionCertificado);
    // The voucher and its index row, which carries the state it was
    // written with.
    const QString id = N(C.IdComprobante);
    // The condition on the deleted state limits the switch to a voucher still waiting for it;
    // running it on an active one changes nothing.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Comprobantes"), QStringLiteral("SET Estado = ") + N(kEstadoActivo),
                            QStringLiteral("WHERE (Id_Comprobante = ") + id + QLatin1Char(')'),
                            QStringLiteral("      AND (Estado = ") + N(kEstadoEliminado) + QStringLiteral(");")}));
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE ComprobantesINX"), QStringLiteral("SET Estado = ") + N(kEstadoActivo),
                QStringLiteral("WHERE (Id_Comp = ") + id + QLatin1Char(')'),
                QStringLiteral("      AND (Estado = ") + N(kEstadoEliminado) + QStringLiteral(");")}));
    // Reached only when none of the steps above has thrown.
    transaccion.Confirmar();
}

// Prepares, writes and prints the certificate; the answers are all given.
TResultadoCertificado GrabarCertificado(const TDatosCertificado& d, const TPreguntasAFIPForms& P)
{
    TResultadoCertificado r;
    TRComprobante C;
    VaciarRComp(C);
    C.TipoComprobante = kTipoRetencionGanancias;
    C.Fecha = d.Fecha;
    try {
        // A false result returns without adding an error text, so the caller sees the same as
        // after a cancelled question.
        if (!InicializaRComp(d.Empresa, kTipoRetencionGanancias, C))
            return r;
    } catch (const DbError& e) {
        r.Error(e.text());
        return r;
    } catch (const AppError& e) {
        r.Error(e.text());
        return r;
    }
    // Assigned again after InicializaRComp, so the voucher carries the chosen date whatever that
    // call left in C.
    C.Fecha = d.Fecha;
    // The point of sale is the year of the certificate's date, not the year in which it is
    // entered.
    C.NroPtoVta = QString::number(GetYearInt(d.Fecha));
    // The receipt number stands at the end of the concept, so a text over 80 characters loses
    // digits of the number first.
    C.Concepto = d.Concepto.left(80);
    // A refund of 500 is stored as -500 in both SubTotal and Total, which lets
    // TotalesRetencionesPeriodo net it against the withholdings with a plain sum.
    C.SubTotal = d.Devolucion ? PasarANegativo(d.Monto) : d.Monto;
    C.Total = C.SubTotal;
    // Written deleted; it becomes live only together with its rows.
    C.Estado = kEstadoEliminado;
    try {
        if (!InsertRegComprobante(C)) {
            r.Error(kCertificadoNoGrabado);
            return r;
        }
    } catch (const DbError& e) {
        r.Error(e.text());
        return r;
    } catch (const AppError& e) {
        r.Error(e.text());
        return r;
    }

    try {
        // The voucher row already exists here. A failure is reported with its cause followed by
        // kCertificadoNoGrabado, and the result still carries C so that its id is known.
        ActivarCertificado(C, d);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("Retención %1").arg(C.IdComprobante), e);
        r.Error(e.text());
        r.Error(kCertificadoNoGrabado);
        r.Comprobante = C;
        return r;
    } catch (const AppError& e) {
        r.Error(e.text());
        r.Error(kCertificadoNoGrabado);
        r.Comprobante = C;
        return r;
    }
    // Brings the copy in memory in line with the updated rows before it is printed and returned.
    C.Estado = kEstadoActivo;
    r.Grabado = true;
    r.Comprobante = C;

    // The certificate stands; a print that fails is told and leaves it so.
    try {
        // When no form is determined nothing is printed, yet the result still says the certificate
        // was recorded.
        if (DeterminarTipoForm(false, false, C.IdPtoVta, kTipoRetencionGanancias, 0, P)) {
            QString pdf;
            ImprimirComprobante(C, GetTipoImprimeDetOrd(), false, pdf, P);
            r.Impreso = true;
        }
    } catch (const DbError& e) {
        // The sheet opened by DeterminarTipoForm would otherwise stay open after the failed print.
        TerminarImpresion();
        r.Error(e.text());
    } catch (const AppError& e) {
        TerminarImpresion();
        r.Error(e.text());
    }
    return r;
}

} // namespace

QString MensajeSinRetencionesPeriodo(const QString& Periodo)
{
    return QStringLiteral("No se registran Retenciones de ganancias del período ") + Periodo + QLatin1Char('.');
}

// Drops letters and spaces, keeps the digits and fills with zeros on the left up to 12 characters:
// "B 1234" becomes "000000001234".
QString NroReciboCertificado(const QString& Nro)
{
    return CompletarIzq(SoloNumerosEnteros(SinEspacios(SacarLetras(Nro))), 12, QLatin1Char('0'));
}

// Asks for the company, date, receipt number, base and amount, in that order. Both refund flags
// keep their false default, which leads to regime 160, a positive total and no link to another
// voucher.
TResultadoCertificado GenerarRetencionPorSueldos(const TPreguntasAFIPForms& P)
{
    TDatosCertificado d;
    d.Fecha = AhoraServidor();
    VaciarREmpresa(d.Empresa);
    if (!ElegirEmpresa(d.Empresa, false, Clases('E')))
        return {};
    // The server's date is only the suggestion; the answer replaces it.
    const std::optional<TDateTime> fecha = Preguntar<TDateTime>(P.PedirFecha, kTituloFechaRetencion, d.Fecha);
    if (!fecha)
        return {};
    d.Fecha = *fecha;
    const std::optional<QString> nro = Preguntar<QString>(P.PedirLinea, kTituloNroReciboSueldo);
    if (!nro)
        return {};
    const quint8 dec = quint8(GetCDDef());
    const std::optional<double> base = PedirImporte(P, kTituloBaseImponible, 0.0, dec);
    if (!base)
        return {};
    const std::optional<double> monto = PedirImporte(P, kTituloMontoRetencion, 0.0, dec);
    if (!monto)
        return {};
    d.BaseImp = *base;
    d.Monto = *monto;
    d.Concepto = kConceptoReciboSueldo + NroReciboCertificado(*nro);
    return GrabarCertificado(d, P);
}

// Both kinds of refund need the original withholding, a date and an amount. A refund by credit
// note uses company class P instead of E, lets the class be changed, and adds the RG830 step and a
// base amount.
TResultadoCertificado GenerarRetencionPorDevolucion(const TPreguntasAFIPForms& P)
{
    TDatosCertificado d;
    d.Fecha = AhoraServidor();
    d.Devolucion = true;
    VaciarREmpresa(d.Empresa);
    VaciarRComp(d.Original);
    const std::optional<TTipoDevolucion> tipo = Preguntar<TTipoDevolucion>(P.ElegirTipoDevolucion);
    if (!tipo)
        return {};
    d.PorNotaCredito = *tipo == TTipoDevolucion::NotaCredito;
    const char clase = d.PorNotaCredito ? 'P' : 'E';
    if (!ElegirEmpresa(d.Empresa, d.PorNotaCredito, Clases(clase)))
        return {};

    QString nro;
    double baseNota = 0;
    if (!d.PorNotaCredito) {
        const std::optional<QString> linea = Preguntar<QString>(P.PedirLinea, kTituloNroReciboDevolucion);
        if (!linea)
            return {};
        nro = *linea;
    } else {
        TRComprobante nota;
        VaciarRComp(nota);
        // Picking a note is optional: with no picker, or when it is cancelled, the number is asked
        // for as text, and only cancelling that too ends the operation.
        if (P.ElegirComprobante && P.ElegirComprobante(kTituloNotasCredito, d.Empresa.IdEmpresa,
                                                       NotasDeCredito + NotasDeCreditoCompra, nota)) {
            baseNota = nota.NetoGravado;
        } else {
            const std::optional<QString> linea = Preguntar<QString>(P.PedirLinea, kTituloNroNotaCredito);
            if (!linea)
                return {};
            nro = *linea;
        }
        // This step has to be accepted; a refusal or a missing question ends the refund before
        // anything is written.
        if (!P.VerRG830 || !P.VerRG830(kTituloRG830Devolucion))
            return {};
    }

    // The choice is limited to withholdings of the chosen company. The voucher picked fills
    // d.Original, which ActivarCertificado links to the refund.
    if (!P.ElegirComprobante || !P.ElegirComprobante(kTituloRetencionOriginal, d.Empresa.IdEmpresa,
                                                     SetOfTipoComprobante{kTipoRetencionGanancias}, d.Original))
        return {};
    const std::optional<TDateTime> fecha = Preguntar<TDateTime>(P.PedirFecha, kTituloFechaDevolucion, d.Fecha);
    if (!fecha)
        return {};
    d.Fecha = *fecha;
    const quint8 dec = quint8(GetCDDef());
    if (d.PorNotaCredito) {
        // The suggested base is the picked note's NetoGravado, or 0 when its number was typed.
        const std::optional<double> base = PedirImporte(P, kTituloMontoOrigen, baseNota, dec);
        if (!base)
            return {};
        d.BaseImp = *base;
    }
    const std::optional<double> monto = PedirImporte(P, kTituloMontoRetencion, 0.0, dec);
    if (!monto)
        return {};
    d.Monto = *monto;
    d.Concepto = (d.PorNotaCredito ? kConceptoNotaCredito : kConceptoReciboDevolucion) + NroReciboCertificado(nro);
    return GrabarCertificado(d, P);
}

// Entries follow the order of the totals, starting at 1. Totals of 300 for IVA and then 500 for
// Ganancias give OT[1] with code 767 and 300, and OT[2] with code 217 and 500.
void ArmarEntradasForm799s(const QList<TTotalTipoRetencion>& Totales, TAROtrosTributos& OT)
{
    VaciarAROtrosTributos(OT);
    int i = 1;
    for (const TTotalTipoRetencion& t : Totales) {
        // Totals beyond the array's last entry are left out.
        if (i > CMaxOtrosTributos)
            break;
        if (t.Tipo == kTipoRetencionGanancias) {
            OT[i].CodigoImpuesto = "217";
            OT[i].Concepto = "Impuesto a las Ganancias";
            OT[i].Importe = t.Total;
        } else if (t.Tipo == kTipoRetencionIVA) {
            OT[i].CodigoImpuesto = "767";
            OT[i].Concepto = "Impuesto al Valor Agregado";
            OT[i].Importe = t.Total;
        }
        // Advances for a total of another type too, which leaves a cleared entry in its place.
        ++i;
    }
}

QList<TTotalTipoRetencion> TotalesRetencionesPeriodo(qint64 IdEntidad, TDateTime Desde, TDateTime Hasta)
{
    // Refunds are stored negative, so withholdings of 1000 and a refund of 200 add up to 800.
    // Leaving out state 22 keeps certificates that were never activated from counting. A type
    // without vouchers in the period gives no row at all, not a zero.
    const QString sql = Lineas({
        QStringLiteral("SELECT TipoComprobante, SUM(Total) AS TotalTtl"),
        QStringLiteral("FROM Comprobantes"),
        QStringLiteral("WHERE (TipoComprobante IN (") +
            SetOfTiposToStrIN(SetOfTipoComprobante{kTipoRetencionGanancias, kTipoRetencionIVA}) + QStringLiteral("))"),
        QStringLiteral("      AND (Fecha BETWEEN ") + FechaMySqlSTR(DateOf(Desde)) + QStringLiteral(" AND ") +
            FechaMySqlSTR(DateOf(Hasta)) + QLatin1Char(')'),
        QStringLiteral("      AND (Id_Entidad = ") + N(IdEntidad) + QLatin1Char(')'),
        QStringLiteral("      AND (Estado NOT IN (3, 22))"),
        QStringLiteral("GROUP BY TipoComprobante;"),
    });
    QueryDebug(QStringLiteral("DtAFIPForms"), QStringLiteral("MyQGen"), sql);
    QList<TTotalTipoRetencion> totales;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        totales.append({quint8(f.i64("TipoComprobante")), f.d("TotalTtl")});
    }
    return totales;
}

TResultadoForm799s GenerarFormulariosAfip(qint64 IdEntidad, const TPreguntasAFIPForms& P)
{
    TResultadoForm799s r;
    TRComprobante C;
    // Stays empty: the form covers a period and has no voucher of its own.
    VaciarRComp(C);
    const TDateTime hoy = AhoraServidor();
    if (!DeterminarTipoFormAFIP(kAFIPForm799s, P))
        return r;
    // The sheet chosen stays open until a print forgets it: every way out
    // before the print forgets it here.
    struct Olvidar {
        // Runs on the normal way out as well, after the print has ended, so TerminarImpresion must
        // bear being called again.
        ~Olvidar() { TerminarImpresion(); }
    } olvidar;
    const std::optional<TDateTime> fecha = Preguntar<TDateTime>(P.PedirFecha, kTituloFechaFormulario, hoy);
    if (!fecha)
        return r;
    TPeriodoElegido periodo;
    periodo.Desde = PrimerDiaDelMes(hoy);
    periodo.Hasta = UltimoDiaDelMes(hoy);
    // Only the first day of the server's current month is passed as a suggestion; the answer
    // replaces the whole period, its text included.
    const std::optional<TPeriodoElegido> elegido = Preguntar<TPeriodoElegido>(P.PedirPeriodo, periodo.Desde);
    if (!elegido)
        return r;
    periodo = *elegido;

    const QList<TTotalTipoRetencion> totales = TotalesRetencionesPeriodo(IdEntidad, periodo.Desde, periodo.Hasta);
    // Having nothing to declare is told as information rather than as an error, and no form is
    // printed.
    if (totales.isEmpty()) {
        r.Info(MensajeSinRetencionesPeriodo(periodo.Texto));
        return r;
    }
    TAROtrosTributos OT;
    ArmarEntradasForm799s(totales, OT);
    // The PDF choice is the one set for income tax withholdings at the general point of sale.
    const bool soloPDF = GetWRegPrinterPDFXTipoComp(GetIdPtoVtaGral(), kTipoRetencionGanancias);
    ImprimirAFIPForm(kAFIPForm799s, *fecha, periodo.Texto, OT, C, soloPDF, r.PDF, P);
    // Set only when the print did not throw. Unlike GrabarCertificado, this function catches
    // nothing, so errors of the query or the print reach the caller once the sheet is forgotten.
    r.Impreso = true;
    return r;
}

} // namespace trv
