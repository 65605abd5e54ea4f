/*
 * Builds the composition of a collection, payment, bank deposit or cheque sale: the means of
 * payment and withholdings that together cover an amount to impute. Abrir resets the object, reads
 * balances and settings, derives the concept and taxes from the vouchers to settle and creates the
 * temporary tables. Edits then go to those tables and are followed by CalcularTotales, which sums
 * them again and decides whether the operation may be finished; a change of province alters no
 * amount and skips it. Withholdings are computed by an engine that ConMotor builds anew for one
 * step, so rows must be in the tables or loaded explicitly. The automatic compositions share the
 * preparation but take their totals from known figures, without reading a table.
 */
#include "treasury/ConformacionCobrosPagos.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Divisas.h"
#include "core/data/DivisasColumnas.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "treasury/Cheques.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/IniSwitches.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/OtrosTributos.h"

#include <optional>
#include <utility>
#include <vector>

#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>

namespace trv {

namespace {

// The database's answers, save that the regime code last used with a
// supplier is given as the agency's list spells it: certificates store it
// with leading zeros ("078") and the list without ("78"); a code the list
// lacks would be computed at no rate, by the scale.
class TConsultasConformacion final : public TConsultasRetenciones {
public:
    QList<TRAgenteRetencion> ConceptosAgente() override { return m_db.ConceptosAgente(); }
    bool SoyAgenteDeAlgunaRetencion() override { return m_db.SoyAgenteDeAlgunaRetencion(); }
    bool ExencionImpuesto(qint32 IdEmpresa, qint32 IdAgentePercRet, TDateTime& FechaHasta) override
    {
        return m_db.ExencionImpuesto(IdEmpresa, IdAgentePercRet, FechaHasta);
    }
    bool RegistroPercRet(qint32 IdEmpresa, quint16 IdTipoTributo, quint16 IdProvincia, TREmpPercRet& Registro) override
    {
        return m_db.RegistroPercRet(IdEmpresa, IdTipoTributo, IdProvincia, Registro);
    }
    // The list is fetched on first use and kept by this object. ConMotor makes a new object for
    // each step, so a step reads the list at most once and the next step sees the database afresh.
    QList<TRConceptoRG830> ConceptosRG830() override
    {
        if (!m_rg830)
            m_rg830 = m_db.ConceptosRG830();
        return *m_rg830;
    }
    QList<TREscalaRG830> EscalaRG830() override { return m_db.EscalaRG830(); }
    QList<TRConceptoSUSS> ConceptosSUSS() override { return m_db.ConceptosSUSS(); }
    double BaseImpAcumuladaGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde,
                                     TDateTime Hasta) override
    {
        return m_db.BaseImpAcumuladaGanancias(IdEmpresa, CodigoRegimen, Desde, Hasta);
    }
    double RetenidoGanancias(qint32 IdEmpresa, const QString& CodigoRegimen, TDateTime Desde, TDateTime Hasta) override
    {
        return m_db.RetenidoGanancias(IdEmpresa, CodigoRegimen, Desde, Hasta);
    }
    // Compares codes as numbers and returns the list's spelling: a stored "078" and a listed "78"
    // are both 78, so "78" is returned. The list is walked in order and the first row equal as
    // text or as number wins.
    QString UltCodigoRegimenGanancias(qint32 IdEmpresa) override
    {
        const QString cod = m_db.UltCodigoRegimenGanancias(IdEmpresa);
        bool esNumero = false;
        const qint64 n = cod.trimmed().toLongLong(&esNumero);
        // A code that is empty or holds letters has no numeric form to compare, so it goes back as
        // stored.
        if (!esNumero)
            return cod;
        for (const TRConceptoRG830& c : ConceptosRG830()) {
            bool ok = false;
            if (c.Codigo == cod)
                return cod;
            // The ok flag is needed besides the comparison: toLongLong gives 0 for a text that is
            // no number, so a stored code "0" would otherwise match the first listed code with
            // letters.
            if (c.Codigo.trimmed().toLongLong(&ok) == n && ok)
                return c.Codigo;
        }
        // No listed code matches, so the stored spelling is kept and the caller deals with a code
        // outside the list.
        return cod;
    }
    void TotalesNotasCredito(const QString& IdsComps, double& ImporteIVA, double& ImporteOT) override
    {
        m_db.TotalesNotasCredito(IdsComps, ImporteIVA, ImporteOT);
    }
    QString ProxNroComprobante(qint32 IdPtoVta, quint16 Tipo) override
    {
        return m_db.ProxNroComprobante(IdPtoVta, Tipo);
    }
    qint64 ProxNroComprobanteInt(qint32 IdPtoVta, quint16 Tipo) override
    {
        return m_db.ProxNroComprobanteInt(IdPtoVta, Tipo);
    }
    QString NombreAbrevTipo(quint16 Tipo) override { return m_db.NombreAbrevTipo(Tipo); }
    QString NombreProvincia(quint16 IdProvincia) override { return m_db.NombreProvincia(IdProvincia); }
    double PorcTasaIva(quint8 IdTasa) override { return m_db.PorcTasaIva(IdTasa); }
    TDateTime AhoraServidor() override { return m_db.AhoraServidor(); }
    TDateTime Hoy() override { return m_db.Hoy(); }
    bool EsSotrel() override { return m_db.EsSotrel(); }

private:
    TConsultasRetencionesDb m_db;
    // Unset means not read yet. An empty list that was read counts as set, so it is not queried a
    // second time.
    std::optional<QList<TRConceptoRG830>> m_rg830;
};

} // namespace

// Takes a snapshot of the composition for the withholding engine. The engine works on this copy,
// so fields changed here reach it at the next ConMotor call and its own changes to the copy are
// lost.
TOperacionRetenciones TConformacionCobrosPagos::OperacionRetenciones() const
{
    TOperacionRetenciones op;
    op.EsPago = TOper == TOperCobranza::TOCPago;
    op.E = E;
    op.FechaImputacion = FechaImputacion;
    op.IdPtoVta = IdPtoVtaConformacion;
    op.ImpAImputar = ImpAImputar;
    op.DivisaDefault = GetCodDivisaDefault();
    // Currency and rate get usable values even when the composition has none: currency 0 becomes
    // the default currency, and rate 0, which PreparaFrm leaves when the currency has no row,
    // becomes 1.
    op.DivisaOperacion = DivisaOperacion != 0 ? DivisaOperacion : op.DivisaDefault;
    op.CotOperacion = CotizacionOperacion != 0 ? CotizacionOperacion : 1.0;
    op.ACIVA = ACIVA;
    op.TotalOTFacturas = TotalOTFacturas;
    op.TotNCs = TotNCs;
    // This is the condition of the company that runs the program, read from the connection's
    // entity record, and not that of E, the other party of the operation.
    op.EmpresaInscripta = VariantAEntero(Conexion().MyTEntidades.value(QStringLiteral("CodCondIVA"))) == 2;
    op.FacturaM = FacturaM;
    return op;
}

// Runs one step on a fresh engine loaded with the operation and VTTOT. Of the engine's state only
// VTTOT comes back; rows must be written to the tables within the step or they are lost. Calls
// must not be nested: the outer engine's VTTOT would overwrite what the inner one had computed.
bool TConformacionCobrosPagos::ConMotor(const std::function<bool(TRetencionesConformacion&)>& paso)
{
    TConsultasConformacion consultas;
    TRetencionesConformacion motor(consultas, Preguntas);
    motor.R.Op = OperacionRetenciones();
    motor.R.VTTOT = VTTOT;
    const bool ok = paso(motor);
    // Copied back whatever the step answered, so a refusal can still change the tax totals. A step
    // that throws does not get here and leaves VTTOT as it was.
    VTTOT = motor.R.VTTOT;
    return ok;
}


namespace {

// An amount truncated toward zero at two decimals, held exactly.
ImporteExacto CentavosTruncados(double v)
{
    return ImporteExacto::DesdeDecimal(DecimalNumber::FromDouble(v).truncated(2));
}

// The C locale fixes the decimal point, so two amounts formatted here can be compared as text on
// any workstation, which hides differences beyond the second decimal.
QString Formato2(double v) { return FormatFloat(QStringLiteral("0.00"), v, QLocale::c()); }

// Pads to a common width for comparison: 1234.5 becomes "1234.50" preceded by thirteen zeros,
// twenty characters in all.
QString Rellenado20(double v) { return Formato2(v).rightJustified(20, QLatin1Char('0')); }

// The tables CalcularTotales adds into TotRet and CantRetenciones. A withholding table left out of
// this list would not lower Restan, and the operation would seem to be short of money.
const QStringList kTablasRetencion{QStringLiteral("CobroConfRetIva"), QStringLiteral("CobroConfRetGan"),
                                   QStringLiteral("CobroConfRetIB"), QStringLiteral("CobroConfRetSUSS"),
                                   QStringLiteral("CobroConfRetOtraRet")};

} // namespace

// Turns an entered amount into two: ImporteDiv stays in the row's currency and ImporteOperacion
// goes to the operation's, which is the one the totals add. Returns false for an amount of 0 or
// outside editing, and then leaves both outputs untouched.
bool AplicaImporte(double Importe, bool EnEdicion, char CodDivisaFila, double CotDivisa, char DivisaOperacion,
                   char DivisaDefault, double& ImporteDiv, double& ImporteOperacion)
{
    if (Importe == 0 || !EnEdicion)
        return false;
    ImporteDiv = Importe;
    ImporteOperacion = Importe;
    if (CodDivisaFila == DivisaOperacion)
        return true;
    // The rate is the value of the foreign currency in the default one. A row of 1000 in the
    // default currency at rate 500, in a foreign operation, counts as 1000 / 500 = 2; a row of 10
    // foreign units at rate 500, in a default-currency operation, counts as 10 * 500 = 5000.
    if (CodDivisaFila == DivisaDefault)
        ImporteOperacion = Dividir0(Importe, CotDivisa);
    else
        ImporteOperacion = Importe * CotDivisa;
    return true;
}

// Both sides are cut to cents before subtracting, so a fraction of a cent never counts as covered:
// 100.00 to impute against 99.999 entered gives 100.00 - 99.99 = 0.01 still missing, where
// rounding would give 0.
double RestanTruncado(double ImpAImputar, double TotalPantalla)
{
    return (CentavosTruncados(ImpAImputar) - CentavosTruncados(TotalPantalla)).real();
}

