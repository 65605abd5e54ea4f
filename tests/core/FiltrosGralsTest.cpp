/*
 * Checks the SQL conditions built from a set of filter flags: their exact text, and the place they
 * take in a query given as a list of lines or as a cursor. The tests connect the shared data
 * module first, because the company and branch numbers in the text come from that connection. The
 * later tests also load a user with SetUsuarioActivoById, and the per-user functions then add or
 * drop conditions by that user's restrictions. The module, the active user and the superuser
 * variable belong to the whole process, so the fixture resets them around each test. The schema is
 * built once, so rows a test writes stay for the tests after it.
 */
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

// Company 7 with branch 2 of the demo company: the numbers of the examples.
class FiltrosGralsTest : public ::testing::Test {
protected:
    // Company 7 is inserted here, before a test connects as it. A test that changes a row others
    // rely on has to put it back, as the per-user test does with FiltraSisXVendedor.
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("filtros"), true);
        AdminSql(schema, QStringLiteral("INSERT INTO entidades (Id_Entidad, RazonSocial) VALUES (7, 'SIETE S.A.');"));
    }
    // The active user is a global. It is emptied before the test as well as after, or a value such
    // as IdEmpVendedor = 15 could reach the text of the next test.
    void SetUp() override { VaciarRUsuarios(UsuarioActivo); }
    // The variable is removed after each test, whether it was set or not. Left in place by the
    // superuser test, it would drop conditions that the tests after it expect.
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        qunsetenv("TRV_SUPERUSUARIOS");
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
};
QString FiltrosGralsTest::schema;

TEST_F(FiltrosGralsTest, ConditionTextIsExactlyTheDocumentedText)
{
    ConnectModule(schema, 7, 2);
    // The flags are written company first, yet the state conditions come out first: the order of
    // the text is fixed and does not follow the order of the request. Conditions are joined by a
    // bare AND, and the blank in "AND NOT" belongs to the state condition.
    EXPECT_EQ(GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado, fgEAnulado}, QString()),
              QStringLiteral(" NOT(Estado = 3)AND NOT(Estado = 22)AND(Id_Entidad = 7)"));
    EXPECT_EQ(GetFiltrosGralesSQLStr({fgEActivo, fgIdSuc}, QStringLiteral("c")),
              QStringLiteral(" (c.Estado = 20)AND(c.Id_Sucursal = 2)"));
}

