// Cards and their plans on the real server, over the demo company (VISA with
// plans of 1, 3 and 6 instalments at 0, 5 and 10 %, and the VISA debit card
// credited by Banco Regional del Centro): the look-ups and the routines of
// the host database, the badges, the instalments and surcharges worked in
// exact decimals, a plan's number taken once (also by several workstations at
// once) and kept when edited, and a card with plans that is not deleted.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "invoicing/CondicionesPago.h"
#include "invoicing/TarjetasPlanes.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// The helpers go through Conexion(), so they work only between SetUp's ConnectModule and TearDown.
// Texto reads a single value as text, which lets one expectation cover several columns joined with
// CONCAT.
void Exec(const QString& sql) { Conexion().exec(sql); }
QString Texto(const QString& sql) { return Valor<QString>(sql); }

// GoogleTest builds a new fixture object for each test, and SetUp asks for a company for it, so a
// test may insert rows with fixed ids, delete plans or renumber them. The expected ids and numbers
// lean on the seed: plans 1 to 3 on card 1, plan 4 on card 2.
class TarjetasPlanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the schema must exist before the module connects to it, and the user
        // is loaded by id only once there is a connection. UsuarioActivo is a global, so it is
        // emptied first to carry nothing over from an earlier test.
        schema = FreshCompany(QStringLiteral("tarjplanes"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    // Questions answered with `si`; what is told is kept.
    TPreguntasPantalla Preguntas(bool si)
    {
        // Both lambdas hold `this`, so the returned object must not outlive the fixture. `si` is
        // captured by value because the parameter is gone by the time a question is asked.
        TPreguntasPantalla p;
        p.Confirmar = [this, si](const QString& t) {
            preguntas.append(t);
            return si;
        };
        p.Avisar = [this](const TMensajePantalla& m) { avisos.append(m.Texto); };
        return p;
    }
    // Finds a plan through the public look-up instead of a query of its own, so it sees only what
    // GetPlanesTarjeta returns for cards 1 and 2. A deleted plan, one of another company or one of
    // a third card counts as missing.
    TRTarjetaPlan Plan(qint64 id)
    {
        for (bool debito : {false, true})
            for (qint64 t : {1, 2})
                for (const TRTarjetaPlan& p : GetPlanesTarjeta(t, debito))
                    if (p.IdTarjetaPlan == id)
                        return p;
        // ADD_FAILURE marks the test as failed without stopping it; the caller goes on with a
        // default record, so later failures may only follow from this one.
        ADD_FAILURE() << "no plan " << id;
        return {};
    }
    // Kept as a member because the parallel test hands it to its workstations and then looks for
    // locked tables in it.
    QString schema;
    // As a member it is in place before SetUp connects and is destroyed only after TearDown has
    // released the module.
    ScriptedSeam seam;
    QStringList preguntas, avisos;
};

// 2 decimals as the windows show them.
QString D2(double v) { return FormatFloat(QStringLiteral("0.00"), v, QLocale::c()); }

} // namespace

TEST_F(TarjetasPlanes, TheMapsMatchTheirTables)
{
    // The comparison is against empty text, not a flag, so a failure prints the differences found.
    EXPECT_EQ(DiferenciasConTabla(ColumnasTarjeta()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasTarjetaPlan()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasCondicionPago()), QString());
}

