// Annulling and deleting vouchers: the guards and questions in front of the
// cascade, an invoice made from two delivery notes giving both their
// quantities back (or deleting them too), the delete-or-mark routines, and a
// failure forced at each step of the cascade told to the user exactly as it
// is left in the tables.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Runs AnularEliminarComprobante and the routines beneath it on an invoice built from delivery
// notes 19 and 20, then compares compact text snapshots of the tables. FacturaDeDosRemitos
// prepares the rows, Notas shows the lines of the two notes and Estados the invoice's own rows, so
// one string comparison tells how far the cascade went. The last argument is the state to leave
// behind, 3 for annulled or 22 for deleted. Questions go through a TPreguntasPantalla passed by
// the caller; with nullptr nothing is asked and the operation goes ahead.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 1;
    e.IdEntidad = 1;
    e.Codigo = "1";
    e.Nombre = "CONSTRUCTORA MEDITERRANEA S.R.L.";
    e.CodCondIVA = 2;
    return e;
}

class AnulacionComprobantes : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("anucomp"), true);
        // UsuarioActivo is shared by the whole program, so what an earlier test left in it is
        // emptied before connecting.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The hooks of the other subsystems are global too. They are emptied here and again in
        // TearDown, so that the failing hook of one test cannot reach the next.
        SetAnulacionOtrosSubsistemas({});
    }
    void TearDown() override
    {
        SetAnulacionOtrosSubsistemas({});
        // Has to come before the module is released: closing the connection would free its table
        // locks and hide one left behind.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(schema).Exec(sql); }

    // Delivery notes 19 and 20 each gave their line (5 and 3 units) to a new
    // invoice A of point of sale 3 of 1,210.00 (1,000.00 + 210.00 VAT), with
    // its VAT row, a perception row, its two lines and its relation to an
    // online order.
    qint32 FacturaDeDosRemitos()
    {
        // The ids 901 and 902 are fixed because the invoice lines and Notas refer to them. Both
        // lines start fully delivered: nothing pending, 5 and 3 delivered, state 7.
        Exec(QStringLiteral(
            "INSERT INTO CompDetallesCalc (Id_CompDetalleCalc, Id_Comp, NroRenglon, Id_Articulo, Cantidad, "
            "Pendiente, Entregado, Estado) VALUES (901, 19, 1, 1, 5, 0, 5, 7), (902, 20, 1, 2, 3, 0, 3, 7)"));
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 7 WHERE Id_Comprobante IN (19, 20)"));
        TRComprobante c;
        c.IdPtoVta = 3;
        c.Fecha = EncodeDate(2026, 12, 4);
        // 12 is the voucher type, and with point of sale 3 it picks the counter that the deletion
        // test reads from NumeradoresComprobantes.
        EXPECT_TRUE(InicializaRComp(Cliente(), 12, c));
        c.SubTotal = 1000;
        c.IVA = 210;
        c.Total = 1210;
        c.Saldo = 1210;
        EXPECT_TRUE(InsertRegComprobante(c));
        // The id is there only after the insert; the dependent rows below need it.
        const qint32 f = c.IdComprobante;
        // Id_CompDetalleCalcOri ties each invoice line to the note line it came from, 901 or 902,
        // which lets the quantities go back to the right note.
        Exec(QStringLiteral(
                 "INSERT INTO CompDetallesCalc (Id_Comp, Id_CompDetalleCalcOri, NroRenglon, Id_Articulo, Cantidad, "
                 "Pendiente, Entregado, Estado) VALUES (%1, 901, 1, 1, 5, 0, 5, 20), (%1, 902, 2, 2, 3, 0, 3, 20)")
                 .arg(f));
        // The dependent rows start in different states, 20, 7 or 2, so that Estados gives "20 20 7
        // 2 20 2" for an untouched invoice.
        Exec(QStringLiteral(
                 "INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Comprobante, Estado) VALUES (1, %1, 2), (1, %1, 2)")
                 .arg(f));
        Exec(QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Estado) VALUES (%1, 20)").arg(f));
        Exec(QStringLiteral("INSERT INTO ComprobantesFacturasOtrosTributos (Id_Comprobante, Estado) VALUES (%1, 20)")
                 .arg(f));
        Exec(QStringLiteral("INSERT INTO ML_RelOrdersComps (Id_Order, Id_Comprobante) VALUES ('2000004511', %1)")
                 .arg(f));
        EXPECT_TRUE(InsertRegRelacionCompsSaldos(f, 0, 19, 0, 0, 0, 7));
        EXPECT_TRUE(InsertRegRelacionCompsSaldos(f, 0, 20, 0, 0, 0, 7));
        return f;
    }
    // Gives pending/delivered/state for each note line, ordered by id: "0/5/7,0/3/7" while the
    // invoice holds the units and "5/0/8,3/0/8" once they are back.
    QString Notas()
    {
        return Texto(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Pendiente, '/', Entregado, '/', Estado) ORDER BY "
                           "Id_CompDetalleCalc) FROM CompDetallesCalc WHERE Id_CompDetalleCalc IN (901, 902)"));
    }
    // The state of the invoice's rows in each dependent table, in cascade order.
    QString Estados(qint32 f)
    {
        // CONCAT_WS skips NULL, so a table without rows for the invoice would shift the later
        // positions; that is why the invoice gets at least one row in each. DISTINCT joins equal
        // rows into one number, and a table marked only in part would show two, such as "2,22".
        return Texto(
            QStringLiteral(
                "SELECT CONCAT_WS(' ', "
                "(SELECT GROUP_CONCAT(DISTINCT Estado) FROM ComprobantesTasasIva WHERE Id_Comprobante = %1), "
                "(SELECT GROUP_CONCAT(DISTINCT Estado) FROM ComprobantesFacturasOtrosTributos WHERE Id_Comprobante = %1), "
                "(SELECT GROUP_CONCAT(DISTINCT Estado) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1), "
                "(SELECT GROUP_CONCAT(DISTINCT Estado) FROM ComprobantesDetalles WHERE Id_Comprobante = %1), "
                "(SELECT GROUP_CONCAT(DISTINCT Estado) FROM ML_RelOrdersComps WHERE Id_Comprobante = %1), "
                "(SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1))")
                .arg(f));
    }
    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(AnulacionComprobantes, AnInvoicePaidByAReceiptIsRefusedForAnOrdinaryUser)
{
    // Invoice 1 was settled by the credit note 6 and the collection 51.
    const QString antes =
        Texto(QStringLiteral("SELECT CONCAT(Estado, '/', Saldo) FROM Comprobantes WHERE Id_Comprobante = 1"));
    TPreguntasPantalla preguntas;
    QStringList preguntado;
    // Answers yes to everything, so a refusal can only come from the guard and not from the user.
    preguntas.Confirmar = [&](const QString& p) {
        preguntado << p;
        return true;
    };
    const TResultadoAnulacion r = AnularEliminarComprobante(1, &preguntas, false, 22);
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(preguntado.isEmpty()) << "refused before anything is asked";
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Information);
    EXPECT_EQ(r.Mensajes[0].Texto,
              QStringLiteral("El Comprobante : ") + GetNombreYNroComprobante(1) +
                  QStringLiteral(", se encuentra afectado por otro/s, anule/elimine estos, e intentelo nuevamente."));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the logic shows nothing itself";
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(Estado, '/', Saldo) FROM Comprobantes WHERE Id_Comprobante = 1")),
              antes);
    // Voucher 0 is refused as well, even with no questions to ask.
    EXPECT_FALSE(AnularEliminarComprobante(0, nullptr, false, 22));
}

