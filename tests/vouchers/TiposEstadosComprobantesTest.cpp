// Choosing voucher types and states: which families may be chosen for the
// types offered, the types and states listed, the sets handed back; and the
// sums of one type's vouchers by state over the demo month.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/ComprobantesTiposEstados.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trv;
using namespace trv::test;

namespace {

using F = TFamiliaComprobantes;

// One company and one connection serve the whole suite. The active user is shared in the same way,
// so a test that changes it has to set it back before it ends.
class TiposEstadosComprobantes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_schema = FreshCompany(QStringLiteral("tiposestados"), true);
        AbrirComprobantes(s_schema, false);
    }
    static void TearDownTestSuite() { LiberarDataModule(); }
    static QString s_schema;
};
QString TiposEstadosComprobantes::s_schema;

// The families enabled for the types offered, as a string of 7 flags in
// button order (V C R P B I T).
QString Habilitadas(const SetOfTipoComprobante& ofrecidos)
{
    QString s;
    // Turns the index into the enumerator, so the families must be numbered from 0 without gaps.
    // Position 0 of the text is the first button: "0100000" means that just the second family is
    // enabled.
    for (int i = 0; i < kCantFamiliasComprobantes; ++i)
        s += FamiliaHabilitada(TFamiliaComprobantes(i), ofrecidos) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// A family is enabled when its whole set is offered, not when some of its types are: {12, 13} are
// both sales invoices and still enable nothing. An empty set means no restriction and enables all
// seven.
TEST_F(TiposEstadosComprobantes, FamiliesEnabledForTheTypesOffered)
{
    struct Caso {
        const char* nombre;
        SetOfTipoComprobante ofrecidos;
        const char* esperado;
    };
    const Caso casos[] = {
        {"every type (empty)", {}, "1111111"},
        {"every type (the whole set)", TodosLosComprobantes, "1111111"},
        {"the sales set", ComprobantesDeVenta, "1000000"},
        {"the purchases set", ComprobantesDeCompra, "0100000"},
        {"both withholding sets", ComprobantesDeRetencion + ComprobantesDeRetencionPagos, "0010000"},
        {"the collections set", ComprobantesCobros, "0000100"},
        {"two sales invoices only", {12, 13}, "0000000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Habilitadas(c.ofrecidos), QString::fromLatin1(c.esperado)) << c.nombre;
}

TEST_F(TiposEstadosComprobantes, TypesListedAreTheOfferedActiveOnesByName)
{
    const QList<TTipoComprobanteItem> ventas = GetTiposComprobantes(ComprobantesDeVenta);
    // Stops here when the list is empty, since the loop below would otherwise pass without having
    // checked anything.
    ASSERT_FALSE(ventas.isEmpty());
    for (int i = 0; i < ventas.size(); ++i) {
        EXPECT_TRUE(ComprobantesDeVenta.contains(ventas[i].Tipo)) << ventas[i].Tipo;
        if (i > 0) {
            // Neighbours are compared without regard to case, and equal names are accepted, so two
            // types sharing a name do not break the order.
            EXPECT_LE(ventas[i - 1].Nombre.compare(ventas[i].Nombre, Qt::CaseInsensitive), 0);
        }
    }
    const QList<TTipoComprobanteItem> dos = GetTiposComprobantes({12, 13});
    ASSERT_EQ(dos.size(), 2);
    EXPECT_EQ(dos[0].Nombre, QStringLiteral("Factura A"));
    // The search ignores case: 'f' finds "Factura A" at index 0. A letter that starts no name
    // gives -1.
    EXPECT_EQ(IndicePrimeraLetra(dos, QLatin1Char('f')), 0);
    EXPECT_EQ(IndicePrimeraLetra(dos, QLatin1Char('z')), -1);
    // Every type when nothing is offered.
    EXPECT_GT(GetTiposComprobantes({}).size(), ventas.size());
}

TEST_F(TiposEstadosComprobantes, StatesOfATypeAndStatesOffered)
{
    QList<int> quote;
    for (const TEstadoItem& e : GetEstadosDeTipo(10))
        quote << e.Estado;
    EXPECT_EQ(quote, (QList<int>{1, 2, 3, 7, 8, 22, 42, 99}));
    QList<int> invoice;
    for (const TEstadoItem& e : GetEstadosDeTipo(12))
        invoice << e.Estado;
    EXPECT_EQ(invoice, (QList<int>{1, 2, 3, 22, 99}));

    QList<int> dados;
    // With an explicit set, 99 is not added: the result holds the given active states and nothing
    // more, unlike the list for a type.
    for (const TEstadoItem& e : GetEstadosPosibles({3, 8, 42, 60}))
        dados << e.Estado;
    // 60 is not active.
    EXPECT_EQ(dados, (QList<int>{3, 8, 42}));
    // No set: every active state.
    const QList<TEstadoItem> todos = GetEstadosPosibles({});
    EXPECT_EQ(todos.size(), 15);
    EXPECT_EQ(todos.last(), (TEstadoItem{99, QStringLiteral("Todos")}));
}

// Uses no fixture, because ArmarSeleccionTiposEstados turns the chosen numbers into sets without a
// company or connection. State 99 chosen alone becomes the empty set, but next to another state it
// is kept as a member.
TEST(SeleccionTiposEstados, SetsHandedBack)
{
    struct Caso {
        const char* nombre;
        QList<int> tipos;
        QList<int> estados;
        const char* tiposEsperados;
        const char* estadosEsperados;
    };
    const Caso casos[] = {
        {"types and states", {12, 13}, {1, 2}, "12-13", "1-2"},
        {"only the state any", {12}, {99}, "12", ""},
        {"any among others stays", {12}, {2, 99}, "12", "2, 99"},
        {"numbers above 255 ignored", {12, 300}, {256, 3}, "12", "3"},
        {"nothing chosen", {}, {}, "", ""},
    };
    for (const Caso& c : casos) {
        // Both sets start with a member that no case expects, so the function must replace their
        // contents and not add to them, even when nothing is chosen.
        SetOfTipoComprobante tipos{1};
        SetOfEstadoComprobante estados{5};
        ArmarSeleccionTiposEstados(c.tipos, c.estados, tipos, estados);
        EXPECT_EQ(tipos.toRangeText(), QString::fromLatin1(c.tiposEsperados)) << c.nombre;
        EXPECT_EQ(estados.toRangeText(), QString::fromLatin1(c.estadosEsperados)) << c.nombre;
    }
}

// One state's figures summed by plain SQL over the same rows.
TSumaEstado SumaSql(int estado, int tipo, const QString& desde, const QString& hasta, const QString& condicion)
{
    // arg() fills the lowest-numbered marker first, not the first in the text, so state and type
    // take %1 and %2 although %5 stands ahead of them. The four-argument call then fills %3 to %6
    // in one pass. The extra condition follows the closing quote directly, so it must be empty or
    // begin with a blank and AND.
    const QString sql = QStringLiteral("SELECT %5 FROM Comprobantes WHERE Estado = %1 AND TipoComprobante = %2 "
                                       "AND Fecha BETWEEN '%3' AND '%4'%6");
    auto suma = [&](const char* col) {
        return Valor<double>(
            sql.arg(estado).arg(tipo).arg(desde, hasta, QStringLiteral("SUM(%1)").arg(QLatin1String(col)), condicion));
    };
    TSumaEstado s;
    s.Cantidad = Valor<qint64>(sql.arg(estado).arg(tipo).arg(desde, hasta, QStringLiteral("COUNT(*)"), condicion));
    s.SubTotal = suma("SubTotal");
    s.Gravado = suma("NetoGravado");
    s.Iva = suma("IVA");
    s.IvaRni = suma("IvaRni");
    s.ImpInternos = suma("ImpRetPercImpInternos");
    s.Total = suma("Total");
    return s;
}

// GetSumasComprobantesEstado limits its rows by the active user, while the plain SQL knows no
// user. The condition of each case therefore spells out that user's limits: none for user 1,
// company 1 and branch 1 for user 2.
TEST_F(TiposEstadosComprobantes, SumsByStateEqualPlainSumsOfTheMonth)
{
    struct Caso {
        const char* nombre;
        quint16 usuario;
        int tipo;
        QString condicion;
    };
    const Caso casos[] = {
        {"invoices B, a user without filters", 1, 13, QString()},
        {"invoices A, a user kept to company and branch", 2, 12,
         QStringLiteral(" AND Id_Entidad = 1 AND Id_Sucursal = 1")},
    };
    const TDateTime desde = EncodeDate(2026, 11, 1);
    const TDateTime hasta = EncodeDate(2026, 11, 30);
    for (const Caso& c : casos) {
        SetUsuarioActivoById(c.usuario);
        const TSumasComprobantes r = GetSumasComprobantesEstado(quint8(c.tipo), desde, hasta);
        EXPECT_FALSE(r.SinRespuesta()) << c.nombre;
        // r.Estados follows the order of kEstadosSumados, so the same index picks the state for
        // the SQL and the figures to compare with it.
        for (std::size_t i = 0; i < 3; ++i) {
            const TSumaEstado e = SumaSql(kEstadosSumados[i], c.tipo, QStringLiteral("2026-11-01"),
                                          QStringLiteral("2026-11-30"), c.condicion);
            const TSumaEstado& g = r.Estados[i];
            EXPECT_EQ(g.Cantidad, e.Cantidad) << c.nombre << " state " << int(kEstadosSumados[i]);
            // The first pair names its type so that the list has one; the remaining braces are
            // converted to it. Amounts are compared within 0.001, because doubles added up in
            // different ways may differ in their last digits.
            for (auto [a, b] : {std::pair{g.SubTotal, e.SubTotal},
                                {g.Gravado, e.Gravado},
                                {g.Iva, e.Iva},
                                {g.IvaRni, e.IvaRni},
                                {g.ImpInternos, e.ImpInternos},
                                {g.Total, e.Total}})
                EXPECT_NEAR(a, b, 0.001) << c.nombre << " state " << int(kEstadosSumados[i]);
        }
    }
    // Back to the user without filters; otherwise the limits of user 2 would apply to the sums
    // below and to the tests that run later.
    SetUsuarioActivoById(1);
    // Invoices B of the month: three paid, one annulled, one unpaid.
    const TSumasComprobantes b = GetSumasComprobantesEstado(13, desde, hasta);
    EXPECT_GT(b.Estados[0].Cantidad, 0);
    EXPECT_EQ(TituloSumasComprobantes(13, desde, hasta),
              QStringLiteral("Totales Factura B del 01/11/2026 al 30/11/2026"));
}

TEST_F(TiposEstadosComprobantes, SumsWithNothingOrOnlyUnpaid)
{
    // Debit notes A of the month are all unpaid.
    const TSumasComprobantes nd = GetSumasComprobantesEstado(15, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    // One state with vouchers is enough for an answer, and the states without rows read 0.
    // SinRespuesta is true when none of the summed states has a voucher, as in the range of 2020
    // below.
    EXPECT_FALSE(nd.SinRespuesta());
    EXPECT_EQ(nd.Estados[0].Cantidad, 0);
    EXPECT_GT(nd.Estados[1].Cantidad, 0);
    EXPECT_EQ(nd.Estados[2].Cantidad, 0);
    // No voucher of the type in the range.
    EXPECT_TRUE(GetSumasComprobantesEstado(13, EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 31)).SinRespuesta());
}

} // namespace
