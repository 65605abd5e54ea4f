#include "treasury/CobrosPagosGuardar.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/Log.h"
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
#include "vouchers/Proveedores.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/IniSwitches.h"

#include <optional>

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

TFacturarParteBancarizadaDeCobro& Facturador()
{
    static TFacturarParteBancarizadaDeCobro f;
    return f;
}

bool IniSi(const char* clave) { return LeerINIBool(SeccionIniSistema(), QLatin1String(clave)); }

// A switch of the active branch's row.
bool ReglaSucursalActiva(const char* columna)
{
    return Valor<int>(QStringLiteral("SELECT %1 FROM Sucursales WHERE Id_Sucursal = %2")
                          .arg(QLatin1String(columna), IntMySqlStr(GetIdSucursalActiva()))) != 0;
}

// The manual-number loop: true when there is nothing to ask or a free
// number was typed (it goes into the voucher and the point of sale into W);
// false when the dialog was cancelled.
bool NumeroManual(TConformacionCobrosPagos& W, TRComprobante& C, quint8 tipo, const TPreguntasCobroPago& P,
                  bool PreguntaNroRecibo)
{
    if (!PreguntaNroRecibo)
        return true;
    QString motivo;
    for (;;) {
        qint32 pto = W.IdPtoVtaConformacion;
        QString nro;
        if (!P.NumeroComprobante || !P.NumeroComprobante(GetNombreTipoComp(tipo), tipo, motivo, pto, nro))
            return false;
        nro = nro.trimmed();
        motivo.clear();
        if (nro.isEmpty())
            continue;
        motivo = EsBrisel() ? ComprobanteTomadoXNroStr(tipo, GetNroPtoVta(quint16(pto)), nro)
                            : ComprobanteTomadoXNro(quint16(pto), tipo, nro);
        if (!motivo.isEmpty())
            continue;
        W.IdPtoVtaConformacion = pto;
        C.IdPtoVta = pto;
        C.NroPtoVta = GetNroPtoVta(quint16(pto)).left(4);
        C.NroComprobante = nro.left(20);
        return true;
    }
}

// Printing, the note and the e-mail of a printable voucher.
void Imprimir(TConformacionCobrosPagos& W, const TRComprobante& C, const TPreguntasCobroPago& P)
{
    TProveedorImpresion& s = ProveedorImpresion();
    if (!ComprobantesImprimibles.contains(C.TipoComprobante) || !s.DeterminarTipoForm(C, 0))
        return;
    QString nota = GetTipoCompNota(C.IdPtoVta, C.TipoComprobante);
    if (nota.isEmpty())
        nota = W.Nota;
    if (s.FormPoseeNota() && P.NotaComprobante &&
        P.NotaComprobante(QStringLiteral("Nota del Comprobante ") + GetNombreTipoComp(C.TipoComprobante), nota)) {
        TRComprobanteCalc calc;
        calc.IdEntidad = C.IdEntidad;
        calc.IdSucursal = qint16(C.IdSucursal);
        calc.IdComp = C.IdComprobante;
        calc.IdPtoVta = qint16(C.IdPtoVta);
        calc.Fecha = C.Fecha;
        calc.Tipo = C.TipoComprobante;
        calc.NroPtoVta = C.NroPtoVta.str();
        calc.TotalFinal = C.Total;
        calc.Nota = nota;
        calc.Estado = 20;
        Conexion().exec(ColumnasComprobanteCalc().insert(
            calc,
            {QStringLiteral("Id_Entidad"), QStringLiteral("Id_Sucursal"), QStringLiteral("Id_Comp"),
             QStringLiteral("Id_PtoVta"), QStringLiteral("Fecha"), QStringLiteral("Tipo"), QStringLiteral("NroPtoVta"),
             QStringLiteral("TotalFinal"), QStringLiteral("Nota"), QStringLiteral("Estado")}));
    }
    W.MensajeEstado = QStringLiteral("Imprimiendo ") + ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    s.ImprimirComprobante(C);
    W.MensajeEstado.clear();
    if (s.MailActivo())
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

// The steps that write the operation; false or an exception sends the save
// to the failure path.
bool Pasos(TConformacionCobrosPagos& W, TRComprobante& C, quint8 tipo)
{
    if (!AsignaCobro(W, C, tipo))
        return false;
    // The tables as they stand: only those with rows are read again below.
    // An automatic entry knows what its tables hold.
    TContenidoConformacion contenido;
    if (W.TablasConFilas)
        contenido.ConFilas = *W.TablasConFilas;
    else
        contenido = LeerContenidoConformacion(W.Tablas);
    C.Total = C.Total - contenido.TotalNotasDeCredito;
    if (W.IdUsuarioCaja != 0)
        C.IdUsuario = W.IdUsuarioCaja;
    GuardarCobroYCtaCte(W, C);
    GuardaRelacionCobro_CompsAfectadosSaldos(C, W.CImpagos);
    // An automatic entry read the vouchers it pays in this same save.
    PagarCompAfectadosYCambiarSaldos(W.CImpagos, C.Fecha, W.Automatica);
    if (W.TOper == TOperCobranza::TOCCobro) {
        PagarComisionVendedor(C, W.CImpagos, W.Operacion);
        if (!PagarComisionCobrador(C, W.E.Id_Cobrador, &W))
            return false;
    }
    // Every means must be stored whole, or the operation is not saved.
    const auto guardar = [&](const char* tabla, bool (*paso)(const TRComprobante&, const TConformacionCobrosPagos&)) {
        return !contenido.TieneFilas(QLatin1String(tabla)) || paso(C, W);
    };
    if (!GuardarConfSaldoCtaCte(C, W) || !guardar("CobroConfNotasCredito", GuardarConfNotasDeCredito) ||
        !guardar("CobroConfEfectivo", GuardarConfEfectivo) || !guardar("CobroConfCheques", GuardarConfCheques) ||
        !guardar("CobroConfTrfBco", GuardarConfTransfBco) || !guardar("CobroConfTarjetas", GuardarConfTarjetas))
        return false;
    return GuardarConfRetenciones(C, W, &contenido);
}

const QString kErrorGuardar = QStringLiteral("Error al Guardar Comprobante");

// Runs a step whose failure is told but does not undo what stands.
template <typename F>
void Aparte(TResultadoCobroPago& r, F&& paso)
{
    try {
        paso();
    } catch (const DbError& e) {
        r.Error(e.text());
    } catch (const AppError& e) {
        r.Error(e.text());
    }
}

} // namespace

