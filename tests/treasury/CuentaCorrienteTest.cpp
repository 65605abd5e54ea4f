// The current-account ledger on the real server: the movement a saved
// voucher leaves through the host routine and through the program's own
// computation (the same row either way), the sign rule, rewrites, removal,
// readers and the balance queries with their boundary dates.
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/CuentasColumnas.h"
#include "vouchers/Comprobantes.h"

#include "support/Rechazo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <utility>

using namespace trv;
using namespace trv::test;

namespace {

// One movement as a single line of text, so that two rows can be compared with one string
// comparison. CONCAT_WS drops NULL arguments, which would shift the fields after them, so nullable
// columns become '-' to keep their position. Id_CCEmpre is left out because it differs between two
// writes of the same voucher.
const QString kColumnasFila = QStringLiteral(
    "CONCAT_WS('|', IFNULL(Id_Entidad,'-'), IFNULL(Id_Sucursal,'-'), IFNULL(Id_PtoVta,'-'), IFNULL(Id_Comprobante,'-'), "
    "IFNULL(Id_SubComprobante,'-'), IFNULL(TipoComprobante,'-'), IFNULL(NroPtoVta,'-'), IFNULL(NroComprobante,'-'), "
    "IFNULL(Fecha,'-'), IFNULL(Id_Empresa,'-'), IFNULL(CodigoEmpresa,'-'), IFNULL(NombreEmpresa,'-'), "
    "IFNULL(Divisa,'-'), IFNULL(Cotizacion,'-'), IFNULL(Concepto,'-'), IFNULL(Importe,'-'), Conciliado, Estado, "
    "IFNULL(Id_Usuario,'-'))");

// Fixture for the ledger tests. Its helpers read CCEmpre and CCEmpreInxSaldos with plain SQL, so
// what InsertRegCtaCte and the other functions write is checked without relying on the ledger's
// own readers.
class CuentaCorriente : public PruebaCuentasCaja {
protected:
    CuentaCorriente() : PruebaCuentasCaja(QStringLiteral("ctacte")) {}