TEST_F(TarjetasPlanes, LookUpsAndHostRoutines)
{
    // Card 7 is inactive, with the same text as code and name. Its code must come back empty while
    // GetTarjetaNombre still gives CABAL, so the two look-ups differ in how they treat inactive
    // cards.
    Exec(QStringLiteral("INSERT INTO Tarjetas (ID_Tarjeta, CodigoTarjeta, NombreTarjeta, Activo) "
                        "VALUES (7, 'CABAL', 'CABAL', 0)"));
    // The look-ups run while this array is being initialised, so the insert above has to come
    // first. In the CONCAT case a single NULL would turn the whole result into NULL; the expected
    // text therefore also proves that the routines give an empty string for an inactive card, id 0
    // and a NULL id.
    struct Caso {
        QString obtenido;
        QString esperado;
    } casos[] = {
        {GetCodigoTarjeta(1), QStringLiteral("VISA")},
        {GetCodigoTarjeta(2), QStringLiteral("VISADEB")},
        {GetCodigoTarjeta(7), QString()}, // not active
        {GetCodigoTarjeta(0), QString()},
        {GetCodigoTarjeta(99), QString()},
        {GetDescripcionPlanTarjeta(3), QStringLiteral("VISA 6 cuotas")},
        {GetDescripcionPlanTarjeta(0), QString()},
        {GetDescripcionPlanTarjeta(99), QString()},
        {QString::number(GetIdBcoAcredPlanTarjeta(4)), QStringLiteral("22")},
        {QString::number(GetIdBcoAcredPlanTarjeta(3)), QStringLiteral("0")},
        {QString::number(GetIdBcoAcredPlanTarjeta(0)), QStringLiteral("0")},
        {Texto(QStringLiteral("SELECT GetValueFromPerc(10, 1000)")), QStringLiteral("100")},
        {Texto(QStringLiteral("SELECT GetValueFromPerc(NULL, 1000)")), QStringLiteral("0")},
        {Texto(QStringLiteral("SELECT AddIVA2Value(21, 100, 100)")), QStringLiteral("121")},
        {Texto(QStringLiteral("SELECT CONCAT(GetCodigoTarjeta(1), '|', GetCodigoTarjeta(7), '|', "
                              "GetTarjetaNombre(7), '|', GetTarjetaNombre(0), '|', "
                              "GetTarjetasPlanesDescripcionPlan(4), '|', GetTarjetasPlanesDescripcionPlan(NULL))")),
         QStringLiteral("VISA||CABAL||VISA debito|")},
        {TextoBancoPlan(22), QStringLiteral("930-BANCO REGIONAL DEL CENTRO S.A.")},
        {TextoBancoPlan(0), QStringLiteral("Sin Banco Asignado")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtenido, c.esperado);
}

TEST_F(TarjetasPlanes, OnlyTheKnownCodesDrawABadge)
{
    // The match is on the whole code and minds the case: "visa" and "VISADEB" get no badge
    // although VISA does. MPQR shares the MP badge, but the shorter MPQ does not, so a prefix test
    // would break these cases.
    struct Caso {
        const char* codigo;
        const char* logo;
    } casos[] = {{"VISA", "VISA"},
                 {"MASTER", "MASTER"},
                 {"MAESTRO", "MAESTRO"},
                 {"DINERS", "DINERS"},
                 {"NARANJA", "NARANJA"},
                 {"AMEX", "AMEX"},
                 {"MP", "MP"},
                 {"MPQR", "MP"},
                 {"visa", ""},
                 {"VISADEB", ""},
                 {"MPQ", ""},
                 {"", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(LogoTarjeta(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.logo)) << c.codigo;
}

TEST_F(TarjetasPlanes, PlansOfACardByKindCompanyAndState)
{
    // Plan 20 is in force but belongs to company 2; plan 21 belongs to company 1 but is in state
    // 22, deleted. Each breaks just one condition of the look-up by card, so dropping either
    // filter shows up as an extra id.
    Exec(QStringLiteral("INSERT INTO TarjetasPlanes (Id_TarjetaPlan, Id_Entidad, Id_Sucursal, Id_Tarjeta, "
                        "Descripcion, NroPlan, Cuotas, PorcInteres, Estado, EsDebito) VALUES "
                        "(20, 2, 1, 1, 'OTRA EMPRESA', 4, 12, 20, 20, 0), "
                        "(21, 1, 1, 1, 'BORRADO', 5, 18, 30, 22, 0)"));
    struct Caso {
        qint64 tarjeta;
        bool debito;
        QList<qint64> ids;
    } casos[] = {{1, false, {1, 2, 3}}, {1, true, {}}, {2, true, {4}}, {2, false, {}}, {99, false, {}}};
    for (const Caso& c : casos) {
        QList<qint64> ids;
        for (const TRTarjetaPlan& p : GetPlanesTarjeta(c.tarjeta, c.debito))
            ids.append(p.IdTarjetaPlan);
        // Lists compare element by element, so the plans must also come in the order 1, 2, 3.
        EXPECT_EQ(ids, c.ids) << c.tarjeta << " " << c.debito;
    }
    // The credit plans counted are 1, 2, 3 and company 2's plan 20; deleted plan 21 stays out.
    EXPECT_EQ(GetPlanesDeTipo(false).size(), 4); // every company, not deleted
    EXPECT_EQ(GetPlanesDeTipo(true).size(), 1);
    EXPECT_EQ(Plan(4).IdBcoAcred, 22);
}

TEST_F(TarjetasPlanes, InstalmentsAndSurchargesInExactDecimals)
{
    // The 3-instalment plan at 5 % and the 6-instalment one at 10 %, with VAT
    // at 21 % (rate 5), 0 % (rate 3) and without VAT included.
    struct Caso {
        double importe;
        // True when `importe` already includes VAT: 1210 at 21 % gives a net of 1000. When false,
        // `importe` is the net itself, so 1000 leads to the same rows.
        bool final;
        quint8 tasa;
        const char *neto, *conIva;
        // For 1210 with VAT on 3 instalments: 5 % of the net 1000 is 50, which with VAT is 60.50;
        // the total is 1270.50 and each instalment 423.50. At the 0 % rate the expected net is 0,
        // so there is no surcharge and 1210 / 3 gives 403.33. A zero amount yields no rows at all,
        // not rows of zeros.
        QStringList filas; // card|plan|instalments|surcharge|instalment|total
    } casos[] = {
        {1210,
         true,
         5,
         "1000.00",
         "1210.00",
         {QStringLiteral("VISA|VISA 3 cuotas|3|50.00|423.50|1270.50"),
          QStringLiteral("VISA|VISA 6 cuotas|6|100.00|221.83|1331.00")}},
        {1000,
         false,
         5,
         "1000.00",
         "1210.00",
         {QStringLiteral("VISA|VISA 3 cuotas|3|50.00|423.50|1270.50"),
          QStringLiteral("VISA|VISA 6 cuotas|6|100.00|221.83|1331.00")}},
        {1210,
         true,
         3,
         "0.00",
         "1210.00",
         {QStringLiteral("VISA|VISA 3 cuotas|3|0.00|403.33|1210.00"),
          QStringLiteral("VISA|VISA 6 cuotas|6|0.00|201.67|1210.00")}},
        // 100.10 / 1.21 = 82.7272..., cut to 82.72; 10 % of it is 8.272.
        {100.10,
         true,
         5,
         "82.72",
         "100.10",
         {QStringLiteral("VISA|VISA 3 cuotas|3|4.14|35.03|105.10"),
          QStringLiteral("VISA|VISA 6 cuotas|6|8.27|18.35|110.11")}},
        {0, true, 5, "0.00", "0.00", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        const TCuotasRecargos r = GetCuotasyRecargos(c.importe, c.final, c.tasa);
        EXPECT_EQ(D2(r.Neto), QString::fromLatin1(c.neto));
        EXPECT_EQ(D2(r.ConIVA), QString::fromLatin1(c.conIva));
        QStringList filas;
        // D2 rounds only for the comparison. With 100.10 the 5 % surcharge is 4.136, or 5.00456
        // with VAT, for a total of 105.10; starting from the shown 4.14 would give 105.11.
        // Rounding the surcharge before adding VAT would thus break this row.
        for (const TRCuotaRecargo& p : r.Planes)
            filas.append(QStringList{p.Tarjeta, p.Descripcion, QString::number(p.Cuotas), D2(p.Recargo),
                                     D2(p.ImporteCuota), D2(p.TotalConRecargo)}
                             .join(QLatin1Char('|')));
        EXPECT_EQ(filas, c.filas);
    }
    // The surcharge of 1210 at 21 % on 6 instalments at 10 % is exactly 100.
    EXPECT_EQ(GetCuotasyRecargos(1210, true, 5).Planes.at(1).Recargo, 100.0);
    // Deleted plans and plans without interest are not offered: then none.
    Exec(QStringLiteral("UPDATE TarjetasPlanes SET Estado = 22 WHERE Id_TarjetaPlan = 3"));
    // Plan 1 already carries no interest, so with plan 3 deleted and plan 2 at 0 % nothing is left
    // to offer.
    Exec(QStringLiteral("UPDATE TarjetasPlanes SET PorcInteres = 0 WHERE Id_TarjetaPlan = 2"));
    EXPECT_TRUE(GetCuotasyRecargos(1210, true, 5).Planes.isEmpty());
}

TEST_F(TarjetasPlanes, ANewPlanTakesTheNextNumberAndAnEditedOneKeepsIts)
{
    // Starting from the stored plan keeps its id in the record, and that id makes the save update
    // the row instead of adding one.
    TRTarjetaPlan p = Plan(2);
    p.Cuotas = 4;
    p.PorcInteres = 7.5;
    p.Descripcion = QStringLiteral("VISA 4 cuotas");
    GrabarPlanTarjeta(p);
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(NroPlan, '|', Cuotas, '|', PorcInteres, '|', Descripcion, '|', "
                                   "Estado) FROM TarjetasPlanes WHERE Id_TarjetaPlan = 2")),
              QStringLiteral("2|4|7.5|VISA 4 cuotas|20"));

    // A deleted plan keeps its number away from new ones.
    EliminarPlanTarjeta(3);
    TRTarjetaPlan nuevo;
    nuevo.IdTarjeta = 1;
    nuevo.Cuotas = 12;
    nuevo.PorcInteres = 25;
    nuevo.Descripcion = QStringLiteral("VISA 12 cuotas");
    GrabarPlanTarjeta(nuevo);
    // The save writes the new id and number back into the record passed to it; the lines below
    // rely on both.
    EXPECT_GT(nuevo.IdTarjetaPlan, 4);
    // Numbers 1 to 3 are taken, 3 by the plan just deleted. Counting only plans in force would
    // hand out 3 again.
    EXPECT_EQ(nuevo.NroPlan, 4);
    // The test sets no company, branch, state or date on the record, yet the row must hold them.
    // The last 1 is the date comparison being true.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(Id_Entidad, '|', Id_Sucursal, '|', NroPlan, '|', EsDebito, '|', "
                                   "Estado, '|', FechaAlta > NOW() - INTERVAL 1 MINUTE) FROM TarjetasPlanes "
                                   "WHERE Id_TarjetaPlan = %1")
                        .arg(nuevo.IdTarjetaPlan)),
              QStringLiteral("1|1|4|0|20|1"));

    // Numbers are not held in a byte: past 255 they go on.
    Exec(QStringLiteral("UPDATE TarjetasPlanes SET NroPlan = 300 WHERE Id_TarjetaPlan = %1").arg(nuevo.IdTarjetaPlan));
    // The copy still carries number 4 in memory. With its id set to 0 it is saved as a new plan,
    // and the carried number gives way to the table's highest plus one, 301; a byte would have
    // wrapped that to 45.
    TRTarjetaPlan otro = nuevo;
    otro.IdTarjetaPlan = 0;
    GrabarPlanTarjeta(otro);
    EXPECT_EQ(otro.NroPlan, 301);
    // Editing it again changes nothing of its number.
    otro.Cuotas = 2;
    GrabarPlanTarjeta(otro);
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(NroPlan, '|', Cuotas) FROM TarjetasPlanes WHERE Id_TarjetaPlan = %1")
                        .arg(otro.IdTarjetaPlan)),
              QStringLiteral("301|2"));

    // A debit plan of a card that is gone is refused.
    TRTarjetaPlan huerfano;
    huerfano.IdTarjeta = 99;
    huerfano.EsDebito = true;
    EXPECT_THROW(GrabarPlanTarjeta(huerfano), AppError);
    // The exception alone is not enough: the refused save must also leave no row behind.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TarjetasPlanes WHERE Id_Tarjeta = 99")), 0);
}

