#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <type_traits>

using namespace trv;
using namespace trv::test;

namespace {

// Every type set as the company uses it with no installation switch on and an
// ordinary connection. Written by hand from the voucher-type catalogue.
struct ExpectedSet {
    const char* name;
    const char* members;
};
const ExpectedSet kExpectedSets[] = {
    {"TodosLosComprobantes",
     "2-6, 10-20, 22, 24-36, 38, 42, 44-56, 62-72, 74-76, 79-81, 83-95, 99-117, 119, 121-127, 201-203, 206-208, 211-213"},
    {"ComprobantesDeVenta", "2, 12-20, 44-46, 62-64, 74, 86, 87, 123-125, 201-203, 206-208, 211-213"},
    {"ComprobantesDeCompra", "3, 26-28, 31-36, 38, 47, 49-51, 53, 65-69, 75, 81, 83, 88, 89, 117, 119"},
    {"FacturasDeVenta", "2, 12-14, 44, 86, 87, 123, 201-203, 206-208, 211-213"},
    {"FacturasDeCompra", "26-28, 47, 51, 53, 88, 89, 117"},
    {"NotasDeCredito", "18-20, 46, 125, 203, 208, 213"},
    {"NotasDeDebito", "15-17, 45, 124, 202, 207, 212"},
    {"NotasDeCreditoCompra", "34-36, 50, 119"},
    {"NotasDeDebitoCompra", "31-33, 49"},
    {"Remitos", "25, 54, 114"},
    {"Recibos", "4, 24, 29, 30, 42, 48, 90"},
    {"ComprobantesExportacion", "44-46, 48"},
    {"ComprobantesFactCredito", "74"},
    {"ComprobantesFactCreditoCompra", "75"},
    {"ComprobantesFactCreditoEndosada", "76"},
    {"RecibosFactura", "62-64"},
    {"RecibosFacturaCompra", "70-72"},
    {"ComprobantesInternos", "5, 6, 10, 11, 22, 39, 40, 43, 57, 84, 85, 93-95, 99, 101, 102, 108-113, 121, 122, 126"},
    {"ComprobantesBancarios", "55, 56, 104, 106, 107, 127"},
    {"CamposHabilitadosFactura", ""},
    {"ComprobantesConArticulos",
     "2, 3, 6, 10-20, 22, 25-28, 31-36, 38, 43-47, 49-51, 53, 54, 62-69, 74, 75, 81, 83-89, 95, 114, 117, 119, 122-126, 201-203, 206-208, 211-213"},
    {"ComprobantesConStock",
     "2, 3, 11-20, 25-28, 31-36, 38, 44-47, 49-51, 53, 54, 62-69, 74, 75, 81, 83-89, 114, 117, 119, 122-125, 201-203, 206-208, 211-213"},
    {"ComprobantesIncStock",
     "11, 18-20, 26-28, 31-33, 46, 47, 49, 51, 53, 84, 88, 89, 114, 117, 122, 125, 203, 208, 213"},
    {"ComprobantesDecStock", "2, 6, 12-17, 25, 34-36, 44, 45, 50, 85-87, 95, 119, 122-124, 201-203, 206-208, 211-213"},
    {"ComprobantesFiscales", "79, 80"},
    {"ComprobantesDeRetencion", "52, 91, 92, 103"},
    {"ComprobantesDeRetencionPagos", "100, 105, 115, 116"},
    {"ComprobantesCobros", "4, 24, 29, 30, 42, 48, 90"},
    {"ComprobantesPagos", "5"},
    {"ComprobantesUsados", ""},
    {"ComprobantesUsadosEmitidos", ""},
    {"ComprobantesUsadosRecibidos", ""},
    {"ComprobantesDeCaja", "101, 108, 109"},
    {"ComprobantesDeFinanciacion", "39, 40, 57"},
    {"CierresDeCajaFiscal", "79, 80, 101"},
    {"ComprobantesElectronicos", "12-20, 123-125, 201-203, 206-208, 211-213"},
    {"ComprobantesElectronicosExportacion", "44-46"},
    {"ComprobantesDeImportacion", "53, 81"},
    {"ComprobantesImprimibles",
     "2, 4-6, 10-20, 22, 24, 25, 29, 30, 43-46, 48, 54, 62-64, 80, 86, 87, 90, 96, 100, 105, 106, 110, 115, 116, 121-126, 201-203, 206-208, 211-213"},
    {"ComprobantesConTablaDeCalculo",
     "2, 4-6, 10, 12-20, 22, 24-36, 42, 44-51, 53, 54, 86-90, 95, 106, 110, 114, 117, 119, 123-126, 201-203, 206-208, 211-213"},
    {"Presupuestos", "6, 10, 22, 95"},
    {"ComprobantesCtaCte", "111, 112"},
    {"Comisiones", "113"},
    {"ComprobantesMovimientoStock", "11, 84, 85, 122"},
    {"ComprobantesConSaldo",
     "2, 12-20, 26-28, 31-36, 39, 44-47, 49-51, 53, 57, 81, 86-89, 93, 111-113, 117, 119, 123-125, 201-203, 206-208, 211-213"},
    {"ComprobantesConConformacion", "4, 5, 24, 29, 30, 42, 48, 55, 56, 90, 104, 106, 107, 127"},
    {"ComprobantesModeloA", "12, 15, 18, 24, 26, 31, 34, 62, 66, 69, 70, 86, 88"},
    {"ComprobantesModeloB", "13, 16, 19, 27, 29, 32, 35, 63, 67, 71, 87, 89"},
    {"ComprobantesModeloC", "14, 17, 20, 28, 30, 33, 36, 64, 68, 72"},
    {"ComprobantesModeloE", "44-50, 69, 73"},
    {"ComprobantesModeloM", "117, 119, 123-125"},
    {"ComprobantesDeVentaModeloA", "12, 15, 18, 70, 86"},
    {"ComprobantesDeVentaModeloB", "13, 16, 19, 71, 87"},
    {"ComprobantesDeVentaModeloC", "14, 17, 20, 72"},
    {"ComprobantesDeVentaModeloE", "44-46, 73"},
    {"ComprobantesDeVentaModeloM", ""},
    {"ComprobantesDeCompraModeloA", "24, 26, 31, 34, 66, 69, 88"},
    {"ComprobantesDeCompraModeloB", "27, 29, 32, 35, 67, 89"},
    {"ComprobantesDeCompraModeloC", "28, 30, 33, 36, 68"},
    {"ComprobantesDeCompraModeloE", "47-50, 69, 73"},
    {"ComprobantesDeCompraModeloM", ""},
    {"ComprobantesACobrar",
     "2, 12-17, 39, 40, 44, 45, 57, 62-64, 74, 86, 87, 93, 94, 111, 123, 124, 201, 202, 206, 207, 211, 212"},
    {"ComprobantesAPagar", "3, 26-28, 31-33, 38, 47, 49, 51, 53, 65-69, 75, 81, 83, 88, 89, 102, 112, 113, 117"},
    {"ComprobantesSinNumerador", "39, 100, 104-107"},
    {"ComprobantesCertifSicore", "100, 116"},
};

// "2-6, 10" -> {2, 3, 4, 5, 6, 10}
SetOfTipoComprobante Parse(const QString& text)
{
    SetOfTipoComprobante s;
    // An empty text has no items and gives the empty set. An item without a dash splits into one
    // part, so first and last are the same: "10" runs the inner loop once, while "79-81" adds 79,
    // 80 and 81.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = item.trimmed().split(QLatin1Char('-'));
        const int from = ends.first().toInt();
        const int to = ends.last().toInt();
        for (int n = from; n <= to; ++n)
            s.include(n);
    }
    return s;
}