void SetFacturarParteBancarizadaDeCobro(TFacturarParteBancarizadaDeCobro facturar)
{
    Facturador() = std::move(facturar);
}

QString ConceptoCobroPago(bool DesdeFacturador, const QString& Concepto, double TotSaldoCtaCte)
{
    QString c = ((DesdeFacturador ? QStringLiteral("* ") : QString()) + Concepto).left(80);
    if (TotSaldoCtaCte != 0)
        c = (c + QStringLiteral(" c/Saldo Cta.")).left(80);
    return c;
}

QString SelectSucursalActiva(const char* columna)
{
    return QStringLiteral("(SELECT %1 FROM Sucursales WHERE Id_Sucursal = %2 LIMIT 1) AS %1")
        .arg(QLatin1String(columna), IntMySqlStr(GetIdSucursalActiva()));
}

QStringList SelectReglasRecibo()
{
    return {SelectSucursalActiva("EmiteReciboX"), SelectSucursalActiva("EmiteRecibosLegales"),
            SelectSucursalActiva("PreguntaNroRecibo"),
            QStringLiteral("(SELECT CodCondIVA FROM entidades WHERE Id_Entidad = %1 LIMIT 1) AS CodCondIVA")
                .arg(IntMySqlStr(GetIdEntidadActiva()))};
}

TReglasRecibo ReglasReciboDe(const Fila& f)
{
    // Each read as its own look-up reads it.
    TReglasRecibo r;
    r.ReciboX = f.v("EmiteReciboX").toBool();
    r.RecibosLegales = f.v("EmiteRecibosLegales").toBool();
    r.PreguntaNroRecibo = f.i64("PreguntaNroRecibo") != 0;
    r.CodCondIVAPropia = quint8(f.i64("CodCondIVA"));
    return r;
}

TReglasRecibo LeerReglasRecibo()
{
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + SelectReglasRecibo().join(QStringLiteral(", ")));
    return q.next() ? ReglasReciboDe(Fila(q.record())) : TReglasRecibo();
}

