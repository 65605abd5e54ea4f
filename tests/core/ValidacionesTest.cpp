/*
 * Exercises the CUIT and CBU checks against tables of good and bad numbers. EsCUITValido takes a
 * flag that lets the user accept a wrong number, so a ScriptedSeam supplies the answers and
 * records each question asked. EsCBUValido takes only the text and needs no seam.
 */
#include "support/QStringPrint.h"
#include "core/text/Validaciones.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

TEST(Cuit, ValidAndInvalidNumbers)
{
    ScriptedSeam seam;
    struct Case {
        const char* num;
        bool ok;
    };
    // Worked check digit for 2012345678: weights 5,4,3,2,7,6,5,4,3,2 give 148, 148 mod 11 is 5,
    // and 11 - 5 = 6. Hyphens and blanks are tolerated.
    const Case cases[] = {
        {"20123456786", true},     {"20-12345678-6", true},
        {" 20 12345678 6 ", true}, {"30-71234567-1", true},
        {"20123456785", false},  // wrong check digit
        {"2012345678", false},   // 10 digits
        {"201234567861", false}, // 12 digits
        {"20000000001", false},  // eight zeros in 3-10, whatever the sum says
        {"20000000010", false},  // remainder 1: check digit 10
        {"20000000019", false},    {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EsCUITValido(QLatin1String(c.num), false), c.ok) << c.num;
    EXPECT_TRUE(seam.events().isEmpty()); // no box without MuestraDlg
}

TEST(Cuit, TheQuestionDecidesAWrongNumber)
{
    ScriptedSeam seam;
    EXPECT_TRUE(EsCUITValido(QStringLiteral("20123456786"), true));
    EXPECT_TRUE(seam.events().isEmpty());

    // Each answer is queued before the call that consumes it. The valid number above asked
    // nothing, so exactly two events remain.
    seam.answerMessage(mrOk);
    EXPECT_TRUE(EsCUITValido(QStringLiteral("20123456785"), true));
    seam.answerMessage(mrCancel);
    EXPECT_FALSE(EsCUITValido(QStringLiteral("20123456785"), true));
    ASSERT_EQ(seam.events().size(), 2);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("CUIT Incorrecto, Continua?."));
    EXPECT_EQ(seam.events().last().kind, MsgKind::Confirmation);
}

TEST(Cbu, ValidAndInvalidKeys)
{
    struct Case {
        const char* cbu;
        bool ok;
    };
    // First block 2850590 with weights 7,1,3,9,7,1,3 sums to 81, so its check digit is 9. Unlike
    // the CUIT, separators are refused.
    const Case cases[] = {
        {"2850590940090418135201", true},
        {"0000000000000000000000", true},   // sums that are multiples of 10 need 0
        {"2850590840090418135201", false},  // first block's check digit
        {"2850590940090418135202", false},  // second block's check digit
        {"285059094009041813520", false},   // 21 characters
        {"28505909400904181352011", false}, // 23 characters
        {"2850590-40090418135201", false},  // a hyphen
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EsCBUValido(QLatin1String(c.cbu)), c.ok) << c.cbu;
}
