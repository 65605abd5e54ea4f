/*
 * Turns the composed means of a collection or payment into rows tied to the operation's voucher C.
 * Apart from the current-account balance, which comes from W, the save steps walk a temporary
 * table, build a record per row and hand it to InsertRegFormaPagoDetalle. Cash, cards, transfers
 * and cheques other than own ones also reach the cash box, while own cheques, transfers and card
 * payments post to the bank's or card company's account. C must already carry its id, because
 * links and ledger entries store it. A false return stops the list there and leaves its earlier
 * rows written.
 */
#include "treasury/CobrosPagosMedios.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "treasury/Caja.h"
#include "treasury/Chequeras.h"
#include "treasury/Cheques.h"
#include "treasury/CobrosPagos.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentasColumnas.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <optional>

namespace trv {

namespace {

// The three kCod values are payment-detail codes given to InsertRegFormaPagoDetalle; the three
// kTipo values are voucher types given to InicializaRComp. The two sets are not interchangeable.
inline constexpr quint8 kCodCheque = 4;
inline constexpr quint8 kCodChequeCartera = 5;
inline constexpr quint8 kCodNotaCredito = 8;
inline constexpr quint8 kTipoTrfRecibida = 104;
inline constexpr quint8 kTipoTrfEnviada = 107;
inline constexpr quint8 kTipoPagoTarjeta = 99;

// The whole list first: the writes of a row must not share the connection
// with an open reading.
QList<Fila> Filas(const QString& sql)
{
    QList<Fila> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next())
        l << Fila(q.record());
    return l;
}

// A pseudo voucher: only what the detail row takes from it.
TRComprobante Pseudo(double total, char divisa, double cotizacion)
{
    // No id or type is set here. A caller whose detail row must point at something sets them
    // afterwards, as the cheque step does with the cheque's id.
    TRComprobante p;
    p.Total = total;
    p.Divisa = divisa;
    p.CotizacionDivisa = cotizacion;
    p.Estado = 20;
    return p;
}

// Id 0 means no company: the default record comes back without a lookup.
TREmpresa EmpresaDe(qint32 id)
{
    TREmpresa e;
    if (id != 0)
        GetREmpresa(EmpOrdXId, id, e);
    return e;
}

// The entry of a means in a bank's or card company's account. The record
// is not a saved voucher of its own (it carries the operation's id and the
// means' as the second id), so the program writes the row the ledger's own
// rule gives for it.
bool InsertCtaCteDeMedio(const TRComprobante& X)
{
    // The ledger row is derived from X alone, so both ids, the currency, the rate, the concept and
    // the total must be on X before the call.
    Conexion().exec(ColumnasCtaCte().insert(ArmarRCtaCteDeComprobante(X)));
    return true;
}

// What transfers and card payments do alike once the means' voucher V is
// saved: the counterpart's entry, its last-operation date and the link of V
// to the operation.
bool CuentaYRelacionDeMedio(const TRComprobante& C, const TRComprobante& V, const TREmpresa& contraparte,
                            const QString& concepto)
{
    // V must already be saved, since its id is used both as the second id of the entry and as one
    // end of the link. The entry takes number, date, currency and total from V; only its main id
    // comes from C.
    TRComprobante X;
    X.IdEntidad = V.IdEntidad;
    X.IdSucursal = V.IdSucursal;
    X.IdPtoVta = V.IdPtoVta;
    X.IdComprobante = C.IdComprobante;
    X.IdSubComprobante = V.IdComprobante;
    X.TipoComprobante = V.TipoComprobante;
    X.Fecha = V.Fecha;
    X.NroPtoVta = V.NroPtoVta;
    X.NroComprobante = V.NroComprobante;
    X.Divisa = V.Divisa;
    X.CotizacionDivisa = V.CotizacionDivisa;
    AsignarEmpresaARComprobante(contraparte, X);
    X.Concepto = concepto.left(80);
    X.Total = V.Total;
    if (!InsertCtaCteDeMedio(X))
        return false;
    // The company's last-operation date follows the operation's date, whereas the ledger entry
    // above keeps the date of V, which may differ.
    ActualizarFechaUltOpEmpresa(contraparte.IdEmpresa, C.Fecha);
    return InsertRegRelacionCompsSaldos(V.IdComprobante, 0, C.IdComprobante, 0, V.Total, 0, 20);
}

} // namespace