quint8 TipoReciboCobro(const TReglasRecibo& Reglas, quint8 CodCondIVAEmpresa, bool& Recibo,
                       const TPreguntasPantalla& Preguntas)
{
    quint8 tipo = 42;
    bool x = Reglas.ReciboX;
    const bool legal = Reglas.RecibosLegales;
    if (IniSi("ParchePreguntaReciboXAlCobrar"))
        x = Preguntas.PedirConfirmacion(QStringLiteral("Generar Recibo X"));
    Recibo = x || legal;
    if (!Recibo)
        return tipo;
    if (x)
        tipo = 90;
    bool sinModelo = false;
    if (x && legal)
        sinModelo = Preguntas.PedirConfirmacion(QStringLiteral("Imprime Recibo X?."));
    if (legal && !sinModelo) {
        static constexpr quint8 kPorModelo[5] = {42, 24, 29, 30, 48};
        const quint8 m = Modelo(Reglas.CodCondIVAPropia, CodCondIVAEmpresa);
        if (m <= 4)
            tipo = kPorModelo[m];
    }
    return tipo;
}

bool AsignaCobro(const TConformacionCobrosPagos& W, TRComprobante& C, quint8 Tipo)
{
    try {
        C.IdPtoVta = W.IdPtoVtaConformacion;
        // No point of sale chosen (0, which no row's key can be): no number
        // to read, the numbering takes the general one (an automatic entry
        // read it when composing).
        C.NroPtoVta = W.IdPtoVtaConformacion != 0 ? GetNroPtoVta(quint16(W.IdPtoVtaConformacion)).left(4) : QString();
        if (C.IdPtoVta == 0 && W.Automatica)
            C.IdPtoVta = W.IdPtoVtaGral;
        const char divisa = C.Divisa;
        if (!InicializaRComp(W.E, Tipo, C, W.Operacion))
            return false;
        // The operation's currency at its value (an automatic entry read it
        // when composing); the numbering gave the branch's.
        if (divisa != 0) {
            C.Divisa = divisa;
            C.CotizacionDivisa =
                W.Automatica && divisa == W.DivisaOperacion ? W.CotizacionOperacion : GetDivisaValor(divisa);
        }
        C.Fecha = DateOf(W.FechaImputacion);
        C.Concepto =
            ConceptoCobroPago(W.OrigenImputacion == TOrigenImputacion::TOIFacturador, W.Concepto, W.TotSaldoCtaCte);
        C.SubTotal = W.VTTOT.NetoGravado;
        C.NetoGravado = W.VTTOT.NetoGravado;
        C.IVA = W.VTTOT.ImporteIVA;
        C.TotalOtrosTributos = W.VTTOT.ImporteOT;
        C.Total = W.TotalTotal;
        // An automatic entry read the entity's balance when composing.
        const double saldo =
            W.Automatica && C.IdEmpresa == W.E.IdEmpresa ? W.SaldoCtaCteEmpresa : GetSaldoCtaCteDeEmpresa(C.IdEmpresa);
        C.SaldoCtaCte = EsTipoCtaCteInvertido(Tipo) ? saldo - W.TotalTotal : saldo + W.TotalTotal;
        C.IdVendedor = 0;
        C.CodigoVendedor = QString();
        C.PorcComisionVendedor = 0;
        C.ImporteComisionVendedor = 0;
        return true;
    } catch (const DbError& e) {
        // The numbering refused by the server: the save fails with its
        // final message only; the reason goes to the log.
        AgregaLOG(QStringLiteral("No se pudo numerar el comprobante: ") + e.text());
        return false;
    }
}

void GuardarCobroYCtaCte(const TConformacionCobrosPagos& W, TRComprobante& C)
{
    try {
        // A voucher kept before a failure is still the operation's: its id
        // stays in C.
        if (!InsertRegComprobante(C, W.Operacion) || C.IdComprobante == 0)
            throw AppError(kErrorGuardar);
        // An entry that is not written leaves the account without the
        // operation: the save must fail.
        if (W.E.CuentaCC)
            InsertRegCtaCte(C);
    } catch (const DbError& e) {
        AgregaLOG(kErrorGuardar + QStringLiteral(": ") + e.text());
        throw AppError(kErrorGuardar);
    }
}

