#include "treasury/ImpresionRecibos.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "printing/Formularios.h"
#include "printing/VariablesFormulario.h"
#include "treasury/Cheques.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/TCheques.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/OtrosTributos.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace trv {

namespace {

constexpr int kAnchoImporte = 20;
constexpr int kAnchoDescripcionBrisel = 60;
constexpr quint8 kTipoNotaCredito = 18;
constexpr quint8 kTipoInteres = 57;
constexpr quint8 kTipoCuota = 40;
constexpr quint8 kEstadoPagado = 1;

// Writes one cell of a list line; renglon counts from 1, and 0 is the place of values that are not
// in a list.
void SetR(const QString& variable, int renglon, const QVariant& valor)
{
    SetVarFormulario(variable, renglon, valor, 2);
}
void Set(const char* variable, const QVariant& valor, quint8 decimales = 2)
{
    SetVarFormulario(QLatin1String(variable), 0, valor, decimales);
}

QString Blanco() { return QStringLiteral(" "); }

// "#,##0.00" right-aligned in 20 characters (a longer text keeps its first
// 20).
QString TextoImporte(double v) { return CompletarIzq(FormatFloat(GetCDDefStr(), v), kAnchoImporte, QLatin1Char(' ')); }

// The amount with the currency's abbreviation before it, right-aligned in
// 20 characters.
QString TextoImporteDivisa(char divisa, double v)
{
    // The abbreviation is quoted so that its characters are never read as
    // pattern digits.
    const QString patron =
        QLatin1Char('"') + GetDivisaAbrev(divisa).remove(QLatin1Char('"')) + QStringLiteral("\" #,##0.00");
    // The sign is dropped here but kept by TextoImporte: -50 prints as 50 with two decimals after
    // the abbreviation.
    return CompletarIzq(FormatFloat(patron, qAbs(v)), kAnchoImporte, QLatin1Char(' '));
}

// "dd-mm-yyyy"; a voucher without the date (no due date) prints nothing
// rather than the first day of the calendar.
QString TextoFecha(TDateTime f) { return FechaVacia(f) ? QString() : FechaAStr(true, f); }

QString DosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// LeerAplicados fills the fields by position, so their order must match its brace list; swapping
// two of the three amounts would still compile.
struct Aplicado {
    qint32 IdAfectado = 0;
    quint8 TipoAfectado = 0;
    // Balance of the settled voucher before this payment; SaldoPos is the balance after it. A
    // voucher of 100 with 40 already paid and 60 applied now has SaldoAnt 60 and SaldoPos 0.
    double SaldoAnt = 0;
    double ImporteAplicado = 0;
    double SaldoPos = 0;
};

struct MedioPago {
    quint8 Tipo = 0;
    // Read as a cheque id when Tipo is 96 and as a voucher id for credit notes, withholdings and
    // bank vouchers, so Tipo must be looked at first.
    qint32 IdModoPago = 0;
    char Divisa = 0;
    double Cotizacion = 0;
    // Amount in the currency of the receipt, printed in column 10; ImporteDivAplicado is the
    // amount in the means' own currency, Divisa.
    double Importe = 0;
    double ImporteDivAplicado = 0;
    QString MPAbrev;
};

// Returns the settled vouchers in the order of Id_CompAfectadoSaldo, which gives the printed line
// order; the list is empty when there are none.
QList<Aplicado> LeerAplicados(qint32 id)
{
    QList<Aplicado> r;
    // The "--" remark runs to the end of its line, so the filter that follows must stay on a line
    // of its own or the server would skip it. Rows with an Id_SubComprobante are left out.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM ComprobantesAfectadosSaldos"),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(id) +
                    QStringLiteral(")AND(Id_SubComprobante IS NULL) -- no muestro las comisiones"),
                QStringLiteral("      AND") + GetFiltrosGralesSQLStr({fgEEliminado, fgEAnulado}, QString()),
                QStringLiteral("ORDER BY Id_CompAfectadoSaldo")}));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_ComprobanteAfectado")), quint8(f.i64("TipoAfectado")), f.d("SaldoAnt"),
                  f.d("ImporteAplicado"), f.d("SaldoPos")});
    }
    return r;
}

