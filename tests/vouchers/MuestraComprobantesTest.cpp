// The voucher list on the demo month: the id lists it accepts, the list
// built by filter and by ids, the name search taking "%" and "_" literally,
// the message of an empty filter, the observation stored as typed.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesMuestra.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// A filter goes into the voucher list code and comes back either as the text of the SQL statement
// or as rows read from the database, and the tests check both ends. The rows come from a demo
// company created once for the suite, plus three vouchers added for the name and company searches.
// Each test connects anew as user 1. The schema itself is shared, so a test that changes it puts
// the setting back afterwards.
class MuestraComprobantes : public ::testing::Test {
protected:
    // Vouchers 9101 and 9102 have no company id, so only the stored name identifies their
    // customer. If "%" and "_" acted as wildcards, a search for "50%_" would also find "50XY".
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("muestra"), true));
        // Two customers whose names differ only where the search holds "%_", and
        // a purchase from company 25.
        AdminSql(
            *schema,
            QStringLiteral(
                "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, "
                "NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, SubTotal, IVA, Total, "
                "Saldo, Divisa, CotizacionDivisa, Estado) VALUES "
                "(9101, 1, 1, 2, 13, '0002', '00000901', '2026-11-28', NULL, NULL, 'LIQUIDACION 50%_ S.A.', "
                "1000.00, 210.00, 1210.00, 1210.00, 'P', 1, 2),"
                "(9102, 1, 1, 2, 13, '0002', '00000902', '2026-11-28', NULL, NULL, 'LIQUIDACION 50XY S.A.', "
                "2000.00, 420.00, 2420.00, 2420.00, 'P', 1, 2),"
                "(9103, 1, 1, 2, 26, '0004', '00012388', '2026-11-29', 25, '100', 'HERRAMIENTAS ARGENTINAS S.A.', "
                "50000.00, 10500.00, 60500.00, 60500.00, 'P', 1, 2)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // Starts from an emptied user record and a new connection, so that nothing carries over from
    // the test before.
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static inline QString* schema = nullptr;
};

// Keeps the order of the rows, so comparing the result with a list also checks how the query
// sorts.
QList<qint32> Ids(const QList<TFilaMuestra>& filas)
{
    QList<qint32> l;
    for (const TFilaMuestra& f : filas)
        l << f.IdComprobante;
    return l;
}

} // namespace

// A plain TEST, as these functions work on text and need no connection. It has its own suite name
// because GoogleTest does not allow TEST and TEST_F to share one.
TEST(MuestraComprobantesListas, OnlyDigitsCommasAndParenthesesPass)
{
    // Blanks, parentheses and empty items are tolerated and removed: ",5,,7," becomes "5,7". The
    // expected clean text counts only for the valid cases.
    struct {
        const char* lista;
        bool valida;
        const char* limpia;
    } casos[] = {
        {"(5,7,9)", true, "5,7,9"},    {"5, 7 ,9", true, "5,7,9"}, {"", true, ""},        {",5,,7,", true, "5,7"},
        {"5;DROP TABLE x", false, ""}, {"5 OR 1=1", false, ""},    {"5,0x1F", false, ""}, {"5,٣", false, ""}};
    for (const auto& c : casos) {
        // Read as UTF-8 because one case holds an Arabic-Indic digit, which must be refused
        // although Unicode counts it as a digit.
        const QString l = QString::fromUtf8(c.lista);
        EXPECT_EQ(EsListaIdsMuestra(l), c.valida) << c.lista;
        // A bad list throws as a whole; it is never cleaned down to its valid part.
        if (c.valida)
            EXPECT_EQ(LimpiarListaIdsMuestra(l), QString::fromLatin1(c.limpia)) << c.lista;
        else
            EXPECT_THROW(LimpiarListaIdsMuestra(l), ErrorAlUsuario) << c.lista;
    }
    // The outer blanks are trimmed, then "%", "_" and "|" each get a "|" in front, and the result
    // is wrapped in "%" and quotes. The statement has to declare the same character with ESCAPE
    // '|', as the next test checks.
    EXPECT_EQ(PatronNombreMuestra(QStringLiteral(" 50%_|x ")), QStringLiteral("'%50|%|_||x%'"));
    EXPECT_EQ(UnirIdsMuestra({7, 9}), QStringLiteral("7,9"));
}

