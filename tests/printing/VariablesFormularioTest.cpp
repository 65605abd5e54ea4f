// The form variables: the built-in table, storing and reading values, and
// the questions asked of the loaded form about them.
#include "FormulariosPrueba.h"

#include "core/seam/AppError.h"
#include "core/text/Fechas.h"
#include "printing/Formularios.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

using namespace trv;
using namespace trv::test;

namespace {

using C = TCategoriaVariable;

// The text padded with blanks to the width, on the right or on the left.
QString Der(const QString& s, int ancho) { return s.leftJustified(ancho, QLatin1Char(' ')); }
// Neither helper cuts a text longer than the width, so an expected value built from an overlong
// text would come out too long and fail the comparison.
QString Izq(const QString& s, int ancho) { return s.rightJustified(ancho, QLatin1Char(' ')); }
using T = TTipoDato;
using J = TAlignment;

// The variables and the loaded form are global tables, AVarsFrm and RegistroFormulario, which
// survive from one test to the next. The fixture empties both around each test, so a test may
// count filled lines or rely on unset captions without regard to what ran before it.
class VariablesTest : public ::testing::Test {
protected:
    // Both tables have to be emptied: the questions about heights, notes and sheets read the form,
    // and the sheet count reads the stored values as well.
    void SetUp() override
    {
        ResetVarFormulario();
        VaciarRegistroFormulario(RegistroFormulario);
    }
    // Repeats the cleaning so that a test outside this fixture does not meet values or captions
    // left behind here.
    void TearDown() override
    {
        ResetVarFormulario();
        VaciarRegistroFormulario(RegistroFormulario);
    }
    // Reads the table directly, without a name look-up, so a test can tell which slot a value
    // landed in even where two slots bear the same name. The indexes are not checked: lines run
    // from 1 to 128.
    static QString Valor(int slot, int renglon) { return AVarsFrm[slot].ValorVar[renglon]; }
    // Slot of a name as the look-ups find it.
    static int Slot(const char* nombre) { return SlotVarFormulario(QString::fromLatin1(nombre)); }
};

} // namespace