// Looks the name up in the program's own list and returns the live set, not a copy, so a later
// filling shows through the reference. An unknown name throws, which makes the calling test fail
// with the name in the message.
const SetOfTipoComprobante& SetNamed(const char* name)
{
    for (const TipoSetNombrado& s : TodosLosSetsDeTipos())
        if (qstrcmp(s.nombre, name) == 0)
            return *s.set;
    throw std::runtime_error(std::string("no type set named ") + name);
}

} // namespace

TEST(VoucherTypeSets, ThereAreSixtyFiveNamedSetsAndEveryOneIsChecked)
{
    EXPECT_EQ(TodosLosSetsDeTipos().size(), 65);
    // The list's size alone would not notice a name listed twice. Collected in a QSet, a repeated
    // name counts once and the total drops below 65.
    QSet<QString> names;
    for (const TipoSetNombrado& s : TodosLosSetsDeTipos())
        names.insert(QLatin1String(s.nombre));
    EXPECT_EQ(names.size(), 65);
    QSet<QString> expected;
    for (const ExpectedSet& e : kExpectedSets)
        expected.insert(QLatin1String(e.name));
    // Equality works in both directions: a set added to the program without a row in kExpectedSets
    // fails here, and so does a row whose set no longer exists.
    EXPECT_EQ(names, expected);
}