// Starts an interactive composition. The order matters: PreparaFrm needs the operation, party,
// currency and amount set here; the concept needs the type names PreparaFrm reads; the taxes need
// the VAT rows gathered with the concept; and the proposal needs both the taxes and the tables.
// False means the withholding proposal was refused.
bool TConformacionCobrosPagos::Abrir(TOperCobranza oper, TOrigenImputacion origen, const TAComprobantesImpagos& impagos,
                                     TDateTime fecha, const TREmpresa& emp, char codDivisa, double importe)
{
    TOper = oper;
    OrigenImputacion = origen;
    Automatica = false;
    // The composition owns the full set of temporary tables from here on, and TablasConFilas is
    // unset because what they hold is not known in advance.
    Tablas = TablasTemporalesConformacion();
    TablasConFilas.reset();
    CImpagos = impagos;
    E = emp;
    DivisaOperacion = codDivisa;
    ImpAImputar = importe;
    PreparaFrm(fecha);
    ArmaCptoYComprobantes();
    CrearTablasTemporalesConformacion();
    CalcularTributos();
    // On a refusal the totals are not computed, so the caller must not go on with this
    // composition.
    if (!ProponerRetenciones())
        return false;
    TotNCs = 0;
    CalcularTotales();
    return true;
}

// Clears the totals of any earlier use and loads what the screen and the later steps need. TOper,
// E, ImpAImputar, DivisaOperacion and CImpagos must be set before the call, since the text, the
// balances and the query are built from them.
void TConformacionCobrosPagos::PreparaFrm(TDateTime fecha)
{
    TotalOTFacturas = TotSaldoCtaCte = TotEfectivo = TotTrfBco = TotCheques = TotTarjetas = TotRet = TotNCs = 0;
    TotalPantalla = TotalTotal = CtaCteSaldoActual = CtaCteSaldoNuevo = SaldoNoImputado = Restan = 0;
    // A date of 0 means none was given, and the server's clock is used instead of the
    // workstation's.
    FechaImputacion = fecha != 0 ? fecha : ToTDateTime(GetServerDateTime());
    Nota.clear();
    VTTOT = TRTotalesTributos{};
    IdUsuarioCaja = UsuarioActivo.IdUsuario;
    FacturaM = false;
    // The option is offered on payments only: to an income-tax agent for any amount, and to an
    // agent for VAT alone when the amount exceeds 1000. An amount of exactly 1000 does not show it
    // in the second case.
    FacturaMVisible =
        TOper == TOperCobranza::TOCPago && (SoyAgentePercRet(false, quint8(TributoGanancias), 0) ||
                                            (SoyAgentePercRet(false, quint8(TributoIVA), 0) && ImpAImputar > 1000));

    // Currency by precedence: the one given, then the party's own, then the default. It must be
    // settled before the statement below, which looks up its row and the balance in it.
    if (DivisaOperacion == 0)
        DivisaOperacion = E.Divisa != 0 ? E.Divisa : GetCodDivisaDefault();
    // The general point of sale as GetIdPtoVtaGral gives it: the
    // workstation's, else the company's first one (read below with the rest).
    IdPtoVtaGral = GetWRegDefaultIdPtoVtaGral(GetIdEntidadActiva(), GetIdSucursalActiva());
    // Remembered apart because IdPtoVtaGral is overwritten below, while the same condition decides
    // both whether the extra column is requested and whether it is read.
    const bool primerPtoVta = IdPtoVtaGral == 0;
    const quint8 suc = GetIdSucursalActiva();
    // The types of the vouchers to impute, whose abbreviated names the
    // concept takes (as GetNombreAbrevTipoComp reads them).
    NombresAbrevTipos.clear();
    // Each type is listed once, as it gives its name to a column of the statement; ten vouchers of
    // one type ask for a single name.
    QList<quint16> tipos;
    if (DtModComprobantes && EsAComprobantesImpagosAsignado(CImpagos))
        for (int i = CImpagos.low(); i <= CImpagos.high(); ++i)
            if (EsRComprobanteAsignado(CImpagos[i].C) && !tipos.contains(CImpagos[i].C.TipoComprobante))
                tipos << CImpagos[i].C.TipoComprobante;
    // One statement: the currency's row (its name, abbreviation and value
    // as GetDivisaNombre, GetDivisaAbrev and GetDivisaValor give them, empty
    // and 0 without a row; kept for the cash of an automatic entry), the
    // entity's balance in that currency and in all of them (the receipt's),
    // the branch's settings, the company's VAT condition, the first point
    // of sale and the types' names, each read as its own look-up reads it.
    DivisaOperacionRegistro = TRDivisa();
    QVariant def;
    {
        QStringList columnas{
            QStringLiteral("SELECT D.*"),
            QStringLiteral("  (") +
                SentenciaSaldoCtaCteDeEmpresa_v50(GetIdEntidadActivaStr(), E.IdEmpresa, DivisaOperacion) +
                QStringLiteral(") AS SaldoDivisa"),
            QStringLiteral("  (") + SentenciaSaldoCtaCteDeEmpresa(E.IdEmpresa) + QStringLiteral(") AS Saldo"),
            QStringLiteral("  ") + SelectSucursalActiva("Id_PtoVtaGralDef")};
        for (const QString& c : SelectReglasRecibo())
            columnas << QStringLiteral("  ") + c;
        if (primerPtoVta)
            columnas << QStringLiteral("  (SELECT MIN(Id_PtoVta) FROM PuntosDeVentas WHERE (Id_Entidad = %1) "
                                       "AND NOT(Estado IN(3,22))) AS PrimerIdPtoVta")
                            .arg(GetIdEntidadActiva());
        // The marker appears twice and arg replaces both, so type 100 gives a column named
        // NombreAbrev100, the name under which it is read back below.
        for (const quint16 t : tipos)
            columnas << QStringLiteral("  GetNombreAbrevComprobante(%1) AS NombreAbrev%1").arg(t);
        // The one-row subquery on the left of the join guarantees a result row even when the
        // currency does not exist. With Divisas as the main table, a missing currency would also
        // lose the balances, the branch's settings and the names.
        QSqlQuery q = Conexion().query(
            Lineas({columnas.join(QStringLiteral(",\n")), QStringLiteral("FROM (SELECT 1 AS Uno) AS U"),
                    QStringLiteral("  LEFT JOIN (SELECT * FROM Divisas WHERE (Codigo = %1) LIMIT 1) AS D ON TRUE")
                        .arg(DivisaMySqlStr(DivisaOperacion))}));
        const bool hay = q.next();
        const Fila f(hay ? q.record() : QSqlRecord());
        // A null Id_Divisa is how the join shows that the currency has no row. The flag keeps
        // AgregarEfectivoAuto from entering cash in a currency that does not exist.
        DivisaOperacionExiste = hay && !f.v("Id_Divisa").isNull();
        if (DivisaOperacionExiste)
            ColumnasDivisa().leer(q.record(), DivisaOperacionRegistro);
        CtaCteSaldoActual = f.d("SaldoDivisa");
        SaldoCtaCteEmpresa = f.d("Saldo");
        def = f.v("Id_PtoVtaGralDef");
        ReglasRecibo = ReglasReciboDe(f);
        if (primerPtoVta)
            IdPtoVtaGral = qint32(f.i64("PrimerIdPtoVta"));
        for (const quint16 t : tipos)
            NombresAbrevTipos.insert(t, f.s(QStringLiteral("NombreAbrev%1").arg(t).toLatin1().constData()));
    }
    // The point of sale of the composition is decided in three steps, and the last that applies
    // stands: the general one, then the one for X receipts on a collection whose rules ask for it,
    // then the branch's default when it is neither null nor 0.
    IdPtoVtaConformacion = IdPtoVtaGral;
    const QString nombre = DivisaOperacionRegistro.Nombre.str();
    const QString abreviatura = DivisaOperacionRegistro.Abreviacion.str();
    // Stays 0 when the currency has no row; OperacionRetenciones then hands the engine a rate of
    // 1.
    CotizacionOperacion = DivisaOperacionRegistro.Valor;
    const QString entidad = GetCodNom(E);
    switch (TOper) {
    case TOperCobranza::TOCCobro:
        Titulo = QStringLiteral("Conformación de Cobro en ") + nombre + QStringLiteral(" a Empresa : ") + entidad;
        break;
    case TOperCobranza::TOCPago:
        Titulo = QStringLiteral("Conformación de Pago en ") + nombre + QStringLiteral(" a Empresa : ") + entidad;
        break;
    case TOperCobranza::TOCDepBco:
        Titulo = QStringLiteral("Conformación de Depósito en ") + nombre + QStringLiteral(" en Banco : ") + entidad;
        break;
    case TOperCobranza::TOCVtaChq:
        Titulo = QStringLiteral("Conformación de Venta Cheques en ") + nombre + QStringLiteral(" a : ") + entidad;
        break;
    }
    LabelImporte = QStringLiteral("Total a Imputar ") + abreviatura + QStringLiteral(" :");
    // Nothing has been entered yet, so the new balance equals the current one until AplicarTotales
    // moves it.
    CtaCteSaldoNuevo = CtaCteSaldoActual;
    if (TOper == TOperCobranza::TOCCobro && ReglasRecibo.ReciboX)
        IdPtoVtaConformacion = GetWRegDefaultIdPtoVtaRecibosX(GetIdEntidadActiva(), suc);
    if (def.isValid() && !def.isNull() && def.toInt() != 0)
        IdPtoVtaConformacion = def.toInt();
}