// MPAbrev is worked out by a database function from TipoMovCaja, while the printed columns depend
// on TipoCompModoPago. Sorting by the means' id and then by the detail id keeps the lines in the
// same order when the receipt is printed again.
QList<MedioPago> LeerMedios(qint32 id)
{
    QList<MedioPago> r;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *,"), QStringLiteral("       GetNombreTipoMovCaja(TipoMovCaja) AS MPNombre,"),
                QStringLiteral("       GetNombreAbrevTipoMovCaja(TipoMovCaja) AS MPAbrev,"),
                QStringLiteral("       GetNombreAbrDivisa(Divisa) AS DivisaAbreviacion"),
                QStringLiteral("FROM ComprobantesFormaPagoDetalle"),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(id) + QStringLiteral(")AND") +
                    GetFiltrosGralesSQLStr({fgEEliminado, fgEAnulado}, QString()),
                QStringLiteral("ORDER BY Id_ComprobanteModoPago, Id_CompFormaPagoDetalle;")}));
    while (q.next()) {
        const Fila f(q.record());
        r.append({quint8(f.i64("TipoCompModoPago")), qint32(f.i64("Id_ComprobanteModoPago")), f.letra("Divisa", 0),
                  f.d("Cotizacion"), f.d("Importe"), f.d("ImporteDivAplicado"), f.s("MPAbrev")});
    }
    return r;
}

// Three sources meet here. Name, address, tax number, date and amounts come from the stored row
// comp; contact data, postcode and country from the company record E; currency, rate, account
// balance and the id for the note from C. A change in the company record therefore shows on a
// reprint only in the E values.
void CargarCabecera(const TRComprobante& C, const Fila& comp, const TREmpresa& E)
{
    const quint8 tipo = quint8(comp.i64("TipoComprobante"));
    const char modelo = GetModelo(tipo);
    Set("ModeloComprobante", modelo ? QString(QLatin1Char(modelo)) : QString());
    Set("TipoComprobante", GetNombreTipoComp(tipo));
    const QString codigo = comp.s("CodigoEmpresa"), nombre = comp.s("NombreEmpresa");
    const QString direccion = comp.s("DireccionEmpresa"), localidad = comp.s("LocalidadEmpresa"),
                  provincia = comp.s("ProvinciaEmpresa");
    Set("CodigoCliente", codigo);
    Set("NombreCliente", nombre);
    Set("NombreFantasiaCliente", E.NombreFantasia.str());
    Set("CodYNomCliente", nombre + QStringLiteral(" (") + codigo + QLatin1Char(')'));
    Set("DireccionCliente", ArmaDomicilioCompleto(direccion, QString(), QString(), QString(), E.CodPostal.str()));
    Set("LocalidadCliente", localidad);
    Set("ProvinciaCliente", provincia);
    Set("LocalidadProvinciaCliente",
        ArmaDomicilioCompleto(QString(), localidad, provincia, QString(), E.CodPostal.str()));
    Set("DomicilioCompletoCliente",
        ArmaDomicilioCompleto(direccion, localidad, provincia, GetPais(E.IdPais), E.CodPostal.str()));
    Set("TelefonoCliente", E.Telefono.str());
    Set("FaxCliente", E.FAX.str());
    Set("CodPostalCliente", E.CodPostal.str());
    Set("NroCUITCliente", comp.s("NroCUIT"));
    const quint8 cond = quint8(comp.i64("CodCondIva"));
    Set("CondIVACliente", GetNombreCondIVA(cond));
    Set("CodCondIVACliente", cond);
    // Marks one box of the tax condition: cond 7 puts the X in CondIVACliMonoX and empties the
    // other three. A code other than 1, 2, 4 or 7 leaves all four boxes empty.
    auto x = [cond](quint8 c) { return cond == c ? QStringLiteral("X") : QString(); };
    Set("CondIVACliCFinalX", x(1));
    Set("CondIVACliRespInscX", x(2));
    Set("CondIVACliMonoX", x(7));
    Set("CondIVACliExentoX", x(4));
    Set("ExpresoCliente", E.Expreso.str());
    Set("CodProveedorCliente", E.CodigoParaElCliente.str());
    Set("ContactoCliente", E.Contacto.str());
    Set("EMailCliente", E.EMail.str());
    Set("WebCliente", E.PaginaWeb.str());
    const QDate fecha = VariantAQDate(comp.v("Fecha"));
    Set("FechaComprobante", fecha.isValid() ? QVariant(fecha) : QVariant());
    Set("FechaComprobanteDia", DosDigitos(fecha.day()));
    Set("FechaComprobanteMes", DosDigitos(fecha.month()));
    Set("FechaComprobanteAno", QString::number(fecha.year()));
    const QString nombreTipo = GetNombreTipoComp(C.TipoComprobante);
    Set("NombreComprobante", nombreTipo);
    Set("NroCompYNroPtoVta", ArmaPtoVtaYNroComp(comp.s("NroPtoVta"), comp.s("NroComprobante")));
    Set("ConceptoComprobante", comp.s("Concepto"));
    const QVariant hora = comp.v("Hora");
    Set("ValorGen1", hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("HH:mm:ss")));
    Set("SubtotalComprobante", comp.d("SubTotal"));
    Set("PorcentajeIVA2", QStringLiteral("21"));
    Set("ImporteIVA2", comp.d("IVA"));
    const double total = comp.d("Total");
    Set("TotalComprobante", total);
    Set("NombreDivisaFacturacion", QStringLiteral("Son ") + GetDivisaNombre(C.Divisa));
    Set("AbrevDivisaFacturacion", GetDivisaAbrev(C.Divisa));
    Set("ValorMonedaFacturacion", C.CotizacionDivisa, quint8(GetCDCot()));
    QString l1, l2;
    NumeroEnLetras(total, l1, l2);
    Set("ImporteEnLetras1", l1);
    Set("ImporteEnLetras2", l2);
    Set("NombreYNroCompleto",
        nombreTipo + QLatin1Char(' ') + ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str()));
    Set("NombreDivisaEmpresa", QStringLiteral("Son ") + GetDivisaNombre(GetDivisaDeEmpresa(E.IdEmpresa)));
    // The sign of the balance is told by the wording, because the number below is set without it:
    // -250 gives "Saldo a su favor : " and 250.
    Set("LeyendaSaldoCtaCteCliente", C.SaldoCtaCte < 0   ? QStringLiteral("Saldo a su favor : ")
                                     : C.SaldoCtaCte > 0 ? QStringLiteral("Saldo a nuestro favor : ")
                                                         : QStringLiteral("Saldo de Cta.Cte :"));
    Set("SaldoCtaCteCliente", qAbs(C.SaldoCtaCte));
    // The note's lines; the form has four note variables.
    const QString nota = Valor<QString>(QStringLiteral("SELECT Nota FROM ComprobantesCalc WHERE Id_Comp = ") +
                                        QString::number(C.IdComprobante));
    if (!nota.isEmpty()) {
        const QStringList lineas =
            QString(nota).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
        // A note with six lines prints its first four; one with two lines leaves the other two
        // variables as the reset left them.
        for (int k = 1; k <= qMin(4, int(lineas.size())); ++k)
            SetR(QStringLiteral("NotaComprobante%1").arg(k), 0, lineas[k - 1]);
    }
}