TEST_F(MuestraComprobantes, StatementIsBuiltLineByLine)
{
    TFiltroMuestra f;
    f.WIdsCompIn = QStringLiteral("5,7,9");
    const QStringList l = ArmaQMuestra(f, false).split(QLatin1Char('\n'));
    // Stops the test here if the line count changes, since the checks below index lines up to 18.
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l[0], QStringLiteral("SELECT Id_Comprobante,"));
    EXPECT_EQ(l[10], QStringLiteral("       F.Total AS SinBalancear,"));
    // With false as second argument the observation is a constant blank; with true, further down,
    // it is read by a database function. The column exists in both cases, so the row layout stays
    // the same.
    EXPECT_EQ(l[15], QStringLiteral("       ' 'AS Observaciones,"));
    EXPECT_EQ(l[17], QStringLiteral("FROM Comprobantes AS F"));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("AS NroComprobanteLegal,")));
    EXPECT_TRUE(l[18].startsWith(QStringLiteral("WHERE(Id_Comprobante IN (5,7,9))"))) << l[18].toStdString();
    EXPECT_EQ(l.last(), QStringLiteral("ORDER BY Fecha, Id_Comprobante, TipoAbreviado, NroComprobanteLegal;"));
    // The same position now calls the balance check for each voucher instead of repeating the
    // total.
    f.EsSinBalancear = true;
    f.WhereNombreLike = QStringLiteral("x");
    const QString sb = ArmaQMuestra(f, true);
    EXPECT_TRUE(sb.contains(QStringLiteral("       ChkComprobanteBalancea(F.Id_Comprobante)AS SinBalancear,")));
    EXPECT_TRUE(sb.contains(QStringLiteral("       GetObsFromComprobante(Id_Comprobante)AS Observaciones,")));
    EXPECT_TRUE(sb.contains(QStringLiteral(" AND(F.NombreEmpresa LIKE '%x%' ESCAPE '|')")));
    f.WIdsCompIn = QStringLiteral("5) OR (1=1");
    // The builder validates the ids itself, so a caller that goes straight to it gets the same
    // refusal.
    EXPECT_THROW(ArmaQMuestra(f, false), ErrorAlUsuario);
}

TEST_F(MuestraComprobantes, ByFilterByIdsAndByLiteralName)
{
    // Company 25, no dates: only its vouchers.
    TFiltroMuestra f;
    f.IdEmpresa = 25;
    const QList<TFilaMuestra> de25 = LeerMuestra(f);
    EXPECT_EQ(Ids(de25), QList<qint32>{9103});
    // LeerMuestra writes the ids back into the filter it receives. A filter used once is thus no
    // longer the same request, which is why the searches here start from new ones.
    EXPECT_FALSE(f.WIdsCompIn.isEmpty());

    // A withholding whose number was typed with its point of sale is listed
    // with the number as stored.
    TFiltroMuestra retencion;
    retencion.WIdsCompIn = QStringLiteral("1075,1");
    const QList<TFilaMuestra> conGuion = LeerMuestra(retencion);
    ASSERT_EQ(conGuion.size(), 2);
    // The expected number is chosen by id, so this check does not depend on the order of the two
    // rows.
    for (const TFilaMuestra& r : conGuion)
        EXPECT_EQ(r.NroComprobanteLegal,
                  r.IdComprobante == 1075 ? QStringLiteral("00012-00000044") : QStringLiteral("0003-00001531"));

    TFiltroMuestra porIds;
    porIds.WIdsCompIn = QStringLiteral("(5,7,9)");
    const QList<TFilaMuestra> filas = LeerMuestra(porIds);
    // The list written back is the cleaned one, without its parentheses.
    EXPECT_EQ(porIds.WIdsCompIn, QStringLiteral("5,7,9"));
    ASSERT_EQ(Ids(filas), (QList<qint32>{5, 7, 9}));
    EXPECT_EQ(filas[0].NroComprobanteLegal, QStringLiteral("0003-00001533"));
    EXPECT_EQ(filas[0].EstadoSTR, QStringLiteral("Pendiente"));
    EXPECT_DOUBLE_EQ(filas[1].Saldo, 771825.00);

    TFiltroMuestra nombre;
    nombre.WIdsCompIn = QStringLiteral("9101,9102");
    nombre.WhereNombreLike = QStringLiteral("50%_");
    EXPECT_EQ(Ids(LeerMuestra(nombre)), QList<qint32>{9101});
    // Lower-case text finds the upper-case names. Both vouchers come back although the search
    // before matched only 9101, so the ids kept in the filter are not narrowed by the name.
    nombre.WhereNombreLike = QStringLiteral("liquidacion 50");
    EXPECT_EQ(Ids(LeerMuestra(nombre)), (QList<qint32>{9101, 9102}));
    // The quotes are searched for as part of the name. Had they ended the string in the statement,
    // the condition would be true for both rows.
    nombre.WhereNombreLike = QStringLiteral("' OR '1'='1");
    EXPECT_TRUE(LeerMuestra(nombre).isEmpty());
}