namespace {

// SUM over an empty table is NULL, hence the IFNULL. ABS applies row by row, so amounts of -100
// and 50 give 150, not 50. The text is also embedded as a subquery in LeerContenidoConformacion,
// so it must stay a single-value SELECT.
const QString kTotalConfNotasDeCredito =
    QStringLiteral("SELECT IFNULL(SUM(ABS(Importe)), 0) FROM CobroConfNotasCredito");

} // namespace

double GetTotalConfNotasDeCredito() { return Valor<double>(kTotalConfNotasDeCredito); }

TContenidoConformacion LeerContenidoConformacion() { return LeerContenidoConformacion(TablasTemporalesConformacion()); }

TContenidoConformacion LeerContenidoConformacion(const QStringList& Tablas)
{
    TContenidoConformacion c;
    // In the tables' order, the composition's only.
    QStringList tablas;
    // Walking the known list and not the argument fixes the order and drops unknown names, so only
    // names from TablasTemporalesConformacion are spliced into the SQL below. A name repeated in
    // the argument adds nothing.
    for (const QString& t : TablasTemporalesConformacion())
        if (Tablas.contains(t))
            tablas << t;
    if (tablas.isEmpty())
        return c;
    // The credit-note table is queried only when it was asked for. Otherwise a constant 0 takes
    // its place, so the TotNC column exists either way and the read below needs no special case.
    const bool conNotas = tablas.contains(QStringLiteral("CobroConfNotasCredito"));
    QStringList partes{conNotas ? QStringLiteral("(") + kTotalConfNotasDeCredito + QStringLiteral(") AS TotNC")
                                : QStringLiteral("0 AS TotNC")};
    // The column alias carries the table's index: with two tables the statement returns TotNC, T0
    // and T1. The loop after the query pairs T0 with tablas[0] and so on, so the list must not
    // change in between.
    for (int i = 0; i < tablas.size(); ++i)
        partes << QStringLiteral("EXISTS(SELECT 1 FROM %1) AS T%2").arg(tablas[i]).arg(i);
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + partes.join(QStringLiteral(", ")));
    if (!q.next())
        return c;
    const Fila f(q.record());
    c.TotalNotasDeCredito = f.d("TotNC");
    for (int i = 0; i < tablas.size(); ++i)
        if (f.b(QByteArray("T" + QByteArray::number(i)).constData()))
            c.ConFilas << tablas[i];
    return c;
}

bool GuardarConfSaldoCtaCte(const TRComprobante& C, const TConformacionCobrosPagos& W)
{
    // No balance used is a normal case and counts as success, so the save goes on to the other
    // means.
    if (W.TotSaldoCtaCte <= 0)
        return true;
    // The amount is recorded in the company's currency at that currency's current value from
    // GetDivisaValor, not in the currency and rate of C.
    return InsertRegFormaPagoDetalle(C, Pseudo(W.TotSaldoCtaCte, W.E.Divisa, GetDivisaValor(W.E.Divisa)),
                                     TipoMovCajaSaldoCtaCte);
}

bool GuardarConfNotasDeCredito(const TRComprobante& C, const TConformacionCobrosPagos&)
{
    for (const Fila& f : Filas(QStringLiteral("SELECT IdCompNC, Importe FROM CobroConfNotasCredito"))) {
        // The row's amount only decides whether the note takes part. What is written afterwards
        // comes from the note as read by its id: a row of 30 for a note of 100 links 100.
        if (f.d("Importe") <= 0)
            continue;
        TRComprobante nc;
        if (!GetRComprobante(qint32(f.i64("IdCompNC")), nc))
            continue;
        if (!InsertRegRelacionCompsSaldos(nc.IdComprobante, 0, C.IdComprobante, 0, nc.Total, 0, 20))
            return false;
        if (!InsertRegFormaPagoDetalle(C, nc, kCodNotaCredito))
            return false;
    }
    return true;
}

