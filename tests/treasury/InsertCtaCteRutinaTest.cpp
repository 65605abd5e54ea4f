// The routine that writes a saved voucher's current-account movement, run
// on the real server over a table of vouchers: every column of the movement
// and of the balance it moves, against values worked out by hand, for
// vouchers in pesos, dollars and euros, entities whose currency is not the
// voucher's, inverted types, empty, blank and long concepts, vouchers
// without currency, no entity or one not on file; and a missing voucher
// raises its error and writes nothing.
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// CONCAT_WS drops a NULL argument together with its separator, so the nullable columns go through
// IFNULL as '-' and keep their place. Conciliado and Estado are not wrapped: a NULL there would
// shorten the row and fail the comparison. The order here is the one the expected movements are
// written in.
const QString kColumnasMovimiento = QStringLiteral(
    "CONCAT_WS('|', IFNULL(Id_Entidad,'-'), IFNULL(Id_Sucursal,'-'), IFNULL(Id_PtoVta,'-'), "
    "IFNULL(Id_SubComprobante,'-'), IFNULL(TipoComprobante,'-'), IFNULL(NroPtoVta,'-'), IFNULL(NroComprobante,'-'), "
    "IFNULL(Fecha,'-'), IFNULL(Id_Empresa,'-'), IFNULL(CodigoEmpresa,'-'), IFNULL(NombreEmpresa,'-'), "
    "IFNULL(Divisa,'-'), IFNULL(Cotizacion,'-'), IFNULL(Concepto,'-'), IFNULL(Importe,'-'), Conciliado, Estado, "
    "IFNULL(Id_Usuario,'-'))");