// Derives the concept, VAT rows, other taxes and unimputed balance from the vouchers to settle, or
// from the amount alone when there are none. It runs again after a new imputation, so the sums are
// emptied first instead of growing on the old ones.
void TConformacionCobrosPagos::ArmaCptoYComprobantes()
{
    Concepto.clear();
    VaciarARCompIVA(ACIVA);
    if (EsAComprobantesImpagosAsignado(CImpagos)) {
        IdsCompsIN.clear();
        // Added exactly: the imputed sum is compared with the amount to
        // impute to the cent.
        SumaExacta imputado, saldo;
        TotalOTFacturas = 0;
        QString cpto;
        for (int i = CImpagos.low(); i <= CImpagos.high(); ++i) {
            const TRComprobanteImpago& ci = CImpagos[i];
            // Slots of the array without a voucher are passed over, wherever they stand.
            if (!EsRComprobanteAsignado(ci.C))
                continue;
            imputado.Sumar(ci.ImporteAImputar);
            // The names PreparaFrm read are used first. A later imputation, as in
            // AplicaSaldoExcedente2, can bring types that were not among them, and these are
            // looked up one by one.
            const auto nombre = NombresAbrevTipos.constFind(ci.C.TipoComprobante);
            cpto += (nombre != NombresAbrevTipos.constEnd() ? *nombre : GetNombreAbrevTipoComp(ci.C.TipoComprobante)) +
                    QLatin1Char(' ') + ci.C.NroComprobante.str() + QLatin1Char(',');
            IdsCompsIN += QString::number(ci.C.IdComprobante) + QLatin1Char(',');
            saldo.Sumar(ci.SaldoRestante);

            TARCompIVA iva;
            if (GetRCompIVA(ci.C.IdComprobante, iva)) {
                for (const TRCompIVA& r : iva) {
                    if (r.IdTasaIVA == 0)
                        continue;
                    // Only the share being paid counts. A base of 1000 at 21 percent, paid at 50
                    // percent, adds 500 to the base and 500 * 21 / 100 = 105 to the VAT.
                    const double base = r.BaseImp * ci.PorcAPagar / 100.0;
                    const double imp = base * r.PorcIVA / 100.0;
                    // Vouchers with the same rate share one slot of ACIVA. The first pass looks
                    // for that rate and the second, only if none was found, for a free slot,
                    // marked by a rate id of 0. Index 0 stands for not found, which works because
                    // the slots in use begin at 1.
                    int destino = 0;
                    for (int k = ACIVA.low(); k <= ACIVA.high() && destino == 0; ++k)
                        if (ACIVA[k].IdTasaIVA == r.IdTasaIVA)
                            destino = k;
                    for (int k = ACIVA.low(); k <= ACIVA.high() && destino == 0; ++k)
                        if (ACIVA[k].IdTasaIVA == 0)
                            destino = k;
                    if (destino == 0)
                        continue;
                    // For a slot taken over as free this claims it for the rate; for one already
                    // in use it writes the same id again.
                    ACIVA[destino].IdTasaIVA = r.IdTasaIVA;
                    ACIVA[destino].PorcIVA = r.PorcIVA;
                    ACIVA[destino].BaseImp += base;
                    ACIVA[destino].ImporteIVA += imp;
                }
            }
            TAROtrosTributos ot;
            if (GetAROtrosTributos(ci.C.IdComprobante, false, ot)) {
                double suma = 0;
                for (const TROtrosTributos& r : ot)
                    if (r.Importe != 0)
                        suma += r.Importe;
                // Other taxes are reduced by the same share as the VAT: taxes of 80 on a voucher
                // paid at 50 percent add 40.
                TotalOTFacturas += suma * ci.PorcAPagar / 100.0;
            }
        }
        // What remains unpaid on the chosen vouchers; AplicaSaldoExcedente2 reads it to see
        // whether an excess could still go to them.
        SaldoNoImputado = saldo.Real();
        // The taxes of the vouchers are the starting value for the engine. TotalOTFacturas keeps
        // them apart so that TrasNotasCredito can return to them after credit notes have changed
        // VTTOT.
        VTTOT.ImporteOT = TotalOTFacturas;
        if (IdsCompsIN.endsWith(QLatin1Char(',')))
            IdsCompsIN.chop(1);
        // The comparison is made at two decimals, so a residue below that does not mark the
        // operation as paying something on account. A real difference, such as 100 imputed out of
        // 120, adds the words.
        if (Rellenado20(imputado.Real()) != Rellenado20(ImpAImputar))
            cpto += QStringLiteral(" Pago a Cuenta ");
        // One character goes in either case: the comma after the last voucher, or the blank that
        // ends the added words.
        cpto.chop(1);
        Concepto = cpto;
        return;
    }
    switch (TOper) {
    case TOperCobranza::TOCCobro:
    case TOperCobranza::TOCPago: {
        Concepto = QStringLiteral("Pago a Cuenta");
        // Without vouchers the amount is taken as including VAT at the rate with id 5. If that
        // rate is 21 percent, 1210 gives a base of 1210 / 1.21 = 1000 and a VAT of 210, held in
        // the first slot of ACIVA.
        const double porc = GetPorcTasaIva(5);
        ACIVA[1].IdTasaIVA = 5;
        ACIVA[1].PorcIVA = porc;
        ACIVA[1].BaseImp = TruncadoTest(ImpAImputar / (1.0 + porc / 100.0), 2);
        ACIVA[1].ImporteIVA = ACIVA[1].BaseImp * porc / 100.0;
        break;
    }
    // Deposits and cheque sales only get a concept; ACIVA stays empty because no VAT is derived
    // for them.
    case TOperCobranza::TOCDepBco: Concepto = QStringLiteral("Depósito en Banco"); break;
    case TOperCobranza::TOCVtaChq: Concepto = QStringLiteral("Venta de Cheques"); break;
    }
}

// The names are placed in the statement as they come, so callers pass table and column names fixed
// in the code.
double TConformacionCobrosPagos::SumaTabla(const QString& tabla, const QString& columna) const
{
    return Valor<double>(QStringLiteral("SELECT SUM(%1) FROM %2").arg(columna, tabla));
}

// A name outside the composition's tables counts as 0 without touching the database. A name on the
// list is read, so its table must exist by then.
int TConformacionCobrosPagos::CantidadFilas(const QString& tabla)
{
    if (!TablasTemporalesConformacion().contains(tabla))
        return 0;
    return Valor<int>(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla));
}

// Empty cheque rows go; of two rows of the same deposit date, number,
// amount, bank and drawer one goes. Rows that differ in bank or drawer are
// different cheques, however alike their number and amount.
void TConformacionCobrosPagos::DepurarCheques()
{
    // These rows would add nothing or could not be identified as a cheque, so they go before
    // duplicates are searched.
    Conexion().exec(QStringLiteral("DELETE FROM CobroConfCheques WHERE NroCheque IS NULL OR NroCheque = '' "
                                   "OR Importe IS NULL OR Importe = 0"));
    // The same list serves the grouping and the condition of the deletion, and values are matched
    // to columns by position. A column added here takes part in both and makes the test for equal
    // cheques stricter.
    const QString claves =
        QStringLiteral("FechaDeposito, NroCheque, Importe, Id_EntidadBancaria, Id_Banco, CodigoBanco, "
                       "FirmanteCuit");
    // Each pass finds one repeated group and removes one of its rows, until no group has more than
    // one: three equal rows take two passes, and a last query ends the loop.
    for (;;) {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT %1 FROM CobroConfCheques GROUP BY %1 HAVING COUNT(*) > 1 "
                                                      "LIMIT 1")
                                           .arg(claves));
        if (!q.next())
            return;
        // The values go bound, exactly as read.
        QStringList cond;
        QVariantList valores;
        const QStringList cols = claves.split(QStringLiteral(", "));
        for (int i = 0; i < cols.size(); ++i) {
            // The null-safe operator is essential. GROUP BY puts nulls together, but a plain =
            // never matches a null, so a repeated cheque without a bank would be found on each
            // pass, never deleted, and the loop would not end.
            cond << cols[i] + QStringLiteral(" <=> ?");
            valores << q.value(i);
        }
        q.finish();
        // LIMIT 1 leaves the other rows of the group in place; without it the cheque itself would
        // vanish along with its copy.
        Conexion().queryBound(QStringLiteral("DELETE FROM CobroConfCheques WHERE ") +
                                  cond.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"),
                              valores);
    }
}

// Sums the tables again and hands the result to AplicarTotales. Cheques are purged first, so that
// a repeated one is not counted. It is meant to follow a change of rows, as totals are not
// adjusted by difference.
void TConformacionCobrosPagos::CalcularTotales()
{
    // The tables are read: what they hold is read too from now on.
    TablasConFilas.reset();
    // Only a cheque table the composition made is purged.
    if (UsaTabla(QStringLiteral("CobroConfCheques")))
        DepurarCheques();
    // Every table's sum and count in one statement.
    QStringList partes;
    // Only the composition's own tables are read; the others count empty.
    const auto suma = [this, &partes](const QString& tabla, const QString& columna) {
        // Appends one expression to the statement and returns its position, which is also its
        // column name: the first is S0, the second S1. The number is taken before the append, so
        // it equals the position returned.
        partes << (UsaTabla(tabla) ? QStringLiteral("(SELECT SUM(%1) FROM %2)AS S%3").arg(columna, tabla)
                                   : QStringLiteral("NULL AS S%1"))
                      .arg(partes.size());
        return int(partes.size()) - 1;
    };
    const auto cuenta = [this, &partes](const QString& tabla) {
        // A table the composition did not make counts as a constant 0, because naming a table that
        // does not exist would make the whole statement fail.
        partes << (UsaTabla(tabla) ? QStringLiteral("(SELECT COUNT(*) FROM %1)AS S%2").arg(tabla).arg(partes.size())
                                   : QStringLiteral("0 AS S%1").arg(partes.size()));
        return int(partes.size()) - 1;
    };
    const int efectivo = suma(QStringLiteral("CobroConfEfectivo"), QStringLiteral("Importe"));
    const int cheques = suma(QStringLiteral("CobroConfCheques"), QStringLiteral("Importe"));
    const int trf = suma(QStringLiteral("CobroConfTrfBco"), QStringLiteral("Importe"));
    // Cards keep their amount in ImporteTotal, while the other tables summed here use Importe.
    const int tarjetas = suma(QStringLiteral("CobroConfTarjetas"), QStringLiteral("ImporteTotal"));
    const int ncs = suma(QStringLiteral("CobroConfNotasCredito"), QStringLiteral("Importe"));
    // Positions of the sum and of the count of each withholding table, in pairs, so the results
    // can be picked up after the query in the same order.
    std::vector<std::pair<int, int>> ret;
    for (const QString& t : kTablasRetencion) {
        const int s = suma(t, QStringLiteral("Importe"));
        ret.emplace_back(s, cuenta(t));
    }
    const int cantCheques = cuenta(QStringLiteral("CobroConfCheques"));
    const int cantTrf = cuenta(QStringLiteral("CobroConfTrfBco"));
    const int cantTarjetas = cuenta(QStringLiteral("CobroConfTarjetas"));
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")));
    const bool hay = q.next();
    const Fila f(hay ? q.record() : QSqlRecord());
    // Reads a result by its column name instead of its position. The temporary Latin-1 text lives
    // until the end of the call, which is as long as the pointer is used.
    const auto real = [&f](int i) { return f.d(QStringLiteral("S%1").arg(i).toLatin1().constData()); };
    const auto entero = [&f](int i) { return int(f.i64(QStringLiteral("S%1").arg(i).toLatin1().constData())); };
    TSumasTablas s;
    s.Efectivo = real(efectivo);
    s.Cheques = real(cheques);
    s.TrfBco = real(trf);
    s.Tarjetas = real(tarjetas);
    s.NCs = real(ncs);
    for (const auto& [r, c] : ret) {
        s.Retenciones << real(r);
        s.CantRetenciones += entero(c);
    }
    s.CantCheques = entero(cantCheques);
    s.CantTrf = entero(cantTrf);
    s.CantTarjetas = entero(cantTarjetas);
    AplicarTotales(s);
}

// Equals CalcularTotales with tables that hold nothing, but sends no query. Balance applied
// through TotSaldoCtaCte still counts, since it is not stored in a table.
void TConformacionCobrosPagos::CalcularTotalesTablasVacias() { AplicarTotales(TSumasTablas{}); }