namespace {

// One cash row: its payment row and its cash-box row.
bool GuardarFilaEfectivo(const TRComprobante& C, const TFilaEfectivo& f)
{
    // The detail row gets both amounts: Importe as the total and ImporteDiv through TotalVto.
    TRComprobante p = Pseudo(f.Importe, f.CodDivisa, f.CotDivisa);
    p.TotalVto = f.ImporteDiv;
    if (!InsertRegFormaPagoDetalle(C, p, TipoMovCajaEfectivo))
        return false;
    // The cash box is given the amount that goes with the currency of the cash. With Importe 1000
    // and ImporteDiv 10, cash in the currency of C enters as 1000, and cash in another currency as
    // 10 of that currency.
    CajaPagoContado(C, f.CodDivisa == C.Divisa ? f.Importe : f.ImporteDiv, f.CodDivisa, f.CotDivisa);
    return true;
}

} // namespace

// Both paths end in GuardarFilaEfectivo, so an automatic entry and a table row are written alike.
// EfectivoAuto replaces the reading of the table, so it has to agree with the row stored there.
bool GuardarConfEfectivo(const TRComprobante& C, const TConformacionCobrosPagos& W)
{
    // An automatic entry knows its one row as the table holds it.
    if (W.TablasConFilas && W.EfectivoAuto)
        return GuardarFilaEfectivo(C, *W.EfectivoAuto);
    for (const Fila& f :
         Filas(QStringLiteral("SELECT CodDivisa, CotDivisa, Importe, ImporteDiv FROM CobroConfEfectivo"))) {
        TFilaEfectivo e;
        e.CodDivisa = f.letra("CodDivisa", 0);
        e.CotDivisa = f.d("CotDivisa");
        e.ImporteDiv = f.d("ImporteDiv");
        e.Importe = f.d("Importe");
        if (!GuardarFilaEfectivo(C, e))
            return false;
    }
    return true;
}

