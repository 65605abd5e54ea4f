/*
 * Stages saves of collections and payments on a prepared demo company and records what they ask
 * for on the way. SetUp swaps printing, mail and journal entries for lambdas that append to lists.
 * A test stores invoices, turns them into unpaid entries, opens a composition on them and passes
 * it to Cobrar, which answers the save's questions from scripted queues. Afterwards the rows and
 * numerators left in the database are read back as plain values to compare.
 */
#include "PruebaCobrosPagos.h"

#include "support/Puestos.h"
#include "support/TestDb.h"

#include "core/data/DataModule.h"
#include "core/text/Decimal.h"
#include "entities/Empresas.h"
#include "treasury/CobrosPagosGuardar.h"
#include "vouchers/ComprobantesEscritura.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv::test {

// The starting numbers all differ, so a voucher numbered from the wrong row shows it. Type 90 has
// a row at two points of sale, 1201 at 2 and 15 at 3, so a numerator is identified by both
// columns.
QString SqlNumeradoresTesoreria()
{
    return QStringLiteral(
        "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, Copias) "
        "VALUES (2, 5, 'Orden de Pago', 'OP', 1, 'Pagos', 90, 1), (2, 42, 'Recibo', 'RC', 1, 'Cobros', 434, 1), "
        "(2, 90, 'Recibo X', 'RX', 1, 'Cobros', 1201, 1), (3, 90, 'Recibo X', 'RX', 1, 'Cobros', 15, 1), "
        "(2, 24, 'Recibo A', 'RA', 1, 'Cobros', 51, 1), (2, 29, 'Recibo B', 'RB', 1, 'Cobros', 61, 1), "
        "(2, 30, 'Recibo C', 'RCC', 1, 'Cobros', 71, 1), (2, 48, 'Recibo E', 'RE', 1, 'Cobros', 81, 1), "
        "(2, 99, 'Pago con Tarjeta', 'PTJ', 1, 'Bancos', 42, 1)");
}

void PruebaCobrosPagos::SetUp()
{
    // Must come first: it makes the schema and opens the connection that Exec uses below.
    PruebaCuentasCaja::SetUp();
    // A workstation's company already has them (its parent's).
    if (EsquemaDelPuesto().isEmpty())
        Exec(SqlNumeradoresTesoreria());
    impresion.DeterminarTipoForm = [](const TRComprobante&, quint8) { return true; };
    impresion.FormPoseeNota = [] { return false; };
    impresion.ImprimirComprobante = [this](const TRComprobante& c) {
        impresos << QStringLiteral("%1 %2").arg(c.TipoComprobante).arg(c.NroComprobante.str());
    };
    impresion.MailActivo = [] { return true; };
    impresion.EnviarComprobanteXMail = [this](const TRComprobante& c) { mails << QString::number(c.TipoComprobante); };
    contabilidad.UsaAsientosAutomaticos = [] { return true; };
    contabilidad.AsientaComprobante = [this](const TRComprobante& c) { asientos << c.IdComprobante; };
}

// The lambdas hold the fixture itself, not copies of its queues, so answers may be queued after
// this call, and those one save leaves over go to the next.
TPreguntasCobroPago PruebaCobrosPagos::Preguntas()
{
    TPreguntasCobroPago p;
    p.Confirmar = [this](const QString& pregunta) {
        preguntas << pregunta;
        // The empty check guards takeFirst, which needs an element. With only true queued, the
        // first question gets yes and the second no.
        return !confirmaciones.isEmpty() && confirmaciones.takeFirst();
    };
    p.NumeroComprobante = [this](const QString& titulo, quint8, const QString& motivo, qint32& pto, QString& nro) {
        // Recorded before the queue is looked at, so a cancelled dialog leaves its title and
        // reason too; pto and nro then stay untouched.
        titulosNro << titulo;
        motivosNro << motivo;
        if (respuestasNro.isEmpty())
            return false;
        const auto r = respuestasNro.takeFirst();
        pto = r.first;
        nro = r.second;
        return true;
    };
    // Calling an empty std::function throws, hence the test of nota first.
    p.NotaComprobante = [this](const QString& titulo, QString& n) { return nota && nota(titulo, n); };
    return p;
}