// A literal of the case's text, NULL for none.
QString Texto(const char* t)
{
    // A null pointer becomes SQL NULL while "" becomes '', two inputs the cases need to tell
    // apart.
    if (!t)
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString::fromUtf8(t).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

class InsertCtaCteRutina : public PruebaCuentasCaja {
protected:
    InsertCtaCteRutina() : PruebaCuentasCaja(QStringLiteral("ctacterut")) {}

    // Takes the first column of the rows read, so comparing with a one-item list also fails when
    // the row is missing or doubled.
    static QStringList Lista(const QString& sql)
    {
        QStringList l;
        QSqlQuery q = Conexion().query(sql);
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
};

TEST_F(InsertCtaCteRutina, EveryColumnOfTheMovementAndItsBalance)
{
    const QString largo80 = QString(QLatin1Char('x')).repeated(80);
    // The cases fill this by position, so a field moved here has to move in the table too.
    struct Caso {
        const char* nombre;
        quint8 tipo;
        double total;
        // Third argument of the routine. It is independent of divEmp, which is written to entity 1
        // in each case, even when this is 0 or 999.
        qint32 emp;            // the entity passed (0: none)
        const char* divEmp;    // the entity's currency on file
        const char* divComp;   // the voucher's currency
        double cot;            // the voucher's rate
        // Counts when the voucher has no currency: with the branch in dollars, 20.129 stays in
        // dollars as 20.12; with the branch's currency NULL, 1488 is taken as pesos and becomes 1
        // dollar.
        const char* monedaSuc; // the branch's currency
        // nullptr, "" and blanks expect a concept built from the type, the point of sale and the
        // number, padded to 4 and 8 digits: "3" and "7026" give "FAC 0003-00007026", while the
        // number columns keep "3" and "7026".
        const char* concepto;
        const char* nroPto;
        // A number too long for the movement is cut in its column but stays whole in the built
        // concept: "1234567890" beside "FA 00012-123456789012".
        const char* nro;
        const char* codigo;
        const char* nombreEmp;
        // 0 is passed to the routine as NULL and shows as '-' in the movement.
        qint32 sub;
        // The movement from Id_Entidad on (Id_Comprobante aside) and the
        // balance row of the entity ("" for none).
        const char* movimiento;
        // A case without entity and one with a zero total expect no balance row, though their
        // movement is still written.
        const char* saldo;
    };
    // Amounts are converted through pesos and cut, not rounded, to two decimals: 100.5 dollars at
    // 1460.75 are 146805.375, expected as 146805.37; 10 euros at 1723.10 are 17231 pesos, which
    // over 1488 give 11.5799, expected as 11.57. A voucher already in the account's currency is
    // not converted: 55.555 gives 55.55, although its own rate is 1460.75 and the movement's is
    // 1488. Types 26 and 90 turn a positive total negative; the credit note's total arrives
    // negative and keeps its sign.
    const Caso casos[] = {
        {"pesos to a peso account", 12, 1210.456, 1, "P", "P", 1, "P", "Materiales obra", "0003", "00007012", "1",
         "CONSTRUCTORA MEDITERRANEA S.R.L.", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|1|1|CONSTRUCTORA MEDITERRANEA S.R.L.|P|1|Materiales obra|1210.45|0|20|1",
         "1|1|P|1210.45|20"},
        {"dollars to a peso account", 12, 100.5, 1, "P", "D", 1460.75, "P", "Grupo", "0003", "00007012", "1", "C", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|P|1|Grupo|146805.37|0|20|1", "1|1|P|146805.37|20"},
        {"pesos to a dollar account", 12, 1000, 1, "D", "P", 1, "P", "Insumos", "0003", "00007012", "1", "C", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|D|1488|Insumos|0.67|0|20|1", "1|1|D|0.67|20"},
        {"dollars to a dollar account at the account's rate", 12, 55.555, 1, "D", "D", 1460.75, "P", "Equipo", "0003",
         "00007012", "1", "C", 0, "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|D|1488|Equipo|55.55|0|20|1",
         "1|1|D|55.55|20"},
        {"euros to a dollar account", 12, 10, 1, "D", "E", 1723.10, "P", "Euros", "0003", "00007012", "1", "C", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|D|1488|Euros|11.57|0|20|1", "1|1|D|11.57|20"},
        {"purchase invoice inverted, no concept", 26, 100.999, 1, "P", "P", 1, "P", nullptr, "3", "7026", "1", "C", 0,
         "1|1|3|-|26|3|7026|2026-11-20|1|1|C|P|1|FAC 0003-00007026|-100.99|0|20|1", "1|1|P|-100.99|20"},
        {"receipt inverted with its concept", 90, 99.99, 1, "P", "P", 1, "P", "* Cobro FB 0002-00001080", "0002",
         "00000015", "1", "C", 0,
         "1|1|3|-|90|0002|00000015|2026-11-20|1|1|C|P|1|* Cobro FB 0002-00001080|-99.99|0|20|1", "1|1|P|-99.99|20"},
        {"credit note, blank concept", 18, -242.5, 1, "P", "P", 1, "P", "   ", "0003", "7018", "1", "C", 0,
         "1|1|3|-|18|0003|7018|2026-11-20|1|1|C|P|1|NCA 0003-00007018|-242.5|0|20|1", "1|1|P|-242.5|20"},
        {"no currency, branch in dollars, dollar account", 12, 20.129, 1, "D", nullptr, 0, "D", "Sin moneda", "0003",
         "00007012", "1", "C", 0, "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|D|1488|Sin moneda|20.12|0|20|1",
         "1|1|D|20.12|20"},
        {"empty currency, branch without one, dollar account", 12, 1488, 1, "D", "", 1, nullptr, "Vacia", "0003",
         "00007012", "1", "C", 0, "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|D|1488|Vacia|1|0|20|1", "1|1|D|1|20"},
        {"no entity", 12, 333.333, 0, "D", "P", 1, "P", "Mostrador", "0003", "00007012", nullptr, nullptr, 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|-|-|-|P|1|Mostrador|333.33|0|20|1", ""},
        {"entity not on file", 12, 444.444, 999, "D", "P", 1, "P", "Ajena", "0003", "00007012", "999", "OTRA", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|999|999|OTRA|P|1|Ajena|444.44|0|20|1", "999|1|P|444.44|20"},
        {"second id, long names and numbers", 12, 5, 1, "P", "P", 1, "P", nullptr, "00012", "123456789012", " C1 ",
         "  CONSTRUCTORA MEDITERRANEA DEL LITORAL SOCIEDAD ANONIMA", 4401,
         "1|1|3|4401|12|0001|1234567890|2026-11-20|1|C1|CONSTRUCTORA MEDITERRANEA DEL LITORAL|P|1|"
         "FA 00012-123456789012|5|0|20|1",
         "1|1|P|5|20"},
        {"empty concept, a number of nine digits", 13, 121, 1, "P", "P", 1, "P", "", "3", "123456789", "1", "C", 0,
         "1|1|3|-|13|3|123456789|2026-11-20|1|1|C|P|1|FB 0003-123456789|121|0|20|1", "1|1|P|121|20"},
        {"zero total", 12, 0, 1, "P", "P", 1, "P", "Nada", "0003", "00007012", "1", "C", 0,
         "1|1|3|-|12|0003|00007012|2026-11-20|1|1|C|P|1|Nada|0|0|20|1", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The voucher is saved with ordinary values and the UPDATE below overwrites them, so that
        // nulls, blanks and overlong texts reach the routine as the case has them. Type, total and
        // date stay as saved.
        const TRComprobante c =
            ComprobanteGuardado(k.tipo, k.total, 1, 'P', 1, QStringLiteral("x"), EncodeDate(2026, 11, 20));
        ASSERT_NE(c.IdComprobante, 0);
        // Seventeen significant digits carry the double through the SQL text without loss. The
        // five texts go in one arg call, so a percent sign inside one of them could not be taken
        // for a later placeholder.
        Exec(QStringLiteral("UPDATE Comprobantes SET Divisa = %1, CotizacionDivisa = %2, Concepto = %3, "
                            "NroPtoVta = %4, NroComprobante = %5, CodigoEmpresa = %6, NombreEmpresa = %7 "
                            "WHERE Id_Comprobante = %8")
                 .arg(Texto(k.divComp))
                 .arg(k.cot, 0, 'g', 17)
                 .arg(Texto(k.concepto), Texto(k.nroPto), Texto(k.nro), Texto(k.codigo), Texto(k.nombreEmp))
                 .arg(c.IdComprobante));
        // Written in each pass because the previous case leaves its own currencies in these two
        // rows.
        Exec(QStringLiteral("UPDATE Empresas SET Divisa = %1 WHERE Id_Empresa = 1").arg(Texto(k.divEmp)));
        Exec(QStringLiteral("UPDATE Sucursales SET Moneda = %1 WHERE Id_Sucursal = 1").arg(Texto(k.monedaSuc)));
        // Without this the balance read back would carry the earlier cases' amounts instead of
        // this movement's alone.
        Exec(QStringLiteral("DELETE FROM CCEmpreInxSaldos WHERE Id_Emp IN (1, 999)"));
        // Counted after the delete, so that the total at the end of the pass also shows a balance
        // row written for some other entity.
        const int saldos = Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpreInxSaldos")).toInt();

        Exec(QStringLiteral("CALL InsertCtaCte(%1, %2, %3)")
                 .arg(c.IdComprobante)
                 .arg(k.sub != 0 ? QString::number(k.sub) : QStringLiteral("NULL"))
                 .arg(k.emp));

        EXPECT_EQ(Lista(QStringLiteral("SELECT %1 FROM CCEmpre WHERE Id_Comprobante = %2")
                            .arg(kColumnasMovimiento)
                            .arg(c.IdComprobante)),
                  QStringList{QString::fromUtf8(k.movimiento)});
        const QStringList saldo = Lista(
            QStringLiteral("SELECT CONCAT_WS('|', Id_Emp, Id_Entidad, Divisa, Saldo, Estado) FROM CCEmpreInxSaldos "
                           "WHERE Id_Emp IN (1, 999)"));
        // The first character decides: "" means that no row is expected, which is not the same as
        // a row with balance 0.
        EXPECT_EQ(saldo, *k.saldo ? QStringList{QString::fromUtf8(k.saldo)} : QStringList());
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CCEmpreInxSaldos")).toInt(), saldos + saldo.size());
    }
    // A concept longer than the movement keeps is cut to its first 80
    // characters.
    const TRComprobante c =
        ComprobanteGuardado(12, 10, 1, 'P', 1, largo80 + QStringLiteral("yyyy"), EncodeDate(2026, 11, 20));
    Exec(QStringLiteral("CALL InsertCtaCte(%1, NULL, 1)").arg(c.IdComprobante));
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT Concepto FROM CCEmpre WHERE Id_Comprobante = %1").arg(c.IdComprobante)).toString(),
        largo80);
}

TEST_F(InsertCtaCteRutina, AMissingVoucherRaisesItsErrorAndWritesNothing)
{
    // The sum is there to catch a balance changed in place, which the counts miss. SUM over no
    // rows is NULL and would make the whole CONCAT NULL, hence the IFNULL.
    const QString antes = Valor(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM CCEmpre), '|', "
                                               "(SELECT COUNT(*) FROM CCEmpreInxSaldos), '|', "
                                               "(SELECT IFNULL(SUM(Saldo), 0) FROM CCEmpreInxSaldos))"))
                              .toString();
    // An entity, none and NULL: the missing voucher has to be reported whatever the entity passed.
    for (const char* emp : {"1", "0", "NULL"}) {
        SCOPED_TRACE(emp);
        // Caught by hand because the code and the text of the error are both checked; ADD_FAILURE
        // records a missing error and lets the loop go on.
        try {
            Exec(QStringLiteral("CALL InsertCtaCte(987654321, NULL, %1)").arg(QLatin1String(emp)));
            ADD_FAILURE() << "no error for a missing voucher";
        } catch (const DbError& e) {
            // MySQL gives 1644 to an unhandled SIGNAL of a user-defined condition, so this tells
            // the routine's own error from one of the server.
            EXPECT_EQ(e.nativeCode(), 1644);
            EXPECT_TRUE(e.text().contains(QStringLiteral("InsertCtaCte: no existe el comprobante")))
                << e.text().toStdString();
        }
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM CCEmpre), '|', "
                                   "(SELECT COUNT(*) FROM CCEmpreInxSaldos), '|', "
                                   "(SELECT IFNULL(SUM(Saldo), 0) FROM CCEmpreInxSaldos))"))
                  .toString(),
              antes);
}

// The sign rule of the movement is the purchase vouchers', the collections'
// and the six listed types', for every type and for none.
TEST_F(InsertCtaCteRutina, TheSignRuleIsThePurchasesTheCollectionsAndTheListedTypes)
{
    // Disagreeing types are gathered and compared once at the end, so a failure lists them
    // together.
    QStringList distintos;
    // -1 stands for NULL; 0 to 255 is the whole range of an unsigned byte, as the type is held in
    // Caso.
    for (int t = -1; t <= 255; ++t) {
        const QString tipo = t < 0 ? QStringLiteral("NULL") : QString::number(t);
        // IF turns an unknown condition into 0, so a NULL type has to come out as not inverted. If
        // EsTipoCtaCteInvertido returned NULL, the whole CONCAT would be NULL.
        const QString sql = QStringLiteral("SELECT CONCAT(EsTipoCtaCteInvertido(%1), '|', "
                                           "IF(EsComprobanteDeCompra(%1) OR EsComprobanteDeCobro(%1) OR "
                                           "%1 IN (96, 99, 102, 107, 112, 127), 1, 0))")
                                .arg(tipo);
        const QStringList v = Valor(sql).toString().split(QLatin1Char('|'));
        // A NULL result reads as an empty string and splits into one part, so the size check
        // counts it as a disagreement and keeps v[1] from being read out of range.
        if (v.size() != 2 || v[0] != v[1])
            distintos << tipo;
    }
    EXPECT_EQ(distintos.join(QLatin1Char(',')), QString());
}

} // namespace