// The description line that replaces the running total under "EsBrisel";
// `sigue` false ends the list after this row.
QString DescripcionBrisel(const Aplicado& a, const TRComprobante& afectado, const TREmpresa& E, bool& sigue)
{
    sigue = true;
    // An interest row gets an empty description while the company has vouchers of type kTipoCuota
    // in states 1 or 2; the list goes on after it.
    if (a.TipoAfectado == kTipoInteres &&
        GetCantComprobantesTipoXEmpresa(E.IdEmpresa, 0, 0, SetOfTipoComprobante{kTipoCuota},
                                        SetOfEstadoComprobante{1, 2}) > 0) {
        return QString();
    }
    QString texto = afectado.TipoComprobante == kTipoInteres ? QStringLiteral("Pago Intereses punitorios")
                                                             : QStringLiteral("Pago ") + afectado.Concepto.str();
    // Something left to pay gives " ( Saldo )" for kTipoCuota and " ( A Cuenta )" for the rest. A
    // voucher now settled gets " ( Saldo )" only if its balance before was not its total: total
    // 100, SaldoAnt 60, SaldoPos 0. With SaldoAnt 100 nothing is added.
    if (a.SaldoPos != 0)
        texto +=
            afectado.TipoComprobante == kTipoCuota ? QStringLiteral(" ( Saldo )") : QStringLiteral(" ( A Cuenta )");
    else if (a.SaldoAnt != afectado.Total)
        texto += QStringLiteral(" ( Saldo )");
    texto = CompletarDer(texto, kAnchoDescripcionBrisel, QLatin1Char('.')) + QStringLiteral(": $ ");
    // A row of kTipoCuota shows the company's account balance instead of the amount applied, and
    // it closes the list.
    if (afectado.TipoComprobante == kTipoCuota) {
        texto += FormatFloat(QStringLiteral("#,##0.00"), GetSaldoCtaCteDeEmpresa(E.IdEmpresa));
        sigue = false;
    } else {
        texto += FormatFloat(QStringLiteral("#,##0.00"), a.ImporteAplicado);
    }
    return texto;
}

