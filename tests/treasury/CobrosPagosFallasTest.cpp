// A save that fails at any of its steps returns false, tells the user to
// check the numbering and leaves nothing it wrote in force: every row of the
// collection marked deleted (22) and the paid invoices with their balances
// back. Each step is made to fail on the real server by a trigger or a
// numerator that points at a number already taken. Also the two routines the
// voucher editor calls: a link row that cannot be written and a paid voucher
// that cannot be read back each fail.
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/AppError.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosGuardar.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace trv;
using namespace trv::test;

namespace {

// The text of the AppError the work raises; empty when it raises none.
QString Error(const std::function<void()>& trabajo)
{
    // Only an AppError is turned into text. Any other exception leaves the helper and fails the
    // test, so an unexpected kind of error cannot pass for the expected one.
    try {
        trabajo();
    } catch (const AppError& e) {
        return e.text();
    }
    return QString();
}

// The cases here run one after another on the same schema, so each must undo its trigger or move
// its numerator before the next one starts.
class CobrosPagosFallas : public PruebaCobrosPagos {
protected:
    CobrosPagosFallas() : PruebaCobrosPagos(QStringLiteral("cpfallas")) {}

    // A trigger that refuses the statement when the condition holds.
    void Rechazar(const QString& nombre, const QString& evento, const QString& tabla, const QString& condicion)
    {
        // The SIGNAL in a BEFORE trigger aborts the statement before its row is written, and the
        // caller sees an ordinary database error. The condition is pasted in as SQL and may use
        // the NEW columns. DELIMITER is a word of the mysql client, needed because the body has
        // semicolons of its own. The caller must drop the trigger by the same name.
        AdminSql(schema, QStringLiteral("DELIMITER $$\nCREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN IF %4 THEN "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; END$$\n"
                                        "DELIMITER ;\n")
                             .arg(nombre, evento, tabla, condicion));
    }
};

TEST_F(CobrosPagosFallas, AFailureAtEachStepFailsTheSaveAndAnnulsWhatWasWritten)
{
    SetSucursal(false, false, false); // plain receipts, type 42
    // The amounts are chosen so that the collection of 300000 settles this invoice in full
    // (242000) and the other one in part (58000 of 121000, leaving 63000). Both ways of changing a
    // balance then have to be undone.
    const TRComprobante a = Factura(12, kCliente, QStringLiteral("00001520"), 242000, EncodeDate(2026, 11, 10));
    const TRComprobante b = Factura(12, kCliente, QStringLiteral("00001521"), 121000, EncodeDate(2026, 11, 24));

    struct Caso {
        const char* paso;
        std::function<void()> preparar;
        QString deshacer;        // SQL run as administrator after the case
        // When false, the case expects no new row in Comprobantes and an unchanged idCobro, and
        // the checks on annulled rows are skipped.
        bool comprobanteEscrito; // the collection's voucher was inserted
        QString mensaje;         // a step message before the final one
    };
    // Number 434 becomes the next one to hand out. The first case gives that same number to an
    // existing voucher, so the save meets a duplicate before it inserts its own.
    const QString numerador42 =
        QStringLiteral("UPDATE NumeradoresComprobantes SET ProximoNro = 434 WHERE Id_PtoVta = 2 AND Tipo = 42");
    const QList<Caso> casos = {
        {"number taken",
         [&] {
             // The helper stores the voucher under its own number, 00007042. The UPDATE that
             // follows moves it to point of sale 2 with number 434, where the numerator is about
             // to point.
             ComprobanteGuardado(42, 10, kCliente, 'P', 1, QStringLiteral("Recibo"), EncodeDate(2026, 12, 1));
             Exec(QStringLiteral("UPDATE Comprobantes SET Id_PtoVta = 2, NroPtoVta = '0002', NroComprobante = '434' "
                                 "WHERE TipoComprobante = 42 AND NroComprobante = '00007042'"));
             Exec(numerador42);
         },
         QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE TipoComprobante = 42 AND NroComprobante = '434'"),
         false, QString()},
        {"current account",
         [&] {
             // The condition names type 42, so the movement of the collection itself is refused
             // while the type 104 entry of the transfer would still be accepted. The last case
             // refuses that other entry.
             Rechazar(QStringLiteral("f_cc"), QStringLiteral("INSERT"), QStringLiteral("CCEmpre"),
                      QStringLiteral("NEW.TipoComprobante = 42"));
         },
         QStringLiteral("DROP TRIGGER f_cc"), true,
         QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte.")},
        {"link to the invoices",
         [&] {
             Rechazar(QStringLiteral("f_rel"), QStringLiteral("INSERT"), QStringLiteral("ComprobantesAfectadosSaldos"),
                      QStringLiteral("TRUE"));
         },
         QStringLiteral("DROP TRIGGER f_rel"), true,
         QStringLiteral("Error al Guardar Realación Comprobante Pago/Comprobantes afectados")},
        {"balance of an invoice",
         [&] {
             // Of the two invoices only the first reaches a balance of 0 (242000 - 242000); the
             // second goes to 63000 and is accepted. Putting a balance back to its total does not
             // meet the condition, so the trigger does not stand in the way of the undoing.
             Rechazar(QStringLiteral("f_saldo"), QStringLiteral("UPDATE"), QStringLiteral("Comprobantes"),
                      QStringLiteral("NEW.TipoComprobante = 12 AND NEW.Saldo = 0"));
         },
         QStringLiteral("DROP TRIGGER f_saldo"), true,
         QStringLiteral("Error al cambiar saldos de comprobantes Afectados")},
        {"detail row of the cash",
         [&] {
             // TipoMovCaja 3 is the cash, so the rows of the cheques and of the transfer are not
             // the ones refused. The next case uses the same condition on Caja, one table further
             // on.
             Rechazar(QStringLiteral("f_det"), QStringLiteral("INSERT"), QStringLiteral("ComprobantesFormaPagoDetalle"),
                      QStringLiteral("NEW.TipoMovCaja = 3"));
         },
         QStringLiteral("DROP TRIGGER f_det"), true, QStringLiteral("Error al grabar detalle de operación.")},
        {"cash row",
         [&] {
             Rechazar(QStringLiteral("f_caja"), QStringLiteral("INSERT"), QStringLiteral("Caja"),
                      QStringLiteral("NEW.TipoMovCaja = 3"));
         },
         QStringLiteral("DROP TRIGGER f_caja"), true, QString()},
        {"second cheque's number taken",
         [&] {
             // The first cheque takes 115 and the second asks for 116, which is the number the
             // message reports as taken. The failure thus comes with one cheque already written.
             // Afterwards the numerator moves to 200 so that the last case finds free numbers.
             Exec(QStringLiteral(
                 "UPDATE NumeradoresComprobantes SET ProximoNro = 115 WHERE Id_PtoVta = 2 AND Tipo = 96"));
         },
         QStringLiteral("UPDATE NumeradoresComprobantes SET ProximoNro = 200 WHERE Id_PtoVta = 2 AND Tipo = 96"), true,
         QStringLiteral("Ya existe el Cheque 116")},
        {"bank's entry of the transfer",
         [&] {
             Rechazar(QStringLiteral("f_trf"), QStringLiteral("INSERT"), QStringLiteral("CCEmpre"),
                      QStringLiteral("NEW.TipoComprobante = 104"));
         },
         QStringLiteral("DROP TRIGGER f_trf"), true, QString()},
    };

    // The order of the list matters little because balances are reset at the top of the loop and
    // the fault is removed right after the save.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.paso);
        // Both invoices go back to owing their full total, whatever the case before left. Without
        // this, one failed case would change the amounts of those that follow.
        Exec(QStringLiteral(
                 "UPDATE Comprobantes SET Saldo = Total, Estado = 2, FechaPago = NULL WHERE Id_Comprobante IN "
                 "(%1, %2)")
                 .arg(a.IdComprobante)
                 .arg(b.IdComprobante));
        TAComprobantesImpagos imp;
        // The second figure is what is paid now, not what is owed: 242000 + 58000 makes the 300000
        // the composition is opened with.
        imp[1] = Impago(a, 242000);
        imp[2] = Impago(b, 58000);
        TConformacionCobrosPagos W;
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kCliente, 300000);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 100000));
        // Two cheques are needed so that the numbering of the second can fail after the first.
        // With 100000 in cash, 100000 and 50000 in cheques and 50000 by transfer the means add up
        // to 300000.
        for (const auto& [nro, importe] : {std::pair{"10450001", 100000.0}, std::pair{"10450002", 50000.0}}) {
            TRChequeConformacion ch;
            ch.FechaDeposito = EncodeDate(2026, 12, 30);
            ch.IdEntidadBancaria = 4;
            ch.CodigoBanco = QStringLiteral("020");
            ch.NroCheque = QString::fromLatin1(nro);
            ch.CodDivisa = 'P';
            ch.CotDivisa = 1;
            ch.Importe = importe;
            ch.Clase = 2;
            ch.FirmanteCuit = QStringLiteral("30711234566");
            ch.FirmanteNombre = QStringLiteral("CORRALON EL PROGRESO S.A.");
            ASSERT_TRUE(W.AgregarCheque(ch));
        }
        ASSERT_TRUE(W.AgregarTransferencia(kBanco, QStringLiteral("930"), EncodeDate(2026, 12, 10),
                                           QStringLiteral("88120"), 'P', 1, 50000));
        // The means cover the amount exactly, so the composition can be finished. A save that
        // fails below therefore fails for the fault prepared and not for an incomplete
        // composition.
        ASSERT_TRUE(W.TerminarHabilitado);

        // The fault is set once the composition is ready, so it can only strike the save. The
        // count of vouchers comes after it because the first case inserts a voucher of its own.
        k.preparar();
        const int comprobantes = Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt();
        const int anterior = idCobro;
        seam.clear();
        EXPECT_FALSE(Cobrar(W));
        // The fault is removed before the checks: a failed ASSERT further down leaves the test at
        // once and would otherwise leave the trigger in place.
        AdminSql(schema, k.deshacer);

        // The final message must be the last one shown, while the message of the step, where there
        // is one, may stand anywhere before it. Cases with an empty step message check the final
        // one alone.
        EXPECT_EQ(UltimoMensaje(), kMensajeFinal);
        if (!k.mensaje.isEmpty()) {
            EXPECT_TRUE(mensajes.contains(k.mensaje)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        }
        EXPECT_TRUE(impresos.isEmpty());
        if (!k.comprobanteEscrito) {
            // The count takes in annulled rows too, so an equal count means that no voucher was
            // inserted, not that one was inserted and then marked.
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")).toInt(), comprobantes);
            EXPECT_EQ(idCobro, anterior);
            // The numerator still points at the taken 434. It is moved to 500 so that the later
            // cases get a free number and reach the step they are meant to fail at.
            Exec(QStringLiteral(
                "UPDATE NumeradoresComprobantes SET ProximoNro = 500 WHERE Id_PtoVta = 2 AND Tipo = 42"));
            continue;
        }
        const qint32 id = idCobro;
        // The save returns false and yet idCobro has changed, because the voucher was inserted
        // before the failing step. Its id is what the checks below search by.
        ASSERT_NE(id, anterior);
        // The transfer's own voucher is taken back however far it got.
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 104 AND Estado <> 22"))
                .toInt(),
            0);
        // Nothing the collection wrote is left in force.
        for (const QString& t : {QStringLiteral("CCEmpre"), QStringLiteral("ComprobantesAfectadosSaldos"),
                                 QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Caja")})
            EXPECT_EQ(
                Valor(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Comprobante = %2 AND Estado <> 22").arg(t).arg(id))
                    .toInt(),
                0)
                << t.toStdString();
        // The counts of rows not in state 22 are also 0 when a step was not reached and wrote
        // nothing. Here the state itself is read, so the voucher must still exist and be marked,
        // not erased.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id)).toInt(),
                  22);
        // Cheques point to the collection that brought them in through Id_Comprobante_Ingreso, so
        // they need a query apart from the loop over the other tables.
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE Id_Comprobante_Ingreso = %1 AND Estado <> 22")
                      .arg(id))
                .toInt(),
            0);
        // The links are followed in the opposite direction here: vouchers whose link row names the
        // collection as the one affected. Those must be annulled together with it.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM Comprobantes C JOIN ComprobantesAfectadosSaldos A ON "
                                       "A.Id_Comprobante = C.Id_Comprobante WHERE A.Id_ComprobanteAfectado = %1 AND "
                                       "C.Estado <> 22")
                            .arg(id))
                      .toInt(),
                  0);
        // The invoices owe what they owed.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Saldo, Estado FROM Comprobantes WHERE Id_Comprobante IN (%1, %2) "
                                       "ORDER BY Id_Comprobante")
                            .arg(a.IdComprobante)
                            .arg(b.IdComprobante)),
                  (QStringList{QStringLiteral("242000|2"), QStringLiteral("121000|2")}));
    }
}