// The one place where totals, remainder, new balance and permission to finish are set. With 100 to
// impute, 60 in cash and 40 of balance applied, TotalPantalla is 100, TotalTotal 60 and Restan 0.
void TConformacionCobrosPagos::AplicarTotales(const TSumasTablas& s)
{
    TotEfectivo = s.Efectivo;
    TotCheques = s.Cheques;
    TotTrfBco = s.TrfBco;
    TotTarjetas = s.Tarjetas;
    TotNCs = s.NCs;
    SumaExacta retenciones;
    for (const double r : s.Retenciones)
        retenciones.Sumar(r);
    CantRetenciones = s.CantRetenciones;
    TotRet = retenciones.Real();
    // Added exactly, so that the total has the digits of its parts.
    SumaExacta pantalla;
    // TotSaldoCtaCte is not among the sums received: it keeps the value given by
    // AplicarSaldoCtaCte or by the automatic entry, and joins the others here.
    for (const double p : {TotEfectivo, TotSaldoCtaCte, TotCheques, TotTrfBco, TotTarjetas, TotRet, TotNCs})
        pantalla.Sumar(p);
    TotalPantalla = pantalla.Real();
    // Applied balance is taken out again, because it was in the account already and must not move
    // it a second time.
    const ImporteExacto total = pantalla.Total() - ImporteExacto::DesdeReal(TotSaldoCtaCte);
    TotalTotal = total.real();
    Restan = RestanTruncado(ImpAImputar, TotalPantalla);
    const ImporteExacto saldoActual = ImporteExacto::DesdeReal(CtaCteSaldoActual);
    // A collection lowers the balance and the other operations raise it: from 500, a total of 60
    // gives 440 on a collection and 560 on a payment.
    CtaCteSaldoNuevo = (TOper == TOperCobranza::TOCCobro ? saldoActual - total : saldoActual + total).real();
    CantCheques = s.CantCheques;
    CantTransferencias = s.CantTrf;
    CantTarjetas = s.CantTarjetas;

    MensajeEstado.clear();
    // A party with a current account may exceed the amount, as the excess can stay in its balance;
    // one without must match it at two decimals. With 100 to impute and 120 entered, Restan is
    // -20: the first may finish, the second may not and gets the message.
    if (E.CuentaCC) {
        TerminarHabilitado = Restan <= 0;
    } else {
        TerminarHabilitado = Formato2(TotalPantalla) == Formato2(ImpAImputar);
        if (!TerminarHabilitado)
            MensajeEstado = QStringLiteral("El Importe a Aplicar debe ser Igual al Importe a Imputar.");
    }
}

namespace {

// The order is a contract: ValoresEfectivo returns its values in it, and AgregarEfectivoAuto reads
// positions 4, 5 and 6 as rate, currency amount and applied amount.
const QStringList kColumnasEfectivo{QStringLiteral("CodDivisa"),    QStringLiteral("DivisaAbrev"),
                                    QStringLiteral("DivisaNombre"), QStringLiteral("EsCrypto"),
                                    QStringLiteral("CotDivisa"),    QStringLiteral("ImporteDiv"),
                                    QStringLiteral("Importe")};

// A cash row of the values ValoresEfectivo gives.
void InsertarEfectivo(const QStringList& valores)
{
    // Both texts are replaced in a single call to arg, so a percent sign inside a currency name is
    // not taken for a marker.
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfEfectivo (%1) VALUES (%2)")
                        .arg(kColumnasEfectivo.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
}

} // namespace

// Builds the SQL literals of a cash row without writing it, so that the manual and the automatic
// entry share the conversion. Gives nothing for an amount of 0.
std::optional<QStringList> TConformacionCobrosPagos::ValoresEfectivo(const TRDivisa& d, char codDivisa,
                                                                     double cotDivisa, double importe) const
{
    double div = 0, imp = 0;
    if (!AplicaImporte(importe, true, codDivisa, cotDivisa, DivisaOperacion, GetCodDivisaDefault(), div, imp))
        return std::nullopt;
    return QStringList{StrMySqlStr(QString(QLatin1Char(codDivisa))),
                       StrMySqlStr(d.Abreviacion.str()),
                       StrMySqlStr(d.Nombre.str()),
                       BoolMySqlStr(d.EsCrypto),
                       RealMySqlStr(9, cotDivisa),
                       RealMySqlStr(9, div),
                       RealMySqlStr(9, imp)};
}

// Enters cash in any known currency, converted to the operation's at the given rate. False, with
// nothing written, when the currency does not exist or the amount is 0.
bool TConformacionCobrosPagos::AgregarEfectivo(char codDivisa, double cotDivisa, double importe)
{
    TRDivisa d;
    if (!GetRDivisa(codDivisa, d))
        return false;
    const std::optional<QStringList> valores = ValoresEfectivo(d, codDivisa, cotDivisa, importe);
    if (!valores)
        return false;
    InsertarEfectivo(*valores);
    CalcularTotales();
    return true;
}

// Covers the whole remainder with one cash row, using the currency row PreparaFrm already read.
// Restan must be up to date before the call. The row is written but not read back, and the totals
// are set from the same values.
bool TConformacionCobrosPagos::AgregarEfectivoAuto()
{
    std::optional<QStringList> valores;
    if (Restan != 0 && DivisaOperacion != 0 && DivisaOperacionExiste)
        valores = ValoresEfectivo(DivisaOperacionRegistro, DivisaOperacion, CotizacionOperacion, Restan);
    // The table left empty, then its row, if any: what it holds is known
    // without reading it.
    VaciarTablaTemporalConformacion(QStringLiteral("CobroConfEfectivo"));
    if (valores)
        InsertarEfectivo(*valores);
    // From here on the composition owns this table alone, so a later CalcularTotales will not look
    // for the others.
    Tablas = QStringList{QStringLiteral("CobroConfEfectivo")};
    // A known list, unlike the unset value: it names the cash table when the row was written and
    // is empty when the table was left without rows.
    TablasConFilas = valores ? Tablas : QStringList();
    EfectivoAuto.reset();
    if (!valores)
        return false;
    // The row as the table returns it: the literals' digits (at most nine
    // decimals, which the columns hold exactly).
    TFilaEfectivo fila;
    fila.CodDivisa = DivisaOperacion;
    // The values are parsed from the literals sent to the server and not taken from the original
    // doubles, so the totals agree with the stored digits.
    fila.CotDivisa = (*valores)[4].toDouble();
    fila.ImporteDiv = (*valores)[5].toDouble();
    fila.Importe = (*valores)[6].toDouble();
    EfectivoAuto = fila;
    // Its sum; every other sum and count is 0.
    TSumasTablas s;
    s.Efectivo = fila.Importe;
    AplicarTotales(s);
    return true;
}

// Adds a bank transfer under the point of sale of the composition. The bank is required and its
// absence raises an error before anything is written.
bool TConformacionCobrosPagos::AgregarTransferencia(qint32 idBanco, const QString& codigoBanco, TDateTime fechaRecibido,
                                                    const QString& nroTrf, char codDivisa, double cotDivisa,
                                                    double importe)
{
    if (idBanco == 0)
        throw AppError(QStringLiteral("Debe especificar un Banco para la transferencia."));
    // Both amounts start as the one entered because AplicaImporte leaves its outputs alone when
    // the amount is 0, and the row is written all the same.
    double div = importe, imp = importe;
    AplicaImporte(importe, true, codDivisa, cotDivisa, DivisaOperacion, GetCodDivisaDefault(), div, imp);
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfTrfBco (Id_Banco, CodigoBanco, FechaRecibido, Id_PtoVta, "
                                   "NroPtoVta, NroTrfBco, CodDivisa, CotDivisa, ImporteDiv, Importe) "
                                   "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                        .arg(IntMySqlStr(idBanco), StrMySqlStr(codigoBanco), FechaMySqlSTR(fechaRecibido),
                             IntMySqlStr(IdPtoVtaConformacion),
                             StrMySqlStr(GetNroPtoVta(quint16(IdPtoVtaConformacion))), StrMySqlStr(nroTrf),
                             StrMySqlStr(QString(QLatin1Char(codDivisa))), RealMySqlStr(9, cotDivisa),
                             RealMySqlStr(9, div))
                        .arg(RealMySqlStr(9, imp)));
    CalcularTotales();
    return true;
}

namespace {

// One cheque row as it stands; the images go bound.
void InsertarFilaCheque(const TRChequeConformacion& ch, double importeDiv)
{
    // Values joined, not substituted: a typed text is never read again as
    // a place marker.
    const QStringList valores{IntMySqlStr(ch.IdCheque),
                              FechaMySqlSTR(ch.FechaDeposito),
                              IntMySqlStr(ch.IdEntidadBancaria),
                              IntMySqlStr(ch.IdBanco),
                              StrMySqlStr(ch.CodigoBanco),
                              IntMySqlStr(ch.IdChequera),
                              StrMySqlStr(ch.NroInterno),
                              StrMySqlStr(ch.NroCheque),
                              StrMySqlStr(QString(QLatin1Char(ch.CodDivisa ? ch.CodDivisa : 'P'))),
                              RealMySqlStr(9, ch.CotDivisa),
                              RealMySqlStr(9, ch.Importe),
                              RealMySqlStr(9, importeDiv),
                              QString::number(ch.Clase),
                              StrMySqlStr(GetClaseChequesNombre(ch.Clase)),
                              BoolMySqlStr(ch.EsPropio),
                              BoolMySqlStr(ch.EsNoALaOrden),
                              BoolMySqlStr(ch.EsElectronico),
                              StrMySqlStr(ch.FirmanteCuit),
                              StrMySqlStr(ch.FirmanteNombre),
                              QStringLiteral("?"),
                              QStringLiteral("?")};
    // The first nineteen values are literals and the last two are markers, in the order of the
    // columns. An image that is missing is bound as a null of the byte-array type, so the column
    // gets NULL instead of an empty image.
    Conexion().queryBound(
        QStringLiteral("INSERT INTO CobroConfCheques (Id_Cheque, FechaDeposito, Id_EntidadBancaria, Id_Banco, "
                       "CodigoBanco, Id_Chequera, NroInterno, NroCheque, CodDivisa, CotDivisa, Importe, ImporteDiv, "
                       "Clase, ClaseNombre, EsPropio, EsNoALaOrden, EsElectronico, FirmanteCuit, FirmanteNombre, "
                       "ImagenFrente, ImagenDorso) VALUES (") +
            valores.join(QStringLiteral(", ")) + QLatin1Char(')'),
        {ch.ImagenFrente.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(ch.ImagenFrente),
         ch.ImagenDorso.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(ch.ImagenDorso)});
}

// Copies a stored cheque into the form of a composition row. The rate, the mark for cheques not to
// order and the images are not carried over and keep the structure's initial values.
TRChequeConformacion FilaDeCheque(const TRCheque& Ch)
{
    TRChequeConformacion f;
    f.IdCheque = Ch.IdCheque;
    f.FechaDeposito = Ch.FechaDeposito;
    f.IdEntidadBancaria = Ch.IdEntidadBancaria;
    f.IdBanco = Ch.IdBancoPropio;
    f.CodigoBanco = Ch.CodigoBanco.str();
    f.IdChequera = Ch.IdChequera;
    f.NroInterno = Ch.NroInterno.str();
    f.NroCheque = Ch.NroCheque.str();
    f.CodDivisa = Ch.Divisa ? Ch.Divisa : 'P';
    f.Importe = Ch.Importe;
    f.Clase = Ch.Clase;
    f.EsPropio = Ch.EsPropio;
    f.EsElectronico = Ch.EsElectronico;
    f.FirmanteCuit = Ch.FirmanteCUIT1.str();
    f.FirmanteNombre = Ch.FirmanteNombre1.str();
    return f;
}

bool SoloDigitosYComas(const QString& s)
{
    // Accepts numbers of up to 18 digits, which fit in 64 bits, separated by single commas: "12,7"
    // passes, while "12, 7", "12,,7" and an empty text do not. The expression is compiled once and
    // kept.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,18}(,[0-9]{1,18})*$"));
    return re.match(s).hasMatch();
}

} // namespace