bool PruebaCobrosPagos::Cobrar(TConformacionCobrosPagos& W)
{
    resultado = CobrarPagar(W, Preguntas());
    mensajes = resultado.TextosMensajes();
    // An id of 0 keeps the previous one. Guardado is not consulted, so a failed save that reports
    // an id still updates idCobro.
    if (resultado.IdOperacion != 0)
        idCobro = resultado.IdOperacion;
    return resultado.Guardado;
}

void PruebaCobrosPagos::TearDown() { PruebaCuentasCaja::TearDown(); }

TREmpresa PruebaCobrosPagos::Empresa(qint32 id)
{
    TREmpresa e;
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
    return e;
}

TRComprobante PruebaCobrosPagos::Factura(quint8 tipo, qint32 idEmpresa, const QString& nro, double total,
                                         TDateTime fecha)
{
    // The voucher is first stored in state 20 with a number made from its type; the update below
    // replaces both, and the balance stays at the total.
    TRComprobante c = ComprobanteGuardado(tipo, total, idEmpresa, 'P', 1, QStringLiteral("Mercadería"), fecha);
    c.NroComprobante = nro;
    c.Estado = 2;
    EXPECT_TRUE(UpdateRegComprobante(c));
    return c;
}

TRComprobanteImpago PruebaCobrosPagos::Impago(const TRComprobante& c, double imputado)
{
    TRComprobanteImpago i;
    i.C = c;
    i.ImporteAImputar = imputado;
    i.SaldoRestante = DecimalNumber::FromDouble(c.Saldo - imputado).toDouble();
    // The share is of the total, not of the balance, so the total must not be zero. Paying 60500
    // of an open 121000 gives 50, a remainder of 60500 and EstadoPos 2; paying it all gives 100, 0
    // and 1.
    i.PorcAPagar = imputado * 100.0 / c.Total;
    i.EstadoPos = i.SaldoRestante == 0 ? 1 : 2;
    return i;
}

void PruebaCobrosPagos::Abrir(TConformacionCobrosPagos& W, TOperCobranza oper, TOrigenImputacion origen,
                              const TAComprobantesImpagos& imp, qint32 idEmpresa, double importe)
{
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(W.Abrir(oper, origen, imp, EncodeDate(2026, 12, 10), Empresa(idEmpresa), 'P', importe));
    W.IdUsuarioCaja = 1;
    // The net is cut to cents and the VAT is the difference, so both add up to the amount: 100
    // gives 82.64 and 17.36.
    W.VTTOT.NetoGravado = DecimalNumber::FromDouble(importe / 1.21).truncated(2).toDouble();
    W.VTTOT.ImporteIVA = DecimalNumber::FromDouble(importe - W.VTTOT.NetoGravado).toDouble();
}

QStringList PruebaCobrosPagos::Filas(const QString& sql)
{
    QStringList l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        QStringList c;
        // NULL becomes a dash, which keeps it apart from an empty text: 7, NULL, 5 reads 7|-|5.
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

qint64 PruebaCobrosPagos::Numerador(int pto, int tipo)
{
    return Valor(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = %1 AND Tipo = %2")
                     .arg(pto)
                     .arg(tipo))
        .toLongLong();
}

TRChequeConformacion PruebaCobrosPagos::ChequeDelCliente(double importe)
{
    TRChequeConformacion ch;
    ch.FechaDeposito = EncodeDate(2027, 1, 15);
    ch.IdEntidadBancaria = 4;
    ch.CodigoBanco = QStringLiteral("020");
    ch.NroCheque = QStringLiteral("47120990");
    ch.CodDivisa = 'P';
    ch.CotDivisa = 1;
    ch.Importe = importe;
    ch.Clase = 2;
    ch.FirmanteCuit = QStringLiteral("30711234566");
    ch.FirmanteNombre = QStringLiteral("CORRALON EL PROGRESO S.A.");
    return ch;
}

// Changes branch 1 only, the branch ComprobanteGuardado puts on its vouchers.
void PruebaCobrosPagos::SetSucursal(bool x, bool legal, bool preguntaNro)
{
    Exec(QStringLiteral("UPDATE Sucursales SET EmiteReciboX = %1, EmiteRecibosLegales = %2, PreguntaNroRecibo = %3 "
                        "WHERE Id_Sucursal = 1")
             .arg(int(x))
             .arg(int(legal))
             .arg(int(preguntaNro)));
}

} // namespace trv::test