// Three cases share the loop. A collection registers a new received cheque; any other operation
// with a non-zero Id_Cheque hands over that portfolio cheque; with Id_Cheque 0 it issues an own
// cheque. The lambdas fill the groups of fields these cases have in common, and the detail row at
// the end is the same step for all three.
bool GuardarConfCheques(const TRComprobante& C, const TConformacionCobrosPagos& W)
{
    const QList<Fila> filas = Filas(QStringLiteral(
        "SELECT Id_Cheque, FechaDeposito, Id_EntidadBancaria, Id_Banco, CodigoBanco, Id_Chequera, NroCheque, "
        "CodDivisa, CotDivisa, Importe, Clase, EsPropio, EsNoALaOrden, EsElectronico, FirmanteCuit, "
        "FirmanteNombre, ImagenFrente, ImagenDorso FROM CobroConfCheques"));
    const QString usuario = UsuarioActivo.Usuario.left(20);
    for (const Fila& f : filas) {
        if (f.d("Importe") <= 0)
            continue;
        TRCheque ch;
        // Only the portfolio branch changes this code, and the cash-box test further down relies
        // on that to tell a handed-over cheque from an own one.
        quint8 codigo = kCodCheque;
        const bool cobro = W.TOper == TOperCobranza::TOCCobro;
        const qint64 idCartera = f.i64("Id_Cheque");

        // What a new cheque takes from its row: bank, number, amount, kind
        // and signer.
        auto datosDeLaFila = [&] {
            // Runs after InicializaRCheque, so the row's values replace the initial ones. The
            // portfolio branch does not call it, because GetRCheque has already loaded that
            // cheque's own data.
            ch.FechaDeposito = f.fecha("FechaDeposito");
            ch.IdEntidadBancaria = qint32(f.i64("Id_EntidadBancaria"));
            ch.IdBancoPropio = qint32(f.i64("Id_Banco"));
            ch.CodigoBanco = f.s("CodigoBanco");
            ch.Banco = GetNombreEmpresa(ch.IdBancoPropio);
            ch.IdChequera = qint32(f.i64("Id_Chequera"));
            ch.NroCheque = f.s("NroCheque");
            ch.Divisa = f.letra("CodDivisa", 0);
            ch.Cotizacion = f.d("CotDivisa");
            ch.Importe = f.d("Importe");
            ch.Clase = quint8(f.i64("Clase"));
            ch.EsElectronico = f.b("EsElectronico");
            ch.FirmanteCUIT1 = f.s("FirmanteCuit");
            ch.FirmanteNombre1 = f.s("FirmanteNombre");
        };
        // The operation that takes the cheque out, and whom it goes to.
        auto egreso = [&] {
            // The company is assigned first and its id, code and name are then overwritten from C,
            // so the recipient on the cheque matches the one on the voucher. Reversing the order
            // would let the values of W.E win.
            AsignarEmpEntregadoAARCheque(W.E, ch);
            ch.IdEntregadoA = C.IdEmpresa;
            ch.CodigoEntregadoA = C.CodigoEmpresa.str();
            ch.EntregadoA = C.NombreEmpresa.str();
            ch.IdComprobanteEgreso = C.IdComprobante;
            ch.CompEgresoTipo = C.TipoComprobante;
            ch.CompEgresoSuc = C.NroPtoVta.str();
            ch.CompEgresoNro = C.NroComprobante.str().left(10);
            ch.ConceptoEgreso = C.Concepto.str().left(40);
            ch.FechaEgreso = C.Fecha;
            ch.EnCartera = false;
            ch.ResponsableEgreso = usuario;
        };

        // The operation that brings the cheque in.
        auto ingreso = [&] {
            // An own cheque goes through this as well as through egreso, so the same operation
            // stands as both its entry and its exit.
            ch.IdComprobanteIngreso = C.IdComprobante;
            ch.CompIngresoTipo = C.TipoComprobante;
            ch.CompIngresoSuc = C.NroPtoVta.str();
            ch.CompIngresoNro = C.NroComprobante.str().left(10);
            ch.ConceptoIngreso = C.Concepto.str().left(40);
            ch.FechaRecibido = C.Fecha;
            ch.ResponsableIngreso = usuario;
        };

        // Each branch needs a different undo: deleting a cheque just inserted, or restoring one
        // that was already there. A branch that gets past its own returns has filled this, which
        // is why Listo is called at the end without a test. A new branch must fill it too.
        std::optional<TDeshacerPaso> deshacer;
        if (cobro) {
            // Received from the customer, into the portfolio.
            if (!InicializaRCheque(ch, W.Operacion))
                return false;
            AsignarEmpRecibidoDeARCheque(W.E, ch);
            // As with the recipient, the id and name from C replace those assigned from W.E just
            // above.
            ch.IdRecibidoDe = C.IdEmpresa;
            ch.RecibidoDe = C.NombreEmpresa.str();
            ch.IdPtoVta = C.IdPtoVta;
            ingreso();
            datosDeLaFila();
            ch.EsPropio = f.b("EsPropio");
            ch.NoALaOrden = f.b("EsNoALaOrden");
            ch.EnCartera = true;
            InsertRegCheque(ch, W.Operacion);
            // Created only after the insert, when there is a row to delete. The id is captured by
            // value, so later changes to ch do not affect which cheque it names.
            deshacer.emplace([id = ch.IdCheque] { DeleteRegCheque(id, false, nullptr, 22); });
            InsertChequeImagen(ch.IdCheque, true, f.v("ImagenFrente").toByteArray());
            InsertChequeImagen(ch.IdCheque, false, f.v("ImagenDorso").toByteArray());
        } else if (idCartera != 0) {
            // Handed over from the portfolio.
            codigo = kCodChequeCartera;
            if (!GetRCheque(idCartera, ch))
                return false;
            // The copy is taken before egreso changes the record, so the undo writes the cheque
            // back as it was in the portfolio.
            deshacer.emplace([antes = ch] { UpdateRegCheque(antes); });
            egreso();
            ch.EsPropio = false;
            if (!UpdateRegCheque(ch))
                return false;
        } else {
            // Drawn on one of the company's own accounts.
            if (!InicializaRCheque(ch, W.Operacion))
                return false;
            // An own cheque has no customer behind it: the bank it is drawn on is entered as the
            // party it was received from, and the same record later receives the ledger entry.
            const TREmpresa banco = EmpresaDe(qint32(f.i64("Id_Banco")));
            ch.IdRecibidoDe = banco.IdEmpresa;
            ch.CodigoRecibidoDe = banco.Codigo.str();
            ch.RecibidoDe = banco.Nombre.str();
            // This leaves EnCartera false, and neither of the next two steps touches it, so an own
            // cheque is never placed in the portfolio here.
            egreso();
            ingreso();
            datosDeLaFila();
            ch.EsPropio = true;
            InsertRegCheque(ch, W.Operacion);
            deshacer.emplace([id = ch.IdCheque] { DeleteRegCheque(id, false, nullptr, 22); });
            SetChequeraFinalizada(ch.IdChequera);

            TRComprobante X;
            X.IdEntidad = ch.IdEntidad;
            X.IdSucursal = ch.IdSucursal;
            X.IdPtoVta = ch.IdPtoVta;
            // The entry is filed under the operation, with the cheque as second id. It is dated by
            // the cheque's deposit date, not by the operation's, and numbered with NroInterno; the
            // printed cheque number appears only in the concept, as in "Chq-123 a " followed by
            // the recipient.
            X.IdComprobante = C.IdComprobante;
            X.IdSubComprobante = ch.IdCheque;
            X.TipoComprobante = TipoCompCheque;
            X.Fecha = ch.FechaDeposito;
            X.NroPtoVta = C.NroPtoVta;
            X.NroComprobante = ch.NroInterno.str();
            X.Divisa = ch.Divisa;
            X.CotizacionDivisa = ch.Cotizacion;
            AsignarEmpresaARComprobante(banco, X);
            X.Concepto =
                (QStringLiteral("Chq-") + ch.NroCheque.str() + QStringLiteral(" a ") + ch.EntregadoA.str()).left(80);
            X.Total = ch.Importe;
            if (!InsertCtaCteDeMedio(X))
                return false;
        }
        // Received and handed-over cheques move through the cash box. An own cheque does not, as
        // its effect is the bank account entry made above.
        if (codigo == kCodChequeCartera || cobro) {
            TChequeCaja cc;
            cc.IdCheque = ch.IdCheque;
            cc.Importe = ch.Importe;
            cc.Divisa = ch.Divisa;
            cc.Cotizacion = ch.Cotizacion;
            cc.IdEntidadBancaria = ch.IdEntidadBancaria;
            cc.IdBancoPropio = ch.IdBancoPropio;
            CajaPagoCheque(C, cc);
        }
        TRComprobante p = Pseudo(ch.Importe, ch.Divisa, ch.Cotizacion);
        // With the cheque's id and type on it, the detail row points at the cheque in the
        // register.
        p.IdComprobante = ch.IdCheque;
        p.TipoComprobante = TipoCompCheque;
        if (!InsertRegFormaPagoDetalle(C, p, codigo))
            return false;
        // Reached only once the detail row is in. The returns above leave the undo still pending.
        deshacer->Listo();
    }
    return true;
}