// Enters a typed cheque. A blank number or an amount that is not above 0 is refused with a
// message; the purge in CalcularTotales would otherwise remove a cheque without number or amount
// silently.
bool TConformacionCobrosPagos::AgregarCheque(const TRChequeConformacion& ch)
{
    if (ch.NroCheque.trimmed().isEmpty())
        throw AppError(QStringLiteral("Debe especificar el número del cheque."));
    if (ch.Importe <= 0)
        throw AppError(QStringLiteral("Debe especificar el importe del cheque."));
    // The amount serves as both the applied amount and the currency amount; no conversion is made
    // here.
    InsertarFilaCheque(ch, ch.Importe);
    CalcularTotales();
    return true;
}

// Common end of the ways to add a stored or an own cheque. It does not check for repetition
// itself: callers do so where they need a message, and an exact copy falls to the purge in
// CalcularTotales.
void TConformacionCobrosPagos::InsertChequePago(const TRCheque& Ch)
{
    // Rate, currency amount and "No a la Orden" keep the table's defaults.
    const TRChequeConformacion f = FilaDeCheque(Ch);
    const QStringList valores{
        IntMySqlStr(f.IdCheque),      FechaMySqlSTR(f.FechaDeposito), IntMySqlStr(f.IdEntidadBancaria),
        IntMySqlStr(f.IdBanco),       StrMySqlStr(f.CodigoBanco),     IntMySqlStr(f.IdChequera),
        StrMySqlStr(f.NroInterno),    StrMySqlStr(f.NroCheque),       StrMySqlStr(QString(QLatin1Char(f.CodDivisa))),
        RealMySqlStr(9, f.Importe),   QString::number(f.Clase),       StrMySqlStr(GetClaseChequesNombre(f.Clase)),
        BoolMySqlStr(f.EsPropio),     BoolMySqlStr(f.EsElectronico),  StrMySqlStr(f.FirmanteCuit),
        StrMySqlStr(f.FirmanteNombre)};
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfCheques (Id_Cheque, FechaDeposito, Id_EntidadBancaria, "
                                   "Id_Banco, CodigoBanco, Id_Chequera, NroInterno, NroCheque, CodDivisa, Importe, "
                                   "Clase, ClaseNombre, EsPropio, EsElectronico, FirmanteCuit, FirmanteNombre) "
                                   "VALUES (") +
                    valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    CalcularTotales();
}

void TConformacionCobrosPagos::InsertChequePagoMultiIds(const QString& WhereIdIN)
{
    // The text goes straight into the IN clause, so anything that is not a plain list of numbers
    // is ignored and nothing is added.
    if (WhereIdIN.isEmpty() || !SoloDigitosYComas(WhereIdIN))
        return;
    // Ids are collected first and the query closed by its block, since the loop below runs further
    // statements for each cheque. Ids that match no cheque simply do not come back.
    QList<qint64> ids;
    {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Cheque FROM Cheques WHERE Id_Cheque IN (") +
                                       WhereIdIN + QStringLiteral(")"));
        while (q.next())
            ids << Fila(q.record()).i64("Id_Cheque");
    }
    for (qint64 id : ids) {
        TRCheque ch;
        if (GetRCheque(id, ch))
            InsertChequePago(ch);
    }
}

// Adds a cheque by its internal number, refusing in this order: a number that is not positive or
// not found, a cheque no longer in the portfolio, and one already on the list.
void TConformacionCobrosPagos::AgregarChequeXNroInterno(const QString& NroInterno)
{
    bool ok = false;
    const qint64 nro = NroInterno.trimmed().toLongLong(&ok);
    TRCheque ch;
    if (!ok || nro <= 0 || !GetRChequeXNroInterno(nro, ch))
        throw ErrorAlUsuario(QStringLiteral("El Nro.Interno no existe"));
    if (!ch.EnCartera)
        throw ErrorAlUsuario(QStringLiteral("El Cheque no se encuentra en Cartera"));
    if (Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM CobroConfCheques WHERE Id_Cheque = ") +
                      N(ch.IdCheque)) > 0)
        throw ErrorAlUsuario(QStringLiteral("El Cheque ya se encuentra en la lista"));
    InsertChequePago(ch);
}

void TConformacionCobrosPagos::AgregarChequePropio(const TRCheque& Ch)
{
    // Number and bank identify the cheque here and not its id, because an own cheque can be on the
    // list before it has one; ExclusionesChequesPropios relies on the same rows.
    if (Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result FROM CobroConfCheques WHERE NroCheque = ") +
                      StrMySqlStr(Ch.NroCheque.str()) + QStringLiteral(" AND Id_Banco = ") + N(Ch.IdBancoPropio)) > 0)
        throw ErrorAlUsuario(QStringLiteral("Cheque ") + Ch.NroCheque.str() +
                             QStringLiteral(" anteriormente incorporado."));
    InsertChequePago(Ch);
}

// Collects the chequebooks and numbers of own cheques that are on the list but have no id yet, so
// that a dialog can leave them out. The two lists are built apart, without repeats, and do not
// pair up by position; both are empty texts when there is none.
void TConformacionCobrosPagos::ExclusionesChequesPropios(QString& IdsChequeras, QString& NrosCheques) const
{
    QStringList chequeras, nros;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Chequera, NroCheque FROM CobroConfCheques WHERE EsPropio AND Id_Cheque IS NULL"));
    while (q.next()) {
        const Fila f(q.record());
        const qint64 chequera = f.i64("Id_Chequera");
        // Only numbers go into the dialog's lists.
        const QString nro = f.s("NroCheque").trimmed();
        if (chequera != 0 && !chequeras.contains(QString::number(chequera)))
            chequeras << QString::number(chequera);
        if (!nro.isEmpty() && SoloDigitosYComas(nro) && !nros.contains(nro))
            nros << nro;
    }
    IdsChequeras = chequeras.join(QLatin1Char(','));
    NrosCheques = nros.join(QLatin1Char(','));
}

// Gives the stored cheques already on the list, 255 at most. Cheques typed by hand or not yet
// saved have no id and are left out.
QList<qint32> TConformacionCobrosPagos::IdsChequesEnConformacion() const
{
    QList<qint32> l;
    QSqlQuery q = Conexion().query(QStringLiteral(
        "SELECT Id_Cheque FROM CobroConfCheques WHERE Id_Cheque IS NOT NULL AND Id_Cheque <> 0 LIMIT 255"));
    while (q.next())
        l << qint32(Fila(q.record()).i64("Id_Cheque"));
    return l;
}

// Adds a card coupon. On a payment the card is one of the company's own and is required; on a
// collection the card and its issuing bank are given separately.
bool TConformacionCobrosPagos::AgregarCupon(const TRCuponTarjetaConformacion& t)
{
    if (t.Importe <= 0)
        throw ErrorAlUsuario(QStringLiteral("Debe especificar el importe."));
    const bool pago = TOper == TOperCobranza::TOCPago;
    if (pago && t.IdTarjeta == 0)
        throw ErrorAlUsuario(QStringLiteral("No se encuentran Tarjetas de Credito / Debito propias disponibles."));
    // Without an expiry date the date of the coupon takes its place, so the column is always
    // filled from a date the caller gave.
    const TDateTime vence = t.FechaVence != 0 ? t.FechaVence : t.Fecha;
    // Texts are cut to fixed lengths and instalments kept between 1 and 50, so 0 becomes 1 and 60
    // becomes 50. On a payment the card also fills the issuer's columns. The amount is taken as
    // being in the operation's currency, so it is written unconverted to both amount columns.
    const QStringList valores{FechaMySqlSTR(t.Fecha),
                              QString::number(t.Debito ? 1 : 0),
                              IntMySqlStr(t.IdTarjeta),
                              StrMySqlStr(t.CodigoTarjeta.left(10)),
                              IntMySqlStr(pago ? t.IdTarjeta : t.IdBancoEmisor),
                              StrMySqlStr((pago ? t.CodigoTarjeta : t.CodigoBancoEmisor).left(10)),
                              StrMySqlStr(t.NroTarjeta.left(16)),
                              FechaMySqlSTR(vence),
                              StrMySqlStr(t.CodAutorizacion.left(10)),
                              QString::number(qBound(1, int(t.Cuotas), 50)),
                              StrMySqlStr(QString(QLatin1Char(DivisaOperacion ? DivisaOperacion : 'P'))),
                              RealMySqlStr(9, CotizacionOperacion),
                              RealMySqlStr(9, t.Importe),
                              RealMySqlStr(9, t.Importe),
                              StrMySqlStr(t.TitularNombre.left(40)),
                              QString::number(t.TitularTipoDoc),
                              StrMySqlStr(t.TitularNroDoc.left(20)),
                              StrMySqlStr(t.NroCupon.left(10))};
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfTarjetas (FechaDeposito, Clase, Id_Tarjeta, CodigoTarjeta, "
                                   "Id_Banco_Emisor, CodigoBanco_Emisor, NroTarjeta, FechaVenceTarj, CodAutorizacion, "
                                   "CantCuotas, CodDivisa, CotDivisa, ImporteDiv, ImporteTotal, TitularNombre, "
                                   "TitularTipoDoc, TitularNroDoc, NroCupon) VALUES (") +
                    valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    CalcularTotales();
    return true;
}

