/*
 * Decides whether a company may take an operation on account. CheckLimiteCtaCte collects the
 * figures into a TRVerificadorCredito, converts the operation into the company's currency and
 * passes the record to the money verdict, then compares the age of the oldest unpaid voucher when
 * that check applies. The record carries the state between steps: ResumenRiesgoFinanciero only
 * formats it, so VeredictoLimiteCredito must have stored the available credit first. The check is
 * not purely a query, since a failed days verdict can change the company's state.
 */
#include "treasury/CreditoCtaCte.h"

#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/ImporteExacto.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "treasury/Cheques.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/RelojTesoreria.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OtrosTributos.h"
#include "vouchers/TComprobantes.h"

#include <algorithm>

namespace trv {

namespace {

// Entity state of a company blocked for every operation.
constexpr quint8 kEstadoEmpresaBloqueada = 45;
// Delivery notes not yet invoiced.
constexpr quint8 kEstadoRemitoNoFacturado = 8;
// Unpaid vouchers.
constexpr quint8 kEstadoImpago = 2;

QVariant CampoSucursal(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }
bool OpcionSucursal(const char* campo) { return VariantABool(CampoSucursal(campo)); }

// Sums and comparisons run on ImporteExacto because in double 0.1 + 0.2 lands slightly above 0.3,
// enough to tip a verdict right at the limit.
ImporteExacto Exacto(double v) { return ImporteExacto::DesdeReal(v); }

} // namespace

bool VeredictoLimiteCredito(TRVerificadorCredito& rvc)
{
    const ImporteExacto limite = Exacto(rvc.LimiteCC);
    const ImporteExacto usadoYOperacion = Exacto(rvc.SaldoCC) + Exacto(rvc.ChqEnCartera) + Exacto(rvc.ChqEntregados) +
                                          Exacto(rvc.RemitosNoFacutados) + Exacto(rvc.TotalOperacion);
    // Stored before the verdict and whatever it is, so it may be zero or negative. Limit 1000,
    // balance 700, cheques 100 and operation 200 leave 0, and the strict comparison below refuses
    // the operation.
    rvc.CreditoDisponibleResult = (limite - usadoYOperacion).real();
    return limite.esCero() || usadoYOperacion < limite;
}

TResumenRiesgoFinanciero ResumenRiesgoFinanciero(const TRVerificadorCredito& rvc, const QString& AbrevDivisa)
{
    const auto monto = [](double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); };
    TResumenRiesgoFinanciero r;
    r.Limite = AbrevDivisa + QLatin1Char(' ') + monto(rvc.LimiteCC);
    r.Saldo = AbrevDivisa + QLatin1Char(' ') + monto(rvc.SaldoCC);
    r.Operacion = monto(rvc.TotalOperacion);
    r.ChqEnCartera = monto(rvc.ChqEnCartera);
    r.ChqEntregados = monto(rvc.ChqEntregados);
    r.Remitos = monto(rvc.RemitosNoFacutados);
    r.Dias = QString::number(rvc.CantidadDiasCompsImpagos);
    const ImporteExacto usado = Exacto(rvc.SaldoCC) + Exacto(rvc.TotalOperacion) + Exacto(rvc.ChqEnCartera) +
                                Exacto(rvc.ChqEntregados) + Exacto(rvc.RemitosNoFacutados);
    r.TotalUtilizado = monto(usado.real());
    r.Disponible = monto(rvc.CreditoDisponibleResult);
    r.LabelDisponible = QStringLiteral("Crédito Disponible ") + AbrevDivisa;
    // Zero counts as exceeding, in line with the strict comparison in VeredictoLimiteCredito.
    r.Excede = rvc.CreditoDisponibleResult <= 0;
    r.Informacion = r.Excede ? QStringLiteral("La Empresa EXCEDE el Límite de Crédito.")
                             : QStringLiteral("La Empresa posee Crédito Disponible");
    return r;
}

// With a limit of 30, 29 days pass and 30 do not. A limit of 0 could never pass, so the caller
// skips the check in that case.
bool VeredictoDiasCredito(quint16 Dias, quint16 LimiteDias) { return Dias < LimiteDias; }

