// The statements of the SICORE, SICORE-in-payments, SIFERE and VAT book
// exports (their screens' and their files') as the server plans them: no stored routine
// called per row, no subquery evaluated again for each row, and the
// application rows read through the month's vouchers, never the whole
// history of the table.
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/TestDb.h"
#include "taxexports/LibroIVADigital.h"
#include "taxexports/SiapGanRetEnPagos.h"
#include "taxexports/Sicore.h"
#include "taxexports/Sifere.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

using namespace trv;
using namespace trv::test;

namespace {

// One row of EXPLAIN, cut down to the columns the tests judge: a subquery run again per row shows
// in tipo, a full read shows in acceso.
struct PasoPlan {
    QString tipo;   // select_type
    QString tabla;  // table (its alias)
    QString acceso; // type
};

// Asks the server how it would run the statement, without running it for its rows. When the server
// rejects the text, the failure is recorded with the error and the list comes back empty, so
// callers also have to check that they got steps to look at.
QList<PasoPlan> Plan(const QString& sql)
{
    QString s = sql.trimmed();
    // EXPLAIN is sent as a single statement, so closing semicolons are dropped. The trim comes
    // first because blanks after a semicolon would hide it.
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    QSqlQuery q(DtMod->MyConnection);
    if (!q.exec(QStringLiteral("EXPLAIN ") + s)) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << s.toStdString();
        return {};
    }
    QList<PasoPlan> out;
    const QSqlRecord r = q.record();
    // Found by name, so the other columns EXPLAIN returns, and their order, do not matter.
    const int iTipo = r.indexOf(QStringLiteral("select_type")), iTabla = r.indexOf(QStringLiteral("table")),
              iAcceso = r.indexOf(QStringLiteral("type"));
    while (q.next())
        out << PasoPlan{q.value(iTipo).toString(), q.value(iTabla).toString(), q.value(iAcceso).toString()};
    return out;
}

// The stored functions of the company's schema.
QStringList Rutinas()
{
    // There is no filter on the kind of routine, so procedures are listed along with functions.
    QSqlQuery q(DtMod->MyConnection);
    EXPECT_TRUE(q.exec(
        QStringLiteral("SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()")));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

class ExportConsultasPlanTest : public ::testing::Test {
protected:
    // The 5000 seeded rows run from January 2022 to June 2024, well away from the November 2026
    // the tests ask for. ANALYZE refreshes the statistics afterwards; without it the server could
    // plan as if the tables still had their former size, and the plans would prove little.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("planexp"), true);
        // Years of applications of vouchers of other months: a query that
        // grouped the whole table would have to read them all.
        AdminSql(schema,
                 QStringLiteral("INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante,"
                                " Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado)\n"
                                "SELECT DATE('2022-01-01') + INTERVAL (seq MOD 900) DAY, 4, 13, 800000 + seq,"
                                " 900000 + seq, 100, 100, 0, 20 FROM seq_1_to_5000;\n"
                                "ANALYZE TABLE ComprobantesAfectadosSaldos, ComprobantesFacturasOtrosTributos,"
                                " Comprobantes;"));
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }

    static inline QString schema;
};