bool GuardarConfTransfBco(const TRComprobante& C, const TConformacionCobrosPagos& W)
{
    const bool cobro = W.TOper == TOperCobranza::TOCCobro;
    // Only TOCCobro counts as received; any other operation value is treated as a transfer sent.
    const quint8 tipo = cobro ? kTipoTrfRecibida : kTipoTrfEnviada;
    const QList<Fila> filas =
        Filas(QStringLiteral("SELECT Id_Banco, CodigoBanco, FechaRecibido, Id_PtoVta, NroPtoVta, NroTrfBco, CodDivisa, "
                             "CotDivisa, Importe, ImporteDiv FROM CobroConfTrfBco"));
    for (const Fila& f : filas) {
        if (f.d("Importe") <= 0)
            continue;
        const qint32 idBanco = qint32(f.i64("Id_Banco"));
        const QString codBanco = f.s("CodigoBanco");
        const QString nombreBanco = GetNombreEmpresa(idBanco);
        TRComprobante V;
        V.IdPtoVta = qint32(f.i64("Id_PtoVta"));
        V.NroPtoVta = f.s("NroPtoVta").left(4);
        V.NroComprobante = f.s("NroTrfBco").left(20);
        V.Fecha = V.FechaLibroIVA = f.fecha("FechaRecibido");
        // The bank's own number: a number another transfer already carries
        // does not stop the transfer.
        InicializaRComp(W.E, tipo, V, W.Operacion);
        V.FechaPago = f.fecha("FechaRecibido");
        // The two branches mirror each other. A sent transfer goes from the bank to the company
        // W.E, a received one from the company to the bank, and the issuer is the side the money
        // leaves. For bank B1 and company E7 the concepts read "de Banco ( B1 ) hacia Empresa ( E7
        // )" and "de Empresa ( E7 ) hacia Banco ( B1 )".
        if (tipo == kTipoTrfEnviada) {
            V.IdEmisor = idBanco;
            V.CodigoEmisor = codBanco;
            V.IdCodigoRecibido = idBanco;
            V.CodigoRecibido = codBanco;
            V.NombreRecibido = nombreBanco;
            V.IdCodigoEntregado = W.E.IdEmpresa;
            V.CodigoEntregado = W.E.Codigo.str();
            V.NombreEntregado = W.E.Nombre.str();
            V.Concepto = QStringLiteral("de Banco ( ") + codBanco + QStringLiteral(" ) hacia Empresa ( ") +
                         W.E.Codigo.str() + QStringLiteral(" )");
        } else {
            V.IdEmisor = W.E.IdEmpresa;
            V.CodigoEmisor = W.E.Codigo.str();
            V.IdCodigoRecibido = W.E.IdEmpresa;
            V.CodigoRecibido = W.E.Codigo.str();
            V.NombreRecibido = W.E.Nombre.str();
            V.IdCodigoEntregado = idBanco;
            V.CodigoEntregado = codBanco;
            V.NombreEntregado = nombreBanco;
            V.Concepto = QStringLiteral("de Empresa ( ") + W.E.Codigo.str() + QStringLiteral(" ) hacia Banco ( ") +
                         codBanco + QStringLiteral(" )");
        }
        V.Divisa = f.letra("CodDivisa", 0);
        V.CotizacionDivisa = f.d("CotDivisa");
        V.SubTotal = V.Total = f.d("Importe");
        if (!InsertRegComprobante(V, W.Operacion))
            return false;
        // From here on the voucher exists, so a failure in the ledger, link or detail step has
        // this deletion pending.
        TDeshacerPaso deshacer([id = V.IdComprobante] { DeleteRegComprobante(id, false, nullptr, 22); });
        // Blanks are removed only from the copy used in the concept, so "0012 3456" shows as
        // "TfBco-00123456"; the voucher keeps its number as entered.
        QString nro = V.NroComprobante.str();
        nro.remove(QLatin1Char(' '));
        if (!CuentaYRelacionDeMedio(C, V, EmpresaDe(idBanco),
                                    QStringLiteral("TfBco-") + nro + QStringLiteral(" de ") + GetCodNom(W.E)))
            return false;
        // Set after the voucher and its ledger entry are written, so this amount reaches only the
        // detail row.
        V.TotalVto = f.d("ImporteDiv");
        if (!InsertRegFormaPagoDetalle(C, V, TipoMovCajaTransferencia))
            return false;
        deshacer.Listo();
        // The cash box takes the other amount when the currencies differ. With Importe 1000 and
        // ImporteDiv 10, the voucher, ledger entry and link carry 1000 and the cash box gets 10.
        // The swap has to come last, since those steps read V.Total.
        if (C.Divisa != V.Divisa)
            V.Total = f.d("ImporteDiv");
        CajaPagoTransferencia(C, V);
    }
    return true;
}