TEST_F(AnulacionComprobantes, TheQuestionNamesTheOperationAndNoStopsIt)
{
    const qint32 f = FacturaDeDosRemitos();
    const QString cstr = GetNombreYNroComprobante(f);
    // The invoice acts on the two notes: told first, then asked, in that
    // order, through the form's questions.
    QStringList dicho;
    TPreguntasPantalla preguntas;
    preguntas.Avisar = [&](const TMensajePantalla& m) {
        EXPECT_EQ(m.Tipo, MsgKind::Information);
        dicho << QStringLiteral("aviso: ") + m.Texto;
    };
    // Both callbacks write to the same list, which is how the test can check that the notice comes
    // before the question; returning false is the user's No.
    preguntas.Confirmar = [&](const QString& p) {
        dicho << QStringLiteral("pregunta: ") + p;
        return false;
    };
    // State 3 makes the question say Anular and state 22 Eliminar, with 15 and 20 leading spaces.
    // Neither call may write anything, which the snapshot at the end confirms.
    EXPECT_FALSE(AnularEliminarComprobante(f, &preguntas, false, 3).Hecho);
    EXPECT_EQ(dicho, (QStringList{QStringLiteral("aviso: El Comprobante : ") + cstr +
                                      QStringLiteral(", afecta el Estado/Saldo de otros Comprobantes."),
                                  QStringLiteral("pregunta: ") + QString(15, QLatin1Char(' ')) +
                                      QStringLiteral("Esta operación es IRREVERSIBLE.\n") +
                                      QStringLiteral("Está absolutamente SEGURO de Anular : ") + cstr +
                                      QStringLiteral(" ?")}));
    dicho.clear();
    EXPECT_FALSE(AnularEliminarComprobante(f, &preguntas, false, 22).Hecho);
    // Must stop the test on a wrong size, since last() on an empty list is not allowed.
    ASSERT_EQ(dicho.size(), 2);
    EXPECT_EQ(dicho.last(), QStringLiteral("pregunta: ") + QString(20, QLatin1Char(' ')) +
                                QStringLiteral("Esta operación es IRREVERSIBLE.\n") +
                                QStringLiteral("Está absolutamente SEGURO de Eliminar : ") + cstr +
                                QStringLiteral(" ?"));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(Estados(f), "20 20 7 2 20 2") << "nothing was touched";
}