TEST_F(TarjetasPlanes, ACardWithPlansIsNotDeleted)
{
    // The answer would be Yes, so only the plans can be what stops the deletion.
    EXPECT_FALSE(EliminarTarjeta(1, Preguntas(true)));
    EXPECT_EQ(avisos, QStringList{kTarjetaConPlanes});
    // No question was asked, so the check for plans comes before the confirmation.
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tarjetas WHERE ID_Tarjeta = 1")), 1);

    // Its plans deleted, it may go; answering No keeps it.
    EliminarPlanTarjeta(4);
    // Drops the notice from card 1, which would otherwise fail the last check. The questions need
    // no clearing, as none has been asked so far.
    avisos.clear();
    EXPECT_FALSE(EliminarTarjeta(2, Preguntas(false)));
    EXPECT_EQ(preguntas, QStringList{kPreguntaEliminarTarjeta});
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tarjetas WHERE ID_Tarjeta = 2")), 1);
    EXPECT_TRUE(EliminarTarjeta(2, Preguntas(true)));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tarjetas WHERE ID_Tarjeta = 2")), 0);
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(TarjetasPlanes, ACardKeepsItsCreditingBankById)
{
    TRTarjeta t;
    t.CodigoTarjeta = QStringLiteral("NARANJA");
    t.NombreTarjeta = QStringLiteral("NARANJA");
    t.IdBcoAcred = 22;
    GrabarTarjeta(t);
    // An ASSERT, because the rest works on this id; 1 and 2 are the demo cards.
    ASSERT_GT(t.IdTarjeta, 2);
    // Saving again with the id set must update the same card. The count of 3 below would be 4 if
    // it had been inserted twice.
    t.Activo = false;
    GrabarTarjeta(t);
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(CodigoTarjeta, '|', Id_BcoAcred, '|', Activo) FROM Tarjetas "
                                   "WHERE ID_Tarjeta = %1")
                        .arg(t.IdTarjeta)),
              QStringLiteral("NARANJA|22|0"));
    QStringList activas;
    for (const TRTarjeta& x : GetTarjetas(true))
        activas.append(x.CodigoTarjeta);
    EXPECT_EQ(activas, (QStringList{QStringLiteral("VISA"), QStringLiteral("VISADEB")}));
    EXPECT_EQ(GetTarjetas(false).size(), 3);
    QStringList bancos;
    for (const TBancoAcreditacion& b : GetBancosPropios())
        bancos.append(b.Codigo);
    // 930 is the code of the bank whose id is 22, as TextoBancoPlan(22) shows; the card stores the
    // id, not this code.
    EXPECT_TRUE(bancos.contains(QStringLiteral("930")));
}