bool GuardarConfTarjetas(const TRComprobante& C, const TConformacionCobrosPagos& W)
{
    const bool pago = W.TOper == TOperCobranza::TOCPago;
    const QList<Fila> filas = Filas(QStringLiteral(
        "SELECT Clase, FechaDeposito, Id_Tarjeta, CodigoTarjeta, NroCupon, ImporteTotal FROM CobroConfTarjetas"));
    for (const Fila& f : filas) {
        const double importe = f.d("ImporteTotal");
        if (importe <= 0)
            continue;
        // Class 1 is debit; every other value is taken as credit.
        const quint8 codigo = f.i64("Clase") == 1 ? TipoMovCajaTarjetaDebito : TipoMovCajaTarjetaCredito;
        // On a collection this pseudo voucher is all there is: no card voucher, ledger entry or
        // link is written, only the detail and cash rows.
        TRComprobante V = Pseudo(importe, W.DivisaOperacion, GetDivisaValor(W.DivisaOperacion));
        std::optional<TDeshacerPaso> deshacer;
        if (pago) {
            const qint32 idTarjeta = qint32(f.i64("Id_Tarjeta"));
            // Clears the pseudo voucher, so that nothing from it carries over into the one about
            // to be saved.
            V = TRComprobante();
            V.IdPtoVta = W.IdPtoVtaConformacion;
            V.Fecha = V.FechaLibroIVA = f.fecha("FechaDeposito");
            InicializaRComp(W.E, kTipoPagoTarjeta, V, W.Operacion);
            V.FechaPago = f.fecha("FechaDeposito");
            const QString nombre = GetNombreEmpresa(idTarjeta);
            V.IdEmisor = idTarjeta;
            V.CodigoEmisor = f.s("CodigoTarjeta");
            V.IdCodigoEntregado = idTarjeta;
            V.CodigoEntregado = f.s("CodigoTarjeta");
            V.NombreEntregado = nombre;
            // The saved voucher takes currency and rate from C, replacing the looked-up value used
            // on a collection, so the coupon is valued at the operation's own rate.
            V.Divisa = C.Divisa;
            V.CotizacionDivisa = C.CotizacionDivisa;
            V.SubTotal = V.Total = importe;
            V.Estado = 20;
            if (!InsertRegComprobante(V, W.Operacion))
                return false;
            deshacer.emplace([id = V.IdComprobante] { DeleteRegComprobante(id, false, nullptr, 22); });
            if (!CuentaYRelacionDeMedio(C, V, EmpresaDe(idTarjeta),
                                        QStringLiteral("Pago con Cupon ") + f.s("NroCupon") + QStringLiteral(" a ") +
                                            GetCodNom(W.E)))
                return false;
        }
        if (!InsertRegFormaPagoDetalle(C, V, codigo))
            return false;
        // Empty on a collection, where no voucher was inserted and there is nothing to undo.
        if (deshacer)
            deshacer->Listo();
        TRCaja ca;
        // The sign gives the direction: a coupon of 500 enters the cash box as -500 on a payment
        // and as 500 on a collection. The row also starts from a different voucher, the card's own
        // on a payment and C on a collection.
        if (pago) {
            InicializaRCaja(V, W.CajaRubrosIntCodOper(), ca);
            ca.Importe = -V.Total;
        } else {
            InicializaRCaja(C, W.CajaRubrosIntCodOper(), ca);
            ca.Importe = V.Total;
        }
        ca.TipoMovCaja = codigo;
        ca.Detalle = C.Concepto.str();
        // Currency and rate come from V in both cases and are set after InicializaRCaja, so they
        // match the amount taken from V.
        ca.Divisa = V.Divisa;
        ca.Cotizacion = V.CotizacionDivisa;
        ca.Estado = 20;
        ca.IdUsuarioAlta = UsuarioActivo.IdUsuario;
        InsertRegCaja(ca);
    }
    return true;
}

} // namespace trv
