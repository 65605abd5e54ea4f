#include "invoicing/FactAuxRegistro.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "core/text/SqlTexto.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/CobroMixtoGuardar.h"
#include "invoicing/FactAuxGuardado.h"
#include "invoicing/FactAuxProcesos.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/GeneracionComprobante.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>

namespace trv {

namespace {

// The base vouchers the work lines were brought from (and the editor's own
// source): their balance, state and payment date, and their lines'
// quantities and states, recorded before the save marks them delivered or
// processed.
void RegistrarComprobantesBase(const TEditorFacturador& ed, TOperacionEnCurso& op)
{
    if (!ed.ProcesandoComprobanteBase)
        return;
    QList<qint32> bases;
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT DISTINCT Id_ComprobanteOri FROM Tmp_ComprobanteDetalle WHERE (Id_TmpComp = ") +
        N(ed.IdCompTmp()) + QStringLiteral(")AND NOT(Estado = 22)AND(IFNULL(Id_ComprobanteOri, 0) <> 0);"));
    while (q.next())
        bases << qint32(Fila(q.record()).i64("Id_ComprobanteOri"));
    if (ed.IdCompOri != 0 && !bases.contains(ed.IdCompOri))
        bases << ed.IdCompOri;
    for (qint32 b : bases)
        RegistrarSaldoEnOperacion(&op, b);
    // Their lines: the calculated lines' pending and delivered quantities
    // and states, and the lines' states (an order's lines get nothing back
    // from the annulment).
    const QString tmp = N(ed.IdCompTmp());
    const QString calc =
        QStringLiteral("FROM CompDetallesCalc WHERE (Id_CompDetalleCalc IN (SELECT Id_CompDetalleCalcOri FROM "
                       "Tmp_ComprobanteDetalle WHERE (Id_TmpComp = ") +
        tmp + QStringLiteral(")AND NOT(Estado = 22)))OR(Id_Comp = ") + N(ed.IdCompOri) + QStringLiteral(");");
    RegistrarEstadosEnOperacion(&op, 'P',
                                QStringLiteral("SELECT Id_CompDetalleCalc AS Id, Estado, IFNULL(Pendiente, 0) AS "
                                               "Previo ") +
                                    calc);
    RegistrarEstadosEnOperacion(&op, 'D',
                                QStringLiteral("SELECT Id_CompDetalleCalc AS Id, Estado, IFNULL(Entregado, 0) AS "
                                               "Previo ") +
                                    calc);
    RegistrarEstadosEnOperacion(
        &op, 'G',
        QStringLiteral("SELECT Id_Venta AS Id, Estado, 0 AS Previo FROM ComprobantesDetalles WHERE Id_Venta IN "
                       "(SELECT Id_CompDetalleOri FROM Tmp_ComprobanteDetalle WHERE (Id_TmpComp = ") +
            tmp + QStringLiteral(")AND NOT(Estado = 22));"));
}

// Whether the mixed collection prepared in the editor pays the voucher.
bool PagaCobroMixto(const TRComprobante& C)
{
    if (!UsaCobroMixtoAlFacturar())
        return false;
    if (FacturasDeVenta.contains(C.TipoComprobante) || NotasDeCredito.contains(C.TipoComprobante))
        return true;
    return VariantABool(Conexion().MyTSucursales.value(QStringLiteral("GeneraCobroPorNotaPedidoEnCobroMixto")));
}

// Steps 6 to 16, every row recorded into `op`. False when the number was
// refused before anything was written.
bool Pasos(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p, TOperacionEnCurso& op,
           const TRCompTmp* cab)
{
    // Without the caller's header the work rows are prepared here as the
    // editor's generation prepares them: the empty lines go, the header is
    // read once.
    TRCompTmp leida;
    if (!cab) {
        DepurarDetTMP(ed);
        if (!CargarCabeceraTmp(ed.IdCompTmp(), leida))
            throw AppError(QStringLiteral("No existe el comprobante temporal %1.").arg(ed.IdCompTmp()));
        cab = &leida;
    }
    // Nothing in the save adds lot or serial rows: without them, theirs are
    // not looked at. Whether there are any is read with the header's totals.
    bool lotes = false;
    if (!GenerarComprobanteDeTrabajo(ed, C, op, *cab, lotes))
        return false;
    ed.IdUltCompGenerado = C.IdComprobante;
    ProcesarArticulos(ed, C, &op, lotes);
    ProcesarStock(ed, C, cab);
    ProcesarDespachos(ed, C);
    ProcesarVehiculos(ed, C, &op);
    SetDetalleTodosPendientes(ed, C.TipoComprobante, ed.BajaStockSoloConRemito);
    RegistrarComprobantesBase(ed, op);
    ActualizarComprobanteBaseProcesado(ed, C);
    ProcesarChequesRechazados(ed, C, &op);
    GuardarImagenComprobante(ed, C);
    GuardarCentroDeCostoCompra(ed, C);
    if (ed.EfectivoRecibido != 0)
        SetEfectivoRecibidoEnCompCalc(C.IdComprobante, ed.EfectivoRecibido);
    if (PagaCobroMixto(C)) {
        // Its own operation, nested in this one: a failure undoes what it
        // wrote before it returns, and this one undoes the rest.
        const TResultadoCobroMixto r = GuardaItemsCobroMixtoEnCaja(ed, C, p.Pantalla);
        for (const TMensajePantalla& m : r.Mensajes)
            p.Pantalla.Aviso(m.Tipo, m.Texto);
        if (!r.Guardado)
            throw AppError(kErrorGuardarCobroMixto);
    } else {
        SetModoPago(ed, C, p, &op);
    }
    return true;
}

} // namespace

QString MensajeComprobanteNoRegistrado(const QStringList& sueltos)
{
    QString m = kComprobanteNoRegistrado;
    if (!sueltos.isEmpty())
        m += QStringLiteral("\rNúmeros consumidos sin comprobante: ") + sueltos.join(QStringLiteral("; ")) +
             QStringLiteral(".\rRecuerde reestablecer los númeradores del Sistema.");
    return m;
}

namespace {

bool Registrar(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p, const TRCompTmp* cab)
{
    // What an earlier save left half done is undone first.
    for (const TMensajePantalla& m : RecuperarOperacionesInterrumpidas().Mensajes)
        p.Pantalla.Aviso(m.Tipo, m.Texto);

    TOperacionEnCurso op(kClaseOperacionEditor, quint8(22));
    std::exception_ptr falla;
    try {
        if (Pasos(ed, C, p, op, cab)) {
            op.Terminar();
            return true;
        }
    } catch (const DbError& e) {
        AgregaLOG(kLogExcepcion + e.text());
        falla = std::current_exception();
    } catch (const AppError& e) {
        AgregaLOG(kLogExcepcion + e.text());
        falla = std::current_exception();
    }
    // A refused number: nothing was written, a number it took is logged.
    // A failure: what was written is undone at once.
    QStringList sueltos;
    const bool deshecho = CompensarOperacionAlLog(op, sueltos);
    if (!falla) {
        if (!deshecho)
            throw AppError(kOperacionNoDeshecha);
        C.IdComprobante = 0;
        return false;
    }
    ed.IdUltCompGenerado = 0;
    if (!deshecho) {
        p.Pantalla.Aviso(MsgKind::Error, kOperacionNoDeshecha);
        throw AppError(kOperacionNoDeshecha);
    }
    p.Pantalla.Aviso(MsgKind::Error, MensajeComprobanteNoRegistrado(sueltos));
    std::rethrow_exception(falla);
}

} // namespace

bool RegistrarComprobanteNuevo(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p)
{
    return Registrar(ed, C, p, nullptr);
}

bool RegistrarComprobanteNuevo(TEditorFacturador& ed, TRComprobante& C, const TPreguntasGuardado& p,
                               const TRCompTmp& cab)
{
    return Registrar(ed, C, p, &cab);
}

} // namespace trv