TResultadoCobroPago CobrarPagar(TConformacionCobrosPagos& W, const TPreguntasCobroPago& P)
{
    TResultadoCobroPago r;
    TRComprobante C;
    C.Divisa = W.DivisaOperacion;

    quint8 tipo = 42;
    switch (W.TOper) {
    case TOperCobranza::TOCCobro: tipo = 42; break;
    case TOperCobranza::TOCPago: tipo = 5; break;
    case TOperCobranza::TOCDepBco: tipo = 106; break;
    case TOperCobranza::TOCVtaChq: tipo = 110; break;
    }

    // What an earlier save or annulment left half done is undone first.
    try {
        if (W.TOper == TOperCobranza::TOCCobro && W.TotalTotal != 0) {
            bool recibo = false;
            // An automatic entry read the rules when composing.
            const TReglasRecibo reglas = W.Automatica ? W.ReglasRecibo : LeerReglasRecibo();
            tipo = TipoReciboCobro(reglas, W.E.CodCondIVA, recibo, P);
            if (recibo && !NumeroManual(W, C, tipo, P, reglas.PreguntaNroRecibo))
                return r;
        }
        r.Mensajes += RecuperarOperacionesInterrumpidas().Mensajes;
    } catch (const DbError& e) {
        r.Error(e.text());
        return r;
    } catch (const AppError& e) {
        r.Error(e.text());
        return r;
    }

    // The save is an operation of the journal: its row is written before the
    // numerator moves and removed by its last step; until then a workstation
    // that dies on the way leaves it to be undone by the next recovery.
    std::optional<TOperacionEnCurso> operacion;
    bool ok = false;
    W.AvisosGuardado.clear();
    // The steps record into it through the composition, for the save's life.
    struct OperacionDeW {
        TConformacionCobrosPagos& W;
        ~OperacionDeW() { W.Operacion = nullptr; }
    } enW{W};
    try {
        operacion.emplace('G', quint8(22));
        W.Operacion = &*operacion;
        ok = Pasos(W, C, tipo);
        if (ok)
            operacion->Terminar();
    } catch (const DbError& e) {
        ok = false;
        r.Error(e.text());
    } catch (const AppError& e) {
        ok = false;
        r.Error(e.text());
    }
    r.IdOperacion = C.IdComprobante;
    if (!ok) {
        // Nothing written when the journal row could not be: no number was
        // taken and no voucher generated.
        if (!operacion) {
            r.Error(kCobroCanceladoSinComprobantes);
            return r;
        }
        // What the save wrote is undone and the row removed, or left for
        // recovery.
        bool deshecho = false;
        {
            QStringList sueltos;
            try {
                deshecho = CompensarOperacion(*operacion, sueltos);
            } catch (const DbError& e) {
                r.Error(e.text());
            } catch (const AppError& e) {
                r.Error(e.text());
            }
            W.Operacion = nullptr;
            operacion.reset();
        }
        if (!deshecho) {
            r.Error(kOperacionNoDeshecha);
            return r;
        }
        r.Error(QStringLiteral("Se ha cancelado la operación, no obstante se han generado comprobantes ") +
                QLatin1Char('\r') + QString(9, QLatin1Char(' ')) +
                QStringLiteral("Recuerde reestablecer los númeradores del Sistema."));
        return r;
    }
    W.Operacion = nullptr;
    operacion.reset();
    r.Guardado = true;
    for (const QString& aviso : W.AvisosGuardado)
        r.Error(aviso);

    // From here on the operation stands: what fails is told and skipped.
    Aparte(r, [&] { Imprimir(W, C, P); });
    Aparte(r, [&] {
        TProveedorContabilidad& s = ProveedorContabilidad();
        if (W.OrigenImputacion == TOrigenImputacion::TOIMenu && UsaModuloContabilidad() && s.UsaAsientosAutomaticos())
            s.AsientaComprobante(C);
    });
    Aparte(r, [&] { LiberarCredito(W); });
    // The invoice of the banked part, for a collection confirmed in the
    // composition window (never for a sale's automatic receipt), reports its
    // own problems; the collection stays saved, so a failure of the invoice
    // is told and the save still counts as done (a second "Terminar" would
    // save the collection again).
    if (W.TOper == TOperCobranza::TOCCobro && W.ConfirmadaEnVentana && EsQXR() && Facturador()) {
        Aparte(r, [&] {
            qint32 idUltCompGenerado = 0;
            Facturador()(C.IdComprobante, idUltCompGenerado);
        });
    }
    return r;
}

} // namespace trv
