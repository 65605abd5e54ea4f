// The texts of a legal number typed by hand: the point of sale filled to
// four digits, the number without its leading zeros, the characters each
// field takes, and the list of chosen line ids.
#include "support/QStringPrint.h"
#include "vouchers/ComprobanteDetalleLineas.h"
#include "vouchers/ComprobantesNroLegal.h"

#include <gtest/gtest.h>

using namespace trv;

// Small functions on the text and quantities of a voucher are run over tables of cases, with no
// database and no fixture. Each table pairs an input with its expected result, and most failures
// print the input, so a new case needs only a new row. The cases stand alone and keep no state
// between them.
TEST(NroLegalTextos, PointOfSaleFilledToFourDigits)
{
    // Short text is padded on the left, long text keeps its first four characters, and empty text
    // becomes point of sale 1.
    const struct {
        const char* dado;
        const char* esperado;
    } casos[] = {{"12", "0012"}, {"123456", "1234"}, {"", "0001"}, {"7", "0007"}, {"0003", "0003"}};
    for (const auto& c : casos)
        EXPECT_EQ(CompletarNroSuc(QString::fromLatin1(c.dado)), QString::fromLatin1(c.esperado)) << c.dado;
}

TEST(NroLegalTextos, NumberWithoutLeadingZeros)
{
    // One zero survives when there is nothing else, so the result is not empty. Stripping ends at
    // the first other character, even a letter.
    const struct {
        const char* dado;
        const char* esperado;
    } casos[] = {{"000123", "123"}, {"0000", "0"}, {"0", "0"}, {"1500", "1500"}, {"00A12", "A12"}};
    for (const auto& c : casos)
        EXPECT_EQ(NroCompSinCerosIzq(QString::fromLatin1(c.dado)), QString::fromLatin1(c.esperado)) << c.dado;
}

TEST(NroLegalTextos, CharactersEachFieldTakes)
{
    // Empty text fails the digits check but passes the other two. The last case holds full-width
    // digits, refused by all three, hence the UTF-8 reading below.
    const struct {
        const char* texto;
        bool digitos;
        bool digitosOMayusculas;
        bool nroLegal;
    } casos[] = {
        {"00125", true, true, true},  {"12A", false, true, true},   {"12a", false, false, true},
        {"12 5", false, false, true}, {"", false, true, true},      {"1-2.3_x", false, false, true},
        {"12;", false, false, false}, {"1'2", false, false, false}, {"１２", false, false, false},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(EsSoloDigitos(t), c.digitos) << c.texto;
        EXPECT_EQ(EsDigitosOMayusculas(t), c.digitosOMayusculas) << c.texto;
        EXPECT_EQ(EsTextoNroLegal(t), c.nroLegal) << c.texto;
    }
}

TEST(NroLegalTextos, ChosenLineIdsJoined)
{
    // The third id does not fit in 32 bits, and the ids keep the order given.
    EXPECT_EQ(UnirIdsLineas({101, 7, 3500000000LL}), QStringLiteral("101,7,3500000000"));
    EXPECT_EQ(UnirIdsLineas({}), QString());
}

TEST(NroLegalTextos, PendingLimitsOfALine)
{
    TLineaDetalle l;
    l.Cantidad = 3;
    l.Entregado = 1;
    l.Pendiente = 2;
    // Both ends are allowed, from 0 to the 2 left after delivering 1 of 3; the full quantity of 3
    // is already too much.
    const struct {
        double valor;
        bool admitido;
    } casos[] = {{0, true}, {2, true}, {1.5, true}, {-0.01, false}, {2.01, false}, {3, false}};
    for (const auto& c : casos)
        EXPECT_EQ(PendienteAdmitido(l, c.valor), c.admitido) << c.valor;
    EXPECT_TRUE(PendienteCorregible(l));
    // Pendiente is still 2 here, so it is the delivered quantity reaching 3 of 3 that closes the
    // line to correction.
    l.Entregado = 3;
    EXPECT_FALSE(PendienteCorregible(l));
}