// Runs without the fixture because it reads the descriptive fields of the table and none of the
// stored values, so there is nothing to clean.
TEST(TablaVariables, GroupsStartAndEndInTheirSlots)
{
    struct Caso {
        int slot;
        const char* nombre;
        C categoria;
        T tipo;
        int largo;
        J justificado;
    };
    // The rows sit mostly on the edges of each group and on the unused slots around them: the
    // issuer ends at 18, 19 and 42 are empty, the voucher starts at 43. A variable inserted or
    // dropped inside a group shifts its later slots and fails a row. Repeated labels follow a
    // fixed step: company label 14 starts at 471 + (14 - 3) * 12 = 603, so its name is in 604;
    // article label 7 starts at 737 + 6 * 15 = 827.
    const Caso casos[] = {
        {1, "NombreEmisor", C::Emisor, T::tdTexto, 40, J::taLeftJustify},
        {17, "FechaInicActividades", C::Emisor, T::tdFecha, 10, J::taLeftJustify},
        {18, "CBUEmisor", C::Emisor, T::tdTexto, 30, J::taLeftJustify},
        {19, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {42, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {43, "FechaComprobante", C::Comprobante, T::tdFecha, 10, J::taLeftJustify},
        {44, "HoraComprobante", C::Comprobante, T::tdHora, 8, J::taLeftJustify},
        {48, "FechaVtoComprobante", C::Comprobante, T::tdFecha, 10, J::taLeftJustify},
        {66, "NotaComprobante4", C::Comprobante, T::tdTexto, 100, J::taLeftJustify},
        {79, "CodBarrasAFIP", C::Comprobante, T::tdCodBarras, 60, J::taLeftJustify},
        {81, "CodQRAFIP", C::Comprobante, T::tdCodRQ, 10, J::taLeftJustify},
        {90, "DepositoStock", C::Comprobante, T::tdTexto, 120, J::taLeftJustify},
        {91, "CodigoArticuloRn", C::Renglon, T::tdTexto, 20, J::taLeftJustify},
        {93, "CantidadRn", C::Renglon, T::tdImporte, 10, J::taRightJustify},
        {115, "CodBarrasArticuloRn", C::Renglon, T::tdCodBarras, 20, J::taLeftJustify},
        {126, "UbicacionFisicaRn", C::Renglon, T::tdTexto, 20, J::taLeftJustify},
        {127, "SubtotalComprobante", C::Totales, T::tdImporte, 20, J::taRightJustify},
        {147, "TotalComprobanteVto3", C::Totales, T::tdImporte, 20, J::taRightJustify},
        {169, "TotalPercepcion9", C::Totales, T::tdTexto, 100, J::taLeftJustify},
        {175, "ImporteRecargoFijo", C::Totales, T::tdImporte, 12, J::taLeftJustify},
        {176, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {182, "NombreSegundaDivisa", C::Divisa, T::tdTexto, 10, J::taLeftJustify},
        {184, "ValorSegundaDivisa ", C::Divisa, T::tdImporte, 12, J::taRightJustify},
        {190, "AbrevDivisaEmpresa", C::Divisa, T::tdTexto, 3, J::taLeftJustify},
        {198, "CodigoCliente", C::Cliente, T::tdTexto, 10, J::taLeftJustify},
        {220, "WebCliente", C::Cliente, T::tdTexto, 40, J::taLeftJustify},
        {223, "LeyendaSaldoCtaCteCliente", C::Cliente, T::tdTexto, 80, J::taRightJustify},
        {228, "HorarioCliente", C::Cliente, T::tdTexto, 20, J::taLeftJustify},
        {243, "ExpresoCliente", C::Transporte, T::tdTexto, 80, J::taLeftJustify},
        {259, "LugarDeEntregaProvPais", C::Transporte, T::tdTexto, 120, J::taLeftJustify},
        {260, "LugarDeEntregaProvPais", C::Transporte, T::tdTexto, 120, J::taLeftJustify},
        {265, "LugarDeEntregaObservaciones", C::Transporte, T::tdTexto, 200, J::taLeftJustify},
        {269, "CodigoClienteCarta", C::Cartas, T::tdTexto, 10, J::taRightJustify},
        {284, "WebCliente", C::Cartas, T::tdTexto, 40, J::taLeftJustify},
        {286, "FechaEnLetrasCarta", C::Cartas, T::tdTexto, 50, J::taLeftJustify},
        {296, "NombreTitularTCredito", C::TarjetaCredito, T::tdTexto, 40, J::taLeftJustify},
        {301, "DivisaCuponTCredito", C::TarjetaCredito, T::tdTexto, 10, J::taLeftJustify},
        {306, "NombreEmpresaSueldos", C::Sueldos, T::tdTexto, 30, J::taLeftJustify},
        {335, "TtlAsigFam+TtlHabSinDescSueldos", C::Sueldos, T::tdImporte, 12, J::taRightJustify},
        {337, "TotalAPagarSueldos", C::Sueldos, T::tdImporte, 12, J::taRightJustify},
        {356, "DescuentosRenglonRnS", C::RenglonSueldos, T::tdImporte, 12, J::taRightJustify},
        {361, "DescripcionConceptoRnS", C::RenglonSueldos, T::tdTexto, 30, J::taLeftJustify},
        {377, "ValorGen1", C::ValoresGenericos, T::tdTexto, 140, J::taLeftJustify},
        {396, "ValorGen20", C::ValoresGenericos, T::tdTexto, 140, J::taLeftJustify},
        {397, "RValorGenA1", C::RenglonesValoresGenericosA, T::tdTexto, 100, J::taLeftJustify},
        {407, "RValorGenB1", C::RenglonesValoresGenericosB, T::tdTexto, 100, J::taLeftJustify},
        {426, "RValorGenC10", C::RenglonesValoresGenericosC, T::tdTexto, 100, J::taLeftJustify},
        {427, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {432, "ChqNroInterno", C::ChequePropio, T::tdTexto, 10, J::taLeftJustify},
        {440, "ChqImporte", C::ChequePropio, T::tdImporte, 12, J::taRightJustify},
        {441, "ChqImporteLetras", C::ChequePropio, T::tdTexto, 80, J::taLeftJustify},
        {446, "EtiCodigoCliente1", C::EtiquetasEmpresas, T::tdTexto, 10, J::taRightJustify},
        {469, "EtiEMailCliente2", C::EtiquetasEmpresas, T::tdTexto, 40, J::taLeftJustify},
        {470, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {471, "EtiCodigoCliente3", C::EtiquetasEmpresas, T::tdTexto, 10, J::taRightJustify},
        {604, "EtiNombreCliente14", C::EtiquetasEmpresas, T::tdTexto, 40, J::taLeftJustify},
        {734, "EtiEMailCliente24", C::EtiquetasEmpresas, T::tdTexto, 40, J::taLeftJustify},
        {735, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {737, "EtiArtCodigoArticulo_1", C::EtiquetasArticulos, T::tdTexto, 20, J::taLeftJustify},
        {748, "EtiArtPrecioVenta6_1", C::EtiquetasArticulos, T::tdImporte, 12, J::taRightJustify},
        {752, "EtiArtCodigoArticulo_2", C::EtiquetasArticulos, T::tdTexto, 20, J::taLeftJustify},
        {839, "EtiArtPeso_7", C::EtiquetasArticulos, T::tdImporte, 12, J::taRightJustify},
        {1021, "EtiArtRubroNomArticulo_19", C::EtiquetasArticulos, T::tdTexto, 20, J::taLeftJustify},
        {1022, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
        {1024, "", C::SinCategoria, T::tdTexto, 0, J::taLeftJustify},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.slot);
        const TVariableFormulario& v = AVarsFrm[c.slot];
        // The comparison is exact, so upper and lower case count, and so does the blank that ends
        // the name in slot 184.
        EXPECT_EQ(v.NombreVar, QString::fromLatin1(c.nombre));
        EXPECT_EQ(v.Categoria, c.categoria);
        EXPECT_EQ(v.TipoDato, c.tipo);
        EXPECT_EQ(v.LargoFVar, c.largo);
        EXPECT_EQ(v.Justificado, c.justificado);
    }
    // 18 + 48 + 36 + 49 + 9 + 31 + 23 + 18 + 6 + 32 + 6 + 20 + 30 + 10 named
    // slots, 12 for each of 24 company labels and 15 for each of 19 article
    // labels; no kind uses tdNota.
    int conNombre = 0;
    // Goes over the whole array, including the slots that have no row above, so the rules below
    // hold for the entire table.
    for (const TVariableFormulario& v : AVarsFrm) {
        conNombre += v.NombreVar.isEmpty() ? 0 : 1;
        EXPECT_NE(v.TipoDato, T::tdNota);
        // An empty name and the category SinCategoria go together in both directions, so either
        // one marks an unused slot.
        EXPECT_EQ(v.NombreVar.isEmpty(), v.Categoria == C::SinCategoria);
        EXPECT_LE(v.NombreVar.size(), 40);
    }
    // 336 single variables, 288 for company labels and 285 for article labels make 909. A new
    // variable changes this sum and the group counts in the comment above.
    EXPECT_EQ(conNombre, 336 + 24 * 12 + 19 * 15);
}

// Each row stores one value by name and compares the complete stored text, padding included. That
// checks the conversion by data type, the fitting to the width in the table and the line chosen,
// all in one comparison.
TEST_F(VariablesTest, SetVarFormularioFormatsEachKindAndFitsItsWidth)
{
    struct Caso {
        const char* que;
        const char* nombre;
        int renglon;
        // A QVariant lets one table mix numbers, texts, dates and times, just as the function
        // under test receives them.
        QVariant valor;
        quint8 decimales;
        int slot;
        int renglonGuardado;
        QString esperado;
    };
    // With two decimals 2.5 becomes "2,50", four characters, and a width of 10 puts six blanks
    // before it. Surplus decimals are dropped: 2.999 gives "2,99" and the text "1,75" with one
    // decimal gives "1,7". Fitting comes after formatting, so 12345678.5 is first "12.345.678,50"
    // and then cut to its first six characters, "12.345". The QR text is the exception: its table
    // width is 10, yet it is kept whole, since a shortened link could not be read back.
    const Caso casos[] = {
        {"quantity of line 3", "CantidadRn", 3, 2.5, 2, 93, 3, QStringLiteral("      2,50")},
        {"name in any case", "cANTIDADrN", 4, 2.5, 2, 93, 4, QStringLiteral("      2,50")},
        {"zero without decimals is blank", "CantidadRn", 5, 0.0, 0, 93, 5, QString(10, QLatin1Char(' '))},
        {"truncated, not rounded", "CantidadRn", 6, 2.999, 2, 93, 6, QStringLiteral("      2,99")},
        {"amount text in the locale", "CantidadRn", 7, QStringLiteral("1,75"), 1, 93, 7, QStringLiteral("       1,7")},
        {"thousands", "ImporteTotalRn", 1, 1234567.891, 2, 106, 1, QStringLiteral(" 1.234.567,89")},
        {"more than nine decimals gives two", "CantidadRn", 8, 3.14159, 12, 93, 8, QStringLiteral("      3,14")},
        {"right-justified overflow keeps the first characters", "PorcDescuentoRn", 2, 12345678.5, 2, 99, 2,
         QStringLiteral("12.345")},
        {"negative total, line ignored", "TotalComprobante", 9, -150.5, 2, 144, 1, Izq(QStringLiteral("-150,50"), 20)},
        {"a name ending in a blank", "ValorSegundaDivisa ", 1, 1050, 2, 184, 1, QStringLiteral("    1.050,00")},
        {"left-justified amount", "Vuelto", 1, 20.0, 2, 174, 1, QStringLiteral("20,00       ")},
        {"issuer on line 7 goes to line 1", "NombreEmisor", 7, QStringLiteral("FERRETERIA EL TORNILLO S.A."), 0, 1, 1,
         Der(QStringLiteral("FERRETERIA EL TORNILLO S.A."), 40)},
        {"description on line 7 stays on line 7", "DescripcionRn", 7, QStringLiteral("Tornillo autoperforante 8x1\""),
         0, 97, 7, QStringLiteral("Tornillo autoperforante 8x1\"") + QString(92, QLatin1Char(' '))},
        {"left-justified overflow", "CuitEmisor", 1, QStringLiteral("30-71234567-1 (sede)"), 0, 11, 1,
         QStringLiteral("30-71234567-1")},
        {"right-justified text", "CodigoClienteCarta", 1, QStringLiteral("123"), 0, 269, 1,
         QStringLiteral("       123")},
        {"right-justified text overflow", "CodigoClienteCarta", 1, QStringLiteral("ABCDEFGHIJKL"), 0, 269, 1,
         QStringLiteral("ABCDEFGHIJ")},
        {"number as text", "TotalPercepcion1", 1, 1.5, 0, 161, 1,
         QStringLiteral("1,5") + QString(97, QLatin1Char(' '))},
        {"date", "FechaComprobante", 1, QDate(2026, 11, 5), 0, 43, 1, QStringLiteral("05/11/2026")},
        {"date as a day count", "FechaVtoComprobante", 1, EncodeDate(2026, 12, 5), 0, 48, 1,
         QStringLiteral("05/12/2026")},
        {"empty date", "CAIEVto", 1, 0.0, 0, 77, 1, QString(10, QLatin1Char(' '))},
        {"time", "HoraComprobante", 1, QTime(9, 5, 3), 0, 44, 1, QStringLiteral("09:05:03")},
        {"bar code number", "CodBarrasAFIP", 1, QStringLiteral("30712345671011000174092620000000000011"), 0, 79, 1,
         Der(QStringLiteral("30712345671011000174092620000000000011"), 60)},
        {"QR link keeps its length", "CodQRAFIP", 1,
         QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjEsImZlY2hhIjoiMjAyNi0xMS0wNSJ9"), 0, 81, 1,
         QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjEsImZlY2hhIjoiMjAyNi0xMS0wNSJ9")},
        {"per-line generic value", "RValorGenB3", 128, QStringLiteral("x"), 0, 409, 128,
         QStringLiteral("x") + QString(99, QLatin1Char(' '))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Several rows write to slot 93 on different lines. Without this reset the value of the
        // previous row would still be there and the check of the other lines would fail.
        ResetVarFormulario();
        EXPECT_TRUE(SetVarFormulario(QString::fromLatin1(c.nombre), c.renglon, c.valor, c.decimales));
        EXPECT_EQ(Valor(c.slot, c.renglonGuardado), c.esperado);
        // Looks at the remaining lines of the same slot, which shows that a one-value variable is
        // not copied to every line and that a per-line value does not spill into its neighbours.
        for (int r = 1; r <= 128; ++r) {
            if (r != c.renglonGuardado) {
                // ASSERT leaves the test at the first stray value, instead of reporting up to 127
                // failures for one mistake.
                ASSERT_TRUE(Valor(c.slot, r).isEmpty()) << "line " << r;
            }
        }
    }
}

// A refused name or line is reported by returning false, not by an exception, and must leave the
// table as it was.
TEST_F(VariablesTest, NothingIsStoredUnderAnUnknownNameOrOutsideTheLines)
{
    // The table holds this name with a blank at the end, so the look-up may ignore case but must
    // not trim.
    EXPECT_FALSE(SetVarFormulario(QStringLiteral("ValorSegundaDivisa"), 1, 1050.0, 2));
    EXPECT_FALSE(SetVarFormulario(QStringLiteral("NombreEmisorX"), 1, QStringLiteral("x"), 0));
    // Unused slots have an empty name. An empty name must be turned away before or during the
    // search, or it would match the first of them.
    EXPECT_FALSE(SetVarFormulario(QString(), 1, QStringLiteral("x"), 0));
    EXPECT_FALSE(SetVarFormulario(QStringLiteral("CantidadRn"), 0, 1.0, 2));
    // Together with the call above this fixes the valid range for a per-line variable at 1 to 128,
    // both ends included.
    EXPECT_FALSE(SetVarFormulario(QStringLiteral("CantidadRn"), 129, 1.0, 2));
    EXPECT_TRUE(SetVarFormulario(QStringLiteral("NombreEmisor"), 0, QStringLiteral("x"), 0))
        << "one value: the line is ignored";
    // Counts filled texts over all slots and all lines. The single one comes from the accepted
    // issuer name, so none of the refused calls wrote anything, not even under another slot.
    int llenos = 0;
    for (const TVariableFormulario& v : AVarsFrm)
        for (const QString& s : v.ValorVar)
            llenos += s.isEmpty() ? 0 : 1;
    EXPECT_EQ(llenos, 1);
}

// A known name with a value that cannot be converted raises AppError, which keeps it apart from
// the false returned for an unknown name. Callers have to be ready for both.
TEST_F(VariablesTest, AnAmountDateOrTimeThatIsNotOneIsAnError)
{
    EXPECT_THROW(SetVarFormulario(QStringLiteral("CantidadRn"), 1, QStringLiteral("dos"), 2), AppError);
    // An invalid QVariant is not taken as zero: a missing amount is an error, while 0.0 is a
    // legitimate value.
    EXPECT_THROW(SetVarFormulario(QStringLiteral("CantidadRn"), 1, QVariant(), 2), AppError);
    EXPECT_THROW(SetVarFormulario(QStringLiteral("FechaComprobante"), 1, QStringLiteral("ayer"), 0), AppError);
    EXPECT_THROW(SetVarFormulario(QStringLiteral("HoraComprobante"), 1, QStringLiteral("tarde"), 0), AppError);
    // The conversion has to succeed before anything is written, so a failed call leaves the line
    // empty.
    EXPECT_TRUE(Valor(93, 1).isEmpty());
}

// The second bearer of a repeated name, slot 284 or 260, cannot be reached by name. Code that
// means the letter's WebCliente and passes that name gets the customer's slot 220.
TEST_F(VariablesTest, ANameBorneTwiceResolvesToItsFirstSlot)
{
    EXPECT_EQ(Slot("WebCliente"), 220);
    EXPECT_EQ(Slot("LugarDeEntregaProvPais"), 259);
    EXPECT_TRUE(SetVarFormulario(QStringLiteral("WebCliente"), 1, QStringLiteral("www.ferreteria.com.ar"), 0));
    EXPECT_TRUE(SetVarFormulario(QStringLiteral("LugarDeEntregaProvPais"), 1, QStringLiteral("Córdoba"), 0));
    EXPECT_FALSE(Valor(220, 1).isEmpty());
    EXPECT_TRUE(Valor(284, 1).isEmpty());
    EXPECT_FALSE(Valor(259, 1).isEmpty());
    EXPECT_TRUE(Valor(260, 1).isEmpty());
}

// Writing and reading follow different rules: the value is stored under an all lower-case name,
// but it is read back only when the name is spelled as in the table.
TEST_F(VariablesTest, GetVarFormularioCopiesTheVariableByItsExactName)
{
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("nombreemisor"), 1, QStringLiteral("FERRETERIA EL TORNILLO S.A."), 0));
    TVariableFormulario v;
    ASSERT_TRUE(GetVarFormulario(QStringLiteral("NombreEmisor"), v));
    EXPECT_EQ(v.NombreVar, QStringLiteral("NombreEmisor"));
    EXPECT_EQ(v.Categoria, C::Emisor);
    EXPECT_EQ(v.LargoFVar, 40);
    // The stored text is padded to 40 characters, so the blanks are removed before comparing.
    EXPECT_EQ(v.ValorVar[1].trimmed(), QStringLiteral("FERRETERIA EL TORNILLO S.A."));

    // The variable still holds the result of the successful read above. The checks that follow
    // therefore show that a failed read clears the output instead of leaving the earlier data in
    // it.
    EXPECT_FALSE(GetVarFormulario(QStringLiteral("nombreemisor"), v)) << "case matters when reading";
    EXPECT_TRUE(v.NombreVar.isEmpty());
    EXPECT_TRUE(v.ValorVar[1].isEmpty());
    EXPECT_EQ(v.Categoria, C::SinCategoria);
    EXPECT_FALSE(GetVarFormulario(QStringLiteral("ValorSegundaDivisa"), v));
    // The blank at the end of the name counts when reading too.
    EXPECT_TRUE(GetVarFormulario(QStringLiteral("ValorSegundaDivisa "), v));
}

// Covers both resets: the one for a single line, which touches per-line variables alone, and the
// one that empties everything.
TEST_F(VariablesTest, ResetsEmptyEveryValueOrOneLineOfThePerLineVariables)
{
    for (int r = 1; r <= 4; ++r) {
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("CantidadRn"), r, r * 1.0, 2));
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescuentosRenglonRnS"), r, r * 10.0, 2));
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("RValorGenC10"), r, QStringLiteral("c"), 0));
    }
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("NombreEmisor"), 3, QStringLiteral("EMISOR"), 0));
    ASSERT_TRUE(SetVarFormulario(QStringLiteral("ChqImporte"), 3, 500.0, 2));

    ResetVarRenglonFormulario(3);
    EXPECT_TRUE(Valor(93, 3).isEmpty());
    EXPECT_TRUE(Valor(356, 3).isEmpty());
    EXPECT_TRUE(Valor(426, 3).isEmpty());
    EXPECT_FALSE(Valor(93, 2).isEmpty());
    EXPECT_FALSE(Valor(93, 4).isEmpty());
    EXPECT_FALSE(Valor(1, 1).isEmpty()) << "values of one-value variables stay";
    EXPECT_FALSE(Valor(440, 1).isEmpty());
    // Line numbers outside 1 to 128 must be tolerated. There is no result to compare; the test
    // needs these calls to return without an error or a write past the array.
    ResetVarRenglonFormulario(0);
    ResetVarRenglonFormulario(200);

    ResetVarFormulario();
    for (const TVariableFormulario& v : AVarsFrm)
        for (const QString& s : v.ValorVar)
            ASSERT_TRUE(s.isEmpty()) << v.NombreVar.toStdString();
}