// Own cards are companies of class J, and the id returned is Id_Empresa. MarcasTarjetas returns
// ID_Tarjeta in the same type, so entries of the two lists must not be mixed.
QList<TTarjetaConformacion> TConformacionCobrosPagos::TarjetasPropias()
{
    QList<TTarjetaConformacion> r;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Empresa, Codigo, CONCAT(Codigo, ' - ', Nombre) AS Texto "
                       "FROM Empresas WHERE Clase = 'J' AND Id_Entidad = %1 AND NOT(Estado IN (3, 22)) "
                       "ORDER BY Codigo")
            .arg(Int64MySqlStr(GetIdEntidadActiva())));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_Empresa")), f.s("Codigo"), f.s("Texto")});
    }
    return r;
}

QList<TTarjetaConformacion> TConformacionCobrosPagos::MarcasTarjetas()
{
    QList<TTarjetaConformacion> r;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ID_Tarjeta, CodigoTarjeta, NombreTarjeta FROM Tarjetas "
                                                  "WHERE Activo ORDER BY NombreTarjeta"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("ID_Tarjeta")), f.s("CodigoTarjeta"), f.s("NombreTarjeta")});
    }
    return r;
}

QList<QPair<qint32, QString>> TConformacionCobrosPagos::ClasesCheques()
{
    QList<QPair<qint32, QString>> r;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_ClaseCheque, Nombre FROM vxtables.Clases_Cheques ORDER BY Id_ClaseCheque"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_ClaseCheque")), f.s("Nombre")});
    }
    return r;
}

// An own cheque is signed by E, whose tax number and name (40 characters at most) are proposed.
// For any other class both outputs are emptied, so a signer proposed earlier does not linger after
// a change of class.
void TConformacionCobrosPagos::FirmanteSegunClase(quint8 Clase, QString& Cuit, QString& Nombre) const
{
    if (Clase == ClaseChequePropio) {
        Cuit = E.CUIT.str();
        Nombre = E.Nombre.str().left(40);
    } else {
        Cuit.clear();
        Nombre.clear();
    }
}

// The ids are Id_EntidadBancaria. BancosPropios returns the same type filled with Id_Empresa, so
// the two are not interchangeable.
QList<TBancoPropio> TConformacionCobrosPagos::EntidadesBancarias()
{
    QList<TBancoPropio> r;
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Id_EntidadBancaria, CodigoEntidad, CONCAT(CodigoEntidad, ' - ', "
                                        "NombreEntidad) AS Texto FROM EntidadesBancarias WHERE Activo "
                                        "ORDER BY CodigoEntidad"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_EntidadBancaria")), f.s("CodigoEntidad"), f.s("Texto")});
    }
    return r;
}

// Adds a credit note at its positive amount, as it counts towards covering the operation like
// money. False when the id is 0 or the voucher cannot be read; the outcome of the withholding
// proposal does not change the result.
bool TConformacionCobrosPagos::AgregarNotaCredito(qint32 idCompNC)
{
    TRComprobante c;
    if (idCompNC == 0 || !GetRComprobante(idCompNC, c))
        return false;
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfNotasCredito (Fecha, IdCompNC, NombreCompletoComp, Importe) "
                                   "VALUES (%1, %2, %3, %4)")
                        .arg(FechaMySqlSTR(c.Fecha), IntMySqlStr(idCompNC),
                             StrMySqlStr(GetNombreAbrevYNroComprobante(idCompNC)),
                             RealMySqlStr(9, PasarAPositivo(c.Total))));
    // The totals come first because TrasNotasCredito takes the sum of the notes from TotNCs, which
    // this call refreshes.
    CalcularTotales();
    TrasNotasCredito();
    return true;
}

// Brings the tax figures and withholdings of a payment in line with the credit notes now on the
// list. Other operations need nothing. TotNCs must be up to date when it is called, as
// EliminarFila and AgregarNotaCredito see to.
bool TConformacionCobrosPagos::TrasNotasCredito()
{
    if (TOper != TOperCobranza::TOCPago)
        return true;
    QStringList ids;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT IdCompNC FROM CobroConfNotasCredito"));
    while (q.next()) {
        const qint64 id = Fila(q.record()).i64("IdCompNC");
        if (id != 0)
            ids << QString::number(id);
    }
    q.finish();
    if (ids.isEmpty()) {
        // The last credit note went: the figures are the vouchers' again.
        TotNCs = 0;
        // Put back before the recalculation, since ConMotor hands the engine VTTOT as its starting
        // point.
        VTTOT.ImporteOT = TotalOTFacturas;
        CalcularTributos();
    } else {
        // Copied so that the step works with the sum as it stood on entry; the ids go along as a
        // comma-separated list such as "12,15".
        const double total = TotNCs;
        ConMotor([&](TRetencionesConformacion& m) {
            m.R.CorreccionNotasCredito(ids.join(QLatin1Char(',')), total);
            return true;
        });
    }
    // Withholdings are proposed from the corrected figures and the totals are summed afterwards,
    // because a proposal can change the withholding rows.
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// Recomputes VAT first and then the net amount, leaving the result in VTTOT, and refreshes the
// caption of the VAT button. It writes no rows and no payment totals.
void TConformacionCobrosPagos::CalcularTributos()
{
    ConMotor([this](TRetencionesConformacion& m) {
        m.R.CalculaIVA();
        m.R.CalculaNetoGragado();
        CaptionBotonIVA = m.R.SetButonIVA();
        return true;
    });
}

// Proposes withholdings through the object set in Retenciones. On operations other than payments,
// or when none is set, there is nothing to propose and the answer is true.
bool TConformacionCobrosPagos::ProponerRetenciones()
{
    if (TOper != TOperCobranza::TOCPago || Retenciones == nullptr)
        return true;
    return Retenciones->Proponer(*this);
}

// Takes other taxes typed by the user, derives VAT and net again and renews the proposal. The
// totals are refreshed even when the proposal is refused.
bool TConformacionCobrosPagos::CambioOtrosTributos(double ImporteOT)
{
    VTTOT.ImporteOT = ImporteOT;
    ConMotor([](TRetencionesConformacion& m) {
        m.R.CalculaIVA();
        m.R.CalculaNetoGragado();
        return true;
    });
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// Keeps the VAT the user typed: only the net is derived again, since CalculaIVA would replace the
// typed figure with one of its own.
bool TConformacionCobrosPagos::CambioIVA(double ImporteIVA)
{
    VTTOT.ImporteIVA = ImporteIVA;
    ConMotor([](TRetencionesConformacion& m) {
        m.R.CalculaNetoGragado();
        return true;
    });
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// Called once the VAT rows in ACIVA have been edited. They reach the engine through
// OperacionRetenciones, so VAT, net and caption are all derived again before the new proposal.
bool TConformacionCobrosPagos::TrasDialogoIVA()
{
    ConMotor([this](TRetencionesConformacion& m) {
        m.R.CalculaIVA();
        m.R.CalculaNetoGragado();
        CaptionBotonIVA = m.R.SetButonIVA();
        return true;
    });
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// The engine numbers certificates by point of sale, so a change calls for a new proposal after the
// new id is in place.
bool TConformacionCobrosPagos::CambioPuntoDeVenta(qint32 IdPtoVta)
{
    IdPtoVtaConformacion = IdPtoVta;
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// The flag travels to the engine inside the operation's snapshot, so it is set before the
// withholdings are proposed again.
bool TConformacionCobrosPagos::CambioFacturaM(bool on)
{
    FacturaM = on;
    const bool ok = ProponerRetenciones();
    CalcularTotales();
    return ok;
}

// CONCAT_WS skips nulls: a point of sale without description shows its number alone, where CONCAT
// would give no name at all.
QList<QPair<qint32, QString>> TConformacionCobrosPagos::PuntosDeVenta()
{
    QList<QPair<qint32, QString>> r;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_PtoVta, CONCAT_WS(' - ', NroPtoVta, Descripcion)AS Nombre "
                                                  "FROM PuntosDeVentas WHERE Id_Entidad = %1 AND Estado NOT IN (3, 22) "
                                                  "ORDER BY NroPtoVta")
                                       .arg(Int64MySqlStr(GetIdEntidadActiva())));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_PtoVta")), f.s("Nombre")});
    }
    return r;
}

QList<QPair<QString, QString>> TConformacionCobrosPagos::Monedas()
{
    QList<QPair<QString, QString>> r;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Codigo, Nombre FROM Divisas WHERE Estado NOT IN (3, 22) "
                                                  "ORDER BY Id_Divisa"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({f.s("Codigo"), f.s("Nombre")});
    }
    return r;
}

// Own banks are companies of class B. Only state 22 is left out here, whereas TarjetasPropias also
// excludes state 3.
QList<TBancoPropio> TConformacionCobrosPagos::BancosPropios()
{
    QList<TBancoPropio> r;
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Id_Empresa, Codigo, CONCAT(Codigo, ' - ', Nombre) AS Texto "
                                        "FROM Empresas WHERE Clase = 'B' AND Id_Entidad = %1 AND Estado <> 22 "
                                        "ORDER BY Nombre")
                             .arg(Int64MySqlStr(GetIdEntidadActiva())));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_Empresa")), f.s("Codigo"), f.s("Texto")});
    }
    return r;
}

QList<QPair<qint32, QString>> TConformacionCobrosPagos::UsuariosCaja()
{
    QList<QPair<qint32, QString>> r;
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Id_Usuario, Usuario FROM Usuarios WHERE Estado = 20 AND UsaCaja "
                                        "ORDER BY Usuario"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_Usuario")), f.s("Usuario")});
    }
    return r;
}

QList<QPair<qint32, QString>> TConformacionCobrosPagos::Provincias()
{
    QList<QPair<qint32, QString>> r;
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Id_Provincia, Provincia FROM vxtables.Provincias ORDER BY Provincia"));
    while (q.next()) {
        const Fila f(q.record());
        r.append({qint32(f.i64("Id_Provincia")), f.s("Provincia")});
    }
    return r;
}

namespace {

// Turns any SELECT into column titles and rows. The titles come from the query's record and not
// from a row, so an empty table still shows its headings.
TGrillaConformacion Grilla(const QString& sql)
{
    TGrillaConformacion g;
    QSqlQuery q = Conexion().query(sql);
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c)
        g.Columnas << r.fieldName(c);
    while (q.next()) {
        const QSqlRecord fila = q.record();
        QVariantList valores;
        for (int c = 0; c < fila.count(); ++c)
            valores << fila.value(c);
        g.Filas << valores;
    }
    return g;
}

} // namespace

// The column aliases are the headings the user sees. These grids carry no filter or ORDER BY,
// because EliminarFilaDe finds the chosen row by its position in a plain reading of the table;
// sorting here would make it delete a different row.
TGrillaConformacion TConformacionCobrosPagos::GrillaEfectivo() const
{
    return Grilla(QStringLiteral("SELECT CodDivisa AS Moneda, DivisaAbrev AS Abrev, DivisaNombre AS Nombre, "
                                 "EsCrypto AS Crypto, CotDivisa AS Cotizacion, Importe AS `Importe Aplicado`, "
                                 "ImporteDiv AS `Importe Divisa` FROM CobroConfEfectivo"));
}