// Collects 24 statements (16 of SICORE, 2 of payments, 4 of SIFERE and 2 of the VAT book), then
// judges each one twice: its text for calls to stored routines and its plan for subqueries tied to
// the outer row.
TEST_F(ExportConsultasPlanTest, NoRoutineNorCorrelatedSubqueryPerRow)
{
    const TPeriodo mes = PeriodoDelMes(2026, 11);
    struct Caso {
        const char* nombre;
        QString sql;
    };
    QList<Caso> casos;
    for (const TRegimenSicore regimen : {TRegimenSicore::IVA, TRegimenSicore::Ganancias})
        for (const TOperacionSicore operacion : {TOperacionSicore::Percepciones, TOperacionSicore::Retenciones})
            for (const TMetodoSicore metodo : {TMetodoSicore::Practicadas, TMetodoSicore::Sufridas}) {
                // One list of conditions feeds both the screen's and the file's statement, so the
                // two are planned over the same filter.
                const QStringList c = CondicionesSQLSicore(regimen, operacion, metodo, mes.Desde, mes.Hasta);
                casos << Caso{"SICORE screen", SQLOriSicore + QLatin1Char('\n') + c.join(QLatin1Char('\n'))};
                casos << Caso{"SICORE file", SQLExportSicore(c, operacion)};
            }
    const QStringList pagos = CondicionesSQLSiapGanRetEnPagos(1, mes.Desde, mes.Hasta);
    casos << Caso{"SICORE payments screen",
                  SQLOriSiapGanRetEnPagos + QLatin1Char('\n') + pagos.join(QLatin1Char('\n'))};
    casos << Caso{"SICORE payments file", SQLExportSiapGanRetEnPagos(pagos)};
    for (const TOperacionSifere operacion : {TOperacionSifere::Retenciones, TOperacionSifere::Percepciones}) {
        casos << Caso{"SIFERE screen", SQLSifere(operacion, mes.Desde, mes.Hasta)};
        casos << Caso{"SIFERE file", SQLExportSifere(operacion, mes.Desde, mes.Hasta)};
    }

    // The VAT book's one query, both books, with the company's data.
    for (const TRegistroLibroIVA registro : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
        TLibroIVADigital libro;
        TOpcionesLibroIVA o;
        o.IdEntidad = 1;
        o.Mes = 11;
        o.Anio = 2026;
        o.TRegistro = registro;
        // Set for one book and not for the other, so both values of the option are planned.
        o.CUITFromEmpresas = registro == TRegistroLibroIVA::Ventas;
        libro.SetOpciones(o);
        casos << Caso{"VAT book", libro.SQLComprobantes()};
    }

    const QStringList rutinas = Rutinas();
    // With an empty list of routines the search below would pass without looking for anything. A
    // function known to exist proves the list was read.
    ASSERT_TRUE(rutinas.contains(QStringLiteral("EsComprobanteDeVenta"), Qt::CaseInsensitive));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + "\n" + c.sql.toStdString());
        // Looks for the whole name followed by an opening parenthesis, in upper or lower case and
        // with or without blanks between. A column or alias that merely contains the name does not
        // count as a call.
        for (const QString& r : rutinas)
            EXPECT_FALSE(c.sql.contains(
                QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(r), QRegularExpression::CaseInsensitiveOption)))
                << r.toStdString();
        const QList<PasoPlan> plan = Plan(c.sql);
        // An empty plan would let the loop below pass with nothing checked.
        ASSERT_FALSE(plan.isEmpty());
        for (const PasoPlan& p : plan) {
            // Covers both DEPENDENT SUBQUERY and DEPENDENT UNION, the marks of a part evaluated
            // again as the outer row changes.
            EXPECT_FALSE(p.tipo.contains(QStringLiteral("DEPENDENT"), Qt::CaseInsensitive))
                << p.tipo.toStdString() << " " << p.tabla.toStdString();
            // The server cannot keep the result of such a subquery, so it works it out again even
            // when the outer values repeat.
            EXPECT_FALSE(p.tipo.contains(QStringLiteral("UNCACHEABLE"), Qt::CaseInsensitive))
                << p.tipo.toStdString() << " " << p.tabla.toStdString();
        }
    }
}

TEST_F(ExportConsultasPlanTest, ApplicationsAreReadThroughTheMonthsVouchers)
{
    const TPeriodo mes = PeriodoDelMes(2026, 11);
    // EXPLAIN names a table by its alias, and CS is the one both statements give to the
    // application rows. Renaming it in the SQL means changing it here.
    const QString cs = QStringLiteral("CS");
    for (const QString& sql : {SQLExportSifere(TOperacionSifere::Retenciones, mes.Desde, mes.Hasta),
                               SQLExportSiapGanRetEnPagos(CondicionesSQLSiapGanRetEnPagos(1, mes.Desde, mes.Hasta))}) {
        SCOPED_TRACE(sql.toStdString());
        const QList<PasoPlan> plan = Plan(sql);
        int vistas = 0;
        for (const PasoPlan& p : plan)
            if (p.tabla == cs) {
                ++vistas;
                // ALL reads the whole table and index reads a whole index. Either would go through
                // the years of seeded rows to find one month's.
                EXPECT_NE(p.acceso, QStringLiteral("ALL"));
                EXPECT_NE(p.acceso, QStringLiteral("index"));
            }
        // Zero would mean the alias is gone and the checks above never ran; two would mean the
        // table is read a second time.
        EXPECT_EQ(vistas, 1);
    }
}