TEST_F(AnulacionComprobantes, DeletingAnInvoiceMadeFromTwoDeliveryNotesRestoresBoth)
{
    const qint32 f = FacturaDeDosRemitos();
    ASSERT_EQ(Notas(), "0/5/7,0/3/7");
    // Read after the invoice took its number, so the counter already points past it and one less
    // is expected after the deletion.
    const qint64 proximo =
        OtraSesion(schema)
            .Valor(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 3 AND Tipo = 12"))
            .toLongLong();
    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(f, nullptr, false, 22);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    EXPECT_EQ(Notas(), "5/0/8,3/0/8") << "each note gets its own units back, once";
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Comprobante) FROM Comprobantes "
                                   "WHERE Id_Comprobante IN (19, 20)")),
              "8,8");
    EXPECT_EQ(Estados(f), "22 22 22 22 22 22");
    EXPECT_EQ(Texto(QStringLiteral(
                        "SELECT COUNT(*) FROM UsuariosLog WHERE Accion = 'Eliminó Comprobante' AND Id_KeyTabla = %1")
                        .arg(f)),
              "1");
    EXPECT_EQ(
        OtraSesion(schema)
            .Valor(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 3 AND Tipo = 12"))
            .toLongLong(),
        proximo - 1)
        << "the last number is given back";
}

TEST_F(AnulacionComprobantes, WithItsAppliedVouchersBothNotesAreDeletedToo)
{
    const qint32 f = FacturaDeDosRemitos();
    {
        // The third argument takes the applied vouchers along: notes 19 and 20 end in state 3 like
        // the invoice, instead of being reopened in state 8.
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(f, nullptr, true, 3);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Comprobante) FROM Comprobantes "
                                   "WHERE Id_Comprobante IN (19, 20, %1)")
                        .arg(f)),
              "3,3,3");
    EXPECT_EQ(Notas(), "0/5/7,0/3/7") << "deleted notes get nothing back";
}

