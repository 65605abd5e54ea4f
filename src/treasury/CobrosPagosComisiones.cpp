#include "treasury/CobrosPagosComisiones.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/settings/Log.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentasColumnas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QtMath>

namespace trv {

namespace {

const QString kErrorComisionVendedor = QStringLiteral("Error Pagando Comisiones de vendedor");

constexpr quint8 kTipoComision = 113;
constexpr quint8 kTipoDevolucionComision = 112;
constexpr quint8 kTipoDescuentoComision = 111;
// The company that receives the commissions paid on behalf of a third party.
constexpr qint32 kIdEmpresaPorCuentaYOrden = 201;

// A commission voucher could not be written: the caller logs it and
// reports the commission as not paid.
class ErrorComision : public AppError {
public:
    ErrorComision() : AppError(QStringLiteral("no se pudo escribir")) {}
};

// The reason a commission of the voucher C was not paid, into the log.
void LogFallaComision(const TRComprobante& C, const QString& motivo)
{
    AgregaLOG(kErrorComisionVendedor + QStringLiteral(" (comprobante %1): ").arg(C.IdComprobante) + motivo);
}

void Exigir(bool hecho)
{
    if (!hecho)
        throw ErrorComision();
}

bool ComisionaPorCuentaYOrden()
{
    return LeerINIBool(SeccionIniSistema(), QStringLiteral("EsCorvaComisionaPorCuentaYOrden"));
}

// A flag of the active branch's row, read as it stands now.
bool OpcionSucursal(const char* campo)
{
    if (!ExisteDataModule())
        return false;
    Conexion().MyTSucursales.refresh();
    return Conexion().MyTSucursales.value(QLatin1String(campo)).toBool();
}

// "* FA 0003-00001234 CUSTOMER NAME", cut to 80 characters.
QString EtiquetaComprobante(const TRComprobante& V)
{
    return (QStringLiteral("* ") + GetNombreAbrevTipoComp(V.TipoComprobante) + QLatin1Char(' ') +
            CompletarPtoVtaYNroCompStr(V.NroPtoVta.str(), V.NroComprobante.str()) + QLatin1Char(' ') +
            V.NombreEmpresa.str())
        .left(80);
}

TREmpresa EmpresaPorId(qint32 id)
{
    TREmpresa e;
    Exigir(id != 0 && GetREmpresa(EmpOrdXId, id, e));
    return e;
}

// The commission's movement in the salesman's or collector's account: the
// commission voucher K as its voucher, keyed to the voucher that caused it
// (IdComprobante) with K as second id, so that the annulment of that voucher
// reaches it. The database routine derives a movement from the voucher its
// id names, which here is the collection or note and not the commission, so
// the movement is computed from K by the program's own rule.
void InsertRegCtaCteComision(const TRComprobante& K, qint32 IdCompOrigen, double Importe)
{
    TRComprobante X = K;
    X.IdComprobante = IdCompOrigen;
    X.IdSubComprobante = K.IdComprobante;
    X.Total = Importe;
    Conexion().exec(ColumnasCtaCte().insert(ArmarRCtaCteDeComprobante(X)));
}

// Is there already a commission, not annulled nor deleted, for the voucher:
// one applied to it (the commission as the applying voucher) or one linked
// through the collection that paid it (the commission as sub-voucher)?
bool ExisteComisionDelComprobante(qint32 IdCompAfectado)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) AS Result\n"
                                       "FROM ComprobantesAfectadosSaldos\n"
                                       "WHERE (Id_ComprobanteAfectado = %1)AND\n"
                                       "      ((Tipo = %2)OR(TipoSub = %2))AND\n"
                                       "      %3;")
                            .arg(IntMySqlStr(IdCompAfectado))
                            .arg(kTipoComision)
                            .arg(GetFiltrosGralesSQLStr({fgEAnulado, fgEEliminado}, QString()));
    return Valor<qint64>(sql) != 0;
}

// The relation row through which the collection's annulment finds the
// voucher K the commission raised (the commission itself, or on behalf of a
// third company the customer's refund or discount): the collection applying,
// K as sub-voucher; such a row moves no balance. A voucher that cannot be
// linked would stay in force with nothing to reach it: it is marked deleted
// before the failure is reported.
void Vincular(qint32 IdCobro, const TRComprobante& K, qint32 IdCompAfectado)
{
    if (InsertRegRelacionCompsSaldos(IdCobro, K.IdComprobante, IdCompAfectado, 0, K.Total, 0, K.Estado))
        return;
    try {
        SetEstadoManualComp(K.IdComprobante, 22);
    } catch (const DbError& x) {
        // The failure below is what the caller hears of; this one is logged.
        LogFallaComision(K, x.text());
    }
    throw ErrorComision();
}