TEST(VoucherTypeSets, EmptyUntilFilledThenAsTheCatalogueSays)
{
    // Earlier tests in the same process may have filled the sets, so they are emptied explicitly
    // before being checked as empty.
    VaciarSetOfTipoComprobantes();
    for (const TipoSetNombrado& s : TodosLosSetsDeTipos())
        EXPECT_TRUE(s.set->isEmpty()) << s.nombre;

    DefinirComprobantesAUtilizar(0);
    for (const ExpectedSet& e : kExpectedSets) {
        // Both sides are compared as range text, so a failure prints readable lists. Parsing the
        // expected text first also evens out its spelling: "86, 87" and "86-87" give the same set.
        EXPECT_EQ(SetNamed(e.name).toRangeText(), Parse(QLatin1String(e.members)).toRangeText()) << e.name;
    }
}

TEST(VoucherTypeSets, RepeatedFillingGivesTheSameSets)
{
    DefinirComprobantesAUtilizar(0);
    // The sets are copied by value. The pointers in the list lead to the same global objects
    // before and after the second filling, so keeping pointers would compare each set with itself.
    QList<SetOfTipoComprobante> first;
    for (const TipoSetNombrado& s : TodosLosSetsDeTipos())
        first << *s.set;
    // No caller can change a set: the names are read-only views.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(FacturasDeVenta)>>);
    // The reference has to be removed before asking for const, since std::is_const is false for a
    // reference type even when it refers to a const object.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(TiposComprobante())>>);
    DefinirComprobantesAUtilizar(0);
    int i = 0;
    for (const TipoSetNombrado& s : TodosLosSetsDeTipos())
        EXPECT_EQ(*s.set, first[i++]) << s.nombre;
}

TEST(VoucherTypeSets, OrdinaryConnectionLeavesOutFinancingAndInternalAdjustments)
{
    DefinirComprobantesAUtilizar(0);
    EXPECT_TRUE(TodosLosComprobantes.contains(117));
    EXPECT_TRUE(TodosLosComprobantes.contains(119));
    EXPECT_FALSE(TodosLosComprobantes.contains(118));
    for (int t : {39, 40, 43, 57})
        EXPECT_FALSE(TodosLosComprobantes.contains(t)) << t;
    EXPECT_FALSE(ComprobantesACobrar.contains(6));
    // Type 70 is also a member of RecibosFacturaCompra, so the sales sets by letter model cannot
    // be derived from the sales family alone.
    EXPECT_TRUE(ComprobantesDeVentaModeloA.contains(70));
}

// GetModelo gives a type's own letter, while GetModeloComprobante and GetModeloComprobanteChar
// give its model as number and letter. They disagree on purpose: 26 has no own letter but model 1
// 'A', and 123 has the letter 'M' but model 0. '\0' and 0 stand for none, also at the ends 0 and
// 255 of the quint8 range.
TEST(VoucherTypes, LetterOfATypeAndLetterModelAreTwoTables)
{
    struct Case {
        int tipo;
        char letra;
        int modelo;
        char letraModelo;
    };
    const Case cases[] = {
        {12, 'A', 1, 'A'},    {24, 'A', 1, 'A'},   {25, '\0', 1, 'A'},  {26, '\0', 1, 'A'}, {214, '\0', 1, 'A'},
        {202, 'A', 1, 'A'},   {29, 'B', 2, 'B'},   {215, '\0', 2, 'B'}, {30, 'C', 3, 'C'},  {213, 'C', 3, 'C'},
        {44, 'E', 4, 'E'},    {47, '\0', 4, 'E'},  {48, 'E', 4, 'E'},   {50, '\0', 4, 'E'}, {123, 'M', 0, '\0'},
        {117, '\0', 5, 'M'},  {118, '\0', 5, 'M'}, {90, 'X', 6, 'X'},   {2, '\0', 0, '\0'}, {0, '\0', 0, '\0'},
        {255, '\0', 0, '\0'},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GetModelo(quint8(k.tipo)), k.letra) << k.tipo;
        EXPECT_EQ(GetModeloComprobante(quint8(k.tipo)), k.modelo) << k.tipo;
        EXPECT_EQ(GetModeloComprobanteChar(quint8(k.tipo)), k.letraModelo) << k.tipo;
    }
}