// Both questions are answered from the captions of the form's items, whether or not the variables
// hold a value. A bar code that prints the same variable does not count.
TEST_F(VariablesTest, TheFormShowsANoteOrTheDueDateOnlyByItsItemCaptions)
{
    struct Caso {
        QStringList captions;
        QStringList barCodes;
        bool nota;
        bool vence;
    };
    // A note is recognised by the exact prefix followed by a number: 4 and 255 are accepted, while
    // no number, a 0, lower case or a blank at the end are not.
    const Caso casos[] = {
        {{QStringLiteral("NotaComprobante4")}, {}, true, false},
        {{QStringLiteral("NotaComprobante255")}, {}, true, false},
        {{QStringLiteral("NotaComprobante"), QStringLiteral("NotaComprobante0"), QStringLiteral("notacomprobante1"),
          QStringLiteral("NotaComprobante1 ")},
         {},
         false,
         false},
        {{QStringLiteral("FechaVtoComprobante")}, {}, false, true},
        {{}, {QStringLiteral("NotaComprobante1"), QStringLiteral("FechaVtoComprobante")}, false, false},
        {{}, {}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captions.join(QLatin1Char(',')).toStdString());
        // Each row needs an empty form, since a caption left from the row before could turn an
        // expected false into true.
        VaciarRegistroFormulario(RegistroFormulario);
        // The captions start at item 30 with empty items before them, so a search that stopped at
        // the first empty item would miss them.
        int i = 30;
        for (const QString& s : c.captions)
            RegistroFormulario.Items[i++].Caption = s;
        int b = 1;
        for (const QString& s : c.barCodes)
            RegistroFormulario.BarCodes[b++].BarCode = s;
        EXPECT_EQ(FrmPoseeNota(), c.nota);
        EXPECT_EQ(FrmPoseeFechaVence(), c.vence);
    }
    VaciarRegistroFormulario(RegistroFormulario);
    // The look-up has to go as far as item 512, past hundreds of empty items.
    RegistroFormulario.Items[512].Caption = QStringLiteral("DescripcionRn");
    EXPECT_TRUE(ExisteVarFormulario(QStringLiteral("DescripcionRn")));
    EXPECT_FALSE(ExisteVarFormulario(QStringLiteral("descripcionrn")));
    EXPECT_FALSE(ExisteVarFormulario(QString())) << "empty items are skipped";
}