// The commission voucher of the salesman of V for V, dated Fecha, in V's
// currency at V's rate, owed in full; not yet written. False when the
// salesman's voucher cannot be prepared.
// The customer's refund (112) or discount (111) of a commission paid on
// behalf of a third company: the new commission on V's behalf, dated Fecha,
// in V's currency, written with its link to IdAplicante (the operation, or
// the credit note itself) and its current-account entry.
void GrabarDevolucionComision(TRComprobante& D, double Importe, TDateTime Fecha, const QString& Prefijo,
                              const TRComprobante& V, qint32 IdAplicante, TOperacionEnCurso* op)
{
    D.Total = Importe;
    D.Saldo = 0;
    D.Fecha = Fecha;
    D.Concepto = (Prefijo + ArmaPtoVtaYNroComp(V.NroPtoVta.str(), V.NroComprobante.str())).left(80);
    D.Divisa = V.Divisa;
    D.CotizacionDivisa = V.CotizacionDivisa;
    Exigir(InsertRegComprobante(D, op));
    Vincular(IdAplicante, D, V.IdComprobante);
    Exigir(InsertRegCtaCte(D));
}

bool NuevaComisionVendedor(const TRComprobante& V, TDateTime Fecha, TRComprobante& K, TOperacionEnCurso* op)
{
    const TREmpresa S = EmpresaPorId(V.IdVendedor);
    if (!InicializaRComp(S, kTipoComision, K, op))
        return false;
    K.IdVendedor = S.IdEmpresa;
    K.CodigoVendedor = S.Codigo.str();
    K.Fecha = Fecha;
    K.FechaPago = Fecha;
    K.Divisa = V.Divisa;
    K.CotizacionDivisa = V.CotizacionDivisa;
    K.Concepto = EtiquetaComprobante(V);
    K.Total = V.ImporteComisionVendedor;
    K.Saldo = V.ImporteComisionVendedor;
    return true;
}

// A commission voucher of company Emp for the voucher V (commissions paid on
// behalf of a third party): the company as its own salesman, the concept
// naming it and V, the amount owed. False when the number was refused.
bool ComisionPorCuentaYOrden(const TREmpresa& Emp, const TRComprobante& V, TDateTime Fecha, double Importe,
                             TRComprobante& K, TOperacionEnCurso* op)
{
    if (!InicializaRComp(Emp, kTipoComision, K, op))
        return false;
    K.IdEmpresa = Emp.IdEmpresa;
    K.IdVendedor = Emp.IdEmpresa;
    K.CodigoVendedor = Emp.Codigo.str();
    K.Fecha = Fecha;
    K.FechaPago = Fecha;
    K.Concepto =
        (QStringLiteral("* Vendedor : ") + Emp.Codigo.str() + QStringLiteral(" por ") + EtiquetaComprobante(V).mid(2))
            .left(80);
    K.Total = Importe;
    K.Saldo = Importe;
    K.Estado = 2;
    Exigir(InsertRegComprobante(K, op));
    return true;
}

// The outcome of one voucher's salesman commission.
enum class Paso { Siguiente, Terminar };

// A sales voucher with a salesman: the kind that pays a commission.
bool PagaComisionDeVendedor(const TRComprobante& V)
{
    return (FacturasDeVenta.contains(V.TipoComprobante) || NotasDeCredito.contains(V.TipoComprobante) ||
            NotasDeDebito.contains(V.TipoComprobante)) &&
           V.IdVendedor != 0;
}

// Left unpaid by this operation: its commission waits for the branch's
// switch.
bool QuedaImpago(const TRComprobanteImpago& e) { return e.EstadoPos != 1 && e.C.Estado == 2; }

