/*
 * Works out the tax figures of a payment and proposes the withholdings to practise on it.
 * CalculaIVA fills the VAT and CalculaNetoGragado then derives the taxable base, so both figures
 * must be in VTTOT before InicRetencionesPagos or a calculation on the net runs. The proposal
 * walks the agency concepts, drops those that are exempt or excluded, builds a row from FilaBase,
 * and lets CalcularRetIBB or CalcularRG830 price it. Results are computed in the default currency
 * and AplicarImporteCalculado writes both amounts of the row. Op is the shared input, while the
 * consultas object supplies stored data and the preguntas object can halt a step with a No.
 */
#include "treasury/RetencionesPagos.h"

#include "core/data/DataModule.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Conjuntos.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"

namespace trv {

namespace {

// Upper bound on the agency concepts one proposal reads; rows past it are ignored.
constexpr int kMaxConceptos = 255;
constexpr int kMaxEscala = 255;
const QString kSaltoLinea = QStringLiteral("\n");

QString Pesos(double importe) { return FormatFloat(QStringLiteral("$ 0.00"), importe); }

QString MensajeMinimo(double minimo)
{
    return QStringLiteral("El cálculo no supera el monto mínimo(") + Pesos(minimo) +
           QStringLiteral(")de retención. No debe Retener.");
}

// The number after `nro`, as wide as it.
QString NumeroSiguiente(const QString& nro)
{
    // Text that is not a number converts to 0, so the result is 1 padded with zeros. "00000099"
    // gives "00000100", while "99" grows to "100" because padding never cuts digits.
    const QString s = QString::number(nro.trimmed().toLongLong() + 1);
    return s.rightJustified(nro.size(), QLatin1Char('0'));
}

} // namespace

QString PreguntaMonotributo(const QString& pie)
{
    return QStringLiteral("      Sujeto adherido al Monotributo es exento de Retención.") + kSaltoLinea +
           QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá ") + kSaltoLinea +
           QStringLiteral("entregar copia del comprobante de acreditación de inscripción vigente.") + kSaltoLinea +
           QStringLiteral("                                ") + pie;
}

TRetencionesPagos::TRetencionesPagos(TConsultasRetenciones& consultas, const TPreguntasPantalla& preguntas)
    : m_q(consultas), m_preguntas(preguntas)
{}

// ---- Tax figures ------------------------------------------------------------

void TRetencionesPagos::CalculaIVA()
{
    // Rows with rate id 0 carry no rate and are left out of both the sum and the count. The count
    // is of rows, not of distinct rates: 210 at 21 % plus 105 at 10.5 % gives ImporteIVA 315 and
    // falls back to rate 5 at 21 %.
    double iva = 0;
    int tasas = 0;
    const TRCompIVA* unica = nullptr;
    for (const TRCompIVA& r : Op.ACIVA) {
        if (r.IdTasaIVA == 0)
            continue;
        iva += r.ImporteIVA;
        ++tasas;
        unica = &r;
    }
    VTTOT.ImporteIVA = iva;
    if (tasas == 1) {
        VTTOT.IdTasaIVA = unica->IdTasaIVA;
        VTTOT.PorcIVA = unica->PorcIVA;
    } else {
        VTTOT.IdTasaIVA = 5;
        VTTOT.PorcIVA = 21.00;
    }
}

QString TRetencionesPagos::SetButonIVA() const
{
    // Uses the same id 0 filter as CalculaIVA, so the caption and the figures agree on how many
    // rates there are. Three used rows give "Tasas IVA(3)".
    int tasas = 0;
    double porc = 0;
    for (const TRCompIVA& r : Op.ACIVA) {
        if (r.IdTasaIVA == 0)
            continue;
        ++tasas;
        porc = r.PorcIVA;
    }
    if (tasas == 0)
        return QStringLiteral("Sin IVA");
    if (tasas == 1)
        return QStringLiteral("IVA %") + FormatFloat(QStringLiteral("0.00"), porc);
    return QStringLiteral("Tasas IVA(") + QString::number(tasas) + QStringLiteral(")");
}

double TRetencionesPagos::ImporteEnDivisaDefault(double ImporteOperacion) const
{
    // The rate multiplies: 100 at a rate of 1000 becomes 100000. AplicarImporteCalculado does the
    // opposite division, so the two must keep the same convention.
    return Op.EnDivisaDefault() ? ImporteOperacion : ImporteOperacion * Op.CotOperacion;
}

void TRetencionesPagos::CalculaNetoGragado()
{
    // Reads ImporteOT, ImporteIVA and TotNCs as they stand, so they must be up to date first. With
    // 1210 to impute, 210 of VAT and nothing else, the net is 1000. The credit notes come off
    // after the cut to two decimals, and the conversion comes last.
    double neto = TruncadoTest(Op.ImpAImputar - VTTOT.ImporteOT - VTTOT.ImporteIVA, 2) - Op.TotNCs;
    VTTOT.NetoGravado = ImporteEnDivisaDefault(neto);
}

void TRetencionesPagos::CorreccionNotasCredito(const QString& IdsNotasCredito, double TotalNotasCredito)
{
    // Must be stored before CalculaNetoGragado runs, which subtracts it.
    Op.TotNCs = TotalNotasCredito;
    double ivaNC = 0;
    double otNC = 0;
    m_q.TotalesNotasCredito(IdsNotasCredito, ivaNC, otNC);
    // VAT is summed again from ACIVA, and other taxes start from TotalOTFacturas, so a second call
    // does not subtract the same notes twice. For 1210 with 210 of VAT and a note of 121 with 21
    // of VAT, VAT becomes 189 and the net 1210 - 189 - 121 = 900.
    double iva = 0;
    for (const TRCompIVA& r : Op.ACIVA)
        if (r.IdTasaIVA != 0)
            iva += r.ImporteIVA;
    VTTOT.ImporteIVA = iva - PasarAPositivo(ivaNC);
    VTTOT.ImporteOT = Op.TotalOTFacturas - PasarAPositivo(otNC);
    CalculaNetoGragado();
}

// ---- Rows -------------------------------------------------------------------

TRRetencionPago TRetencionesPagos::FilaBase(quint8 Tipo)
{
    // Fields not set here keep the defaults of the struct, among them zero amounts and rate 5 at
    // 21 %. The currency code is the default one, but the rate is that of the operation, which is
    // what links ImporteDiv to Importe.
    TRRetencionPago f;
    f.Fecha = Op.FechaImputacion;
    f.TipoComprobante = Tipo;
    f.TipoStr = m_q.NombreAbrevTipo(Tipo);
    f.CodDivisa = Op.DivisaDefault;
    f.CotDivisa = Op.CotOperacion;
    return f;
}

void TRetencionesPagos::AplicarImporteCalculado(TRRetencionPago& fila, double Importe) const
{
    // ImporteDiv takes the default-currency amount and Importe the operation's: 100000 at a rate
    // of 1000 gives 100. Set both through here so that they cannot drift apart.
    fila.ImporteDiv = Importe;
    fila.Importe = Op.EnDivisaDefault() ? Importe : Dividir0(Importe, Op.CotOperacion);
}

TRRetencionPago TRetencionesPagos::NuevaRetIVA() { return FilaBase(TipoRetIVACobro); }

TRRetencionPago TRetencionesPagos::NuevaRetGanCobro() { return FilaBase(TipoRetGanCobro); }

TRRetencionPago TRetencionesPagos::NuevaRetGanPago()
{
    TRRetencionPago f = FilaBase(TipoRetGanPago);
    f.IdPtoVta = Op.IdPtoVta;
    // The point-of-sale number of an income-tax row is the year of its imputation date, not the
    // number of Op.IdPtoVta.
    f.NroPtoVta = QString::number(GetYearInt(f.Fecha)).rightJustified(4, QLatin1Char('0'));
    f.NroComprobante = m_q.ProxNroComprobante(Op.IdPtoVta, TipoRetGanPago);
    f.EsInscripto = true;
    // Starts from the regime last used for this supplier, with "78" when there is none.
    f.CodigoRegimen = m_q.UltCodigoRegimenGanancias(Op.E.IdEmpresa);
    if (f.CodigoRegimen.isEmpty())
        f.CodigoRegimen = QStringLiteral("78");
    return f;
}

TRRetencionPago TRetencionesPagos::NuevaRetIB()
{
    TRRetencionPago f = FilaBase(Op.EsPago ? TipoRetIIBBPago : TipoRetIIBBCobro);
    f.IdPtoVta = Op.IdPtoVta;
    f.IdTasaIVA = 5;
    f.PorcAlicuotaIVA = 21.00;
    f.IdProvincia = 1;
    f.Provincia = m_q.NombreProvincia(1);
    // A collection leaves NroPtoVta empty; a payment gets the fixed "0000".
    if (Op.EsPago)
        f.NroPtoVta = QStringLiteral("0000");
    return f;
}

TRRetencionPago TRetencionesPagos::NuevaRetSUSS()
{
    TRRetencionPago f = FilaBase(TipoRetSUSSPago);
    f.IdPtoVta = Op.IdPtoVta;
    f.NroPtoVta = QStringLiteral("0000");
    // Adding the size of the list keeps unsaved rows apart: if the next stored number is 15 and
    // two rows are listed, the new one gets 17. Each row must therefore be appended before the
    // next is built.
    f.NroComprobante = QString::number(m_q.ProxNroComprobanteInt(Op.IdPtoVta, TipoRetSUSSPago) + RetSUSS.size());
    f.CodigoRegimen = QStringLiteral("1556/03");
    return f;
}

TRRetencionPago TRetencionesPagos::NuevaRetOtra()
{
    TRRetencionPago f = FilaBase(TipoRetOtra);
    // Replaces the imputation date set by FilaBase with the server's current day.
    f.Fecha = DateOf(m_q.AhoraServidor());
    f.IdPtoVta = Op.IdPtoVta;
    f.Concepto = QStringLiteral("Retención");
    // The base is the whole amount to impute, in the operation's currency, not the net that the
    // other calculations use.
    f.BaseImp = Op.ImpAImputar;
    return f;
}

double TRetencionesPagos::ImporteOtraRetencion(double Porc) const
{
    return TruncadoTest(Porc * Op.ImpAImputar / 100.0, quint8(GetCDDef()));
}

// ---- Income tax -------------------------------------------------------------

TRConceptoRG830 TRetencionesPagos::ConceptoRG830(const TRRetencionPago& fila)
{
    // Two passes, so an exact code anywhere in the list wins over one that matches loosely.
    const QList<TRConceptoRG830> conceptos = m_q.ConceptosRG830();
    for (const TRConceptoRG830& c : conceptos)
        if (c.Codigo == fila.CodigoRegimen)
            return c;
    // A code kept with leading zeros ("078") is the agency's "78".
    for (const TRConceptoRG830& c : conceptos)
        if (MismoCodigoRegimen(c.Codigo, fila.CodigoRegimen))
            return c;
    // Both rates come from the row, so EsInscripto makes no difference to the rate of an unlisted
    // code.
    TRConceptoRG830 c;
    c.Codigo = fila.CodigoRegimen;
    c.PorcInscriptos = fila.Porc;
    c.PorcNoInscriptos = fila.Porc;
    return c;
}

TResultadoRG830 TRetencionesPagos::CalcularRG830(TRRetencionPago& fila, double PagoActualSinImp)
{
    TResultadoRG830 r;
    const TRConceptoRG830 c = ConceptoRG830(fila);
    // The month is that of the imputation date, not of today, and the totals are looked up under
    // the concept's own code, so a row with "078" adds to what is stored under "78".
    const TDateTime desde = PrimerDiaDelMes(Op.FechaImputacion);
    const TDateTime hasta = UltimoDiaDelMes(Op.FechaImputacion);
    r.BaseAcumuladaMes = m_q.BaseImpAcumuladaGanancias(Op.E.IdEmpresa, c.Codigo, desde, hasta);
    r.RetenidoMes = m_q.RetenidoGanancias(Op.E.IdEmpresa, c.Codigo, desde, hasta);

    // The exempt amount is deducted for registered suppliers alone.
    const double noSujeto = fila.EsInscripto ? c.ImporteMinimo : 0.0;
    const double tasa = fila.EsInscripto ? c.PorcInscriptos : c.PorcNoInscriptos;
    fila.Porc = tasa;
    // The tax is worked out on the whole month and what was already withheld is taken off. With
    // 1000 accumulated, 500 paid now, 300 exempt, a rate of 2 % and 14 withheld, the base is 1200,
    // the tax 24 and this payment withholds 10.
    const double base = r.BaseAcumuladaMes + PagoActualSinImp - noSujeto;

    double importe = 0;
    // A rate of 0 selects the progressive scale instead of meaning no tax.
    if (tasa != 0) {
        importe = base * tasa / 100.0 - r.RetenidoMes;
    } else {
        const QList<TREscalaRG830> escala = m_q.EscalaRG830();
        const int n = int(qMin<qsizetype>(escala.size(), kMaxEscala));
        // Stays null only for an empty scale; if no bracket contains the base, the last one read
        // remains selected.
        const TREscalaRG830* tramo = nullptr;
        for (int i = 0; i < n; ++i) {
            tramo = &escala[i];
            if (tramo->ImportesDesde <= base && base <= tramo->ImportesHasta)
                break;
        }
        // A bracket with a fixed 50, an excess over 1000 and 10 % turns a base of 1500 into 50 +
        // 500 * 10 / 100 = 100.
        if (tramo)
            importe = tramo->Fijo + (base - tramo->Excedente) * tramo->Porc / 100.0;
        importe -= r.RetenidoMes;
    }
    importe = TruncadoTest(importe, 2);
    fila.BaseImp = PagoActualSinImp;

    const double minimo = fila.EsInscripto ? c.ImporteMinRetInscripto : c.ImporteMinRetNoInscriptos;
    // An amount equal to the minimum is withheld. On refusal the row keeps its new Porc and
    // BaseImp, with its amounts set to 0.
    if (minimo > importe) {
        r.Mensaje = QStringLiteral("El resultado del cálculo ") + Pesos(importe) +
                    QStringLiteral(" no supera el monto mínimo de retención. No debe Retener.");
        AplicarImporteCalculado(fila, 0);
        return r;
    }
    r.Ok = true;
    r.Importe = importe;
    AplicarImporteCalculado(fila, importe);
    return r;
}

// ---- Gross income -----------------------------------------------------------

bool TRetencionesPagos::CalcularRetIBB(TRRetencionPago& fila, QString& Mensaje)
{
    // Works on a copy, so a refusal leaves the caller's row untouched.
    TRRetencionPago f = fila;
    const double importe = TruncadoTest(f.Porc * VTTOT.NetoGravado / 100.0, 2);
    // The minimum is compared with different things by province. With a minimum of 400, a payment
    // of 1210 and 3 % on a net of 1000, the withholding is 30: provinces 1 and 14 refuse it since
    // 400 exceeds 30, while province 2 accepts it since 1210 exceeds 400.
    switch (f.IdProvincia) {
    case 1:
    case 14:
        if (f.Minimo > importe) {
            Mensaje = MensajeMinimo(f.Minimo);
            return false;
        }
        break;
    case 2:
        f.IdTasaIVA = VTTOT.IdTasaIVA;
        f.PorcAlicuotaIVA = VTTOT.PorcIVA;
        // The minimum is that of the payment, in the default currency.
        if (f.Minimo > ImporteEnDivisaDefault(Op.ImpAImputar)) {
            Mensaje = MensajeMinimo(f.Minimo);
            return false;
        }
        Mensaje.clear();
        break;
    // Mensaje is not written here, so the caller should pass it in empty.
    default: return false;
    }
    f.BaseImp = VTTOT.NetoGravado;
    AplicarImporteCalculado(f, importe);
    fila = f;
    return true;
}

// ---- Social security --------------------------------------------------------

bool TRetencionesPagos::CalcularRetSUSS(TRRetencionPago& fila, const TRConceptoSUSS* concepto, QString& Mensaje)
{
    // Refused before the row is touched, unlike the refusal for the minimum below, which sets the
    // amounts to 0.
    if (EsMonotributo()) {
        Mensaje = QStringLiteral("Sujeto adherido al Monotributo es exento de Retención.");
        return false;
    }
    fila.IdTasaIVA = VTTOT.IdTasaIVA;
    fila.PorcAlicuotaIVA = VTTOT.PorcIVA;
    const double importe = TruncadoTest(fila.Porc * VTTOT.NetoGravado / 100.0, 2);
    const double minimo = concepto && concepto->ImpMinMesCal > 0 ? concepto->ImpMinMesCal : MinimoRetSUSS;
    // Strictly greater, unlike the other taxes: with the default minimum of 40, 2 % of 2000 gives
    // exactly 40 and is not withheld.
    if (importe > minimo) {
        fila.BaseImp = VTTOT.NetoGravado;
        AplicarImporteCalculado(fila, importe);
        return true;
    }
    AplicarImporteCalculado(fila, 0);
    Mensaje = MensajeMinimo(minimo);
    return false;
}

bool TRetencionesPagos::ElegirConceptoSUSS(TRRetencionPago& fila, const TRConceptoSUSS& concepto, QString& Mensaje)
{
    // The rate must be in the row before the call, because CalcularRetSUSS takes only the minimum
    // from the concept. The row keeps these three values even when the calculation refuses.
    fila.CodigoRegimen = concepto.RG;
    fila.Concepto = concepto.Conceptos;
    fila.Porc = concepto.Porc;
    return CalcularRetSUSS(fila, &concepto, Mensaje);
}

// ---- Proposal -----------------------------------------------------------------

double TRetencionesPagos::TasaIIBB(const TRAgenteRetencion& a)
{
    // A registry entry wins over the default rate, even when its rate is 0. On its last valid day
    // it still applies, with a reminder; from the next day it throws and stops the proposal.
    const auto porRegistro = [&](const QString& padron) {
        TREmpPercRet reg;
        if (a.UsaPadron && m_q.RegistroPercRet(Op.E.IdEmpresa, TributoIIBB, a.IdProvincia, reg)) {
            const TDateTime hoy = DateOf(m_q.Hoy());
            if (DateOf(reg.FHasta) == hoy)
                m_preguntas.Aviso(MsgKind::Information,
                                  QStringLiteral("Recuerde actualizar padrón ") + padron + QStringLiteral("."));
            if (DateOf(reg.FHasta) < hoy)
                throw ErrorAlUsuario(QStringLiteral("Para proseguir con la operación deberá") + kSaltoLinea +
                                     QStringLiteral("actualizar el padrón de %RetIBB ") + padron +
                                     QStringLiteral(" de sus Empresas."));
            return reg.Retencion;
        }
        // Without a registry entry, the default rate applies only to suppliers of the concept's
        // own province.
        return Op.E.CodigoProvincia == a.IdProvincia ? a.PorcDefault : 0.0;
    };
    switch (a.IdProvincia) {
    case 1: return porRegistro(QStringLiteral("AGIP"));
    case 2:
        if (EsMonotributo() &&
            !m_preguntas.PedirConfirmacion(PreguntaMonotributo(QStringLiteral("Aplicar Retención de IBB?"))))
            return 0;
        return porRegistro(QStringLiteral("ARBA"));
    case 14: {
        const bool sotrel = m_q.EsSotrel();
        if (sotrel && Op.E.IdCategoria != 2 && Op.E.IdCategoria != 3)
            return 0;
        // The test order matters: a monotributo supplier gets 0 without being asked.
        if (EsMonotributo() ||
            !m_preguntas.PedirConfirmacion(QStringLiteral("Desea practicar la Retencion de Misiones ?")))
            return 0;
        return sotrel && Op.E.IdCategoria == 3 ? a.PorcRetDefPorConvenio : a.PorcDefault;
    }
    default: return 0;
    }
}

void TRetencionesPagos::InicRetencionesPagos()
{
    // Both early returns, for a collection and for a No below, come before the lists are cleared,
    // so existing rows survive.
    if (!Op.EsPago)
        return;
    const TREmpresa& E = Op.E;
    if (E.Clase != 'P' && E.Clase != 'R' && m_q.SoyAgenteDeAlgunaRetencion()) {
        if (!m_preguntas.PedirConfirmacion(QStringLiteral("La Empresa ") + E.Codigo.str() + QStringLiteral(" - ") +
                                           E.Nombre.str() +
                                           QStringLiteral(" no es un Proveedor, desea practicar retenciónes?")))
            return;
    }
    // RetOtra is not part of the proposal and keeps its rows.
    RetIB.clear();
    RetGan.clear();
    RetIVA.clear();
    RetSUSS.clear();
    m_letraM = false;

    const QList<TRAgenteRetencion> agentes = m_q.ConceptosAgente();
    const int n = int(qMin<qsizetype>(agentes.size(), kMaxConceptos));
    for (int i = 0; i < n; ++i) {
        const TRAgenteRetencion& a = agentes[i];

        // An empty end date counts as an exemption without end. An expired one only gives a
        // notice, and the concept goes on to the checks below.
        TDateTime hasta = 0;
        if (m_q.ExencionImpuesto(E.IdEmpresa, a.IdAgentePercRet, hasta)) {
            // An exemption holds through the whole of its last day.
            if (FechaVacia(hasta) || DateOf(hasta) >= DateOf(m_q.AhoraServidor())) {
                m_preguntas.Aviso(MsgKind::Information,
                                  QStringLiteral("La empresa ") + E.Nombre.str() +
                                      QStringLiteral(" posee exención de ") + a.Concepto + QStringLiteral(", ") +
                                      kSaltoLinea + QStringLiteral("no se practicarán Retenciónes de este tipo."));
                continue;
            }
            m_preguntas.Aviso(MsgKind::Information,
                              QStringLiteral("La empresa ") + E.Nombre.str() +
                                  QStringLiteral(" posee una exención de ") + a.Concepto +
                                  QStringLiteral(" expirada en ") +
                                  ToQDate(hasta).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(".") +
                                  kSaltoLinea + QStringLiteral("Se practicarán las Percepciónes correspondientes."));
        }

        if (!a.IdsPtosVtsNOT.trimmed().isEmpty()) {
            // A list that cannot be parsed excludes nothing. The range check has to precede the
            // cast to quint16, which would turn 65537 into 1 and match the wrong point of sale.
            TipoSet2048 excluidos;
            if (StrToSet2048(a.IdsPtosVtsNOT, excluidos) && Op.IdPtoVta >= 0 && Op.IdPtoVta <= 2047 &&
                InSet2048(quint16(Op.IdPtoVta), excluidos))
                continue;
        }

        if (a.IdTipoTributo == TributoIIBB) {
            if (E.CodCondIVA == 1)
                continue;
            // May ask a question or throw; a throw leaves the rows appended so far in the lists.
            const double tasa = TasaIIBB(a);
            if (tasa == 0)
                continue;
            TRRetencionPago f = FilaBase(TipoRetIIBBPago);
            f.IdPtoVta = Op.IdPtoVta;
            f.NroPtoVta = QStringLiteral("0000");
            f.IdTasaIVA = 5;
            f.PorcAlicuotaIVA = 21.00;
            f.IdProvincia = a.IdProvincia;
            f.Provincia = m_q.NombreProvincia(a.IdProvincia);
            // The rate and the minimum must be set before CalcularRetIBB, which reads them from
            // the row.
            f.Porc = tasa;
            f.Minimo = a.ImporteMinimo;
            // The reason for a refusal is dropped: the row is simply not proposed.
            QString mensaje;
            if (CalcularRetIBB(f, mensaje))
                RetIB.append(f);
        } else if (a.IdTipoTributo == TributoGanancias) {
            if (EsMonotributo() &&
                !m_preguntas.PedirConfirmacion(PreguntaMonotributo(QStringLiteral("Aplicar Retención de Ganancias?"))))
                continue;
            TRRetencionPago f = NuevaRetGanPago();
            // The outcome is ignored on purpose of the flow here: the row is appended even below
            // the minimum, with amounts of 0.
            CalcularRG830(f, VTTOT.NetoGravado);
            RetGan.append(f);
        }
    }

    // Runs after the loop because it replaces the income-tax and VAT rows; gross-income rows stay.
    // The limit is strict and in the operation's currency, so exactly 1000 does not trigger it.
    if (Op.EmpresaInscripta && Op.FacturaM && Op.ImpAImputar > 1000) {
        RetGan.clear();
        RetIVA.clear();
        TRRetencionPago g = NuevaRetGanPago();
        g.CodigoRegimen = QStringLiteral("099");
        // Set before the calculation because a code absent from the agency's list is computed with
        // the row's own rate: a net of 10000 with nothing earlier in the month gives 300.
        g.Porc = 3.00;
        CalcularRG830(g, VTTOT.NetoGravado);
        RetGan.append(g);

        TRRetencionPago v = FilaBase(TipoRetIVAPago);
        v.IdPtoVta = Op.IdPtoVta;
        v.NroPtoVta = g.NroPtoVta;
        // Takes the number after the income-tax row's, under the same NroPtoVta, so the two rows
        // are numbered consecutively.
        v.NroComprobante = NumeroSiguiente(g.NroComprobante);
        v.EsInscripto = true;
        v.CodigoRegimen = QStringLiteral("499");
        v.Porc = VTTOT.PorcIVA;
        v.BaseImp = VTTOT.NetoGravado;
        // The VAT is already an amount of the operation.
        v.Importe = VTTOT.ImporteIVA;
        // The source amount is in the operation's currency, so it is multiplied by the rate here;
        // AplicarImporteCalculado expects a default-currency amount and would divide instead.
        v.ImporteDiv = ImporteEnDivisaDefault(VTTOT.ImporteIVA);
        RetIVA.append(v);
        m_letraM = true;
    }
}

} // namespace trv