TEST_F(MuestraComprobantes, EmptyFilterMessageNamesTypesAndState)
{
    // A set of states is named by one of them: {1, 8, 3} gives "Anulado" and {2, 1} gives
    // "Pendiente". Types are named as a known group or, when there is just one, by their own name;
    // {12, 13} is neither, so its name stays empty.
    struct {
        SetOfTipoComprobante tipos;
        SetOfEstadoComprobante estados;
        QString esperado;
    } casos[] = {
        {ComprobantesDeVenta, {2}, QStringLiteral("No se encuentran \"Comprobantes de Venta Pendiente\"")},
        {{}, {}, QStringLiteral("No se encuentran \"Comprobantes ")},
        {Presupuestos, {1, 8, 3}, QStringLiteral("No se encuentran \"Presupuestos Anulado\"")},
        {NotasDeCredito + NotasDeCreditoCompra, {}, QStringLiteral("No se encuentran \"Notas de Credito ")},
        {{12}, {2, 1}, QStringLiteral("No se encuentran \"Factura A Pendiente\"")},
        {{12, 13}, {}, QStringLiteral("No se encuentran \" ")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MensajeSinComprobantes(c.tipos, c.estados), c.esperado);
}

TEST_F(MuestraComprobantes, ObservationIsStoredAsTyped)
{
    // Observations are switched on for branch 1 before reading, and switched off again at the end
    // because the whole suite shares the schema.
    AdminSql(*schema, QStringLiteral("UPDATE Sucursales SET UsaObservacionEnComprobantes = 1 WHERE Id_Sucursal = 1"));
    // Holds an apostrophe, a backslash and double quotes, the characters that would be altered or
    // break the statement if they were not escaped properly.
    const QString texto = QStringLiteral("Llamar a O'Brien \\ retira \"el lunes\"");
    GuardarObservacionComprobante(1, texto);
    TFiltroMuestra f;
    f.WIdsCompIn = QStringLiteral("1");
    QList<TFilaMuestra> filas = LeerMuestra(f);
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].Observaciones, texto);
    EXPECT_EQ(TituloObservacion(filas[0]),
              QStringLiteral("Observacion de ") + filas[0].TipoAbreviado + QStringLiteral(" 0003-00001531"));
    // Storing a null string clears the observation. QString treats null and empty as equal, so the
    // check below accepts either.
    GuardarObservacionComprobante(1, QString());
    filas = LeerMuestra(f);
    EXPECT_EQ(filas[0].Observaciones, QString());
    AdminSql(*schema, QStringLiteral("UPDATE Sucursales SET UsaObservacionEnComprobantes = 0 WHERE Id_Sucursal = 1"));
}