// The initial state does not follow from being a credit note or an invoice alone: credit note 18
// starts in 1, its purchase counterpart 34 in 20, and invoice 12 in 2. The four members of
// Presupuestos (6, 10, 22 and 95) share state 8.
TEST(VoucherTypes, InitialStateOfANewVoucher)
{
    DefinirComprobantesAUtilizar(0);
    struct Case {
        int tipo;
        int estado;
    };
    const Case cases[] = {
        {203, 1}, {12, 2}, {25, 8}, {34, 20}, {126, 5}, {4, 1},  {5, 1},  {53, 2}, {127, 2},  {111, 2},
        {113, 2}, {31, 2}, {26, 2}, {18, 1},  {6, 8},   {10, 8}, {22, 8}, {95, 8}, {100, 20},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GetEstadoDefaultComprobante(quint8(k.tipo)), k.estado) << k.tipo;
}

TEST(VoucherTypes, PurchaseTypeToSalesType)
{
    // The two arrays are read in parallel, so a pair has to be added at the same position in both
    // and the loop bound of 15 raised with it. For example 26 becomes 12, and 51 becomes 2.
    const int compra[] = {26, 27, 28, 31, 32, 33, 34, 35, 36, 47, 49, 50, 51, 117, 119};
    const int venta[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 44, 45, 46, 2, 123, 125};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(PasarTipoCompraAVenta(quint8(compra[i])), venta[i]) << compra[i];
    // A type without a counterpart comes back unchanged. 118 and 48 sit between converted types,
    // which would expose a conversion done by whole ranges, and 12 is already a sales type.
    for (int t : {118, 12, 0, 255, 48})
        EXPECT_EQ(PasarTipoCompraAVenta(quint8(t)), t);
}

// Connected cases: the superuser rule, the letter M of the active company,
// and the look-ups in the demo database.
class VoucherTypesDb : public ::testing::Test {
protected:
    // The company is created once for the suite, while the module is connected and released around
    // each test. What a test writes to the schema is therefore still there for the next one.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("tipos"), true); }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override
    {
        LiberarDataModule();
        // Removed here and not just in the test body, because a failed ASSERT leaves the body
        // early and the variable would then turn later connections into superuser ones.
        qunsetenv("TRV_SUPERUSUARIOS");
    }
    static QString schema;
    ScriptedSeam seam;
};
QString VoucherTypesDb::schema;

TEST_F(VoucherTypesDb, SuperuserConnectionKeepsEveryType)
{
    // The variable receives the user name of the test server's connection, and that is enough for
    // EsSuperuser to answer true on the module already open.
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    ASSERT_TRUE(EsSuperuser());
    DefinirComprobantesAUtilizar(0);
    SetOfTipoComprobante expected = Parse(QLatin1String(kExpectedSets[0].members));
    for (int t : {39, 40, 43, 57})
        expected.include(t);
    EXPECT_EQ(TodosLosComprobantes.toRangeText(), expected.toRangeText());

    // Without reconnecting, the same connection loses the superuser rule and the next filling
    // drops 39, 40, 43 and 57 again, so the rule is evaluated anew and not kept from the first
    // call.
    qunsetenv("TRV_SUPERUSUARIOS");
    ASSERT_FALSE(EsSuperuser());
    DefinirComprobantesAUtilizar(0);
    EXPECT_EQ(TodosLosComprobantes.toRangeText(), Parse(QLatin1String(kExpectedSets[0].members)).toRangeText());
}