void CargarAplicados(const QList<Aplicado>& aplicados, const TREmpresa& E)
{
    const bool brisel = EsBrisel();
    SumaExacta acumulado;
    int i = 0;
    for (const Aplicado& a : aplicados) {
        ++i;
        TRComprobante af;
        GetRComprobante(a.IdAfectado, af);
        auto set = [i](int col, const QString& v) { SetR(QStringLiteral("RValorGenA%1").arg(col), i, v); };
        set(1, TextoFecha(af.Fecha));
        set(2, GetNombreAbrevYNroComprobante(af));
        set(3, TextoFecha(af.Vence));
        set(4, TextoImporte(af.Total));
        set(5, TextoImporte(a.SaldoAnt));
        set(6, TextoImporte(a.ImporteAplicado));
        set(7, TextoImporte(a.SaldoPos));
        set(8, af.Estado == kEstadoPagado ? QStringLiteral("Total") : QStringLiteral("Parcial"));
        set(9, GetNombreEstado(af.Estado));
        // Added before column 10 is set, so the total includes this row: amounts 30 and 20 show 30
        // and then 50.
        acumulado.Sumar(a.ImporteAplicado);
        set(10, TextoImporte(acumulado.Real()));
        // Under this switch column 10 is overwritten with the description. The break comes after
        // the row is written, so that row still prints and the later ones do not.
        if (brisel) {
            bool sigue = true;
            set(10, DescripcionBrisel(a, af, E, sigue));
            if (!sigue)
                break;
        }
    }
}

// Builds the columns of a line in b and writes them at the end, so a case below fills only what
// its type has.
void CargarMedios(const TRComprobante& C, const QList<MedioPago>& medios)
{
    const bool brisel = EsBrisel();
    int i = 0;
    for (const MedioPago& m : medios) {
        ++i;
        QString b[11];
        // Columns 1 and 10 are set for all types; the others start as one space for the types that
        // leave them alone.
        for (int k = 2; k <= 9; ++k)
            b[k] = Blanco();
        b[1] = m.MPAbrev;
        quint8 clase = m.Tipo;
        // Sales and purchase credit notes are kept as sets of types; folding them into one lets a
        // single case serve them. m.Tipo itself is not changed.
        if (NotasDeCredito.contains(m.Tipo) || NotasDeCreditoCompra.contains(m.Tipo))
            clase = kTipoNotaCredito;
        const QString textoDivisa = TextoImporteDivisa(m.Divisa, m.ImporteDivAplicado);
        switch (clase) {
        case kTipoNotaCredito: {
            TRComprobante nc;
            GetRComprobante(m.IdModoPago, nc);
            b[4] = TextoFecha(nc.Fecha);
            b[6] = ArmaPtoVtaYNroComp(nc.NroPtoVta.str(), nc.NroComprobante.str());
            break;
        }
        case 52:
        case 91:
        case 92:
        case 100:
        case 103:
        case 105:
        case 115:
        case 116: {
            TRComprobante ret;
            GetRComprobante(m.IdModoPago, ret);
            TAROtrosTributos ot;
            // The tax detail is taken from element 1 of the array; when it can't be read, a
            // default record takes its place.
            const TROtrosTributos t = GetAROtrosTributos(m.IdModoPago, true, ot) ? ot[1] : TROtrosTributos{};
            b[2] = TextoFecha(t.Fecha);
            b[3] = QStringLiteral("Nro. : ") + ret.NroComprobante.str() + QStringLiteral(" - Cpto.: ") +
                   t.Concepto.str() + QStringLiteral(" - Base Imp.: ") +
                   FormatFloat(QStringLiteral("#,##0.00"), t.BaseImp) + QStringLiteral(" - Porc.: %") +
                   FormatFloat(QStringLiteral("#,##0.00"), t.Porc);
            break;
        }
        case 96: {
            TRCheque ch;
            GetRCheque(m.IdModoPago, ch);
            if (ch.EsElectronico)
                b[1] = QStringLiteral("E-") + m.MPAbrev;
            b[2] = ch.EsPropio || ch.Clase == ClaseChequePropio ? QStringLiteral("Propio") : QStringLiteral("De 3ros");
            b[3] = ch.CodigoBanco.str();
            b[4] = TextoFecha(ch.FechaDeposito);
            b[5] = ch.NroInterno.str();
            b[6] = ch.NroCheque.str();
            b[7] = QLatin1Char('(') + ch.CodigoRecibidoDe.str() + QLatin1Char(')') + ch.FirmanteNombre1.str();
            b[8] = ch.FirmanteCUIT1.str();
            b[9] = GetNombreAbrevYNroComprobante(ch.IdComprobanteIngreso);
            break;
        }
        case 104:
        case 107: {
            TRComprobante bco;
            GetRComprobante(m.IdModoPago, bco);
            b[3] = bco.CodigoEntregado.str();
            if (brisel)
                b[3] = TruncarTexto(bco.CodigoEntregado.str() + QLatin1Char('-') + bco.NombreEntregado.str(), 10);
            b[4] = TextoFecha(bco.Fecha);
            b[6] = ArmaPtoVtaYNroComp(bco.NroPtoVta.str(), bco.NroComprobante.str());
            // Type 107 names the issuer of the bank voucher and the other type the one it was
            // given to, cut to 30 characters.
            b[7] = TruncarTexto(clase == 107 ? GetNombreEmpresa(bco.IdEmisor) : bco.NombreEntregado.str(), 30);
            b[9] = textoDivisa;
            break;
        }
        default:
            b[2] = GetDivisaNombre(m.Divisa);
            if (m.Cotizacion > 1)
                b[2] += QStringLiteral(" Cotización : ") + FormatFloat(GetCDCotStr(), m.Cotizacion);
            b[9] = textoDivisa;
            break;
        }
        // Column 10 is in the currency of the receipt, while column 9 in some cases shows the same
        // means in its own.
        b[10] = TextoImporteDivisa(C.Divisa, m.Importe);
        for (int k = 1; k <= 10; ++k)
            SetR(QStringLiteral("RValorGenB%1").arg(k), i, b[k]);
    }
}

} // namespace