TEST_F(CobrosPagosFallas, ALinkThatCannotBeWrittenOrAVoucherThatCannotBeReadFailsTheEditorsRoutines)
{
    // The first invoice is paid whole and the second in part: 605 - 290 leaves 315. Together they
    // make the 1500 of the voucher that pays them.
    const TRComprobante a = Factura(12, kCliente, QStringLiteral("00001530"), 1210, EncodeDate(2026, 11, 10));
    const TRComprobante b = Factura(12, kCliente, QStringLiteral("00001531"), 605, EncodeDate(2026, 11, 11));
    const TRComprobante cobro =
        ComprobanteGuardado(42, 1500, kCliente, 'P', 1, QStringLiteral("Cobro"), EncodeDate(2026, 12, 10));
    TAComprobantesImpagos imp;
    imp[1] = Impago(a, 1210);
    imp[2] = Impago(b, 290);

    // Nothing in use: both succeed without writing.
    EXPECT_TRUE(GuardaRelacionCobro_CompsAfectadosSaldos(cobro, TAComprobantesImpagos()));
    // An empty list is a valid input and not an error, so a collection that pays no invoice goes
    // through both routines.
    EXPECT_TRUE(PagarCompAfectadosYCambiarSaldos(TAComprobantesImpagos(), EncodeDate(2026, 12, 10)));

    // A link row the database refuses.
    Rechazar(QStringLiteral("f_rel2"), QStringLiteral("INSERT"), QStringLiteral("ComprobantesAfectadosSaldos"),
             QStringLiteral("NEW.Id_ComprobanteAfectado = %1").arg(b.IdComprobante));
    seam.clear();
    // The routine raises the error and leaves showing it to its caller. The save shows the same
    // text as a step message in the test above.
    EXPECT_EQ(Error([&] { GuardaRelacionCobro_CompsAfectadosSaldos(cobro, imp); }),
              QStringLiteral("Error al Guardar Realación Comprobante Pago/Comprobantes afectados"));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the routine shows nothing itself";
    AdminSql(schema, QStringLiteral("DROP TRIGGER f_rel2"));
    // With the trigger gone the same call on the same voucher succeeds, which shows that the
    // trigger was what made it fail.
    EXPECT_TRUE(GuardaRelacionCobro_CompsAfectadosSaldos(cobro, imp));

    // The balances: settled with the payment date, the other keeps its date.
    Exec(QStringLiteral("UPDATE Comprobantes SET FechaPago = '2026-11-30' WHERE Id_Comprobante = %1")
             .arg(b.IdComprobante));
    seam.clear();
    EXPECT_TRUE(PagarCompAfectadosYCambiarSaldos(imp, EncodeDate(2026, 12, 10)));
    EXPECT_TRUE(seam.messages().isEmpty());
    // The settled invoice gets balance 0, state 1 and the date of the payment. The one still owing
    // 315 stays in state 2 and keeps the date of 2026-11-30 set above.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Saldo, Estado, FechaPago FROM Comprobantes WHERE Id_Comprobante IN (%1, %2) "
                                   "ORDER BY Id_Comprobante")
                        .arg(a.IdComprobante)
                        .arg(b.IdComprobante)),
              (QStringList{QStringLiteral("0|1|2026-12-10"), QStringLiteral("315|2|2026-11-30")}));

    // A paid voucher that is not there any more.
    TAComprobantesImpagos perdido = imp;
    // The change is made on a copy, so the list used above stays as it was. The first entry is
    // still valid; one voucher that is not found is enough to make the routine raise.
    perdido[2].C.IdComprobante = 999999;
    seam.clear();
    EXPECT_EQ(Error([&] { PagarCompAfectadosYCambiarSaldos(perdido, EncodeDate(2026, 12, 10)); }),
              QStringLiteral("Error al cambiar saldos de comprobantes Afectados"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

// Every statement that writes, failed in its turn as the server would
// refuse it: the save either fails and leaves nothing of the collection in
// force, or (for a write it may do without) stands complete.
TEST_F(CobrosPagosFallas, EveryWriteOfTheSaveFailedInTurnLeavesAllOrNothing)
{
    SetSucursal(false, false, false);
    // The invoice is paid whole by the three means composed below: 4200 in cash, a cheque of 15000
    // and a transfer of 5000.
    const TRComprobante fac = Factura(12, kCliente, QStringLiteral("00001550"), 24200, EncodeDate(2026, 11, 18));
    // Called again for each statement tried, so every save starts from the same invoice and the
    // same means and issues its statements in a repeatable order. It returns nothing because the
    // ASSERT macros need a void function; a failed one leaves the lambda, not the test.
    auto componer = [&](TConformacionCobrosPagos& W) {
        // The invoice owing again, as if the collections before had been
        // annulled: their links go with them, so the history stays whole.
        Exec(QStringLiteral(
                 "UPDATE Comprobantes SET Saldo = Total, Estado = 2, FechaPago = NULL WHERE Id_Comprobante = %1")
                 .arg(fac.IdComprobante));
        Exec(QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 22 WHERE Id_ComprobanteAfectado = %1")
                 .arg(fac.IdComprobante));
        TAComprobantesImpagos imp;
        imp[1] = Impago(fac, 24200);
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kCliente, 24200);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 4200));
        TRChequeConformacion ch;
        ch.FechaDeposito = EncodeDate(2027, 1, 5);
        ch.IdEntidadBancaria = 2;
        ch.CodigoBanco = QStringLiteral("007");
        ch.NroCheque = QStringLiteral("00981400");
        ch.CodDivisa = 'P';
        ch.CotDivisa = 1;
        ch.Importe = 15000;
        ch.Clase = 2;
        ASSERT_TRUE(W.AgregarCheque(ch));
        ASSERT_TRUE(W.AgregarTransferencia(kBanco, QStringLiteral("930"), EncodeDate(2026, 12, 10),
                                           QStringLiteral("77001"), 'P', 1, 5000));
        ASSERT_TRUE(W.TerminarHabilitado);
    };

    // The statements of a save that succeeds.
    QList<TSentenciaVista> sentencias;
    {
        TConformacionCobrosPagos W;
        componer(W);
        // Recording starts after composing, so the list holds the statements of the save alone. It
        // is read before the hooks are removed.
        RegistrarSentencias();
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        sentencias = SentenciasRegistradas();
        QuitarFallasInyectadas();
    }
    const QStringList escrituras{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                 QStringLiteral("CALL")};
    int probadas = 0;
    QMap<QString, int> vistas;
    for (const TSentenciaVista& v : sentencias) {
        // Occurrences are counted by verb and table together: the third INSERT into Caja is number
        // 3 of "INSERT Caja". The same number tells the injection below which one to fail.
        const int enesima = ++vistas[v.verbo + QLatin1Char(' ') + v.tabla];
        if (!escrituras.contains(v.verbo))
            continue;
        SCOPED_TRACE(QStringLiteral("%1 %2 #%3").arg(v.verbo, v.tabla).arg(enesima).toStdString());
        TConformacionCobrosPagos W;
        componer(W);
        const qint32 anterior = idCobro;
        const QString activas104 =
            QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE TipoComprobante = 104 AND Estado <> 22");
        // Earlier rounds that ended well leave their transfers in force, so the check after a
        // failure compares with this count and not with 0.
        const int transferencias = Valor(activas104).toInt();
        seam.clear();
        // Set after composing, since the occurrence was counted from the start of the save. A
        // statement issued while composing would shift the count.
        InyectarFalla(v.verbo, v.tabla, enesima);
        const bool ok = Cobrar(W);
        // If the fault were still pending, the save would not have reached the chosen statement
        // and the round would have proved nothing.
        EXPECT_FALSE(HayFallasPendientes());
        QuitarFallasInyectadas();
        ++probadas;
        // Zero stands for a save that stopped before it had a voucher, as idCobro then keeps the
        // value of the round before.
        const qint32 id = idCobro != anterior ? idCobro : 0;
        if (ok) {
            // Complete: its movement, link, three means with their detail
            // and cash rows, the cheque and the transfer.
            ASSERT_NE(id, 0);
            // State 20 marks a row in force. Three are expected, for the cash, the cheque and the
            // transfer, so a save that returns true with one of them missing is caught.
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 "
                                     "AND Estado = 20")
                          .arg(id))
                    .toInt(),
                3);
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Id_Comprobante = %1 AND Estado = 20").arg(id))
                    .toInt(),
                3);
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado = 20").arg(id))
                    .toInt(),
                2);
            EXPECT_EQ(
                Valor(QStringLiteral("SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = %1").arg(fac.IdComprobante))
                    .toDouble(),
                0);
            continue;
        }
        // A save stopped before its journal row wrote nothing and says so.
        const bool nadaEscrito = v.verbo == QStringLiteral("INSERT") && v.tabla == QStringLiteral("OperacionesEnCurso");
        // The journal row is the INSERT into OperacionesEnCurso. When that is the one refused the
        // user is told that no vouchers were made, in place of the request to check the numbering.
        EXPECT_EQ(UltimoMensaje(), nadaEscrito ? kCobroCanceladoSinComprobantes : kMensajeFinal);
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT Saldo FROM Comprobantes WHERE Id_Comprobante = %1").arg(fac.IdComprobante))
                .toDouble(),
            24200);
        EXPECT_EQ(Valor(activas104).toInt(), transferencias);
        // Without a voucher there is no id to look rows up by. The balance and the transfers have
        // been checked already, as those apply in either case.
        if (id == 0)
            continue;
        for (const QString& t :
             {QStringLiteral("Comprobantes"), QStringLiteral("CCEmpre"), QStringLiteral("ComprobantesAfectadosSaldos"),
              QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Caja")})
            EXPECT_EQ(
                Valor(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Comprobante = %2 AND Estado <> 22").arg(t).arg(id))
                    .toInt(),
                0)
                << t.toStdString();
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT COUNT(*) FROM Cheques WHERE Id_Comprobante_Ingreso = %1 AND Estado <> 22")
                      .arg(id))
                .toInt(),
            0);
    }
    // Guards the loop itself: with an empty or short recording it would try little or nothing and
    // still pass.
    EXPECT_GT(probadas, 15);
}

} // namespace
