#include "vouchers/ComprobantesEscritura.h"

#include "core/data/Bloqueos.h"
#include "core/data/ColumnMap.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/AppError.h"
#include "core/settings/Log.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesSentencias.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QStringList>

namespace trv {

namespace {

const QString kTablaINX = QStringLiteral("ComprobantesINX");


// The index row copied from the voucher row just written.
QString InsertIndice(qint32 id, quint8 tipo, bool esFE)
{
    return ColumnasComprobanteINX().insertSelect(
        TRComprobanteINX{id, tipo, esFE}, {QStringLiteral("FROM ") + NombreTablaComprobante +
                                           QStringLiteral(" WHERE (Id_Comprobante = ") + N(id) + QStringLiteral(");")});
}

bool MueveFechaUltOp(quint8 tipo) { return FacturasDeVenta.contains(tipo) || FacturasDeCompra.contains(tipo); }

bool SinComprobanteParte(quint8 TipoMovCaja)
{
    return TipoMovCaja == TipoMovCajaEfectivo || TipoMovCaja == TipoMovCajaTarjetaCredito ||
           TipoMovCaja == TipoMovCajaSaldoCtaCte || TipoMovCaja == TipoMovCajaTarjetaDebito;
}

} // namespace

bool InsertRegComprobante(TRComprobante& C, TOperacionEnCurso* op)
{
    C.IdComprobante = 0;
    const ColumnMap<TRComprobante>& mapa = ColumnasComprobante();
    const QString insert = QStringLiteral("INSERT INTO ") + NombreTablaComprobante + QLatin1Char('(') +
                           mapa.listaInsert() + QStringLiteral(")VALUES(") + mapa.valoresInsert(C) +
                           QStringLiteral(");");
    const bool fechaUltOp = MueveFechaUltOp(C.TipoComprobante) && C.IdEmpresa != 0;

    // Every table the insert writes is locked, so that no other workstation
    // inserts a voucher between the insert and the reading of its id; the
    // voucher, its index row, the company's date and the log line are kept
    // or undone together.
    QString lock = NombreTablaComprobante + QStringLiteral(" WRITE, ") + LockUltIdComprobante +
                   QStringLiteral(", DBInfo READ, ") + kTablaINX + QStringLiteral(" WRITE, UsuariosLog WRITE");
    if (fechaUltOp)
        lock += QStringLiteral(", Empresas WRITE");
    QueryDebug(QStringLiteral("DtModComprobantes"), QStringLiteral("MySctComp"),
               QStringLiteral("LOCK TABLES ") + lock + QStringLiteral(";\r\n") + insert);

    qint32 nuevoId = 0;
    {
        // Inside an operation of many writes the new voucher is recorded in
        // its journal in this same transaction, before COMMIT: no failure can
        // fall between the voucher and the record that lets the operation be
        // undone.
        Transaccion transaccion(lock + LockRegistroOperacion(op));
        Conexion().execDiferido(insert);
        nuevoId = GetUltIdComp();
        if (nuevoId == 0)
            return false; // the transaction is undone: nothing was written
        Conexion().execDiferido(InsertIndice(nuevoId, C.TipoComprobante, C.EsFE));
        if (fechaUltOp)
            ActualizarFechaUltOpEmpresa(C.IdEmpresa, C.Fecha);
        AddLogUsuario(ALogUsrAltaComp, QStringLiteral("COMPROBANTES"), nuevoId, C.Estado);
        if (op)
            RegistrarComprobanteEnOperacion(op, nuevoId, C.TipoComprobante);
        try {
            transaccion.Confirmar();
        } catch (...) {
            // Kept, but the locks could not be given back: the
            // caller still learns the voucher, which stands, so that its
            // failure path can reach it.
            if (transaccion.Confirmada())
                C.IdComprobante = nuevoId;
            throw;
        }
    }
    C.IdComprobante = nuevoId;
    return C.IdComprobante != 0;
}

bool UpdateRegComprobante(const TRComprobante& C)
{
    if (C.IdComprobante == 0)
        throw AppError(QStringLiteral("Parametro debe tener cargado el campo Id"));
    ExecuteScriptSQL(ColumnasComprobante().update(C), false, false);
    return true;
}

TRFormaPagoDetalle ArmarFormaPagoDetalle(const TRComprobante& C, const TRComprobante& CDetalle, quint8 TipoMovCaja)
{
    TRFormaPagoDetalle d;
    d.IdComprobante = C.IdComprobante;
    d.Tipo = C.TipoComprobante;
    d.Fecha = C.Fecha;
    d.TipoMovCaja = TipoMovCaja;
    d.Importe = CDetalle.Total;
    d.ImporteDivAplicado = CDetalle.TotalVto;
    d.Divisa = CDetalle.Divisa;
    d.Cotizacion = CDetalle.CotizacionDivisa;
    // A line without a part voucher has 0 there, written NULL.
    d.IdComprobanteModoPago = CDetalle.IdComprobante;
    d.TipoCompModoPago = CDetalle.TipoComprobante;
    d.IdEmpresaModoPago = CDetalle.IdCodigoEntregado;
    d.Estado = CDetalle.Estado;
    return d;
}

bool InsertRegFormaPagoDetalle(const TRComprobante& C, const TRComprobante& CDetalle, quint8 TipoMovCaja)
{
    if (C.IdComprobante == 0)
        return false;
    if (!SinComprobanteParte(TipoMovCaja) && CDetalle.IdComprobante == 0)
        return false;
    const ColumnMap<TRFormaPagoDetalle>& mapa = ColumnasFormaPagoDetalle();
    const TRFormaPagoDetalle d = ArmarFormaPagoDetalle(C, CDetalle, TipoMovCaja);
    try {
        Conexion().exec(QStringLiteral("INSERT INTO ") + mapa.tabla() + QLatin1Char('(') + mapa.listaInsert() +
                        QStringLiteral(")VALUES\n(") + mapa.valoresInsert(d) + QStringLiteral(");"));
    } catch (const DbError& e) {
        AgregaLOG(kErrorDetalleOperacion + QLatin1Char(' ') + e.text());
        throw AppError(kErrorDetalleOperacion);
    }
    return true;
}

QStringList SentenciasNroCompEnSistema(qint32 IdComp, const QString& NroComp)
{
    const QString id = QString::number(IdComp);
    const QString nro = QuotedStrMySql(NroComp);
    return {
        Lineas({QStringLiteral("UPDATE ") + NombreTablaComprobante, QStringLiteral("  SET NroComprobante:= ") + nro,
                QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");")}),
        Lineas({QStringLiteral("UPDATE ComprobantesCalc"), QStringLiteral("  SET Numero:= ") + nro,
                QStringLiteral("WHERE (Id_Comp = ") + id + QStringLiteral(");")}),
        Lineas({QStringLiteral("UPDATE CCEmpre"), QStringLiteral("  SET NroComprobante:= ") + nro + QLatin1Char(','),
                QStringLiteral("      Concepto      := GetNombreAbrevYNroLegalComprobante(") + id + QLatin1Char(')'),
                QStringLiteral("WHERE (Id_Comprobante = ") + id + QStringLiteral(");")}),
    };
}

bool SetNroCompEnSistema(qint32 IdComp, const QString& NroComp)
{
    if (IdComp == 0 || NroComp.isEmpty())
        return false;
    const QStringList sentencias = SentenciasNroCompEnSistema(IdComp, NroComp);
    return Intentar([&] {
        // The three copies of the number change together or not at all.
        Transaccion transaccion;
        for (const QString& s : sentencias)
            Conexion().exec(s);
        transaccion.Confirmar();
        return true;
    });
}

void AgregarItem2ArrayRComprobantes(TAComprobantes& AComp, const TRComprobante& AddComp)
{
    for (int i = AComp.low(); i <= AComp.high(); ++i) {
        if (!EsRCompAsignado(AComp[i].Comprobante)) {
            AComp[i].Comprobante = AddComp;
            return;
        }
    }
}

} // namespace trv