bool CheckLimiteCtaCte(qint32 IdEmp, double ValorAImputar, char CodDivisa, TRVerificadorCredito& rvc)
{
    // Cleared before any early return, so a refusal never leaves figures from a previous company.
    rvc = TRVerificadorCredito{};
    if (IdEmp == 0 || !EmpresaTieneCtaCte(IdEmp))
        return false;
    TREmpresa E;
    if (!GetREmpresa(EmpOrdXId, IdEmp, E) || E.IdEmpresa == 0)
        return false;

    rvc.IdEmpresa = E.IdEmpresa;
    // The company's own limit wins when positive; otherwise the branch's applies. If that is 0
    // too, the verdict treats the company as unlimited.
    rvc.LimiteCC = E.LimiteCtaCte > 0 ? E.LimiteCtaCte : VariantAReal(CampoSucursal("LimiteCtaCte"));
    rvc.SaldoCC = GetSaldoCtaCteDeEmpresa(E.IdEmpresa);
    // A setting that is off leaves its figure at the 0 of the cleared record, which drops it from
    // the sum.
    if (OpcionSucursal("ChequearLimiteCtaCteCChqCartera"))
        rvc.ChqEnCartera = GetChequesDeEmpresaEnCartera(E.IdEmpresa);
    if (OpcionSucursal("ChequearLimiteCtaCteCChqEntregado"))
        rvc.ChqEntregados = GetChequesDeEmpresaEntregadosA3ros(E.IdEmpresa);
    if (OpcionSucursal("ChequearLimiteCtaCteCRemitosNF"))
        rvc.RemitosNoFacutados = GetImporteTotalxTipoComp(true, E.IdEmpresa, Remitos,
                                                          SetOfEstadoComprobante{kEstadoRemitoNoFacturado}, 0, 0);

    const char divisaEmpresa = E.Divisa != 0 ? E.Divisa : GetDivisaDeEmpresa(E.IdEmpresa);
    // The other figures are added to this one without conversion, so it must be in the company's
    // currency. An operation with currency code 0 is taken to be in it already.
    rvc.TotalOperacion = (CodDivisa != 0 && CodDivisa != divisaEmpresa)
                             ? PasarADivisa(ValorAImputar, CodDivisa, divisaEmpresa)
                             : ValorAImputar;

    const bool porLimite = VeredictoLimiteCredito(rvc);
    rvc.CantidadDiasCompsImpagos = 0;
    if (!OpcionSucursal("ChequearLimiteCtaCteCantidadDiasComprobantesImpagos") || E.LimiteDiasCompImpagos == 0)
        return porLimite;

    const qint32 idMasViejo =
        GetFirstIdCompXEmpresaXFecha(ComprobantesConSaldo, SetOfEstadoComprobante{kEstadoImpago}, E.IdEmpresa);
    const TDateTime fecha = idMasViejo != 0 ? GetFechaComprobante(idMasViejo) : TDateTime(0);
    if (fecha == 0)
        return porLimite;

    // Clamped before narrowing: as quint16, -1 would turn into 65535 and 70000 into 4464, giving a
    // false age.
    const int dias = DiasEntreFechas(fecha, ToTDateTime(HoraServidorTesoreria()));
    rvc.CantidadDiasCompsImpagos = quint16(std::clamp(dias, 0, 65535));
    const bool porDias = VeredictoDiasCredito(rvc.CantidadDiasCompsImpagos, E.LimiteDiasCompImpagos);
    // Only the days verdict blocks the company; being over the limit refuses the operation but
    // leaves its state alone.
    if (!porDias && LeerINIBool(SeccionIniSistema(), QStringLiteral("EsVelin")))
        SetEmpresaEstado(E.IdEmpresa, kEstadoEmpresaBloqueada);
    // The customer must be within its limit and within its days: a recent
    // oldest voucher does not let a customer over its limit through.
    return porLimite && porDias;
}

} // namespace trv