// The height of a detail line is the largest height among the items and bar codes whose variable
// is of a per-line kind. The test loads a sample form and then changes one element at a time to
// see which of them decides the result.
TEST_F(VariablesTest, TheTallestDetailLineCountsItemsAndBarCodesOfPerLineVariables)
{
    auto reg = NuevoRegistro();
    FormularioDesdeJson(DescripcionFactura("V21"), *reg);
    // The functions under test read the global form, so the loaded record is copied into it; the
    // changes below do not touch the original.
    RegistroFormulario = *reg;
    // CantidadRn 18, DescripcionRn 22, ImporteTotalRn 18; the issuer's 24 is
    // not a line; the article bar code is 30.
    EXPECT_EQ(AlturaRenglonCodBarMasAlto(), 30);
    // The items alone give 22, so the overall height has to take the bar code's 30 into account.
    EXPECT_EQ(AlturaRenglonMasAlto(), 30);
    // Replacing the bar code with an empty record leaves no per-line bar code. That height drops
    // to 0 and the description's 22 becomes the tallest.
    RegistroFormulario.BarCodes[255] = TRegistroBarCode();
    EXPECT_EQ(AlturaRenglonCodBarMasAlto(), 0);
    EXPECT_EQ(AlturaRenglonMasAlto(), 22);
    RegistroFormulario.Items[3].Caption = QStringLiteral("descripcionrn"); // not a name: case matters
    EXPECT_EQ(AlturaRenglonMasAlto(), 18);
    // Generic values of the A group are per-line variables too, so this item raises the height
    // from 18 to 35.
    RegistroFormulario.Items[40].Caption = QStringLiteral("RValorGenA2");
    RegistroFormulario.Items[40].Height = 35;
    EXPECT_EQ(AlturaRenglonMasAlto(), 35);
    VaciarRegistroFormulario(RegistroFormulario);
    EXPECT_EQ(AlturaRenglonMasAlto(), 0);
}

