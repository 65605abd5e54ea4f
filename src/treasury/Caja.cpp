/*
 * Turns vouchers into cash-book rows and takes those rows out again. Each payment means starts
 * from InicializaRCaja, which copies the voucher's data and refuses one without id, then sets
 * amount, sign and means and ends in InsertRegCaja. Sign and rubric both depend on the voucher
 * type and on the sets of collection and payment types, which must be filled beforehand. Removal
 * goes by voucher id and touches all its rows at once.
 */
#include "treasury/Caja.h"

#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "treasury/CajaColumnas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesSentencias.h"

namespace trv {

namespace {

// The movement of the voucher with its amount, currency, rate and means.
// Nothing for a voucher without id.
void Movimiento(const TRComprobante& C, double Importe, char Divisa, double Cotizacion, quint8 TipoMov, TRCaja& Ca,
                bool usuarioActivo)
{
    // Ca is already overwritten when this returns, although no row is written.
    if (!InicializaRCaja(C, RubroCajaDeTipo(C.TipoComprobante), Ca))
        return;
    Ca.Detalle = C.Concepto.str();
    Ca.Importe = Importe;
    Ca.Divisa = Divisa;
    Ca.Cotizacion = Cotizacion;
    Ca.TipoMovCaja = TipoMov;
    Ca.Estado = 20;
    // Replaces only IdUsuario; IdUsuarioAlta keeps the voucher's user. Cheque and transfer rows
    // keep the voucher's user in both, unless it is 0.
    if (usuarioActivo)
        Ca.IdUsuario = UsuarioActivo.IdUsuario;
    InsertRegCaja(Ca);
}

bool EsPago(quint8 tipo) { return ComprobantesPagos.contains(tipo); }

} // namespace

void VaciarRCaja(TRCaja& Ca) { Ca = TRCaja(); }

bool InicializaRCaja(const TRComprobante& C, char CajaRubrosIntCodOper, TRCaja& Ca)
{
    // Clearing first keeps a reused record from carrying over the cheque, bank or card of an
    // earlier movement.
    VaciarRCaja(Ca);
    Ca.IdEntidad = C.IdEntidad;
    Ca.IdSucursal = C.IdSucursal;
    Ca.IdPtoVta = C.IdPtoVta;
    Ca.IdComprobante = C.IdComprobante;
    Ca.TipoCompOri = C.TipoComprobante;
    Ca.Fecha = C.Fecha;
    Ca.Hora = C.Hora;
    Ca.IdEmpreOri = C.IdEmpresa;
    Ca.IdUsuarioAlta = C.IdUsuario;
    Ca.IdUsuario = C.IdUsuario;
    // A code of 0 becomes an empty string; converting it directly would store a one-character
    // string holding a null character.
    Ca.TipoRubroCaja = CajaRubrosIntCodOper != 0 ? QString(QChar::fromLatin1(CajaRubrosIntCodOper)) : QString();
    return C.IdComprobante != 0;
}

void InsertRegCaja(const TRCaja& Ca)
{
    // Works on a copy, so the caller's record does not show the user filled in here.
    TRCaja r = Ca;
    if (r.IdUsuario == 0)
        r.IdUsuario = UsuarioActivo.IdUsuario;
    Conexion().exec(ColumnasCaja().insert(r));
}

char RubroCajaDeTipo(quint8 TipoComprobante)
{
    // Later tests win: a type in both sets ends as 'E', and 106, 110 and 40 override whatever the
    // sets gave.
    char c = 0;
    if (ComprobantesCobros.contains(TipoComprobante))
        c = 'J';
    if (ComprobantesPagos.contains(TipoComprobante))
        c = 'E';
    if (TipoComprobante == 106)
        c = 'D';
    else if (TipoComprobante == 110)
        c = 'L';
    else if (TipoComprobante == 40)
        c = 'F';
    return c;
}

void CajaPagoContado(const TRComprobante& C, double Importe, char Divisa, double Cotizacion)
{
    const quint8 t = C.TipoComprobante;
    // The list differs from the one in CajaPagoCheque. Type 110 is absent here, so unless it
    // counts as a payment its cash of 950 stays +950 while its cheque is negated; type 40 is the
    // reverse case.
    const bool negativo = t == 40 || t == 106 || EsPago(t);
    TRCaja Ca;
    Movimiento(C, negativo ? -Importe : Importe, Divisa, Cotizacion, TipoMovCajaEfectivo, Ca, true);
}

void CajaPagoCheque(const TRComprobante& C, const TChequeCaja& Ch)
{
    const quint8 t = C.TipoComprobante;
    const bool negativo = t == 106 || t == 110 || EsPago(t);
    TRCaja Ca;
    if (!InicializaRCaja(C, RubroCajaDeTipo(t), Ca))
        return;
    Ca.Detalle = C.Concepto.str();
    Ca.Importe = negativo ? -Ch.Importe : Ch.Importe;
    Ca.Divisa = Ch.Divisa;
    Ca.Cotizacion = Ch.Cotizacion;
    Ca.TipoMovCaja = TipoMovCajaCheque;
    Ca.IdCheque = Ch.IdCheque;
    // The own account wins: with IdBancoPropio 3 and IdEntidadBancaria 8 the row gets 3, and with
    // 0 and 8 it gets 8. The row alone does not tell which kind of id it holds.
    Ca.IdBanco = Ch.IdBancoPropio != 0 ? Ch.IdBancoPropio : Ch.IdEntidadBancaria;
    Ca.Estado = 20;
    InsertRegCaja(Ca);
}

void CajaPagoTransferencia(const TRComprobante& C, const TRComprobante& Trnf)
{
    TRCaja Ca;
    if (!InicializaRCaja(C, RubroCajaDeTipo(C.TipoComprobante), Ca))
        return;
    Ca.Detalle = C.Concepto.str();
    // Only payments change sign here: a total of 500 becomes -500 for them and stays 500 for 40,
    // 106 and 110 outside that set.
    Ca.Importe = EsPago(C.TipoComprobante) ? -Trnf.Total : Trnf.Total;
    Ca.Divisa = Trnf.Divisa;
    Ca.TipoMovCaja = TipoMovCajaTransferencia;
    Ca.IdBanco = Trnf.IdCodigoEntregado;
    Ca.Estado = 20;
    InsertRegCaja(Ca);
}

bool DeleteRegCaja(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    // Without this test an id of 0 would match any rows stored without a voucher.
    if (IdComp <= 0)
        return false;
    return Intentar([&] {
        return EjecutarSentencia(SentenciaBorrarOMarcar(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"),
                                                        IdComp, BorradoFisico, EstadoAE, QStringLiteral(";")));
    });
}

bool DeleteRegGasto(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    if (IdComp <= 0)
        return false;
    // As in DeleteRegCaja, Intentar turns a database error into false, so the caller must check
    // the result to notice it.
    return Intentar([&] {
        return EjecutarSentencia(SentenciaBorrarOMarcar(QStringLiteral("CajaGas"), QStringLiteral("Id_Comprobante"),
                                                        IdComp, BorradoFisico, EstadoAE, QStringLiteral(";")));
    });
}

} // namespace trv