QString TextoDemasiadosRenglones(int renglones)
{
    return QStringLiteral("Imposible imprimir el comprobante: necesita %1 renglones y el formulario admite %2.")
        .arg(renglones)
        .arg(kCantRenglonesVarFrm);
}

void CargarVarsRecibo(const TRComprobante& C)
{
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Comprobantes"),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(C.IdComprobante) + QLatin1Char(')')}));
    const bool hay = q.next();
    const Fila comp(hay ? q.record() : QSqlRecord());
    const QList<MedioPago> medios = LeerMedios(C.IdComprobante);
    const QList<Aplicado> aplicados = LeerAplicados(C.IdComprobante);
    // The reset comes before the count check below: when a list is refused, the variables are
    // already reset and no lines of an earlier voucher remain.
    ResetVarFormulario();
    // A line variable holds 128 lines: a longer list is refused whole.
    const int renglones = int(qMax(medios.size(), aplicados.size()));
    // Both lists share the line numbers, so the longer one counts: 10 settled vouchers and 3 means
    // need 10 lines.
    if (renglones > kCantRenglonesVarFrm)
        throw AppError(TextoDemasiadosRenglones(renglones));
    CargarVarsFormDatosEmisor();
    TREmpresa E;
    GetREmpresa(TEmpresasOrdenadasX::EmpOrdXId, comp.v("Id_Empresa"), E);
    CargarCabecera(C, comp, E);
    CargarAplicados(aplicados, E);
    CargarMedios(C, medios);
}

void ImprimeRecibos_OrdenPago(const TRComprobante& C, const TPreguntasImpresion& P)
{
    if (!FormularioEnCurso().Determinado) {
        P.Aviso(MsgKind::Error, QStringLiteral("No Determino el formulario previamente"));
        return;
    }
    // Only AppError is turned into a message here; other exceptions pass to the caller.
    try {
        CargarVarsRecibo(C);
    } catch (const AppError& e) {
        P.Aviso(MsgKind::Error, e.text());
        return;
    }
    RenderizarComprobante(C, C.IdPtoVta, C.TipoComprobante, GetCantidadHojasXRenglones() > 1, P);
}

} // namespace trv