// The result is a model number as in GetModeloComprobante: 1 A, 2 B, 3 C, 4 E, 5 M, and 0 for
// none. The order of the two conditions matters: 2 to 1 gives 2, but 1 to 2 gives 0. A condition
// of 0 on either side gives 0.
TEST_F(VoucherTypesDb, LetterModelFromVatConditions)
{
    struct Case {
        int de, a, modelo;
    };
    const Case cases[] = {
        {2, 6, 4}, {6, 1, 4},  {2, 2, 1}, {2, 3, 1}, {2, 8, 1},  {1, 1, 0},  {0, 2, 0}, {2, 0, 0},
        {2, 1, 2}, {2, 15, 2}, {7, 2, 3}, {4, 1, 3}, {7, 10, 4}, {2, 10, 4}, {1, 2, 0}, {2, 6, 4},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Modelo(quint8(k.de), quint8(k.a)), k.modelo) << k.de << " -> " << k.a;

    // The flag is written behind the open module, so the module is released and connected again
    // before Modelo is asked. Only the pair that gave model 1 moves to 5; the pairs giving 2 and 4
    // stay as they were.
    AdminSql(schema, QStringLiteral("UPDATE entidades SET EmiteFacturaM = 1 WHERE Id_Entidad = 1"));
    LiberarDataModule();
    ConnectModule(schema);
    EXPECT_EQ(Modelo(2, 2), 5);
    EXPECT_EQ(Modelo(2, 1), 2);
    EXPECT_EQ(Modelo(2, 6), 4);
    // Put back because the other tests of the suite use the same company. The checks above are
    // EXPECT, not ASSERT, so this line is reached even when one of them fails.
    AdminSql(schema, QStringLiteral("UPDATE entidades SET EmiteFacturaM = 0 WHERE Id_Entidad = 1"));
}

// The code for a type can differ from the type's number (12 gives 1, 20 gives 13) or equal it
// (201). An unknown number is no error: the code is 0 and the name is empty.
TEST_F(VoucherTypesDb, AgencyCodeAndNamesComeFromTheDatabase)
{
    EXPECT_EQ(GetEqTipoCompAFIP(12), 1);
    EXPECT_EQ(GetEqTipoCompAFIP(20), 13);
    EXPECT_EQ(GetEqTipoCompAFIP(201), 201);
    EXPECT_EQ(GetEqTipoCompAFIP(250), 0); // no row

    EXPECT_EQ(GetNombreTipoComp(12), QStringLiteral("Factura A"));
    EXPECT_EQ(GetNombreAbrevTipoComp(18), QStringLiteral("NCA"));
    EXPECT_EQ(GetNombreTipoComp(250), QString());
    EXPECT_EQ(GetNombreEstado(3), QStringLiteral("Anulado"));
    EXPECT_EQ(GetNombreEstado(21), QStringLiteral("Anulación"));
    EXPECT_EQ(GetNombreCondIVA(2), QStringLiteral("Responsable Inscripto"));
    EXPECT_EQ(GetNombreCondIVA(99), QString());
}

TEST_F(VoucherTypesDb, ArrayOfTypesHoldsEveryRowFromEntryOne)
{
    Array1<quint8, 255> tipos;
    // A stale value in the last entry shows whether the whole array is cleared; the loop over the
    // unused entries ends at 255 and expects 0 there.
    tipos[255] = 9; // cleared first
    ASSERT_TRUE(GetArrayTiposComprobantes(tipos));
    const int rows = Valor<int>(QStringLiteral("SELECT COUNT(*) FROM TiposComprobantes"));
    ASSERT_GT(rows, 100);
    QSet<int> seen;
    for (int i = 1; i <= rows; ++i)
        seen.insert(tipos[i]);
    EXPECT_TRUE(seen.contains(12));
    EXPECT_TRUE(seen.contains(215));
    // As many distinct values as rows means that no type was stored twice and no row was skipped
    // within entries 1 to rows.
    EXPECT_EQ(seen.size(), rows);
    for (int i = rows + 1; i <= 255; ++i)
        EXPECT_EQ(tipos[i], 0) << i;

    // Without a data module the function returns false and still clears the array, so the 12
    // written just before must be gone. The pointer is put back afterwards because TearDown
    // releases the module; EXPECT keeps a failure from skipping that step.
    TDtModComprobantes* saved = DtModComprobantes;
    DtModComprobantes = nullptr;
    tipos[1] = 12;
    EXPECT_FALSE(GetArrayTiposComprobantes(tipos));
    EXPECT_EQ(tipos[1], 0);
    DtModComprobantes = saved;
}