TGrillaConformacion TConformacionCobrosPagos::GrillaTransferencias() const
{
    return Grilla(QStringLiteral("SELECT CodigoBanco AS `Cod.Banco`, DATE_FORMAT(FechaRecibido, '%d/%m/%y') AS "
                                 "`F.Recibido`, NroPtoVta AS `Nro.Suc`, NroTrfBco AS `Nro.Transferencia`, "
                                 "Importe, ImporteDiv AS `Importe Divisa` FROM CobroConfTrfBco"));
}

// Payments show the internal number of the cheque, and the other operations show whether it is the
// drawer's own. The rows and their order are the same in both.
TGrillaConformacion TConformacionCobrosPagos::GrillaCheques() const
{
    if (TOper == TOperCobranza::TOCPago)
        return Grilla(QStringLiteral("SELECT DATE_FORMAT(FechaDeposito, '%d/%m/%y') AS `F.Deposito`, NroInterno AS "
                                     "`Int.`, NroCheque AS `Número`, CodigoBanco AS `Cod.Banco`, ClaseNombre AS Clase, "
                                     "Importe FROM CobroConfCheques"));
    return Grilla(QStringLiteral("SELECT DATE_FORMAT(FechaDeposito, '%d/%m/%y') AS `F.Deposito`, CodigoBanco AS "
                                 "`Cod.Banco`, NroCheque AS `Número`, Importe, ClaseNombre AS Clase, "
                                 "IF(EsPropio, 'Sí', '') AS Propio FROM CobroConfCheques"));
}

TGrillaConformacion TConformacionCobrosPagos::GrillaTarjetas() const
{
    return Grilla(QStringLiteral("SELECT DATE_FORMAT(FechaDeposito, '%d/%m/%y') AS Fecha, IF(Clase = 1, 'Débito', "
                                 "'Crédito') AS Clase, CodigoTarjeta AS Tarjeta, CodigoBanco_Emisor AS Emisor, "
                                 "NroTarjeta AS `Nro.`, DATE_FORMAT(FechaVenceTarj, '%d/%m/%y') AS `F.Vence`, "
                                 "CantCuotas AS Cuotas, ImporteTotal AS Total FROM CobroConfTarjetas"));
}

TGrillaConformacion TConformacionCobrosPagos::GrillaNotasCredito() const
{
    return Grilla(QStringLiteral("SELECT DATE_FORMAT(Fecha, '%d/%m/%y') AS Fecha, NombreCompletoComp AS "
                                 "`Notas de crédito`, Importe FROM CobroConfNotasCredito"));
}

// Adds a withholding row of the given kind and returns its position for editing, or -1 when none
// was added. Some engine calls store the new row themselves, and it is then read back as the last
// one; in the other cases the row is appended to filas and stored at the end.
int TConformacionCobrosPagos::NuevaRetencion(TTablaRetencion t, QString* Mensaje)
{
    const bool pago = TOper == TOperCobranza::TOCPago;
    int fila = -1;
    ConMotor([&](TRetencionesConformacion& m) {
        QList<TRRetencionPago> filas = LeerRetenciones(t);
        switch (t) {
        case TTablaRetencion::Ganancias:
            if (pago) {
                // With one row already, that row is the one edited.
                if (filas.size() == 1) {
                    fila = 0;
                    return true;
                }
                if (m.NuevaGananciasPago()) {
                    QList<TRRetencionPago> g = LeerRetenciones(t);
                    TRRetencionPago& f = g.last();
                    // The new row is calculated at once on the net amount, and the list, read
                    // again after the engine added to it, is saved with the result.
                    m.R.CalcularRG830(f, m.R.VTTOT.NetoGravado);
                    GuardarRetenciones(t, g);
                    fila = int(g.size()) - 1;
                }
                return true;
            }
            filas.append(m.R.NuevaRetGanCobro());
            break;
        case TTablaRetencion::IIBB:
            // The engine writes the row itself, so the table is read again to find its position.
            // filas still holds the list from before and must not be saved, which is why this case
            // returns early.
            if (m.NuevaIIBB(Mensaje))
                fila = int(LeerRetenciones(t).size()) - 1;
            return true;
        case TTablaRetencion::SUSS:
            if (pago) {
                if (m.NuevaSUSSPago())
                    fila = int(LeerRetenciones(t).size()) - 1;
                return true;
            } else {
                // On a collection the customer hands over the certificate, so there is nothing to
                // compute: the row starts with the date of the operation, the default currency and
                // the rate, ready to be filled in.
                TRRetencionPago f;
                f.Fecha = FechaImputacion;
                f.CodDivisa = m.R.Op.DivisaDefault;
                f.CotDivisa = m.R.Op.CotOperacion;
                filas.append(f);
            }
            break;
        case TTablaRetencion::IVA: filas.append(m.R.NuevaRetIVA()); break;
        case TTablaRetencion::Otra: filas.append(m.R.NuevaRetOtra()); break;
        }
        // Reached only by the cases that appended to filas. Saving it after an engine call that
        // stored its own row would wipe that row out.
        GuardarRetenciones(t, filas);
        fila = int(filas.size()) - 1;
        return true;
    });
    CalcularTotales();
    return fila;
}

// Replaces number, base, percentage and amount of one row with typed values, without running the
// engine. False when the position is outside the list.
bool TConformacionCobrosPagos::ModificarRetencion(TTablaRetencion t, int fila, const QString& nro, double base,
                                                  double porc, double importe)
{
    QList<TRRetencionPago> filas = LeerRetenciones(t);
    if (fila < 0 || fila >= filas.size())
        return false;
    TRRetencionPago& f = filas[fila];
    f.NroComprobante = nro.trimmed();
    f.BaseImp = base;
    f.Porc = porc;
    // A row without currency is treated as being in the default one, so the amount can still be
    // converted to the operation's currency.
    const char cod = f.CodDivisa != 0 ? f.CodDivisa : GetCodDivisaDefault();
    AplicaImporte(importe, true, cod, f.CotDivisa, DivisaOperacion, GetCodDivisaDefault(), f.ImporteDiv, f.Importe);
    GuardarRetenciones(t, filas);
    CalcularTotales();
    return true;
}

// Runs the engine's calculation on one row of a payment. Income tax, gross income and social
// security can be calculated; VAT and other withholdings answer false with an empty message.
bool TConformacionCobrosPagos::CalcularRetencion(TTablaRetencion t, int fila, QString& Mensaje)
{
    Mensaje.clear();
    if (TOper != TOperCobranza::TOCPago)
        return false;
    const bool ok = ConMotor([&](TRetencionesConformacion& m) {
        switch (t) {
        case TTablaRetencion::Ganancias: {
            const TResultadoRG830 r = m.CalcularGanancias(fila, m.R.VTTOT.NetoGravado);
            Mensaje = r.Mensaje;
            return r.Ok;
        }
        case TTablaRetencion::IIBB: return m.CalcularIIBB(fila, Mensaje);
        case TTablaRetencion::SUSS: return m.CalcularSUSS(fila, nullptr, Mensaje);
        case TTablaRetencion::IVA:
        case TTablaRetencion::Otra: break;
        }
        return false;
    });
    CalcularTotales();
    return ok;
}

// Offers to impute again when more was entered than the amount to impute. Returns 0 when there is
// nothing to offer or the user declines, and otherwise the answer of the imputation, where 1 means
// that the new vouchers were accepted.
quint8 TConformacionCobrosPagos::AplicaSaldoExcedente2(const TImputarComprobantesImpagos& imputar,
                                                       const TPreguntasPantalla& preguntas)
{
    if (!(Restan < 0) || !EsAComprobantesImpagosAsignado(CImpagos))
        return 0;
    // An excess can go somewhere only if the chosen vouchers have balance left or the party has
    // other vouchers apart from these; otherwise the user is not asked.
    if (SaldoNoImputado == 0 &&
        GetCantComprobantesTipoXEmpresaWNOTIdsComps(E.IdEmpresa, 0, 0, {}, {2}, IdsCompsIN) == 0)
        return 0;
    if (!preguntas.PedirConfirmacion(
            QStringLiteral("La Operación actual, posee un valor Excedente, desea reeimputar el nuevo Valor?")))
        return 0;
    if (!imputar)
        return 0;
    TAComprobantesImpagos nuevos;
    // The new amount proposed is what was entered: with 100 to impute and 120 entered, Restan is
    // -20 and the imputation starts from 120. It may come back changed.
    double importe = TotalPantalla;
    const quint8 r = imputar(TOper, false, FechaImputacion, 0, nuevos, importe, E);
    if (r == 1) {
        // The vouchers and the amount are replaced before the concept is rebuilt, as it compares
        // the imputed sum with ImpAImputar.
        CImpagos = nuevos;
        ImpAImputar = importe;
        ArmaCptoYComprobantes();
        // The voucher takes its figures from the vouchers now settled.
        CalcularTributos();
        CalcularTotales();
    }
    return r;
}

// The amount replaces any balance applied before and is not added to it.
void TConformacionCobrosPagos::AplicarSaldoCtaCte(double importe)
{
    TotSaldoCtaCte = importe;
    CalcularTotales();
}

// Enters cash for what is missing, in the operation's currency, so no conversion takes place.
// Nothing is added when the amount is already covered exactly.
bool TConformacionCobrosPagos::CompletaConEfectivo()
{
    if (Restan == 0)
        return false;
    return AgregarEfectivo(DivisaOperacion, CotizacionOperacion, Restan);
}

namespace {

// Deletes the row at `fila` of one of the composition's tables.
void EliminarFilaDe(const QString& tabla, int fila)
{
    if (fila < 0)
        return;
    // The tables have no key: the row is found by its position, as read.
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * FROM %1").arg(tabla));
    // A position beyond the last row ends the loop without deleting anything.
    int i = 0;
    while (q.next()) {
        if (i++ != fila)
            continue;
        QStringList cond;
        QVariantList valores;
        const QSqlRecord r = q.record();
        for (int c = 0; c < r.count(); ++c) {
            const QString col = r.fieldName(c);
            // Image columns are left out of the condition; the remaining columns identify the row,
            // and large binary values need not be sent back for comparison.
            if (col.startsWith(QLatin1String("Imagen")) || col == QLatin1String("TitularImagen"))
                continue;
            // Null-safe comparison, because many columns may be empty and a plain = would then
            // match no row.
            cond << col + QStringLiteral(" <=> ?");
            valores << r.value(c);
        }
        q.finish();
        // LIMIT 1 removes a single row when two are equal in the compared columns; which of them
        // goes makes no difference to the totals.
        Conexion().queryBound(
            QStringLiteral("DELETE FROM %1 WHERE %2 LIMIT 1").arg(tabla, cond.join(QStringLiteral(" AND "))), valores);
        break;
    }
}

} // namespace