// ---- Several workstations adding plans to one card at once -----------------

namespace {
// Read by each workstation for its loop and by the parent test for its total, so both must see the
// same value in the environment.
int PlanesPorPuesto() { return DelEntorno("TRV_PLANES_ALTAS", 25); }
} // namespace

// One workstation of ParallelNewPlansTakeDistinctNumbers, in a process of
// its own; skipped when the suite runs it directly.
TEST(TarjetasPlanesPuesto, UnPuesto)
{
    // The schema comes from the parent test. This is a plain TEST without the fixture, since a
    // fresh company here would leave the workstations with nothing to compete for.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by ParallelNewPlansTakeDistinctNumbers";
    ScriptedSeam seam;
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    for (int i = 1; i <= PlanesPorPuesto(); ++i) {
        TRTarjetaPlan p;
        p.IdTarjeta = 1;
        p.Cuotas = 3;
        p.PorcInteres = 5;
        // The prefix is how the parent tells these rows from the seed's plans, through LIKE
        // 'PUESTO %'.
        p.Descripcion = PrefijoDelPuesto() + QString::number(i);
        ASSERT_NO_THROW(GrabarPlanTarjeta(p));
        // Card 1 already holds numbers 1 to 3, so any lower result would be a repeated number.
        ASSERT_GT(p.NroPlan, 3);
    }
    LiberarDataModule();
}

TEST_F(TarjetasPlanes, ParallelNewPlansTakeDistinctNumbers)
{
    const int puestos = 3;
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("TarjetasPlanesPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 PLAN "), puestos, 120000));
    // With the default of 25 plans each, 3 workstations add 75. That many rows and as many
    // distinct numbers rule out duplicates, and a range of 4 to 78 leaves no room for gaps.
    const qint64 total = qint64(puestos) * PlanesPorPuesto();
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM TarjetasPlanes WHERE Descripcion LIKE 'PUESTO %'")),
              total);
    // Numbers 4 to 3 + total, each once.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(COUNT(DISTINCT NroPlan), '|', MIN(NroPlan), '|', MAX(NroPlan)) "
                                   "FROM TarjetasPlanes WHERE Id_Tarjeta = 1 AND Descripcion LIKE 'PUESTO %'")),
              QStringLiteral("%1|4|%2").arg(total).arg(total + 3));
    // Checked once the workstations have finished: no table of the schema may still be locked.
    EXPECT_TRUE(TablasBloqueadas(schema).isEmpty());
}