// Installation switches of the settings file.
class VoucherTypeSwitches : public ::testing::Test {
protected:
    // The temporary folder is a member of the fixture, so it exists before InicIni runs and is
    // removed after LiberarIni.
    void SetUp() override { InicIni(); }
    void TearDown() override
    {
        LiberarIni();
        // The sets are global and keep what the last filling put in them. Without this refill
        // after the settings are released, 214, 215 or 6 could stay in them for the tests that
        // follow.
        DefinirComprobantesAUtilizar(0);
    }
    // Writes the switch straight to the settings file. The sets take it up at the next
    // DefinirComprobantesAUtilizar, so the tests call that after each change.
    static void Set(const QString& key, const QString& value)
    {
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), key, value);
    }
    TempProgramFolder program;
};

TEST_F(VoucherTypeSwitches, PublicUtilityTypesReachEverySetBuiltFromSalesInvoices)
{
    // The value is written in lower case with blanks around it and still has to count as on.
    Set(QStringLiteral("EsEmpresaDeServiciosPublicos"), QStringLiteral(" si "));
    DefinirComprobantesAUtilizar(0);
    const char* with[] = {
        "FacturasDeVenta",      "ComprobantesDeVenta",      "ComprobantesImprimibles", "ComprobantesConTablaDeCalculo",
        "ComprobantesDecStock", "ComprobantesConArticulos", "ComprobantesConStock",    "ComprobantesConSaldo",
        "ComprobantesACobrar",  "TodosLosComprobantes"};
    for (const char* name : with) {
        SetOfTipoComprobante expected = Parse(
            QLatin1String(std::find_if(std::begin(kExpectedSets), std::end(kExpectedSets), [&](const ExpectedSet& e) {
                              // The name must be a row of kExpectedSets, since the found entry is
                              // read at once without testing for the end.
                              return qstrcmp(e.name, name) == 0;
                          })->members));
        expected.include(214);
        expected.include(215);
        EXPECT_EQ(SetNamed(name).toRangeText(), expected.toRangeText()) << name;
    }
    // 214 and 215 have models A and B in GetModeloComprobante, yet the sales sets for those models
    // do not take them in, nor do the electronic vouchers.
    for (const char* name : {"ComprobantesElectronicos", "ComprobantesIncStock", "NotasDeCredito",
                             "ComprobantesDeVentaModeloA", "ComprobantesDeVentaModeloB"}) {
        EXPECT_FALSE(SetNamed(name).contains(214)) << name;
        EXPECT_FALSE(SetNamed(name).contains(215)) << name;
    }
    EXPECT_EQ(GetEstadoDefaultComprobante(214), 2);
    EXPECT_FALSE(ComprobantesACobrar.contains(6));
}

TEST_F(VoucherTypeSwitches, OrdersAreToCollectOnlyWithTheSwitchOn)
{
    struct Case {
        const char* value;
        bool on;
    };
    // Case and blanks are ignored, even a blank inside the word, so "s i" is on, but "S", "YES"
    // and "1" are not. The off values come after the on values and so also show that a refill
    // takes type 6 out again.
    const Case cases[] = {{"SI", true}, {"s i", true}, {"Si", true}, {"S", false}, {"YES", false}, {"1", false}};
    for (const Case& k : cases) {
        Set(QStringLiteral("EsQXR"), QLatin1String(k.value));
        DefinirComprobantesAUtilizar(0);
        EXPECT_EQ(ComprobantesACobrar.contains(6), k.on) << k.value;
        EXPECT_FALSE(FacturasDeVenta.contains(214)) << k.value;
    }
}