void TConformacionCobrosPagos::EliminarFila(TListaConformacion lista, int fila)
{
    switch (lista) {
    case TListaConformacion::Efectivo: EliminarFilaDe(QStringLiteral("CobroConfEfectivo"), fila); break;
    case TListaConformacion::Transferencias: EliminarFilaDe(QStringLiteral("CobroConfTrfBco"), fila); break;
    case TListaConformacion::NotasCredito: EliminarFilaDe(QStringLiteral("CobroConfNotasCredito"), fila); break;
    case TListaConformacion::Cheques: EliminarFilaDe(QStringLiteral("CobroConfCheques"), fila); break;
    case TListaConformacion::Tarjetas: EliminarFilaDe(QStringLiteral("CobroConfTarjetas"), fila); break;
    }
    // The totals are refreshed before TrasNotasCredito, which reads the remaining credit notes
    // from TotNCs. Without this order it would correct the taxes by the amount of the deleted note
    // too.
    CalcularTotales();
    if (lista == TListaConformacion::NotasCredito)
        TrasNotasCredito();
}

// Removes a withholding and sums again. No new proposal is made, so a row the user deletes does
// not come straight back.
void TConformacionCobrosPagos::EliminarFila(TTablaRetencion t, int fila)
{
    EliminarFilaDe(NombreTablaRetencion(t), fila);
    CalcularTotales();
}

QString TConformacionCobrosPagos::NotasCreditoDisponibles() const
{
    QString ids;
    GetWhereInIdsComprobantesAfectantesSinRelacion(0, 0, E.IdEmpresa, NotasDeCredito + NotasDeCreditoCompra, {}, ids);
    return ids;
}

// Leaves f untouched and returns false when the position is outside the list.
bool TConformacionCobrosPagos::LeerRetencion(TTablaRetencion t, int fila, TRRetencionPago& f)
{
    const QList<TRRetencionPago> filas = LeerRetenciones(t);
    if (fila < 0 || fila >= filas.size())
        return false;
    f = filas[fila];
    return true;
}

void TConformacionCobrosPagos::CambioConceptoRG830(int fila, const QString& CodigoRegimen)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::Ganancias);
    if (fila < 0 || fila >= filas.size())
        return;
    filas[fila].CodigoRegimen = CodigoRegimen;
    // The amounts were computed under the former regime, so they go to 0 until the row is
    // calculated again.
    filas[fila].ImporteDiv = 0;
    filas[fila].Importe = 0;
    GuardarRetenciones(TTablaRetencion::Ganancias, filas);
    CalcularTotales();
}

void TConformacionCobrosPagos::CambioInscripto(int fila, bool EsInscripto)
{
    ConMotor([&](TRetencionesConformacion& m) {
        m.CambioInscripto(fila, EsInscripto);
        return true;
    });
    CalcularTotales();
}

// Like the income-tax case of CalcularRetencion, but on a net payment given by the caller instead
// of the one in VTTOT, and with the engine's full result returned. On other operations the result
// comes back as constructed.
TResultadoRG830 TConformacionCobrosPagos::CalcularRG830(int fila, double PagoActualSinImp)
{
    TResultadoRG830 r;
    if (TOper != TOperCobranza::TOCPago)
        return r;
    ConMotor([&](TRetencionesConformacion& m) {
        r = m.CalcularGanancias(fila, PagoActualSinImp);
        return r.Ok;
    });
    CalcularTotales();
    return r;
}

// Gives the accumulated base and withheld amount for the month of FechaImputacion, not the current
// month: a payment dated 15 March reads from the first to the last day of March. It changes no
// state of the composition.
void TConformacionCobrosPagos::TotalesMesRG830(const QString& CodigoRegimen, double& BaseMes, double& RetenidoMes)
{
    TConsultasRetencionesDb q;
    const TDateTime desde = PrimerDiaDelMes(FechaImputacion);
    const TDateTime hasta = UltimoDiaDelMes(FechaImputacion);
    BaseMes = q.BaseImpAcumuladaGanancias(E.IdEmpresa, CodigoRegimen, desde, hasta);
    RetenidoMes = q.RetenidoGanancias(E.IdEmpresa, CodigoRegimen, desde, hasta);
}

// The engine decides whether the exemption applies and removes the row; the answer tells the
// caller whether the position it holds is gone. The totals are refreshed in both cases.
bool TConformacionCobrosPagos::PresentaCertificadoExencion(int fila)
{
    bool borrada = false;
    ConMotor([&](TRetencionesConformacion& m) {
        borrada = m.PresentaCertificadoExencion(fila);
        return borrada;
    });
    CalcularTotales();
    return borrada;
}

bool TConformacionCobrosPagos::ElegirConceptoSUSS(int fila, const TRConceptoSUSS& Concepto, QString& Mensaje)
{
    Mensaje.clear();
    const bool ok = ConMotor([&](TRetencionesConformacion& m) {
        // A fresh engine knows only the operation and VTTOT, so the stored rows are loaded into it
        // before the calculation that refers to one by position.
        m.R.RetSUSS = LeerRetenciones(TTablaRetencion::SUSS);
        return m.CalcularSUSS(fila, &Concepto, Mensaje);
    });
    CalcularTotales();
    return ok;
}

// Applies a typed percentage. Other withholdings are handled by the engine on any operation; gross
// income and social security are recalculated on payments only. For the remaining combinations
// nothing is stored here and the result is true.
bool TConformacionCobrosPagos::CambioPorcRetencion(TTablaRetencion t, int fila, double Porc, QString& Mensaje)
{
    Mensaje.clear();
    bool ok = true;
    if (t == TTablaRetencion::Otra) {
        ConMotor([&](TRetencionesConformacion& m) {
            m.SalirPorcOtraRetencion(fila, Porc);
            return true;
        });
    } else if (TOper == TOperCobranza::TOCPago && (t == TTablaRetencion::IIBB || t == TTablaRetencion::SUSS)) {
        QList<TRRetencionPago> filas = LeerRetenciones(t);
        if (fila < 0 || fila >= filas.size())
            return false;
        filas[fila].Porc = Porc;
        // Saved before the engine runs: ConMotor does not hand it the rows, so a percentage kept
        // only in filas would not reach the calculation.
        GuardarRetenciones(t, filas);
        ok = ConMotor([&](TRetencionesConformacion& m) {
            return t == TTablaRetencion::IIBB ? m.CalcularIIBB(fila, Mensaje) : m.CalcularSUSS(fila, nullptr, Mensaje);
        });
    }
    CalcularTotales();
    return ok;
}

void TConformacionCobrosPagos::CambioProvinciaIIBB(int fila, quint16 IdProvincia)
{
    QList<TRRetencionPago> filas = LeerRetenciones(TTablaRetencion::IIBB);
    if (fila < 0 || fila >= filas.size())
        return;
    filas[fila].IdProvincia = IdProvincia;
    // The name is stored beside the id, so both are changed together. No amount is touched here,
    // so the totals are not summed again.
    filas[fila].Provincia = GetProvincia(IdProvincia);
    GuardarRetenciones(TTablaRetencion::IIBB, filas);
}

// Replaces a whole row with the edited copy, with the number trimmed and the amount converted to
// the operation's currency. False when the position is outside the list.
bool TConformacionCobrosPagos::GuardarRetencion(TTablaRetencion t, int fila, const TRRetencionPago& f, double importe)
{
    QList<TRRetencionPago> filas = LeerRetenciones(t);
    if (fila < 0 || fila >= filas.size())
        return false;
    TRRetencionPago g = f;
    g.NroComprobante = g.NroComprobante.trimmed();
    const char cod = g.CodDivisa != 0 ? g.CodDivisa : GetCodDivisaDefault();
    AplicaImporte(importe, true, cod, g.CotDivisa, DivisaOperacion, GetCodDivisaDefault(), g.ImporteDiv, g.Importe);
    filas[fila] = g;
    GuardarRetenciones(t, filas);
    CalcularTotales();
    return true;
}

namespace {

// An automatic entry: no table is made here (the cash entry makes its own).
void Auto(TConformacionCobrosPagos& c, TOperCobranza oper, TOrigenImputacion origen,
          const TAComprobantesImpagos& impagos, TDateTime fecha, const TREmpresa& emp, double importe)
{
    c.Tablas.clear();
    // An empty list says that no table has rows, which is known here. Unset, as Abrir leaves it,
    // would mean that the contents must be looked up.
    c.TablasConFilas = QStringList();
    c.EfectivoAuto.reset();
    c.TOper = oper;
    c.OrigenImputacion = origen;
    c.CImpagos = impagos;
    c.E = emp;
    // Currency 0 lets PreparaFrm choose: the party's own, or else the default one.
    c.DivisaOperacion = 0;
    c.ImpAImputar = importe;
    c.Automatica = true;
    // The same order as in Abrir, for the same dependencies, but without creating tables or
    // proposing withholdings.
    c.PreparaFrm(fecha);
    c.ArmaCptoYComprobantes();
    // The voucher takes its net, VAT and other taxes from the figures.
    c.CalcularTributos();
    c.TotNCs = 0;
}

} // namespace

void ConformacionAutoEnEfectivo(TConformacionCobrosPagos& c, TOperCobranza oper, TOrigenImputacion origen,
                                const TAComprobantesImpagos& impagos, TDateTime fecha, const TREmpresa& emp,
                                double importe)
{
    Auto(c, oper, origen, impagos, fecha, emp, importe);
    // PreparaFrm leaves Restan at 0, and AgregarEfectivoAuto enters what Restan says. This call
    // raises it to the whole amount; without it no cash row would be written.
    c.CalcularTotalesTablasVacias();
    // The whole amount in cash, in the operation's currency: only the cash
    // table is set up, holding that row alone.
    c.AgregarEfectivoAuto();
}

void ConformacionAutoSaldoCtaCte(TConformacionCobrosPagos& c, TOperCobranza oper, TOrigenImputacion origen,
                                 TDateTime fecha, const TAComprobantesImpagos& impagos, const TREmpresa& emp,
                                 double importe)
{
    // No table: the balance applied is no row of any.
    Auto(c, oper, origen, impagos, fecha, emp, importe);
    // Set after Auto because PreparaFrm clears it. With 500 to impute, TotalPantalla becomes 500
    // and Restan 0, while TotalTotal is 0 and the account's balance stays as it was.
    c.TotSaldoCtaCte = c.ImpAImputar;
    // No table, nothing to read for their totals.
    c.CalcularTotalesTablasVacias();
}

} // namespace trv