// The filled lines are the highest line count among the per-line variables that the form shows,
// not their sum. The sheets are that count divided by the lines of a sheet, rounded up.
TEST_F(VariablesTest, SheetsAreTheFilledLinesOverTheLinesOfASheetRoundedUp)
{
    // The captions are set once, before the loop. This works because ResetVarFormulario empties
    // the values and leaves the form alone.
    RegistroFormulario.Items[1].Caption = QStringLiteral("DescripcionRn");
    RegistroFormulario.Items[2].Caption = QStringLiteral("CantidadRn");
    RegistroFormulario.Items[3].Caption = QStringLiteral("NombreEmisor");
    struct Caso {
        int renglonesHoja;
        int descripciones; // lines 1..n of DescripcionRn
        int cantidades;    // lines 1..n of CantidadRn
        int ajenas;        // lines of a per-line variable not on the form
        int maximo;
        int hojas;
    };
    // 11 lines at 5 a sheet need 3 sheets and 10 need exactly 2. With 3 descriptions and 6
    // quantities the larger count decides: 6 lines, 2 sheets. 40 lines of a variable that is not
    // on the form count as none. A form with 0 lines a sheet gives 0 sheets, so the division must
    // be guarded.
    const Caso casos[] = {
        {5, 11, 4, 0, 11, 3}, {5, 10, 0, 0, 10, 2}, {5, 3, 6, 0, 6, 2},       {5, 0, 0, 0, 0, 0},
        {5, 0, 0, 40, 0, 0},  {0, 11, 0, 0, 11, 0}, {1, 128, 0, 0, 128, 128}, {12, 1, 0, 0, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.renglonesHoja << " a sheet, " << c.descripciones << " lines");
        ResetVarFormulario();
        RegistroFormulario.Renglones = quint8(c.renglonesHoja);
        for (int r = 1; r <= c.descripciones; ++r)
            ASSERT_TRUE(SetVarFormulario(QStringLiteral("DescripcionRn"), r, QStringLiteral("Mecha de acero"), 0));
        for (int r = 1; r <= c.cantidades; ++r)
            ASSERT_TRUE(SetVarFormulario(QStringLiteral("CantidadRn"), r, 1.0, 2));
        // PesoRn is a per-line variable without an item on this form, so its values must not add
        // sheets.
        for (int r = 1; r <= c.ajenas; ++r)
            ASSERT_TRUE(SetVarFormulario(QStringLiteral("PesoRn"), r, 1.0, 2));
        // The issuer's name is on the form and filled in every row, yet the rows without detail
        // lines still expect 0: a one-value variable does not count as a line.
        ASSERT_TRUE(SetVarFormulario(QStringLiteral("NombreEmisor"), 1, QStringLiteral("EMISOR"), 0));
        EXPECT_EQ(GetCantidadMaxDeRenglonesCargados(), c.maximo);
        EXPECT_EQ(GetCantidadHojasXRenglones(), c.hojas);
    }
}