Paso ComisionVendedorDe(const TRComprobante& Cobro, const TRComprobanteImpago& e, bool liquidaImpagos, bool porCuenta,
                        TOperacionEnCurso* op)
{
    TRComprobante V = e.C;
    if (!PagaComisionDeVendedor(V))
        return Paso::Siguiente;
    if (QuedaImpago(e) && !liquidaImpagos)
        return Paso::Siguiente;
    if (porCuenta && Recibos.contains(Cobro.TipoComprobante))
        return Paso::Siguiente;
    if (ExisteComisionDelComprobante(V.IdComprobante))
        return Paso::Siguiente;

    TRComprobante K;
    if (!NuevaComisionVendedor(V, Cobro.Fecha, K, op))
        return Paso::Siguiente;
    K.Estado = 2;
    Exigir(InsertRegComprobante(K, op));

    // Linked to the collection whether or not the voucher is settled: the
    // collection applying, the commission as sub-voucher, the voucher as
    // the one applied to. Such rows move no balance.
    Vincular(Cobro.IdComprobante, K, V.IdComprobante);
    InsertRegCtaCteComision(K, Cobro.IdComprobante, InvertirSigno(K.Total));

    if (V.ImporteComisionVendedor == 0 || !porCuenta)
        return Paso::Siguiente;

    // Paid on behalf of a third company: the commission is worked out again
    // on the voucher's amounts, given back to the customer and paid to the
    // third company instead of the salesman.
    const TREmpresa G = EmpresaPorId(V.IdEmpresa);
    TRComprobante D;
    if (!InicializaRComp(G, kTipoDevolucionComision, D, op))
        return Paso::Terminar;
    const double nueva = GetPorc(V.SubTotal + GetImporteDescuentoComprobante(V.IdComprobante), V.PorcComisionVendedor);
    V.ImporteComisionVendedor = nueva;

    TRComprobante X = K;
    X.Total = InvertirSigno(nueva);
    Exigir(UpdateRegComprobante(X));

    // Linked to the collection before anything else is written for it, so
    // that the collection's annulment reaches the refund and all it moved.
    GrabarDevolucionComision(D, nueva, Cobro.Fecha, QStringLiteral("Devolución Comp."), V, Cobro.IdComprobante, op);

    // The voucher as it stands now (the payment already gave it its new
    // balance and state): the refund comes off that balance.
    // The application is recorded first, with the balance it found: a
    // failure before the balance changes then leaves a record the
    // annulment recognises as never applied, and none can change the
    // balance without a record to give it back by.
    TRComprobante actual;
    Exigir(GetRComprobante(V.IdComprobante, actual));
    const double saldoAntes = actual.Saldo;
    actual.ImporteComisionVendedor = nueva;
    actual.Saldo = DecimalNumber::FromDouble(actual.Saldo - D.Total).toDouble();
    Exigir(
        InsertRegRelacionCompsSaldos(D.IdComprobante, 0, V.IdComprobante, saldoAntes, D.Total, actual.Saldo, D.Estado));
    Exigir(UpdateRegComprobante(actual));

    Exigir(DeleteRegCtaCteXSubComp(K.IdComprobante, false, 22));

    TRComprobante K201;
    if (!ComisionPorCuentaYOrden(EmpresaPorId(kIdEmpresaPorCuentaYOrden), V, Cobro.Fecha, nueva, K201, op))
        return Paso::Siguiente;
    // Linked to the collection like the salesman's, so that its annulment
    // reaches this one too.
    Vincular(Cobro.IdComprobante, K201, V.IdComprobante);
    InsertRegCtaCteComision(K201, Cobro.IdComprobante, InvertirSigno(K201.Total));
    return Paso::Siguiente;
}

} // namespace

bool PagarComisionVendedor(const TRComprobante& Cobro, const TAComprobantesImpagos& CImpagos, TOperacionEnCurso* op)
{
    if (!EsAComprobantesImpagosAsignado(CImpagos))
        return true;
    // The branch's switch matters only for a commission of a voucher left
    // unpaid: it is read only when there is one.
    bool algunoImpago = false;
    for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
        const TRComprobanteImpago& e = CImpagos[i];
        if (PagaComisionDeVendedor(e.C) && QuedaImpago(e) && EsRComprobanteAsignado(e.C))
            algunoImpago = true;
    }
    const bool liquidaImpagos = algunoImpago && OpcionSucursal("LiquidarComisionesCompImpagos");
    const bool porCuenta = ComisionaPorCuentaYOrden();
    bool resultado = true;
    for (int i = 1; i <= CMaxComprobantesImpagos; ++i) {
        const TRComprobanteImpago& e = CImpagos[i];
        if (!EsRComprobanteAsignado(e.C))
            continue;
        try {
            if (ComisionVendedorDe(Cobro, e, liquidaImpagos, porCuenta, op) == Paso::Terminar)
                break;
        } catch (const ErrorComision&) {
            LogFallaComision(e.C, QStringLiteral("no se pudo escribir"));
            resultado = false;
        } catch (const DbError& x) {
            LogFallaComision(e.C, x.text());
            resultado = false;
        } catch (const AppError& x) {
            LogFallaComision(e.C, x.text());
            resultado = false;
        }
    }
    if (!resultado)
        throw AppError(kErrorComisionVendedor);
    return true;
}