TEST_F(FiltrosGralsTest, ConditionTextCases)
{
    ConnectModule(schema, 1, 2);
    // Set straight in the global with no user loaded: the cases with fgIdVendedor read it back as
    // Id_Vendedor = 15.
    UsuarioActivo.IdEmpVendedor = 15;
    // The default general point of sale of company 1 is its first live one: 2.
    struct Case {
        TFiltrosGrals f;
        const char* alias;
        const char* text;
    };
    // With fgEActivo the two NOT conditions are left out, as Estado = 20 already excludes 3 and
    // 22. The alias works with its dot or without it, and an empty one gives bare column names. A
    // text starts with a blank when its first condition is on the state, so "(Id_Entidad = 1)" has
    // none. fgNotIdPtoVta adds nothing here, not even a joining AND; the per-user functions are
    // the ones that act on it.
    const Case cases[] = {
        {{fgEActivo, fgEAnulado, fgEEliminado}, "", " (Estado = 20)"},
        {{fgEEliminado}, "F.", " NOT(F.Estado = 22)"},
        {{fgEAnulado}, "F", " NOT(F.Estado = 3)"},
        {{fgIdEnt}, "", "(Id_Entidad = 1)"},
        {{fgIdVendedor, fgIdPtoVta, fgIdSuc, fgIdEnt},
         "x",
         "(x.Id_Vendedor = 15)AND(x.Id_PtoVta = 2)AND(x.Id_Sucursal = 2)AND(x.Id_Entidad = 1)"},
        {{fgEEliminado, fgIdVendedor}, "", " NOT(Estado = 22)AND(Id_Vendedor = 15)"},
        {{fgNotIdPtoVta}, "a", ""},
        {{fgNotIdPtoVta, fgIdSuc}, "a", "(a.Id_Sucursal = 2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFiltrosGralesSQLStr(c.f, QString::fromUtf8(c.alias)), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(FiltrosGralsTest, QueryRewriteIsExactlyTheDocumentedText)
{
    ConnectModule(schema, 7, 2);
    QStringList sql{"SELECT a.*", "FROM Comprobantes a", "WHERE (a.Fecha >= '2024-01-01')", "ORDER BY a.Fecha"};
    // The query has a WHERE clause, so the filter becomes a line of its own after it, opened by "
    // AND", and ORDER BY moves down one place.
    SetFiltrosGralesSQL({fgIdEnt, fgEEliminado}, QStringLiteral("a"), sql);
    EXPECT_EQ(sql, (QStringList{"SELECT a.*", "FROM Comprobantes a", "WHERE (a.Fecha >= '2024-01-01')",
                                "  AND NOT(a.Estado = 22)AND(a.Id_Entidad = 7)", "ORDER BY a.Fecha"}));

    QStringList sinWhere{"SELECT a.*", "FROM Comprobantes a", "ORDER BY a.Fecha"};
    // Without a WHERE clause the filter opens one after FROM. The two blanks in "WHERE  NOT" are
    // the keyword's own and the one the state condition starts with.
    SetFiltrosGralesSQL({fgIdEnt, fgEEliminado}, QStringLiteral("a"), sinWhere);
    EXPECT_EQ(sinWhere, (QStringList{"SELECT a.*", "FROM Comprobantes a",
                                     "WHERE  NOT(a.Estado = 22)AND(a.Id_Entidad = 7)", "ORDER BY a.Fecha"}));
}

// Two of the rewritten queries are also run here, which shows that the server accepts the joined
// text, with no blanks in ")AND(".
TEST_F(FiltrosGralsTest, QueryRewriteKeepsTheClauseOrderAndRuns)
{
    ConnectModule(schema, 1, 1);
    // Ends in its FROM line: the filter goes on a new WHERE line.
    QStringList desdeFrom{"SELECT COUNT(*)", "FROM PuntosDeVentas"};
    SetFiltrosGralesSQL({fgIdEnt, fgEAnulado, fgEEliminado}, QString(), desdeFrom);
    EXPECT_EQ(desdeFrom, (QStringList{"SELECT COUNT(*)", "FROM PuntosDeVentas",
                                      "WHERE  NOT(Estado = 3)AND NOT(Estado = 22)AND(Id_Entidad = 1)"}));
    // Points of sale 2 and 3 are counted: 1 is annulled and 4 is deleted.
    EXPECT_EQ(Valor<int>(desdeFrom.join(QLatin1Char('\n'))), 2);

    // GROUP BY, HAVING and ORDER BY stay in their order after the filter.
    DataCursor q(QStringLiteral("SELECT Id_PtoVtaClase, COUNT(*) AS n\r\nFROM PuntosDeVentas p\r\n"
                                "GROUP BY Id_PtoVtaClase\r\nHAVING COUNT(*) > 0\r\nORDER BY Id_PtoVtaClase"));
    // The cursor's text goes in with CRLF line ends and is read back with bare line feeds, so a
    // comparison with the original text must allow for that.
    SetFiltrosGralesSQL({fgEEliminado, fgIdEnt}, QStringLiteral("p"), q);
    EXPECT_EQ(q.sql(), QStringLiteral("SELECT Id_PtoVtaClase, COUNT(*) AS n\nFROM PuntosDeVentas p\n"
                                      "WHERE  NOT(p.Estado = 22)AND(p.Id_Entidad = 1)\n"
                                      "GROUP BY Id_PtoVtaClase\nHAVING COUNT(*) > 0\nORDER BY Id_PtoVtaClase"));
    q.open(DtMod->MyConnection);
    EXPECT_EQ(q.recordCount(), 2); // classes 1 and 4 of company 1

    // A WHERE clause of several lines keeps them all before the filter.
    QStringList varias{"SELECT *", "FROM PuntosDeVentas", "WHERE (Id_PtoVta > 0)", "  AND (Id_PtoVta < 100)",
                       "LIMIT 5"};
    // LIMIT closes the WHERE clause just as ORDER BY does, so the filter goes before it.
    SetFiltrosGralesSQL({fgEActivo}, QString(), varias);
    EXPECT_EQ(varias, (QStringList{"SELECT *", "FROM PuntosDeVentas", "WHERE (Id_PtoVta > 0)",
                                   "  AND (Id_PtoVta < 100)", "  AND (Estado = 20)", "LIMIT 5"}));
}

TEST_F(FiltrosGralsTest, PerUserConditionsFollowTheUsersRestrictions)
{
    ConnectModule(schema, 1, 1);
    // Both users get this same request, so a condition missing for user 3 was dropped because of
    // the user and not because it was not asked for.
    const TFiltrosGrals todos{fgIdEnt, fgIdSuc, fgIdVendedor, fgEEliminado, fgNotIdPtoVta};

    // Restricted by company, branch and seller, with point of sale 3 denied
    // (the row of point of sale 4 is deleted).
    ASSERT_TRUE(SetUsuarioActivoById(2));
    // The numbers now come from the restrictions of user 2. The denied points of sale go last,
    // after a blank of their own, and not among the joined conditions.
    EXPECT_EQ(GetFiltrosUsuarioActivoSQLStr(todos, QStringLiteral("F")),
              QStringLiteral(" NOT(F.Estado = 22)AND(F.Id_Vendedor = 15)AND(F.Id_Sucursal = 1)"
                             "AND(F.Id_Entidad = 1) AND NOT(F.Id_PtoVta IN (3))"));
    QString denegados;
    // The list comes with its parentheses, ready to follow IN, and the result tells whether there
    // is one.
    EXPECT_TRUE(GetIdsINPtsVtsDenegadosUsuarioActivo(denegados));
    EXPECT_EQ(denegados, QStringLiteral("(3)"));

    // The user's row is read again at every call: a restriction lifted
    // elsewhere is seen at once.
    DtMod->exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXVendedor = 0 WHERE Id_Usuario = 2"));
    // User 2 has not been loaded again since the update, so a copy kept from the login would still
    // give the seller condition here.
    EXPECT_EQ(GetFiltrosUsuarioActivoSQLStr({fgIdVendedor, fgEEliminado}, QString()),
              QStringLiteral(" NOT(Estado = 22)"));
    // Put back because the schema is shared by the whole suite.
    DtMod->exec(QStringLiteral("UPDATE Usuarios SET FiltraSisXVendedor = 1 WHERE Id_Usuario = 2"));

    // Not restricted: only the state condition.
    ASSERT_TRUE(SetUsuarioActivoById(3));
    EXPECT_EQ(GetFiltrosUsuarioActivoSQLStr(todos, QStringLiteral("F")), QStringLiteral(" NOT(F.Estado = 22)"));
    // The variable still holds "(3)" from user 2. A false result must empty it too, or a caller
    // could apply another user's list.
    EXPECT_FALSE(GetIdsINPtsVtsDenegadosUsuarioActivo(denegados));
    EXPECT_EQ(denegados, QString());
}

TEST_F(FiltrosGralsTest, SuperuserGetsNoCompanyBranchOrSellerCondition)
{
    // The variable names the test server's own login and is set before the connection is made with
    // that login.
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    ConnectModule(schema, 1, 1);
    ASSERT_TRUE(SetUsuarioActivoById(2)); // the superuser keeps the empty user
    EXPECT_EQ(UsuarioActivo.IdUsuario, 0);
    // The state condition stays, since it does not depend on who the user is. The denied points of
    // sale go the same way as the company, branch and seller.
    EXPECT_EQ(GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgIdSuc, fgIdVendedor, fgEAnulado, fgNotIdPtoVta}, QString()),
              QStringLiteral(" NOT(Estado = 3)"));
}

TEST_F(FiltrosGralsTest, PerUserQueryRewriteAddsTheDeniedPointsOfSale)
{
    ConnectModule(schema, 1, 1);
    // Three hundred denied points of sale: every one is listed.
    QString filas;
    // Builds one INSERT with the rows "(2, 100, 20),(2, 101, 20)" and so on up to 399; the first
    // row has no comma before it. State 20 is the one fgEActivo asks for.
    for (int i = 100; i < 400; ++i)
        filas += QStringLiteral("%1(2, %2, 20)").arg(filas.isEmpty() ? "" : ",").arg(i);
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPuntosDeVentasDenegados (Id_Usuario, Id_PtoVta, Estado) "
                                    "VALUES %1;")
                         .arg(filas));
    ASSERT_TRUE(SetUsuarioActivoById(2));
    QStringList sql{"SELECT p.Id_PtoVta", "FROM PuntosDeVentas p", "ORDER BY p.Id_PtoVta"};
    SetFiltrosUsuarioActivoSQL({fgIdEnt, fgEEliminado, fgNotIdPtoVta}, QStringLiteral("p"), sql);
    // The three lines of the query, the new WHERE line and a separate line for the denied list.
    ASSERT_EQ(sql.size(), 5);
    EXPECT_EQ(sql[2], QStringLiteral("WHERE  NOT(p.Estado = 22)AND(p.Id_Entidad = 1)"));
    // In a rewritten query the list is written "IN(" with no blank, while the text function above
    // writes "IN (". The two texts are not interchangeable in an exact comparison.
    EXPECT_TRUE(sql[3].startsWith(QStringLiteral(" AND NOT(p.Id_PtoVta IN(3,100,101,")));
    EXPECT_TRUE(sql[3].endsWith(QStringLiteral(",398,399))")));
    // Point 3 and the three hundred from 100 to 399 make 301 numbers, hence 300 commas. A list cut
    // short in the middle would keep both ends and fail here.
    EXPECT_EQ(sql[3].count(QLatin1Char(',')), 300);
    EXPECT_EQ(sql[4], QStringLiteral("ORDER BY p.Id_PtoVta"));
    QSqlQuery q = DtMod->query(sql.join(QLatin1Char('\n')));
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    EXPECT_EQ(ids, (QStringList{"1", "2"})); // 1 is annulled, not deleted; 3 is denied
}