    // The movements of a voucher, one line each (ids aside), oldest first.
    static QStringList Filas(qint32 idComp)
    {
        QStringList l;
        // The column text goes in through the first arg and the id through the second. A percent
        // sign followed by a digit inside kColumnasFila would be taken as a place marker by that
        // second call.
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT %1 FROM CCEmpre WHERE Id_Comprobante = %2 ORDER BY Id_CCEmpre")
                                 .arg(kColumnasFila)
                                 .arg(idComp));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Writes the voucher's movement by one path, then the other; gives the
    // two rows.
    QStringList PorLosDosCaminos(const TRComprobante& c)
    {
        // NO sends the write through the host routine, SI through the program's own computation.
        // InsertRegCtaCte does not replace an earlier movement, so the voucher ends with two rows,
        // the routine's first. The switch stays at SI afterwards, and later writes in the same
        // test follow that path.
        Ini(QStringLiteral("UsaOldFuncInsertCtaCte"), QStringLiteral("NO"));
        EXPECT_TRUE(InsertRegCtaCte(c));
        Ini(QStringLiteral("UsaOldFuncInsertCtaCte"), QStringLiteral("SI"));
        EXPECT_TRUE(InsertRegCtaCte(c));
        return Filas(c.IdComprobante);
    }
    // Kept balance of a company in one currency, summed over its balance rows. SUM over no rows is
    // NULL, hence the IFNULL: a company without a balance reads as 0.
    static double Saldo(qint32 idEmp, char divisa)
    {
        return Valor(QStringLiteral(
                         "SELECT IFNULL(SUM(Saldo), 0) FROM CCEmpreInxSaldos WHERE Id_Emp = %1 AND Divisa = '%2'")
                         .arg(idEmp)
                         .arg(QChar::fromLatin1(divisa)))
            .toDouble();
    }
};

// Each type is written by both paths and checked three ways: the two rows are equal, both hold the
// expected amount, and EsTipoCtaCteInvertido agrees with the sign that was written.
TEST_F(CuentaCorriente, SignRuleInvertsPurchasesReceiptsAndTheListedTypesOnBothPaths)
{
    struct Caso {
        quint8 tipo;
        double total;
        double importe;
    };
    // Inverting flips the saved sign; it does not force a negative. Type 34 saved as -121 is
    // written as 121, while type 18 saved as -242 is not in the rule and stays -242.
    const Caso casos[] = {
        {12, 1210.00, 1210.00},  // sales invoice
        {18, -242.00, -242.00},  // sales credit note: its own sign
        {15, 363.00, 363.00},    // sales debit note
        {26, 1210.00, -1210.00}, // purchase invoice
        {34, -121.00, 121.00},   // purchase credit note
        {31, 60.50, -60.50},     // purchase debit note
        {81, 5000.00, -5000.00}, // import
        {4, 1000.00, -1000.00},  // receipt
        {42, 250.00, -250.00},   // advance receipt
        {90, 99.99, -99.99},     // X receipt
        {5, 1500.00, 1500.00},   // payment order
        {96, 800.00, -800.00},   // cheque
        {99, 10.00, -10.00},     {102, 20.00, -20.00}, {107, 30.00, -30.00},
        {112, 40.00, -40.00},    {127, 50.00, -50.00}, {104, 70.00, 70.00}, // transfer received
        {106, 80.00, 80.00},                                                // bank deposit
        {111, 90.00, 90.00},     {113, 45.25, 45.25},                       // commission
        {40, 120.00, 120.00},                                               // financing
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(int(k.tipo));
        TRComprobante c =
            ComprobanteGuardado(k.tipo, k.total, 1, 'P', 1, QStringLiteral("Caso"), EncodeDate(2026, 12, 1));
        // A cheque's movement carries a second id, so one is supplied here: 4400 + 96 = 4496.
        if (k.tipo == 96)
            c.IdSubComprobante = 4400 + k.tipo;
        const QStringList filas = PorLosDosCaminos(c);
        ASSERT_EQ(filas.size(), 2);
        EXPECT_EQ(filas[0], filas[1]);
        // Checking the smallest and the largest amount against the same figure proves that both
        // rows hold it, whichever path wrote them.
        EXPECT_DOUBLE_EQ(
            Valor(QStringLiteral("SELECT MIN(Importe) FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante))
                .toDouble(),
            k.importe);
        EXPECT_DOUBLE_EQ(
            Valor(QStringLiteral("SELECT MAX(Importe) FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante))
                .toDouble(),
            k.importe);
        // The amount differs from the total exactly when the sign was flipped. This works only
        // while no case has a total of zero, since zero equals its own negation.
        EXPECT_EQ(EsTipoCtaCteInvertido(k.tipo), k.importe != k.total);
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

// The sign rule exists twice, as a stored function and as program code, and each write path
// depends on one of them. A type added to one side alone would make the two paths write opposite
// signs.
TEST_F(CuentaCorriente, DatabaseSignRuleAgreesWithTheProgramForEveryType)
{
    QStringList distintos;
    // Runs over every value a quint8 voucher type can hold. Differences are collected rather than
    // asserted one by one, so a failure shows all the disagreeing types together.
    for (int t = 0; t <= 255; ++t) {
        const bool enBase = Valor(QStringLiteral("SELECT EsTipoCtaCteInvertido(%1)").arg(t)).toInt() != 0;
        if (enBase != EsTipoCtaCteInvertido(quint16(t)))
            distintos << QString::number(t);
    }
    EXPECT_EQ(distintos.join(QLatin1Char(',')), QString());
}

TEST_F(CuentaCorriente, BothPathsWriteTheSameRow)
{
    // The importe field is text because it is compared with the column cast to CHAR, which shows
    // the cents exactly as the server prints them.
    struct Caso {
        const char* nombre;
        quint8 tipo;
        double total;
        qint32 emp;
        char divisa;
        double cot;
        const char* concepto;
        const char* importe;
        const char* conceptoEscrito;
    };
    // Amounts are cut to cents, not rounded: 15875.37 x 1460.75 = 23189946.7275 gives 23189946.72,
    // and 100.999 gives 100.99. The 0.29 case guards the cut itself, because 0.29 x 100 in binary
    // floating point falls just under 29 and a plain truncation would give 0.28. With no currency
    // and a rate of 0 the amount is kept, not multiplied to zero. An empty concept is replaced by
    // the voucher's letters, point of sale and number.
    const Caso casos[] = {
        {"sale with concept", 12, 1075250.00, 1, 'P', 1, "Materiales obra", "1075250", "Materiales obra"},
        {"empty concept", 13, 4235.00, 3, 'P', 1, "", "4235", "FB 0003-00007013"},
        {"dollars to a peso account", 12, 15875.37, 11, 'D', 1460.75, "Grupo electrogeno", "23189946.72",
         "Grupo electrogeno"},
        {"voucher without currency", 12, 100.999, 2, 0, 0, "Sin moneda", "100.99", "Sin moneda"},
        {"purchase invoice", 26, 100.00, 12, 'P', 1, "", "-100", "FAC 0003-00007026"},
        {"receipt truncated", 4, 0.29, 1, 'P', 1, "Cobro", "-0.29", "Cobro"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const TRComprobante c = ComprobanteGuardado(k.tipo, k.total, k.emp, k.divisa, k.cot,
                                                    QString::fromUtf8(k.concepto), EncodeDate(2026, 11, 20));
        const QStringList filas = PorLosDosCaminos(c);
        ASSERT_EQ(filas.size(), 2);
        EXPECT_EQ(filas[0], filas[1]);
        EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(Importe AS CHAR) FROM CCEmpre WHERE Id_Comprobante = %1 LIMIT 1")
                            .arg(c.IdComprobante))
                      .toString(),
                  QLatin1String(k.importe));
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT Concepto FROM CCEmpre WHERE Id_Comprobante = %1 LIMIT 1").arg(c.IdComprobante))
                .toString(),
            QString::fromUtf8(k.conceptoEscrito));
    }
    // Ids, entity, currency and rate of one of them, whole.
    const TRComprobante c = ComprobanteGuardado(12, 500, 1, 'P', 1, QStringLiteral("Fila"), EncodeDate(2026, 11, 21));
    // A single write this time, by the program's own computation, because PorLosDosCaminos left
    // the switch at SI.
    ASSERT_TRUE(InsertRegCtaCte(c));
    // The fields follow the order of kColumnasFila. The '-' in fifth place is the NULL second id
    // of a voucher that is not a cheque; near the end, 0 is Conciliado and 20 the state of a live
    // movement. Taking value(0) gives an empty string if no row was written, so the test fails
    // without reading past the list.
    EXPECT_EQ(Filas(c.IdComprobante).value(0),
              QStringLiteral(
                  "1|1|3|%1|-|12|0003|00007012|2026-11-21|1|1|CONSTRUCTORA MEDITERRANEA S.R.L.|P|1|Fila|500|0|20|1")
                  .arg(c.IdComprobante));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(CuentaCorriente, ChequeMovementCarriesTheChequeAsSecondIdAndTheVoucherEntity)
{
    TRComprobante c =
        ComprobanteGuardado(96, 800, 12, 'P', 1, QStringLiteral("Cheque 00012345"), EncodeDate(2026, 11, 25));
    c.IdSubComprobante = 31;
    ASSERT_TRUE(InsertRegCtaCte(c));
    TRCtaCte r;
    ASSERT_TRUE(GetRCtaCteXIdSubComp(31, r));
    EXPECT_EQ(r.IdComprobante, c.IdComprobante);
    EXPECT_EQ(r.IdEmpresa, 12);
    EXPECT_DOUBLE_EQ(r.Importe, -800);
    // With false the movement is marked, not removed: the row stays and takes the state passed in,
    // here 22.
    EXPECT_TRUE(DeleteRegCtaCteXSubComp(31, false, 22));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM CCEmpre WHERE Id_SubComprobante = 31")).toInt(), 22);
}

// The movement and its balance must be written together or not at all, on both paths. Two triggers
// force the failure at either step; they share one name so that the same DROP clears whichever is
// in place.
TEST_F(CuentaCorriente, FailedWriteIsReportedAndLeavesNoRowNorBalance)
{
    const TRComprobante c = ComprobanteGuardado(12, 700, 9, 'P', 1, QStringLiteral("Falla"), EncodeDate(2026, 11, 22));
    // Later checks are relative to this figure, so the test does not depend on what company 9
    // already owes.
    const double antes = Saldo(9, 'P');
    // The movement itself refused, then the upkeep of the balance refused:
    // either way no movement stays and the balance is as it was.
    const QStringList fallas{
        QStringLiteral("CREATE TRIGGER falla_forzada BEFORE INSERT ON CCEmpre FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"),
        QStringLiteral("CREATE TRIGGER falla_forzada BEFORE INSERT ON CCEmpreInxSaldos FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"),
    };
    for (const char* usaOld : {"NO", "SI"}) {
        Ini(QStringLiteral("UsaOldFuncInsertCtaCte"), QLatin1String(usaOld));
        for (const QString& falla : fallas) {
            SCOPED_TRACE((QLatin1String(usaOld) + QLatin1Char(' ') + falla).toStdString());
            AdminSql(schema, falla);
            seam.clear();
            EXPECT_EQ(Rechazo([&] { InsertRegCtaCte(c); }),
                      QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte."));
            // The failure reaches the caller as a rejection carrying the text; it must not be
            // shown as a message as well.
            EXPECT_TRUE(seam.messages().isEmpty());
            EXPECT_EQ(Filas(c.IdComprobante).size(), 0);
            EXPECT_DOUBLE_EQ(Saldo(9, 'P'), antes);
            // Trigger names are unique within a schema, so the next pass could not create its own
            // while this one exists.
            AdminSql(schema, QStringLiteral("DROP TRIGGER IF EXISTS falla_forzada"));
        }
    }
    seam.clear();
    ASSERT_TRUE(InsertRegCtaCte(c));
    // Exactly one 700 is added after four refused attempts (two paths by two failures), so none of
    // them left a part in the balance.
    EXPECT_DOUBLE_EQ(Saldo(9, 'P'), antes + 700);

    // A voucher that was never saved: the routine refuses it.
    Ini(QStringLiteral("UsaOldFuncInsertCtaCte"), QStringLiteral("NO"));
    TRComprobante fantasma = c;
    // An id with no saved voucher behind it gives the routine nothing to build the movement from.
    fantasma.IdComprobante = 987654;
    EXPECT_EQ(Rechazo([&] { InsertRegCtaCte(fantasma); }),
              QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte."));
    EXPECT_EQ(Filas(987654).size(), 0);

    // Marking the movement when the balance cannot follow: nothing changes.
    AdminSql(schema, QStringLiteral("CREATE TRIGGER falla_forzada BEFORE UPDATE ON CCEmpreInxSaldos FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'"));
    // Unlike InsertRegCtaCte, a failed removal is told by the return value. The state must still
    // be 20 afterwards: a marked movement whose amount remained in the balance would leave the two
    // tables in disagreement.
    EXPECT_FALSE(DeleteRegCtaCte(c.IdComprobante, false, 3));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Estado FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante)).toInt(), 20);
    EXPECT_DOUBLE_EQ(Saldo(9, 'P'), antes + 700);
    AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
    EXPECT_TRUE(DeleteRegCtaCte(c.IdComprobante, false, 3));
    // Marking with state 3 takes the 700 back out of the balance although the row is still there.
    EXPECT_DOUBLE_EQ(Saldo(9, 'P'), antes);
}

TEST_F(CuentaCorriente, RoutineCallsTakeTwoIdsForACheque)
{
    Ini(QStringLiteral("QUERYDEBUG"), QStringLiteral("SI"));
    // The statement each call runs, as the debug switch saves it.
    const auto sentencia = [this](const TRComprobante& c) {
        EXPECT_TRUE(InsertRegCtaCte(c));
        QDir dir(Programa());
        // Exactly one file is expected per call. Each is deleted once read, so that the next call
        // finds only its own statement.
        const QStringList archivos = dir.entryList({QStringLiteral("DtModCuentas_MySptCtaCte_*.Sql")}, QDir::Files);
        EXPECT_EQ(archivos.size(), 1);
        QString texto;
        for (const QString& a : archivos) {
            texto = QString::fromLatin1(ReadAll(dir.filePath(a)));
            dir.remove(a);
        }
        return texto;
    };
    TRComprobante chq = ComprobanteGuardado(96, 800, 12, 'P', 1, QStringLiteral("Cheque"), EncodeDate(2026, 11, 25));
    chq.IdSubComprobante = 41;
    // A cheque goes to a routine of its own with the voucher id and the cheque id; other vouchers
    // go to InsertCtaCte with NULL as the second argument.
    EXPECT_EQ(sentencia(chq), QStringLiteral("CALL InsertChqCtaCte(%1, 41);\r\n").arg(chq.IdComprobante));
    const TRComprobante fa = ComprobanteGuardado(12, 800, 2, 'P', 1, QStringLiteral("Venta"), EncodeDate(2026, 11, 25));
    EXPECT_EQ(sentencia(fa), QStringLiteral("CALL InsertCtaCte(%1, NULL, 2);\r\n").arg(fa.IdComprobante));
    // Saving the statement does not replace running it: both movements are in the table.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante IN (%1, %2)")
                        .arg(chq.IdComprobante)
                        .arg(fa.IdComprobante))
                  .toInt(),
              2);
}

TEST_F(CuentaCorriente, ReadBackCheckRetriesAndGivesUp)
{
    Ini(QStringLiteral("UsaOldFuncInsertCtaCte"), QStringLiteral("SI"));
    Ini(QStringLiteral("ChkInsertCtaCte"), QStringLiteral("SI"));
    const TRComprobante c = ComprobanteGuardado(12, 10, 1, 'P', 1, QStringLiteral("Control"), EncodeDate(2026, 11, 22));
    // With the check switched on, a write that reads back normally is not repeated, so one row
    // remains.
    ASSERT_TRUE(InsertRegCtaCte(c));
    EXPECT_EQ(Filas(c.IdComprobante).size(), 1);
    EXPECT_TRUE(seam.messages().isEmpty());
    // A movement that never reads back: written three times, each logged,
    // then refused.
    AdminSql(
        schema,
        QStringLiteral("CREATE TRIGGER se_pierde BEFORE INSERT ON CCEmpre FOR EACH ROW SET NEW.Id_Comprobante = NULL"));
    const TRComprobante d = ComprobanteGuardado(12, 10, 1, 'P', 1, QStringLiteral("Perdido"), EncodeDate(2026, 11, 22));
    // The trigger blanks the voucher id, so the insert succeeds but a search by that id finds
    // nothing. The suffix Cod.INI sets this refusal apart from the one for a failed write.
    EXPECT_EQ(Rechazo([&] { InsertRegCtaCte(d); }),
              QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte.Cod.INI"));
    EXPECT_TRUE(seam.messages().isEmpty());
    // Counted by concept because the voucher id was lost. The three rows are still there: giving
    // up does not undo the earlier attempts.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Concepto = 'Perdido'")).toInt(), 3);
}

TEST_F(CuentaCorriente, ReadersRewritesAndRemoval)
{
    TRCtaCte r;
    r.Concepto = QStringLiteral("intacto");
    // The two failures treat the output differently. Id 0 returns false and leaves the record
    // untouched; an id that is merely not found returns false with the record reset to its
    // defaults.
    EXPECT_FALSE(GetRCtaCte(0, r));
    EXPECT_EQ(r.Concepto.str(), QStringLiteral("intacto"));
    EXPECT_FALSE(GetRCtaCte(987654, r));
    EXPECT_EQ(r, TRCtaCte());

    TRComprobante c = ComprobanteGuardado(12, 1210, 2, 'P', 1, QStringLiteral("Venta"), EncodeDate(2026, 11, 23));
    ASSERT_TRUE(InsertRegCtaCte(c));
    ASSERT_TRUE(GetRCtaCte(c.IdComprobante, r));
    EXPECT_EQ(r.IdEmpresa, 2);
    EXPECT_EQ(r.Divisa, 'P');
    EXPECT_EQ(r.Estado, 20);
    EXPECT_DOUBLE_EQ(r.Importe, 1210);
    TRCtaCte porId;
    ASSERT_TRUE(GetRCtaCteXIdCCEmpre(r.IdCtaCte, porId));
    EXPECT_EQ(porId, r);

    // A whole record written back.
    r.Concepto = QStringLiteral("Revisado");
    r.Conciliado = true;
    r.IdSubComprobante = 77;
    // Every field of the record is written, so the caller must start from one that was read in
    // full, as here.
    UpdateRegCtaCte(r);
    ASSERT_TRUE(GetRCtaCteXIdCCEmpre(r.IdCtaCte, porId));
    EXPECT_EQ(porId, r);

    // From the voucher: amount converted, sign, concept; second id and state kept.
    c.Total = 100;
    c.Divisa = 'D';
    c.Concepto = QStringLiteral("En dolares");
    UpdateRegCtaCteXRComp(c);
    ASSERT_TRUE(GetRCtaCte(c.IdComprobante, r));
    // 100 dollars become 148800, a rate of 1488, although the voucher was built with a rate of 1:
    // the conversion does not use the rate the voucher carries.
    EXPECT_DOUBLE_EQ(r.Importe, 148800);
    EXPECT_EQ(r.Concepto.str(), QStringLiteral("En dolares"));
    // Rewriting from the voucher clears the reconciled mark set above, while the second id 77
    // survives.
    EXPECT_FALSE(r.Conciliado);
    EXPECT_EQ(r.IdSubComprobante, 77);

    // A concept that holds quotes and a backslash is stored as typed.
    const QString raro = QStringLiteral("D'Angelo \\' OR 1=1 -- ");
    CambiarConceptoCtaCte(c.IdComprobante, raro);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Concepto FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante)).toString(),
        raro);
    // Only this movement may have taken the new concept; a higher count would mean the change
    // reached other rows.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Concepto LIKE 'D%Angelo%'")).toInt(), 1);

    // Missing ids.
    TRComprobante sinId;
    EXPECT_EQ(Rechazo([&] { UpdateRegCtaCteXRComp(sinId); }), QStringLiteral("Parametro debe tener cargo el campo Id"));
    EXPECT_EQ(Rechazo([&] { UpdateRegCtaCte(TRCtaCte()); }), QStringLiteral("Parametro debe tener cargo el campo Id"));
    // A zero or negative id is answered with false, where the two rewrite functions refuse it with
    // a text.
    EXPECT_FALSE(DeleteRegCtaCte(0, false, 3));
    EXPECT_FALSE(DeleteRegCtaCte(-5, true, 3));

    // Marked, then deleted: the balance follows.
    const double saldo = Saldo(2, 'P');
    EXPECT_TRUE(DeleteRegCtaCte(c.IdComprobante, false, 3));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Estado FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante)).toInt(), 3);
    EXPECT_DOUBLE_EQ(Saldo(2, 'P'), saldo - 148800);
    EXPECT_TRUE(DeleteRegCtaCte(c.IdComprobante, true, 0));
    EXPECT_EQ(Filas(c.IdComprobante).size(), 0);
    // The amount left the balance when the movement was marked, so deleting the marked row must
    // not subtract it a second time.
    EXPECT_DOUBLE_EQ(Saldo(2, 'P'), saldo - 148800);
}