namespace {

void ComisionNotaCredito(const TRComprobante& NC, TOperacionEnCurso* op)
{
    TRComprobante C = NC;
    TRComprobante K;
    if (!NuevaComisionVendedor(C, C.Fecha, K, op))
        return;
    Exigir(InsertRegComprobante(K, op));
    InsertRegCtaCteComision(K, C.IdComprobante, PasarAPositivo(K.Total));

    if (!ComisionaPorCuentaYOrden())
        return;

    const TREmpresa G = EmpresaPorId(C.IdEmpresa);
    TRComprobante D;
    if (!InicializaRComp(G, kTipoDescuentoComision, D, op))
        return;
    const double nueva =
        GetPorc(qAbs(C.SubTotal) + qAbs(GetImporteDescuentoComprobante(C.IdComprobante)), C.PorcComisionVendedor);
    C.ImporteComisionVendedor = nueva;
    // Linked to the note (applying and applied, the discount as
    // sub-voucher), as a collector's commission is to its collection.
    GrabarDevolucionComision(D, nueva, C.Fecha, QStringLiteral("Descuento Comp."), C, C.IdComprobante, op);
    if (D.Divisa != G.Divisa) {
        // The customer's account is kept in the customer's currency.
        TRCtaCte R;
        Exigir(GetRCtaCte(D.IdComprobante, R));
        R.Divisa = G.Divisa;
        R.Importe = TruncadoTest(PasarADivisaXCotizaciones(D.Total, GetDivisaValor(D.Divisa), GetDivisaValor(G.Divisa)),
                                 quint8(GetCDDef()));
        UpdateRegCtaCte(R);
    }
    Exigir(InsertRegRelacionCompsSaldos(D.IdComprobante, 0, C.IdComprobante, 0, D.Total, C.Saldo, D.Estado));
    Exigir(DeleteRegCtaCteXSubComp(K.IdComprobante, false, 22));

    TRComprobante K201;
    if (!ComisionPorCuentaYOrden(EmpresaPorId(kIdEmpresaPorCuentaYOrden), C, C.Fecha, nueva, K201, op))
        return;
    InsertRegCtaCteComision(K201, C.IdComprobante, PasarAPositivo(K201.Total));
}

} // namespace

bool PagarComisionVendedorPorNotaCredito(const TRComprobante& C, TOperacionEnCurso* op)
{
    if (!EsRComprobanteAsignado(C) || !NotasDeCredito.contains(C.TipoComprobante) || C.IdVendedor == 0)
        return true;
    try {
        ComisionNotaCredito(C, op);
        return true;
    } catch (const ErrorComision&) {
        LogFallaComision(C, QStringLiteral("no se pudo escribir"));
    } catch (const DbError& x) {
        LogFallaComision(C, x.text());
    } catch (const AppError& x) {
        LogFallaComision(C, x.text());
    }
    throw AppError(kErrorComisionVendedor);
}

bool PagarComisionCobrador(TRComprobante& Cobro, qint32 IdCobrador, const TConformacionCobrosPagos* W,
                           TOperacionEnCurso* op)
{
    try {
        // The branch's switch is read last: only a collection from the menu
        // with a collector can pay one.
        if (!EsRComprobanteAsignado(Cobro) || W == nullptr || W->OrigenImputacion != TOrigenImputacion::TOIMenu ||
            IdCobrador == 0 || !OpcionSucursal("UsaCobradores"))
            return true;
        if (YaImputoComisionDelComprobante(Cobro.IdComprobante, IdCobrador))
            return true;

        double porc = GetPorcComisionCobrador(Cobro.IdEmpresa);
        if (porc == 0)
            porc = GetPorcComisionCobrador(IdCobrador);
        if (porc == 0)
            return true;

        const TREmpresa C = EmpresaPorId(IdCobrador);
        TRComprobante K;
        if (W && W->Operacion)
            op = W->Operacion;
        if (!InicializaRComp(C, kTipoComision, K, op))
            return true;
        K.Fecha = Cobro.Fecha;
        K.Concepto = EtiquetaComprobante(Cobro);
        K.Total = GetPorc(Cobro.Total, porc);
        Exigir(InsertRegComprobante(K, op));
        Vincular(Cobro.IdComprobante, K, Cobro.IdComprobante);
        // Keyed to the collection, the commission as second id: the
        // collection's annulment reaches it, and a second call finds it.
        InsertRegCtaCteComision(K, Cobro.IdComprobante, InvertirSigno(K.Total));

        Cobro.IdVendedor = C.IdEmpresa;
        Cobro.CodigoVendedor = C.Codigo.str();
        Cobro.PorcComisionVendedor = porc;
        Cobro.ImporteComisionVendedor = K.Total;
        Exigir(UpdateRegComprobante(Cobro));
        return true;
    } catch (const ErrorComision&) {
        LogFallaComision(Cobro, QStringLiteral("no se pudo escribir la comisión del cobrador"));
    } catch (const DbError& x) {
        LogFallaComision(Cobro, x.text());
    } catch (const AppError& x) {
        LogFallaComision(Cobro, x.text());
    }
    return false;
}

} // namespace trv
