#include "treasury/CobrosPagosGuardar.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CobrosPagosComisiones.h"
#include "treasury/CobrosPagosMedios.h"
#include "treasury/CobrosPagosRetenciones.h"
#include "treasury/CobrosPagosServicios.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/IniSwitches.h"

#include <optional>

namespace trv {

namespace {

TPedirNroCompLegal& PedirNro()
{
    static TPedirNroCompLegal f;
    return f;
}

TPedirNotaComprobante& PedirNota()
{
    static TPedirNotaComprobante f;
    return f;
}

THabilitarConformacion& Habilitar()
{
    static THabilitarConformacion f;
    return f;
}

bool IniSi(const char* clave) { return LeerINIBool(SeccionIniSistema(), QLatin1String(clave)); }

// A switch of the active branch's row.
bool ReglaSucursalActiva(const char* columna)
{
    const QVariant v = Conexion().scalar(QStringLiteral("SELECT %1 FROM Sucursales WHERE Id_Sucursal = %2")
                                             .arg(QLatin1String(columna), IntMySqlStr(GetIdSucursalActiva())));
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

quint8 CodCondIVAPropia()
{
    const QVariant v = Conexion().scalar(QStringLiteral("SELECT CodCondIVA FROM entidades WHERE Id_Entidad = %1")
                                             .arg(IntMySqlStr(GetIdEntidadActiva())));
    return quint8(v.toInt());
}

// The window is disabled for the whole save and enabled again on every way
// out.
class VentanaDeshabilitada {
public:
    VentanaDeshabilitada()
    {
        if (Habilitar())
            Habilitar()(false);
    }
    ~VentanaDeshabilitada() { Habilita(); }
    void Habilita()
    {
        if (m_deshabilitada && Habilitar())
            Habilitar()(true);
        m_deshabilitada = false;
    }

private:
    bool m_deshabilitada = true;
};

// The manual-number loop: true when there is nothing to ask or a free
// number was typed (it goes into the voucher and the point of sale into W);
// false when the dialog was cancelled.
bool NumeroManual(TConformacionCobrosPagos& W, TRComprobante& C, quint8 tipo)
{
    if (!ReglaSucursalActiva("PreguntaNroRecibo"))
        return true;
    for (;;) {
        qint32 pto = W.IdPtoVtaConformacion;
        QString nro;
        const quint8 r = PedirNro() ? PedirNro()(GetNombreTipoComp(tipo), true, tipo, pto, nro) : quint8(0);
        if (r != 1)
            return false;
        nro = nro.trimmed();
        if (nro.isEmpty())
            continue;
        const bool usado = EsBrisel() ? ExisteComprobanteXNroStr(tipo, GetNroPtoVta(quint16(pto)), nro, true)
                                      : ExisteComprobanteXNro(quint16(pto), tipo, nro, true);
        if (usado)
            continue;
        W.IdPtoVtaConformacion = pto;
        C.IdPtoVta = pto;
        C.NroPtoVta = GetNroPtoVta(quint16(pto)).left(4);
        C.NroComprobante = nro.left(20);
        return true;
    }
}

// Printing, the note and the e-mail of a printable voucher.
void Imprimir(TConformacionCobrosPagos& W, const TRComprobante& C)
{
    TServiciosCobrosPagos& s = ServiciosCobrosPagos();
    if (!ComprobantesImprimibles.contains(C.TipoComprobante) || !s.DeterminarTipoForm || !s.DeterminarTipoForm(C, 0))
        return;
    QString nota = GetTipoCompNota(C.IdPtoVta, C.TipoComprobante);
    if (nota.isEmpty())
        nota = W.Nota;
    if (s.FormPoseeNota && s.FormPoseeNota() && PedirNota() &&
        PedirNota()(QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(C.TipoComprobante), nota) == 1) {
        Conexion().exec(QStringLiteral("INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_Comp, Id_PtoVta, Fecha, "
                                       "Tipo, NroPtoVta, TotalFinal, Nota, Estado) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, "
                                       "%9, 20)")
                            .arg(IntMySqlStr(C.IdEntidad), IntMySqlStr(C.IdSucursal), IntMySqlStr(C.IdComprobante),
                                 IntMySqlStr(C.IdPtoVta), FechaMySqlSTR(C.Fecha), IntMySqlStr(C.TipoComprobante),
                                 StrMySqlStr(C.NroPtoVta.str()), RealMySqlStr(9, C.Total), StrMySqlStr(nota)));
    }
    W.MensajeEstado = QStringLiteral("Imprimiendo ") + ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    if (s.ImprimirComprobante)
        s.ImprimirComprobante(C);
    W.MensajeEstado.clear();
    if (s.MailActivo && s.MailActivo() && s.EnviarComprobanteXMail)
        s.EnviarComprobanteXMail(C);
}

// A customer blocked for old unpaid vouchers is active again when its
// oldest voucher with a balance is now within its limit of days.
void LiberarCredito(const TConformacionCobrosPagos& W)
{
    if (!IniSi("EsVelin") || W.TOper != TOperCobranza::TOCCobro ||
        !ReglaSucursalActiva("ChequearLimiteCtaCteCantidadDiasComprobantesImpagos") || W.E.LimiteDiasCompImpagos == 0)
        return;
    const TDateTime hoy = ToTDateTime(GetServerDateTime());
    const qint32 id = GetFirstIdCompXEmpresaXFecha(ComprobantesConSaldo, SetOfEstadoComprobante{2}, W.E.IdEmpresa);
    TDateTime fecha = id != 0 ? GetFechaComprobante(id) : 0;
    if (fecha == 0)
        fecha = hoy;
    if (DiasEntreFechas(fecha, hoy) < int(W.E.LimiteDiasCompImpagos))
        SetEmpresaEstado(W.E.IdEmpresa, 20);
}

// Steps 4 to 11; false or an exception sends the save to the failure path.
bool Pasos(TConformacionCobrosPagos& W, TRComprobante& C, quint8 tipo)
{
    if (!AsignaCobro(W, C, tipo))
        return false;
    C.Total = C.Total - GetTotalConfNotasDeCredito();
    if (W.IdUsuarioCaja != 0)
        C.IdUsuario = W.IdUsuarioCaja;
    if (!GuardarCobroYCtaCte(W, C))
        return false;
    if (!GuardaRelacionCobro_CompsAfectadosSaldos(C, W.CImpagos))
        return false;
    if (!PagarCompAfectadosYCambiarSaldos(W.CImpagos, C.Fecha))
        return false;
    if (W.TOper == TOperCobranza::TOCCobro) {
        if (!PagarComisionVendedor(C, W.CImpagos))
            return false;
        if (!PagarComisionCobrador(C, W.E.Id_Cobrador, &W))
            return false;
    }
    // Every means must be stored whole, or the operation is not saved.
    if (!GuardarComfSaldoCtaCte(C, W) || !GuardarComfNotasDeCredito(C, W) || !GuardarComfEfectivo(C, W) ||
        !GuardarComfCheques(C, W) || !GuardarComfTransfBco(C, W) || !GuardarComfTarjetas(C, W))
        return false;
    return GuardarComfRetenciones(C, W);
}

const QString kErrorGuardar = QStringLiteral("Error al Guardar Comprobante");

} // namespace

void SetPedirNroCompLegal(TPedirNroCompLegal f) { PedirNro() = std::move(f); }
void SetPedirNotaComprobante(TPedirNotaComprobante f) { PedirNota() = std::move(f); }
void SetHabilitarConformacion(THabilitarConformacion f) { Habilitar() = std::move(f); }

QString ConceptoCobroPago(bool DesdeFacturador, const QString& Concepto, double TotSaldoCtaCte)
{
    QString c = ((DesdeFacturador ? QStringLiteral("* ") : QString()) + Concepto).left(80);
    if (TotSaldoCtaCte != 0)
        c = (c + QStringLiteral(" c/Saldo Cta.")).left(80);
    return c;
}

quint8 TipoReciboCobro(quint8 CodCondIVAPropia, quint8 CodCondIVAEmpresa, bool& Recibo)
{
    quint8 tipo = 42;
    const int suc = GetIdSucursalActiva();
    bool x = EmiteReciboX(suc);
    const bool legal = EmiteRecibosLegales(suc);
    if (IniSi("ParchePreguntaReciboXAlCobrar"))
        x = MsgConfirma(QStringLiteral("Generar Recibo X"));
    Recibo = x || legal;
    if (!Recibo)
        return tipo;
    if (x)
        tipo = 90;
    bool sinModelo = false;
    if (x && legal)
        sinModelo = MsgConfirma(QStringLiteral("Imprime Recibo X?."));
    if (legal && !sinModelo) {
        static constexpr quint8 kPorModelo[5] = {42, 24, 29, 30, 48};
        const quint8 m = Modelo(CodCondIVAPropia, CodCondIVAEmpresa);
        if (m <= 4)
            tipo = kPorModelo[m];
    }
    return tipo;
}

bool AsignaCobro(const TConformacionCobrosPagos& W, TRComprobante& C, quint8 Tipo)
{
    try {
        C.IdPtoVta = W.IdPtoVtaConformacion;
        C.NroPtoVta = GetNroPtoVta(quint16(W.IdPtoVtaConformacion)).left(4);
        const char divisa = C.Divisa;
        if (!InicializaRComp(W.E, Tipo, C))
            return false;
        // The operation's currency at its value; the numbering gave the
        // branch's.
        if (divisa != 0) {
            C.Divisa = divisa;
            C.CotizacionDivisa = GetDivisaValor(divisa);
        }
        C.Fecha = DateOf(W.FechaImputacion);
        C.Concepto = ConceptoCobroPago(W.OrigenImputacion == TOrigenImputacion::TOIFacturador, W.Concepto,
                                       W.TotSaldoCtaCte);
        C.SubTotal = W.VTTOT.NetoGrabado;
        C.NetoGravado = W.VTTOT.NetoGrabado;
        C.IVA = W.VTTOT.ImporteIVA;
        C.TotalOtrosTributos = W.VTTOT.ImporteOT;
        C.Total = W.TotalTotal;
        const double saldo = GetSaldoCtaCteDeEmpresa(C.IdEmpresa);
        C.SaldoCtaCte = EsTipoCtaCteInvertido(Tipo) ? saldo - W.TotalTotal : saldo + W.TotalTotal;
        C.IdVendedor = 0;
        C.CodigoVendedor = QString();
        C.PorcComisionVendedor = 0;
        C.ImporteComisionVendedor = 0;
        return true;
    } catch (const DbError&) {
        return false;
    } catch (const AppError&) {
        return false;
    }
}

bool GuardarCobroYCtaCte(const TConformacionCobrosPagos& W, TRComprobante& C)
{
    try {
        try {
            InsertRegComprobante(C);
        } catch (...) {
            // A voucher kept before the failure is still the operation's.
            IdCobroPago = C.IdComprobante;
            throw;
        }
        IdCobroPago = C.IdComprobante;
        if (C.IdComprobante == 0)
            return false;
        // An entry that is not written leaves the account without the
        // operation: the save must fail.
        if (W.E.CuentaCC && !InsertRegCtaCte(C))
            return false;
        return true;
    } catch (const DbError&) {
        MsjError(kErrorGuardar);
        return false;
    } catch (const AppError&) {
        MsjError(kErrorGuardar);
        return false;
    }
}

bool CobrarPagar(TConformacionCobrosPagos& W)
{
    VentanaDeshabilitada ventana;
    TRComprobante C;
    C.Divisa = W.DivisaOperacion;

    quint8 tipo = 42;
    switch (W.TOper) {
    case TOperCobranza::TOCCobro:
        tipo = 42;
        CajaRubrosIntCodOper = 'J';
        break;
    case TOperCobranza::TOCPago:
        tipo = 5;
        CajaRubrosIntCodOper = 'E';
        break;
    case TOperCobranza::TOCDepBco:
        tipo = 106;
        break;
    case TOperCobranza::TOCVtaChq:
        tipo = 110;
        break;
    }

    if (W.TOper == TOperCobranza::TOCCobro && W.TotalTotal != 0) {
        bool recibo = false;
        tipo = TipoReciboCobro(CodCondIVAPropia(), W.E.CodCondIVA, recibo);
        if (recibo && !NumeroManual(W, C, tipo))
            return false;
    }

    // What an earlier save or annulment left half done is undone first.
    try {
        RecuperarOperacionesInterrumpidas();
    } catch (const DbError& e) {
        MsjError(e.text());
        return false;
    } catch (const AppError& e) {
        MsjError(e.text());
        return false;
    }

    // The save is an operation of the journal: its row is written before the
    // numerator moves and removed by its last step; until then a workstation
    // that dies on the way leaves it to be undone by the next recovery.
    std::optional<TOperacionEnCurso> operacion;
    bool ok = false;
    try {
        operacion.emplace('G', quint8(22));
        ok = Pasos(W, C, tipo);
        if (ok)
            operacion->Terminar();
    } catch (const DbError& e) {
        ok = false;
        MsjError(e.text());
    } catch (const AppError& e) {
        ok = false;
        MsjError(e.text());
    }
    if (!ok) {
        // Nothing written when the journal row could not be; else what the
        // save wrote is undone and the row removed, or left for recovery.
        bool deshecho = !operacion;
        if (operacion) {
            QStringList sueltos;
            try {
                deshecho = CompensarOperacion(*operacion, sueltos);
            } catch (const DbError& e) {
                MsjError(e.text());
            } catch (const AppError& e) {
                MsjError(e.text());
            }
            operacion.reset();
        }
        if (!deshecho) {
            MsjError(kOperacionNoDeshecha);
            return false;
        }
        MsjError(QStringLiteral("Se ha cancelado la operación, no obstante se han generado comprobantes ") +
                 QLatin1Char('\r') + QString(9, QLatin1Char(' ')) +
                 QStringLiteral("Recuerde reestablecer los númeradores del Sistema."));
        return false;
    }
    operacion.reset();

    // From here on the operation stands: what fails is told and skipped.
    try {
        Imprimir(W, C);
    } catch (const DbError& e) {
        MsjError(e.text());
    } catch (const AppError& e) {
        MsjError(e.text());
    }
    ventana.Habilita();
    try {
        TServiciosCobrosPagos& s = ServiciosCobrosPagos();
        if (W.OrigenImputacion == TOrigenImputacion::TOIMenu && UsaModuloContabilidad() && s.UsaAsientosAutomaticos &&
            s.UsaAsientosAutomaticos() && s.AsientaComprobante)
            s.AsientaComprobante(C);
        LiberarCredito(W);
    } catch (const DbError& e) {
        MsjError(e.text());
    } catch (const AppError& e) {
        MsjError(e.text());
    }
    return true;
}

} // namespace trv