// The amounts 100, 20, 3 and 0.5 are chosen so that each sum tells which movements were counted.
TEST_F(CuentaCorriente, BalancesCountTheBoundaryDatesAsTheyShould)
{
    // Customer 4 has no movement in the demo month.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresa(4), 0);
    TARCtaCteSaldos a;
    EXPECT_EQ(GetSaldosGralesCtaCtaDeEmpresa_v50(4, a), 0);

    const TDateTime d10 = EncodeDate(2026, 11, 10), d20 = EncodeDate(2026, 11, 20), d30 = EncodeDate(2026, 11, 30);
    for (const auto& [fecha, total] :
         {std::pair{d10, 100.0}, std::pair{d20, 20.0}, std::pair{d30, 3.0}, std::pair{EncodeDate(2026, 11, 19), 0.5}})
        ASSERT_TRUE(InsertRegCtaCte(ComprobanteGuardado(12, total, 4, 'P', 1, QStringLiteral("Mov"), fecha)));
    // An annulled one on the boundary, never counted by date.
    const TRComprobante anulado = ComprobanteGuardado(12, 4000, 4, 'P', 1, QStringLiteral("Anulado"), d20);
    ASSERT_TRUE(InsertRegCtaCte(anulado));
    ASSERT_TRUE(DeleteRegCtaCte(anulado.IdComprobante, false, 3));

    // Before and after both leave out the given day: 100 + 0.5 = 100.5 before the 20th, and only
    // the 3 of the 30th after it.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaAnteriorAFecha_v50(QString(), 4, 'P', d20), 100.5);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaPoseriorAFecha_v50(QString(), 4, 'P', d20), 3);
    // The range includes both ends: 100 + 0.5 + 20 + 3 = 123.5. The annulled 4000 of the 20th
    // stays out here and in the one-day range that follows.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QString(), 4, 'P', d10, d30), 123.5);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QString(), 4, 'P', d20, d20), 20);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QStringLiteral("1, 2"), 4, 'P', d10, d30), 123.5);
    // The first argument is a list of entity ids. These movements belong to entity 1, so a list
    // holding only 2 finds nothing.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QStringLiteral("2"), 4, 'P', d10, d30), 0);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QString(), 4, 'D', d10, d30), 0);
    EXPECT_THROW(GetSaldoCtaCteDeEmpresaEntreFecha_v50(QStringLiteral("1) OR (1=1"), 4, 'P', d10, d30),
                 SqlTextoRechazado);

    // The kept balances.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresa(4), 123.5);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresa_v50(QString(), 4, 'P'), 123.5);
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresa_v50(QStringLiteral("2"), 4, 'P'), 0);

    // A second currency: two balances, elements 1 and 2.
    Exec(QStringLiteral("UPDATE Empresas SET Divisa = 'D' WHERE Id_Empresa = 4"));
    // The company's currency is changed first because a dollar voucher on a peso account is
    // converted: 50 x 1488 would add 74400 pesos instead of opening a second balance.
    ASSERT_TRUE(InsertRegCtaCte(ComprobanteGuardado(12, 50, 4, 'D', 1488, QStringLiteral("Dolares"), d30)));
    ASSERT_EQ(GetSaldosGralesCtaCtaDeEmpresa_v50(4, a), 2);
    QStringList saldos;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(a[i].IdEntidad, 1);
        EXPECT_EQ(a[i].IdEmpresa, 4);
        saldos << QStringLiteral("%1 %2").arg(QChar::fromLatin1(a[i].Divisa)).arg(a[i].Saldo);
    }
    // Sorted before comparing, so the test does not depend on the order in which the currencies
    // are returned.
    saldos.sort();
    EXPECT_EQ(saldos, (QStringList{QStringLiteral("D 50"), QStringLiteral("P 123.5")}));
    // The returned count is the last element filled; the one after it keeps its default value.
    EXPECT_EQ(a[3], TRCtaCteSaldos());
    // This query adds the currencies without converting them: 123.5 pesos + 50 dollars = 173.5.
    EXPECT_DOUBLE_EQ(GetSaldoCtaCteDeEmpresa(4), 173.5);
}

} // namespace

namespace {

// An empty text means no difference. A column changed in the table or in the map alone makes this
// fail.
TEST_F(CuentaCorriente, ColumnMapMatchesTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasCtaCte()), QString()); }

} // namespace