// A failure forced at each step: the cascade stops there, reports failure,
// and tells which steps stay applied, which failed and which were not run.
TEST_F(AnulacionComprobantes, AFailureAtEachStepIsReportedAsItIsLeftInTheTables)
{
    // One row per step, in the order the cascade runs. The snapshots are cumulative: when "otros
    // tributos" fails, the VAT rows are already at 22 and everything after them is as before.
    struct Caso {
        const char* tabla;   // table whose update fails (nullptr: a hook fails)
        // Two entries carry part of the "Falló: " prefix, so they match only where the step's name
        // comes right after it; a bare "comprobante" could also be found elsewhere in the line.
        const char* paso;    // the step told as failed
        const char* estados; // the invoice's rows afterwards
        const char* notas;   // the delivery notes' lines afterwards
    };
    const Caso casos[] = {
        {nullptr, "cuenta corriente", "20 20 7 2 20 2", "0/5/7,0/3/7"},
        {"ComprobantesTasasIva", "tasas de IVA", "20 20 7 2 20 2", "0/5/7,0/3/7"},
        {"ComprobantesFacturasOtrosTributos", "otros tributos", "22 20 7 2 20 2", "0/5/7,0/3/7"},
        {"CompDetallesCalc", ": cantidades pendientes", "22 22 7 2 20 2", "0/5/7,0/3/7"},
        {"ComprobantesAfectadosSaldos", "aplicaciones", "22 22 7 2 20 2", "5/0/8,3/0/8"},
        {"ComprobantesDetalles", "líneas", "22 22 22 2 20 2", "5/0/8,3/0/8"},
        {"ML_RelOrdersComps", "relación con la orden de venta en línea", "22 22 22 22 20 2", "5/0/8,3/0/8"},
        {"Comprobantes", "Falló: comprobante", "22 22 22 22 22 2", "5/0/8,3/0/8"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.paso);
        // Each case needs an invoice of its own, since the one before was left half deleted.
        const qint32 f = FacturaDeDosRemitos();
        // The trigger refuses only updates that set state 3 or 22, so it stops the marking step on
        // that table and lets other updates through.
        if (k.tabla)
            AdminSql(schema,
                     QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada BEFORE UPDATE ON %1 FOR EACH ROW BEGIN "
                                    "IF NEW.Estado IN (3, 22) THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                    "'falla forzada'; END IF; END$$\nDELIMITER ;")
                         .arg(QLatin1String(k.tabla)));
        else {
            // The current account step has no table of its own to block here, so it is made to
            // fail by a hook that returns false; being the first step, it leaves all rows
            // untouched.
            TAnulacionOtrosSubsistemas h;
            h.DeleteRegCtaCte = [](qint32, bool, quint8) { return false; };
            SetAnulacionOtrosSubsistemas(h);
        }
        // CompDetallesCalc takes no annulment state: its failure is forced on
        // the quantities given back.
        if (k.tabla && QLatin1String(k.tabla) == QLatin1String("CompDetallesCalc")) {
            // Giving quantities back sets state 8, which the conditional trigger would let pass.
            // It is replaced by one under the same name that refuses every update of the table.
            AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
            AdminSql(schema,
                     QStringLiteral("CREATE TRIGGER falla_forzada BEFORE UPDATE ON CompDetallesCalc FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"));
        }
        seam.clear();
        const TResultadoAnulacion r = AnularEliminarComprobante(f, nullptr, false, 22);
        EXPECT_FALSE(r.Hecho);
        // The trigger must go before the clean-up: in the last case it would also stop the update
        // that sets the invoice to 22. Its name is used again by the next case as well.
        if (k.tabla)
            AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
        SetAnulacionOtrosSubsistemas({});
        EXPECT_TRUE(seam.messages().isEmpty());
        ASSERT_EQ(r.Mensajes.size(), 1);
        EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
        const QString msj = r.Mensajes[0].Texto;
        EXPECT_TRUE(msj.startsWith(QStringLiteral("El Comprobante : ") + GetNombreYNroComprobante(f) +
                                   QStringLiteral(", no pudo eliminarse por completo.")))
            << msj.toStdString();
        // Takes the text from "Falló: " to the end of that line. The prefix is put back for the
        // comparison because some of the expected texts include it.
        const QString fallo = msj.section(QStringLiteral("\nFalló: "), 1).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE((QStringLiteral("Falló: ") + fallo).contains(QString::fromUtf8(k.paso))) << msj.toStdString();
        EXPECT_EQ(Estados(f), k.estados);
        EXPECT_EQ(Notas(), k.notas);
        // What the message says matches the tables: a step told as done has
        // its rows marked, a step told as not run has not.
        QString hechosTxt =
            msj.section(QStringLiteral("Realizado (queda aplicado): "), 1).section(QLatin1Char('\n'), 0, 0);
        // Drops the last character of the line, which would otherwise stay stuck to the last
        // step's name and make contains miss it. If nothing was done the text is empty and no step
        // is found.
        hechosTxt.chop(1);
        const QStringList hechos = hechosTxt.split(QStringLiteral(", "));
        const QStringList est = Estados(f).split(QLatin1Char(' '));
        // The positions follow Estados: 0 VAT rates, 1 other taxes, 2 applications, 3 lines, 4
        // online order, 5 the voucher itself. The test fails both when the message claims too much
        // and when it leaves out a step that was applied.
        EXPECT_EQ(hechos.contains(QStringLiteral("tasas de IVA")), est[0] == "22");
        EXPECT_EQ(hechos.contains(QStringLiteral("otros tributos")), est[1] == "22");
        EXPECT_EQ(hechos.contains(QStringLiteral("aplicaciones")), est[2] == "22");
        EXPECT_EQ(hechos.contains(QStringLiteral("líneas")), est[3] == "22");
        EXPECT_EQ(hechos.contains(QStringLiteral("relación con la orden de venta en línea")), est[4] == "22");
        EXPECT_EQ(hechos.contains(QStringLiteral("comprobante")), est[5] == "22");
        // Undo what the case left, for the next one.
        Exec(QStringLiteral("DELETE FROM CompDetallesCalc WHERE Id_CompDetalleCalc IN (901, 902) OR Id_Comp = %1")
                 .arg(f));
        // The cascade stopped before the invoice's own row in each case, so it is marked as
        // deleted by hand. The lines above had to go because the next invoice inserts 901 and 902
        // again.
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = %1").arg(f));
        // A failed cascade must not leave tables locked either, so this is checked after each case
        // and not only in TearDown.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
}

TEST_F(AnulacionComprobantes, DeleteOrMarkRoutines)
{
    const qint32 f = FacturaDeDosRemitos();
    // Ids of 0 or below are refused by these two routines.
    EXPECT_FALSE(DeleteRegsComprobantesTasasIVA(0, false, 22));
    EXPECT_FALSE(DeleteRegRelacionCompsSaldos(-1, false, 22));
    QStringList preguntado;
    TPreguntasPantalla preguntas;
    preguntas.Confirmar = [&](const QString& p) {
        preguntado << p;
        return false;
    };
    // Here id 0 counts as nothing to delete: it returns true and asks nothing. With a real id the
    // question is put, and a No gives false.
    EXPECT_TRUE(DeleteRegComprobante(0, false, &preguntas, 22));
    EXPECT_TRUE(preguntado.isEmpty());
    EXPECT_FALSE(DeleteRegComprobante(f, false, &preguntas, 22));
    EXPECT_EQ(preguntado, QStringList{"Borrar Comprobante?"});
    // The second argument chooses between marking and deleting: with false the rows stay and take
    // the given state, 21; with true they are gone.
    EXPECT_TRUE(DeleteRegsComprobantesTasasIVA(f, false, 21));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM ComprobantesTasasIva WHERE Id_Comprobante = %1").arg(f)), "21");
    EXPECT_TRUE(DeleteRegsComprobantesTasasIVA(f, true, 0));
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ComprobantesTasasIva WHERE Id_Comprobante = %1").arg(f)), "0");
    // Goes by the affected voucher, note 19, and not by the invoice that acts on it.
    EXPECT_TRUE(DeleteRegRelacionCompsSaldosAfectado(19, false, 3));
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Estado) FROM ComprobantesAfectadosSaldos "
                                   "WHERE Id_ComprobanteAfectado = 19")),
              "3");
    EXPECT_FALSE(DeleteRegVehiculos(0, false));
    EXPECT_FALSE(DeleteRegVehiculos(31, false)) << "a purchase invoice has no vehicles to give back";
}
